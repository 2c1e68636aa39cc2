#pragma once
// Runs routines and scheduled calls. Waiting entries sit in timer queues ordered
// by due time, so a waiting routine costs nothing per frame.
#include <cstdint>
#include <functional>
#include <queue>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Routine.h"

namespace vh {

class Component;
class Scheduler;
// The scheduler awaiters report to; the engine sets it while it runs.
void setActiveScheduler(Scheduler* scheduler);
using InvokeId = std::uint64_t;

class Scheduler {
public:
    Scheduler() = default;
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // The routine runs to its first wait at once.
    RoutineKey start(Component* owner, Routine routine, std::string name);
    void stop(Component* owner, std::string_view name);
    void stopAll(Component* owner);
    bool isRunning(const Component* owner, std::string_view name) const;
    bool isAlive(RoutineKey key) const;
    std::size_t runningCount() const { return live_; }

    InvokeId invoke(Component* owner, double delay, std::function<void()> call, std::string name);
    void cancel(InvokeId id);
    void cancel(Component* owner, std::string_view name);
    void cancelAll(Component* owner);
    bool isInvoking(const Component* owner, std::string_view name) const;

    // The owner is gone: its routines and scheduled calls end.
    void ownerDestroyed(Component* owner);

    // Resumes every routine and scheduled call that is due.
    void runDue(double gameTime, double realTime, std::uint64_t frame);

    // Called by the awaiters.
    void waitGame(RoutineKey key, double seconds);
    void waitReal(RoutineKey key, double seconds);
    void waitNextFrame(RoutineKey key);
    void waitUntil(RoutineKey key, std::function<bool()> condition);
    // Runs the child at once; false when it already ended and the parent goes on.
    bool waitChild(RoutineKey parent, Routine::Handle child);

    // Clock values the awaiters measure from; set by the engine each frame.
    void setClocks(double gameTime, double realTime, std::uint64_t frame) {
        gameTime_ = gameTime;
        realTime_ = realTime;
        frame_ = frame;
    }

private:
    struct Slot {
        Routine::Handle handle;
        Component* owner = nullptr;
        std::string name;
        std::uint32_t generation = 0;
        RoutineKey parent;  // resumed when this one ends
        RoutineKey child;   // the child this one waits for
        bool alive = false;
        bool executing = false;      // its code is on the stack now
        bool killRequested = false;  // stopped from inside itself: ends once it suspends
    };
    struct Timer {
        double due;
        std::uint64_t seq;
        std::uint64_t minFrame;  // a wait never ends in the frame it began
        RoutineKey key;          // a routine, or
        InvokeId invoke;         // a scheduled call (key invalid)
        bool operator>(const Timer& o) const { return due != o.due ? due > o.due : seq > o.seq; }
    };
    struct Call {
        std::function<void()> fn;
        Component* owner;
        std::string name;
    };
    using TimerQueue = std::priority_queue<Timer, std::vector<Timer>, std::greater<Timer>>;

    RoutineKey adopt(Component* owner, Routine::Handle h, std::string name, RoutineKey parent);
    void resume(RoutineKey key);
    void kill(RoutineKey key);  // destroys the routine and its children
    Slot* slot(RoutineKey key);
    const Slot* slot(RoutineKey key) const;
    void drain(TimerQueue& queue, double now, std::vector<Timer>& ready);
    void runCall(InvokeId id);

    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
    std::unordered_map<const Component*, std::vector<RoutineKey>> byOwner_;
    std::size_t live_ = 0;

    TimerQueue gameTimers_, realTimers_;
    std::vector<RoutineKey> nextFrame_;
    std::vector<std::uint64_t> nextFrameAt_;
    std::vector<std::pair<RoutineKey, std::function<bool()>>> until_;
    std::unordered_map<InvokeId, Call> calls_;
    InvokeId nextInvoke_ = 1;
    std::uint64_t seq_ = 0;
    double gameTime_ = 0, realTime_ = 0;
    std::uint64_t frame_ = 0;
};

}  // namespace vh
