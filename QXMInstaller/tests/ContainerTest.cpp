/*
 * Compares what the database writes, byte for byte, with streams built by the ContainerBytes
 * helpers, reads them back, and checks that damaged ones are refused. CarriedItems feeds both
 * sides: FillCarried enters it through the item setters, and CarriedBytes turns it into the
 * expected blocks. A change to that table therefore moves input and expectation together, while
 * the offsets and counts spelled out in the tests have to be adjusted by hand.
 */
#include "ContainerBytes.h"

#include <Platform/Io/MemoryStream.h>
#include <Platform/Text/Crc32.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMInstaller/InstallerDB.h>
#include <Testing/TestFolder.h>

#include <gtest/gtest.h>

#include <fstream>

using namespace Inst_ns;
using Platform::UString;

namespace {

// A fixed time makes the output repeatable, so whole streams can be compared.
constexpr std::uint32_t WriteTime = 0x5F000000;

std::vector<std::uint8_t> Bytes(const std::string& text)
{
    return {text.begin(), text.end()};
}

UString WriteFile(const std::string& name, const std::string& content)
{
    const std::string path = Testing::TestFolder() + name;
    // The temporary stream closes at the end of the statement, so the content is complete on disk
    // before the path is returned. Binary mode keeps the bytes as given.
    std::ofstream(path, std::ios::binary) << content;
    return Platform::Utf8ToUString(path);
}

std::span<const std::byte> AsBytes(const std::vector<std::uint8_t>& bytes)
{
    // A view and not a copy: the vector has to outlive the span.
    return std::as_bytes(std::span(bytes));
}

// One row describes an item for both the database and the expected bytes. The file name and
// content are narrow text because they also make a real file in the test folder.
struct TCarried
{
    std::uint32_t ID;
    const char16_t* Label;
    std::int32_t Type;
    const char* FileName;
    const char16_t* Destination;
    std::uint32_t Version;
    const char16_t* Description;
    const char* Content;
};

// Rows stand in ascending id order, which is also the order expected in the stream. The
// placeholders in the destinations are compared as plain text.
const TCarried CarriedItems[] = {
    {1, u"QXMCS", 4, "QXMCS.exe", u"See QXMCS->About for location", 0x02020000,
     u"QXM Communication Server", "server"},
    {5, u"QXMTFTDll", 1, "libQXMTFT.dll", u"%TEMP%\\QXM\\QXMTFT-${v1}-${v2}-${v3}-${v4}.dll",
     0x01011601, u"QXM TFT graphic library for OpenGL", "render library"},
    {6, u"D3DCompiler", 1, "D3DCompiler_43.dll", u"%TEMP%\\QXM\\D3DCompiler_43.dll", 0x091DB827,
     u"MS Direct3D compiler DLL", "compiler"},
    {12, u"QXMMTN", 1, "QXMMTN.EXE", u"%TEMP%\\QXM\\QXMMTN.EXE", 0x08020000,
     u"QXM Maintenance Tool", "tool"},
};

void FillCarried(TQXMInstallerDB& db)
{
    TQXMInstallerDataSet& set = db.GetInstallerDataSet();
    set.SetDescription(u"Supportfiles installed with QXM Installer TestApplication");
    for (const TCarried& carried : CarriedItems) {
        TQXMInstallItem& item = set.GetOrCreateItem(carried.ID);
        item.SetLabel(carried.Label);
        item.SetDescription(carried.Description);
        (void)item.SetVersion(carried.Version);
        // The item takes its data and file name from a real file; the expected bytes hold the name
        // without its folder.
        item.LoadFile(WriteFile(carried.FileName, carried.Content));
        item.SetDestination(carried.Destination);
        (void)item.SetFileType(carried.Type);
    }
}

std::vector<TItemBytes> CarriedBytes()
{
    std::vector<TItemBytes> items;
    for (const TCarried& carried : CarriedItems) {
        const std::vector<std::uint8_t> data = Bytes(carried.Content);
        // The checksum is worked out from the content here, so the value stored by the database is
        // tested against a separate calculation.
        items.push_back({carried.ID, carried.Version, Platform::Crc32(data),
                         static_cast<std::uint32_t>(carried.Type), carried.Label,
                         carried.Description, Platform::Utf8ToUString(carried.FileName),
                         carried.Destination, data});
    }
    return items;
}

}  // namespace

