/*
 * Tests configuration texts for blankness and reads bare JSON arrays.
 */
#include "services/ConfigJson.h"

#include <string>

namespace ConfigJson {

bool IsBlank(std::string_view text) {
    // An empty text counts as blank too, since the search finds nothing in it.
    return text.find_first_not_of(" \t\n\r\f\v") == std::string_view::npos;
}

std::optional<engine::Json> ParseBareArray(std::string_view text) {
    if (IsBlank(text)) {
        return std::nullopt;
    }
    // The text [1,2] becomes { "array": [1,2]}. A text such as 5 also parses once wrapped, so the
    // member's type is tested below.
    std::string wrapped = "{ \"array\": ";
    wrapped.append(text);
    wrapped.append("}");
    auto parsed = engine::json::Parse(wrapped);
    if (!parsed || !parsed->is_object()) {
        return std::nullopt;
    }
    auto it = parsed->find("array");
    if (it == parsed->end() || !it->is_array()) {
        return std::nullopt;
    }
    return std::move(*it);
}

}  // namespace ConfigJson
