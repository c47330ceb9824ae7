// The ID view: the logic and pot range rows with their gaps, the id rows, the user levels,
// when pages are rebuilt, and the relocation of a device's logic range with its refusals.
#include "../Frames/TestFrames.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Platform/Text/UString.h>
#include <PlatformQt/ActionBinder.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMQVData/Ids/Constants.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Ids/LogicProviderID.h>
#include <QXMQVData/TestSupport/TestAudioRange.h>
#include <QXMQVData/TestSupport/TestDevice.h>
#include <QXMQVData/TestSupport/TestLogicOwner.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>
#include <Quorvel/Viewers/LogicIDsViewForm.h>
#include <Testing/Qt/GoldenImage.h>
#include <Testing/ScriptedInputQuery.h>
#include <Testing/ScriptedPresenter.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QTabWidget>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace Testing {

namespace {

using Quorvel_ns::TLogicIDsViewFrm;
using Quorvel_ns::TTreeText;

/// The editor application at the user level the test sets.
class TLevelApp : public TFrameTestApp
{
public:
    std::int32_t GetUserLevel() const override { return Level; }
    // Can be changed while a view exists, which lets a test tell what the window settles at
    // creation from what it reads later.
    std::int32_t Level = 1;
};

/// An audio range whose sub-range count the test sets.
class TCountedAudioRange : public TTestAudioRange
{
public:
    using TTestAudioRange::TTestAudioRange;
    std::uint32_t GetSubRangeCount() const override { return SubRanges; }
    // Zero makes the range a leaf. Any other count keeps it on the range pages but takes it out of
    // the id lists, so it must be set before the page is refreshed.
    std::uint32_t SubRanges = 0;
};

/// A device of the project's list, which makes its elements from the parent alone.
class TListedDevice : public TTestDevice
{
public:
    // The number is the device's identity in the project's map, so fixture devices use this
    // constructor with numbers from 1; the one below leaves it at 0.
    TListedDevice(std::uint32_t number, Bo_ns::IBlockObject* parent)
        : TTestDevice(number, KindFamily, parent)
    {}
    explicit TListedDevice(Bo_ns::IBlockObject* parent)
        : TListedDevice(0, parent)
    {}
};

// Copies the first columns of a row as UTF-8. The count must not exceed the number of texts a row
// holds, as it is not checked.
std::vector<std::string> Row(const TTreeText& row, std::size_t columns)
{
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < columns; ++i)
        texts.push_back(Platform::UStringToUtf8(row.Texts[i]));
    return texts;
}

std::vector<std::vector<std::string>> Rows(const std::deque<TTreeText>& rows, std::size_t columns)
{
    std::vector<std::vector<std::string>> all;
    for (const TTreeText& row : rows)
        all.push_back(Row(row, columns));
    return all;
}

}  // namespace

// Sets up a project, its device list and the global services the view relies on, all without a
// real application. The helpers add devices and ranges first; a view then picks them up when a
// page is refreshed or switched to. Constants and the action binder are process-wide, so the
// destructor puts both back for the tests that follow.
class LogicIDsViewFormTest : public TQXMDataTest
{
protected:
    LogicIDsViewFormTest()
    {
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before the constants are loaded. Binary mode keeps the line ends as written. The
        // relocation test counts on the limit of 4000.
        std::ofstream("Consts.ini", std::ios::binary)
            << "[Default]\r\nMAX_LOGIC_PROVIDER_IDS_PER_DEVICE=4000\r\n";
        Qvd_ns::TConstants::Instance().LoadConstants();
        // The binder in place is remembered first, and the fixture's own one is installed before
        // any view creates its actions.
        FPreviousBinder = Platform::Ui::GetActionBinder();
        Platform::Ui::SetActionBinder(&Binder);
        Project.AllDevices = &Devices;
        App.FakeQVBase.ActiveProject = &Project;
        // The relocation's plain messages, answered with OK.
        Presenter.Expect(0x20020000, 1);
    }
    ~LogicIDsViewFormTest() override
    {
        // The view goes first because it refers to the objects below. Ranges and owners have a
        // device as their parent, so they go before the devices.
        View.reset();
        Ranges.clear();
        Owners.clear();
        Owned.clear();
        // Done after the view is gone and before the Binder member is destroyed, so the global
        // pointer does not outlive its target.
        Platform::Ui::SetActionBinder(FPreviousBinder);
        // The file must be removed before the reload; otherwise the singleton would keep this
        // fixture's limit for later tests.
        std::filesystem::remove("Consts.ini");
        Qvd_ns::TConstants::Instance().LoadConstants();
    }

