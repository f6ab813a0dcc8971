/*
 * Mixes voices into one mono float buffer and converts it to 16-bit stereo at the end. The voice
 * methods hand Add a function of the time since the voice began; Add calls it once per track
 * sample and sums the results, so voices may overlap, and levels above full scale are clipped only
 * in Stereo.
 */
#include "engine/ui/SoundPaint.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace engine::sound {

namespace {

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

}  // namespace

float Note(int semitonesFromA4) {
    // Twelve semitones double the frequency: 12 gives 880 Hz, -12 gives 220 Hz.
    return 440.0f * std::pow(2.0f, static_cast<float>(semitonesFromA4) / 12.0f);
}

Track::Track(float seconds, int rate)
    : m_rate(rate), m_samples(static_cast<std::size_t>(seconds * static_cast<float>(rate)), 0.0f) {}

void Track::Bell(float start, float freq, float length, float gain, float decay) {
    Add(start, length, [=](float t) {
        float env = std::min(1.0f, t * 200.0f) * std::exp(-decay * t);
        return gain * env * (std::sin(kTau * freq * t) + 0.35f * std::sin(kTau * 2.0f * freq * t));
    });
}

void Track::Sweep(float start, float f0, float f1, float length, float gain, float squareness) {
    float phase = 0.0f;
    float dt = 1.0f / static_cast<float>(m_rate);
    Add(start, length, [=](float t) mutable {
        float f = f0 + (f1 - f0) * (t / length);
        // Phase is summed step by step because f moves: sin(kTau * f * t) would overshoot f1. This
        // relies on Add calling the voice once per sample, in order.
        phase += kTau * f * dt;
        float s = std::sin(phase);
        float shaped = s + squareness * (std::tanh(4.0f * s) - s);
        float env = std::min(1.0f, t * 300.0f) * std::pow(1.0f - t / length, 2.0f);
        return gain * env * shaped;
    });
}

void Track::Noise(float start, float length, float gain, float smoothing) {
    std::minstd_rand rng(7);
    std::uniform_real_distribution<float> uni(-1.0f, 1.0f);
    float lp = 0.0f;
    Add(start, length, [=](float t) mutable {
        // One-pole low-pass: lp moves by the fraction `smoothing` towards fresh noise, so 1 leaves
        // it unfiltered and smaller values dull it.
        lp += smoothing * (uni(rng) - lp);
        float x = t / length;
        return gain * lp * std::sin(std::numbers::pi_v<float> * x);
    });
}

void Track::Pad(float start, const std::vector<float>& freqs, float length, float gain) {
    Add(start, length, [=](float t) {
        // Each ramp takes 0.6 s, so a shorter pad stays quieter: one of 0.6 s peaks at 0.5 * 0.5 =
        // 0.25.
        float env = std::min(1.0f, t / 0.6f) * std::min(1.0f, (length - t) / 0.6f);
        float s = 0.0f;
        for (float f : freqs)
            s += std::sin(kTau * f * t) + 0.5f * std::sin(kTau * f * 1.003f * t);
        return gain * env * s / static_cast<float>(freqs.size());
    });
}

std::vector<std::int16_t> Track::Stereo() const {
    std::vector<std::int16_t> out;
    out.reserve(m_samples.size() * 2);
    for (float s : m_samples) {
        auto v = static_cast<std::int16_t>(std::clamp(s, -1.0f, 1.0f) * 32000.0f);
        out.push_back(v);
        out.push_back(v);
    }
    return out;
}

void Track::Add(float start, float length, const std::function<float(float)>& voice) {
    auto first = static_cast<std::size_t>(start * static_cast<float>(m_rate));
    auto count = static_cast<std::size_t>(length * static_cast<float>(m_rate));
    for (std::size_t i = 0; i < count && first + i < m_samples.size(); ++i) {
        m_samples[first + i] += voice(static_cast<float>(i) / static_cast<float>(m_rate));
    }
}

}  // namespace engine::sound
