/*
 * Decides for each slot whether an ad may be requested or shown, then hands the work to the
 * banner, interstitial, native or video manager. LoadAds starts requests; isLoaded combines level
 * rules, cool-downs and the manager's own readiness; ShowAd repeats isLoaded before it shows.
 * Full-screen slots have two possible sources, chosen at request time by the plan and its weights.
 * Shows and closes come back through updateLastAdsShowTime, which feeds the cool-downs that later
 * checks use. Init must set the plan before ids are looked up, because AdId searches the table by
 * plan.
 */
#include "ads/AdsManager.h"

#include "ads/AdIDItemManager.h"
#include "ads/AdsClock.h"
#include "ads/AdsHost.h"
#include "ads/AdsViews.h"
#include "ads/BannerAdsManager.h"
#include "ads/InterstitialAdsManager.h"
#include "ads/NativeAdsManager.h"
#include "ads/RewardVideoManager.h"
#include "engine/core/Context.h"
#include "engine/core/Random.h"
#include "engine/io/Log.h"
#include "engine/io/Prefs.h"
#include "services/AdsConfigure.h"
#include "services/CourseHttpRequestHelper.h"
#include "services/LogHelper.h"
#include "services/NotificationManager.h"

namespace {

// A non-null result also proves that AdsHost::instance is set; isLoaded, LoadedResult and
// checkResultAdsLevelAllow dereference the host on that ground.
const AdsConfigure* Config() {
    const AdsHost* host = AdsHost::instance;
    return host != nullptr ? host->Configure() : nullptr;
}

bool IsFullScreen(AdsType slot) {
    return slot == AdsType::GAME_START || slot == AdsType::GAME_RESULT ||
           slot == AdsType::GAME_EXIT;
}

const AdConfigureStruct& VideoRecord(const AdsConfigure& config, AdsType slot) {
    return slot == AdsType::CLOSE_SHOP_FREE_HINT ? config.freeHintPop : config.freeHintIcon;
}

}  // namespace

AdsManager& AdsManager::Instance() {
    return engine::Context::Current().Get<AdsManager>();
}

// Each language index keeps its own stored level: index 2 gives GameResultAdsLevel_2.
std::string AdsManager::LevelKey(int languageIndex) {
    return std::string(PrefKey_GameResultAdsLevel) + "_" + std::to_string(languageIndex);
}

void AdsManager::Init(EnumPlanType planType) {
    CourseHttpRequestHelper::Instance().AsyncGetWithWebRequest(HttpRequestType::AD_ID_CONFIGURE);
    engine::PrefStore& prefs = engine::Prefs();
    divideType = prefs.HasKey(PrefKey_DivideType) ? prefs.GetInt(PrefKey_DivideType) : -1;
    // A stored override wins over the caller's plan. Only 1 selects plan B; 0, 2 or another value
    // selects plan A, while a missing key or a stored -1 leaves planType in charge.
    if (divideType == -1) {
        mPlanType = planType;
    } else {
        mPlanType = divideType == 1 ? EnumPlanType::enumPlanB : EnumPlanType::enumPlanA;
    }
    mOsType = EnumOSType::android;
    if (const AdsConfigure* config = Config()) {
        NotificationManager::Instance().SaveMaxTimes(config->windowMaxTimes);
    }
}

void AdsManager::OnLoadDataSuccess(const std::string& text) {
    // The new configuration goes in first, so the banner request and the saved limit below read it
    // and not the old one.
    if (AdsHost* host = AdsHost::instance) {
        host->ReplaceConfigure(text);
    }
    LoadAds(AdsType::BANNER);
    if (const AdsConfigure* config = Config()) {
        NotificationManager::Instance().SaveMaxTimes(config->windowMaxTimes);
    }
}

void AdsManager::OnLoadDataFaild() {
    LoadAds(AdsType::BANNER);
}

std::optional<std::string> AdsManager::AdId(AdsType slot, EnumAdSource source) const {
    return AdIDItemManager::Instance().getADId(slot, mPlanType, mOsType, source);
}

bool AdsManager::DrawSecondNetwork() const {
    if (mPlanType != EnumPlanType::enumPlanB) {
        return false;
    }
    const AdsHost* host = AdsHost::instance;
    const int first = host != nullptr ? host->WeightBAdmob() : 0;
    const int second = host != nullptr ? host->WeightBFB() : 0;
    if (first + second <= 0) {
        return false;
    }
    // The first weight is the boundary: with 30 and 70, a draw of 29 keeps the first network and
    // 30 picks the second.
    const int r = engine::Random::Shared().Range(0, first + second);
    return r >= first;
}

void AdsManager::LoadFullScreen(AdsType slot) {
    if (DrawSecondNetwork()) {
        NativeAdsManager::Instance().LoadAds(slot);
        LogInter(slot, true, false);
    } else {
        InterstitialAdsManager::Instance().Load(slot);
        LogInter(slot, false, false);
    }
}

