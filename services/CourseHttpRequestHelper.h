// The client of the game server. Only the part the configuration loader
// needs exists so far: the user record restored from the preference store and
// the request entry point, which does not yet reach a server.
//
//   CourseHttpRequestHelper::Instance().AsyncGetWithWebRequest(HttpRequestType::USER_ID);
//
// Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/ObserverList.h"
#include "services/TurnableConfig.h"

enum class HttpRequestType : int32_t {
    AD_CONFIGURE = 0,
    AD_NEW_CONFIGURE = 1,
    AD_ID_CONFIGURE = 2,
    USER_ID = 4,
    GET_PROBLEMS = 5,
    GET_DAILY_PROBLEMS = 6,
    PRIZE_DRAW_CONFIG = 7,
    DO_PRIZE_DRAW = 8,
    PRIZE_DRAW_TIME = 9,
};

struct UserIDStruct {
    std::string user_id;
    int32_t utype = 0;  // its parity selects the ad plan
    std::string tag;
};

class CourseHttpRequestHelper {
public:
    static CourseHttpRequestHelper& Instance();

    UserIDStruct uid;
    bool isWaitingDrawPrizeResult = false;

    // What the answers hand to the layers above, always on the main thread;
    // the game's start-up connects the receivers the names say.
    // PRIZE_DRAW_CONFIG → PrizeDrawDataManager.onLoadConfigSuccess(config)
    engine::ObserverList<const TurnableConfig&> onWheelTable;
    // PRIZE_DRAW_TIME → PrizeDrawController.onPrizeDrawTimeRequested(seconds)
    engine::ObserverList<int32_t> onPrizeDrawTime;
    // DO_PRIZE_DRAW accepted → PrizeDrawController.onRequestSuccess(id of the won entry)
    engine::ObserverList<int32_t> onPrizeDrawResult;
    // DO_PRIZE_DRAW failed or timed out → PrizeDrawController.onRequestFailed()
    engine::ObserverList<> onPrizeDrawFailed;
    // GET_PROBLEMS / GET_DAILY_PROBLEMS → DictionaryManager.DecideUseWhichDictionary(
    // unescaped set text, level-language name, daily)
    engine::ObserverList<const std::string&, const std::string&, bool> onLevelSet;

    // Logs that the request was not sent: the server exchange is not built yet.
    void AsyncGetWithWebRequest(HttpRequestType type);

private:
    CourseHttpRequestHelper();
};