    TListedDevice& AddDevice(const char16_t* label)
    {
        // Numbers follow the count of owned devices, so they start again at 1 after a test clears
        // them, and the new device then replaces the old entry in the project's map.
        const auto number = static_cast<std::uint32_t>(Owned.size() + 1);
        Owned.push_back(std::make_unique<TListedDevice>(number, &Project));
        TListedDevice& device = *Owned.back();
        device.AllocProvider = &device;
        (void)device.SetLabel(label);
        Project.Devices[number] = &device;
        // The check keeps a device that is already in the list from being entered twice, which
        // would double its rows.
        if (Devices.GetIndexOf(&device) < 0)
            (void)Devices.InsertElem(Devices.Size(), &device, false);
        return device;
    }

    // Owners are held by pointer, so the returned reference stays valid while the vector grows,
    // until Owners is cleared.
    TTestLogicOwner& AddOwner(Bo_ns::IBlockObject* parent, Platform::UStringView label)
    {
        Owners.push_back(std::make_unique<TTestLogicOwner>(
            parent, static_cast<std::uint32_t>(Owners.size() + 1), label));
        return *Owners.back();
    }

    // Each range gets an owner of its own. The range covers base to base + count - 1: base 20 with
    // count 5 takes 20 to 24.
    Qvd_ns::TLogicProviderID& RangeAt(TTestDevice& device, std::uint16_t base, std::uint16_t count)
    {
        Qvd_ns::TLogicProviderID& range = AddOwner(&device, u"R").AddRange(6, count);
        range.SetBaseAddr(base, false, false);
        return range;
    }

    /// An audio range of the device, listed in its audio providers.
    TCountedAudioRange& AudioAt(TListedDevice& device,
                                std::uint32_t first,
                                std::uint32_t count,
                                bool output,
                                std::uint32_t format = 0)
    {
        // Direction and format are packed into the address together with the device's id, so the
        // same first number may be used once as a source and once as a sink.
        Ranges.push_back(std::make_unique<TCountedAudioRange>(
            &device, TTestAudioRange::Addr(device.GetID(), first, output, format),
            TTestAudioRange::Info(count, 3)));
        (void)device.GetAudioIDProviders().Append(Ranges.back().get());
        return *Ranges.back();
    }

    // Direction 0 is the sources, 1 the sinks. The kind column is replaced by a word taken from
    // the row's kind value, which keeps the comparisons free of the displayed kind text. A view
    // must exist.
    std::vector<std::vector<std::string>> AudioRows(int direction) const
    {
        std::vector<std::vector<std::string>> rows;
        for (const auto& row : View->GetData().AudioRanges[static_cast<std::size_t>(direction)]) {
            std::vector<std::string> texts = Row(row.Text, 4);
            texts[1] = row.Kind == 0 ? "gap" : "range";
            rows.push_back(texts);
        }
        return rows;
    }

    // The new view is built before the old one is destroyed, and references from an earlier call
    // dangle from then on.
    TLogicIDsViewFrm& MakeView()
    {
        View = std::make_unique<TLogicIDsViewFrm>(nullptr);
        return *View;
    }

    /// Selects the range row of the index in the ranges list.
    void SelectRange(std::uint32_t index)
    {
        Virtualtrees::PVirtualNode node = View->VSTLIDRanges->GetFirst();
        for (std::uint32_t i = 0; node && i < index; ++i)
            node = View->VSTLIDRanges->GetNext(node);
        // A fatal assertion in a helper leaves only the helper, so the test itself runs on after
        // this failure.
        ASSERT_NE(node, nullptr);
        View->VSTLIDRanges->SetSelected(node, true);
    }

