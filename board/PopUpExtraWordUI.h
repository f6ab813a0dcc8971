// The extra-word popup: the level's extra words found so far, two to a row,
// with a help page. Swiping on the wheel is off while it is open.
//
//   UIManager::instance->Show("PopUpExtraWordUI");   // the extra-word button
//
// Its screen object owns it and the list's tiles. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "board/WordGrid.h"
#include "screens/BaseUI.h"

namespace engine {
class ScrollView;
}

class PopUpExtraWordUI : public BaseUI {
public:
    PopUpExtraWordUI() { m_hideDeactivatesRoot = true; }

    static std::vector<std::string> Handlers() { return {"OnClose", "OnHelp"}; }
    static std::vector<std::string> Required();

    void Show() override;
    void Hide() override;
    void OnButton(const std::string& handler) override;
    WordGrid* Grid() const { return m_grid.get(); }

protected:
    void Awake() override;

private:
    std::unique_ptr<WordGrid> m_grid;
    engine::ScrollView* m_scroll = nullptr;
};
