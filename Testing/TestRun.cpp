#include "TestRun.h"

#include <Testing/TestFolder.h>

#include <gtest/gtest.h>

#include <cstdlib>

namespace Testing {

namespace {

// All tests of a program run in one process, so the folder is made per test, not per process.
class TTestFolderListener : public testing::EmptyTestEventListener
{
public:
    void OnTestStart(const testing::TestInfo& /*test*/) override
    {
        if (!CreateTestFolder())
            std::exit(2);
    }
    void OnTestEnd(const testing::TestInfo& /*test*/) override { RemoveTestFolder(); }
};

}  // namespace

int RunAllTestsWithFolders()
{
    // A death test's child hears no test events, so it makes its folder here, below the
    // folder of the test that started it.
    if (!GTEST_FLAG_GET(internal_run_death_test).empty()) {
        if (!CreateTestFolder())
            return 2;
    }
    testing::UnitTest::GetInstance()->listeners().Append(new TTestFolderListener);
    return RUN_ALL_TESTS();
}

}  // namespace Testing
