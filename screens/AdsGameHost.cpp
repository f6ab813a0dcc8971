/*
 * Answers the ad layer's questions from the game's singletons and carries ad results back into the
 * game. Configuration, weights and levels are read afresh on each call, so this object holds no
 * copies beside its two references. A new configuration passes through a parse, the saved
 * preferences and the live holder in that order. The play report gets its counters raised here,
 * and a pair of time marks set as a video starts and closes.
 */
#include "screens/AdsGameHost.h"

#include "ads/AdsClock.h"
#include "engine/io/Prefs.h"
#include "puzzle/Blog.h"
#include "puzzle/BoardRules.h"
#include "puzzle/CurrencyController.h"
#include "puzzle/DailyLoginController.h"
#include "puzzle/GameLevelController.h"
#include "puzzle/JsonManager.h"
#include "screens/CoinsAniManager.h"

AdsGameHost::AdsGameHost(engine::ActionQueue& queue, engine::Object& owner)
    : m_queue(queue), m_owner(owner) {
    RegisterInstance(this);
}

// The pointer refers to the configuration inside JsonManager, which ReplaceConfigure overwrites,
// so fetch it anew instead of keeping it. It is null while none is held.
const AdsConfigure* AdsGameHost::Configure() const {
    const auto& config = JsonManager::Instance().adsConfigure;
    return config ? &*config : nullptr;
}

void AdsGameHost::ReplaceConfigure(const std::string& text) {
    auto parsed = AdsConfigure::FromJsonText(text);
    if (!parsed) {
        return;  // a server copy that does not read leaves the one held
    }
    // Saved after the parse has succeeded, so malformed text cannot replace the stored copy.
    engine::Prefs().SetString(JsonManager::PrefKey_AdsConfigure, text);
    engine::Prefs().Save();
    JsonManager::Instance().adsConfigure = std::move(parsed);
    // BoardRules keeps its own copy of this setting, so it is read again once the new
    // configuration is in place.
    BoardRules::CellNeedDisplear = JsonManager::Instance().getCellDisappear();
}

int AdsGameHost::MaxLevel() const {
    return GameLevelController::getMaxLevel();
}

int AdsGameHost::CurrentLevel() const {
    return GameLevelController::getCurLevel(false);
}

int AdsGameHost::LanguageIndex() const {
    return JsonManager::GetLanguageIndex();
}

bool AdsGameHost::DailyLoginWaiting() const {
    return DailyLoginController::isDailyLoginAvailable();
}

int AdsGameHost::WeightBAdmob() const {
    return JsonManager::Instance().getWeightBAdmob();
}

int AdsGameHost::WeightBFB() const {
    return JsonManager::Instance().getWeightBFB();
}

void AdsGameHost::RunOnMainThread(std::function<void()> action) {
    m_queue.Enqueue(std::move(action));
}

void AdsGameHost::PayVideoReward() {
    const int coins = CurrencyController::getCoinsByHintIcon();
    // With a flight the coins are credited when an icon lands, so they must not be added here as
    // well.
    if (CoinsAniManager* flights = CoinsAniManager::Instance) {
        flights->PlayCoinsAni_Pos(&m_owner, {0, 0, 0}, kRewardFlightSeconds, coins,
                                  kRewardCoinIcons);
    } else {
        CurrencyController::increaseCoins(coins);
    }
}

void AdsGameHost::CountReport(ReportCounter counter) {
    Blog& blog = Blog::Instance();
    switch (counter) {
        case ReportCounter::show_inter:
            ++blog.show_inter;
            break;
        case ReportCounter::click_inter:
            ++blog.click_inter;
            break;
        case ReportCounter::click_reward:
            ++blog.click_reward;
            break;
        case ReportCounter::show_reward:
            ++blog.show_reward;
            break;
    }
}

void AdsGameHost::VideoStarted() {
    Blog& blog = Blog::Instance();
    blog.last_pause_time = static_cast<float>(AdsClock::GameNow());
    // Whole seconds since the last start mark, the fraction cut off: a start at 100.0 and a video
    // at 130.7 give 30.
    blog.real_play_time = static_cast<int>(blog.last_pause_time - blog.last_start_time);
}

// Moves the start mark past the video, so the time spent watching is not counted as play.
void AdsGameHost::VideoClosed() {
    Blog::Instance().last_start_time = static_cast<float>(AdsClock::GameNow());
}
