// The main of every core test executable: each test gets a private folder for everything it
// writes, the main thread is known to the platform layer, and local times are UTC so that
// texts with dates do not depend on the machine.

#include <Platform/Threads/ThreadRegistry.h>
#include <Testing/TestRun.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    Platform::InitMainThread();
    return Testing::RunAllTestsWithFolders();
}
