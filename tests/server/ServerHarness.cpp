#include "tests/server/ServerHarness.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <libpq-fe.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace server_test {
namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

pid_t Spawn(const std::vector<std::string>& argv, posix_spawn_file_actions_t& actions) {
    std::vector<char*> args;
    for (const auto& a : argv) {
        args.push_back(const_cast<char*>(a.c_str()));
    }
    args.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ) != 0) {
        return -1;
    }
    return pid;
}

// Waits for a child through its pidfd, so nothing sleeps.
bool WaitChild(pid_t pid, int pidfd, std::chrono::milliseconds deadline, int& status) {
    pollfd p{pidfd, POLLIN, 0};
    if (pidfd >= 0 && ::poll(&p, 1, static_cast<int>(deadline.count())) <= 0) {
        return false;
    }
    return ::waitpid(pid, &status, 0) == pid;
}

int OpenPidfd(pid_t pid) {
    return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
}

}  // namespace

TempDir::TempDir() {
    std::string pattern = (fs::temp_directory_path() / "wordserver-test.XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        throw std::runtime_error("mkdtemp failed");
    }
    m_path = pattern;
}

TempDir::~TempDir() {
    std::error_code ignored;
    fs::remove_all(m_path, ignored);
}

CommandResult RunCommand(const std::vector<std::string>& argv, const std::string& input,
                         std::chrono::milliseconds deadline) {
    TempDir dir;
    const auto in = dir.path() / "in", out = dir.path() / "out", err = dir.path() / "err";
    std::ofstream(in, std::ios::binary) << input;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const pid_t pid = Spawn(argv, actions);
    posix_spawn_file_actions_destroy(&actions);
    CommandResult result;
    if (pid <= 0) {
        result.err = "cannot start " + argv[0];
        return result;
    }
    const int pidfd = OpenPidfd(pid);
    int status = 0;
    if (!WaitChild(pid, pidfd, deadline, status)) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        result.err = "timed out: " + argv[0];
    } else if (WIFEXITED(status)) {
        result.exitCode = WEXITSTATUS(status);
    }
    ::close(pidfd);
    result.out = ReadFile(out);
    result.err += ReadFile(err);
    return result;
}

ServerProcess::ServerProcess(const std::string& db, const std::vector<std::string>& extraArgs,
                             const fs::path& logFile)
    : m_log(logFile) {
    std::vector<std::string> argv = {kBinary, "--host", "127.0.0.1", "--port", "0", "--db", db};
    argv.insert(argv.end(), extraArgs.begin(), extraArgs.end());
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) {
        throw std::runtime_error("pipe failed");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND,
                                     0644);
    m_pid = Spawn(argv, actions);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (m_pid <= 0) {
        ::close(out[0]);
        throw std::runtime_error("cannot start " + kBinary);
    }
    m_pidfd = OpenPidfd(m_pid);
    // The first line on stdout is the port; the server prints nothing else there.
    std::string line;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (line.find('\n') == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            end - std::chrono::steady_clock::now());
        pollfd p{out[0], POLLIN, 0};
        char buffer[64];
        if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) <= 0) {
            break;
        }
        const ssize_t n = ::read(out[0], buffer, sizeof buffer);
        if (n <= 0) {
            break;
        }
        line.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(out[0]);
    if (line.find('\n') == std::string::npos) {
        Kill(SIGKILL);
        throw std::runtime_error("the server printed no port; its log:\n" + Log());
    }
    m_port = static_cast<uint16_t>(std::stoi(line));
}

ServerProcess::~ServerProcess() {
    if (!m_reaped) {
        Kill(SIGKILL);
    }
    if (m_pidfd >= 0) {
        ::close(m_pidfd);
    }
}

void ServerProcess::Kill(int signal) {
    if (m_reaped) {
        return;
    }
    ::kill(m_pid, signal);
    if (signal == SIGKILL) {
        Wait(std::chrono::seconds(30));
    }
}

std::optional<int> ServerProcess::Wait(std::chrono::milliseconds deadline) {
    if (!m_reaped) {
        m_reaped = WaitChild(m_pid, m_pidfd, deadline, m_status);
    }
    if (m_reaped && WIFEXITED(m_status)) {
        return WEXITSTATUS(m_status);
    }
    return std::nullopt;
}

std::string ServerProcess::Log() const {
    return ReadFile(m_log);
}

namespace {

std::string FindPostgresBin() {
    const fs::path root = "/usr/lib/postgresql";
    std::error_code ec;
    std::vector<fs::path> versions;
    for (const auto& entry : fs::directory_iterator(root, ec)) {
        if (fs::exists(entry.path() / "bin" / "initdb")) {
            versions.push_back(entry.path() / "bin");
        }
    }
    std::sort(versions.begin(), versions.end());
    return versions.empty() ? std::string() : versions.back().string();
}

std::unique_ptr<PostgresCluster>& Slot() {
    static std::unique_ptr<PostgresCluster> cluster;
    return cluster;
}

std::string& Why() {
    static std::string why;
    return why;
}

}  // namespace

