// The counters' number text.
#include <gtest/gtest.h>

#include "puzzle/MathHelper.h"

namespace {

TEST(CoinCounterText, CommasEveryThreeDigitsAndZeroForNothing) {
    struct Case {
        long long n;
        const char* text;
    };
    // 999 and 1000 stand on either side of the first comma; a negative count such as -12 gives the
    // same text as zero.
    for (const Case& c : {Case{1234567, "1,234,567"}, Case{0, "0"}, Case{-12, "0"},
                          Case{999, "999"}, Case{1000, "1,000"}, Case{100000, "100,000"}}) {
        EXPECT_EQ(MathHelper::Get888Comma888FormatString(c.n), c.text) << c.n;
    }
}

}  // namespace
