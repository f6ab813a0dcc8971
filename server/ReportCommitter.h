// Group commit of reports: rows queue up while the previous transaction is
// being written and go to the database together in the next one, so one
// disk sync covers many requests. Each row's callback runs once, after its
// transaction committed (true) or failed (false), on the committer thread.
//
//   committer.Submit(std::move(record), [](bool durable) { /* answer */ });
//
// Submit is thread-safe. The destructor writes what is queued, then stops.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "server/Storage.h"

class ReportCommitter {
public:
    using Done = std::function<void(bool durable)>;

    ReportCommitter(Storage& storage, std::size_t maxQueued);
    ~ReportCommitter();
    ReportCommitter(const ReportCommitter&) = delete;
    ReportCommitter& operator=(const ReportCommitter&) = delete;

    // False, with `done` not called, when the queue is full.
    bool Submit(ReportRecord record, Done done);

private:
    struct Pending {
        ReportRecord record;
        Done done;
    };
    static constexpr std::size_t kMaxBatch = 8192;

    void Run();
    void Commit(std::vector<Pending>& batch);

    Storage& m_storage;
    std::size_t m_maxQueued;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::vector<Pending> m_queue;
    bool m_stopping = false;
    std::thread m_thread;
};
