/*
 * Checks how parameter text is split, how verb, file and directory turn into a program path with
 * its arguments, and how a started process is waited for, ended and released. Tests holding a
 * TRecordingLauncher inspect the launches it recorded, while the later ones run /bin/sh and
 * /bin/sleep for real. The fixture changes PATH for the whole process and fills the test folder
 * before each test, so name lookups depend on that setup.
 */
#include <Platform/Base/LastError.h>
#include <Platform/System/Shell.h>
#include <Platform/Threads/Event.h>
#include <Testing/RecordingLauncher.h>
#include <Testing/TestFolder.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using Platform::UString;

namespace {

namespace fs = std::filesystem;
using Testing::TRecordingLauncher;

// PATH points at a private tools folder and a relative entry; the working directory (the
// test folder) holds documents and a planted program.
class ShellTest : public testing::Test
{
protected:
    ShellTest()
    {
        // Copied into a string because the setenv below may invalidate the pointer that getenv
        // returned.
        if (const char* path = std::getenv("PATH"))
            FSavedPath = path;
        FTools = Testing::TestFolder() + "tools";
        fs::create_directories(FTools);
        MakeProgram(FTools + "/xdg-open");
        MakeProgram(FTools + "/qxm-tool");
        MakeProgram(Testing::TestFolder() + "planted");
        // The blank in the name shows whether a document path stays one argument.
        std::ofstream(Testing::TestFolder() + "my notes.txt") << "text";
        ::setenv("PATH", ("tools:" + FTools).c_str(), 1);
    }

    ~ShellTest() override
    {
        if (FSavedPath)
            ::setenv("PATH", FSavedPath->c_str(), 1);
    }

    // Lays down a script with execute permission for its owner, enough for a lookup to take it as
    // a program.
    static void MakeProgram(const std::string& path)
    {
        std::ofstream(path) << "#!/bin/sh\n";
        fs::permissions(path, fs::perms::owner_all);
    }

    static UString U(const std::string& text) { return Platform::Utf8ToUString(text); }

    // The mask asks for the process to be handed back in Process, which the tests that wait or
    // read exit codes rely on. Directory stays unset for the caller to fill in.
    static Platform::TShellExecuteInfo Info(UString verb, UString file, UString parameters)
    {
        Platform::TShellExecuteInfo info;
        info.Mask = Platform::SEE_MASK_NOCLOSEPROCESS;
        info.Verb = std::move(verb);
        info.File = std::move(file);
        info.Parameters = std::move(parameters);
        return info;
    }

    std::optional<std::string> FSavedPath;
    std::string FTools;
};

}  // namespace

