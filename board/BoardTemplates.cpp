/*
 * Assembles the board's object trees in code, so that the pools have something to copy from. A
 * builder makes a named child under the given parent, hangs pictures, text or particles on it and
 * returns it, with the behaviour component added after its children. The child names are a
 * contract: Cell::Awake finds the parts of a cell by path, so a rename here leaves the matching
 * pointer null there. Effects go one of three ways, as a particle system, an animator with a glow
 * picture or a flower with a skeleton. Parts that should not show or run at first are switched off
 * here and woken by the code that uses them.
 */
#include "board/BoardTemplates.h"

#include <stdexcept>
#include <string>

#include "board/BoardGeometry.h"
#include "board/BoardSprites.h"
#include "board/Cell.h"
#include "board/CellMoveAni.h"
#include "board/LineWord.h"
#include "board/PlayUI.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/ClipPlayer.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/Text.h"

namespace {

using engine::Color;
using engine::Object;
using engine::ParticleSystem;

// Colour channels come in as 0 to 255 and leave as 0 to 1, while alpha is already 0 to 1: Rgb(255,
// 176, 32, 0.0f) gives about (1, 0.69, 0.13) and is fully transparent.
Color Rgb(int r, int g, int b, float a = 1.0f) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
            static_cast<float>(b) / 255.0f, a};
}

Object& Sized(Object& parent, const char* name, float w, float h) {
    Object& o = parent.CreateChild(name);
    o.AddRectTransform().sizeDelta = {w, h};
    return o;
}

engine::Image& Picture(Object& parent, const char* name, std::string_view sprite, float w,
                       float h) {
    Object& o = Sized(parent, name, w, h);
    return o.AddComponent<engine::Image>(sprite);
}

// A stub sits in the gap towards the next cell of its direction, rotated
// along it; its white overlay is the same shape, shown by the hint pulse.
void AddStub(Object& stubs, const char* name, float angle) {
    const float rad = engine::DegToRad(angle);
    // Half the pitch puts the stub's centre midway between two neighbouring cell centres. At 60
    // degrees that is 0.25 of the pitch to the right and about 0.43 of it up.
    const float reach = BoardGeometry::pitch * 0.5f;
    engine::Image& stub = Picture(stubs, name, BoardSprites::Stub, BoardSprites::StubLength,
                                  BoardSprites::StubThickness);
    Object& o = stub.GetObject();
    o.SetLocalPosition({reach * std::cos(rad), reach * std::sin(rad), 0});
    o.SetLocalRotation(angle);
    o.SetActive(false);
    // As a child of the stub the overlay inherits its place, rotation and scale.
    // Cell::ShowHintStubInLine looks it up by the name "white".
    engine::Image& white = Picture(o, "white", BoardSprites::StubWhite, BoardSprites::StubLength,
                                   BoardSprites::StubThickness);
    white.GetObject().SetActive(false);
}

ParticleSystem& Particles(Object& o, std::string_view sprite) {
    ParticleSystem& ps = o.AddComponent<ParticleSystem>();
    ps.Settings().sprite = std::string(sprite);
    return ps;
}

// Emits everything at time zero. The particle cap equals the count, so no particle of the burst is
// cut off, and callers pass their longest particle lifetime as the duration.
void Burst(ParticleSystem& ps, int count, float life) {
    auto& c = ps.Settings();
    c.bursts = {{0.0f, count}};
    c.duration = life;
    c.maxParticles = count;
}

