/*
 * Saves small projects into memory streams, reads them back and checks the result, the kinds, the
 * versions, the node's word and the bytes left in the stream. WriteProject makes the input, a test
 * may then damage it, and Read finds the stream kind before it hands the stream to
 * ReadProjectStream. The written node and the receiving node have different ids, so a test can
 * tell what came from the stream and what belongs to the project. Refusals are told apart by
 * FilterRan: either the stream is turned down beforehand, or the filter starts and reports its own
 * result. The last tests read in a child process with limited data memory and pass their verdict
 * back as an exit code.
 */
#include "../Project/ProjectFixture.h"

#include <Platform/Diag/MemoryLimit.h>
#include <Platform/Io/MemoryStream.h>
#include <Platform/Io/Stream.h>
#include <Platform/Text/Crc32.h>
#include <QXMData/Filters/Binary/StreamHeader.h>
#include <QXMData/Filters/BlockFilterVersion.h>
#include <QXMData/Filters/BlockMsg.h>
#include <QXMData/TestSupport/ByteImages.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMData/TestSupport/TestNodes.h>
#include <QXMQVData/Manager/ProjectFileReader.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>
#include <QXMUtil/TestSupport/Fifo.h>
#include <Testing/TestFolder.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace Qvd_ns;
using Bo_ns::TFilterResult;
using Testing::TWordNode;

namespace {

using TBytes = std::vector<std::uint8_t>;

constexpr std::uint32_t ProjectID = 3;  // the temporary project's block id
constexpr std::uint32_t WrittenID = 2;  // the id the project had when it was saved
// Not zero, so that a project whose word is still 0 after a read has taken nothing from the
// stream.
constexpr std::uint16_t Word = 0xBEEF;
constexpr std::uint32_t DataVersion = 0x08020200;

using Testing::TWriter;

// Joins four bytes with the highest first: 08 02 02 00 gives 0x08020200. There is no range check,
// so at + 3 must be a valid index.
std::uint32_t U32At(const TBytes& bytes, std::size_t at)
{
    return std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16
           | std::uint32_t{bytes[at + 2]} << 8 | bytes[at + 3];
}

// A project file as this program writes it: the root under the kind's magic, its data version
// in the header, flags 0x42 (CRC trailer, string-encoding switch).
void WriteProject(Platform::TMemoryStream& stream,
                  TWriter writer,
                  const char16_t* magic,
                  std::uint32_t dataVersion = DataVersion,
                  std::uint16_t flags = ProjectOpenFilterFlags)
{
    // Saved under id 2 while the fixture's project has id 3; a test that finds 3 in the stream
    // afterwards knows that the read put it there.
    TWordNode node(nullptr, WrittenID);
    node.FWord = Word;
    Bo_ns::TBlockFilterVersion version;
    version.Values[Bo_ns::bfvDataVersion] = dataVersion;
    // GoogleTest allows ASSERT macros only in functions returning void, which is why the stream is
    // filled through a reference instead of being returned.
    ASSERT_EQ(Testing::WriteWith(writer, stream, magic, &node, version, flags), Bo_ns::frOk);
    // Writing leaves the position behind the data; the reads that follow start from the first
    // byte.
    stream.SetPosition(0);
}

class ProjectFileReaderTest : public Testing::TQXMDataTest
{
protected:
    // The kind is taken from the stream's own bytes, as asking for it does not move the position.
    // Project receives the content and Version the versions; both keep what an earlier call in the
    // same test left in them.
    TProjectRead Read(Platform::TMemoryStream& stream)
    {
        return ReadProjectStream(stream, GetProjectStreamKind(stream), Project, Version, {});
    }

    // The name is appended as it is, with no separator put in between.
    std::string PathIn(const char* name) const { return Testing::TestFolder() + name; }

    void WriteFile(const std::string& path, const TBytes& bytes)
    {
        Platform::TMemoryStream stream;
        stream.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
        stream.SaveToFile(Platform::Utf8ToUString(path));
    }

