/*
 * Runs HttpClient against real sockets on the loopback address: a working server, a closed port, a
 * peer with an untrusted certificate and one that never answers. Asynchronous calls finish on a
 * worker thread, which hands the response to the test through a promise; the test takes it with
 * Await and then waits for the worker threads. GetNow returns its response directly. Failures come
 * back as data in HttpResponse, with status 0 and an error text, so the tests compare fields and
 * expect no exceptions.
 */
#include "engine/io/Http.h"
#include "engine/io/Log.h"
#include "engine/io/Threads.h"

#include "TempDir.h"
#include "tests/support/StallingPeer.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <spdlog/sinks/ringbuffer_sink.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <future>
#include <string>
#include <thread>

namespace engine {
namespace {

using namespace std::chrono_literals;

// A real server on 127.0.0.1 with an ephemeral port; the constructor returns
// only once the accept loop runs, so a request can never race its start.
class LocalServer {
public:
    LocalServer() {
        m_server.Get("/hello", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content("ÆBLE uid=" + req.get_param_value("uid"), "text/plain; charset=utf-8");
        });
        m_server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("no such thing", "text/plain");
        });
        m_server.Get("/hop", [](const httplib::Request&, httplib::Response& res) {
            // The uid in the target shows up in the body, which proves that the redirect was
            // followed.
            res.set_redirect("/hello?uid=hopped");
        });
        m_server.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
            // Leads from HTTP to a local file; the client has to refuse the change of scheme and
            // report a failure.
            res.set_redirect("file:///etc/hostname");
        });
        m_server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            // Four times the 1024 byte limit that ReportsStatusesAndFailures sets.
            res.set_content(std::string(4096, 'x'), "text/plain");
        });
        m_server.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            // Holds the request open until ReleaseSlow, so a test decides when the answer may come
            // and needs no sleep.
            m_slowGate.wait();
            res.set_content("late", "text/plain");
        });
        m_server.Post("/wordgame/gamelog", [](const httplib::Request& req, httplib::Response& res) {
            // Echoes the content type and the decoded fields, joined by "|", so one body
            // comparison checks both the header and the encoding.
            res.set_content(req.get_header_value("Content-Type") + "|" +
                                req.get_param_value("row") + "|" + req.get_param_value("lang"),
                            "text/plain");
        });
        // Binding comes before the thread starts, so the port is known before anything can call
        // Url.
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        while (!m_server.is_running()) {
            std::this_thread::yield();
        }
    }
    ~LocalServer() {
        // The order matters: a handler still waiting at the gate would keep the server from
        // finishing, and the join would hang.
        ReleaseSlow();
        m_server.stop();
        m_thread.join();
    }

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(m_port) + path;
    }
    void ReleaseSlow() {
        // Setting a promise twice throws, and a test may have released the gate before the
        // destructor does it again.
        if (!m_released) {
            m_released = true;
            m_release.set_value();
        }
    }

private:
    httplib::Server m_server;
    std::promise<void> m_release;
    // Has to stay below m_release, since members are initialised in the order they are declared.
    std::shared_future<void> m_slowGate = m_release.get_future().share();
    bool m_released = false;
    int m_port = 0;
    std::thread m_thread;
};

// A self-signed certificate for 127.0.0.1, written as PEM files: a client that
// verifies peers must refuse it.
struct SelfSignedCertificate {
    explicit SelfSignedCertificate(const testing::TempDir& dir)
        : certFile(dir / "cert.pem"), keyFile(dir / "key.pem") {
        EVP_PKEY* key = EVP_EC_gen("P-256");
        X509* cert = X509_new();
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        // Valid from now for an hour, so the dates give a client no reason to refuse it.
        X509_gmtime_adj(X509_getm_notBefore(cert), 0);
        X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
        X509_set_pubkey(cert, key);
        X509_NAME* name = X509_get_subject_name(cert);
        // The name matches the address the test connects to. The -1 length means the text is
        // zero-terminated.
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        // Subject and issuer are the same and the certificate is signed with its own key, which
        // makes it self-signed. Signing comes last because it covers the fields set before it.
        X509_set_issuer_name(cert, name);
        X509_sign(cert, key, EVP_sha256());
        FILE* out = std::fopen(certFile.c_str(), "w");
        PEM_write_X509(out, cert);
        std::fclose(out);
        out = std::fopen(keyFile.c_str(), "w");
        // Written without a cipher or passphrase, so the server can load the key without asking
        // for one.
        PEM_write_PrivateKey(out, key, nullptr, nullptr, 0, nullptr, nullptr);
        std::fclose(out);
        // The certificate holds its own reference to the key, so both are freed here.
        X509_free(cert);
        EVP_PKEY_free(key);
    }
    std::filesystem::path certFile;
    std::filesystem::path keyFile;
};

