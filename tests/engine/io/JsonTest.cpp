/*
 * Checks JSON parsing, typed reading and writing through two sample records. Text goes through
 * json::Parse to a document, JsonReader turns that into a record by calling its FromJson, and
 * ToJson with json::Dump goes the other way. Reading is lenient about fields, which fall back to
 * defaults, while malformed text is reported as a failed parse with a message.
 */
#include "engine/io/Json.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

struct Point {
    int col = 0;
    int row = 0;

    // The braces fill members by position, so the reads must stay in the order col, row.
    static Point FromJson(const JsonReader& r) { return {r.Int("col"), r.Int("row")}; }
    OrderedJson ToJson() const {
        OrderedJson j;
        j["col"] = col;
        j["row"] = row;
        return j;
    }
};

struct Record {
    int level = 0;
    float scale = 0;
    std::string name;
    bool daily = false;
    std::vector<int> coins;
    std::vector<std::string> words;
    Point start;
    std::vector<Point> path;

    static Record FromJson(const JsonReader& r) {
        // Positional as well: adding or moving a member of Record means changing this list in
        // step. Get covers the lists and the nested Point, whose own FromJson is used.
        return {r.Int("level"),
                r.Float("scale"),
                r.String("name"),
                r.Bool("daily"),
                r.Get<std::vector<int>>("coins"),
                r.Get<std::vector<std::string>>("words"),
                r.Get<Point>("start"),
                r.Get<std::vector<Point>>("path")};
    }
    OrderedJson ToJson() const {
        // Assignment order here is the order of the fields in the output, which a later test
        // compares as exact text.
        OrderedJson j;
        j["level"] = level;
        j["scale"] = scale;
        j["name"] = name;
        j["daily"] = daily;
        j["coins"] = coins;
        j["words"] = words;
        j["start"] = start.ToJson();
        j["path"] = json::ToJsonList(path);
        return j;
    }
};

// A parse failure is recorded without stopping the test, and a default Record is returned so the
// caller's checks can still run.
Record ReadRecord(std::string_view text) {
    const auto doc = json::Parse(text);
    EXPECT_TRUE(doc.has_value()) << text;
    return doc ? JsonReader(*doc).As<Record>() : Record{};
}

TEST(Json, ReadsRecordsByFieldName) {
    // The fields come in another order than the members, and an unknown one is present; neither
    // matters. The second path entry lacks col, which reads as 0.
    const Record r = ReadRecord(R"({"name":"ÆBLE","level":7,"scale":1.5,"daily":true,
        "coins":[1,2],"words":["a","b"],"start":{"col":3,"row":4},
        "path":[{"col":1,"row":2},{"row":9}],"extra":{"ignored":1}})");
    EXPECT_EQ(r.level, 7);
    EXPECT_FLOAT_EQ(r.scale, 1.5f);
    EXPECT_EQ(r.name, "ÆBLE");
    EXPECT_TRUE(r.daily);
    EXPECT_EQ(r.coins, (std::vector<int>{1, 2}));
    EXPECT_EQ(r.words, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(r.start.col, 3);
    EXPECT_EQ(r.start.row, 4);
    ASSERT_EQ(r.path.size(), 2u);
    EXPECT_EQ(r.path[1].col, 0);
    EXPECT_EQ(r.path[1].row, 9);
}

TEST(Json, MissingOrWrongTypedFieldsLeaveDefaults) {
    // All of these are valid JSON with the wrong shape: missing fields, other types, nulls, a
    // number far beyond int, and roots that are not objects. Strings are not parsed as numbers,
    // and 1 is not taken as true.
    const std::vector<std::string> texts = {
        "{}",
        R"({"level":"7","scale":"x","name":5,"daily":1,"coins":{},"words":"ab","start":[1],
            "path":7})",
        R"({"level":null,"scale":null,"name":null,"daily":null,"coins":null,"words":null,
            "start":null,"path":null})",
        R"({"level":1e300,"scale":true,"name":[],"daily":"true","coins":"1","start":"p"})",
        "[1,2,3]",
        "42",
    };
    for (const std::string& text : texts) {
        const Record r = ReadRecord(text);
        EXPECT_EQ(r.level, 0) << text;
        EXPECT_EQ(r.scale, 0.0f) << text;
        EXPECT_EQ(r.name, "") << text;
        EXPECT_FALSE(r.daily) << text;
        EXPECT_TRUE(r.coins.empty()) << text;
        EXPECT_TRUE(r.words.empty()) << text;
        EXPECT_EQ(r.start.col, 0) << text;
        EXPECT_TRUE(r.path.empty()) << text;
    }
}

