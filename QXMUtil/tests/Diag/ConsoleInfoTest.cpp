/*
 * Checks how ReadArtifactInfos turns the byte records of an export function into TQXMArtifactInfo
 * rows, and how FormatArtifactTable sets such rows as text. The export is asked by index, without
 * a buffer for the size and with one for the bytes; it answers 2 when a record exists and 3 once
 * it is filled in. The reading tests use a fake export over hand-written bytes, the table tests
 * use rows made by Sample.
 */
#include <QXMUtil/Diag/ConsoleInfo.h>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using Platform::UString;
using Qxminfo_ns::TQXMArtifactInfo;

namespace {

// Record 0 as written out by hand from the layout: version 0x08010203, change 77, compiler
// 0x0C020000, debug, texts "ab", "t1", "p" right after the header.
const std::vector<std::uint8_t> HandRecord = {
    0x00, 0x00, 0x00, 0x00,  // not read
    0x03, 0x02, 0x01, 0x08,  // module version
    0x00, 0x00, 0x00, 0x00,  // not read
    0x4D, 0x00, 0x00, 0x00,  // change number 77
    0x00, 0x00, 0x02, 0x0C,  // compiler version
    0x01, 0x00, 0x00, 0x00,  // debug
    0x04, 0x00, 0x00, 0x00,  // name bytes
    0x04, 0x00, 0x00, 0x00,  // build time bytes
    0x02, 0x00, 0x00, 0x00,  // path bytes
    0x28, 0x00, 0x00, 0x00,  // text area at 40
    'a',  0x00, 'b',  0x00,  // name
    't',  0x00, '1',  0x00,  // build time
    'p',  0x00,              // path
};

// Answers 2 for indexes below RecordCount, else 0, and fills with HandRecord.
struct TFakeExport
{
    // The export is a plain function without an object, so its state is static and lasts from one
    // test to the next. A test must set what it relies on before reading.
    static inline std::uint32_t RecordCount = 0;
    static inline std::vector<std::uint32_t> FillRequests;

    static std::int32_t Answer(std::uint32_t index, std::uint32_t* size, void* buffer)
    {
        if (index >= RecordCount)
            return 0;
        // The size question reports 52 bytes for a record of 50, so the reader has to cope with a
        // buffer larger than the record.
        if (!buffer) {
            *size = static_cast<std::uint32_t>(HandRecord.size()) + 2;
            return 2;
        }
        FillRequests.push_back(index);
        if (*size < HandRecord.size())
            return 0;
        std::memcpy(buffer, HandRecord.data(), HandRecord.size());
        return 3;
    }
};

// Index 0 is the debug build and the others are not, so a table of two rows shows both YES and NO.
TQXMArtifactInfo Sample(std::uint32_t index, const char16_t* name)
{
    TQXMArtifactInfo info;
    info.Index = index;
    info.ModuleName = name;
    info.ModuleVersion = 0x08000000;
    info.IsDebug = index == 0;
    info.BuildTime = u"2026-01-02 03:04:05";
    info.CompilerVersion = 0x0C020000;
    info.ScmPath = u"main";
    info.ScmChange = 12345;
    return info;
}

}  // namespace

TEST(ConsoleInfoTest, ReadsRecordsFromTheirBytes)
{
    TFakeExport::RecordCount = 2;
    TFakeExport::FillRequests.clear();
    const std::vector<TQXMArtifactInfo> records =
        Qxminfo_ns::ReadArtifactInfos(&TFakeExport::Answer);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(TFakeExport::FillRequests, (std::vector<std::uint32_t>{0, 1}));
    // Both indexes return the same bytes, so Index can only come from the reader's own count.
    for (std::uint32_t i = 0; i < 2; ++i) {
        const TQXMArtifactInfo& info = records[i];
        EXPECT_EQ(info.Index, i);
        EXPECT_EQ(info.ModuleVersion, 0x08010203u);
        EXPECT_EQ(info.ScmChange, 77u);
        EXPECT_EQ(info.CompilerVersion, 0x0C020000u);
        EXPECT_TRUE(info.IsDebug);
        // Lengths are in bytes and the texts have no terminator: 4 bytes from offset 40 give "ab",
        // the build time starts at 44 and the path at 48.
        EXPECT_EQ(info.ModuleName, u"ab");
        EXPECT_EQ(info.BuildTime, u"t1");
        EXPECT_EQ(info.ScmPath, u"p");
    }
}

TEST(ConsoleInfoTest, NoExportOrNoRecordGivesNoRows)
{
    EXPECT_TRUE(Qxminfo_ns::ReadArtifactInfos(nullptr).empty());
    TFakeExport::RecordCount = 0;
    EXPECT_TRUE(Qxminfo_ns::ReadArtifactInfos(&TFakeExport::Answer).empty());
}

TEST(ConsoleInfoTest, RecordWhoseTextsDoNotFitIsDropped)
{
    // Static, so that the lambda below needs no capture and still converts to a function pointer.
    static std::vector<std::uint8_t> broken;
    broken = HandRecord;
    // Offset 24 is the low byte of the name length: 64 bytes from offset 40 would end at 104, in a
    // record of 50.
    broken[24] = 0x40;  // a name longer than the record
    const auto answer = [](std::uint32_t index, std::uint32_t* size, void* buffer) -> std::int32_t {
        if (index > 0)
            return 1;
        if (!buffer) {
            *size = static_cast<std::uint32_t>(broken.size());
            return 2;
        }
        std::memcpy(buffer, broken.data(), broken.size());
        return 3;
    };
    EXPECT_TRUE(Qxminfo_ns::ReadArtifactInfos(answer).empty());
}

TEST(ConsoleInfoTest, TableColumnsFitTheirWidestEntry)
{
    const UString table =
        Qxminfo_ns::FormatArtifactTable({Sample(0, u"quorvel"), Sample(1, u"qxm_platform")});
    // A column is as wide as its longest entry, heading included, plus two spaces: "qxm_platform"
    // has 12 characters, so the name column takes 14.
    const UString header = u"ser. so.  mod name      mod vers.   IsDebug  buildtime            "
                           u"compiler vers.  SCM-Path  SCM LC  ";
    // A row brings a line break before and after itself, which leaves a blank line between two
    // rows.
    const UString expected = u"\n\n" + header + u"\n" + UString(header.size(), u'-') + u"\n"
                             + u"0         quorvel       0x08000000  YES      2026-01-02 03:04:05  "
                               u"0x0C020000      main      12345   \n"
                             + u"\n"
                             + u"1         qxm_platform  0x08000000  NO       2026-01-02 03:04:05  "
                               u"0x0C020000      main      12345   \n";
    EXPECT_EQ(table, expected);
}

TEST(ConsoleInfoTest, EmptyTableHasHeadingsOnly)
{
    // Without rows the headings alone set the widths, and no line break follows the dashes.
    const UString header =
        u"ser. so.  mod name  mod vers.  IsDebug  buildtime  compiler vers.  SCM-Path  SCM LC  ";
    EXPECT_EQ(Qxminfo_ns::FormatArtifactTable({}),
              u"\n\n" + header + u"\n" + UString(header.size(), u'-'));
}
