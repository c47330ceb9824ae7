#include <Platform/Io/MemoryStream.h>
#include <QXMUtil/Settings/StringIniFile.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using Platform::UString;
using Qxmutil_ns::TStringIniFile;

namespace {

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
    const TStringIniFile ini(BuiltInTable, static_cast<int>(std::strlen(BuiltInTable)), false);
    EXPECT_EQ(ini.ReadInteger(u"consts", u"MAXINPUTS", 0), 0x40);
    EXPECT_EQ(Platform::UStringToUtf8(ini.ReadString(u"Consts", u"Name", u"")), "Caf\u00E9");
    std::vector<UString> list;
    ini.ReadSections(list);
    EXPECT_EQ(Utf8(list), (std::vector<std::string>{"Consts", "Consts\\Limits", "Other"}));
    ini.ReadSections(u"Consts", list);
    EXPECT_EQ(Utf8(list), std::vector<std::string>{"Consts\\Limits"});
    const Platform::TMemIniFile& base = ini;
    base.ReadSections(u"consts", list);
    EXPECT_EQ(Utf8(list), std::vector<std::string>{"Consts\\Limits"});
    EXPECT_TRUE(ini.FileName().empty());
}

TEST(StringIniFileTest, TakesOnlyTheGivenLength)
{
    const char* cut = std::strstr(BuiltInTable, "Cut=");
    const TStringIniFile ini(BuiltInTable, static_cast<int>(cut - BuiltInTable), false);
    EXPECT_TRUE(ini.SectionExists(u"Other"));
    EXPECT_FALSE(ini.ValueExists(u"Other", u"Cut"));
    const TStringIniFile empty(BuiltInTable, 0, false);
    EXPECT_TRUE(empty.GetStrings().empty());
    const TStringIniFile none(nullptr, 10, false);
    EXPECT_TRUE(none.GetStrings().empty());
}

TEST(StringIniFileTest, LoadsTheNamedFile)
{
    Platform::TMemoryStream stream;
    const std::string content = "[Consts]\nMaxInputs=$20\nName=Caf\xC3\xA9\n";
    stream.WriteBuffer(content.data(), static_cast<std::int64_t>(content.size()));
    stream.SaveToFile(u"Consts.ini");
    const char name[] = "Consts.ini";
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
