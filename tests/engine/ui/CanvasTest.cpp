/*
 * Exercises the UI canvas in a live scene: fitting to the screen, draw order, raycasts, buttons
 * and scroll views. The fixture puts a canvas and an event system on one object, and tests add
 * boxes beneath it. They then build a draw list and inspect its items, ask Raycast what lies at a
 * point, or send pointer input through the scene driver. Drawing and raycasting have to agree on
 * which object is on top, so the sorting test checks both.
 */
#include "engine/ui/UiCanvas.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenAdaptation.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/SortingLayers.h"
#include "engine/ui/Text.h"
#include "tests/support/SceneDriver.h"

namespace engine {
namespace {

// GoogleTest makes a new fixture for each test, so no objects carry over from one to the next. The
// canvas and root pointers are borrowed from the driver's scene and must not be used after the
// driver is gone.
class CanvasTest : public ::testing::Test {
protected:
    void SetUp() override {
        Object& c = driver.Root().CreateChild("Canvas");
        canvas = &c.AddComponent<UiCanvas>();
        c.AddComponent<EventSystem>();
        // At this size one canvas unit is one pixel, and the origin is the centre, so visible
        // positions run from -360 to 360 across and -640 to 640 up.
        canvas->Resize(720, 1280);
        root = &c;
    }

    // Makes the box a raycast target explicitly, since the tests aim pointers at it. The colour's
    // red part doubles as a label: DrawnReds reports it, so boxes with different reds can be told
    // apart in the draw order.
    Object& Box(Object& parent, const char* name, Vec2 pos, Vec2 size,
                Color color = Color::White()) {
        Object& o = parent.CreateChild(name);
        RectTransform& r = o.AddRectTransform();
        r.anchoredPosition = pos;
        r.sizeDelta = size;
        auto& image = o.AddComponent<Image>();
        image.SetColor(color);
        image.SetRaycastTarget(true);
        return o;
    }

    static Vec2 CentreOf(const Object& o) {
        const Rect r = o.WorldRect();
        return r.position + r.size * 0.5f;
    }

    // Builds a fresh draw list and keeps the red of each quad in list order, which is back to
    // front. Glyphs and meshes are skipped, so a box with a radial fill would not show up here.
    std::vector<float> DrawnReds() {
        DrawList list;
        canvas->Build(list);
        std::vector<float> reds;
        for (const DrawItem& item : list.Items()) {
            if (item.kind == DrawKind::Quad) {
                reds.push_back(item.color.r);
            }
        }
        return reds;
    }

