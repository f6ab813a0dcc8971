#include "services/TurnableConfig.h"

#include "services/ConfigJson.h"

using ConfigJson::Field;
using nlohmann::json;
using nlohmann::ordered_json;

void ReadRecord(const json& object, TurnableItemAttribute& out) {
    Field(object, "isdefault", out.isdefault);
    Field(object, "duration", out.duration);
}

void ReadRecord(const json& object, TurnableItemStruct& out) {
    Field(object, "id", out.id);
    Field(object, "type", out.type);
    Field(object, "name", out.name);
    Field(object, "count", out.count);
    Field(object, "position", out.position);
    Field(object, "weight", out.weight);
    const auto it = object.find("attribute");
    if (it != object.end() && it->is_object()) {
        TurnableItemAttribute attribute;
        ReadRecord(*it, attribute);
        out.attribute = attribute;
    }
}

void ReadRecord(const json& object, TurnableConfig& out) {
    Field(object, "data", out.data);
}

std::optional<TurnableConfig> TurnableConfig::FromJsonText(std::string_view text) {
    const auto parsed = ConfigJson::Parse(text);
    if (!parsed || !parsed->is_object()) {
        return std::nullopt;
    }
    TurnableConfig record;
    ReadRecord(*parsed, record);
    return record;
}

std::string TurnableConfig::ToJsonText() const {
    ordered_json list = ordered_json::array();
    for (const auto& item : data) {
        ordered_json entry = {
            {"id", item.id},       {"type", item.type},         {"name", item.name},
            {"count", item.count}, {"position", item.position}, {"weight", item.weight}};
        if (item.attribute) {
            entry["attribute"] = {{"isdefault", item.attribute->isdefault},
                                  {"duration", item.attribute->duration}};
        }
        list.push_back(std::move(entry));
    }
    ordered_json out;
    out["data"] = std::move(list);
    return out.dump();
}
