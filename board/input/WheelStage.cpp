/*
 * Assembles the wheel, preview, message strip and trail as siblings under one parent, then hands
 * the preview to both the trail drawer and the swipe input. Because Awake runs as a component is
 * added, objects are generally built from the children up to the behaviour that uses them. The
 * wheel's scale does not reach its siblings; it affects only how far above the centre they are
 * placed.
 */
#include "board/input/WheelStage.h"

#include "board/WordInfo.h"
#include "board/input/LineDrawer.h"
#include "board/input/Pan.h"
#include "board/input/TextPreview.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/SortingLayers.h"
#include "engine/ui/Text.h"

namespace {

constexpr float kWheelBackground = 420.0f;
constexpr float kPreviewFont = 56.0f;
constexpr float kMessageFont = 30.0f;
constexpr const char* kTrailLayer = "MyLineRenderer";
constexpr float kTrailWidth = 18.0f;
constexpr engine::Color kTrailColor{1.0f, 0.93f, 0.55f, 0.9f};

// TextPreview goes on last because its Awake looks up "Content", "Content/Text" and "Content/BG"
// once; a child created or renamed afterwards would leave its pointer null. Both canvas groups
// must be there by then too.
TextPreview& BuildPreview(engine::Object& parent, engine::Vec3 at) {
    engine::Object& object = parent.CreateChild("TextPreview");
    object.SetLocalPosition(at);
    object.AddComponent<engine::CanvasGroup>();
    engine::Object& content = object.CreateChild("Content");
    content.AddComponent<engine::CanvasGroup>();
    engine::Object& bubble = content.CreateChild("BG");
    // The width is only a starting value, since TextPreview::SetText overwrites it; the height of
    // 84 stays.
    bubble.AddRectTransform().sizeDelta = {120, 84};
    bubble.AddComponent<engine::Image>("bubble");
    engine::Object& text = content.CreateChild("Text");
    text.AddRectTransform().sizeDelta = {600, 84};
    auto& label = text.AddComponent<engine::Text>("", kPreviewFont);
    label.SetBold(true);
    label.SetAlignment(engine::HAlign::Center, engine::VAlign::Middle);
    return object.AddComponent<TextPreview>();
}

WordInfo& BuildMessageStrip(engine::Object& parent, engine::Vec3 at) {
    engine::Object& strip = parent.CreateChild("WordInfo");
    strip.SetLocalPosition(at);
    engine::Object& text = strip.CreateChild("Text");
    text.AddRectTransform().sizeDelta = {640, 48};
    text.AddComponent<engine::Text>("", kMessageFont)
        .SetAlignment(engine::HAlign::Center, engine::VAlign::Middle);
    // Added after the "Text" child, so that child already exists when the component wakes.
    return strip.AddComponent<WordInfo>();
}

}  // namespace

WheelStage::Parts WheelStage::Build(engine::Object& parent, engine::Vec3 centre, float scale) {
    Parts parts;
    engine::Object& wheel = parent.CreateChild("Pan");
    wheel.SetLocalPosition(centre);
    wheel.SetLocalScale(scale);
    engine::Object& background = wheel.CreateChild("PanBG");
    background.AddRectTransform().sizeDelta = {kWheelBackground, kWheelBackground};
    background.AddComponent<engine::Image>("wheel_bg");

    // With the default centre and scale 1 the preview sits at y = -380 + 260 = -120 and the strip
    // at -50. At scale 0.5 they sit at -250 and -180, as the 70 between them is not scaled.
    const engine::Vec3 above{centre.x, centre.y + kPreviewAbove * scale, centre.z};
    parts.preview = &BuildPreview(parent, above);
    parts.wordInfo = &BuildMessageStrip(parent, above + engine::Vec3{0, 70, 0});

    // The trail is drawn on its own layer above the wheel.
    engine::Object& swipe = parent.CreateChild("LineDrawer");
    auto& trail = swipe.AddComponent<engine::LineRenderer>();
    trail.SetWidth(kTrailWidth);
    trail.SetColors(kTrailColor, kTrailColor);
    swipe.AddComponent<engine::SortingOverride>(engine::SortingLayers::Index(kTrailLayer), 0);
    parts.drawer = &swipe.AddComponent<LineDrawer>();
    parts.drawer->textPreview = parts.preview;

    // Awake has already run when the two links below are assigned, so Pan can count on them from
    // Start onwards but not in Awake. The same holds for the drawer's preview link.
    parts.pan = &wheel.AddComponent<Pan>();
    parts.pan->centerPoint = &wheel.CreateChild("CenterPoint");
    parts.pan->textPreview = parts.preview;
    return parts;
}
