// Resumable routines as C++20 coroutines. A function returning Routine may
// co_await the waits below; started on an object, it runs at once up to its
// first wait and is then resumed by the scene once per frame, after the
// per-frame updates, until it ends.
//
//     engine::Routine Blink(engine::Object* lamp, int times) {   // arguments by value
//         for (int i = 0; i < times; ++i) { lamp->SetActive(i % 2 == 0); co_await
//         engine::WaitForSeconds{0.5f}; } }
//     engine::RoutineHandle h = owner.StartRoutine(Blink(lamp, 3));
//
// Ownership: the scene's RoutineScheduler owns every started frame; the frame
// is destroyed when the routine ends, when it is stopped by handle, and when
// its owner object is deactivated or destroyed. Arguments are taken by value:
// a coroutine keeps its parameters, not what references point at, so pass
// values or Handles, never references to locals, and never write a capturing
// lambda as a coroutine (its captures die with the lambda object). A member
// coroutine of a component is safe when that component starts it (its
// routines end with it); started on another object it must not outlive
// `this`. An
// exception that escapes a routine ends it and is logged as an error.
// Every wait resumes at the earliest in the next frame. Main thread only.
#pragma once

#include <coroutine>
#include <functional>
#include <memory>

namespace engine {

class RoutineScheduler;
namespace detail {
struct RoutineState;
}

class Routine {
public:
    struct promise_type {
        Routine get_return_object() noexcept;
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept;
        void return_void() noexcept {}
        void unhandled_exception() noexcept;

        detail::RoutineState* state = nullptr;
    };
    using Frame = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept;
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // `co_await Child(...)` runs the child on the same owner and resumes when it ends;
    // stopping the parent stops the child too.
    struct ChildAwaiter {
        Frame child;
        bool await_ready() const noexcept { return false; }
        bool await_suspend(Frame parent);
        void await_resume() const noexcept {}
    };
    ChildAwaiter operator co_await() && noexcept { return {Release()}; }

private:
    friend class RoutineScheduler;
    explicit Routine(Frame frame) : m_frame(frame) {}
    Frame Release() noexcept;

    Frame m_frame;
};

// Names a started routine; knows when it has ended.
class RoutineHandle {
public:
    RoutineHandle() = default;
    bool Running() const;
    void Stop() const;

    bool await_ready() const noexcept { return !Running(); }
    void await_suspend(Routine::Frame waiter) const;
    void await_resume() const noexcept {}

private:
    friend class RoutineScheduler;
    explicit RoutineHandle(std::weak_ptr<detail::RoutineState> state) : m_state(std::move(state)) {}

    std::weak_ptr<detail::RoutineState> m_state;
};

// Waits for this many seconds of game time (scaled, stops while paused).
struct WaitForSeconds {
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Frame frame) const;
    void await_resume() const noexcept {}
};

// Waits for this many seconds of real time, whatever the time scale.
struct WaitForSecondsRealtime {
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Frame frame) const;
    void await_resume() const noexcept {}
};

// Resumes on the first frame, from the next one on, where the predicate holds.
struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Frame frame);
    void await_resume() const noexcept {}
};

// Resumes on the first frame, from the next one on, where the predicate fails.
struct WaitWhile {
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Frame frame);
    void await_resume() const noexcept {}
};

// Resumes in the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Frame frame) const;
    void await_resume() const noexcept {}
};

}  // namespace engine