// A port nothing listens on. It stays bound (without listening) while the
// object lives, so no other process can take it and answer meanwhile.
class ClosedPort {
public:
    ClosedPort() : m_fd(::socket(AF_INET, SOCK_STREAM, 0)) {
        // The port stays 0, which lets the system pick a free one; getsockname then reads back
        // which it was. The number is in network byte order, hence the ntohs.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        ::bind(m_fd, reinterpret_cast<sockaddr*>(&address), size);
        ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &size);
        m_port = ntohs(address.sin_port);
    }
    ~ClosedPort() { ::close(m_fd); }
    // A copy would close the same descriptor a second time, perhaps after the number had been
    // given to another file.
    ClosedPort(const ClosedPort&) = delete;
    ClosedPort& operator=(const ClosedPort&) = delete;

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(m_port) + path;
    }

private:
    int m_fd;
    int m_port = 0;
};

// Waits for an asynchronous completion; generous, so only a hang fails it.
HttpResponse Await(std::future<HttpResponse>& future) {
    EXPECT_EQ(future.wait_for(20s), std::future_status::ready) << "completion never came";
    return future.valid() ? future.get() : HttpResponse{};
}

TEST(Http, GetReadsTheBodyOnAWorkerThread) {
    LocalServer server;
    HttpClient client;
    std::promise<HttpResponse> done;
    auto future = done.get_future();
    std::thread::id completionThread;
    // Without the encoding the "&" would end the uid value, and the server would see just the part
    // before it.
    client.Get(server.Url("/hello?uid=" + UrlEncode("7 & 8")), [&](HttpResponse r) {
        // Written before set_value, so the test can read it without a lock once the future is
        // ready.
        completionThread = std::this_thread::get_id();
        done.set_value(std::move(r));
    });
    const HttpResponse r = Await(future);
    // The future can be ready while the worker is still inside the callback, which refers to
    // locals of this test; they must outlive it.
    WaitForWorkerThreads();
    EXPECT_TRUE(r.Ok()) << r.error;
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "ÆBLE uid=7 & 8");
    EXPECT_NE(completionThread, std::this_thread::get_id());
}

TEST(Http, PostSendsAnUrlEncodedForm) {
    LocalServer server;
    HttpClient client;
    std::promise<HttpResponse> done;
    auto future = done.get_future();
    // Holds characters that carry meaning in a form, such as "+", "&", "=" and "%", plus a space
    // and non-ASCII letters. The row has to come back unchanged.
    const std::string row = R"({"level":3,"word":"ÆØÅ"} a+b&c=d%)";
    client.PostForm(server.Url("/wordgame/gamelog"), {{"row", row}, {"lang", "55"}},
                    [&](HttpResponse r) { done.set_value(std::move(r)); });
    const HttpResponse r = Await(future);
    WaitForWorkerThreads();
    EXPECT_TRUE(r.Ok()) << r.error;
    EXPECT_EQ(r.body, "application/x-www-form-urlencoded|" + row + "|55");
}

TEST(Http, ReportsStatusesAndFailures) {
    LocalServer server;
    const ClosedPort closed;
    HttpSettings settings;
    settings.maxBodyBytes = 1024;
    const HttpClient client(settings);
    struct Case {
        std::string url;
        long status;
        bool failed;
        std::string body;
    };
    // A 404 is an answer and not a failure: it has a status, a body and no error, though Ok is
    // false. The third case turns "http" into "HTTP", as a scheme is read without regard to case.
    // A body over the limit is dropped whole, not cut at 1024 bytes.
    const std::vector<Case> cases = {
        {server.Url("/missing"), 404, false, "no such thing"},
        {server.Url("/hop"), 200, false, "ÆBLE uid=hopped"},
        {"HTTP" + server.Url("/missing").substr(4), 404, false, "no such thing"},
        {server.Url("/to-file"), 0, true, ""},
        {server.Url("/big"), 0, true, ""},
        {closed.Url("/hello"), 0, true, ""},
        {"file:///etc/hostname", 0, true, ""},
        {"ftp://127.0.0.1/x", 0, true, ""},
    };
    for (const Case& c : cases) {
        const HttpResponse r = client.GetNow(c.url);
        EXPECT_EQ(r.status, c.status) << c.url;
        EXPECT_EQ(!r.error.empty(), c.failed) << c.url << ": " << r.error;
        EXPECT_EQ(r.body, c.body) << c.url;
        EXPECT_FALSE(r.timedOut) << c.url;
        EXPECT_EQ(r.Ok(), c.status == 200) << c.url;
    }
}

TEST(Http, RefusesAPeerWhoseCertificateIsNotTrusted) {
    testing::TempDir dir;
    const SelfSignedCertificate certificate(dir);
    httplib::SSLServer server(certificate.certFile.c_str(), certificate.keyFile.c_str());
    ASSERT_TRUE(server.is_valid());
    server.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("should not be read", "text/plain");
    });
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { server.listen_after_bind(); });
    while (!server.is_running()) {
        std::this_thread::yield();
    }
    const HttpResponse r =
        HttpClient().GetNow("https://127.0.0.1:" + std::to_string(port) + "/hello");
    // Stopped and joined before the checks, since destroying a thread that was not joined ends the
    // program.
    server.stop();
    thread.join();
    // The handshake fails before any HTTP is exchanged, so there is neither a status nor a body.
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(r.error.empty());
    EXPECT_TRUE(r.body.empty());
}

