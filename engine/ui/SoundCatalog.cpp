/*
 * Keeps two lists of named synthesis procedures in one program-lifetime object and runs the same
 * two helpers over both: a linear search by name, and an insert that overwrites on a match.
 */
#include "engine/ui/SoundCatalog.h"

#include <algorithm>

#include "engine/core/Context.h"

namespace engine {

namespace {

const SoundDef* Find(const std::vector<SoundDef>& list, std::string_view name) {
    auto found =
        std::find_if(list.begin(), list.end(), [&](const SoundDef& d) { return d.name == name; });
    // The pointer aims into the vector, so adding a new name later can reallocate the list and
    // leave it dangling.
    return found == list.end() ? nullptr : &*found;
}

void Put(std::vector<SoundDef>& list, std::string name, SoundSynthesizer synthesize) {
    auto found =
        std::find_if(list.begin(), list.end(), [&](const SoundDef& d) { return d.name == name; });
    if (found != list.end()) {
        // Only the procedure changes: the entry keeps its place, and pointers to it stay valid.
        found->synthesize = std::move(synthesize);
        return;
    }
    list.push_back({std::move(name), std::move(synthesize)});
}

}  // namespace

SoundCatalog& SoundCatalog::Instance() {
    return Context::Current().Get<SoundCatalog>(Context::Lifetime::Program);
}

void SoundCatalog::AddSound(std::string name, SoundSynthesizer synthesize) {
    Put(m_sounds, std::move(name), std::move(synthesize));
}

void SoundCatalog::AddMusic(std::string name, SoundSynthesizer synthesize) {
    Put(m_music, std::move(name), std::move(synthesize));
}

const SoundDef* SoundCatalog::FindSound(std::string_view name) const {
    return Find(m_sounds, name);
}

const SoundDef* SoundCatalog::FindMusic(std::string_view name) const {
    return Find(m_music, name);
}

}  // namespace engine
