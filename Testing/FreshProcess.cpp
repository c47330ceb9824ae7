#include "FreshProcess.h"

#include <Platform/System/ProcessInfo.h>
#include <Platform/System/Shell.h>
#include <Platform/Text/UString.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace Testing {

namespace {

constexpr const char* FreshProcessVariable = "QXM_FRESH_PROCESS_TEST";
constexpr std::uint32_t FreshProcessTimeoutMs = 10 * 60 * 1000;

std::string CurrentTestName()
{
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    return std::string(test->test_suite_name()) + "." + test->name();
}

// Unsets a variable for the scope and puts it back: the fresh run must run its one test, not
// the share of a shard the first run was given.
class TUnsetVariable
{
public:
    explicit TUnsetVariable(const char* name)
        : FName(name)
    {
        if (const char* value = std::getenv(name)) {
            FValue = value;
            FWasSet = true;
            ::unsetenv(name);
        }
    }
    ~TUnsetVariable()
    {
        if (FWasSet)
            ::setenv(FName, FValue.c_str(), 1);
    }
    TUnsetVariable(const TUnsetVariable&) = delete;
    TUnsetVariable& operator=(const TUnsetVariable&) = delete;

private:
    const char* FName;
    std::string FValue;
    bool FWasSet = false;
};

}  // namespace

bool InFreshProcess()
{
    const std::string name = CurrentTestName();
    const char* running = std::getenv(FreshProcessVariable);
    if (running && name == running)
        return true;

    Platform::TShellExecuteInfo info;
    info.Mask = Platform::SEE_MASK_NOCLOSEPROCESS;
    info.File = Platform::GetModuleFileName();
    info.Parameters = Platform::Utf8ToUString("--gtest_filter=" + name);
    bool started = false;
    {
        const TUnsetVariable shards("GTEST_TOTAL_SHARDS");
        const TUnsetVariable shard("GTEST_SHARD_INDEX");
        ::setenv(FreshProcessVariable, name.c_str(), 1);
        started = Platform::ShellExecuteEx(info);
        ::unsetenv(FreshProcessVariable);
    }
    if (!started) {
        ADD_FAILURE() << "the test program could not be started again";
        return false;
    }
    std::uint32_t exitCode = 0;
    info.Process.WaitFor(FreshProcessTimeoutMs);
    if (!info.Process.GetExitCode(exitCode)) {
        info.Process.Terminate();
        ADD_FAILURE() << "the fresh run of " << name << " did not end";
        return false;
    }
    EXPECT_EQ(exitCode, 0u) << "the fresh run of " << name << " failed (its output is above)";
    return false;
}

std::size_t MappingsOfThisProgram()
{
    const std::string program = std::filesystem::read_symlink("/proc/self/exe").string();
    std::ifstream maps("/proc/self/maps");
    std::size_t count = 0;
    for (std::string line; std::getline(maps, line);) {
        if (line.size() >= program.size()
            && line.compare(line.size() - program.size(), program.size(), program) == 0)
            ++count;
    }
    return count;
}

}  // namespace Testing
