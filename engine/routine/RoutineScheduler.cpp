/*
 * Keeps the started routines in one list and drives each through its waits. Launch registers a
 * frame, Resume runs it to its next wait or its end, Suspend records what it waits for, and Update
 * asks IsDue once per frame who may go on. Stopping or finishing only sets flags; Reap later frees
 * the frames, and it holds back while a resume or an update is on the stack.
 */
#include "engine/routine/RoutineScheduler.h"

#include <spdlog/spdlog.h>
#include <algorithm>
#include <exception>

#include "engine/core/Object.h"
#include "engine/core/Time.h"

namespace engine {

using detail::RoutineState;
using detail::WaitKind;

RoutineScheduler::RoutineScheduler(const Time& time) : m_time(time) {}

RoutineScheduler::~RoutineScheduler() {
    StopAll();
}

RoutineHandle RoutineScheduler::Start(Object& owner, Routine routine) {
    // The frame leaves the Routine here, so each path below must launch it or destroy it.
    Routine::Frame frame = routine.Release();
    if (!frame) {
        return {};
    }
    if (!owner.ActiveInHierarchy() || owner.IsDestroying()) {
        spdlog::warn("routine not started: '{}' is inactive or destroyed", owner.Name());
        frame.destroy();
        return {};
    }
    auto state = Launch(owner, frame);
    Resume(*state);
    Reap();
    return RoutineHandle{state};
}

std::shared_ptr<RoutineState> RoutineScheduler::Launch(Object& owner, Routine::Frame frame) {
    auto state = std::make_shared<RoutineState>();
    state->frame = frame;
    state->scheduler = this;
    state->owner = &owner;
    state->ownerLife = owner.GetLifetime().Watch();
    state->suspendedFrame = m_time.FrameCount();
    frame.promise().state = state.get();
    m_routines.push_back(state);
    owner.TrackRoutine(state);
    return state;
}

bool RoutineScheduler::StartChild(RoutineState& parent, Routine::Frame child) {
    auto state = Launch(*parent.owner, child);
    state->parent = parent.weak_from_this();
    parent.awaited = state;
    parent.ownsAwaited = true;
    // The parent is still running inside its own await_suspend, so Resume on a child that ends at
    // once doesn't resume it; the result below does.
    Suspend(parent, WaitKind::Routine);
    Resume(*state);
    // A child that ended without waiting lets the parent go on at once,
    // unless the child stopped the parent.
    return !state->Ended() || parent.stopped;
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    handle.Stop();
}

void RoutineScheduler::StopState(RoutineState& state) {
    if (state.Ended()) {
        return;
    }
    // Only the flag is set, so a routine can stop itself: its frame stays until the outermost
    // Resume has returned.
    state.stopped = true;
    state.predicate = nullptr;
    if (state.ownsAwaited) {
        if (const auto child = state.awaited.lock()) {
            StopState(*child);
        }
    }
    Reap();
}

void RoutineScheduler::StopAll() {
    for (const auto& state : m_routines) {
        state->stopped = true;
    }
    Reap();
}

void RoutineScheduler::Suspend(RoutineState& state, WaitKind kind) {
    state.wait = kind;
    state.suspendedFrame = m_time.FrameCount();
    state.wakeAt = kind == WaitKind::RealTime ? m_time.UnscaledTime() : m_time.GameTime();
}

bool RoutineScheduler::IsDue(const RoutineState& state) const {
    // Suspended in frame 7, a routine is looked at from frame 8 on, even with a zero delay.
    if (m_time.FrameCount() <= state.suspendedFrame) {
        return false;
    }
    switch (state.wait) {
        case WaitKind::NextFrame:
            return true;
        case WaitKind::GameTime:
            return m_time.GameTime() + Time::kEpsilon >= state.wakeAt;
        case WaitKind::RealTime:
            return m_time.UnscaledTime() + Time::kEpsilon >= state.wakeAt;
        case WaitKind::Until:
            // An empty predicate counts as a wait that is over.
            return !state.predicate || state.predicate();
        case WaitKind::While:
            return !state.predicate || !state.predicate();
        case WaitKind::Routine: {
            // An expired pointer means the awaited routine has ended and its state is gone.
            const auto awaited = state.awaited.lock();
            return !awaited || awaited->Ended();
        }
    }
    return true;
}

void RoutineScheduler::Resume(RoutineState& state) {
    if (state.Ended() || state.running) {
        return;
    }
    // The old wait is cleared before the frame runs, because its next co_await fills the same
    // fields.
    state.predicate = nullptr;
    state.awaited.reset();
    state.ownsAwaited = false;
    state.running = true;
    ++m_depth;
    state.frame.resume();
    --m_depth;
    state.running = false;
    if (state.finished) {
        // The parent of a nested routine goes on in the same frame.
        if (const auto parent = state.parent.lock(); parent && !parent->Ended()) {
            if (parent->wait == WaitKind::Routine && !parent->running) {
                Resume(*parent);
            }
        }
    }
}

void RoutineScheduler::Update() {
    m_updating = true;
    // Routines started during the loop land past this count and wait for the next frame. The list
    // can't shrink meanwhile, as m_updating blocks Reap.
    const std::size_t count = m_routines.size();
    for (std::size_t i = 0; i < count && i < m_routines.size(); ++i) {
        // A copy of the pointer, since a start inside Resume may reallocate the list.
        const std::shared_ptr<RoutineState> state = m_routines[i];
        if (state->Ended() || state->running) {
            continue;
        }
        // Checked before IsDue, so a predicate never runs for an owner that is gone.
        if (state->ownerLife.expired()) {
            StopState(*state);
            continue;
        }
        bool due = false;
        try {
            due = IsDue(*state);
        } catch (const std::exception& e) {
            spdlog::error("routine on '{}' stopped: its wait condition threw: {}",
                          state->owner->Name(), e.what());
            StopState(*state);
        }
        if (due) {
            Resume(*state);
        }
    }
    m_updating = false;
    Reap();
}

void RoutineScheduler::Reap() {
    if (m_depth > 0 || m_updating) {
        return;
    }
    std::vector<std::shared_ptr<RoutineState>> ended;
    // Stable, so the survivors keep their start order.
    auto alive = std::stable_partition(m_routines.begin(), m_routines.end(),
                                       [](const auto& s) { return !s->Ended(); });
    std::move(alive, m_routines.end(), std::back_inserter(ended));
    m_routines.erase(alive, m_routines.end());
    // Frames are destroyed after the list is consistent: their locals'
    // destructors may start or stop routines.
    for (const auto& state : ended) {
        state->frame.promise().state = nullptr;
        state->frame.destroy();
    }
}

std::size_t RoutineScheduler::Count() const {
    // Skips ended routines that Reap has not removed yet.
    return static_cast<std::size_t>(std::count_if(m_routines.begin(), m_routines.end(),
                                                  [](const auto& s) { return !s->Ended(); }));
}

}  // namespace engine
