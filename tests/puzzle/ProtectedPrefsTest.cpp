/*
 * Runs ProtectedPrefs over an in-memory preference store and looks at values from two sides:
 * through the wrapper's getters and as raw entries in engine::Prefs(). The StringArray tests call
 * the static encoder and decoder directly and need no store. Refusals are checked by the returned
 * fallback together with the lines a LogCapture collects. Environment variables belong to the
 * whole process, so a test that sets one unsets it again before it ends.
 */
#include "puzzle/ProtectedPrefs.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/io/MemoryPrefStore.h"
#include "engine/io/Prefs.h"
#include "tests/puzzle/LogCapture.h"

namespace {

class ProtectedPrefsTest : public ::testing::Test {
protected:
    // Declared before m_prefs, so it is built first and destroyed last. A new fixture is made for
    // each test, so stored values do not carry over.
    engine::ScopedPrefStore m_store{std::make_unique<engine::MemoryPrefStore>()};
    ProtectedPrefs m_prefs{ProtectedPrefs::KeyMaterial{}};
};

}  // namespace

TEST_F(ProtectedPrefsTest, CipherModeStoresEncipheredTextUnderThePlainKey) {
    m_prefs.SetInt("BackpackManager.Item.Coins", 1234);
    m_prefs.SetString("nextword", "ÆBLE");

    // Reads the entry past the wrapper: the key is found under its plain name, but the digits 1234
    // do not appear in the text held there.
    const std::string storedInt = engine::Prefs().GetString("BackpackManager.Item.Coins");
    EXPECT_FALSE(storedInt.empty());
    EXPECT_EQ(storedInt.find("1234"), std::string::npos);
    EXPECT_NE(engine::Prefs().GetString("nextword"), "ÆBLE");

    EXPECT_EQ(m_prefs.GetInt("BackpackManager.Item.Coins", -1), 1234);
    EXPECT_EQ(m_prefs.GetString("nextword"), "ÆBLE");
    // The same value under another key enciphers differently.
    m_prefs.SetInt("other", 1234);
    EXPECT_NE(engine::Prefs().GetString("other"), storedInt);
}

TEST_F(ProtectedPrefsTest, AbsentOrUnreadableValuesGiveTheDefault) {
    EXPECT_EQ(m_prefs.GetInt("missing", 7), 7);
    EXPECT_EQ(m_prefs.GetString("missing", "x"), "x");

    engine::Prefs().SetString("garbled", "not base64 at all!");
    // Text enciphered for the key "elsewhere" is placed under "wrongkey". The key name takes part
    // in the enciphering, so reading it here fails and gives 5.
    engine::Prefs().SetString("wrongkey", m_prefs.Encipher("elsewhere", "42"));
    m_prefs.SetString("text", "hello");
    LogCapture log;
    EXPECT_EQ(m_prefs.GetInt("garbled", 5), 5);
    EXPECT_EQ(m_prefs.GetInt("wrongkey", 5), 5);
    EXPECT_EQ(m_prefs.GetInt("text", 5), 5);  // deciphers, but is no integer
    EXPECT_TRUE(log.Contains("garbled"));
}

TEST_F(ProtectedPrefsTest, PlainModeStoresPlainValues) {
    m_prefs.useRijndael(false);
    m_prefs.SetInt("CurrLevel22", 5);
    m_prefs.SetString("name", "Åse");
    EXPECT_EQ(engine::Prefs().GetInt("CurrLevel22"), 5);
    EXPECT_EQ(engine::Prefs().GetString("name"), "Åse");
    EXPECT_EQ(m_prefs.GetInt("CurrLevel22"), 5);

    EXPECT_TRUE(m_prefs.HasKey("name"));
    m_prefs.DeleteKey("name");
    EXPECT_FALSE(m_prefs.HasKey("name"));
}

TEST_F(ProtectedPrefsTest, KeyMaterialComesFromTheEnvironment) {
    m_prefs.SetInt("coins", 99);
    ::setenv("WORDGAME_PREFS_SECRET", "12345", 1);
    ProtectedPrefs other{ProtectedPrefs::KeyMaterial::FromEnvironment()};
    ::unsetenv("WORDGAME_PREFS_SECRET");
    // Another secret cannot read the stored 99, so the caller's default of -1 comes back.
    EXPECT_EQ(other.GetInt("coins", -1), -1);
    // With the variable gone, the environment yields the same material as the fixture's
    // KeyMaterial{}, and the value is readable again.
    EXPECT_EQ(ProtectedPrefs{ProtectedPrefs::KeyMaterial::FromEnvironment()}.GetInt("coins", -1),
              99);

    ::setenv("WORDGAME_PREFS_SALT", "short", 1);
    LogCapture log;
    // A refused salt does not stop the load: the default takes its place and the log names the
    // variable.
    const auto material = ProtectedPrefs::KeyMaterial::FromEnvironment();
    ::unsetenv("WORDGAME_PREFS_SALT");
    EXPECT_EQ(material.salt, ProtectedPrefs::KeyMaterial::kDefaultSalt);
    EXPECT_TRUE(log.Contains("WORDGAME_PREFS_SALT"));
}

