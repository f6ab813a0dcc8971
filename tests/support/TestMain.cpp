// The main of every test program: each test starts and ends with a fresh
// game, whatever the test before it left behind.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Context.h"
#include "engine/io/Files.h"

namespace {

class ContextReset : public ::testing::EmptyTestEventListener {
    // Before the fixture is made and after it is gone, scene included.
    void OnTestStart(const ::testing::TestInfo&) override { engine::Context::Current().Reset(); }
    void OnTestEnd(const ::testing::TestInfo&) override { engine::Context::Current().Reset(); }
};

// What a test writes without choosing a folder (preferences, analytics files)
// lands in a folder of the test program's own, never in the user's data.
class ProgramDataFolder {
public:
    ProgramDataFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "wordgame-test-XXXXXX");
        if (::mkdtemp(pattern.data()) != nullptr) {
            m_folder = pattern;
            engine::SetDataFolder(m_folder);
        }
    }
    ~ProgramDataFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }

private:
    std::filesystem::path m_folder;
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ContextReset);
    const ProgramDataFolder folder;
    return RUN_ALL_TESTS();
}
