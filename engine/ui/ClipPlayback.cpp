/*
 * Moves a playhead through one clip and writes the sampled values to the bound objects. The caller
 * first calls Advance, which collects the events passed, and then Apply, which samples each track,
 * optionally blends with another playback and hands the results to Write. Track indices tie the
 * steps together: entry i of m_bindings belongs to track i of the clip.
 */
#include "engine/ui/ClipPlayback.h"

#include <cmath>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace engine {

ClipPlayback::ClipPlayback(Object& root, const Clip& clip, bool loop, float speed)
    : m_clip(&clip), m_speed(speed), m_loop(loop) {
    for (const ClipTrack& track : clip.tracks) {
        Object* target = track.path.empty() ? &root : root.Find(track.path);
        // A binding is added for each track, whatever the lookup returned, to keep the indices in
        // step with the clip's tracks.
        m_bindings.push_back(Binding{Handle<Object>(target), track.property, {}});
    }
}

const std::string& ClipPlayback::Name() const {
    static const std::string kNone;
    return m_clip ? m_clip->name : kNone;
}

void ClipPlayback::Advance(float dt, std::vector<std::string>& events) {
    if (!m_clip || m_finished) {
        return;
    }
    float length = m_clip->length;
    float before = m_time;
    float after = m_time + dt * m_speed;
    auto passEvents = [&](float from, float to) {
        for (const ClipEvent& e : m_clip->events) {
            // The start is exclusive and the end inclusive, so an event lying exactly where one
            // step ends is not passed again by the next.
            if (e.time > from && e.time <= to) {
                events.push_back(e.name);
            }
        }
    };
    // Handled apart because fmod by zero would give NaN. A looping clip of no length completes a
    // pass on each call, a non-looping one just once.
    if (length <= 0.0f) {
        m_time = 0.0f;
        m_finished = !m_loop;
        events.emplace_back();
        return;
    }
    if (after < length) {
        passEvents(before, after);
        m_time = after;
        return;
    }
    passEvents(before, length);
    events.emplace_back();
    if (!m_loop) {
        m_time = length;
        m_finished = true;
        return;
    }
    // The overshoot carries into the next pass: with length 0.4, a step from 0.3 to 0.55 passes
    // events up to 0.4, reports the completed pass, and continues at 0.15.
    m_time = std::fmod(after, length);
    // Starting below zero lets an event at time 0 meet the exclusive lower bound after a wrap.
    passEvents(-1.0f, m_time);
}

std::vector<ClipPlayback::Value> ClipPlayback::Sample() const {
    std::vector<Value> values;
    if (!m_clip) {
        return values;
    }
    for (std::size_t i = 0; i < m_clip->tracks.size(); ++i) {
        values.push_back({i, m_clip->tracks[i].Sample(m_time)});
    }
    return values;
}

// Values of `other` for the targets and properties of this playback's tracks.
std::vector<ClipPlayback::Value> ClipPlayback::SampleFor(const ClipPlayback& other) const {
    std::vector<Value> out;
    std::vector<Value> theirs = other.Sample();
    for (std::size_t i = 0; i < m_bindings.size(); ++i) {
        // Tracks are paired by target and property, not by index, since the two clips may list
        // them differently. A track without a partner gets no entry, so Apply writes its new value
        // in full from the start of a fade.
        for (const Value& v : theirs) {
            const Binding& b = other.m_bindings[v.track];
            if (b.target == m_bindings[i].target && b.property == m_bindings[i].property) {
                out.push_back({i, v.value});
                break;
            }
        }
    }
    return out;
}

void ClipPlayback::Apply(const ClipPlayback* from, float weight) {
    std::vector<Value> values = Sample();
    if (from && weight < 1.0f) {
        for (const Value& old : SampleFor(*from)) {
            ClipValue& v = values[old.track].value;
            for (std::size_t k = 0; k < v.size(); ++k) {
                // At weight 0.25, an old value of 0 and a new one of 10 give 2.5.
                v[k] = old.value[k] + (v[k] - old.value[k]) * weight;
            }
        }
    }
    for (const Value& v : values) {
        Write(m_bindings[v.track], v.value);
    }
}

void ClipPlayback::Retract() {
    for (Binding& b : m_bindings) {
        Object* o = b.target.Get();
        if (!o) {
            continue;
        }
        if (b.property == ClipProperty::Position) {
            o->SetLocalPosition(o->LocalPosition() - Vec3{b.applied[0], b.applied[1], 0});
        } else if (b.property == ClipProperty::Rotation) {
            o->SetLocalRotation(o->LocalRotation() - b.applied[0]);
        }
        // Clearing the record makes a second Retract harmless and lets a later Write add its full
        // offset again.
        b.applied = {};
    }
}

void ClipPlayback::Write(Binding& binding, const ClipValue& v) {
    Object* o = binding.target.Get();
    if (!o) {
        return;
    }
    switch (binding.property) {
        case ClipProperty::Position: {
            // Only the change since the last write is added. If the applied x is 10 and the new
            // one 15, the object moves by 5, and a shift made by other code in between is kept.
            Vec3 delta{v[0] - binding.applied[0], v[1] - binding.applied[1], 0};
            o->SetLocalPosition(o->LocalPosition() + delta);
            binding.applied = v;
            break;
        }
        case ClipProperty::Rotation:
            o->SetLocalRotation(o->LocalRotation() + v[0] - binding.applied[0]);
            binding.applied = v;
            break;
        case ClipProperty::Scale:
            o->SetLocalScale(Vec3{v[0], v[1], 1});
            break;
        case ClipProperty::Alpha:
            // A group takes precedence over a graphic on the same object, so the fade reaches the
            // whole subtree.
            if (auto* group = o->GetComponent<CanvasGroup>()) {
                group->SetAlpha(v[0]);
            } else if (auto* graphic = o->GetComponent<Graphic>()) {
                graphic->SetAlpha(v[0]);
            }
            break;
        case ClipProperty::Color:
            if (auto* graphic = o->GetComponent<Graphic>()) {
                graphic->SetColor(Color{v[0], v[1], v[2], v[3]});
            }
            break;
        case ClipProperty::Fill:
            if (auto* image = o->GetComponent<Image>()) {
                image->SetFillAmount(v[0]);
            }
            break;
    }
}

}  // namespace engine
