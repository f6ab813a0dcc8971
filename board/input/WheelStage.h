// The letter wheel as the play screen arranges it: the wheel's background
// and centre, the swipe input with its trail, the word preview in its bubble
// above the wheel and the message strip, built under one parent.
//
//     WheelStage::Parts wheel = WheelStage::Build(canvas);
//     play.textPreview = wheel.preview;  play.wordInfo = wheel.wordInfo;
//
// Everything it makes is owned by the object tree under `parent`.
// Main thread only.
#pragma once

#include "engine/core/Math.h"

namespace engine {
class Object;
}
class LineDrawer;
class Pan;
class TextPreview;
class WordInfo;

class WheelStage {
public:
    struct Parts {
        Pan* pan = nullptr;
        LineDrawer* drawer = nullptr;
        TextPreview* preview = nullptr;
        WordInfo* wordInfo = nullptr;
    };

    static constexpr engine::Vec3 kCentre{0, -380, 0};
    static constexpr float kPreviewAbove = 260.0f;

    static Parts Build(engine::Object& parent, engine::Vec3 centre = kCentre, float scale = 1.0f);
};
