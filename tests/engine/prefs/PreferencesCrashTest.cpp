/*
 * Kills a process in the middle of saving preferences and checks what a reader then finds on disk.
 * A forked child saves one numbered state per frame and sends the number through a pipe after each
 * save; the parent kills it at a random moment, collects the remaining reports and loads the same
 * folder. Both sides derive the content from the number alone, so the parent can compare whole
 * states without receiving them.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"
#include "tests/engine/prefs/TempDir.h"

namespace vh {
namespace {

// What the writer has saved after its n-th frame. The payload's length and
// content both follow n, so a torn or mixed file cannot pass for a state.
PrefMap stateAfter(int n) {
    // Lengths jump about: n = 1, 2 and 3 give 7920, 15839 and 3758, so a save is often shorter
    // than the one before and a leftover tail would show.
    const std::size_t length = 1 + (static_cast<std::size_t>(n) * 7919) % 20000;
    std::string payload(length, static_cast<char>('a' + n % 26));
    payload += "#" + std::to_string(n);
    return {{"Counter", n}, {"Payload", payload}};
}

// A pipe may hand over fewer bytes than asked for, so this loops until size is met. False means
// end of file or an error, and data may then be partly filled.
bool readExactly(int fd, void* data, std::size_t size) {
    auto* p = static_cast<char*>(data);
    while (size > 0) {
        ssize_t n = ::read(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// The child: one saved frame after another, each reported once it is on disk.
[[noreturn]] void writeUntilKilled(const std::filesystem::path& dir, int reportFd) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    Log::setEcho(false);
    Engine engine;
    auto& prefs = engine.system<Preferences>();
    prefs.open(dir);
    for (int n = 1; n < 1'000'000; ++n) {
        for (const auto& [key, value] : stateAfter(n)) {
            if (const int* i = std::get_if<int>(&value))
                prefs.setInt(key, *i);
            else
                prefs.setString(key, std::get<std::string>(value));
        }
        engine.frame(1 / 60.f);
        // A frame must cost exactly one write, or the number reported would not match the state on
        // disk. _exit ends the child without running destructors or the exit handlers it inherited
        // from the test process.
        if (prefs.writeCount() != static_cast<std::uint64_t>(n)) ::_exit(3);
        if (::write(reportFd, &n, sizeof n) != sizeof n) ::_exit(4);
    }
    ::_exit(0);
}

struct CrashOutcome {
    // Stays 0 when the child died before reporting any save.
    int lastReported = 0;
    PrefMap reloaded;
    bool movedAside = false;
};

CrashOutcome killWriterAtRandom(std::mt19937& rng) {
    test::TempDir dir;
    int fds[2];
    if (::pipe(fds) != 0) throw std::runtime_error("pipe failed");
    pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        writeUntilKilled(dir.path(), fds[1]);
    }
    ::close(fds[1]);

    CrashOutcome out;
    // Waits for 0, 1 or 2 reports; with 0 the kill can land before the first save.
    const int reportsBeforeKill = static_cast<int>(rng() % 3);
    while (out.lastReported < reportsBeforeKill &&
           readExactly(fds[0], &out.lastReported, sizeof(int))) {
    }
    // Somewhere inside the next frame's save, or between saves.
    std::this_thread::sleep_for(std::chrono::microseconds(rng() % 1000));
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Reports sent before the kill are still buffered in the pipe. The loop ends only because the
    // parent closed its own write end, and the separate n keeps lastReported intact at end of
    // file.
    int n = 0;
    while (readExactly(fds[0], &n, sizeof n)) out.lastReported = n;
    ::close(fds[0]);

    Engine engine;
    Preferences prefs(engine);
    prefs.open(dir.path());
    out.reloaded = prefs.entries();
    out.movedAside = !prefs.movedAsidePath().empty();
    return out;
}

TEST(PreferencesCrashTest, AKilledWriterLeavesTheLastOrTheNextCompleteState) {
    ScopedLogRecorder log;
    std::mt19937 rng(20240611);
    int sawNext = 0;
    for (int trial = 0; trial < 200; ++trial) {
        CrashOutcome out = killWriterAtRandom(rng);
        const int last = out.lastReported;
        ASSERT_FALSE(out.movedAside) << "trial " << trial;
        const bool isLast = last == 0 ? out.reloaded.empty() : out.reloaded == stateAfter(last);
        // The disk can be one state ahead at most, since the child reports n before it starts on n
        // + 1.
        const bool isNext = out.reloaded == stateAfter(last + 1);
        ASSERT_TRUE(isLast || isNext)
            << "trial " << trial << ": last reported " << last << ", reloaded "
            << out.reloaded.size() << " keys, counter "
            << (out.reloaded.count("Counter") ? std::get<int>(out.reloaded.at("Counter")) : -1);
        sawNext += isNext;
    }
    // The message is evaluated only on failure, so front() is not called on an empty list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    // Only informative: how often the kill landed after a save but before its report.
    RecordProperty("next_state_seen", sawNext);
}

}  // namespace
}  // namespace vh
