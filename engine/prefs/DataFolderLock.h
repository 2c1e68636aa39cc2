#pragma once
// An advisory lock on a data folder, so that two copies of the game never both
// save into it. Stores of one process share the lock of a folder (they are one
// copy of the game); another process finds it held. The kernel drops it when the
// process ends, however it ends.
#include <filesystem>
#include <memory>
#include <string>

namespace vh {

class DataFolderLock {
public:
    enum class State { Held, HeldElsewhere, Unsupported };

    // Takes (or shares) the lock of `folder` without waiting. Null with `error`
    // when the folder cannot be opened.
    static std::shared_ptr<DataFolderLock> acquire(const std::filesystem::path& folder,
                                                   std::string& error);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    State state() const { return state_; }
    bool held() const { return state_ == State::Held; }
    const std::string& reason() const { return reason_; }  // when not held

private:
    DataFolderLock(int fd, State state, std::string reason)
        : fd_(fd), state_(state), reason_(std::move(reason)) {}

    int fd_;
    State state_;
    std::string reason_;
};

}  // namespace vh
