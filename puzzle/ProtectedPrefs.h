// The protected preference store: the engine's preference store with values
// enciphered under their plain key names, plus a string array kept as one
// value. The progress record, the wallet and the extra words live here.
//
//   ProtectedPrefs::Instance().SetInt("BackpackManager.Item.Coins", 120);
//   ProtectedPrefs::Instance().SetStringArray(key, {"1010_0", "111_1"});
//
// In cipher mode (on from start-up) a value is stored as the Base64 text of
// its UTF-16 form enciphered with AES-256-CBC; key and IV come from PBKDF2
// over a per-key password, the MD5 hex digest of the key name joined with a
// secret number. The secret, salt and iteration count are settings read from
// the environment (WORDGAME_PREFS_SECRET, WORDGAME_PREFS_SALT,
// WORDGAME_PREFS_ITERATIONS, 1 to 10000) with built-in defaults. A key name's
// key and IV are derived once and kept for the life of the store. Outside
// cipher mode values are stored plainly. Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class ProtectedPrefs {
public:
    struct KeyMaterial {
        static constexpr std::int32_t kDefaultSecret = 740211;
        static constexpr std::string_view kDefaultSalt = "wordgame.protected.prefs";
        static constexpr int kDefaultIterations = 1000;
        // Each key name costs one derivation on the main thread, on first use:
        // at this count some milliseconds, where ten million took seconds.
        static constexpr int kMaxIterations = 10000;

        std::int32_t secret = kDefaultSecret;
        std::string salt{kDefaultSalt};
        int iterations = kDefaultIterations;

        // The defaults, overridden by each environment variable that is set
        // and valid; an invalid one is ignored with a warning line.
        static KeyMaterial FromEnvironment();
    };

    static ProtectedPrefs& Instance();

    explicit ProtectedPrefs(KeyMaterial material);

    void useRijndael(bool on) { m_rijndael = on; }
    bool IsRijndael() const { return m_rijndael; }

    void SetInt(std::string_view key, std::int32_t value);
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    void SetString(std::string_view key, std::string_view value);
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void Save();

    // False, with a line naming the key, when the array cannot be stored:
    // no entries, or an entry longer than 255 characters.
    bool SetStringArray(std::string_view key, const std::vector<std::string>& entries);
    // Empty when the key is absent or its value is not a readable string array.
    std::vector<std::string> GetStringArray(std::string_view key) const;

    // The string-array text: Base64 of [3, length of each entry in
    // characters], "|", the entries concatenated.
    static std::optional<std::string> EncodeStringArray(std::string_view key,
                                                        const std::vector<std::string>& entries);
    static std::vector<std::string> DecodeStringArray(std::string_view key, std::string_view text);

    // The stored form of a value under key in cipher mode, and back; nothing
    // when the text does not decipher.
    std::string Encipher(std::string_view key, std::string_view value) const;
    std::optional<std::string> Decipher(std::string_view key, std::string_view stored) const;

private:
    struct Derived {
        std::vector<std::uint8_t> key;
        std::vector<std::uint8_t> iv;
    };

    const Derived& DeriveFor(std::string_view key) const;

    KeyMaterial m_material;
    bool m_rijndael = true;
    // Derivation is the slow step and depends only on the key name.
    mutable std::map<std::string, Derived, std::less<>> m_derived;
};
