/*
 * Wraps OpenSSL's EVP calls so that failure comes back as a value: nullopt from the ciphers, an
 * empty result from key derivation and digest. Both AES directions share RunCipher, which checks
 * sizes, then runs the init, update and final steps in that order.
 */
#include "engine/io/Crypto.h"

#include <openssl/evp.h>

#include <array>
#include <climits>
#include <memory>

namespace engine::crypto {

namespace {

// The key's length in bytes alone picks the AES variant, so 24 bytes means AES-192; other lengths
// give null, which RunCipher turns into nullopt.
const EVP_CIPHER* CipherFor(std::size_t keySize) {
    switch (keySize) {
        case 16:
            return EVP_aes_128_cbc();
        case 24:
            return EVP_aes_192_cbc();
        case 32:
            return EVP_aes_256_cbc();
        default:
            return nullptr;
    }
}

struct CipherContextFree {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};

std::optional<Bytes> RunCipher(ByteView input, ByteView key, ByteView iv, bool encrypt) {
    const EVP_CIPHER* cipher = CipherFor(key.size());
    // OpenSSL takes the IV as a bare pointer, so its length must be checked here. The input limit
    // keeps both the int cast and the padded output size within int.
    if (cipher == nullptr || iv.size() != kAesBlockSize || input.size() > INT_MAX - kAesBlockSize) {
        return std::nullopt;
    }
    std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree> ctx(EVP_CIPHER_CTX_new());
    if (!ctx || EVP_CipherInit_ex(ctx.get(), cipher, nullptr, key.data(), iv.data(),
                                  encrypt ? 1 : 0) != 1) {
        return std::nullopt;
    }
    // Padding adds 1 to 16 bytes when encrypting: 5 bytes become 16, and 16 become 32. One spare
    // block covers the worst case.
    Bytes out(input.size() + kAesBlockSize);
    int written = 0;
    if (EVP_CipherUpdate(ctx.get(), out.data(), &written, input.data(),
                         static_cast<int>(input.size())) != 1) {
        return std::nullopt;
    }
    int last = 0;
    // Encrypting, this writes the last padded block; decrypting, it checks and strips the padding
    // and fails if that is malformed.
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + written, &last) != 1) {
        return std::nullopt;
    }
    out.resize(static_cast<std::size_t>(written + last));
    return out;
}

}  // namespace

std::optional<Bytes> AesCbcEncrypt(ByteView plain, ByteView key, ByteView iv) {
    return RunCipher(plain, key, iv, true);
}

std::optional<Bytes> AesCbcDecrypt(ByteView sealed, ByteView key, ByteView iv) {
    // Padded output is never empty and always fills whole blocks, so other sizes cannot be valid.
    if (sealed.empty() || sealed.size() % kAesBlockSize != 0) {
        return std::nullopt;
    }
    return RunCipher(sealed, key, iv, false);
}

Bytes Pbkdf2HmacSha1(ByteView password, ByteView salt, int iterations, std::size_t length) {
    // The sizes are passed on as int, so larger ones are refused, as is a zero length.
    if (iterations < 1 || length == 0 || length > INT_MAX || password.size() > INT_MAX ||
        salt.size() > INT_MAX) {
        return {};
    }
    Bytes out(length);
    // OpenSSL reads an empty password through its pointer, so never hand it null.
    static constexpr std::uint8_t kEmpty = 0;
    const char* pass = password.empty() ? reinterpret_cast<const char*>(&kEmpty)
                                        : reinterpret_cast<const char*>(password.data());
    const std::uint8_t* saltData = salt.empty() ? &kEmpty : salt.data();
    // An empty password or salt still passes length 0, so the stand-by byte does not enter the
    // derivation.
    if (PKCS5_PBKDF2_HMAC(pass, static_cast<int>(password.size()), saltData,
                          static_cast<int>(salt.size()), iterations, EVP_sha1(),
                          static_cast<int>(length), out.data()) != 1) {
        return {};
    }
    return out;
}

std::string Md5Hex(ByteView data) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int size = 0;
    if (EVP_Digest(data.data(), data.size(), digest.data(), &size, EVP_md5(), nullptr) != 1) {
        return {};
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(size * 2);
    for (unsigned int i = 0; i < size; ++i) {
        // High half first: 0x3F becomes "3f", and the 16 digest bytes make 32 characters.
        hex.push_back(kHex[digest[i] >> 4]);
        hex.push_back(kHex[digest[i] & 0x0F]);
    }
    return hex;
}

}  // namespace engine::crypto
