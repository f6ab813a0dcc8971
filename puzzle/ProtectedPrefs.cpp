/*
 * Passes preference values through a cipher on their way to and from engine::Prefs(), or hands
 * them over untouched when m_rijndael is off. A setter turns its value into text and stores what
 * Encipher returns; a getter runs Decipher and falls back to the caller's default when that yields
 * nothing usable. Both directions take their key and IV from DeriveFor, which fills a cache shared
 * by the whole store. String arrays are packed into one text first and then travel as ordinary
 * strings. The mode is not recorded beside a value, so a value has to be read in the mode it was
 * written in.
 */
#include "puzzle/ProtectedPrefs.h"

#include <charconv>
#include <cstdlib>
#include <memory>

#include "engine/core/Context.h"
#include "engine/io/Crypto.h"
#include "engine/io/Encoding.h"
#include "engine/io/Log.h"
#include "engine/io/Prefs.h"
#include "engine/io/Utf8.h"

namespace {

constexpr std::uint8_t kStringArrayType = 3;
constexpr size_t kMaxEntryLength = 255;
constexpr size_t kKeyBytes = 32;
constexpr size_t kIvBytes = 16;

// Accepts the text only when all of it is one decimal number: "-5" gives -5, while "12a", " 12",
// "+12" and empty text give nothing. The end check is what refuses "12a", because from_chars by
// itself stops at the "a" and reports success.
std::optional<long long> ParseInteger(std::string_view text) {
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// A variable that is set but empty counts as unset, so it keeps the default without a warning.
const char* Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : nullptr;
}

}  // namespace

ProtectedPrefs::KeyMaterial ProtectedPrefs::KeyMaterial::FromEnvironment() {
    KeyMaterial material;
    if (const char* secret = Environment("WORDGAME_PREFS_SECRET")) {
        const auto value = ParseInteger(secret);
        // The range is tested on the wider parsed value, before the cast: 2147483648 is refused
        // here instead of wrapping to a negative number.
        if (value && *value >= INT32_MIN && *value <= INT32_MAX) {
            material.secret = static_cast<std::int32_t>(*value);
        } else {
            engine::log::Warn("WORDGAME_PREFS_SECRET is not a 32-bit integer; using the default");
        }
    }
    if (const char* salt = Environment("WORDGAME_PREFS_SALT")) {
        // PBKDF2 (RFC 2898) asks for a salt of at least eight bytes.
        if (std::string_view(salt).size() >= 8) {
            material.salt = salt;
        } else {
            engine::log::Warn("WORDGAME_PREFS_SALT is shorter than 8 bytes; using the default");
        }
    }
    if (const char* iterations = Environment("WORDGAME_PREFS_ITERATIONS")) {
        const auto value = ParseInteger(iterations);
        if (value && *value >= 1 && *value <= kMaxIterations) {
            material.iterations = static_cast<int>(*value);
        } else {
            engine::log::Warn(
                "WORDGAME_PREFS_ITERATIONS is not a count from 1 to {}; using the "
                "default {}",
                kMaxIterations, kDefaultIterations);
        }
    }
    return material;
}

// The environment is read when the factory builds the store. Nothing changes m_material
// afterwards, which is what lets DeriveFor keep its results.
ProtectedPrefs& ProtectedPrefs::Instance() {
    return engine::Context::Current().Get<ProtectedPrefs>(
        [] { return std::make_unique<ProtectedPrefs>(KeyMaterial::FromEnvironment()); });
}

ProtectedPrefs::ProtectedPrefs(KeyMaterial material) : m_material(std::move(material)) {}

void ProtectedPrefs::SetInt(std::string_view key, std::int32_t value) {
    if (m_rijndael) {
        // The number is enciphered as decimal text, 120 as "120", which GetInt parses back.
        engine::Prefs().SetString(key, Encipher(key, std::to_string(value)));
    } else {
        engine::Prefs().SetInt(key, value);
    }
}

