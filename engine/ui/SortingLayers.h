// SortingLayers: the named drawing layers, bottom to top. "Default" holds
// everything without an override; names not listed yet are added on top.
//
//   int layer = engine::SortingLayers::Index("MyLineRenderer");
//   object.AddComponent<engine::SortingOverride>(layer, 0);
//
// Process-wide table. Main thread only.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SortingLayers {
public:
    // "Background", "Default", "MyLineRenderer", "Effects", "Popup", "Overlay".
    static int Index(std::string_view name);
    static int Default() { return Index("Default"); }
    static const std::vector<std::string>& Names();
};

}  // namespace engine
