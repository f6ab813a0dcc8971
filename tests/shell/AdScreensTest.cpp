// The ad screens as a player sees them, drawn headless through the desktop
// front end over the first level: the full-screen interstitial placeholder,
// the native-ad popup, the rewarded-video placeholder, the video offer and
// the notification offer. The pictures go to the folder the setting
// WORDGAME_AD_SCREENS names (a temporary one otherwise), to be looked at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "ads/NativeAdsManager.h"
#include "ads/RewardVideoManager.h"
#include "art/GameArt.h"
#include "engine/core/Component.h"
#include "engine/core/Context.h"
#include "engine/core/Object.h"
#include "engine/io/Files.h"
#include "engine/io/MemoryPrefStore.h"
#include "engine/io/Prefs.h"
#include "engine/platform/AdNetwork.h"
#include "engine/platform/AdOverlay.h"
#include "engine/sdl/SdlApp.h"
#include "engine/ui/Clip.h"
#include "engine/ui/SpriteCatalog.h"
#include "puzzle/JsonManager.h"
#include "screens/UIManager.h"
#include "shell/GameScene.h"

namespace {

namespace fs = std::filesystem;

// Walks through the ad screens once the game has started, one picture each.
class AdShots : public engine::Component {
public:
    AdShots(engine::SdlApp& app, fs::path folder, std::vector<std::string>& written)
        : m_app(app), m_folder(std::move(folder)), m_written(written) {}

protected:
    // The walk is a coroutine, so the app goes on updating and drawing frames during its waits.
    void Start() override { StartRoutine(Walk(this)); }

private:
    // Records a name only when the picture was saved, so a failed save shows as a missing entry in
    // the count at the end of the test.
    void Shot(const std::string& name) {
        const fs::path file = m_folder / (name + ".png");
        if (m_app.SaveScreenshot(file.string())) {
            m_written.push_back(file.string());
        }
    }

    // The screens come one after another: bring one up, wait for it to settle, take the picture,
    // close it and wait again, so that no screen is left over in the next picture.
    static engine::Routine Walk(AdShots* self) {
        // Start can run before the UI manager exists, hence the null check. The free-hints popup
        // must also have been created, because the walk shows it last.
        engine::WaitUntil started{[] {
            const UIManager* ui = UIManager::instance;
            return ui != nullptr && ui->isPopupActive(UIManager::PlayUIName) &&
                   ui->Get<BaseUI>(UIManager::PopUpFreeHintsUIName) != nullptr;
        }};
        co_await started;
        co_await engine::WaitForSeconds{2.0f};
        AdsManager& ads = AdsManager::Instance();
        UIManager& ui = *UIManager::instance;

        ads.LoadAds(AdsType::GAME_START);  // goes up by itself once loaded
        // This wait has to cover the simulated load time, set by load=0.5 in the test, and the
        // ad's coming up.
        co_await engine::WaitForSeconds{3.0f};
        self->Shot("interstitial");
        engine::platform::AdOverlay::Close();
        co_await engine::WaitForSeconds{1.0f};

        NativeAdsManager::Instance().LoadAds(AdsType::GAME_RESULT);
        co_await engine::WaitForSeconds{1.5f};
        // Loading does not put this ad up as it does the interstitial; it needs its own call after
        // the load has had time to finish. It is a popup of the UI manager, so it is closed there
        // and not through AdOverlay.
        NativeAdsManager::Instance().ShowAds(AdsType::GAME_RESULT);
        co_await engine::WaitForSeconds{1.5f};
        self->Shot("native");
        ui.Hide(UIManager::PopupAdsUIName);
        co_await engine::WaitForSeconds{1.0f};

        ui.Show("PopUpAdsVideoUI");
        co_await engine::WaitForSeconds{1.0f};
        self->Shot("video_offer");
        ui.Hide("PopUpAdsVideoUI");
        co_await engine::WaitForSeconds{1.0f};

        RewardVideoManager::Instance().load(AdsType::FREE_HINT_ICON);
        co_await engine::WaitForSeconds{5.0f};
        // The video too is loaded first and shown by a second call, then closed through the
        // overlay like the interstitial.
        RewardVideoManager::Instance().showAd(AdsType::FREE_HINT_ICON);
        co_await engine::WaitForSeconds{2.0f};
        self->Shot("video");
        engine::platform::AdOverlay::Close();
        co_await engine::WaitForSeconds{1.0f};

        ui.Show(UIManager::PopUpFreeHintsUIName);
        co_await engine::WaitForSeconds{1.0f};
        self->Shot("free_hints");
        // Ends the app's run, so the test need not wait for the frame limit.
        self->GetScene().RequestQuit();
    }

    engine::SdlApp& m_app;
    fs::path m_folder;
    // Owned by the test and declared there before the app, so it outlives this component and can
    // be read after the app is gone.
    std::vector<std::string>& m_written;
};

TEST(AdScreens, EveryAdScreenIsDrawn) {
    const char* setting = std::getenv("WORDGAME_AD_SCREENS");
    // An empty setting counts as unset, since an empty path would name no folder to create.
    const fs::path folder = setting != nullptr && *setting != '\0'
                                ? fs::path(setting)
                                : fs::path(testing::TempDir()) / "ad-screens";
    fs::create_directories(folder);
    const fs::path data = fs::path(testing::TempDir()) / "ad-screens-data";
    // Saved data from an earlier run could change how the game starts, so the folder is emptied
    // first.
    fs::remove_all(data);
    fs::create_directories(data);
    engine::SetDataFolder(data);
    engine::ScopedPrefStore prefs(std::make_unique<engine::MemoryPrefStore>());
    GameArt::Register(engine::SpriteCatalog::Instance());
    engine::ClipLibrary::Instance().LoadResources();
    std::vector<std::string> written;
    engine::SdlApp::RegisterScene("ad-screens", [&](engine::SdlApp& app, engine::Object& canvas) {
        // The simulated networks are set before the scene that uses them is built.
        engine::platform::AdNetworks::Configure(
            engine::platform::AdNetworkSettings::Parse("sim:load=0.5,video=5").value());
        GameScene::Build(canvas);
        canvas.CreateChild("Shots").AddComponent<AdShots>(app, folder, written);
    });
    engine::AppOptions options;
    options.headless = true;
    options.scene = "ad-screens";
    // This makes 10800 frames, which must cover the game's start and the walk's own waits, 21
    // seconds in all.
    options.frames = 45 * 240;  // a bound, should the walk stop short
    {
        // The inner block destroys the app before the context is reset and the pictures are
        // checked.
        engine::SdlApp app(options);
        EXPECT_EQ(app.Run(), 0);
    }
    engine::Context::Current().Reset();
    engine::SetDataFolder({});
    // One file for each Shot call in the walk.
    EXPECT_EQ(written.size(), 5u);
    for (const std::string& file : written) {
        // The size is a rough sign that something was drawn, as a blank frame compresses to a much
        // smaller PNG.
        EXPECT_GT(fs::file_size(file), 10000u) << file;
    }
}

}  // namespace
