/*
 * Covers the object pool, the observer list, the seeded random generator and the scene driver's
 * temporary data folder, each in a test of its own. The pool and observer tests write their
 * callbacks to a log, so that order can be checked as well as results.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/core/ObjectPool.h"
#include "engine/core/ObserverList.h"
#include "engine/core/Random.h"
#include "engine/io/Files.h"
#include "engine/io/Prefs.h"
#include "tests/support/SceneDriver.h"

namespace engine {
namespace {

TEST(ObjectPool, ReusesInFirstInFirstOutOrderAndIgnoresDoubleRelease) {
    // Numbers the items as they are made, so a value shows whether it is new or reused.
    int made = 0;
    std::vector<std::string> log;
    ObjectPool<int> pool([&] { return ++made; },
                         [&](int& i) { log.push_back("get " + std::to_string(i)); },
                         [&](int& i) { log.push_back("release " + std::to_string(i)); });
    pool.Preload(2);
    EXPECT_EQ(pool.IdleCount(), 2u);
    EXPECT_EQ(pool.Get(), 1);
    EXPECT_EQ(pool.Get(), 2);
    EXPECT_EQ(pool.Get(), 3);  // empty: a new one
    // The idle queue is now 3, 1. A second release of 3 is refused while it is idle; otherwise two
    // callers could be given the same item.
    EXPECT_TRUE(pool.Release(3));
    EXPECT_TRUE(pool.Release(1));
    EXPECT_FALSE(pool.Release(3));
    EXPECT_EQ(pool.Get(), 3);
    EXPECT_EQ(pool.Get(), 1);
    EXPECT_EQ(made, 3);
    EXPECT_EQ(log.back(), "get 1");
}

TEST(ObserverList, OneSubscriptionPerKeyAndSafeChangesWhileNotifying) {
    ObserverList<int> list;
    std::vector<std::string> log;
    int owner = 0;
    const ObserverKey key = ObserverKey::Of(&owner);
    EXPECT_TRUE(list.Add(key, [&](int v) { log.push_back("a" + std::to_string(v)); }));
    // The key is taken, so this handler is dropped and the first one stays.
    EXPECT_FALSE(list.Add(key, [&](int v) { log.push_back("again" + std::to_string(v)); }));
    // Declared before Add because the lambda needs the key that Add returns only afterwards.
    ObserverKey self{};
    self = list.Add([&](int v) {
        log.push_back("b" + std::to_string(v));
        list.Remove(self);
        list.Add([&](int w) { log.push_back("late" + std::to_string(w)); });
    });
    list.Notify(1);
    list.Notify(2);
    // In the first round the handler removes itself and adds another, which must wait for the
    // second round: hence no "late1" and no "b2".
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1", "a2", "late2"}));
    EXPECT_TRUE(list.Remove(key));
    EXPECT_EQ(list.Size(), 1u);
}

TEST(Random, SeededSequencesRepeatAndStayInRange) {
    Random a(7);
    Random b(7);
    std::set<int> seen;
    for (int i = 0; i < 1000; ++i) {
        // Both generators must be drawn from in the same order to stay in step. The integer range
        // leaves out its upper bound, as the set of 0 to 5 below shows.
        const int x = a.Range(0, 6);
        EXPECT_EQ(x, b.Range(0, 6));
        seen.insert(x);
        const float f = a.Range(-1.0f, 1.0f);
        EXPECT_EQ(f, b.Range(-1.0f, 1.0f));
        EXPECT_GE(f, -1.0f);
        EXPECT_LE(f, 1.0f);
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3, 4, 5}));
    // An empty range gives its lower bound.
    EXPECT_EQ(a.Range(5, 5), 5);
}

TEST(SceneDriver, OwnsATemporaryDataFolder) {
    std::filesystem::path dir;
    {
        test::SceneDriver driver;
        // Copied out so that the path can be checked after the driver's destructor has removed the
        // folder.
        dir = driver.DataDir();
        EXPECT_TRUE(std::filesystem::is_directory(dir));
        EXPECT_EQ(DataFolder(), dir);
        Prefs().SetInt("probe", 3);
        Prefs().Save();
        EXPECT_TRUE(std::filesystem::exists(dir / kPrefsFileName));
        EXPECT_EQ(Scene::Current(), &driver.GetScene());
    }
    EXPECT_FALSE(std::filesystem::exists(dir));
}

}  // namespace
}  // namespace engine
