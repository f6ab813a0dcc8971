/*
 * Builds from a cached definition with empty bindings, so a button that names a handler throws.
 */
#include "engine/ui/Prefab.h"

namespace engine {

Object& Prefab::Instantiate(Object& parent) {
    if (!m_definition) {
        m_definition = ScreenLoader::ParsePrefab(m_name);
    }
    return ScreenLoader::Instantiate(*m_definition, parent, ScreenBindings{});
}

}  // namespace engine
