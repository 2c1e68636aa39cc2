#pragma once
// The persistent preferences store: case-sensitive string keys to ints or
// strings. Changes made during a frame are written once, at the end of that frame.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/Engine.h"

namespace vh {

class Preferences : public EngineSystem {
public:
    explicit Preferences(Engine& engine);

    // Loads the store file of `dataDir` (creating the folder when needed). A
    // corrupt or unreadable file is moved aside with one log line and the store
    // starts empty. Until a folder is opened the store lives in memory only.
    void open(const std::filesystem::path& dataDir);
    const std::filesystem::path& filePath() const { return file_; }

    int getInt(std::string_view key, int defaultValue = 0) const;  // absent, or a string: default
    std::string getString(std::string_view key, std::string_view defaultValue = {}) const;
    void setInt(std::string_view key, int value);
    void setString(std::string_view key, std::string_view value);
    bool has(std::string_view key) const;
    void remove(std::string_view key);
    void clear();

    bool dirty() const { return dirty_; }
    // Writes now when there are unsaved changes; false when the write failed.
    bool flush();
    std::uint64_t writeCount() const { return writes_; }

    void endOfFrame() override;

private:
    using Value = std::variant<int, std::string>;
    std::map<std::string, Value, std::less<>> values_;
    std::filesystem::path file_;
    bool dirty_ = false;
    bool unwritable_ = false;  // logged once; the game plays on from memory
    std::uint64_t writes_ = 0;
};

// The store of the running engine, for components.
struct PlayerPrefs {
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
};

}  // namespace vh
