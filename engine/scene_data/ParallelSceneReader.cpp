/*
 * Cuts a large scene text into its root objects and parses them on several threads. splitRoots()
 * finds only where each root begins and ends; read() then lets the threads claim roots through a
 * shared counter, each writing to slots that belong to its root. The output is assigned only after
 * all threads have joined and every root has succeeded, so a refusal leaves it as it was.
 */
#include "engine/scene_data/ParallelSceneReader.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <numeric>
#include <thread>

#include "engine/scene_data/JsonFile.h"

namespace vh {

namespace {

constexpr std::size_t kWorthSplitting = 64 * 1024;  // bytes; a smaller file reads in one piece
constexpr int kMaxThreads = 8;
constexpr int kRootDepth = 2;  // a root sits in the file's object and its "objects" array

int usableThreads() {
    cpu_set_t set;
    CPU_ZERO(&set);
    // Counts the CPUs this process may run on, which can be fewer than the machine has. The
    // fallback may report 0, hence the minimum of 1.
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

bool space(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

}  // namespace

// The views in roots point into t, so its text must outlive them. On false, roots may already hold
// some entries.
bool ParallelSceneReader::splitRoots(std::string_view t, std::vector<std::string_view>& roots) {
    std::size_t i = 0;
    auto skipSpace = [&] {
        while (i < t.size() && space(t[i])) ++i;
    };
    auto expect = [&](char c) {
        skipSpace();
        if (i >= t.size() || t[i] != c) return false;
        ++i;
        return true;
    };
    constexpr std::string_view kKey = "\"objects\"";
    if (!expect('{')) return false;
    skipSpace();
    if (t.substr(i, kKey.size()) != kKey) return false;
    i += kKey.size();
    if (!expect(':') || !expect('[')) return false;
    if (!expect(']')) {
        for (;;) {
            skipSpace();
            if (i >= t.size() || t[i] != '{') return false;
            const std::size_t start = i;
            int depth = 0;
            bool inString = false;
            // Brackets inside strings do not count, and a backslash skips the character after it,
            // so the quote in "a\"}" does not end the string. Bracket kinds are not matched here;
            // JsonFile::parse() judges each piece.
            for (; i < t.size(); ++i) {
                const char c = t[i];
                if (inString) {
                    if (c == '\\')
                        ++i;
                    else if (c == '"')
                        inString = false;
                } else if (c == '"') {
                    inString = true;
                } else if (c == '{' || c == '[') {
                    ++depth;
                } else if ((c == '}' || c == ']') && --depth == 0) {
                    ++i;
                    break;
                }
            }
            if (depth != 0) return false;
            roots.push_back(t.substr(start, i - start));
            if (expect(',')) continue;
            if (expect(']')) break;
            return false;
        }
    }
    if (!expect('}')) return false;
    skipSpace();
    return i == t.size();
}

bool ParallelSceneReader::read(std::string_view text, const std::string& file, SceneDocument& out) {
    std::vector<std::string_view> roots;
    if (text.size() < kWorthSplitting || !splitRoots(text, roots) || roots.size() < 2) return false;
    std::vector<ObjectSpec> trees(roots.size());
    // Of char, not bool: vector<bool> packs its elements into shared bits, and threads writing
    // neighbouring flags would race.
    std::vector<char> read(roots.size(), 0);
    // Largest first, so that no thread is left with a big one at the end.
    std::vector<std::size_t> order(roots.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return roots[a].size() > roots[b].size();
    });
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        // The atomic increment hands each position to one thread, so trees[i] and read[i] need no
        // lock.
        for (std::size_t k = next++; k < order.size(); k = next++) {
            const std::size_t i = order[k];
            nlohmann::json json;
            LoadError error;
            read[i] = JsonFile::parse(roots[i], file, json, error, kRootDepth) &&
                      SceneDocument::parseRoot(std::move(json), file, i, trees[i], error);
        }
    };
    const int threads = std::min({usableThreads(), kMaxThreads, static_cast<int>(roots.size())});
    std::vector<std::thread> helpers;
    // Starts at 1 because the calling thread does a share of the work itself.
    for (int t = 1; t < threads; ++t) helpers.emplace_back(work);
    work();
    for (std::thread& t : helpers) t.join();
    if (std::find(read.begin(), read.end(), 0) != read.end()) return false;
    out = {};
    out.file = file;
    out.roots = std::move(trees);
    return true;
}

}  // namespace vh
