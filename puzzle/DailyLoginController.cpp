/*
 * Works out which gift of the login cycle is due by comparing whole day numbers of today and the
 * last claim. init stores the first login date, getTodayIndex reads the stored dates and index,
 * and onFinishPop reports a claim and stores it, which makes the next getTodayIndex return -1 for
 * the rest of that day. The popup request runs through an observer list in the Context, so the
 * asking code needs no link to the screens.
 */
#include "puzzle/DailyLoginController.h"

#include <optional>
#include <regex>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Context.h"
#include "engine/core/Scene.h"
#include "engine/io/Log.h"
#include "engine/io/Prefs.h"
#include "puzzle/Blog.h"
#include "puzzle/DailyController.h"
#include "puzzle/GameLevelController.h"
#include "puzzle/JsonManager.h"
#include "services/CourseHttpRequestHelper.h"

namespace {

// The time is cleared so that two calls on one day format to the same text; isFirstDay relies on
// that when it compares strings.
engine::CalendarTime Today() {
    const engine::Scene* scene = engine::Scene::Current();
    const engine::Clock& clock =
        scene != nullptr ? scene->GetClock() : engine::SystemClock::Shared();
    engine::CalendarTime today = clock.Local();
    today.hour = 0;
    today.minute = 0;
    today.second = 0;
    return today;
}

// Days since 1970-01-01 of a proleptic Gregorian date.
long DaysFromCivil(int year, int month, int day) {
    // January and February count as the last months of the year before, which puts the leap day at
    // the very end of the counted year.
    year -= month <= 2 ? 1 : 0;
    // Integer division rounds toward zero, so negative years are shifted by 399 to round down
    // instead.
    const long era = (year >= 0 ? year : year - 399) / 400;
    const long yoe = year - era * 400;
    const long doy = (153L * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // Traced for 1970-01-01: year 1969, era 4, yoe 369, doy 306, doe 135080; 584388 + 135080 -
    // 719468 = 0.
    return era * 146097 + doe - 719468;
}

// The day number of a stored date; nothing when the text is not a date.
std::optional<long> StoredDay(const std::string& text) {
    static const std::regex form(R"((\d{4})-(\d{2})-(\d{2}) \d{2}:\d{2}:\d{2})");
    std::smatch m;
    if (!std::regex_match(text, m, form)) {
        // Empty text just means nothing was stored yet, so only other unreadable text is logged.
        if (!text.empty()) {
            engine::log::Debug("stored login date \"{}\" is not a date", text);
        }
        return std::nullopt;
    }
    // The pattern has fixed digit counts, so stoi gets at most four digits and cannot throw here.
    return DaysFromCivil(std::stoi(m[1]), std::stoi(m[2]), std::stoi(m[3]));
}

long TodayNumber() {
    const engine::CalendarTime today = Today();
    return DaysFromCivil(today.year, today.month, today.day);
}

}  // namespace

void DailyLoginController::init() {
    auto& prefs = engine::Prefs();
    // A date already stored is kept, so later starts do not move the first day.
    if (!prefs.GetString(PrefKey_FirstLoginDate).empty()) {
        return;
    }
    prefs.SetString(PrefKey_FirstLoginDate, Today().Format());
}

bool DailyLoginController::isFirstDay() {
    return Today().Format() == engine::Prefs().GetString(PrefKey_FirstLoginDate);
}

int DailyLoginController::getTodayIndex() {
    const auto& prefs = engine::Prefs();
    const std::string last = prefs.GetString(PrefKey_LastPopupDate);
    if (last.empty()) {
        const std::string first = prefs.GetString(PrefKey_FirstLoginDate);
        if (first.empty()) {
            return -1;
        }
        const auto firstDay = StoredDay(first);
        // Before any claim, the first gift is due from the first login day on. An unreadable first
        // date also gives 0; a first date in the future gives -1.
        return firstDay && TodayNumber() < *firstDay ? -1 : 0;
    }
    const auto lastDay = StoredDay(last);
    if (!lastDay) {
        return 0;
    }
    const long days = TodayNumber() - *lastDay;
    // Zero days means today's gift was claimed; a negative number means the clock now stands
    // before the last claim.
    if (days <= 0) {
        return -1;
    }
    // A skipped day restarts the cycle: last claim on 5 March, today 7 March, days is 2, so the
    // first gift is due.
    if (days >= 2) {
        return 0;
    }
    const int lastIndex = prefs.GetInt(PrefKey_LastPopupIndex);
    if (lastIndex < 0 || lastIndex >= DAILY_LOGIN_MAX_DAY) {
        engine::log::Debug("stored login day index {} is outside the cycle; day 1 is due",
                           lastIndex);
        return 0;
    }
    // Claimed yesterday, so the next gift follows: index 2 gives 3, and index 6 gives 7 % 7 = 0, a
    // new round.
    return (lastIndex + 1) % DAILY_LOGIN_MAX_DAY;
}

std::optional<DailyGiftStruct> DailyLoginController::getTodayGift() {
    const int index = getTodayIndex();
    const std::vector<DailyGiftStruct>* gifts = JsonManager::Instance().getDailyLoginCoinsList();
    // The negative check has to come before the cast, which would turn -1 into a huge index.
    if (index < 0 || gifts == nullptr || static_cast<std::size_t>(index) >= gifts->size()) {
        return std::nullopt;
    }
    return (*gifts)[static_cast<std::size_t>(index)];
}

// Index 0 is reported as reward_day 1. When the gift list is absent or too short, the gift fields
// keep what NewDailyRewardRecord put there.
DailyRewardStruct DailyLoginController::BuildDailyRewardRecord(int index) {
    DailyRewardStruct record = Blog::NewDailyRewardRecord();
    record.reward_date = DailyController::getTodayDateString();
    record.reward_day = index + 1;
    const std::vector<DailyGiftStruct>* gifts = JsonManager::Instance().getDailyLoginCoinsList();
    if (gifts != nullptr && static_cast<std::size_t>(index) < gifts->size()) {
        const DailyGiftStruct& gift = (*gifts)[static_cast<std::size_t>(index)];
        record.gift_id = gift.id;
        record.gift_type = gift.type;
        record.gift_num = gift.num;
        record.gift_time = gift.time;
    }
    record.claim = 1;
    return record;
}

void DailyLoginController::onFinishPop(int index) {
    // Keeps the stored index inside the cycle, as getTodayIndex expects when it steps to the next
    // day.
    if (index < 0 || index >= DAILY_LOGIN_MAX_DAY) {
        return;
    }
    // Built before the claim is stored, while today's index is still the claimed one.
    Blog::Instance().uploadDailyReward(BuildDailyRewardRecord(index));
    auto& prefs = engine::Prefs();
    // Date and index belong together: the date decides whether the cycle goes on, the index where
    // it goes on.
    prefs.SetString(PrefKey_LastPopupDate, Today().Format());
    prefs.SetInt(PrefKey_LastPopupIndex, index);
    prefs.Save();
}

namespace {

// A named type for the Context to look the list up by.
struct PopupListeners {
    engine::ObserverList<> requested;
};

}  // namespace

void DailyLoginController::RequestPopup() {
    PopupRequested().Notify();
}

engine::ObserverList<>& DailyLoginController::PopupRequested() {
    return engine::Context::Current().Get<PopupListeners>().requested;
}
