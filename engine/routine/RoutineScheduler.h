// Runs the scene's routines: starts them on an owner, resumes those whose wait
// is over once per frame, and frees the frames of routines that ended or were
// stopped, at points where no routine is running.
//
//     engine::RoutineHandle h = scene.Routines().Start(owner, Fade(owner.GetHandle()));
//     scene.Routines().Stop(h);
//
// Owned by the Scene; game code starts routines through Object or Component.
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/routine/Routine.h"

namespace engine {

class Object;
class Time;

namespace detail {

enum class WaitKind { NextFrame, GameTime, RealTime, Until, While, Routine };

struct RoutineState : std::enable_shared_from_this<RoutineState> {
    Routine::Frame frame;
    RoutineScheduler* scheduler = nullptr;
    Object* owner = nullptr;
    std::weak_ptr<const void> ownerLife;

    WaitKind wait = WaitKind::NextFrame;
    double wakeAt = 0;
    std::int64_t suspendedFrame = 0;
    std::function<bool()> predicate;
    std::weak_ptr<RoutineState> awaited;
    // Set when this routine awaits a child it started with `co_await Child()`.
    bool ownsAwaited = false;
    std::weak_ptr<RoutineState> parent;

    bool running = false;
    bool finished = false;
    bool stopped = false;

    bool Ended() const { return finished || stopped; }
};

}  // namespace detail

class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time);
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    // Refused, with a warning, on an owner that is inactive or being destroyed.
    RoutineHandle Start(Object& owner, Routine routine);
    void Stop(const RoutineHandle& handle);
    // Ends every routine; used when the scene goes.
    void StopAll();

    // Resumes every routine whose wait is over, in start order.
    void Update();
    // Frees ended frames unless a routine is running right now.
    void Reap();

    std::size_t Count() const;
    const Time& GetTime() const { return m_time; }

    // Awaitable internals.
    void Suspend(detail::RoutineState& state, detail::WaitKind kind);
    bool StartChild(detail::RoutineState& parent, Routine::Frame child);
    void StopState(detail::RoutineState& state);

private:
    std::shared_ptr<detail::RoutineState> Launch(Object& owner, Routine::Frame frame);
    bool IsDue(const detail::RoutineState& state) const;
    void Resume(detail::RoutineState& state);

    const Time& m_time;
    std::vector<std::shared_ptr<detail::RoutineState>> m_routines;
    int m_depth = 0;
    bool m_updating = false;
};

}  // namespace engine
