/*
 * Parses a record the operator wants to publish, checks its shape and writes it out again in one
 * normal form. The kind-specific checks end in a common test of that written text, so what is
 * tested is exactly what is returned for storing. A refusal travels back as a reason in the
 * result, with the content left empty. The file also reads the draw wait out of a stored ad
 * configuration, falling back to a default instead of failing.
 */
#include "server/Records.h"

#include <limits>
#include <set>

#include <nlohmann/json.hpp>

#include "puzzle/LevelText.h"

namespace Records {
namespace {

using json = nlohmann::ordered_json;

constexpr int64_t kDefaultDrawWaitSeconds = 28800;

Checked Refuse(std::string reason) {
    return Checked{{}, std::move(reason)};
}

// What the client's extraction of `data` and backslash removal need.
std::string DeliveryProblem(std::string_view content) {
    // The writer escapes quotes and control characters with a backslash, so this one search finds
    // them all.
    if (content.find('\\') != std::string_view::npos) {
        return "a text value needs a backslash escape (quote, backslash or control character), "
               "which the game strips";
    }
    // Braces that belong to the JSON itself always balance, so a mismatch comes from text values.
    // The running check also catches a bad order: {"a":"}}{{"} has three of each, but the depth
    // goes 1, 0, -1 and it is refused.
    int64_t depth = 0;
    for (char c : content) {
        depth += c == '{' ? 1 : c == '}' ? -1 : 0;
        if (depth < 0) {
            return "unbalanced braces inside text values";
        }
    }
    return depth == 0 ? std::string() : "unbalanced braces inside text values";
}

Checked Deliverable(std::string content) {
    std::string problem = DeliveryProblem(content);
    if (!problem.empty()) {
        return Refuse(std::move(problem));
    }
    return Checked{std::move(content), {}};
}

// The parser stores non-negative integers as unsigned. They are compared as such, because
// 18446744073709551615 read as int64_t would turn into -1 and pass.
bool IsInt32(const json& v) {
    if (!v.is_number_integer()) {
        return false;
    }
    if (v.is_number_unsigned()) {
        return v.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max());
    }
    const auto n = v.get<int64_t>();
    return n >= std::numeric_limits<int32_t>::min() && n <= std::numeric_limits<int32_t>::max();
}

// Returns an empty string when the prize is fine. The ids and totalWeight belong to the caller and
// build up over the whole list, which is how duplicates are found across prizes.
std::string PrizeProblem(const json& item, std::set<int64_t>& ids, int64_t& totalWeight) {
    if (!item.is_object()) {
        return "a prize is not an object";
    }
    for (const char* key : {"id", "type", "weight"}) {
        if (!item.contains(key) || !IsInt32(item[key])) {
            return std::string("a prize lacks the whole number \"") + key + "\"";
        }
    }
    // These keys may be absent, but a present one must have the right type.
    for (const char* key : {"count", "position"}) {
        if (item.contains(key) && !IsInt32(item[key])) {
            return std::string("a prize has a \"") + key + "\" that is not a whole number";
        }
    }
    if (item.contains("attribute") && !item["attribute"].is_object()) {
        return "a prize has an \"attribute\" that is not an object";
    }
    if (!ids.insert(item["id"].get<int64_t>()).second) {
        return "two prizes share the id " + item["id"].dump();
    }
    const auto weight = item["weight"].get<int64_t>();
    if (weight < 0) {
        return "a prize has a negative weight";
    }
    // Each weight fits in 32 bits, so the 64-bit sum has ample room.
    totalWeight += weight;
    return {};
}

Checked CheckWheel(const json& doc) {
    if (!doc.is_object() || !doc.contains("data") || !doc["data"].is_array()) {
        return Refuse("the wheel table is not an object with a \"data\" list");
    }
    std::set<int64_t> ids;
    int64_t totalWeight = 0;
    for (const auto& item : doc["data"]) {
        std::string problem = PrizeProblem(item, ids, totalWeight);
        if (!problem.empty()) {
            return Refuse(std::move(problem));
        }
    }
    // Negative weights are already refused, so a zero sum means that no prize could be drawn;
    // PrizeTable::FromContent gives no table for such a wheel.
    if (totalWeight <= 0) {
        return Refuse("no prize has a positive weight");
    }
    // The compact form never puts a structural brace right after a closing quote or right before
    // an opening one, so either pair found below must come from inside a text value.
    std::string content = doc.dump();
    // The client deletes these quotes before reading the table.
    if (content.find("\"{") != std::string::npos || content.find("}\"") != std::string::npos) {
        return Refuse("a text value starts with \"{\" or ends with \"}\"");
    }
    return Deliverable(std::move(content));
}

Checked CheckAdUnits(const json& doc) {
    if (!doc.is_array()) {
        return Refuse("the ad unit table is not a JSON array");
    }
    std::set<std::string> ids;
    for (const auto& unit : doc) {
        if (!unit.is_object() || !unit.contains("adsId") || !unit["adsId"].is_string()) {
            return Refuse("an ad unit lacks the text \"adsId\"");
        }
        // insert reports false for an id already in the set, so the second unit with that id is
        // the one refused.
        if (!ids.insert(unit["adsId"].get<std::string>()).second) {
            return Refuse("two ad units share the id " + unit["adsId"].dump());
        }
    }
    return Deliverable(doc.dump());
}

}  // namespace

Checked CheckLevelSet(std::string_view text) {
    auto levels = LevelText::Parse(text);
    if (!levels) {
        return Refuse(
            "the game's level reader rejects the text (broken JSON or a value of the "
            "wrong type)");
    }
    if (levels->empty()) {
        return Refuse("the set has no level");
    }
    // Stores the levels as written back from the parsed form, not the operator's text, so
    // formatting differences in the input do not decide the outcome.
    return Deliverable(LevelText::Write(*levels));
}

// Keep this list in step with the branches of CheckConfig, which refuses a kind it has no branch
// for.
bool IsConfigKind(std::string_view kind) {
    return kind == "ads" || kind == "adsid" || kind == "wheel";
}

Checked CheckConfig(std::string_view kind, std::string_view text) {
    // Parsing without exceptions marks broken text as discarded. The ordered JSON type keeps the
    // operator's key order when the record is written out.
    const json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        return Refuse("not JSON");
    }
    if (kind == "ads") {
        if (!doc.is_object()) {
            return Refuse("the ad configuration is not a JSON object");
        }
        return Deliverable(doc.dump());
    }
    if (kind == "adsid") {
        return CheckAdUnits(doc);
    }
    if (kind == "wheel") {
        return CheckWheel(doc);
    }
    return Refuse("unknown record kind");
}

// Broken JSON, a missing or non-integer value, one beyond 32 bits, and zero or less all give the
// default, so the result is always positive.
int64_t PrizeDrawWaitSeconds(std::string_view adsContent) {
    const json doc = json::parse(adsContent, nullptr, false);
    if (doc.is_object() && doc.contains("prizeDrawDuration") && IsInt32(doc["prizeDrawDuration"])) {
        const auto seconds = doc["prizeDrawDuration"].get<int64_t>();
        if (seconds > 0) {
            return seconds;
        }
    }
    return kDefaultDrawWaitSeconds;
}

// Accepts 11, 22 and so on up to 77: 33 passes, while 34 and 88 do not.
bool IsLanguageIndex(int64_t language) {
    return language >= 11 && language <= 77 && language % 11 == 0;
}

}  // namespace Records
