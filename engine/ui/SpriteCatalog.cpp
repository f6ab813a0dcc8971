/*
 * Sprites live in a vector whose positions are their ids, with a name-to-id map beside it that Add
 * keeps in step; Render paints a fresh pixmap through the sprite's own procedure.
 */
#include "engine/ui/SpriteCatalog.h"

#include <algorithm>

#include "engine/core/Context.h"
#include "engine/ui/BasicSprites.h"

namespace engine {

SpriteCatalog::SpriteCatalog() {
    RegisterBasicSprites(*this);
}

SpriteCatalog& SpriteCatalog::Instance() {
    return Context::Current().Get<SpriteCatalog>(Context::Lifetime::Program);
}

int SpriteCatalog::Add(SpriteDef def) {
    auto found = m_byName.find(def.name);
    if (found != m_byName.end()) {
        m_sprites[static_cast<std::size_t>(found->second)] = std::move(def);
        return found->second;
    }
    int id = static_cast<int>(m_sprites.size());
    // The map copies the name before def is moved from on the next line.
    m_byName.emplace(def.name, id);
    m_sprites.push_back(std::move(def));
    return id;
}

int SpriteCatalog::Find(std::string_view name) const {
    auto found = m_byName.find(std::string(name));
    return found == m_byName.end() ? -1 : found->second;
}

Pixmap SpriteCatalog::Render(int id, int pixelWidth, int pixelHeight, float unit) const {
    Pixmap pixmap(std::max(1, pixelWidth), std::max(1, pixelHeight));
    // At throws for an id outside the list, including the -1 from Find.
    const SpriteDef& def = At(id);
    if (def.paint)
        def.paint(pixmap, unit);
    return pixmap;
}

}  // namespace engine