std::int32_t ProtectedPrefs::GetInt(std::string_view key, std::int32_t defaultValue) const {
    if (!m_rijndael) {
        return engine::Prefs().GetInt(key, defaultValue);
    }
    // An absent key returns early, without the cost of a derivation and without a log line.
    if (!engine::Prefs().HasKey(key)) {
        return defaultValue;
    }
    const auto text = Decipher(key, engine::Prefs().GetString(key));
    const auto value = text ? ParseInteger(*text) : std::nullopt;
    // Text can decipher well and still be no 32-bit integer, for instance when SetString wrote it
    // under this key.
    if (!value || *value < INT32_MIN || *value > INT32_MAX) {
        engine::log::Debug("protected value of {} is not an integer", key);
        return defaultValue;
    }
    return static_cast<std::int32_t>(*value);
}

void ProtectedPrefs::SetString(std::string_view key, std::string_view value) {
    if (m_rijndael) {
        engine::Prefs().SetString(key, Encipher(key, value));
    } else {
        engine::Prefs().SetString(key, value);
    }
}

std::string ProtectedPrefs::GetString(std::string_view key, std::string_view defaultValue) const {
    if (!m_rijndael) {
        return engine::Prefs().GetString(key, defaultValue);
    }
    if (!engine::Prefs().HasKey(key)) {
        return std::string(defaultValue);
    }
    auto text = Decipher(key, engine::Prefs().GetString(key));
    if (!text) {
        engine::log::Debug("protected value of {} does not decipher", key);
        return std::string(defaultValue);
    }
    // The move is spelled out because returning *text from an optional would copy the string.
    return std::move(*text);
}

bool ProtectedPrefs::HasKey(std::string_view key) const {
    return engine::Prefs().HasKey(key);
}

void ProtectedPrefs::DeleteKey(std::string_view key) {
    engine::Prefs().DeleteKey(key);
}

void ProtectedPrefs::Save() {
    engine::Prefs().Save();
}

bool ProtectedPrefs::SetStringArray(std::string_view key, const std::vector<std::string>& entries) {
    // Encoding comes before storing, so a refused array leaves the value already under the key as
    // it was.
    const auto text = EncodeStringArray(key, entries);
    if (!text) {
        return false;
    }
    SetString(key, *text);
    return true;
}

std::vector<std::string> ProtectedPrefs::GetStringArray(std::string_view key) const {
    // Without this test an absent key would reach the decoder as empty text and be logged as
    // corrupt.
    if (!HasKey(key)) {
        return {};
    }
    return DecodeStringArray(key, GetString(key));
}

// Packs the entries as a Base64 header, a bar and the joined text. {"1010_0", "111_1"} has the
// header bytes 3, 6, 5, so the result is "AwYF|1010_0111_1". Base64 has no bar in its alphabet, so
// the first bar ends the header and entries may contain bars themselves.
std::optional<std::string> ProtectedPrefs::EncodeStringArray(
    std::string_view key, const std::vector<std::string>& entries) {
    if (entries.empty()) {
        engine::log::Error("The string array cannot have 0 entries when setting {}", key);
        return std::nullopt;
    }
    std::vector<std::uint8_t> header;
    header.reserve(entries.size() + 1);
    header.push_back(kStringArrayType);
    std::string joined;
    for (const std::string& entry : entries) {
        const size_t length = engine::utf8::Length(entry);
        // Each length must fit the single header byte it is cast to below; 256 would become 0 and
        // shift the entries after it.
        if (length > kMaxEntryLength) {
            engine::log::Error("Strings cannot be longer than 255 characters when setting {}", key);
            return std::nullopt;
        }
        header.push_back(static_cast<std::uint8_t>(length));
        joined += entry;
    }
    return engine::encoding::Base64Encode(header) + "|" + joined;
}

