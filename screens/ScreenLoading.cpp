/*
 * Runs one screen from load request to usable object as a routine. It waits for the resource,
 * picks the class entry, binds that entry's handlers and required children, instantiates, attaches
 * the class, registers the screen and places it under its layer, then calls success. The handlers
 * must exist before the BaseUI does, so they reach it through a shared handle that is filled in
 * afterwards.
 */
#include "screens/ScreenLoading.h"

#include <exception>
#include <memory>

#include "engine/core/Object.h"
#include "engine/io/Log.h"
#include "engine/ui/ScreenLoader.h"
#include "localisation/LocalizationText.h"
#include "screens/ScreenClasses.h"

void ScreenLoading::AttachKeepingLayout(engine::Object& screen, engine::Object& father) {
    const engine::RectTransform* rect = screen.GetRectTransform();
    // A copy, taken before the parent changes, so the authored values can be written back whatever
    // reparenting does to the live rect.
    const engine::RectTransform authored = rect != nullptr ? *rect : engine::RectTransform{};
    screen.SetParent(&father, false);
    screen.SetLocalRotation(0.0f);
    screen.SetLocalScale(1.0f);
    if (engine::RectTransform* placed = screen.GetRectTransform()) {
        placed->anchoredPosition = authored.anchoredPosition;
        placed->SetOffsetMin(authored.OffsetMin());
        placed->SetOffsetMax(authored.OffsetMax());
    }
}

// Name and callback are taken by value because the routine outlives the call across its waits.
// father is a bare pointer and must stay alive until the load ends.
engine::Routine ScreenLoading::LoadUIAsync(std::string name, std::function<void()> success,
                                           engine::Object* father) {
    auto request = engine::ScreenLoader::LoadAsync(name);
    while (!request->IsDone()) {
        co_await m_loadWait;
    }
    const ScreenClasses::Entry* entry = ScreenClasses::Find(name);
    if (entry == nullptr) {
        engine::log::Warn("screen {} has no class; a plain BaseUI drives it", name);
        entry = &ScreenClasses::Fallback();
    }
    // Shared by all handler lambdas and empty until attach has run; a button firing before that,
    // or after the screen is destroyed, does nothing.
    auto self = std::make_shared<engine::Handle<BaseUI>>();
    engine::ScreenBindings bindings;
    for (const std::string& handler : entry->handlers) {
        bindings.Handler(handler, [self, handler] {
            if (BaseUI* ui = self->Get()) {
                ui->OnButton(handler);
            }
        });
    }
    for (const std::string& path : entry->required) {
        bindings.Require(path);
    }
    engine::Object& owner = m_owner.GetObject();
    engine::Object* screen = nullptr;
    try {
        // A failure here is logged and ends the routine: nothing is registered and success does
        // not run, so a caller waiting on success hears nothing.
        screen = &engine::ScreenLoader::Instantiate(request->Take(), owner, bindings);
    } catch (const std::exception& e) {
        engine::log::Error("screen {} failed to load: {}", name, e.what());
        co_return;
    }
    LocalizationText::AttachAll(*screen);
    BaseUI& ui = entry->attach(*screen);
    *self = engine::Handle<BaseUI>(&ui);
    // Registered ahead of the callback, so success can already find the screen by name.
    m_registry.Register(name, *self);
    AttachKeepingLayout(*screen, father != nullptr ? *father : owner);
    if (success) {
        success();
    }
}