    // Needed before choosing another row, so that an earlier selection does not decide what the
    // relocation acts on.
    void Unselect()
    {
        for (Virtualtrees::PVirtualNode node : View->VSTLIDRanges->SelectedNodes())
            View->VSTLIDRanges->SetSelected(node, false);
    }

    // Lists the messages of the whole test, oldest first. Callers look at the last one or compare
    // the length before and after a step.
    std::vector<std::string> Shown() const
    {
        std::vector<std::string> texts;
        for (const Platform::Ui::TMsgRequest& request : Presenter.Requests())
            texts.push_back(Platform::UStringToUtf8(request.Text));
        return texts;
    }

    TLevelApp App;
    TCapturedFormatter Formatter{{}};
    TScriptedPresenter Presenter;
    TScriptedInputQuery Query;
    PlatformQt::TQtActionBinder Binder;
    TTestProject Project;
    Bo_ns::TBOVector<TListedDevice> Devices{&Project, 9, u"AllDevices", 0};
    // Holds the devices' lifetimes. The list and the project's map are given only their addresses.
    std::vector<std::unique_ptr<TListedDevice>> Owned;
    std::vector<std::unique_ptr<TTestLogicOwner>> Owners;
    std::vector<std::unique_ptr<TCountedAudioRange>> Ranges;
    std::unique_ptr<TLogicIDsViewFrm> View;

private:
    Platform::Ui::IActionBinder* FPreviousBinder = nullptr;
};

TEST_F(LogicIDsViewFormTest, TheWindowHasItsPagesListsAndColumns)
{
    TLogicIDsViewFrm& view = MakeView();
    EXPECT_EQ(view.windowTitle().toStdString(), "Audio and Logic IDs View");
    // The count includes the fifth page, although its tab is hidden at the fixture's user level of
    // 1.
    ASSERT_EQ(view.PageControl1->count(), 5);
    EXPECT_EQ(view.PageControl1->tabText(0).toStdString(), "Logic");
    EXPECT_EQ(view.PageControl1->tabText(1).toStdString(), "Audio Sources");
    EXPECT_EQ(view.PageControl1->tabText(2).toStdString(), "Audio Sinks");
    EXPECT_EQ(view.PageControl1->tabText(3).toStdString(), "Potentiometer");
    EXPECT_EQ(view.VSTInputAPIDs->ColumnCount(), 4);
    EXPECT_EQ(Platform::UStringToUtf8(view.VSTInputAPIDs->ColumnText(3)), "Name");
    EXPECT_EQ(view.LIDRangesGroup->title().toStdString(), "Allocated Logic Source ID Ranges");
    EXPECT_EQ(view.VSTLIDRanges->ColumnCount(), 4);
    EXPECT_EQ(view.VSTLIDs->ColumnCount(), 7);
    EXPECT_EQ(Platform::UStringToUtf8(view.VSTLIDs->ColumnText(6)), "Caption");
    EXPECT_EQ(view.VSTPIDs->ColumnCount(), 7);
}

TEST_F(LogicIDsViewFormTest, AGapOfOneAddressShowsNoRowAndALongerOneDoes)
{
    struct TCase
    {
        std::uint16_t SecondBase;
        std::vector<std::vector<std::string>> Expected;
    };
    // The first range covers 1 to 10 and the second ends at 20 in both cases. From 12 only address
    // 11 is free and no row appears; from 13 the addresses 11 and 12 are free, which gives a gap
    // row with base 11 and length 2.
    const TCase cases[] = {
        {12, {{"Desk", "", "1", "10"}, {"Desk", "", "12", "9"}}},
        {13,
         {{"Desk", "", "1", "10"}, {"Desk", "-- not used --", "11", "2"}, {"Desk", "", "13", "8"}}},
    };
    for (const TCase& c : cases) {
        // Both cases run in one fixture, so the first case's device must leave the list too, or
        // its rows would mix with the second's.
        Owners.clear();
        Owned.clear();
        Devices.Clear();
        TTestDevice& device = AddDevice(u"Desk");
        (void)RangeAt(device, 1, 10);
        (void)RangeAt(device, c.SecondBase, static_cast<std::uint16_t>(21 - c.SecondBase));
        TLogicIDsViewFrm& view = MakeView();
        view.RefreshActnExecute(TLogicIDsViewFrm::PageLogic);
        auto rows = Rows(view.GetData().LogicRanges, 4);
        // The kind text is the landed one; only the gap rows name theirs here.
        for (auto& row : rows) {
            if (row[1] != "-- not used --")
                row[1].clear();
        }
        EXPECT_EQ(rows, c.Expected) << c.SecondBase;
        // The tree is flat: one root node for each data row, gap rows included.
        EXPECT_EQ(view.VSTLIDRanges->RootNodeCount(), c.Expected.size());
        // Device rows carry their range; gap rows none.
        for (const TTreeText& row : view.GetData().LogicRanges)
            EXPECT_EQ(row.Object != nullptr,
                      Platform::UStringToUtf8(row.Texts[1]) != "-- not used --");
    }
}

