/*
 * Passes closures between threads through a deque guarded by one lock. RunOne removes the oldest
 * action before calling it, so a failed action is logged and not retried.
 */
#include "engine/io/ActionQueue.h"

#include "engine/io/Log.h"

#include <exception>
#include <utility>

namespace engine {

void ActionQueue::Enqueue(Action action) {
    // Calling an empty std::function would throw, so it is never queued.
    if (!action) {
        return;
    }
    LockGuard lock(m_lock);
    m_actions.push_back(std::move(action));
}

ActionQueue::RunResult ActionQueue::RunOne() {
    LockGuard lock(m_lock);
    if (m_actions.empty()) {
        return RunResult::Empty;
    }
    // Taken out first so an action that enqueues cannot invalidate itself.
    Action action = std::move(m_actions.front());
    m_actions.pop_front();
    try {
        action();
    } catch (const std::exception& e) {
        log::Error("queued action failed: {}", e.what());
        return RunResult::Failed;
    } catch (...) {
        log::Error("queued action failed with an unknown exception");
        return RunResult::Failed;
    }
    return RunResult::Ran;
}

std::size_t ActionQueue::Size() const {
    LockGuard lock(m_lock);
    return m_actions.size();
}

void ActionQueue::Clear() {
    // Declared before the lock and so destroyed after it is released: the closures' destructors
    // run without the lock held.
    std::deque<Action> dropped;
    LockGuard lock(m_lock);
    dropped.swap(m_actions);
}

}  // namespace engine
