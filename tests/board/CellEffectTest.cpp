/*
 * Tests the pools of cell effects on a plain board of eight cells. An effect is taken from the
 * idle list of its type, attached to a cell, played and later returned to a parking container, by
 * hand, by a timed removal or by resetting the cell. Idle and made counts per type show where each
 * effect is. The preload sizes are the baseline for the later tests, so setup waits until the
 * board's own appearance effects are back.
 */
#include <gtest/gtest.h>

#include "board/CellEffectItem.h"
#include "board/CellEffectManager.h"
#include "engine/core/Object.h"
#include "engine/ui/ClipPlayer.h"
#include "tests/board/BoardFixture.h"

namespace boardtest {
namespace {

// The word has no crossings, so no bonus adds effects of its own.
class CellEffects : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        Build(MakeLevel(8, 1, {{"abcdefgh", 0, 0, 0, {}}}));
        // Past the appearance smoke, so every pool is back to its preload.
        Wait(2.0);
        fx = CellEffectManager::Instance;
        ASSERT_NE(fx, nullptr);
    }
    // Uses the checked at(), so a wrong index throws instead of reading past the cells.
    Cell* At(int i) { return Line(0)->cells.at(static_cast<std::size_t>(i)); }
    CellEffectManager* fx = nullptr;
};

TEST_F(CellEffects, EveryTypeIsPreloaded) {
    const std::vector<std::pair<CellEffectType, std::size_t>> counts = {
        {CellEffectType::Active, 5},      {CellEffectType::Break, 14},
        {CellEffectType::Smash, 2},       {CellEffectType::Flower, 3},
        {CellEffectType::Smoke, 28},      {CellEffectType::FlowerActive, 3},
        {CellEffectType::ActiveLine, 3},  {CellEffectType::StarPar, 3},
        {CellEffectType::RewardAppear, 3}};
    for (auto [type, count] : counts) {
        EXPECT_EQ(fx->IdleCount(type), count) << EffectIndex(type);
        EXPECT_EQ(fx->MadeCount(type), count) << EffectIndex(type);
    }
    // One duration per effect type, in seconds; the timed removals below depend on it.
    EXPECT_EQ(fx->DurationList, std::vector<float>(9, 1.3f));
}

// Five are preloaded and seven requested, so two are made on demand. All seven are kept on return:
// the pool does not shrink to its preload.
TEST_F(CellEffects, ADryPoolGrowsByOnePerRequestAndKeepsItsSize) {
    for (int i = 0; i < 7; ++i) {
        ASSERT_NE(fx->AddEffectToCell(CellEffectType::Active, At(i)), nullptr);
    }
    EXPECT_EQ(fx->MadeCount(CellEffectType::Active), 7u);
    EXPECT_EQ(fx->IdleCount(CellEffectType::Active), 0u);
    for (int i = 0; i < 7; ++i) {
        fx->RemoveEffectFromCell(CellEffectType::Active, At(i));
    }
    EXPECT_EQ(fx->IdleCount(CellEffectType::Active), 7u);
    EXPECT_EQ(fx->MadeCount(CellEffectType::Active), 7u);
}

TEST_F(CellEffects, OneEffectOfEachTypePerCell) {
    Cell* cell = At(0);
    CellEffectItem* first = fx->AddEffectToCell(CellEffectType::StarPar, cell);
    // A second request for an attached type hands back the same item and takes nothing from the
    // pool, so two of three stay idle.
    CellEffectItem* again = fx->AddEffectToCell(CellEffectType::StarPar, cell);
    EXPECT_EQ(first, again);
    EXPECT_EQ(fx->IdleCount(CellEffectType::StarPar), 2u);
    EXPECT_EQ(first->GetObject().Parent(), &cell->GetObject());

    // Scheduling a removal of an attached type removes the one it carries.
    bool removed = false;
    // The removal is due after 1.3 s. The checks at 1.0 s and 1.4 s lie on either side of it.
    fx->AddEffectToCellAutoRemove(CellEffectType::StarPar, cell, [&] { removed = true; });
    Wait(1.0);
    EXPECT_TRUE(cell->CellEffects.contains(CellEffectType::StarPar));
    Wait(0.4);
    EXPECT_TRUE(removed);
    EXPECT_FALSE(cell->CellEffects.contains(CellEffectType::StarPar));
    EXPECT_EQ(fx->IdleCount(CellEffectType::StarPar), 3u);
    // A returned item is moved out of the cell and switched off, otherwise it would travel with
    // the cell and stay visible.
    EXPECT_EQ(first->GetObject().Parent(), fx->TempContainer);
    EXPECT_FALSE(first->GetObject().ActiveSelf());

    // Removing a type the cell does not carry changes nothing.
    fx->RemoveEffectFromCell(CellEffectType::Smash, cell);
    EXPECT_EQ(fx->IdleCount(CellEffectType::Smash), 2u);
}

TEST_F(CellEffects, ParticleEffectsPlayAtTheBoardScale) {
    // Overrides the value set by the build. The items read it when they play, so it has to be set
    // before play().
    Cell::LineScale = 1.2f;
    struct Case {
        CellEffectType type;
        float scale;
    };
    for (const Case& c :
         {Case{CellEffectType::Smoke, 0.42f}, Case{CellEffectType::Smash, 0.84f},
          Case{CellEffectType::Break, 0.84f}, Case{CellEffectType::Active, 100.0f}}) {
        CellEffectItem* item = fx->AddEffectToCell(c.type, At(1));
        ASSERT_NE(item, nullptr);
        item->play();
        EXPECT_NEAR(item->GetObject().LocalScale().x, c.scale, 1e-4) << EffectIndex(c.type);
    }
    // The flower is driven by an animation clip, so the clip is checked instead of a scale.
    CellEffectItem* flower = fx->AddEffectToCell(CellEffectType::Flower, At(1));
    ASSERT_NE(flower, nullptr);
    flower->play();
    ASSERT_NE(flower->sAni, nullptr);
    EXPECT_TRUE(flower->sAni->IsPlaying("open"));
}

TEST_F(CellEffects, ResetHandsEveryEffectBack) {
    Cell* cell = At(2);
    fx->AddEffectToCell(CellEffectType::StarPar, cell);
    fx->AddEffectToCellAutoRemove(CellEffectType::Smoke, cell, nullptr);
    // Returns both effects at once, including the one whose timed removal is still pending. If
    // that removal ran later, it would act on an item already back in the pool, or on one lent to
    // another cell.
    cell->ResetState();
    EXPECT_TRUE(cell->CellEffects.empty());
    EXPECT_EQ(fx->IdleCount(CellEffectType::StarPar), 3u);
    EXPECT_EQ(fx->IdleCount(CellEffectType::Smoke), 28u);
    Wait(2.0);
    EXPECT_EQ(fx->IdleCount(CellEffectType::Smoke), 28u) << "the dropped removal never runs";
}

}  // namespace
}  // namespace boardtest
