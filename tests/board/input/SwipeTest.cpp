/*
 * Drives the letter wheel with pointer events and checks which letters a stroke selects, what the
 * preview shows and which word reaches the level controller. Each event is followed by a frame
 * step, so the wheel handles them one at a time. Further cases cover the layout of the slots, the
 * hit radius, the drawn trail, switching input off, shuffling and dimming.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Random.h"
#include "puzzle/GameLevelController.h"
#include "tests/board/input/WheelScene.h"

namespace {

class SwipeTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_parts = wheeltest::BuildWheel(m_driver.Root());
        Load("abcde");
    }

    void Load(const std::string& letters) {
        GameLevel level;
        level.letters = letters;
        m_parts.pan->Load(level);
        m_driver.Step();
    }
    // Gives the world position of slot k, not of letter k; after a shuffle another letter may sit
    // there.
    engine::Vec2 Slot(int k) const {
        return m_parts.pan->letterPositions[static_cast<size_t>(k)].XY();
    }
    void Down(engine::Vec2 at) {
        m_driver.PointerDown(at);
        m_driver.Step();
    }
    void Move(engine::Vec2 at) {
        m_driver.PointerMove(at);
        m_driver.Step();
    }
    void Up(engine::Vec2 at) {
        m_driver.PointerUp(at);
        m_driver.Step();
    }
    std::string Preview() const { return m_parts.preview->GetText(); }
    // Reads the controller's own list of words, so a test sees everything submitted so far, in
    // order.
    const std::vector<std::string>& Submitted() const {
        return GameLevelController::Instance().wordOrder;
    }

    engine::test::SceneDriver m_driver;
    wheeltest::WheelParts m_parts;
};

}  // namespace

TEST_F(SwipeTest, SlotsSitOnTheCircleFromTheTopCounterClockwise) {
    const Pan& pan = *m_parts.pan;
    ASSERT_EQ(pan.numLetters, 5);
    EXPECT_FLOAT_EQ(pan.RADIUS, 140.0f);
    // Five letters stand 360 / 5 = 72 degrees apart from 90 on; the last would be at 378, which is
    // 18.
    const float expected[] = {90, 162, 234, 306, 18};
    for (int k = 0; k < 5; ++k) {
        const engine::Vec3 local = pan.letterLocalPositions[static_cast<size_t>(k)];
        float angle = std::atan2(local.y, local.x) * 180.0f / 3.14159265f;
        // atan2 returns negative angles below the axis, so the slot at 306 degrees arrives as -54
        // and has to be turned into the range from 0 to 360.
        angle = angle < 0 ? angle + 360.0f : angle;
        EXPECT_NEAR(angle, expected[k], 1e-3f) << k;
        EXPECT_NEAR(local.Length(), 140.0f, 1e-3f);
        // World positions follow the wheel's centre.
        EXPECT_NEAR(pan.letterPositions[static_cast<size_t>(k)].y, -380.0f + local.y, 1e-3f);
    }
    EXPECT_EQ(pan.panWord, "abcde");
    EXPECT_EQ(m_parts.preview->word, "ABCDE");
    EXPECT_EQ(pan.letterTexts[0]->letter, "A");

    Load("abcdef");
    // Six letters get a wider circle than five, 150 instead of 140.
    EXPECT_FLOAT_EQ(m_parts.pan->RADIUS, 150.0f);
    EXPECT_EQ(m_parts.pan->letterTexts.size(), 6u);
}

TEST_F(SwipeTest, SteppingBackRemovesTheLastLetterOnly) {
    Down(Slot(0));
    Move(Slot(1));
    Move(Slot(2));
    EXPECT_EQ(Preview(), "ABC");
    Move(Slot(0));  // A is not second-to-last: nothing changes
    EXPECT_EQ(Preview(), "ABC");
    Move(Slot(1));  // back onto B removes C
    EXPECT_EQ(Preview(), "AB");
    Move(Slot(0));  // back onto A removes B
    EXPECT_EQ(Preview(), "A");
    Up(Slot(0));
    EXPECT_EQ(Submitted(), std::vector<std::string>{"A"});
}

TEST_F(SwipeTest, HitRadiusIsHalfALetterOfTheWheelOnScreen) {
    // 40 wheel units, scaled with the wheel into world units.
    EXPECT_FLOAT_EQ(m_parts.drawer->RADIUS, 40.0f);
    const engine::Vec2 a = Slot(0);
    const engine::Vec2 b = Slot(1);
    const engine::Vec2 between = (a + b) * 0.5f;
    // Neighbouring slots are about 165 units apart, so the midpoint is about 82 from each and
    // selects neither. The steps below depend on that.
    ASSERT_GT(engine::Vec2::Distance(between, a), m_parts.drawer->RADIUS);

    Down(between);
    EXPECT_TRUE(m_parts.drawer->currentIndexes.empty());
    // Just inside the radius of A selects it; the trail then reaches the finger.
    const engine::Vec2 nearA = a + (between - a) * (35.0f / engine::Vec2::Distance(between, a));
    Move(nearA);
    EXPECT_EQ(Preview(), "A");
    Move(between);
    // One point is the letter A, the other the finger.
    ASSERT_EQ(m_parts.drawer->points.size(), 2u);
    EXPECT_LT(engine::Vec2::Distance(m_parts.drawer->points.back().XY(), between), 0.01f);
    Up(between);

    // A smaller wheel has a smaller hit radius.
    engine::test::SceneDriver other;
    // The hit radius follows the scale of the wheel: 40 * 0.8 = 32.
    auto parts = wheeltest::BuildWheel(other.Root(), {0, -380, 0}, 0.8f);
    GameLevel level;
    level.letters = "abc";
    parts.pan->Load(level);
    EXPECT_FLOAT_EQ(parts.drawer->RADIUS, 32.0f);
}

TEST_F(SwipeTest, AMouseStrokeAcrossTheWheelPicksOnlyTheLettersItPasses) {
    // A straight stroke from A to C in small steps, as a mouse drags: the
    // chord passes B at more than the hit radius, so B is skipped.
    const engine::Vec2 from = Slot(0);
    const engine::Vec2 to = Slot(2);
    Down(from);
    // The chord is about 266 units long, so a step is about 13, well below the hit radius of 40,
    // and no letter can be jumped over. B lies about 97 units off the chord.
    for (int step = 1; step <= 20; ++step) {
        Move(engine::Vec2::Lerp(from, to, static_cast<float>(step) / 20.0f));
    }
    EXPECT_EQ(Preview(), "AC");
    // Bending the stroke through B's radius picks it up on the way back.
    Move((Slot(1) + Slot(2)) * 0.5f);
    // This point is 15 percent of the way from B to C, about 25 units from B and so within its
    // radius.
    Move(Slot(1) + (Slot(2) - Slot(1)) * 0.15f);
    EXPECT_EQ(Preview(), "ACB");
    Up(Slot(1));
    EXPECT_EQ(Submitted(), std::vector<std::string>{"ACB"});
}

TEST_F(SwipeTest, APressWithoutLettersSubmitsNothing) {
    // The press lands far above the wheel, whose centre is at height -380.
    Down({300, 500});
    Up({300, 500});
    EXPECT_TRUE(Submitted().empty());
    EXPECT_EQ(Preview(), "");
}

TEST_F(SwipeTest, OneSelectedLetterAlwaysReachesTheFinger) {
    Down(Slot(2));
    // A single letter still yields two points, its own and the finger's, even when both are at the
    // same place.
    ASSERT_EQ(m_parts.drawer->points.size(), 2u);
    EXPECT_LT(engine::Vec3::Distance(m_parts.drawer->points[0], m_parts.drawer->points[1]), 0.01f);
    Move(Slot(3));
    // Two letters and the finger on the last one: no finger point.
    EXPECT_EQ(m_parts.drawer->points.size(), 2u);
    // The smoothed trail, eight samples per padded control point, is drawn.
    EXPECT_EQ(m_parts.drawer->positions.size(), 8u * 4u);
    EXPECT_EQ(m_parts.drawer->lineRenderer->Positions().size(), 8u * 4u);
    Up(Slot(3));
    EXPECT_TRUE(m_parts.drawer->lineRenderer->Positions().empty());
    EXPECT_EQ(Submitted(), std::vector<std::string>{"CD"});
    EXPECT_TRUE(m_parts.drawer->points.empty());
}

TEST_F(SwipeTest, DimmedLettersAreNeverSelected) {
    m_parts.pan->EnableLetters({true, false, true, true, true});
    // The stroke goes right through the dimmed B, which is skipped without ending the word.
    m_driver.Drag({Slot(0), Slot(1), Slot(2)});
    EXPECT_EQ(Submitted(), std::vector<std::string>{"AC"});
}

TEST_F(SwipeTest, DisablingInputMidDragSubmitsTheWordSoFar) {
    Down(Slot(4));
    Move(Slot(3));
    // Takes effect with the next step, which ends the press as a release would.
    m_parts.drawer->IsDrag = false;
    m_driver.Step();
    EXPECT_EQ(Submitted(), std::vector<std::string>{"ED"});
    EXPECT_FALSE(m_parts.drawer->onPressed);
    Up(Slot(3));
    // The word was already submitted when input went off, so the real release must not add it
    // again.
    EXPECT_EQ(Submitted().size(), 1u);
}

TEST_F(SwipeTest, LettersMovingAfterAShuffleCannotBeSelected) {
    // The fixed seed makes the shuffle repeatable, so the checks for a changed order do not depend
    // on luck.
    engine::Random::Shared().Seed(3);
    const std::vector<int> before = m_parts.pan->indexes;
    m_parts.pan->Shuffle();
    EXPECT_NE(m_parts.pan->indexes, before);
    EXPECT_NE(m_parts.pan->panWord, "abcde");
    EXPECT_EQ(m_parts.preview->word, engine::utf8::ToUpper(m_parts.pan->panWord));
    for (const LetterText* letter : m_parts.pan->letterTexts) {
        const float tilt = letter->GetObject().LocalRotation();
        EXPECT_GE(tilt, -10.0f);
        EXPECT_LE(tilt, 9.0f);
    }
    m_driver.Step();
    // Letters still on their way are missing from the map, so one frame after the shuffle it has
    // fewer than five entries.
    EXPECT_LT(m_parts.pan->GetLetterTextPosIndex().size(), 5u);

    m_driver.StepSeconds(0.2);
    const auto map = m_parts.pan->GetLetterTextPosIndex();
    ASSERT_EQ(map.size(), 5u);
    for (int k = 0; k < 5; ++k) {
        // The map leads from a slot to the index of the letter that now stands there, in the new
        // order.
        EXPECT_EQ(map.at(k), m_parts.pan->indexes[static_cast<size_t>(k)]);
    }
    // The path is taken from the shuffled wheel, so BAD is found wherever its letters ended up.
    m_driver.Drag(wheeltest::PathFor(*m_parts.pan, "bad"));
    EXPECT_EQ(Submitted(), std::vector<std::string>{"BAD"});
}

TEST_F(SwipeTest, DimmingFadesInHalfASecondOfRealTime) {
    m_parts.pan->EnableLetters(false);
    // Halfway through the fade the mask must lie strictly between its ends; a jump to 0.6 would
    // fail here.
    m_driver.StepSeconds(0.25);
    const LetterText& first = *m_parts.pan->letterTexts[0];
    EXPECT_GT(first.Mask->Alpha(), 0.1f);
    EXPECT_LT(first.Mask->Alpha(), 0.6f);
    m_driver.StepSeconds(0.3);
    EXPECT_NEAR(first.Mask->Alpha(), 0.6f, 1e-4f);
    EXPECT_FALSE(first.CanBeTouch());

    m_parts.pan->EnableLetters(true);
    // The extra 0.05 s makes sure that the half second of fading is over.
    m_driver.StepSeconds(0.55);
    EXPECT_NEAR(first.Mask->Alpha(), 0.0f, 1e-4f);
    EXPECT_TRUE(first.CanBeTouch());
}
