/*
 * Swipes words across the letter wheel and checks how each is judged: as an answer, a repeat, an
 * extra word or a miss. A swipe updates the session's counters and the line's shown state at once,
 * while Settle lets the reveals and fades that follow run out. The later tests solve the whole
 * board and check what completion does to the stored level counters, the saved progress and the
 * reported events. The default board holds late, tea, seat, least and salt, and the expected
 * lengths and counts follow from these.
 */
#include <gtest/gtest.h>

#include "board/Cell.h"
#include "engine/platform/Analytics.h"
#include "puzzle/Blog.h"
#include "puzzle/ProtectedPrefs.h"
#include "puzzle/SessionFlags.h"
#include "services/SocialAppEvents.h"
#include "tests/board/session/SessionFixture.h"
#include "tests/puzzle/LogCapture.h"

using sessiontest::SessionFixture;

namespace {

class AnswerCheckTest : public SessionFixture {
protected:
    // The base fixture has to be set up before a level can start on it.
    void SetUp() override {
        SessionFixture::SetUp();
        StartLevel();
    }
};

}  // namespace

TEST_F(AnswerCheckTest, ACorrectWordRevealsItsLineAndIsRecorded) {
    Swipe("late");
    // The line counts as shown right after the swipe, but isShownFinish holds only once the reveal
    // has run, which is why Settle comes between the two checks.
    EXPECT_TRUE(Line(0).isShown());
    EXPECT_EQ(Session().Wrong_Num, 0);
    EXPECT_EQ(Blog::Instance().attempt, 1);
    Settle();
    EXPECT_TRUE(Line(0).isShownFinish());
    // Recorded by the reveal as it starts and by the swipe after the check.
    EXPECT_EQ(Session().wordOrder, (std::vector<std::string>{"LATE", "LATE"}));
    // The next unsolved answer is remembered for the answer reminder.
    EXPECT_EQ(Session().nextWord, "TEA");
    // The reminder word is also written to the preferences, in the same upper-case form as in the
    // session.
    EXPECT_EQ(engine::Prefs().GetString("nextword"), "TEA");
}

// Solving LATE records it twice, and swiping it again adds a third entry. The repeat reveals
// nothing new, yet it counts as both a miss and an attempt.
TEST_F(AnswerCheckTest, ARepeatCountsAMissAndAnAttempt) {
    Swipe("late");
    Settle();
    const int attempts = Blog::Instance().attempt;
    Swipe("late");
    EXPECT_EQ(Session().Wrong_Num, 1);
    EXPECT_EQ(Blog::Instance().attempt, attempts + 1);
    EXPECT_EQ(Session().wordOrder, (std::vector<std::string>{"LATE", "LATE", "LATE"}));
}

TEST_F(AnswerCheckTest, AnUncheckableLineFallsThroughToTheOtherChecks) {
    // TEA is this line's answer, but a line that is not checkable is passed over. No other check
    // accepts the word, so it ends as a miss.
    Line(1).SetCheckable(false);
    Swipe("tea");
    EXPECT_FALSE(Line(1).isShown());
    EXPECT_EQ(Session().Wrong_Num, 1);
}

TEST_F(AnswerCheckTest, EveryFourthMissShowsTheHintAndStartsAgain) {
    // None of these is an answer or an extra word on this board, so each one raises the miss
    // count.
    const std::vector<std::string> misses{"sat", "els", "tsa", "ats"};
    std::vector<int> counts;
    for (const std::string& word : misses) {
        Swipe(word);
        counts.push_back(Session().Wrong_Num);
    }
    // The fourth miss leaves 0 rather than 4, so the count read after a swipe runs 1, 2, 3, 0.
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 0}));

    Swipe("sat");
    Swipe("els");
    Swipe("late");  // a correct word in between resets the count
    EXPECT_EQ(Session().Wrong_Num, 0);
}

