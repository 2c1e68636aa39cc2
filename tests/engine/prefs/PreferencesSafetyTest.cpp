/*
 * Checks that the store leaves alone what it cannot read or does not own: odd things at
 * prefs.json, links at the temporary name, and a folder held by another process. When the store
 * may not save, it plays on from memory, savesToDisk is false and flush fails. Cases that need
 * another user or a second running copy use forked children, which report through their exit code
 * because a failed expectation inside a child would not reach the parent's results. Pipes put the
 * two copies in a fixed order, and the parent looks at the folder only after both have ended.
 */
#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"
#include "tests/engine/prefs/FileBytes.h"
#include "tests/engine/prefs/TempDir.h"

namespace vh {
namespace {

namespace fs = std::filesystem;

using test::readFile;
using test::writeFile;

bool contains(const std::string& line, const std::string& part) {
    return line.find(part) != std::string::npos;
}

// A valid store, so when it is refused the cause is how it is reached or its permissions, not its
// content.
const std::string kGoodStore = R"({"format": "vossa-house-preferences", "version": 1,)"
                               R"( "ints": {"Level": 7}, "strings": {}})";

// Something at prefs.json whose bytes cannot be had: it is left exactly as it
// is, the game plays from memory, and nothing is ever written over it.
struct Unreadable {
    const char* name;
    // Puts the obstacle at prefs.json, before the store is opened.
    std::function<void(const test::TempDir&)> make;
    // Runs after the game has played and tried to save; true means that the obstacle is still as
    // make left it.
    std::function<bool(const test::TempDir&)> unchanged;
    const char* reason;  // in the one log line
};

class PreferencesUnreadableTest : public ::testing::TestWithParam<Unreadable> {
protected:
    test::TempDir dir;
    Engine engine;
};

// Opens on the obstacle, plays three frames with changes, and then flushes. Each of these is a
// chance to write over it, and the write count, the single log line and the row's own check show
// that none was taken.
TEST_P(PreferencesUnreadableTest, IsLeftInPlaceAndNeverWrittenOver) {
    GetParam().make(dir);
    ScopedLogRecorder log;
    auto& prefs = engine.system<Preferences>();
    prefs.open(dir.path());

    EXPECT_TRUE(prefs.entries().empty());
    EXPECT_FALSE(prefs.savesToDisk());
    EXPECT_TRUE(prefs.movedAsidePath().empty());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(contains(log.lines()[0], "cannot read " + (dir / "prefs.json").string()))
        << log.lines()[0];
    EXPECT_TRUE(contains(log.lines()[0], GetParam().reason)) << log.lines()[0];

    // Sets 8, 9 and 10 in turn, so each frame has a fresh change to save and the last value read
    // back is 10.
    for (int i = 0; i < 3; ++i) {
        Prefs::SetInt("Level", 8 + i);
        engine.frame(1 / 60.f);
    }
    EXPECT_EQ(Prefs::GetInt("Level"), 10) << "the game plays on from memory";
    // The refusal is reported to the caller here, but it adds no second line to the log.
    EXPECT_FALSE(prefs.flush());
    EXPECT_EQ(prefs.writeCount(), 0u);
    EXPECT_EQ(log.lines().size(), 1u) << log.lines().back();
    EXPECT_TRUE(GetParam().unchanged(dir));
    // symlink_status looks at the name itself, so even a link with no target would count as a
    // corrupt copy.
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "prefs.json.corrupt-1")));
}

// The file inside shows that the folder was neither emptied nor replaced.
void makeFolder(const test::TempDir& d) {
    fs::create_directory(d / "prefs.json");
    writeFile(d / "prefs.json" / "inside", "kept");
}

// A plain blocking open of a FIFO for reading waits until a writer turns up, and there is none
// here. The test finishing at all shows that the start does not hang on it.
void makeFifo(const test::TempDir& d) { ASSERT_EQ(::mkfifo((d / "prefs.json").c_str(), 0644), 0); }

