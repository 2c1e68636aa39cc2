// The threads that bake the navigation are kept from one batch to the next:
// every piece of every batch must run exactly once, batch after batch, when two
// threads start batches at once, when a piece starts a batch of its own, and in
// a forked child, which has none of its parent's threads.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <thread>
#include <vector>

#include "engine/nav/NavParallel.h"

namespace vh {
namespace {

// Runs a batch of `count` and says whether each piece ran once.
bool eachOnce(int count, int grain = 1) {
    std::vector<std::atomic<int>> runs(static_cast<std::size_t>(count));
    NavParallel::forEach(
        count, [&](int i) { ++runs[static_cast<std::size_t>(i)]; }, grain);
    for (const std::atomic<int>& r : runs)
        if (r != 1) return false;
    return true;
}

TEST(NavParallel, EveryPieceRunsOnceBatchAfterBatch) {
    if (NavParallel::usableThreads() < 2) GTEST_SKIP() << "one core: every batch runs inline";
    for (int round = 0; round < 200; ++round)
        for (const int count : {0, 1, 2, 3, 7, 64}) ASSERT_TRUE(eachOnce(count)) << count;
    EXPECT_TRUE(eachOnce(40, 16));  // a grain that leaves fewer threads than cores
}

TEST(NavParallel, BatchesAtOnceAndWithinAPiece) {
    std::atomic<int> failures{0};
    const auto batches = [&] {
        for (int round = 0; round < 50; ++round) {
            if (!eachOnce(33)) ++failures;
            std::atomic<int> inner{0};
            NavParallel::forEach(4, [&](int) { NavParallel::forEach(5, [&](int) { ++inner; }); });
            if (inner != 20) ++failures;
        }
    };
    std::thread other(batches);
    batches();
    other.join();
    EXPECT_EQ(failures, 0);
}

TEST(NavParallel, AForkedChildBatchesAndEndsWithoutItsParentsThreads) {
    if (NavParallel::usableThreads() < 2) GTEST_SKIP() << "one core: every batch runs inline";
    ASSERT_TRUE(eachOnce(16));  // the parent's threads are up
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child ends at once: the leak checker of a sanitized build would count
    // the parent threads' own memory, which no thread of the child can reach.
    if (child == 0) std::_Exit(eachOnce(16) ? 0 : 1);
    int status = 0;
    bool ended = false;
    for (int tries = 0; tries < 1000 && !ended; ++tries) {
        ended = ::waitpid(child, &status, WNOHANG) == child;
        if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (!ended) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
    }
    ASSERT_TRUE(ended) << "the child hung";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
}  // namespace vh
