/*
 * Turns progress into a point by distance walked, not by segment number. The constructor samples
 * the path once and stores the running length at each sample. Evaluate searches that table for the
 * wanted distance and hands the segment and the position within it to OnSegment, which the
 * sampling uses too.
 */
#include "engine/tween/TweenPath.h"

#include <algorithm>

namespace engine {

TweenPath::TweenPath(std::vector<Vec3> points, PathType type)
    : m_points(std::move(points)), m_type(type) {
    // With no points, the subtraction in SampleCount would wrap around.
    if (m_points.empty()) {
        return;
    }
    m_lengths.reserve(SampleCount());
    m_lengths.push_back(0);
    Vec3 previous = m_points.front();
    for (std::size_t i = 1; i < SampleCount(); ++i) {
        const Vec3 here = SampleAt(i);
        m_lengths.push_back(m_lengths.back() + Vec3::Distance(previous, here));
        previous = here;
    }
}

std::size_t TweenPath::SampleCount() const {
    const std::size_t segments = m_points.size() - 1;
    const std::size_t perSegment = m_type == PathType::Linear ? 1 : kSamplesPerSegment;
    // Three points give 3 samples when linear and 2 * 16 + 1 = 33 when curved.
    return segments * perSegment + 1;
}

Vec3 TweenPath::SampleAt(std::size_t sample) const {
    const std::size_t perSegment = m_type == PathType::Linear ? 1 : kSamplesPerSegment;
    // The last sample has no segment of its own: sample 32 of 33 becomes segment 1 with u = 1.
    const std::size_t segment = std::min(sample / perSegment, m_points.size() - 2);
    const float u =
        static_cast<float>(sample - segment * perSegment) / static_cast<float>(perSegment);
    return OnSegment(segment, u);
}

Vec3 TweenPath::OnSegment(std::size_t segment, float u) const {
    const Vec3& p1 = m_points[segment];
    const Vec3& p2 = m_points[segment + 1];
    if (m_type == PathType::Linear) {
        return Vec3::Lerp(p1, p2, u);
    }
    // The ends are mirrored so the curve starts and stops at the end points.
    const Vec3 p0 = segment > 0 ? m_points[segment - 1] : p1 * 2 - p2;
    // Past the last point, p1 = 50 and p2 = 100 give a mirrored p3 of 150.
    const Vec3 p3 = segment + 2 < m_points.size() ? m_points[segment + 2] : p2 * 2 - p1;
    const float u2 = u * u, u3 = u2 * u;
    return 0.5f * (p1 * 2 + (p2 - p0) * u + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * u2 +
                   (p1 * 3 - p0 - p2 * 3 + p3) * u3);
}

Vec3 TweenPath::Evaluate(float t) const {
    if (m_points.empty()) {
        return {};
    }
    // There is no length to divide the walk by, so the first point holds until t reaches 1.
    if (m_points.size() == 1 || Length() <= 0) {
        return t < 1 ? m_points.front() : m_points.back();
    }
    const float target = std::clamp(t, 0.0f, 1.0f) * Length();
    // Finds the first sample at or beyond the target. With lengths 0, 30, 40 and t = 0.875 the
    // target is 35, so hi is 2, lo is 1 and within is 0.5. A target of 0 finds sample 0, hence the
    // minimum of 1 for hi.
    const auto it = std::lower_bound(m_lengths.begin(), m_lengths.end(), target);
    const std::size_t hi =
        std::max<std::size_t>(1, static_cast<std::size_t>(it - m_lengths.begin()));
    const std::size_t lo = hi - 1;
    const float span = m_lengths[hi] - m_lengths[lo];
    // Repeated points can make an interval of zero length, which must not be divided by.
    const float within = span > 0 ? (target - m_lengths[lo]) / span : 0;
    const std::size_t perSegment = m_type == PathType::Linear ? 1 : kSamplesPerSegment;
    const std::size_t segment = std::min(lo / perSegment, m_points.size() - 2);
    const float u =
        (static_cast<float>(lo - segment * perSegment) + within) / static_cast<float>(perSegment);
    return OnSegment(segment, std::min(u, 1.0f));
}

}  // namespace engine
