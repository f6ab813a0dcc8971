/*
 * Steps a scene in fixed frames and compares animated values with ones worked out by hand. A tween
 * is built by a chain of setters and then driven by the scene, which drops it when it completes,
 * is killed or loses its target or link. The last tests combine tweens and callbacks into
 * sequences that place them on one timeline. Linear easing is set where a position in mid-run is
 * checked, so that progress equals elapsed time over duration.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tween/Tweens.h"
#include "tests/support/SceneDriver.h"

namespace engine {
namespace {

using test::SceneDriver;

// Frames of 0.1 s keep the arithmetic of these tests plain.
constexpr double kFrame = 0.1;
constexpr float kTol = 1e-3f;

// Sets the frame length before each test body. Objects from Make belong to the driver's scene, so
// the references last as long as the fixture unless the test destroys them.
struct TweenFixture : ::testing::Test {
    TweenFixture() { driver.SetFrameSeconds(kFrame); }
    Object& Make(const char* name) { return driver.Root().CreateChild(name); }
    SceneDriver driver;
};

TEST_F(TweenFixture, MovesFromTheStartValueTakenAfterTheDelay) {
    Object& o = Make("o");
    bool done = false;
    tween::MoveLocal(o, {100, 0, 0}, 1.0f).SetEase(Ease::Linear).SetDelay(0.2f).OnComplete([&] {
        done = true;
    });
    driver.Step();
    o.SetLocalPosition({50, 0, 0});  // moved during the delay: the tween starts here
    driver.Step(2);                  // 0.3 s: 0.1 s into the move
    // The start is 50 and a tenth of the way to 100 adds 5. A start value taken when the tween was
    // made would give 10.
    EXPECT_NEAR(o.LocalPosition().x, 55, kTol);
    driver.Step(4);
    // 0.7 s less the 0.2 s delay is half the move: 50 + 25.
    EXPECT_NEAR(o.LocalPosition().x, 75, kTol);
    EXPECT_FALSE(done);
    driver.Step(5);
    // Twelve frames make 1.2 s, the delay plus the whole duration.
    EXPECT_NEAR(o.LocalPosition().x, 100, kTol);
    EXPECT_TRUE(done);
    EXPECT_EQ(driver.GetScene().Tweens().Count(), 0u);
}

TEST_F(TweenFixture, LoopsRestartYoyoAndForever) {
    Object& restart = Make("restart");
    Object& yoyo = Make("yoyo");
    Object& forever = Make("forever");
    tween::MoveLocalX(restart, 10, 1.0f).SetEase(Ease::Linear).SetLoops(2);
    tween::MoveLocalX(yoyo, 10, 1.0f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
    const Tween endless = tween::MoveLocalX(forever, 10, 1.0f)
                              .SetEase(Ease::Linear)
                              .SetLoops(Tween::kForever, LoopType::Yoyo);
    driver.Step(13);  // 1.3 s
    // 0.3 s into the second pass: Restart counts up again from 0 to 3, Yoyo runs back from 10 to
    // 7.
    EXPECT_NEAR(restart.LocalPosition().x, 3, kTol);
    EXPECT_NEAR(yoyo.LocalPosition().x, 7, kTol);
    driver.Step(10);  // 2.3 s
    // Both two-loop tweens ended at 2.0 s. Restart rests at its target, while Yoyo ends where it
    // began. The endless one is in its third pass, going forward again.
    EXPECT_NEAR(restart.LocalPosition().x, 10, kTol);
    EXPECT_NEAR(yoyo.LocalPosition().x, 0, kTol);
    EXPECT_NEAR(forever.LocalPosition().x, 3, kTol);
    driver.Step(100);
    EXPECT_TRUE(endless.IsActive());
    EXPECT_EQ(driver.GetScene().Tweens().Count(), 1u);
}

TEST_F(TweenFixture, DrivesEveryKindOfProperty) {
    Object& o = Make("o");
    Color colour = Color::Black();
    float alpha = 1;
    float fill = 0;
    float value = 0;
    tween::Scale(o, 3.0f, 1.0f).SetEase(Ease::Linear);
    tween::Rotate(o, 90, 1.0f).SetEase(Ease::Linear);
    // Tint, Fade and Fill take a getter and setter pair, so they can drive values kept outside the
    // object. The getter supplies the start value: alpha goes from 1 down to 0.
    tween::Tint(o, {[&] { return colour; }, [&](Color c) { colour = c; }}, Color::White(), 1.0f)
        .SetEase(Ease::Linear);
    tween::Fade(o, {[&] { return alpha; }, [&](float a) { alpha = a; }}, 0, 1.0f)
        .SetEase(Ease::Linear);
    tween::Fill(o, {[&] { return fill; }, [&](float f) { fill = f; }}, 1, 1.0f)
        .SetEase(Ease::InQuad);
    tween::Value(o, 10, 20, 1.0f, [&](float v) { value = v; }).SetEase(Ease::Linear);
    Object& ui = Make("ui");
    // Anchored positions belong to the rect transform, so it is added before the tween.
    ui.AddRectTransform();
    tween::MoveAnchored(ui, {0, 200}, 1.0f).SetEase(Ease::Linear);

    driver.Step(5);
    EXPECT_NEAR(o.LocalScale().x, 2, kTol);
    EXPECT_NEAR(o.LocalRotation(), 45, kTol);
    EXPECT_NEAR(colour.r, 0.5f, kTol);
    EXPECT_NEAR(alpha, 0.5f, kTol);
    // InQuad at half time is 0.5 * 0.5, unlike the linear values around it.
    EXPECT_NEAR(fill, 0.25f, kTol);
    EXPECT_NEAR(value, 15, kTol);
    EXPECT_NEAR(ui.AnchoredPosition().y, 100, kTol);
}

TEST_F(TweenFixture, UnscaledTweensRunWhileGameTimeStands) {
    Object& scaled = Make("scaled");
    Object& unscaled = Make("unscaled");
    tween::MoveLocalX(scaled, 10, 1).SetEase(Ease::Linear);
    tween::MoveLocalX(unscaled, 10, 1).SetEase(Ease::Linear).SetUnscaled();
    driver.GetScene().GetTime().SetTimeScale(0);
    driver.Step(5);
    EXPECT_NEAR(scaled.LocalPosition().x, 0, kTol);
    EXPECT_NEAR(unscaled.LocalPosition().x, 5, kTol);
}

TEST_F(TweenFixture, PathsPassThroughTheirPoints) {
    Object& linear = Make("linear");
    Object& curve = Make("curve");
    // The start is not listed: the walk leaves from the object's own position (0, 0, 0), which
    // makes two legs of 100 units.
    const std::vector<Vec3> points{{100, 0, 0}, {100, 100, 0}};
    tween::MoveLocalPath(linear, points, 1.0f, PathType::Linear).SetEase(Ease::Linear);
    tween::MoveLocalPath(curve, points, 1.0f, PathType::CatmullRom).SetEase(Ease::Linear);
    driver.Step(5);
    // Half of the 200-unit walk is the corner point.
    EXPECT_NEAR(linear.LocalPosition().x, 100, kTol);
    EXPECT_NEAR(linear.LocalPosition().y, 0, kTol);
    // The curve bulges outside the corner but reaches the end exactly.
    EXPECT_GT(curve.LocalPosition().x, 0);
    driver.Step(5);
    EXPECT_NEAR(curve.LocalPosition().x, 100, kTol);
    EXPECT_NEAR(curve.LocalPosition().y, 100, kTol);
}

TEST_F(TweenFixture, KillByTargetAndDestroyedTargetsStopQuietly) {
    Object& killed = Make("killed");
    Object& completed = Make("completed");
    Object& destroyed = Make("destroyed");
    int callbacks = 0;
    tween::MoveLocalX(killed, 10, 1).OnComplete([&] { ++callbacks; });
    tween::MoveLocalX(completed, 10, 1).OnComplete([&] { ++callbacks; });
    tween::MoveLocalX(destroyed, 10, 1).OnComplete([&] { ++callbacks; });
    struct Owner : Component {};
    Owner& owner = Make("linked").AddComponent<Owner>();
    // A second tween on the same object, but tied to the lifetime of a component elsewhere. When
    // that component goes, this tween must end without its callback.
    tween::MoveLocalX(killed, 20, 1).SetLink(owner.GetLifetime()).OnComplete([&] { ++callbacks; });
    owner.Remove();
    driver.Step(2);
    // Returns how many tweens were stopped: the linked one is already gone, so only the first is
    // left.
    EXPECT_EQ(driver.GetScene().Tweens().Kill(killed), 1);
    // The true argument finishes the tween instead of dropping it: the value jumps to 10 and
    // OnComplete runs. That is the single callback counted below.
    driver.GetScene().Tweens().Kill(completed, true);
    destroyed.Destroy();
    // Two seconds are enough for any one-second tween that was still alive to finish and be
    // noticed.
    driver.Step(20);
    EXPECT_EQ(callbacks, 1);
    EXPECT_NEAR(completed.LocalPosition().x, 10, kTol);
    EXPECT_LT(killed.LocalPosition().x, 10);
    EXPECT_EQ(driver.GetScene().Tweens().Count(), 0u);
}

TEST_F(TweenFixture, SequenceCarriesOvershootIntoTheNextStep) {
    // Frames of 1/45 s never land on the 0.5 s boundary between the steps.
    driver.SetFrameSeconds(1.0 / 45);
    Object& o = Make("o");
    std::vector<std::string> log;
    Sequence s = tween::NewSequence(o);
    // The first move fills 0 to 0.5 s, the callback sits at 0.5 s and the second move runs to 1 s.
    // InsertCallback takes a time from the start of the sequence, so "quarter" is added last but
    // runs first.
    s.Append(tween::MoveLocalX(o, 100, 0.5f).SetEase(Ease::Linear))
        .AppendCallback([&] { log.push_back("middle"); })
        .Append(tween::MoveLocalX(o, 200, 0.5f).SetEase(Ease::Linear))
        .InsertCallback(0.25f, [&] { log.push_back("quarter"); });
    s.OnComplete([&] { log.push_back("done"); });

    driver.Step(23);  // 23/45 s: 1/90 s past the boundary
    EXPECT_EQ(log, (std::vector<std::string>{"quarter", "middle"}));
    // The frame crosses the boundary, and the 1/90 s left over goes to the second move: 100 + 100
    // * 0.0222 is about 102.2. Without the carry, x would still be 100.
    EXPECT_NEAR(o.LocalPosition().x, 100 + 100 * (23.0 / 45 - 0.5) / 0.5, kTol);
    driver.Step(22);  // exactly 1 s
    EXPECT_NEAR(o.LocalPosition().x, 200, kTol);
    EXPECT_EQ(log, (std::vector<std::string>{"quarter", "middle", "done"}));
}

TEST_F(TweenFixture, SequenceJoinInsertAndLoops) {
    Object& a = Make("a");
    Object& b = Make("b");
    int loopsDone = 0;
    Sequence s = tween::NewSequence(a);
    // Join starts b's x move together with a's at 0 s. Insert puts the y move at 1 to 2 s, which
    // extends the sequence; the interval then ends at 2.5 s, where the callback sits.
    s.Append(tween::MoveLocalX(a, 10, 1).SetEase(Ease::Linear))
        .Join(tween::MoveLocalX(b, 10, 0.5f).SetEase(Ease::Linear))
        .Insert(1.0f, tween::MoveLocalY(b, 10, 1).SetEase(Ease::Linear))
        .AppendInterval(0.5f)
        .AppendCallback([&] { ++loopsDone; });
    s.SetLoops(2);
    // Two loops of 2.5 s each.
    EXPECT_NEAR(s.Duration(), 5, kTol);

    driver.Step(5);
    EXPECT_NEAR(a.LocalPosition().x, 5, kTol);
    EXPECT_NEAR(b.LocalPosition().x, 10, kTol);
    driver.Step(10);  // 1.5 s: the y move is half done
    EXPECT_NEAR(b.LocalPosition().y, 5, kTol);
    driver.Step(12);  // 2.7 s: second loop, from the start again
    EXPECT_EQ(loopsDone, 1);
    // 0.2 s into the second loop: a was set back to 0 and has moved 2 of its 10 units.
    EXPECT_NEAR(a.LocalPosition().x, 2, kTol);
    driver.Step(30);
    EXPECT_EQ(loopsDone, 2);
    EXPECT_FALSE(s.IsActive());
}

}  // namespace
}  // namespace engine
