/*
 * Turns a time from 0 to 1 into eased progress, using one table that ties each enum value to a
 * name, a curve and an end value. Evaluate clamps the time and answers both ends itself, so the
 * curves run only strictly between them. The name lookups read the same table, by index one way
 * and by search the other, so its order must follow the enum.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// The classic back overshoot of about 10 %.
constexpr float kBack = 1.70158f;
// About 2.595: each half of InOutBack covers half the height, so it needs a larger constant to
// keep the overshoot near 10 %.
constexpr float kBackInOut = kBack * 1.525f;

float Linear(float t) {
    return t;
}
float InSine(float t) {
    return 1 - std::cos(t * kPi / 2);
}
float OutSine(float t) {
    return std::sin(t * kPi / 2);
}
float InOutSine(float t) {
    return -(std::cos(kPi * t) - 1) / 2;
}
float InQuad(float t) {
    return t * t;
}
float OutQuad(float t) {
    return 1 - (1 - t) * (1 - t);
}
// The halves meet at 0.5, where both formulas give 0.5.
float InOutQuad(float t) {
    return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
}
float InCubic(float t) {
    return t * t * t;
}
float OutCubic(float t) {
    return 1 - std::pow(1 - t, 3.0f);
}
float InOutCubic(float t) {
    return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
}
// Dips to about -0.1 near t = 0.42 before rising, so users of the result must accept values
// outside 0 to 1.
float InBack(float t) {
    return (kBack + 1) * t * t * t - kBack * t * t;
}
float OutBack(float t) {
    const float u = t - 1;
    return 1 + (kBack + 1) * u * u * u + kBack * u * u;
}
float InOutBack(float t) {
    return t < 0.5f
               ? (std::pow(2 * t, 2.0f) * ((kBackInOut + 1) * 2 * t - kBackInOut)) / 2
               : (std::pow(2 * t - 2, 2.0f) * ((kBackInOut + 1) * (t * 2 - 2) + kBackInOut) + 2) /
                     2;
}
// Four arcs of one parabola. As n equals d squared, each arc meets the next at exactly 1; the
// added constants set how far each dips: to 0.75, 0.9375 and 0.984375.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1 / d) {
        return n * t * t;
    }
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}
float InBounce(float t) {
    return 1 - OutBounce(1 - t);
}
// InBounce squeezed into the first half and OutBounce into the second: t = 0.25 gives (1 -
// 0.765625) / 2, about 0.117.
float InOutBounce(float t) {
    return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
}

// Each half of the time is one parabolic hop.
float TwoPeakBounce(float t) {
    // The fraction restarts at t = 0.5, so the value is 1 at 0.25 and 0.75 and returns to 0 at
    // 0.5.
    const float u = 2 * t - std::floor(2 * t);
    return 4 * u * (1 - u);
}

// A row that gives no end value keeps 1; TwoPeakBounce gives 0 because it lands where it started.
struct EaseEntry {
    Ease ease;
    std::string_view name;
    float (*function)(float);
    float end = 1;  // the value at t = 1
};

// Indexed by the enum's value.
constexpr std::array kEases{
    EaseEntry{Ease::Linear, "Linear", Linear},
    EaseEntry{Ease::InSine, "InSine", InSine},
    EaseEntry{Ease::OutSine, "OutSine", OutSine},
    EaseEntry{Ease::InOutSine, "InOutSine", InOutSine},
    EaseEntry{Ease::InQuad, "InQuad", InQuad},
    EaseEntry{Ease::OutQuad, "OutQuad", OutQuad},
    EaseEntry{Ease::InOutQuad, "InOutQuad", InOutQuad},
    EaseEntry{Ease::InCubic, "InCubic", InCubic},
    EaseEntry{Ease::OutCubic, "OutCubic", OutCubic},
    EaseEntry{Ease::InOutCubic, "InOutCubic", InOutCubic},
    EaseEntry{Ease::InBack, "InBack", InBack},
    EaseEntry{Ease::OutBack, "OutBack", OutBack},
    EaseEntry{Ease::InOutBack, "InOutBack", InOutBack},
    EaseEntry{Ease::InBounce, "InBounce", InBounce},
    EaseEntry{Ease::OutBounce, "OutBounce", OutBounce},
    EaseEntry{Ease::InOutBounce, "InOutBounce", InOutBounce},
    EaseEntry{Ease::TwoPeakBounce, "TwoPeakBounce", TwoPeakBounce, 0},
    EaseEntry{Ease::Default, "Default", OutQuad},
};

// Stops the build when a row is out of enum order. An enum value added at the end without a row is
// not noticed here: Evaluate then treats it as linear and EaseName returns an empty name.
static_assert([] {
    for (std::size_t i = 0; i < kEases.size(); ++i) {
        if (static_cast<std::size_t>(kEases[i].ease) != i) {
            return false;
        }
    }
    return true;
}());

}  // namespace

float Evaluate(Ease ease, float t) {
    const auto index = static_cast<std::size_t>(ease);
    const float clamped = std::clamp(t, 0.0f, 1.0f);
    if (index >= kEases.size()) {
        return clamped;
    }
    // Exact ends, whatever rounding the curve has.
    if (clamped <= 0) {
        return 0;
    }
    if (clamped >= 1) {
        return kEases[index].end;
    }
    return kEases[index].function(clamped);
}

std::string_view EaseName(Ease ease) {
    const auto index = static_cast<std::size_t>(ease);
    return index < kEases.size() ? kEases[index].name : std::string_view{};
}

// The match is exact, including case. "Default" yields Ease::Default, not OutQuad, though both
// share a curve.
std::optional<Ease> EaseFromName(std::string_view name) {
    for (const EaseEntry& entry : kEases) {
        if (entry.name == name) {
            return entry.ease;
        }
    }
    return std::nullopt;
}

}  // namespace engine
