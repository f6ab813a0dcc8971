// Clip files from arbitrary text: loading reports errors and never crashes,
// and every clip it keeps can be sampled at any time.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/io/Json.h"
#include "engine/ui/Clip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::ClipLibrary library;
    (void)library.LoadText(text, "fuzz.json");
    const auto doc = engine::json::Parse(text);
    const engine::Json* clips =
        doc && doc->is_object() ? engine::JsonReader(*doc).Field("clips") : nullptr;
    if (clips == nullptr || !clips->is_array()) {
        return 0;
    }
    for (const engine::Json& entry : *clips) {
        const std::string name = engine::JsonReader(entry).String("name");
        if (const engine::Clip* clip = library.Find(name)) {
            for (const engine::ClipTrack& track : clip->tracks) {
                for (const float t :
                     {-1.0f, 0.0f, 0.1f, clip->length * 0.5f, clip->length, clip->length + 1.0f}) {
                    (void)track.Sample(t);
                }
            }
        }
    }
    return 0;
}
