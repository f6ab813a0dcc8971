// ScreenAdaptation: how a screen's shape differs from the 720 x 1280
// reference, as the screens read it to fit narrow or wide displays:
// `isScale` (narrower than the reference), `scale` (extra scale for narrow
// screens, 0 otherwise) and `enlarge` (rounded aspect minus the reference's).
//
//   auto a = engine::ScreenAdaptation::Compute(1080, 2160);   // enlarge -0.06, scale 0.16
//   engine::ScreenAdaptation::SetCurrent(a);                  // the front end, on resize
//
// Plain values; the current one is set by the front end. Main thread only.
#pragma once

namespace engine {

struct ScreenAdaptation {
    bool isScale = false;
    float scale = 0.0f;
    float enlarge = 0.0f;

    static ScreenAdaptation Compute(int pixelWidth, int pixelHeight);
    static const ScreenAdaptation& Current();
    static void SetCurrent(const ScreenAdaptation& adaptation);
};

}  // namespace engine
