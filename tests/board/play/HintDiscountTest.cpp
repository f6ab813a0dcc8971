// The hint button's discount badge and countdown, against the wall clock.
#include <gtest/gtest.h>

#include <chrono>

#include "engine/io/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "puzzle/PrizeDrawController.h"
#include "tests/board/play/PlayFixture.h"

namespace playtest {
namespace {

using std::chrono::seconds;

// The countdown text is worked out from two times alone, so no game is booted here.
TEST(DiscountCountdown, HoursCountWholeDaysAndTheEndComesBelowOneSecond) {
    const engine::WallTime now = engine::SimulatedClock::At(2026, 12, 22, 9, 15, 0);
    struct Case {
        std::chrono::milliseconds left;
        std::optional<std::string> text;
    };
    // 3661 s is 3600 + 60 + 1, hence 01:01:01. Hours never roll over into days: 90000 s reads 25
    // hours and 360000 s needs three digits. Parts of a second are cut off, so 1500 ms shows one
    // second, while 999 ms gives no text at all.
    for (const Case& c :
         {Case{seconds(3661), "01:01:01"}, Case{seconds(90000), "25:00:00"},
          Case{seconds(59), "00:00:59"}, Case{std::chrono::milliseconds(1500), "00:00:01"},
          Case{std::chrono::milliseconds(999), std::nullopt}, Case{seconds(-5), std::nullopt},
          Case{seconds(360000), "100:00:00"}}) {
        EXPECT_EQ(PlayUI::DiscountCountdown(now, now + c.left), c.text) << c.left.count();
    }
}

class HintDiscount : public PlayFixture {
protected:
    // A discount that began about `ago` seconds before now and ends `endsIn`
    // seconds from now. The start is a float of Unix seconds, so it is
    // rounded; the duration makes up the difference.
    void Grant(int ago, int endsIn, float ratio) {
        const auto now =
            std::chrono::duration_cast<seconds>(game->Scene().GetClock().Now().time_since_epoch())
                .count();
        // Unix seconds of this era lie 128 apart as floats, so the stored start can be up to 64 s
        // off. If 600 s ago rounds to 560 s ago, the duration for an end in 5 s becomes 565
        // instead of 605, and the end stays put.
        const auto start = static_cast<float>(now - ago);
        const auto duration = static_cast<int>(now + endsIn - static_cast<long long>(start));
        engine::PrefStore& prefs = engine::Prefs();
        prefs.SetFloat(PrizeDrawController::PrefKey_HintDiscountTime, start);
        prefs.SetInt(PrizeDrawController::PrefKey_HintDiscountDuration, duration);
        prefs.SetFloat(PrizeDrawController::PrefKey_HintDiscountRatio, ratio);
        // The button is refreshed only after all three values are stored, so it never sees half a
        // discount.
        play->RefrshHintsBtn();
    }
    std::string Badge() { return Part("HintTF/Price").GetComponent<engine::Image>()->SpriteName(); }
    std::string Countdown() {
        return Part("HintTF/Time/HintTimeText").GetComponent<engine::Text>()->GetText();
    }
};

TEST_F(HintDiscount, EndingWhileOpenTurnsTheCountdownOffAndRestoresTheBadge) {
    Grant(600, 5, 0.5f);
    EXPECT_TRUE(play->IsDis);
    EXPECT_TRUE(Part("HintTF/Time").ActiveSelf());
    EXPECT_EQ(Badge(), play->HintBadgeDiscountSprite);
    // The normal price of 100 times the ratio 0.5.
    EXPECT_EQ(Part("HintTF/Price/HintCoins").GetComponent<engine::Text>()->GetText(), "50");
    game->StepSeconds(0.1);
    // Grant drops the fraction of the current second, so between 4 and 5 s are really left. After
    // 0.1 s the cut-off text can read 4 or 3.
    EXPECT_TRUE(Countdown() == "00:00:04" || Countdown() == "00:00:03") << Countdown();
    // At 2.6 s more than one second remains whatever the dropped fraction was; the next step, to
    // 5.6 s, is past the end in every case.
    game->StepSeconds(2.5);
    EXPECT_TRUE(play->IsDis);
    game->StepSeconds(3.0);
    EXPECT_FALSE(Part("HintTF/Time").ActiveSelf());
    EXPECT_EQ(Badge(), play->HintBadgeNormalSprite);
    EXPECT_EQ(Countdown(), "");
    EXPECT_EQ(Part("HintTF/Price/HintCoins").GetComponent<engine::Text>()->GetText(), "100");
}

TEST_F(HintDiscount, PassedDiscountShowsTheNormalBadge) {
    Grant(7200, -10, 0.5f);
    EXPECT_FALSE(play->IsDis);
    EXPECT_FALSE(Part("HintTF/Time").ActiveSelf());
    EXPECT_EQ(Badge(), play->HintBadgeNormalSprite);
}

}  // namespace
}  // namespace playtest
