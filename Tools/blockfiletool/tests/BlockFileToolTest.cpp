/*
 * Checks the tool's printed text, CRC verdict and exit codes against small files that the tests
 * write themselves. WriteFile puts one word node through a filter and saves the stream under a
 * relative name. RunTool then runs RunBlockFileTool in this process and collects its text, while
 * RunExecutable starts the built program on the same name. The stream stays with the test, so a
 * test can damage the bytes and save them again before the run.
 */
#include "BlockFileTool.h"

#include <Platform/Io/MemoryStream.h>
#include <Platform/System/Shell.h>
#include <Platform/Threads/Event.h>
#include <QXMData/Filters/Binary/BigBinaryFilter.h>
#include <QXMData/Filters/Binary/BinaryFilter32.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMData/TestSupport/TestNodes.h>

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>
using namespace Bo_ns;
using Testing::TWordNode;

// The test support brings the filter contract suite along; no filter of its own is tested here.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(FilterContractTest);

namespace {

struct TRun
{
    // Matches none of the codes 0, 1 and 2 that the tests expect, so a run that did not happen
    // cannot pass for a result.
    int ExitCode = -1;
    std::string Output;  // standard output and error
};

// The tool's code in this process, for its text.
TRun RunTool(const std::string& arguments)
{
    // Splitting at white space means a file name here cannot hold a blank, and an empty string
    // gives no arguments at all, which the usage case below relies on.
    std::vector<std::string> words;
    std::istringstream split(arguments);
    for (std::string word; split >> word;)
        words.push_back(word);
    // The views point into the strings of words, so words must be complete before this line and
    // outlive the call.
    const std::vector<std::string_view> views(words.begin(), words.end());
    TRun run;
    std::string err;
    run.ExitCode = RunBlockFileTool(views, run.Output, err);
    run.Output += err;
    return run;
}

// The executable, for its exit code.
int RunExecutable(const char* parameters)
{
    Platform::TShellExecuteInfo info;
    // Keeps the process handle in info.Process; the wait and the exit code below both need it.
    info.Mask = Platform::SEE_MASK_NOCLOSEPROCESS;
    info.Verb = u"open";
    info.File = Platform::Utf8ToUString(QXM_BLOCKFILE_TOOL);
    info.Parameters = Platform::Utf8ToUString(parameters);
    // A failed start, a wait of over 30 seconds and an unreadable exit code all answer -1, apart
    // from the codes the tests expect.
    if (!Platform::ShellExecuteEx(info) || info.Process.WaitFor(30000) != Platform::WAIT_OBJECT_0)
        return -1;
    std::uint32_t code = 0;
    return info.Process.GetExitCode(code) ? static_cast<int>(code) : -1;
}

// A word node written with the file header and CRC under the file ID "Node".
template <class BFType>
void WriteFile(Platform::TMemoryStream& stream, const char* fileName)
{
    TWordNode node(nullptr, 0x0305);
    node.FWord = 0x1234;
    {
        // The inner scope destroys the filter before the stream is saved, so anything it still
        // writes at its end reaches the file.
        BFType writer(&stream, bffCrcTrailer | bffKeepWriteTime, nullptr);
        EXPECT_EQ(writer.Write(u"Node", &node), frOk);
    }
    stream.SaveToFile(Platform::Utf8ToUString(fileName));
}

class BlockFileToolTest : public Testing::TQXMDataTest
{};

}  // namespace

TEST_F(BlockFileToolTest, AGoodFileShowsItsHeaderAndExits0)
{
    Platform::TMemoryStream stream;
    WriteFile<TBinaryFilter32>(stream, "good.bin");
    const TRun run = RunTool("good.bin");
    EXPECT_EQ(run.ExitCode, 0) << run.Output;
    EXPECT_NE(run.Output.find("FileID:                \"Node\"\n"), std::string::npos);
    EXPECT_NE(run.Output.find("FileVersion:           0x00000000\n"), std::string::npos);
    EXPECT_NE(run.Output.find("WriteTime:             0 (1970-01-01 00:00:00 UTC)\n"),
              std::string::npos);
    EXPECT_NE(run.Output.find("LowestSoftwareVersion: 0x"), std::string::npos);
    // The node's ID 0x0305 is 3 * 256 + 5 = 773; the tool shows both forms.
    EXPECT_NE(run.Output.find("BlockID:               773 (0x00000305)\n"), std::string::npos);
    EXPECT_NE(run.Output.find("BlockSize:             14\n"), std::string::npos);
    EXPECT_NE(run.Output.find(": match\n"), std::string::npos);
    EXPECT_EQ(RunExecutable("good.bin"), 0);
}

TEST_F(BlockFileToolTest, TheBigFormShowsItsSixteenBitBlock)
{
    Platform::TMemoryStream stream;
    WriteFile<TBigBinaryFilter>(stream, "big.bin");
    const TRun run = RunTool("--big big.bin");
    EXPECT_EQ(run.ExitCode, 0) << run.Output;
    EXPECT_NE(run.Output.find("BlockID:               773 (0x0305)\n"), std::string::npos);
    EXPECT_NE(run.Output.find("BlockOption:           0x00\n"), std::string::npos);
    EXPECT_NE(run.Output.find("BlockSize:             8\n"), std::string::npos);
}

TEST_F(BlockFileToolTest, AChangedByteFailsTheCrcWithExit1)
{
    Platform::TMemoryStream stream;
    WriteFile<TBinaryFilter32>(stream, "changed.bin");
    // Flipping one bit changes the byte whatever its value and keeps the length, so the run gets
    // past the size check and fails on the CRC.
    stream.Memory()[stream.GetSize() - 6] ^= 0x01;
    stream.SaveToFile(u"changed.bin");
    const TRun run = RunTool("changed.bin");
    EXPECT_EQ(run.ExitCode, 1) << run.Output;
    EXPECT_NE(run.Output.find(": MISMATCH\n"), std::string::npos);
    EXPECT_EQ(RunExecutable("changed.bin"), 1);
    // The header is still printed when the CRC does not match.
    EXPECT_NE(run.Output.find("FileID:                \"Node\""), std::string::npos);
}

TEST_F(BlockFileToolTest, ShortMissingAndBadUsageExit2WithAMessage)
{
    Platform::TMemoryStream stream;
    WriteFile<TBinaryFilter32>(stream, "short.bin");
    // 19 bytes are below the minimum of both forms, 36 and 32, so one file serves the first two
    // cases.
    stream.SetSize(19);
    stream.SaveToFile(u"short.bin");
    struct TCase
    {
        const char* Arguments;
        const char* Message;
    };
    const TCase cases[] = {
        {"short.bin", "short.bin holds 19 bytes, fewer than the 36"},
        {"--big short.bin", "short.bin holds 19 bytes, fewer than the 32"},
        {"missing.bin", "blockfile-tool: cannot read missing.bin"},
        {"", "usage: blockfile-tool [--big] FILE"},
        {"--small short.bin", "usage: blockfile-tool"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Arguments);
        const TRun run = RunTool(c.Arguments);
        EXPECT_EQ(run.ExitCode, 2) << run.Output;
        EXPECT_NE(run.Output.find(c.Message), std::string::npos) << run.Output;
    }
    EXPECT_EQ(RunExecutable("short.bin"), 2);
    EXPECT_EQ(RunExecutable("missing.bin"), 2);
}
