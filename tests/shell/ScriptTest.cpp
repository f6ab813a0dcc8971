// Scripts and the bot play the real game through its input.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Object.h"
#include "shell/AutoPlayer.h"
#include "shell/ScriptRunner.h"
#include "tests/support/GameDriver.h"

namespace {

// Plays the game by running script text against a booted GameDriver and comparing the exit status,
// the printed lines and the state values afterwards. The fixture boots one game for a test and
// waits until start-up is over, so a script begins on the first screen. Words to swipe are not
// written down here but read from the printed board, which keeps the tests free of level content.
// The last test leaves scripts aside and lets AutoPlayer play through callbacks.
class Script : public ::testing::Test {
protected:
    void SetUp() override {
        game.Boot();
        ASSERT_TRUE(game.StepUntilStarted());
    }
    // Ends each line with a newline, so a search can span two neighbouring lines and the result
    // can serve as the failure text.
    std::string Out() const {
        std::string all;
        for (const std::string& line : game.Output()) {
            all += line + "\n";
        }
        return all;
    }
    GameDriver game;
};

TEST_F(Script, PrintsStateLinesInTheirFormats) {
    // Neither the leading comment line nor the one after "print screens" may yield output, since
    // the lines are compared by index from 0.
    ASSERT_EQ(game.RunScript("# a fresh install\n"
                             "print items\nprint level\nprint pref CurrLevel22\n"
                             "print pref NoSuchKey\nprint secure BackpackManager.Item.Coins\n"
                             "print screens   # bottom to top\nprint board\nprint message\n"),
              0)
        << Out();
    // The coins read 200 although their secure key is absent, so a starting balance need not have
    // been stored.
    const std::vector<std::string> want = {"items coins=200 flowers=0 fingers=1",
                                           "level current=1 max=1 daily=0 number=1",
                                           "pref CurrLevel22 = 1",
                                           "pref NoSuchKey absent",
                                           "secure BackpackManager.Item.Coins absent",
                                           "screens PlayUI"};
    // Six fixed lines plus at least two more; without this stop, reading index 6 below could run
    // past the end.
    ASSERT_GE(game.Output().size(), want.size() + 2);
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(game.Output()[i], want[i]);
    }
    EXPECT_EQ(game.Output()[6].rfind("line ", 0), 0u) << Out();
    // Nothing after "message " means that no message is showing.
    EXPECT_NE(Out().find("board end\nmessage \n"), std::string::npos) << Out();
}

TEST_F(Script, SwipesRevealWordsAndFinishTheLevel) {
    std::string script;
    // The word runs from index 5 to the next space: in "line CAT CAT shown=0" that space is at 8,
    // so substr(5, 3) gives CAT.
    for (const std::string& line : game.Print("board")) {
        if (line.rfind("line ", 0) == 0) {
            // Slow enough for the first-level tutorial, which lets the next
            // word in only once the last one has been praised.
            script += "swipe " + line.substr(5, line.find(' ', 5) - 5) + "\nwait 3\n";
        }
    }
    script += "wait 4\nprint board\nexpect level.max == 2\nexpect level.current == 2\n";
    ASSERT_EQ(game.RunScript(script), 0) << Out();
    // The board still prints the finished lines although the level counters have already moved on
    // to 2.
    EXPECT_NE(Out().find("shown=1 finished=1"), std::string::npos) << Out();
    EXPECT_EQ(Out().find("shown=0"), std::string::npos) << Out();
}

