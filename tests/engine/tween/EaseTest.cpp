/*
 * Checks the easing functions in two ways. The first test compares single points with worked
 * values, within a small tolerance. The second walks the enum and checks what the curves share:
 * exact values at both ends, time held to the range 0 to 1, and a name that converts back to its
 * curve.
 */
#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

namespace engine {
namespace {

TEST(Ease, KnownPointsOfEveryCurve) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // Several rows follow from others: InBounce at 0.5 is 1 - 0.765625 = 0.234375, and InOutBounce
    // at 0.25 is half of that, 0.1171875.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},
        {Ease::InSine, 0.5f, 0.2928932f},
        {Ease::OutSine, 0.5f, 0.7071068f},
        {Ease::InOutSine, 0.25f, 0.1464466f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InOutCubic, 0.75f, 0.9375f},
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InOutBack, 0.25f, -0.0996818f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::OutBounce, 0.2f, 0.3025f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::InOutBounce, 0.25f, 0.1171875f},
        {Ease::InOutBounce, 0.75f, 0.8828125f},
        {Ease::TwoPeakBounce, 0.25f, 1.0f},
        {Ease::TwoPeakBounce, 0.5f, 0.0f},
        {Ease::TwoPeakBounce, 0.625f, 0.75f},
        {Ease::Default, 0.5f, 0.75f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(EaseName(c.ease)) + " at " + std::to_string(c.t));
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f);
    }
}

TEST(Ease, EveryCurveStartsAtZeroEndsAtItsEndAndClampsTime) {
    // The sweep needs Ease::Default to stay the last enumerator and the values to run without
    // gaps; a curve added after it would not be visited.
    for (int i = 0; i <= static_cast<int>(Ease::Default); ++i) {
        const auto ease = static_cast<Ease>(i);
        SCOPED_TRACE(std::string(EaseName(ease)));
        // The hop comes back to where it started.
        const float end = ease == Ease::TwoPeakBounce ? 0.0f : 1.0f;
        // These compare exactly, so a curve that merely comes close to its end value fails.
        EXPECT_EQ(Evaluate(ease, 0), 0);
        EXPECT_EQ(Evaluate(ease, 1), end);
        EXPECT_EQ(Evaluate(ease, -2), 0);
        EXPECT_EQ(Evaluate(ease, 3), end);
        EXPECT_EQ(EaseFromName(EaseName(ease)), ease);
    }
    EXPECT_FALSE(EaseFromName("Wobble").has_value());
}

}  // namespace
}  // namespace engine