TEST_F(LogicIDsViewFormTest, RelocateIsEnabledOnlyOnADevicesRangeRow)
{
    TTestDevice& device = AddDevice(u"Desk");
    (void)RangeAt(device, 1, 10);
    (void)RangeAt(device, 20, 5);
    TLogicIDsViewFrm& view = MakeView();
    view.RefreshActnExecute(TLogicIDsViewFrm::PageLogic);
    // Row 0 is the range 1 to 10, row 1 the gap 11 to 19, row 2 the range 20 to 24. The row
    // indexes used below rest on this.
    ASSERT_EQ(view.GetData().LogicRanges.size(), 3u);
    // The enabled state is worked out in this update, so it is called after each change of
    // selection. Here nothing is selected yet.
    view.RelocateLogicUpdate();
    EXPECT_FALSE(view.RelocateLogic->GetEnabled());
    SelectRange(1);  // the gap
    view.RelocateLogicUpdate();
    EXPECT_FALSE(view.RelocateLogic->GetEnabled());
    Unselect();
    SelectRange(2);
    view.RelocateLogicUpdate();
    EXPECT_TRUE(view.RelocateLogic->GetEnabled());
}

TEST_F(LogicIDsViewFormTest, ARelocationIsRefusedOutOfRangeOrOnAUsedBaseAndChangesNothing)
{
    TTestDevice& device = AddDevice(u"Desk");
    Qvd_ns::TLogicProviderID& first = RangeAt(device, 1, 10);
    Qvd_ns::TLogicProviderID& moved = RangeAt(device, 20, 5);
    TLogicIDsViewFrm& view = MakeView();
    view.RefreshActnExecute(TLogicIDsViewFrm::PageLogic);
    struct TCase
    {
        const char16_t* Answer;
        const char* Message;
    };
    // The ranges in place are 1 to 10 and 20 to 24. Zero and 4000 lie outside the permitted bases,
    // text that is no number gets the same message, and 8 falls inside the first range.
    const TCase cases[] = {
        {u"0", "Address is out of Range!"},
        {u"4000", "Address is out of Range!"},
        {u"abc", "Address is out of Range!"},
        {u"8", "Address already in use!"},
    };
    for (const TCase& c : cases) {
        Unselect();
        SelectRange(2);
        // The answer must be queued before the command runs, since the command asks at once.
        Query.Answer(Platform::UString(c.Answer));
        view.RelocateLogicExecute();
        ASSERT_FALSE(Shown().empty());
        EXPECT_EQ(Shown().back(), c.Message) << Platform::UStringToUtf8(c.Answer);
        EXPECT_EQ(moved.GetBaseAddr(), 20);
        EXPECT_EQ(first.GetBaseAddr(), 1);
    }
    // The first question of the loop. It offers the current base as its text, and the prompt gives
    // it in both notations: 20 decimal is 14 hexadecimal.
    const auto& query = Query.Queries().front();
    EXPECT_EQ(Platform::UStringToUtf8(query.Caption), "Change LogicProvider Address");
    EXPECT_EQ(Platform::UStringToUtf8(query.Text), "20");
    EXPECT_NE(
        Platform::UStringToUtf8(query.Prompt).find(" Range = 5 Current Base = 20 dec (14 hex)"),
        std::string::npos)
        << Platform::UStringToUtf8(query.Prompt);
    // A cancel changes nothing and shows nothing.
    const std::size_t shown = Shown().size();
    // An empty optional stands for a cancelled dialog, unlike an empty string, which would be an
    // answer.
    Query.Answer(std::nullopt);
    view.RelocateLogicExecute();
    EXPECT_EQ(Shown().size(), shown);
    EXPECT_EQ(moved.GetBaseAddr(), 20);
}

