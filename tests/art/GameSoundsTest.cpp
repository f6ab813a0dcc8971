/*
 * Synthesizes every registered sound and music track and checks its length, channels and loudness,
 * then searches the screen files for click sounds the catalog does not know. Both tests register
 * into a catalog of their own, so neither depends on the other.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "art/GameSounds.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRate = 44100;

// Plays at the expected length, both channels alike, audible, never clipped
// (the mix peaks below the clip level of 32000).
void ExpectPlayable(const engine::SoundDef& def, float seconds) {
    std::vector<std::int16_t> pcm = def.synthesize(kRate);
    // Samples are interleaved left and right, so half a second is 22050 frames or 44100 values.
    ASSERT_EQ(pcm.size(), 2 * static_cast<std::size_t>(seconds * kRate)) << def.name;
    int peak = 0;
    for (std::size_t i = 0; i < pcm.size(); i += 2) {
        // An ASSERT, so that a faulty sound reports its first differing pair and not thousands of
        // them.
        ASSERT_EQ(pcm[i], pcm[i + 1]) << def.name << " at " << i;
        // The magnitude of -32768 does not fit in 16 bits but does in an int.
        peak = std::max(peak, std::abs(static_cast<int>(pcm[i])));
    }
    EXPECT_GT(peak, 3000) << def.name;
    EXPECT_LT(peak, 32000) << def.name;
}

TEST(GameSoundsTest, EverySoundAndTrackPlaysAtItsLength) {
    engine::SoundCatalog catalog;
    GameSounds::Register(catalog);
    const std::pair<const char*, float> sounds[] = {
        {"Button", 0.5f}, {"Match", 0.8f},   {"Error", 0.5f},  {"Coin", 0.5f},
        {"Pop", 0.5f},    {"Whoosh", 0.5f},  {"Reward", 1.2f}, {"Select", 0.5f},
        {"Hint", 0.5f},   {"Shuffle", 0.5f}, {"Flower", 0.8f}, {"Complete", 1.2f}};
    // Together with the lookups by name this keeps the list complete: a sound added to GameSounds
    // must get its length here too.
    ASSERT_EQ(catalog.Sounds().size(), std::size(sounds));
    for (const auto& [name, seconds] : sounds) {
        const engine::SoundDef* def = catalog.FindSound(name);
        ASSERT_NE(def, nullptr) << name;
        ExpectPlayable(*def, seconds);
    }
    ASSERT_EQ(catalog.Music().size(), 2u);
    for (const char* name : {"Main", "Play"}) {
        const engine::SoundDef* def = catalog.FindMusic(name);
        ASSERT_NE(def, nullptr) << name;
        ExpectPlayable(*def, 8.0f);
    }
    // Two tracks of equal length would pass everything above even if both names played the same
    // music.
    EXPECT_NE(catalog.FindMusic("Main")->synthesize(kRate),
              catalog.FindMusic("Play")->synthesize(kRate));
}

TEST(GameSoundsTest, EveryClickSoundAScreenNamesExists) {
    engine::SoundCatalog catalog;
    GameSounds::Register(catalog);
    ASSERT_NE(catalog.FindSound(GameSounds::kButton), nullptr);
    // The files are searched as plain text, so a "sound" key is found at any depth of the JSON.
    // The group captures the name between the quotes.
    const std::regex sound("\"sound\"\\s*:\\s*\"([^\"]*)\"");
    int named = 0;
    for (const auto& entry :
         fs::directory_iterator(fs::path(WORDGAME_SOURCE_DIR) / "resources/screens")) {
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        // The regex iterators point into this string, so it has to be a named variable that
        // outlives the loop.
        const std::string json = text.str();
        for (std::sregex_iterator m(json.begin(), json.end(), sound), end; m != end; ++m) {
            const std::string name = (*m)[1];
            // An empty name is accepted and means no lookup.
            EXPECT_TRUE(name.empty() || catalog.FindSound(name))
                << entry.path().filename() << " names the sound " << name;
            ++named;
        }
    }
    // Without this the test would pass even if the pattern no longer matched anything.
    EXPECT_GT(named, 0);
}

}  // namespace
