#include "shell/QuitGameDialog.h"

#include "engine/core/Scene.h"

void QuitGameDialog::OnButton(const std::string& handler) {
    if (handler == "OnYes") {
        // The scene's quit runs every quit handler (play report, reminders)
        // before the program ends.
        GetScene().RequestQuit();
        return;
    }
    if (handler == "OnNo") {
        Hide();
        return;
    }
    BaseUI::OnButton(handler);
}
