/*
 * Sends the game server's GET requests and turns their answers into observer notifications on the
 * main thread. AsyncGetWithWebRequest builds the URL and Send starts the GET; on the worker,
 * HandleAnswer parses the body and posts a closure through the shared inbox to the attached queue.
 * Attach has to come first, or the answers are dropped. A usable user id answer replaces uid and
 * starts five further requests. The prize draw takes its own path: a routine waits for the answer
 * while a timer runs, and the two coordinate through isWaitingDrawPrizeResult.
 */
#include "services/CourseHttpRequestHelper.h"

#include <memory>
#include <mutex>

#include "engine/core/Context.h"
#include "engine/core/Object.h"
#include "engine/io/ActionQueue.h"
#include "engine/io/Log.h"
#include "engine/io/Prefs.h"
#include "engine/io/Utf8.h"
#include "engine/platform/Device.h"
#include "engine/routine/Routine.h"
#include "services/ConfigJson.h"
#include "services/LogHelper.h"
#include "services/ServerUrl.h"
#include "services/SocialAppEvents.h"

// Workers post under the inbox's lock, so a queue is never used after it was
// detached. Main-thread code enqueues without it: the main thread is the only
// writer, and an action running under the queue's lock must never wait for
// the inbox while a worker holding the inbox waits for the queue.
class CourseHttpRequestHelper::Inbox {
public:
    void Set(engine::ActionQueue* queue) {
        std::lock_guard lock(m_mutex);
        m_queue = queue;
    }
    // Detaches only the queue that is named, so a late Detach of an old queue leaves a newer one
    // attached in the meantime untouched.
    void Clear(const engine::ActionQueue& queue) {
        std::lock_guard lock(m_mutex);
        if (m_queue == &queue) {
            m_queue = nullptr;
        }
    }
    void PostFromWorker(engine::ActionQueue::Action action) {
        std::lock_guard lock(m_mutex);
        Enqueue(std::move(action));
    }
    void PostFromMain(engine::ActionQueue::Action action) { Enqueue(std::move(action)); }

private:
    void Enqueue(engine::ActionQueue::Action action) {
        if (m_queue == nullptr) {
            engine::log::Debug("CourseHttpRequestHelper: no main-thread queue; answer dropped");
            return;
        }
        m_queue->Enqueue(std::move(action));
    }

    std::mutex m_mutex;
    engine::ActionQueue* m_queue = nullptr;
};

