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
#include <vector>

namespace vh {

using PrefValue = std::variant<int, std::string>;
using PrefMap = std::map<std::string, PrefValue, std::less<>>;

class PreferencesFile {
public:
    static constexpr std::string_view kFormat = "vossa-house-preferences";
    static constexpr int kVersion = 1;

    static std::string serialize(const PrefMap& values);
    // The values of a file's text; nullopt (with the reason in `error`) when the
    // text is not JSON or not a store document of this version. A value that
    // cannot be kept (invalid UTF-8, a wrong type, out of range) is left out and
    // named in `dropped`, one sentence each; the other values still load.
    static std::optional<PrefMap> parse(std::string_view text, std::string& error,
                                        std::vector<std::string>* dropped = nullptr);

    // Unreadable: the file exists but its bytes cannot be had (no permission, an
    // I/O error, a folder, a FIFO, a link): it is not the file's fault, so it is
    // never judged by its contents.
    enum class ReadResult { Ok, Absent, Unreadable };
    // Never follows a link and never blocks (a FIFO in the file's place).
    static ReadResult read(const std::filesystem::path& file, std::string& contents,
                           std::string& error);

    // Writes a new temporary file beside `file` (a name no one else uses, made
    // with O_EXCL, so no link or other writer is followed), syncs it, renames it
    // over `file` and syncs the folder: a crash at any moment leaves the old or
    // the new file.
    static bool writeAtomically(const std::filesystem::path& file, std::string_view contents,
                                std::string& error);
    // "<file>.tmp" and "<file>.tmp-*" beside `file`: what writes cut short left.
    static bool isTemporaryName(const std::filesystem::path& file, std::string_view name);
    // Removes them; only the copy that holds the folder's lock may call this.
    static int removeStaleTemporaries(const std::filesystem::path& file);

    // Renames `file` to the first free "<file>.corrupt-<n>"; empty path on failure.
    static std::filesystem::path moveAside(const std::filesystem::path& file, std::string& error);

    static bool isValidUtf8(std::string_view text);
    // Invalid sequences become U+FFFD, so that what is kept is what can be saved.
    static std::string toValidUtf8(std::string_view text);
};

}  // namespace vh
