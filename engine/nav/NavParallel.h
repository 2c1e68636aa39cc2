#pragma once
// Runs independent pieces of a navigation build on several threads. The pieces
// must not depend on the order they run in, so the result is the same on any
// machine whatever its cores.
#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace vh {

class NavParallel {
public:
    static constexpr int kMaxThreads = 8;

    // The cores this process may run on (a process pinned to a few keeps to them).
    static int usableThreads();

    // Calls piece(i) for every i below `count`, on up to kMaxThreads threads
    // (the caller's among them); pieces smaller than `grain` are not worth a thread.
    template <class F>
    static void forEach(int count, F&& piece, int grain = 1) {
        std::atomic<int> next{0};
        auto work = [&] {
            for (int i = next++; i < count; i = next++) piece(i);
        };
        int threads = std::min(usableThreads(), kMaxThreads);
        threads = std::min(threads, std::max(1, count / std::max(grain, 1)));
        std::vector<std::thread> helpers;
        for (int t = 1; t < threads; ++t) helpers.emplace_back(work);
        work();
        for (std::thread& t : helpers) t.join();
    }
};

}  // namespace vh
