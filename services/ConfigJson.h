// Helpers for configuration texts beyond the engine's JSON reader: the blank
// test and the reading of a bare JSON array.
#pragma once

#include <optional>
#include <string_view>

#include "engine/io/Json.h"

namespace ConfigJson {

bool IsBlank(std::string_view text);

// A bare JSON array read as the member "array" of an object wrapped around
// it; nothing unless the text is valid and that member is an array.
std::optional<engine::Json> ParseBareArray(std::string_view text);

// A record of type T from a text holding one JSON object; nothing for a
// blank or malformed text or one that is not an object.
template <engine::JsonRecord T>
std::optional<T> ParseRecord(std::string_view text) {
    if (IsBlank(text)) {
        return std::nullopt;
    }
    const auto parsed = engine::json::Parse(text);
    if (!parsed || !parsed->is_object()) {
        return std::nullopt;
    }
    return T::FromJson(engine::JsonReader(*parsed));
}

}  // namespace ConfigJson