TEST(Http, GivesUpOnAServerSlowerThanTheTimeOut) {
    LocalServer server;
    HttpSettings settings;
    settings.totalTimeout = 200ms;
    const HttpClient client(settings);
    std::promise<HttpResponse> done;
    auto future = done.get_future();
    client.Get(server.Url("/slow"), [&](HttpResponse r) { done.set_value(std::move(r)); });
    const HttpResponse r = Await(future);
    // Released after the response is in, so the time-out alone can have ended the request.
    server.ReleaseSlow();
    WaitForWorkerThreads();
    EXPECT_TRUE(r.timedOut);
    EXPECT_FALSE(r.error.empty());
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(r.Ok());
}

TEST(Http, CancelEndsRequestsToAPeerThatNeverAnswers) {
    test::StallingPeer peer;
    LocalServer server;
    HttpSettings settings;
    // Far longer than any wait below: only the cancel can end these.
    settings.connectTimeout = settings.totalTimeout = 10min;
    const HttpClient client(settings);
    std::promise<HttpResponse> asyncDone;
    auto async = asyncDone.get_future();
    client.Get(peer.Url("/json"), [&](HttpResponse r) { asyncDone.set_value(std::move(r)); });
    // Waits until the request has reached the peer; a cancel sent earlier could miss it. The same
    // goes for the blocking one below.
    ASSERT_TRUE(peer.AwaitConnection());
    // GetNow blocks its caller, so it needs a thread of its own while this one cancels.
    auto blocking = std::async(std::launch::async, [&] { return client.GetNow(peer.Url("/x")); });
    ASSERT_TRUE(peer.AwaitConnection());

    CancelHttpRequests();
    for (auto* future : {&async, &blocking}) {
        const HttpResponse r = Await(*future);
        EXPECT_TRUE(r.cancelled);
        EXPECT_EQ(r.error, "cancelled");
        EXPECT_EQ(r.status, 0);
        EXPECT_FALSE(r.timedOut);
    }
    EXPECT_TRUE(WaitForWorkerThreadsFor(20s));
    // Only what was in flight is cancelled.
    EXPECT_TRUE(client.GetNow(server.Url("/hello")).Ok());
}

TEST(Http, LogLinesLeaveOutQueriesAndUserNames) {
    LocalServer server;
    auto sink = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(16);
    auto previous = spdlog::default_logger();
    auto capture = std::make_shared<spdlog::logger>("capture", sink);
    // Lets debug lines through to the sink, so the two requests, one answered and one refused,
    // leave a line each.
    capture->set_level(spdlog::level::debug);
    spdlog::set_default_logger(capture);
    HttpClient().GetNow(server.Url("/hello?uid=secret-user-id"));
    const ClosedPort closed;
    HttpClient().GetNow(closed.Url("/x?uid=secret-user-id"));
    // Put back before the checks, because a failed ASSERT returns at once and would leave the
    // capture logger in place for later tests.
    spdlog::set_default_logger(previous);
    const auto lines = sink->last_formatted();
    ASSERT_EQ(lines.size(), 2u);
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find("secret"), std::string::npos) << line;
        EXPECT_NE(line.find("127.0.0.1"), std::string::npos) << line;
    }

    EXPECT_EQ(UrlForLog("https://user:pw@example.org/a/b?uid=1#frag"), "https://example.org/a/b");
    EXPECT_EQ(UrlForLog("http://example.org?x=1"), "http://example.org");
    // An "@" after the first slash belongs to the path, so nothing is cut here.
    EXPECT_EQ(UrlForLog("http://example.org/p@q"), "http://example.org/p@q");
}

TEST(Http, UrlEncodeKeepsOnlyUnreservedCharacters) {
    // Bytes are encoded one at a time, so a two-byte UTF-8 letter such as "Æ" becomes %C3%86. The
    // last case passes its length because a zero byte would otherwise end the string.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", ""},
        {"AZaz09-._~", "AZaz09-._~"},
        {"a b", "a%20b"},
        {"a+b&c=d", "a%2Bb%26c%3Dd"},
        {"/?#%", "%2F%3F%23%25"},
        {"ÆØ", "%C3%86%C3%98"},
        {std::string("\0\xFF", 2), "%00%FF"},
    };
    for (const auto& [value, encoded] : cases) {
        EXPECT_EQ(UrlEncode(value), encoded);
    }
    // Keys are encoded like values, and a space becomes %20, not "+".
    EXPECT_EQ(EncodeForm({{"row", "a b"}, {"k&", "="}}), "row=a%20b&k%26=%3D");
}

}  // namespace
}  // namespace engine
