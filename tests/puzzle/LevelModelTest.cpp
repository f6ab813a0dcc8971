/*
 * Checks the level model from text to lookup tables: LevelText parses, validates and writes
 * levels, LevelCells turns a word into board cells, and LevelTables indexes levels by number, day
 * and stage. kExample is the common valid input; several tests read it as it is, and the layout
 * test breaks it one field at a time. Rejected text must give an absent result and one log line,
 * so those tests install a log capture before they parse.
 */
#include <gtest/gtest.h>
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include <functional>

#include "puzzle/LevelCells.h"
#include "puzzle/LevelTables.h"
#include "puzzle/LevelText.h"
#include "tests/puzzle/LogCapture.h"

namespace {

// The words fill the board to its limits: "late" takes columns 0 to 3 of row 0, and "tea" runs
// down from (2,0) through (2,1) to (3,2) in the last row. One column or row fewer makes the level
// invalid, which the layout test relies on.
constexpr const char* kExample = R"([{"width":4,"height":3,"letters":"ETAL","level":1,"stage":1,
  "levelInStage":1,"isHardLevel":false,"maxConnection2Cnt":1,"maxConnection3Cnt":0,
  "connection2":[{"coins":10,"x":2,"y":0}],"connection3":[],
  "words":[{"word":"late","x":0,"y":0,"direction":0,"visible_list":[1]},
           {"word":"tea","x":2,"y":0,"direction":5,"visible_list":[]}],
  "extraWords":["tale","teal","eat","ate"],"date":"","bDailyPuzzle":false}])";

// Leaves the board size and words unset, so the result suits the table functions but would not
// pass the parser unless the caller adds them.
GameLevel MakeLevel(int32_t number, int32_t stage, std::string letters, std::string date = "") {
    GameLevel level;
    level.level = number;
    level.stage = stage;
    level.letters = std::move(letters);
    level.date = std::move(date);
    // Has to read level.date and not the parameter, whose content was moved away on the line
    // before.
    level.bDailyPuzzle = !level.date.empty();
    return level;
}

TEST(LevelText, ParsesEveryFieldOfTheExample) {
    auto levels = LevelText::Parse(kExample);
    ASSERT_TRUE(levels);
    ASSERT_EQ(levels->size(), 1u);
    const GameLevel& l = levels->front();
    EXPECT_EQ(l.width, 4);
    EXPECT_EQ(l.height, 3);
    EXPECT_EQ(l.letters, "ETAL");
    EXPECT_EQ(l.maxConnection2Cnt, 1);
    ASSERT_EQ(l.connection2.size(), 1u);
    EXPECT_EQ(l.connection2[0], (WordConnect{10, 2, 0}));
    EXPECT_TRUE(l.connection3.empty());
    ASSERT_EQ(l.words.size(), 2u);
    EXPECT_EQ(l.words[0].visible_list, std::vector<int32_t>{1});
    EXPECT_EQ(l.words[1].word, "tea");
    EXPECT_EQ(l.words[1].direction, 5);
    EXPECT_EQ(l.extraWords, (std::vector<std::string>{"tale", "teal", "eat", "ate"}));
    EXPECT_FALSE(l.bDailyPuzzle);
}

TEST(LevelText, WriteThenParseGivesTheSameLevelsWithKeysInDeclarationOrder) {
    GameLevel daily = MakeLevel(2, 1, "ÆBLE", "2027-01-09");
    daily.width = 3;
    daily.height = 4;
    // Four letters rising from (0,3) pass (1,2) and (1,1) and end at (2,0), which just fits the
    // 3x4 board set above. A longer word or a smaller board would make the parse below fail.
    daily.words.push_back({"æble", 0, 3, WordStruct::kRising, {2, 3}});
    daily.connection3.push_back({5, 1, 0});
    daily.extraWords = {"øl"};
    auto levels = *LevelText::Parse(kExample);
    levels.push_back(daily);

    const std::string text = LevelText::Write(levels);
    EXPECT_EQ(LevelText::Parse(text), levels);

    const std::string one = LevelText::WriteLevel(daily);
    // Starting at 0 works for the first key too, because the opening brace holds position 0 and
    // "width" can only come after it.
    size_t last = 0;
    for (const char* key :
         {"\"width\"", "\"height\"", "\"letters\"", "\"level\"", "\"stage\"", "\"levelInStage\"",
          "\"isHardLevel\"", "\"maxConnection2Cnt\"", "\"maxConnection3Cnt\"", "\"connection2\"",
          "\"connection3\"", "\"words\"", "\"extraWords\"", "\"date\"", "\"bDailyPuzzle\""}) {
        // The quotes belong to the search text, so "level" does not match inside "levelInStage",
        // nor "word" inside "words".
        const size_t at = one.find(key);
        ASSERT_NE(at, std::string::npos) << key;
        EXPECT_GT(at, last) << key;
        last = at;
    }
    EXPECT_NE(one.find(R"({"word":"æble","x":0,"y":3,"direction":4,"visible_list":[2,3]})"),
              std::string::npos);
    // Empty lists are written as [] and not left out. Writing does not check the layout, so even a
    // level without words produces text.
    EXPECT_NE(LevelText::WriteLevel(GameLevel{}).find(R"("connection2":[],"connection3":[])"),
              std::string::npos);
}