PostgresCluster* PostgresCluster::Get() {
    static bool tried = false;
    if (!tried) {
        tried = true;
        std::unique_ptr<PostgresCluster> cluster(new PostgresCluster());
        if (cluster->Start(Why())) {
            Slot() = std::move(cluster);
        }
    }
    return Slot().get();
}

std::string PostgresCluster::Unavailable() {
    return Why();
}

bool PostgresCluster::Start(std::string& why) {
    m_bin = FindPostgresBin();
    if (m_bin.empty()) {
        why =
            "PostgreSQL is not installed (no initdb under /usr/lib/postgresql); "
            "scripts/deps.sh installs it";
        return false;
    }
    std::string pattern = (fs::temp_directory_path() / "wordserver-pg.XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        why = "cannot make a folder for the cluster";
        return false;
    }
    m_dir = pattern;
    std::vector<std::string> prefix;
    // PostgreSQL refuses to run as root: run it as its own system user.
    if (::geteuid() == 0) {
        m_runAs = "postgres";
        const auto chown = RunCommand({"/bin/chown", "-R", m_runAs, m_dir.string()});
        if (chown.exitCode != 0) {
            why = "running as root and cannot hand the cluster folder to the user postgres: " +
                  chown.err;
            return false;
        }
        prefix = {"/usr/sbin/runuser", "-u", m_runAs, "--"};
    }
    auto run = [&](std::vector<std::string> argv) {
        argv.insert(argv.begin(), prefix.begin(), prefix.end());
        return RunCommand(argv, "", std::chrono::seconds(120));
    };
    const std::string data = (m_dir / "data").string();
    const std::string sock = m_dir.string();
    const auto init = run({m_bin + "/initdb", "-D", data, "-U", "postgres", "-A", "trust", "-E",
                           "UTF8", "--no-sync"});
    if (init.exitCode != 0) {
        why = "initdb failed: " + init.out + init.err;
        return false;
    }
    const auto start =
        run({m_bin + "/pg_ctl", "-D", data, "-l", (m_dir / "log").string(), "-w", "-t", "120", "-o",
             "-k " + sock + " -c listen_addresses='' -p 5432", "start"});
    if (start.exitCode != 0) {
        why = "PostgreSQL did not start: " + start.out + start.err;
        return false;
    }
    return true;
}

PostgresCluster::~PostgresCluster() {
    std::vector<std::string> argv = {
        m_bin + "/pg_ctl", "-D", (m_dir / "data").string(), "-m", "immediate", "-w", "stop"};
    if (!m_runAs.empty()) {
        argv.insert(argv.begin(), {"/usr/sbin/runuser", "-u", m_runAs, "--"});
    }
    RunCommand(argv);
    std::error_code ignored;
    fs::remove_all(m_dir, ignored);
}

std::string PostgresCluster::NewDatabase() {
    const std::string name = "wordserver_" + std::to_string(++m_databases);
    const std::string base = "?host=" + m_dir.string() + "&port=5432&user=postgres";
    PGconn* admin = PQconnectdb(("postgresql:///postgres" + base).c_str());
    PGresult* r = PQexec(admin, ("CREATE DATABASE " + name).c_str());
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
    const std::string error = PQerrorMessage(admin);
    PQclear(r);
    PQfinish(admin);
    if (!ok) {
        throw std::runtime_error("CREATE DATABASE failed: " + error);
    }
    return "postgresql:///" + name + base;
}

std::optional<std::string> ClientData(const std::string& answer) {
    const auto word = answer.find("data");
    if (word == std::string::npos) {
        return std::nullopt;
    }
    const auto open = answer.find('{', word);
    if (open == std::string::npos) {
        return std::nullopt;
    }
    int depth = 0;
    for (std::size_t i = open; i < answer.size(); ++i) {
        depth += answer[i] == '{' ? 1 : answer[i] == '}' ? -1 : 0;
        if (depth == 0) {
            return answer.substr(open, i - open + 1);
        }
    }
    return std::nullopt;
}

std::string RemoveBackslashes(std::string text) {
    std::erase(text, '\\');
    return text;
}

std::string CleanWheelAnswer(std::string text) {
    std::erase(text, ' ');
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool quoteBeforeBrace = text[i] == '"' && i + 1 < text.size() && text[i + 1] == '{';
        const bool quoteAfterBrace = text[i] == '"' && i > 0 && text[i - 1] == '}';
        if (!quoteBeforeBrace && !quoteAfterBrace) {
            out.push_back(text[i]);
        }
    }
    return RemoveBackslashes(out);
}

}  // namespace server_test
