/*
 * Request threads add rows to a bounded queue, and one worker thread takes them out in batches,
 * stores each batch with a single call and then tells every submitter how it went.
 */
#include "server/ReportCommitter.h"

#include <spdlog/spdlog.h>

// m_thread is declared last, so the mutex, queue and flag that Run uses exist before the thread
// starts.
ReportCommitter::ReportCommitter(Storage& storage, std::size_t maxQueued)
    : m_storage(storage), m_maxQueued(maxQueued), m_thread([this] { Run(); }) {}

ReportCommitter::~ReportCommitter() {
    {
        // Setting the flag under the mutex keeps the worker from missing the wake-up between
        // testing its condition and going to sleep.
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_one();
    m_thread.join();
}

bool ReportCommitter::Submit(ReportRecord record, Done done) {
    {
        std::lock_guard lock(m_mutex);
        if (m_queue.size() >= m_maxQueued) {
            return false;
        }
        m_queue.push_back({std::move(record), std::move(done)});
    }
    m_wake.notify_one();
    return true;
}

void ReportCommitter::Run() {
    std::vector<Pending> batch;
    for (;;) {
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [&] { return m_stopping || !m_queue.empty(); });
            // An empty queue here means stopping; while rows remain, the loop goes on writing
            // them.
            if (m_queue.empty()) {
                return;
            }
            if (m_queue.size() <= kMaxBatch) {
                batch.swap(m_queue);
            } else {
                // With 10000 rows queued, the oldest 8192 go now and 1808 stay for the next round.
                const auto cut = m_queue.begin() + static_cast<std::ptrdiff_t>(kMaxBatch);
                batch.assign(std::make_move_iterator(m_queue.begin()),
                             std::make_move_iterator(cut));
                m_queue.erase(m_queue.begin(), cut);
            }
        }
        Commit(batch);
        batch.clear();
    }
}

void ReportCommitter::Commit(std::vector<Pending>& batch) {
    std::vector<ReportRecord> rows;
    rows.reserve(batch.size());
    for (auto& p : batch) {
        // Only the record is moved out; the callback stays in the batch for the loop below.
        rows.push_back(std::move(p.record));
    }
    bool durable = true;
    try {
        m_storage.AppendReports(rows);
    } catch (const std::exception& e) {
        spdlog::error("report batch of {} rows not stored: {}", rows.size(), e.what());
        durable = false;
    }
    // The queue's mutex is not held here, so a callback may call Submit. One failed write reports
    // false to the whole batch.
    for (auto& p : batch) {
        p.done(durable);
    }
}
