/*
 * Drives the language choice from one table: its rows supply the button handlers, the required
 * object paths, the marks and the labels. A press is matched to a row, and its name is stored and
 * then passed through the chain of switches. The stored preference is the source of truth, and
 * index, language and the marks are derived from it again on each opening and each change.
 */
#include "shell/PopUpMainLanguageUI.h"

#include <array>

#include "art/GameSounds.h"
#include "engine/core/Object.h"
#include "engine/io/Prefs.h"
#include "engine/ui/Audio.h"
#include "puzzle/DictionaryManager.h"
#include "puzzle/JsonManager.h"
#include "screens/UIManager.h"
#include "services/CourseHttpRequestHelper.h"
#include "shell/MainUI.h"

namespace {

// A row's position is also its icon index, so reordering the table changes what IconOf returns and
// which mark belongs to which language.
struct LanguageEntry {
    const char* name;     // the value of "Languages"
    const char* label;    // the short label
    const char* handler;  // the button's handler
    const char* button;   // the button's object in the panel
};

// In icon order.
constexpr std::array<LanguageEntry, 7> kLanguages = {{
    {"English", "En", "OnPressSetUSALanguageHandler", "Lan_English"},
    {"German", "De", "OnPressSetGermanyLanguageHandler", "Lan_Deutsch"},
    {"French", "Fr", "OnPressSetFranceLanguageHandler", "Lan_Français"},
    {"Denmark", "Da", "OnPressSetDenmarkLanguageHandler", "Lan_Dansk"},
    {"Finland", "Fi", "OnPressSetFinlandLanguageHandler", "Lan_Suomi"},
    {"Sweden", "Sv", "OnPressSetSwedenLanguageHandler", "Lan_Svenska"},
    {"Norway", "Nb", "OnPressSetNorgeLanguageHandler", "Lan_Norsk"},
}};

constexpr const char* kClose = "OnPressCloseBtnEvent";

std::string StoredLanguage() {
    return engine::Prefs().GetString(DictionaryManager::PrefKeyLan);
}

}  // namespace

// Built from the table, so a new row gets its handler registered without a change here.
std::vector<std::string> PopUpMainLanguageUI::Handlers() {
    std::vector<std::string> handlers{kClose};
    for (const LanguageEntry& entry : kLanguages) {
        handlers.emplace_back(entry.handler);
    }
    return handlers;
}

std::vector<std::string> PopUpMainLanguageUI::Required() {
    std::vector<std::string> paths;
    for (const LanguageEntry& entry : kLanguages) {
        paths.push_back(std::string("Panel/") + entry.button + "/Select");
    }
    return paths;
}

// Matches the full stored name, not the label: "German" gives {1, "De"}, while "De" matches no row
// and gives {0, "En"}.
std::pair<int, std::string> PopUpMainLanguageUI::IconOf(const std::string& name) {
    for (std::size_t i = 0; i < kLanguages.size(); ++i) {
        if (name == kLanguages[i].name) {
            return {static_cast<int>(i), kLanguages[i].label};
        }
    }
    return {0, kLanguages[0].label};
}

void PopUpMainLanguageUI::Awake() {
    BaseUI::Awake();
    for (const LanguageEntry& entry : kLanguages) {
        // A mark that isn't found is still pushed as null. Skipping it would shift the later
        // entries away from their table positions.
        SelectIcon.push_back(GetObject().Find(std::string("Panel/") + entry.button + "/Select"));
    }
}

void PopUpMainLanguageUI::Show() {
    BaseUI::Show();
    SetLanguageIconShow();
}

void PopUpMainLanguageUI::OnButton(const std::string& handler) {
    if (handler == kClose) {
        OnPressCloseBtnEvent();
        return;
    }
    for (const LanguageEntry& entry : kLanguages) {
        if (handler == entry.handler) {
            ChangeLanguage(entry.name);
            return;
        }
    }
    BaseUI::OnButton(handler);
}

void PopUpMainLanguageUI::SetLanguageIconShow() {
    std::tie(index, language) = IconOf(StoredLanguage());
    for (std::size_t i = 0; i < SelectIcon.size(); ++i) {
        if (SelectIcon[i] != nullptr) {
            SelectIcon[i]->SetActive(static_cast<int>(i) == index);
        }
    }
}

// The comparison is with the stored name, not with the marked icon. An unknown stored name marks
// the first icon, yet pressing English then still runs the switch.
void PopUpMainLanguageUI::ChangeLanguage(const std::string& name) {
    if (name.empty() || name == StoredLanguage()) {
        return;
    }
    engine::Audio::Get().PlaySound(GameSounds::kButton);
    // Must come before the marks are refreshed, because SetLanguageIconShow reads the preference
    // back.
    engine::Prefs().SetString(DictionaryManager::PrefKeyLan, name);
    SetLanguageIconShow();
    RunSwitchChain(name);
}

void PopUpMainLanguageUI::RunSwitchChain(const std::string& name) {
    // The interface table changes first, so that the texts refreshed next are taken from the new
    // language.
    JsonManager::ChangeLanguage(name);
    UIManager::UpDateAllText();
    // The library switch is a routine, and the steps below don't wait for it to finish.
    StartRoutine(DictionaryManager::Instance().ChangeDictionary(name));
    if (UIManager::instance != nullptr) {
        if (MainUI* main = UIManager::instance->Get<MainUI>(UIManager::MainUIName)) {
            main->refreshDailyButton();
            main->UpdateLanguageIcon();
        }
    }
    CourseHttpRequestHelper& server = CourseHttpRequestHelper::Instance();
    // Without a user id there is no player to fetch level sets for, so both requests are left out.
    if (!server.uid.user_id.empty()) {
        server.AsyncGetWithWebRequest(HttpRequestType::GET_PROBLEMS);
        server.AsyncGetWithWebRequest(HttpRequestType::GET_DAILY_PROBLEMS);
    }
}

void PopUpMainLanguageUI::OnPressCloseBtnEvent() {
    Hide();
}