// Configures the root it is given and hands the same one back. A type without a case here stays a
// bare object with no particles.
Object& MakeParticleEffect(CellEffectType type, Object& root) {
    switch (type) {
        case CellEffectType::Break: {
            ParticleSystem& ps = Particles(root, BoardSprites::Shard);
            Burst(ps, 12, 0.9f);
            auto& c = ps.Settings();
            c.lifetimeMin = 0.55f, c.lifetimeMax = 0.9f;
            c.speedMin = 160.0f, c.speedMax = 320.0f;
            c.sizeMin = 16.0f, c.sizeMax = 28.0f;
            // Negative y pulls the shards down, so they first fly apart and then fall.
            c.gravity = {0.0f, -900.0f};
            c.spinMin = -540.0f, c.spinMax = 540.0f;
            c.radius = 24.0f;
            c.fadeOut = 0.5f;
            break;
        }
        case CellEffectType::Smash: {
            ParticleSystem& ps = Particles(root, BoardSprites::Star);
            Burst(ps, 14, 0.5f);
            auto& c = ps.Settings();
            c.lifetimeMin = 0.3f, c.lifetimeMax = 0.5f;
            c.speedMin = 200.0f, c.speedMax = 360.0f;
            c.sizeMin = 20.0f, c.sizeMax = 34.0f;
            c.sizeOverLife = 0.3f;
            c.drag = 2.5f;
            c.startColor = Color::White();
            c.endColor = Rgb(255, 226, 120);
            break;
        }
        case CellEffectType::Smoke: {
            ParticleSystem& ps = Particles(root, BoardSprites::Puff);
            Burst(ps, 9, 0.9f);
            auto& c = ps.Settings();
            c.lifetimeMin = 0.6f, c.lifetimeMax = 0.9f;
            c.speedMin = 60.0f, c.speedMax = 150.0f;
            c.sizeMin = 90.0f, c.sizeMax = 140.0f;
            // A factor above one makes the puffs swell as they fade, where the stars of Smash
            // shrink with 0.3.
            c.sizeOverLife = 1.8f;
            c.radius = 40.0f;
            c.drag = 1.5f;
            c.fadeIn = 0.15f, c.fadeOut = 0.7f;
            c.startColor = Color{1.0f, 1.0f, 1.0f, 0.75f};
            c.endColor = Color{0.92f, 0.9f, 1.0f, 0.0f};
            break;
        }
        case CellEffectType::FlowerActive: {
            ParticleSystem& ps = Particles(root, BoardSprites::Star);
            Burst(ps, 18, 0.8f);
            auto& c = ps.Settings();
            c.lifetimeMin = 0.5f, c.lifetimeMax = 0.8f;
            c.speedMin = 140.0f, c.speedMax = 300.0f;
            c.sizeMin = 18.0f, c.sizeMax = 30.0f;
            c.drag = 2.0f;
            c.spinMin = -180.0f, c.spinMax = 180.0f;
            c.startColor = Rgb(255, 244, 170);
            c.endColor = Rgb(255, 176, 32, 0.0f);
            break;
        }
        case CellEffectType::ActiveLine: {
            // A bright head with a trail of glow left in world space.
            ParticleSystem& ps = Particles(root, BoardSprites::Spark);
            auto& c = ps.Settings();
            c.looping = true;
            c.duration = 1.5f;
            // At 70 particles a second living 0.4 s at most, about 28 are alive at once, well
            // below the cap of 60, so the trail has no gaps from the limit.
            c.rate = 70.0f;
            c.maxParticles = 60;
            c.lifetimeMin = 0.25f, c.lifetimeMax = 0.4f;
            c.speedMin = 5.0f, c.speedMax = 25.0f;
            c.sizeMin = 26.0f, c.sizeMax = 38.0f;
            c.sizeOverLife = 0.2f;
            c.startColor = Rgb(255, 250, 220);
            c.endColor = Rgb(255, 190, 60, 0.0f);
            // In local space the particles would travel along with the root while a tween carries
            // it, and no trail would be left behind.
            ps.SetSimulationSpace(ParticleSystem::Space::World);
            // The head is a child picture and not a particle, so it stays exactly on the moving
            // root.
            engine::Image& head = Picture(root, "Head", BoardSprites::Spark, 40.0f, 40.0f);
            head.SetColor(Rgb(255, 255, 240));
            break;
        }
        case CellEffectType::StarPar: {
            ParticleSystem& ps = Particles(root, BoardSprites::Star);
            auto& c = ps.Settings();
            c.looping = true;
            c.duration = 1.0f;
            // Seven a second with a life of up to 1.1 s keeps about eight stars alive, inside the
            // cap of 12.
            c.rate = 7.0f;
            c.maxParticles = 12;
            c.lifetimeMin = 0.7f, c.lifetimeMax = 1.1f;
            c.speedMin = 6.0f, c.speedMax = 18.0f;
            c.sizeMin = 18.0f, c.sizeMax = 30.0f;
            c.radius = 48.0f;
            c.fadeIn = 0.35f, c.fadeOut = 0.45f;
            c.spinMin = -90.0f, c.spinMax = 90.0f;
            c.startColor = Color::White();
            c.endColor = Rgb(200, 225, 255, 0.0f);
            break;
        }
        default:
            break;
    }
    return root;
}

