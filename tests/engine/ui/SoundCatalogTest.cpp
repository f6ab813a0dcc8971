/*
 * Checks the catalogue that maps names to synthesizers, and the painting helpers that mix voices
 * into 16-bit stereo samples. Catalogue entries produce one constant value, so a single sample
 * shows which registration a lookup found. Track tests add voices to a buffer of fixed length and
 * examine level, timing and repeatability instead of exact waveforms.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/ui/SoundCatalog.h"
#include "engine/ui/SoundPaint.h"

namespace engine {
namespace {

// Gives one second of stereo, two samples a frame: rate 10 yields 20 samples. The value is
// captured by copy because the lambda runs after this function has returned.
SoundSynthesizer Constant(std::int16_t value) {
    return [value](int rate) { return std::vector<std::int16_t>(2 * rate, value); };
}

TEST(SoundCatalogTest, AddingANameAgainReplacesItInPlaceAndSoundsAndMusicAreApart) {
    SoundCatalog catalog;
    catalog.AddSound("Click", Constant(1));
    catalog.AddSound("Ding", Constant(2));
    catalog.AddMusic("Click", Constant(3));
    // The second Click keeps slot 0 and swaps the synthesizer, so two sounds remain and the music
    // of the same name still yields 3.
    catalog.AddSound("Click", Constant(4));

    ASSERT_EQ(catalog.Sounds().size(), 2u);
    EXPECT_EQ(catalog.Sounds()[0].name, "Click");
    EXPECT_EQ(catalog.Sounds()[1].name, "Ding");
    EXPECT_EQ(catalog.FindSound("Click")->synthesize(10), std::vector<std::int16_t>(20, 4));
    EXPECT_EQ(catalog.FindMusic("Click")->synthesize(10), std::vector<std::int16_t>(20, 3));
    EXPECT_EQ(catalog.FindSound("Nothing"), nullptr);
    EXPECT_EQ(catalog.FindMusic("Ding"), nullptr);
}

TEST(SoundPaintTest, NotesFollowEqualTemperament) {
    // Notes are semitones from 440 Hz, each a factor of 2^(1/12): 9 down is 440 * 2^(-9/12), about
    // 261.626.
    EXPECT_FLOAT_EQ(sound::Note(0), 440.0f);
    EXPECT_NEAR(sound::Note(12), 880.0f, 1e-3f);
    EXPECT_NEAR(sound::Note(-9), 261.626f, 1e-2f);
}

TEST(SoundPaintTest, VoicesMixIntoAStereoTrackCutAtItsEndAndClipped) {
    sound::Track silent(0.5f, 1000);
    EXPECT_EQ(silent.Stereo(), std::vector<std::int16_t>(1000, 0));

    // Eight loud bells on one another clip; a voice past the end is cut.
    sound::Track loud(0.1f, 1000);
    for (int i = 0; i < 8; ++i)
        loud.Bell(0.0f, 50.0f, 1.0f, 1.0f, 0.0f);
    std::vector<std::int16_t> pcm = loud.Stereo();
    // 0.1 s at 1000 frames a second is 100 frames, or 200 samples; the one-second bells do not
    // lengthen the track.
    ASSERT_EQ(pcm.size(), 200u);
    EXPECT_EQ(*std::max_element(pcm.begin(), pcm.end()), 32000);
    EXPECT_EQ(*std::min_element(pcm.begin(), pcm.end()), -32000);
    for (std::size_t i = 0; i < pcm.size(); i += 2)
        EXPECT_EQ(pcm[i], pcm[i + 1]) << i;
}

TEST(SoundPaintTest, EachVoiceSoundsOnlyFromItsStartForItsLength) {
    struct Case {
        const char* voice;
        void (*add)(sound::Track&);
    };
    const Case cases[] = {
        {"bell", [](sound::Track& t) { t.Bell(0.2f, 440.0f, 0.25f, 0.5f); }},
        {"sweep", [](sound::Track& t) { t.Sweep(0.2f, 300.0f, 900.0f, 0.25f, 0.5f, 0.5f); }},
        {"noise", [](sound::Track& t) { t.Noise(0.2f, 0.25f, 0.5f, 0.5f); }},
        {"pad",
         [](sound::Track& t) {
             t.Pad(0.2f, {220.0f, 330.0f}, 0.25f, 1.0f);
         }},
    };
    constexpr int kRate = 8000;
    for (const Case& c : cases) {
        sound::Track t(0.6f, kRate);
        c.add(t);
        std::vector<std::int16_t> pcm = t.Stereo();
        // Turns seconds into a sample index, doubled for stereo: 0.2 s at 8000 Hz is 3200.
        auto frame = [&](float s) { return static_cast<std::ptrdiff_t>(2 * s * kRate); };
        auto loud = [](auto from, auto to) {
            return std::any_of(from, to, [](std::int16_t v) { return std::abs(v) > 300; });
        };
        EXPECT_FALSE(loud(pcm.begin(), pcm.begin() + frame(0.2f))) << c.voice;
        EXPECT_TRUE(loud(pcm.begin() + frame(0.2f), pcm.begin() + frame(0.45f))) << c.voice;
        EXPECT_FALSE(loud(pcm.begin() + frame(0.45f) + 2, pcm.end())) << c.voice;
    }
    sound::Track a(0.2f, kRate);
    sound::Track b(0.2f, kRate);
    // Separate tracks must match, so noise cannot depend on time or on state left by an earlier
    // track.
    a.Noise(0.0f, 0.2f, 0.5f, 0.3f);
    b.Noise(0.0f, 0.2f, 0.5f, 0.3f);
    EXPECT_EQ(a.Stereo(), b.Stereo()) << "noise is the same every time";
}

}  // namespace
}  // namespace engine
