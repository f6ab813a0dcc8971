// Stand-in for the social network's app-events SDK: on the desktop there is
// no SDK to reach, so initialising succeeds at once and every event is kept
// in memory, written to the debug log and to the app-events analytics file.
//
//   SocialAppEvents::Instance().Init([] { SocialAppEvents::Instance().ActivateApp(); });
//   if (SocialAppEvents::Instance().IsInitialized()) SocialAppEvents::Instance().LogAppEvent("log",
//   0);
//
// Main thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

class SocialAppEvents {
public:
    struct Event {
        std::string name;
        float value = 0.0F;

        bool operator==(const Event&) const = default;
    };

    static constexpr const char* ActivateAppEvent = "activate_app";

    static SocialAppEvents& Instance();

    bool IsInitialized() const { return m_initialized; }
    // Calls onInitialized once the SDK is ready (at once when it already is).
    void Init(const std::function<void()>& onInitialized);
    void ActivateApp();
    void LogAppEvent(const std::string& name, float value);

    const std::vector<Event>& Events() const { return m_events; }

private:
    bool m_initialized = false;
    std::vector<Event> m_events;
};
