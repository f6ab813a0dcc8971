/*
 * Wraps each call into one send on an analytics channel, with any key and value packed into a
 * single-member JSON object; custom events are first filtered by the stored country.
 */
#include "services/LogHelper.h"

#include "engine/io/Prefs.h"
#include "engine/io/Utf8.h"
#include "engine/platform/Analytics.h"

namespace platform = engine::platform;

bool LogHelper::IsChinaCountry() {
    // Read on every call, so a country stored during the session takes effect from the next event
    // on.
    const std::string country = engine::utf8::ToLower(engine::Prefs().GetString("country"));
    return country == "cn" || country.find("china") != std::string::npos;
}

void LogHelper::LogFabricEvent(std::string_view eventName, std::string_view key,
                               std::string_view value) {
    // The filter applies to custom events alone; general events, user properties and crash lines
    // below are sent regardless of country.
    if (IsChinaCountry()) {
        return;
    }
    engine::OrderedJson attributes = engine::OrderedJson::object();
    attributes[std::string(key)] = std::string(value);
    platform::Analytics(platform::kCustomEvents).Send(eventName, std::move(attributes));
}

void LogHelper::LogKeyValueDic(std::string_view eventName, std::string_view key,
                               std::string_view value) {
    // Forwards, so the country filter covers this call too.
    LogFabricEvent(eventName, key, value);
}

void LogHelper::LogAnalyticsEvent(std::string_view eventName) {
    platform::Analytics(platform::kGeneral).Send(eventName);
}

void LogHelper::SetUserProperty(std::string_view name, std::string_view value) {
    engine::OrderedJson attributes = engine::OrderedJson::object();
    attributes[std::string(name)] = std::string(value);
    platform::Analytics(platform::kGeneral).Send("user_property", std::move(attributes));
}

void LogHelper::LogCrashMessage(std::string_view message) {
    platform::Analytics(platform::kCrashLog).Send(message);
}
