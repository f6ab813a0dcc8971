// A path through points, walked at constant speed: Evaluate(0) is the first
// point, Evaluate(1) the last. Linear paths run straight between points;
// Catmull-Rom paths curve smoothly through every point.
//
//     engine::TweenPath path({{0, 0, 0}, {50, 80, 0}, {100, 0, 0}}, engine::PathType::CatmullRom);
//     engine::Vec3 middle = path.Evaluate(0.5f);
//
// A plain value. Any thread.
#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class PathType { Linear, CatmullRom };

class TweenPath {
public:
    TweenPath() = default;
    TweenPath(std::vector<Vec3> points, PathType type);

    Vec3 Evaluate(float t) const;
    float Length() const { return m_lengths.empty() ? 0 : m_lengths.back(); }
    const std::vector<Vec3>& Points() const { return m_points; }
    PathType Type() const { return m_type; }

private:
    // Curve samples per segment for the arc-length table of a Catmull-Rom path.
    static constexpr int kSamplesPerSegment = 16;

    Vec3 OnSegment(std::size_t segment, float u) const;
    std::size_t SampleCount() const;
    Vec3 SampleAt(std::size_t sample) const;

    std::vector<Vec3> m_points;
    PathType m_type = PathType::Linear;
    // Cumulative length at each sample; sample 0 is the first point.
    std::vector<float> m_lengths;
};

}  // namespace engine
