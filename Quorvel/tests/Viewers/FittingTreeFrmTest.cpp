/*
 * Tests the fitting report window and its graph painter against hand-built devices, processors and
 * DSPs. A fixture creates the frame with a scripted save dialog; most of its tests then build a
 * device, pass it to SetObject and read back tree cells, list entries, exported bytes or pictures.
 * The resource figures are written by hand, so an expected cell can be traced to one entry of a
 * Res list. The painter tests need no frame: they fill a TFittingGraphData directly and probe rows
 * and single pixels. Function registry, dialog factory and monitor list are process-wide, so
 * whatever sets them also clears them again.
 */
#include "../Frames/TestFrames.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/Controls/Graphics/Canvas.h>
#include <Platform/Ui/ColorValues.h>
#include <Platform/Ui/FileDialogs.h>
#include <Platform/Ui/Screens.h>
#include <QXMData/Class/QXMDataInit.h>
#include <QXMData/Values/BString.h>
#include <QXMQVData/Dsp/DSP.h>
#include <QXMQVData/Dsp/DSPFunctionsInfo.h>
#include <QXMQVData/Dsp/FittingProcessor.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/TestSupport/TestDevice.h>
#include <QXMQVData/TestSupport/TestIOUnit.h>
#include <Quorvel/TestSupport/FittingReportFakes.h>
#include <Quorvel/Viewers/FittingGraphPainter.h>
#include <Quorvel/Viewers/FittingTreeFrm.h>
#include <Testing/Qt/GoldenImage.h>

#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QTabWidget>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace Testing {

namespace {

using Dspfunctions_ns::TDSPResource;
using Platform::UString;
using Quorvel_ns::TFittingGraphData;
using Quorvel_ns::TFittingGraphPainter;
using Quorvel_ns::TFittingTreeFrm;

/// A save dialog that answers the file the test names.
class TScriptedSaveDialogs : public Platform::Ui::IFileDialogs
{
public:
    // Holds a reference to its factory and not a copy of the answer, so a frame that creates its
    // dialog early still sees an Answer set later in the test. The factory has to outlive the
    // dialog for that reason.
    class TDialog : public Platform::Ui::TSaveDialog
    {
    public:
        explicit TDialog(TScriptedSaveDialogs& owner)
            : FOwner(owner)
        {}
        bool Execute() override
        {
            FileName = FOwner.Answer;
            // An empty Answer plays the user who cancels.
            return !FOwner.Answer.empty();
        }

    private:
        TScriptedSaveDialogs& FOwner;
    };

    // No test here lets the frame open a file, so there is no scripted open dialog to hand out.
    std::unique_ptr<Platform::Ui::TOpenDialog> CreateOpenDialog() override { return nullptr; }
    std::unique_ptr<Platform::Ui::TSaveDialog> CreateSaveDialog() override
    {
        return std::make_unique<TDialog>(*this);
    }
    UString Answer;
};

std::string Utf8(const UString& text)
{
    return Platform::UStringToUtf8(text);
}

// Binary mode keeps line ends as they were written, which a byte comparison needs. A file that is
// missing gives an empty vector, so the comparison with the expected text fails instead of
// throwing.
std::vector<char> ReadBytes(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Spells out the low byte first on every platform: u'H' (0x0048) becomes 48 00. No byte-order mark
// is put in front, so an export that began with one would not match.
std::vector<char> Utf16LE(std::u16string_view text)
{
    std::vector<char> bytes;
    for (const char16_t unit : text) {
        bytes.push_back(static_cast<char>(unit & 0xFF));
        bytes.push_back(static_cast<char>(unit >> 8));
    }
    return bytes;
}

// QImage::pixel returns the alpha byte too. Setting it to opaque here lets a plain colour be
// compared directly with a painted pixel.
QRgb Rgb(Platform::Ui::TColor color)
{
    return Platform::Ui::ColorToARGB(color) | 0xFF000000u;
}

/// A bar's colour on its unshaded line (offset 0, where a zero channel still counts as 1).
QRgb BarRgb(Platform::Ui::TColor color)
{
    return Rgb(Platform::Ui::ScaleColorBrightness(color, 0.0f));
}

}  // namespace

// Owns everything the frame looks at. The processor, the device and the tests hold raw pointers
// into these members, so replacing one means that the frame must let go of it first, as the device
// kind test does with SetObject(nullptr).
class FittingTreeFrmTest : public TFrameTest
{
protected:
    FittingTreeFrmTest()
    {
        // Goes before Make, because the frame already has its SaveDialog when it has been
        // constructed.
        Platform::Ui::SetFileDialogs(&Dialogs);
        Frame = Make<TFittingTreeFrm>(Quorvel_ns::FrameClass_TFittingTreeFrm);
        // A fixed size keeps the golden picture of the whole frame comparable.
        Frame->resize(623, 480);
    }
    ~FittingTreeFrmTest() override
    {
        // The frame goes first, while the device, processor and modules it may still refer to
        // exist. The factory is withdrawn last, once the dialogs of the frame are gone.
        Frame.reset();
        Processor.reset();
        Dspfunctions_ns::TDSPFunctionsInfo::Clear();
        Platform::Ui::SetFileDialogs(nullptr);
    }

