#include "engine/io/Log.h"

#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>

#include <memory>
#include <string>
#include <vector>

namespace engine::log {

namespace {
constexpr const char* kLogFileName = "wordgame.log";
// The file rotates so a long-lived install never fills the data folder.
constexpr std::size_t kMaxFileBytes = 1u << 20;
constexpr std::size_t kKeptFiles = 2;
}  // namespace

void Init(const std::filesystem::path& dataDir, spdlog::level::level_enum consoleLevel) {
    std::vector<spdlog::sink_ptr> sinks;
    sinks.push_back(std::make_shared<spdlog::sinks::stderr_sink_mt>());
    sinks.back()->set_level(consoleLevel);
    std::string fileError;
    if (!dataDir.empty()) {
        try {
            sinks.push_back(std::make_shared<spdlog::sinks::rotating_file_sink_mt>(
                (dataDir / kLogFileName).string(), kMaxFileBytes, kKeptFiles));
        } catch (const spdlog::spdlog_ex& e) {
            fileError = e.what();
        }
    }
    auto logger = std::make_shared<spdlog::logger>("wordgame", sinks.begin(), sinks.end());
    logger->set_level(spdlog::level::debug);
    // Every line reaches the file at once, so a killed process leaves its
    // last words behind.
    logger->flush_on(spdlog::level::debug);
    spdlog::set_default_logger(logger);
    if (!fileError.empty()) {
        spdlog::error("log file in {} not opened: {}", dataDir.string(), fileError);
    }
}

}  // namespace engine::log
