// Standard cryptography on OpenSSL: AES in CBC mode with PKCS#7 padding,
// PBKDF2 with HMAC-SHA1 (RFC 2898) and MD5 digests as lower-case hex.
//
//   auto key = engine::crypto::Pbkdf2HmacSha1(password, salt, 1000, 32);
//   auto sealed = engine::crypto::AesCbcEncrypt(plain, key, iv);   // nullopt on bad sizes
//
// Keys are 16, 24 or 32 bytes, the IV 16 bytes (AES's block). Decryption with
// a wrong key or damaged data gives nullopt, never a crash. Pure functions,
// any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

inline ByteView AsBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

inline std::string AsText(ByteView bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

namespace crypto {

inline constexpr std::size_t kAesBlockSize = 16;

std::optional<Bytes> AesCbcEncrypt(ByteView plain, ByteView key, ByteView iv);
std::optional<Bytes> AesCbcDecrypt(ByteView sealed, ByteView key, ByteView iv);

// Derives length bytes; an empty result when iterations < 1 or OpenSSL fails.
Bytes Pbkdf2HmacSha1(ByteView password, ByteView salt, int iterations, std::size_t length);

std::string Md5Hex(ByteView data);
inline std::string Md5Hex(std::string_view text) {
    return Md5Hex(AsBytes(text));
}

}  // namespace crypto

}  // namespace engine
