// Collects the lines logged while it lives, so a test can check a message.
#pragma once

#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

// Swaps spdlog's process-wide default logger for one that writes to a ring buffer, and puts the
// previous logger back on destruction. Nested captures must therefore end in reverse order of
// creation, as block scope ensures. The buffer holds the last 256 messages; older ones drop out.
class LogCapture {
public:
    LogCapture()
        : m_sink(std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(256)),
          m_previous(spdlog::default_logger()) {
        m_sink->set_pattern("%v");
        auto logger = std::make_shared<spdlog::logger>("capture", m_sink);
        // A new spdlog logger starts at info level, which would drop debug messages before they
        // reach the sink.
        logger->set_level(spdlog::level::debug);
        spdlog::set_default_logger(logger);
    }
    ~LogCapture() { spdlog::set_default_logger(m_previous); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> Lines() const { return m_sink->last_formatted(); }

    bool Contains(const std::string& text) const {
        const auto lines = Lines();
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.find(text) != std::string::npos;
        });
    }

private:
    std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> m_sink;
    std::shared_ptr<spdlog::logger> m_previous;
};
