/*
 * Takes an exclusive flock on a folder and shares one lock object among the callers in this
 * process. The registry is keyed by device and inode, so different paths to the same folder find
 * the same entry. It holds weak references, so the folder is released with the last shared
 * pointer.
 */
#include "engine/prefs/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <utility>

namespace vh {
namespace {

using FolderId = std::pair<dev_t, ino_t>;

struct Registry {
    std::mutex mutex;
    std::map<FolderId, std::weak_ptr<DataFolderLock>> held;
    pid_t owner = ::getpid();
};

Registry& registry() {
    static Registry r;
    // A forked child inherits the parent's table but not its place: start afresh.
    if (r.owner != ::getpid()) {
        r.held.clear();
        r.owner = ::getpid();
    }
    return r;
}

}  // namespace

std::shared_ptr<DataFolderLock> DataFolderLock::acquire(const std::filesystem::path& folder,
                                                        std::string& error) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot open " + folder.string() + ": " + std::strerror(errno);
        return nullptr;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        error = "cannot inspect " + folder.string() + ": " + std::strerror(errno);
        ::close(fd);
        return nullptr;
    }
    Registry& r = registry();
    // Covers everything from lookup to insertion: two threads that both missed would each flock
    // their own descriptor, and the second would see the folder as held elsewhere.
    std::lock_guard guard(r.mutex);
    const FolderId id{st.st_dev, st.st_ino};
    if (auto it = r.held.find(id); it != r.held.end())
        if (auto shared = it->second.lock(); shared && shared->held()) {
            ::close(fd);
            return shared;
        }
    State state = State::Held;
    std::string reason;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        state = errno == EWOULDBLOCK ? State::HeldElsewhere : State::Unsupported;
        reason = std::strerror(errno);
    }
    // The object owns the descriptor from here on, even when the lock was refused.
    std::shared_ptr<DataFolderLock> lock(new DataFolderLock(fd, state, std::move(reason)));
    if (lock->held()) r.held[id] = lock;
    return lock;
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) ::close(fd_);  // closing drops the lock
}

}  // namespace vh
