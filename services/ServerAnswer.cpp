/*
 * Turns raw answer text into typed records in separate steps that share no state. For an enveloped
 * answer the caller first cuts out the object with ExtractData and hands that text to a parser,
 * while ParseNewData and ParseWheelTable take the whole answer. The record parsers go through
 * ParseObject, so they refuse the same inputs, and a refusal at any step comes back as an empty
 * optional.
 */
#include "services/ServerAnswer.h"

#include <algorithm>

#include "engine/io/Json.h"
#include "services/ConfigJson.h"

namespace ServerAnswer {

namespace {

// The fill function runs only once the text has parsed as a JSON object, so it needs no checks of
// its own; the record starts from its member defaults.
template <class T, class Fill>
std::optional<T> ParseObject(std::string_view text, Fill fill) {
    if (ConfigJson::IsBlank(text)) {
        return std::nullopt;
    }
    const auto parsed = engine::json::Parse(text);
    if (!parsed || !parsed->is_object()) {
        return std::nullopt;
    }
    T record;
    fill(engine::JsonReader(*parsed), record);
    return record;
}

}  // namespace

std::optional<std::string> ExtractData(std::string_view text) {
    const std::size_t word = text.find("data");
    if (word == std::string_view::npos) {
        return std::nullopt;
    }
    const std::size_t open = text.find('{', word);
    if (open == std::string_view::npos) {
        return std::nullopt;
    }
    // The scan starts on the opening brace, so depth is at least 1 before a "}" can lower it and
    // the unsigned count cannot wrap. For {"data":{"a":{"b":1}}} it goes 1, 2, 1, 0 and
    // {"a":{"b":1}} is returned.
    std::size_t depth = 0;
    for (std::size_t i = open; i < text.size(); ++i) {
        if (text[i] == '{') {
            ++depth;
        } else if (text[i] == '}' && --depth == 0) {
            return std::string(text.substr(open, i - open + 1));
        }
    }
    return std::nullopt;
}

std::string Unescape(std::string text) {
    std::erase(text, '\\');
    return text;
}

// Spaces go first so that a quote and its brace become neighbours, and they go from inside names
// too. The neighbour tests read spaceless, not cleaned, so a dropped quote does not affect the
// next test. ["{\"id\": 1}"] becomes [{\"id\":1}] and, unescaped last, [{"id":1}].
std::string CleanWheelTable(std::string_view text) {
    std::string spaceless(text);
    std::erase(spaceless, ' ');
    std::string cleaned;
    cleaned.reserve(spaceless.size());
    for (std::size_t i = 0; i < spaceless.size(); ++i) {
        const bool quote = spaceless[i] == '"';
        const bool beforeOpen = quote && i + 1 < spaceless.size() && spaceless[i + 1] == '{';
        const bool afterClose = quote && i > 0 && spaceless[i - 1] == '}';
        if (!beforeOpen && !afterClose) {
            cleaned.push_back(spaceless[i]);
        }
    }
    return Unescape(std::move(cleaned));
}

std::optional<UserIDStruct> ParseUserId(std::string_view data) {
    return ParseObject<UserIDStruct>(data, [](const engine::JsonReader& r, UserIDStruct& out) {
        out.user_id = r.String("user_id");
        out.utype = r.Int("utype");
        out.tag = r.String("tag");
    });
}

std::optional<AdsHttpDataConfigure> ParseAdsData(std::string_view data) {
    return ParseObject<AdsHttpDataConfigure>(
        data, [](const engine::JsonReader& r, AdsHttpDataConfigure& out) {
            out.content = r.String("content");
        });
}

std::optional<ProblemsConfigureStruct> ParseProblems(std::string_view data) {
    return ParseObject<ProblemsConfigureStruct>(
        data, [](const engine::JsonReader& r, ProblemsConfigureStruct& out) {
            out.qtype = r.Int("qtype");
            out.content = r.String("content");
            out.language = r.Int("language");
            out.qid = r.String("qid");
        });
}

// Takes the envelope whole: with an int data, as in {"ret":0,"msg":"","data":5}, ExtractData would
// find no brace to cut from.
std::optional<AdsHttpNewData> ParseNewData(std::string_view text) {
    return ParseObject<AdsHttpNewData>(text, [](const engine::JsonReader& r, AdsHttpNewData& out) {
        out.ret = r.Int("ret");
        out.msg = r.String("msg");
        out.data = r.Int("data");
    });
}

std::optional<TurnableConfig> ParseWheelTable(std::string_view text) {
    return TurnableConfig::FromJsonText(CleanWheelTable(text));
}

// {"a":"x","b":3} gives (a, x) and (b, 3). Strings bypass Dump, which would put quotes around
// them. An object without members gives an empty list, not nothing.
std::optional<std::vector<std::pair<std::string, std::string>>> ParseTag(std::string_view tag) {
    const auto parsed = engine::json::ParseOrdered(tag);
    if (!parsed || !parsed->is_object()) {
        return std::nullopt;
    }
    std::vector<std::pair<std::string, std::string>> members;
    for (const auto& [name, value] : parsed->items()) {
        members.emplace_back(
            name, value.is_string() ? value.get<std::string>() : engine::json::Dump(value));
    }
    return members;
}

std::string LevelLanguageName(int32_t language) {
    switch (language) {
        case 11:
            return "French";
        case 33:
            return "German";
        case 44:
            return "Sweden";
        case 55:
            return "Denmark";
        case 66:
            return "Norway";
        case 77:
            return "Finland";
        // Also taken for 0, the value ParseProblems leaves when the language key is missing.
        default:
            return "English";
    }
}

}  // namespace ServerAnswer
