// Debug, warning and error lines for the whole program, written to stderr and,
// once Init has been given the data folder, to "wordgame.log" inside it
// (rotated at 1 MB, two old files kept). The file takes every line; the
// terminal only those at the level Init was given and above.
//
//   engine::log::Init(engine::DataFolder(), spdlog::level::warn);
//   engine::log::Warn("level {} has no words", level);
//
// The functions forward to spdlog's default logger, so plain spdlog::debug()
// calls land in the same places. Any thread may log; call Init on the main
// thread before starting workers.
#pragma once

#include <spdlog/spdlog.h>

#include <filesystem>
#include <utility>

namespace engine::log {

// Replaces the default logger with one writing to stderr (lines of
// consoleLevel and above) and, when dataDir is not empty, to
// dataDir/wordgame.log (every line). A log file that cannot be opened leaves
// stderr as the only sink, with one error line saying so.
void Init(const std::filesystem::path& dataDir,
          spdlog::level::level_enum consoleLevel = spdlog::level::debug);

template <class... Args>
void Debug(spdlog::format_string_t<Args...> fmt, Args&&... args) {
    spdlog::debug(fmt, std::forward<Args>(args)...);
}

template <class... Args>
void Warn(spdlog::format_string_t<Args...> fmt, Args&&... args) {
    spdlog::warn(fmt, std::forward<Args>(args)...);
}

template <class... Args>
void Error(spdlog::format_string_t<Args...> fmt, Args&&... args) {
    spdlog::error(fmt, std::forward<Args>(args)...);
}

}  // namespace engine::log