namespace {

using Helper = CourseHttpRequestHelper;
using TagMembers = std::optional<std::vector<std::pair<std::string, std::string>>>;

constexpr std::size_t kLoggedAnswerBytes = 512;

std::string Encoded(std::string_view value) {
    return engine::UrlEncode(value);
}

std::string DeviceId() {
    return Encoded(engine::platform::DeviceUniqueIdentifier());
}

std::string Version() {
    return Encoded(engine::platform::ApplicationVersion());
}

// Events raised before SocialAppEvents is initialized are dropped, not kept for later.
void LogAppEvent(const char* name) {
    SocialAppEvents& events = SocialAppEvents::Instance();
    if (events.IsInitialized()) {
        events.LogAppEvent(name, 0.0f);
    }
}

// Outside text in a log line: short answers whole, long ones by size only.
std::string ForLog(const std::string& body) {
    // The limit is inclusive: a body of 512 bytes is logged whole, one of 513 becomes "(513
    // bytes)".
    if (body.size() <= kLoggedAnswerBytes) {
        return body;
    }
    return "(" + std::to_string(body.size()) + " bytes)";
}

bool IsLevelSet(HttpRequestType type) {
    return type == HttpRequestType::GET_PROBLEMS || type == HttpRequestType::GET_DAILY_PROBLEMS;
}

// ---- answers, on the request's worker -----------------------------------------

using Post = std::function<void(engine::ActionQueue::Action)>;

// An empty data object counts as missing, so the handlers below need a single check for both
// cases.
std::optional<std::string> UsableData(const std::string& body) {
    auto data = ServerAnswer::ExtractData(body);
    if (!data || data->empty()) {
        return std::nullopt;
    }
    return data;
}

void HandleUserId(const std::string& body, const Post& post) {
    const auto data = UsableData(body);
    const auto user = data ? ServerAnswer::ParseUserId(*data) : std::nullopt;
    // Stopping here also stops the follow-up requests, since OnUserIdAnswer is what starts them.
    if (!user) {
        engine::log::Debug("user id answer without a usable data object");
        return;
    }
    // Parsed here to keep the work off the main thread. An empty tag and an unreadable one both
    // give nullopt; OnUserIdAnswer tells them apart by looking at whether user.tag is empty.
    TagMembers tag = user->tag.empty() ? std::nullopt : ServerAnswer::ParseTag(user->tag);
    post([user = *user, tag = std::move(tag)] { Helper::Instance().OnUserIdAnswer(user, tag); });
}

// The ad configuration and the ad unit table: their content, unescaped.
std::optional<std::string> AdsContent(const std::string& body) {
    const auto data = UsableData(body);
    const auto record = data ? ServerAnswer::ParseAdsData(*data) : std::nullopt;
    if (!record) {
        return std::nullopt;
    }
    return ServerAnswer::Unescape(record->content);
}

void HandleAdsConfig(const std::string& body, const Post& post) {
    auto content = AdsContent(body);
    if (!content) {
        post([] { Helper::Instance().onAdsConfigFailed.Notify(); });
        return;
    }
    post([text = std::move(*content)] {
        engine::log::Debug("ad configure:{}", ForLog(text));
        Helper::Instance().onAdsConfig.Notify(text);
    });
}

void HandleAdsIdTable(const std::string& body, const Post& post) {
    if (auto content = AdsContent(body)) {
        post([text = std::move(*content)] { Helper::Instance().onAdsIdTable.Notify(text); });
    }
}

void HandleLevelSet(const std::string& body, bool daily, const Post& post) {
    const auto data = UsableData(body);
    auto set = data ? ServerAnswer::ParseProblems(*data) : std::nullopt;
    if (!set) {
        engine::log::Debug("level set answer without a usable data object");
        return;
    }
    // Unescaped before the blank test below, so the test sees the same text that the receivers
    // would get.
    set->content = ServerAnswer::Unescape(std::move(set->content));
    // Its qid is not kept either, so the server sends a set again.
    if (ConfigJson::IsBlank(set->content)) {
        engine::log::Debug("level set answer without content");
        return;
    }
    post([set = std::move(*set), daily] { Helper::Instance().OnLevelSetAnswer(set, daily); });
}

void HandleWheelTable(const std::string& body, const Post& post) {
    if (auto table = ServerAnswer::ParseWheelTable(body)) {
        post([table = std::move(*table)] { Helper::Instance().onWheelTable.Notify(table); });
    }
}

// The data member counts as seconds only when ret is 0; any other ret leaves the observers without
// a call.
void HandleDrawTime(const std::string& body, const Post& post) {
    const auto answer = ServerAnswer::ParseNewData(body);
    if (answer && answer->ret == 0) {
        post([seconds = answer->data] { Helper::Instance().onPrizeDrawTime.Notify(seconds); });
    }
}

void HandleAnswer(HttpRequestType type, const std::string& body, const Post& post) {
    switch (type) {
        case HttpRequestType::USER_ID:
            return HandleUserId(body, post);
        case HttpRequestType::AD_NEW_CONFIGURE:
            return HandleAdsConfig(body, post);
        case HttpRequestType::AD_ID_CONFIGURE:
            return HandleAdsIdTable(body, post);
        case HttpRequestType::GET_PROBLEMS:
        case HttpRequestType::GET_DAILY_PROBLEMS:
            return HandleLevelSet(body, type == HttpRequestType::GET_DAILY_PROBLEMS, post);
        case HttpRequestType::PRIZE_DRAW_CONFIG:
            return HandleWheelTable(body, post);
        case HttpRequestType::PRIZE_DRAW_TIME:
            return HandleDrawTime(body, post);
        // Neither type arrives here: BuildUrl gives AD_CONFIGURE no URL, and DO_PRIZE_DRAW is
        // answered in DrawRoutine. They are listed so that the switch names every request type.
        case HttpRequestType::AD_CONFIGURE:
        case HttpRequestType::DO_PRIZE_DRAW:
            return;
    }
}

// ---- the draw, on the main thread --------------------------------------------------

// The draw's answer, written by the request's worker and read by the routine.
struct DrawExchange {
    std::mutex mutex;
    bool done = false;
    engine::HttpResponse response;
};

// Joins the code to the common prefix, so "NO_NET" is reported as "PRIZE_DRAW_FAILED_NO_NET". The
// observers run when the queue runs the action, not inside this call.
void ReportDrawFailure(const Post& post, const char* code) {
    post([failure = std::string(LogHelper::PRIZE_DRAW_FAILED) + "_" + code] {
        Helper::Instance().onPrizeDrawFailed.Notify();
        LogHelper::LogFabricEvent(LogHelper::EVENT_PRIZEDRAW, LogHelper::EVENT_PRIZEDRAW, failure);
    });
}

void HandleDrawAnswer(const engine::HttpResponse& response, const Post& post) {
    // NO_NET covers a failed request as well as a successful one with an empty body. NO_DATA below
    // means a body that could not be parsed, and WRONG_RET a parsed one with a nonzero ret.
    if (!response.Ok() || response.body.empty()) {
        return ReportDrawFailure(post, "NO_NET");
    }
    engine::log::Debug("get draw result txt- {}", ForLog(response.body));
    const auto answer = ServerAnswer::ParseNewData(response.body);
    if (!answer) {
        return ReportDrawFailure(post, "NO_DATA");
    }
    if (answer->ret != 0) {
        return ReportDrawFailure(post, "WRONG_RET");
    }
    post([won = answer->data] {
        Helper::Instance().onPrizeDrawResult.Notify(won);
        LogHelper::LogFabricEvent(LogHelper::EVENT_PRIZEDRAW, LogHelper::EVENT_PRIZEDRAW,
                                  LogHelper::PRIZE_DRAW_SUCCESS);
    });
}

// The parameters are taken by value because the coroutine outlives the call that starts it;
// references could dangle after the first suspension.
engine::Routine DrawRoutine(std::string url, engine::HttpSettings settings, Post post) {
    // Shared between the routine and the worker's callback, so whichever finishes last still has a
    // valid object to use.
    auto exchange = std::make_shared<DrawExchange>();
    // Without an address the exchange is marked done at once with an empty body, so the draw ends
    // through the normal path as NO_NET instead of waiting for the timer.
    if (url.empty()) {
        exchange->response.error = "no server address set";
        exchange->done = true;
    } else {
        engine::HttpClient(settings).Get(url, [exchange](engine::HttpResponse response) {
            std::lock_guard lock(exchange->mutex);
            exchange->response = std::move(response);
            exchange->done = true;
        });
    }
    // A named awaiter: a temporary one holding a capturing lambda is
    // destroyed twice by this compiler's coroutines.
    engine::WaitUntil answered{[exchange] {
        std::lock_guard lock(exchange->mutex);
        return exchange->done;
    }};
    co_await answered;
    Helper& helper = Helper::Instance();
    // A cleared flag means the time-out was reported first. The late answer is still handled, one
    // frame later, so a draw can notify a failure and then its result.
    if (!helper.isWaitingDrawPrizeResult) {
        co_await engine::NextFrame{};
    }
    // Cleared before the answer is handled, so that the timer, when it fires later, finds nothing
    // to report.
    helper.isWaitingDrawPrizeResult = false;
    engine::log::Debug("get draw result- ");
    std::lock_guard lock(exchange->mutex);
    HandleDrawAnswer(exchange->response, post);
}

}  // namespace