class InstallerContainerTest : public Testing::TQXMDataTest
{};

TEST_F(InstallerContainerTest, ADataSetWithoutItemsWritesAnEmptyFilesBlock)
{
    TQXMInstallerDB db;
    const std::vector<std::uint8_t> written = db.SaveToBytes(WriteTime);
    TContainerBytes exact;
    // 26 is the values block with its header, 12 + 2, and the header of the empty files block, 12.
    // The empty description still takes its two count bytes.
    exact.Header(WriteTime).Block(0, 26).Block(1, 2).Text(u"", 2).Block(2, 0).Trailer();
    EXPECT_EQ(written, exact.Bytes());
    // Checks the helper itself against the chain written out by hand, as the other tests rely on
    // it.
    EXPECT_EQ(written, ContainerOf(WriteTime, u"", {}));

    TQXMInstallerDB back;
    EXPECT_TRUE(back.LoadFromBytes(AsBytes(written)));
    EXPECT_EQ(back.GetDataSet().GetItems().Size(), 0u);
}

TEST_F(InstallerContainerTest, LabelsCountInOneByteAndDescriptionsInTwo)
{
    TQXMInstallerDB db;
    TQXMInstallItem& item = db.GetInstallerDataSet().GetOrCreateItem(7);
    // 64 characters are 128 bytes, which fit a one-byte count; the 255 below are 510 bytes and
    // need two.
    const UString label(64, u'L');
    const UString description(255, u'D');
    // Longer texts are cut to their fields.
    item.SetLabel(label + u"XYZ");
    item.SetDescription(description + u"XYZ");
    item.LoadFile(WriteFile("seven.bin", "7"));
    const std::vector<std::uint8_t> written = db.SaveToBytes(WriteTime);

    const std::vector<std::uint8_t> data = Bytes("7");
    const std::vector<std::uint8_t> block =
        ItemBlock({7, 0, Platform::Crc32(data), 0, label, description, u"seven.bin", u"", data});
    EXPECT_EQ(written, ContainerOf(WriteTime, u"",
                                   {{7, 0, Platform::Crc32(data), 0, label, description,
                                     u"seven.bin", u"", data}}));
    // Item block at 20 + 12 (data set) + 14 (its values) + 12 (&Files); its values after 12
    // more: the three numbers, then the label's count byte and the description's two.
    constexpr std::size_t ValuesAt = 20 + 12 + 14 + 12 + 12 + 12;
    // Guards the direct indexing below: three numbers, the label's count, its 128 bytes and the
    // description's count.
    ASSERT_GT(written.size(), ValuesAt + 12 + 1 + 128 + 2);
    EXPECT_EQ(written[ValuesAt + 12], 128);
    // 510 is 0x01FE, so the high byte is 1 and the low byte after it 0xFE.
    EXPECT_EQ(written[ValuesAt + 12 + 1 + 128], 510 >> 8);
    EXPECT_EQ(written[ValuesAt + 12 + 1 + 128 + 1], 510 & 0xFF);
    // What surrounds the item block is the stream header, the data set's header, the values block
    // with an empty description, the files header and the trailer.
    EXPECT_EQ(block.size() + 20 + 12 + 14 + 12 + 4, written.size());
}