TEST(LevelText, MalformedTextIsAbsentWithOneDebugLine) {
    // The buffer keeps 16 lines, enough for the 15 cases and the ParseLevel call after them. Once
    // it is full its size stops growing, so a 17th case would fail the count below unless the
    // buffer is enlarged.
    auto sink = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(16);
    auto previous = spdlog::default_logger();
    auto logger = std::make_shared<spdlog::logger>("capture", sink);
    // The logger's default level is info, which would drop the debug lines that this test counts.
    logger->set_level(spdlog::level::debug);
    spdlog::set_default_logger(logger);

    // Numbers must be whole and fit the field: 4.5 is not cut to 4, and 4294967296, which is 2 to
    // the power 32, must not wrap to 0. A 0 is not accepted as a boolean, nor null as a number.
    // Text after the closing bracket and bytes that are not UTF-8 also spoil the whole input.
    const char* cases[] = {
        "",
        "   ",
        "{}",
        "[1]",
        R"([{"width":"4"}])",
        R"([{"width":4.5}])",
        R"([{"level":4294967296}])",
        R"([{"isHardLevel":0}])",
        R"([{"words":[{"word":7}]}])",
        R"([{"words":{}}])",
        R"([{"connection2":[{"coins":null}]}])",
        R"([{"extraWords":["a",]}])",
        R"([{"width":4})",
        R"([{"width":4}] [])",
        "[{\"letters\":\"\xff\xfe\"}]",
    };
    for (const char* text : cases) {
        const size_t before = sink->last_raw().size();
        EXPECT_FALSE(LevelText::Parse(text)) << text;
        EXPECT_EQ(sink->last_raw().size(), before + 1) << text;
    }
    // ParseLevel expects a single object, so the empty array that Parse accepts is malformed here.
    EXPECT_FALSE(LevelText::ParseLevel("[]"));
    // The default logger is global to the process; without this, later tests would go on logging
    // into the local sink.
    spdlog::set_default_logger(previous);
}

// An unknown key is skipped with everything nested in it, and missing keys keep the defaults of
// GameLevel. Size and one word are still given because the layout check needs them: "ab" exactly
// fills the 2x1 board.
TEST(LevelText, UnknownAndMissingKeysAreTolerated) {
    auto levels = LevelText::Parse(
        R"([{"level":3,"width":2,"height":1,"colour":{"r":[1,2]},"words":[{"word":"ab"}]}])");
    ASSERT_TRUE(levels);
    ASSERT_EQ(levels->size(), 1u);
    GameLevel expected;
    expected.level = 3;
    expected.width = 2;
    expected.height = 1;
    expected.words.push_back({"ab", 0, 0, WordStruct::kHorizontal, {}});
    EXPECT_EQ((*levels)[0], expected);
    // An empty list is a valid set with no levels, which differs from the absent result of
    // malformed text.
    EXPECT_EQ(LevelText::Parse("[]")->size(), 0u);
}

