// The play report of the level being played: counters that the session, the
// board, the wheel and the swipe input update while a level runs. The report
// is not yet posted to the server (the server client is not built).
//
//   Blog::Instance().attempt += 1;
//   Blog::Instance().uploadGameLevelBlog(false);
//
// Main thread only.
#pragma once

#include <cstdint>
#include <string>

// The daily-login gift report, filled by the login reward popup.
struct DailyRewardStruct {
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
    std::string reward_date;
    int32_t reward_day = 0;
    int32_t gift_id = 0;
    int32_t gift_type = 0;
    int32_t gift_num = 0;
    int32_t gift_time = 0;
    int32_t claim = 1;
};

// The prize-draw report, filled by the prize draw.
struct PrizeDrawBlogStruct {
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
    int32_t flower = 0;
    int32_t coin = 0;
    int32_t finger = 0;
    int32_t gift_id = 0;
    int32_t gift_type = 0;
    int32_t gift_num = 0;
    int32_t gift_time = 0;
    int32_t claim = 1;
    int32_t duration_msec = 0;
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
    std::string order;
    std::string wrong_words;
    std::string word_order;

    // Clears the counters of a level session.
    void init();
    // Fills level and word order from the session and clears the counters;
    // the post itself waits for the server client.
    void uploadGameLevelBlog(bool isDaily);
    // Post the record once the server client posts reports.
    void uploadDailyReward(const DailyRewardStruct& record);
    void uploadPrizeDraw(const PrizeDrawBlogStruct& record);
};
