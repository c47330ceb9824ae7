/*
 * Checks the exported TFT file itself: its bytes, the reading back, failed reads and writes, and
 * the upgrade of older data. Most tests export Source, write or load a file in the working folder,
 * and then look at the blocks, the messages shown or the project's history. The helpers decode
 * numbers, the checksum and the blocks on their own, so that the program's writer is not measured
 * by its own reader. Loading switches settings on Target and Project for a time, so several tests
 * also check that these are back afterwards, above all when the load failed.
 */
#include "TFTExportFixture.h"

#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <HWDB/XMLParser/Database/HWInfoRoot.h>
#include <Platform/Io/MemoryStream.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Filters/Binary/CompressedBody.h>
#include <QXMData/Filters/BlockFilterVersion.h>
#include <QXMData/Filters/FilterFactory.h>
#include <QXMData/Ids/ItemRegister.h>
#include <QXMQVData/Manager/ProjectFileReader.h>
#include <QXMQVData/Manager/QVProjectMessages.h>
#include <QXMQVData/ProjectData/ColorPalettes.h>
#include <QXMQVData/ProjectData/FontList.h>
#include <QXMQVData/ProjectData/GlobalData.h>
#include <QXMQVData/ProjectData/QVDataHWInfo.h>
#include <QXMQVData/TestSupport/TestDevice.h>
#include <Testing/ScriptedPresenter.h>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace Qvd_ns;
using Platform::UString;
using Testing::TBytes;

constexpr std::int32_t Palette = TTFTImportExportControl::RefTypeColorPalette;

// There is no range check, so at + 3 must lie within the bytes. The bytes 00 00 01 02 give 258.
std::uint32_t ExportBigEndian(const TBytes& bytes, std::size_t at)
{
    return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16)
           | (std::uint32_t{bytes[at + 2]} << 8) | bytes[at + 3];
}

