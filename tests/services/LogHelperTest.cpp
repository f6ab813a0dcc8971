/*
 * Checks which events reach the two analytics services and how they are written to disk. The
 * fixture gives each test its own in-memory preference store, so the country set by one test does
 * not carry over to the next. The lists of recent events are reached through a global accessor
 * instead.
 */
#include "services/LogHelper.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/io/Files.h"
#include "engine/io/MemoryPrefStore.h"
#include "engine/io/Prefs.h"
#include "engine/platform/Analytics.h"

namespace {

namespace platform = engine::platform;

class LogHelperTest : public ::testing::Test {
protected:
    engine::ScopedPrefStore m_store{std::make_unique<engine::MemoryPrefStore>()};
};

TEST_F(LogHelperTest, CustomEventsSkipPlayersInChinaOnly) {
    struct Case {
        const char* country;
        bool sent;
    };
    for (const Case& c :
         {Case{"", true}, Case{"Canada", true}, Case{"cn", false}, Case{"CN", false},
          Case{"China", false}, Case{"People's Republic of China", false}}) {
        engine::Prefs().SetString("country", c.country);
        // The list already holds the events of earlier cases: "Canada" starts from one that has
        // the event logged for "". The difference across one call, 1 or 0, is what tells whether
        // this case was sent.
        const std::size_t before = platform::Analytics(platform::kCustomEvents).Recent().size();
        LogHelper::LogFabricEvent(LogHelper::EVENT_PRIZEDRAW, LogHelper::EVENT_PRIZEDRAW,
                                  LogHelper::PRIZE_DRAW_CLICK);
        const std::size_t after = platform::Analytics(platform::kCustomEvents).Recent().size();
        EXPECT_EQ(after - before, c.sent ? 1U : 0U) << c.country;
    }
    engine::Prefs().SetString("country", "CN");
    LogHelper::LogAnalyticsEvent("game_start");
    EXPECT_EQ(platform::Analytics(platform::kGeneral).Recent().size(), 1U);
}

TEST_F(LogHelperTest, EachEventIsOneJsonLineInItsServiceFile) {
    LogHelper::LogFabricEvent("EVENT_AD_INTER", "ADMOB_INTER_RESULT", "ADMOB_INTER_RESULT_SHOW");
    LogHelper::LogAnalyticsEvent("level_40_complete");
    const auto custom = engine::ReadTextFile(engine::DataFolder() / "analytics" / "custom.jsonl");
    ASSERT_TRUE(custom.has_value());
    // Matches a whole line with its newline, wherever it stands in the file, so lines written
    // earlier do no harm.
    EXPECT_NE(custom->find(R"({"name":"EVENT_AD_INTER","attributes":{"ADMOB_INTER_RESULT":)"
                           R"("ADMOB_INTER_RESULT_SHOW"},"time":0.0})"
                           "\n"),
              std::string::npos)
        << *custom;
    const auto general = engine::ReadTextFile(engine::DataFolder() / "analytics" / "general.jsonl");
    ASSERT_TRUE(general.has_value());
    EXPECT_NE(general->find(R"({"name":"level_40_complete","time":0.0})"), std::string::npos);
}

}  // namespace
