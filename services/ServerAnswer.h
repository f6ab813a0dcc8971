// The game server's answers as the client reads them, one plain function a
// step, so that each can be tested and fuzzed alone: the `data` object cut
// out of the envelope by counting braces, the backslash unescaping, the
// wheel table's cleaning, and each answer record.
//
//   if (auto data = ServerAnswer::ExtractData(body)) {
//       if (auto user = ServerAnswer::ParseUserId(*data)) { ... }
//   }
//
// Answers are outside input: every function takes any text and returns
// nothing (or a record of zeros and empty texts for missing or wrong-typed
// keys) rather than failing. Pure functions, any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "services/TurnableConfig.h"

struct UserIDStruct {
    std::string user_id;
    int32_t utype = 0;  // its parity selects the ad plan
    std::string tag;    // a JSON object of analytics user properties, as text
};

// The ad configuration and the ad unit table: a JSON document escaped into a text.
struct AdsHttpDataConfigure {
    std::string content;
};

struct ProblemsConfigureStruct {
    int32_t qtype = 0;
    std::string content;  // a level set, escaped like AdsHttpDataConfigure::content
    int32_t language = 0;
    std::string qid;
};

// The draw and the wait time: the envelope itself with an int `data`.
struct AdsHttpNewData {
    int32_t ret = 0;
    std::string msg;
    int32_t data = 0;
};

namespace ServerAnswer {

// From the first "data", the first "{" to its matching "}" (braces inside
// strings count too); nothing when either is missing or the text ends first.
std::optional<std::string> ExtractData(std::string_view text);

// Every backslash removed.
std::string Unescape(std::string text);

// Spaces removed, a quote directly before "{" or directly after "}"
// removed, then unescaped: list items sent as quoted escaped strings
// become objects.
std::string CleanWheelTable(std::string_view text);

// Each record from its JSON object text; nothing when the text is not one.
std::optional<UserIDStruct> ParseUserId(std::string_view data);
std::optional<AdsHttpDataConfigure> ParseAdsData(std::string_view data);
std::optional<ProblemsConfigureStruct> ParseProblems(std::string_view data);
std::optional<AdsHttpNewData> ParseNewData(std::string_view text);
// The whole cleaned answer read as the prize table.
std::optional<TurnableConfig> ParseWheelTable(std::string_view text);

// The members of a user's tag object as name and text (a string as it is,
// any other value as JSON); nothing when the tag is not a JSON object.
std::optional<std::vector<std::pair<std::string, std::string>>> ParseTag(std::string_view tag);

// A level set's language index as a level-language name; any unknown index
// is English.
std::string LevelLanguageName(int32_t language);

}  // namespace ServerAnswer
