/*
 * Exercises the tree of objects in a Scene: lookup, sibling order, reparenting, placement, active
 * state, component search, copying and destruction. Each test builds its own Scene and hangs
 * objects under its root, so the tests share no state. Destroy marks a whole subtree at once, but
 * the objects stay in memory until Scene::Tick, so a test that expects handles to expire has to
 * tick first.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"

namespace engine {
namespace {

// Absorbs rounding from the rotation and scale maths; near 100 a float moves in steps of about
// 0.000008.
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
    // Paths start below the object asked, so the same target has a shorter path from a. The root
    // itself has no part in a path.
    EXPECT_EQ(a.Find("b/c"), &c);
    EXPECT_EQ(a.Find("b/x"), nullptr);
    // An empty path finds nothing, not the object itself.
    EXPECT_EQ(a.Find(""), nullptr);
    EXPECT_EQ(a.FindDescendant("c"), &c);
    EXPECT_EQ(c.Path(), "a/b/c");

    EXPECT_EQ(b.SiblingIndex(), 0);
    d.SetAsFirstSibling();
    EXPECT_EQ(d.SiblingIndex(), 0);
    EXPECT_EQ(&a.Child(1), &b);
    // Past the end of two children, so it is clamped: d becomes the last one, at index 1.
    d.SetSiblingIndex(5);
    EXPECT_EQ(&a.Child(1), &d);
}

TEST(ObjectTree, SetParentRefusesCycles) {
    Scene scene;
    Object& a = scene.Root().CreateChild("a");
    Object& b = a.CreateChild("b");

    // Under its own child, under itself, and the root under a descendant: a refused move returns
    // false and leaves the tree as it was.
    EXPECT_FALSE(a.SetParent(&b));
    EXPECT_FALSE(a.SetParent(&a));
    EXPECT_FALSE(scene.Root().SetParent(&a));
    EXPECT_EQ(b.Parent(), &a);
    // A null parent means the root of the scene, so the object never hangs loose.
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
    // The same steps undone in reverse: minus the position gives (0, 20), turned back 90 degrees
    // (20, 0), halved (10, 0).
    ExpectNear(parent.InverseTransformPoint({100, 70, 0}), {10, 0, 0});
    EXPECT_NEAR(child.Rotation(), 90, kTol);

    // Setting a world position solves for the local one: (80, 50) less (100, 50) is (-20, 0),
    // turned back 90 degrees (0, 20), halved (0, 10).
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
    // Keeps the world placement, (10 + 5, 20 + 5). The local values must cancel the new parent's
    // half turn and 0.5 scale, so the local scale has to become 2.
    ASSERT_TRUE(kept.SetParent(&to, true));
    ExpectNear(kept.Position(), {15, 25, 0});
    EXPECT_NEAR(kept.Rotation(), 0, kTol);
    ExpectNear(kept.LossyScale(), {1, 1, 1});

    Object& moved = from.CreateChild("moved");
    moved.SetLocalPosition({5, 5, 0});
    // Keeps the local values instead, so the object jumps: (5, 5) halved is (2.5, 2.5), turned 180
    // degrees (-2.5, -2.5), then moved by (-50, 0).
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
    // ... but no lookup hands it out any more; a replacement of the same name is found.
    EXPECT_EQ(scene.Find("a/b"), nullptr);
    EXPECT_EQ(scene.Root().FindDescendant("b"), nullptr);
    // Made while the old "a" is still under the root, so the name lookup has to pass over the
    // dying one.
    Object& replacement = scene.Root().CreateChild("a");
    EXPECT_EQ(scene.Find("a"), &replacement);

    // The tick passes the safe point: both old objects go and the replacement is the one child
    // left.
    scene.Tick(1.0 / 45);
    EXPECT_FALSE(ha);
    EXPECT_FALSE(hb);
    EXPECT_EQ(scene.Root().ChildCount(), 1u);
}

TEST(ObjectTree, ActiveInHierarchyFollowsAncestors) {
    Scene scene;
    Object& a = scene.Root().CreateChild("a");
    Object& b = a.CreateChild("b");
    Object& other = scene.Root().CreateChild("other");
    other.SetActive(false);

    a.SetActive(false);
    // The object's own flag is untouched by its parent's; the hierarchy state combines the two.
    EXPECT_TRUE(b.ActiveSelf());
    EXPECT_FALSE(b.ActiveInHierarchy());
    a.SetActive(true);
    EXPECT_TRUE(b.ActiveInHierarchy());

    // Moving under an inactive parent has to work out the state again, and a child made there
    // starts out inactive.
    b.SetParent(&other);
    EXPECT_FALSE(b.ActiveInHierarchy());
    Object& created = other.CreateChild("created");
    EXPECT_FALSE(created.ActiveInHierarchy());
}

struct Marker : Component {
    explicit Marker(int v) : value(v) {}
    int value;
};
struct Other : Component {};

TEST(ObjectTree, FindsComponentsInChildrenAndParents) {
    Scene scene;
    Object& top = scene.Root().CreateChild("top");
    Object& hidden = top.CreateChild("hidden");
    hidden.AddComponent<Marker>(1);
    hidden.SetActive(false);
    Object& shown = top.CreateChild("shown");
    shown.AddComponent<Marker>(2);
    Object& leaf = shown.CreateChild("leaf");
    leaf.AddComponent<Marker>(3);
    leaf.AddComponent<Other>();

    EXPECT_EQ(top.GetComponent<Marker>(), nullptr);
    // The search goes in child order and skips inactive objects, so it passes "hidden" and finds
    // 2. With true it takes "hidden" first and finds 1.
    EXPECT_EQ(top.GetComponentInChildren<Marker>()->value, 2);
    EXPECT_EQ(top.GetComponentInChildren<Marker>(true)->value, 1);
    EXPECT_EQ(top.GetComponentsInChildren<Marker>().size(), 2u);
    EXPECT_EQ(top.GetComponentsInChildren<Marker>(true).size(), 3u);
    // The upward search starts at the object itself, so the leaf's own 3 comes before its parent's
    // 2.
    EXPECT_EQ(leaf.GetComponentInParent<Marker>()->value, 3);
    EXPECT_EQ(leaf.GetComponentInParent<Other>(), leaf.GetComponent<Other>());
    EXPECT_EQ(shown.GetComponentInParent<Other>(), nullptr);

    Handle<Marker> weak = leaf.GetComponent<Marker>();
    leaf.Destroy();
    scene.Tick(0.02);
    EXPECT_TRUE(weak.Expired());
}

// Copyable; finds its child again on waking, as a copy must.
struct Cell : Component {
    int letter = 0;
    Object* frame = nullptr;
    // A plain member copy: frame still points at the template's child until Awake looks it up
    // again.
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Cell>(*this); }

protected:
    void Awake() override { frame = GetObject().Find("Frame"); }
};

TEST(ObjectTree, InstantiateCopiesTheSubtreeAndCopyableComponents) {
    Scene scene;
    Object& stock = scene.Root().CreateChild("Stock");
    Object& templ = stock.CreateChild("Cell");
    templ.SetLocalPosition({5, 6, 0});
    templ.AddRectTransform().sizeDelta = {75, 75};
    templ.CreateChild("Frame").CreateChild("Stub").SetActive(false);
    templ.AddComponent<Cell>().letter = 7;
    templ.AddComponent<Other>();
    templ.SetActive(false);

    Object& board = scene.Root().CreateChild("Board");
    Object& copy = templ.Instantiate(&board);
    EXPECT_EQ(copy.Parent(), &board);
    EXPECT_EQ(copy.Name(), "Cell");
    EXPECT_FALSE(copy.ActiveSelf());
    EXPECT_EQ(copy.LocalPosition(), (Vec3{5, 6, 0}));
    const RectTransform* layout = copy.GetRectTransform();
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->sizeDelta, (Vec2{75, 75}));
    ASSERT_NE(copy.Find("Frame/Stub"), nullptr);
    EXPECT_FALSE(copy.Find("Frame/Stub")->ActiveSelf());
    ASSERT_NE(copy.GetComponent<Cell>(), nullptr);
    EXPECT_EQ(copy.GetComponent<Cell>()->letter, 7);
    // The frame is already the copy's own although the copy is inactive, so waking does not wait
    // for activation.
    EXPECT_EQ(copy.GetComponent<Cell>()->frame, copy.Find("Frame"));
    // Other has no Clone of its own, so the copy goes without it.
    EXPECT_EQ(copy.GetComponent<Other>(), nullptr);

    copy.SetActive(true);
    EXPECT_TRUE(copy.Find("Frame")->ActiveInHierarchy());
    // Copying into its own subtree copies the subtree as it was.
    Object& nested = stock.Instantiate(&templ);
    EXPECT_EQ(nested.Find("Cell/Frame/Stub")->Name(), "Stub");
    EXPECT_EQ(nested.Find("Cell/Stock"), nullptr);
}

}  // namespace
}  // namespace engine
