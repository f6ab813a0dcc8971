// Gallery: the widget gallery scene ("--scene gallery"): every widget, clip
// kind and effect of the interface on one screen, built from the screen
// resource "gallery" so it can be looked at and screenshot-tested.
//
//   engine::RegisterGalleryScene();
//   engine::SdlApp(options).Run();     // options.scene == "gallery"
//
// The scene's objects belong to the canvas. Main thread only.
#pragma once

namespace engine {

inline constexpr const char* kGallerySceneName = "gallery";

void RegisterGalleryScene();

}  // namespace engine