    // GoogleTest builds a new fixture for each test, so a test starts with this id and a word that
    // nothing has set yet.
    TWordNode Project{nullptr, ProjectID};
    Bo_ns::TBlockFilterVersion Version;
};

// One row of the kind table. ReadKind is what GetProjectStreamKind must say about the stream,
// KeptKind what the read must report as FileKind; the two differ where a kind is replaced by its
// successor.
struct TKindCase
{
    const char* Name;
    TWriter Writer;
    const char16_t* Magic;
    std::uint32_t DataVersion;
    int ReadKind;
    std::uint32_t KeptKind;
};

// Kinds 2 and 27 become 30, 24 becomes 33 and 25 becomes 34. PV8 stays 33 except for data versions
// from 0x08010300 up to but not including 0x08011000, which become 34. The rows 0x080102FF,
// 0x08010300 and 0x08011000 pin both ends of that span, so a comparison off by one fails here.
const TKindCase KindCases[] = {
    {"QP6", TWriter::Big, u"QP6", DataVersion, 2, 30},
    {"QP8", TWriter::Big, u"QP8", DataVersion, 27, 30},
    {"PVC", TWriter::Big, u"PVC", DataVersion, 24, 33},
    {"ZJC", TWriter::Big, u"ZJC", DataVersion, 25, 34},
    {"QP8A", TWriter::Bin32, u"QP8A", DataVersion, 30, 30},
    {"PV8", TWriter::Bin32, u"PV8", DataVersion, 33, 33},
    {"PV8BelowSpan", TWriter::Bin32, u"PV8", 0x080102FF, 33, 33},
    {"PV8SpanStart", TWriter::Bin32, u"PV8", 0x08010300, 33, 34},
    {"PV8InSpan", TWriter::Bin32, u"PV8", 0x08010500, 33, 34},
    {"PV8SpanEnd", TWriter::Bin32, u"PV8", 0x08011000, 33, 33},
    {"ZJ8", TWriter::Bin32, u"ZJ8", DataVersion, 34, 34},
    {"YIM", TWriter::Bin32, u"YIM", DataVersion, 36, 36},
    {"XP5", TWriter::Xml, u"XP5", DataVersion, 7, 7},
};

class ProjectFileKindTest : public ProjectFileReaderTest,
                            public testing::WithParamInterface<TKindCase>
{};

TEST_P(ProjectFileKindTest, EachKindIsReadIntoTheProjectAndKeptAsItsSuccessor)
{
    const TKindCase& c = GetParam();
    Platform::TMemoryStream stream;
    WriteProject(stream, c.Writer, c.Magic, c.DataVersion);
    // The read is given this same kind, so a wrong one stops the test before it can blur the later
    // checks.
    ASSERT_EQ(GetProjectStreamKind(stream), c.ReadKind);

    const TProjectRead read = Read(stream);
    EXPECT_EQ(read.Result, Bo_ns::frOk) << Platform::UStringToUtf8(read.MessagesText);
    EXPECT_TRUE(read.FilterRan);
    EXPECT_EQ(read.FileKind, c.KeptKind);
    EXPECT_EQ(read.FileVersion, c.DataVersion);
    // The version is reported twice, in the returned record and in the caller's version table, and
    // both must agree.
    EXPECT_EQ(Version.Values[Bo_ns::bfvFileVersionRead], c.DataVersion);
    EXPECT_EQ(Project.FWord, Word);
    // The word comes from the stream but the id does not: the project keeps 3 although it was
    // saved as 2.
    EXPECT_EQ(Project.GetID(), ProjectID);
}

INSTANTIATE_TEST_SUITE_P(Kinds,
                         ProjectFileKindTest,
                         testing::ValuesIn(KindCases),
                         [](const testing::TestParamInfo<TKindCase>& row) {
                             // The name becomes part of the test's name, so each row needs one
                             // that is unique and made of letters, digits or underscores.
                             return std::string(row.param.Name);
                         });

// Reading also changes the stream: the saved id 2 at offset 20 is replaced by the project's id 3.
// That would break the old checksum, so the trailer has to be computed again.
TEST_F(ProjectFileReaderTest, The32ByteHeaderGetsTheProjectIDAndANewCrc)
{
    Platform::TMemoryStream stream;
    WriteProject(stream, TWriter::Bin32, u"QP8A");
    TBytes bytes = Testing::BytesOf(stream);
    ASSERT_EQ(U32At(bytes, 20), WrittenID);

    ASSERT_EQ(Read(stream).Result, Bo_ns::frOk);
    bytes = Testing::BytesOf(stream);
    // "QP8A", the data version at offset 4, the first block id at offset 20 (32-bit).
    EXPECT_EQ(TBytes(bytes.begin(), bytes.begin() + 4), (TBytes{'Q', 'P', '8', 'A'}));
    EXPECT_EQ(U32At(bytes, 4), DataVersion);
    EXPECT_EQ(U32At(bytes, 20), ProjectID);
    // The CRC covers everything except its own four bytes at the end.
    const TBytes covered(bytes.begin(), bytes.end() - 4);
    EXPECT_EQ(U32At(bytes, bytes.size() - 4), Platform::Crc32(covered));
}

// In this header the id takes two bytes, at offsets 20 and 21, and the option and size follow
// directly.
TEST_F(ProjectFileReaderTest, The28ByteHeaderGetsTheProjectIDAsSixteenBitsAndANewCrc)
{
    Platform::TMemoryStream stream;
    WriteProject(stream, TWriter::Big, u"QP8");
    TBytes bytes = Testing::BytesOf(stream);
    ASSERT_EQ(bytes[20], 0x00);
    ASSERT_EQ(bytes[21], WrittenID);
    // Kept for comparison, because a 32-bit id written at offset 20 would run over offsets 22 and
    // 23. With id 3 only the byte at 21 may change, from 2 to 3.
    const TBytes optionAndSize(bytes.begin() + 22, bytes.begin() + 28);

    ASSERT_EQ(Read(stream).Result, Bo_ns::frOk);
    bytes = Testing::BytesOf(stream);
    // A magic of three letters is filled up to four bytes with a zero.
    EXPECT_EQ(TBytes(bytes.begin(), bytes.begin() + 4), (TBytes{'Q', 'P', '8', 0}));
    EXPECT_EQ(bytes[20], 0x00);
    EXPECT_EQ(bytes[21], ProjectID);
    EXPECT_EQ(TBytes(bytes.begin() + 22, bytes.begin() + 28), optionAndSize);
    const TBytes covered(bytes.begin(), bytes.end() - 4);
    EXPECT_EQ(U32At(bytes, bytes.size() - 4), Platform::Crc32(covered));
}

// Kind 14 is recognised by its magic but cannot be read as a project. The kind is still reported,
// while the version stays 0 although the stream was written with one, and neither the stream nor
// the project changes.
TEST_F(ProjectFileReaderTest, AKindWithoutAReaderGives1007AndTheCrcText)
{
    Platform::TMemoryStream stream;
    WriteProject(stream, TWriter::Bin32, u"QDP");
    ASSERT_EQ(GetProjectStreamKind(stream), 14);
    const TBytes before = Testing::BytesOf(stream);

    const TProjectRead read = Read(stream);
    EXPECT_EQ(read.Result, frProjectUnreadable);
    // The result value and its code are checked separately, since callers and users may see
    // either; ResultCode turns the first into the number 1007.
    EXPECT_EQ(Bo_ns::ResultCode(read.Result), 1007);
    EXPECT_EQ(read.Text, u"Could not open project because of CRC error!");
    EXPECT_FALSE(read.FilterRan);
    EXPECT_EQ(read.FileKind, 14u);
    EXPECT_EQ(read.FileVersion, 0u);
    EXPECT_EQ(Testing::BytesOf(stream), before);
    EXPECT_EQ(Project.FWord, 0);
}

struct TDamageCase
{
    const char* Name;
    TWriter Writer;
    const char16_t* Magic;
    std::size_t Keep;  // 0: keep every byte and change one instead
};

// The cut lengths stop inside the header: 30 of 32 bytes, 26 of 28, and 4 bytes that hold just the
// magic. The magic survives in each row, so the kind is still found and the refusal has to come
// from the later checks.
const TDamageCase DamageCases[] = {
    {"ChangedCrcByte32", TWriter::Bin32, u"QP8A", 0},
    {"ChangedCrcByte28", TWriter::Big, u"QP8", 0},
    {"TruncatedHeader32", TWriter::Bin32, u"QP8A", 30},
    {"TruncatedHeader28", TWriter::Big, u"QP6", 26},
    {"MagicOnly", TWriter::Bin32, u"YIM", 4},
};

class ProjectFileDamageTest : public ProjectFileReaderTest,
                              public testing::WithParamInterface<TDamageCase>
{};

TEST_P(ProjectFileDamageTest, ADamagedHeaderGives1007AndTheCrcTextWithoutAFilter)
{
    const TDamageCase& c = GetParam();
    Platform::TMemoryStream stream;
    WriteProject(stream, c.Writer, c.Magic);
    if (c.Keep == 0) {
        // The last byte belongs to the CRC trailer. Flipping one bit always changes it, so the
        // checksum no longer fits while the content stays intact.
        stream.Memory()[stream.GetSize() - 1] ^= 0x01;
    } else {
        stream.SetSize(static_cast<std::int64_t>(c.Keep));
        stream.SetPosition(0);
    }
    // Taken after the damage, so the comparison below shows that a refused read does not renew the
    // id or the CRC.
    const TBytes before = Testing::BytesOf(stream);

    const TProjectRead read = Read(stream);
    EXPECT_EQ(read.Result, frProjectUnreadable);
    EXPECT_EQ(read.Text, ProjectCrcErrorText);
    EXPECT_FALSE(read.FilterRan);
    EXPECT_EQ(Testing::BytesOf(stream), before);
    EXPECT_EQ(Project.FWord, 0);
}

INSTANTIATE_TEST_SUITE_P(Damage,
                         ProjectFileDamageTest,
                         testing::ValuesIn(DamageCases),
                         [](const testing::TestParamInfo<TDamageCase>& row) {
                             return std::string(row.param.Name);
                         });

TEST_F(ProjectFileReaderTest, ABodyTheFilterRefusesGivesItsResultMessagesAndVersions)
{
    Platform::TMemoryStream stream;
    WriteProject(stream, TWriter::Bin32, u"QP8A");
    // The root block claims 100 more bytes than there are; the header CRC is renewed so that
    // only the filter sees the fault.
    Bo_ns::TBigBinStreamHeader32 header;
    ASSERT_TRUE(Bo_ns::ReadStreamHeader(header, &stream));
    // Now the size in the header and the bytes present disagree, which a correct checksum cannot
    // reveal.
    header.BlockSize += 100;
    ASSERT_TRUE(Bo_ns::WriteStreamHeader(header, &stream));

    const TProjectRead read = Read(stream);
    EXPECT_GE(read.Result, Bo_ns::frError);
    // This sets the case apart from a CRC failure: the filter started, so its messages, the kind
    // and the data version are available even though the read failed.
    EXPECT_TRUE(read.FilterRan);
    EXPECT_EQ(read.FileKind, 30u);
    EXPECT_NE(read.MessagesText.find(u"\n1 - "), Platform::UString::npos);
    EXPECT_FALSE(read.Text.empty());
    EXPECT_EQ(read.FileVersion, DataVersion);
}

// XML streams share kind 7 whatever their file id is, so the kind alone cannot turn XD5 away. The
// refusal has to come from the read, before the project's word is touched.
TEST_F(ProjectFileReaderTest, AnXmlDocumentOfAnotherFileIDIsRefusedByItsReader)
{
    Platform::TMemoryStream stream;
    WriteProject(stream, TWriter::Xml, u"XD5");
    ASSERT_EQ(GetProjectStreamKind(stream), 7);
    const TProjectRead read = Read(stream);
    EXPECT_GE(read.Result, Bo_ns::frError);
    EXPECT_EQ(read.FileKind, 7u);
    EXPECT_EQ(Project.FWord, 0);
}

TEST_F(ProjectFileReaderTest, AnXmlDocumentWithoutTheProjectHeaderIsNoProject)
{
    // The header values an XML project carries before its root, all of them.
    const std::string header =
        "<FileVersion>0x08020000</FileVersion><WriteTime>0x00000000</WriteTime>"
        "<LowestSoftwareVersion>0x08020000</LowestSoftwareVersion>"
        "<LowestFirmwareVersion>0x08016300</LowestFirmwareVersion>";
    // The rows show three ways to fail: 1007 without a filter when the file id or the header
    // values are absent, 999 when the reader cannot parse the document, and 1006 when the file id
    // names another kind. The last two need the filter to run.
    struct TCase
    {
        const char* What;
        std::string Text;
        std::uint16_t Result;
        bool FilterRan;
    };
    const TCase cases[] = {
        {"an empty element", "<a/>", 1007, false},
        {"a web page",
         "<html><head><title>Studio</title></head><body><p>Not a project</p></body></html>\n", 1007,
         false},
        // A document that does not parse as a project may: its reader refuses it.
        {"a web page with its document type",
         "<!DOCTYPE html>\n<html><body><p>Not a project</p></body></html>\n", 999, true},
        {"the file id alone", "<QXM><FileID>XP5</FileID><XP5/></QXM>", 1007, false},
        {"the versions without the file id", "<QXM>" + header + "<XP5/></QXM>", 1007, false},
        {"another kind's file id", "<QXM><FileID>QDP</FileID>" + header + "<XP5/></QXM>", 1006,
         true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        Platform::TMemoryStream stream;
        stream.WriteBuffer(c.Text.data(), static_cast<std::int64_t>(c.Text.size()));
        stream.SetPosition(0);
        ASSERT_EQ(GetProjectStreamKind(stream), 7);
        const TProjectRead read = Read(stream);
        EXPECT_EQ(Bo_ns::ResultCode(read.Result), c.Result);
        EXPECT_EQ(read.FilterRan, c.FilterRan);
        // The fixed text belongs to refusals without a filter; where the filter ran, the text is
        // left unchecked.
        if (!c.FilterRan) {
            EXPECT_EQ(read.Text, ProjectCrcErrorText);
        }
        EXPECT_EQ(read.FileKind, 7u);
        EXPECT_EQ(Project.FWord, 0);
    }
}

// The '<' is accepted in UTF-16 of either byte order, after the UTF-8 mark, or without a mark. A
// known magic gives its own kind, and unknown bytes or an empty stream give 0.
TEST_F(ProjectFileReaderTest, TheStreamKindTakesXmlOnlyWhereNoMagicSpeaks)
{
    struct TCase
    {
        TBytes Bytes;
        int Kind;
    };
    const TCase cases[] = {
        {{0xFF, 0xFE, '<', 0}, 7},
        {{0xFE, 0xFF, 0, '<'}, 7},
        {{0xEF, 0xBB, 0xBF, '<'}, 7},
        {{'<', '?', 'x', 'm', 'l'}, 7},
        {{'Q', 'P', '8', 'A'}, 30},
        {{'x', 'y', 'z', 0}, 0},
        {{}, 0},
    };
    for (const TCase& c : cases) {
        Platform::TMemoryStream stream;
        if (!c.Bytes.empty())
            stream.WriteBuffer(c.Bytes.data(), static_cast<std::int64_t>(c.Bytes.size()));
        // Starts at offset 1 where there is data, to prove that the kind is judged from the
        // beginning of the stream and that the caller's position is put back.
        stream.SetPosition(1 < stream.GetSize() ? 1 : 0);
        const std::int64_t position = stream.GetPosition();
        EXPECT_EQ(GetProjectStreamKind(stream), c.Kind);
        EXPECT_EQ(stream.GetPosition(), position);
    }
}

TEST_F(ProjectFileReaderTest, ARegularFileWithinTheCapIsLoadedWhole)
{
    Platform::TMemoryStream written;
    WriteProject(written, TWriter::Bin32, u"QP8A");
    const std::string path = PathIn("x.qp8");
    WriteFile(path, Testing::BytesOf(written));
    const Platform::UString name = Platform::Utf8ToUString(path);

    EXPECT_EQ(CheckProjectFile(name), TProjectFileCheck::pfcReadable);
    Platform::TMemoryStream loaded;
    LoadProjectFile(name, loaded);
    EXPECT_EQ(Testing::BytesOf(loaded), Testing::BytesOf(written));
    EXPECT_EQ(loaded.GetPosition(), 0);

    // Exactly at the cap still counts as within it.
    const TProjectFileSizeCap cap(written.GetSize());
    EXPECT_EQ(CheckProjectFile(name), TProjectFileCheck::pfcReadable);
    // Loads into a stream that is already filled. The size must equal one copy of the file, so
    // loading replaces the content and does not append to it.
    LoadProjectFile(name, loaded);
    EXPECT_EQ(loaded.GetSize(), written.GetSize());
}

TEST_F(ProjectFileReaderTest, WhatIsNoReadableProjectFileIsRefusedWithItsOwnLogLine)
{
    const std::string folder = PathIn("folder.qp8");
    std::filesystem::create_directory(folder);
    const std::string pipe = PathIn("pipe.qp8");
    // Opening a pipe for reading normally waits for a writer, and there is none here. The test can
    // finish only if the pipe is refused without such a wait.
    ASSERT_TRUE(Testing::MakeFifo(pipe));
    const std::string large = PathIn("large.qp8");
    // One byte over the cap of 64 set below, the smallest size that must be refused; a file of
    // exactly the cap is accepted.
    WriteFile(large, TBytes(65, 0x51));
    const TProjectFileSizeCap cap(64);
    ASSERT_EQ(GetProjectFileSizeCap(), 64);

    struct TCase
    {
        std::string Path;
        TProjectFileCheck Check;
        const char* Line;
    };
    const TCase cases[] = {
        {PathIn("missing.qp8"), TProjectFileCheck::pfcMissing, " - Files does not exist!"},
        {folder, TProjectFileCheck::pfcNotRegular, " - No regular file!"},
        {pipe, TProjectFileCheck::pfcNotRegular, " - No regular file!"},
        {large, TProjectFileCheck::pfcTooLarge, " - File of 65 bytes is larger than 64 bytes!"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Path);
        // A new capture for each row, so the count of one line below refers to this path alone.
        // The lines are collected before LoadProjectFile runs, which keeps its logging out of the
        // count.
        TCapturedFormatter log{u"-debug:0x2003"};
        const Platform::UString name = Platform::Utf8ToUString(c.Path);
        EXPECT_EQ(CheckProjectFile(name), c.Check);
        const auto lines = log.TailsFrom("Failed to open file: ");
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0], "Failed to open file: " + c.Path + c.Line);

        Platform::TMemoryStream loaded;
        // Old content is put in first to show that a failed load leaves the stream empty, not
        // holding bytes that could pass for the file.
        loaded.WriteBuffer("old", 3);
        EXPECT_THROW(LoadProjectFile(name, loaded), Platform::EStreamError);
        EXPECT_EQ(loaded.GetSize(), 0);
    }
}

