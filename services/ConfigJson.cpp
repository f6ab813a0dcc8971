#include "services/ConfigJson.h"

#include <cmath>
#include <limits>

namespace ConfigJson {

bool IsBlank(std::string_view text) {
    for (const char c : text) {
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\f' && c != '\v') {
            return false;
        }
    }
    return true;
}

std::optional<nlohmann::json> Parse(std::string_view text) {
    if (IsBlank(text)) {
        return std::nullopt;
    }
    auto parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_discarded()) {
        return std::nullopt;
    }
    return parsed;
}

std::optional<nlohmann::json> ParseBareArray(std::string_view text) {
    if (IsBlank(text)) {
        return std::nullopt;
    }
    std::string wrapped = "{ \"array\": ";
    wrapped.append(text);
    wrapped.append("}");
    auto parsed = Parse(wrapped);
    if (!parsed || !parsed->is_object()) {
        return std::nullopt;
    }
    auto it = parsed->find("array");
    if (it == parsed->end() || !it->is_array()) {
        return std::nullopt;
    }
    return std::move(*it);
}

void Read(const nlohmann::json& value, int32_t& out) {
    constexpr auto kMin = std::numeric_limits<int32_t>::min();
    constexpr auto kMax = std::numeric_limits<int32_t>::max();
    if (value.is_number_integer() && !value.is_number_unsigned()) {
        const auto n = value.get<int64_t>();
        if (n >= kMin && n <= kMax) {
            out = static_cast<int32_t>(n);
        }
    } else if (value.is_number_unsigned()) {
        const auto n = value.get<uint64_t>();
        if (n <= static_cast<uint64_t>(kMax)) {
            out = static_cast<int32_t>(n);
        }
    } else if (value.is_number_float()) {
        const double d = value.get<double>();
        if (std::isfinite(d) && d >= kMin && d <= kMax) {
            out = static_cast<int32_t>(d);
        }
    }
}

void Read(const nlohmann::json& value, float& out) {
    if (value.is_number()) {
        const double d = value.get<double>();
        if (std::isfinite(d) && std::fabs(d) <= std::numeric_limits<float>::max()) {
            out = static_cast<float>(d);
        }
    }
}

void Read(const nlohmann::json& value, std::string& out) {
    if (value.is_string()) {
        out = value.get<std::string>();
    }
}

}  // namespace ConfigJson
