// A one-line progress bar on standard error. Redrawn in place on a terminal;
// elsewhere (CI logs) only the final line is printed. Thread-safe.
#pragma once

#include <chrono>
#include <cstddef>
#include <mutex>
#include <string>

namespace wordtool::levels {

class Progress {
public:
    Progress(std::string label, size_t total, bool enabled);
    ~Progress();

    void Advance(size_t done = 1);
    void Finish();

private:
    void Draw(bool final);

    std::string m_label;
    size_t m_total;
    size_t m_done = 0;
    bool m_enabled;
    bool m_terminal;
    bool m_finished = false;
    std::chrono::steady_clock::time_point m_start;
    std::chrono::steady_clock::time_point m_lastDraw;
    std::mutex m_mutex;
};

// Runs work(i) for i in [0, count) on `jobs` threads.
template <typename Work>
void ParallelFor(size_t count, int jobs, Work work);

}  // namespace wordtool::levels

#include <atomic>
#include <thread>
#include <vector>

namespace wordtool::levels {

template <typename Work>
void ParallelFor(size_t count, int jobs, Work work) {
    std::atomic<size_t> next{0};
    auto run = [&] {
        for (size_t i = next++; i < count; i = next++) {
            work(i);
        }
    };
    const size_t threads = std::min(count, static_cast<size_t>(std::max(jobs, 1)));
    std::vector<std::thread> pool;
    for (size_t t = 1; t < threads; ++t) {
        pool.emplace_back(run);
    }
    run();
    for (auto& thread : pool) {
        thread.join();
    }
}

}  // namespace wordtool::levels