CourseHttpRequestHelper::CourseHttpRequestHelper() : m_inbox(std::make_shared<Inbox>()) {
    // Restores the identity saved by an earlier run, which lets level sets be requested before the
    // server has answered USER_ID in this one.
    uid.utype = engine::Prefs().GetInt("usertype", 0);
    uid.user_id = engine::Prefs().GetString("user_id");
    m_http.connectTimeout = kConnectTimeout;
    m_http.totalTimeout = kRequestTimeout;
}

CourseHttpRequestHelper::~CourseHttpRequestHelper() {
    // Workers still running hold their own reference to the inbox. Emptying it makes them drop
    // their answers instead of posting actions that would call Instance() later.
    m_inbox->Set(nullptr);
}

CourseHttpRequestHelper& CourseHttpRequestHelper::Instance() {
    // The factory lambda is written inside a member function because the constructor is private.
    return engine::Context::Current().Get<CourseHttpRequestHelper>(
        [] { return std::unique_ptr<CourseHttpRequestHelper>(new CourseHttpRequestHelper()); });
}

std::string CourseHttpRequestHelper::RequestURL() {
    return ServerUrl::Get();
}

void CourseHttpRequestHelper::Attach(engine::Object& host, engine::ActionQueue& queue) {
    // Kept as a handle, not a pointer, so DoPrizeDraw can find out that the host is gone.
    m_host = engine::Handle<engine::Object>(&host);
    m_inbox->Set(&queue);
}

