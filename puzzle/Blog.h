// The play report of the level being played: counters that the session, the
// board, the wheel and the swipe input update while a level runs, posted to
// the game server when the level is finished or left; and the posting of the
// daily-login gift and prize-draw reports. Each report is one JSON record in
// the URL-encoded form field "row". Nothing is posted for a player whose
// stored country is China, nor without a server address.
//
//   Blog::Instance().attempt += 1;
//   Blog::Instance().uploadGameLevelBlog(false);
//
// Counters belong to the main thread; the post runs on a worker and its
// answer is checked on the main thread. A lost report is not retried.
#pragma once

#include <cstdint>
#include <string>

#include "engine/io/Json.h"

// The install's fields that the gift and draw reports open with, in their
// key order.
struct BlogInstallFields {
    std::string device_id;
    int32_t classify = 0;
    std::string country;
    std::string platform;
    std::string version_code;
    std::string model_type;
    std::string appsflyer_id;
    int32_t ads_plan = -1;
    std::string language;
    std::string qid;
    int32_t level = 0;

    void WriteTo(engine::OrderedJson& row) const;
};

// The daily-login gift report, filled by the login reward popup.
struct DailyRewardStruct : BlogInstallFields {
    std::string reward_date;
    int32_t reward_day = 0;
    int32_t gift_id = 0;
    int32_t gift_type = 0;
    int32_t gift_num = 0;
    int32_t gift_time = 0;
    int32_t claim = 1;

    engine::OrderedJson ToJson() const;
};

// The prize-draw report, filled by the prize draw.
struct PrizeDrawBlogStruct : BlogInstallFields {
    int32_t flower = 0;
    int32_t coin = 0;
    int32_t finger = 0;
    int32_t gift_id = 0;
    int32_t gift_type = 0;
    int32_t gift_num = 0;
    int32_t gift_time = 0;
    int32_t claim = 1;
    int32_t duration_msec = 0;

    engine::OrderedJson ToJson() const;
};

class Blog {
public:
    static Blog& Instance();

    int level = 0;
    int attempt = 0;
    int hint = 0;
    int time = 0;
    int finger = 0;
    int notEnoughHint = 0;
    int shuffle = 0;
    float begintime = 0;
    float endtime = 0;
    float pressbegintime = 0;
    float pressendtime = 0;
    float last_start_time = 0;
    float last_pause_time = 0;
    int real_play_time = 0;
    int coin_left_begin = 0;
    int buy = 0;
    int buy_finger = 0;
    int extraword = 0;
    int show_reward = 0;
    int click_reward = 0;
    int show_inter = 0;
    int click_inter = 0;
    int collect_collection_2 = 0;
    int collect_collection_3 = 0;
    int earn_coin = 0;
    int flower_begin = 0;
    int flower_end = 0;
    int leveltype = 1;
    int hint_sale_off = 0;
    int finger_sale_off = 0;
    std::string order;
    std::string wrong_words;
    std::string word_order;

    static constexpr const char* PrefKey_FirstQuit = "firstquit";

    // Clears the counters of a level session (not the ad counters) and takes
    // the coin balance as the level's starting balance.
    void init();
    void ad_init();
    // real_play_time := last_pause_time − last_start_time, truncated.
    void updatePlayTime();
    static std::string getCountryCode();

    // The level report of the session: nothing for a replayed main level or
    // when no level is loaded; the counters are cleared after it is sent.
    void uploadGameLevelBlog(bool isDaily);
    void uploadDailyReward(const DailyRewardStruct& record);
    void uploadPrizeDraw(const PrizeDrawBlogStruct& record);
    // Records with the install's fields filled (device, user type, country,
    // platform, version, model, attribution id, ad plan override, language,
    // qid, highest level); the caller adds the gift.
    static DailyRewardStruct NewDailyRewardRecord();
    static PrizeDrawBlogStruct NewPrizeDrawRecord();

    // The level report of the session as posted, keys in the server's order.
    std::string GameLevelBlogText(bool isDaily) const;

    // An answer accepts a report when it holds both "ok" and "0".
    static bool IsAccepted(const std::string& answer);

private:
    enum class ReportKind { Level, DailyReward, PrizeDraw };
    static void PostHttpBlog(const std::string& path, ReportKind kind, const std::string& row);
    static void CheckAnswer(ReportKind kind, const std::string& answer);
};
