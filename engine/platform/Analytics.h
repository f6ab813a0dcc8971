// Stand-ins for the outside analytics services a phone build reports to. The
// desktop has no SDK to reach, so each service appends one JSON line per
// event to DataFolder()/analytics/<service>.jsonl and keeps its latest events
// in memory, so that tests and a person can read what the game reported.
//
//   engine::platform::Analytics(engine::platform::kCustomEvents)
//       .Send("EVENT_PRIZEDRAW", {{"EVENT_PRIZEDRAW", "PRIZE_DRAW_CLICK"}});
//   for (const auto& e : engine::platform::Analytics("general").Recent(10)) { ... }
//
// Each line is {"name": …, "attributes": {…} (when any), "value": … (when
// any), "time": game-clock seconds}. A folder or file that cannot be written
// costs one debug line and the in-memory record; sending never fails.
// Services belong to the game context. Main thread only.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/Json.h"

namespace engine::platform {

// The service names, which are also the file names.
inline constexpr std::string_view kCustomEvents = "custom";  // one attribute per event
inline constexpr std::string_view kAppEvents = "appevents";  // the social network's app events
inline constexpr std::string_view kGeneral = "general";      // events and user properties
inline constexpr std::string_view kCrashLog = "crash";       // the crash reporter's log lines

struct AnalyticsEvent {
    std::string name;
    OrderedJson attributes;  // an object, or null when the event has none
    std::optional<double> value;
    double time = 0;

    std::string ToLine() const;
};

class AnalyticsService {
public:
    static constexpr std::size_t kKeptEvents = 256;

    explicit AnalyticsService(std::string name);

    void Send(std::string_view event, OrderedJson attributes = nullptr,
              std::optional<double> value = std::nullopt);

    // Oldest first, at most count of the latest events.
    std::vector<AnalyticsEvent> Recent(std::size_t count = kKeptEvents) const;
    const std::string& Name() const { return m_name; }

private:
    void Append(const AnalyticsEvent& event) const;

    std::string m_name;
    std::deque<AnalyticsEvent> m_recent;
};

// The service of that name, made on first use.
AnalyticsService& Analytics(std::string_view service);

}  // namespace engine::platform
