/*
 * Collects counters for the level being played and reports them, along with daily rewards and
 * prize draws, to the game server as JSON rows. The level report is built from the members here
 * plus the current session, then the counters are reset for the next level. Gift and draw records
 * are handed out with the install fields filled in, completed by the caller and passed back for
 * upload. All three kinds go through PostHttpBlog, which sends the row as a form field and hands
 * the answer to CheckAnswer.
 */
#include "puzzle/Blog.h"

#include <memory>

#include "engine/core/Context.h"
#include "engine/io/Http.h"
#include "engine/io/Log.h"
#include "engine/io/Prefs.h"
#include "engine/platform/Device.h"
#include "puzzle/BackpackManager.h"
#include "puzzle/BoardRules.h"
#include "puzzle/CurrencyController.h"
#include "puzzle/DailyController.h"
#include "puzzle/GameLevelController.h"
#include "puzzle/JsonManager.h"
#include "puzzle/PrizeDrawController.h"
#include "services/CountryLookup.h"
#include "services/CourseHttpRequestHelper.h"
#include "services/LogHelper.h"
#include "services/SocialAppEvents.h"

namespace {

// The ad plan override the ad scheduler keeps (-1: none).
constexpr const char* kAdDivideTypeKey = "adDivideType";
// The server answers a report with a short envelope.
constexpr std::size_t kMaxReportAnswerBytes = 64u << 10;

// {"CAT", "DOG"} becomes "CAT,DOG"; an empty list gives an empty string.
std::string Joined(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& word : words) {
        if (!text.empty()) {
            text += ",";
        }
        text += word;
    }
    return text;
}

// The id is stored per language, under the prefix followed by the language index; "0" stands for
// none stored.
std::string StoredQid() {
    return engine::Prefs().GetString(
        CourseHttpRequestHelper::PrefKey_QidLang + std::to_string(JsonManager::GetLanguageIndex()),
        "0");
}

// The keys every report starts with, in their order.
void FillDevice(engine::OrderedJson& row, const std::string& deviceId, int32_t classify,
                const std::string& country, const std::string& platform, const std::string& version,
                const std::string& model, const std::string& attribution) {
    row["device_id"] = deviceId;
    row["classify"] = classify;
    row["country"] = country;
    row["platform"] = platform;
    row["version_code"] = version;
    row["model_type"] = model;
    row["appsflyer_id"] = attribution;
}

void LogAppEvent(const char* name) {
    SocialAppEvents& events = SocialAppEvents::Instance();
    // Until the event service is initialised, events are dropped, not queued.
    if (events.IsInitialized()) {
        events.LogAppEvent(name, 0.0f);
    }
}

}  // namespace

// Writes the shared head of a row. The ToJson methods call it before adding their own keys,
// because the ordered JSON object keeps keys in the order they are first set.
void BlogInstallFields::WriteTo(engine::OrderedJson& row) const {
    FillDevice(row, device_id, classify, country, platform, version_code, model_type, appsflyer_id);
    row["ads_plan"] = ads_plan;
    row["language"] = language;
    row["qid"] = qid;
    row["level"] = level;
}

engine::OrderedJson DailyRewardStruct::ToJson() const {
    engine::OrderedJson row = engine::OrderedJson::object();
    WriteTo(row);
    row["reward_date"] = reward_date;
    row["reward_day"] = reward_day;
    row["gift_id"] = gift_id;
    row["gift_type"] = gift_type;
    row["gift_num"] = gift_num;
    row["gift_time"] = gift_time;
    row["claim"] = claim;
    return row;
}

engine::OrderedJson PrizeDrawBlogStruct::ToJson() const {
    engine::OrderedJson row = engine::OrderedJson::object();
    WriteTo(row);
    row["flower"] = flower;
    row["coin"] = coin;
    row["finger"] = finger;
    row["gift_id"] = gift_id;
    row["gift_type"] = gift_type;
    row["gift_num"] = gift_num;
    row["gift_time"] = gift_time;
    row["claim"] = claim;
    row["duration_msec"] = duration_msec;
    return row;
}

Blog& Blog::Instance() {
    return engine::Context::Current().Get<Blog>();
}

void Blog::init() {
    level = attempt = hint = time = finger = notEnoughHint = shuffle = 0;
    begintime = endtime = pressbegintime = pressendtime = 0;
    last_start_time = last_pause_time = 0;
    real_play_time = 0;
    // The opening balance of the next report; coin_left_end is read only when the row is built, so
    // the two bracket the level.
    coin_left_begin = CurrencyController::getCoins();
    buy = buy_finger = extraword = 0;
    collect_collection_2 = collect_collection_3 = earn_coin = 0;
    flower_begin = flower_end = 0;
    hint_sale_off = finger_sale_off = 0;
    leveltype = 1;
    order.clear();
    wrong_words.clear();
    word_order.clear();
    // The lookup starts only while no country is stored, so a known country costs no further
    // request.
    if (getCountryCode().empty()) {
        CountryLookup::Instance().Start();
    }
}

