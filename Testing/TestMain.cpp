// The main of every core test executable: each test gets a private folder for everything it
// writes, the main thread is known to the platform layer, and local times are UTC so that
// texts with dates do not depend on the machine. All tests of a program run in one process,
// so the folder is made per test, not per process.

#include <Platform/Threads/ThreadRegistry.h>
#include <Testing/TestFolder.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace {

class TTestFolderListener : public testing::EmptyTestEventListener
{
public:
    void OnTestStart(const testing::TestInfo& /*test*/) override
    {
        if (!Testing::CreateTestFolder())
            std::exit(2);
    }
    void OnTestEnd(const testing::TestInfo& /*test*/) override { Testing::RemoveTestFolder(); }
};

}  // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    Platform::InitMainThread();
    // A death test's child hears no test events, so it makes its folder here, below the
    // folder of the test that started it.
    if (!GTEST_FLAG_GET(internal_run_death_test).empty()) {
        if (!Testing::CreateTestFolder())
            return 2;
    }
    testing::UnitTest::GetInstance()->listeners().Append(new TTestFolderListener);
    return RUN_ALL_TESTS();
}
