#include "board/input/LetterTextPoolManager.h"

#include <algorithm>
#include <memory>

#include "board/input/LetterText.h"
#include "engine/core/Context.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Text.h"

namespace {

// The letter template: a letter, its dimming overlay and the clips of the
// three triggers.
void AddLetterParts(engine::Object& object) {
    object.AddRectTransform().sizeDelta = {LetterTextPoolManager::kBoxSize,
                                           LetterTextPoolManager::kBoxSize};
    for (const char* name : {"Text", "Mask"}) {
        engine::Object& part = object.CreateChild(name);
        part.AddRectTransform().sizeDelta = {LetterTextPoolManager::kBoxSize,
                                             LetterTextPoolManager::kBoxSize};
        auto& text = part.AddComponent<engine::Text>("", LetterTextPoolManager::kFontSize);
        text.SetBold(true);
        text.SetAlignment(engine::HAlign::Center, engine::VAlign::Middle);
    }
    auto* letterText = object.Find("Text")->GetComponent<engine::Text>();
    letterText->SetColor({0.22f, 0.16f, 0.10f, 1.0f});
    auto* mask = object.Find("Mask")->GetComponent<engine::Text>();
    mask->SetColor({0.55f, 0.55f, 0.58f, 0.0f});
    auto& animator = object.AddComponent<engine::Animator>();
    animator.AddTrigger("Show", "WheelLetterShow");
    animator.AddTrigger("Error", "WheelLetterError");
    animator.AddTrigger("Hide", "WheelLetterHide");
}

}  // namespace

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
    m_unUsed.clear();
    engine::Object& holder = scene.Root().CreateChild("LetterTextPool");
    holder.SetActive(false);
    m_holder = &holder;
    return holder;
}

LetterText& LetterTextPoolManager::Create() {
    engine::Object& object = Holder().CreateChild("LetterText");
    AddLetterParts(object);
    return object.AddComponent<LetterText>();
}

LetterText& LetterTextPoolManager::getItem() {
    Holder();
    while (!m_unUsed.empty()) {
        LetterText* idle = m_unUsed.front().Get();
        m_unUsed.pop_front();
        if (idle != nullptr) {
            idle->GetObject().SetActive(true);
            return *idle;
        }
    }
    return Create();
}

void LetterTextPoolManager::DestroyItem(LetterText* item) {
    if (item == nullptr || std::any_of(m_unUsed.begin(), m_unUsed.end(),
                                       [item](const auto& idle) { return idle.Get() == item; })) {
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
    m_unUsed.emplace_back(item);
}

void LetterTextPoolManager::preLoad(int count) {
    for (int i = 0; i < count; ++i) {
        DestroyItem(&Create());
    }
}