TEST_F(AnswerCheckTest, WrongLengthMessages) {
    Swipe("s");  // one letter: never the message
    EXPECT_EQ(Message(), "");
    // A single letter still counts as a miss, even though it shows no message.
    EXPECT_EQ(Session().Wrong_Num, 1);

    // LEAST is the only five-letter answer, so solving it leaves no unsolved answer of that
    // length.
    Swipe("least");
    Settle();
    // Unsolved answers now have 4 and 3 letters; a five-letter word is not one.
    Swipe("tales");
    EXPECT_NE(Message().find("5"), std::string::npos) << Message();
}

TEST_F(AnswerCheckTest, ExtraWordsNeedAnUnsolvedAnswerOfTheirLength) {
    // TALE is no answer here, but four-letter answers are still open, so it is accepted as an
    // extra word and not counted as a miss.
    Swipe("tale");
    EXPECT_TRUE(Session().IsExtraWord);
    EXPECT_EQ(Blog::Instance().extraword, 1);
    EXPECT_EQ(Session().Wrong_Num, 0);

    for (const char* word : {"late", "seat", "salt"}) {
        Swipe(word);
        Settle();
    }
    // With LATE, SEAT and SALT solved, only TEA and LEAST remain. TEAL has four letters and now
    // matches no open length, so it becomes a miss and the message names the 4.
    ASSERT_EQ(Session().wordLengths, (std::vector<int>{3, 5}));
    Swipe("teal");
    EXPECT_FALSE(Session().IsExtraWord);
    EXPECT_EQ(Session().Wrong_Num, 1);
    EXPECT_NE(Message().find("4"), std::string::npos) << Message();
}

TEST_F(AnswerCheckTest, AutoAnswerSolvesALineForAnyWordThenPauses) {
    SessionFlags::autoAnswer = true;
    // SAT would normally be a miss; with the flag on, the first line is solved instead. enableAuto
    // drops at once and is back within 0.2 seconds, which keeps one solve apart from the next.
    Swipe("sat");
    EXPECT_TRUE(Line(0).isShown());
    EXPECT_FALSE(Session().enableAuto);
    Settle(0.2);
    EXPECT_TRUE(Session().enableAuto);
}

namespace {

class CompletionTest : public SessionFixture {
protected:
    // Swipes the five answers in board order with two seconds for each reveal, then settles once
    // more so that the completion can run to its end.
    void SolveAll() {
        for (const char* word : {"late", "tea", "seat", "least", "salt"}) {
            Swipe(word);
            Settle(2.0);
        }
        Settle();
    }
};

}  // namespace

TEST_F(CompletionTest, CompletingAdvancesTheCountersAndDeletesTheRecord) {
    StartLevel();
    // The key is built while level 1 is being played and used again after completion, when the
    // stored current level has moved on to 2.
    const std::string base = Session().GetLevelShowProgressKey(1, "");
    EXPECT_TRUE(ProtectedPrefs::Instance().HasKey(base + "_info"));
    SolveAll();
    EXPECT_EQ(Pref("CurrLevel22"), 2);
    EXPECT_EQ(Pref("MaxLevel22"), 2);
    // The empty suffix stands for the progress entry itself, so all three entries of the record
    // are checked.
    for (const std::string suffix : {"", "_info", "_cross"}) {
        EXPECT_FALSE(ProtectedPrefs::Instance().HasKey(base + suffix)) << suffix;
    }
    EXPECT_FALSE(Session().isLevelCompleting);
}

TEST_F(CompletionTest, Level6AsksForANewSetAndLevel40SendsTheStageEvent) {
    struct Case {
        int level;
        bool asksForSet;
        bool stageEvent;
    };
    // Level 7 is the control: it neither asks for a set nor sends the stage event.
    for (const Case c : {Case{6, true, false}, Case{40, false, true}, Case{7, false, false}}) {
        UseLevels("English", sessiontest::StaleSet(c.level));
        // Equal current and highest levels make this a first play and not a replay, so completion
        // moves on to the next level.
        engine::Prefs().SetInt("CurrLevel22", c.level);
        engine::Prefs().SetInt("MaxLevel22", c.level);
        SocialAppEvents::Instance().Init([] {});
        StartLevel();
        // Capturing starts after StartLevel, so only a request made while solving or completing
        // can match.
        LogCapture log;
        SolveAll();
        EXPECT_EQ(log.Contains("request 5 not sent"), c.asksForSet) << c.level;
        const auto& events = SocialAppEvents::Instance().Events();
        const bool stage = std::find(events.begin(), events.end(),
                                     SocialAppEvents::Event{"stage", 2.0f}) != events.end();
        EXPECT_EQ(stage, c.stageEvent) << c.level;
        const auto general = engine::platform::Analytics(engine::platform::kGeneral).Recent();
        EXPECT_EQ(general.back().name, "level_" + std::to_string(c.level) + "_complete");
        EXPECT_EQ(Pref("CurrLevel22"), c.level + 1);
    }
}

