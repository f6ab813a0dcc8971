#include "engine/platform/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

#include "engine/core/Context.h"
#include "engine/io/Log.h"

extern char** environ;

namespace engine::platform {

namespace {

struct InstalledOpener {
    UrlOpener* opener = nullptr;
};

InstalledOpener& Installed() {
    return Context::Current().Get<InstalledOpener>(Context::Lifetime::Program);
}

bool HasScheme(std::string_view url, std::string_view scheme) {
    return url.size() > scheme.size() && url.substr(0, scheme.size()) == scheme;
}

}  // namespace

UrlOpener& UrlOpener::Get() {
    UrlOpener* installed = Installed().opener;
    return installed != nullptr ? *installed : Context::Current().Get<UrlOpener>();
}

void UrlOpener::Set(UrlOpener* opener) {
    Installed().opener = opener;
}

bool UrlOpener::IsOpenable(std::string_view url) {
    if (!HasScheme(url, "http://") && !HasScheme(url, "https://")) {
        return false;
    }
    for (const char c : url) {
        // As unsigned, UTF-8 bytes above 0x7f pass; as a signed char they would be negative and
        // fail the test below.
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7f) {
            return false;
        }
    }
    return true;
}

bool UrlOpener::Open(std::string_view url) {
    if (!IsOpenable(url)) {
        log::Debug("not an address to open: {:.80}", std::string(url));
        return false;
    }
    m_opened.emplace_back(url);
    Launch(m_opened.back());
    return true;
}

void UrlOpener::Launch(const std::string& url) {
    log::Debug("open address {}", url);
}

void DesktopUrlOpener::Launch(const std::string& url) {
    // argv takes pointers to writable characters, hence the local copies.
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    // posix_spawnp returns the error number itself.
    const int failed = posix_spawnp(&child, "xdg-open", nullptr, nullptr, argv, environ);
    if (failed != 0) {
        log::Warn("cannot start xdg-open for {} (error {})", url, failed);
        return;
    }
    // Reaped aside, so a slow browser start never holds the frame.
    std::thread([child] { waitpid(child, nullptr, 0); }).detach();
}

}  // namespace engine::platform
