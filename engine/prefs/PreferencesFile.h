#pragma once
// The on-disk form of the preferences store: one versioned JSON document that
// keeps ints and strings apart, read whole and replaced atomically.
//
//   {"format": "vossa-house-preferences", "version": 1,
//    "ints": {"Level": 3}, "strings": {"Scene": "MainScene"}}
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace vh {

using PrefValue = std::variant<int, std::string>;
using PrefMap = std::map<std::string, PrefValue, std::less<>>;

class PreferencesFile {
public:
    static constexpr std::string_view kFormat = "vossa-house-preferences";
    static constexpr int kVersion = 1;

    static std::string serialize(const PrefMap& values);
    // The values of a file's text; nullopt (with the reason in `error`) when the
    // text is not a store file of this version in every detail.
    static std::optional<PrefMap> parse(std::string_view text, std::string& error);

    enum class ReadResult { Ok, Absent, Failed };
    static ReadResult read(const std::filesystem::path& file, std::string& contents,
                           std::string& error);

    // Writes a temporary file beside `file`, syncs it, renames it over `file` and
    // syncs the folder, so a crash at any moment leaves the old or the new file.
    static bool writeAtomically(const std::filesystem::path& file, std::string_view contents,
                                std::string& error);

    // Renames `file` to the first free "<file>.corrupt-<n>"; empty path on failure.
    static std::filesystem::path moveAside(const std::filesystem::path& file, std::string& error);

    static bool isValidUtf8(std::string_view text);
    // Invalid sequences become U+FFFD, so that what is kept is what can be saved.
    static std::string toValidUtf8(std::string_view text);
};

}  // namespace vh
