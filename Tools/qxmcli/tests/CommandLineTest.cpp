/*
 * Feeds lines of text to the command line parser and compares the commands, options, error text
 * and help flag it reports. A helper splits the text into words, and the tests then read the
 * results from the line object they passed in. Commands come out in the order written, with their
 * words still as text, while options may stand before, between or after them. When parsing returns
 * false, Error() tells the reason.
 */
#include "CommandLine.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using Qxmcli_ns::TCliCommand;
using Qxmcli_ns::TCliCommandLine;

namespace {

// Parses the words of the text, split at blanks.
bool Parse(TCliCommandLine& line, const std::string& text)
{
    // Splitting at blanks leaves no way to pass an empty word or one with a blank in it. An empty
    // text gives no words at all.
    std::vector<std::string> words;
    std::istringstream split(text);
    for (std::string word; split >> word;)
        words.push_back(word);
    // The views point into words, and both go away when this function returns. The tests read
    // commands and options after that, so what the parser keeps must not refer to these strings.
    const std::vector<std::string_view> views(words.begin(), words.end());
    return line.Parse(views);
}

}  // namespace

TEST(CommandLineTest, CommandsKeepTheirOrderAndTheirWords)
{
    struct TCase
    {
        const char* Text;
        std::vector<TCliCommand> Commands;
    };
    // A command takes its required words first, whatever they are, and then an optional one unless
    // that is a command name. In "new 8 save" the 8 goes to new; in the set-type case the second
    // set-type ends the first command after two words.
    const TCase cases[] = {
        {"open a.qp8 tree validate", {{"open", {"a.qp8"}}, {"tree", {}}, {"validate", {}}}},
        {"new set . Title Studio info",
         {{"new", {}}, {"set", {".", "Title", "Studio"}}, {"info", {}}}},
        {"new 8 save", {{"new", {"8"}}, {"save", {}}}},
        // An optional word is never a command name: "save info" saves under the own name.
        {"new save info", {{"new", {}}, {"save", {}}, {"info", {}}}},
        {"save b.qp8 save-xml b.xp5 autosave 2 archive c.qp8 fix",
         {{"save", {"b.qp8"}},
          {"save-xml", {"b.xp5"}},
          {"autosave", {"2"}},
          {"archive", {"c.qp8"}},
          {"fix", {}}}},
        // A required word may be a command name: a file may be called so.
        {"open info info", {{"open", {"info"}}, {"info", {}}}},
        {"set UID_2_13 Label x", {{"set", {"UID_2_13", "Label", "x"}}}},
        // "add" is a command of its own beside "add-device" and "add-unit".
        {"add-device 7 add UID_2_13_64_12 add-unit UID_2_13_64 22 delete UID_2_13_64_12_1",
         {{"add-device", {"7"}},
          {"add", {"UID_2_13_64_12"}},
          {"add-unit", {"UID_2_13_64", "22"}},
          {"delete", {"UID_2_13_64_12_1"}}}},
        {"open a.qp8 script UID_2_13_64_7_11 trigger.lua save",
         {{"open", {"a.qp8"}}, {"script", {"UID_2_13_64_7_11", "trigger.lua"}}, {"save", {}}}},
        {"set-type UID_2_13_64_23_3 22 set-type UID_2_13_64_23_3 22 1 save",
         {{"set-type", {"UID_2_13_64_23_3", "22"}},
          {"set-type", {"UID_2_13_64_23_3", "22", "1"}},
          {"save", {}}}},
        // The hardware fitting and the DSP fitting are two commands of one word each.
        {"open a.qp8 fit UID_2_13_64 dsp-fit UID_2_13_64 save",
         {{"open", {"a.qp8"}},
          {"fit", {"UID_2_13_64"}},
          {"dsp-fit", {"UID_2_13_64"}},
          {"save", {}}}},
        {"set-mode UID_2_13_64_23_3 3 set-mode UID_2_13_64_23_3 0x1 0xFFFFFFFF",
         {{"set-mode", {"UID_2_13_64_23_3", "3"}},
          {"set-mode", {"UID_2_13_64_23_3", "0x1", "0xFFFFFFFF"}}}},
    };
    for (const TCase& c : cases) {
        TCliCommandLine line;
        ASSERT_TRUE(Parse(line, c.Text)) << c.Text << ": " << line.Error();
        EXPECT_EQ(line.Commands(), c.Commands) << c.Text;
    }
}

