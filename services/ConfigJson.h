// Reading of configuration texts by field name: a missing key, or a value of
// the wrong kind, leaves the field at zero, empty or a default record, and a
// malformed text is "no record" for the caller, never an exception.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace ConfigJson {

bool IsBlank(std::string_view text);

// The parsed document, or nothing for a blank or malformed text.
std::optional<nlohmann::json> Parse(std::string_view text);

// A bare JSON array read as the member "array" of an object wrapped around
// it; nothing unless that member is an array.
std::optional<nlohmann::json> ParseBareArray(std::string_view text);

void Read(const nlohmann::json& value, int32_t& out);
void Read(const nlohmann::json& value, float& out);
void Read(const nlohmann::json& value, std::string& out);

// Records provide ReadRecord(const json&, Record&); found by argument lookup.
template <typename T>
requires requires(const nlohmann::json& j, T& t) {
    ReadRecord(j, t);
}
void Read(const nlohmann::json& value, T& out) {
    if (value.is_object()) {
        ReadRecord(value, out);
    }
}

// Elements of the wrong kind read as default elements, as a field would.
template <typename T>
void Read(const nlohmann::json& value, std::vector<T>& out) {
    if (!value.is_array()) {
        return;
    }
    out.reserve(value.size());
    for (const auto& element : value) {
        T item{};
        Read(element, item);
        out.push_back(std::move(item));
    }
}

template <typename T>
void Field(const nlohmann::json& object, const char* key, T& out) {
    const auto it = object.find(key);
    if (it != object.end()) {
        Read(*it, out);
    }
}

}  // namespace ConfigJson
