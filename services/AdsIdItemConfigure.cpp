/*
 * Reads the ad unit table from a bare JSON array, one record per element.
 */
#include "services/AdsIdItemConfigure.h"

#include "services/ConfigJson.h"

AdsIdItemConfigure AdsIdItemConfigure::FromJson(const engine::JsonReader& reader) {
    AdsIdItemConfigure out;
    out.adsId = reader.String("adsId");
    out.plan = reader.Int("plan");
    out.os = reader.Int("os");
    out.source = reader.String("source");
    out.purpose = reader.String("purpose");
    return out;
}

std::optional<std::vector<AdsIdItemConfigure>> AdsIdItemConfigure::ListFromJsonText(
    std::string_view text) {
    // The array "[]" gives an empty list, which still counts as a table that was read; only a
    // missing result makes JsonManager try the next text.
    const auto array = ConfigJson::ParseBareArray(text);
    if (!array) {
        return std::nullopt;
    }
    return engine::JsonReader(*array).As<std::vector<AdsIdItemConfigure>>();
}
