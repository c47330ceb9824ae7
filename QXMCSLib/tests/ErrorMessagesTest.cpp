/*
 * Checks how ErrorMessages turns the text of Err.Err into a table from hexadecimal code to message
 * line. The parsing rules are tested on strings through ReadMessageText; the other tests write a
 * real file into the program folder and look at its encoding, its absence and the size limit.
 * Those tests share that one file, so each writes its own content before it creates an
 * ErrorMessages, which loads the file without a further call.
 */
#include <Platform/System/ProcessInfo.h>
#include <QXMCSLib/ErrorMessages.h>
#include <QXMUtil/TestSupport/TraceTestFormatter.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace Qxmcslib_ns {

namespace {

using TTable = std::map<std::uint32_t, Platform::UString>;

void WriteErrFile(const std::string& folder, const std::string& bytes)
{
    // The temporary stream is closed at the end of this statement, so the bytes are on file before
    // the reader opens it. Binary mode keeps line ends and NULs as given.
    std::ofstream(folder + "Err.Err", std::ios::binary) << bytes;
}

std::string ProgramFolder()
{
    return Platform::UStringToUtf8(Platform::GetProgramFolder());
}

}  // namespace

TEST(ErrorMessagesTest, LinesAreStoredUnderTheirCodes)
{
    struct TCase
    {
        const char* Name;
        Platform::UString Text;
        TTable Expected;
    };
    const std::u16string longTail(95 - 79 + 5, u'y');
    // 5 + 74 = 79 characters fill one piece exactly, so the rest of the same line is parsed as a
    // new line. It begins with "77:" and therefore gets its own code.
    const Platform::UString first79 = u"0311:" + Platform::UString(74, u'z');
    const TCase cases[] = {
        {"two codes",
         u"0311: Fader fault\n1A2B: Power low\n",
         {{0x311, u"0311: Fader fault\n"}, {0x1A2B, u"1A2B: Power low\n"}}},
        {"a line without a code replaces the previous code's",
         u"0311: Fader fault\nx continued\n",
         {{0x311, u"x continued\n"}}},
        {"later lines win", u"  5: one\n5: two", {{5, u"5: two"}}},
        {"no code before the first", u"none\n7:x\n", {{0, u"none\n"}, {7, u"7:x\n"}}},
        {"a long line is read in pieces",
         first79 + u"77:" + longTail + u"\n",
         {{0x311, first79}, {0x77, u"77:" + longTail + u"\n"}}},
        {"CRLF reads as a line end", u"0AB: t\r\n", {{0xAB, u"0AB: t\n"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ErrorMessages messages;
        messages.ReadMessageText(c.Text);
        EXPECT_EQ(messages.Messages(), c.Expected);
    }
}

TEST(ErrorMessagesTest, TheFileIsReadFromTheProgramFolder)
{
    // UTF-16LE with its BOM: "0311: F\u00FCr\n".
    const std::string utf16 = std::string("\xFF\xFE", 2)
                              + std::string("0\0"
                                            "3\0"
                                            "1\0"
                                            "1\0"
                                            ":\0"
                                            " \0"
                                            "F\0"
                                            "\xFC\0"
                                            "r\0"
                                            "\n\0",
                                            20);
    const std::string folder = ProgramFolder();
    ASSERT_FALSE(folder.empty());
    WriteErrFile(folder, utf16);
    ErrorMessages messages;
    EXPECT_EQ(messages.Messages(), (TTable{{0x311, u"0311: F\u00FCr\n"}}));

    // 8-bit text is UTF-8 where it is valid, else code page 1252.
    WriteErrFile(folder, "1: F\xC3\xBCr\n2: F\xFCr\n");
    // C3 BC and the single byte FC both give U+00FC, so the encoding is not chosen once for the
    // whole file. Reading again also replaces the old table: code 0x311 is gone.
    messages.ReadMessageFile();
    EXPECT_EQ(messages.Messages(), (TTable{{1, u"1: F\u00FCr\n"}, {2, u"2: F\u00FCr\n"}}));
}

TEST(ErrorMessagesTest, NoFileLeavesTheTableEmpty)
{
    TTraceTestFormatter log{u"-debug:0x4006"};
    const std::string folder = ProgramFolder();
    WriteErrFile(folder, "1: one\n");
    ErrorMessages messages;
    // An entry must exist first, or the empty table below would prove nothing.
    ASSERT_EQ(messages.Messages().size(), 1u);
    std::remove((folder + "Err.Err").c_str());
    // The name is matched exactly: a differently spelt file is not the message file.
    WriteErrFile(folder, "");
    std::rename((folder + "Err.Err").c_str(), (folder + "err.err").c_str());
    messages.ReadMessageFile();
    EXPECT_TRUE(messages.Messages().empty());
    // The wording of this line is fixed; the name looked for is Err.Err.
    EXPECT_TRUE(log.HasLineContaining(u"No err.err file available!"));
}

TEST(ErrorMessagesTest, OnlyTheFirstMebibyteIsRead)
{
    TTraceTestFormatter log{u"-debug:0x4006"};
    std::string bytes = "1: one\n";
    // The padding ends exactly at the limit, so "2: two" starts with the first byte that is not
    // read.
    bytes.resize(ErrorMessages::MaxFileBytes, '\n');
    bytes += "2: two\n";
    WriteErrFile(ProgramFolder(), bytes);
    ErrorMessages messages;
    EXPECT_EQ(messages.Messages().count(2), 0u);
    // Just the presence of code 1 is checked, because lines without a code are stored under the
    // previous one and may replace its text.
    EXPECT_EQ(messages.Messages().count(1), 1u);
    EXPECT_TRUE(log.HasLineContaining(u"larger than"));
}

}  // namespace Qxmcslib_ns