// The current level 3 lies below the highest level 10, which makes this a replay. Completion moves
// the current level to 4 and leaves the highest at 10.
TEST_F(CompletionTest, ReplayCounters) {
    UseLevels("English", sessiontest::StaleSet(10));
    engine::Prefs().SetInt("CurrLevel22", 3);
    engine::Prefs().SetInt("MaxLevel22", 10);
    StartLevel();
    EXPECT_TRUE(GameLevelController::isOldLevel(&*Session().curGameLevel));
    SolveAll();
    EXPECT_EQ(Pref("MaxLevel22"), 10);
    EXPECT_EQ(Pref("CurrLevel22"), 4);
}

TEST_F(CompletionTest, WithMaxLevelOneEveryStartStoresLevelOne) {
    UseLevels("English", sessiontest::StaleSet(5));
    // Only the current level is stored here. Starting the level puts it back from 5 to 1 and
    // stores 1 as the highest level too.
    engine::Prefs().SetInt("CurrLevel22", 5);
    StartLevel();
    EXPECT_EQ(Pref("CurrLevel22"), 1);
    EXPECT_EQ(Pref("MaxLevel22"), 1);
}

// A daily level is old when its date is set and differs from today's text. 2026-3-10 is the same
// day but lacks the zero, so it counts as old, while an empty date does not. A regular level is
// old while the current level is below the highest: 3 of 10 is old, 10 of 10 is not.
TEST_F(CompletionTest, OldLevels) {
    GameLevel daily;
    daily.bDailyPuzzle = true;
    struct Case {
        const char* date;
        bool old;
    };
    // The driver's clock stands on 2026-03-10.
    for (const Case c : {Case{"2026-03-10", false}, Case{"2026-3-10", true}, Case{"", false},
                         Case{"2026-03-09", true}}) {
        daily.date = c.date;
        EXPECT_EQ(GameLevelController::isOldLevel(&daily), c.old) << c.date;
    }
    EXPECT_FALSE(GameLevelController::isOldLevel(nullptr));
    GameLevel regular;
    engine::Prefs().SetInt("CurrLevel22", 3);
    engine::Prefs().SetInt("MaxLevel22", 10);
    EXPECT_TRUE(GameLevelController::isOldLevel(&regular));
    engine::Prefs().SetInt("CurrLevel22", 10);
    EXPECT_FALSE(GameLevelController::isOldLevel(&regular));
}

// The fade that follows a check must not hide the preview of a swipe begun in the meantime.
TEST_F(AnswerCheckTest, ThePreviewFadesAfterACheckButNotDuringTheNextSwipe) {
    Swipe("sat");
    Settle(0.5);
    EXPECT_NEAR(wheel.preview->myGroup->Alpha(), 0.0f, 1e-4f);

    Swipe("els");
    // Press again while the fade-out of the last word still runs.
    driver->PointerDown(wheel.pan->letterPositions[0].XY());
    driver->Step();
    Settle(0.2);
    // 0.2 seconds after the new press the preview is still fully opaque and shows only the pressed
    // letter, so the earlier fade no longer acts on it.
    EXPECT_FLOAT_EQ(wheel.preview->myGroup->Alpha(), 1.0f);
    EXPECT_EQ(wheel.preview->GetText(), "S");
    // Releases the pointer so that the swipe does not stay open when the test ends.
    driver->PointerUp(wheel.pan->letterPositions[0].XY());
    driver->Step();
}