// The advertisement counters are reset apart from init, so calling init alone leaves them
// standing.
void Blog::ad_init() {
    show_reward = click_reward = show_inter = click_inter = 0;
}

void Blog::updatePlayTime() {
    // Only the span from the last start to the last pause counts: a start at 15 and a pause at 75
    // give 60.
    real_play_time = static_cast<int>(last_pause_time - last_start_time);
}

std::string Blog::getCountryCode() {
    return engine::Prefs().GetString("country");
}

// Expects level and word_order to be set already, as uploadGameLevelBlog does before calling it.
std::string Blog::GameLevelBlogText(bool isDaily) const {
    const GameLevelController& session = GameLevelController::Instance();
    // Dereferenced unchecked: the caller must have made sure that a current level exists.
    const GameLevel& played = *session.curGameLevel;
    const engine::PrefStore& prefs = engine::Prefs();
    engine::OrderedJson row = engine::OrderedJson::object();
    FillDevice(row, engine::platform::DeviceUniqueIdentifier(), prefs.GetInt("usertype", 0),
               getCountryCode(), "android", engine::platform::ApplicationVersion(),
               engine::platform::DeviceModel(), engine::platform::AttributionInstallId());
    // An ordinary level sends an empty id together with 0 in the next key, so the row has the same
    // keys in both cases.
    row["daily_puzzle_id"] = isDaily ? DailyController::getTodayDateString() : std::string();
    row["is_daily_puzzle"] = isDaily ? 1 : 0;
    row["language"] = prefs.GetString("Languages");
    row["qid"] = StoredQid();
    row["level"] = level;
    row["small_level"] = played.levelInStage;
    row["stage"] = played.stage;
    row["hard_level"] = played.isHardLevel ? 1 : 0;
    row["connection_2"] = played.connection2.size();
    row["connection_3"] = played.connection3.size();
    row["max_connection_2"] = played.maxConnection2Cnt;
    row["max_connection_3"] = played.maxConnection3Cnt;
    row["word_count"] = played.words.size();
    row["bonus_word_length"] = 0;
    // The record's "tryTimes", under the name the server reads.
    row["try"] = attempt;
    row["not_enough_hint"] = notEnoughHint;
    row["hint"] = hint;
    row["finger"] = finger;
    row["shuffle"] = shuffle;
    row["time"] = static_cast<int>(endtime - begintime);
    row["play_time"] = real_play_time;
    row["coin_left_begin"] = coin_left_begin;
    row["coin_left_end"] = CurrencyController::getCoins();
    row["buy"] = 0;
    row["buy_finger"] = buy_finger;
    row["extra_word"] = extraword;
    row["show_reward"] = show_reward;
    row["click_reward"] = click_reward;
    row["show_inter"] = show_inter;
    row["click_inter"] = click_inter;
    row["collect_connection_2"] = collect_collection_2;
    row["collect_connection_3"] = collect_collection_3;
    row["earn_coin"] = earn_coin;
    row["flower_begin"] = flower_begin;
    row["flower_end"] = flower_end;
    row["level_type"] = leveltype;
    const PrizeDrawController& discounts = PrizeDrawController::Instance();
    // A ratio of 0.75 is reported as 25; the cast cuts off any fraction.
    row["hint_sale_off"] = static_cast<int>((1.0f - discounts.getHintDiscountRatio()) * 100.0f);
    row["finger_sale_off"] = static_cast<int>(100.0f - discounts.getFingerDiscountRatio() * 100.0f);
    row["order"] = "";
    row["wrong_words"] = "";
    row["word_order"] = word_order;
    row["cell_disappear"] = BoardRules::CellNeedDisplear ? 0 : 1;
    return engine::json::Dump(row);
}

void Blog::uploadGameLevelBlog(bool isDaily) {
    engine::PrefStore& prefs = engine::Prefs();
    // Stands ahead of the early returns below, so the first call logs the event even when no level
    // report follows. The flag is saved before logging, so later calls do not repeat it.
    if (prefs.GetInt(PrefKey_FirstQuit, 0) == 0) {
        prefs.SetInt(PrefKey_FirstQuit, 1);
        prefs.Save();
        LogHelper::LogAnalyticsEvent("firstquit:" +
                                     std::to_string(GameLevelController::getCurLevel(false)));
    }
    const GameLevelController& session = GameLevelController::Instance();
    level = GameLevelController::getCurLevel(false);
    word_order = Joined(session.wordOrder);
    // Guards the dereference in GameLevelBlogText.
    if (!session.curGameLevel) {
        return;
    }
    // With a maximum level of 20, an ordinary level 12 is a replay and is skipped, while level 20
    // itself is reported. A daily puzzle passes whatever the current level is.
    if (!isDaily && level < GameLevelController::getMaxLevel()) {
        engine::log::Debug("level {} is a replay; not reported", level);
        return;
    }
    const std::string text = GameLevelBlogText(isDaily);
    engine::log::Debug("uploadGameLevelBlog,  str ={}", text);
    LogAppEvent("log");
    PostHttpBlog("wordgame/gamelog", ReportKind::Level, text);
    // Must follow the building of the text, since it zeroes the counters the row is made from. The
    // post works on its own string, so the reset cannot change a report under way. The counters
    // are cleared even when PostHttpBlog decides not to send.
    init();
    ad_init();
}

