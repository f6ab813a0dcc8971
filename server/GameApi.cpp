/*
 * Answers the game's requests as coroutines. Handle picks the route; the content routes reply from
 * the cache's snapshot, while the user and draw routes hand their storage calls to the pool
 * through Offload and suspend until the result is there. A report is answered "ok" only once the
 * committer has called it durable. Parameters are checked before storage or a rate limiter is
 * touched, and bad ones end in a 400. An unknown user, a wait or a missing prize table goes out as
 * status 200 with a nonzero ret, because the game reads these from the body.
 */
#include "server/GameApi.h"

#include <sys/random.h>

#include <chrono>
#include <memory>

#include <boost/asio/post.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <nlohmann/json.hpp>

#include "server/Answer.h"
#include "server/Offload.h"
#include "server/Params.h"
#include "server/Records.h"

namespace asio = boost::asio;

int64_t SystemNowUs() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

namespace {

constexpr std::size_t kDeviceChars = 128;
constexpr std::size_t kUserChars = 64;
constexpr std::size_t kShortChars = 32;
constexpr std::size_t kPlaceChars = 64;
constexpr int64_t kMaxLevel = 100'000'000;
// Answers to the draw that the game reads from `ret`.
constexpr int kRetUnknownUser = 1;
constexpr int kRetMustWait = 2;
constexpr int kRetNoPrize = 3;

ApiResponse Reply(int status, std::string body) {
    return {status, std::make_shared<const std::string>(std::move(body))};
}

ApiResponse BadRequest(const std::string& message) {
    return Reply(400, Answer::Refusal(400, message));
}

void RandomBytes(void* out, std::size_t size) {
    auto* bytes = static_cast<unsigned char*>(out);
    std::size_t filled = 0;
    // getrandom may return fewer bytes than asked, or -1 when a signal interrupts it, so the loop
    // goes on until the buffer is full.
    while (filled < size) {
        const ssize_t n = ::getrandom(bytes + filled, size - filled, 0);
        if (n > 0) {
            filled += static_cast<std::size_t>(n);
        }
    }
}

// Sixteen random bytes written as 32 lowercase hex digits, which fits kUserChars when the game
// sends the id back.
std::string RandomUserId() {
    unsigned char bytes[16];
    RandomBytes(bytes, sizeof bytes);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id;
    for (unsigned char b : bytes) {
        id.push_back(kHex[b >> 4]);
        id.push_back(kHex[b & 0xF]);
    }
    return id;
}

// One generator per thread, so draws need no lock; the seed comes from the kernel when a thread
// first calls this.
std::mt19937_64& ThreadRng() {
    thread_local std::mt19937_64 rng = [] {
        uint64_t seed = 0;
        RandomBytes(&seed, sizeof seed);
        return std::mt19937_64(seed);
    }();
    return rng;
}

std::string Lower(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

// Nesting depth of a JSON text, counting brackets outside strings.
std::size_t JsonDepth(std::string_view text) {
    std::size_t depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            deepest = std::max(deepest, ++depth);
        } else if ((c == '}' || c == ']') && depth > 0) {
            // The depth > 0 test keeps a stray closing bracket from wrapping the unsigned count.
            --depth;
        }
    }
    return deepest;
}

// The outcome of a report's commit, delivered to the awaiting coroutine.
enum class Commit { durable, failed, queueFull };

