// Shipped resource files with one value changed to a value of another type,
// each change in turn: a load either succeeds or fails with its own error
// (never another exception, never a crash), and a screen whose build failed
// leaves nothing that a lookup could hand out. Also built with the address
// and undefined-behaviour sanitizers by tests/asan/run.sh.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <set>
#include <string>
#include <vector>

#include "art/GameArt.h"
#include "engine/io/Resources.h"
#include "engine/ui/Clip.h"
#include "engine/ui/ScreenLoader.h"
#include "engine/ui/SpriteCatalog.h"
#include "tests/support/SceneDriver.h"

namespace engine {
namespace {

using nlohmann::json;

// A value of another type than `value`.
json Other(const json& value) {
    // Integers and floats count as one type here, since swapping one for the other might still be
    // a valid number. A "rate" of 3 therefore becomes the text "7", while the text "circle"
    // becomes the number 7.
    switch (value.type()) {
        case json::value_t::string:
            return 7;
        case json::value_t::boolean:
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
        case json::value_t::number_float:
            return "7";
        case json::value_t::array:
            return 7;
        case json::value_t::object:
            return "x";
        // Null ends up here and becomes an empty object.
        default:
            return json::object();
    }
}

// Walks depth first and records a container before its contents: {"a": [1, 2]} gives /a, /a/0 and
// /a/1. The root has an empty pointer and is left out, so the document as a whole is never
// replaced.
void CollectPointers(const json& value, const json::json_pointer& at,
                     std::vector<json::json_pointer>& out) {
    if (!at.empty()) {
        out.push_back(at);
    }
    if (value.is_object()) {
        for (const auto& [key, child] : value.items()) {
            CollectPointers(child, at / key, out);
        }
    } else if (value.is_array()) {
        for (std::size_t i = 0; i < value.size(); ++i) {
            CollectPointers(value[i], at / i, out);
        }
    }
}

// Holds the path of the replaced value, such as /children/0/name, so that a failure message can
// say which change caused it.
struct Change {
    std::string where;
    json document;
};

// Every copy of `document` with exactly one value (at any depth) replaced.
std::vector<Change> OneValueChanges(const json& document) {
    // The pointers come from the untouched document, and each is applied to a new copy, so changes
    // never add up. All copies are held at once, so memory grows with the number of values times
    // the size of the document.
    std::vector<json::json_pointer> pointers;
    CollectPointers(document, json::json_pointer(), pointers);
    std::vector<Change> changes;
    for (const auto& pointer : pointers) {
        json changed = document;
        changed[pointer] = Other(document[pointer]);
        changes.push_back({pointer.to_string(), std::move(changed)});
    }
    return changes;
}

// Follows only "children" arrays and keeps only names that are text; the set merges names that
// occur more than once.
void CollectNames(const json& node, std::set<std::string>& out) {
    if (!node.is_object()) {
        return;
    }
    if (const auto name = node.find("name"); name != node.end() && name->is_string()) {
        out.insert(name->get<std::string>());
    }
    if (const auto children = node.find("children");
        children != node.end() && children->is_array()) {
        for (const json& child : *children) {
            CollectNames(child, out);
        }
    }
}

json ShippedJson(const std::string& name) {
    const auto text = resources::LoadText(name);
    // ASSERT_TRUE needs a function that returns void, so a missing file is recorded as a failure
    // and the empty object below lets the caller go on.
    EXPECT_TRUE(text) << name;
    return json::parse(text.value_or("{}"));
}

class DamagedResourcesTest : public ::testing::Test {
protected:
    // Sprites and clips go into shared libraries before a screen is built, so a build does not
    // fail merely because they were never loaded.
    void SetUp() override {
        GameArt::Register(SpriteCatalog::Instance());
        ClipLibrary::Instance().LoadResources();
    }

