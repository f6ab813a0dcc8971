// Idle wheel letters, first in first out, so a level change reuses the letter
// objects of the last one. New letters are made from the letter prefab;
// idle ones wait, inactive, under a holder object of the current scene.
//
//   LetterText& letter = LetterTextPoolManager::Instance().getItem();
//   LetterTextPoolManager::Instance().DestroyItem(&letter);
//
// Process-wide; the scene owns the letter objects, the pool only links them.
// Main thread only.
#pragma once

#include <cstddef>

#include "engine/core/Handle.h"
#include "engine/core/ObjectPool.h"
#include "engine/ui/Prefab.h"

namespace engine {
class Object;
}
class LetterText;

class LetterTextPoolManager {
public:
    LetterTextPoolManager();
    // The pool's factory names this manager.
    LetterTextPoolManager(const LetterTextPoolManager&) = delete;
    LetterTextPoolManager& operator=(const LetterTextPoolManager&) = delete;

    static LetterTextPoolManager& Instance();

    // An idle letter, activated, or a new one.
    LetterText& getItem();
    // Resets the letter and parks it; a letter already idle is ignored.
    void DestroyItem(LetterText* item);
    void preLoad(int count);

    std::size_t IdleCount() const { return m_unUsed.IdleCount(); }

private:
    engine::Object& Holder();
    LetterText& Create();

    engine::Prefab m_prefab{"LetterText"};
    engine::ObjectPool<engine::Handle<LetterText>> m_unUsed;
    engine::Handle<engine::Object> m_holder;
};
