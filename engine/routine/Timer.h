// One-shot delayed calls owned by an object: the call runs once its delay of
// game time has passed (at the earliest in the next frame) and is dropped if
// its owner is deactivated or destroyed first.
//
//     engine::TimerHandle t = owner.Invoke([this] { enableAuto = true; }, 0.1f);
//     t.Cancel();
//
// The scene's TimerScheduler owns the pending calls. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Object;
class Time;

namespace detail {
struct TimerState {
    double due = 0;
    std::int64_t createdFrame = 0;
    std::uint64_t order = 0;
    std::function<void()> call;
    Object* owner = nullptr;
    std::weak_ptr<const void> ownerLife;
    bool done = false;
};
}  // namespace detail

class TimerHandle {
public:
    TimerHandle() = default;
    bool Pending() const;
    void Cancel() const;

private:
    friend class TimerScheduler;
    explicit TimerHandle(std::weak_ptr<detail::TimerState> state) : m_state(std::move(state)) {}

    std::weak_ptr<detail::TimerState> m_state;
};

class TimerScheduler {
public:
    explicit TimerScheduler(const Time& time);
    TimerScheduler(const TimerScheduler&) = delete;
    TimerScheduler& operator=(const TimerScheduler&) = delete;

    // Refused, with a warning, on an owner that is inactive or being destroyed.
    TimerHandle Add(Object& owner, std::function<void()> call, float delaySeconds);
    // Runs every call that is due, earliest first; calls made due by a running
    // call wait for the next frame.
    void Update();
    void CancelAll();
    std::size_t PendingCount() const;

private:
    struct Later {
        bool operator()(const std::shared_ptr<detail::TimerState>& a,
                        const std::shared_ptr<detail::TimerState>& b) const;
    };
    void DropDone();

    const Time& m_time;
    std::vector<std::shared_ptr<detail::TimerState>> m_heap;
    std::uint64_t m_nextOrder = 0;
};

}  // namespace engine
