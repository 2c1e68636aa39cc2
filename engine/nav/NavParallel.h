#pragma once
// Runs independent pieces of a navigation build on several threads. The pieces
// must not depend on the order they run in, so the result is the same on any
// machine whatever its cores.
#include <algorithm>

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
        int threads = std::min(usableThreads(), kMaxThreads);
        threads = std::min(threads, std::max(1, count / std::max(grain, 1)));
        if (threads <= 1) {
            for (int i = 0; i < count; ++i) piece(i);
            return;
        }
        run(
            count, threads, [](void* f, int i) { (*static_cast<F*>(f))(i); }, &piece);
    }

private:
    static void run(int count, int threads, void (*call)(void*, int), void* piece);
};

}  // namespace vh
