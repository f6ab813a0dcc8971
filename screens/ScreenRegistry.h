// The screens and popups by name: showing and hiding them, asking whether
// one is active and taking one as its class. It works on a map it is given
// (the screen manager's, which other code also reads); entries are handles,
// the screens belong to their layers.
//
//   ScreenRegistry screens{map};
//   screens.Show("PopUpSettingUI");
//   PlayUI* play = screens.Get<PlayUI>("PlayUI");
//
// Main thread only.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Handle.h"
#include "screens/BaseUI.h"

class ScreenRegistry {
public:
    using Map = std::map<std::string, engine::Handle<BaseUI>, std::less<>>;

    explicit ScreenRegistry(Map& entries) : m_entries(entries) {}

    // A name the map does not hold is logged and changes nothing.
    void Show(std::string_view name) const;
    void Hide(std::string_view name) const;
    bool isPopupActive(std::string_view name) const;
    bool Contains(std::string_view name) const { return m_entries.contains(name); }
    // Adds the entry or replaces an earlier one.
    void Register(std::string_view name, engine::Handle<BaseUI> screen);
    // The registered screen as its class; nullptr when absent or empty.
    template <class T>
    T* Get(std::string_view name) const {
        const auto found = m_entries.find(name);
        return found == m_entries.end() ? nullptr : dynamic_cast<T*>(found->second.Get());
    }

private:
    BaseUI* Named(std::string_view name) const;

    Map& m_entries;
};
