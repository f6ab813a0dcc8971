/*
 * Performs HTTP GET and form POST requests with libcurl, either blocking or on a worker thread
 * that hands the response to a callback. Each path ends in Perform, which checks the scheme,
 * configures an easy handle and runs it on a multi handle of its own through TransferScope. The
 * transfers in flight share one mutex-guarded registry, through which CancelHttpRequests flags and
 * wakes them from another thread. The encoding helpers build form bodies and shorten URLs for the
 * log.
 */
#include "engine/io/Http.h"

#include "engine/io/Log.h"
#include "engine/io/Threads.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {

namespace {

constexpr const char* kAllowedProtocols = "http,https";

struct Body {
    std::string text;
    std::size_t limit;
    bool overflow = false;
};

// Returning fewer bytes than offered makes curl abort the transfer with a write error; the
// overflow flag lets Perform name the real cause. A body of exactly limit bytes is still accepted.
std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* body = static_cast<Body*>(user);
    const std::size_t n = size * count;
    if (body->text.size() + n > body->limit) {
        body->overflow = true;
        return 0;
    }
    body->text.append(data, n);
    return n;
}

// Workers may make the first request at the same moment; call_once lets one initialise curl while
// the others wait for it to finish.
void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool HasAllowedScheme(std::string_view url) {
    const auto startsWith = [&](std::string_view prefix) {
        return url.size() >= prefix.size() &&
               std::equal(prefix.begin(), prefix.end(), url.begin(), [](char a, char b) {
                   return a == (b >= 'A' && b <= 'Z' ? b - 'A' + 'a' : b);
               });
    };
    return startsWith("http://") || startsWith("https://");
}

struct CurlFree {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};

// One request in flight: its multi handle, which another thread may wake.
struct Transfer {
    CURLM* multi = nullptr;
    // Set by the cancelling thread and read by Run without the registry's mutex, hence atomic.
    std::atomic<bool> cancelled{false};
};

// Every transfer in flight, so that CancelHttpRequests reaches them all.
struct InFlight {
    std::mutex mutex;
    // Borrowed pointers into live TransferScope objects, each of which removes its own entry.
    std::vector<Transfer*> transfers;
};

InFlight& Flights() {
    // Never destroyed: a worker may still finish while statics unwind.
    static auto* flights = new InFlight;
    return *flights;
}

// Registers a transfer for its lifetime; the multi handle is cleaned up only
// after it left the registry, so a cancel never wakes a freed handle.
class TransferScope {
public:
    // When curl gives no multi handle, nothing is registered: Run reports out of memory and the
    // destructor has nothing to undo.
    explicit TransferScope(CURL* easy) {
        m_transfer.multi = curl_multi_init();
        if (m_transfer.multi != nullptr) {
            curl_multi_add_handle(m_transfer.multi, easy);
            m_easy = easy;
            std::lock_guard lock(Flights().mutex);
            Flights().transfers.push_back(&m_transfer);
        }
    }
    ~TransferScope() {
        if (m_transfer.multi == nullptr) {
            return;
        }
        {
            std::lock_guard lock(Flights().mutex);
            std::erase(Flights().transfers, &m_transfer);
        }
        curl_multi_remove_handle(m_transfer.multi, m_easy);
        curl_multi_cleanup(m_transfer.multi);
    }
    // The registry holds the address of m_transfer, so a copy would register nothing and clean up
    // the same handles twice.
    TransferScope(const TransferScope&) = delete;
    TransferScope& operator=(const TransferScope&) = delete;

    // Runs the transfer to its end or until it is cancelled.
    CURLcode Run() {
        if (m_transfer.multi == nullptr) {
            return CURLE_OUT_OF_MEMORY;
        }
        int running = 1;
        // The flag is tested before each round. A wakeup sent between this test and the poll is
        // not lost, because curl makes the next poll return at once.
        while (!m_transfer.cancelled) {
            if (curl_multi_perform(m_transfer.multi, &running) != CURLM_OK) {
                return CURLE_FAILED_INIT;
            }
            if (running == 0) {
                return Result();
            }
            // A cancel wakes this wait at once.
            curl_multi_poll(m_transfer.multi, nullptr, 0, kPollMs, nullptr);
        }
        // No curl callback set here returns this code on its own behalf, so Perform can read it as
        // a cancel.
        return CURLE_ABORTED_BY_CALLBACK;
    }

private:
    static constexpr int kPollMs = 1000;

    // Once no transfer is running, the outcome waits in the multi handle's message queue. Only one
    // easy handle was added, so the first finished message is the one wanted.
    CURLcode Result() {
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(m_transfer.multi, &left)) {
            if (message->msg == CURLMSG_DONE) {
                return message->data.result;
            }
        }
        return CURLE_FAILED_INIT;
    }

    Transfer m_transfer;
    CURL* m_easy = nullptr;
};

// curl copies the URL but keeps the pointer to body, so body must outlive the transfer. Numeric
// options are passed as long because curl reads them from variable arguments as that type.
void Configure(CURL* curl, const std::string& url, const HttpSettings& settings, Body& body) {
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, kAllowedProtocols);
    // Perform checks only the first URL, so redirect targets need this limit of their own.
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, kAllowedProtocols);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, static_cast<long>(settings.maxRedirects));
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    // Keeps curl from using signals for timeouts, which would be unsafe with requests running on
    // several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(settings.connectTimeout.count()));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(settings.totalTimeout.count()));
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &WriteBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
}