    test::SceneDriver driver;
    UiCanvas* canvas = nullptr;
    Object* root = nullptr;
};

TEST_F(CanvasTest, FitsTheReferenceAndMapsPixelsBothWays) {
    canvas->Resize(540, 960);
    // The width decides the scale here: 540 / 720 = 0.75 pixels per unit.
    EXPECT_FLOAT_EQ(canvas->Mapping().pixelsPerUnit, 0.75f);
    canvas->Resize(1080, 2340);  // narrower: the canvas grows taller
    EXPECT_FLOAT_EQ(canvas->Size().x, 720.0f);
    // 1080 / 720 = 1.5 pixels per unit, so the height becomes 2340 / 1.5 = 1560 units instead of
    // 1280.
    EXPECT_GT(canvas->Size().y, 1280.0f);
    Vec2 px = canvas->Mapping().ToPixels({100, 200});
    Vec2 back = canvas->Mapping().ToWorld(px);
    EXPECT_NEAR(back.x, 100.0f, 1e-3f);
    EXPECT_NEAR(back.y, 200.0f, 1e-3f);
    // World x 0 sits at pixel 540, the middle of 1080, so x 100 lands at 540 + 150 = 690. The
    // round trip above would not notice a wrong origin; this line does.
    EXPECT_FLOAT_EQ(px.x, 540.0f + 100.0f * 1.5f);
}

TEST_F(CanvasTest, ScreenAdaptationFollowsTheAspect) {
    struct Case {
        int w, h;
        bool isScale;
        float scale, enlarge;
    };
    // Height over width is 2.0, about 1.78, about 2.17 and about 1.33 in turn. The two tallest
    // screens set isScale, 16:9 is left unchanged, and the 4:3 screen gets only a positive
    // enlarge.
    for (const Case& c :
         {Case{1080, 2160, true, 0.16f, -0.06f}, Case{1080, 1920, false, 0.0f, 0.0f},
          Case{1080, 2340, true, 0.2f, -0.10f}, Case{1536, 2048, false, 0.0f, 0.19f}}) {
        ScreenAdaptation a = ScreenAdaptation::Compute(c.w, c.h);
        EXPECT_EQ(a.isScale, c.isScale) << c.w << "x" << c.h;
        EXPECT_NEAR(a.scale, c.scale, 1e-4f) << c.w << "x" << c.h;
        EXPECT_NEAR(a.enlarge, c.enlarge, 1e-4f) << c.w << "x" << c.h;
    }
}

// The renderer turns each glyph about the text's pivot, so a turned text
// hands over the same pen positions as an upright one, with the angle.
TEST_F(CanvasTest, ATurnedTextPlacesItsGlyphsUprightAboutItsPivot) {
    Object& label = root->CreateChild("Label");
    RectTransform& rect = label.AddRectTransform();
    rect.anchoredPosition = {100, 200};
    rect.sizeDelta = {300, 60};
    label.AddComponent<Text>("Spin 50", 30.0f);
    auto glyphs = [this](float degrees) {
        // The same label is turned in place for each build, so the runs differ in nothing but the
        // angle.
        root->Find("Label")->SetLocalRotation(degrees);
        DrawList list;
        canvas->Build(list);
        std::vector<DrawItem> out;
        for (const DrawItem& item : list.Items()) {
            if (item.kind == DrawKind::Glyph) {
                out.push_back(item);
            }
        }
        return out;
    };
    const std::vector<DrawItem> upright = glyphs(0.0f);
    for (const float degrees : {90.0f, -22.5f, 180.0f}) {
        SCOPED_TRACE(degrees);
        const std::vector<DrawItem> turned = glyphs(degrees);
        // The loop below indexes both lists with one counter, so a difference in size has to end
        // the test here.
        ASSERT_EQ(turned.size(), upright.size());
        for (std::size_t i = 0; i < turned.size(); ++i) {
            EXPECT_NEAR(turned[i].x, upright[i].x, 0.01f);
            EXPECT_NEAR(turned[i].y, upright[i].y, 0.01f);
            // The glyph angle is the negative of the object's rotation. The remainder takes out
            // whole turns, so at 180 degrees both -180 and 180 pass: the sum is 0 or 360, and
            // either gives 0.
            EXPECT_NEAR(std::remainder(turned[i].angle + degrees, 360.0f), 0.0f, 0.01f);
        }
    }
}

TEST_F(CanvasTest, SortingOverrideLiftsAnObjectAboveTheDimMask) {
    Box(*root, "Button", {0, 0}, {100, 100}, {0.1f, 1, 1, 1});
    Box(*root, "Dim", {0, 0}, {720, 1280}, {0.2f, 0, 0, 0.5f});
    // Siblings draw in the order they were created, so the dim box, made second, covers the
    // button.
    EXPECT_EQ(DrawnReds(), (std::vector<float>{0.1f, 0.2f}));
    root->Find("Button")->AddComponent<SortingOverride>(SortingLayers::Index("Popup"), 0);
    EXPECT_EQ(DrawnReds(), (std::vector<float>{0.2f, 0.1f}));
    // The dim box is a raycast target over the same point, so the override has to lift the button
    // for input as well as for drawing.
    EXPECT_EQ(canvas->Raycast({0, 0}).graphic, root->Find("Button")->GetComponent<Image>());
}

TEST_F(CanvasTest, RaycastFindsTheTopmostTargetInsideClipsAndGroups) {
    Object& viewport = Box(*root, "Viewport", {0, 0}, {200, 200});
    viewport.AddComponent<RectMask>();
    // The item spans y 50 to 250 and the viewport -100 to 100, so only the strip from 50 to 100
    // shows. The first raycast, at y 50, hits the item's very edge.
    Box(viewport, "Item", {0, 150}, {100, 200});  // pokes out above the viewport
    Object& cover = Box(*root, "Cover", {0, -60}, {100, 40});
    EXPECT_EQ(canvas->Raycast({0, 50}).graphic, viewport.Find("Item")->GetComponent<Image>());
    EXPECT_EQ(canvas->Raycast({0, 150}).graphic, nullptr);  // clipped away
    EXPECT_EQ(canvas->Raycast({0, -60}).graphic, cover.GetComponent<Image>());
    cover.AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
    // A group that does not block raycasts lets the ray through to the next target below, here the
    // viewport itself.
    EXPECT_EQ(canvas->Raycast({0, -60}).graphic, viewport.GetComponent<Image>());
    cover.SetActive(false);
    viewport.AddComponent<CanvasGroup>().SetInteractable(false);
    // A group that is not interactable differs from one that does not block: the raycast still
    // gives a result, with the flag cleared.
    EXPECT_FALSE(canvas->Raycast({0, 0}).interactable);
}

TEST_F(CanvasTest, TapClicksTheButtonUnlessItsGroupIsNotInteractable) {
    Object& panel = Box(*root, "Panel", {0, 0}, {400, 400});
    // The button covers y -140 to -60 inside a panel from -200 to 200, so the taps at y 100 and
    // the release at y 150 land on the panel alone.
    Object& ok = Box(panel, "Ok", {0, -100}, {200, 80});
    auto& button = ok.AddComponent<Button>();
    button.SetClickSound("Button");
    int clicks = 0;
    button.OnClick().Add([&] { ++clicks; });
    driver.Tap({0, -100});
    EXPECT_EQ(clicks, 1);
    driver.Tap({0, 100});  // on the panel, not the button
    EXPECT_EQ(clicks, 1);
    // Press and release are sent apart, with a step after each, so the release can happen away
    // from the button that took the press.
    driver.PointerDown({0, -100});
    driver.Step();
    driver.PointerUp({0, 150});  // released elsewhere: no click
    driver.Step();
    EXPECT_EQ(clicks, 1);
    // Letting go elsewhere must also leave the button at its normal size, not only withhold the
    // click.
    EXPECT_FLOAT_EQ(ok.LocalScale().x, 1.0f);
    // The group sits on the parent, so the setting has to reach the button through the hierarchy.
    panel.AddComponent<CanvasGroup>().SetInteractable(false);
    driver.Tap({0, -100});
    EXPECT_EQ(clicks, 1);
}

// A button asked to grey while it cannot be pressed looks it, and gets its
// own colour back; others keep their look.
TEST_F(CanvasTest, ADisabledButtonIsGreyedUntilEnabledAgain) {
    const Color green{0.2f, 0.8f, 0.3f, 1.0f};
    Object& claim = Box(*root, "Claim", {0, 0}, {200, 80}, green);
    auto& button = claim.AddComponent<Button>();
    Image& image = *claim.GetComponent<Image>();
    button.SetInteractable(false);
    EXPECT_EQ(image.GetColor(), green);
    // The button is enabled again before greying is switched on, so the next call is a real change
    // from enabled to disabled.
    button.SetInteractable(true);
    button.SetGreysWhenDisabled(true);
    button.SetInteractable(false);
    button.SetInteractable(false);  // a repeat does not grey it twice
    const Color grey = image.GetColor();
    // The tint multiplies the button's own colour once; a second greying would multiply by the
    // tint again and miss this value.
    EXPECT_FLOAT_EQ(grey.r, green.r * Button::kDisabledTint.r);
    EXPECT_FLOAT_EQ(grey.g, green.g * Button::kDisabledTint.g);
    EXPECT_FLOAT_EQ(grey.a, green.a * Button::kDisabledTint.a);
    // The drawn red equals the stored one, so drawing adds no further tint.
    EXPECT_EQ(DrawnReds(), (std::vector<float>{grey.r}));
    button.SetInteractable(true);
    EXPECT_EQ(image.GetColor(), green);
}

TEST_F(CanvasTest, DraggingAScrollViewMovesItsContentWithinBounds) {
    Object& view = Box(*root, "View", {0, 0}, {300, 200});
    view.AddComponent<RectMask>();
    Object& content = view.CreateChild("Content");
    RectTransform& r = content.AddRectTransform();
    // The content hangs from the top edge of the view and stretches across its width. It is 600
    // high in a view of 200, which leaves 400 units to scroll.
    r.anchorMin = {0, 1};
    r.anchorMax = {1, 1};
    r.pivot = {0.5f, 1};
    r.sizeDelta = {0, 600};
    auto& item = Box(content, "Item", {0, -50}, {200, 60}).AddComponent<Button>();
    int clicks = 0;
    item.OnClick().Add([&] { ++clicks; });
    auto& scroll = view.AddComponent<ScrollView>();
    scroll.SetContent(&content);
    // Without inertia the content rests where the drag leaves it, so the positions below can be
    // stated outright.
    scroll.SetInertia(false);
    int drags = 0;
    scroll.OnEndDragEvent().Add([&](const PointerEvent&) { ++drags; });
    // The vertical position counts from 1 at the top down to 0 at the bottom.
    EXPECT_FLOAT_EQ(scroll.NormalizedPosition().y, 1.0f);
    driver.Drag({{0, 50}, {0, 80}, {0, 120}, {0, 150}});
    EXPECT_EQ(drags, 1);
    EXPECT_EQ(clicks, 0);  // a drag is not a click
    // The pointer rose from 50 to 150, so the content moves up by 100.
    EXPECT_NEAR(content.AnchoredPosition().y, 100.0f, 1.0f);
    driver.Drag({{0, -90}, {0, 200}, {0, 500}, {0, 900}});
    // This drag covers 990 units on top of the 100 already scrolled, but the content stops at 600
    // - 200 = 400.
    EXPECT_NEAR(content.AnchoredPosition().y, 400.0f, 1.0f);  // stops at the bottom
    EXPECT_FLOAT_EQ(scroll.NormalizedPosition().y, 0.0f);
    scroll.ScrollToTop();
    EXPECT_NEAR(content.AnchoredPosition().y, 0.0f, 1e-3f);
}

// A vertical list inside a horizontal strip, as level-select pages are: a
// drag goes to the one whose axis it starts along, follows the pointer from
// the press (the threshold included), and a tap on a button inside both
// still clicks it.
TEST_F(CanvasTest, NestedScrollViewsShareDragsByDirectionAndTapsStillClick) {
    // Builds a masked view with top-left anchored content that scrolls along one axis only:
    // horizontal picks sideways, otherwise up and down.
    auto scrollOf = [this](Object& parent, const char* name, Vec2 size, Vec2 contentSize,
                           bool horizontal) -> std::pair<ScrollView*, Object*> {
        Object& view = Box(parent, name, {0, 0}, size);
        view.AddComponent<RectMask>();
        Object& content = view.CreateChild("Content");
        RectTransform& r = content.AddRectTransform();
        r.anchorMin = r.anchorMax = r.pivot = {0, 1};
        r.sizeDelta = contentSize;
        auto& scroll = view.AddComponent<ScrollView>();
        scroll.SetContent(&content);
        scroll.SetDirections(horizontal, !horizontal);
        scroll.SetInertia(false);
        return {&scroll, &content};
    };
    auto [strip, stripContent] = scrollOf(*root, "Strip", {400, 400}, {1200, 400}, true);
    strip->SetClamped(false);
    auto [list, listContent] = scrollOf(*stripContent, "List", {400, 400}, {400, 900}, false);
    // Box leaves the anchors at their defaults, so this pins an object to its parent's top-left
    // corner, where y runs negative going down.
    auto topLeft = [](Object& o, Vec2 pos) {
        RectTransform& r = *o.GetRectTransform();
        r.anchorMin = r.anchorMax = r.pivot = {0, 1};
        r.anchoredPosition = pos;
    };
    topLeft(list->GetObject(), {0, 0});
    Object& button = Box(*listContent, "Button", {0, 0}, {160, 120});
    topLeft(button, {100, -100});
    int clicks = 0;
    button.AddComponent<Button>().OnClick().Add([&] { ++clicks; });
    const Vec2 onButton = CentreOf(button);

    // Small steps: the first ones stay under the threshold, yet the strip
    // ends up moved by the whole way the pointer went.
    std::vector<Vec2> sideways;
    // Eleven points 5 units apart carry the pointer 50 to the left with a constant 1 up, so the
    // movement is plainly horizontal.
    for (int i = 0; i <= 10; ++i) {
        sideways.push_back(onButton + Vec2{-5.0f * static_cast<float>(i), 1.0f});
    }
    driver.Drag(sideways);
    EXPECT_NEAR(stripContent->AnchoredPosition().x, -50.0f, 1e-3f);
    EXPECT_NEAR(listContent->AnchoredPosition().y, 0.0f, 1e-3f);
    EXPECT_EQ(clicks, 0);

    // The strip carried the button 50 to the left, so its centre is measured again; the old point
    // would be off by that much.
    const Vec2 moved = CentreOf(button);
    driver.Drag({moved, moved + Vec2{2, 20}, moved + Vec2{2, 60}});
    // The pointer ends 2 right and 60 up. The list takes the 60, and the strip ignores the 2 and
    // stays at -50.
    EXPECT_NEAR(listContent->AnchoredPosition().y, 60.0f, 1e-3f);
    EXPECT_NEAR(stripContent->AnchoredPosition().x, -50.0f, 1e-3f);
    EXPECT_EQ(clicks, 0);

    driver.Tap(CentreOf(button));
    EXPECT_EQ(clicks, 1);
    // Trembling under the threshold is still a tap.
    driver.Drag({CentreOf(button), CentreOf(button) + Vec2{4, 3}, CentreOf(button)});
    EXPECT_EQ(clicks, 2);
}

}  // namespace
}  // namespace engine