// Only the result and exit slots have events, so a GAME_START call logs nothing.
void AdsManager::LogInter(AdsType slot, bool second, bool show) const {
    using L = LogHelper;
    if (slot == AdsType::GAME_RESULT) {
        LogHelper::LogFabricEvent(
            L::EVENT_AD_INTER, second ? L::FB_INTER_GAME_RESULT : L::ADMOB_INTER_GAME_RESULT,
            second ? (show ? L::FB_INTER_GAME_RESULT_SHOW : L::FB_INTER_GAME_RESULT_REQUEST)
                   : (show ? L::ADMOB_INTER_GAME_RESULT_SHOW : L::ADMOB_INTER_GAME_RESULT_REQUEST));
    } else if (slot == AdsType::GAME_EXIT) {
        LogHelper::LogFabricEvent(
            L::EVENT_AD_INTER, second ? L::FB_INTER_GAME_EXIT : L::ADMOB_INTER_GAME_EXIT,
            second ? (show ? L::FB_INTER_GAME_EXIT_SHOW : L::FB_INTER_GAME_EXIT_REQUEST)
                   : (show ? L::ADMOB_INTER_GAME_EXIT_SHOW : L::ADMOB_INTER_GAME_EXIT_REQUEST));
    }
}

void AdsManager::LoadAds(AdsType slot) {
    const AdsConfigure* config = Config();
    const AdsHost* host = AdsHost::instance;
    if (config == nullptr || host == nullptr) {
        return;
    }
    switch (slot) {
        case AdsType::GAME_START:
        case AdsType::GAME_RESULT:
            if (FullScreenReady(slot)) {
                return;
            }
            LoadFullScreen(slot);
            return;
        case AdsType::GAME_EXIT:
            LoadFullScreen(slot);
            return;
        case AdsType::BANNER:
            // The banner starts at highest level 3. A negative state means none is loaded or
            // loading, so a second call makes no second request.
            if (auto id = AdId(AdsType::BANNER, EnumAdSource::Admob);
                id && host->MaxLevel() > 2 && BannerAdsManager::Instance().bannerViewLoaded < 0) {
                BannerAdsManager::Instance().Load(*id);
            }
            return;
        case AdsType::FREE_HINT_ICON:
        case AdsType::CLOSE_SHOP_FREE_HINT: {
            const AdConfigureStruct& record = VideoRecord(*config, slot);
            if (host->MaxLevel() < record.startLevel ||
                RewardVideoManager::CapReached(slot, record.cap)) {
                return;
            }
            RewardVideoManager::Instance().load(slot);
            return;
        }
    }
}

bool AdsManager::FullScreenReady(AdsType slot) const {
    if (InterstitialAdsManager::Instance().IsLoaded(slot)) {
        return true;
    }
    return mPlanType == EnumPlanType::enumPlanB && NativeAdsManager::Instance().IsLoaded(slot);
}

bool AdsManager::ShownWithin(AdsType slot, double seconds) const {
    const auto found = mLastAdsShowTime.find(slot);
    // A slot with no recorded time is not held back. The limit itself counts as passed: with a 60
    // second cool-down, 59 blocks and 60 does not.
    return found != mLastAdsShowTime.end() &&
           AdsClock::SecondsBetween(found->second, AdsClock::UtcNow()) < seconds;
}

bool AdsManager::IntervalPassed() const {
    // The minimum time means no full-screen ad has been recorded. It must be tested first, since
    // subtracting it from now would overflow.
    return mLastInterShowTime == engine::WallTime::min() ||
           AdsClock::SecondsBetween(mLastInterShowTime, AdsClock::UtcNow()) >=
               InterstitialAdsManager::InterCD;
}

bool AdsManager::LoadedResult(const AdsConfigure& config) {
    const AdConfigureStruct& result = config.gameResult;
    // useCD picks one of two separate rules: zero or less uses the level list, a positive value
    // uses start level and cool-down.
    if (result.useCD <= 0) {
        return checkResultAdsLevelAllow();
    }
    if (AdsHost::instance->MaxLevel() < result.startLevel) {
        engine::log::Debug("IsLoaded GAME_RESULT false , startLevel = {}", result.startLevel);
        return false;
    }
    if (ShownWithin(AdsType::GAME_RESULT, result.cd)) {
        engine::log::Debug("IsLoaded GAME_RESULT false , cd1 = {}", result.cd);
        return false;
    }
    return true;
}