    /// The fixture family device: unit 1 "Stagebox" with one DSP, the card in slot 2 with
    /// two; three processings on the first DSP, one unassigned.
    void BuildFamilyDevice(std::int32_t kind = Qvd_ns::IBaseDevice::KindFamily)
    {
        // The registry is static and this method can run several times in one test, so the
        // functions of the previous round are dropped before the same ids are added again.
        Dspfunctions_ns::TDSPFunctionsInfo::Clear();
        for (const auto& [id, label] :
             {std::pair{1, u"Fader"}, std::pair{2, u"Card Port"}, std::pair{3, u"MultiCh Fader"}}) {
            Dspfunctions_ns::TDSPFunction function;
            function.FunctionID = id;
            function.DSPMask = 1;
            function.Label.SetText(label);
            Dspfunctions_ns::TDSPFunctionsInfo::AddFunction(function);
        }
        Device = std::make_unique<TFitDevice>(kind);
        Unit = std::make_unique<TLabelUnit>(u"Stagebox");
        Device->FirstUnit = Unit.get();
        Processor = std::make_unique<TFitProcessor>(nullptr);
        Device->Fitter = Processor.get();
        // The vector owns the modules and the processor gets plain pointers. Because this appends,
        // a test that builds a second device has to clear Modules itself.
        Modules.push_back(std::make_unique<TFitModule>(1, 1, 64, 64));
        Modules.push_back(std::make_unique<TFitModule>(2, 2, 32, 32));
        for (auto& module : Modules)
            Processor->Modules.push_back(module.get());
        // Order of the entries, as the CSV test shows: 0 is PMEM, 1 DMEM, 2 SDRAM, 3 cycles, 4 the
        // count, 6 and 7 the channels. The unassigned {1, 2, 3, 4, 1, 0, 1, 1} there is exported
        // as count 1, cycles 4, SDRAM 3, PMEM 1, DMEM 2.
        const TDSPResource capacity = Res({100, 100, 100, 100, 10, 0, 64, 64});
        // The used amounts are the sum of the three blocks added below, for example 20 + 10 + 20 =
        // 50 in entry 0 and 20 + 20 + 20 = 60 cycles. Nothing in the fixture computes them, so a
        // changed block needs a changed sum here.
        auto first =
            std::make_unique<TFitDSP>(0x100, u"DSP A", Res({50, 40, 30, 60, 3, 0, 6, 6}), capacity);
        first->Channels = Qvd_ns::TDSPModuleChannels(16, 8);
        first->Add(
            std::make_unique<TFitBlock>(1, u"Fader01 Layer A", Res({20, 10, 10, 20, 1, 0, 2, 2})));
        first->Add(
            std::make_unique<TFitBlock>(2, u"Fader02 Layer A", Res({10, 20, 10, 20, 1, 0, 2, 2})));
        first->Add(
            std::make_unique<TFitBlock>(3, u"Card 1 Port 1", Res({20, 10, 10, 20, 1, 0, 2, 2})));
        // The first two blocks share function 1 and the third gets function 2, which is where the
        // label "Card Port" of the third leaf comes from.
        for (std::size_t i = 0; i < first->Subs.size(); ++i)
            first->Subs[i]->Function.FunctionID = i < 2 ? 1 : 2;
        // Ownership moves to the processor. DSP1 to DSP3 are borrowed pointers and end with it,
        // also when a further call of this method replaces the processor.
        DSP1 = &Processor->AddDSP(std::move(first));
        // Its used amounts stay zero even though a block is added, so DSP A alone makes up the 60
        // cycles that the Over All row shows.
        auto second = std::make_unique<TFitDSP>(0x200, u"DSP B", Res({}), capacity);
        (void)second->GetLabelValue()->SetText(u"Slot DSP 1");
        second->Add(std::make_unique<TFitBlock>(4, u"MultiCh 01 Layer A",
                                                Res({30, 30, 30, 30, 1, 0, 4, 4})));
        second->Subs[0]->Function.FunctionID = 3;
        DSP2 = &Processor->AddDSP(std::move(second));
        auto third = std::make_unique<TFitDSP>(0x201, u"DSP C", Res({}), capacity);
        (void)third->GetLabelValue()->SetText(u"Slot DSP 2");
        DSP3 = &Processor->AddDSP(std::move(third));
        (void)Processor->AddUnassigned(
            std::make_unique<TFitBlock>(9, u"(Fill)", Res({5, 5, 5, 5, 1, 0, 1, 1})));
    }

