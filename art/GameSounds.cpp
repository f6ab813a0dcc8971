/*
 * Renders each sound effect and music loop as samples computed on demand. Register stores one
 * closure per name; when the catalog calls it with a sample rate, Sound makes a Track of
 * SoundLength, Compose plays the notes for that name into it, and Stereo returns the samples. The
 * name is the only link between these steps, so a new effect needs an entry in kSounds and a
 * branch in Compose. Without the branch its track gets no notes, and without a line in SoundLength
 * it lasts 0.5.
 */
#include "art/GameSounds.h"

#include <string>

#include "engine/ui/SoundPaint.h"

namespace {

using engine::sound::Note;
using engine::sound::Track;

constexpr std::string_view kSounds[] = {
    GameSounds::kButton, "Match",  "Error",   "Coin", "Pop", "Whoosh", "Reward", "Select", "Hint",
    "Shuffle",           "Flower", "Complete"};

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
        // The pitch offset wraps every three notes, giving 24, 27, 30, 24, 27, with starts from 0
        // to 0.2.
        for (int i = 0; i < 5; ++i)
            t.Bell(0.05f * static_cast<float>(i), Note(24 + 3 * (i % 3)), 0.25f, 0.12f, 12.0f);
    } else if (name == "Flower") {
        t.Bell(0.0f, Note(10), 0.4f, 0.2f, 5.0f);
        t.Bell(0.1f, Note(17), 0.6f, 0.2f, 4.0f);
    } else if (name == "Reward" || name == "Complete") {
        const int steps[] = {3, 7, 10, 15, 19, 22};
        for (int i = 0; i < 6; ++i)
            t.Bell(0.08f * static_cast<float>(i), Note(steps[i]), 0.7f, 0.16f, 4.0f);
    }
}

// Has to leave room for the last note started in Compose: Match's third bell starts at 0.14 and is
// given 0.6, so it ends at 0.74, inside 0.8.
float SoundLength(std::string_view name) {
    if (name == "Reward" || name == "Complete")
        return 1.2f;
    if (name == "Match" || name == "Flower")
        return 0.8f;
    return 0.5f;
}

std::vector<std::int16_t> Sound(std::string_view name, int sampleRate) {
    Track t(SoundLength(name), sampleRate);
    Compose(name, t);
    return t.Stereo();
}

// Four bars of I - V - vi - IV, a soft bell melody on top; `root` sets the key.
std::vector<std::int16_t> Music(int root, int sampleRate) {
    constexpr float kBar = 2.0f;
    Track t(kBar * 4.0f, sampleRate);
    // Semitone offsets from root, one triad per bar; the 12 subtracted below puts the pad an
    // octave under them.
    const int chords[4][3] = {{0, 4, 7}, {7, 11, 14}, {9, 12, 16}, {5, 9, 12}};
    const int melody[8] = {12, 16, 19, 14, 16, 12, 17, 14};
    for (int bar = 0; bar < 4; ++bar) {
        std::vector<float> freqs;
        for (int n : chords[bar])
            freqs.push_back(Note(root + n - 12));
        t.Pad(static_cast<float>(bar) * kBar, freqs, kBar, 0.10f);
        for (int k = 0; k < 2; ++k) {
            float start = static_cast<float>(bar) * kBar + static_cast<float>(k) * kBar * 0.5f;
            // Two melody notes per bar, half a bar apart: bar 2 with k = 1 starts at 5.0 and plays
            // melody[5], which is 12.
            t.Bell(start, Note(root + melody[bar * 2 + k]), kBar * 0.5f, 0.05f, 2.5f);
        }
    }
    return t.Stereo();
}

}  // namespace

void GameSounds::Register(engine::SoundCatalog& catalog) {
    for (std::string_view name : kSounds) {
        // The name is captured by value because the loop variable is gone when the closure runs;
        // the view itself points at a string literal, which lives as long as the program.
        catalog.AddSound(std::string(name), [name](int rate) { return Sound(name, rate); });
    }
    catalog.AddMusic("Main", [](int rate) { return Music(-9, rate); });
    // The same piece as "Main", two semitones higher.
    catalog.AddMusic("Play", [](int rate) { return Music(-7, rate); });
}