// One blocking request; form is null for a GET.
HttpResponse Perform(const std::string& url, const std::string* form,
                     const HttpSettings& settings) {
    const char* method = form != nullptr ? "POST" : "GET";
    HttpResponse response;
    if (!HasAllowedScheme(url)) {
        response.error = "only http and https URLs are allowed";
        log::Debug("{} {} refused: {}", method, UrlForLog(url), response.error);
        return response;
    }
    InitCurlOnce();
    std::unique_ptr<CURL, CurlFree> curl(curl_easy_init());
    if (!curl) {
        response.error = "curl not initialised";
        return response;
    }
    Body body{{}, settings.maxBodyBytes};
    char errorBuffer[CURL_ERROR_SIZE] = {};
    Configure(curl.get(), url, settings, body);
    curl_easy_setopt(curl.get(), CURLOPT_ERRORBUFFER, errorBuffer);
    if (form != nullptr) {
        // The size must be set before the copy: curl then copies that many bytes instead of
        // stopping at the first null byte.
        curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(form->size()));
        curl_easy_setopt(curl.get(), CURLOPT_COPYPOSTFIELDS, form->c_str());
    }
    // The temporary scope ends with this statement, so the easy handle has left the multi handle
    // before body is moved and before curl is cleaned up.
    const CURLcode rc = TransferScope(curl.get()).Run();
    if (rc == CURLE_OK) {
        // An HTTP error such as 404 also arrives here, as a completed transfer; callers tell it by
        // status, with error left empty.
        curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &response.status);
        response.body = std::move(body.text);
        log::Debug("{} {} -> {}", method, UrlForLog(url), response.status);
        return response;
    }
    response.timedOut = rc == CURLE_OPERATION_TIMEDOUT;
    response.cancelled = rc == CURLE_ABORTED_BY_CALLBACK;
    // The order matters: an overflow reaches curl as a plain write error, so it is tested before
    // curl's own text, and the generic text serves only when the buffer stayed empty.
    response.error = response.cancelled       ? "cancelled"
                     : body.overflow          ? "answer larger than the limit"
                     : errorBuffer[0] != '\0' ? errorBuffer
                                              : curl_easy_strerror(rc);
    // The error buffer may quote the URL with its query; log only the code.
    log::Debug("{} {} {}{}", method, UrlForLog(url), response.cancelled ? "cancelled" : "failed: ",
               response.cancelled ? "" : curl_easy_strerror(rc));
    return response;
}

// ASCII ranges, not std::isalnum: a Latin-1 locale would call Æ's bytes letters.
bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

}  // namespace

// The closure owns copies of the URL, callback and settings, so the client may go away before the
// request ends. The callback runs inside that closure, not on the caller's thread.
void HttpClient::Get(std::string url, HttpCallback done) const {
    StartWorkerThread([url = std::move(url), done = std::move(done), settings = m_settings] {
        HttpResponse response = Perform(url, nullptr, settings);
        if (done) {
            done(std::move(response));
        }
    });
}

void HttpClient::PostForm(std::string url, FormFields fields, HttpCallback done) const {
    // The form is encoded here, before the worker starts, so only the finished text travels with
    // the closure.
    StartWorkerThread([url = std::move(url), form = EncodeForm(fields), done = std::move(done),
                       settings = m_settings] {
        HttpResponse response = Perform(url, &form, settings);
        if (done) {
            done(std::move(response));
        }
    });
}

HttpResponse HttpClient::GetNow(const std::string& url) const {
    return Perform(url, nullptr, m_settings);
}

HttpResponse HttpClient::PostFormNow(const std::string& url, const FormFields& fields) const {
    const std::string form = EncodeForm(fields);
    return Perform(url, &form, m_settings);
}

// Reaches the transfers registered at this moment; later requests run normally. The flag is set
// before the wakeup so that the woken loop sees it.
void CancelHttpRequests() {
    std::lock_guard lock(Flights().mutex);
    for (Transfer* transfer : Flights().transfers) {
        transfer->cancelled = true;
        curl_multi_wakeup(transfer->multi);
    }
}

// Works byte by byte: Æ, which is C3 86 in UTF-8, becomes %C3%86, and a space becomes %20, not a
// plus sign.
std::string UrlEncode(std::string_view value) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size() * 3);
    for (const char ch : value) {
        const auto c = static_cast<unsigned char>(ch);
        if (IsUnreserved(c)) {
            out.push_back(ch);
        } else {
            out += {'%', kHex[c >> 4], kHex[c & 0x0F]};
        }
    }
    return out;
}

// Fields keep their order: a = "x y" and b = "1&2" give a=x%20y&b=1%262. Even an empty first field
// leaves "=" in out, so the separator test holds.
std::string EncodeForm(const FormFields& fields) {
    std::string out;
    for (const auto& [name, value] : fields) {
        if (!out.empty()) {
            out.push_back('&');
        }
        out += UrlEncode(name);
        out.push_back('=');
        out += UrlEncode(value);
    }
    return out;
}

std::string UrlForLog(std::string_view url) {
    url = url.substr(0, url.find_first_of("?#"));
    const std::size_t schemeEnd = url.find("://");
    const std::size_t hostStart = schemeEnd == std::string_view::npos ? 0 : schemeEnd + 3;
    const std::size_t pathStart = url.find('/', hostStart);
    // Searched only up to the path, so an @ in the path stays; the last one counts, so a user part
    // that itself contains @ goes entirely.
    const std::size_t at = url.substr(0, pathStart).rfind('@');
    if (at == std::string_view::npos || at < hostStart) {
        return std::string(url);
    }
    return std::string(url.substr(0, hostStart)) + std::string(url.substr(at + 1));
}

}  // namespace engine