// After level 1 the level-pass popup leads through the help page, whose
// play button, or the Back key, starts level 2.
TEST(ScriptHelpPage, TheHelpPageAfterLevelOneGoesOnToLevelTwo) {
    // Leaving the help page uses up level 1, so the second way out needs a freshly booted game.
    for (const char* leave : {"tap PopUpHelpUI/Panel/OkBtn", "key back"}) {
        SCOPED_TRACE(leave);
        GameDriver game;
        game.Boot();
        ASSERT_TRUE(game.StepUntilStarted());
        std::string script;
        for (const std::string& line : game.Print("board")) {
            if (line.rfind("line ", 0) == 0) {
                script += "swipe " + line.substr(5, line.find(' ', 5) - 5) + "\nwait 3\n";
            }
        }
        script +=
            "wait 6\ntap PopupLevelPassUI/Panel/NextBtn\nwait 2\nexpect screens == PlayUI "
            "PopUpHelpUI\n" +
            std::string(leave) + "\nwait 2\nexpect level.number == 2\nexpect screens == PlayUI\n";
        EXPECT_EQ(game.RunScript(script), 0)
            << (game.Output().empty() ? std::string() : game.Output().back());
    }
}

TEST_F(Script, ErrorsStopWithStatusOneNamingBothValues) {
    struct Case {
        const char* script;
        const char* message;
    };
    // A registered screen without shown buttons and an unregistered screen give different
    // messages. The PlayUI message is matched only up to a comma, so further handlers may follow.
    for (const Case& c :
         {Case{"expect items.coins == 999\n", "expected items.coins == 999, got 200"},
          Case{"swipe QQQQ\n", "cannot spell \"QQQQ\""},
          Case{"tap PlayUI/NoSuchButton\n", "nothing to tap"},
          Case{"press PlayUI.NoSuchHandler\n",
               "no shown button of PlayUI calls \"NoSuchHandler\"; its shown buttons call "
               "OnPressFoundWord, OnPressSettingUI,"},
          Case{"press TurnableUI.OnPressBack\n",
               "no shown button of TurnableUI calls \"OnPressBack\"; its shown buttons call "
               "nothing"},
          Case{"press NoSuchUI.OnClose\n", "no screen \"NoSuchUI\" is registered"},
          Case{"dance\n", "unknown command"}, Case{"wait soon\n", "wait needs a number"}}) {
        EXPECT_EQ(game.RunScript(c.script), 1) << c.script;
        EXPECT_NE(Out().find(c.message), std::string::npos) << Out();
    }
}

TEST_F(Script, RestartKeepsTheDataAndGoesOnAfterIt) {
    const std::string word =
        game.Print("board")[0].substr(5, game.Print("board")[0].find(' ', 5) - 5);
    // The script carries on past its own restart, and quit ends it with status 0 before "print
    // items" can run.
    ASSERT_EQ(game.RunScript("swipe " + word +
                             "\nwait 2\npause\nresume\nrestart\nwait 3\n"
                             "print screens\nprint board\nquit\nprint items\n"),
              0)
        << Out();
    EXPECT_NE(Out().find("line " + word + " " + word + " shown=1"), std::string::npos) << Out();
    EXPECT_EQ(Out().find("items"), std::string::npos) << Out();
}

TEST_F(Script, TheBotSolvesLevelsThroughTheWheel) {
    std::vector<std::string> lines;
    // Stays at -1 until the bot reports its exit code, which is what the stepping below waits for.
    int exitCode = -1;
    AutoPlayer::Host host{[&lines](const std::string& l) {
                              // Start lines are dropped so that two solved levels leave exactly
                              // two lines.
                              if (!l.starts_with("autoplay start")) {
                                  lines.push_back(l);
                              }
                          },
                          nullptr, [&exitCode](int code) { exitCode = code; }};
    game.Canvas().CreateChild("Bot").AddComponent<AutoPlayer>(host).Play(2);
    ASSERT_TRUE(game.Driver().StepUntil([&exitCode] { return exitCode >= 0; }, 180.0));
    EXPECT_EQ(exitCode, 0);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].rfind("autoplay level 1 solved", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1].rfind("autoplay level 2 solved", 0), 0u) << lines[1];
    EXPECT_EQ(game.Value("level.max"), "3");
}

}  // namespace