// The cap is 1 GiB by default. The hook changes it for its own lifetime, so a test must keep the
// object alive while it relies on the smaller value.
TEST_F(ProjectFileReaderTest, TheCapHookGivesTheCapBackWhenItEnds)
{
    const std::int64_t before = GetProjectFileSizeCap();
    EXPECT_EQ(before, std::int64_t{1} << 30);
    {
        const TProjectFileSizeCap cap(10);
        EXPECT_EQ(GetProjectFileSizeCap(), 10);
    }
    EXPECT_EQ(GetProjectFileSizeCap(), before);
}

// 0x42 applies in two separate ranges, 0x07010F00 to 0x0701FFFF and from 0x07020303 on; below and
// between them it is 0x02. A single threshold would not do: 0x07020000 is newer than 0x07010F00
// and yet goes back to 0x02.
TEST_F(ProjectFileReaderTest, TheSubProjectFlagsFollowTheStreamsDataVersion)
{
    struct TCase
    {
        std::uint32_t Version;
        std::uint16_t Flags;
    };
    const TCase cases[] = {
        {0x00000000, 0x02}, {0x07010EFF, 0x02}, {0x07010F00, 0x42}, {0x0701FFFF, 0x42},
        {0x07020000, 0x02}, {0x07020302, 0x02}, {0x07020303, 0x42}, {0x08020200, 0x42},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(SubProjectFilterFlags(c.Version), c.Flags) << std::hex << c.Version;
}

TEST_F(ProjectFileReaderTest, ASubProjectIsReadWithTheFlagsItsVersionWasWrittenWith)
{
    // One version from each side of the last threshold: the first is written with flags 0x02, the
    // second with 0x42. The reader is not told the flags and must derive them from the version in
    // the stream.
    for (const std::uint32_t version : {0x07020000u, 0x07020303u}) {
        SCOPED_TRACE(version);
        Platform::TMemoryStream stream;
        WriteProject(stream, TWriter::Bin32, u"QP8A", version, SubProjectFilterFlags(version));
        TWordNode sub(nullptr, 7);
        const TProjectRead read = ReadSubProjectStream(stream, sub, Version, {});
        EXPECT_EQ(read.Result, Bo_ns::frOk) << Platform::UStringToUtf8(read.MessagesText);
        EXPECT_EQ(read.FileKind, 30u);
        EXPECT_EQ(read.FileVersion, version);
        EXPECT_EQ(sub.FWord, Word);
        EXPECT_EQ(sub.GetID(), 7u);
        // As with a main project, the id of the receiving node, here 7, is written into the
        // header.
        EXPECT_EQ(U32At(Testing::BytesOf(stream), 20), 7u);
    }
}

TEST_F(ProjectFileReaderTest, ADamagedSubProjectStreamGives1007WithoutAFilter)
{
    Platform::TMemoryStream stream;
    WriteProject(stream, TWriter::Bin32, u"QP8A");
    // Offset 40 lies behind the 32-byte header, so the header itself stays intact and the checksum
    // is what gives the damage away.
    stream.Memory()[40] ^= 0x10;
    TWordNode sub(nullptr, 7);
    const TProjectRead read = ReadSubProjectStream(stream, sub, Version, {});
    EXPECT_EQ(read.Result, frProjectUnreadable);
    EXPECT_FALSE(read.FilterRan);
    EXPECT_EQ(read.Text, ProjectCrcErrorText);
    EXPECT_EQ(sub.FWord, 0);
}

}  // namespace

