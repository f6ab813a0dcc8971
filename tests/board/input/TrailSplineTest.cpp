#include "board/input/TrailSpline.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct P2 {
    float x = 0;
    float y = 0;
    P2 operator+(const P2& o) const { return {x + o.x, y + o.y}; }
    P2 operator-(const P2& o) const { return {x - o.x, y - o.y}; }
    P2 operator*(float k) const { return {x * k, y * k}; }
    bool operator==(const P2&) const = default;
};

void ExpectNear(const P2& a, const P2& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
}

}  // namespace

TEST(TrailSpline, FewerThanTwoPointsAreReturnedUnchanged) {
    EXPECT_TRUE(TrailSpline::Smooth(std::vector<P2>{}, 8).empty());
    const std::vector<P2> one{{3, 4}};
    EXPECT_EQ(TrailSpline::Smooth(one, 8), one);
}

TEST(TrailSpline, OpenCurvePassesThroughEveryControlPointAndEndsOnTheLast) {
    const std::vector<P2> control{{0, 0}, {10, 0}, {10, 10}};
    const auto samples = TrailSpline::Smooth(control, 8);
    // Five padded points, eight samples each; two segments of twenty samples.
    ASSERT_EQ(samples.size(), 40u);
    ExpectNear(samples[19], control[1]);
    ExpectNear(samples[39], control[2]);
    // The first sample is just past the start, on the way to the second point.
    EXPECT_GT(samples[0].x, 0.0f);
    EXPECT_LT(samples[0].x, 10.0f);
}

TEST(TrailSpline, StraightLineStaysStraightWithLinearPhantoms) {
    const std::vector<P2> control{{0, 0}, {10, 0}};
    const auto samples = TrailSpline::Smooth(control, 8);
    ASSERT_EQ(samples.size(), 32u);
    for (const P2& p : samples) {
        EXPECT_NEAR(p.y, 0.0f, 1e-5f);
    }
    // Phantoms continue the line, so the single segment is sampled uniformly.
    ExpectNear(samples[15], {5.0f, 0.0f});
    ExpectNear(samples.back(), control.back());
}

TEST(TrailSpline, ClosedCurveLeavesTheStartAsItArrivesAtTheEnd) {
    const std::vector<P2> control{{0, 0}, {10, 0}, {10, 10}, {0, 0}};
    ASSERT_EQ(TrailSpline::Smooth(control, 8).size(), 48u);
    const auto samples = TrailSpline::Smooth(control, 400);
    ExpectNear(samples.back(), control.back());
    // Closing phantoms make the joint smooth: the last step into the start
    // and the first step out of it point the same way.
    const P2 arriving = samples.back() - samples[samples.size() - 2];
    const P2 leaving = samples[0] - control[0];
    const float dot = arriving.x * leaving.x + arriving.y * leaving.y;
    const float norms = std::hypot(arriving.x, arriving.y) * std::hypot(leaving.x, leaving.y);
    EXPECT_GT(dot / norms, 0.99f);
}
