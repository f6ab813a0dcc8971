// The widget gallery scene ("--scene gallery"): every widget, clip kind and
// effect of the interface on one screen, built from the screen resource
// "gallery" so it can be looked at and screenshot-tested.
//
//   Gallery::Build(canvas);     // app/Scenes.cpp registers it as kSceneName
//
// The scene's objects belong to the canvas. Main thread only.
#pragma once

namespace engine {
class Object;
}

class Gallery {
public:
    static constexpr const char* kSceneName = "gallery";

    static void Build(engine::Object& canvas);
};
