// The language popup: one button per level language, with a mark on the
// current one. Choosing another language switches, in this order, the
// interface table, every localised text, the level library, the main
// screen's language-dependent parts and, when the server knows this player,
// the server's main and daily level sets. The popup stays open; choosing the
// current language does nothing at all.
//
//   UIManager::instance->Show("PopUpMainLanguageUI");
//
// Pops in and out by the base contract and switches its object off once
// popped out. Its screen object owns it; the library's switch runs as a
// routine on that object. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "screens/BaseUI.h"

namespace engine {
class Object;
}

class PopUpMainLanguageUI : public BaseUI {
public:
    PopUpMainLanguageUI() { m_hideDeactivatesRoot = true; }

    // One per icon position, in the order of the language table.
    std::vector<engine::Object*> SelectIcon;
    int index = 0;
    std::string language = "En";

    void Show() override;
    void OnButton(const std::string& handler) override;
    void SetLanguageIconShow();
    void ChangeLanguage(const std::string& name);
    void OnPressCloseBtnEvent();

    // The icon position and short label of a level-language name; unknown
    // names and none give 0 and "En".
    static std::pair<int, std::string> IconOf(const std::string& name);

    static std::vector<std::string> Handlers();
    static std::vector<std::string> Required();

protected:
    void Awake() override;

private:
    void RunSwitchChain(const std::string& name);
};
