/*
 * Runs the level generator end to end and checks its output with the validator, its dependence on
 * the seed and its error messages. The fixture loads one English lexicon from the system word list
 * and shares it between its tests, which are skipped where that list is missing. The plain test at
 * the end writes its own small word list and does not need the system one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "puzzle/LevelText.h"
#include "tools/levels/Generator.h"
#include "tools/levels/Stats.h"
#include "tools/levels/Validator.h"

namespace {

using namespace wordtool::levels;

constexpr const char* kWords = "/usr/share/dict/american-english";

class GeneratorTest : public ::testing::Test {
protected:
    // Loaded once for the suite, since the tests only read the lexicon. Without the word list
    // s_lexicon stays null, which SetUp turns into a skip.
    static void SetUpTestSuite() {
        if (!std::filesystem::exists(kWords)) {
            return;
        }
        LexiconSources sources;
        sources.words = {kWords};
        sources.common = {kWords};
        std::string error;
        s_lexicon = new Lexicon(*Lexicon::Load(*FindLanguage("English"), sources, error));
    }
    static void TearDownTestSuite() {
        delete s_lexicon;
        s_lexicon = nullptr;
    }
    void SetUp() override {
        if (!s_lexicon) {
            GTEST_SKIP() << kWords << " is missing (Debian package wamerican)";
        }
    }

    // The five days from 27 February to 2 March 2028 span a leap day and a change of month.
    static GenerateOptions Options(int jobs, uint64_t seed) {
        GenerateOptions options;
        options.regularLevels = 45;
        options.dailyFrom = "2028-02-27";
        options.dailyTo = "2028-03-02";
        options.jobs = jobs;
        options.seed = seed;
        return options;
    }

    static GeneratedSets Generate(int jobs, uint64_t seed) {
        std::string error;
        auto sets = GenerateLevels(*s_lexicon, Options(jobs, seed), error);
        EXPECT_TRUE(sets) << error;
        return sets ? *sets : GeneratedSets{};
    }

    static Lexicon* s_lexicon;
};

Lexicon* GeneratorTest::s_lexicon = nullptr;

TEST_F(GeneratorTest, SetsPassTheValidatorAndMeetTheCrossingTargets) {
    const GeneratedSets sets = Generate(4, 7);
    ASSERT_GE(sets.regular.size(), 45u);
    ASSERT_EQ(sets.daily.size(), 5u);  // 2028 is a leap year
    EXPECT_EQ(sets.daily[2].date, "2028-02-29");
    ValidateOptions options;
    options.variety = true;
    for (const auto* set : {&sets.regular, &sets.daily}) {
        const auto issues = ValidateLevelSet(LevelText::Write(*set), options);
        for (const auto& issue : issues) {
            ADD_FAILURE() << issue.level << " " << issue.rule << ": " << issue.message;
        }
    }
    const SetFigures figures = Measure(sets.regular);
    ASSERT_GT(figures.fromStage3.levels, 0);
    // Compared as products to stay in whole numbers: 20 levels need at least 40 two-way crossings
    // in total, and at least 10 of those levels need a three-way one.
    EXPECT_GE(figures.fromStage3.twoWay, 2 * figures.fromStage3.levels);
    EXPECT_GE(2 * figures.fromStage3.withThreeWay, figures.fromStage3.levels);
    EXPECT_EQ(sets.regular.front().stage, 1);
    EXPECT_EQ(sets.regular[10].letters.size(), 5u);  // the second stage has five letters
    EXPECT_FALSE(sets.regular.front().words.front().visible_list.empty());
}

TEST_F(GeneratorTest, TheSeedAloneDecidesTheOutput) {
    // One job computes boards in batches of up to 16 candidates, three jobs in batches of up to
    // 48, so equal text shows that the batch size does not reach the levels.
    const std::string one = LevelText::Write(Generate(1, 7).regular);
    EXPECT_EQ(LevelText::Write(Generate(3, 7).regular), one);
    EXPECT_NE(LevelText::Write(Generate(3, 8).regular), one);
}

TEST(Generator, TooFewWordsIsAnErrorNotAShortSet) {
    // A name of this process: runs in other worktrees share the folder.
    const auto path = std::filesystem::temp_directory_path() /
                      ("generator-test-words-" + std::to_string(::getpid()));
    // The five four-letter words are anagrams and give a single wheel; the three-letter words are
    // too short to seed one. The plan rounds two levels up to a stage of ten, and its second slot
    // finds nothing.
    std::ofstream(path) << "team\nmeat\nmate\ntame\nmeta\ntea\neat\nate\nmet\n";
    LexiconSources sources;
    sources.words = {path.string()};
    sources.common = {path.string()};
    std::string error;
    const auto lexicon = Lexicon::Load(*FindLanguage("English"), sources, error);
    std::filesystem::remove(path);
    ASSERT_TRUE(lexicon) << error;
    GenerateOptions options;
    options.regularLevels = 2;
    options.dailyFrom.clear();
    EXPECT_FALSE(GenerateLevels(*lexicon, options, error));
    EXPECT_NE(error.find("ran out of wheels after 1 levels"), std::string::npos) << error;
    // The date range is checked before a wheel is taken, so this error comes instead of the one
    // about wheels.
    options.dailyFrom = "2028-02-30";
    EXPECT_FALSE(GenerateLevels(*lexicon, options, error));
    EXPECT_NE(error.find("2028-02-30"), std::string::npos) << error;
}

}  // namespace
