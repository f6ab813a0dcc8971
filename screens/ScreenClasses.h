// Which BaseUI class drives each screen resource: the handlers and children
// its file must provide and how the class is attached to the built screen.
// Screens register when the game scene is built (so again after a Context
// reset); a screen without a registered class gets a plain BaseUI.
//
//   ScreenClasses::Register<PopUpHelpUI>("PopUpHelpUI");
//   const ScreenClasses::Entry* entry = ScreenClasses::Find("PopUpHelpUI");
//
// Main thread only.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "screens/BaseUI.h"

class ScreenClasses {
public:
    struct Entry {
        std::vector<std::string> handlers;
        std::vector<std::string> required;
        std::function<BaseUI&(engine::Object&)> attach;
    };

    template <class T>
    static void Register(const std::string& name) {
        Table()[name] = Entry{T::Handlers(), T::Required(), [](engine::Object& root) -> BaseUI& {
                                  return root.AddComponent<T>();
                              }};
    }
    static const Entry* Find(std::string_view name);
    // The plain BaseUI entry, for screens without a class.
    static const Entry& Fallback();

private:
    static std::map<std::string, Entry, std::less<>>& Table();
};
