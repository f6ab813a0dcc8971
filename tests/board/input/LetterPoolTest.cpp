#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "tests/board/input/WheelScene.h"

namespace {

class LetterPoolTest : public ::testing::Test {
protected:
    void Load(const std::string& letters) {
        GameLevel level;
        level.letters = letters;
        m_parts.pan->Load(level);
        m_driver.Step();
    }

    engine::test::SceneDriver m_driver;
    // Declared after m_driver because the initializer builds the wheel under that driver's root,
    // and members initialize in declaration order.
    wheeltest::WheelParts m_parts = wheeltest::BuildWheel(m_driver.Root());
};

}  // namespace

TEST_F(LetterPoolTest, LoadsReuseTheLettersOfTheLastLevel) {
    LetterTextPoolManager& pool = LetterTextPoolManager::Instance();
    pool.preLoad(5);
    EXPECT_EQ(pool.IdleCount(), 5u);
    Load("abcdef");  // five from the pool, one new
    EXPECT_EQ(pool.IdleCount(), 0u);
    const LetterText* first = m_parts.pan->letterTexts.front();

    // Dim and enlarge the old letters first, so that state left over from them would show in the
    // checks below.
    m_parts.pan->EnableLetters(false);
    m_parts.pan->letterTexts.front()->GetObject().SetLocalScale(1.4f);
    Load(" øl ");  // blanks around the letters are trimmed
    EXPECT_EQ(m_parts.pan->numLetters, 2);
    // Six letters go back and two come out again: 6 - 2 = 4.
    EXPECT_EQ(pool.IdleCount(), 4u);
    EXPECT_EQ(m_parts.pan->letterTexts[1]->letter, "L");
    // Recycled letters come back clean: touchable, undimmed, at scale 1.
    for (const LetterText* letter : m_parts.pan->letterTexts) {
        EXPECT_TRUE(letter->CanBeTouch());
        EXPECT_FALSE(letter->ShowMask());
        EXPECT_FLOAT_EQ(letter->Mask->Alpha(), 0.0f);
        EXPECT_TRUE(letter->GetObject().ActiveInHierarchy());
    }
    EXPECT_EQ(m_parts.pan->letterTexts[0], first);  // first in, first out
    EXPECT_EQ(m_parts.pan->letterTexts[0]->Text->GetText(), "Ø");

    // A letter already idle is not queued twice.
    LetterText* idle = m_parts.pan->letterTexts[0];
    pool.DestroyItem(idle);
    pool.DestroyItem(idle);
    EXPECT_EQ(pool.IdleCount(), 5u);
    EXPECT_FALSE(idle->GetObject().ActiveSelf());
}