    Virtualtrees::TVirtualStringTree& Tree() { return *Frame->VSTFit; }
    UString Cell(Virtualtrees::PVirtualNode node, int column) { return Tree().Text(node, column); }
    // Walks the top-level siblings and gives null when there are fewer than index + 1 of them.
    Virtualtrees::PVirtualNode Root(std::uint32_t index)
    {
        Virtualtrees::PVirtualNode node = Tree().GetFirstChild(nullptr);
        for (std::uint32_t i = 0; node && i < index; ++i)
            node = Tree().GetNextSibling(node);
        return node;
    }
    Virtualtrees::PVirtualNode Child(Virtualtrees::PVirtualNode node, std::uint32_t index)
    {
        return Tree().GetChildAt(node, index);
    }
    std::vector<UString> Headers()
    {
        std::vector<UString> texts;
        for (int column = 0; column < TFittingTreeFrm::ColumnCount; ++column)
            texts.push_back(Tree().ColumnText(column));
        return texts;
    }

    /// The block-object framework runs while the frame and the fixture's objects live.
    struct TFramework
    {
        TFramework() { Bo_ns::InitQXMData(); }
        ~TFramework() { Bo_ns::DeinitQXMData(); }
        // A copy would call DeinitQXMData a second time from its own destructor.
        TFramework(const TFramework&) = delete;
        TFramework& operator=(const TFramework&) = delete;
    };

