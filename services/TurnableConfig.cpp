/*
 * Converts the spin-wheel prize table between JSON and records, one level at a time: the table
 * holds items, and an item may hold an attribute. Each level reads and writes its own keys and
 * hands the nested part to the type below.
 */
#include "services/TurnableConfig.h"

#include "services/ConfigJson.h"

TurnableItemAttribute TurnableItemAttribute::FromJson(const engine::JsonReader& reader) {
    TurnableItemAttribute out;
    out.isdefault = reader.Int("isdefault");
    out.duration = reader.Int("duration");
    return out;
}

engine::OrderedJson TurnableItemAttribute::ToJson() const {
    engine::OrderedJson out;
    out["isdefault"] = isdefault;
    out["duration"] = duration;
    return out;
}

TurnableItemStruct TurnableItemStruct::FromJson(const engine::JsonReader& reader) {
    TurnableItemStruct out;
    out.id = reader.Int("id");
    out.type = reader.Int("type");
    out.name = reader.String("name");
    out.count = reader.Int("count");
    out.position = reader.Int("position");
    out.weight = reader.Int("weight");
    // Only a JSON object fills the attribute. With the key missing or holding another kind of
    // value it stays empty, and ToJson then leaves the key out.
    if (reader.Object("attribute").IsObject()) {
        out.attribute = reader.Get<TurnableItemAttribute>("attribute");
    }
    return out;
}

engine::OrderedJson TurnableItemStruct::ToJson() const {
    engine::OrderedJson out;
    // The order of these assignments is the key order of the written text, so a new field's place
    // here matters.
    out["id"] = id;
    out["type"] = type;
    out["name"] = name;
    out["count"] = count;
    out["position"] = position;
    out["weight"] = weight;
    if (attribute) {
        out["attribute"] = attribute->ToJson();
    }
    return out;
}

TurnableConfig TurnableConfig::FromJson(const engine::JsonReader& reader) {
    TurnableConfig out;
    out.data = reader.Get<std::vector<TurnableItemStruct>>("data");
    return out;
}

std::optional<TurnableConfig> TurnableConfig::FromJsonText(std::string_view text) {
    return ConfigJson::ParseRecord<TurnableConfig>(text);
}

engine::OrderedJson TurnableConfig::ToJson() const {
    engine::OrderedJson out;
    out["data"] = engine::json::ToJsonList(data);
    return out;
}

std::string TurnableConfig::ToJsonText() const {
    return engine::json::Dump(ToJson());
}