void CourseHttpRequestHelper::Detach(const engine::ActionQueue& queue) {
    m_inbox->Clear(queue);
}

std::function<void(std::function<void()>)> CourseHttpRequestHelper::WorkerPoster() const {
    // Captures the inbox and not this, which is why the poster may outlive the client.
    return [inbox = m_inbox](std::function<void()> action) {
        inbox->PostFromWorker(std::move(action));
    };
}

void CourseHttpRequestHelper::SetRequestTimeout(std::chrono::milliseconds timeout) {
    // The connect limit can only shrink, while the total is replaced: 500 ms sets both to 500, but
    // 15000 ms leaves the initial connect limit at 10000 and sets the total to 15000.
    m_http.connectTimeout = std::min(m_http.connectTimeout, timeout);
    m_http.totalTimeout = timeout;
}

std::string CourseHttpRequestHelper::BuildUrl(HttpRequestType type) const {
    const std::string base = RequestURL();
    if (base.empty()) {
        return {};
    }
    const std::string user = Encoded(uid.user_id);
    const int32_t language = getLanguageIndex ? getLanguageIndex() : 22;
    const std::string level = std::to_string(getMaxLevel ? getMaxLevel() : 1);
    // Reads the id of the last set kept for this language, "0" when there is none. The key must
    // match the one written by OnLevelSetAnswer: prefix plus language number, for instance
    // "qidlang22".
    const auto storedQid = [language](const char* prefix) {
        return Encoded(engine::Prefs().GetString(prefix + std::to_string(language), "0"));
    };
    switch (type) {
        case HttpRequestType::AD_NEW_CONFIGURE: {
            const std::string country = engine::utf8::ToLower(engine::Prefs().GetString("country"));
            std::string languageName =
                engine::utf8::ToLower(engine::Prefs().GetString("Languages"));
            // The desktop has no host activity to ask for its language.
            if (languageName.find_first_not_of(" \t\r\n") == std::string::npos) {
                languageName = "en";
            }
            return base + "wordgame/getconfig?os=android" + "&uid=" + user +
                   "&device_id=" + DeviceId() + "&version=" + Version() +
                   "&type=1&ctype=" + std::to_string(CONFIG_CTYPE) +
                   "&country=" + Encoded(country) + "&language=" + Encoded(languageName);
        }
        case HttpRequestType::AD_ID_CONFIGURE:
            return base + "wordgame/getconfig?os=android" + "&uid=" + user +
                   "&device_id=" + DeviceId() + "&version=" + Version() + "&type=0&ctype=6";
        // Carries no uid, since this is the request that obtains it.
        case HttpRequestType::USER_ID:
            return base + "wordgame/insertrow?os=2" + "&device_id=" + DeviceId() +
                   "&version=" + Version();
        case HttpRequestType::GET_PROBLEMS:
            return base + "wordgame/querytable?uid=" + user + "&device_id=" + DeviceId() +
                   "&level=" + level + "&language=" + std::to_string(language) +
                   "&qid=" + storedQid(PrefKey_QidLang);
        case HttpRequestType::GET_DAILY_PROBLEMS:
            return base + "wordgame/getquestion?uid=" + user + "&device_id=" + DeviceId() +
                   "&level=" + level + "&language=" + std::to_string(language) +
                   "&qid=" + storedQid(PrefKey_DailyQID);
        case HttpRequestType::PRIZE_DRAW_CONFIG:
            return base + "wordgame/lottery/list";
        case HttpRequestType::DO_PRIZE_DRAW:
            return base + "wordgame/lottery/order_get" + "?user_id=" + user +
                   "&device_id=" + DeviceId();
        case HttpRequestType::PRIZE_DRAW_TIME:
            return base + "wordgame/lottery/time" + "?user_id=" + user + "&device_id=" + DeviceId();
        // The empty URL makes AsyncGetWithWebRequest send nothing.
        case HttpRequestType::AD_CONFIGURE:
            return {};
    }
    return {};
}

