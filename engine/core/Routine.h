#pragma once
// Routine: a timed sequence written as a C++20 coroutine and owned by a component.
//
//   Routine successWait() {
//       co_await seconds(5);      // game time: stands still at time scale 0
//       co_await realtime(2);     // unscaled time
//       co_await next_frame();
//       co_await wait_until([this] { return ready; });
//       co_await otherRoutine();  // runs it and resumes when it ends
//   }
//   StartCoroutine(successWait(), "successWait");
//
// Never keep a raw pointer to a scene object across a co_await: hold a Ref.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace vh {

struct RoutineKey {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
    bool valid() const { return generation != 0; }
};

class Routine {
public:
    struct promise_type {
        RoutineKey key;            // set by the scheduler when it adopts the routine
        std::exception_ptr error;  // an exception that ended the routine
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ~Routine() {
        if (h_) h_.destroy();
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;

    Handle release() { return std::exchange(h_, {}); }
    explicit operator bool() const { return static_cast<bool>(h_); }

    // Awaiting a routine inside another one runs it as a child.
    bool await_ready() const noexcept { return !h_; }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}

private:
    explicit Routine(Handle h) : h_(h) {}
    Handle h_;
};

struct WaitSeconds {
    double seconds;
    bool realtime;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitNextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitUntil {
    std::function<bool()> condition;  // checked once a frame, in the routine phase
    bool await_ready() const { return condition(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

inline WaitSeconds seconds(double s) { return {s, false}; }
inline WaitSeconds realtime(double s) { return {s, true}; }
inline WaitNextFrame next_frame() { return {}; }
inline WaitUntil wait_until(std::function<bool()> condition) { return {std::move(condition)}; }

}  // namespace vh