std::vector<std::string> ProtectedPrefs::DecodeStringArray(std::string_view key,
                                                           std::string_view text) {
    const size_t bar = text.find('|');
    // Even a one-byte header fills a padded Base64 group of four characters, so a bar before
    // position 4 cannot follow a whole header.
    if (bar == std::string_view::npos || bar < 4) {
        engine::log::Error("Corrupt preference file for {}", key);
        return {};
    }
    const auto header = engine::encoding::Base64Decode(text.substr(0, bar));
    if (!header || header->empty()) {
        engine::log::Error("Corrupt preference file for {}", key);
        return {};
    }
    if ((*header)[0] != kStringArrayType) {
        engine::log::Error("{} is not a string array", key);
        return {};
    }
    // The header counts characters, not bytes, so the text is split the same way before the
    // lengths are applied.
    const std::vector<std::string> characters = engine::utf8::Split(text.substr(bar + 1));
    std::vector<std::string> entries;
    // The header was found non-empty above, so the subtraction cannot wrap below zero.
    entries.reserve(header->size() - 1);
    size_t next = 0;
    for (size_t i = 1; i < header->size(); ++i) {
        const size_t length = (*header)[i];
        // Lengths 6 and 5 need 11 characters; with only 10 the second entry fails here. The
        // entries already read are dropped too, so a caller gets the whole array or none of it.
        if (next + length > characters.size()) {
            engine::log::Error("Corrupt preference file for {}", key);
            return {};
        }
        std::string entry;
        for (size_t c = next; c < next + length; ++c) {
            entry += characters[c];
        }
        entries.push_back(std::move(entry));
        next += length;
    }
    return entries;
}

// Looks the key name up before deriving, since the derivation repeats its hash for every
// iteration. The returned reference stays valid while other names are added, because a std::map
// does not move its elements and nothing here erases them.
const ProtectedPrefs::Derived& ProtectedPrefs::DeriveFor(std::string_view key) const {
    if (const auto found = m_derived.find(key); found != m_derived.end()) {
        return found->second;
    }
    // The name and the number are joined without a separator: key "Coins" with secret 7 hashes
    // "Coins7".
    const std::string password =
        engine::crypto::Md5Hex(std::string(key) + std::to_string(m_material.secret));
    engine::Bytes bytes =
        engine::crypto::Pbkdf2HmacSha1(engine::AsBytes(password), engine::AsBytes(m_material.salt),
                                       m_material.iterations, kKeyBytes + kIvBytes);
    if (bytes.size() != kKeyBytes + kIvBytes) {
        engine::log::Error("key derivation failed for {}", key);
        bytes.resize(kKeyBytes + kIvBytes);
    }
    // Bytes 0 to 31 become the AES-256 key and bytes 32 to 47 the CBC IV. Changing this split or
    // its order would make values already stored unreadable.
    Derived derived{{bytes.begin(), bytes.begin() + kKeyBytes},
                    {bytes.begin() + kKeyBytes, bytes.end()}};
    return m_derived.emplace(std::string(key), std::move(derived)).first->second;
}

// The IV is derived from the key name and not stored with the value, so the text can be read back
// only under the same name, secret, salt and iteration count.
std::string ProtectedPrefs::Encipher(std::string_view key, std::string_view value) const {
    const Derived& derived = DeriveFor(key);
    // Sizes are fixed here, so enciphering cannot fail.
    const auto sealed = engine::crypto::AesCbcEncrypt(engine::encoding::Utf8ToUtf16Le(value),
                                                      derived.key, derived.iv);
    return engine::encoding::Base64Encode(sealed.value_or(engine::Bytes{}));
}

// Undoes the steps of Encipher in reverse order. Text that is not Base64 is turned away before any
// key is derived. An empty string is a valid result, distinct from nothing.
std::optional<std::string> ProtectedPrefs::Decipher(std::string_view key,
                                                    std::string_view stored) const {
    const auto cipher = engine::encoding::Base64Decode(stored);
    if (!cipher) {
        return std::nullopt;
    }
    const Derived& derived = DeriveFor(key);
    const auto plain = engine::crypto::AesCbcDecrypt(*cipher, derived.key, derived.iv);
    if (!plain) {
        return std::nullopt;
    }
    return engine::encoding::Utf16LeToUtf8(*plain);
}