// Animator effects are authored at a hundredth of their size: playing one
// scales its object to 100.
Object& MakeAnimatorEffect(const char* clip, std::string_view sprite, float w, float h,
                           Object& root) {
    // A 90 unit glow is made 0.9 wide here and is back at 90 once the object is scaled to 100.
    // Changing this factor alone would change the shown size.
    constexpr float kAuthored = 0.01f;
    Picture(root, "Glow", sprite, w * kAuthored, h * kAuthored);
    engine::Animator& animator = root.AddComponent<engine::Animator>();
    animator.SetDefaultClip(clip);
    // Disabled from the start, so the default clip waits until the effect is played.
    animator.SetEnabled(false);
    return root;
}

}  // namespace

// Tries the candidates from the most specific to the most general and throws when even a scene is
// lacking, so the returned reference is valid whenever the call returns.
engine::Object& BoardTemplates::Holder(engine::Object* preferred) {
    if (preferred) {
        return *preferred;
    }
    // A play screen whose parking holder is not set yet counts as no holder, and the search goes
    // on to the scene.
    if (PlayUI* play = PlayUI::instance; play && play->StubsRt) {
        return *play->StubsRt;
    }
    if (engine::Scene* scene = engine::Scene::Current()) {
        return scene->Root();
    }
    throw std::logic_error("board objects need a scene");
}

// The paths "Ani/Frame", "Ani/Letter", "Ani/CircleOutside/CircleInside" and the rest have to match
// the lookups in Cell::Awake.
engine::Object& BoardTemplates::MakeCell(engine::Object& parent) {
    BoardSprites::Register();
    Object& cell = Sized(parent, "Cell", BoardGeometry::cellSize, BoardGeometry::cellSize);

    // Stubs hang on the cell beside Ani, so scaling or animating Ani leaves the links to the
    // neighbours alone.
    Object& stubs = cell.CreateChild("Stubs");
    // The three angles belong to directions 0, 4 and 5 in Cell::StubOf, in this order.
    AddStub(stubs, "Img_Stub_0", 0.0f);
    AddStub(stubs, "Img_Stub_60", 60.0f);
    AddStub(stubs, "Img_Stub__60", -60.0f);

    Object& ani = Sized(cell, "Ani", BoardGeometry::cellSize, BoardGeometry::cellSize);
    engine::Animator& pulse = ani.AddComponent<engine::Animator>();
    pulse.AddTrigger("IsBig", "CellBig");
    // Cell::Animate enables the animator and fires the trigger. ResetState disables it again.
    pulse.SetEnabled(false);

    // Eight units wider and nine higher than the face, so a rim of the frame shows around it.
    engine::Image& hint = Picture(ani, "HintBg", BoardSprites::HintFrame,
                                  BoardSprites::FaceWidth + 8.0f, BoardSprites::FaceHeight + 9.0f);
    hint.GetObject().SetActive(false);

    engine::Image& face = Picture(ani, "Frame", BoardSprites::FaceNormal, BoardSprites::FaceWidth,
                                  BoardSprites::FaceHeight);
    engine::ClipPlayer& breath = face.GetObject().AddComponent<engine::ClipPlayer>();
    breath.SetLoop(true);

    // Fill and shine are children of the ring, so hiding or shrinking the outer ring takes both
    // along.
    engine::Image& ring = Picture(ani, "CircleOutside", BoardSprites::RingOutside,
                                  BoardSprites::RingSize, BoardSprites::RingSize);
    ring.GetObject().SetActive(false);
    engine::Image& fill = Picture(ring.GetObject(), "CircleInside", BoardSprites::RingInside,
                                  BoardSprites::RingSize, BoardSprites::RingSize);
    // Starts empty. Cell raises the fill by about a third for each solved line of a flower cell.
    fill.SetFill(engine::Image::FillMethod::Radial, 0.0f);
    engine::Image& shine = Picture(ring.GetObject(), "CircleAni", BoardSprites::RingShine,
                                   BoardSprites::RingSize, BoardSprites::RingSize);
    shine.GetObject().AddComponent<engine::ClipPlayer>().SetLoop(true);
    shine.GetObject().SetActive(false);

    Object& letter = Sized(ani, "Letter", BoardGeometry::cellSize, BoardGeometry::cellSize);
    engine::Text& text = letter.AddComponent<engine::Text>("", letterSize);
    text.SetBold(true);
    text.SetColor(Rgb(84, 52, 30));
    text.SetAlignment(engine::HAlign::Center, engine::VAlign::Middle);
    // Cell::Awake records this position as the letter's rest place, and the letter animation ends
    // there.
    letter.SetLocalPosition({0, 2, 0});

    Object& target = Sized(cell, "Button", BoardGeometry::cellSize, BoardGeometry::cellSize);
    engine::Image& catcher = target.AddComponent<engine::Image>("");
    // The image is there only to receive clicks over the whole cell, so it is fully transparent.
    catcher.SetColor(Color::Clear());
    catcher.SetRaycastTarget(true);
    target.AddComponent<engine::Button>();
    target.SetActive(false);

    // Added after the whole tree is built, because Cell::Awake looks up its parts by path.
    cell.AddComponent<Cell>();
    return cell;
}

