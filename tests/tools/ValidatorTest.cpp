/*
 * Feeds the level validator JSON texts and checks which rules it reports. The tests start from one
 * valid level, copied into a set by RegularSet or by the daily helper, then break a detail or
 * switch on an option and look for the rule's name among the issues. A change to the base level
 * therefore affects nearly all the expectations here, including the counts in the reports.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>

#include "tools/levels/Validator.h"

namespace {

using nlohmann::ordered_json;
using wordtool::levels::SetReport;
using wordtool::levels::ShareHalf;
using wordtool::levels::ValidateLevelSet;
using wordtool::levels::ValidateOptions;
using wordtool::levels::ValidationIssue;

// DATE on the wheel TEDA: ate, eat and date cross at (1,2), ate and tea at (3,2).
constexpr const char* kLevel = R"({"width":4,"height":4,"letters":"TEDA","level":1,"stage":1,
  "levelInStage":1,"isHardLevel":false,"maxConnection2Cnt":1,"maxConnection3Cnt":1,
  "connection2":[{"coins":10,"x":3,"y":2}],"connection3":[{"coins":20,"x":1,"y":2}],
  "words":[{"word":"ate","x":1,"y":2,"direction":0,"visible_list":[]},
           {"word":"eat","x":0,"y":1,"direction":5,"visible_list":[]},
           {"word":"tea","x":2,"y":3,"direction":4,"visible_list":[]},
           {"word":"date","x":0,"y":3,"direction":4,"visible_list":[1]}],
  "extraWords":["eta","tad"],"date":"","bDailyPuzzle":false})";

// A regular set of copies of the level, in stages of ten (the last may be
// longer).
ordered_json RegularSet(int count = 10) {
    ordered_json set = ordered_json::array();
    for (int i = 1; i <= count; ++i) {
        ordered_json level = ordered_json::parse(kLevel);
        // Stages are counted from 0 here, and the cap folds a remainder into the last full stage:
        // with 21 levels, level 21 gets min(2, 1) = 1 and becomes number 11 of stage 2. Counts
        // below ten would give stage 0, so callers pass ten or more.
        const int stage = std::min((i - 1) / 10, count / 10 - 1);
        level["level"] = i;
        level["stage"] = stage + 1;
        level["levelInStage"] = i - 10 * stage;
        set.push_back(level);
    }
    return set;
}

// An answer without shown letters, in the same form as the words of kLevel. Callers must widen or
// heighten the level themselves where the new word would leave the board.
ordered_json Word(const char* word, int x, int y, int direction) {
    return {{"word", word},
            {"x", x},
            {"y", y},
            {"direction", direction},
            {"visible_list", ordered_json::array()}};
}

// Tells only whether the rule is among the issues; others may be there too, since one broken
// detail can offend several rules.
bool HasRule(const std::vector<ValidationIssue>& issues, const std::string& rule) {
    for (const auto& issue : issues) {
        if (issue.rule == rule) {
            return true;
        }
    }
    return false;
}

// One line per issue, for the failure messages.
std::string Describe(const std::vector<ValidationIssue>& issues) {
    std::string out;
    for (const auto& issue : issues) {
        out += std::to_string(issue.level) + " " + issue.rule + ": " + issue.message + "\n";
    }
    return out;
}

TEST(Validator, AcceptsAWellFormedSet) {
    const auto issues = ValidateLevelSet(RegularSet().dump(), {});
    EXPECT_TRUE(issues.empty()) << Describe(issues);
}

TEST(Validator, CatchesEachBrokenLevelByItsRule) {
    struct Case {
        const char* rule;
        // The second argument is the set's own first level. A change that adds to the set may move
        // its levels in memory, so a case should use either the set or the level after such a
        // change, not both.
        std::function<void(ordered_json& set, ordered_json& first)> breakIt;
    };
    // Each entry makes one kind of damage and names the rule that must notice it. For example,
    // 4294967296 is 2 to the power 32 and does not fit a 32-bit level number, "edt" puts a d where
    // the words crossing it have an a, and "aye" needs a y that the wheel lacks. Dropping one word
    // leaves three answers on a four-letter wheel.
    const Case cases[] = {
        {"keys", [](auto&, auto& l) { l.erase("date"); }},
        {"keys", [](auto&, auto& l) { l["colour"] = 1; }},
        {"keys", [](auto&, auto& l) { l["words"][0].erase("visible_list"); }},
        {"types", [](auto&, auto& l) { l["width"] = "4"; }},
        {"types", [](auto&, auto& l) { l["words"][0]["x"] = 1.5; }},
        {"types", [](auto&, auto& l) { l["connection2"][0]["coins"] = nullptr; }},
        {"types", [](auto&, auto& l) { l["level"] = 4294967296LL; }},
        {"types", [](auto& s, auto&) { s.push_back(7); }},
        {"direction", [](auto&, auto& l) { l["words"][0]["direction"] = 3; }},
        {"inside", [](auto&, auto& l) { l["width"] = 3; }},
        {"tight", [](auto&, auto& l) { l["width"] = 5; }},
        {"tight", [](auto&, auto& l) { l["height"] = 5; }},
        {"crossing-letter", [](auto&, auto& l) { l["words"][1]["word"] = "edt"; }},
        {"same-direction", [](auto&, auto& l) { l["words"].push_back(Word("tea", 0, 2, 0)); }},
        {"line-end",
         [](auto&, auto& l) {
             // The word ate fills x 1 to 3 of row 2, so a word starting at x 4 in the same row
             // runs straight on from its end. Width 7 just holds x 4 to 6, which keeps the case
             // from being about the board's size.
             l["words"].push_back(Word("eat", 4, 2, 0));
             l["width"] = 7;
         }},
        {"connected",
         [](auto&, auto& l) {
             // Row 5 lies two rows below the old board of height 4, so the new word touches no
             // other; height 6 makes room for it.
             l["words"].push_back(Word("tea", 0, 5, 0));
             l["height"] = 6;
         }},
        {"spellable", [](auto&, auto& l) { l["words"][0]["word"] = "aye"; }},
        {"word", [](auto&, auto& l) { l["words"][0]["word"] = "ATE"; }},
        {"visible-list", [](auto&, auto& l) { l["words"][3]["visible_list"] = {0}; }},
        {"letters", [](auto&, auto& l) { l["letters"] = "teda"; }},
        {"letters", [](auto&, auto& l) { l["letters"] = "TEDAEDATE"; }},
        {"answer-count", [](auto&, auto& l) { l["words"].erase(2); }},
        {"duplicate-answer", [](auto&, auto& l) { l["words"][2]["word"] = "ate"; }},
        {"extra-spellable", [](auto&, auto& l) { l["extraWords"].push_back("zed"); }},
        {"extra-answer", [](auto&, auto& l) { l["extraWords"].push_back("eat"); }},
        {"extra-length", [](auto&, auto& l) { l["extraWords"].push_back("at"); }},
        {"extra-case", [](auto&, auto& l) { l["extraWords"].push_back("Tad"); }},
        {"extra-duplicate", [](auto&, auto& l) { l["extraWords"].push_back("eta"); }},
        {"connection2", [](auto&, auto& l) { l["connection2"] = ordered_json::array(); }},
        {"connection2",
         [](auto&, auto& l) {
             // A well-formed entry, but (0,1) is only the start of eat and not a crossing.
             l["connection2"].push_back({{"coins", 10}, {"x", 0}, {"y", 1}});
         }},
        {"connection2", [](auto&, auto& l) { l["connection2"][0]["coins"] = 0; }},
        {"connection3", [](auto&, auto& l) { l["connection3"][0]["x"] = 3; }},
        {"max-counts", [](auto&, auto& l) { l["maxConnection3Cnt"] = 2; }},
        {"level-number", [](auto& s, auto&) { s[4]["level"] = 7; }},
        {"stage",
         [](auto& s, auto&) {
             // The numbering within the stage restarts properly, so the fault lies in the jump
             // from stage 1 to stage 3.
             s[9]["stage"] = 3;
             s[9]["levelInStage"] = 1;
         }},
        {"stage", [](auto& s, auto&) { s[5]["levelInStage"] = 9; }},
        {"stage", [](auto& s, auto&) { s.erase(9); }},
        {"date", [](auto&, auto& l) { l["date"] = "2027-01-01"; }},
        {"date", [](auto&, auto& l) { l["bDailyPuzzle"] = true; }},
    };
    for (const auto& c : cases) {
        // A fresh set for each case, so that damage from one does not carry over to the next.
        ordered_json set = RegularSet();
        c.breakIt(set, set[0]);
        const auto issues = ValidateLevelSet(set.dump(), {});
        EXPECT_TRUE(HasRule(issues, c.rule)) << c.rule << " not caught in\n"
                                             << set[0].dump() << "\n"
                                             << Describe(issues);
    }
}

TEST(Validator, TextsThatAreNoLevelSetAreRejectedAsAWhole) {
    // In turn: no text, an object instead of an array, a cut-off array, and an array with
    // something after it.
    for (const char* text : {"", "{}", "[1,", "[{\"width\":4}] x"}) {
        const auto issues = ValidateLevelSet(text, {});
        // One issue for the whole text, with no further ones about its levels. The assertion also
        // guards the index below.
        ASSERT_EQ(issues.size(), 1u) << text;
        EXPECT_EQ(issues[0].rule, "json");
    }
}

TEST(Validator, DailySetsNeedPaddedOrderedDatesAndDistinctWheels) {
    // Builds one level per pair of date and wheel, numbered from 1 and all in stage 1, and returns
    // the issues found. The answers stay those of kLevel, so the wheels passed in must be
    // rearrangements of its letters.
    auto daily = [](std::vector<std::pair<const char*, const char*>> days) {
        ordered_json set = ordered_json::array();
        int number = 0;
        for (const auto& [date, letters] : days) {
            ordered_json level = ordered_json::parse(kLevel);
            level["level"] = ++number;
            level["levelInStage"] = number;
            level["date"] = date;
            level["letters"] = letters;
            level["bDailyPuzzle"] = true;
            set.push_back(level);
        }
        return ValidateLevelSet(set.dump(), {});
    };
    // DATE is TEDA in another order, and two days with the same letters and answers count as
    // duplicates although the wheels are written differently.
    auto good = daily({{"2027-01-05", "TEDA"}, {"2027-01-06", "DATE"}});
    EXPECT_TRUE(HasRule(good, "duplicate-day")) << Describe(good);
    good = daily({{"2027-01-05", "TEDA"}});
    EXPECT_TRUE(good.empty()) << Describe(good);
    // In turn: a month without padding, a day that February does not have, no date on a daily
    // level, and text after a complete date.
    for (const char* date : {"2027-1-05", "2027-02-30", "", "2027-01-05-1"}) {
        EXPECT_TRUE(HasRule(daily({{date, "TEDA"}}), "date")) << date;
    }
}

TEST(Validator, LanguageChecksCatchBlocklistedWords) {
    ValidateOptions options;
    // tad is one of the level's extra words and date one of its answers, so both lists are
    // covered.
    options.blocklist = {U"tad"};
    EXPECT_TRUE(HasRule(ValidateLevelSet(RegularSet().dump(), options), "blocklist"));
    options.blocklist = {U"date"};
    EXPECT_TRUE(HasRule(ValidateLevelSet(RegularSet().dump(), options), "blocklist"));
}

TEST(Validator, ASecondListMustConfirmNearlyAllAnswersAndExtras) {
    ValidateOptions options;
    options.confirmed = std::set<std::u32string>{U"ate", U"eat", U"tea", U"date", U"eta"};
    SetReport report;
    auto issues = ValidateLevelSet(RegularSet().dump(), options, &report);
    // Ten copies of the level with four answers and two extra words each make 40 and 20; the same
    // word counts again in each level.
    EXPECT_EQ(report.answers.words, 40);
    EXPECT_EQ(report.answers.confirmed, 40);
    EXPECT_EQ(report.extras.words, 20);
    EXPECT_EQ(report.extras.confirmed, 10);  // "tad" is unconfirmed
    // Half of the extras are unconfirmed, yet this gives a single issue for the set and not one
    // for each word.
    ASSERT_EQ(issues.size(), 1u) << Describe(issues);
    EXPECT_EQ(issues[0].rule, "second-list");
    options.confirmed->insert(U"tad");
    issues = ValidateLevelSet(RegularSet().dump(), options, &report);
    EXPECT_TRUE(issues.empty()) << Describe(issues);
}

TEST(Validator, HalfTheAnswersCountsAgainstTheShorterList) {
    using Words = std::set<std::u32string>;
    struct Case {
        Words a, b;
        bool shared;
    };
    // The first pair shares two of four words, which is enough; the second shares one of four. In
    // the third, one shared word is half of the shorter list of two, though only a sixth of the
    // longer. Two empty lists share nothing and do not count as alike.
    const Case cases[] = {
        {{U"are", U"ear", U"era", U"year"}, {U"are", U"ear", U"ray", U"yea"}, true},
        {{U"are", U"ear", U"era", U"year"}, {U"are", U"art", U"rat", U"tar"}, false},
        {{U"are", U"ear"}, {U"are", U"art", U"rat", U"tar", U"tear", U"rate"}, true},
        {{}, {}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ShareHalf(c.a, c.b), c.shared);
        // Swapping the lists must not change the result.
        EXPECT_EQ(ShareHalf(c.b, c.a), c.shared);
    }
}

TEST(Validator, NeighbouringLevelsDifferAndWheelsGrowEarly) {
    ValidateOptions options;
    options.variety = true;
    SetReport report;
    auto issues = ValidateLevelSet(RegularSet().dump(), options, &report);
    EXPECT_TRUE(HasRule(issues, "repeat-letters")) << Describe(issues);
    EXPECT_TRUE(HasRule(issues, "repeat-answers")) << Describe(issues);
    EXPECT_FALSE(HasRule(issues, "wheel-growth")) << "ten levels are too few to tell";
    // All levels are copies, so the nearest repeat is the very next level.
    EXPECT_EQ(report.closestSameLetters, 1);
    EXPECT_EQ(report.closestSameAnswers, 1);
    // Zero here stands for a set without a five-letter wheel.
    EXPECT_EQ(report.firstFiveLetters, 0);

    // Twenty-one four-letter wheels: none of five by level 15, a fourth after 20.
    issues = ValidateLevelSet(RegularSet(21).dump(), options, &report);
    int growth = 0;
    for (const auto& issue : issues) {
        growth += issue.rule == "wheel-growth" ? 1 : 0;
    }
    EXPECT_EQ(growth, 2) << Describe(issues);
    // The same set passes with default options: the variety rules apply only on request, and a
    // last stage of eleven levels is accepted.
    EXPECT_TRUE(ValidateLevelSet(RegularSet(21).dump(), {}).empty());
}

}  // namespace