TEST_F(ProtectedPrefsTest, IterationCountsOutOfRangeAreRefusedWithOneLine) {
    constexpr int kDefault = ProtectedPrefs::KeyMaterial::kDefaultIterations;
    struct Case {
        const char* setting;
        int iterations;
    };
    for (const Case& c :
         {Case{"1", 1}, Case{"2500", 2500}, Case{"10000", 10000}, Case{"10001", kDefault},
          Case{"10000000", kDefault}, Case{"0", kDefault}, Case{"-5", kDefault},
          Case{"many", kDefault}, Case{"99999999999999999999", kDefault}}) {
        ::setenv("WORDGAME_PREFS_ITERATIONS", c.setting, 1);
        LogCapture log;
        EXPECT_EQ(ProtectedPrefs::KeyMaterial::FromEnvironment().iterations, c.iterations)
            << c.setting;
        // An accepted count logs nothing, a replaced one logs a single line. The upper bound is
        // 10000, and text that is no number or too large for an int falls back like 10001 does.
        EXPECT_EQ(log.Lines().size(), c.iterations == kDefault ? 1u : 0u) << c.setting;
    }
    ::unsetenv("WORDGAME_PREFS_ITERATIONS");
}

TEST(StringArray, EncodingCountsCharacters) {
    // The header holds a type byte, 3, then one length per entry. Lengths are in characters, so
    // "ÆBLE" counts 4 although it takes five bytes in UTF-8.
    const auto text = ProtectedPrefs::EncodeStringArray("k", {"ÆBLE", "ø", "", "1010_0"});
    ASSERT_TRUE(text.has_value());
    // Bytes 3, 4, 1, 0, 6 in Base64, then the entries.
    EXPECT_EQ(*text, "AwQBAAY=|ÆBLEø1010_0");
    EXPECT_EQ(ProtectedPrefs::DecodeStringArray("k", *text),
              (std::vector<std::string>{"ÆBLE", "ø", "", "1010_0"}));
}

TEST(StringArray, WriterRefusals) {
    LogCapture log;
    EXPECT_FALSE(ProtectedPrefs::EncodeStringArray("level_progress_1_22", {}).has_value());
    EXPECT_TRUE(
        log.Contains("The string array cannot have 0 entries when setting level_progress_1_22"));

    std::string longest;
    for (int i = 0; i < 255; ++i) {
        longest += "Å";  // 255 characters, 510 bytes: allowed
    }
    EXPECT_TRUE(ProtectedPrefs::EncodeStringArray("k", {longest}).has_value());
    // A length is held in one header byte, so 255 is the largest; the extra "x" makes 256 and the
    // whole array is refused.
    EXPECT_FALSE(ProtectedPrefs::EncodeStringArray("k", {longest + "x"}).has_value());
    EXPECT_TRUE(log.Contains("Strings cannot be longer than 255 characters when setting k"));
}

TEST(StringArray, ReaderRejectsMalformedText) {
    struct Case {
        const char* text;
        const char* message;
    };
    // "AwQB" decodes to 3, 4, 1: the lengths ask for five characters where three follow. "BAI="
    // decodes to 4, 2, a readable header whose type is not 3, hence the other message.
    const Case cases[] = {
        {"AwI|ab", "Corrupt preference file for k"},         // "|" before index 4
        {"no bar at all", "Corrupt preference file for k"},  // no "|"
        {"AwQB|ÆBL", "Corrupt preference file for k"},       // lengths 4 + 1 run past the end
        {"!!!!|ab", "Corrupt preference file for k"},        // header is not Base64
        {"BAI=|ab", "k is not a string array"},              // type byte 4
    };
    for (const Case& c : cases) {
        LogCapture log;
        // The reader returns an empty list on failure, the same result as for an absent key, so
        // the log line is what tells a caller's maintainer what happened.
        EXPECT_TRUE(ProtectedPrefs::DecodeStringArray("k", c.text).empty()) << c.text;
        EXPECT_TRUE(log.Contains(c.message)) << c.text;
    }
}

TEST_F(ProtectedPrefsTest, StringArrayIsOneProtectedValue) {
    EXPECT_TRUE(m_prefs.GetStringArray("absent").empty());
    ASSERT_TRUE(m_prefs.SetStringArray("list", {"ÆBLE", "æble"}));
    EXPECT_EQ(engine::Prefs().GetString("list").find("ÆBLE"), std::string::npos);
    EXPECT_EQ(m_prefs.GetStringArray("list"), (std::vector<std::string>{"ÆBLE", "æble"}));

    EXPECT_FALSE(m_prefs.SetStringArray("list", {}));
    EXPECT_EQ(m_prefs.GetStringArray("list").size(), 2u);  // a refused write stores nothing
}