TEST_F(LogicIDsViewFormTest, AFreeBaseMovesTheRangeAndRebuildsThePage)
{
    TTestDevice& device = AddDevice(u"Desk");
    (void)RangeAt(device, 1, 10);
    Qvd_ns::TLogicProviderID& moved = RangeAt(device, 20, 5);
    // A logic id of the device pointing at the range's second address.
    Qvd_ns::TLogicID& user = AddOwner(&device, u"Key").AddUser(0x01000015, u"Trigger");
    TLogicIDsViewFrm& view = MakeView();
    view.RefreshActnExecute(TLogicIDsViewFrm::PageLogic);
    SelectRange(2);
    // Inside its own old place counts as free.
    Query.Answer(Platform::UString(u"22"));
    // The new place 22 to 26 overlaps the old one, 20 to 24, in three addresses, so the check must
    // leave out the range being moved.
    view.RelocateLogicExecute();
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(moved.GetBaseAddr(), 22);
    // The id keeps its distance to the base. Its low part was 0x15, or 21, one above base 20; with
    // base 22 it becomes 23, or 0x17. The upper part stays.
    EXPECT_EQ(user.GetValue(), 0x01000017u);
    EXPECT_EQ(Platform::UStringToUtf8(view.GetData().LogicRanges.back().Texts[2]), "22");
    // The move rebuilt the page, so the row is selected anew. It is still row 2, behind the first
    // range and the gap.
    Unselect();
    SelectRange(2);
    Query.Answer(Platform::UString(u"300"));
    view.RelocateLogicExecute();
    EXPECT_EQ(moved.GetBaseAddr(), 300);
    // 300 + 1 is 301, or 0x12D, so the id follows a second move as well and into a second byte.
    EXPECT_EQ(user.GetValue(), 0x0100012Du);
    EXPECT_EQ(Platform::UStringToUtf8(view.GetData().LogicRanges.back().Texts[2]), "300");
}

TEST_F(LogicIDsViewFormTest, TheRefreshCommandRebuildsNothingAndAPageSwitchRebuilds)
{
    TTestDevice& device = AddDevice(u"Desk");
    (void)RangeAt(device, 1, 10);
    TLogicIDsViewFrm& view = MakeView();
    view.RefreshActnExecute(TLogicIDsViewFrm::PageLogic);
    ASSERT_EQ(view.GetData().LogicRanges.size(), 1u);
    (void)RangeAt(device, 30, 2);
    // Executing the action leaves the rows as they are, unlike RefreshActnExecute with a page,
    // which builds them. The range added just before therefore does not show yet.
    view.RefreshActn->Execute();
    EXPECT_EQ(view.GetData().LogicRanges.size(), 1u);
    // The logic page is already current, so it has to be left before selecting it counts as a
    // switch.
    view.PageControl1->setCurrentIndex(TLogicIDsViewFrm::PagePotentiometer);
    view.PageControl1->setCurrentIndex(TLogicIDsViewFrm::PageLogic);
    // Now the range 1 to 10, the gap 11 to 29 and the range 30 to 31.
    EXPECT_EQ(view.GetData().LogicRanges.size(), 3u);
}

