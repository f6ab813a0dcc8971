// Worker threads that run one piece of work each, and the lock that guards
// data shared with them.
//
//   engine::StartWorkerThread([text] { WriteCache(text); }, engine::ThreadPriority::BelowNormal);
//   engine::WaitForWorkerThreads();   // before the process exits
//
// A worker is detached and owns its callable; an exception escaping the work
// is logged as an error, never lost. Every started worker is counted until its
// work returns, so the process can wait for all of them before static
// destructors run. Any thread may start workers.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <mutex>

namespace engine {

enum class ThreadPriority { Normal, BelowNormal };

void StartWorkerThread(std::function<void()> work,
                       ThreadPriority priority = ThreadPriority::Normal);

std::size_t RunningWorkerThreads();

// Blocks until no worker is running (workers started meanwhile included).
// Never call it from a worker: it would wait for itself.
void WaitForWorkerThreads();
// As WaitForWorkerThreads, giving up after timeout; true when none is left.
bool WaitForWorkerThreadsFor(std::chrono::milliseconds timeout);

// Re-entrant, like a monitor: a holder may lock it again.
using Lock = std::recursive_mutex;
using LockGuard = std::lock_guard<Lock>;

}  // namespace engine
