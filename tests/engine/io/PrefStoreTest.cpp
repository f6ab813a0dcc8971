/*
 * Runs one set of typed tests against the memory store and the SQLite store, so both are held to
 * the same rules for defaults, types and deletion. A factory type makes the store and the fixture
 * owns it, together with the folder it may live in. The plain tests after them cover the
 * process-wide Prefs() access: which store is installed, how it is restored, and what happens when
 * none is set.
 */
#include "engine/io/Files.h"
#include "engine/io/MemoryPrefStore.h"
#include "engine/io/Prefs.h"
#include "engine/io/SqlitePrefStore.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

namespace engine {
namespace {

using namespace std::string_literals;

// Both stores must behave alike; each fixture makes one fresh store.
struct MemoryFactory {
    std::unique_ptr<PrefStore> Make(const testing::TempDir&) {
        return std::make_unique<MemoryPrefStore>();
    }
};

struct SqliteFactory {
    std::unique_ptr<PrefStore> Make(const testing::TempDir& dir) {
        return SqlitePrefStore::Open(dir / "prefs.sqlite");
    }
};

template <class Factory>
class PrefStoreContract : public ::testing::Test {
protected:
    void SetUp() override {
        m_store = Factory().Make(m_dir);
        // Fatal, so that the test body is skipped when no store could be made and Store() does not
        // dereference null.
        ASSERT_NE(m_store, nullptr);
    }
    PrefStore& Store() { return *m_store; }

    // Declared before the store, so it is destroyed after it and the database is closed while its
    // folder still exists.
    testing::TempDir m_dir;
    std::unique_ptr<PrefStore> m_store;
};

using Factories = ::testing::Types<MemoryFactory, SqliteFactory>;
TYPED_TEST_SUITE(PrefStoreContract, Factories);

TYPED_TEST(PrefStoreContract, StoresEachTypeAndItsDefault) {
    PrefStore& s = this->Store();
    s.SetInt("CurrLevel22", 42);
    // The smallest int, written as a subtraction because the literal 2147483648 does not fit int.
    s.SetInt("neg", -2147483647 - 1);
    s.SetFloat("volume", 0.75f);
    s.SetString("Languages", "Denmark");
    s.SetString("word", "ÆBLE");
    // The s suffix keeps all four bytes, including the zero in the middle; FF is not valid UTF-8
    // and must survive too.
    s.SetString("binary", "a\0b\xFF"s);
    s.SetString("empty", "");
    EXPECT_EQ(s.GetInt("CurrLevel22"), 42);
    EXPECT_EQ(s.GetInt("neg"), -2147483647 - 1);
    EXPECT_FLOAT_EQ(s.GetFloat("volume"), 0.75f);
    s.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    s.SetFloat("inf", -std::numeric_limits<float>::infinity());
    // NaN differs from itself, so an equality check could not succeed here.
    EXPECT_TRUE(std::isnan(s.GetFloat("nan")));
    EXPECT_EQ(s.GetFloat("inf"), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(s.GetString("Languages"), "Denmark");
    EXPECT_EQ(s.GetString("word"), "ÆBLE");
    EXPECT_EQ(s.GetString("binary"), "a\0b\xFF"s);
    // A stored empty string is a value, so the fallback must not be returned.
    EXPECT_EQ(s.GetString("empty", "fallback"), "");
    EXPECT_TRUE(s.HasKey("empty"));
    EXPECT_EQ(s.GetInt("absent", 7), 7);
    EXPECT_EQ(s.GetFloat("absent", 2.5f), 2.5f);
    EXPECT_EQ(s.GetString("absent", "x"), "x");
}

TYPED_TEST(PrefStoreContract, ReadingAnotherTypeGivesTheDefault) {
    PrefStore& s = this->Store();
    s.SetInt("i", 5);
    s.SetFloat("f", 1.5f);
    s.SetString("s", "12");
    // No conversion between types: the int 5 is not read as a float, nor the string "12" as an
    // int.
    EXPECT_EQ(s.GetFloat("i", -1.0f), -1.0f);
    EXPECT_EQ(s.GetString("i", "d"), "d");
    EXPECT_EQ(s.GetInt("f", -1), -1);
    EXPECT_EQ(s.GetString("f", "d"), "d");
    EXPECT_EQ(s.GetInt("s", -1), -1);
    EXPECT_EQ(s.GetFloat("s", -1.0f), -1.0f);
    // Writing another type replaces the value and its type.
    s.SetString("i", "now text");
    EXPECT_EQ(s.GetInt("i", -1), -1);
    EXPECT_EQ(s.GetString("i"), "now text");
}

TYPED_TEST(PrefStoreContract, DeletesKeysAndEverything) {
    PrefStore& s = this->Store();
    s.SetInt("a", 1);
    s.SetInt("b", 2);
    s.DeleteKey("a");
    // Deleting an absent key does nothing, and the Save below still succeeds.
    s.DeleteKey("never there");
    EXPECT_FALSE(s.HasKey("a"));
    EXPECT_EQ(s.GetInt("a", 9), 9);
    EXPECT_TRUE(s.HasKey("b"));
    EXPECT_TRUE(s.Save());
    s.DeleteAll();
    EXPECT_FALSE(s.HasKey("b"));
    EXPECT_TRUE(s.Save());
}

TEST(Prefs, FacadeServesTheInstalledStoreAndRestoresThePrevious) {
    auto outer = std::make_unique<MemoryPrefStore>();
    MemoryPrefStore* outerRaw = outer.get();
    ScopedPrefStore outerScope(std::move(outer));
    Prefs().SetInt("x", 1);
    {
        ScopedPrefStore inner(std::make_unique<MemoryPrefStore>());
        // The inner store hides the outer one instead of layering over it, so x is absent.
        EXPECT_FALSE(Prefs().HasKey("x"));
        Prefs().Save();
    }
    EXPECT_EQ(&Prefs(), outerRaw);
    EXPECT_EQ(Prefs().GetInt("x"), 1);
    // The one Save call was made while the inner store was installed, so the outer count stays at
    // zero.
    EXPECT_EQ(outerRaw->SaveCount(), 0);
}

TEST(Prefs, OpensTheStoreInTheDataFolderOnFirstUse) {
    testing::TempDir dir;
    SetDataFolder(dir / "data");
    // Removes the installed store and keeps it for later. With none set, the next Prefs() call
    // opens one in the data folder just named.
    auto previous = SetPrefStore(nullptr);
    Prefs().SetInt("Coins", 12);
    Prefs().Save();
    EXPECT_TRUE(std::filesystem::exists(dir / "data" / kPrefsFileName));
    // Drops the open store, so the 12 read next must come from the file.
    SetPrefStore(nullptr);
    EXPECT_EQ(Prefs().GetInt("Coins"), 12) << "reopened from the file";

    // A data folder that cannot exist leaves play going on a memory store.
    ASSERT_TRUE(ReplaceFileAtomically(dir / "file", "in the way"));
    // The parent is a regular file, so no folder can be made below it.
    SetDataFolder(dir / "file/data");
    SetPrefStore(nullptr);
    Prefs().SetInt("Coins", 3);
    EXPECT_EQ(Prefs().GetInt("Coins"), 3);
    EXPECT_NE(dynamic_cast<MemoryPrefStore*>(&Prefs()), nullptr);

    // Both settings are process-wide, so they are put back for the tests that follow.
    SetPrefStore(std::move(previous));
    SetDataFolder({});
}

}  // namespace
}  // namespace engine
