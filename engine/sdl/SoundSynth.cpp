/*
 * Builds sounds by adding short voices into a mono float buffer and converting the sum to 16-bit
 * stereo. The two Synthesize functions check the name against a fixed list, size a Track, place
 * notes on it by start time and finish with Stereo. A voice is a function of the time since its
 * own start; Track::Add calls it once per sample in order, which lets sweeps and noise carry state
 * from one sample to the next.
 */
#include "engine/sdl/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <random>

namespace engine {

namespace {

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

// A mono buffer that notes are mixed into, turned into stereo at the end.
class Track {
public:
    Track(float seconds, int rate)
        : m_rate(rate),
          m_samples(static_cast<std::size_t>(seconds * static_cast<float>(rate)), 0.0f) {}

    // A bell-like note: sine with a soft octave, fast attack, exponential decay.
    void Bell(float start, float freq, float length, float gain, float decay = 6.0f) {
        // The attack reaches full level after 5 ms, which softens the onset click; with the
        // default decay of 6 the note is down to about 5 % after half a second.
        Add(start, length, [=](float t) {
            float env = std::min(1.0f, t * 200.0f) * std::exp(-decay * t);
            return gain * env *
                   (std::sin(kTau * freq * t) + 0.35f * std::sin(kTau * 2.0f * freq * t));
        });
    }

    // A pitch sweep from f0 to f1.
    void Sweep(float start, float f0, float f1, float length, float gain, float squareness = 0.0f) {
        // The phase is summed sample by sample because the frequency moves. Using sin(kTau * f *
        // t) would shift the pitch twice as far: a sweep from 900 to 520 Hz would end near 140.
        float phase = 0.0f;
        float dt = 1.0f / static_cast<float>(m_rate);
        Add(start, length, [=](float t) mutable {
            float f = f0 + (f1 - f0) * (t / length);
            phase += kTau * f * dt;
            float s = std::sin(phase);
            // Squareness 0 leaves the sine, 1 gives the flattened tanh wave, and values between
            // mix the two.
            float shaped = s + squareness * (std::tanh(4.0f * s) - s);
            float env = std::min(1.0f, t * 300.0f) * std::pow(1.0f - t / length, 2.0f);
            return gain * env * shaped;
        });
    }

    // Low-passed noise with a rise-and-fall envelope.
    void Noise(float start, float length, float gain, float smoothing) {
        // The fixed seed gives the same noise on each call.
        std::minstd_rand rng(7);
        std::uniform_real_distribution<float> uni(-1.0f, 1.0f);
        float lp = 0.0f;
        Add(start, length, [=](float t) mutable {
            // Moves part of the way to a new random value; with smoothing 0.08 that is 8 % of the
            // distance, which damps the high frequencies.
            lp += smoothing * (uni(rng) - lp);
            float x = t / length;
            return gain * lp * std::sin(std::numbers::pi_v<float> * x);
        });
    }

    // A soft pad chord (music): detuned sines with a slow swell.
    void Pad(float start, const std::vector<float>& freqs, float length, float gain) {
        Add(start, length, [=](float t) {
            // Ramps of 0.6 s at both ends: a 2 s chord rises, holds for 0.8 s and falls back to
            // zero, so chords placed end to end join without a jump.
            float env = std::min(1.0f, t / 0.6f) * std::min(1.0f, (length - t) / 0.6f);
            float s = 0.0f;
            // The second sine is 0.3 % sharp, so the pair beats slowly: 440 against 441.32 Hz is
            // about 1.3 beats a second.
            for (float f : freqs)
                s += std::sin(kTau * f * t) + 0.5f * std::sin(kTau * f * 1.003f * t);
            // Dividing by the number of notes keeps big chords from getting louder; freqs must not
            // be empty.
            return gain * env * s / static_cast<float>(freqs.size());
        });
    }

    std::vector<std::int16_t> Stereo() const {
        std::vector<std::int16_t> out;
        out.reserve(m_samples.size() * 2);
        for (float s : m_samples) {
            // Overlapping notes can add up beyond 1, and converting an out-of-range float to int16
            // is undefined, hence the clamp first. A sample of 0.5 becomes 16000 in both channels.
            auto v = static_cast<std::int16_t>(std::clamp(s, -1.0f, 1.0f) * 32000.0f);
            out.push_back(v);
            out.push_back(v);
        }
        return out;
    }

private:
    // Adds to what is already there, so notes may overlap in any order. Samples past the end of
    // the track are dropped; start must not be negative.
    void Add(float start, float length, const std::function<float(float)>& voice) {
        auto first = static_cast<std::size_t>(start * static_cast<float>(m_rate));
        auto count = static_cast<std::size_t>(length * static_cast<float>(m_rate));
        for (std::size_t i = 0; i < count && first + i < m_samples.size(); ++i) {
            m_samples[first + i] += voice(static_cast<float>(i) / static_cast<float>(m_rate));
        }
    }

