// The tutorial over an overlay file with one malformed value: the overlay is
// not built, the tutorial holds no pointer into what was half built, and the
// first level plays through its tutorial steps without it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <unistd.h>

#include <filesystem>
#include <vector>

#include "engine/io/Files.h"
#include "engine/io/Resources.h"
#include "tests/board/session/HintsFixture.h"

namespace {

class TutorialOverlayTest : public hintstest::HintsFixture {
protected:
    void SetUp() override {
        auto overlay = nlohmann::json::parse(*engine::resources::LoadText("screens/TutorialUI"));
        // The dim mask's alpha as text instead of a number.
        overlay["children"][0]["image"]["alpha"] = "0.75";
        ASSERT_EQ(overlay["children"][0]["name"], "BackGround");
        m_folder = std::filesystem::temp_directory_path() /
                   ("wordgame-overlay-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_folder / "screens");
        ASSERT_TRUE(
            engine::ReplaceFileAtomically(m_folder / "screens/TutorialUI.json", overlay.dump()));
        std::vector<std::filesystem::path> roots = engine::resources::Roots();
        roots.insert(roots.begin(), m_folder);
        engine::resources::SetRoots(roots);
        HintsFixture::SetUp();
    }

    void TearDown() override {
        HintsFixture::TearDown();
        engine::resources::SetRoots({});
        std::filesystem::remove_all(m_folder);
    }

    std::filesystem::path m_folder;
};

}  // namespace

TEST_F(TutorialOverlayTest, AMalformedOverlayLeavesTheTutorialWithoutPointersIntoIt) {
    for (const void* part : {static_cast<const void*>(tutorial->backGround),
                             static_cast<const void*>(tutorial->pointer),
                             static_cast<const void*>(tutorial->CellArrow),
                             static_cast<const void*>(tutorial->tutorialTitleNoBtn),
                             static_cast<const void*>(tutorial->GotitBtn)}) {
        EXPECT_EQ(part, nullptr);
    }
    EnterLevel();
    EXPECT_EQ(tutorial->mType, TutorialType::WORD_1);
    Settle(1.5);
    Swipe("late");
    EXPECT_TRUE(Line(0).isShown());
    EXPECT_EQ(Pref("WORD_1"), 1);
    Settle(3.0);
    EXPECT_EQ(tutorial->mType, TutorialType::WORD_2);
}