// A tiny compressed body can state a huge size. The limit must be applied to the stated length
// before anything is inflated, or the child would need 256 MiB for the data alone.
TEST_F(ProjectFileReaderTest, ARootStatingFarMoreThanTheFileMayInflateIsRefusedInLittleMemory)
{
    if (!Platform::DataMemoryLimitUsable())
        GTEST_SKIP() << "a sanitizer's shadow memory counts against the limit";
    constexpr std::int64_t Zeros = std::int64_t{256} << 20;
    constexpr std::uint64_t ChildMemory = std::uint64_t{256} << 20;
    // Projects of about a megabyte whose compressed root is 256 MiB of zeros.
    std::vector<std::pair<const char16_t*, std::unique_ptr<Platform::TMemoryStream>>> projects;
    {
        // The inner scope frees this 256 MiB root before the child processes start, so that it
        // does not weigh on their memory limit.
        Testing::TRawNode root(WrittenID, 0x02);
        root.Data.SetSize(Zeros);
        std::fill_n(root.Data.Memory(), Zeros, std::uint8_t{0});
        for (const auto& [writer, magic] :
             {std::pair{TWriter::Big, u"QP8"}, std::pair{TWriter::Bin32, u"QP8A"}}) {
            auto stream = std::make_unique<Platform::TMemoryStream>();
            Bo_ns::TBlockFilterVersion version;
            version.Values[Bo_ns::bfvDataVersion] = DataVersion;
            ASSERT_EQ(
                Testing::WriteWith(writer, *stream, magic, &root, version, ProjectOpenFilterFlags),
                Bo_ns::frOk);
            // Checks that the input is small, under 4 MiB for 256 MiB of zeros; otherwise the case
            // would not show a size out of proportion to the file.
            ASSERT_LT(stream->GetSize(), Zeros / 64);
            stream->SetPosition(0);
            projects.emplace_back(magic, std::move(stream));
        }
    }
    for (auto& [magic, stream] : projects) {
        SCOPED_TRACE(Platform::UStringToUtf8(magic));
        // The init capture gives the lambda a plain reference, since C++17 does not let it capture
        // a structured binding directly.
        const auto readInLittleMemory = [&stream = *stream, this] {
            // Runs inside the child that EXPECT_EXIT starts, so the limit does not affect the rest
            // of the test run.
            Platform::LimitDataMemory(ChildMemory);
            TCapturedFormatter log{u"-debug:0x2002"};
            Testing::TRawNode copy(ProjectID, 0x02);
            const TProjectRead read =
                ReadProjectStream(stream, GetProjectStreamKind(stream), copy, Version, {});
            const auto failed = log.TailsFrom("TBinaryFilter::ReadCompressedBlock - FAILED");
            // An error result alone could also mean that memory ran out. Exactly one log line
            // giving the stated length as the reason shows that the block was refused for its
            // size.
            const bool refusedUnread =
                failed.size() == 1
                && failed[0].find("length beyond what the file may inflate") != std::string::npos;
            // Failed expectations in the child would not reach the parent, so the three conditions
            // are folded into the exit code, 0 for success. _Exit ends the process without running
            // destructors or exit handlers.
            std::_Exit(
                read.Result >= Bo_ns::frError && copy.Data.GetSize() == 0 && refusedUnread ? 0 : 1);
        };
        EXPECT_EXIT(readInLittleMemory(), testing::ExitedWithCode(0), "");
    }
}

