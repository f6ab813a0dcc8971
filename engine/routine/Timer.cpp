/*
 * Keeps delayed calls in a heap ordered by due time, earliest on top. Add files a call with its
 * owner's lifetime, Update takes out what is due and runs it, and a TimerHandle can cancel it in
 * between. Cancelled or orphaned entries may stay in the heap until they come due or DropDone
 * clears them.
 */
#include "engine/routine/Timer.h"

#include <spdlog/spdlog.h>
#include <algorithm>
#include <exception>

#include "engine/core/Object.h"
#include "engine/core/Time.h"

namespace engine {

bool TimerHandle::Pending() const {
    const auto state = m_state.lock();
    return state && !state->done && !state->ownerLife.expired();
}

void TimerHandle::Cancel() const {
    if (const auto state = m_state.lock()) {
        state->done = true;
        // Frees the captures now, though the entry stays in the heap.
        state->call = nullptr;
    }
}

TimerScheduler::TimerScheduler(const Time& time) : m_time(time) {}

bool TimerScheduler::Later::operator()(const std::shared_ptr<detail::TimerState>& a,
                                       const std::shared_ptr<detail::TimerState>& b) const {
    // The standard heap puts the greatest element on top, so the comparison is reversed; equal due
    // times run in the order added.
    return a->due != b->due ? a->due > b->due : a->order > b->order;
}

TimerHandle TimerScheduler::Add(Object& owner, std::function<void()> call, float delaySeconds) {
    if (!call) {
        return {};
    }
    if (!owner.ActiveInHierarchy() || owner.IsDestroying()) {
        spdlog::warn("delayed call not scheduled: '{}' is inactive or destroyed", owner.Name());
        return {};
    }
    auto state = std::make_shared<detail::TimerState>();
    // A negative delay counts as zero.
    state->due = m_time.GameTime() + std::max(0.0f, delaySeconds);
    state->createdFrame = m_time.FrameCount();
    state->order = m_nextOrder++;
    state->call = std::move(call);
    state->owner = &owner;
    state->ownerLife = owner.GetLifetime().Watch();
    m_heap.push_back(state);
    std::push_heap(m_heap.begin(), m_heap.end(), Later{});
    owner.TrackTimer(state);
    return TimerHandle{state};
}

void TimerScheduler::Update() {
    const double now = m_time.GameTime() + Time::kEpsilon;
    const std::int64_t frame = m_time.FrameCount();
    // Calls added by a running call go onto the heap, so this frame never runs them.
    std::vector<std::shared_ptr<detail::TimerState>> due;
    while (!m_heap.empty() && m_heap.front()->due <= now) {
        std::pop_heap(m_heap.begin(), m_heap.end(), Later{});
        due.push_back(std::move(m_heap.back()));
        m_heap.pop_back();
    }
    std::vector<std::shared_ptr<detail::TimerState>> notYet;
    for (const auto& state : due) {
        // Tested just before the call, as an earlier one in this batch may have cancelled it or
        // destroyed its owner.
        if (state->done || state->ownerLife.expired()) {
            continue;
        }
        // Added in this frame: goes back on the heap for the next one.
        if (state->createdFrame >= frame) {
            notYet.push_back(state);
            continue;
        }
        // Marked done and moved to a local first, so a call that cancels its own handle doesn't
        // destroy the function it is running in.
        state->done = true;
        const std::function<void()> call = std::move(state->call);
        try {
            call();
        } catch (const std::exception& e) {
            spdlog::error("delayed call on '{}' threw: {}", state->owner->Name(), e.what());
        }
    }
    for (auto& state : notYet) {
        m_heap.push_back(std::move(state));
        std::push_heap(m_heap.begin(), m_heap.end(), Later{});
    }
    // With 100 entries, 49 pending ones trigger the cleanup and 50 don't.
    if (m_heap.size() > 64 && PendingCount() * 2 < m_heap.size()) {
        DropDone();
    }
}

void TimerScheduler::DropDone() {
    std::erase_if(m_heap, [](const auto& s) { return s->done || s->ownerLife.expired(); });
    // Erasing breaks the heap order.
    std::make_heap(m_heap.begin(), m_heap.end(), Later{});
}

void TimerScheduler::CancelAll() {
    for (const auto& state : m_heap) {
        state->done = true;
        state->call = nullptr;
    }
    m_heap.clear();
}

std::size_t TimerScheduler::PendingCount() const {
    return static_cast<std::size_t>(std::count_if(m_heap.begin(), m_heap.end(), [](const auto& s) {
        return !s->done && !s->ownerLife.expired();
    }));
}

}  // namespace engine