TEST(ShellParametersTest, BlanksSplitAndQuotesGroup)
{
    struct TCase
    {
        UString parameters;
        std::vector<UString> arguments;
    };
    // Quotes may open in the middle of a word: a"b c"d loses its quotes and stays one argument, ab
    // cd. An empty pair still yields an empty argument, backslashes are kept, and shell characters
    // such as $( or ; are plain text, so the last case splits only at its two blanks.
    const TCase cases[] = {
        {u"", {}},
        {u"   ", {}},
        {u"-a  -b\tc", {u"-a", u"-b", u"c"}},
        {u"/S \"/D=C:\\Program Files\\QXM\"", {u"/S", u"/D=C:\\Program Files\\QXM"}},
        {u"a\"b c\"d", {u"ab cd"}},
        {u"\"\" x", {u"", u"x"}},
        {u"$(rm -rf /);`id`|x", {u"$(rm", u"-rf", u"/);`id`|x"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Platform::UStringToUtf8(c.parameters));
        EXPECT_EQ(Platform::SplitParameters(c.parameters), c.arguments);
    }
}

TEST_F(ShellTest, ProgramsAndDocumentsBecomeArgumentLists)
{
    TRecordingLauncher launcher;
    const UString opener = U(FTools + "/xdg-open");
    const UString tool = U(FTools + "/qxm-tool");
    const UString notes = U(Testing::TestFolder() + "my notes.txt");
    struct TCase
    {
        UString verb;
        UString file;
        UString parameters;
        std::vector<UString> arguments;
    };
    // A document becomes the opener plus its absolute path, and its parameters are dropped. An
    // empty verb acts like open, and OPEN shows that case does not matter. A bare name is found
    // through PATH, while tools\qxm-tool has its backslash turned into a slash and is resolved
    // against the working directory.
    const TCase cases[] = {
        {u"open", u"my notes.txt", u"ignored", {opener, notes}},
        {u"", notes, u"", {opener, notes}},
        {u"open", u"qxm-tool", u"-x \"a b\"", {tool, u"-x", u"a b"}},
        {u"runas", tool, u"/S", {tool, u"/S"}},
        {u"OPEN", u"tools\\qxm-tool", u"", {U(Testing::TestFolder() + "tools/qxm-tool")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Platform::UStringToUtf8(c.verb + u" " + c.file));
        // One launcher serves all rows, so it is emptied to make the count below belong to this
        // row.
        launcher.Launches.clear();
        Platform::TShellExecuteInfo info = Info(c.verb, c.file, c.parameters);
        ASSERT_TRUE(Platform::ShellExecuteEx(info));
        // Values above 32 mean success; smaller ones are error codes.
        EXPECT_GT(info.InstApp, 32);
        ASSERT_EQ(launcher.Launches.size(), 1u);
        // The argument list starts with the program itself, as argv does.
        EXPECT_EQ(launcher.Launches[0].Program, c.arguments.front());
        EXPECT_EQ(launcher.Launches[0].Arguments, c.arguments);
        EXPECT_FALSE(info.Process.Valid());
    }
}

TEST_F(ShellTest, ARelativeDirectoryStillGivesAbsolutePaths)
{
    // The program starts in the directory, so paths relative to it must not reach it as such.
    fs::create_directories(Testing::TestFolder() + "work/bin");
    MakeProgram(Testing::TestFolder() + "work/bin/qxm-setup");
    std::ofstream(Testing::TestFolder() + "work/readme.txt") << "text";
    TRecordingLauncher launcher;
    // With the directory work, bin/qxm-setup must come out as the full path ending in
    // work/bin/qxm-setup.
    Platform::TShellExecuteInfo program = Info(u"open", u"bin/qxm-setup", u"/S");
    program.Directory = u"work";
    ASSERT_TRUE(Platform::ShellExecuteEx(program));
    // This file was created only in work, so it is found only if the directory also applies to
    // documents.
    Platform::TShellExecuteInfo document = Info(u"open", u"readme.txt", u"");
    document.Directory = u"work";
    ASSERT_TRUE(Platform::ShellExecuteEx(document));

    ASSERT_EQ(launcher.Launches.size(), 2u);
    const UString setup = U(Testing::TestFolder() + "work/bin/qxm-setup");
    EXPECT_EQ(launcher.Launches[0].Program, setup);
    EXPECT_EQ(launcher.Launches[0].Arguments, (std::vector<UString>{setup, u"/S"}));
    EXPECT_EQ(launcher.Launches[1].Arguments,
              (std::vector<UString>{U(FTools + "/xdg-open"),
                                    U(Testing::TestFolder() + "work/readme.txt")}));
}

TEST_F(ShellTest, WhatCannotBeStartedIsAnError)
{
    TRecordingLauncher launcher;
    struct TCase
    {
        const char* name;
        UString verb;
        UString file;
        std::uint32_t error;
        std::intptr_t instApp;
    };
    // The print case names a document that exists, so the verb alone makes it fail.
    const TCase cases[] = {
        {"missing path", u"open", u"/no/such/program", Platform::ERROR_FILE_NOT_FOUND, 2},
        {"missing name", u"open", u"no-such-program", Platform::ERROR_FILE_NOT_FOUND, 2},
        // A program in the current folder is never started by its plain name.
        {"planted program", u"open", u"planted", Platform::ERROR_FILE_NOT_FOUND, 2},
        {"unknown verb", u"print", u"my notes.txt", Platform::ERROR_NO_ASSOCIATION,
         Platform::SE_ERR_NOASSOC},
        {"empty file", u"open", u"", Platform::ERROR_FILE_NOT_FOUND, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Platform::TShellExecuteInfo info = Info(c.verb, c.file, u"");
        EXPECT_FALSE(Platform::ShellExecuteEx(info));
        EXPECT_EQ(Platform::GetLastError(), c.error);
        EXPECT_EQ(info.InstApp, c.instApp);
        // The short form returns the same code that the structure form leaves in InstApp.
        EXPECT_EQ(Platform::ShellExecute(0, c.verb, c.file, u"", u"", Platform::SW_HIDE),
                  c.instApp);
    }
    // No failed case may get as far as the launcher.
    EXPECT_TRUE(launcher.Launches.empty());
}

TEST_F(ShellTest, AStartedProcessEndsWithItsExitCode)
{
    // The quotes keep exit 3 together as the single command string that -c expects.
    Platform::TShellExecuteInfo info = Info(u"open", u"/bin/sh", u"-c \"exit 3\"");
    ASSERT_TRUE(Platform::ShellExecuteEx(info));
    ASSERT_TRUE(info.Process.Valid());
    EXPECT_EQ(info.Process.WaitFor(60000), Platform::WAIT_OBJECT_0);
    std::uint32_t code = 0;
    ASSERT_TRUE(info.Process.GetExitCode(code));
    EXPECT_EQ(code, 3u);
    // Once the process has ended there is nothing left to stop, so Terminate reports false.
    EXPECT_FALSE(info.Process.Terminate());
}

TEST_F(ShellTest, ARunningProcessHasNoExitCodeUntilItEnds)
{
    Platform::TShellExecuteInfo info = Info(u"open", u"/bin/sleep", u"30");
    ASSERT_TRUE(Platform::ShellExecuteEx(info));
    // A zero timeout only polls, and the child sleeps for 30 seconds, so it is still running here.
    EXPECT_EQ(info.Process.WaitFor(0), Platform::WAIT_TIMEOUT);
    std::uint32_t code = 0;
    EXPECT_FALSE(info.Process.GetExitCode(code));
    EXPECT_TRUE(info.Process.Terminate());
    EXPECT_EQ(info.Process.WaitFor(60000), Platform::WAIT_OBJECT_0);
    ASSERT_TRUE(info.Process.GetExitCode(code));
    // Death by a signal is reported as 128 plus its number; SIGKILL is 9, which gives 137.
    EXPECT_EQ(code, 128u + 9u);
}

TEST_F(ShellTest, TheDirectoryIsTheProgramsWorkingFolder)
{
    const std::string folder = Testing::TestFolder() + "work";
    fs::create_directories(folder);
    // The relative name here resolves only inside the work folder: the script ends with 0 if it
    // started there and with 7 otherwise.
    Platform::TShellExecuteInfo info = Info(u"open", u"/bin/sh", u"-c \"test -f here || exit 7\"");
    info.Directory = U(folder);
    std::ofstream(folder + "/here") << "x";
    ASSERT_TRUE(Platform::ShellExecuteEx(info));
    ASSERT_EQ(info.Process.WaitFor(60000), Platform::WAIT_OBJECT_0);
    // Starts at 99 so that the expected 0 has to come from GetExitCode.
    std::uint32_t code = 99;
    ASSERT_TRUE(info.Process.GetExitCode(code));
    EXPECT_EQ(code, 0u);
}

TEST_F(ShellTest, AChildThatOutlivesItsHandleLeavesNoZombie)
{
    const std::string go = Testing::TestFolder() + "go";
    Platform::TShellExecuteInfo info =
        Info(u"open", u"/bin/sh", U("-c \"while [ ! -f '" + go + "' ]; do sleep 0.01; done\""));
    ASSERT_TRUE(Platform::ShellExecuteEx(info));
    // The process id is taken before Close gives up the handle.
    const std::string status = "/proc/" + std::to_string(info.Process.ProcessId()) + "/stat";
    info.Process.Close();
    std::ofstream(go) << "x";
    // A zombie keeps its /proc entry until it is reaped; a reaped child loses it at once.
    for (int tries = 0; tries < 6000 && fs::exists(status); ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The loop gives up after 6000 waits of 10 ms, about a minute, so a zombie shows up as a
    // failure here and not as a hang.
    EXPECT_FALSE(fs::exists(status));
}