TEST(LevelText, ALevelTheBoardCannotLayOutIsMalformed) {
    using Json = nlohmann::json;
    const Json example = Json::parse(kExample).at(0);
    struct Case {
        const char* what;
        std::function<void(Json&)> change;
    };
    // Each change breaks one rule in an otherwise valid level. With width 3 the last letter of
    // "late" in column 3 falls off, with height 2 "tea" loses its cell in row 2, and direction 4
    // sends "tea" from row 0 up to row -1.
    const Case cases[] = {
        {"no columns", [](Json& l) { l["width"] = 0; }},
        {"no rows", [](Json& l) { l["height"] = 0; }},
        {"negative width", [](Json& l) { l["width"] = -4; }},
        {"a column past the cell keys", [](Json& l) { l["width"] = 101; }},
        {"rows no screen shows", [](Json& l) { l["height"] = 101; }},
        {"no answers", [](Json& l) { l["words"] = Json::array(); }},
        {"missing size and words", [](Json& l) { l = Json::object(); }},
        {"an empty answer", [](Json& l) { l["words"][1]["word"] = ""; }},
        {"an unknown direction", [](Json& l) { l["words"][1]["direction"] = 3; }},
        {"past the right edge", [](Json& l) { l["width"] = 3; }},
        {"below the last row", [](Json& l) { l["height"] = 2; }},
        {"above the first row", [](Json& l) { l["words"][1]["direction"] = 4; }},
        {"left of the first column", [](Json& l) { l["words"][0]["x"] = -1; }},
    };
    LogCapture log;
    for (const Case& c : cases) {
        // A fresh copy for each case keeps the changes from piling up, so a rejection comes from
        // this case alone.
        Json level = example;
        c.change(level);
        const std::size_t before = log.Lines().size();
        EXPECT_FALSE(LevelText::Parse(Json::array({level}).dump())) << c.what;
        EXPECT_FALSE(LevelText::ParseLevel(level.dump())) << c.what;
        EXPECT_EQ(log.Lines().size(), before + 2) << c.what << ": one line for each read";
    }
    // This line comes from the first case, where only the width was set to 0 and the height stayed
    // 3.
    EXPECT_TRUE(log.Contains("level 1 cannot be laid out: the board is 0x3"));
    // The largest board still lays out; the example as given does too.
    Json largest = example;
    // Columns 0 to 99 are the most that cell keys can tell apart: a key is row * 100 + column, so
    // column 100 of row 0 would share the key 100 with column 0 of row 1.
    largest["width"] = 100;
    largest["height"] = 100;
    EXPECT_TRUE(LevelText::Parse(Json::array({largest}).dump()));
    EXPECT_TRUE(LevelText::ParseLevel(example.dump()));
}

// Direction 0 stays in its row, 5 goes down and 4 goes up. A diagonal step keeps the column when
// it leaves an even row and adds one when it leaves an odd row. So "tea" from (2,0) goes to (2,1)
// and (3,2), but from (2,1) it goes to (3,2) and (3,3).
TEST(LevelCells, LettersFollowTheThreeDirectionsWithTheStartRowParity) {
    struct Case {
        WordStruct word;
        std::vector<CellPos> cells;
    };
    const Case cases[] = {
        {{"late", 0, 0, 0, {}}, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
        {{"tea", 2, 0, 5, {}}, {{2, 0}, {2, 1}, {3, 2}}},
        {{"tea", 2, 1, 5, {}}, {{2, 1}, {3, 2}, {3, 3}}},
        {{"word", 0, 3, 4, {}}, {{0, 3}, {1, 2}, {1, 1}, {2, 0}}},
        {{"ord", 0, 2, 4, {}}, {{0, 2}, {0, 1}, {1, 0}}},
        {{"æøå", 5, 4, 0, {}}, {{5, 4}, {6, 4}, {7, 4}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LevelCells::WordCells(c.word), c.cells) << c.word.word << " " << c.word.y;
    }
    EXPECT_EQ(LevelCells::CellKey(7, 3), 307);
}

// Cells are counted in characters and not bytes: "ÆBLE" takes five bytes in UTF-8 but four cells.
// A byte that is not valid UTF-8 still takes one cell, and an empty word takes none.
TEST(LevelCells, OneCellPerCharacterEvenForBrokenText) {
    EXPECT_EQ(LevelCells::WordCells({"ÆBLE", 0, 0, 0, {}}).size(), 4u);
    EXPECT_EQ(LevelCells::WordCells({"a\xff", 0, 0, 0, {}}).size(), 2u);
    EXPECT_TRUE(LevelCells::WordCells({"", 3, 3, 5, {}}).empty());
}

// Levels are keyed by their number, so the second level 7 replaces the first.
TEST(LevelTables, RegularTableKeepsTheLaterDuplicate) {
    std::vector<GameLevel> list = {MakeLevel(6, 1, "ABC"), MakeLevel(7, 1, "ABCD"),
                                   MakeLevel(7, 1, "WXYZ")};
    const LevelTable table = LevelTables::convertLevelListToDic(list);
    EXPECT_EQ(table.size(), 2u);
    EXPECT_EQ(table.at(7).letters, "WXYZ");
}

// Empty text means nothing to do and leaves the table alone, while malformed text clears it. A
// caller that wants to keep its old levels after a failure has to hold its own copy.
TEST(LevelTables, FormatGamelevelDicSkipsEmptyAndEmptiesOnFailure) {
    LevelTable table = {{1, MakeLevel(1, 1, "AB")}};
    EXPECT_EQ(LevelTables::FormatGamelevelDic("", table), LevelTables::FormatResult::Skipped);
    EXPECT_EQ(table.size(), 1u);
    EXPECT_EQ(LevelTables::FormatGamelevelDic("[{", table), LevelTables::FormatResult::Failed);
    EXPECT_TRUE(table.empty());
    EXPECT_EQ(LevelTables::FormatGamelevelDic(kExample, table), LevelTables::FormatResult::Parsed);
    EXPECT_EQ(table.at(1).letters, "ETAL");
}

// The key needs three parts split by hyphens; month and day are padded to two digits, so
// "2018-1-2" becomes "2018-01-02". Further parts are ignored, and a date with fewer gives no key.
TEST(LevelTables, DailyDateKeys) {
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"2018-12-31", "2018-12-31"}, {"2018-1-2", "2018-01-02"}, {"2018-3-5-x", "2018-03-05"},
        {"2018-1", std::nullopt},     {"20180102", std::nullopt}, {"", std::nullopt},
    };
    for (const auto& [date, key] : cases) {
        EXPECT_EQ(LevelTables::getDailyDateString(date), key) << date;
    }
}

