// The spin-wheel prize table, read from the text "TurnableConfig" (built-in,
// or the copy cached under the preference of the same name) and written back
// in the same key order when a server copy replaces it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/Json.h"

enum class TurnableType : int32_t {
    Turnable_Coins = 901,
    Turnable_Finger = 902,
    Turnable_Hint_Discount = 903,
    Turnable_Finger_Discount = 904,
};

struct TurnableItemAttribute {
    int32_t isdefault = 0;
    int32_t duration = 0;

    static TurnableItemAttribute FromJson(const engine::JsonReader& reader);
    engine::OrderedJson ToJson() const;
    bool operator==(const TurnableItemAttribute&) const = default;
};

struct TurnableItemStruct {
    int32_t id = 0;
    int32_t type = 0;  // a TurnableType value
    std::string name;
    int32_t count = 0;
    int32_t position = 0;
    int32_t weight = 0;
    std::optional<TurnableItemAttribute> attribute;  // absent when the entry has none

    static TurnableItemStruct FromJson(const engine::JsonReader& reader);
    engine::OrderedJson ToJson() const;
    bool operator==(const TurnableItemStruct&) const = default;
};

struct TurnableConfig {
    std::vector<TurnableItemStruct> data;

    // Nothing for a blank text or one that is not a JSON object.
    static std::optional<TurnableConfig> FromJsonText(std::string_view text);
    static TurnableConfig FromJson(const engine::JsonReader& reader);
    engine::OrderedJson ToJson() const;
    std::string ToJsonText() const;

    bool operator==(const TurnableConfig&) const = default;
};
