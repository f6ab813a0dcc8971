/*
 * Settles prize draws and keeps the timed discounts in the preferences. Server answers come in
 * through the callbacks that Connect registers; a known entry, or the default entry after a
 * failure, ends in onPrizeDrawSuccess, which takes the receiver out and pays it once. A set
 * OnReceiveResultDelegate is what marks a draw as waiting, so it has to be in place before the
 * answer arrives. Each discount is three stored values, and the hint and finger methods share the
 * same helper functions, differing only in the keys they pass.
 */
#include "puzzle/PrizeDrawController.h"

#include <chrono>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/Clock.h"
#include "engine/core/Context.h"
#include "engine/core/Scene.h"
#include "engine/io/Log.h"
#include "engine/io/Prefs.h"
#include "puzzle/BackpackManager.h"
#include "puzzle/Blog.h"
#include "puzzle/GameLevelController.h"
#include "puzzle/JsonManager.h"
#include "services/CourseHttpRequestHelper.h"

namespace {

// The subscriptions' key: one per process, whichever instance is current.
constexpr char kDrawListener = 0;

// The preference keys of one discount. The helpers below take this set, so a rule changed there
// holds for hint and finger alike.
struct DiscountKeys {
    const char* time;
    const char* ratio;
    const char* duration;
};

constexpr DiscountKeys kHint{PrizeDrawController::PrefKey_HintDiscountTime,
                             PrizeDrawController::PrefKey_HintDiscountRatio,
                             PrizeDrawController::PrefKey_HintDiscountDuration};
constexpr DiscountKeys kFinger{PrizeDrawController::PrefKey_FingerDiscountTime,
                               PrizeDrawController::PrefKey_FingerDiscountRatio,
                               PrizeDrawController::PrefKey_FingerDiscountDuration};

// The current scene's clock comes first, so waits and discounts follow the scene's idea of time;
// the system clock serves when there is no scene.
const engine::Clock& CurrentClock() {
    const engine::Scene* scene = engine::Scene::Current();
    return scene != nullptr ? scene->GetClock() : engine::SystemClock::Shared();
}

float GameSeconds() {
    const engine::Scene* scene = engine::Scene::Current();
    return scene != nullptr ? static_cast<float>(scene->GetTime().GameTime()) : 0.0f;
}

// Whole seconds, in double precision: a 32-bit float of today's Unix time
// steps by 128 s, which would hold a fresh discount at full price for minutes.
double NowUnixSeconds() {
    return static_cast<double>(CurrentClock().UnixSeconds());
}

// The stored start is a 32-bit float; rounding it down keeps a discount
// granted now from reading as one that starts in the future.
float StartNotAfter(double now) {
    // Near today's Unix time floats lie 128 apart: 1700000100 converts to 1700000128, which is
    // later than now, so the next float down, 1700000000, is stored. Without this DiscountRatio
    // would see a negative elapsed time and return 1.
    const auto start = static_cast<float>(now);
    return static_cast<double>(start) > now ? std::nextafter(start, 0.0F) : start;
}

// The stored ratio while its window runs, else 1.
float DiscountRatio(const DiscountKeys& keys) {
    const auto& prefs = engine::Prefs();
    const float start = prefs.GetFloat(keys.time, 0.0F);
    // An unset start reads as 0, so a value this close to zero means no discount was stored.
    if (std::fabs(start) <= 0.1F) {
        return 1.0F;
    }
    const double elapsed = NowUnixSeconds() - static_cast<double>(start);
    const auto duration = static_cast<double>(prefs.GetInt(keys.duration, 0));
    // The moment of the grant already counts as inside the window.
    if (elapsed < duration && elapsed >= 0.0) {
        return prefs.GetFloat(keys.ratio, 1.0F);
    }
    return 1.0F;
}

bool InDiscount(const DiscountKeys& keys) {
    const auto& prefs = engine::Prefs();
    const float start = prefs.GetFloat(keys.time, 0.0F);
    const auto duration = static_cast<double>(prefs.GetInt(keys.duration, 0));
    return duration > 0.0 && std::fabs(start) > 0.1F &&
           NowUnixSeconds() < static_cast<double>(start) + duration;
}

engine::WallTime FromUnixSeconds(double seconds) {
    const auto span = std::chrono::duration<double>(seconds);
    // The cast cuts off any fraction finer than the wall clock's own tick.
    return engine::WallTime{std::chrono::duration_cast<engine::WallTime::duration>(span)};
}

engine::WallTime DiscountTime(const DiscountKeys& keys, bool withDuration) {
    const auto& prefs = engine::Prefs();
    const float start = prefs.GetFloat(keys.time, 0.0F);
    // Returns the epoch itself, without adding a duration, so callers can recognise a discount
    // that was never set.
    if (start == 0.0F) {
        return engine::WallTime{};
    }
    const int duration = withDuration ? prefs.GetInt(keys.duration, 0) : 0;
    return FromUnixSeconds(static_cast<double>(start) + duration);
}

// Overwrites all three values, so time left from a running discount is not added to the new one.
// Save comes last, once the values belong together.
void StartDiscount(const DiscountKeys& keys, std::int32_t duration, float ratio) {
    auto& prefs = engine::Prefs();
    prefs.SetFloat(keys.time, StartNotAfter(NowUnixSeconds()));
    prefs.SetFloat(keys.ratio, ratio);
    prefs.SetInt(keys.duration, duration);
    prefs.Save();
}

}  // namespace

