/*
 * Checks how anchors, pivot, size and offsets turn into rectangles, first with ComputeRect on bare
 * layouts and then through objects in a scene. A rectangle is given by its minimum corner and its
 * size, with y pointing up. The scene tests build a canvas and nest layouts in it, since each
 * object's rectangle is worked out from its parent's. They then move, scale or reparent an object
 * and compare world rectangles.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"

namespace engine {
namespace {

constexpr float kTol = 1e-3f;
// Centred on the origin: the minimum corner is minus half of 720 by 1280.
const Rect kCanvas{{-360, -640}, {720, 1280}};

void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.position.x, expected.position.x, kTol);
    EXPECT_NEAR(actual.position.y, expected.position.y, kTol);
    EXPECT_NEAR(actual.size.x, expected.size.x, kTol);
    EXPECT_NEAR(actual.size.y, expected.size.y, kTol);
}

TEST(RectTransform, ComputesRectanglesInTheParent) {
    struct Case {
        const char* name;
        RectTransform layout;
        Rect expected;
    };
    // Default anchors and pivot are in the middle, so the minimum corner is (10 - 100, 20 - 50) =
    // (-90, -30).
    RectTransform centred;
    centred.sizeDelta = {200, 100};
    centred.anchoredPosition = {10, 20};

    RectTransform stretched = RectTransform::Stretch();
    // Offsets are measured from the anchored corners, so a positive minimum and a negative maximum
    // both shrink the rectangle: 720 - 20 - 20 = 680 wide and 1280 - 30 - 40 = 1210 high.
    stretched.SetOffsetMin({20, 30});
    stretched.SetOffsetMax({-20, -40});

    RectTransform topBar;
    topBar.anchorMin = {0, 1};
    topBar.anchorMax = {1, 1};
    // With the pivot on its top edge the bar hangs down from y = 640, which puts its bottom at 640
    // - 120 = 520. A width delta of 0 keeps the full 720.
    topBar.pivot = {0.5f, 1};
    topBar.sizeDelta = {0, 120};

    RectTransform corner;
    // Anchor and pivot are both bottom right: the pivot lands at (360 - 10, -640 + 10) = (350,
    // -630), and the left edge 80 further left at 270.
    corner.anchorMin = corner.anchorMax = {1, 0};
    corner.pivot = {1, 0};
    corner.sizeDelta = {80, 80};
    corner.anchoredPosition = {-10, 10};

    const Case cases[] = {
        {"centred", centred, {{-90, -30}, {200, 100}}},
        {"stretched with offsets", stretched, {{-340, -610}, {680, 1210}}},
        {"top bar", topBar, {{-360, 520}, {720, 120}}},
        {"bottom-right corner", corner, {{270, -630}, {80, 80}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectRect(ComputeRect(c.layout, kCanvas), c.expected);
    }
}

TEST(RectTransform, OffsetsMoveOneEdge) {
    RectTransform r;
    r.sizeDelta = {100, 100};
    // The box spans -50 to 50 at first. Moving only the right edge to 100 widens it to 150, and
    // the anchored position has to shift as well to hold the left edge at -50.
    r.SetOffsetMax({100, 50});
    EXPECT_EQ(r.OffsetMin(), (Vec2{-50, -50}));
    EXPECT_EQ(r.OffsetMax(), (Vec2{100, 50}));
    EXPECT_EQ(r.sizeDelta, (Vec2{150, 100}));
}

TEST(RectTransform, ObjectRectsFollowTheParentRect) {
    Scene scene;
    Object& canvas = scene.Root().CreateChild("Canvas");
    canvas.AddRectTransform().sizeDelta = {720, 1280};
    Object& panel = canvas.CreateChild("Panel");
    RectTransform& layout = panel.AddRectTransform();
    // The layout is edited through the reference after it was attached; the rectangles read below
    // must reflect that without a further call.
    layout = RectTransform::Stretch();
    layout.SetOffsetMin({0, 100});
    Object& button = panel.CreateChild("Button");
    RectTransform& b = button.AddRectTransform();
    b.anchorMin = b.anchorMax = {0.5f, 0};
    b.sizeDelta = {200, 80};
    b.anchoredPosition = {0, 60};

    ExpectRect(panel.WorldRect(), {{-360, -540}, {720, 1180}});
    // The anchor is the panel's bottom centre, (0, -540). Adding 60 puts the pivot at y = -480,
    // and half the height below that is -520.
    ExpectRect(button.WorldRect(), {{-100, -520}, {200, 80}});
    EXPECT_NEAR(button.Position().y, -480, kTol);

    // Moving by local position keeps the anchored position in step.
    button.SetLocalPosition({50, -590 + 100, 0});
    EXPECT_NEAR(button.AnchoredPosition().x, 50, kTol);
    EXPECT_NEAR(button.AnchoredPosition().y, 100, kTol);

    // A scaled parent scales the world rectangle.
    canvas.SetLocalScale(0.5f);
    ExpectRect(canvas.WorldRect(), {{-180, -320}, {360, 640}});
}

TEST(RectTransform, ReparentingKeepsTheWorldRectangle) {
    Scene scene;
    Object& canvas = scene.Root().CreateChild("Canvas");
    canvas.AddRectTransform().sizeDelta = {720, 1280};
    Object& left = canvas.CreateChild("Left");
    RectTransform& l = left.AddRectTransform();
    l.anchorMin = {0, 0};
    l.anchorMax = {0.5f, 1};
    l.sizeDelta = {0, 0};
    Object& right = canvas.CreateChild("Right");
    RectTransform& r = right.AddRectTransform();
    r.anchorMin = {0.5f, 0};
    r.anchorMax = {1, 1};
    r.sizeDelta = {0, 0};
    right.SetLocalScale(2);

    Object& icon = left.CreateChild("Icon");
    icon.AddRectTransform().sizeDelta = {50, 50};
    icon.SetAnchoredPosition({30, -40});
    const Rect before = icon.WorldRect();
    // The new parent has other anchors and twice the scale. To keep the same world rectangle the
    // icon's local scale must become 1 / 2.
    ASSERT_TRUE(icon.SetParent(&right));
    ExpectRect(icon.WorldRect(), before);
    EXPECT_NEAR(icon.LocalScale().x, 0.5f, kTol);
}

}  // namespace
}  // namespace engine