void makeSocket(const test::TempDir& d) {
    int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const std::string path = (d / "prefs.json").string();
    // sun_path is a short fixed array. A longer path would be cut off by snprintf, and the socket
    // would appear under a different name.
    ASSERT_LT(path.size(), sizeof addr.sun_path);
    std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", path.c_str());
    // Binding creates the name on disk, and it stays there after the descriptor is closed, which
    // is what the test needs.
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ::close(fd);
}

// A link to a save elsewhere is not followed: the game would otherwise write
// wherever a link planted in its folder points.
void makeLinkToSave(const test::TempDir& d) {
    fs::create_directory(d / "elsewhere");
    writeFile(d / "elsewhere" / "real.json", kGoodStore);
    fs::create_symlink(d / "elsewhere" / "real.json", d / "prefs.json");
}

// The order matters: read_symlink throws on something that is not a link, so is_symlink has to
// come first. The last part catches a write that went through the link and left the link itself
// intact.
bool linkToSaveUnchanged(const test::TempDir& d) {
    return fs::is_symlink(d / "prefs.json") &&
           fs::read_symlink(d / "prefs.json") == d / "elsewhere" / "real.json" &&
           readFile(d / "elsewhere" / "real.json") == kGoodStore;
}

// The last field is the text the log line must contain. For the socket it is the system's own
// message for a failed open; the other rows expect a description of what was found.
INSTANTIATE_TEST_SUITE_P(
    Table, PreferencesUnreadableTest,
    ::testing::Values(
        Unreadable{
            "Folder", makeFolder,
            [](const test::TempDir& d) { return readFile(d / "prefs.json" / "inside") == "kept"; },
            "is a folder, not a file"},
        Unreadable{"Fifo", makeFifo,
                   [](const test::TempDir& d) { return fs::is_fifo(d / "prefs.json"); },
                   "is not a regular file"},
        Unreadable{"Socket", makeSocket,
                   [](const test::TempDir& d) { return fs::is_socket(d / "prefs.json"); },
                   "No such device or address"},
        Unreadable{"LinkToASave", makeLinkToSave, linkToSaveUnchanged, "is a symbolic link"},
        Unreadable{
            "DanglingLink",
            [](const test::TempDir& d) { fs::create_symlink(d / "gone.json", d / "prefs.json"); },
            [](const test::TempDir& d) {
                // gone.json must still be missing, because a write that followed the dangling link
                // would have created it.
                return fs::is_symlink(d / "prefs.json") && !fs::exists(d / "gone.json");
            },
            "is a symbolic link"}),
    [](const auto& info) { return std::string(info.param.name); });

// Root reads any file whatever its mode, so a real "permission denied" needs
// an unprivileged process: as root the check runs in a child that becomes
// "nobody". Exit codes name what went wrong.
int openWithoutPermission(const fs::path& folder) {
    // Returns codes instead of using expectations because it may run in a forked child. It uses 10
    // to 14, one for each check, while 20 means that the child could not change user; 0 means that
    // everything held.
    Log::setEcho(false);
    ScopedLogRecorder log;
    Engine engine;
    auto& prefs = engine.system<Preferences>();
    prefs.open(folder);
    if (!prefs.entries().empty()) return 10;
    if (prefs.savesToDisk()) return 11;
    if (log.lines().size() != 1) return 12;
    if (!contains(log.lines()[0], "cannot read") || !contains(log.lines()[0], "Permission denied"))
        return 13;
    prefs.setInt("Level", 1);
    if (prefs.flush()) return 14;
    return 0;
}