// The reflected CRC-32 (polynomial 0xEDB88320, start 0xFFFFFFFF, inverted at the end), bit by
// bit, apart from the program's table.
std::uint32_t ExportCrc32(const TBytes& bytes, std::size_t count)
{
    // The count lets a caller leave out the stored checksum at the end. The text "123456789" gives
    // 0xCBF43926, and a count of 0 gives 0.
    std::uint32_t crc = 0xFFFFFFFF;
    for (std::size_t i = 0; i < count; ++i) {
        // In the reflected form a byte enters at the low end and the bits leave to the right. The
        // polynomial is applied whenever the bit shifted out is 1.
        crc ^= bytes[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ ((crc & 1) != 0 ? 0xEDB88320 : 0);
    }
    return ~crc;
}

// The blocks directly inside the block whose body runs from the offset for the length:
// each an id, an option and a size of 4 big-endian bytes, then the body.
struct TExportBlock
{
    std::uint32_t ID;
    std::uint32_t Size;
};

std::vector<TExportBlock> ExportChildBlocks(const TBytes& bytes, std::size_t at, std::size_t length)
{
    std::vector<TExportBlock> blocks;
    const std::size_t end = at + length;
    // A further block is read while a whole 12-byte header fits. In a parent of 40 bytes, a first
    // block of size 0 puts the next header at 12; if that block has size 16, the walk ends at 12 +
    // 12 + 16 = 40.
    while (at + 12 <= end) {
        const TExportBlock block{ExportBigEndian(bytes, at), ExportBigEndian(bytes, at + 8)};
        blocks.push_back(block);
        at += 12 + block.Size;
    }
    // Both a remainder too short for a header and a size reaching past the parent leave the offset
    // different from the end, so either is reported here.
    EXPECT_EQ(at, end) << "the blocks do not fill their parent";
    return blocks;
}

class TFTExportDataTest : public Testing::TFTExportFixture
{
protected:
    // Messages come in the order of the history. Tests note the size beforehand and look at what
    // was added behind it.
    std::vector<UString> History() const
    {
        std::vector<UString> messages;
        Bo_ns::IBOBaseVector* history = Project->GetHistory();
        for (std::uint32_t i = 0; i < history->Size(); ++i)
            if (auto* entry = dynamic_cast<TQVObject*>(history->GetByIndex(i)))
                messages.push_back(entry->GetPropertyText(u"Message", nullptr, u""));
        return messages;
    }
    std::uint32_t ActiveDataSet() const
    {
        Hwinfo_ns::IHWInfoRoot* active = Database->GetActiveDataSet();
        // 0 stands for no active data set, so a comparison with a real version fails instead of
        // reading through null.
        return active ? active->GetRootInfo().Version : 0;
    }
};

// ---- The file ---------------------------------------------------------------------------

TEST_F(TFTExportDataTest, TheFileHoldsTheHeaderTheBlocksInTheirOrderAndTheTrailer)
{
    (void)AddView(*Source, u"Main");
    (void)AddView(*Source, u"Meters");
    ExportToFile("a.qtx");
    const TBytes bytes = FileBytes("a.qtx");
    // 32 bytes are the file header and the header of the top block, 4 are the trailer. The check
    // keeps the fixed offsets read below within the file.
    ASSERT_GT(bytes.size(), 32u + 4u);
    // The 20-byte file header: "QTX" padded with a zero, the data version, the write time.
    const TBytes magic{'Q', 'T', 'X', 0};
    EXPECT_EQ(TBytes(bytes.begin(), bytes.begin() + 4), magic);
    EXPECT_EQ(ExportBigEndian(bytes, 4), Bo_ns::ProjectDataVersion().Values[Bo_ns::bfvDataVersion]);
    EXPECT_EQ(ExportBigEndian(bytes, 8), static_cast<std::uint32_t>(Now));
    // The top block: id 0, the export's option 0x2 (a compressed body), a body up to the
    // trailer: the length of the inflated body, then the zlib data.
    EXPECT_EQ(ExportBigEndian(bytes, 20), 0u);
    EXPECT_EQ(ExportBigEndian(bytes, 24), 2u);
    // In a file of 140 bytes the body has 140 - 32 - 4 = 104 bytes: 4 for the inflated length at
    // offset 32, then 100 bytes of zlib data from 36 up to the checksum at 136.
    ASSERT_EQ(ExportBigEndian(bytes, 28), bytes.size() - 32 - 4);
    const std::uint32_t length = ExportBigEndian(bytes, 32);
    Platform::TMemoryStream compressed;
    (void)compressed.Write(bytes.data() + 36, static_cast<std::int64_t>(bytes.size() - 40));
    // Writing has moved the position to the end; the data has to be read from its start.
    compressed.SetPosition(0);
    Platform::TMemoryStream inflated;
    ASSERT_EQ(Bo_ns::InflateBody(compressed, compressed.GetSize(), length, inflated),
              Bo_ns::TInflateResult::irOk);
    const std::span<const std::uint8_t> plain = inflated.Bytes();
    const TBytes body(plain.begin(), plain.end());
    const std::vector<TExportBlock> blocks = ExportChildBlocks(body, 0, body.size());
    std::vector<std::uint32_t> ids;
    for (const TExportBlock& block : blocks)
        ids.push_back(block.ID);
    // "Values", then the binding, the files, the palettes, the views and the fonts.
    EXPECT_EQ(ids, (std::vector<std::uint32_t>{1, 2, 3, 5, 4, 6}));
    // Fatal, because the next check reads the first block.
    ASSERT_FALSE(blocks.empty());
    EXPECT_EQ(blocks[0].Size, 0u);
    // The CRC-32 of everything before it, big-endian.
    EXPECT_EQ(ExportBigEndian(bytes, bytes.size() - 4), ExportCrc32(bytes, bytes.size() - 4));

    // Reading goes into an object of its own. The target's views stay at 0 below, because loading
    // a file does not import it.
    TTFTExportData read(Target);
    ASSERT_TRUE(read.LoadFromFile(u"a.qtx"));
    TQVObjectVec& views = read.GetScheme()->GetViews();
    ASSERT_EQ(views.Size(), 2u);
    EXPECT_EQ(dynamic_cast<TQVObject*>(views.GetByIndex(1))->GetLabel(), u"Meters");
    // Neither the target nor the project is left switched.
    EXPECT_FALSE(Target->AsAllocProvider()->GetShiftLogicOnRead());
    EXPECT_FALSE(Target->AsAllocProvider()->GetShiftPotOnRead());
    EXPECT_FALSE(Project->AsIR()->IsNoIDCheck());
    EXPECT_EQ(Project->GetIOWord(), 1);
    EXPECT_EQ(ViewsOf(*Target).Size(), 0u);
}

TEST_F(TFTExportDataTest, AnExportHoldsEveryPaletteAndFontOfTheProject)
{
    IGlobalData* global = Project->GetGlobalData();
    for (std::uint32_t id = 1; id <= 2; ++id) {
        Bo_ns::IBlockObject* palette =
            global->GetColorPalettes()->AsBOBaseVector()->Insert(Bo_ns::END);
        Bo_ns::IBlockObject* font = global->GetFontList()->AsBOBaseVector()->Insert(Bo_ns::END);
        ASSERT_NE(palette, nullptr);
        ASSERT_NE(font, nullptr);
        (void)palette->SetID(id, Bo_ns::sidQuiet);
        (void)font->SetID(id, Bo_ns::sidQuiet);
    }
    TTFTExportData exported(Source);
    // At this point the source has no view. The second Export below uses the same object again and
    // takes up the view added in between.
    ASSERT_TRUE(exported.Export(Control));
    // The project's default palette and the two added.
    EXPECT_EQ(exported.GetPalettes()->AsBOBaseVector()->Size(), 3u);
    EXPECT_EQ(exported.GetFonts().GetFontCount(), 2u);
    // The parts keep their own ids after the copies.
    EXPECT_EQ(exported.GetScheme()->AsQVO()->AsBO()->GetID(), TTFTExportData::SchemeID);
    EXPECT_EQ(dynamic_cast<Bo_ns::IBlockObject*>(exported.GetPalettes())->GetID(),
              TTFTExportData::PalettesID);
    EXPECT_EQ(exported.GetFonts().GetID(), TTFTExportData::FontsID);

    // Mode 0 imports the views, mode 1 keeps them; the others are merged in both.
    (void)AddView(*Source, u"Main");
    ASSERT_TRUE(exported.Export(Control));
    const std::uint32_t view = exported.GetScheme()->GetViews().GetByIndex(0)->GetID();
    const std::uint32_t palette = exported.GetPalettes()->AsBOBaseVector()->GetByIndex(0)->GetID();
    // The numbers 2 and 4 are the values of the import and the keep action.
    for (const auto& [mode, viewAction] : {std::pair{0, 2}, std::pair{1, 4}}) {
        // A fresh control for each mode, so that the decisions of mode 0 cannot satisfy the checks
        // of mode 1.
        TTFTImportExportControl control;
        exported.InitDecisions(mode, control);
        std::int32_t action = -1;
        ASSERT_TRUE(control.GetElem(TTFTImportExportControl::RefTypeView, view, action));
        EXPECT_EQ(action, viewAction);
        ASSERT_TRUE(control.GetElem(Palette, palette, action));
        EXPECT_EQ(action, TTFTImportExportControl::ActionMerge);
        // Still two after the second Export into the same object, so the fonts were not entered
        // twice.
        EXPECT_EQ(control.CountElems(TTFTImportExportControl::RefTypeFont,
                                     TTFTImportExportControl::ActionMerge),
                  2u);
    }
    TTFTImportExportControl none;
    // A mode other than 0 and 1 marks no view for import.
    exported.InitDecisions(2, none);
    EXPECT_EQ(none.CountElems(TTFTImportExportControl::RefTypeView,
                              TTFTImportExportControl::ActionImport),
              0u);
}

TEST_F(TFTExportDataTest, AChangedByteIsACrcErrorAndNothingIsRead)
{
    (void)AddView(*Source, u"Main");
    ExportToFile("a.qtx");
    TBytes bytes = FileBytes("a.qtx");
    // One flipped bit is enough, since a CRC-32 detects every single-bit change.
    bytes[bytes.size() / 2] ^= 0x01;
    WriteFileBytes("b.qtx", bytes);
    // Taken before the load, so that an upgrade entry made by the failed read would show up in the
    // final comparison.
    const std::size_t before = History().size();
    Testing::TScriptedPresenter presenter;
    presenter.Expect(QV_MSG_DATA_FORMAT_ERROR, 1);
    TTFTExportData read(Target);
    EXPECT_FALSE(read.LoadFromFile(u"b.qtx"));
    ASSERT_EQ(presenter.Requests().size(), 1u);
    EXPECT_EQ(presenter.Requests()[0].Id, QV_MSG_DATA_FORMAT_ERROR);
    // The message id stands for format errors in general; the text shows that the checksum was the
    // reason.
    EXPECT_NE(presenter.Requests()[0].Text.find(u"CRC"), UString::npos)
        << Platform::UStringToUtf8(presenter.Requests()[0].Text);
    EXPECT_FALSE(Target->AsAllocProvider()->GetShiftLogicOnRead());
    EXPECT_FALSE(Project->AsIR()->IsNoIDCheck());
    // The queued upgrade went with the failed read.
    Project->RunAfterLoadProcs();
    EXPECT_EQ(History().size(), before);
}

TEST_F(TFTExportDataTest, OnlyARegularFileWithinTheCapIsRead)
{
    ExportToFile("a.qtx");
    std::filesystem::create_directories("folder.qtx");
    // The two headers and the trailer alone take 36 bytes, so with a cap of 16 a.qtx is refused
    // for its size, although it is a well-formed file.
    const TProjectFileSizeCap cap(16);
    Testing::TScriptedPresenter presenter;
    for (const char16_t* name : {u"missing.qtx", u"folder.qtx", u"a.qtx"}) {
        TTFTExportData read(Target);
        EXPECT_FALSE(read.LoadFromFile(name)) << Platform::UStringToUtf8(name);
    }
    EXPECT_FALSE(Target->AsAllocProvider()->GetShiftLogicOnRead());
}

TEST_F(TFTExportDataTest, AFailedWriteLeavesTheFormerFile)
{
    ExportToFile("a.qtx");
    const TBytes former = FileBytes("a.qtx");
    // A folder holding the target's name is the first way for a save to fail; the missing parent
    // folder further down is the second.
    std::filesystem::create_directories("taken.qtx");
    (void)AddView(*Source, u"Main");
    TTFTExportData exported(Source);
    ASSERT_TRUE(exported.Export(Control));
    Testing::TScriptedPresenter presenter;
    presenter.Expect(QV_MSG_WRITE_FAILED, 1);
    EXPECT_FALSE(exported.SaveToFile(u"taken.qtx"));
    EXPECT_FALSE(exported.SaveToFile(u"missing/a.qtx"));
    // Each failed save reports once, and both get the answer set up by the single Expect.
    ASSERT_EQ(presenter.Requests().size(), 2u);
    EXPECT_EQ(presenter.Requests()[0].Id, QV_MSG_WRITE_FAILED);
    EXPECT_EQ(FileBytes("a.qtx"), former);
    // A failed save must not create the parent folder it lacked.
    EXPECT_FALSE(std::filesystem::exists("missing"));
}

TEST_F(TFTExportDataTest, TheValuesOnlyFlagLeavesTheFivePartsOut)
{
    (void)AddView(*Source, u"Main");
    TTFTExportData exported(Source);
    ASSERT_TRUE(exported.Export(Control));
    // The first row, without extra flags, shows that all six blocks appear in this setup, so the
    // single block of the second row is due to the flag.
    const std::pair<std::uint16_t, std::vector<std::uint32_t>> cases[] = {
        {0, {1, 2, 3, 5, 4, 6}},
        {Bo_ns::bffValuesOnly, {1}},
    };
    for (const auto& [flags, expected] : cases) {
        Platform::TMemoryStream stream;
        {
            // Uncompressed, so that the blocks can be walked.
            std::unique_ptr<Bo_ns::TBlockFilter> filter = Bo_ns::CreateBlockFilter(
                Bo_ns::TFilterType::ftBinary32, stream,
                Bo_ns::bffNoHeader | Bo_ns::bffNoCompression | flags, nullptr);
            ASSERT_EQ(filter->Write(u"QTX", &exported), Bo_ns::frOk);
        }
        // The inner scope has ended, so the filter is already destroyed and can add nothing more
        // to the stream when its bytes are read.
        const std::span<const std::uint8_t> written = stream.Bytes();
        EXPECT_EQ(Testing::TopLevelBlockIDs(TBytes(written.begin(), written.end())), expected)
            << flags;
    }
}

TEST_F(TFTExportDataTest, WithoutADeviceNothingIsExportedOrImported)
{
    TTFTExportData none(nullptr);
    // An export without a device succeeds and is empty, while the import reports the lack of a
    // device with a code of its own.
    EXPECT_TRUE(none.Export(Control));
    EXPECT_EQ(none.GetScheme()->GetViews().Size(), 0u);
    EXPECT_EQ(none.Import(Control), TTFTExportData::ImportNoDevice);
    // The refused import must not leave merge decisions behind either.
    EXPECT_EQ(Control.CountElems(Palette, TTFTImportExportControl::ActionMerge), 0u);
}

// ---- The upgrade to the project's database version ----------------------------------------

struct TUpgradeCase
{
    const char* Name;
    // The version is packed into 32 bits: one byte, one byte, then 16 bits. 0x08010000 reads as
    // 8.1.0 and 0x08020200 as 8.2.512, since 0x0200 is 512. A file version of 0 means that none is
    // set.
    std::uint32_t FileVersion;
    std::uint32_t ProjectVersion;
    // The messages the load has to add, in order; an empty list means that no upgrade takes place.
    std::vector<UString> History;
};

class TFTExportDataUpgradeTest : public TFTExportDataTest,
                                 public ::testing::WithParamInterface<TUpgradeCase>
{};

TEST_P(TFTExportDataUpgradeTest, AnOlderConfigurationIsUpgradedOnce)
{
    const TUpgradeCase& c = GetParam();
    IQVDataHWInfo* own = Project->GetGlobalData()->GetDataHWInfo();
    (void)AddView(*Source, u"Main");
    TTFTExportData exported(Source);
    ASSERT_TRUE(exported.Export(Control));
    (void)exported.GetHWInfoData()->SetProjectHWInfoVersion(c.FileVersion);
    // The file version was set on the exported data just before, so it has to be saved now. The
    // project's own version is changed afterwards and does not reach the file.
    ASSERT_TRUE(exported.SaveToFile(u"a.qtx"));
    (void)own->SetProjectHWInfoVersion(c.ProjectVersion);
    // Makes the data set of the project's version the active one, which gives the check after the
    // load a known starting point.
    ASSERT_TRUE(dynamic_cast<TQVDataHWInfo*>(own)->SelectBoundDataSet());
    // Counted after the versions are set, so that entries made by the preparation are not taken
    // for upgrade messages.
    const std::size_t before = History().size();

    TTFTExportData read(Target);
    ASSERT_TRUE(read.LoadFromFile(u"a.qtx"));
    // No separate run of the after-load steps is needed here: the upgrade has been entered by the
    // time LoadFromFile returns.
    const std::vector<UString> history = History();
    EXPECT_EQ(
        std::vector<UString>(history.begin() + static_cast<std::ptrdiff_t>(before), history.end()),
        c.History);
    // Reading the exported binding leaves the project's data set the active one.
    EXPECT_EQ(ActiveDataSet(), c.ProjectVersion);
    EXPECT_EQ(read.GetScheme()->GetViews().Size(), 1u);
}

// An upgrade needs a file version that is set and lower than the project's. 0 is lower than
// 0x08020200 as a number, yet it must not start one.
INSTANTIATE_TEST_SUITE_P(
    File,
    TFTExportDataUpgradeTest,
    ::testing::Values(TUpgradeCase{"OlderIsUpgraded",
                                   0x08010000,
                                   0x08020200,
                                   {u"Updated TFT Import Data HWDB from 8.1.0 to 8.2.512"}},
                      TUpgradeCase{"TheSameStays", 0x08020200, 0x08020200, {}},
                      TUpgradeCase{"NewerStays", 0x08020200, 0x08010000, {}},
                      TUpgradeCase{"WithoutVersionIsNeverUpgraded", 0, 0x08020200, {}}),
    [](const ::testing::TestParamInfo<TUpgradeCase>& param) { return param.param.Name; });

}  // namespace
