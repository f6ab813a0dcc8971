// A game server stand-in for the client's tests.
#pragma once

#include <httplib.h>

#include <functional>
#include <future>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace services_test {

// A game server stand-in on 127.0.0.1: each path answers what the test set,
// and every request is recorded with its decoded query (a form's fields
// included) and its body.
class AnswerServer {
public:
    struct Seen {
        std::string path;
        httplib::Params params;
        std::string body;
    };
    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

    AnswerServer() {
        const auto serve = [this](const httplib::Request& req, httplib::Response& res) {
            // The handler is copied under the lock and run after it is let go. A held handler
            // blocks, and with the lock still taken it would stop all other requests and the
            // test's own calls to Requests.
            Handler handler;
            {
                std::lock_guard lock(m_mutex);
                // The request is recorded before it is answered, so one that is being held already
                // shows in Requests.
                m_seen.push_back({req.path, req.params, req.body});
                const auto found = m_handlers.find(req.path);
                if (found != m_handlers.end()) {
                    handler = found->second;
                }
            }
            if (handler) {
                handler(req, res);
            } else {
                res.set_content(R"({"ret":0,"msg":"ok"})", "application/json");
            }
        };
        m_server.Get(".*", serve);
        m_server.Post(".*", serve);
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        // Waits until the server is running, so that neither the first request nor an early stop
        // comes too soon.
        while (!m_server.is_running()) {
            std::this_thread::yield();
        }
    }
    ~AnswerServer() {
        // Opens the gate first: a handler still waiting there would keep the server thread from
        // ending, and join would hang.
        Release();
        m_server.stop();
        m_thread.join();
    }

    std::string Base() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/"; }

    void Answer(const std::string& path, const std::string& body, int status = 200) {
        On(path, [body, status](const httplib::Request&, httplib::Response& res) {
            res.status = status;
            res.set_content(body, "application/json");
        });
    }
    void On(const std::string& path, Handler handler) {
        // Replaces an earlier answer for the path; a request already being served keeps the copy
        // it took.
        std::lock_guard lock(m_mutex);
        m_handlers[path] = std::move(handler);
    }
    // The path answers only once Release is called.
    void Hold(const std::string& path, const std::string& body) {
        // All held paths share one gate, so after Release a newly held path answers at once.
        On(path, [this, body](const httplib::Request&, httplib::Response& res) {
            m_gate.wait();
            res.set_content(body, "application/json");
        });
    }
    void Release() {
        // A promise can be set only once, and the destructor calls this again after a test has
        // done so.
        if (!m_released) {
            m_released = true;
            m_open.set_value();
        }
    }

    std::vector<Seen> Requests() const {
        // Returns a copy made under the lock, so a test can go through it while more requests
        // arrive.
        std::lock_guard lock(m_mutex);
        return m_seen;
    }
    std::vector<std::string> Paths() const {
        std::vector<std::string> paths;
        for (const Seen& s : Requests()) {
            paths.push_back(s.path);
        }
        return paths;
    }

private:
    httplib::Server m_server;
    mutable std::mutex m_mutex;
    std::vector<Seen> m_seen;
    std::map<std::string, Handler> m_handlers;
    std::promise<void> m_open;
    // Must stay below m_open, whose future it takes. The shared form lets several handlers wait on
    // it.
    std::shared_future<void> m_gate = m_open.get_future().share();
    bool m_released = false;
    int m_port = 0;
    std::thread m_thread;
};

}  // namespace services_test
