/*
 * Checks the wheel's geometry and shuffle as plain functions, without a scene. The radius and slot
 * angles depend on the letter count alone. Shuffle takes its random source as a callback, so the
 * tests can seed it, fix it or record what it asks for.
 */
#include "board/input/WheelSlots.h"

#include <gtest/gtest.h>

#include <random>

TEST(WheelSlots, RadiusAndAnglesFollowTheLetterCount) {
    struct Case {
        int letters;
        float radius;
        std::vector<float> angles;
    };
    const Case cases[] = {
        {5, 140.0f, {90.0f, 162.0f, 234.0f, 306.0f, 378.0f}},  // 378 is 18 degrees
        {6, 150.0f, {90.0f, 150.0f, 210.0f, 270.0f, 330.0f, 390.0f}},
        {3, 140.0f, {90.0f, 210.0f, 330.0f}},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(WheelSlots::RadiusFor(c.letters), c.radius) << c.letters;
        for (int k = 0; k < c.letters; ++k) {
            EXPECT_FLOAT_EQ(WheelSlots::AngleDegrees(k, c.letters),
                            c.angles[static_cast<size_t>(k)])
                << c.letters << " letters, slot " << k;
        }
    }
}

TEST(WheelSlots, ShuffleAlwaysChangesTheArrangement) {
    std::mt19937 rng(7);
    // pick(m) must answer from 0 to m - 1; the distribution includes both of its bounds.
    auto pick = [&rng](int m) { return std::uniform_int_distribution<int>(0, m - 1)(rng); };
    // A plain random shuffle would leave two letters unchanged about half the time and five
    // letters once in 120, so 200 rounds would very likely expose it.
    for (int round = 0; round < 200; ++round) {
        std::vector<int> two{0, 1};
        WheelSlots::Shuffle(two, pick);
        EXPECT_EQ(two, (std::vector<int>{1, 0}));

        std::vector<int> five{0, 1, 2, 3, 4};
        const std::vector<int> before = five;
        WheelSlots::Shuffle(five, pick);
        EXPECT_NE(five, before);
        EXPECT_TRUE(std::is_permutation(five.begin(), five.end(), before.begin()));
    }
}

TEST(WheelSlots, ShuffleOfOneLetterReturns) {
    std::vector<int> one{0};
    // One letter has no other arrangement, so retrying until the order changes would never end.
    WheelSlots::Shuffle(one, [](int) { return 0; });
    EXPECT_EQ(one, std::vector<int>{0});
}

TEST(WheelSlots, ShuffleDrawsFromTheTopDown) {
    // The picks are recorded to show the Fisher-Yates order: m from n down to 2.
    std::vector<int> picks;
    std::vector<int> indexes{0, 1, 2, 3};
    WheelSlots::Shuffle(indexes, [&picks](int m) {
        picks.push_back(m);
        return 0;
    });
    // The order goes 3120, 2130, 1230.
    EXPECT_EQ(picks, (std::vector<int>{4, 3, 2}));
    // j = 0 each time: swap(0,3), swap(0,2), swap(0,1).
    EXPECT_EQ(indexes, (std::vector<int>{1, 2, 3, 0}));
}
