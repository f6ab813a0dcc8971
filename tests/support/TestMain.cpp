// The main of every test program: each test starts and ends with a fresh
// game, whatever the test before it left behind.
#include <gtest/gtest.h>

#include "engine/core/Context.h"

namespace {

class ContextReset : public ::testing::EmptyTestEventListener {
    // Before the fixture is made and after it is gone, scene included.
    void OnTestStart(const ::testing::TestInfo&) override { engine::Context::Current().Reset(); }
    void OnTestEnd(const ::testing::TestInfo&) override { engine::Context::Current().Reset(); }
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ContextReset);
    return RUN_ALL_TESTS();
}
