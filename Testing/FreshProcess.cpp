/*
 * Repeats the running test in a new process of the same program, and counts how often the
 * program's file is mapped. An environment variable carrying the test's name tells the second run
 * that it is the fresh one, so it does not start another.
 */
#include "FreshProcess.h"

#include "ScopedVariable.h"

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

// Must be called from a running test, since there is no current test info outside one.
std::string CurrentTestName()
{
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    return std::string(test->test_suite_name()) + "." + test->name();
}

}  // namespace

bool InFreshProcess()
{
    const std::string name = CurrentTestName();
    const char* running = std::getenv(FreshProcessVariable);
    if (running && name == running)
        return true;

    Platform::TShellExecuteInfo info;
    // Asks for the process handle to be kept, which the wait and the exit code below need.
    info.Mask = Platform::SEE_MASK_NOCLOSEPROCESS;
    info.File = Platform::GetModuleFileName();
    info.Parameters = Platform::Utf8ToUString("--gtest_filter=" + name);
    bool started = false;
    {
        // The fresh run must run its one test, not the share of a shard the first run was
        // given.
        const TScopedVariable shards("GTEST_TOTAL_SHARDS", nullptr);
        const TScopedVariable shard("GTEST_SHARD_INDEX", nullptr);
        const TScopedVariable fresh(FreshProcessVariable, name.c_str());
        // The child copies the environment as it starts, so the variables matter only during this
        // call.
        started = Platform::ShellExecuteEx(info);
    }
    if (!started) {
        ADD_FAILURE() << "the test program could not be started again";
        return false;
    }
    std::uint32_t exitCode = 0;
    info.Process.WaitFor(FreshProcessTimeoutMs);
    // The exit code, not the wait's result, decides: if none is available after ten minutes, the
    // run is ended and counted as failed.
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
        // The path stands at the end of a maps line. The length test comes first, as the
        // subtraction would wrap on a shorter line.
        if (line.size() >= program.size()
            && line.compare(line.size() - program.size(), program.size(), program) == 0)
            ++count;
    }
    return count;
}

}  // namespace Testing
