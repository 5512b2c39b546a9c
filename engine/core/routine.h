#pragma once

#include <cstdint>
#include <exception>
#include <utility>

#include "engine/core/std_compat.h"

namespace engine {

class Component;

enum class WaitKind { NextFrame, Scaled, Realtime };

struct RoutineWait {
    WaitKind kind = WaitKind::NextFrame;
    float seconds = 0.0f;
};

// The return type of a timed routine:
//   Routine Beating() { for (;;) { ...; co_await WaitForSeconds(3); } }
// Nothing runs until it is handed to StartRoutine.
class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        // Suspends at the end so the scheduler, which owns the frame, destroys it.
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    Routine& operator=(Routine&&) = delete;
    Routine(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    Handle Release() { return std::exchange(handle_, nullptr); }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

namespace detail {
struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = wait; }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Waits in scaled time: it never ends while the time scale is 0.
inline detail::WaitAwaiter WaitForSeconds(float seconds) { return {{WaitKind::Scaled, seconds}}; }
// Waits in unscaled time.
inline detail::WaitAwaiter WaitForSecondsRealtime(float seconds) { return {{WaitKind::Realtime, seconds}}; }
// Resumes on the next frame.
inline detail::WaitAwaiter NextFrame() { return {{WaitKind::NextFrame, 0.0f}}; }

struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

// Runs the routine up to its first wait inside this call, then resumes it
// after each wait until it ends, its owner is destroyed or deactivated, or it
// is stopped. Starting on an inactive owner logs a warning and runs nothing.
RoutineHandle StartRoutine(Component& owner, Routine routine);
void StopRoutine(RoutineHandle handle);
void StopAllRoutines(Component& owner);

}  // namespace engine
