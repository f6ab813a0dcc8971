// Standard form decoding for query strings and url-encoded bodies: pairs
// split on "&" and "=", "+" as a space, "%XX" as a byte. Anything else is
// refused as a whole, never half-decoded: a broken escape, text that is not
// UTF-8 after decoding, or a name given twice.
//
//   auto fields = FormCodec::Parse("os=android&device_id=abc%20d");
//   if (!fields) { /* answer 400 */ }
//
// Pure functions; any thread.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace FormCodec {

using Fields = std::map<std::string, std::string, std::less<>>;

std::optional<std::string> Decode(std::string_view text);

std::optional<Fields> Parse(std::string_view text);

bool IsUtf8(std::string_view text);

// The number of code points of a text already known to be UTF-8.
std::size_t CharCount(std::string_view text);

// Percent-encodes everything but unreserved characters (for tests and tools
// that build requests).
std::string Encode(std::string_view text);

}  // namespace FormCodec
