// SpriteCatalog: the named sprites an Image may show, with their natural size
// (canvas units) and the procedure that paints them at any pixel size.
//
//   int id = engine::SpriteCatalog::Instance().Find("soft_dot");
//   float w = engine::SpriteCatalog::Instance().At(id).width;
//
// A catalog starts with the engine's basic sprites (BasicSprites.h); the game
// adds its art once at start-up. Sprites are never removed; ids stay valid for
// the process. Main thread only.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/ui/Pixmap.h"

namespace engine {

struct SpriteDef {
    std::string name;
    float width = 0.0f;  // natural size in canvas units
    float height = 0.0f;
    bool opaque = false;  // every pixel fully opaque: drawn without blending
    // Paints into a pixmap of any size. `unit` is pixels per canvas unit, so a
    // stretched panel keeps corners of its natural radius.
    std::function<void(Pixmap&, float unit)> paint;
    bool stretchable = false;  // drawn to any rectangle, corners at natural size
};

class SpriteCatalog {
public:
    SpriteCatalog();

    static SpriteCatalog& Instance();

    // Adds or replaces a sprite by name; returns its id.
    int Add(SpriteDef def);
    // Id of a sprite, or -1 when there is none of that name.
    int Find(std::string_view name) const;
    const SpriteDef& At(int id) const { return m_sprites.at(static_cast<std::size_t>(id)); }
    int Count() const { return static_cast<int>(m_sprites.size()); }

    // Paints a sprite at a pixel size.
    Pixmap Render(int id, int pixelWidth, int pixelHeight, float unit) const;

private:
    std::vector<SpriteDef> m_sprites;
    std::unordered_map<std::string, int> m_byName;
};

}  // namespace engine
