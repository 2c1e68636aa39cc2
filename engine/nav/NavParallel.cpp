#include "engine/nav/NavParallel.h"

#include <sched.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace vh {

namespace {

// One batch of pieces, taken one at a time by whoever is free.
struct Job {
    int count = 0;
    void (*call)(void*, int) = nullptr;
    void* piece = nullptr;
    std::atomic<int> next{0};

    void work() {
        for (int i = next++; i < count; i = next++) call(piece, i);
    }
};

// Threads kept from one build to the next: starting them afresh for every
// batch costs more than some of the batches take. Waking a sleeping thread can
// take a tenth of a millisecond on a busy machine, so each side looks for the
// other a while before it sleeps: a build's batches follow each other closely.
class Crew {
public:
    ~Crew() {
        {
            const std::scoped_lock lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        for (std::thread& t : threads_) t.join();
    }

    // A forked child has none of the threads.
    bool ownedHere() const { return ::getpid() == owner_; }

    // False when another batch has the crew, or in a forked child: the caller
    // then starts threads of its own.
    bool run(Job& job, int helpers) {
        if (!ownedHere()) return false;
        const std::unique_lock busy(busy_, std::try_to_lock);
        if (!busy.owns_lock()) return false;
        {
            const std::scoped_lock lock(mutex_);
            while (static_cast<int>(threads_.size()) < helpers)
                threads_.emplace_back([this, n = static_cast<int>(threads_.size())] { serve(n); });
            job_ = &job;
            helpers_ = helpers;
            working_ = helpers;
            ++round_;
        }
        wake_.notify_all();
        job.work();
        awhile([&] { return working_ == 0; });
        std::unique_lock lock(mutex_);
        done_.wait(lock, [&] { return working_ == 0; });
        job_ = nullptr;
        return true;
    }

private:
    static constexpr auto kLookout = std::chrono::microseconds(200);

    // Waits up to kLookout for `ready`, giving the core away meanwhile.
    template <class Ready>
    static void awhile(Ready&& ready) {
        const auto until = std::chrono::steady_clock::now() + kLookout;
        while (!ready() && std::chrono::steady_clock::now() < until) std::this_thread::yield();
    }

    void serve(int n) {
        unsigned seen = 0;
        for (;;) {
            awhile([&] { return stopping_ || round_ != seen; });
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || round_ != seen; });
            if (stopping_) return;
            seen = round_;
            if (n >= helpers_) continue;  // not needed this time
            Job* job = job_;
            lock.unlock();
            job->work();
            if (--working_ == 0) {
                const std::scoped_lock done(mutex_);
                done_.notify_one();
            }
        }
    }

    const pid_t owner_ = ::getpid();
    std::mutex busy_;  // held by the batch that has the crew
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::vector<std::thread> threads_;
    Job* job_ = nullptr;
    int helpers_ = 0;
    std::atomic<int> working_{0};
    std::atomic<unsigned> round_{0};
    std::atomic<bool> stopping_{false};
};

// Ended at exit by the process that made it. A forked child leaves it be: its
// condition variables still count the parent's waiting threads, and would wait
// for them for ever.
Crew& crew() {
    struct Keeper {
        Crew* crew = new Crew();
        Keeper() = default;
        Keeper(const Keeper&) = delete;
        Keeper& operator=(const Keeper&) = delete;
        ~Keeper() {
            if (crew->ownedHere()) delete crew;
        }
    };
    static Keeper keeper;
    return *keeper.crew;
}

}  // namespace

int NavParallel::usableThreads() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

void NavParallel::run(int count, int threads, void (*call)(void*, int), void* piece) {
    Job job;
    job.count = count;
    job.call = call;
    job.piece = piece;
    if (crew().run(job, threads - 1)) return;
    std::vector<std::thread> helpers;
    for (int t = 1; t < threads; ++t) helpers.emplace_back([&job] { job.work(); });
    job.work();
    for (std::thread& t : helpers) t.join();
}

}  // namespace vh
