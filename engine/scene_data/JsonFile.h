#pragma once
// Reads a JSON content file strictly: a syntax error names its line and column,
// a key given twice in one object is an error (the parser would keep the last
// one silently), and nesting is bounded so hostile files cannot exhaust the stack.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/scene_data/LoadError.h"

namespace vh {

class JsonFile {
public:
    static constexpr int kMaxDepth = 96;
    static constexpr std::uintmax_t kMaxBytes = 16u << 20;

    // False with `error` (file set to `file`) when the text is not acceptable JSON.
    // `depth`: levels the text sits inside in its file (a piece of a larger text).
    static bool parse(std::string_view text, const std::string& file, nlohmann::json& out,
                      LoadError& error, int depth = 0);
    static bool read(const std::filesystem::path& path, nlohmann::json& out, LoadError& error);
    // The file's text, refused as read() refuses it (missing, too large, unreadable).
    static bool readText(const std::filesystem::path& path, std::string& text, LoadError& error);
};

}  // namespace vh