// An ordinary user runs the check directly, while root forks a child that gives up its rights
// first. Either way the result ends up in rc, and the parent then confirms that the file kept its
// bytes.
TEST(PreferencesPermissionTest, AFileThatMayNotBeReadIsLeftInPlace) {
    test::TempDir dir;
    const fs::path file = dir / "prefs.json";
    writeFile(file, kGoodStore);
    fs::permissions(file, fs::perms::none);
    // No exit code is negative, so a path that never sets this cannot pass as success.
    int rc = -1;
    if (::geteuid() != 0) {
        rc = openWithoutPermission(dir.path());
    } else {
        const passwd* nobody = ::getpwnam("nobody");
        if (!nobody) GTEST_SKIP() << "running as root and there is no user \"nobody\" to drop to";
        // mkdtemp makes the folder for its owner only. Without this the other user could not enter
        // it, and the refusal would come from the folder instead of the file.
        fs::permissions(dir.path(), fs::perms::all);
        pid_t pid = ::fork();
        // The child leaves through _exit on both paths, so its copy of dir is never destroyed and
        // the folder is still there for the parent.
        if (pid == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            // The group goes first: once the user has changed, the process no longer has the right
            // to change its group.
            if (::setgid(nobody->pw_gid) != 0 || ::setuid(nobody->pw_uid) != 0) ::_exit(20);
            ::_exit(openWithoutPermission(dir.path()));
        }
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        // A child ended by a signal has no exit code to read.
        ASSERT_TRUE(WIFEXITED(status));
        rc = WEXITSTATUS(status);
    }
    EXPECT_EQ(rc, 0) << "see openWithoutPermission for the meaning";
    // Gives the owner access again, or an ordinary user could not read the file back for the
    // comparison.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(readFile(file), kGoodStore);
    EXPECT_FALSE(fs::exists(dir / "prefs.json.corrupt-1"));
}

class PreferencesLinkTest : public ::testing::Test {
protected:
    test::TempDir dir;
    Engine engine;
};

// A link where a temporary file goes is never written through, whether it was
// left from before the start or planted while the game runs.
TEST_F(PreferencesLinkTest, ALinkAtTheTemporaryNameIsNotFollowed) {
    // The link is there before open, so it is cleaned up as a stale temporary file; removing it
    // must not touch the file it points to.
    writeFile(dir / "victim", "precious");
    fs::create_symlink(dir / "victim", dir / "prefs.json.tmp");
    auto& prefs = engine.system<Preferences>();
    prefs.open(dir.path());
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "prefs.json.tmp"))) << "stale: removed";

    // Planted again after the cleanup at open, so this time the save itself has to cope with it.
    fs::create_symlink(dir / "victim", dir / "prefs.json.tmp");
    Prefs::SetInt("Level", 2);
    ASSERT_TRUE(prefs.flush());
    EXPECT_EQ(readFile(dir / "victim"), "precious");
    // Looks at the name without following it: if the link had been renamed into place, this would
    // see a link and not a regular file.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir / "prefs.json")));
    Engine next;
    next.system<Preferences>().open(dir.path());
    EXPECT_EQ(Prefs::GetInt("Level"), 2);
}

TEST_F(PreferencesLinkTest, ALinkedDataFolderIsUsed) {
    // Pointing the whole folder elsewhere is the way to keep saves on another disk.
    fs::create_directory(dir / "real");
    fs::create_directory_symlink(dir / "real", dir / "data");
    auto& prefs = engine.system<Preferences>();
    prefs.open(dir / "data");
    EXPECT_TRUE(prefs.savesToDisk());
    Prefs::SetInt("Level", 5);
    ASSERT_TRUE(prefs.flush());
    // The save arrives in the folder behind the link, as a regular file.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir / "real" / "prefs.json")));
}

// Two copies of the game on one folder, as two processes: the first saves,
// the second is told the folder is taken and never writes.
enum ChildResult { kSaved = 0, kStayedOff = 1, kWrongSaves = 2, kWrongLog = 3, kSetupFailed = 4 };

