#include "services/AdsIdItemConfigure.h"

#include "services/ConfigJson.h"

using ConfigJson::Field;

void ReadRecord(const nlohmann::json& object, AdsIdItemConfigure& out) {
    Field(object, "adsId", out.adsId);
    Field(object, "plan", out.plan);
    Field(object, "os", out.os);
    Field(object, "source", out.source);
    Field(object, "purpose", out.purpose);
}

std::optional<std::vector<AdsIdItemConfigure>> AdsIdItemConfigure::ListFromJsonText(
    std::string_view text) {
    const auto array = ConfigJson::ParseBareArray(text);
    if (!array) {
        return std::nullopt;
    }
    std::vector<AdsIdItemConfigure> list;
    ConfigJson::Read(*array, list);
    return list;
}