// Suspends the calling coroutine until the committer reports on the record. The handler must run
// exactly once: either Submit takes the record and calls back, or it returns false and the second
// post resumes with queueFull. This relies on Submit not calling back when it returns false.
auto AwaitCommit(ReportCommitter& committer, ReportRecord record) {
    return asio::async_initiate<const asio::use_awaitable_t<>&, void(Commit)>(
        [&committer](auto handler, ReportRecord r) {
            using Handler = decltype(handler);
            // The guard keeps the coroutine's execution context from running out of work while the
            // commit is pending; it is made before the handler is moved from.
            auto home = asio::make_work_guard(asio::get_associated_executor(handler));
            // The use_awaitable handler can only be moved, so a shared pointer holds it and the
            // lambdas below stay copyable.
            auto shared = std::make_shared<std::pair<Handler, decltype(home)>>(std::move(handler),
                                                                               std::move(home));
            const bool queued = committer.Submit(std::move(r), [shared](bool durable) {
                // Posting resumes the coroutine on its own executor and not on the thread that ran
                // the callback.
                asio::post(shared->second.get_executor(), [shared, durable]() mutable {
                    shared->first(durable ? Commit::durable : Commit::failed);
                });
            });
            if (!queued) {
                asio::post(shared->second.get_executor(),
                           [shared]() mutable { shared->first(Commit::queueFull); });
            }
        },
        asio::use_awaitable, std::move(record));
}

}  // namespace

GameApi::GameApi(Storage& storage, ContentCache& cache, ReportCommitter& committer,
                 asio::thread_pool& pool, ApiLimits limits, Clock clock)
    : m_storage(storage),
      m_cache(cache),
      m_committer(committer),
      m_pool(pool),
      m_limits(limits),
      m_clock(std::move(clock)),
      m_reportLimiter(limits.reportsPerSecond, limits.reportBurst),
      m_drawLimiter(limits.drawsPerSecond, limits.drawBurst),
      m_instanceSeq([] {
          uint32_t r = 0;
          RandomBytes(&r, sizeof r);
          // Thirty random bits above 32 zero bits: separate starts are unlikely to share a range
          // for m_nextSeq to count in, and the base stays below 2^62, so it is never negative.
          return static_cast<int64_t>(r & 0x3FFFFFFF) << 32;
      }()) {}

// Takes the request by value: the awaited routes hold a reference to it, and this frame keeps it
// alive until they finish.
asio::awaitable<ApiResponse> GameApi::Handle(ApiRequest request) {
    const std::string& path = request.path;
    if (request.isPost) {
        for (auto kind : {ReportKind::gamelog, ReportKind::dailyreward, ReportKind::lotterylog}) {
            if (path == std::string("/wordgame/") + ReportKindName(kind)) {
                co_return co_await Report(request, kind);
            }
        }
        co_return Reply(404, Answer::Refusal(404, "no such route"));
    }
    if (path == "/wordgame/getconfig") {
        co_return GetConfig(request);
    }
    if (path == "/wordgame/querytable") {
        co_return LevelSet(request, LevelKind::main);
    }
    if (path == "/wordgame/getquestion") {
        co_return LevelSet(request, LevelKind::daily);
    }
    if (path == "/wordgame/lottery/list") {
        co_return ApiResponse{200, m_cache.Current().WheelBody()};
    }
    if (path == "/healthz") {
        co_return Reply(200, Answer::Ok());
    }
    if (path == "/wordgame/insertrow") {
        co_return co_await InsertRow(request);
    }
    if (path == "/wordgame/lottery/order_get") {
        co_return co_await Draw(request);
    }
    if (path == "/wordgame/lottery/time") {
        co_return co_await DrawTime(request);
    }
    co_return Reply(404, Answer::Refusal(404, "no such route"));
}

ApiResponse GameApi::GetConfig(const ApiRequest& request) const {
    Params p(request.query);
    p.Text("os", kShortChars);
    p.OptionalText("uid", kUserChars);
    p.Text("device_id", kDeviceChars);
    p.Text("version", kShortChars);
    const int64_t type = p.Int("type", 0, 1);
    const int64_t ctype = p.Int("ctype", 0, 1'000'000);
    // The lookup in AdsBody is exact, so "DE" and "de" must be brought to one form here.
    const std::string country = Lower(p.OptionalText("country", kPlaceChars));
    const std::string language = Lower(p.OptionalText("language", kShortChars));
    // Type 0 asks for the ad unit table and is accepted with ctype 6 alone; type 1 takes any ctype
    // in range and lets AdsBody fall back.
    if (p.Error().empty() && type == 0 && ctype != 6) {
        p.Fail("invalid parameter: ctype");
    }
    if (!p.Error().empty()) {
        return BadRequest(p.Error());
    }
    const auto& content = m_cache.Current();
    if (type == 0) {
        return {200, content.AdUnitsBody()};
    }
    return {200, content.AdsBody(static_cast<int32_t>(ctype), country, language)};
}