// The opposite of the regular table: the first level of a day wins. "2018-3-5" and "2018-03-05"
// give the same key, so SECOND is dropped, and UNDATED has no key at all. The stored level keeps
// its date as written, so look it up by key and not by that field.
TEST(LevelTables, DailyTableKeepsTheFirstLevelOfADay) {
    EXPECT_FALSE(LevelTables::convertToDailyDic(std::nullopt));
    std::vector<GameLevel> list = {
        MakeLevel(1, 1, "FIRST", "2018-3-5"), MakeLevel(2, 1, "SECOND", "2018-03-05"),
        MakeLevel(3, 1, "UNDATED", "2018"), MakeLevel(4, 1, "OTHER", "2018-03-06")};
    const auto table = LevelTables::convertToDailyDic(list);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->size(), 2u);
    EXPECT_EQ(table->at("2018-03-05").letters, "FIRST");
    EXPECT_EQ(table->at("2018-03-05").date, "2018-3-5");
}

TEST(LevelTables, StageTablesHoldTheHighestLevelAndLargestWheelOfEachStage) {
    // Old entries show that both tables are cleared first, even when there are no levels to add.
    StageTable levelDic = {{9, 9}};
    StageTable wordNumDic = {{9, 9}};
    LevelTables::FormatStageLevelStruct({}, levelDic, wordNumDic);
    EXPECT_TRUE(levelDic.empty());
    EXPECT_TRUE(wordNumDic.empty());

    const LevelTable table =
        LevelTables::convertLevelListToDic({MakeLevel(1, 1, "ÆBLØ"), MakeLevel(2, 1, "ABC"),
                                            MakeLevel(3, 2, "ABCDE"), MakeLevel(4, 2, "ABCD")});
    LevelTables::FormatStageLevelStruct(table, levelDic, wordNumDic);
    // The two values of a stage may come from different levels: stage 2 takes 4 as its highest
    // level but 5 letters from level 3. "ÆBLØ" counts as 4 characters although it has 6 bytes.
    EXPECT_EQ(levelDic, (StageTable{{1, 2}, {2, 4}}));
    EXPECT_EQ(wordNumDic, (StageTable{{1, 4}, {2, 5}}));
}

TEST(GameLevel, ChangingACloneLeavesTheOriginal) {
    const GameLevel original = LevelText::Parse(kExample)->front();
    GameLevel copy = original.Clone();
    EXPECT_EQ(copy, original);
    copy.words.push_back({"ate", 0, 2, 0, {}});
    // Changes a list nested inside a word, which a copy sharing its inner lists with the original
    // would not survive.
    copy.words[0].visible_list.push_back(2);
    copy.extraWords.clear();
    copy.connection2[0].coins = 99;
    EXPECT_EQ(original.words.size(), 2u);
    EXPECT_EQ(original.words[0].visible_list, std::vector<int32_t>{1});
    EXPECT_EQ(original.extraWords.size(), 4u);
    EXPECT_EQ(original.connection2[0].coins, 10);
}

}  // namespace
