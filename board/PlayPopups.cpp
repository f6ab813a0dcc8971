// The list popups of play and the extra-word help page.
#include "art/GameSounds.h"
#include "board/ExtraWord.h"
#include "board/PlayUI.h"
#include "board/PopUpExtraWordHelpUI.h"
#include "board/PopUpExtraWordUI.h"
#include "board/PopUpFoundWordUI.h"
#include "board/input/LineDrawer.h"
#include "engine/core/Object.h"
#include "engine/ui/Audio.h"
#include "engine/ui/ScrollView.h"
#include "screens/UIManager.h"

namespace {

constexpr const char* kContent = "Panel/Scroll/Content";
constexpr const char* kTemplate = "Panel/Scroll/Content/Item";

// Null when the screen lacks the list's content or its item template; the popups then open without
// a list, since each Show tests the grid.
std::unique_ptr<WordGrid> MakeGrid(engine::Object& root, int columns, float rowHeight) {
    engine::Object* content = root.Find(kContent);
    engine::Object* item = root.Find(kTemplate);
    if (content == nullptr || item == nullptr) {
        return nullptr;
    }
    return std::make_unique<WordGrid>(*content, *item, columns, rowHeight);
}

// Switches the drag flag that LineDrawer holds; without a LineDrawer the call does nothing.
void SetSwipeInput(bool on) {
    if (LineDrawer::instance != nullptr) {
        LineDrawer::instance->IsDrag = on;
    }
}

}  // namespace

std::vector<std::string> PopUpFoundWordUI::Required() {
    return {kContent, kTemplate};
}

void PopUpFoundWordUI::Awake() {
    BaseUI::Awake();
    m_grid = MakeGrid(GetObject(), PlayUI::kFoundWordColumns, PlayUI::kFoundWordRowHeight);
}

// The list is refilled at each opening, before the popup appears, so words solved since the last
// opening are in it.
void PopUpFoundWordUI::Show() {
    if (m_grid != nullptr && PlayUI::instance != nullptr) {
        m_grid->Fill(PlayUI::instance->GetFoundWords());
    }
    BaseUI::Show();
}

std::vector<std::string> PopUpExtraWordUI::Required() {
    return {"Panel/Scroll", kContent, kTemplate};
}

void PopUpExtraWordUI::Awake() {
    BaseUI::Awake();
    m_grid = MakeGrid(GetObject(), PlayUI::kExtraWordColumns, PlayUI::kExtraWordRowHeight);
    if (engine::Object* scroll = GetObject().Find("Panel/Scroll")) {
        m_scroll = scroll->GetComponent<engine::ScrollView>();
    }
}

// Swipe input goes off here and Hide turns it back on, so closing the popup without Hide would
// leave it off.
void PopUpExtraWordUI::Show() {
    SetSwipeInput(false);
    if (m_grid != nullptr) {
        m_grid->Fill(ExtraWord::instance != nullptr ? ExtraWord::instance->extraWords
                                                    : std::vector<std::string>{});
    }
    // Scrolled after the fill, so the list opens at its top rather than where it was last left.
    if (m_scroll != nullptr) {
        m_scroll->ScrollToTop();
    }
    BaseUI::Show();
}

void PopUpExtraWordUI::Hide() {
    BaseUI::Hide();
    SetSwipeInput(true);
}

void PopUpExtraWordUI::OnButton(const std::string& handler) {
    // The help page is asked for by name through UIManager; this popup closes even when there is
    // no manager.
    if (handler == "OnHelp") {
        if (UIManager::instance != nullptr) {
            UIManager::instance->Show(UIManager::PopUpExtraWordHelpUIName);
        }
        Hide();
        return;
    }
    BaseUI::OnButton(handler);
}

void PopUpExtraWordHelpUI::OnButton(const std::string& handler) {
    // Handled names return at once; passing them on as well would give BaseUI the same press.
    if (handler == "OnBack") {
        engine::Audio::Get().PlaySound(GameSounds::kButton);
        Hide();
        return;
    }
    BaseUI::OnButton(handler);
}