// Opens the folder, sends one byte to say so, and waits for one byte before playing, so the parent
// decides when both copies run. It never returns: falling back into the test would run the
// parent's checks a second time and delete the shared folder.
[[noreturn]] void playAsCopy(const fs::path& folder, int readyFd, int goFd, int frames) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    Log::setEcho(false);
    ScopedLogRecorder log;
    Engine engine;
    auto& prefs = engine.system<Preferences>();
    prefs.open(folder);
    // Whether this copy got the folder is settled at open, and it decides the key, the letter and
    // the result expected below.
    const bool saves = prefs.savesToDisk();
    char byte = 1;
    if (::write(readyFd, &byte, 1) != 1 || ::read(goFd, &byte, 1) != 1) ::_exit(kSetupFailed);
    for (int n = 1; n <= frames; ++n) {
        prefs.setInt(saves ? "First" : "Second", n);
        // The length goes from 50 up to 4800 and drops to 0 whenever n is a multiple of 97, so
        // saves both grow and shrink. The letter tells which copy wrote the payload.
        prefs.setString("Payload",
                        std::string(static_cast<std::size_t>(n % 97) * 50, saves ? 'a' : 'b'));
        engine.frame(1 / 60.f);
    }
    // Two values change in each frame, yet one write per frame is expected, so the count must
    // equal the number of frames.
    if (saves)
        ::_exit(prefs.writeCount() == static_cast<std::uint64_t>(frames) ? kSaved : kWrongSaves);
    if (prefs.writeCount() != 0) ::_exit(kWrongSaves);
    if (log.lines().size() != 1 || !contains(log.lines()[0], "in use by another copy of the game"))
        ::_exit(kWrongLog);
    ::_exit(kStayedOff);
}

// The second copy is forked only after the first reports that it has opened the folder, which
// fixes who holds it. When both have ended, a third store in this process must get the folder and
// find only the first copy's values.
TEST(PreferencesTwoCopiesTest, TheSecondCopyOnAFolderNeverWrites) {
    test::TempDir dir;
    int ready[2], go[2];
    // ready carries bytes from the children to the parent, and go carries them back.
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(go), 0);
    constexpr int kFrames = 300;
    pid_t first = ::fork();
    if (first == 0) playAsCopy(dir.path(), ready[1], go[0], kFrames);
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);  // the first holds the folder
    pid_t second = ::fork();
    if (second == 0) playAsCopy(dir.path(), ready[1], go[0], kFrames);
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    char both[2] = {1, 1};
    // One byte for each child, since each reads exactly one.
    ASSERT_EQ(::write(go[1], both, 2), 2);  // both play at once
    int status = 0;
    ASSERT_EQ(::waitpid(first, &status, 0), first);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == kSaved) << status;
    ASSERT_EQ(::waitpid(second, &status, 0), second);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == kStayedOff) << status;
    for (int fd : {ready[0], ready[1], go[0], go[1]}) ::close(fd);

    ScopedLogRecorder log;
    Engine engine;
    auto& prefs = engine.system<Preferences>();
    prefs.open(dir.path());
    EXPECT_TRUE(prefs.savesToDisk()) << "the lock went with the process";
    EXPECT_EQ(Prefs::GetInt("First"), kFrames);
    EXPECT_FALSE(Prefs::HasKey("Second"));
    // 300 % 97 is 9, so the last frame stored 9 * 50 = 450 letters.
    EXPECT_EQ(Prefs::GetString("Payload"), std::string((kFrames % 97) * 50, 'a'));
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    // Neither a temporary file, a corrupt copy nor a lock file may be left beside the save.
    for (const auto& entry : fs::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().filename(), "prefs.json") << entry.path();
}

// The folder is taken by a process, not by an engine. Tests that open a second engine while the
// first is still alive depend on this.
TEST(PreferencesTwoCopiesTest, StoresOfOneProcessShareTheFolder) {
    test::TempDir dir;
    ScopedLogRecorder log;
    Engine engine, other;
    engine.system<Preferences>().open(dir.path());
    other.system<Preferences>().open(dir.path());
    EXPECT_TRUE(engine.system<Preferences>().savesToDisk());
    EXPECT_TRUE(other.system<Preferences>().savesToDisk());
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

}  // namespace
}  // namespace vh
