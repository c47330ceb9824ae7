/*
 * Builds TStringIniFile from its three sources, which are 8-bit text in memory, a named file and a
 * span of bytes, and checks what sections and values come out. A flag decides whether the
 * characters passed are the text itself or a file name. Whatever the source, the object has no
 * file name of its own, so changes stay in memory and UpdateFile writes nothing back. The byte and
 * file sources are also compared with TMemIniFile, which sets the expected reading.
 */
#include <Platform/Io/MemoryStream.h>
#include <QXMUtil/Settings/StringIniFile.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

using Platform::UString;
using Qxmutil_ns::TStringIniFile;

namespace {

// Converted texts can be compared with ordinary string literals.
std::vector<std::string> Utf8(const std::vector<UString>& texts)
{
    std::vector<std::string> result;
    for (const UString& text : texts)
        result.push_back(Platform::UStringToUtf8(text));
    return result;
}

// A table as the program carries it: 8-bit text, code page 1252.
constexpr char BuiltInTable[] = "[Consts]\r\n"
                                "MaxInputs=0x40\r\n"
                                "Name=Caf\xE9\r\n"
                                "[Consts\\Limits]\r\n"
                                "Gain=12\r\n"
                                "[Other]\r\n"
                                "Cut=here\r\n";

}  // namespace

TEST(StringIniFileTest, ReadsTheTextItIsGiven)
{
    // The flag false means that the characters are the content. Section and key names are found in
    // any case, "0x40" reads as 64, and the single byte E9 becomes the same letter that takes two
    // bytes in UTF-8.
    const TStringIniFile ini(BuiltInTable, static_cast<int>(std::strlen(BuiltInTable)), false);
    EXPECT_EQ(ini.ReadInteger(u"consts", u"MAXINPUTS", 0), 0x40);
    EXPECT_EQ(Platform::UStringToUtf8(ini.ReadString(u"Consts", u"Name", u"")), "Caf\u00E9");
    std::vector<UString> list;
    ini.ReadSections(list);
    EXPECT_EQ(Utf8(list), (std::vector<std::string>{"Consts", "Consts\\Limits", "Other"}));
    // Given a section, the list holds only the sections below it, with their full names and
    // without the section itself. The earlier contents of the list are replaced.
    ini.ReadSections(u"Consts", list);
    EXPECT_EQ(Utf8(list), std::vector<std::string>{"Consts\\Limits"});
    // Through a reference to the base class the answer has to be the same, also with the name in
    // another case.
    const Platform::TMemIniFile& base = ini;
    base.ReadSections(u"consts", list);
    EXPECT_EQ(Utf8(list), std::vector<std::string>{"Consts\\Limits"});
    EXPECT_TRUE(ini.FileName().empty());
}

TEST(StringIniFileTest, TakesOnlyTheGivenLength)
{
    // The length ends just before "Cut=", so the header "[Other]" is still inside and its key is
    // not. The text goes on in memory after that point, so reading up to a terminator would find
    // the key.
    const char* cut = std::strstr(BuiltInTable, "Cut=");
    const TStringIniFile ini(BuiltInTable, static_cast<int>(cut - BuiltInTable), false);
    EXPECT_TRUE(ini.SectionExists(u"Other"));
    EXPECT_FALSE(ini.ValueExists(u"Other", u"Cut"));
    const TStringIniFile empty(BuiltInTable, 0, false);
    EXPECT_TRUE(empty.GetStrings().empty());
    // A null pointer gives an empty store even with a length of 10.
    const TStringIniFile none(nullptr, 10, false);
    EXPECT_TRUE(none.GetStrings().empty());
}

TEST(StringIniFileTest, LoadsTheNamedFile)
{
    Platform::TMemoryStream stream;
    // Unlike the built-in table, the file is UTF-8, and "$20" is a second way to write a
    // hexadecimal number, here 32.
    const std::string content = "[Consts]\nMaxInputs=$20\nName=Caf\xC3\xA9\n";
    stream.WriteBuffer(content.data(), static_cast<std::int64_t>(content.size()));
    stream.SaveToFile(u"Consts.ini");
    const char name[] = "Consts.ini";
    // With the flag true, the characters are the file name and the length is that of the name, not
    // of the content.
    const TStringIniFile ini(name, static_cast<int>(std::strlen(name)), true);
    EXPECT_EQ(ini.ReadInteger(u"Consts", u"MaxInputs", 0), 0x20);
    EXPECT_EQ(Platform::UStringToUtf8(ini.ReadString(u"Consts", u"Name", u"")), "Caf\u00E9");
    EXPECT_TRUE(ini.FileName().empty());
    ini.UpdateFile();  // it has no file of its own: the loaded file stays as it was
    Platform::TMemoryStream reread;
    reread.LoadFromFile(u"Consts.ini");
    EXPECT_EQ(reread.GetSize(), static_cast<std::int64_t>(content.size()));
}

