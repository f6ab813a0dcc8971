/*
 * Resolves screen names to handles in a map owned elsewhere and acts on the screens behind them.
 * Show and Hide go through Named, which reports unknown names.
 */
#include "screens/ScreenRegistry.h"

#include <utility>

#include "engine/core/Object.h"
#include "engine/io/Log.h"

BaseUI* ScreenRegistry::Named(std::string_view name) const {
    const auto found = m_entries.find(name);
    if (found == m_entries.end()) {
        engine::log::Error("no ui name of {}", name);
        return nullptr;
    }
    // Can still be nullptr, without a log line, when the name is known but its handle is empty.
    return found->second.Get();
}

void ScreenRegistry::Show(std::string_view name) const {
    if (BaseUI* ui = Named(name)) {
        ui->Show();
    }
}

void ScreenRegistry::Hide(std::string_view name) const {
    if (BaseUI* ui = Named(name)) {
        ui->Hide();
    }
}

bool ScreenRegistry::isPopupActive(std::string_view name) const {
    // Looked up directly rather than through Named, so asking about a popup that has not been
    // loaded logs no error.
    const auto found = m_entries.find(name);
    if (found == m_entries.end()) {
        return false;
    }
    const BaseUI* ui = found->second.Get();
    return ui != nullptr && ui->GetObject().ActiveSelf();
}

void ScreenRegistry::Register(std::string_view name, engine::Handle<BaseUI> screen) {
    // Replacing matters for names seeded with an empty handle, which the loaded screen then fills.
    m_entries.insert_or_assign(std::string(name), std::move(screen));
}
