// The start-up screen: looks the player's country up once, loads the four
// full screens and then the popups through the screen manager while a
// three-phase progress bar creeps forward, and once everything is loaded,
// the configuration is ready and at least `waitTime` seconds of game time
// have passed, opens the main screen (returning player) or the current
// level on the play screen (first launch), then removes itself.
//
//   screenRoot.AddComponent<Luancher>();   // on the start-up screen's object
//
// The start-up screen's object owns it; loads run on the screen manager's
// object. The geo service address is the setting WORDGAME_GEO_URL (none set:
// no lookup). Main thread only; the lookup's answer arrives through the
// main-thread action queue.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "services/CountryLookup.h"

namespace engine {
class Image;
class Object;
}  // namespace engine

class Luancher : public engine::Component {
public:
    static constexpr const char* PrefName_LaunchAlready = "PrefName_LaunchAlready";
    static constexpr const char* PrefKey_Country = "country";
    static constexpr const char* PrefKey_NextWord = "nextword";
    static constexpr const char* GeoUrlSetting = CountryLookup::kSetting;
    static constexpr int kScreenCount = 4;
    static constexpr int kLoadCount = 22;
    static constexpr std::array<const char*, kLoadCount> kLoadList = {"PlayUI",
                                                                      "MainUI",
                                                                      "TurnableUI",
                                                                      "LevelSelectUI",
                                                                      "PopUpFreeTipUI",
                                                                      "PopUpSettingUI",
                                                                      "PopUpMainLanguageUI",
                                                                      "PopupStarsUI",
                                                                      "PopUpAdsUI",
                                                                      "PopUpFreeHintsUI",
                                                                      "PopUpExtraWordUI",
                                                                      "PopUpExtraWordHelpUI",
                                                                      "PopUpAdsVideoUI",
                                                                      "PopupLevelPassUI",
                                                                      "PopUpDailyRewardUI",
                                                                      "PopUpFoundWordUI",
                                                                      "PopUpTurnResultUI",
                                                                      "PopUpTurnCountDownUI",
                                                                      "PopUpGoldenFingerUI",
                                                                      "PopUpCommonUI",
                                                                      "PopUpHelpUI",
                                                                      "QuitGameDialog"};

    Luancher();
    ~Luancher() override;

    int loadedCount = 0;
    engine::Object* progressObj = nullptr;
    engine::Image* progressImg = nullptr;
    int progressCount0 = 0;
    int progressCount1 = 0;
    int progressCount2 = 0;
    float loadingStratTime = 0.0f;
    float waitTime = 1.2f;

    // 1 − c^n with c clamped to [0.01, 0.99].
    static float Step(float s, int n);
    // The bar's fill after one more frame in the phase of loadedCount.
    float NextProgress();

protected:
    void Awake() override;
    void Start() override;
    void Update(float deltaTime) override;

private:
    engine::Routine Loading();
    void RequestLoad(std::size_t index);
    void OnPlayLoaded();
    void Leave();

    bool m_left = false;
};