    int m_rate;
    std::vector<float> m_samples;
};

// Equal temperament: 12 semitones double the frequency, so Note(12) is 880 Hz and Note(-9) about
// 261.6 Hz, middle C.
float Note(int semitonesFromA4) {
    return 440.0f * std::pow(2.0f, static_cast<float>(semitonesFromA4) / 12.0f);
}

void Compose(std::string_view name, Track& t) {
    if (name == "Button") {
        t.Sweep(0.0f, 900.0f, 520.0f, 0.07f, 0.45f);
    } else if (name == "Select") {
        t.Bell(0.0f, Note(15), 0.12f, 0.25f, 25.0f);
    } else if (name == "Match") {
        t.Bell(0.00f, Note(15), 0.5f, 0.22f);
        t.Bell(0.07f, Note(19), 0.5f, 0.22f);
        t.Bell(0.14f, Note(22), 0.6f, 0.25f, 4.0f);
    } else if (name == "Error") {
        t.Sweep(0.0f, 240.0f, 200.0f, 0.14f, 0.3f, 0.6f);
        t.Sweep(0.15f, 200.0f, 160.0f, 0.18f, 0.3f, 0.6f);
    } else if (name == "Coin") {
        t.Bell(0.0f, Note(14), 0.08f, 0.25f, 10.0f);
        t.Bell(0.07f, Note(19), 0.3f, 0.25f, 8.0f);
    } else if (name == "Pop") {
        t.Sweep(0.0f, 320.0f, 980.0f, 0.06f, 0.4f);
    } else if (name == "Whoosh" || name == "Shuffle") {
        t.Noise(0.0f, name == "Whoosh" ? 0.35f : 0.2f, 0.5f, 0.08f);
    } else if (name == "Hint") {
        for (int i = 0; i < 5; ++i)
            t.Bell(0.05f * static_cast<float>(i), Note(24 + 3 * (i % 3)), 0.25f, 0.12f, 12.0f);
    } else if (name == "Flower") {
        t.Bell(0.0f, Note(10), 0.4f, 0.2f, 5.0f);
        t.Bell(0.1f, Note(17), 0.6f, 0.2f, 4.0f);
    } else if (name == "Reward" || name == "Complete") {
        // A C major arpeggio over two octaves. The last note starts at 0.4 s and lasts 0.7 s,
        // ending at 1.1 s.
        const int steps[] = {3, 7, 10, 15, 19, 22};
        for (int i = 0; i < 6; ++i)
            t.Bell(0.08f * static_cast<float>(i), Note(steps[i]), 0.7f, 0.16f, 4.0f);
    }
}

// Must cover the last note Compose places, or Add cuts it off: "Match" ends at 0.14 + 0.6 = 0.74 s
// and gets 0.8.
float SoundLength(std::string_view name) {
    if (name == "Reward" || name == "Complete")
        return 1.2f;
    if (name == "Match" || name == "Flower")
        return 0.8f;
    return 0.5f;
}

}  // namespace

// Keep in step with Compose: a name without a branch there yields silence, and a branch whose name
// is not listed here can't be reached through SynthesizeSound.
const std::vector<std::string_view>& SynthesizedSoundNames() {
    static const std::vector<std::string_view> kNames{"Button", "Match",   "Error",  "Coin",
                                                      "Pop",    "Whoosh",  "Reward", "Select",
                                                      "Hint",   "Shuffle", "Flower", "Complete"};
    return kNames;
}

const std::vector<std::string_view>& SynthesizedMusicNames() {
    static const std::vector<std::string_view> kNames{"Main", "Play"};
    return kNames;
}

std::vector<std::int16_t> SynthesizeSound(std::string_view name, int sampleRate) {
    const auto& names = SynthesizedSoundNames();
    if (std::find(names.begin(), names.end(), name) == names.end())
        return {};
    Track t(SoundLength(name), sampleRate);
    Compose(name, t);
    return t.Stereo();
}

std::vector<std::int16_t> SynthesizeMusic(std::string_view name, int sampleRate) {
    const auto& names = SynthesizedMusicNames();
    if (std::find(names.begin(), names.end(), name) == names.end())
        return {};
    // Four bars of I - V - vi - IV, a soft bell melody on top.
    constexpr float kBar = 2.0f;
    Track t(kBar * 4.0f, sampleRate);
    // Semitones from A4: "Main" is in C, "Play" a whole tone higher in D.
    int root = name == "Main" ? -9 : -7;
    const int chords[4][3] = {{0, 4, 7}, {7, 11, 14}, {9, 12, 16}, {5, 9, 12}};
    const int melody[8] = {12, 16, 19, 14, 16, 12, 17, 14};
    for (int bar = 0; bar < 4; ++bar) {
        std::vector<float> freqs;
        for (int n : chords[bar])
            freqs.push_back(Note(root + n - 12));
        // The chord sits an octave below the root; for "Main" the first one starts at Note(-21),
        // about 131 Hz.
        t.Pad(static_cast<float>(bar) * kBar, freqs, kBar, 0.10f);
        for (int k = 0; k < 2; ++k) {
            float start = static_cast<float>(bar) * kBar + static_cast<float>(k) * kBar * 0.5f;
            // Two melody notes per bar, one second each: bar 2 takes entries 4 and 5, at 4 s and 5
            // s.
            t.Bell(start, Note(root + melody[bar * 2 + k]), kBar * 0.5f, 0.05f, 2.5f);
        }
    }
    return t.Stereo();
}

}  // namespace engine
