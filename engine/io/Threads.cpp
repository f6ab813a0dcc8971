#include "engine/io/Threads.h"

#include "engine/io/Log.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <exception>
#include <thread>

namespace engine {

namespace {

// How much nicer a below-normal worker runs than the thread that started it:
// enough to yield to the main thread, little enough to finish soon on an idle
// machine. Relative, so a game started under `nice` still ranks its workers.
constexpr int kBelowNormalNiceStep = 10;
constexpr int kNicest = 19;

struct WorkerCount {
    std::mutex mutex;
    std::condition_variable idle;
    std::size_t running = 0;
};

WorkerCount& Workers() {
    // Never destroyed: a worker may still decrement it while statics unwind.
    static auto* count = new WorkerCount;
    return *count;
}

// On Linux the nice value is per thread when addressed by thread id.
int CurrentThreadNice() {
    errno = 0;
    const int nice = ::getpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()));
    return errno == 0 ? nice : 0;
}

void SetCurrentThreadNice(int nice) {
    if (::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), nice) != 0) {
        log::Debug("worker priority not lowered");
    }
}

void RunWork(const std::function<void()>& work) {
    try {
        work();
    } catch (const std::exception& e) {
        log::Error("worker thread failed: {}", e.what());
    } catch (...) {
        log::Error("worker thread failed with an unknown exception");
    }
}

void WorkerFinished() {
    WorkerCount& workers = Workers();
    std::lock_guard lock(workers.mutex);
    if (--workers.running == 0) {
        workers.idle.notify_all();
    }
}

}  // namespace

void StartWorkerThread(std::function<void()> work, ThreadPriority priority) {
    {
        std::lock_guard lock(Workers().mutex);
        ++Workers().running;
    }
    const int callerNice = CurrentThreadNice();
    try {
        std::thread([work = std::move(work), priority, callerNice] {
            if (priority == ThreadPriority::BelowNormal) {
                SetCurrentThreadNice(std::min(callerNice + kBelowNormalNiceStep, kNicest));
            }
            RunWork(work);
            WorkerFinished();
        }).detach();
    } catch (const std::system_error& e) {
        log::Error("worker thread not started: {}", e.what());
        WorkerFinished();
    }
}

std::size_t RunningWorkerThreads() {
    std::lock_guard lock(Workers().mutex);
    return Workers().running;
}

void WaitForWorkerThreads() {
    WorkerCount& workers = Workers();
    std::unique_lock lock(workers.mutex);
    workers.idle.wait(lock, [&] { return workers.running == 0; });
}

bool WaitForWorkerThreadsFor(std::chrono::milliseconds timeout) {
    WorkerCount& workers = Workers();
    std::unique_lock lock(workers.mutex);
    return workers.idle.wait_for(lock, timeout, [&] { return workers.running == 0; });
}

}  // namespace engine
