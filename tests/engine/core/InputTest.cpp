/*
 * Checks how pointer and back events become per-frame flags and how screen points map to the
 * world. Events are injected between ticks or through the driver, and a tick makes them visible to
 * components; the mapping functions can be called without one.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Scene.h"
#include "tests/support/SceneDriver.h"

namespace engine {
namespace {

// What the pointer looked like to a component in each frame.
class PointerLog : public Component {
public:
    struct Frame {
        bool down, held, up, back;
        Vec2 world;
    };
    std::vector<Frame> frames;

protected:
    void Update(float) override {
        const Input& in = GetScene().GetInput();
        // Sampled inside Update, so the log holds what a component sees during the frame, not what
        // remains afterwards.
        frames.push_back({in.PointerDown(), in.PointerHeld(), in.PointerUp(), in.BackPressed(),
                          in.PointerWorldPosition()});
    }
};

TEST(Input, PointerFlagsLastOneFrameEach) {
    test::SceneDriver driver;
    auto& log = driver.Root().CreateChild("log").AddComponent<PointerLog>();
    driver.Step();
    driver.Drag({{0, 0}, {100, 50}});
    driver.PressBack();
    // One frame from Step, three from the drag (press, move, release) and one from the back key.
    ASSERT_EQ(log.frames.size(), 5u);

    EXPECT_FALSE(log.frames[0].held);
    EXPECT_TRUE(log.frames[1].down && log.frames[1].held && !log.frames[1].up);
    EXPECT_TRUE(!log.frames[2].down && log.frames[2].held);
    EXPECT_EQ(log.frames[2].world, (Vec2{100, 50}));
    EXPECT_TRUE(log.frames[3].up && !log.frames[3].held);
    EXPECT_TRUE(log.frames[4].back && !log.frames[4].up);
}

TEST(Input, APressAndReleaseInOneFrameShowBoth) {
    // Both events arrive before a single tick. Neither edge may be lost, yet held is already false
    // and the position is the release point.
    Scene scene;
    Input& in = scene.GetInput();
    in.InjectPointerDown({10, 10});
    in.InjectPointerUp({12, 10});
    scene.Tick(0.02);
    EXPECT_TRUE(in.PointerDown());
    EXPECT_TRUE(in.PointerUp());
    EXPECT_FALSE(in.PointerHeld());
    EXPECT_EQ(in.PointerPosition(), (Vec2{12, 10}));
}

TEST(Input, ScreenMappingIsReplaceable) {
    Scene scene;
    Input& in = scene.GetInput();
    // The reference mapping: a 720 x 1280 screen over a canvas centred on the origin.
    EXPECT_EQ(in.ScreenToWorld({0, 0}), (Vec2{-360, 640}));
    EXPECT_EQ(in.ScreenToWorld({360, 640}), (Vec2{0, 0}));
    EXPECT_EQ(in.WorldToScreen({-360, -640}), (Vec2{0, 1280}));

    // A window at half size.
    in.SetScreenMapping({[](Vec2 s) {
                             // The two functions must undo each other. Screen (180, 320) gives 180
                             // * 2 - 360 = 0 and 640 - 320 * 2 = 0, the world origin, and the
                             // origin maps back to it.
                             return Vec2{s.x * 2 - 360, 640 - s.y * 2};
                         },
                         [](Vec2 w) {
                             return Vec2{(w.x + 360) / 2, (640 - w.y) / 2};
                         }});
    EXPECT_EQ(in.ScreenToWorld({180, 320}), (Vec2{0, 0}));
    EXPECT_EQ(in.WorldToScreen({0, 0}), (Vec2{180, 320}));
}

}  // namespace
}  // namespace engine
