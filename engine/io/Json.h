// JSON conventions on nlohmann/json: parsing that returns an error value,
// records read by field name with defaults, and writing in declaration order.
//
//   auto doc = engine::json::Parse(text);            // nullopt when malformed
//   Level level = doc ? JsonReader(*doc).As<Level>() : Level{};
//
// Reading: a missing or wrong-typed field leaves a number zero, a text or list
// empty and a nested record default. A record type takes part by providing
// `static T FromJson(const engine::JsonReader&)`; for writing it provides
// `engine::OrderedJson ToJson() const` that sets its fields in declaration
// order. No function here throws. A reader points into the document it was
// made from, which must outlive it. Pure functions, any thread.
#pragma once

#include <nlohmann/json.hpp>

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

class JsonReader;

template <class T>
concept JsonRecord = requires(const JsonReader& reader) {
    { T::FromJson(reader) } -> std::same_as<T>;
};

template <class T>
concept JsonWritable = requires(const T& value) {
    { value.ToJson() } -> std::same_as<OrderedJson>;
};

namespace json {

// Nullopt for malformed text or nesting deeper than 512 levels; the reason
// goes to error when given.
std::optional<Json> Parse(std::string_view text, std::string* error = nullptr);
std::optional<OrderedJson> ParseOrdered(std::string_view text, std::string* error = nullptr);

// Compact text unless indent >= 0; invalid UTF-8 in strings becomes U+FFFD.
std::string Dump(const Json& value, int indent = -1);
std::string Dump(const OrderedJson& value, int indent = -1);

template <JsonWritable T>
OrderedJson ToJsonList(const std::vector<T>& items) {
    OrderedJson list = OrderedJson::array();
    for (const T& item : items) {
        list.push_back(item.ToJson());
    }
    return list;
}

}  // namespace json

class JsonReader {
public:
    JsonReader() = default;
    explicit JsonReader(const Json& value) : m_value(&value) {}

    bool IsObject() const { return m_value != nullptr && m_value->is_object(); }
    bool Has(std::string_view key) const { return Field(key) != nullptr; }

    std::int32_t Int(std::string_view key) const { return Get<std::int32_t>(key); }
    std::int64_t Int64(std::string_view key) const { return Get<std::int64_t>(key); }
    float Float(std::string_view key) const { return Get<float>(key); }
    double Double(std::string_view key) const { return Get<double>(key); }
    bool Bool(std::string_view key) const { return Get<bool>(key); }
    std::string String(std::string_view key) const { return Get<std::string>(key); }
    JsonReader Object(std::string_view key) const;

    // The field as T: a number, bool, string, record or std::vector of these.
    template <class T>
    T Get(std::string_view key) const {
        const Json* field = Field(key);
        return field != nullptr ? ValueAs<T>(*field) : T{};
    }

    // The whole value this reader stands on as T.
    template <class T>
    T As() const {
        return m_value != nullptr ? ValueAs<T>(*m_value) : T{};
    }

    // The raw field for free-form content; null when absent.
    const Json* Field(std::string_view key) const;

    template <class T>
    static T ValueAs(const Json& value);

private:
    template <class T>
    struct IsVector : std::false_type {};
    template <class U, class A>
    struct IsVector<std::vector<U, A>> : std::true_type {};

    static std::optional<std::int64_t> IntegerOf(const Json& value);
    static std::optional<double> NumberOf(const Json& value);

    const Json* m_value = nullptr;
};

template <class T>
T JsonReader::ValueAs(const Json& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return value.is_boolean() ? value.get<bool>() : false;
    } else if constexpr (std::is_integral_v<T>) {
        const auto n = IntegerOf(value);
        if (!n || !std::in_range<T>(*n)) {
            return T{};
        }
        return static_cast<T>(*n);
    } else if constexpr (std::is_floating_point_v<T>) {
        return static_cast<T>(NumberOf(value).value_or(0.0));
    } else if constexpr (std::is_same_v<T, std::string>) {
        return value.is_string() ? value.get_ref<const std::string&>() : std::string{};
    } else if constexpr (IsVector<T>::value) {
        T list;
        if (value.is_array()) {
            list.reserve(value.size());
            for (const Json& item : value) {
                list.push_back(ValueAs<typename T::value_type>(item));
            }
        }
        return list;
    } else {
        static_assert(JsonRecord<T>, "a record type needs static T FromJson(const JsonReader&)");
        return T::FromJson(JsonReader(value));
    }
}

}  // namespace engine
