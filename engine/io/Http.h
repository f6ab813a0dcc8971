// An HTTP client on libcurl: asynchronous GET with the body as text and
// asynchronous POST of a URL-encoded form; each request runs on its own worker
// thread and calls its completion there.
//
//   engine::HttpClient http;   // 30 s connect and total time-outs
//   http.Get(url, [&queue](engine::HttpResponse r) { queue.Enqueue([r] { Use(r); }); });
//
// TLS peers and host names are verified. Only http and https are allowed,
// redirects included. Log lines carry the URL without its query or user
// name, since queries hold user ids. The completion owns its response and
// runs on the worker: hand results to game state through the main-thread
// action queue. The client may be destroyed while requests are in flight
// (they keep their own copy of the settings). Any thread may start requests;
// CancelHttpRequests ends every request in flight at once (at quit).
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

struct HttpSettings {
    std::chrono::milliseconds connectTimeout{30000};
    std::chrono::milliseconds totalTimeout{30000};
    // Larger answers are dropped with an error, so a broken server cannot
    // exhaust memory.
    std::size_t maxBodyBytes = 32u << 20;
    int maxRedirects = 5;
};

struct HttpResponse {
    // 0 when no answer arrived.
    long status = 0;
    std::string body;
    // Empty when an answer arrived, whatever its status.
    std::string error;
    bool timedOut = false;
    // Ended by CancelHttpRequests before an answer arrived.
    bool cancelled = false;

    bool Ok() const { return error.empty() && status >= 200 && status < 300; }
};

using HttpCallback = std::function<void(HttpResponse)>;
using FormFields = std::vector<std::pair<std::string, std::string>>;

class HttpClient {
public:
    explicit HttpClient(HttpSettings settings = {}) : m_settings(settings) {}

    const HttpSettings& Settings() const { return m_settings; }
    void SetSettings(const HttpSettings& settings) { m_settings = settings; }

    void Get(std::string url, HttpCallback done) const;
    void PostForm(std::string url, FormFields fields, HttpCallback done) const;

    // The blocking forms the workers run; for tools and tests.
    HttpResponse GetNow(const std::string& url) const;
    HttpResponse PostFormNow(const std::string& url, const FormFields& fields) const;

private:
    HttpSettings m_settings;
};

// Ends every request in flight now, whichever client started it: each
// completion runs with `cancelled` set, so no worker keeps a quitting
// program waiting on a peer that never answers. Requests started afterwards
// are not affected. Any thread.
void CancelHttpRequests();

// Percent-encodes every byte outside A-Z a-z 0-9 - . _ ~ (RFC 3986).
std::string UrlEncode(std::string_view value);
// name=value pairs, both URL-encoded, joined by '&'.
std::string EncodeForm(const FormFields& fields);
// The URL without user name, query or fragment, for log lines.
std::string UrlForLog(std::string_view url);

}  // namespace engine
