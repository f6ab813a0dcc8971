// The client of the game server: registers the install and obtains the user
// id, fetches the ad configuration and the ad unit table, fresh main and
// daily level sets for the current level language, the wheel table, the
// draw and the wait until the next free draw. Every request is a GET with
// its values URL-encoded into the query; the server's base URL is the
// setting of ServerUrl (none set: no request is made).
//
//   CourseHttpRequestHelper::Instance().Attach(managerObject, managerQueue);   // start-up
//   CourseHttpRequestHelper::Instance().AsyncGetWithWebRequest(HttpRequestType::USER_ID);
//
// Answers are read on the request's worker: at most a size limit of body,
// then the `data` object, the unescaping and the record parsing (the
// functions of ServerAnswer), so no frame waits for a large answer. What
// they change is handed to the main thread through the attached action
// queue and reaches the layers above through the observer lists below. GETs
// end after kRequestTimeout, so a stalled server never holds one forever.
// The draw runs as a routine with a one-shot timer on the attached host.
// Main thread only; the workers touch nothing but the shared inbox.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/ObserverList.h"
#include "engine/io/Http.h"
#include "services/ServerAnswer.h"
#include "services/TurnableConfig.h"

namespace engine {
class ActionQueue;
class Object;
}  // namespace engine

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

class CourseHttpRequestHelper {
public:
    static constexpr int32_t CONFIG_CTYPE_RELEASE = 2;
    static constexpr int32_t CONFIG_CTYPE_DEBUG = 11;
    static constexpr int32_t CONFIG_CTYPE = CONFIG_CTYPE_RELEASE;
    static constexpr const char* PrefKey_DailyQID = "PrefKey_DailyQID";
    static constexpr const char* PrefKey_QidLang = "qidlang";
    static constexpr float kDrawTimeoutSeconds = 10.0f;
    // Long enough for a draw answered after its own time-out to arrive.
    static constexpr std::chrono::milliseconds kRequestTimeout{20000};
    static constexpr std::chrono::milliseconds kConnectTimeout{10000};
    // A level set is about 1.5 MB; every other answer is a few KB.
    static constexpr std::size_t kMaxLevelSetBytes = 4u << 20;
    static constexpr std::size_t kMaxAnswerBytes = 256u << 10;

    static CourseHttpRequestHelper& Instance();
    ~CourseHttpRequestHelper();

    // The base URL ending in "/", or "" when none is set.
    static std::string RequestURL();

    UserIDStruct uid;
    bool isWaitingDrawPrizeResult = false;

    // What the requests send about the player, which the layers above know;
    // the start-up connects them (unconnected: level 1, English).
    std::function<int32_t()> getMaxLevel;
    std::function<int32_t()> getLanguageIndex;

    // What the answers hand to the layers above, always on the main thread;
    // the game's start-up connects the receivers the names say.
    // USER_ID answered → AdsManager.Init(plan A when true, else plan B),
    // which asks for the ad unit table (AD_ID_CONFIGURE)
    engine::ObserverList<bool> onAdsPlan;
    // AD_NEW_CONFIGURE → AdsManager.OnLoadDataSuccess(unescaped configuration)
    engine::ObserverList<const std::string&> onAdsConfig;
    // AD_NEW_CONFIGURE without a usable answer → AdsManager.OnLoadDataFaild()
    engine::ObserverList<> onAdsConfigFailed;
    // AD_ID_CONFIGURE → JsonManager.LoadAdsIdConfig(unescaped table)
    engine::ObserverList<const std::string&> onAdsIdTable;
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

    // The main-thread queue that answers are handed to, and the object that
    // hosts the draw's routine and timer. Detach when the queue goes away.
    void Attach(engine::Object& host, engine::ActionQueue& queue);
    void Detach(const engine::ActionQueue& queue);

    // Builds and starts one request; nothing without a base URL, and the
    // level sets nothing without a user id.
    void AsyncGetWithWebRequest(HttpRequestType type);
    // The request's URL with every inserted value URL-encoded; "" for a type
    // that sends nothing.
    std::string BuildUrl(HttpRequestType type) const;

    // Hands an action from a worker to the main thread through the attached
    // queue (the play reports' answers use it too). The poster stays safe to
    // call after the queue or this client is gone: it then drops the action.
    std::function<void(std::function<void()>)> WorkerPoster() const;
    // The time-outs every request of the game server gets.
    const engine::HttpSettings& RequestSettings() const { return m_http; }

    // Shorter time-outs for tests of a stalled server.
    void SetRequestTimeout(std::chrono::milliseconds timeout);

    // The main-thread halves of the answers.
    void OnUserIdAnswer(const UserIDStruct& answer,
                        const std::optional<std::vector<std::pair<std::string, std::string>>>& tag);
    void OnLevelSetAnswer(const ProblemsConfigureStruct& answer, bool daily);

private:
    // Hands an action to the main thread; dropped, with a debug line, when
    // no queue is attached. Any thread.
    class Inbox;

    CourseHttpRequestHelper();

    void Send(HttpRequestType type, std::string url) const;
    void DoPrizeDraw();
    void OnDrawTimeout();

    std::shared_ptr<Inbox> m_inbox;
    engine::Handle<engine::Object> m_host;
    engine::HttpSettings m_http;
};
