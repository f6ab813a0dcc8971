/*
 * Checks that a Context makes an object on first request, hands the same one back later, and
 * destroys newest first on Reset, while Program-lifetime objects stay until the context itself
 * ends. The probe types append to the shared list g_destroyed as they die, and the fixture clears
 * it before each test, so an expected order is a plain list of strings. Static and instance slots
 * are tied to Context::Current() and are tested through its Reset.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ClassInstance.h"
#include "engine/core/Context.h"
#include "engine/core/InstanceRef.h"
#include "engine/core/StaticRef.h"

namespace engine {
namespace {

std::vector<std::string> g_destroyed;

template <int N>
struct Named {
    ~Named() { g_destroyed.push_back("n" + std::to_string(N)); }
    int value = N;
};

// Its destructor still uses an older object and makes a newer one.
struct Leaning {
    ~Leaning() {
        g_destroyed.push_back("leaning(" +
                              std::to_string(Context::Current().Get<Named<1>>().value) + ")");
        // The result is dropped: the call is there to add an object while Reset is already
        // running.
        Context::Current().Get<Named<9>>();
    }
};

class ContextTest : public ::testing::Test {
protected:
    ContextTest() { g_destroyed.clear(); }
};

TEST_F(ContextTest, MakesOnFirstUseAndResetDestroysNewestFirst) {
    Context context;
    Named<1>& first = context.Get<Named<1>>();
    first.value = 10;
    EXPECT_EQ(&context.Get<Named<1>>(), &first);
    EXPECT_EQ(context.Find<Named<2>>(), nullptr);
    context.Get<Named<2>>();
    context.Get<Named<3>>(Context::Lifetime::Program);

    context.Reset();
    EXPECT_EQ(g_destroyed, (std::vector<std::string>{"n2", "n1"}));
    EXPECT_EQ(context.Find<Named<1>>(), nullptr);
    // The 10 written above is gone, so this is a newly made object and not the old one.
    EXPECT_EQ(context.Get<Named<1>>().value, 1);
    ASSERT_NE(context.Find<Named<3>>(), nullptr);
}

TEST_F(ContextTest, AMakerRunsOnceAndMayUseOtherObjects) {
    Context context;
    int made = 0;
    auto make = [&context, &made] {
        ++made;
        auto object = std::make_unique<Named<4>>();
        // Asks the context for another type while Get for Named<4> is still running; 10 * 5 gives
        // the 50 below.
        object->value = 10 * context.Get<Named<5>>().value;
        return object;
    };
    EXPECT_EQ(context.Get<Named<4>>(make).value, 50);
    EXPECT_EQ(context.Get<Named<4>>(make).value, 50);
    EXPECT_EQ(made, 1);
}

TEST_F(ContextTest, ADestructorMayUseOrMakeOthersDuringReset) {
    Context& context = Context::Current();
    context.Get<Named<1>>().value = 7;
    context.Get<Leaning>();
    context.Reset();
    // Leaning is newest and goes first, with Named<1> still alive to read 7. The Named<9> it makes
    // is then the newest, so it goes before n1.
    EXPECT_EQ(g_destroyed, (std::vector<std::string>{"leaning(7)", "n9", "n1"}));
    EXPECT_EQ(context.Find<Named<9>>(), nullptr);
}

TEST_F(ContextTest, ProgramObjectsGoLastWhenTheContextEnds) {
    {
        Context context;
        context.Get<Named<1>>(Context::Lifetime::Program);
        context.Get<Named<2>>();
    }
    EXPECT_EQ(g_destroyed, (std::vector<std::string>{"n2", "n1"}));
}

struct Counter {
    int value = 3;
};
constexpr StaticRef<Counter> kCounter{};

struct Thing {};
constexpr InstanceRef<Thing> kThing{};

TEST_F(ContextTest, StaticAndInstanceRefsReadAsTheirFieldsAndResetToTheirFirstValues) {
    EXPECT_EQ(kCounter, 3);
    kCounter = 5;
    kCounter += 4;
    kCounter -= 1;
    EXPECT_EQ(kCounter.Get(), 8);

    Thing thing;
    EXPECT_FALSE(kThing);
    kThing = &thing;
    EXPECT_EQ(kThing, &thing);

    Context::Current().Reset();
    EXPECT_EQ(kCounter, 3);
    EXPECT_EQ(kThing, nullptr);
}

class Screen : public ClassInstance<Screen> {
public:
    Screen() { RegisterInstance(this); }
};

TEST_F(ContextTest, OnlyTheLatestRegisteredInstanceClearsItsSlot) {
    auto first = std::make_unique<Screen>();
    auto second = std::make_unique<Screen>();
    EXPECT_EQ(Screen::instance, second.get());
    first.reset();
    EXPECT_EQ(Screen::instance, second.get());
    second.reset();
    EXPECT_EQ(Screen::instance, nullptr);

    // Still alive at the Reset, so here the reset empties the slot and not the destructor.
    Screen third;
    Context::Current().Reset();
    EXPECT_EQ(Screen::instance, nullptr);
}

}  // namespace
}  // namespace engine
