/*
 * Wraps nlohmann/json so that parse failures come back as nullopt and reading a field never needs
 * a prior check of its type. Both document types share one parsing and one dumping template.
 * JsonReader finds a field here, and the conversions return nullopt for a wrong type, which
 * ValueAs in the header turns into zero.
 */
#include "engine/io/Json.h"

#include <cmath>
#include <limits>

namespace engine {

namespace {

// Copying, comparing or dumping a value recurses once per level, so deeper
// texts are refused before they can exhaust the stack.
constexpr int kMaxDepth = 512;

// Thrown from the parser callback to stop at once; returning false there would only drop the value
// and parse on.
struct TooDeep {};

template <class J>
std::optional<J> ParseAs(std::string_view text, std::string* error) {
    const auto limitDepth = [](int depth, nlohmann::json::parse_event_t, J&) {
        if (depth > kMaxDepth) {
            throw TooDeep{};
        }
        return true;
    };
    try {
        return J::parse(text.begin(), text.end(), limitDepth);
    } catch (const nlohmann::json::exception& e) {
        if (error != nullptr) {
            *error = e.what();
        }
    } catch (const TooDeep&) {
        if (error != nullptr) {
            *error = "nested more than " + std::to_string(kMaxDepth) + " levels deep";
        }
    }
    return std::nullopt;
}

template <class J>
std::string DumpAs(const J& value, int indent) {
    // The replace handler matters: by default dump throws on invalid UTF-8.
    return value.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

namespace json {

std::optional<Json> Parse(std::string_view text, std::string* error) {
    return ParseAs<Json>(text, error);
}

std::optional<OrderedJson> ParseOrdered(std::string_view text, std::string* error) {
    return ParseAs<OrderedJson>(text, error);
}

std::string Dump(const Json& value, int indent) {
    return DumpAs(value, indent);
}

std::string Dump(const OrderedJson& value, int indent) {
    return DumpAs(value, indent);
}

}  // namespace json

const Json* JsonReader::Field(std::string_view key) const {
    if (!IsObject()) {
        return nullptr;
    }
    // A field holding JSON null is still found, so Has is true for it.
    const auto it = m_value->find(key);
    return it != m_value->end() ? &*it : nullptr;
}

JsonReader JsonReader::Object(std::string_view key) const {
    const Json* field = Field(key);
    // The empty reader lets calls be chained: Object("a").Int("b") gives 0 when "a" is missing or
    // no object.
    return field != nullptr && field->is_object() ? JsonReader(*field) : JsonReader();
}

std::optional<std::int64_t> JsonReader::IntegerOf(const Json& value) {
    if (value.is_number_integer()) {
        return value.get<std::int64_t>();
    }
    if (value.is_number_unsigned()) {
        const auto u = value.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            return std::nullopt;
        }
        return static_cast<std::int64_t>(u);
    }
    if (value.is_number_float()) {
        // A whole number written as 3.0 still reads as 3; a fraction is cut off.
        const double d = std::trunc(value.get<double>());
        // Just below 2^63 (about 9.22e18), because casting a double outside the int64 range is
        // undefined. So 1e19 gives nullopt, while -2.7 gives -2.
        constexpr double kLimit = 9.2e18;
        if (!std::isfinite(d) || std::fabs(d) > kLimit) {
            return std::nullopt;
        }
        return static_cast<std::int64_t>(d);
    }
    return std::nullopt;
}

std::optional<double> JsonReader::NumberOf(const Json& value) {
    // A number in quotes, such as "5", does not count, nor does a boolean.
    if (!value.is_number()) {
        return std::nullopt;
    }
    return value.get<double>();
}

}  // namespace engine
