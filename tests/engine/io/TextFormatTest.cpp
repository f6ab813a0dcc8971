#include "engine/io/TextFormat.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* text;
    std::initializer_list<std::string_view> args;
    const char* expected;
};

TEST(TextFormatTest, FillsNumberedMarksAndLeavesEverythingElse) {
    const Case cases[] = {
        {"Collect {0} gold flowers", {"30"}, "Collect 30 gold flowers"},
        {"{0} ready {1}", {"\u2728", "!"}, "\u2728 ready !"},
        {"{1} before {0}, {1} again", {"a", "b"}, "b before a, b again"},
        {"<color=#ce3702>{0}</color>", {"ÆBLE"}, "<color=#ce3702>ÆBLE</color>"},
        // An argument that looks like a mark is copied, not filled again.
        {"{0}{1}", {"{1}", "x"}, "{1}x"},
        // Malformed and unfilled marks stay as written.
        {"{2} {} {x} { {0", {"a"}, "{2} {} {x} { {0"},
        {"{99999999999999999999}", {"a"}, "{99999999999999999999}"},
        {"no marks", {}, "no marks"},
        {"", {"a"}, ""},
        {"trailing {", {"a"}, "trailing {"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::FormatText(c.text, c.args), c.expected) << c.text;
    }
}

}  // namespace
