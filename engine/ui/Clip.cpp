/*
 * Reads animation clips from JSON into a library and samples their tracks over time. LoadResources
 * walks the resource roots, LoadFolder the files of one folder and LoadText the clips of one text,
 * each handing its error messages up to the caller. Parsing a clip throws on bad data, and
 * LoadText catches that per clip, so one broken clip does not stop its neighbours. Parsing also
 * leaves each track with at least one key, sorted by time, which Sample relies on.
 */
#include "engine/ui/Clip.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Context.h"
#include "engine/io/Resources.h"
#include "engine/ui/ColorUtil.h"

namespace engine {

namespace {

using nlohmann::json;

// Names must match exactly, case included; an unknown one gives nullopt, which ParseTrack turns
// into an error.
std::optional<ClipProperty> ParseProperty(std::string_view name) {
    static const std::array<std::pair<std::string_view, ClipProperty>, 6> kNames{{
        {"position", ClipProperty::Position},
        {"scale", ClipProperty::Scale},
        {"rotation", ClipProperty::Rotation},
        {"alpha", ClipProperty::Alpha},
        {"color", ClipProperty::Color},
        {"fill", ClipProperty::Fill},
    }};
    for (const auto& [text, property] : kNames) {
        if (text == name)
            return property;
    }
    return std::nullopt;
}

// Packs any property into four floats, with unused places at 0. A colour must be a hex string,
// position and scale take a number or a pair, and the rest take a single number. Anything else
// gives nullopt.
std::optional<ClipValue> ParseValue(ClipProperty property, const json& v) {
    ClipValue out{0, 0, 0, 0};
    if (property == ClipProperty::Color) {
        if (!v.is_string())
            return std::nullopt;
        auto c = ParseHexColor(v.get<std::string>());
        if (!c)
            return std::nullopt;
        return ClipValue{c->r, c->g, c->b, c->a};
    }
    if (v.is_number()) {
        float f = v.get<float>();
        // A single number scales both axes, so 1.5 becomes {1.5, 1.5, 0, 0}. For other properties
        // it fills the first place only: a position of 10 means x = 10, y = 0.
        out = {f, property == ClipProperty::Scale ? f : 0.0f, 0, 0};
        return out;
    }
    bool pair = property == ClipProperty::Position || property == ClipProperty::Scale;
    if (pair && v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number()) {
        return ClipValue{v[0].get<float>(), v[1].get<float>(), 0, 0};
    }
    return std::nullopt;
}

// Throws std::runtime_error with a message naming what is wrong.
ClipTrack ParseTrack(const json& t) {
    ClipTrack track;
    track.path = t.value("path", "");
    auto property = ParseProperty(t.value("property", ""));
    if (!property)
        throw std::runtime_error("unknown property \"" + t.value("property", "") + "\"");
    track.property = *property;
    // The track's ease is the default for its keys; a key's optional third element overrides it
    // for that key alone.
    auto ease = ParseClipEase(t.value("ease", "linear"));
    if (!ease)
        throw std::runtime_error("unknown ease \"" + t.value("ease", "") + "\"");
    const json& keys = t.at("keys");
    // Sample and ParseClip read the first or last key unchecked, so an empty track has to be
    // refused here.
    if (!keys.is_array() || keys.empty())
        throw std::runtime_error("track without keys");
    for (const json& k : keys) {
        if (!k.is_array() || k.size() < 2 || !k[0].is_number())
            throw std::runtime_error("malformed key");
        auto value = ParseValue(track.property, k[1]);
        if (!value)
            throw std::runtime_error("bad key value " + k[1].dump());
        ClipKey key{k[0].get<float>(), *value, *ease};
        if (k.size() > 2) {
            auto keyEase = k[2].is_string() ? ParseClipEase(k[2].get<std::string>()) : std::nullopt;
            if (!keyEase)
                throw std::runtime_error("unknown ease " + k[2].dump());
            key.ease = *keyEase;
        }
        track.keys.push_back(key);
    }
    // Sample searches by time and needs this order. The sort is stable, so two keys at the same
    // time keep their file order and make a jump from the first value to the second.
    std::stable_sort(track.keys.begin(), track.keys.end(),
                     [](const ClipKey& a, const ClipKey& b) { return a.time < b.time; });
    return track;
}

Clip ParseClip(const json& c) {
    Clip clip;
    clip.name = c.at("name").get<std::string>();
    clip.loop = c.value("loop", false);
    for (const json& t : c.at("tracks"))
        clip.tracks.push_back(ParseTrack(t));
    // Unless the file gives a length, the clip ends with the latest key of its tracks: last keys
    // at 0.2 and 0.5 give 0.5, and no tracks give 0.
    float last = 0.0f;
    for (const ClipTrack& t : clip.tracks)
        last = std::max(last, t.keys.back().time);
    clip.length = c.value("length", last);
    // Events are optional, but each one needs both a time and a name; at() throws otherwise and
    // the whole clip is rejected. They stay in file order.
    for (const json& e : c.value("events", json::array())) {
        clip.events.push_back({e.at("time").get<float>(), e.at("name").get<std::string>()});
    }
    return clip;
}

}  // namespace

float ApplyClipEase(ClipEase ease, float t) {
    // Times outside the range are held at the ends, so no curve is extended beyond 0 or 1.
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case ClipEase::Linear:
            return t;
        case ClipEase::Step:
            // Holds the earlier key's value until the next key is reached, then switches.
            return t < 1.0f ? 0.0f : 1.0f;
        case ClipEase::Smooth:
            return t * t * (3.0f - 2.0f * t);
        case ClipEase::InQuad:
            return t * t;
        case ClipEase::OutQuad:
            return t * (2.0f - t);
        case ClipEase::InCubic:
            return t * t * t;
        case ClipEase::OutBack: {
            constexpr float c1 = 1.70158f;
            constexpr float c3 = c1 + 1.0f;
            float u = t - 1.0f;
            // Starts at 0, passes 1 and settles back on it: at t = 0.5, u is -0.5 and the result
            // about 1.09.
            return 1.0f + c3 * u * u * u + c1 * u * u;
        }
    }
    return t;
}

