/*
 * Checks where log lines go after log::Init: the file takes all the levels tried here, while the
 * terminal sink filters by the level given. Init replaces spdlog's default logger for the whole
 * process, so both tests save the old one and put it back.
 */
#include "engine/io/Files.h"
#include "engine/io/Log.h"

#include "TempDir.h"

#include <gtest/gtest.h>
#include <spdlog/sinks/sink.h>

namespace engine {
namespace {

TEST(Log, EveryLineReachesTheFileAndTheTerminalOnlyItsLevel) {
    auto previous = spdlog::default_logger();
    testing::TempDir dir;
    log::Init(dir.Path(), spdlog::level::warn);
    // The terminal is the first sink. The reference points into the logger, so it is used before
    // that logger is replaced.
    const auto& terminal = spdlog::default_logger()->sinks().front();
    EXPECT_FALSE(terminal->should_log(spdlog::level::debug));
    EXPECT_TRUE(terminal->should_log(spdlog::level::warn));
    log::Debug("debug {}", 1);
    log::Warn("warn {}", "ÆØÅ");
    log::Error("error {}", 3.5);
    spdlog::info("plain spdlog");
    spdlog::set_default_logger(previous);
    const auto text = ReadTextFile(dir / "wordgame.log");
    ASSERT_TRUE(text);
    for (const char* expected :
         {"[debug] debug 1", "[warning] warn ÆØÅ", "[error] error 3.5", "plain spdlog"}) {
        EXPECT_NE(text->find(expected), std::string::npos) << expected << " in\n" << *text;
    }
}

TEST(Log, AnUnwritableFolderLeavesStderr) {
    auto previous = spdlog::default_logger();
    testing::TempDir dir;
    // A regular file stands where the parent folder should be, so the log folder cannot be
    // created.
    ASSERT_TRUE(ReplaceFileAtomically(dir / "blocker", "a file where a folder should be"));
    log::Init(dir / "blocker/folder");
    log::Error("still logged");
    // One sink is left: the file sink was given up and logging goes on without it.
    EXPECT_EQ(spdlog::default_logger()->sinks().size(), 1u);
    spdlog::set_default_logger(previous);
}

}  // namespace
}  // namespace engine
