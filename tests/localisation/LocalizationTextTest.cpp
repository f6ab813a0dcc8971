// Localised text widgets in a headless scene: first show, refresh after a
// language change, hidden and destroyed widgets, and keys from screen data.
#include "localisation/LocalizationText.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "engine/core/Object.h"
#include "engine/io/Files.h"
#include "engine/io/MemoryPrefStore.h"
#include "engine/io/Prefs.h"
#include "engine/io/Resources.h"
#include "engine/ui/Text.h"
#include "localisation/FindAllText.h"
#include "localisation/LocalizedLanguage.h"
#include "localisation/NrbfWriter.h"
#include "tests/support/SceneDriver.h"

namespace {

namespace fs = std::filesystem;

// Gives each test an English and a German table in a temporary resource folder, preferences held
// in memory, and a scene that moves on only when the test steps it.
class LocalizationTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_root = fs::temp_directory_path() / ("localization_text_" + std::to_string(getpid()));
        Table("en", {{"Setting_Music", "Music"}, {"Common_Ok", "OK"}});
        Table("de", {{"Setting_Music", "Musik"}, {"Common_Ok", "Okay"}});
        engine::resources::SetRoots({m_root});
        // Storing a language up front keeps the locale of the machine running the tests from
        // choosing the table.
        engine::Prefs().SetString(LocalizedLanguage::kInitLanguageKey, "en");
    }
    // The roots are cleared before the folder goes, so later lookups are not sent to a deleted
    // path.
    void TearDown() override {
        engine::resources::SetRoots({});
        fs::remove_all(m_root);
    }

    void Table(const std::string& code, const StringTable& table) {
        auto bytes = nrbf::WriteStringTable(table);
        fs::create_directories(m_root / "Language");
        // A failed ASSERT leaves only this helper; the test is marked as failed, but SetUp carries
        // on.
        ASSERT_TRUE(engine::ReplaceFileAtomically(
            m_root / "Language" / (code + ".bytes"),
            {reinterpret_cast<const char*>(bytes.data()), bytes.size()}));
    }

    // The text starts as "literal", which neither table contains, so a test can tell an untouched
    // widget from a translated one.
    engine::Text& Label(engine::Object& parent, const std::string& name, const std::string& key) {
        engine::Object& object = parent.CreateChild(name);
        auto& text = object.AddComponent<engine::Text>("literal", 30.0f);
        object.AddComponent<LocalizationText>(key);
        return text;
    }

    static void SwitchTo(const char* code) { LocalizedLanguage::Instance().Language(code); }

    fs::path m_root;
    // Member order matters: the store is in place before the driver is built and, as members are
    // destroyed in reverse, outlives it.
    engine::ScopedPrefStore m_prefs{std::make_unique<engine::MemoryPrefStore>()};
    engine::test::SceneDriver m_driver;
};

TEST_F(LocalizationTextTest, ShowsKeyAtStartAndRefreshesAfterLanguageChange) {
    engine::Text& music = Label(m_driver.Root(), "Music", "Setting_Music");
    engine::Text& missing = Label(m_driver.Root(), "Missing", "no_such_key");
    // Adding the component changes nothing yet; the key is applied during the first step. An
    // unknown key then blanks the text instead of leaving the literal.
    EXPECT_EQ(music.GetText(), "literal");
    m_driver.Step();
    EXPECT_EQ(music.GetText(), "Music");
    EXPECT_EQ(missing.GetText(), "");
    EXPECT_EQ(LocalizationText::AllLocalText().size(), 2u);

    SwitchTo("de");
    // Switching the language alone does not touch text already on show; UpDateAllText has to
    // follow.
    EXPECT_EQ(music.GetText(), "Music");
    LocalizationText::UpDateAllText();
    EXPECT_EQ(music.GetText(), "Musik");
}

TEST_F(LocalizationTextTest, DestroyedAndBareWidgetsAreSkipped) {
    engine::Text& kept = Label(m_driver.Root(), "Kept", "Common_Ok");
    Label(m_driver.Root(), "Gone", "Common_Ok");
    engine::Object& bare = m_driver.Root().CreateChild("Bare");
    // This object has no Text to write to. It still registers, hence the count of 3, and a refresh
    // must pass over it.
    bare.AddComponent<LocalizationText>("Common_Ok");
    m_driver.Step();
    ASSERT_EQ(LocalizationText::AllLocalText().size(), 3u);

    m_driver.Root().Find("Gone")->Destroy();
    // After this step the destroyed widget has left the list, so Kept and Bare make 2.
    m_driver.Step();
    SwitchTo("de");
    LocalizationText::UpDateAllText();
    EXPECT_EQ(kept.GetText(), "Okay");
    EXPECT_EQ(LocalizationText::AllLocalText().size(), 2u);
}

TEST_F(LocalizationTextTest, FindTextReachesHiddenScreens) {
    engine::Object& manager = m_driver.Root().CreateChild("Manager");
    auto& finder = manager.AddComponent<FindAllText>();
    // A second finder must not take over the shared instance pointer from the first.
    manager.AddComponent<FindAllText>();
    EXPECT_EQ(FindAllText::instance, &finder);

    engine::Object& popup = m_driver.Root().CreateChild("Popup");
    // The popup is hidden before its label is added, so the step neither translates nor registers
    // the label. A refresh limited to registered widgets would miss it, while FindText reaches it.
    popup.SetActive(false);
    engine::Text& hidden = Label(popup, "Title", "Setting_Music");
    m_driver.Step();
    EXPECT_EQ(hidden.GetText(), "literal");
    EXPECT_TRUE(LocalizationText::AllLocalText().empty());

    SwitchTo("de");
    finder.FindText();
    EXPECT_EQ(hidden.GetText(), "Musik");
}

TEST_F(LocalizationTextTest, AttachAllFollowsKeysFromScreenData) {
    engine::Object& screen = m_driver.Root().CreateChild("Screen");
    engine::Object& panel = screen.CreateChild("Panel");
    panel.SetActive(false);
    auto& keyed = panel.CreateChild("Title").AddComponent<engine::Text>("Music", 30.0f);
    keyed.SetLocalizationKey("Setting_Music");
    auto& literal = screen.CreateChild("Score").AddComponent<engine::Text>("1,234", 30.0f);

    LocalizationText::AttachAll(screen);
    // The repeated call must not attach a second component to the same text. The count below
    // passes true to include inactive children, as Panel is still hidden.
    LocalizationText::AttachAll(screen);
    EXPECT_EQ(screen.GetComponentsInChildren<LocalizationText>(true).size(), 1u);
    EXPECT_EQ(literal.GetObject().GetComponent<LocalizationText>(), nullptr);
    ASSERT_NE(keyed.GetObject().GetComponent<LocalizationText>(), nullptr);
    EXPECT_EQ(keyed.GetObject().GetComponent<LocalizationText>()->key, "Setting_Music");

    SwitchTo("de");
    // The widget first starts now, after the switch, so it shows German without a refresh.
    panel.SetActive(true);
    m_driver.Step();
    EXPECT_EQ(keyed.GetText(), "Musik");
    EXPECT_EQ(literal.GetText(), "1,234");
}

}  // namespace