PrizeDrawController& PrizeDrawController::Instance() {
    return engine::Context::Current().Get<PrizeDrawController>();
}

void PrizeDrawController::Connect() {
    CourseHttpRequestHelper& server = CourseHttpRequestHelper::Instance();
    // The address of a static constant gives the same key on every call, which is what lets a
    // repeated Connect leave the subscriptions as they are.
    const engine::ObserverKey key = engine::ObserverKey::Of(&kDrawListener);
    // The callbacks look up Instance() when an answer arrives instead of holding a controller, so
    // they reach whichever one the context has at that time.
    server.onPrizeDrawTime.Add(
        key, [](int32_t seconds) { Instance().onPrizeDrawTimeRequested(seconds); });
    server.onPrizeDrawResult.Add(key, [](int32_t id) { Instance().onRequestSuccess(id); });
    server.onPrizeDrawFailed.Add(key, [] { Instance().onRequestFailed(); });
}

// ---- the draw --------------------------------------------------------------------

std::optional<TurnableItemStruct> PrizeDrawController::LookUp(int32_t id) const {
    // Calling an empty std::function throws, so an unset prizeTable is tested first and reads as
    // "no such entry".
    return prizeTable ? prizeTable().getItem(id) : std::nullopt;
}

std::optional<TurnableItemStruct> PrizeDrawController::DefaultItem() const {
    return prizeTable ? prizeTable().getDefaultItem() : std::nullopt;
}

// Asks the server for the next wait before looking at the entry, so the request goes out even when
// the id is unknown and the draw is settled as a failure.
void PrizeDrawController::onRequestSuccess(int32_t id) {
    CourseHttpRequestHelper::Instance().AsyncGetWithWebRequest(HttpRequestType::PRIZE_DRAW_TIME);
    const std::optional<TurnableItemStruct> entry = LookUp(id);
    if (!entry) {
        engine::log::Debug("prize draw result {} is not in the prize table", id);
        onRequestFailed();
        return;
    }
    onPrizeDrawSuccess(entry);
}

void PrizeDrawController::onRequestFailed() {
    if (!OnReceiveResultDelegate) {
        // The draw already ended with an answer: its wait stands.
        engine::log::Debug("prize draw failure with no wheel waiting; ignored");
        return;
    }
    const std::optional<TurnableItemStruct> fallback = DefaultItem();
    if (!fallback) {
        // Nothing won, so no wait either; the spent flowers go back through
        // the wheel, which knows what it took.
        engine::log::Debug("prize draw failed and the prize table has no default entry");
        // Clearing the receiver closes this draw: a second failure stops at the check above, and a
        // late result finds nobody to pay.
        OnReceiveResultDelegate = nullptr;
        // The member is emptied before the call, so the refund cannot run twice and may itself set
        // up a new delegate.
        if (auto refund = std::exchange(OnNoPrizeDelegate, nullptr)) {
            refund();
        }
        return;
    }
    // The wait has to be set before the prize is handed over. getDefaultPrizeDrawDuration gives 0
    // for a first draw, and onPrizeDrawSuccess ends the first-time state; in the other order a
    // first draw would get the full wait.
    onPrizeDrawTimeRequested(getDefaultPrizeDrawDuration());
    onPrizeDrawSuccess(fallback);
}

void PrizeDrawController::onPrizeDrawSuccess(const std::optional<TurnableItemStruct>& entry) {
    if (!entry) {
        return;
    }
    // Moving the receiver out before calling it means one draw pays once, and the receiver is free
    // to register itself for the next draw while it runs.
    auto receiver = std::exchange(OnReceiveResultDelegate, nullptr);
    OnNoPrizeDelegate = nullptr;
    if (!receiver) {
        // A late answer after the wheel already stopped on the default entry:
        // nobody is paid for it, so it is not reported as claimed.
        engine::log::Debug("prize draw result {} arrived with no wheel waiting", entry->id);
        return;
    }
    onCompleteFirstTime();
    // The report is filled before the receiver runs, so its item counts are those from before the
    // receiver handles the prize.
    uploadBlog(*entry);
    receiver(*entry);
}

