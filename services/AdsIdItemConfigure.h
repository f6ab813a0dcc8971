// One entry of the ad unit table (text "AdsIdConfigure", a bare JSON array of
// these). The ad layer turns each into its own item; the texts here are kept
// as written and compared lower-cased there.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/Json.h"

struct AdsIdItemConfigure {
    std::string adsId;  // unique in the table
    int32_t plan = 0;   // 0 plan A, any other value plan B
    int32_t os = 0;     // 0 iOS, any other value Android
    std::string source;
    std::string purpose;

    // Nothing for a blank text or one that is not a JSON array.
    static std::optional<std::vector<AdsIdItemConfigure>> ListFromJsonText(std::string_view text);

    static AdsIdItemConfigure FromJson(const engine::JsonReader& reader);
    bool operator==(const AdsIdItemConfigure&) const = default;
};
