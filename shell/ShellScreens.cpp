/*
 * Fills the ScreenClasses registry with pairs of a screen name and the class behind it, the class
 * given as template argument and the name as a string. The string is what stands for the screen,
 * so it need not match the class name and the compiler does not compare the two.
 */
#include "shell/ShellScreens.h"

#include "screens/ScreenClasses.h"
#include "screens/UIManager.h"
#include "shell/LevelSelectUI.h"
#include "shell/MainUI.h"
#include "shell/PopUpAdsVideoUI.h"
#include "shell/PopUpCommonUI.h"
#include "shell/PopUpDailyRewardUI.h"
#include "shell/PopUpFreeHintsUI.h"
#include "shell/PopUpFreeTipUI.h"
#include "shell/PopUpHelpUI.h"
#include "shell/PopUpMainLanguageUI.h"
#include "shell/PopUpSettingUI.h"
#include "shell/PopUpTurnCountDownUI.h"
#include "shell/PopUpTurnResultUI.h"
#include "shell/PopupAdsUI.h"
#include "shell/PopupLevelPassUI.h"
#include "shell/PopupStarsUI.h"
#include "shell/QuitGameDialog.h"
#include "shell/TurnableUI.h"

void RegisterShellScreens() {
    ScreenClasses::Register<MainUI>("MainUI");
    ScreenClasses::Register<LevelSelectUI>("LevelSelectUI");
    ScreenClasses::Register<TurnableUI>("TurnableUI");
    // The name is spelled with a capital U although the class is PopupAdsUI; the class's own
    // spelling would be a different string.
    ScreenClasses::Register<PopupAdsUI>("PopUpAdsUI");
    ScreenClasses::Register<PopUpFreeTipUI>("PopUpFreeTipUI");
    ScreenClasses::Register<PopUpSettingUI>("PopUpSettingUI");
    ScreenClasses::Register<PopUpMainLanguageUI>("PopUpMainLanguageUI");
    ScreenClasses::Register<PopupStarsUI>("PopupStarsUI");
    ScreenClasses::Register<PopUpFreeHintsUI>("PopUpFreeHintsUI");
    ScreenClasses::Register<PopUpAdsVideoUI>("PopUpAdsVideoUI");
    ScreenClasses::Register<PopupLevelPassUI>("PopupLevelPassUI");
    ScreenClasses::Register<PopUpDailyRewardUI>("PopUpDailyRewardUI");
    ScreenClasses::Register<PopUpTurnResultUI>("PopUpTurnResultUI");
    ScreenClasses::Register<PopUpTurnCountDownUI>("PopUpTurnCountDownUI");
    ScreenClasses::Register<PopUpCommonUI>("PopUpCommonUI");
    ScreenClasses::Register<PopUpHelpUI>("PopUpHelpUI");
    // Taken from UIManager's constant, so the registered name and the manager's stay the same.
    ScreenClasses::Register<QuitGameDialog>(UIManager::QuitGameDialogName);
}
