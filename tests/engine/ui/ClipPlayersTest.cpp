/*
 * Plays small hand-written clips on a scene object through three players, an animator driven by
 * triggers, a plain clip player and a queueing skeleton player, and checks the object's scale,
 * position and alpha after simulated time. Clips are parsed from text into a shared library, the
 * players look them up there by name, and the scene driver's steps advance playback. Players are
 * added to the object before time is stepped, and assertions read the object back afterwards. A
 * separate test covers parsing alone, with a library of its own.
 */
#include <gtest/gtest.h>

#include "engine/ui/Animator.h"
#include "engine/ui/ClipPlayer.h"
#include "engine/ui/Image.h"
#include "tests/support/SceneDriver.h"

namespace engine {
namespace {

// Keys are [time in seconds, value] pairs. The durations drive the arithmetic below: Grow goes
// from scale 1 to 2 in 0.5 s and fires its event halfway, Shake moves x out by 10 and back to 0 in
// 0.4 s, and Idle loops once a second. Big holds scale 3 throughout, so a blend towards it has a
// fixed target.
constexpr const char* kClips = R"({ "clips": [
  { "name": "Grow", "tracks": [ { "property": "scale", "keys": [[0, 1], [0.5, 2]] } ],
    "events": [ { "time": 0.25, "name": "half" } ] },
  { "name": "Shake", "tracks": [ { "property": "position", "keys": [[0, [0, 0]], [0.2, [10, 0]], [0.4, [0, 0]]] } ] },
  { "name": "Fade", "tracks": [ { "path": "Child", "property": "alpha", "keys": [[0, 1], [1, 0]] } ] },
  { "name": "Idle", "loop": true, "tracks": [ { "property": "rotation", "keys": [[0, 0], [1, 90]] } ] },
  { "name": "Big", "tracks": [ { "property": "scale", "keys": [[0, 3], [1, 3]] } ] } ] })";

class ClipPlayersTest : public ::testing::Test {
protected:
    // The library is a process-wide instance, so it is emptied before and after each test to keep
    // clips from leaking between them. The load is a fatal assertion: if the clips don't parse,
    // the test body is skipped and never uses a null object.
    void SetUp() override {
        ClipLibrary::Instance().Clear();
        ASSERT_TRUE(ClipLibrary::Instance().LoadText(kClips, "clips/test.json").empty());
        object = &driver.Root().CreateChild("Thing");
        object->CreateChild("Child").AddComponent<Image>();
    }
    void TearDown() override { ClipLibrary::Instance().Clear(); }

    test::SceneDriver driver;
    Object* object = nullptr;
};

TEST(ClipFormatTest, ErrorsNameTheFileAndTheClip) {
    ClipLibrary library;
    auto errors = library.LoadText(R"({ "clips": [
        { "name": "A", "tracks": [ { "property": "wobble", "keys": [[0, 1]] } ] },
        { "name": "B", "tracks": [ { "property": "scale", "keys": [] } ] },
        { "name": "C", "tracks": [ { "property": "scale", "keys": [[0, 1]], "ease": "bouncy" } ] },
        { "name": "D", "tracks": [ { "property": "color", "keys": [[0, "#ff0000"], [1, "#0000ff"]] } ] } ] })",
                                   "clips/x.json");
    // A, B and C fail with one error apiece, and D still loads, so one bad clip doesn't discard
    // its neighbours.
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0], "clips/x.json: clip \"A\": unknown property \"wobble\"");
    EXPECT_NE(errors[1].find("clip \"B\""), std::string::npos);
    EXPECT_NE(errors[2].find("unknown ease \"bouncy\""), std::string::npos);
    ASSERT_NE(library.Find("D"), nullptr);
    // Halfway from red to blue, the red channel has fallen from 1 to 0.5 and the blue channel has
    // risen from 0 to 0.5.
    ClipValue mid = library.Find("D")->tracks[0].Sample(0.5f);
    EXPECT_FLOAT_EQ(mid[0], 0.5f);
    EXPECT_FLOAT_EQ(mid[2], 0.5f);
    // Valid JSON whose top level is an array instead of an object is reported as an error too.
    EXPECT_EQ(library.LoadText("[1,2]", "clips/y.json").size(), 1u);
}

TEST_F(ClipPlayersTest, AnimatorTriggerPlaysOnceThenFallsBackToDefault) {
    auto& animator = object->AddComponent<Animator>();
    animator.AddTrigger("IsBig", "Grow");
    animator.SetDefaultClip("Idle");
    std::vector<std::string> events, done;
    animator.OnEvent().Add([&](const std::string& e) { events.push_back(e); });
    animator.OnComplete().Add([&](const std::string& c) { done.push_back(c); });
    driver.Step();
    EXPECT_EQ(animator.CurrentClip(), "Idle");
    animator.SetTrigger("IsBig");
    // An unknown trigger name is ignored and doesn't disturb the one already set.
    animator.SetTrigger("NoSuchTrigger");
    driver.StepSeconds(0.3);
    EXPECT_EQ(animator.CurrentClip(), "Grow");
    // At 0.3 s of a 0.5 s rise the scale should be 1.6. The slack of 0.05 equals 0.025 s of this
    // clip, which absorbs frame rounding.
    EXPECT_NEAR(object->LocalScale().x, 1.0f + 0.3f / 0.5f, 0.05f);
    EXPECT_EQ(events, std::vector<std::string>{"half"});
    // The total of 0.6 s passes the end of Grow, so it completes once and the looping default
    // takes over again.
    driver.StepSeconds(0.3);
    EXPECT_EQ(done, std::vector<std::string>{"Grow"});
    EXPECT_EQ(animator.CurrentClip(), "Idle");
}

