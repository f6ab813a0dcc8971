#include "puzzle/Blog.h"

#include <memory>

#include "engine/core/Context.h"
#include "engine/io/Log.h"
#include "puzzle/GameLevelController.h"

namespace {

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

}  // namespace

Blog& Blog::Instance() {
    return engine::Context::Current().Get<Blog>();
}

void Blog::init() {
    level = attempt = hint = time = finger = notEnoughHint = shuffle = 0;
    begintime = endtime = pressbegintime = pressendtime = 0;
    last_start_time = last_pause_time = 0;
    real_play_time = 0;
    buy = buy_finger = extraword = 0;
    collect_collection_2 = collect_collection_3 = earn_coin = 0;
    flower_begin = flower_end = 0;
    leveltype = 1;
    order.clear();
    wrong_words.clear();
    word_order.clear();
}

void Blog::uploadGameLevelBlog(bool isDaily) {
    const GameLevelController& session = GameLevelController::Instance();
    level = GameLevelController::getCurLevel(false);
    word_order = Joined(session.wordOrder);
    engine::log::Debug("level report of level {} (daily {}) not sent: no server client; words {}",
                       level, isDaily, word_order);
    init();
}

void Blog::uploadDailyReward(const DailyRewardStruct& record) {
    engine::log::Debug("daily reward report of day {} not sent: no server client",
                       record.reward_day);
}

void Blog::uploadPrizeDraw(const PrizeDrawBlogStruct& record) {
    engine::log::Debug("prize draw report of gift {} not sent: no server client", record.gift_id);
}
