// A locked first-in first-out queue of actions for the main thread: workers
// hand their results over by enqueuing a closure, and the main loop runs one
// action per frame.
//
//   queue.Enqueue([this, text] { OnAnswer(text); });   // any thread
//   if (queue.RunOne() == ActionQueue::RunResult::Failed) { ... }   // main thread, once a frame
//
// The queue owns its pending actions. An action runs while the queue's lock is
// held; the lock is re-entrant, so the action may enqueue into the same queue
// (it then runs on a later call), but must not wait for another thread that
// enqueues. An exception escaping an action is logged, the lock released and
// the remaining actions kept; RunOne reports the failure to its caller.
#pragma once

#include "engine/io/Threads.h"

#include <cstddef>
#include <deque>
#include <functional>

namespace engine {

class ActionQueue {
public:
    using Action = std::function<void()>;
    enum class RunResult { Empty, Ran, Failed };

    void Enqueue(Action action);

    // Runs the oldest action, if any.
    RunResult RunOne();

    std::size_t Size() const;
    void Clear();

private:
    mutable Lock m_lock;
    std::deque<Action> m_actions;
};

}  // namespace engine
