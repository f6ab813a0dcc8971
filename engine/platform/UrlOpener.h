// Opening a web address the way a phone hands it to its browser or store app.
// The stand-in used headless and in tests only logs and records the address;
// the desktop front end installs DesktopUrlOpener, which runs xdg-open with
// the address as its single argument (spawned directly, never through a
// shell). Only http:// and https:// addresses without spaces or control
// characters are opened; anything else is refused with one debug line.
//
//   engine::platform::UrlOpener::Get().Open("https://example.org/app");
//   const auto& seen = engine::platform::UrlOpener::Get().Opened();   // tests
//
// The stand-in belongs to the game context; an installed opener belongs to
// whoever installed it and must outlive its use. Main thread only.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine::platform {

class UrlOpener {
public:
    UrlOpener() = default;
    UrlOpener(const UrlOpener&) = delete;
    UrlOpener& operator=(const UrlOpener&) = delete;
    virtual ~UrlOpener() = default;

    static UrlOpener& Get();
    // Installs the opener used from now on; nullptr restores the stand-in.
    static void Set(UrlOpener* opener);

    static bool IsOpenable(std::string_view url);
    // False (and nothing opened) for an address IsOpenable refuses.
    bool Open(std::string_view url);
    // What was opened, oldest first.
    const std::vector<std::string>& Opened() const { return m_opened; }

protected:
    virtual void Launch(const std::string& url);

private:
    std::vector<std::string> m_opened;
};

class DesktopUrlOpener : public UrlOpener {
protected:
    void Launch(const std::string& url) override;
};

}  // namespace engine::platform
