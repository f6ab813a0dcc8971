// Byte encodings: Base64 (RFC 4648, standard alphabet, padded) and UTF-16LE.
//
//   std::string text = engine::encoding::Base64Encode(bytes);
//   auto back = engine::encoding::Base64Decode(text);   // nullopt for bad input
//
// Decoders return nullopt for malformed input instead of guessing. Pure
// functions, any thread.
#pragma once

#include "engine/io/Crypto.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine::encoding {

std::string Base64Encode(ByteView bytes);
// Strict: the standard alphabet, padding to a multiple of four, no spaces.
std::optional<Bytes> Base64Decode(std::string_view text);

// Invalid UTF-8 bytes become U+FFFD.
Bytes Utf8ToUtf16Le(std::string_view text);
// Nullopt for an odd byte count or an unpaired surrogate.
std::optional<std::string> Utf16LeToUtf8(ByteView bytes);

}  // namespace engine::encoding
