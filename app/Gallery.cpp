/*
 * Builds the gallery from its screen resource, wires the buttons to small effects and adds a
 * director that keeps the screen moving. Build loads the screen with its handlers bound, then
 * stores the screen's handle where those handlers can reach it. From then on GalleryDirector runs
 * each frame, redrawing the trail through Smooth and firing animator triggers every three seconds.
 * Objects are looked up by path at each use, and in the director and the handlers a missing one is
 * skipped.
 */
#include "app/Gallery.h"

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Audio.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/ScreenLoader.h"

namespace {

using engine::Animator;
using engine::Audio;
using engine::Component;
using engine::Handle;
using engine::LineRenderer;
using engine::Object;
using engine::ParticleSystem;
using engine::ScreenBindings;
using engine::ScreenLoader;
using engine::Vec3;

// Uniform Catmull-Rom through the points, `samples` per segment.
std::vector<Vec3> Smooth(const std::vector<Vec3>& p, int samples) {
    // With fewer than two points there is no segment, and the end rule below would read p[1] out
    // of range.
    if (p.size() < 2) {
        return p;
    }
    std::vector<Vec3> out;
    // The curve needs a neighbour beyond each end, so one is made by continuing the end segment:
    // for points 10, 14 the one before is 6 and the one after is 18.
    auto at = [&](int i) {
        if (i < 0) {
            return p[0] + (p[0] - p[1]);
        }
        if (i >= static_cast<int>(p.size())) {
            return p.back() + (p.back() - p[p.size() - 2]);
        }
        return p[static_cast<std::size_t>(i)];
    };
    // Each segment gives its start point at t = 0 and stops short of its end, which the next
    // segment supplies. The very last point is added after the loop, so n points give (n - 1) *
    // samples + 1.
    for (int s = 0; s + 1 < static_cast<int>(p.size()); ++s) {
        Vec3 a = at(s - 1), b = at(s), c = at(s + 1), d = at(s + 2);
        for (int k = 0; k < samples; ++k) {
            float t = static_cast<float>(k) / static_cast<float>(samples);
            float t2 = t * t, t3 = t2 * t;
            // For evenly spaced values 0, 1, 2, 3 the cubic and square terms cancel, and t = 0.5
            // gives 0.5 * (2 * 0.5 + 2) = 1.5, midway between b and c.
            out.push_back(0.5f * ((-1.0f * a + 3.0f * b - 3.0f * c + d) * t3 +
                                  (2.0f * a - 5.0f * b + 4.0f * c - d) * t2 + (-1.0f * a + c) * t +
                                  2.0f * b));
        }
    }
    out.push_back(p.back());
    return out;
}

// Keeps the gallery alive: the trail follows a wandering finger, the
// letters shake now and then, the cells pulse.
class GalleryDirector : public Component {
public:
    explicit GalleryDirector(Object& root) : m_root(root.GetHandle()) {}

protected:
    void Update(float dt) override {
        // The handle gives null once the screen is gone, and the update then does nothing.
        Object* root = m_root.Get();
        if (!root) {
            return;
        }
        m_time += dt;
        UpdateTrail(*root);
        // The beat runs from 0 up to 3 and wraps, so a value below the last one, such as 0.01
        // after 2.99, marks a new period. The first triggers therefore come after three seconds,
        // not at the start.
        float beat = std::fmod(m_time, 3.0f);
        if (beat < m_lastBeat) {
            Fire(*root, "Play/Wheel/L4", "Error");
            Fire(*root, "Play/Board/Cell_0_0", "IsBig");
            Fire(*root, "Top/Coins/Value", "Bump");
        }
        m_lastBeat = beat;
    }

private:
    static void Fire(Object& root, const char* path, const char* trigger) {
        if (Object* o = root.Find(path)) {
            if (auto* animator = o->GetComponent<Animator>()) {
                animator->SetTrigger(trigger);
            }
        }
    }

    void UpdateTrail(Object& root) {
        Object* trail = root.Find("Play/Wheel/Trail");
        auto* line = trail ? trail->GetComponent<LineRenderer>() : nullptr;
        if (!line) {
            return;
        }
        // Positions are read afresh each frame, so the trail follows letters that move. Four
        // letters and the finger make five points, which Smooth turns into 33.
        std::vector<Vec3> points;
        for (const char* letter :
             {"Play/Wheel/L0", "Play/Wheel/L1", "Play/Wheel/L2", "Play/Wheel/L3"}) {
            if (Object* o = root.Find(letter)) {
                points.push_back(o->Position());
            }
        }
        // back() on an empty vector is undefined, so with no letters the line keeps its old
        // positions.
        if (points.empty()) {
            return;
        }
        Vec3 last = points.back();
        // The finger drifts 28 to 52 to the right of the last letter and 20 to 40 below zero
        // offset in y; the two different rates keep the path from being a plain loop.
        points.push_back(last + Vec3{40.0f + 12.0f * std::sin(m_time * 2.0f),
                                     -30.0f + 10.0f * std::cos(m_time * 1.7f), 0});
        line->SetPositions(Smooth(points, 8));
    }

    Handle<Object> m_root;
    float m_time = 0.0f;
    float m_lastBeat = 0.0f;
};

}  // namespace

void Gallery::Build(Object& canvas) {
    // Handlers run after the load; they reach the screen through a shared handle.
    auto root = std::make_shared<Handle<Object>>();
    // Path and trigger are kept as bare pointers, so they must outlive the handlers; string
    // literals do.
    auto fire = [root](const char* path, const char* trigger) {
        return [root, path, trigger] {
            Object* o = root->Get() ? root->Get()->Find(path) : nullptr;
            if (auto* animator = o ? o->GetComponent<Animator>() : nullptr) {
                animator->SetTrigger(trigger);
            }
        };
    };
    ScreenBindings bind;
    bind.Handler("OnSettings", fire("Top/Coins/Value", "Bump"))
        .Handler("OnShuffle", fire("Play/Wheel/L5", "Error"))
        .Handler("OnFinger", fire("Play/Board/Cell_1_0", "IsBig"))
        .Handler("OnHint", fire("Play/Preview", "Show"))
        .Handler("OnClose", fire("Popup/Card", "Show"))
        .Handler("OnLater", [] { Audio::Get().PlaySound("Pop"); })
        .Handler(
            "OnClaim",
            [root] {
                Object* burst = root->Get() ? root->Get()->Find("Popup/Card/Burst") : nullptr;
                if (auto* particles = burst ? burst->GetComponent<ParticleSystem>() : nullptr) {
                    particles->Play();
                }
            })
        .Require("Play/Wheel/Trail")
        .Require("Play/Wheel/L0");
    // The shared handle is still empty during this call and is filled right after it. Handlers
    // hold the shared pointer, not a copy of the handle, so they see the later value.
    Object& screen = ScreenLoader::Load("gallery", canvas, bind);
    *root = screen.GetHandle();
    screen.AddComponent<GalleryDirector>(screen);
    Audio::Get().PlayMusic("Main");
}