TEST_F(InstallerContainerTest, FourItemsAreWrittenAsTheTablesSayAndReadBack)
{
    TQXMInstallerDB db;
    FillCarried(db);
    const std::vector<std::uint8_t> written = db.SaveToBytes(WriteTime);
    const std::vector<std::uint8_t> expected = ContainerOf(
        WriteTime, u"Supportfiles installed with QXM Installer TestApplication", CarriedBytes());
    // Stops on a difference, so the fixed offsets below are used only on a stream of the expected
    // length.
    ASSERT_EQ(written, expected);
    // The header and the first item's block header, spelled out.
    const std::vector<std::uint8_t> header = {'I', 'S', 'T', 0, 1, 0, 0, 0, 0x5F, 0,
                                              0,   0,   1,   0, 0, 0, 0, 0, 0,    0};
    EXPECT_EQ(std::vector<std::uint8_t>(written.begin(), written.begin() + 20), header);
    // The description has 57 characters, so the sum is 20 + 12 + 12 + 2 + 114 + 12 = 172. It has
    // to follow any change to that text.
    const std::size_t firstItem = 20 + 12 + 12 + 2 + 57 * 2 + 12;
    // The eight bytes are id 1 and the zero number after it; the size that follows is covered by
    // the full comparison above.
    EXPECT_EQ(
        std::vector<std::uint8_t>(written.begin() + firstItem, written.begin() + firstItem + 8),
        (std::vector<std::uint8_t>{0, 0, 0, 1, 0, 0, 0, 0}));

    TQXMInstallerDB back;
    ASSERT_TRUE(back.LoadFromBytes(AsBytes(written)));
    TQXMInstallItems& items = back.GetDataSet().GetItems();
    ASSERT_EQ(items.Size(), 4u);
    for (std::uint32_t i = 0; i < 4; ++i) {
        const TCarried& carried = CarriedItems[i];
        TQXMInstallItem* item = items[i];
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetID(), carried.ID);
        EXPECT_EQ(item->GetLabel(), carried.Label);
        EXPECT_EQ(item->GetVersion(), carried.Version);
        EXPECT_EQ(item->GetFileType(), carried.Type);
        EXPECT_EQ(item->GetDestinationPattern(), carried.Destination);
        EXPECT_EQ(item->GetFileName(), Platform::Utf8ToUString(carried.FileName));
        EXPECT_EQ(item->GetDescription(), carried.Description);
        EXPECT_EQ(item->GetFileData()->Bytes().size(), std::string(carried.Content).size());
        // The source path isn't part of the stream, so an item read back has none.
        EXPECT_EQ(item->GetSourcePath(), u"");
    }
    EXPECT_EQ(back.GetSourceFileList(), u"");
    // Saving again with the same time gives the same bytes, so reading loses and reorders nothing
    // that is written.
    EXPECT_EQ(back.SaveToBytes(WriteTime), written);
}

TEST_F(InstallerContainerTest, AnyFlippedByteLeavesTheDatabaseEmpty)
{
    TQXMInstallerDB db;
    FillCarried(db);
    const std::vector<std::uint8_t> written = db.SaveToBytes(WriteTime);
    // The positions hit the tag, the header numbers before and after the write time, the size of
    // the values block (40 is its first byte), the middle of the stream and the last byte of the
    // trailer.
    for (const std::size_t at : {std::size_t{1}, std::size_t{6}, std::size_t{14}, std::size_t{40},
                                 written.size() / 2, written.size() - 1}) {
        std::vector<std::uint8_t> damaged = written;
        // Flipping one bit changes the byte whatever its value was.
        damaged[at] ^= 0x10;
        TQXMInstallerDB back;
        EXPECT_FALSE(back.LoadFromBytes(AsBytes(damaged))) << at;
        // A refused stream must not leave behind items that were read before the damage was
        // noticed.
        EXPECT_EQ(back.GetDataSet().GetItems().Size(), 0u) << at;
    }
    // A cut container as well.
    TQXMInstallerDB back;
    // Nine bytes take away the trailer, the four bytes of "tool" and the last byte of the size
    // before them.
    const std::vector<std::uint8_t> cut(written.begin(), written.end() - 9);
    EXPECT_FALSE(back.LoadFromBytes(AsBytes(cut)));
    EXPECT_EQ(back.GetDataSet().GetItems().Size(), 0u);
}
