/*
 * Follows an extra word from the swipe into the jar, and checks that the jar's list in memory and
 * the stored list agree while a level is played. EnterLevel loads the stored words, so they
 * survive a restart of the screen. Clearing empties only the store, and the list in memory follows
 * at the next load.
 */
#include <gtest/gtest.h>

#include "tests/board/session/HintsFixture.h"

using hintstest::HintsFixture;

namespace {

class ExtraWordTest : public HintsFixture {
protected:
    void SetUp() override {
        HintsFixture::SetUp();
        // Stored before EnterLevel, which starts the tutorial: at this level no tutorial step gets
        // in the way.
        engine::Prefs().SetInt("MaxLevel22", 5);
        EnterLevel();
    }

    std::vector<std::string> Stored() const {
        return ProtectedPrefs::Instance().GetStringArray("PrefKey_ExtraWord_1_22");
    }
};

}  // namespace

TEST_F(ExtraWordTest, AWordFoundTwiceIsKeptOnceAndTheSecondTimeIsToldSo) {
    Swipe("teal");
    driver->StepSeconds(1.5);
    EXPECT_EQ(jar->extraWords, (std::vector<std::string>{"TEAL"}));
    EXPECT_EQ(Stored(), (std::vector<std::string>{"TEAL"}));
    EXPECT_NE(Message(), "You've already found this extra word!");

    Swipe("teal");
    // The message is there right after the swipe, and neither list grows.
    EXPECT_EQ(Message(), "You've already found this extra word!");
    driver->StepSeconds(1.0);
    EXPECT_FALSE(Session().IsExtraWord);
    EXPECT_EQ(jar->extraWords.size(), 1u);
    EXPECT_EQ(Stored().size(), 1u);
}

TEST_F(ExtraWordTest, TheFlyingWordEndsInTheJarHiddenAndReset) {
    Swipe("east");
    driver->StepSeconds(0.3);
    ASSERT_NE(jar->flyText, nullptr);
    EXPECT_TRUE(jar->flyText->GetObject().ActiveSelf());
    driver->StepSeconds(0.5);
    EXPECT_EQ(jar->flyText->GetText(), "EAST");
    driver->StepSeconds(1.0);
    // After the flight the text is hidden, emptied and moved back to its resting position, ready
    // for the next word.
    EXPECT_FALSE(jar->flyText->GetObject().ActiveSelf());
    EXPECT_EQ(jar->flyText->GetText(), "");
    EXPECT_EQ(jar->flyText->GetObject().LocalPosition(), (engine::Vec3{0, -35, 0}));
}

TEST_F(ExtraWordTest, FoundWordsComeBackAfterLeavingTheLevelAndGoWithItsCompletion) {
    Swipe("teal");
    Swipe("east");
    driver->StepSeconds(1.5);
    RestartScreen();
    // The highest level is set again before entering, as in SetUp, so the tutorial stays quiet
    // after the restart too.
    engine::Prefs().SetInt("MaxLevel22", 5);
    EnterLevel();
    EXPECT_EQ(jar->extraWords, (std::vector<std::string>{"TEAL", "EAST"}));
    Swipe("east");
    EXPECT_EQ(Message(), "You've already found this extra word!");

    jar->clearExtraWord(*Session().curGameLevel);
    EXPECT_TRUE(Stored().empty());
    // The list stays in memory for the completion's payout until the next level loads.
    EXPECT_EQ(jar->extraWords.size(), 2u);
    // Loading replaces the list with the stored one, which is now empty, so the two words are
    // gone.
    jar->loadExtraWord(*Session().curGameLevel);
    EXPECT_TRUE(jar->extraWords.empty());
}
