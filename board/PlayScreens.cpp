/*
 * Ties the names of the play screen and its four popups to their classes, so that a screen asked
 * for by name gets the right one.
 */
#include "board/PlayScreens.h"

#include "board/PlayUI.h"
#include "board/PopUpExtraWordHelpUI.h"
#include "board/PopUpExtraWordUI.h"
#include "board/PopUpFoundWordUI.h"
#include "board/PopUpGoldenFingerUI.h"
#include "screens/ScreenClasses.h"
#include "screens/UIManager.h"

void RegisterPlayScreens() {
    ScreenClasses::Register<PlayUI>(UIManager::PlayUIName);
    ScreenClasses::Register<PopUpGoldenFingerUI>(UIManager::PopUpGoldenFingerUIName);
    ScreenClasses::Register<PopUpFoundWordUI>(UIManager::PopUpFoundWordUIName);
    ScreenClasses::Register<PopUpExtraWordUI>(UIManager::PopUpExtraWordUIName);
    ScreenClasses::Register<PopUpExtraWordHelpUI>(UIManager::PopUpExtraWordHelpUIName);
}
