// Typed reading of query parameters and form fields. The first problem is
// kept and every later read returns a harmless default, so a route reads
// all its fields and then checks Error() once.
//
//   Params p(request.query);
//   auto device = p.Text("device_id", 128);
//   auto level = p.Int("level", 0, 1'000'000);
//   if (!p.Error().empty()) { /* 400 */ }
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "server/FormCodec.h"

class Params {
public:
    explicit Params(const FormCodec::Fields& fields) : m_fields(fields) {}

    // A required text of 1 to maxChars characters without control characters.
    std::string Text(std::string_view name, std::size_t maxChars);
    // Like Text, but absent or empty gives "".
    std::string OptionalText(std::string_view name, std::size_t maxChars);
    // A required decimal integer within [min, max].
    int64_t Int(std::string_view name, int64_t min, int64_t max);

    const std::string& Error() const { return m_error; }
    void Fail(std::string message);

private:
    const std::string* Find(std::string_view name, bool required);

    const FormCodec::Fields& m_fields;
    std::string m_error;
};
