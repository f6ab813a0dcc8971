/*
 * Covers the parts that make a screen lively: particles, image fills, the built-in sprites and
 * sound. Particle tests advance a scene driver and read the system's state after known times, and
 * the image test rebuilds a draw list after each change of fill. The sprite and audio tests need
 * no scene and call their objects directly.
 */
#include <gtest/gtest.h>

#include "engine/ui/Audio.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/SpriteCatalog.h"
#include "engine/ui/UiCanvas.h"
#include "tests/support/SceneDriver.h"

namespace engine {
namespace {

TEST(ParticleSystemTest, BurstsRespectTheMaximumAndParticlesDie) {
    test::SceneDriver driver;
    auto& ps = driver.Root().CreateChild("Fx").AddComponent<ParticleSystem>();
    auto& c = ps.Settings();
    c.maxParticles = 50;
    c.bursts = {{0.0f, 30}, {0.1f, 30}};
    // Equal limits take the randomness out of the lifetime, so the counts below depend on time
    // alone.
    c.lifetimeMin = c.lifetimeMax = 0.5f;
    ps.Play();
    driver.Step();
    EXPECT_EQ(ps.ParticleCount(), 30);
    driver.StepSeconds(0.1);
    // The first 30 live for 0.5 seconds and are still there, so the second burst finds room for
    // only 20 of its 30.
    EXPECT_EQ(ps.ParticleCount(), 50);
    EXPECT_TRUE(ps.IsPlaying());
    driver.StepSeconds(1.0);
    EXPECT_EQ(ps.ParticleCount(), 0);
    // With no burst left and no particle alive, the system stops by itself.
    EXPECT_FALSE(ps.IsPlaying());
}

TEST(ParticleSystemTest, ParticlesAreWritableAndFollowTheirTargetSpace) {
    test::SceneDriver driver;
    Object& target = driver.Root().CreateChild("Counter");
    target.SetLocalPosition({300, 500, 0});
    Object& fx = driver.Root().CreateChild("Fx");
    fx.SetLocalPosition({-100, 0, 0});
    auto& ps = fx.AddComponent<ParticleSystem>();
    // Without speed the particles stay where they were emitted, so later positions depend only on
    // the change of space.
    ps.Settings().speedMin = ps.Settings().speedMax = 0.0f;
    ps.Settings().lifetimeMin = ps.Settings().lifetimeMax = 5.0f;
    ps.Play();
    ps.EmitParticles(3);
    ps.SetSimulationSpace(ParticleSystem::Space::Target, &target);
    Vec3 relative = ps.Particles()[0].position;
    // Switching space converts living particles: the emitter at (-100, 0) seen from the target at
    // (300, 500) is (-400, -500).
    EXPECT_NEAR(relative.x, -400.0f, 1e-3f);
    EXPECT_NEAR(relative.y, -500.0f, 1e-3f);
    ps.Particles()[1].position = {0, 0, 0};  // a mover puts it on the target
    target.SetLocalPosition({0, 0, 0});
    driver.Step();
    // The particle sits at the target's origin, so it follows the target to world x 0; a particle
    // left behind would still be at 300.
    EXPECT_NEAR(ps.SpaceMatrix().Apply(ps.Particles()[1].position).x, 0.0f, 1e-3f);
    // Age is the start lifetime less what remains, and just one frame has passed.
    EXPECT_NEAR(ps.Particles()[1].startLifetime - ps.Particles()[1].remainingLifetime,
                static_cast<float>(test::SceneDriver::kFrameSeconds), 1e-4f);
}

TEST(ImageTest, FillsCutTheSpriteOrBuildAFan) {
    test::SceneDriver driver;
    Object& canvasObject = driver.Root().CreateChild("Canvas");
    auto& canvas = canvasObject.AddComponent<UiCanvas>();
    canvas.Resize(720, 1280);
    Object& bar = canvasObject.CreateChild("Bar");
    bar.AddRectTransform().sizeDelta = {200, 20};
    auto& image = bar.AddComponent<Image>();
    image.SetFill(Image::FillMethod::Horizontal, 0.25f);
    DrawList list;
    canvas.Build(list);
    ASSERT_EQ(list.Items().size(), 1u);
    // The texture is cut at a quarter of its width along with the bar, not squeezed into it.
    EXPECT_FLOAT_EQ(list.Items()[0].u1, 0.25f);
    image.SetFill(Image::FillMethod::Radial, 0.5f);
    // The list is reused, so it is emptied to make the count cover one build only.
    list.Clear();
    canvas.Build(list);
    ASSERT_EQ(list.Items().size(), 1u);
    EXPECT_EQ(list.Items()[0].kind, DrawKind::Mesh);
    image.SetFill(Image::FillMethod::Vertical, 0.0f);
    list.Clear();
    canvas.Build(list);
    // A fill of zero adds no item at all, not a quad without height.
    EXPECT_TRUE(list.Items().empty());
}

TEST(SpriteCatalogTest, ComesWithTheBasicSpritesPainted) {
    SpriteCatalog catalog;
    for (const char* name : {"white", "circle", "soft_dot", "sparkle", "trail"}) {
        int id = catalog.Find(name);
        // Find gives -1 for an unknown name, which must not reach At, so the test stops here.
        ASSERT_GE(id, 0) << name;
        const SpriteDef& def = catalog.At(id);
        Pixmap p =
            catalog.Render(id, static_cast<int>(def.width), static_cast<int>(def.height), 1.0f);
        int covered = 0;
        for (int y = 0; y < p.Height(); ++y) {
            for (int x = 0; x < p.Width(); ++x) {
                // The top eight bits hold alpha, so this adds one for each pixel that is not fully
                // transparent. More than a twentieth must be covered, over 204 pixels of a 64 by
                // 64 sprite.
                covered += (p.At(x, y) >> 24) > 0;
            }
        }
        EXPECT_GT(covered, p.Width() * p.Height() / 20) << name;
    }
    EXPECT_EQ(catalog.Find("coin"), -1);
}

TEST(AudioTest, MuteSwitchesSilenceSoundsAndResumeMusic) {
    Audio audio;
    audio.PlaySound("Button");
    audio.SetSoundMuted(true);
    audio.PlaySound("Match");
    // The sound asked for while muted is dropped, not kept for later.
    EXPECT_EQ(audio.PlayedSounds(), std::vector<std::string>{"Button"});
    audio.SetMusicMuted(true);
    audio.PlayMusic("Main");
    // Music differs from sounds: a track chosen while muted is remembered, so switching the mute
    // off can resume it.
    EXPECT_EQ(audio.CurrentMusic(), "Main");
    audio.SetMusicMuted(false);
    EXPECT_EQ(audio.CurrentMusic(), "Main");
    audio.StopMusic();
    EXPECT_EQ(audio.CurrentMusic(), "");
}

}  // namespace
}  // namespace engine