TEST(Json, NumbersConvertOnlyWhenTheyFit) {
    const auto doc = json::Parse(R"({"big":4294967296,"whole":3.0,"cut":2.9,"neg":-5,
        "list":[1,"x",3]})");
    ASSERT_TRUE(doc);
    const JsonReader r(*doc);
    // 4294967296 is two to the 32nd, too large for int, so it gives the default 0 and is not
    // wrapped, yet it fits Int64. Fractions are cut toward zero, 2.9 to 2, and -5 does not fit
    // unsigned.
    EXPECT_EQ(r.Int("big"), 0);
    EXPECT_EQ(r.Int64("big"), 4294967296);
    EXPECT_EQ(r.Int("whole"), 3);
    EXPECT_EQ(r.Int("cut"), 2);
    EXPECT_EQ(r.Int("neg"), -5);
    EXPECT_EQ(r.Get<unsigned>("neg"), 0u);
    EXPECT_DOUBLE_EQ(r.Double("neg"), -5.0);
    // A wrong-typed element keeps its place as a default.
    EXPECT_EQ(r.Get<std::vector<int>>("list"), (std::vector<int>{1, 0, 3}));
}

TEST(Json, MalformedTextIsAnErrorValue) {
    // Covers empty and cut-off text, a missing value, a stray closing brace after a complete
    // object, and a byte that is not UTF-8.
    for (const std::string bad : {"", "{", R"({"a":})", "[1,2", "nul", "{\"a\":1}}", "\xFF"}) {
        std::string error;
        EXPECT_FALSE(json::Parse(bad, &error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
        EXPECT_FALSE(json::ParseOrdered(bad));
    }
}

TEST(Json, RefusesNestingDeepEnoughToExhaustTheStack) {
    // 100000 nested arrays must come back as an error that mentions depth, while 100 levels still
    // parse, so the limit lies somewhere between.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    std::string error;
    EXPECT_FALSE(json::Parse(deep, &error));
    EXPECT_NE(error.find("deep"), std::string::npos) << error;
    const std::string fine = std::string(100, '[') + std::string(100, ']');
    EXPECT_TRUE(json::Parse(fine));
}

TEST(Json, WritesFieldsInDeclarationOrder) {
    Record r;
    r.level = 3;
    r.name = "ØL";
    r.path = {{1, 2}};
    // An exact comparison: it fixes the field order, writes a whole float as 0.0 and keeps Ø as
    // UTF-8, not as an escape.
    EXPECT_EQ(json::Dump(r.ToJson()),
              R"({"level":3,"scale":0.0,"name":"ØL","daily":false,"coins":[],"words":[],)"
              R"("start":{"col":0,"row":0},"path":[{"col":1,"row":2}]})");
    const auto back = json::Parse(json::Dump(r.ToJson()));
    ASSERT_TRUE(back);
    EXPECT_EQ(JsonReader(*back).As<Record>().name, "ØL");
}

TEST(Json, DumpNeverThrowsOnInvalidUtf8) {
    OrderedJson j;
    j["bad"] = std::string("a\xFF");
    // The invalid byte FF is replaced by U+FFFD, which is EF BF BD in UTF-8; the valid "a" before
    // it stays.
    EXPECT_EQ(json::Dump(j), "{\"bad\":\"a\xEF\xBF\xBD\"}");
}

}  // namespace
}  // namespace engine
