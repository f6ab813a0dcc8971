// The bot follows every lesson of the tutorial through the game's input and
// solves the level it is on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/PlayScreens.h"
#include "engine/core/Object.h"
#include "engine/io/Prefs.h"
#include "puzzle/TutorialRules.h"
#include "shell/AutoPlayer.h"
#include "tests/support/GameDriver.h"

namespace {

TEST(BotLesson, EachLessonIsFollowedAndItsLevelSolved) {
    struct Case {
        int level;
        std::vector<const char*> doneBefore;
        const char* lessonKey;
        // What the bot's line must count for the lesson, if anything.
        const char* tally;
    };
    const std::vector<Case> cases = {
        {1, {}, "WORD_2", ""},
        {TutorialRules::kLevelHintTutorial,
         {"WORD_0", "WORD_1", "WORD_2"},
         "HINT_RESET",
         // The lesson's tap, and the one the bot makes itself every seventh move.
         "hints=2"},
        {TutorialRules::kLevelFingerTutorial,
         {"WORD_0", "WORD_1", "WORD_2", "HINT_RESET"},
         "FINGER_CLICK",
         "fingers=1"},
    };
    RegisterPlayScreens();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lessonKey);
        GameDriver game;
        for (const char* key : c.doneBefore) {
            engine::Prefs().SetInt(key, 1);
        }
        engine::Prefs().SetInt("MaxLevel22", c.level);
        engine::Prefs().SetInt("CurrLevel22", c.level);
        game.Boot();
        ASSERT_TRUE(game.StepUntilStarted());

        std::vector<std::string> lines;
        int exitCode = -1;
        AutoPlayer::Host host{[&lines](const std::string& l) {
                                  if (!l.starts_with("autoplay start")) {
                                      lines.push_back(l);
                                  }
                              },
                              nullptr, [&exitCode](int code) { exitCode = code; }};
        game.Canvas().CreateChild("Bot").AddComponent<AutoPlayer>(host).Play(1);
        ASSERT_TRUE(game.Driver().StepUntil([&exitCode] { return exitCode >= 0; }, 120.0));
        EXPECT_EQ(exitCode, 0);
        ASSERT_EQ(lines.size(), 1u);
        const std::string solved = "autoplay level " + std::to_string(c.level) + " solved";
        EXPECT_EQ(lines[0].rfind(solved, 0), 0u) << lines[0];
        EXPECT_NE(lines[0].find(c.tally), std::string::npos) << lines[0];
        EXPECT_EQ(engine::Prefs().GetInt(c.lessonKey, 0), 1);
    }
}

}  // namespace
