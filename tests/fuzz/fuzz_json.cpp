// The engine's JSON reading on arbitrary text: parsing never throws or
// crashes, a document that parses survives being written and parsed again,
// and reading any field as any type yields a value or the default.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/Json.h"

namespace {

struct Record {
    std::int32_t n = 0;
    std::string text;
    std::vector<std::int64_t> list;
    static Record FromJson(const engine::JsonReader& r) {
        return {r.Int("n"), r.String("text"), r.Get<std::vector<std::int64_t>>("list")};
    }
};

void ReadEverything(const engine::JsonReader& reader, const engine::Json& value) {
    (void)reader.As<Record>();
    (void)reader.As<std::vector<Record>>();
    if (!value.is_object()) {
        return;
    }
    for (const auto& [key, field] : value.items()) {
        (void)reader.Int(key);
        (void)reader.Int64(key);
        (void)reader.Float(key);
        (void)reader.Double(key);
        (void)reader.Bool(key);
        (void)reader.String(key);
        (void)reader.Get<std::vector<std::string>>(key);
        (void)reader.Get<std::vector<float>>(key);
        (void)reader.Object(key).As<Record>();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)engine::json::ParseOrdered(text);
    const auto doc = engine::json::Parse(text);
    if (!doc) {
        return 0;
    }
    ReadEverything(engine::JsonReader(*doc), *doc);
    const std::string written = engine::json::Dump(*doc);
    const auto again = engine::json::Parse(written);
    // Invalid UTF-8 in a string is replaced on writing, and "-0" reads back
    // as an unsigned 0: what is written must read and write the same again.
    if (!again || engine::json::Dump(*again) != written) {
        std::abort();
    }
    return 0;
}
