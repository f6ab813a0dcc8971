#include "engine/io/Log.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>

#include <memory>
#include <string>
#include <vector>

namespace engine::log {

namespace {
constexpr const char* kLogFileName = "wordgame.log";
}

void Init(const std::filesystem::path& dataDir) {
    std::vector<spdlog::sink_ptr> sinks;
    sinks.push_back(std::make_shared<spdlog::sinks::stderr_sink_mt>());
    std::string fileError;
    if (!dataDir.empty()) {
        try {
            sinks.push_back(std::make_shared<spdlog::sinks::basic_file_sink_mt>(
                (dataDir / kLogFileName).string()));
        } catch (const spdlog::spdlog_ex& e) {
            fileError = e.what();
        }
    }
    auto logger = std::make_shared<spdlog::logger>("wordgame", sinks.begin(), sinks.end());
    logger->set_level(spdlog::level::debug);
    logger->flush_on(spdlog::level::warn);
    spdlog::set_default_logger(logger);
    if (!fileError.empty()) {
        spdlog::error("log file in {} not opened: {}", dataDir.string(), fileError);
    }
}

}  // namespace engine::log