bool AdsManager::isLoaded(AdsType slot) {
    const AdsConfigure* config = Config();
    if (config == nullptr) {
        return false;
    }
    const AdsHost& host = *AdsHost::instance;
    switch (slot) {
        case AdsType::CLOSE_SHOP_FREE_HINT:
            return host.MaxLevel() >= config->freeHintPop.startLevel &&
                   RewardVideoManager::Instance().isLoaded(slot);
        case AdsType::FREE_HINT_ICON:
            return host.MaxLevel() >= config->freeHintIcon.startLevel &&
                   !ShownWithin(slot, config->freeHintIcon.cd) &&
                   RewardVideoManager::Instance().isLoaded(slot);
        case AdsType::GAME_START:
            return !ShownWithin(slot, config->startGame.cd) && IntervalPassed() &&
                   FullScreenReady(slot);
        case AdsType::GAME_RESULT:
            // Unlike the start and exit slots, this one skips IntervalPassed, yet its shows still
            // move the time that holds those two back.
            return LoadedResult(*config) && FullScreenReady(slot);
        case AdsType::GAME_EXIT:
            return !ShownWithin(slot, config->leavelGame.cd) && IntervalPassed() &&
                   !host.DailyLoginWaiting() && FullScreenReady(slot);
        case AdsType::BANNER:
            return BannerAdsManager::Instance().IsLoaded();
    }
    return false;
}

bool AdsManager::checkResultAdsLevelAllow() const {
    const AdsConfigure* config = Config();
    if (config == nullptr) {
        return false;
    }
    // The list must be sorted by rising levelStart, because the scan stops at the first start
    // above the current level.
    const auto& list = config->gameResult.cdLevelList;
    const AdsHost& host = *AdsHost::instance;
    const int level = host.CurrentLevel();
    std::size_t next = 0;
    while (next < list.size() && list[next].levelStart <= level) {
        ++next;
    }
    // No range applies below the first start or from the last start on, so the last entry only
    // ends the range before it. With starts 5 and 20, level 4 and level 20 both fail.
    if (next == list.size() || next == 0) {
        return false;
    }
    const AdsCDLevelStruct& range = list[next - 1];
    // Levels are counted from the range's start: with start 5 and interval 3, levels 5, 8 and 11
    // qualify. Testing the interval first prevents a modulo by zero.
    if (range.interval <= 0 || (level - range.levelStart) % range.interval != 0) {
        return false;
    }
    // At the highest level the last result ad must also lie a full interval back, so replaying
    // level 11 after an ad there gives 0 and fails. Other levels pass on the pattern alone.
    return level != host.MaxLevel() || level - getLastAdsShowLevel() >= range.interval;
}

void AdsManager::ShowAd(AdsType slot) {
    if (!isLoaded(slot)) {
        return;
    }
    if (IsFullScreen(slot)) {
        // Read before showing, because a successful Show marks the ad as shown and IsLoaded then
        // turns false, while the log below needs the earlier answer. When it is false, isLoaded
        // has already established that a native ad is ready.
        const bool interstitial = InterstitialAdsManager::Instance().IsLoaded(slot);
        if (interstitial) {
            InterstitialAdsManager::Instance().Show(slot);
        } else {
            NativeAdsManager::Instance().ShowAds(slot);
        }
        LogInter(slot, !interstitial, true);
        return;
    }
    if (slot == AdsType::BANNER) {
        BannerAdsManager::Instance().Show();
        return;
    }
    RewardVideoManager::Instance().showAd(slot);
}

void AdsManager::HideAds(AdsType slot) {
    if (slot == AdsType::BANNER) {
        BannerAdsManager::Instance().Hide();
    } else if (slot == AdsType::FREE_HINT_ICON) {
        if (FreeHintIconView* icon = FreeHintIconView::instance) {
            icon->HideAdsIcon();
        }
    }
}

void AdsManager::ClearAds() {
    HideAds(AdsType::FREE_HINT_ICON);
    HideAds(AdsType::BANNER);
}

void AdsManager::updateLastAdsShowTime(AdsType slot) {
    const engine::WallTime now = AdsClock::UtcNow();
    mLastAdsShowTime[slot] = now;
    // Start, result and exit ads share this time, and it does not move back if the clock does.
    if (IsFullScreen(slot) && now > mLastInterShowTime) {
        mLastInterShowTime = now;
    }
}

void AdsManager::setLastAdsShowLevel() {
    const AdsHost* host = AdsHost::instance;
    if (host == nullptr) {
        return;
    }
    const int level = host->CurrentLevel();
    // Only a higher level is stored, so replaying an early level cannot undo the spacing checked
    // at the highest one.
    if (level > getLastAdsShowLevel()) {
        engine::Prefs().SetInt(LevelKey(host->LanguageIndex()), level);
        engine::Prefs().Save();
    }
}

int AdsManager::getLastAdsShowLevel() const {
    const AdsHost* host = AdsHost::instance;
    if (host == nullptr) {
        return -1;
    }
    const std::string key = LevelKey(host->LanguageIndex());
    return engine::Prefs().HasKey(key) ? engine::Prefs().GetInt(key) : -1;
}
