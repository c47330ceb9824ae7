/*
 * Checks the expansion and reading of environment variables, the command line and path helpers,
 * and the calls that write user, computer and display names into a caller's buffer. Variables,
 * command line and display name source belong to the whole process, so the tests that change them
 * clear them again at the end. The buffer calls share one pattern: a size goes in as the room
 * available and comes back as the size needed when the room is too small.
 */
#include <Platform/Base/LastError.h>
#include <Platform/System/Environment.h>
#include <Platform/System/ProcessInfo.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

using Platform::UString;

TEST(EnvironmentTest, ExpandsSetVariablesAndKeepsTheRest)
{
    ::setenv("QXM_ENV_MASK", "0x2005", 1);
    ::setenv("QXM_ENV_EMPTY", "", 1);
    ::unsetenv("QXM_ENV_UNSET");
    struct TCase
    {
        const char16_t* Source;
        const char16_t* Expanded;
    };
    // An unset name is kept without its closing percent sign, which may then open the next name:
    // in the last case "%QXM_ENV_UNSET" stays and the following "%QXM_ENV_MASK%" becomes 0x2005.
    // In the same way the first sign of "100%%QXM_ENV_MASK%" stays and the second opens the name.
    // A variable that is set but empty does expand, to nothing.
    const TCase cases[] = {
        {u"", u""},
        {u"plain", u"plain"},
        {u"-debug:%QXM_ENV_MASK%", u"-debug:0x2005"},
        {u"%QXM_ENV_MASK%%QXM_ENV_MASK%", u"0x20050x2005"},
        {u"a%QXM_ENV_EMPTY%b", u"ab"},
        {u"%QXM_ENV_UNSET%", u"%QXM_ENV_UNSET%"},
        {u"100%", u"100%"},
        {u"100%%QXM_ENV_MASK%", u"100%0x2005"},
        {u"%%", u"%%"},
        {u"%QXM_ENV_UNSET%QXM_ENV_MASK%", u"%QXM_ENV_UNSET0x2005"},
    };
    for (const TCase& c : cases) {
        UString expanded;
        const std::uint32_t needed = Platform::ExpandEnvironmentStrings(c.Source, expanded);
        EXPECT_EQ(expanded, UString(c.Expanded));
        // The count includes the terminator, so "plain" gives 6 and the empty text gives 1.
        EXPECT_EQ(needed, expanded.size() + 1);
    }
    ::unsetenv("QXM_ENV_MASK");
    ::unsetenv("QXM_ENV_EMPTY");
}

TEST(EnvironmentTest, EmptyValueIsSetUnsetIsNothing)
{
    ::setenv("QXM_ENV_EMPTY", "", 1);
    ::unsetenv("QXM_ENV_UNSET");
    EXPECT_EQ(Platform::GetEnvironmentVariable(u"QXM_ENV_EMPTY"), UString());
    EXPECT_FALSE(Platform::GetEnvironmentVariable(u"QXM_ENV_UNSET").has_value());
    // An empty name, or one holding an equals sign, cannot name a variable; both give nothing
    // instead of an error.
    EXPECT_FALSE(Platform::GetEnvironmentVariable(u"").has_value());
    EXPECT_FALSE(Platform::GetEnvironmentVariable(u"A=B").has_value());
    ::unsetenv("QXM_ENV_EMPTY");
}

TEST(ProcessInfoTest, ArgumentsAndPathParts)
{
    // The program itself is parameter 0 and is not counted, so three entries give a count of 2.
    // Indexes on either side of the list give an empty text.
    Platform::SetCommandLine({u"/opt/qxm/quorvel", u"-debug:0x104", u"project.qp8"});
    EXPECT_EQ(Platform::ParamCount(), 2);
    EXPECT_EQ(Platform::ParamStr(0), u"/opt/qxm/quorvel");
    EXPECT_EQ(Platform::ParamStr(2), u"project.qp8");
    EXPECT_EQ(Platform::ParamStr(3), u"");
    EXPECT_EQ(Platform::ParamStr(-1), u"");
    // With no program entry the count stays at 0 and does not fall to -1.
    Platform::SetCommandLine(std::vector<UString>{});
    EXPECT_EQ(Platform::ParamCount(), 0);

    EXPECT_EQ(Platform::ExtractFileName(u"C:\\QXM\\Quorvel.exe"), u"Quorvel.exe");
    EXPECT_EQ(Platform::ExtractFilePath(u"/opt/qxm/quorvel"), u"/opt/qxm/");
    EXPECT_EQ(Platform::ExtractFilePath(u"quorvel"), u"");
    EXPECT_EQ(Platform::ExtractFileBaseName(u"/opt/qxm/Quorvel.exe"), u"Quorvel");
    // A dot at the start of the name does not begin an extension, so the whole name remains.
    EXPECT_EQ(Platform::ExtractFileBaseName(u"/opt/qxm/.hidden"), u".hidden");
}

