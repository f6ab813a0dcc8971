// Clip: a named animation made of keyframe tracks, loaded from clip files
// (resources/clips/*.json), and the library that finds clips by name.
//
//   const engine::Clip* clip = engine::ClipLibrary::Instance().Find("Scale");
//   engine::ClipValue v = clip->tracks[0].Sample(0.2f);
//
// File format (one file may hold many clips; names are unique across files):
//   { "clips": [ {
//       "name": "Scale", "length": 0.4, "loop": false,
//       "tracks": [ { "path": "", "property": "scale", "ease": "outBack",
//                     "keys": [[0, 0], [0.4, 1]] } ],
//       "events": [ { "time": 0.4, "name": "end" } ] } ] }
// "path" names a descendant of the animated object ("" = the object, "a/b").
// Properties and their key values:
//   position  [x, y]   offset from the object's resting position
//   scale     s or [x, y]
//   rotation  degrees about z
//   alpha     0..1     alpha of the image, text or group on the target
//   color     "#rrggbb" or "#rrggbbaa"
//   fill      0..1     fill amount of the image on the target
// "ease" (per track, or per key as a third element) is one of linear, step,
// smooth, inQuad, outQuad, outBack, inCubic; it shapes the way from a key to the next.
//
// The library owns the clips; pointers stay valid until the next Load or
// Clear. Main thread only.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

enum class ClipProperty { Position, Scale, Rotation, Alpha, Color, Fill };
enum class ClipEase { Linear, Step, Smooth, InQuad, OutQuad, OutBack, InCubic };

using ClipValue = std::array<float, 4>;

struct ClipKey {
    float time = 0.0f;
    ClipValue value{};
    ClipEase ease = ClipEase::Linear;  // towards the next key
};

struct ClipTrack {
    std::string path;
    ClipProperty property = ClipProperty::Scale;
    std::vector<ClipKey> keys;  // sorted by time, never empty

    ClipValue Sample(float time) const;
};

struct ClipEvent {
    float time = 0.0f;
    std::string name;
};

struct Clip {
    std::string name;
    float length = 0.0f;
    bool loop = false;
    std::vector<ClipTrack> tracks;
    std::vector<ClipEvent> events;
};

float ApplyClipEase(ClipEase ease, float t);
std::optional<ClipEase> ParseClipEase(std::string_view name);

class ClipLibrary {
public:
    static ClipLibrary& Instance();

    // Reads every *.json file of a folder. Returns the errors found, each
    // naming the file and the clip; malformed clips are skipped.
    std::vector<std::string> LoadFolder(const std::string& folder);
    // Loads the "clips" folder of every resource root (engine::resources).
    std::vector<std::string> LoadResources();
    // Parses one file's text; `origin` names it in errors.
    std::vector<std::string> LoadText(std::string_view text, const std::string& origin);

    const Clip* Find(std::string_view name) const;
    void Clear();

private:
    std::unordered_map<std::string, Clip> m_clips;
};

}  // namespace engine
