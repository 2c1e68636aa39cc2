/*
 * Does the disk work of the store with plain POSIX calls: load the bytes, replace the file in one
 * step, clear leftovers and set a bad file aside. Failures come back as a return value, mostly
 * with a text in `error`, not as exceptions made here. Descriptors are held by a small owner
 * class, so an early return still closes them. The names built by temporaryBeside are the ones
 * isTemporaryName recognises and removeStaleTemporaries deletes, so the two patterns must change
 * together.
 */
#include "engine/prefs/PreferencesFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>

namespace vh {
namespace {

// Reads errno, so it must run before any clean-up call that could overwrite the failed call's
// code.
std::string errnoText(std::string_view what, const std::filesystem::path& path) {
    return std::string(what) + " " + path.string() + ": " + std::strerror(errno);
}

// Sole owner of one descriptor; a negative number means there is nothing to close.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    // A copy would close the same number twice, and by then the number may belong to another open
    // file.
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    bool ok() const { return fd_ >= 0; }
    // Close errors matter after a write: they can report lost data.
    bool close() {
        // Forgotten before closing, so the destructor does not close the number again even when
        // this close reports an error.
        int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

// Unique per process and per call: two copies of the game, or a crash and the
// next start, never share a temporary file.
std::filesystem::path temporaryBeside(const std::filesystem::path& file) {
    // Seeded once per process; later calls draw the next number from the same generator.
    static std::mt19937_64 rng(
        std::random_device{}() ^
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    // At most 5 + 20 + 1 + 16 characters and the terminator, 43 bytes, so nothing is cut off.
    char suffix[64];
    std::snprintf(suffix, sizeof suffix, ".tmp-%ld-%016llx", static_cast<long>(::getpid()),
                  static_cast<unsigned long long>(rng()));
    std::filesystem::path temp = file;
    // Appends to the name rather than adding a path component: the file stays in the same folder,
    // and rename works only within one filesystem.
    temp += suffix;
    return temp;
}

}  // namespace

PreferencesFile::ReadResult PreferencesFile::read(const std::filesystem::path& file,
                                                  std::string& contents, std::string& error) {
    contents.clear();
    // O_NONBLOCK keeps open from waiting for a FIFO's writer. O_NOFOLLOW concerns the last path
    // component only, so a linked data folder still works.
    FileDescriptor fd(
        ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY));
    if (!fd.ok()) {
        // Absence is a normal result, so `error` stays untouched.
        if (errno == ENOENT) return ReadResult::Absent;
        if (errno == ELOOP)
            error =
                "it is a symbolic link, and the game does not follow links (link the whole "
                "data folder instead)";
        else
            error = std::strerror(errno);
        return ReadResult::Unreadable;
    }
    struct stat st {};
    // Asks about the open descriptor, not the path, so the file checked is the file read even if
    // the name is replaced meanwhile.
    if (::fstat(fd.get(), &st) != 0) {
        error = std::strerror(errno);
        return ReadResult::Unreadable;
    }
    // Opening a folder read-only succeeds, so it has to be caught here.
    if (S_ISDIR(st.st_mode)) {
        error = "it is a folder, not a file";
        return ReadResult::Unreadable;
    }
    if (!S_ISREG(st.st_mode)) {
        error = "it is not a regular file";
        return ReadResult::Unreadable;
    }
    char buffer[16384];
    for (;;) {
        ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            error = std::strerror(errno);
            // Half a file must not reach the parser as if it were whole.
            contents.clear();
            return ReadResult::Unreadable;
        }
        contents.append(buffer, static_cast<std::size_t>(n));
    }
    return ReadResult::Ok;
}

bool PreferencesFile::writeAtomically(const std::filesystem::path& file, std::string_view contents,
                                      std::string& error) {
    std::filesystem::path temp;
    int raw = -1;
    // Only a name already taken is worth another try with a new random suffix; other errors end
    // the loop at once.
    for (int attempt = 0; attempt < 8 && raw < 0; ++attempt) {
        temp = temporaryBeside(file);
        raw = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (raw < 0 && errno != EEXIST) break;
    }
    FileDescriptor fd(raw);
    if (!fd.ok()) {
        error = errnoText("cannot create", temp);
        return false;
    }
    // Builds the message before unlink can change errno.
    auto fail = [&](std::string_view what) {
        error = errnoText(what, temp);
        ::unlink(temp.c_str());
        return false;
    };
    const char* data = contents.data();
    std::size_t left = contents.size();
    // write may take fewer bytes than asked, so the loop continues from where it stopped. Empty
    // contents skip it and give an empty file.
    while (left > 0) {
        ssize_t n = ::write(fd.get(), data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail("cannot write");
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    // Data must reach the disk before the rename; otherwise a crash could leave the final name on
    // an incomplete file.
    if (::fsync(fd.get()) != 0) return fail("cannot sync");
    if (!fd.close()) return fail("cannot close");
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        error =
            "cannot rename " + temp.string() + " to " + file.string() + ": " + std::strerror(errno);
        ::unlink(temp.c_str());
        return false;
    }

    // Without this the rename itself may not survive a power cut.
    std::filesystem::path folder = file.parent_path();
    if (folder.empty()) folder = ".";
    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // EINVAL means the filesystem cannot sync folders and counts as success. A false from here
    // comes after the rename, so `file` already has the new contents.
    if (!dir.ok() || (::fsync(dir.get()) != 0 && errno != EINVAL)) {
        error = errnoText("cannot sync folder", folder);
        return false;
    }
    return true;
}

// For "a.json", both "a.json.tmp" and "a.json.tmp-7-0f" match but "a.json.tmpl" does not. The size
// test comes first so the index stays in range.
bool PreferencesFile::isTemporaryName(const std::filesystem::path& file, std::string_view name) {
    const std::string base = file.filename().string() + ".tmp";
    if (name.substr(0, base.size()) != base) return false;
    return name.size() == base.size() || name[base.size()] == '-';
}

int PreferencesFile::removeStaleTemporaries(const std::filesystem::path& file) {
    std::filesystem::path folder = file.parent_path();
    if (folder.empty()) folder = ".";
    std::error_code ec;
    int removed = 0;
    // The error_code forms keep a missing or unreadable folder from throwing; the scan just ends,
    // and the count so far is returned.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        if (!isTemporaryName(file, it->path().filename().string())) continue;
        // unlink removes a link, never what it points to, and refuses folders.
        if (::unlink(it->path().c_str()) == 0) ++removed;
    }
    return removed;
}

std::filesystem::path PreferencesFile::moveAside(const std::filesystem::path& file,
                                                 std::string& error) {
    for (int n = 1; n <= 10000; ++n) {
        std::filesystem::path aside = file;
        aside += ".corrupt-" + std::to_string(n);
        std::error_code ec;
        // symlink_status looks at the link itself, so a dangling link also counts as a taken name.
        if (std::filesystem::symlink_status(aside, ec).type() !=
            std::filesystem::file_type::not_found)
            continue;
        // No-replace, so an earlier copy that appeared since the check survives.
        int rc = ::renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE);
        if (rc != 0 && errno == EEXIST) continue;
        // The kernel or the filesystem may lack the no-replace flag; then a plain rename is used,
        // relying on the check above.
        if (rc != 0 && (errno == EINVAL || errno == ENOSYS))
            rc = ::rename(file.c_str(), aside.c_str());
        if (rc != 0) {
            error = errnoText("cannot rename", file);
            return {};
        }
        return aside;
    }
    error = "no free name to move " + file.string() + " to";
    return {};
}

}  // namespace vh