ApiResponse GameApi::LevelSet(const ApiRequest& request, LevelKind kind) const {
    Params p(request.query);
    p.Text("uid", kUserChars);
    p.Text("device_id", kDeviceChars);
    p.Int("level", 0, kMaxLevel);
    const int64_t language = p.Int("language", 0, 1000);
    const std::string qid = p.Text("qid", kShortChars);
    if (p.Error().empty() && !Records::IsLanguageIndex(language)) {
        p.Fail("invalid parameter: language");
    }
    if (!p.Error().empty()) {
        return BadRequest(p.Error());
    }
    const CachedLevelSet* set = m_cache.Current().LevelSet(static_cast<int32_t>(language), kind);
    // Nothing newer than what the client holds: no `data`, so it keeps its cache.
    if (!set || set->qid == qid) {
        static const Body kUnchanged = std::make_shared<const std::string>(Answer::Ok());
        return {200, kUnchanged};
    }
    // The test is for a different qid, not a higher one, so a client holding a later set than the
    // cached one also gets the cached set.
    return {200, set->body};
}

asio::awaitable<ApiResponse> GameApi::InsertRow(const ApiRequest& request) {
    Params p(request.query);
    const std::string os = p.Text("os", kShortChars);
    const std::string device = p.Text("device_id", kDeviceChars);
    p.Text("version", kShortChars);
    if (!p.Error().empty()) {
        co_return BadRequest(p.Error());
    }
    // Odd and even types split the players between the two ad plans.
    uint8_t bit = 0;
    RandomBytes(&bit, 1);
    // utype becomes 3 or 4. A candidate is drawn up on each call, but the answer uses the record
    // storage returns, which for a known device need not be the candidate.
    const UserRecord candidate{RandomUserId(), device, 3 + (bit & 1)};
    const UserRecord user =
        co_await Offload(m_pool, [&] { return m_storage.InsertOrGetUser(candidate); });
    const nlohmann::json tag = {{"utype", std::to_string(user.utype)}, {"os", os}};
    co_return Reply(
        200,
        Answer::WithData({{"user_id", user.user_id}, {"utype", user.utype}, {"tag", tag.dump()}}));
}

asio::awaitable<ApiResponse> GameApi::Draw(const ApiRequest& request) {
    Params p(request.query);
    const std::string userId = p.Text("user_id", kUserChars);
    p.Text("device_id", kDeviceChars);
    if (!p.Error().empty()) {
        co_return BadRequest(p.Error());
    }
    const int64_t now = m_clock();
    if (!m_drawLimiter.Allow(userId, now)) {
        co_return Reply(429, Answer::Refusal(429, "too many draws"));
    }
    const CachedContent& content = m_cache.Current();
    if (!content.Prizes()) {
        co_return Reply(200, Answer::Refusal(kRetNoPrize, "no prize table"));
    }
    // The prize and the next time are worked out before the co_await. `content` refers to this
    // thread's snapshot, which a later Current() may replace, so it must not be used after the
    // coroutine suspends.
    const int32_t prize = content.Prizes()->Draw(ThreadRng());
    const int64_t next = now + content.DrawWaitSeconds() * 1'000'000;
    // Capturing by reference works because the locals live in the coroutine frame, which stays
    // suspended until the lambda has finished. The prize already drawn is dropped if the user is
    // unknown or must wait.
    const int ret = co_await Offload(m_pool, [&] {
        if (!m_storage.FindUser(userId)) {
            return kRetUnknownUser;
        }
        return m_storage.TryStartDraw(userId, now, next) ? 0 : kRetMustWait;
    });
    if (ret == kRetUnknownUser) {
        co_return Reply(200, Answer::Refusal(ret, "unknown user"));
    }
    if (ret == kRetMustWait) {
        co_return Reply(200, Answer::Refusal(ret, "wait for the next draw"));
    }
    nlohmann::ordered_json body = {{"ret", 0}, {"msg", "ok"}, {"data", prize}};
    co_return Reply(200, body.dump());
}

