/*
 * Recycles wheel letters by parking them, inactive, under a holder object and handing them out
 * again through a queue of handles. Taking and returning a letter both go through Holder, which
 * notices when the current scene has changed, empties the queue and makes a new holder there. The
 * queue's factory calls Create, so an empty queue yields a new letter.
 */
#include "board/input/LetterTextPoolManager.h"

#include <memory>

#include "board/input/LetterText.h"
#include "engine/core/Context.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"

LetterTextPoolManager::LetterTextPoolManager()
    : m_unUsed([this] { return engine::Handle<LetterText>(&Create()); }) {}

LetterTextPoolManager& LetterTextPoolManager::Instance() {
    return engine::Context::Current().Get<LetterTextPoolManager>();
}

engine::Object& LetterTextPoolManager::Holder() {
    engine::Scene& scene = *engine::Scene::Current();
    if (engine::Object* holder = m_holder.Get();
        holder != nullptr && &holder->GetScene() == &scene) {
        return *holder;
    }
    // Letters of another scene cannot join this one: start a fresh queue.
    m_unUsed.DropIf([](const engine::Handle<LetterText>&) { return true; });
    engine::Object& holder = scene.Root().CreateChild("LetterTextPool");
    holder.SetActive(false);
    m_holder = &holder;
    return holder;
}

LetterText& LetterTextPoolManager::Create() {
    return m_prefab.Instantiate(Holder()).AddComponent<LetterText>();
}

// Holder runs first so that a scene change empties the queue before it is read. The letter comes
// back active but still below the inactive holder, so the caller must reparent it, as Pan::Load
// does.
LetterText& LetterTextPoolManager::getItem() {
    Holder();
    // Idle letters destroyed with their scene are skipped.
    for (;;) {
        if (LetterText* letter = m_unUsed.Get().Get()) {
            letter->GetObject().SetActive(true);
            return *letter;
        }
    }
}

void LetterTextPoolManager::DestroyItem(LetterText* item) {
    // Queuing a letter twice would later hand the same object to two places on the wheel.
    if (item == nullptr || m_unUsed.Contains(item)) {
        return;
    }
    engine::Object& object = item->GetObject();
    object.SetActive(false);
    object.SetParent(&Holder(), false);
    object.SetLocalScale(1.0f);
    object.SetLocalRotation(0.0f);
    item->SetAnimatorEnabled(false);
    if (item->Text != nullptr) {
        item->Text->SetAlpha(1.0f);
        item->Text->GetObject().SetLocalScale(1.0f);
    }
    item->CanBeTouch(true);
    item->ShowMask(false);
    if (item->Mask != nullptr) {
        item->Mask->SetAlpha(0.0f);
    }
    m_unUsed.Release(item);
}

void LetterTextPoolManager::preLoad(int count) {
    for (int i = 0; i < count; ++i) {
        DestroyItem(&Create());
    }
}
