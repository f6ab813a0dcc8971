// Choosing the interface language and looking texts up, over small tables in
// a temporary resource folder.
#include "localisation/LocalizedLanguage.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>

#include "engine/core/Context.h"
#include "engine/io/Files.h"
#include "engine/io/MemoryPrefStore.h"
#include "engine/io/Prefs.h"
#include "engine/io/Resources.h"
#include "localisation/KxNativeUtil.h"
#include "localisation/NrbfWriter.h"

namespace {

namespace fs = std::filesystem;

// Sets or clears an environment variable for the scope, then restores it.
class ScopedEnv {
public:
    // The old value is copied into a string before the change, since setenv may invalidate the
    // pointer that getenv returned. A variable that was not set leaves m_old empty, which the
    // destructor can tell from one set to an empty string.
    ScopedEnv(const char* name, const char* value) : m_name(name) {
        if (const char* old = std::getenv(name)) {
            m_old = old;
        }
        Set(value);
    }
    ~ScopedEnv() { Set(m_old ? m_old->c_str() : nullptr); }
    // A copy would restore the variable a second time, possibly over a newer value.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Null removes the variable, while an empty string sets it to empty. The final 1 makes setenv
    // overwrite an existing value.
    void Set(const char* value) {
        if (value != nullptr) {
            setenv(m_name, value, 1);
        } else {
            unsetenv(m_name);
        }
    }
    // Only the pointer is kept, so the name must outlive this object; the string literals used
    // below do.
    const char* m_name;
    std::optional<std::string> m_old;
};

// The device locale as the three variables give it.
struct Locale {
    // All three are set or cleared together, so nothing from the machine's own locale leaks into a
    // test.
    ScopedEnv all, messages, lang;
    Locale(const char* lcAll, const char* lcMessages, const char* langValue)
        : all("LC_ALL", lcAll), messages("LC_MESSAGES", lcMessages), lang("LANG", langValue) {}
};

TEST(KxNativeUtil, DeviceLanguageFromLocaleVariables) {
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        const char* expected;
    };
    // LC_ALL wins over LC_MESSAGES, which wins over LANG, and an empty value counts as unset. The
    // first variable with a value decides alone: LC_ALL=C gives "en" although LANG is German. The
    // code is the part before the underscore, so nb_NO.UTF-8@euro gives "nb"; C, POSIX or no value
    // at all give "en".
    const Case cases[] = {
        {nullptr, nullptr, "de_DE.UTF-8", "de"},
        {nullptr, nullptr, "nb_NO.UTF-8@euro", "nb"},
        {nullptr, nullptr, "fi", "fi"},
        {nullptr, "sv_SE.UTF-8", "de_DE.UTF-8", "sv"},
        {"da_DK.UTF-8", "sv_SE.UTF-8", "de_DE.UTF-8", "da"},
        {"", "", "fr_FR.UTF-8", "fr"},
        {nullptr, nullptr, "C.UTF-8", "en"},
        {nullptr, nullptr, "POSIX", "en"},
        {"C", nullptr, "de_DE.UTF-8", "en"},
        {nullptr, nullptr, nullptr, "en"},
        {nullptr, nullptr, "pt_BR.UTF-8", "pt"},
    };
    for (const Case& c : cases) {
        // This lives for one round of the loop, so the variables are restored before the next case
        // sets its own.
        Locale locale(c.lcAll, c.lcMessages, c.lang);
        EXPECT_EQ(KxNativeUtil::GetNativeLanguageCode(), c.expected)
            << (c.lcAll ? c.lcAll : "-") << " " << (c.lcMessages ? c.lcMessages : "-") << " "
            << (c.lang ? c.lang : "-");
    }
}

// Provides seven small tables whose "level" text differs, so one lookup shows which table
// answered.
class LocalizedLanguageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name together keep tests that run in parallel out of each
        // other's folders.
        m_root = fs::temp_directory_path() /
                 ("localized_" + std::to_string(getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(m_root / "Language");
        engine::resources::SetRoots({m_root});
        for (const char* code : {"en", "de", "fr", "da", "fi", "sv", "nb"}) {
            WriteTable(code, {{"level", std::string("level in ") + code}});
        }
        // Replaces the English table the loop has just written. Plain "Level" marks an answer from
        // English, and the other entries cover written-out line breaks, an empty value and a key
        // with a space in it.
        WriteTable("en", {{"level", "Level"},
                          {"two_lines", "First\\nSecond\\\\n"},
                          {"daily_hint", ""},
                          {"its_useful_to_ shuffle", "Stuck?"}});
    }
    void TearDown() override {
        engine::resources::SetRoots({});
        fs::remove_all(m_root);
    }

    void WriteTable(const std::string& code, const StringTable& table) {
        auto bytes = nrbf::WriteStringTable(table);
        ASSERT_TRUE(engine::ReplaceFileAtomically(
            m_root / "Language" / (code + ".bytes"),
            {reinterpret_cast<const char*>(bytes.data()), bytes.size()}));
    }

    // One start of the game: a fresh instance over the given preferences.
    LocalizedLanguage& Start() {
        // The reset drops the current instance, so the next one reads its language from the
        // preferences again, and those survive as they would over a restart. A reference from an
        // earlier Start must not be used after this.
        engine::Context::Current().Reset();
        return LocalizedLanguage::Instance();
    }

    fs::path m_root;
    engine::ScopedPrefStore m_prefs{std::make_unique<engine::MemoryPrefStore>()};
};

