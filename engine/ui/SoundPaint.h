// SoundPaint: the kit procedural sounds are synthesised with, as SpritePaint
// is for sprites: a mono track that voices are mixed into (bell notes, pitch
// sweeps, filtered noise, pad chords), turned into 16-bit stereo at the end.
//
//   engine::sound::Track t(0.5f, 44100);             // seconds, samples a second
//   t.Bell(0.0f, engine::sound::Note(15), 0.12f, 0.25f, 25.0f);
//   std::vector<std::int16_t> pcm = t.Stereo();
//
// Times are in seconds from the start of the track; a voice running past its
// end is cut. Plain values; any thread may synthesise into its own track.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace engine::sound {

// Frequency of the note this many semitones above A4 (440 Hz).
float Note(int semitonesFromA4);

class Track {
public:
    Track(float seconds, int rate);

    // A bell-like note: sine with a soft octave, fast attack, exponential decay.
    void Bell(float start, float freq, float length, float gain, float decay = 6.0f);
    // A pitch sweep from f0 to f1; `squareness` 0..1 moves the sine towards a square.
    void Sweep(float start, float f0, float f1, float length, float gain, float squareness = 0.0f);
    // Low-passed noise with a rise-and-fall envelope (the same noise every time).
    void Noise(float start, float length, float gain, float smoothing);
    // A soft pad chord: detuned sines with a slow swell in and out.
    void Pad(float start, const std::vector<float>& freqs, float length, float gain);

    // Interleaved stereo, both channels alike, clipped to full scale.
    std::vector<std::int16_t> Stereo() const;

private:
    // Mixes voice(t), t in seconds from the voice's start, into the track.
    void Add(float start, float length, const std::function<float(float)>& voice);

    int m_rate;
    std::vector<float> m_samples;
};

}  // namespace engine::sound