// The child exists before LineWord is added, so the component can count on it from its first call.
engine::Object& BoardTemplates::MakeLine(engine::Object& parent) {
    Object& line = parent.CreateChild("LineWord");
    line.CreateChild("TF");
    line.AddComponent<LineWord>();
    return line;
}

engine::Object& BoardTemplates::MakeEffect(CellEffectType type, engine::Object& parent) {
    // Handled before the root below is made, as otherwise an empty effect object would be left
    // under the parent.
    if (type == CellEffectType::Flower) {
        return MakeFlower(parent);
    }
    BoardSprites::Register();
    Object& root = parent.CreateChild("Effect" + std::to_string(EffectIndex(type)));
    switch (type) {
        case CellEffectType::Active:
            // The glow is a little larger than the face, so its edge stands out around the cell.
            return MakeAnimatorEffect("Effect_Active", BoardSprites::Pulse,
                                      BoardSprites::FaceWidth + 20.0f,
                                      BoardSprites::FaceHeight + 22.0f, root);
        case CellEffectType::RewardAppear:
            return MakeAnimatorEffect("Effect_RewardAppear", BoardSprites::Burst, 90.0f, 90.0f,
                                      root);
        // Every remaining type is taken for a particle effect.
        default:
            return MakeParticleEffect(type, root);
    }
}

engine::Object& BoardTemplates::MakeFlower(engine::Object& parent) {
    BoardSprites::Register();
    // Its "open" animation drives the flower's own scale from 0 to 1, so the
    // picture is drawn at full size.
    Object& flower = parent.CreateChild("Flower");
    Picture(flower, "Bloom", BoardSprites::Flower, 56.0f, 56.0f);
    engine::SkeletonPlayer& skeleton = flower.AddComponent<engine::SkeletonPlayer>();
    skeleton.SetClearOnDisable(true);
    // The skeleton stays off until the flower is played, so a waiting copy does not run.
    skeleton.SetEnabled(false);
    return flower;
}

// Uses the cell's size, letter size and alignment, so the flying copy matches the letter it leaves
// from. It is inactive until it is shown.
engine::Object& BoardTemplates::MakeFlyingLetter(engine::Object& parent) {
    Object& o = Sized(parent, "CellMoveAni", BoardGeometry::cellSize, BoardGeometry::cellSize);
    engine::Text& text = o.AddComponent<engine::Text>("", letterSize);
    text.SetBold(true);
    text.SetColor(Rgb(255, 252, 240));
    text.SetShadow(Rgb(90, 50, 140, 0.6f), {0.0f, -2.0f});
    text.SetAlignment(engine::HAlign::Center, engine::VAlign::Middle);
    o.AddComponent<CellMoveAni>();
    o.SetActive(false);
    return o;
}
