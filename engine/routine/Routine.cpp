/*
 * Links coroutine frames to the scheduler that resumes them. A co_await on a wait calls its
 * await_suspend, which finds the RoutineState through the frame's promise, records the condition
 * there and suspends; the scheduler later checks that state and resumes the frame. A Routine owns
 * its frame until Release hands it on, while a RoutineHandle only watches the state and keeps no
 * frame alive.
 */
#include "engine/routine/Routine.h"

#include <spdlog/spdlog.h>
#include <exception>

#include "engine/core/Object.h"
#include "engine/routine/RoutineScheduler.h"

namespace engine {

Routine Routine::promise_type::get_return_object() noexcept {
    return Routine{Frame::from_promise(*this)};
}

// Suspending here keeps the finished frame allocated until Reap destroys it; running off the end
// would free it and make that destroy a second one.
std::suspend_always Routine::promise_type::final_suspend() noexcept {
    if (state) {
        state->finished = true;
    }
    return {};
}

// Rethrows the current exception to learn its type. Control then goes on to final_suspend, so a
// failed routine ends like one that returned.
void Routine::promise_type::unhandled_exception() noexcept {
    const std::string owner = state && state->owner ? state->owner->Name() : std::string("?");
    try {
        throw;
    } catch (const std::exception& e) {
        spdlog::error("routine on '{}' ended by an exception: {}", owner, e.what());
    } catch (...) {
        spdlog::error("routine on '{}' ended by an unknown exception", owner);
    }
}

Routine::Routine(Routine&& other) noexcept : m_frame(other.Release()) {}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (m_frame) {
            m_frame.destroy();
        }
        m_frame = other.Release();
    }
    return *this;
}

Routine::~Routine() {
    if (m_frame) {
        m_frame.destroy();
    }
}

Routine::Frame Routine::Release() noexcept {
    return std::exchange(m_frame, nullptr);
}

bool Routine::ChildAwaiter::await_suspend(Frame parent) {
    detail::RoutineState& state = *parent.promise().state;
    // False makes the parent go on at once instead of staying suspended.
    return state.scheduler->StartChild(state, child);
}

bool RoutineHandle::Running() const {
    const auto state = m_state.lock();
    return state && !state->Ended();
}

void RoutineHandle::Stop() const {
    if (const auto state = m_state.lock()) {
        state->scheduler->StopState(*state);
    }
}

void RoutineHandle::await_suspend(Routine::Frame waiter) const {
    detail::RoutineState& state = *waiter.promise().state;
    state.awaited = m_state;
    // Not owned: stopping the waiter leaves the awaited routine running.
    state.ownsAwaited = false;
    state.scheduler->Suspend(state, detail::WaitKind::Routine);
}

void WaitForSeconds::await_suspend(Routine::Frame frame) const {
    detail::RoutineState& state = *frame.promise().state;
    state.scheduler->Suspend(state, detail::WaitKind::GameTime);
    // Suspend sets wakeAt to the current game time, so the delay is added after it: 10.0 plus 0.5
    // gives 10.5.
    state.wakeAt += seconds;
}

void WaitForSecondsRealtime::await_suspend(Routine::Frame frame) const {
    detail::RoutineState& state = *frame.promise().state;
    state.scheduler->Suspend(state, detail::WaitKind::RealTime);
    state.wakeAt += seconds;
}

void WaitUntil::await_suspend(Routine::Frame frame) {
    detail::RoutineState& state = *frame.promise().state;
    state.predicate = std::move(predicate);
    state.scheduler->Suspend(state, detail::WaitKind::Until);
}

void WaitWhile::await_suspend(Routine::Frame frame) {
    detail::RoutineState& state = *frame.promise().state;
    state.predicate = std::move(predicate);
    state.scheduler->Suspend(state, detail::WaitKind::While);
}

void NextFrame::await_suspend(Routine::Frame frame) const {
    detail::RoutineState& state = *frame.promise().state;
    state.scheduler->Suspend(state, detail::WaitKind::NextFrame);
}

}  // namespace engine
