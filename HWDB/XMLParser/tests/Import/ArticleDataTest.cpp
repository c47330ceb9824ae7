/*
 * Checks the import of article data, first its text helpers alone and then the whole run on a
 * database. A file is cut into lines and a line into fields; the first field names the article,
 * the fourth gives the power, the sixth the status and the seventh the weight. The import tests
 * write such a file, run the import and read the results from the function blocks of three parts.
 * Power and weight arrive as whole thousandths, the power with its sign turned.
 */
#include "../Parts/HWElementTest.h"

#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <HWDB/XMLParser/Database/HWInfoRoot.h>
#include <HWDB/XMLParser/Import/ArticleData.h>
#include <HWDB/XMLParser/Parts/HWFctBlock.h>
#include <HWDB/XMLParser/Parts/HWPartInfo.h>
#include <Platform/System/ProcessInfo.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

using HWDBTesting::ConstOf;
using HWDBTesting::PowersOf;
using Hwinfo_ns::THWFctBlock;
using Platform::UString;

// Both the bar and white space end a field, and white space around a bar adds none. A bar at the
// very end opens an empty last field, but "a| " gives just one. Quotes count only at the start of
// a field: there they protect bars and blanks, a doubled quote stands for one, and a missing
// closing quote lets the field run to the end.
TEST(ArticleDataTest, LinesAreSplitLikeTheDelimitedTextOfTheArticleSystem)
{
    const struct
    {
        const char16_t* Line;
        std::vector<UString> Fields;
    } cases[] = {
        {u"a|b|c", {u"a", u"b", u"c"}},
        {u"a||c", {u"a", u"", u"c"}},
        {u"a|", {u"a", u""}},
        {u"a| ", {u"a"}},
        {u"  a b\tc ", {u"a", u"b", u"c"}},
        {u"a | b", {u"a", u"b"}},
        {u"\"x | y\"|z", {u"x | y", u"z"}},
        {u"\"say \"\"hi\"\"\"|z", {u"say \"hi\"", u"z"}},
        {u"\"open|quote", {u"open|quote"}},
        {u"ab\"cd|e", {u"ab\"cd", u"e"}},
        {u"\"ab\"cd", {u"ab", u"cd"}},
        {u"", {}},
        {u"|", {u"", u""}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Hwinfo_ns::SplitArticleLine(c.Line), c.Fields) << Platform::UStringToUtf8(c.Line);
    // The length is given because construction from the bare pointer would already stop at the
    // NUL, and the splitter would not get to see it. It ends the line there, so c and d are lost.
    const UString withNul(u"a|b\0|c|d", 8);
    EXPECT_EQ(Hwinfo_ns::SplitArticleLine(withNul), (std::vector<UString>{u"a", u"b"}));
}

// The whole text must be a finite number with at most one separator. Otherwise the answer is empty
// and not zero, which lets the import tell a missing number from a real 0.
TEST(ArticleDataTest, NumbersTakeEitherDecimalSeparator)
{
    const struct
    {
        const char16_t* Text;
        std::optional<float> Value;
    } cases[] = {
        {u"2.5", 2.5f},           {u"2,5", 2.5f},
        {u"-1", -1.0f},           {u"+3", 3.0f},
        {u"", std::nullopt},      {u"abc", std::nullopt},
        {u"1.2.3", std::nullopt}, {u"inf", std::nullopt},
        {u"nan", std::nullopt},   {u"1e3", 1000.0f},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Hwinfo_ns::ParseArticleNumber(c.Text), c.Value)
            << Platform::UStringToUtf8(c.Text);
    EXPECT_EQ(Hwinfo_ns::ParseArticleInteger(u"1001"), 1001);
    EXPECT_EQ(Hwinfo_ns::ParseArticleInteger(u"10x"), std::nullopt);
    // Too large for 32 bits: the answer is empty, neither wrapped nor clamped.
    EXPECT_EQ(Hwinfo_ns::ParseArticleInteger(u"99999999999"), std::nullopt);
    EXPECT_EQ(Hwinfo_ns::ParseArticleInteger(u""), std::nullopt);
}

TEST(ArticleDataTest, ThousandthsAreSinglePrecisionProductsTruncated)
{
    EXPECT_EQ(Hwinfo_ns::ArticleThousandths(2.5f), 2500);
    // 0.35f lies slightly below 0.35. The product rounds to exactly 350 in single precision,
    // whereas in double precision it stays just under 350 and would be cut to 349.
    EXPECT_EQ(Hwinfo_ns::ArticleThousandths(0.35f), 350);
    EXPECT_EQ(Hwinfo_ns::ArticleThousandths(0.0015f), 1);
    // Truncation goes towards zero: -1.5 becomes -1, not -2.
    EXPECT_EQ(Hwinfo_ns::ArticleThousandths(-0.0015f), -1);
    // 3e6 times 1000 is 3e9, above the 32-bit limit of 2147483647, so there is no result.
    EXPECT_EQ(Hwinfo_ns::ArticleThousandths(3e6f), std::nullopt);
    EXPECT_EQ(Hwinfo_ns::ArticleThousandths(-3e6f), std::nullopt);
}

// Any text other than the three known words gives 3, the empty one included.
TEST(ArticleDataTest, StatusTextsIgnoreCase)
{
    const struct
    {
        const char16_t* Text;
        std::int32_t Status;
    } cases[] = {{u"standard", 0}, {u"StAnDaRd", 0}, {u"LIEFERZEIT", 1},
                 {u"Anfrage", 2},  {u"", 3},         {u"other", 3}};
    for (const auto& c : cases)
        EXPECT_EQ(Hwinfo_ns::ArticleItemStatus(c.Text), c.Status)
            << Platform::UStringToUtf8(c.Text);
}

TEST(ArticleDataTest, FileLinesEndAtAnyLineBreakAfterTheMark)
{
    // A carriage return with its line feed counts as one break; taken as two they would put an
    // empty line between a and b.
    EXPECT_EQ(Hwinfo_ns::ArticleFileLines("a\r\nb\rc\nd"),
              (std::vector<UString>{u"a", u"b", u"c", u"d"}));
    // The byte order mark is dropped, and the break at the end opens no further line.
    EXPECT_EQ(Hwinfo_ns::ArticleFileLines("\xEF\xBB\xBF\xC3\xA4\n"),
              (std::vector<UString>{u"\u00E4"}));
    // A lone 0xE4 is not valid UTF-8, so the byte is taken as the character with that number.
    EXPECT_EQ(Hwinfo_ns::ArticleFileLines("\xE4"), (std::vector<UString>{u"\u00E4"}));
}

/// The import into a database of its own, whose parts carry article numbers.
class ArticleImportTest : public HWDBTesting::THWElementTest
{
protected:
    ArticleImportTest()
    {
        DataSet = dynamic_cast<Hwinfo_ns::THWInfoRoot*>(Database->AddDataSet());
        Hwinfo_ns::THWInfoRootInfo info;
        // The version also serves as the data set's ID, so it must be set before the data set can
        // be selected by it.
        info.Version = 0x01000000;
        (void)DataSet->SetRootInfo(info);
        (void)Database->SelectDataSet(0x01000000);
        for (std::int32_t article : {1001, 1002, 1003}) {
            auto* part =
                dynamic_cast<Hwinfo_ns::THWPartInfo*>(DataSet->GetParts().Insert(Bo_ns::END));
            (void)part->SetID(static_cast<std::uint32_t>(article), 0);
            part->SetTypeID(static_cast<std::uint32_t>(article));
            THWFctBlock* block = part->GetDefaultFctBlock(0);
            (void)block->SetConstValue(u"RESOURCE.ARTIKELNUMMER", article);
            // Pointers into the data set, which Database owns. The order follows the articles:
            // index 0 is 1001, index 2 is 1003.
            Blocks.push_back(block);
        }
    }
    ~ArticleImportTest() override
    {
        // With the error code the removal does not throw, which in a destructor would end the
        // program.
        std::error_code error;
        std::filesystem::remove(File, error);
    }

    // Binary mode keeps line breaks and NUL bytes as given. The stream is a temporary, so the file
    // is closed before Import() opens it, and a second call replaces the old text.
    void Write(const std::string& text) { std::ofstream(File, std::ios::binary) << text; }
    bool Import() { return Database->ImportArticleData(Platform::Utf8ToUString(File.string())); }

    std::unique_ptr<Hwinfo_ns::THWInfoDBImpl> Database =
        std::make_unique<Hwinfo_ns::THWInfoDBImpl>(0, u"HWInfo.qhi");
    Hwinfo_ns::THWInfoRoot* DataSet = nullptr;
    std::vector<THWFctBlock*> Blocks;
    // The process ID keeps test processes running side by side from overwriting each other's file.
    std::filesystem::path File =
        std::filesystem::temp_directory_path()
        / ("qxm-articles-" + std::to_string(Platform::GetCurrentProcessId()) + ".txt");
};

TEST_F(ArticleImportTest, LinesOfSevenFieldsSetStatusPowerAndWeight)
{
    Write("1001|\"Box \"\"A\"\"\"|x|2,5|y|StAnDaRd|0.35\n"
          "1002 Module x 12.25 y LIEFERZEIT 1,5\r\n"
          "1003|Short|x|1|y|anfrage\n");
    // Must exist before the import runs, or its lines would be missed.
    TCapturedFormatter log{u"-debug:0x2004"};
    EXPECT_TRUE(Import());
    EXPECT_EQ(ConstOf(*Blocks[0], u"RESOURCE.ITEMSTATUS"), 0);
    // 2,5 becomes 2500 thousandths and is stored negative, while the log below shows it as
    // positive.
    EXPECT_EQ(PowersOf(*Blocks[0]), (std::vector<std::int32_t>{-2500}));
    EXPECT_EQ(ConstOf(*Blocks[0], u"RESOURCE.WEIGHT"), 350);
    EXPECT_EQ(ConstOf(*Blocks[1], u"RESOURCE.ITEMSTATUS"), 1);
    EXPECT_EQ(PowersOf(*Blocks[1]), (std::vector<std::int32_t>{-12250}));
    EXPECT_EQ(ConstOf(*Blocks[1], u"RESOURCE.WEIGHT"), 1500);
    // Six fields only.
    EXPECT_EQ(ConstOf(*Blocks[2], u"RESOURCE.ITEMSTATUS"), std::nullopt);
    EXPECT_EQ(log.TailsFrom("EKS Updated ArtNo 1001"),
              (std::vector<std::string>{
                  "EKS Updated ArtNo 1001 \"Box \"A\"\" Power =  2500mW Weight =   350g State = "
                  "StAnDaRd"}));
}

TEST_F(ArticleImportTest, MissingNumbersLeaveValuesAndEmptyStatusIsOther)
{
    // "none" and "heavy" are not numbers, so power and weight stay unset, and the log shows
    // 2147483648 in their place. The second line has no article number and does not make the
    // import fail.
    Write("1001|Box|x|none|y||heavy\n"
          "abc|Box|x|1|y|standard|1\n");
    TCapturedFormatter log{u"-debug:0x2004"};
    EXPECT_TRUE(Import());
    EXPECT_EQ(ConstOf(*Blocks[0], u"RESOURCE.ITEMSTATUS"), 3);
    EXPECT_TRUE(PowersOf(*Blocks[0]).empty());
    EXPECT_EQ(ConstOf(*Blocks[0], u"RESOURCE.WEIGHT"), std::nullopt);
    EXPECT_EQ(log.TailsFrom("EKS Updated ArtNo 1001"),
              (std::vector<std::string>{"EKS Updated ArtNo 1001 \"Box\" Power = 2147483648mW "
                                        "Weight = 2147483648g State = "}));
}

TEST_F(ArticleImportTest, ASecondRunReplacesThePowerAndTheConstants)
{
    Write("1001|Box|x|2.5|y|standard|0.35\n");
    EXPECT_TRUE(Import());
    Write("1001|Box|x|3|y|anfrage|0.5\n");
    EXPECT_TRUE(Import());
    // One entry and not two: the new power takes the place of the first run's.
    EXPECT_EQ(PowersOf(*Blocks[0]), (std::vector<std::int32_t>{-3000}));
    EXPECT_EQ(ConstOf(*Blocks[0], u"RESOURCE.ITEMSTATUS"), 2);
    EXPECT_EQ(ConstOf(*Blocks[0], u"RESOURCE.WEIGHT"), 500);
}

TEST_F(ArticleImportTest, BinaryAndLongLinesAreReadSafely)
{
    std::string text(1 << 20, 'x');
    text += "\n1001|Box|x|1|y|standard|1";
    // The length is needed because the literal begins with a NUL. That NUL follows the seventh
    // field, so the line still has all seven when it is cut there.
    text += std::string("\0\xFF\x01|", 4);
    text += "\n";
    Write(text);
    EXPECT_TRUE(Import());
    EXPECT_EQ(ConstOf(*Blocks[0], u"RESOURCE.ITEMSTATUS"), 0);
}

TEST_F(ArticleImportTest, MissingFileAndMissingDataSet)
{
    const UString missing = Platform::Utf8ToUString((File.string() + ".none"));
    EXPECT_FALSE(Database->ImportArticleData(missing));
    Bo_ns::TObjectsList messages;
    ASSERT_TRUE(Database->GetImportMessages(messages));
    EXPECT_EQ(messages[0].GetCaption(),
              UString(u"EKS import failed: data file does not exist: ") + missing + u"\n");
    Write("1001|Box|x|1|y|standard|1\n");
    (void)Database->SelectDataSet(0);
    // Unlike a missing file, a missing data set still answers true; only the message tells of the
    // failure.
    EXPECT_TRUE(Import());
    Bo_ns::TObjectsList more;
    ASSERT_TRUE(Database->GetImportMessages(more));
    EXPECT_EQ(more.Back().GetCaption(), u"EKS import failed: no HWINFO dataset selected/present\n");
}

TEST_F(ArticleImportTest, TheArticleFileOfTheTestData)
{
    EXPECT_TRUE(Database->ImportArticleData(QXM_TESTDATA_DIR u"/hwdb/articles.txt"));
    EXPECT_EQ(ConstOf(*Blocks[0], u"RESOURCE.ITEMSTATUS"), 0);
    EXPECT_EQ(PowersOf(*Blocks[0]), (std::vector<std::int32_t>{-2500}));
    EXPECT_EQ(ConstOf(*Blocks[0], u"RESOURCE.WEIGHT"), 350);
    EXPECT_EQ(ConstOf(*Blocks[1], u"RESOURCE.ITEMSTATUS"), 1);
    EXPECT_EQ(ConstOf(*Blocks[1], u"RESOURCE.WEIGHT"), 1500);
    EXPECT_EQ(ConstOf(*Blocks[2], u"RESOURCE.ITEMSTATUS"), std::nullopt);
}

}  // namespace
