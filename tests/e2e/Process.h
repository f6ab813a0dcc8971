// Child processes for the end-to-end tests, started without a shell:
// spawn with arguments and extra environment, capture output, wait with a
// deadline (a pidfd polled by the kernel, so nothing sleeps).
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace e2e {

// Deadlines only tell a hang from slowness: a busy machine, or a run under
// `nice`, may take minutes for what takes a second when it is idle. Below the
// test presets' time-out (300 s), so that a hang still reports what it saw.
inline constexpr std::chrono::minutes kHangDeadline{4};

// The full path of a program on PATH, if there is one.
inline std::optional<std::string> FindProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= dirs.size()) {
        std::size_t end = dirs.find(':', start);
        std::string dir =
            dirs.substr(start, end == std::string::npos ? std::string::npos : end - start);
        std::filesystem::path candidate = std::filesystem::path(dir.empty() ? "." : dir) / name;
        if (::access(candidate.c_str(), X_OK) == 0) {
            return candidate.string();
        }
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
    return std::nullopt;
}

class Child {
public:
    // `env` entries ("NAME=value") replace or add to this process's environment;
    // "NAME=" alone removes NAME. Output (stdout and stderr) goes to `outputFile`
    // when given, else to a pipe read by ReadOutput. `keepFd` is passed on as fd 3.
    // The child starts in `workDir` when given, else in this process's folder.
    Child(const std::vector<std::string>& argv, const std::vector<std::string>& env,
          const std::string& outputFile = "", int keepFd = -1, const std::string& workDir = "") {
        std::vector<std::string> environment = MergeEnvironment(env);
        std::vector<char*> args, envp;
        for (const auto& a : argv) {
            args.push_back(const_cast<char*>(a.c_str()));
        }
        args.push_back(nullptr);
        for (const auto& e : environment) {
            envp.push_back(const_cast<char*>(e.c_str()));
        }
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        int out[2] = {-1, -1};
        if (outputFile.empty()) {
            if (::pipe2(out, O_CLOEXEC) == 0) {
                posix_spawn_file_actions_adddup2(&actions, out[1], 1);
                posix_spawn_file_actions_adddup2(&actions, out[1], 2);
            }
        } else {
            posix_spawn_file_actions_addopen(&actions, 1, outputFile.c_str(),
                                             O_WRONLY | O_CREAT | O_TRUNC, 0644);
            posix_spawn_file_actions_adddup2(&actions, 1, 2);
        }
        if (keepFd >= 0) {
            posix_spawn_file_actions_adddup2(&actions, keepFd, 3);
        }
        if (!workDir.empty()) {
            posix_spawn_file_actions_addchdir_np(&actions, workDir.c_str());
        }
        if (posix_spawn(&m_pid, args[0], &actions, nullptr, args.data(), envp.data()) != 0) {
            m_pid = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        if (out[1] >= 0) {
            ::close(out[1]);
        }
        m_out = out[0];
        if (m_pid > 0) {
            m_pidfd = static_cast<int>(::syscall(SYS_pidfd_open, m_pid, 0));
        }
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    ~Child() {
        if (Running()) {
            ::kill(m_pid, SIGKILL);
            Wait(std::chrono::seconds(5));
        }
        if (m_out >= 0) {
            ::close(m_out);
        }
        if (m_pidfd >= 0) {
            ::close(m_pidfd);
        }
    }

    bool Started() const { return m_pid > 0; }
    pid_t Pid() const { return m_pid; }
    bool Running() {
        if (m_pid <= 0 || m_status) {
            return false;
        }
        int status = 0;
        if (::waitpid(m_pid, &status, WNOHANG) == m_pid) {
            m_status = status;
            return false;
        }
        return true;
    }
    // Exit code after the child ended within the deadline; nullopt otherwise
    // (or when it died by a signal).
    std::optional<int> Wait(std::chrono::milliseconds deadline) {
        if (!m_status && m_pid > 0) {
            pollfd p{m_pidfd, POLLIN, 0};
            if (m_pidfd < 0 || ::poll(&p, 1, static_cast<int>(deadline.count())) > 0) {
                int status = 0;
                if (::waitpid(m_pid, &status, 0) == m_pid) {
                    m_status = status;
                }
            }
        }
        if (m_status && WIFEXITED(*m_status)) {
            return WEXITSTATUS(*m_status);
        }
        return std::nullopt;
    }
    // Output read until the child closes it, `until` (when given) has been
    // read, or the deadline passes.
    std::string ReadOutput(std::chrono::milliseconds deadline, std::string_view until = {}) {
        std::string text;
        auto end = std::chrono::steady_clock::now() + deadline;
        while (m_out >= 0 && (until.empty() || text.find(until) == std::string::npos)) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                end - std::chrono::steady_clock::now());
            pollfd p{m_out, POLLIN, 0};
            if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) <= 0) {
                break;
            }
            char buffer[512];
            ssize_t n = ::read(m_out, buffer, sizeof buffer);
            if (n <= 0) {
                break;
            }
            text.append(buffer, static_cast<std::size_t>(n));
        }
        return text;
    }

private:
    static std::vector<std::string> MergeEnvironment(const std::vector<std::string>& changes) {
        std::vector<std::string> out;
        auto name = [](const std::string& e) { return e.substr(0, e.find('=')); };
        for (char** e = environ; *e; ++e) {
            std::string entry = *e;
            bool replaced = false;
            for (const auto& c : changes) {
                replaced = replaced || name(c) == name(entry);
            }
            if (!replaced) {
                out.push_back(entry);
            }
        }
        for (const auto& c : changes) {
            if (c.back() != '=') {
                out.push_back(c);
            }
        }
        return out;
    }

    pid_t m_pid = -1;
    int m_pidfd = -1;
    int m_out = -1;
    std::optional<int> m_status;
};

// Runs a program to completion and returns its exit code and output.
struct Result {
    std::optional<int> exitCode;
    std::string output;
};

inline Result Run(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                  std::chrono::milliseconds deadline) {
    Child child(argv, env);
    Result r;
    r.output = child.ReadOutput(deadline);
    r.exitCode = child.Wait(deadline);
    return r;
}

}  // namespace e2e