TEST_F(LocalizedLanguageTest, FirstStartRecordsDeviceLanguageForLaterStarts) {
    {
        // There is no Portuguese table, so the text comes from English while the chosen code stays
        // "pt".
        Locale locale(nullptr, nullptr, "pt_PT.UTF-8");
        EXPECT_EQ(Start().GetLocalStr("level"), "Level");
        EXPECT_EQ(Start().Language(), "pt");
    }
    EXPECT_EQ(engine::Prefs().GetString(LocalizedLanguage::kInitLanguageKey), "pt");
    // The device is now German, but the recorded "pt" takes precedence and the text stays English.
    Locale german(nullptr, nullptr, "de_DE.UTF-8");
    EXPECT_EQ(Start().GetLocalStr("level"), "Level");

    // Without the stored key the next start counts as the first again: it takes the device
    // language and records it.
    engine::Prefs().DeleteKey(LocalizedLanguage::kInitLanguageKey);
    EXPECT_EQ(Start().GetLocalStr("level"), "level in de");
    EXPECT_EQ(engine::Prefs().GetString(LocalizedLanguage::kInitLanguageKey), "de");
}

TEST_F(LocalizedLanguageTest, LanguageSelectsTableByCode) {
    Locale locale(nullptr, nullptr, "en_GB.UTF-8");
    LocalizedLanguage& strings = Start();
    // "no" and the empty code have no table and get English text, yet Language still returns the
    // code exactly as it was set. "nb" is not treated as another spelling of "no".
    const std::map<std::string, std::string> cases = {
        {"de", "level in de"}, {"fr", "level in fr"}, {"da", "level in da"},
        {"fi", "level in fi"}, {"sv", "level in sv"}, {"nb", "level in nb"},
        {"no", "Level"},       {"en", "Level"},       {"", "Level"},
    };
    for (const auto& [code, expected] : cases) {
        strings.Language(code);
        EXPECT_EQ(strings.Language(), code);
        EXPECT_EQ(strings.GetLocalStr("level"), expected) << code;
    }
}

TEST_F(LocalizedLanguageTest, LookupsAndFallbacks) {
    Locale locale(nullptr, nullptr, "en_US.UTF-8");
    LocalizedLanguage& strings = Start();
    // The table holds a backslash and an n, not a real line break. Each such pair becomes a
    // newline on lookup, so the doubled backslash before the last n leaves one backslash and then
    // a newline.
    EXPECT_EQ(strings.GetLocalStr("two_lines"), "First\nSecond\\\n");
    EXPECT_EQ(strings.GetLocalStr("its_useful_to_ shuffle"), "Stuck?");
    // Keys are case-sensitive, and one that is not found gives an empty string.
    EXPECT_EQ(strings.GetLocalStr("Level"), "");
    EXPECT_EQ(strings.GetLocalStr("unknown"), "");
    // An entry that exists but is empty counts as missing when the caller passes a fallback.
    EXPECT_EQ(strings.GetLocalStr("daily_hint", "Play puzzle each day can earn more reward!"),
              "Play puzzle each day can earn more reward!");
    EXPECT_EQ(strings.GetLocalStr("level", "fallback"), "Level");
    strings.Language("de");
    EXPECT_EQ(strings.GetLocalStr("daily_hint", "fallback"), "fallback");
}

TEST_F(LocalizedLanguageTest, UnreadableTablesFallBackToEnglish) {
    // Covers two ways to fail: the Finnish file is absent, and the Swedish one exists but cannot
    // be read as a table.
    fs::remove(m_root / "Language" / "fi.bytes");
    ASSERT_TRUE(engine::ReplaceFileAtomically(m_root / "Language" / "sv.bytes", "not a table"));
    Locale locale(nullptr, nullptr, "fi_FI.UTF-8");
    LocalizedLanguage& strings = Start();
    EXPECT_EQ(strings.Language(), "fi");
    EXPECT_EQ(strings.GetLocalStr("level"), "Level");
    strings.Language("sv");
    EXPECT_EQ(strings.GetLocalStr("level"), "Level");
    // A good table still loads after the two failures, so a fallback does not stick.
    strings.Language("da");
    EXPECT_EQ(strings.GetLocalStr("level"), "level in da");

    fs::remove_all(m_root / "Language");
    // A new instance is needed here, so that tables already in memory cannot answer. With English
    // gone as well, only the caller's fallback is left.
    LocalizedLanguage& empty = Start();
    EXPECT_EQ(empty.GetLocalStr("level"), "");
    EXPECT_EQ(empty.GetLocalStr("lets_hint_here", "Now Let's hit here"), "Now Let's hit here");
}

TEST_F(LocalizedLanguageTest, SerializeWritesReadableTableUnderRootPath) {
    fs::path data = m_root / "data";
    engine::SetDataFolder(data);
    const StringTable table = {{"level", "Taso"}, {"stage", "Vaihe"}};
    ASSERT_TRUE(LocalizedLanguage::Serialize(table, "fi"));
    ASSERT_TRUE(LocalizedLanguage::Serialize(table, "fi"));  // replaces the existing file
    EXPECT_EQ(LocalizedLanguage::RootPath(), data / "Resources" / "Language");

    // Serialize writes below the data folder while Deserialize reads through the resource roots,
    // so the roots are pointed at the folder just written.
    engine::resources::SetRoots({data / "Resources"});
    EXPECT_EQ(LocalizedLanguage::Deserialize("fi"), table);
    // A code without a file gives no value, which differs from an empty table.
    EXPECT_EQ(LocalizedLanguage::Deserialize("xx"), std::nullopt);
    // TearDown deletes m_root, so the data folder must not go on pointing into it.
    engine::SetDataFolder(engine::DefaultDataFolder());
}

}  // namespace