void CourseHttpRequestHelper::AsyncGetWithWebRequest(HttpRequestType type) {
    // Branches off before any URL is built: the draw needs the host, the waiting flag and the
    // timer, which Send knows nothing about.
    if (type == HttpRequestType::DO_PRIZE_DRAW) {
        DoPrizeDraw();
        return;
    }
    if (IsLevelSet(type) && uid.user_id.empty()) {
        engine::log::Debug("CourseHttpRequestHelper: request {} not sent: no user id yet",
                           static_cast<int32_t>(type));
        return;
    }
    std::string url = BuildUrl(type);
    if (url.empty()) {
        engine::log::Debug("CourseHttpRequestHelper: request {} not sent: no server address",
                           static_cast<int32_t>(type));
        return;
    }
    // The event that follows marks a request as started; its success is logged separately in
    // OnLevelSetAnswer.
    Send(type, std::move(url));
    if (type == HttpRequestType::GET_PROBLEMS) {
        LogAppEvent("getproblem");
    } else if (type == HttpRequestType::GET_DAILY_PROBLEMS) {
        LogAppEvent("getdailyproblem");
    }
}

void CourseHttpRequestHelper::Send(HttpRequestType type, std::string url) const {
    engine::HttpSettings settings = m_http;
    // The cap is set on a copy, so m_http keeps its shared settings. Level sets get 4 << 20 =
    // 4194304 bytes, other answers 256 << 10 = 262144.
    settings.maxBodyBytes = IsLevelSet(type) ? kMaxLevelSetBytes : kMaxAnswerBytes;
    // The callback runs on a worker and may outlive this object, so it captures the inbox and the
    // type but never this.
    engine::HttpClient(settings).Get(
        std::move(url), [inbox = m_inbox, type](engine::HttpResponse response) {
            if (!response.Ok()) {
                engine::log::Debug("CourseHttpRequestHelper: request {} failed: {} {}",
                                   static_cast<int32_t>(type), response.status, response.error);
                return;
            }
            // Capturing inbox by reference is enough here, because the handlers call post before
            // HandleAnswer returns and do not store it.
            HandleAnswer(type, response.body, [&inbox](engine::ActionQueue::Action action) {
                inbox->PostFromWorker(std::move(action));
            });
        });
}