namespace {

// A list of messages that counts the elements it makes.
class TCountingMessages : public Bo_ns::TBlockMsgVector
{
public:
    using Bo_ns::TBlockMsgVector::TBlockMsgVector;
    // Counts before the base class makes the element, so an element still counts if it is dropped
    // later. This is how a list that ends empty can show that it had begun.
    Bo_ns::IBlockObject* CreateElement() override
    {
        ++Created;
        return Bo_ns::TBlockMsgVector::CreateElement();
    }
    int Created = 0;
};

// A project root whose compressed body is one list.
class TListRoot : public Bo_ns::TBlockObject
{
public:
    QXM_BLOCK_CLASS_NAME("Test_ns::TListRoot")

    explicit TListRoot(std::uint32_t id)
        : Bo_ns::TBlockObject(nullptr, id, false, 0)
    {
        SetBlockOption(0x02);
    }
    // The list is the root's sole content, so the body that a raw root wrote is taken directly as
    // the list block.
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override
    {
        Bo_ns::IBlockObject* list = &List;
        (void)filter->DoIONamedBO(u"List", list, 0);
    }

    TCountingMessages List{nullptr, 0, u"BlockMsg", 0};
};

// A 32-bit project whose compressed root body is the list block given; read in a child
// with little memory, the list must end with 1008, having made the elements given.
void ExpectListEndsInLittleMemory(const TBytes& list,
                                  int created,
                                  Bo_ns::TBlockFilterVersion& readVersion)
{
    constexpr std::uint64_t ChildMemory = std::uint64_t{256} << 20;
    Platform::TMemoryStream stream;
    {
        // The bytes go in through a raw root and are read through TListRoot. That lets a test
        // store a list whose stated size is false, which a real list would not write.
        Testing::TRawNode root(WrittenID, 0x02);
        root.Data.WriteBuffer(list.data(), static_cast<std::int64_t>(list.size()));
        Bo_ns::TBlockFilterVersion version;
        version.Values[Bo_ns::bfvDataVersion] = DataVersion;
        ASSERT_EQ(Testing::WriteWith(TWriter::Bin32, stream, u"QP8A", &root, version,
                                     ProjectOpenFilterFlags),
                  Bo_ns::frOk);
    }
    ASSERT_LT(stream.GetSize(), 1 << 20);
    stream.SetPosition(0);
    const auto readInLittleMemory = [&] {
        Platform::LimitDataMemory(ChildMemory);
        TListRoot copy(ProjectID);
        const TProjectRead read =
            ReadProjectStream(stream, GetProjectStreamKind(stream), copy, readVersion, {});
        // The exit code is 0 only if the read ended as too short, the expected number of elements
        // was made and none was kept in the list.
        std::_Exit(read.Result == Bo_ns::frStreamTooShort && copy.List.Created == created
                           && copy.List.Size() == 0
                       ? 0
                       : 1);
    };
    EXPECT_EXIT(readInLittleMemory(), testing::ExitedWithCode(0), "");
}

// A list block of the size given, then element blocks of nothing but their header, of ids 1
// and 2 in turn.
TBytes ListOfEmptyElements(std::uint32_t statedElements, std::uint32_t storedElements)
{
    TBytes list;
    // Widened to size_t before multiplying, so a large count cannot wrap at 32 bits.
    list.reserve(12 + std::size_t{12} * storedElements);
    Testing::PutU32(list, 0);
    Testing::PutU32(list, 0);
    // The third word of a block header is the size of what follows it. It comes from the stated
    // count, not the stored one: 4,000,000 elements give 48,000,000 even if just 24 bytes are
    // added below.
    Testing::PutU32(list, 12 * statedElements);
    for (std::uint32_t i = 0; i < storedElements; ++i) {
        Testing::PutU32(list, 1 + i % 2);
        Testing::PutU32(list, 0);
        Testing::PutU32(list, 0);
    }
    return list;
}

}  // namespace

// The expected count of 0 means that the stated size is compared with the bytes at hand before the
// first element is made, so no memory is set aside for the claim.
TEST_F(ProjectFileReaderTest, AListClaimingMillionsOfElementsIsRefusedInLittleMemory)
{
    if (!Platform::DataMemoryLimitUsable())
        GTEST_SKIP() << "a sanitizer's shadow memory counts against the limit";
    // The list's size states four million element blocks of 12 bytes; two follow it.
    ExpectListEndsInLittleMemory(ListOfEmptyElements(4'000'000, 2), 0, Version);
}

// Here the stated size is true, so the size check cannot stop the list. The expected count of 1
// shows that reading ends at the first empty block instead of building millions of messages first.
TEST_F(ProjectFileReaderTest, AListOfMillionsOfEmptyElementBlocksEndsAtTheFirstInLittleMemory)
{
    if (!Platform::DataMemoryLimitUsable())
        GTEST_SKIP() << "a sanitizer's shadow memory counts against the limit";
    // Four million element blocks of nothing but their header, as the list's size states; a
    // message must write its values, so the first of them ends the list.
    ExpectListEndsInLittleMemory(ListOfEmptyElements(4'000'000, 4'000'000), 1, Version);
}