TEST_F(ClipPlayersTest, SwitchingAnAnimatorOffFreezesItAndKeepsTheTrigger) {
    auto& animator = object->AddComponent<Animator>();
    animator.AddTrigger("IsBig", "Grow");
    animator.SetTrigger("IsBig");
    driver.StepSeconds(0.2);
    float frozen = object->LocalScale().x;
    animator.SetEnabled(false);
    // This trigger arrives while the animator is off. It must neither move the object now nor be
    // lost.
    animator.SetTrigger("IsBig");
    driver.StepSeconds(1.0);
    EXPECT_FLOAT_EQ(object->LocalScale().x, frozen);
    animator.SetEnabled(true);
    driver.Step();
    // Grow was frozen near scale 1.4. A restart puts it back close to 1, whereas merely resuming
    // would have raised it further.
    EXPECT_LT(object->LocalScale().x, frozen);  // the waiting trigger restarted the clip
}

TEST_F(ClipPlayersTest, PositionTracksComposeWithCodeThatMovesTheObject) {
    auto& player = object->AddComponent<ClipPlayer>();
    object->SetLocalPosition({100, 50, 0});
    player.Play("Shake");
    driver.StepSeconds(0.2);
    // Other code moves the object while the clip's x offset is at its peak. The player has to
    // apply its track as an offset on top of the current position: writing a remembered start
    // position back would end at y 50 instead of 70.
    object->SetLocalPosition(object->LocalPosition() + Vec3{0, 20, 0});
    driver.StepSeconds(0.5);
    EXPECT_NEAR(object->LocalPosition().x, 100.0f, 0.01f);
    EXPECT_NEAR(object->LocalPosition().y, 70.0f, 0.01f);
}

TEST_F(ClipPlayersTest, TracksReachChildrenByPath) {
    auto& player = object->AddComponent<ClipPlayer>();
    player.Play("Fade");
    driver.StepSeconds(0.5);
    EXPECT_NEAR(object->Find("Child")->GetComponent<Image>()->Alpha(), 0.5f, 0.05f);
    // Play reports an unknown clip through its return value.
    EXPECT_FALSE(player.Play("Nope"));
}

TEST_F(ClipPlayersTest, CrossFadeBlendsFromThePreviousClip) {
    auto& player = object->AddComponent<ClipPlayer>();
    player.Play("Grow");
    driver.StepSeconds(0.5);  // scale 2
    player.CrossFade("Big", 0.4f);
    driver.StepSeconds(0.2);
    // Halfway through the 0.4 s fade, scale 2 held from the finished Grow and scale 3 from Big
    // should mix to about 2.5. A hard switch would give 3 and an unstarted fade 2.
    float s = object->LocalScale().x;
    EXPECT_GT(s, 2.2f);
    EXPECT_LT(s, 2.8f);
    driver.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(object->LocalScale().x, 3.0f);
}

TEST_F(ClipPlayersTest, SkeletonQueuesAfterTheLoopPassAndReportsCompletion) {
    auto& skeleton = object->AddComponent<SkeletonPlayer>();
    // Without a mix time the clips don't overlap, so the switch falls exactly on the loop
    // boundary.
    skeleton.SetMixDuration(0.0f);
    std::vector<std::string> done;
    skeleton.OnComplete().Add([&](const std::string& c) { done.push_back(c); });
    skeleton.SetAnimation("Idle", true);
    driver.StepSeconds(1.5);  // one loop completed
    EXPECT_EQ(done, std::vector<std::string>{"Idle"});
    // Queued at 1.5 s, Grow has to wait for Idle's second pass to end at 2.0 s. At 2.1 s it is
    // current, and at 2.7 s its 0.5 s are over.
    skeleton.AddAnimation("Grow", false);
    EXPECT_EQ(skeleton.CurrentClip(), "Idle");
    driver.StepSeconds(0.6);
    EXPECT_EQ(skeleton.CurrentClip(), "Grow");
    driver.StepSeconds(0.6);
    EXPECT_EQ(done.back(), "Grow");
    EXPECT_FALSE(skeleton.IsPlaying());
    // With this option set, disabling the player drops its clip, so the current name becomes
    // empty.
    skeleton.SetClearOnDisable(true);
    skeleton.SetAnimation("Idle", true);
    skeleton.SetEnabled(false);
    EXPECT_EQ(skeleton.CurrentClip(), "");
}

}  // namespace
}  // namespace engine
