// Smoothing of the swipe trail: a uniform Catmull-Rom spline through the
// selected letters (and the finger), sampled evenly. Generic over the point
// type so the rule is testable on its own; P needs +, - and * float.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace TrailSpline {

template <class P>
P Segment(const P& a, const P& b, const P& c, const P& d, float t) {
    const float t2 = t * t;
    const float t3 = t2 * t;
    return ((a * -1.0f + b * 3.0f - c * 3.0f + d) * t3 + (a * 2.0f - b * 5.0f + c * 4.0f - d) * t2 +
            (c - a) * t + b * 2.0f) *
           0.5f;
}

// samplesPerPoint samples per point of the padded control list; a phantom
// point extends each end, or closes the curve when the ends coincide.
template <class P>
std::vector<P> Smooth(const std::vector<P>& control, int samplesPerPoint) {
    const size_t n = control.size();
    if (n < 2) {
        return control;
    }
    std::vector<P> padded;
    padded.reserve(n + 2);
    const bool closed = control.front() == control.back();
    padded.push_back(closed ? control[n - 2] : control[0] + (control[0] - control[1]));
    padded.insert(padded.end(), control.begin(), control.end());
    padded.push_back(closed ? control[1] : control[n - 1] + (control[n - 1] - control[n - 2]));

    const int m = static_cast<int>(padded.size());
    const int count = samplesPerPoint * m;
    std::vector<P> samples;
    samples.reserve(static_cast<size_t>(count));
    for (int i = 1; i <= count; ++i) {
        const float u = static_cast<float>(i) / static_cast<float>(count);
        const float scaled = u * static_cast<float>(m - 3);
        const int s = std::min(static_cast<int>(std::floor(scaled)), m - 4);
        const float t = scaled - static_cast<float>(s);
        const auto k = static_cast<size_t>(s);
        samples.push_back(Segment(padded[k], padded[k + 1], padded[k + 2], padded[k + 3], t));
    }
    return samples;
}

}  // namespace TrailSpline