void Blog::uploadDailyReward(const DailyRewardStruct& record) {
    const std::string text = engine::json::Dump(record.ToJson());
    if (!text.empty()) {
        PostHttpBlog("wordgame/dailyreward", ReportKind::DailyReward, text);
    }
}

void Blog::uploadPrizeDraw(const PrizeDrawBlogStruct& record) {
    const std::string text = engine::json::Dump(record.ToJson());
    if (!text.empty()) {
        PostHttpBlog("wordgame/lotterylog", ReportKind::PrizeDraw, text);
    }
}

namespace {

// The fields the gift and draw reports share, from this install.
BlogInstallFields InstallFields() {
    const engine::PrefStore& prefs = engine::Prefs();
    BlogInstallFields record;
    record.device_id = engine::platform::DeviceUniqueIdentifier();
    record.classify = prefs.GetInt("usertype", 0);
    record.country = Blog::getCountryCode();
    record.platform = "android";
    record.version_code = engine::platform::ApplicationVersion();
    record.model_type = engine::platform::DeviceModel();
    record.appsflyer_id = engine::platform::AttributionInstallId();
    // The -1 default matches the value that means no override.
    record.ads_plan = prefs.GetInt(kAdDivideTypeKey, -1);
    record.language = prefs.GetString("Languages");
    record.qid = StoredQid();
    // Uses getMaxLevel, unlike the level report, which sends getCurLevel.
    record.level = GameLevelController::getMaxLevel();
    return record;
}

}  // namespace

DailyRewardStruct Blog::NewDailyRewardRecord() {
    DailyRewardStruct record;
    // Assigns only the base part of the record; the reward fields keep their initial values until
    // the caller fills them.
    static_cast<BlogInstallFields&>(record) = InstallFields();
    return record;
}

PrizeDrawBlogStruct Blog::NewPrizeDrawRecord() {
    PrizeDrawBlogStruct record;
    // As with the daily reward, only the shared fields are set; the draw's own fields are left to
    // the caller.
    static_cast<BlogInstallFields&>(record) = InstallFields();
    return record;
}

bool Blog::IsAccepted(const std::string& answer) {
    return answer.find("ok") != std::string::npos && answer.find('0') != std::string::npos;
}

// The row's value is URL-encoded: raw JSON would break the form on its
// first "&" or "+".
void Blog::PostHttpBlog(const std::string& path, ReportKind kind, const std::string& row) {
    // Nothing is sent or queued for later when this or the blank address check below returns; the
    // caller is not told.
    if (LogHelper::IsChinaCountry()) {
        return;
    }
    const std::string base = CourseHttpRequestHelper::RequestURL();
    if (base.empty()) {
        return;
    }
    const CourseHttpRequestHelper& client = CourseHttpRequestHelper::Instance();
    // A local copy, so the smaller answer limit set next applies to reports only and leaves the
    // helper's other requests alone.
    engine::HttpSettings settings = client.RequestSettings();
    settings.maxBodyBytes = kMaxReportAnswerBytes;
    // The callback captures the poster and the kind by value and no Blog pointer, so it does not
    // depend on this object when the answer arrives.
    engine::HttpClient(settings).PostForm(
        base + path, {{"row", row}},
        [post = client.WorkerPoster(), kind](engine::HttpResponse response) {
            // Status 0 means no HTTP answer came, so there is no body to judge. Any other status,
            // error codes included, goes on to CheckAnswer, which looks at the body alone.
            if (response.status == 0) {
                engine::log::Debug("report not delivered: {}", response.error);
                return;
            }
            // At most the first 512 bytes are logged, though a body may be up to 64 KiB. This must
            // stay before the next line, which moves the body away.
            engine::log::Debug("Blog ReadCallback  str = {}", response.body.substr(0, 512));
            // The answer is judged in a task given to the poster, not inside the HTTP callback;
            // the task owns the text, as the response is gone by then.
            post([kind, answer = std::move(response.body)] { CheckAnswer(kind, answer); });
        });
}

void Blog::CheckAnswer(ReportKind kind, const std::string& answer) {
    const bool accepted = IsAccepted(answer);
    // The kinds are treated in opposite ways: gift and draw reports leave a debug line when
    // accepted and nothing when refused, while a level report is silent when accepted and logs an
    // event when refused. A report that was not delivered never gets here, so it raises no such
    // event.
    if (kind != ReportKind::Level) {
        if (accepted) {
            engine::log::Debug("Blog ReadCallback  success");
        }
        return;
    }
    if (!accepted) {
        LogAppEvent("logfail");
    }
}
