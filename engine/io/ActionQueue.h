// A locked first-in first-out queue of actions for the main thread: workers
// hand their results over by enqueuing a closure, and the main loop runs one
// action per frame.
//
//   queue.Enqueue([this, text] { OnAnswer(text); });   // any thread
//   queue.RunOne();                                      // main thread, once a frame
//
// The queue owns its pending actions. An action runs while the queue's lock is
// held; the lock is re-entrant, so the action may enqueue into the same queue
// (it then runs on a later call). An exception escaping an action is logged.
#pragma once

#include "engine/io/Threads.h"

#include <cstddef>
#include <deque>
#include <functional>

namespace engine {

class ActionQueue {
public:
    using Action = std::function<void()>;

    void Enqueue(Action action);

    // Runs the oldest action; false when the queue was empty.
    bool RunOne();

    std::size_t Size() const;
    void Clear();

private:
    mutable Lock m_lock;
    std::deque<Action> m_actions;
};

}  // namespace engine