TEST_F(LogicIDsViewFormTest, AudioRangesShowEveryGapAndCarryTheEndAcrossDevices)
{
    TListedDevice& desk = AddDevice(u"Desk");
    (void)AudioAt(desk, 0, 4, false);
    (void)AudioAt(desk, 5, 3, false);
    (void)AudioAt(desk, 0, 2, true);
    TListedDevice& rack = AddDevice(u"Rack");
    // Below the end of the desk's sources: no gap; above the end of its sinks: a gap.
    (void)AudioAt(rack, 6, 2, false);
    (void)AudioAt(rack, 4, 2, true);
    TLogicIDsViewFrm& view = MakeView();
    view.RefreshActnExecute(TLogicIDsViewFrm::PageAudioSources);
    // Here a gap of a single address, 4, does get a row, unlike on the logic page. The desk's
    // sources end before 8, so the rack's range at 6 starts below that end and brings no gap.
    EXPECT_EQ(AudioRows(0),
              (std::vector<std::vector<std::string>>{{"Desk", "range", "00000000", "4"},
                                                     {"Desk", "gap", "00000004", "1"},
                                                     {"Desk", "range", "00000005", "3"},
                                                     {"Rack", "range", "00000006", "2"}}));
    // Refreshing the sources page fills the sinks as well. The desk's sinks end before 2, and the
    // gap from 2 to 3 is listed under the rack, the device whose range follows it.
    EXPECT_EQ(AudioRows(1),
              (std::vector<std::vector<std::string>>{{"Desk", "range", "00000000", "2"},
                                                     {"Rack", "gap", "00000002", "2"},
                                                     {"Rack", "range", "00000004", "2"}}));
    EXPECT_EQ(view.VSTInputAPIDRanges->RootNodeCount(), 4u);
    EXPECT_EQ(view.VSTOutputAPIDRanges->RootNodeCount(), 3u);
    // Gap rows have no leaf: four source rows with one gap leave three, three sink rows with one
    // gap leave two.
    EXPECT_EQ(view.GetData().AudioLeaves[0].size(), 3u);
    EXPECT_EQ(view.GetData().AudioLeaves[1].size(), 2u);
}

TEST_F(LogicIDsViewFormTest, AProviderWithSubProvidersIsListedOnlyOnTheRangePages)
{
    TListedDevice& desk = AddDevice(u"Desk");
    TCountedAudioRange& allocator = AudioAt(desk, 0, 16, false, 3);
    // The view is made afterwards, so it already sees the count when it sorts out the leaves.
    allocator.SubRanges = 1;
    (void)AudioAt(desk, 16, 2, false, 1);
    TLogicIDsViewFrm& view = MakeView();
    view.RefreshActnExecute(TLogicIDsViewFrm::PageAudioSinks);
    ASSERT_EQ(view.GetData().AudioLeaves[0].size(), 1u);
    EXPECT_NE(view.GetData().AudioLeaves[0][0], &allocator);
    // Both ranges remain on the range page. They meet at address 16, so no gap row comes between
    // them.
    EXPECT_EQ(view.GetData().AudioRanges[0].size(), 2u);
}

TEST_F(LogicIDsViewFormTest, ARootNodeHasTheChildrenOfItsFormat)
{
    TListedDevice& desk = AddDevice(u"Desk");
    (void)AudioAt(desk, 0, 2, false, 1);
    (void)AudioAt(desk, 2, 8, false, 0);
    (void)AudioAt(desk, 10, 5, false, 3);
    (void)AudioAt(desk, 15, 1, false, 0);
    TLogicIDsViewFrm& view = MakeView();
    view.RefreshActnExecute(TLogicIDsViewFrm::PageAudioSources);
    ASSERT_EQ(view.VSTInputAPIDs->RootNodeCount(), 4u);
    std::vector<std::uint32_t> children;
    // Walks from sibling to sibling, so only root nodes are visited and their children do not
    // enter the list.
    for (Virtualtrees::PVirtualNode node = view.VSTInputAPIDs->GetFirst(); node;
         node = view.VSTInputAPIDs->GetNextSibling(node))
        children.push_back(view.VSTInputAPIDs->ChildCount(node));
    // Formats 1 and 3 give one child for each id, here 2 and 5. Format 0 does not: eight ids give
    // one child and a single id gives none.
    EXPECT_EQ(children, (std::vector<std::uint32_t>{2, 1, 5, 0}));
    // A range without ids shows the unassigned text and an empty id.
    Virtualtrees::PVirtualNode first = view.VSTInputAPIDs->GetFirst();
    EXPECT_EQ(Platform::UStringToUtf8(view.VSTInputAPIDs->Text(first, 0)), "STR_UNASSIGNED");
    EXPECT_EQ(Platform::UStringToUtf8(view.VSTInputAPIDs->Text(first, 2)), "00000000");
}