void CourseHttpRequestHelper::OnUserIdAnswer(const UserIDStruct& answer, const TagMembers& tag) {
    // Must come before the requests at the end, whose URLs take the user id from uid.
    uid = answer;
    // A type of 0 changes uid for this run but is not saved, so the previously stored identity is
    // what the next start reads.
    if (uid.utype != 0) {
        engine::Prefs().SetInt("usertype", uid.utype);
        engine::Prefs().SetString("user_id", uid.user_id);
        engine::Prefs().Save();
    }
    if (!uid.tag.empty()) {
        // With a nonempty tag text, a missing list means that parsing it failed on the worker.
        if (tag) {
            for (const auto& [name, value] : *tag) {
                LogHelper::SetUserProperty(name, value);
            }
        } else {
            LogHelper::LogCrashMessage("tag deserialize faild!");
        }
    }
    // The plan follows the parity of the user type: 3 notifies true, 2 notifies false.
    onAdsPlan.Notify(uid.utype % 2 != 0);
    for (const HttpRequestType next :
         {HttpRequestType::AD_NEW_CONFIGURE, HttpRequestType::GET_PROBLEMS,
          HttpRequestType::GET_DAILY_PROBLEMS, HttpRequestType::PRIZE_DRAW_CONFIG,
          HttpRequestType::PRIZE_DRAW_TIME}) {
        AsyncGetWithWebRequest(next);
    }
}

void CourseHttpRequestHelper::OnLevelSetAnswer(const ProblemsConfigureStruct& answer, bool daily) {
    const char* prefix = daily ? PrefKey_DailyQID : PrefKey_QidLang;
    // Filed under the language of the answer, not the current one, because the player may have
    // switched while the request was running. A daily set for language 22 is stored under
    // "PrefKey_DailyQID22".
    engine::Prefs().SetString(prefix + std::to_string(answer.language), answer.qid);
    engine::Prefs().Save();
    LogAppEvent(daily ? "getdailyproblem_success" : "getproblem_success");
    onLevelSet.Notify(answer.content, ServerAnswer::LevelLanguageName(answer.language), daily);
}

void CourseHttpRequestHelper::DoPrizeDraw() {
    engine::Object* host = m_host.Get();
    if (host == nullptr) {
        engine::log::Debug("CourseHttpRequestHelper: no host for the draw yet");
        return;
    }
    LogHelper::LogFabricEvent(LogHelper::EVENT_PRIZEDRAW, LogHelper::EVENT_PRIZEDRAW,
                              LogHelper::PRIZE_DRAW_CLICK);
    // Set before the routine starts, because the routine reads and clears it.
    isWaitingDrawPrizeResult = true;
    engine::HttpSettings settings = m_http;
    settings.maxBodyBytes = kMaxAnswerBytes;
    host->StartRoutine(DrawRoutine(BuildUrl(HttpRequestType::DO_PRIZE_DRAW), settings,
                                   [inbox = m_inbox](engine::ActionQueue::Action action) {
                                       // The routine runs on the main thread, so its actions are
                                       // enqueued without taking the inbox's lock.
                                       inbox->PostFromMain(std::move(action));
                                   }));
    // Fires after 10 seconds, well inside the default 20 second request limit, and is not
    // cancelled by an answer; OnDrawTimeout checks the flag instead.
    host->Invoke([] { Instance().OnDrawTimeout(); }, kDrawTimeoutSeconds);
}

void CourseHttpRequestHelper::OnDrawTimeout() {
    engine::log::Debug("get draw result- time out");
    if (!isWaitingDrawPrizeResult) {
        return;
    }
    // Tells the routine that the failure has been reported; the request itself keeps running.
    isWaitingDrawPrizeResult = false;
    ReportDrawFailure(
        [this](engine::ActionQueue::Action action) { m_inbox->PostFromMain(std::move(action)); },
        "TIMEOUT");
}
