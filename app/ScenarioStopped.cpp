// The guard lines: calls the game stopped (a missing reference, say), and whether
// the scenario provokes them on purpose.
#include <algorithm>

#include "app/ScenarioRunner.h"

namespace vh::app {

namespace {
constexpr std::size_t kShown = 5;  // distinct lines quoted in a failure
}

// Sorts the recorded log into lines an expectation covers and lines none does, then turns both
// tallies into messages. `faults` starts empty on every call, but `passed` is added to, so a
// second call with `finished` set would count the same expectations again.
bool ScenarioRunner::stoppedLines(const Scenario& scenario, bool finished, int& passed,
                                  std::vector<std::string>& faults) const {
    faults.clear();
    std::vector<const Command*> expected;
    for (const Command& c : scenario.commands)
        if (c.op == Op::ExpectStopped) expected.push_back(&c);
    // Parallel to `expected`: met[i] counts the lines that hold the text of expected[i].
    std::vector<int> met(expected.size(), 0);
    // Uncovered lines, each once in the order they first came, with how often.
    std::vector<std::pair<std::string, int>> uncovered;
    int uncoveredCount = 0;
    for (const std::string& line : log_->lines()) {
        if (line.find(" stopped") == std::string::npos) continue;
        bool covered = false;
        // There is no break at the first match: one line may meet several expectations, and each
        // of them needs its count.
        for (std::size_t i = 0; i < expected.size(); ++i)
            if (line.find(expected[i]->value.s) != std::string::npos) ++met[i], covered = true;
        if (covered) continue;
        ++uncoveredCount;
        // Only an exactly equal line is folded in; a differing number or name makes a new entry.
        auto same = std::find_if(uncovered.begin(), uncovered.end(),
                                 [&](const auto& u) { return u.first == line; });
        if (same != uncovered.end())
            ++same->second;
        else
            uncovered.emplace_back(line, 1);
    }
    // While `finished` is false only the uncovered lines below can be faults.
    if (finished) {
        for (std::size_t i = 0; i < expected.size(); ++i) {
            if (met[i] > 0)
                ++passed;
            else
                faults.push_back("line " + std::to_string(expected[i]->line) + ": " +
                                 expected[i]->text + ": no log line holding \" stopped\" and \"" +
                                 expected[i]->value.s + "\" appeared");
        }
    }
    if (uncoveredCount > 0) {
        std::string f =
            std::to_string(uncoveredCount) +
            " log line(s) say \"stopped\" and no expect stopped covers them; the first:";
        for (std::size_t k = 0; k < uncovered.size() && k < kShown; ++k)
            f += "\n  " +
                 (uncovered[k].second > 1 ? std::to_string(uncovered[k].second) + " x "
                                          : std::string()) +
                 uncovered[k].first;
        // With 7 distinct lines, one of them logged 3 times, the message opens with 9, quotes 5
        // and ends with "and 2 other line(s)".
        if (uncovered.size() > kShown)
            f += "\n  and " + std::to_string(uncovered.size() - kShown) + " other line(s)";
        faults.push_back(f);
    }
    return faults.empty();
}

}  // namespace vh::app
