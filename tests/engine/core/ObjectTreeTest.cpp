#include <gtest/gtest.h>

#include "engine/core/Scene.h"

namespace engine {
namespace {

constexpr float kTol = 1e-4f;

void ExpectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, kTol);
    EXPECT_NEAR(actual.y, expected.y, kTol);
    EXPECT_NEAR(actual.z, expected.z, kTol);
}

TEST(ObjectTree, FindsByPathAndKeepsSiblingOrder) {
    Scene scene;
    Object& a = scene.Root().CreateChild("a");
    Object& b = a.CreateChild("b");
    Object& c = b.CreateChild("c");
    Object& d = a.CreateChild("d");

    EXPECT_EQ(scene.Find("a/b/c"), &c);
    EXPECT_EQ(a.Find("b/c"), &c);
    EXPECT_EQ(a.Find("b/x"), nullptr);
    EXPECT_EQ(a.Find(""), nullptr);
    EXPECT_EQ(a.FindDescendant("c"), &c);
    EXPECT_EQ(c.Path(), "a/b/c");

    EXPECT_EQ(b.SiblingIndex(), 0);
    d.SetAsFirstSibling();
    EXPECT_EQ(d.SiblingIndex(), 0);
    EXPECT_EQ(&a.Child(1), &b);
    d.SetSiblingIndex(5);
    EXPECT_EQ(&a.Child(1), &d);
}

TEST(ObjectTree, SetParentRefusesCycles) {
    Scene scene;
    Object& a = scene.Root().CreateChild("a");
    Object& b = a.CreateChild("b");

    EXPECT_FALSE(a.SetParent(&b));
    EXPECT_FALSE(a.SetParent(&a));
    EXPECT_FALSE(scene.Root().SetParent(&a));
    EXPECT_EQ(b.Parent(), &a);
    EXPECT_TRUE(b.SetParent(nullptr));
    EXPECT_EQ(b.Parent(), &scene.Root());
    EXPECT_EQ(a.ChildCount(), 0u);
}

TEST(ObjectTree, WorldConversionsFollowRotationAndScale) {
    Scene scene;
    Object& parent = scene.Root().CreateChild("parent");
    parent.SetLocalPosition({100, 50, 0});
    parent.SetLocalRotation(90);
    parent.SetLocalScale(2);
    Object& child = parent.CreateChild("child");
    child.SetLocalPosition({10, 0, 0});

    // (10, 0) scaled by 2 is (20, 0), turned 90 degrees is (0, 20), then moved.
    ExpectNear(child.Position(), {100, 70, 0});
    ExpectNear(parent.InverseTransformPoint({100, 70, 0}), {10, 0, 0});
    EXPECT_NEAR(child.Rotation(), 90, kTol);

    child.SetPosition({80, 50, 0});
    ExpectNear(child.LocalPosition(), {0, 10, 0});
}

TEST(ObjectTree, ReparentKeepsOrResetsWorldPlacement) {
    Scene scene;
    Object& from = scene.Root().CreateChild("from");
    from.SetLocalPosition({10, 20, 0});
    Object& to = scene.Root().CreateChild("to");
    to.SetLocalPosition({-50, 0, 0});
    to.SetLocalRotation(180);
    to.SetLocalScale(0.5f);

    Object& kept = from.CreateChild("kept");
    kept.SetLocalPosition({5, 5, 0});
    ASSERT_TRUE(kept.SetParent(&to, true));
    ExpectNear(kept.Position(), {15, 25, 0});
    EXPECT_NEAR(kept.Rotation(), 0, kTol);
    ExpectNear(kept.LossyScale(), {1, 1, 1});

    Object& moved = from.CreateChild("moved");
    moved.SetLocalPosition({5, 5, 0});
    ASSERT_TRUE(moved.SetParent(&to, false));
    ExpectNear(moved.LocalPosition(), {5, 5, 0});
    ExpectNear(moved.Position(), {-52.5f, -2.5f, 0});
}

TEST(ObjectTree, HandlesReportDestroyedTargetsAfterTheSafePoint) {
    Scene scene;
    Object& a = scene.Root().CreateChild("a");
    Object& b = a.CreateChild("b");
    Handle<Object> ha = &a;
    Handle<Object> hb = &b;

    a.Destroy();
    EXPECT_TRUE(a.IsDestroying());
    EXPECT_TRUE(b.IsDestroying());
    EXPECT_EQ(ha.Get(), &a);  // still there until the frame's safe point

    scene.Tick(1.0 / 45);
    EXPECT_FALSE(ha);
    EXPECT_FALSE(hb);
    EXPECT_EQ(scene.Root().ChildCount(), 0u);
}

TEST(ObjectTree, ActiveInHierarchyFollowsAncestors) {
    Scene scene;
    Object& a = scene.Root().CreateChild("a");
    Object& b = a.CreateChild("b");
    Object& other = scene.Root().CreateChild("other");
    other.SetActive(false);

    a.SetActive(false);
    EXPECT_TRUE(b.ActiveSelf());
    EXPECT_FALSE(b.ActiveInHierarchy());
    a.SetActive(true);
    EXPECT_TRUE(b.ActiveInHierarchy());

    b.SetParent(&other);
    EXPECT_FALSE(b.ActiveInHierarchy());
    Object& created = other.CreateChild("created");
    EXPECT_FALSE(created.ActiveInHierarchy());
}

}  // namespace
}  // namespace engine
