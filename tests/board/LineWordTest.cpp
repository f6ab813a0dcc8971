/*
 * Reveals the letters of a line in several ways, from visible lists and saved progress to answers
 * and hints, and checks which letters show and when. Most tests read cells straight from the line.
 * The chained case also needs swipe input in the scene, because solved lines wait in a static
 * queue and input is switched off while they are revealed.
 */
#include <gtest/gtest.h>

#include "board/CellMoveAni.h"
#include "board/input/LineDrawer.h"
#include "engine/core/Object.h"
#include "engine/ui/ClipPlayer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/board/BoardFixture.h"

namespace boardtest {
namespace {

using WordLines = BoardFixture;

// Writes a hidden letter as an underscore, so CAT with only its first letter shown gives C__.
std::string Pattern(const LineWord& line) {
    std::string out;
    for (const Cell* c : line.cells) {
        out += c->isLetterShown() ? c->letter : "_";
    }
    return out;
}

TEST_F(WordLines, VisibleListShowsOnlyPositionsInRange) {
    // Positions count from 1. In a word of five letters 1 and 3 reveal P and A, while 9, 0 and 8
    // are out of range and ignored.
    Build(MakeLevel(5, 1, {{"plane", 0, 0, 0, {1, 3, 9, 0, 8}}}));
    EXPECT_EQ(Pattern(*Line(0)), "P_A__");
    EXPECT_EQ(Line(0)->cells[0]->letterText->GetText(), "P");
    EXPECT_EQ(Line(0)->cells[1]->letterText->GetText(), "");
}

TEST_F(WordLines, RestoringFromProgressStrings) {
    struct Case {
        const char* progress;
        const char* pattern;
        bool shown;
    };
    // A two-letter word needs exactly four characters: two letter digits, the underscore and the
    // solved digit. Any other length leaves the whole line hidden, even if it begins with a valid
    // digit.
    const std::vector<Case> cases = {
        {"10_0", "O_", false},  {"11_1", "ON", true},
        {"01_0", "_N", false},  {"1_1", "__", false},  // three characters: rejected for its length
        {"110_1", "__", false},                        // too long
        {"", "__", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.progress);
        // Loads the level again for each case so that letters revealed by the previous one cannot
        // leak in.
        LoadOnly(MakeLevel(2, 1, {{"on", 0, 0, 0, {}}}));
        Line(0)->SetShownProgress(c.progress);
        EXPECT_EQ(Pattern(*Line(0)), c.pattern);
        EXPECT_EQ(Line(0)->isShown(), c.shown);
        // A restored solved line is finished at once; there is no reveal left to wait for.
        EXPECT_EQ(Line(0)->isShownFinish(), c.shown);
    }
}

TEST_F(WordLines, LettersPopInFasterAndFaster) {
    struct Case {
        const char* word;
        std::vector<double> starts;
    };
    // The gaps shrink evenly. LATE waits 0.1, then 0.0792, then 0.0583 s. In both words the first
    // gap is 0.4 s divided by the number of letters, 0.1 for four and 0.05 for eight.
    const std::vector<Case> cases = {
        {"late", {0.0, 0.1, 0.1792, 0.2375}},
        {"abcdefgh", {0.0, 0.05, 0.0955, 0.1366, 0.1732, 0.2054, 0.233, 0.2563}},
    };
    // Frames of 1 ms are needed because the starts are compared within 0.004 s.
    driver.SetFrameSeconds(0.001);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        Build(MakeLevel(8, 1, {{c.word, 0, 0, 0, {}}}));
        Wait(1.0);
        LineWord* line = Line(0);
        line->ShowAnswer(true);
        const double start = Now();
        std::vector<double> seen(line->cells.size(), -1.0);
        while (Now() - start < 0.5) {
            // Samples before stepping, so the first letter, which shows without delay, is recorded
            // at time 0.
            for (std::size_t i = 0; i < seen.size(); ++i) {
                if (seen[i] < 0 && !line->cells[i]->letterText->GetText().empty()) {
                    seen[i] = Now() - start;
                }
            }
            driver.Step();
        }
        for (std::size_t i = 0; i < seen.size(); ++i) {
            EXPECT_NEAR(seen[i], c.starts[i], 0.004) << i;
        }
        Wait(2.0);
        EXPECT_TRUE(line->isShownFinish());
    }
}

// Adds a LineDrawer with dragging enabled to the board's scene, so that a test can watch the lines
// switch input off and on.
class ChainReveal : public BoardFixture {
protected:
    void SetUp() override {
        // The base has to set up first, since the wheel is then added to its scene.
        BoardFixture::SetUp();
        engine::Object& wheel = driver.Root().CreateChild("LineDrawer");
        drawer = &wheel.AddComponent<LineDrawer>();
        drawer->IsDrag = true;
    }
    LineDrawer* drawer = nullptr;
};

// LATE's T completes TEA, whose other letters are shown: TEA is queued and
// revealed after LATE with swipe input off, and input comes back after it.
TEST_F(ChainReveal, QueuedLineRevealsAfterTheFirstWithInputOff) {
    // E and A of TEA are visible from the start, which leaves the shared T as its only hidden
    // letter.
    Build(MakeLevel(4, 3, {{"late", 0, 0, 0, {}}, {"tea", 2, 0, 5, {2, 3}}}));
    Wait(1.0);
    LineWord* late = Line(0);
    LineWord* tea = Line(1);
    late->ShowAnswer(true);
    // T is the third letter of LATE and pops in after about 0.18 s, so 0.3 s is late enough to
    // complete TEA but too early for LATE to be finished.
    Wait(0.3);
    EXPECT_TRUE(tea->isShown());
    ASSERT_EQ(LineWord::ShowLineQueue().size(), 1u);
    EXPECT_EQ(LineWord::ShowLineQueue().front(), tea);
    EXPECT_TRUE(drawer->IsDrag) << "a swiped word keeps input on";
    ASSERT_TRUE(driver.StepUntil([&] { return late->isShownFinish(); }, 3.0));
    EXPECT_FALSE(drawer->IsDrag);
    EXPECT_TRUE(LineWord::IsShowNextLineStart());
    EXPECT_EQ(LineWord::currentActiveLine(), tea);
    // A line leaves the queue when its reveal starts, not when it ends.
    EXPECT_TRUE(LineWord::ShowLineQueue().empty());
    EXPECT_FALSE(tea->isShownFinish());
    ASSERT_TRUE(driver.StepUntil([&] { return tea->isShownFinish(); }, 3.0));
    EXPECT_TRUE(drawer->IsDrag);
    EXPECT_FALSE(LineWord::IsShowNextLineStart());
}

TEST_F(WordLines, HintRevealsTheFirstHiddenLetterOnly) {
    Build(MakeLevel(3, 1, {{"cat", 0, 0, 0, {2}}}));
    Wait(1.0);
    Cell* revealed = nullptr;
    Line(0)->ShowHint([&](Cell* c) { revealed = c; });
    EXPECT_FALSE(Line(0)->cells[0]->isLetterShown()) << "the letter shows when the spark lands";
    ASSERT_TRUE(driver.StepUntil([&] { return revealed != nullptr; }, 2.0));
    EXPECT_EQ(revealed, Line(0)->cells[0]);
    // Only A was visible, so the hint went to C, the first hidden letter, and left T alone.
    EXPECT_EQ(Pattern(*Line(0)), "CA_");
    EXPECT_FALSE(Line(0)->isShown());
    // Cleared so that the next StepUntil waits for the second hint instead of seeing the first
    // result.
    revealed = nullptr;
    Line(0)->ShowHint([&](Cell* c) { revealed = c; });
    ASSERT_TRUE(driver.StepUntil([&] { return revealed != nullptr; }, 2.0));
    EXPECT_TRUE(Line(0)->isShown()) << "the hint completed the word";
    bool called = false;
    Line(0)->ShowHint([&](Cell*) { called = true; });
    // No letter is hidden any more. The wait gives a wrong callback time to arrive before the
    // check.
    Wait(1.5);
    EXPECT_FALSE(called);
}

TEST_F(WordLines, ConnectHintPulsesFramesThenStubs) {
    Build(MakeLevel(3, 1, {{"cat", 0, 0, 0, {}}}));
    Wait(1.0);
    LineWord* line = Line(0);
    // ShowConnectHint only yields the routine; the line has to start it for the pulse to run.
    line->StartRoutine(line->ShowConnectHint());
    driver.Step();
    EXPECT_TRUE(line->cells[0]->HintBg->GetObject().ActiveSelf());
    // By now the pulse has moved on from the letter frames to the stubs between the cells.
    Wait(0.65 + 0.3);
    engine::Object* white = line->cells[0]->Img_Stub_0->GetObject().Find("white");
    ASSERT_NE(white, nullptr);
    EXPECT_TRUE(white->ActiveSelf());
    Wait(1.0);
    EXPECT_FALSE(white->ActiveSelf());
    EXPECT_FALSE(line->cells[0]->HintBg->GetObject().ActiveSelf());
}

}  // namespace
}  // namespace boardtest

namespace boardtest {
namespace {

TEST_F(WordLines, RevealedLettersFlyIntoTheCollectorAndComeBack) {
    Build(MakeLevel(3, 1, {{"cat", 0, 0, 0, {}}}));
    Wait(1.0);
    Line(0)->ShowAnswer(true);
    Wait(0.75);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_TRUE(play->CollectTexts[static_cast<std::size_t>(i)]->GetObject().ActiveSelf()) << i;
    }
    EXPECT_FALSE(play->CollectTexts[0]->GetObject().ActiveSelf()) << "position 0 is never used";
    // Three letters were sent off, and they fill positions 1 to 3.
    EXPECT_EQ(LineWord::textIndex, 3);
    Wait(0.85);
    EXPECT_TRUE(play->PassingWord_Ani->IsPlaying("tong_appear_02"));
    Wait(1.5);
    for (CellMoveAni* letter : play->CollectTexts) {
        EXPECT_FALSE(letter->GetObject().ActiveSelf());
        // After the animation the letters hang under their common parent again, not where they
        // flew to.
        EXPECT_EQ(letter->GetObject().Parent(), play->CollectTextsParent);
    }
}

}  // namespace
}  // namespace boardtest
