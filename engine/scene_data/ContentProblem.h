#pragma once
// One finding of the content check: the file (as "content/<file>"), the JSON
// path inside it and the reason. A warning lets the game start; a problem stops it.
#include <string>

namespace vh {

struct ContentProblem {
    std::string file;
    std::string path;
    std::string reason;
    bool warning = false;

    std::string line() const {
        std::string l = file.empty() ? std::string("content") : file;
        if (!path.empty()) l += ": " + path;
        return l + ": " + (warning ? "warning: " : "") + reason;
    }
};

}  // namespace vh