TEST_F(LogicIDsViewFormTest, TheIDProviderPageIsThereFromLevelThreeAndEditsOnlyWhileActive)
{
    for (const auto& [level, visible] :
         {std::pair{1, false}, std::pair{2, false}, std::pair{3, true}}) {
        App.Level = level;
        // A new view is made for each level, with the level set beforehand.
        EXPECT_EQ(MakeView().PageControl1->isTabVisible(TLogicIDsViewFrm::PageIDProvider), visible)
            << level;
    }
    // The view left over from the last turn, made at level 3, where the page can be reached.
    TLogicIDsViewFrm& view = *View;
    EXPECT_EQ(Platform::UStringToUtf8(view.VST_IDProvider->ColumnText(0)), "Key");
    EXPECT_EQ(Platform::UStringToUtf8(view.VST_IDProvider->ColumnText(1)), "Value");
    auto mode = [&view] { return view.GetIDProviderController().GetControllerMode(); };
    EXPECT_EQ(mode(), Qxm_ctrls::TQXMControllerMode::cmOff);
    view.PageControl1->setCurrentIndex(TLogicIDsViewFrm::PageIDProvider);
    EXPECT_EQ(mode(), Qxm_ctrls::TQXMControllerMode::cmEdit);
    view.PageControl1->setCurrentIndex(TLogicIDsViewFrm::PageLogic);
    EXPECT_EQ(mode(), Qxm_ctrls::TQXMControllerMode::cmOff);
    // The page is opened again so that the controller is back in edit mode; otherwise the check
    // after closing would hold without the close doing anything.
    view.PageControl1->setCurrentIndex(TLogicIDsViewFrm::PageIDProvider);
    view.show();
    view.close();
    EXPECT_EQ(mode(), Qxm_ctrls::TQXMControllerMode::cmOff);
}

TEST_F(LogicIDsViewFormTest, LevelZeroAtCreationKeepsTheRangesHiddenAndBuildsNoProjectRows)
{
    TTestDevice& device = AddDevice(u"Desk");
    (void)RangeAt(device, 1, 10);
    App.Level = 0;
    TLogicIDsViewFrm& view = MakeView();
    view.show();
    // isHidden reports the group's own state. isVisible would also be false for a group on a page
    // that is not in front, and so prove nothing.
    EXPECT_TRUE(view.LIDRangesGroup->isHidden());
    view.RefreshActnExecute(TLogicIDsViewFrm::PagePotentiometer);
    EXPECT_TRUE(view.PIDRangesGroup->isHidden());
    // Raising the level afterwards does not bring the groups back, even with a refresh: the level
    // at creation decides.
    App.Level = 3;
    view.RefreshActnExecute(TLogicIDsViewFrm::PageLogic);
    EXPECT_TRUE(view.LIDRangesGroup->isHidden());
    EXPECT_TRUE(view.PIDRangesGroup->isHidden());
    // The device's rows are built at every level.
    EXPECT_EQ(view.GetData().LogicRanges.size(), 1u);
}

TEST_F(LogicIDsViewFormTest, TheLogicPageOfTwoDevicesAsAPictureLocks)
{
    TTestDevice& desk = AddDevice(u"Desk");
    (void)RangeAt(desk, 1, 10);
    (void)RangeAt(desk, 14, 6);
    TTestDevice& rack = AddDevice(u"Rack");
    (void)RangeAt(rack, 1, 32);
    // A range of one address, placed at 40 so that 33 to 39 stay free behind the rack's first
    // range.
    Qvd_ns::TLogicProviderID& key = AddOwner(&rack, u"Key 1").AddRange(6, 1, true);
    key.SetBaseAddr(40, false, false);
    TLogicIDsViewFrm& view = MakeView();
    // A fixed size keeps the layout, and with it the picture, the same from run to run.
    view.resize(760, 300);
    view.show();
    view.RefreshActnExecute(TLogicIDsViewFrm::PageLogic);
    // Lets pending layout and paint events finish before the page is compared with the stored
    // picture.
    QApplication::processEvents();
    ExpectMatchesGolden(*view.PageControl1, "logic_ids_view_logic_page");
}

}  // namespace Testing
