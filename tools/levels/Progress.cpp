/*
 * Keeps a locked count of finished work and draws it as a bar with the elapsed time. Advance
 * redraws only on a terminal, and Finish prints the last line once, whether called directly or by
 * the destructor.
 */
#include "tools/levels/Progress.h"

#include <unistd.h>

#include <cstdio>

namespace wordtool::levels {

Progress::Progress(std::string label, size_t total, bool enabled)
    : m_label(std::move(label)),
      m_total(total),
      m_enabled(enabled),
      m_terminal(isatty(STDERR_FILENO) != 0),
      m_start(std::chrono::steady_clock::now()),
      m_lastDraw(m_start) {}

Progress::~Progress() {
    Finish();
}

void Progress::Advance(size_t done) {
    std::lock_guard lock(m_mutex);
    m_done += done;
    const auto now = std::chrono::steady_clock::now();
    // At most one redraw per 100 ms, so quick work items don't flood the terminal.
    if (m_terminal && now - m_lastDraw > std::chrono::milliseconds(100)) {
        m_lastDraw = now;
        Draw(false);
    }
}

void Progress::Finish() {
    std::lock_guard lock(m_mutex);
    if (!m_finished) {
        m_finished = true;
        Draw(true);
    }
}

void Progress::Draw(bool final) {
    if (!m_enabled) {
        return;
    }
    constexpr size_t kWidth = 30;
    // A total of 0 shows a full bar instead of dividing by zero; 50 of 200 fills 50 * 30 / 200 = 7
    // marks.
    const size_t filled = m_total == 0 ? kWidth : std::min(kWidth, m_done * kWidth / m_total);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count();
    std::string bar(filled, '#');
    bar.append(kWidth - filled, '.');
    std::fprintf(stderr, "%s%-10s [%s] %zu/%zu %.1fs%s", m_terminal ? "\r" : "", m_label.c_str(),
                 bar.c_str(), m_done, m_total, seconds, final ? "\n" : "");
    std::fflush(stderr);
}

}  // namespace wordtool::levels
