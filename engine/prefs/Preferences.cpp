/*
 * Holds the game's key-value settings in memory and mirrors them to one file in the data folder.
 * open comes first: it takes the folder lock, loads the file and settles whether saving is
 * allowed. Changes only update the map and set flags; endOfFrame then writes the whole map once,
 * however many changes the frame made, and the destructor tries again with anything unsaved. If
 * the folder or file cannot be used, the store carries on from memory. The static Prefs functions
 * forward to the current engine's store.
 */
#include "engine/prefs/Preferences.h"

#include <system_error>

#include "engine/core/Log.h"

namespace vh {
namespace {

constexpr const char* kFileName = "prefs.json";

// Bad text is repaired and logged rather than refused, so what reaches the map is valid UTF-8.
std::string checkedText(std::string_view text, std::string_view what) {
    if (PreferencesFile::isValidUtf8(text)) return std::string(text);
    std::string fixed = PreferencesFile::toValidUtf8(text);
    Log::write("Preferences: " + std::string(what) + " \"" + fixed +
               "\" is not valid UTF-8; its invalid bytes were replaced");
    return fixed;
}

}  // namespace

Preferences::Preferences(Engine& /*engine*/) {}

Preferences::~Preferences() {
    if (dirty_) flush();
}

// Starts from an empty map and fresh flags, so pending changes have to be flushed before
// reopening.
void Preferences::open(const std::filesystem::path& dataDir) {
    values_.clear();
    movedAside_.clear();
    // unwritable_ notes that a failure has been logged, while flush goes on trying. keepOffDisk_
    // makes flush refuse outright until the next open.
    dirty_ = changedThisFrame_ = unwritable_ = keepOffDisk_ = false;
    // Held until the new lock is taken: reopening the same folder never lets it go.
    const std::shared_ptr<DataFolderLock> previous = std::move(lock_);
    file_ = dataDir / kFileName;

    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    std::string lockError;
    if (!ec && std::filesystem::is_directory(dataDir, ec))
        lock_ = DataFolderLock::acquire(dataDir, lockError);
    if (!lock_) {
        Log::write("Preferences: cannot use the data folder " + dataDir.string() + " (" +
                   (ec                  ? ec.message()
                    : lockError.empty() ? std::string("not a folder")
                                        : lockError) +
                   "); the game plays on without saving");
        // Keeps flush from logging the same trouble again at its first failed attempt.
        unwritable_ = true;
        return;
    }
    // The second copy reads what the first saved, but never writes: it would
    // undo the first one's progress at its next save.
    const bool heldElsewhere = lock_->state() == DataFolderLock::State::HeldElsewhere;
    if (heldElsewhere) {
        keepOffDisk_ = true;
        Log::write("Preferences: the data folder " + dataDir.string() +
                   " is in use by another copy of the game; this one plays from memory and does "
                   "not save");
    } else if (lock_->state() == DataFolderLock::State::Unsupported) {
        Log::write("Preferences: cannot lock the data folder " + dataDir.string() + " (" +
                   lock_->reason() + "); saving without a lock");
    }
    // While another copy holds the folder, a temporary file there may belong to a save it is
    // making.
    if (!heldElsewhere) PreferencesFile::removeStaleTemporaries(file_);

    std::string text, reason;
    switch (PreferencesFile::read(file_, text, reason)) {
        case PreferencesFile::ReadResult::Absent:
            // No file yet: the store starts empty and the first save creates it.
            return;
        case PreferencesFile::ReadResult::Unreadable:
            // Not the file's fault: judging its contents could throw progress away.
            keepOffDisk_ = true;
            Log::write("Preferences: cannot read " + file_.string() + " (" + reason +
                       "); it is left as it is, and the game plays from memory without saving");
            return;
        case PreferencesFile::ReadResult::Ok:
            break;
    }
    std::vector<std::string> dropped;
    // Entries listed in dropped do not fail the load; the remaining values are used and each loss
    // is logged.
    if (auto values = PreferencesFile::parse(text, reason, &dropped)) {
        values_ = std::move(*values);
        for (const std::string& d : dropped)
            Log::write("Preferences: " + file_.string() + ": " + PreferencesFile::toValidUtf8(d));
        return;
    }
    // Moving the file aside now would take it away from the copy that is using it.
    if (heldElsewhere) {
        Log::write("Preferences: cannot load " + file_.string() + " (" + reason +
                   "); it is left for the copy of the game that holds the folder");
        return;
    }
    recoverFromBadFile(reason);
}

// Preserves a file that cannot be parsed. Once it is moved aside, its path is free and saving goes
// on as usual; if the move fails, saving is turned off so the next flush cannot overwrite it.
void Preferences::recoverFromBadFile(const std::string& reason) {
    std::string moveError;
    movedAside_ = PreferencesFile::moveAside(file_, moveError);
    if (!movedAside_.empty()) {
        Log::write("Preferences: cannot load " + file_.string() + " (" + reason +
                   "); moved it to " + movedAside_.string() + " and started with an empty store");
        return;
    }
    keepOffDisk_ = true;
    Log::write("Preferences: cannot load " + file_.string() + " (" + reason +
               ") nor move it aside (" + moveError +
               "); started with an empty store that will not be saved over it");
}

Preferences::Map::const_iterator Preferences::find(std::string_view key) const {
    // Keys are stored in repaired form, so an invalid key must be repaired the same way to be
    // found. Unlike checkedText this logs nothing, as reads may be frequent.
    if (PreferencesFile::isValidUtf8(key)) return values_.find(key);
    return values_.find(PreferencesFile::toValidUtf8(key));
}

// A value of the other type counts as missing: a stored string "5" is not converted, and the
// caller gets the default.
int Preferences::getInt(std::string_view key, int defaultValue) const {
    auto it = find(key);
    if (it == values_.end()) return defaultValue;
    const int* i = std::get_if<int>(&it->second);
    return i ? *i : defaultValue;
}

std::string Preferences::getString(std::string_view key, std::string_view defaultValue) const {
    auto it = find(key);
    if (it != values_.end())
        if (const auto* s = std::get_if<std::string>(&it->second)) return *s;
    return std::string(defaultValue);
}

void Preferences::setInt(std::string_view key, int value) { assign(key, value); }

void Preferences::setString(std::string_view key, std::string_view value) {
    assign(key, checkedText(value, "value"));
}

// Both setters end here. The comparison covers the type as well as the content, so replacing an
// int with a string counts as a change.
void Preferences::assign(std::string_view key, Value value) {
    std::string k = checkedText(key, "key");
    auto it = values_.find(k);
    // Components rewrite the same value every frame; that is not a change to save.
    if (it != values_.end() && it->second == value) return;
    values_.insert_or_assign(std::move(k), std::move(value));
    markChanged();
}

bool Preferences::has(std::string_view key) const { return find(key) != values_.end(); }

void Preferences::remove(std::string_view key) {
    auto it = find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    markChanged();
}

void Preferences::clear() {
    // Clearing an empty store changes nothing, so it causes no write.
    if (values_.empty()) return;
    values_.clear();
    markChanged();
}

// The flags end at different times: dirty_ lasts until a save succeeds, changedThisFrame_ only
// until the next flush, successful or not.
void Preferences::markChanged() {
    dirty_ = true;
    changedThisFrame_ = true;
}

void Preferences::endOfFrame() {
    // A failed save is retried on the next change, not every frame.
    if (changedThisFrame_) flush();
}

// Returns true when nothing is left unsaved, including when there was nothing to write. After
// false the changes stay in memory with dirty_ set, so a later call can still save them.
bool Preferences::flush() {
    // Cleared before the attempt, so a failure does not make endOfFrame try again on each
    // following frame.
    changedThisFrame_ = false;
    if (!dirty_) return true;
    // file_ is empty until open has run.
    if (file_.empty() || keepOffDisk_) return false;
    std::string error;
    if (!PreferencesFile::writeAtomically(file_, PreferencesFile::serialize(values_), error)) {
        // Only the first of a run of failures is logged; the next success reports the recovery and
        // rearms the message.
        if (!unwritable_)
            Log::write("Preferences: cannot save " + file_.string() + " (" + error +
                       "); the game plays on without saving");
        unwritable_ = true;
        return false;
    }
    if (unwritable_) Log::write("Preferences: saving to " + file_.string() + " works again");
    unwritable_ = false;
    dirty_ = false;
    ++writes_;
    return true;
}

namespace {
// Looked up on each call, so the functions below need a current engine and follow whichever one
// that is.
Preferences& store() { return Engine::current().system<Preferences>(); }
}  // namespace

int Prefs::GetInt(std::string_view key, int defaultValue) {
    return store().getInt(key, defaultValue);
}
void Prefs::SetInt(std::string_view key, int value) { store().setInt(key, value); }
std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    return store().getString(key, defaultValue);
}
void Prefs::SetString(std::string_view key, std::string_view value) {
    store().setString(key, value);
}
bool Prefs::HasKey(std::string_view key) { return store().has(key); }
void Prefs::DeleteKey(std::string_view key) { store().remove(key); }
void Prefs::DeleteAll() { store().clear(); }

}  // namespace vh
