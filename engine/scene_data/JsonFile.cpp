#include "engine/scene_data/JsonFile.h"

#include <fstream>
#include <set>
#include <sstream>
#include <vector>

namespace vh {

namespace {

struct Frame {
    bool array = false;
    long index = -1;
    std::string key;
    std::set<std::string> keys;
};

struct Rejected {
    std::string path;
    std::string reason;
};

std::string pathOf(const std::vector<Frame>& frames) {
    std::string p;
    for (const Frame& f : frames) {
        if (f.array) {
            if (f.index >= 0) p = jsonPath(p, static_cast<std::size_t>(f.index));
        } else if (!f.key.empty()) {
            p = jsonPath(p, f.key);
        }
    }
    return p;
}

}  // namespace

bool JsonFile::parse(std::string_view text, const std::string& file, nlohmann::json& out,
                     LoadError& error) {
    using nlohmann::json;
    std::vector<Frame> frames;
    auto elementStarts = [&] {
        if (!frames.empty() && frames.back().array) frames.back().index++;
    };
    json::parser_callback_t check = [&](int, json::parse_event_t event, json& parsed) {
        switch (event) {
            case json::parse_event_t::object_start:
            case json::parse_event_t::array_start:
                elementStarts();
                frames.push_back(Frame{event == json::parse_event_t::array_start, -1, {}, {}});
                if (static_cast<int>(frames.size()) > kMaxDepth)
                    throw Rejected{pathOf(frames), "nested more than " + std::to_string(kMaxDepth) +
                                                       " levels deep"};
                break;
            case json::parse_event_t::key: {
                Frame& top = frames.back();
                top.key = parsed.get<std::string>();
                if (!top.keys.insert(top.key).second)
                    throw Rejected{pathOf(frames), "key given twice"};
                break;
            }
            case json::parse_event_t::value:
                elementStarts();
                break;
            case json::parse_event_t::object_end:
            case json::parse_event_t::array_end:
                if (!frames.empty()) frames.pop_back();
                break;
        }
        return true;
    };
    error = {};
    error.file = file;
    try {
        out = json::parse(text.begin(), text.end(), check);
        return true;
    } catch (const Rejected& r) {
        error.path = r.path;
        error.reason = r.reason;
    } catch (const json::parse_error& e) {
        // "[json.exception.parse_error.101] parse error at line 1, ..." without the prefix.
        std::string what = e.what();
        if (auto close = what.find("] "); close != std::string::npos) what = what.substr(close + 2);
        error.reason = what;
    } catch (const std::exception& e) {
        error.reason = std::string("unreadable JSON: ") + e.what();
    }
    out = nullptr;
    return false;
}

bool JsonFile::read(const std::filesystem::path& path, nlohmann::json& out, LoadError& error) {
    error = {};
    error.file = path.string();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        error.reason = "no such file";
        return false;
    }
    if (std::filesystem::file_size(path, ec) > kMaxBytes) {
        error.reason = "file larger than " + std::to_string(kMaxBytes >> 20) + " MiB";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!in.good() && !in.eof()) {
        error.reason = "cannot read the file";
        return false;
    }
    return parse(text.str(), path.string(), out, error);
}

}  // namespace vh
