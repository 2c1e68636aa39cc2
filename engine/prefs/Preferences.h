#pragma once
// The persistent preferences store: case-sensitive string keys to ints or
// strings. Changes made during a frame are written once, at the end of that frame.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/Engine.h"
#include "engine/prefs/DataFolderLock.h"
#include "engine/prefs/PreferencesFile.h"

namespace vh {

class Preferences : public EngineSystem {
public:
    static constexpr SystemOrder kOrder = SystemOrder::Preferences;
    using Value = PrefValue;
    using Map = PrefMap;

    explicit Preferences(Engine& engine);
    // Saves what the last frame left unsaved (a shut-down between frames).
    ~Preferences() override;

    // Loads the store file of `dataDir` (creating the folder when needed) and
    // takes the folder's lock. Each problem gives one log line and loses nothing
    // on disk:
    //  - a value that cannot be kept is left out, the others load;
    //  - a file that is not a store (not JSON, another format) is moved aside
    //    and the store starts empty;
    //  - a file that cannot be read (permissions, I/O, a folder, a FIFO, a link)
    //    is left in place, and the store plays from memory and never saves;
    //  - a folder another copy of the game holds: the values load, nothing saves.
    // Until a folder is opened the store lives in memory only. Opening replaces
    // whatever the store held.
    void open(const std::filesystem::path& dataDir);
    const std::filesystem::path& filePath() const { return file_; }
    // Where the last open moved a bad file to; empty when it did not.
    const std::filesystem::path& movedAsidePath() const { return movedAside_; }
    // False when changes stay in memory for good: no folder opened, a file that
    // cannot be read, or a folder another copy holds.
    bool savesToDisk() const { return !file_.empty() && !keepOffDisk_; }

    int getInt(std::string_view key, int defaultValue = 0) const;  // absent, or a string: default
    std::string getString(std::string_view key, std::string_view defaultValue = {}) const;
    void setInt(std::string_view key, int value);
    void setString(std::string_view key, std::string_view value);
    bool has(std::string_view key) const;
    void remove(std::string_view key);
    void clear();
    const Map& entries() const { return values_; }

    bool dirty() const { return dirty_; }
    // Writes now when there are unsaved changes; false when the write failed.
    bool flush();
    std::uint64_t writeCount() const { return writes_; }

    void endOfFrame() override;

private:
    Map::const_iterator find(std::string_view key) const;
    void assign(std::string_view key, Value value);
    void markChanged();
    void recoverFromBadFile(const std::string& reason);

    Map values_;
    std::filesystem::path file_;
    std::filesystem::path movedAside_;
    bool dirty_ = false;  // changes not yet on disk
    bool changedThisFrame_ = false;
    bool unwritable_ = false;   // logged once; the game plays on from memory
    bool keepOffDisk_ = false;  // never save: the file cannot be read, or the folder is held
    std::shared_ptr<DataFolderLock> lock_;
    std::uint64_t writes_ = 0;
};

// The store of the running engine, for components.
struct Prefs {
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
};

}  // namespace vh
