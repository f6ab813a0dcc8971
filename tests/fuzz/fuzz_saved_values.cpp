// Values read back from the protected preference store, from arbitrary text:
// the string-array encoding, a shown-progress entry, the crossing states,
// the level snapshot and an enciphered value. Reading never crashes; what
// reads survives being written and read again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/io/Utf8.h"
#include "puzzle/BoardModel.h"
#include "puzzle/LevelProgress.h"
#include "puzzle/LevelText.h"
#include "puzzle/ProtectedPrefs.h"

namespace {

constexpr std::string_view kKey = "level_progress_12_22";

void Check(bool held) {
    if (!held) {
        std::abort();
    }
}

void StringArray(std::string_view text) {
    const auto entries = ProtectedPrefs::DecodeStringArray(kKey, text);
    for (const std::string& entry : entries) {
        if (entry.size() >= 2) {
            (void)LevelProgress::DecodeLine(entry, engine::utf8::Length(entry) - 2);
        }
    }
    if (entries.empty()) {
        return;
    }
    const auto encoded = ProtectedPrefs::EncodeStringArray(kKey, entries);
    Check(encoded && ProtectedPrefs::DecodeStringArray(kKey, *encoded) == entries);
}

void CrossStates(std::string_view text) {
    const auto states = BoardModel::ReadCrossStates(text);
    if (states) {
        Check(BoardModel::ReadCrossStates(BoardModel::WriteCrossStates(*states)) == states);
    }
}

void Snapshot(std::string_view text) {
    const auto level = LevelText::ParseLevel(text);
    if (level) {
        Check(LevelText::ParseLevel(LevelText::WriteLevel(*level)) == level);
    }
}

void Enciphered(std::string_view text) {
    // One iteration: the derivation is not what is under test.
    static const ProtectedPrefs prefs(
        ProtectedPrefs::KeyMaterial{ProtectedPrefs::KeyMaterial::kDefaultSecret,
                                    std::string(ProtectedPrefs::KeyMaterial::kDefaultSalt), 1});
    (void)prefs.Decipher(kKey, text);
    if (engine::utf8::IsValid(text)) {
        Check(prefs.Decipher(kKey, prefs.Encipher(kKey, text)) == std::string(text));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    StringArray(text);
    CrossStates(text);
    Snapshot(text);
    Enciphered(text);
    return 0;
}
