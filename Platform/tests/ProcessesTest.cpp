/*
 * Runs the process queries against the live system, with the test program itself as the one
 * process that is known to exist. Its id and file name are the fixed points that the listings are
 * compared with.
 */
#include <Platform/System/ProcessInfo.h>
#include <Platform/System/Processes.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

TEST(ProcessesTest, TheOwnProcessIsListedWithItsProgram)
{
    // The vector's size is the room offered. The call reports in count how much it filled, and the
    // rest is cut off before the search.
    std::vector<std::uint32_t> ids(1024 * 64);
    std::size_t count = 0;
    ASSERT_TRUE(Platform::EnumProcesses(ids, count));
    ids.resize(count);
    EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
    EXPECT_NE(std::find(ids.begin(), ids.end(), Platform::GetCurrentProcessId()), ids.end());
    EXPECT_EQ(Platform::GetProcessImageFileName(Platform::GetCurrentProcessId()),
              Platform::GetModuleFileName());
    EXPECT_TRUE(Platform::GetProcessImageFileName(0xFFFFFFF0u).empty());
}

TEST(ProcessesTest, TheBufferLimitsTheIds)
{
    std::vector<std::uint32_t> ids(1);
    // Starts at a wrong value, so the 1 expected below must come from the call.
    std::size_t count = 7;
    ASSERT_TRUE(Platform::EnumProcesses(ids, count));
    EXPECT_EQ(count, 1u);
}

TEST(ProcessesTest, ModuleUsersOfTheProgramFile)
{
    std::vector<Platform::TModuleUser> users;
    EXPECT_GE(Platform::CountModuleUsers(Platform::GetModuleFileName(), &users), 1u);
    const auto self =
        std::find_if(users.begin(), users.end(), [](const Platform::TModuleUser& user) {
            return user.ProcessId == Platform::GetCurrentProcessId();
        });
    ASSERT_NE(self, users.end());
    EXPECT_EQ(self->ImageName, Platform::ExtractFileName(Platform::GetModuleFileName()));
    // A process may map several parts of its program file but must be listed once.
    EXPECT_EQ(std::count_if(users.begin(), users.end(),
                            [&](const Platform::TModuleUser& user) {
                                return user.ProcessId == self->ProcessId;
                            }),
              1);

    users.clear();
    EXPECT_EQ(Platform::CountModuleUsers(u"/no/such/module.so", &users), 0u);
    // A folder is no module.
    EXPECT_EQ(Platform::CountModuleUsers(u"/proc", &users), 0u);
    // The list was cleared above, so this shows that neither failed lookup added an entry.
    EXPECT_TRUE(users.empty());
}
