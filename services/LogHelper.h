// The game's analytics façade: the custom-event service's event names and
// attribute values, and the calls that reach the analytics stand-ins of
// engine/platform (custom events, the general service, the crash log). The
// social network's app events go through SocialAppEvents.
//
//   LogHelper::LogFabricEvent(LogHelper::EVENT_PRIZEDRAW, LogHelper::EVENT_PRIZEDRAW,
//                             LogHelper::PRIZE_DRAW_CLICK);
//   LogHelper::LogAnalyticsEvent("game_start");
//
// Fire and forget: nothing here can fail a caller. Main thread only.
#pragma once

#include <string>
#include <string_view>

class LogHelper {
public:
    static constexpr const char* EVENT_AD_INTER = "EVENT_AD_INTER";
    static constexpr const char* FB_INTER_GAME_EXIT = "FB_INTER_EXIT";
    static constexpr const char* FB_INTER_GAME_EXIT_REQUEST = "FB_INTER_EXIT_REQUEST";
    static constexpr const char* FB_INTER_GAME_EXIT_SHOW = "FB_INTER_EXIT_SHOW";
    static constexpr const char* ADMOB_INTER_GAME_EXIT = "ADMOB_INTER_EXIT";
    static constexpr const char* ADMOB_INTER_GAME_EXIT_REQUEST = "ADMOB_INTER_EXIT_REQUEST";
    static constexpr const char* ADMOB_INTER_GAME_EXIT_SHOW = "ADMOB_INTER_EXIT_SHOW";
    static constexpr const char* FB_INTER_GAME_RESULT = "FB_INTER_RESULT";
    static constexpr const char* FB_INTER_GAME_RESULT_REQUEST = "FB_INTER_RESULT_REQUEST";
    static constexpr const char* FB_INTER_GAME_RESULT_SHOW = "FB_INTER_RESULT_SHOW";
    static constexpr const char* ADMOB_INTER_GAME_RESULT = "ADMOB_INTER_RESULT";
    static constexpr const char* ADMOB_INTER_GAME_RESULT_REQUEST = "ADMOB_INTER_RESULT_REQUEST";
    static constexpr const char* ADMOB_INTER_GAME_RESULT_SHOW = "ADMOB_INTER_RESULT_SHOW";
    static constexpr const char* EVENT_AD_REWARD = "EVENT_AD_REWARD";
    static constexpr const char* FB_REWARD = "FB_REWARD";
    static constexpr const char* FB_REWARD_REQUEST = "FB_REWARD_REQUEST";
    static constexpr const char* FB_REWARD_SHOW = "FB_REWARD_SHOW";
    static constexpr const char* FB_REWARD_FINISH = "FB_REWARD_FINISH";
    static constexpr const char* ADMOB_REWARD = "ADMOB_REWARD";
    static constexpr const char* ADMOB_REWARD_REQUEST = "ADMOB_REWARD_REQUEST";
    static constexpr const char* ADMOB_REWARD_SHOW = "ADMOB_REWARD_SHOW";
    static constexpr const char* ADMOB_REWARD_FINISH = "ADMOB_REWARD_FINISH";
    static constexpr const char* EVENT_PRIZEDRAW = "EVENT_PRIZEDRAW";
    static constexpr const char* PRIZE_DRAW_CLICK = "PRIZE_DRAW_CLICK";
    static constexpr const char* PRIZE_DRAW_SUCCESS = "PRIZE_DRAW_SUCCESS";
    static constexpr const char* PRIZE_DRAW_FAILED = "PRIZE_DRAW_FAILED";
    static constexpr const char* EVENT_TURNON_IOS_NOTIFICATION = "EVENT_TURNON_IOS_NOTIFICATION";
    static constexpr const char* TURNON_IOS_NOTIFICATION_SUCCESS =
        "TURNON_IOS_NOTIFICATION_SUCCESS";
    static constexpr const char* TURNON_IOS_NOTIFICATION_FAILED = "TURNON_IOS_NOTIFICATION_FAILED";

    // True when the stored "country", lower-cased, is "cn" or contains
    // "china": such players send no custom event and no play report.
    static bool IsChinaCountry();

    // A custom event with the single attribute key = value; nothing for a
    // player in China.
    static void LogFabricEvent(std::string_view eventName, std::string_view key,
                               std::string_view value);
    static void LogKeyValueDic(std::string_view eventName, std::string_view key,
                               std::string_view value);

    // The general analytics service: an event without parameters, and a
    // user property.
    static void LogAnalyticsEvent(std::string_view eventName);
    static void SetUserProperty(std::string_view name, std::string_view value);

    // A line in the crash reporter's log.
    static void LogCrashMessage(std::string_view message);
};
