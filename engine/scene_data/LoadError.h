#pragma once
// Where a content file went wrong: the file, the JSON path inside it
// ("objects[0].components[1].delay") and the reason.
#include <string>

namespace vh {

struct LoadError {
    std::string file;
    std::string path;
    std::string reason;

    bool empty() const { return reason.empty(); }
    std::string message() const {
        std::string m = file.empty() ? std::string("(content)") : file;
        if (!path.empty()) m += ": " + path;
        return m + ": " + reason;
    }
};

// Appends a key or an index to a JSON path.
inline std::string jsonPath(const std::string& base, const std::string& key) {
    return base.empty() ? key : base + "." + key;
}
inline std::string jsonPath(const std::string& base, std::size_t index) {
    return base + "[" + std::to_string(index) + "]";
}

}  // namespace vh