TEST(StringIniFileTest, AFileThatCannotBeOpenedThrows)
{
    const char name[] = "Missing.ini";
    EXPECT_THROW(TStringIniFile(name, static_cast<int>(std::strlen(name)), true),
                 Platform::EStreamError);
}

namespace {

// Every section's "name=value" lines, in file order.
std::vector<std::string> Content(const Platform::TMemIniFile& ini)
{
    std::vector<UString> sections;
    ini.ReadSections(sections);
    // Flattens the whole store into one list, such as "[A]", "X=1", "[B]", "Z=3", so a single
    // comparison covers names, values and order.
    std::vector<std::string> lines;
    for (const UString& section : sections) {
        lines.push_back("[" + Platform::UStringToUtf8(section) + "]");
        std::vector<UString> values;
        ini.ReadSectionValues(section, values);
        for (const std::string& line : Utf8(values))
            lines.push_back(line);
    }
    return lines;
}

// The span only borrows the bytes, so the string has to live as long as the span is used.
std::span<const std::uint8_t> BytesOf(const std::string& text)
{
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace

TEST(StringIniFileTest, ReadsLastingBytesAsAFileOfThemIsRead)
{
    // The cases fix the reading rules. Comments vanish and blanks around names and values are
    // trimmed. A section named again continues the first one, so W=4 is listed under [A] before
    // [B], and a repeated key keeps its first value: X stays 1 despite x=9. Keys before any
    // section are dropped.
    const struct
    {
        const char* Name;
        // This is a string and not a pointer because the UTF-16 entry contains zero bytes. Its
        // explicit length of 16 is 2 bytes of mark plus 7 characters of 2 bytes.
        std::string Bytes;
        std::vector<std::string> Expected;
    } cases[] = {
        {"plain lines",
         "; comment\r\n[A]\r\nX = 1\r\n Y=two \r\n\r\n[B]\r\nZ=3\r\n",
         {"[A]", "X=1", "Y=two", "[B]", "Z=3"}},
        {"a section named again, a key named again",
         "[A]\nX=1\n[B]\nZ=3\n[a]\nx=9\nW=4\n",
         {"[A]", "X=1", "W=4", "[B]", "Z=3"}},
        {"a line that is not ASCII",
         "[A]\nName=Caf\xC3\xA9\nLast=1",
         {"[A]", "Name=Caf\xC3\xA9", "Last=1"}},
        {"UTF-8 byte-order mark", "\xEF\xBB\xBF[A]\nX=1\n", {"[A]", "X=1"}},
        {"UTF-16LE, decoded whole",
         std::string("\xFF\xFE[\0A\0]\0\n\0X\0=\0001\0", 16),
         {"[A]", "X=1"}},
        {"no section", "X=1\n", {}},
        {"nothing", "", {}},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.Name);
        const TStringIniFile lasting(BytesOf(entry.Bytes));
        EXPECT_EQ(Content(lasting), entry.Expected);
        Platform::TMemoryStream stream;
        stream.WriteBuffer(entry.Bytes.data(), static_cast<std::int64_t>(entry.Bytes.size()));
        stream.SaveToFile(u"Lasting.ini");
        // The same bytes are read once more from disk, by the base class and by the named-file
        // constructor, so all three ways have to agree. Each case overwrites the file of the one
        // before.
        const Platform::TMemIniFile file(u"Lasting.ini");
        EXPECT_EQ(Content(lasting), Content(file));
        const char name[] = "Lasting.ini";
        const TStringIniFile named(name, static_cast<int>(std::strlen(name)), true);
        EXPECT_EQ(Content(named), entry.Expected);
        EXPECT_TRUE(lasting.FileName().empty());
        EXPECT_TRUE(named.FileName().empty());
    }
}

TEST(StringIniFileTest, LastingBytesTakeChangesInMemoryOnly)
{
    const std::string bytes = "[A]\r\nX=1\r\n";
    TStringIniFile ini(BytesOf(bytes));
    ini.WriteString(u"A", u"X", u"2");
    // Writing to a section that does not exist yet creates it after the present ones.
    ini.WriteString(u"B", u"Y", u"3");
    EXPECT_EQ(Content(ini), (std::vector<std::string>{"[A]", "X=2", "[B]", "Y=3"}));
    ini.UpdateFile();
    // The store now holds X=2, but the bytes it was read from still say 1.
    EXPECT_EQ(bytes, "[A]\r\nX=1\r\n");
}