TEST(CommandLineTest, OptionsAnywhere)
{
    TCliCommandLine line;
    ASSERT_TRUE(Parse(line, "--backups 3 open a.qp8 --backup-dir bk --answer 0x61020014=N "
                            "--answer 0x81020015=O --level 2 save"))
        << line.Error();
    EXPECT_EQ(line.Options().BackupCount, 3u);
    EXPECT_EQ(line.Options().BackupDir, "bk");
    EXPECT_EQ(line.Options().InteractionLevel, 2);
    const std::map<std::uint32_t, char16_t> answers = {{0x61020014, u'N'}, {0x81020015, u'O'}};
    EXPECT_EQ(line.Options().Answers, answers);
    // The option values 3, bk and 2 do not count as words of open or save, so two commands remain.
    EXPECT_EQ(line.Commands().size(), 2u);
    ASSERT_TRUE(Parse(line, "open a.qp8 transfer --device ABCD:1 read-config b.bin"));
    // The characters of the project id fill the number from the top byte down: A, B, C, D are
    // 0x41, 0x42, 0x43, 0x44.
    EXPECT_EQ(line.Options().Device, (Qxmcli_ns::TCliOptions::TDevice{0x41424344, 1}));
    ASSERT_TRUE(Parse(line, "transfer --device AB:0x40"));
    // A shorter id is filled up with zero bytes at the low end, so "AB" gives 0x41420000. The part
    // after the colon may be hexadecimal: 0x40 is 64.
    EXPECT_EQ(line.Options().Device, (Qxmcli_ns::TCliOptions::TDevice{0x41420000, 64}));
}

TEST(CommandLineTest, DefaultsWithoutOptions)
{
    TCliCommandLine line;
    ASSERT_TRUE(Parse(line, "new"));
    // Backup count and directory stay unset rather than 0 or empty, so that "not given" can be
    // told from a given value.
    EXPECT_FALSE(line.Options().BackupCount);
    EXPECT_FALSE(line.Options().BackupDir);
    EXPECT_TRUE(line.Options().Answers.empty());
    EXPECT_EQ(line.Options().InteractionLevel, 0);
}

TEST(CommandLineTest, UsageErrorsSayWhy)
{
    struct TCase
    {
        const char* Text;
        const char* Error;
    };
    // Some limits are tried from just outside: 21 backups where 20 is the highest, and five
    // characters or none where a project id has one to four. "--backups -1" has a value that fails
    // the range, whereas "--backups" at the end has none. The count in an error is that of the
    // required words, so set-type asks for 2 although it can take a third.
    const TCase cases[] = {
        {"", "no command given"},
        {"--level 1", "no command given"},
        {"load a.qp8", "unknown command load"},
        {"open", "open needs 1 argument"},
        {"set . Title", "set needs 3 arguments"},
        {"new script UID_2_13_64_7_11", "script needs 2 arguments"},
        {"open a.qp8 set-type UID_2_13_64_23_3", "set-type needs 2 arguments"},
        {"open a.qp8 set-mode UID_2_13_64_23_3", "set-mode needs 2 arguments"},
        {"open a.qp8 dsp-fit", "dsp-fit needs 1 argument"},
        {"new x", "new takes a number as its kind, not x"},
        {"new autosave 3", "autosave takes the mode 1 or 2"},
        {"new autosave x", "autosave takes the mode 1 or 2"},
        {"new --backups 21", "--backups needs a number from 0 to 20"},
        {"new --backups -1", "--backups needs a number from 0 to 20"},
        {"new --backups", "--backups needs a value"},
        {"new --level x", "--level needs a number of 0 or more"},
        {"new --answer 0x61020014", "--answer needs 0xID=L with L one of Y, N, O, C, R, A"},
        {"new --answer 0x61020014=Q", "--answer needs 0xID=L with L one of Y, N, O, C, R, A"},
        {"new --answer 0x61020014=YN", "--answer needs 0xID=L with L one of Y, N, O, C, R, A"},
        {"new --answer x=Y", "--answer needs 0xID=L with L one of Y, N, O, C, R, A"},
        {"new --verbose 1", "unknown option --verbose"},
        {"transfer --device ABCD",
         "--device needs PID:DID with a project id of one to four characters"},
        {"transfer --device ABCDE:1",
         "--device needs PID:DID with a project id of one to four characters"},
        {"transfer --device :1",
         "--device needs PID:DID with a project id of one to four characters"},
        {"transfer --device AB:x",
         "--device needs PID:DID with a project id of one to four characters"},
        {"read-config", "read-config needs 1 argument"},
    };
    for (const TCase& c : cases) {
        TCliCommandLine line;
        EXPECT_FALSE(Parse(line, c.Text)) << c.Text;
        EXPECT_EQ(line.Error(), c.Error) << c.Text;
    }
}

