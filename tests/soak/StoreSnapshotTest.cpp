#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "bench/soak/StoreSnapshot.h"
#include "engine/io/Prefs.h"
#include "engine/io/SqlitePrefStore.h"
#include "tests/engine/io/TempDir.h"

namespace {

using engine::testing::TempDir;

class StoreSnapshotTest : public ::testing::Test {
protected:
    std::filesystem::path Data() const { return m_dir / "data"; }
    std::filesystem::path Scratch() const { return m_dir / "scratch"; }

    void SetUp() override { std::filesystem::create_directories(Data()); }

    // Writes values into the data folder's store as the game would, saved.
    template <class Fill>
    void Store(Fill fill) const {
        auto store = engine::SqlitePrefStore::Open(Data() / engine::kPrefsFileName);
        ASSERT_TRUE(store);
        fill(*store);
        store->Save();
    }

private:
    TempDir m_dir;
};

// The counters are kept per language and every start puts the game back in
// English: a kill while the bot had switched language must not read as the
// English progress gone.
TEST_F(StoreSnapshotTest, ReadsTheValuesOfThePlayedLanguage) {
    Store([](engine::PrefStore& store) {
        store.SetInt("CurrLevel22", 124);
        store.SetInt("MaxLevel22", 124);
        store.SetString("Languages", "Denmark");
        store.SetInt("CurrLevel55", 1);
        store.SetInt("MaxLevel55", 1);
    });
    const StoreSnapshot saved = StoreSnapshot::Read(Data(), Scratch(), "English");
    ASSERT_TRUE(saved.opened) << saved.problem;
    EXPECT_EQ(saved.language, "Denmark");
    EXPECT_EQ(saved.current, 124);
    EXPECT_EQ(saved.max, 124);
    // Only the copy was changed.
    auto original = engine::SqlitePrefStore::Open(Data() / engine::kPrefsFileName);
    ASSERT_TRUE(original);
    EXPECT_EQ(original->GetString("Languages"), "Denmark");
}

TEST_F(StoreSnapshotTest, AStoreThatDoesNotOpenSaysWhyAndStaysAsItWas) {
    const StoreSnapshot absent = StoreSnapshot::Read(Data(), Scratch(), "English");
    EXPECT_FALSE(absent.opened);
    EXPECT_EQ(absent.problem, "no store file");

    std::ofstream(Data() / engine::kPrefsFileName) << "not a store";
    const StoreSnapshot damaged = StoreSnapshot::Read(Data(), Scratch(), "English");
    EXPECT_FALSE(damaged.opened);
    EXPECT_EQ(damaged.problem, "the store was set aside as unreadable");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Data()), {}), 1);
}

}  // namespace