    test::SceneDriver driver;
};

TEST_F(DamagedResourcesTest, AScreenThatFailsToBuildLeavesNothingToFind) {
    const json shipped = ShippedJson("screens/TutorialUI.json");
    std::set<std::string> names;
    CollectNames(shipped, names);
    // An empty set would let the lookups below pass without checking anything.
    ASSERT_TRUE(names.contains("BackGround"));
    ScreenBindings bindings;
    // The handlers do nothing; they are bound so that the names the screen refers to can be
    // resolved.
    bindings.Handler("OnPressGotitButton", [] {}).Handler("OnPressBackGround", [] {});

    int failed = 0;
    for (const Change& change : OneValueChanges(shipped)) {
        // Each change gets its own holder, so whatever a lookup finds comes from this attempt
        // alone.
        Object& holder = driver.Root().CreateChild("Holder");
        try {
            ScreenLoader::Instantiate(ScreenDefinition{"screens/TutorialUI.json", change.document},
                                      holder, bindings);
        } catch (const ScreenError&) {
            ++failed;
            for (const std::string& name : names) {
                EXPECT_EQ(holder.FindDescendant(name), nullptr)
                    << "a half-built \"" << name << "\" can be found after " << change.where;
            }
        }
        // The holder is destroyed and flushed on success as well as failure, so screens do not
        // pile up under the root.
        holder.Destroy();
        driver.GetScene().FlushDestroyed();
    }
    // Most changes break the file; some (a colour, a sound name) only change a value.
    EXPECT_GT(failed, 50);
}

// An int usually ends near 2.1 billion, and converting a floating value beyond its range is
// undefined behaviour in C++, so 1e30 or 1e12 must be refused before any conversion.
TEST_F(DamagedResourcesTest, ScreenValuesOfTheWrongTypeOrOutOfRangeAreProblemsOfTheirNode) {
    ScreenBindings none;
    for (const char* text : {
             R"({ "name": "S", "children": [ { "name": 5 } ] })",
             R"({ "name": "S", "children": [ { "name": "A", "active": "no" } ] })",
             R"({ "name": "S", "children": 3 })",
             // Counts far beyond any screen's need, which an int cannot hold.
             R"({ "name": "S", "particles": { "sprite": "sparkle", "max": 1e30 } })",
             R"({ "name": "S", "particles": { "sprite": "sparkle", "rate": 1e30 } })",
             R"({ "name": "S", "particles": { "sprite": "sparkle", "bursts": [[0, 1e12]] } })",
             R"({ "name": "S", "sorting": { "layer": "Popup", "order": -1e20 } })",
         }) {
        Object& holder = driver.Root().CreateChild("Holder");
        EXPECT_THROW(ScreenLoader::Instantiate(ScreenLoader::ParseText(text, "screens/S.json"),
                                               holder, none),
                     ScreenError)
            << text;
        // The root must be gone even when the fault lies in one of its children.
        EXPECT_EQ(holder.Find("S"), nullptr);
        holder.Destroy();
        driver.GetScene().FlushDestroyed();
    }
}

TEST(DamagedClipsTest, AClipNameThatIsNoTextIsReportedAndTheRestLoad) {
    // A local library keeps the broken clips out of the shared one.
    ClipLibrary library;
    const auto errors = library.LoadText(R"({ "clips": [
        { "name": 5, "tracks": [ { "property": "scale", "keys": [[0, 1]] } ] },
        { "name": "Kept", "tracks": [ { "property": "scale", "keys": [[0, 1]] } ] } ] })",
                                         "clips/x.json");
    // One error for two clips shows that the bad one is reported once and does not stop the good
    // one after it.
    ASSERT_EQ(errors.size(), 1u);
    // The message starts with the file name passed in, and "?" takes the place of the unusable
    // name.
    EXPECT_NE(errors[0].find("clips/x.json: clip \"?\""), std::string::npos) << errors[0];
    EXPECT_NE(library.Find("Kept"), nullptr);
}

TEST(DamagedClipsTest, EveryShippedClipFileSurvivesEachOneValueChange) {
    for (const char* file : {"clips/ui.json", "clips/board.json", "clips/board_effects.json",
                             "clips/play.json", "clips/wheel.json", "clips/skeletons.json"}) {
        for (const Change& change : OneValueChanges(ShippedJson(file))) {
            // A fresh library per change keeps clips from an earlier round from hiding a problem.
            // The returned errors are not looked at; only an exception fails here.
            ClipLibrary library;
            EXPECT_NO_THROW(library.LoadText(change.document.dump(), file))
                << file << " " << change.where;
        }
    }
}

}  // namespace
}  // namespace engine