TEST(ProcessInfoTest, ProgramFolderFollowsTheSetting)
{
    // The test main points QXM_PROGRAM_DIR into the test folder.
    const UString folder = Platform::GetProgramFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), u'/');
    // The setting has no slash at its end and the folder gains one, so that file names can be
    // added directly.
    EXPECT_EQ(folder, *Platform::GetEnvironmentVariable(u"QXM_PROGRAM_DIR") + u"/");
    EXPECT_FALSE(Platform::GetModuleFileName().empty());
}

TEST(EnvironmentTest, UserAndComputerNamesFollowTheBufferRules)
{
    using Platform::GetComputerName;
    using Platform::GetUserName;
    // Both functions have the same signature and rules, so one loop drives them. For a name of
    // three characters the size needed is 4: room for 3 is refused and room for 4 succeeds.
    for (auto* query : {&GetUserName, &GetComputerName}) {
        std::uint32_t size = 0;
        EXPECT_FALSE(query(nullptr, size));
        EXPECT_EQ(Platform::GetLastError(), Platform::ERROR_INSUFFICIENT_BUFFER);
        ASSERT_GT(size, 1u) << "the size needed, terminator included";
        // Filled with x, so that the zero found at the end must have been written by the call.
        std::vector<char16_t> buffer(size, u'x');
        std::uint32_t exact = size - 1;
        EXPECT_FALSE(query(buffer.data(), exact)) << "no room for the terminator";
        exact = size;
        ASSERT_TRUE(query(buffer.data(), exact));
        EXPECT_EQ(buffer[size - 1], u'\0');
        EXPECT_EQ(std::char_traits<char16_t>::length(buffer.data()), size - 1);
    }
}

TEST(EnvironmentTest, DisplayNameFollowsItsSourceAndTheBufferRules)
{
    std::uint32_t size = 0;
    // The size of 0 would be too small as well, but the unsupported format is what gets reported.
    EXPECT_FALSE(Platform::GetUserNameEx(2, nullptr, size));
    EXPECT_EQ(Platform::GetLastError(), Platform::ERROR_INVALID_PARAMETER);

    Platform::SetDisplayNameSource([] { return UString(u"Ann Smith"); });
    // Less than the buffer really holds, to force the failure. "Ann Smith" has 9 characters and
    // needs 10, which the failed call stores in size; the next call then passes that as its room
    // and succeeds. This query reports ERROR_MORE_DATA where the two above report
    // ERROR_INSUFFICIENT_BUFFER.
    size = 4;
    std::vector<char16_t> buffer(16, u'x');
    EXPECT_FALSE(Platform::GetUserNameEx(Platform::NameDisplay, buffer.data(), size));
    EXPECT_EQ(Platform::GetLastError(), Platform::ERROR_MORE_DATA);
    EXPECT_EQ(size, 10u);
    ASSERT_TRUE(Platform::GetUserNameEx(Platform::NameDisplay, buffer.data(), size));
    EXPECT_EQ(UString(buffer.data()), u"Ann Smith");

    // A source that answers with an empty text counts as having no name, even though the buffer
    // has room.
    Platform::SetDisplayNameSource([] { return UString(); });
    size = 16;
    EXPECT_FALSE(Platform::GetUserNameEx(Platform::NameDisplay, buffer.data(), size));
    EXPECT_EQ(Platform::GetLastError(), Platform::ERROR_NONE_MAPPED);

    // An empty function removes the test's source, and the name comes from the system again. The
    // call below is made for the size alone, so its answer is dropped.
    Platform::SetDisplayNameSource({});
    size = 0;
    (void)Platform::GetUserNameEx(Platform::NameDisplay, nullptr, size);
    EXPECT_GT(size, 1u) << "the system's account has a name";
}
