/*
 * Derives the adaptation values from a pixel size and keeps the current set in the engine Context,
 * where its default is the reference shape until SetCurrent replaces it.
 */
#include "engine/ui/ScreenAdaptation.h"

#include <cmath>

#include "engine/core/Context.h"

namespace engine {

namespace {

struct CurrentAdaptation {
    ScreenAdaptation adaptation = ScreenAdaptation::Compute(720, 1280);
};

float RoundTwo(double v) {
    return static_cast<float>(std::round(v * 100.0) / 100.0);
}

}  // namespace

ScreenAdaptation ScreenAdaptation::Compute(int pixelWidth, int pixelHeight) {
    ScreenAdaptation a;
    if (pixelWidth <= 0 || pixelHeight <= 0) {
        return a;
    }
    // Both ratios are rounded alike, 0.5625 becoming 0.56, so 1080 x 1920 differs by exactly 0,
    // while 1536 x 2048 gives 0.75 and enlarge 0.19.
    float screenRatio = RoundTwo(static_cast<double>(pixelWidth) / pixelHeight);
    float refRatio = RoundTwo(720.0 / 1280.0);
    a.enlarge = screenRatio - refRatio;
    if (refRatio - screenRatio > 0.0f) {
        a.isScale = true;
        a.scale = refRatio - screenRatio + 0.1f;
    }
    return a;
}

const ScreenAdaptation& ScreenAdaptation::Current() {
    return Context::Current().Get<CurrentAdaptation>().adaptation;
}

void ScreenAdaptation::SetCurrent(const ScreenAdaptation& adaptation) {
    Context::Current().Get<CurrentAdaptation>().adaptation = adaptation;
}

}  // namespace engine
