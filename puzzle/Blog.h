// The play report of the level being played: counters that the session, the
// board, the wheel and the swipe input update while a level runs. The report
// is not yet posted to the server (the server client is not built).
//
//   Blog::Instance().attempt += 1;
//   Blog::Instance().uploadGameLevelBlog(false);
//
// Main thread only.
#pragma once

#include <string>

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
};
