/*
 * Follows screen JSON from text to a live object tree: the text is parsed into a definition,
 * instantiated under a scene root with a set of bindings, and then searched by slash-separated
 * child paths. Failure cases go through the fixture's LoadError, which turns a thrown ScreenError
 * into its message so the wording can be matched. The last two cases load a shipped screen by its
 * bare name, once directly and once in the background.
 */
#include "engine/ui/ScreenLoader.h"

#include <gtest/gtest.h>

#include "art/GameArt.h"
#include "engine/ui/Button.h"
#include "engine/ui/Clip.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/SpriteCatalog.h"
#include "engine/ui/Text.h"
#include "tests/support/SceneDriver.h"

namespace engine {
namespace {

constexpr const char* kPopup = R"({
  "name": "Popup", "stretch": true,
  "children": [
    { "name": "Panel", "rect": { "size": [600, 400] }, "image": { "sprite": "panel" },
      "children": [
        { "name": "Title", "text": { "text": "Settings", "key": "setting_title", "size": 40 } },
        { "name": "Close", "image": { "sprite": "icon_close", "raycast": true },
          "button": { "handler": "OnShut", "sound": "Button" } } ] } ] })";

class ScreenLoaderTest : public ::testing::Test {
protected:
    // Sprite and clip names are resolved while a screen loads, so both registries are filled
    // first; otherwise valid names such as "panel" would be reported as missing.
    void SetUp() override {
        GameArt::Register(SpriteCatalog::Instance());
        ClipLibrary::Instance().LoadResources();
    }

    // Parses and instantiates in one go, so a ScreenError from either step comes back as text. The
    // label is fixed whatever the JSON holds, which is why expected messages begin with
    // screens/Popup.json. An empty result means no ScreenError was thrown.
    std::string LoadError(const std::string& text, const ScreenBindings& bindings) {
        try {
            ScreenLoader::Instantiate(ScreenLoader::ParseText(text, "screens/Popup.json"),
                                      driver.Root(), bindings);
        } catch (const ScreenError& e) {
            return e.what();
        }
        return "";
    }

    test::SceneDriver driver;
};

TEST_F(ScreenLoaderTest, MissingHandlerAndChildAreNamedWithFileAndPath) {
    ScreenBindings bindings;
    // Both bindings miss on purpose: the button asks for OnShut, and Panel has no Subtitle. One
    // load must report both, so problems are collected rather than ending at the first.
    bindings.Handler("OnClose", [] {}).Require("Panel/Subtitle");
    std::string error = LoadError(kPopup, bindings);
    EXPECT_NE(error.find("screens/Popup.json: Popup/Panel/Close: no handler \"OnShut\""),
              std::string::npos)
        << error;
    EXPECT_NE(error.find("screens/Popup.json: Popup: no child \"Panel/Subtitle\""),
              std::string::npos)
        << error;
}

TEST_F(ScreenLoaderTest, MissingSpriteAndClipAreReported) {
    std::string text = R"({ "name": "S", "children": [
        { "name": "Icon", "image": { "sprite": "coinn" } },
        { "name": "Pop", "clips": { "play": "Scalee" } },
        { "name": "Anim", "animator": { "triggers": { "Show": "NoSuchClip" } } } ] })";
    std::string error = LoadError(text, {});
    EXPECT_NE(error.find("S/Icon: no sprite \"coinn\""), std::string::npos) << error;
    EXPECT_NE(error.find("S/Pop: no clip \"Scalee\""), std::string::npos) << error;
    EXPECT_NE(error.find("S/Anim: no clip \"NoSuchClip\""), std::string::npos) << error;
}

TEST_F(ScreenLoaderTest, MalformedFilesFailWithTheirName) {
    EXPECT_THROW(ScreenLoader::ParseText("{ not json", "screens/Bad.json"), ScreenError);
    EXPECT_THROW(ScreenLoader::Parse("NoSuchScreen"), ScreenError);
    // This is valid JSON of the wrong shape: an image has to be an object, so 5 is refused and the
    // message names the node.
    std::string error =
        LoadError(R"({ "name": "S", "children": [ { "name": "X", "image": 5 } ] })", {});
    EXPECT_NE(error.find("screens/Popup.json: S/X: malformed"), std::string::npos) << error;
}

TEST_F(ScreenLoaderTest, BuildsTheTreeAndWiresHandlers) {
    int shut = 0;
    ScreenBindings bindings;
    // Required paths are relative to the screen's root, so "Popup" is left out.
    bindings.Handler("OnShut", [&] { ++shut; }).Require("Panel/Title");
    Object& popup = ScreenLoader::Instantiate(ScreenLoader::ParseText(kPopup, "screens/Popup.json"),
                                              driver.Root(), bindings);
    auto& title = FindComponent<Text>(popup, "Panel/Title");
    EXPECT_EQ(title.GetText(), "Settings");
    EXPECT_EQ(title.LocalizationKey(), "setting_title");
    auto& close = FindComponent<Button>(popup, "Panel/Close");
    EXPECT_EQ(close.HandlerName(), "OnShut");
    // The handler runs inside Click: the count is checked next, with no frame stepped.
    EXPECT_TRUE(close.Click());
    EXPECT_EQ(shut, 1);
    EXPECT_THROW(FindChild(popup, "Panel/Nothing"), ScreenError);
}

TEST_F(ScreenLoaderTest, ShippedGalleryLoadsCleanly) {
    ScreenBindings bindings;
    for (const char* h :
         {"OnSettings", "OnShuffle", "OnFinger", "OnHint", "OnClose", "OnLater", "OnClaim"}) {
        bindings.Handler(h, [] {});
    }
    Object& gallery = ScreenLoader::Load("gallery", driver.Root(), bindings);
    auto& scroll = FindComponent<ScrollView>(gallery, "Popup/Card/List");
    EXPECT_NE(scroll.Content(), nullptr);
}

TEST_F(ScreenLoaderTest, AsyncParseDeliversTheDefinition) {
    auto request = ScreenLoader::LoadAsync("gallery");
    // Nothing steps a scene while this polls, so the parse must finish without the frame loop.
    while (!request->IsDone()) {
    }
    ScreenDefinition def = request->Take();
    EXPECT_EQ(def.label, "screens/gallery.json");
    EXPECT_EQ(def.root.value("name", ""), "gallery");
}

}  // namespace
}  // namespace engine
