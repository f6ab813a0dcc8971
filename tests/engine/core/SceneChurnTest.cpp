// Random churn of the tree while routines, delayed calls and tweens run on
// it; run under the asan preset this catches use-after-free and leaks.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"
#include "tests/support/SceneDriver.h"

namespace engine {
namespace {

// Takes a handle by value because the coroutine outlives the call that started it, and the object
// may be destroyed during a wait.
Routine Wander(Handle<Object> self, int steps) {
    for (int i = 0; i < steps; ++i) {
        co_await WaitForSeconds{0.05f};
        // Looked up again after each wait; a pointer kept across co_await could dangle. Once the
        // object is gone the loop just waits out its remaining steps.
        if (Object* o = self.Get()) {
            o->SetLocalRotation(o->LocalRotation() + 5);
        }
    }
}

// Does something disruptive to the tree from inside Update.
class Meddler : public Component {
public:
    // Each component has its own seeded generator, so its sequence of choices can be repeated.
    explicit Meddler(std::uint32_t seed) : m_random(seed) {}

protected:
    void Update(float) override {
        Object& self = GetObject();
        // The upper bound is excluded, so this gives 0 to 7, and 7 falls to the default and does
        // nothing.
        switch (m_random.Range(0, 8)) {
            case 0:
                // The object is only marked here and stays in memory until the frame's safe point,
                // so returning through this Update is still valid.
                self.Destroy();
                break;
            case 1:
                self.SetActive(false);
                break;
            case 2:
                // The new object carries a Meddler too, so the tree can grow while it is being
                // updated.
                self.CreateChild("spawn").AddComponent<Meddler>(m_random.Range(0, 1 << 30));
                break;
            case 3:
                // Moves up one level, which needs a grandparent. A direct child of the root has
                // none and stays. The coin toss covers both keeping and dropping the world
                // placement.
                if (self.Parent() && self.Parent()->Parent()) {
                    self.SetParent(self.Parent()->Parent(), m_random.Chance(0.5f));
                }
                break;
            case 4:
                StartRoutine(Wander(self.GetHandle(), 5));
                break;
            case 5:
                // The lambda holds a bare this, so the pending call relies on being dropped when
                // the component goes.
                Invoke([this] { GetObject().SetLocalScale(1.5f); }, 0.1f);
                break;
            case 6:
                // Removes just this component, from inside the tween's callback; the object itself
                // may live on without it.
                tween::MoveLocal(self, {10, 10, 0}, 0.2f).OnComplete([this] { Remove(); });
                break;
            default:
                break;
        }
    }

private:
    Random m_random;
};

// Walks the tree downwards and checks two rules at each link: the child points back at its parent,
// and it is active in the hierarchy exactly when its own flag and its parent's state both are. A
// failed ASSERT leaves only the current call, so the callers carry on.
void CheckTree(const Object& o) {
    for (std::size_t i = 0; i < o.ChildCount(); ++i) {
        const Object& child = o.Child(i);
        ASSERT_EQ(child.Parent(), &o);
        ASSERT_EQ(child.ActiveInHierarchy(), child.ActiveSelf() && o.ActiveInHierarchy());
        CheckTree(child);
    }
}

TEST(SceneChurn, TheTreeStaysConsistentUnderRandomChanges) {
    test::SceneDriver driver;
    Random random(99);
    std::vector<Handle<Object>> objects;
    for (int i = 0; i < 40; ++i) {
        // The first object goes under the root and later ones under a random earlier one, index 0
        // to i - 1. No frame has run yet, so each handle still has its target.
        Object& parent = objects.empty()
                             ? driver.Root()
                             : *objects[static_cast<std::size_t>(random.Range(0, i))].Get();
        Object& o = parent.CreateChild("n" + std::to_string(i));
        o.AddComponent<Meddler>(static_cast<std::uint32_t>(i));
        objects.emplace_back(&o);
    }
    // Peaks are kept because the counts rise and fall and may well be zero after the last frame.
    std::size_t mostRoutines = 0, mostTweens = 0, mostTimers = 0;
    for (int frame = 0; frame < 300; ++frame) {
        // Reactivate a few, so the churn keeps going.
        for (const auto& h : objects) {
            // Handles of destroyed objects stay in the list and give null here.
            if (Object* o = h.Get(); o && random.Chance(0.05f)) {
                o->SetActive(true);
            }
        }
        driver.Step();
        CheckTree(driver.Root());
        Scene& scene = driver.GetScene();
        mostRoutines = std::max(mostRoutines, scene.Routines().Count());
        mostTweens = std::max(mostTweens, scene.Tweens().Count());
        mostTimers = std::max(mostTimers, scene.Timers().PendingCount());
    }
    // The churn really ran: work was pending and objects went.
    EXPECT_GT(mostRoutines, 0u);
    EXPECT_GT(mostTweens, 0u);
    EXPECT_GT(mostTimers, 0u);
    EXPECT_TRUE(
        std::any_of(objects.begin(), objects.end(), [](const auto& h) { return h.Expired(); }));
}

}  // namespace
}  // namespace engine