    // Has to stay the first member: it is then constructed before all the others and destroyed
    // after them.
    TFramework Framework;
    TScriptedSaveDialogs Dialogs;
    std::unique_ptr<TFittingTreeFrm> Frame;
    std::unique_ptr<TFitDevice> Device;
    std::unique_ptr<TLabelUnit> Unit;
    std::unique_ptr<TFitProcessor> Processor;
    std::vector<std::unique_ptr<TFitModule>> Modules;
    TFitDSP* DSP1 = nullptr;
    TFitDSP* DSP2 = nullptr;
    TFitDSP* DSP3 = nullptr;
};

TEST_F(FittingTreeFrmTest, BeforeTheFirstRefreshTheHeaderShowsTheDesignTexts)
{
    // These are the texts before any SetObject. They differ from the ones set later even in the
    // first column, "Hierarchie" against "Hierarchy", which shows which of the two sets is active.
    const std::vector<UString> expected = {
        u"Hierarchie", u"Name",       u"OrderID",    u"Count",       u"Cycles",
        u"PlugIn",     u"Code/Inst.", u"Data/Inst.", u"Channels In", u"Channels Out"};
    EXPECT_EQ(Headers(), expected);
    EXPECT_EQ(Frame->PageControl1->currentIndex(), 0);
    EXPECT_EQ(Frame->PageControl1->tabText(0).toStdString(), "Fitting Result Graph");
    EXPECT_EQ(Frame->PageControl1->tabText(1).toStdString(), "Fitting Result Tree");
    EXPECT_EQ(Frame->SaveDialog->Filter, u"Comma seperated values|*.csv");
    EXPECT_TRUE(Frame->SaveDialog->OverwritePrompt);
}

TEST_F(FittingTreeFrmTest, TheHeaderSetFollowsTheDeviceKind)
{
    struct TRow
    {
        std::int32_t Kind;
        std::array<const char16_t*, 3> Columns;
    };
    const TRow rows[] = {
        {7, {u"SDRAM", u"PMEM", u"DMEM"}},
        {3, {u"SDRAM", u"J-Heap", u"K-Heap"}},
        {2, {u"Mem Plugin", u"Mem Code/Inst", u"Mem Data/Inst"}},
    };
    // One frame goes through all three kinds, so each round also proves that the columns of the
    // round before are replaced.
    for (const TRow& row : rows) {
        BuildFamilyDevice(row.Kind);
        Frame->SetObject(Device.get());
        const std::vector<UString> headers = Headers();
        EXPECT_EQ(headers[0], u"Hierarchy");
        EXPECT_EQ(headers[5], row.Columns[0]) << row.Kind;
        EXPECT_EQ(headers[6], row.Columns[1]) << row.Kind;
        EXPECT_EQ(headers[7], row.Columns[2]) << row.Kind;
        EXPECT_EQ(headers[8], u"Ch In");
        // The leading blank belongs to the column text and turns up again in the CSV header.
        EXPECT_EQ(headers[9], u" Ch Out");
        // Detaches the frame before the next BuildFamilyDevice destroys the device it shows.
        Frame->SetObject(nullptr);
        // Without this the second round would have four modules and the third six.
        Modules.clear();
    }
}

TEST_F(FittingTreeFrmTest, WithoutDSPsOnlyOverAllIsShown)
{
    Device = std::make_unique<TFitDevice>(7);
    Processor = std::make_unique<TFitProcessor>(nullptr);
    Device->Fitter = Processor.get();
    Frame->SetObject(Device.get());
    // SetObject itself runs the fitting, once.
    EXPECT_EQ(Processor->Runs, 1);
    ASSERT_EQ(Tree().RootNodeCount(), 1u);
    Virtualtrees::PVirtualNode root = Root(0);
    EXPECT_EQ(Cell(root, 0), u"Over All");
    // Columns 0 to 2 hold texts, those from 3 on hold figures, and without DSPs each of these sums
    // is zero.
    for (int column = 3; column < TFittingTreeFrm::ColumnCount; ++column)
        EXPECT_EQ(Cell(root, column), u"0") << column;
    EXPECT_EQ(Tree().ChildCount(root), 0u) << "not expandable without unassigned processings";

    (void)Processor->AddUnassigned(
        std::make_unique<TFitBlock>(1, u"(Fill)", Res({1, 2, 3, 4, 1, 0, 1, 1})));
    // A block added to the processor is looked for only after a refresh. The root is then fetched
    // again instead of reusing the node pointer from before.
    Frame->RefreshActnExecute();
    root = Root(0);
    EXPECT_EQ(Tree().ChildCount(Child(root, 0)), 1u);
    // Column 5 shows entry 2 of the block's resources, the 3 in {1, 2, 3, 4, ...}.
    EXPECT_EQ(Cell(Child(root, 0), 5), u"3");
}

TEST_F(FittingTreeFrmTest, TheRowsShowTheirCellsByKind)
{
    BuildFamilyDevice();
    Frame->SetObject(Device.get());
    // Over All plus one row for each of the three DSPs.
    ASSERT_EQ(Tree().RootNodeCount(), 4u);
    Virtualtrees::PVirtualNode overAll = Root(0);
    Virtualtrees::PVirtualNode unfitted = Child(overAll, 0);
    EXPECT_EQ(Cell(unfitted, 0), u"Unfitted processings");
    for (Virtualtrees::PVirtualNode node : {overAll, unfitted}) {
        EXPECT_EQ(Cell(node, 1), u"");
        EXPECT_EQ(Cell(node, 2), u"");
    }
    // The unassigned block would add 5 cycles, but its row stands apart: 60 is what the DSPs use.
    EXPECT_EQ(Cell(overAll, 4), u"60") << "the DSPs' used ticks summed";
    Virtualtrees::PVirtualNode dsp = Root(1);
    EXPECT_EQ(Cell(dsp, 0), u"Stagebox") << "the carrying unit's label";
    EXPECT_EQ(Cell(dsp, 1), u"DSP A (none)");
    EXPECT_EQ(Cell(dsp, 4), u"100") << "the capacity";
    EXPECT_EQ(Cell(Root(2), 0), u"Slot DSP 1") << "no unit 2: the DSP's own label";
    Virtualtrees::PVirtualNode available = Child(dsp, 0);
    EXPECT_EQ(Cell(available, 0), u"Available");
    // Capacity less use: 100 - 60 = 40.
    EXPECT_EQ(Cell(available, 4), u"40");
    for (Virtualtrees::PVirtualNode node : {dsp, available}) {
        EXPECT_EQ(Cell(node, 8), u"");
        EXPECT_EQ(Cell(node, 9), u"");
    }
    Virtualtrees::PVirtualNode processings = Child(dsp, 1);
    EXPECT_EQ(Cell(processings, 0), u"Processings");
    // Each of the three blocks has 2 channels, so 3 * 2 = 6.
    EXPECT_EQ(Cell(processings, 8), u"6");
    EXPECT_EQ(Tree().ChildCount(processings), 3u);
    EXPECT_EQ(Cell(Child(processings, 1), 1), u"Fader02 Layer A (none)");
    EXPECT_EQ(Cell(Child(processings, 2), 0), u"Card Port") << "the function's label";
    EXPECT_TRUE(Tree().Expanded(dsp));
    EXPECT_TRUE(Tree().Expanded(processings));
}

TEST_F(FittingTreeFrmTest, ASharedFunctionCountsItsPluginMemoryOnTheFirstLeafOnly)
{
    BuildFamilyDevice();
    // Gives all three blocks the same function and marks them shared, so the plugin memory of that
    // function should be charged once for the DSP.
    for (auto& sub : DSP1->Subs) {
        sub->Function.FunctionID = 5;
        sub->Shared = true;
    }
    Frame->SetObject(Device.get());
    Virtualtrees::PVirtualNode processings = Child(Root(1), 1);
    EXPECT_EQ(Cell(Child(processings, 0), 5), u"10");
    // This block has 10 in the same entry as the first one. The zero comes from the sharing, not
    // from its data.
    EXPECT_EQ(Cell(Child(processings, 1), 5), u"0");
    EXPECT_EQ(Cell(Child(processings, 1), 4), u"20") << "the ticks still count";
}

TEST_F(FittingTreeFrmTest, ADeadObjectLeavesItsCellsEmpty)
{
    BuildFamilyDevice();
    Frame->SetObject(Device.get());
    Virtualtrees::PVirtualNode leaf = Child(Child(Root(1), 1), 0);
    ASSERT_EQ(Cell(leaf, 1), u"Fader01 Layer A (none)");
    // Takes the block away with no refresh in between, so the tree still has a node for it. Every
    // cell asked for through that old node must come back empty instead of showing former values.
    DSP1->Subs.erase(DSP1->Subs.begin());
    for (int column = 0; column < TFittingTreeFrm::ColumnCount; ++column)
        EXPECT_EQ(Cell(leaf, column), u"") << column;
}

TEST_F(FittingTreeFrmTest, TheCSVExportWritesEveryRowInUTF16)
{
    Device = std::make_unique<TFitDevice>(7);
    Processor = std::make_unique<TFitProcessor>(nullptr);
    Device->Fitter = Processor.get();
    (void)Processor->AddUnassigned(
        std::make_unique<TFitBlock>(1, u"(Fill)", Res({1, 2, 3, 4, 1, 0, 1, 1})));
    // No block is added to this DSP, so the figures of its Processings row can come only from the
    // used amounts given here, {5, 5, 5, 5, 1, 0, 2, 2}.
    TFitDSP& dsp = Processor->AddDSP(std::make_unique<TFitDSP>(
        0x300, u"DSP X", Res({5, 5, 5, 5, 1, 0, 2, 2}), Res({9, 9, 9, 9, 9, 0, 9, 9})));
    (void)dsp.GetLabelValue()->SetText(u"DSP 3");
    Frame->SetObject(Device.get());
    const std::filesystem::path file = std::filesystem::path(testing::TempDir()) / "fitting.csv";
    // A file left by an earlier run could otherwise satisfy the comparison although nothing was
    // written.
    std::filesystem::remove(file);
    Dialogs.Answer = Platform::Utf8ToUString(file.string());
    Frame->ExportCSVExecute();
    // Plus signs give the depth, a blank follows them, and an empty line separates the top-level
    // entries. Over All has 5 cycles, not 9, because the unfitted 4 are left out. Available is 9 -
    // 1 = 8 in the count and 9 - 5 = 4 in the four amounts. "(unknown)" stands in the function
    // column because this test registers no functions.
    const std::u16string expected =
        u"Hierarchy;Name;OrderID;Count;Cycles;SDRAM;PMEM;DMEM;Ch In; Ch Out;\n"
        u" Over All;;;1;5;5;5;5;2;2;\n"
        u"+ Unfitted processings;;;1;4;3;1;2;1;1;\n"
        u"++ (unknown);(Fill) (none);0;1;4;3;1;2;1;1;\n"
        u"\n"
        u" DSP 3;DSP X (none);0;9;9;9;9;9;;;\n"
        u"+ Available;DSP X (none);0;8;4;4;4;4;;;\n"
        u"+ Processings;DSP X (none);0;1;5;5;5;5;2;2;\n";
    EXPECT_EQ(ReadBytes(file), Utf16LE(expected)) << Utf8(Frame->BuildCSVText());
}

TEST_F(FittingTreeFrmTest, WithoutAProcessorTheExportHasTheHeaderOnly)
{
    const std::filesystem::path file = std::filesystem::path(testing::TempDir()) / "empty.csv";
    std::filesystem::remove(file);
    Dialogs.Answer = Platform::Utf8ToUString(file.string());
    // SetObject was not called, so the header line carries the design texts and no row follows it.
    Frame->ExportCSVExecute();
    EXPECT_EQ(ReadBytes(file),
              Utf16LE(u"Hierarchie;Name;OrderID;Count;Cycles;PlugIn;Code/Inst.;Data/Inst.;"
                      u"Channels In;Channels Out;\n"));
}

TEST_F(FittingTreeFrmTest, AFileThatCannotBeCreatedWritesNothing)
{
    // The parent folder does not exist, which makes creating the file fail on every platform.
    const std::filesystem::path file =
        std::filesystem::path(testing::TempDir()) / "no-such-folder" / "x.csv";
    Dialogs.Answer = Platform::Utf8ToUString(file.string());
    Frame->ExportCSVExecute();
    EXPECT_FALSE(std::filesystem::exists(file));
    // Now the dialog is cancelled. There is nothing to compare; the call just has to return.
    Dialogs.Answer.clear();
    Frame->ExportCSVExecute();
}

TEST_F(FittingTreeFrmTest, TheGraphDataListsEveryProcessingEndToEnd)
{
    BuildFamilyDevice();
    Frame->SetObject(Device.get());
    const auto& list = Frame->GetData().DrawList;
    // Three blocks of DSP A and one of DSP B; the unassigned one has no place on a DSP and is not
    // listed.
    ASSERT_EQ(list.size(), 4u);
    ASSERT_EQ(Frame->ProcListBox->count(), 4);
    EXPECT_EQ(Frame->ProcListBox->item(3)->text().toStdString(), "MultiCh 01 Layer A");
    EXPECT_EQ(Frame->ProcListBox->currentRow(), 0);
    // Blocks on a DSP are laid end to end. The third starts where the first two end: entry 0 gives
    // 20 + 10 = 30, entry 3 gives 20 + 20 = 40.
    for (std::int32_t k = 0; k < 8; ++k)
        EXPECT_EQ(list[2].Start.Get(k), list[0].Size.Get(k) + list[1].Size.Get(k)) << k;
    EXPECT_EQ(list[3].Group, 1u);
    EXPECT_EQ(list[3].Index, 0u);
    // DSP B is the first DSP of its module, yet its number is 1: the DSPs are counted on across
    // the modules.
    EXPECT_EQ(list[3].DSP, 1u);
    EXPECT_EQ(Frame->Img->height(), 360) << "3 + 6 + 3 + 12 rows of 15 pixels";
}

// A module takes three heading rows and then six rows per DSP. Flag 1 asks for the heading, flag 0
// for the DSP. Module 1 therefore starts at 3 + 6 = 9, its first DSP at 12 and its second at 18.
// DSP 7 does not exist there and gives 24, the row after the last one.
TEST(FittingGraphPainterTest, TheRowsOfModulesAndDSPs)
{
    TFittingGraphData data;
    data.Modules.resize(2);
    data.Modules[0].DSPCount = 1;
    data.Modules[1].DSPCount = 2;
    std::map<std::uint32_t, std::int32_t> cache;
    TFittingGraphPainter painter(data, cache);
    struct TRow
    {
        std::uint32_t Group, DSP, Flag;
        std::int32_t Row;
    };
    const TRow rows[] = {{0, 0, 1, 0},  {0, 0, 0, 3},  {1, 0, 1, 9},
                         {1, 0, 0, 12}, {1, 1, 0, 18}, {1, 7, 0, 24}};
    for (const TRow& row : rows)
        EXPECT_EQ(painter.GetGraphRow(row.Group, row.DSP, row.Flag), row.Row)
            << row.Group << "/" << row.DSP << "/" << row.Flag;
    // The painter remembers rows in the map of its caller, with the group from bit 16 and the DSP
    // from bit 8 of the key. This is the entry of group 1, DSP 1, flag 0.
    EXPECT_EQ(cache.count((1u << 16) | (1u << 8)), 1u);
    EXPECT_EQ(painter.ImageHeight(), 360);
}

TEST(FittingGraphPainterTest, TheShadingIndexesOfABar)
{
    std::vector<int> indexes;
    for (int k = 0; k < TFittingGraphPainter::BarHeight; ++k)
        indexes.push_back(TFittingGraphPainter::ShadeIndex(TFittingGraphPainter::BarHeight, k));
    EXPECT_EQ(indexes, (std::vector<int>{0, 1, 3, 4, 6, 7, 9, 11, 12, 14, 15, 17, 18, 20}));
}

namespace {

// The image is not filled beforehand, so each pixel a test compares has to come from the painter.
// The row cache is new for every picture because the modules differ between calls.
QImage PaintGraph(const TFittingGraphData& data, int width)
{
    std::map<std::uint32_t, std::int32_t> cache;
    TFittingGraphPainter painter(data, cache);
    QImage image(width, painter.ImageHeight(), QImage::Format_ARGB32);
    QPainter qp(&image);
    Controls::TCanvas canvas(qp);
    painter.Paint(canvas, width);
    return image;
}

/// One module, one DSP, processings of one resource unit each on a capacity of ten.
TFittingGraphData OneDSP(std::size_t count, std::int32_t capacity)
{
    TFittingGraphData data;
    data.Modules.resize(1);
    data.Modules[0].DSPCount = 1;
    for (std::size_t n = 0; n < count; ++n) {
        Quorvel_ns::TProcDrawInfo info;
        // Processing n covers the units n to n + 1. With a capacity of 10, processing 4 lies
        // between 40 and 50 percent of the bar.
        info.Start = Res({1 * static_cast<int>(n), static_cast<int>(n), static_cast<int>(n),
                          static_cast<int>(n), static_cast<int>(n), 0, 0, 0});
        info.Size = Res({1, 1, 1, 1, 1, 0, 0, 0});
        info.Capacity = Res({capacity, capacity, capacity, capacity, capacity, 0, 0, 0});
        data.Procs.push_back(info);
    }
    // The flags run parallel to Procs, one for each processing.
    data.Selected.assign(count, false);
    return data;
}

/// Wide enough that the segments' middles lie right of the row labels.
constexpr int GraphWidth = 2070;

/// The middle of processing n's segment on the DSP's first row; line 3 has no shading.
QRgb SegmentPixel(const QImage& image, std::size_t n)
{
    // Pixels for one resource unit. It holds for pictures painted at GraphWidth with a capacity of
    // 10, so both have to match what PaintGraph was given.
    const double unit = (GraphWidth - TFittingGraphPainter::WidthReserve) / 10.0;
    const int x = TFittingGraphPainter::BarLeft + static_cast<int>(unit * (n + 0.5));
    return image.pixel(x, 3 * TFittingGraphPainter::RowPitch + 3);
}

}  // namespace

TEST(FittingGraphPainterTest, WithoutModulesOnlyTheBackground)
{
    const QImage image = PaintGraph(TFittingGraphData(), 200);
    ASSERT_EQ(image.height(), 20);
    // ASSERT ends the test at the first wrong pixel; EXPECT could report up to 200 * 20 = 4000 of
    // them.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ASSERT_EQ(image.pixel(x, y), Rgb(Platform::Ui::clBtnFace)) << x << "," << y;
}

TEST(FittingGraphPainterTest, SelectedProcessingsTakeTheSelectedColoursInTurn)
{
    TFittingGraphData data = OneDSP(6, 10);
    data.Selected[1] = true;
    data.Selected[4] = true;
    const QImage image = PaintGraph(data, GraphWidth);
    // Unselected processings take their colour by their place in the whole list: 2 is even and 3
    // is odd, even though the selected 1 lies before them and is coloured differently.
    EXPECT_EQ(SegmentPixel(image, 0), BarRgb(TFittingGraphPainter::EvenColor));
    EXPECT_EQ(SegmentPixel(image, 1), BarRgb(0x2020C8));
    EXPECT_EQ(SegmentPixel(image, 2), BarRgb(TFittingGraphPainter::EvenColor));
    EXPECT_EQ(SegmentPixel(image, 3), BarRgb(TFittingGraphPainter::OddColor));
    EXPECT_EQ(SegmentPixel(image, 4), BarRgb(Platform::Ui::clHighlight));
    EXPECT_EQ(SegmentPixel(image, 5), BarRgb(TFittingGraphPainter::OddColor));
}

TEST(FittingGraphPainterTest, ACapacityOfZeroDrawsNoSegment)
{
    struct TRow
    {
        std::int32_t Capacity;
        Platform::Ui::TColor Pixel;
    };
    // The first row is the control: it proves that the probed pixel lies inside a segment. With
    // capacity 0 there is no scale to draw by, and the same pixel must show the background.
    const TRow rows[] = {{10, TFittingGraphPainter::EvenColor}, {0, Platform::Ui::clBtnFace}};
    for (const TRow& row : rows) {
        const QImage image = PaintGraph(OneDSP(1, row.Capacity), GraphWidth);
        // Bar colours pass through the brightness scaling, the background does not.
        EXPECT_EQ(SegmentPixel(image, 0), row.Capacity ? BarRgb(row.Pixel) : Rgb(row.Pixel))
            << row.Capacity;
    }
}

TEST_F(FittingTreeFrmTest, TheGraphOfTheFamilyDevice)
{
    BuildFamilyDevice();
    Frame->show();
    Frame->SetObject(Device.get());
    Frame->ProcListBox->item(1)->setSelected(true);
    // Taken after the selection, so the picture includes the selected colour of the second
    // processing.
    const QImage graph = Frame->Img->pixmap().toImage();
    // The upper 120 lines are eight rows of 15. The width is limited because a copy beyond the
    // image would add empty columns.
    ExpectMatchesGolden(graph.copy(0, 0, std::min(300, graph.width()), 120), "fitting_graph");
}

TEST_F(FittingTreeFrmTest, TheTreePageWithThreeDSPs)
{
    BuildFamilyDevice();
    Frame->show();
    Frame->SetObject(Device.get());
    Frame->PageControl1->setCurrentIndex(1);
    // Widens the first column and passes its text and options back unchanged.
    Tree().SetColumn(0, Tree().ColumnText(0), 200, Tree().ColumnOptions(0));
    WaitForFrame(*Frame);
    ExpectMatchesGolden(*Frame, "fitting_tree");
}

// The designed place on a large screen; on a smaller one the window keeps inside it.
TEST(FittingFormPlacement, TheWindowOpensAtItsPlaceOrAsFarUpAsItMustToFit)
{
    struct TCase
    {
        int Width, Height, Left, Top;
    };
    // The first screen has room for the designed place. On the second the left edge stays and the
    // top moves up until the client height fits. On the third neither fits, and the position stops
    // at 0 instead of turning negative.
    const std::array<TCase, 3> cases{{
        {1920, 1080, 336, 544},
        {1400, 900, 336, 900 - Quorvel_ns::TFittingForm::ClientHeight},
        {600, 400, 0, 0},
    }};
    for (const TCase& screen : cases) {
        // Has to come before the form is constructed, since the position is read without showing
        // the window.
        Platform::Ui::SetMonitors({{0, 0, screen.Width, screen.Height}});
        const Quorvel_ns::TFittingForm form;
        EXPECT_EQ(form.pos(), QPoint(screen.Left, screen.Top)) << screen.Width;
    }
    // Keeps the last, smallest screen from staying in force for later tests.
    Platform::Ui::SetMonitors({});
}

}  // namespace Testing
