/*
 * Checks how the text printed by a bot-played game is cut into lines and read back as start
 * values, solved level numbers and lines that could not be read. CompleteLines splits the raw text
 * and Read turns a list of lines into one GameOutput. The input is literal text, so no game runs
 * here.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bench/soak/GameOutput.h"

namespace {

const std::string kStart =
    "autoplay start: items coins=120 flowers=3 fingers=1; level current=7 max=8 daily=0 "
    "number=7; extras=SIT,HITS; shown=1010_0,111_1";

TEST(GameOutputTest, AKilledGameLeavesHalfALineThatIsNotRead) {
    // Without its last four characters the line still begins like a start line and ends in
    // "shown=1010_0,1", so only the absent newline tells that it is unfinished.
    const std::string cut = kStart.substr(0, kStart.size() - 4);
    EXPECT_EQ(GameOutput::CompleteLines("first\nsecond\n" + cut),
              (std::vector<std::string>{"first", "second"}));
    EXPECT_FALSE(GameOutput::Read(GameOutput::CompleteLines("first\n" + cut)).start);
    // An empty line in front counts as a line, while the newline at the end adds no empty one
    // after "last".
    EXPECT_EQ(GameOutput::CompleteLines("\nlast\n"), (std::vector<std::string>{"", "last"}));
}

TEST(GameOutputTest, ReadsTheStartAndTheSolvedLevels) {
    const GameOutput output = GameOutput::Read({
        "screenshot shots/1.png",
        kStart,
        "autoplay level 7 solved: words=4 wrong=1 hints=0 shuffles=0 fingers=0 extras=1",
        "autoplay level 8 stuck: words=2 wrong=0 hints=0 shuffles=0 fingers=0 extras=0",
        "autoplay: no level on the play screen to swipe",
    });
    ASSERT_TRUE(output.start);
    EXPECT_EQ(output.start->coins, 120);
    EXPECT_EQ(output.start->flowers, 3);
    EXPECT_EQ(output.start->fingers, 1);
    EXPECT_EQ(output.start->current, 7);
    EXPECT_EQ(output.start->max, 8);
    EXPECT_EQ(output.start->number, 7);
    EXPECT_EQ(output.start->extras, "SIT,HITS");
    EXPECT_EQ(output.start->shown, "1010_0,111_1");
    // Level 8 is stuck, so it is neither solved nor unreadable; the screenshot line and the line
    // without a level number are passed over too.
    EXPECT_EQ(output.solved, std::vector<int>{7});
    EXPECT_TRUE(output.unreadable.empty());
}

// A bot line the driver cannot compare is kept for a failure, never skipped.
TEST(GameOutputTest, BotLinesThatDoNotReadAreKept) {
    // In each case the last line is the one that must be kept. The coins value 99999999999 is
    // beyond a 32-bit int, and of two identical start lines only the second is reported.
    const std::vector<std::vector<std::string>> cases = {
        {"autoplay start: items coins=12"},
        {"autoplay start: items coins=1 flowers=0 fingers=0; level current=3 max=3 daily=1 "
         "number=3; extras=; shown=11_1"},
        {"autoplay start: items coins=99999999999 flowers=0 fingers=0; level current=3 max=3 "
         "daily=0 number=3; extras=; shown=11_1"},
        {kStart, kStart},
        {"autoplay level x solved: words=1"},
        {"autoplay level 0 solved: words=1"},
        {"autoplay level 5 won: words=1"},
    };
    for (const auto& lines : cases) {
        const GameOutput output = GameOutput::Read(lines);
        EXPECT_EQ(output.unreadable, std::vector<std::string>{lines.back()}) << lines.back();
        EXPECT_TRUE(output.solved.empty()) << lines.back();
    }
}

}  // namespace
