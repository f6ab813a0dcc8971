// The found-word popup: the answers solved so far on the play screen, three
// to a row.
//
//   UIManager::instance->Show("PopUpFoundWordUI");   // the found-words button
//
// Its screen object owns it and the list's tiles. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "board/WordGrid.h"
#include "screens/BaseUI.h"

class PopUpFoundWordUI : public BaseUI {
public:
    PopUpFoundWordUI() { m_hideDeactivatesRoot = true; }

    static std::vector<std::string> Handlers() { return {"OnClose"}; }
    static std::vector<std::string> Required();

    void Show() override;
    WordGrid* Grid() const { return m_grid.get(); }

protected:
    void Awake() override;

private:
    std::unique_ptr<WordGrid> m_grid;
};
