/*
 * Puts localised strings on text widgets and keeps a context-held list of started components, so
 * that a language change can refresh them. Start shows the text and then registers the component;
 * UpDateAllText runs UpdateText over what AllLocalText returns.
 */
#include "localisation/LocalizationText.h"

#include <exception>

#include "engine/core/Context.h"
#include "engine/core/Object.h"
#include "engine/io/Log.h"
#include "engine/ui/Text.h"
#include "localisation/LocalizedLanguage.h"

namespace {

struct StartedTexts {
    std::vector<engine::Handle<LocalizationText>> texts;
};

}  // namespace

std::vector<engine::Handle<LocalizationText>>& LocalizationText::Registry() {
    return engine::Context::Current().Get<StartedTexts>().texts;
}

void LocalizationText::Start() {
    UpdateText();
    Registry().emplace_back(this);
}

void LocalizationText::UpdateText() {
    try {
        if (engine::Text* text = GetObject().GetComponent<engine::Text>()) {
            text->SetText(LocalizedLanguage::Instance().GetLocalStr(key));
        }
    } catch (const std::exception& error) {
        engine::log::Debug("LocalizationText {}: {}", key, error.what());
    }
}

std::vector<LocalizationText*> LocalizationText::AllLocalText() {
    auto& registry = Registry();
    // Dead handles go first, so every pointer collected below is non-null; erasing keeps the start
    // order.
    std::erase_if(registry, [](const auto& handle) { return handle.Get() == nullptr; });
    std::vector<LocalizationText*> alive;
    alive.reserve(registry.size());
    for (const auto& handle : registry) {
        alive.push_back(handle.Get());
    }
    return alive;
}

void LocalizationText::UpDateAllText() {
    for (LocalizationText* text : AllLocalText()) {
        text->UpdateText();
    }
}

void LocalizationText::AttachAll(engine::Object& root) {
    for (engine::Text* text : root.GetComponentsInChildren<engine::Text>(true)) {
        engine::Object& object = text->GetObject();
        // The second test lets AttachAll run again over the same tree: an object that already has
        // the component keeps it, with its present key.
        if (!text->LocalizationKey().empty() &&
            object.GetComponent<LocalizationText>() == nullptr) {
            object.AddComponent<LocalizationText>(text->LocalizationKey());
        }
    }
}
