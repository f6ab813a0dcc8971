/*
 * Records events under named services. Analytics finds or creates the service in the game context;
 * Send stamps the event with game time, appends it to the service's file as one JSON line and
 * keeps it in a bounded queue. Recent reads that queue and not the file, so it covers only what
 * this service object was sent. A failed write costs a debug line, and the event still enters the
 * queue.
 */
#include "engine/platform/Analytics.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <system_error>

#include "engine/core/Context.h"
#include "engine/core/Scene.h"
#include "engine/io/Files.h"
#include "engine/io/Log.h"

namespace engine::platform {

namespace {

// The services of one game context, by name.
struct AnalyticsServices {
    std::map<std::string, std::unique_ptr<AnalyticsService>, std::less<>> byName;
};

double GameClockSeconds() {
    const Scene* scene = Scene::Current();
    return scene != nullptr ? scene->GetTime().GameTime() : 0.0;
}

}  // namespace

std::string AnalyticsEvent::ToLine() const {
    OrderedJson line = OrderedJson::object();
    line["name"] = name;
    if (attributes.is_object() && !attributes.empty()) {
        line["attributes"] = attributes;
    }
    // An absent value leaves the key out, so a sent 0 stays distinct from none.
    if (value.has_value()) {
        line["value"] = *value;
    }
    line["time"] = time;
    return json::Dump(line);
}

AnalyticsService::AnalyticsService(std::string name) : m_name(std::move(name)) {}

void AnalyticsService::Send(std::string_view event, OrderedJson attributes,
                            std::optional<double> value) {
    AnalyticsEvent sent{std::string(event), std::move(attributes), value, GameClockSeconds()};
    // Must come before the push_back, which moves the event away.
    Append(sent);
    m_recent.push_back(std::move(sent));
    if (m_recent.size() > kKeptEvents) {
        m_recent.pop_front();
    }
}

std::vector<AnalyticsEvent> AnalyticsService::Recent(std::size_t count) const {
    // Asking for 10 when 3 are kept returns all three, oldest first.
    const std::size_t kept = std::min(count, m_recent.size());
    return {m_recent.end() - static_cast<std::ptrdiff_t>(kept), m_recent.end()};
}

void AnalyticsService::Append(const AnalyticsEvent& event) const {
    const std::filesystem::path folder = DataFolder() / "analytics";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    std::ofstream file(folder / (m_name + ".jsonl"), std::ios::app | std::ios::binary);
    file << event.ToLine() << '\n';
    // Flushing first makes a failed write show in the stream state tested below.
    file.flush();
    if (error || !file) {
        log::Debug("analytics: {} not written to {}", event.name, folder.string());
    }
}

AnalyticsService& Analytics(std::string_view service) {
    auto& services = Context::Current().Get<AnalyticsServices>().byName;
    auto found = services.find(service);
    if (found == services.end()) {
        found = services
                    .emplace(std::string(service),
                             std::make_unique<AnalyticsService>(std::string(service)))
                    .first;
    }
    return *found->second;
}

}  // namespace engine::platform
