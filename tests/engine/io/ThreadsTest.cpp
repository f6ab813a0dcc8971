/*
 * Checks the worker thread helpers and ActionQueue, which collects actions from several threads
 * and runs one for each RunOne call. The worker count is shared by the whole process, so a
 * leftover worker from one test would upset the next. Tests that start workers call
 * WaitForWorkerThreads before reading plain variables the workers wrote and before captured locals
 * go out of scope.
 */
#include "engine/io/ActionQueue.h"
#include "engine/io/Threads.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <future>
#include <stdexcept>
#include <vector>

namespace engine {
namespace {

// Goes on after Failed as well as Ran; only Empty ends the loop.
void DrainAll(ActionQueue& queue) {
    while (queue.RunOne() != ActionQueue::RunResult::Empty) {
    }
}

// On Linux each thread has its own nice value, so this asks by thread id and not by process id.
int CurrentThreadNice() {
    return ::getpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()));
}

TEST(Threads, WorkersAreCountedUntilTheyFinish) {
    WaitForWorkerThreads();
    std::promise<void> release;
    std::shared_future<void> gate = release.get_future().share();
    std::atomic<int> started{0};
    for (int i = 0; i < 3; ++i) {
        // The shared gate keeps all three workers blocked, so the count of 3 is steady and the 1
        // ms wait has to time out.
        StartWorkerThread([gate, &started] {
            ++started;
            gate.wait();
        });
    }
    EXPECT_EQ(RunningWorkerThreads(), 3u);
    EXPECT_FALSE(WaitForWorkerThreadsFor(std::chrono::milliseconds(1)));
    release.set_value();
    WaitForWorkerThreads();
    EXPECT_EQ(RunningWorkerThreads(), 0u);
    EXPECT_EQ(started.load(), 3);
}

TEST(Threads, BelowNormalWorkersRunNicer) {
    // Relative to the starting thread, so it holds under `nice -n 10` too.
    const int base = CurrentThreadNice();
    // 19 is the highest nice value, so no worker could be started above it.
    if (base >= 19) {
        GTEST_SKIP() << "started at the nicest priority: nothing is below it";
    }
    int normal = 0;
    int below = 0;
    StartWorkerThread([&] { normal = CurrentThreadNice(); });
    StartWorkerThread([&] { below = CurrentThreadNice(); }, ThreadPriority::BelowNormal);
    WaitForWorkerThreads();
    EXPECT_EQ(normal, base);
    EXPECT_GT(below, base);
    EXPECT_EQ(CurrentThreadNice(), base) << "the main thread keeps its priority";
}

// An exception that leaves a thread's function would end the whole process. The worker must also
// still be counted as finished, or the wait would never return.
TEST(Threads, AnExceptionInAWorkerIsContained) {
    StartWorkerThread([] { throw std::runtime_error("cache write failed"); });
    WaitForWorkerThreads();
    EXPECT_EQ(RunningWorkerThreads(), 0u);
}

TEST(ActionQueue, RunsOneActionPerCallInOrder) {
    ActionQueue queue;
    std::vector<int> ran;
    for (int i = 0; i < 3; ++i) {
        queue.Enqueue([&ran, i] { ran.push_back(i); });
    }
    EXPECT_EQ(queue.RunOne(), ActionQueue::RunResult::Ran);
    EXPECT_EQ(ran, (std::vector<int>{0}));
    EXPECT_EQ(queue.RunOne(), ActionQueue::RunResult::Ran);
    EXPECT_EQ(queue.RunOne(), ActionQueue::RunResult::Ran);
    EXPECT_EQ(queue.RunOne(), ActionQueue::RunResult::Empty);
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));
}

TEST(ActionQueue, AnActionMayEnqueueIntoItsOwnQueue) {
    ActionQueue queue;
    std::vector<std::string> ran;
    queue.Enqueue([&] {
        ran.push_back("outer");
        queue.Enqueue([&] { ran.push_back("inner"); });
        // The two are second and inner: the running action has already left the queue. Enqueueing
        // here would deadlock if RunOne held a plain mutex during the call.
        EXPECT_EQ(queue.Size(), 2u);
    });
    queue.Enqueue([&] { ran.push_back("second"); });
    EXPECT_EQ(queue.RunOne(), ActionQueue::RunResult::Ran);
    EXPECT_EQ(ran, (std::vector<std::string>{"outer"})) << "the new action waits its turn";
    DrainAll(queue);
    EXPECT_EQ(ran, (std::vector<std::string>{"outer", "second", "inner"}));
}

TEST(ActionQueue, CollectsActionsFromManyThreads) {
    ActionQueue queue;
    std::atomic<int> sum{0};
    constexpr int kThreads = 8;
    constexpr int kEach = 200;
    for (int t = 0; t < kThreads; ++t) {
        StartWorkerThread([&] {
            for (int i = 0; i < kEach; ++i) {
                queue.Enqueue([&] { ++sum; });
            }
        });
    }
    WaitForWorkerThreads();
    EXPECT_EQ(queue.Size(), static_cast<std::size_t>(kThreads * kEach));
    DrainAll(queue);
    EXPECT_EQ(sum.load(), kThreads * kEach);
}

TEST(ActionQueue, AFailingActionIsReportedAndReleasesTheLock) {
    ActionQueue queue;
    bool after = false;
    queue.Enqueue([] { throw std::runtime_error("bad action"); });
    queue.Enqueue([&] { after = true; });
    EXPECT_EQ(queue.RunOne(), ActionQueue::RunResult::Failed);
    EXPECT_EQ(queue.Size(), 1u) << "the remaining actions are kept";
    // A worker can still enqueue, so the lock was released.
    StartWorkerThread([&] { queue.Enqueue([] {}); });
    WaitForWorkerThreads();
    // One is the action that sets after, the other the worker's empty one; the failed action is
    // not put back.
    EXPECT_EQ(queue.Size(), 2u);
    EXPECT_EQ(queue.RunOne(), ActionQueue::RunResult::Ran);
    EXPECT_TRUE(after);
}

}  // namespace
}  // namespace engine
