// ClipPlayback: one clip being played on an object tree: the playhead,
// the bound targets of its tracks, and writing sampled values to them.
// Positions and rotations are applied as offsets that are taken back before
// the next sample, so a clip composes with code that moves the same object;
// scale, alpha, colour and fill are set outright.
//
//   engine::ClipPlayback play(root, *clip);
//   play.Advance(dt, events);   play.Apply();
//
// Holds handles to its targets (a destroyed target is skipped). Used by the
// clip players; main thread only.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/ui/Clip.h"

namespace engine {

class ClipPlayback {
public:
    ClipPlayback() = default;
    ClipPlayback(Object& root, const Clip& clip, bool loop, float speed = 1.0f);

    bool Valid() const { return m_clip != nullptr; }
    const Clip* GetClip() const { return m_clip; }
    const std::string& Name() const;
    float Time() const { return m_time; }
    bool Loop() const { return m_loop; }
    // A non-looping clip has reached its end (it holds its last frame).
    bool Finished() const { return m_finished; }
    void SetSpeed(float speed) { m_speed = speed; }
    // A looping clip told to stop looping finishes at the end of this pass.
    void SetLoop(bool loop) { m_loop = loop; }

    // Moves the playhead; appends the names of events passed, and "" once per
    // completed pass (the end of a non-looping clip or each loop).
    void Advance(float dt, std::vector<std::string>& events);

    struct Value {
        std::size_t track;
        ClipValue value;
    };
    std::vector<Value> Sample() const;
    // Writes values; with `from`, blends from another playback's values (a
    // cross-fade) by weight 0..1 of this one.
    void Apply(const ClipPlayback* from = nullptr, float weight = 1.0f);
    // Takes back the position and rotation offsets this playback applied.
    void Retract();

private:
    struct Binding {
        Handle<Object> target;
        ClipProperty property;
        ClipValue applied{};  // the offset now applied (position, rotation)
    };

    void Write(Binding& binding, const ClipValue& value);
    std::vector<Value> SampleFor(const ClipPlayback& other) const;

    const Clip* m_clip = nullptr;
    std::vector<Binding> m_bindings;
    float m_time = 0.0f;
    float m_speed = 1.0f;
    bool m_loop = false;
    bool m_finished = false;
};

}  // namespace engine