void PrizeDrawController::onPrizeDrawTimeRequested(int32_t seconds) {
    engine::log::Debug("onPrizeDrawTimeRequested    timeLeft = {}", seconds);
    prizeDrawTimeLeft = seconds;
    // Kept as a moment and not a countdown, so it needs no ticking; 0 seconds makes the next draw
    // possible at once.
    EndTime = CurrentClock().Now() + std::chrono::seconds(seconds);
}

int32_t PrizeDrawController::getDefaultPrizeDrawDuration() const {
    if (isFirstTime()) {
        return 0;
    }
    const std::optional<AdsConfigure>& config = JsonManager::Instance().adsConfigure;
    // A missing configuration and a duration of zero or less both fall back to
    // DEFAULT_DRAW_DURATION, 28800 seconds or 8 hours.
    return config && config->prizeDrawDuration > 0 ? config->prizeDrawDuration
                                                   : DEFAULT_DRAW_DURATION;
}

int32_t PrizeDrawController::convertType(int32_t typeId) {
    switch (static_cast<TurnableType>(typeId)) {
        case TurnableType::Turnable_Coins:
        case TurnableType::Turnable_Finger:
        case TurnableType::Turnable_Hint_Discount:
            return typeId;
        default:
            return static_cast<int32_t>(TurnableType::Turnable_Coins);
    }
}

// Only the key's presence counts, not its value, so storing 0 would not bring the first-time state
// back.
bool PrizeDrawController::isFirstTime() {
    return !engine::Prefs().HasKey(PrefKey_FirstPrizeDraw);
}

void PrizeDrawController::onCompleteFirstTime() {
    engine::Prefs().SetInt(PrefKey_FirstPrizeDraw, 1);
    engine::Prefs().Save();
}

void PrizeDrawController::uploadBlog(const TurnableItemStruct& entry) const {
    Blog::Instance().uploadPrizeDraw(formatBlogStruct(entry));
}

PrizeDrawBlogStruct PrizeDrawController::formatBlogStruct(const TurnableItemStruct& entry) const {
    const BackpackManager& backpack = BackpackManager::Instance();
    PrizeDrawBlogStruct record = Blog::NewPrizeDrawRecord();
    // Adds one draw's cost back to the present count: 7 flowers in the backpack are reported as
    // 12.
    record.flower =
        backpack.GetItemNum(BackpackManager::ItemType::GoldFlower) + FLOWER_EACH_PRIZE_DRAW;
    record.coin = backpack.GetItemNum(BackpackManager::ItemType::Coins);
    record.finger = backpack.GetItemNum(BackpackManager::ItemType::Finger);
    record.gift_id = entry.id;
    record.gift_type = entry.type;
    record.gift_num = entry.count;
    // Entries without an attribute have no duration and report 0.
    record.gift_time = entry.attribute ? entry.attribute->duration : 0;
    record.claim = 1;
    // Time since drawPrizeStartTime, which must be set when the draw is requested: 2.5 seconds
    // give 2500. The cast drops any part of a millisecond.
    record.duration_msec = static_cast<int32_t>((GameSeconds() - drawPrizeStartTime) * 1000.0f);
    return record;
}

// ---- discounts -------------------------------------------------------------------

float PrizeDrawController::getHintDiscountRatio() const {
    return DiscountRatio(kHint);
}

bool PrizeDrawController::isHintInDiscount() const {
    return InDiscount(kHint);
}

engine::WallTime PrizeDrawController::getHintDiscountTime() const {
    return DiscountTime(kHint, false);
}

// Same start as getHintDiscountTime with the stored duration added, so the two differ by exactly
// the discount's length.
engine::WallTime PrizeDrawController::getHintDiscountEndTime() const {
    return DiscountTime(kHint, true);
}

void PrizeDrawController::setHintDiscount(std::int32_t duration, float ratio) {
    StartDiscount(kHint, duration, ratio);
}

float PrizeDrawController::getFingerDiscountRatio() const {
    return DiscountRatio(kFinger);
}

bool PrizeDrawController::isFingerInDiscount() const {
    return InDiscount(kFinger);
}

engine::WallTime PrizeDrawController::getFingerDiscountTime() const {
    return DiscountTime(kFinger, false);
}

engine::WallTime PrizeDrawController::getFingerDiscountEndTime() const {
    return DiscountTime(kFinger, true);
}

// Stored under the finger's own keys, so a finger discount and a hint discount can run side by
// side without changing each other.
void PrizeDrawController::setFingerDiscount(std::int32_t duration, float ratio) {
    StartDiscount(kFinger, duration, ratio);
}