asio::awaitable<ApiResponse> GameApi::DrawTime(const ApiRequest& request) {
    Params p(request.query);
    const std::string userId = p.Text("user_id", kUserChars);
    p.Text("device_id", kDeviceChars);
    if (!p.Error().empty()) {
        co_return BadRequest(p.Error());
    }
    const int64_t now = m_clock();
    // The outer optional is empty for an unknown user, the inner one for a user with no next draw
    // time, who then gets 0 seconds.
    const auto next = co_await Offload(m_pool, [&]() -> std::optional<std::optional<int64_t>> {
        if (!m_storage.FindUser(userId)) {
            return std::nullopt;
        }
        return m_storage.NextDrawAt(userId);
    });
    if (!next) {
        co_return Reply(200, Answer::Refusal(kRetUnknownUser, "unknown user"));
    }
    const int64_t leftUs = next->value_or(now) - now;
    // Rounded up so that a client that waits the whole answer is not early: 2,000,001 microseconds
    // left gives 3 seconds, and a time already past gives 0.
    const int64_t seconds = leftUs <= 0 ? 0 : (leftUs + 999'999) / 1'000'000;
    nlohmann::ordered_json body = {{"ret", 0}, {"msg", "ok"}, {"data", seconds}};
    co_return Reply(200, body.dump());
}

asio::awaitable<ApiResponse> GameApi::Report(const ApiRequest& request, ReportKind kind) {
    if (!request.contentType.starts_with("application/x-www-form-urlencoded")) {
        co_return Reply(415, Answer::Refusal(415, "expected a url-encoded form"));
    }
    const auto form = FormCodec::Parse(request.body);
    if (!form) {
        co_return BadRequest("malformed form encoding");
    }
    Params p(*form);
    const std::string row = p.Text("row", m_limits.maxRowBytes);
    if (!p.Error().empty()) {
        co_return BadRequest(p.Error().find("missing") == 0 ? p.Error() : "row too long");
    }
    // size() counts bytes. The depth is measured before parsing so that a deeply nested row is
    // refused before a tree is built from it.
    if (row.size() > m_limits.maxRowBytes || JsonDepth(row) > m_limits.maxRowDepth) {
        co_return BadRequest("row too long or too deep");
    }
    const auto record = nlohmann::json::parse(row, nullptr, false);
    if (record.is_discarded() || !record.is_object()) {
        co_return BadRequest("row is not a JSON object");
    }
    const auto device = record.find("device_id");
    if (device == record.end() || !device->is_string() ||
        device->get_ref<const std::string&>().empty() ||
        FormCodec::CharCount(device->get_ref<const std::string&>()) > kDeviceChars) {
        co_return BadRequest("row has no valid device_id");
    }
    const int64_t now = m_clock();
    const std::string& deviceId = device->get_ref<const std::string&>();
    // The limit is per device and the id is inside the row, so this can only run after the parse.
    if (!m_reportLimiter.Allow(deviceId, now)) {
        co_return Reply(429, Answer::Refusal(429, "too many reports"));
    }
    ReportRecord stored{kind, deviceId, now, m_instanceSeq + m_nextSeq.fetch_add(1), row};
    switch (co_await AwaitCommit(m_committer, std::move(stored))) {
        case Commit::durable:
            co_return Reply(200, Answer::Ok());
        // A full queue and a failed commit both give 503; only the message tells them apart.
        case Commit::queueFull:
            co_return Reply(503, Answer::Refusal(503, "server busy"));
        case Commit::failed:
            break;
    }
    co_return Reply(503, Answer::Refusal(503, "storage unavailable"));
}
