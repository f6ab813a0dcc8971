// Prefab: a pooled part described as data, the resource "prefabs/NAME.json"
// in the screen file format (see ScreenLoader.h). The file is read on the
// first build and kept; every build makes a fresh subtree under its parent.
//
//     engine::Prefab cell("Cell");
//     engine::Object& copy = cell.Instantiate(holder);   // holder owns it
//
// Throws ScreenError when the file is missing or names an unknown sprite or
// clip. Main thread only.
#pragma once

#include <optional>
#include <string>

#include "engine/ui/ScreenLoader.h"

namespace engine {

class Prefab {
public:
    explicit Prefab(std::string name) : m_name(std::move(name)) {}

    const std::string& Name() const { return m_name; }
    Object& Instantiate(Object& parent);

private:
    std::string m_name;
    std::optional<ScreenDefinition> m_definition;
};

}  // namespace engine
