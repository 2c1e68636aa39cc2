/*
 * Runs coroutines and delayed calls on behalf of their owning components. start adopts a routine
 * into a slot and resumes it; when it waits, its awaiter files the routine's key in a timer queue,
 * the next-frame list or the condition list, and runDue later resumes the keys that are due. A
 * routine that awaits another becomes its parent and goes on when the child ends. Killing or
 * cancelling does not search the wait queues: a stale key or id left there finds nothing when its
 * turn comes. runDue sets the clocks first, since new waits are measured from them.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Guard.h"

namespace vh {

namespace {
Scheduler*& activeScheduler() {
    static Scheduler* s = nullptr;
    return s;
}
// The routine whose code is running now: awaiters find their routine through it.
Scheduler& current() {
    Scheduler* s = activeScheduler();
    if (!s) throw std::logic_error("a routine waited with no engine running");
    return *s;
}
}  // namespace

void setActiveScheduler(Scheduler* s) { activeScheduler() = s; }

bool Routine::await_suspend(Handle parent) {
    // release() hands the child's handle to the scheduler, which destroys it from then on. A false
    // result makes the parent go on without suspending.
    return current().waitChild(parent.promise().key, release());
}
void WaitSeconds::await_suspend(Routine::Handle h) const {
    if (realtime)
        current().waitReal(h.promise().key, seconds);
    else
        current().waitGame(h.promise().key, seconds);
}
void WaitNextFrame::await_suspend(Routine::Handle h) const {
    current().waitNextFrame(h.promise().key);
}
void WaitUntil::await_suspend(Routine::Handle h) const {
    current().waitUntil(h.promise().key, condition);
}

Scheduler::~Scheduler() {
    for (auto& s : slots_)
        if (s.alive && s.handle) s.handle.destroy();
}

Scheduler::Slot* Scheduler::slot(RoutineKey key) {
    if (!key.valid() || key.slot >= slots_.size()) return nullptr;
    Slot& s = slots_[key.slot];
    // A slot is reused, so the generation tells its routines apart: after slot 2 with generation 5
    // is killed it holds 6, and the next routine there gets 7, so an old key {2, 5} matches
    // neither.
    return (s.alive && s.generation == key.generation) ? &s : nullptr;
}

const Scheduler::Slot* Scheduler::slot(RoutineKey key) const {
    return const_cast<Scheduler*>(this)->slot(key);
}

bool Scheduler::isAlive(RoutineKey key) const { return slot(key) != nullptr; }

RoutineKey Scheduler::adopt(Component* owner, Routine::Handle h, std::string name,
                            RoutineKey parent) {
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& s = slots_[index];
    // Zero is skipped on wrap-around, so an adopted slot never has the generation that a new slot
    // starts with.
    if (++s.generation == 0) s.generation = 1;
    s.handle = h;
    s.owner = owner;
    s.name = std::move(name);
    s.parent = parent;
    s.child = {};
    s.alive = true;
    s.executing = false;
    s.killRequested = false;
    RoutineKey key{index, s.generation};
    // Awaiters read the key from the promise, so it has to be there before the first resume.
    h.promise().key = key;
    byOwner_[owner].push_back(key);
    ++live_;
    return key;
}

RoutineKey Scheduler::start(Component* owner, Routine routine, std::string name) {
    Routine::Handle h = routine.release();
    if (!h) return {};
    RoutineKey key = adopt(owner, h, std::move(name), {});
    resume(key);
    // The key may already be dead here, if the routine ended without waiting.
    return key;
}

void Scheduler::resume(RoutineKey key) {
    Slot* s = slot(key);
    // A child that ends during its first run gets here for a parent that is still executing.
    // Resuming that parent would be illegal; waitChild lets it go on instead by returning false.
    if (!s || s->executing) return;
    Routine::Handle h = s->handle;
    Component* owner = s->owner;
    s->executing = true;
    Scheduler* previous = activeScheduler();
    activeScheduler() = this;
    h.resume();
    activeScheduler() = previous;
    s = &slots_[key.slot];  // slots_ may have grown while the routine ran
    s->executing = false;
    if (s->killRequested) {
        kill(key);
        return;
    }
    if (!h.done()) return;
    // Copied out first, because kill destroys the frame with its promise and gives up the slot.
    RoutineKey parent = s->parent;
    std::exception_ptr error = h.promise().error;
    std::string name = s->name;
    kill(key);
    if (error) {
        reportStopped(owner, name.empty() ? "routine" : name, error);
        if (Slot* p = slot(parent)) {
            p->child = {};
            kill(parent);  // the operation that waited on this step stops too
        }
        return;
    }
    if (Slot* p = slot(parent)) {
        p->child = {};
        resume(parent);
    }
}

void Scheduler::kill(RoutineKey key) {
    Slot* s = slot(key);
    if (!s) return;
    // A coroutine may only be destroyed while suspended, so resume() looks at this flag once
    // control has come back to it.
    if (s->executing) {
        s->killRequested = true;
        return;
    }
    RoutineKey child = s->child;
    Routine::Handle h = s->handle;
    Component* owner = s->owner;
    // The slot is retired and the bookkeeping finished before destroy(), which runs the
    // destructors of the routine's locals and so may lead back into the scheduler. Everything
    // needed afterwards is in local copies, since the slot may have been reused by then.
    s->alive = false;
    s->handle = {};
    if (++s->generation == 0) s->generation = 1;
    free_.push_back(key.slot);
    --live_;
    auto it = byOwner_.find(owner);
    if (it != byOwner_.end()) {
        auto& keys = it->second;
        keys.erase(std::remove_if(keys.begin(), keys.end(),
                                  [&](const RoutineKey& k) {
                                      return k.slot == key.slot && k.generation == key.generation;
                                  }),
                   keys.end());
        if (keys.empty()) byOwner_.erase(it);
    }
    if (h) h.destroy();
    kill(child);
}

void Scheduler::stop(Component* owner, std::string_view name) {
    auto it = byOwner_.find(owner);
    if (it == byOwner_.end()) return;
    // The keys are collected first because kill erases from the list being walked. Children share
    // their parent's owner and name, so they can be listed too; one that already died with its
    // parent is skipped as a stale key.
    std::vector<RoutineKey> victims;
    for (const RoutineKey& k : it->second)
        if (const Slot* s = slot(k); s && s->name == name) victims.push_back(k);
    for (const RoutineKey& k : victims) kill(k);
}

void Scheduler::stopAll(Component* owner) {
    auto it = byOwner_.find(owner);
    if (it == byOwner_.end()) return;
    std::vector<RoutineKey> victims = it->second;
    for (const RoutineKey& k : victims) kill(k);
}

bool Scheduler::isRunning(const Component* owner, std::string_view name) const {
    auto it = byOwner_.find(owner);
    if (it == byOwner_.end()) return false;
    for (const RoutineKey& k : it->second)
        if (const Slot* s = slot(k); s && s->name == name) return true;
    return false;
}

InvokeId Scheduler::invoke(Component* owner, double delay, std::function<void()> call,
                           std::string name) {
    InvokeId id = nextInvoke_++;
    calls_[id] = Call{std::move(call), owner, std::move(name)};
    // The empty key marks the timer as a call. A delay of 0 (or less) filed in frame 10 is due at
    // once but has minFrame 11, so it runs in the next frame at the earliest; seq_ keeps calls
    // with equal due times in the order they were made.
    gameTimers_.push(Timer{gameTime_ + std::max(0.0, delay), seq_++, frame_ + 1, {}, id});
    return id;
}

// The timer stays in its queue, and runCall ignores it when the id is no longer found.
void Scheduler::cancel(InvokeId id) { calls_.erase(id); }

void Scheduler::cancel(Component* owner, std::string_view name) {
    std::erase_if(calls_,
                  [&](const auto& e) { return e.second.owner == owner && e.second.name == name; });
}

void Scheduler::cancelAll(Component* owner) {
    std::erase_if(calls_, [&](const auto& e) { return e.second.owner == owner; });
}

bool Scheduler::isInvoking(const Component* owner, std::string_view name) const {
    for (const auto& [id, c] : calls_)
        if (c.owner == owner && c.name == name) return true;
    return false;
}

void Scheduler::ownerDestroyed(Component* owner) {
    stopAll(owner);
    cancelAll(owner);
}

void Scheduler::waitGame(RoutineKey key, double s) {
    gameTimers_.push(Timer{gameTime_ + std::max(0.0, s), seq_++, frame_ + 1, key, 0});
}
void Scheduler::waitReal(RoutineKey key, double s) {
    realTimers_.push(Timer{realTime_ + std::max(0.0, s), seq_++, frame_ + 1, key, 0});
}
void Scheduler::waitNextFrame(RoutineKey key) {
    nextFrame_.push_back(key);
    nextFrameAt_.push_back(frame_ + 1);
}
void Scheduler::waitUntil(RoutineKey key, std::function<bool()> condition) {
    // No frame is recorded here, unlike in the other waits: a condition filed by a routine that
    // runDue resumed from a timer is tested in that same pass.
    until_.emplace_back(key, std::move(condition));
}
bool Scheduler::waitChild(RoutineKey parent, Routine::Handle child) {
    Slot* p = slot(parent);
    if (!p) {
        child.destroy();
        return true;
    }
    RoutineKey c = adopt(p->owner, child, p->name, parent);
    // Indexed afresh, because adopt may have grown slots_ and left p dangling.
    slots_[parent.slot].child = c;
    resume(c);
    p = slot(parent);
    // The child's first run may have failed or stopped the parent, which could only be flagged
    // while executing.
    if (!p || p->killRequested) return true;  // ends as soon as it suspends
    return isAlive(c);
}

void Scheduler::drain(TimerQueue& queue, double now, std::vector<Timer>& ready) {
    std::vector<Timer> held;
    while (!queue.empty() && queue.top().due <= now) {
        Timer t = queue.top();
        queue.pop();
        if (t.minFrame > frame_)
            held.push_back(t);
        else
            ready.push_back(t);
    }
    // Put back only after the loop: pushed back inside it, a held timer would return to the top
    // and the loop would not end.
    for (const Timer& t : held) queue.push(t);
}

void Scheduler::runCall(InvokeId id) {
    auto it = calls_.find(id);
    if (it == calls_.end()) return;  // cancelled
    // Taken out of the map before it runs, so the call can schedule or cancel others freely, and
    // isInvoking no longer counts it.
    Call call = std::move(it->second);
    calls_.erase(it);
    guarded(call.owner, call.name.empty() ? "scheduled call" : call.name, call.fn);
}

void Scheduler::runDue(double gameTime, double realTime, std::uint64_t frame) {
    setClocks(gameTime, realTime, frame);
    std::vector<Timer> ready;
    drain(gameTimers_, gameTime, ready);
    for (const Timer& t : ready) {
        if (t.key.valid())
            resume(t.key);
        else
            runCall(t.invoke);
    }
    ready.clear();
    drain(realTimers_, realTime, ready);
    for (const Timer& t : ready) resume(t.key);

    if (!nextFrame_.empty()) {
        // The due keys are split off before any is resumed, because a resumed routine may wait for
        // the next frame again and append to these lists. Both lists are rebuilt together, as
        // entry i of one belongs to entry i of the other.
        std::vector<RoutineKey> due, later;
        std::vector<std::uint64_t> laterAt;
        for (std::size_t i = 0; i < nextFrame_.size(); ++i) {
            if (nextFrameAt_[i] <= frame) {
                due.push_back(nextFrame_[i]);
            } else {
                later.push_back(nextFrame_[i]);
                laterAt.push_back(nextFrameAt_[i]);
            }
        }
        nextFrame_ = std::move(later);
        nextFrameAt_ = std::move(laterAt);
        for (const RoutineKey& k : due) resume(k);
    }

    if (!until_.empty()) {
        // Moved out so that conditions filed during this loop go to a fresh until_ and are first
        // tested in the next call.
        auto waiting = std::move(until_);
        until_.clear();
        for (auto& [key, condition] : waiting) {
            Slot* s = slot(key);
            if (!s) continue;
            bool met = false;
            // Owner and name are copied because the condition is arbitrary code: if it starts a
            // routine, slots_ may grow and s would dangle.
            Component* owner = s->owner;
            std::string name = s->name;
            // Named capture: clang 14 (the fuzz build) cannot capture a structured binding.
            auto check = [&, &condition = condition] { met = condition(); };
            if (!guarded(owner, name.empty() ? "routine" : name, check)) {
                kill(key);
                continue;
            }
            // If the condition stopped its own routine, resume does nothing, and an entry filed
            // again is dropped at the next test.
            if (met)
                resume(key);
            else
                until_.emplace_back(key, std::move(condition));
        }
    }
}

}  // namespace vh
