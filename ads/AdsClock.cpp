/*
 * Supplies wall and game time from the current scene, with the shared system clock or zero when
 * there is none, and converts UTC text both ways.
 */
#include "ads/AdsClock.h"

#include <chrono>
#include <regex>

#include "engine/core/Scene.h"

namespace AdsClock {

engine::WallTime UtcNow() {
    const engine::Scene* scene = engine::Scene::Current();
    return scene != nullptr ? scene->GetClock().Now() : engine::SystemClock::Shared().Now();
}

double GameNow() {
    const engine::Scene* scene = engine::Scene::Current();
    return scene != nullptr ? scene->GetTime().GameTime() : 0.0;
}

std::string FormatUtc(engine::WallTime moment) {
    // Rounding down to whole seconds drops the fraction, so a moment read back through ParseUtc
    // can be up to a second earlier.
    return engine::Clock::ToUtc(std::chrono::floor<std::chrono::seconds>(moment)).Format();
}

std::optional<engine::WallTime> ParseUtc(const std::string& text) {
    static const std::regex form(R"((\d{4})-(\d{2})-(\d{2}) (\d{2}):(\d{2}):(\d{2}))");
    std::smatch m;
    if (!std::regex_match(text, m, form)) {
        return std::nullopt;
    }
    // stoi cannot throw here: the pattern has already limited each group to two or four digits.
    auto n = [&m](int i) { return std::stoi(m[i]); };
    const std::chrono::year_month_day date{std::chrono::year(n(1)),
                                           std::chrono::month(static_cast<unsigned>(n(2))),
                                           std::chrono::day(static_cast<unsigned>(n(3)))};
    // The pattern checks only digits, so ranges are tested here: 2023-02-30 and 24:00:00 are
    // refused.
    if (!date.ok() || n(4) > 23 || n(5) > 59 || n(6) > 59) {
        return std::nullopt;
    }
    return std::chrono::sys_days(date) + std::chrono::hours(n(4)) + std::chrono::minutes(n(5)) +
           std::chrono::seconds(n(6));
}

double SecondsBetween(engine::WallTime from, engine::WallTime to) {
    return std::chrono::duration<double>(to - from).count();
}

}  // namespace AdsClock