TEST(CommandLineTest, HelpNeedsNoCommandAndTakesNoValue)
{
    // Alone, --help would otherwise end in "no command given". In the last text --level has to be
    // read as an option of its own and not as a value of --help.
    for (const char* text : {"--help", "open a.qp8 --help", "--help --level 1 info"}) {
        TCliCommandLine line;
        EXPECT_TRUE(Parse(line, text)) << text << ": " << line.Error();
        EXPECT_TRUE(line.HelpAsked()) << text;
    }
    TCliCommandLine line;
    EXPECT_TRUE(Parse(line, "info"));
    EXPECT_FALSE(line.HelpAsked());
    EXPECT_NE(TCliCommandLine::UsageText().find("  --help "), std::string_view::npos);
}

TEST(CommandLineTest, NumbersInDecimalAndHexadecimal)
{
    EXPECT_EQ(Qxmcli_ns::ParseNumber("12"), 12);
    EXPECT_EQ(Qxmcli_ns::ParseNumber("0x10"), 16);
    // Eight hexadecimal digits may go beyond the signed range and keep their bit pattern:
    // 2701262854 becomes -1593704442.
    EXPECT_EQ(Qxmcli_ns::ParseNumber("0xA1020006"), static_cast<std::int32_t>(0xA1020006));
    // The whole text has to be a number: an empty text, a foreign prefix, a leading blank or a
    // trailing letter gives no value.
    EXPECT_FALSE(Qxmcli_ns::ParseNumber(""));
    EXPECT_FALSE(Qxmcli_ns::ParseNumber("$10"));
    EXPECT_FALSE(Qxmcli_ns::ParseNumber(" 1"));
    EXPECT_FALSE(Qxmcli_ns::ParseNumber("1x"));
}

TEST(CommandLineTest, TheUsageTextNamesEveryCommandAndOption)
{
    const std::string_view usage = TCliCommandLine::UsageText();
    for (const char* word :
         {"new",      "open",     "info",     "tree",        "set",       "validate",
          "fix",      "save",     "save-xml", "autosave",    "archive",   "script",
          "set-type", "set-mode", "transfer", "read-config", "--backups", "--backup-dir",
          "--answer", "--level",  "--device"}) {
        // The blanks around the word keep "save" from being found in "save-xml" and "set" in
        // "set-type".
        EXPECT_NE(usage.find(std::string("  ") + word + " "), std::string_view::npos) << word;
        // Options are listed with their dashes and are no command names, so the second check
        // leaves them out.
        if (!std::string_view(word).starts_with("--")) {
            EXPECT_TRUE(TCliCommandLine::IsCommandName(word)) << word;
        }
    }
}