std::optional<ClipEase> ParseClipEase(std::string_view name) {
    static const std::array<std::pair<std::string_view, ClipEase>, 7> kNames{{
        {"linear", ClipEase::Linear},
        {"step", ClipEase::Step},
        {"smooth", ClipEase::Smooth},
        {"inQuad", ClipEase::InQuad},
        {"outQuad", ClipEase::OutQuad},
        {"outBack", ClipEase::OutBack},
        {"inCubic", ClipEase::InCubic},
    }};
    for (const auto& [text, ease] : kNames) {
        if (text == name)
            return ease;
    }
    return std::nullopt;
}

// Before the first key and after the last one the end values hold. In between, the two
// neighbouring keys are blended place by place.
ClipValue ClipTrack::Sample(float time) const {
    if (time <= keys.front().time)
        return keys.front().value;
    if (time >= keys.back().time)
        return keys.back().value;
    // Finds the first key later than time. The returns above ensure that such a key exists and
    // that another lies before it, so both next and next - 1 are valid.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const ClipKey& k) { return t < k.time; });
    const ClipKey& b = *next;
    const ClipKey& a = *(next - 1);
    float span = b.time - a.time;
    // The ease of the earlier key shapes the stretch up to the next. With keys 0 at 1 s and 10 at
    // 3 s under InQuad, time 1.5 gives 0.25, eased to 0.0625, so the value is 0.625.
    float t = span > 0.0f ? ApplyClipEase(a.ease, (time - a.time) / span) : 1.0f;
    ClipValue out;
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = a.value[i] + (b.value[i] - a.value[i]) * t;
    return out;
}

ClipLibrary& ClipLibrary::Instance() {
    return Context::Current().Get<ClipLibrary>(Context::Lifetime::Program);
}

std::vector<std::string> ClipLibrary::LoadText(std::string_view text, const std::string& origin) {
    std::vector<std::string> errors;
    // With exceptions turned off, malformed text yields a discarded value, which the next check
    // reports as an error.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("clips") ||
        !doc["clips"].is_array()) {
        errors.push_back(origin + ": not a clip file (expected {\"clips\": [...]})");
        return errors;
    }
    for (const json& c : doc["clips"]) {
        // For the message only: a name that is no text must not throw here.
        const auto named = c.is_object() ? c.find("name") : c.end();
        const std::string name =
            named != c.end() && named->is_string() ? named->get<std::string>() : "?";
        try {
            Clip clip = ParseClip(c);
            // A later clip replaces an earlier one of the same name. This happens only once
            // parsing has succeeded, so a broken clip leaves the stored one in place.
            m_clips[clip.name] = std::move(clip);
        } catch (const std::exception& e) {
            errors.push_back(origin + ": clip \"" + name + "\": " + e.what());
        }
    }
    return errors;
}

std::vector<std::string> ClipLibrary::LoadFolder(const std::string& folder) {
    std::vector<std::string> errors;
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    // With ec passed in, a folder that cannot be opened gives an empty range instead of an
    // exception, and the check after the loop reports it.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.path().extension() == ".json")
            files.push_back(entry.path());
    }
    if (ec) {
        errors.push_back(folder + ": " + ec.message());
        return errors;
    }
    // Directory order is unspecified. Sorting settles which file wins a shared clip name: b.json
    // is loaded after a.json and replaces its clip.
    std::sort(files.begin(), files.end());
    for (const auto& path : files) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        auto found = LoadText(text.str(), "clips/" + path.filename().string());
        errors.insert(errors.end(), found.begin(), found.end());
    }
    return errors;
}

std::vector<std::string> ClipLibrary::LoadResources() {
    std::vector<std::string> errors;
    auto roots = resources::Roots();
    // Later roots first, so the first root (generated content) wins a name.
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
        std::error_code ec;
        // A root need not have a clips folder; LoadFolder would report a missing one as an error.
        if (!std::filesystem::is_directory(*it / "clips", ec)) {
            continue;
        }
        auto found = LoadFolder((*it / "clips").string());
        errors.insert(errors.end(), found.begin(), found.end());
    }
    return errors;
}

// Returns null for an unknown name. The pointer refers to the library's own clip, so it must not
// be used after Clear.
const Clip* ClipLibrary::Find(std::string_view name) const {
    auto found = m_clips.find(std::string(name));
    return found == m_clips.end() ? nullptr : &found->second;
}

void ClipLibrary::Clear() {
    m_clips.clear();
}

}  // namespace engine
