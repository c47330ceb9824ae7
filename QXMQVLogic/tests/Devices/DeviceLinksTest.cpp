// The device-link table: its context, its cells, the prepared link the add action takes, and
// removal with the Delete key.

#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Devices/DeviceLink.h>
#include <QXMQVData/Devices/DeviceLinks.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Io/QVChannel.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Project/QVProject.h>
#include <QXMQVData/ProjectData/GlobalData.h>
#include <QXMQVLogic/Devices/Ctrldevicelinks.h>
#include <QXMQVLogic/tests/Snapshots/SnapshotsFixture.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Testing {

using namespace Qxm_ctrls;
using Qvd_ns::TAudioID;
using Qvd_ns::TDeviceLink;
using Qvlogic_ns::TEditControllerDeviceLinks;

// Sets up two devices with one labelled unit each for the link ends: Near on the fixture's own
// device, Far on Other. The distinct labels let a test tell from a cell's text which end it shows.
class DeviceLinksTest : public SnapshotsFixture
{
protected:
    DeviceLinksTest()
        : Other(AddDevice())
    {
        (void)Other.AsQVO()->AsEditObject()->SetLabel(u"Remote");
        (void)Host->AsQVO()->AsEditObject()->SetLabel(u"Card A");
        Far = &AddUnit(IOPart, &Other);
        (void)Far->AsQVO()->AsEditObject()->SetLabel(u"Card B");
        Near = &AddUnit(IOPart);
        (void)Near->AsQVO()->AsEditObject()->SetLabel(u"Card N");
    }

    Qvd_ns::TDeviceLinks& Links()
    {
        return dynamic_cast<Qvd_ns::TDeviceLinks&>(*Project->GlobalData().GetDeviceLinks());
    }
    // The stored links under the table. Filling it directly skips the add action, and its size
    // tells whether an action really changed the data.
    Bo_ns::TBOBaseVector& Vector() { return *Links().AsBaseObjectVector()->GetBaseVector(); }
    /// The first audio id of the unit's first input or output.
    static TAudioID* FirstID(Qvd_ns::TIOUnit& unit, bool output = false)
    {
        const Qvd_ns::TChannelFilter filter{
            std::uint32_t{output ? Qvd_ns::TIOUnit::FilterOutputs : Qvd_ns::TIOUnit::FilterInputs}};
        // Channels that are missing or carry no audio id are passed over; with none left the
        // result is null, which the tests assert against before they use it.
        for (std::uint32_t index = 0; index < unit.GetFilteredChannelCount(filter); ++index) {
            Qvd_ns::IQVChannel* channel = unit.GetFilteredChannel(index, filter);
            if (TAudioID* id = channel ? channel->GetFirstAudioID() : nullptr)
                return id;
        }
        return nullptr;
    }
    /// A link stored as the file would hold it, without checks.
    TDeviceLink& Store(const TAudioID& source, const TAudioID& target)
    {
        // The link is inserted at the end and gets its two ends afterwards, so the order of the
        // calls to Store fixes the row order of the table.
        auto* link = dynamic_cast<TDeviceLink*>(Vector().Insert(Bo_ns::END));
        EXPECT_NE(link, nullptr);
        link->TakeEnd(TDeviceLink::SourceName, source);
        link->TakeEnd(TDeviceLink::TargetName, target);
        return *link;
    }

    Qvd_ns::IBaseDevice& Other;
    Qvd_ns::TIOUnit* Far = nullptr;
    Qvd_ns::TIOUnit* Near = nullptr;
};

TEST_F(DeviceLinksTest, WithoutAProjectTheListIsEmptyAndEveryCellSaysSo)
{
    // Cleared before the view is made, because the view finds its links through the active
    // project.
    App.FakeQVBase.ActiveProject = nullptr;
    auto view = Make<TEditControllerDeviceLinks>(nullptr);
    EXPECT_EQ(view->GetDeviceLinks(), nullptr);
    EXPECT_EQ(view->GetProject(), nullptr);
    EXPECT_EQ(Rows(*view), 0);
    std::int32_t index = 0;
    Bo_ns::IQXMEditObject* anything = Device->AsQVO()->AsEditObject();
    // The element passed is a device and no link; with no links behind the view, columns 0 to 7
    // give the same text.
    for (std::int32_t column = 0; column < 8; ++column)
        EXPECT_EQ(view->GetElementText(anything, column, index), u"<NO DeviceLink Data>") << column;
    EXPECT_EQ(view->GetElementTypeName(), u"Device Link");
    EXPECT_EQ(view->GetControllerTypeID(), 0x0112006Fu);
}

TEST_F(DeviceLinksTest, TheContextIsTheActiveProjectsLinksWhateverTheTreeShows)
{
    // The device block given here is not taken as the context; the view answers with the active
    // project's links.
    auto view = Make<TEditControllerDeviceLinks>(Device->AsQVO()->AsBO());
    EXPECT_EQ(view->GetDeviceLinks(), &Links());
    EXPECT_EQ(view->GetProject(), Project.get());
    Bo_ns::IBlockObject* context = nullptr;
    EXPECT_TRUE(view->ResolveContext(context, nullptr));
    EXPECT_EQ(context, static_cast<Bo_ns::IBlockObject*>(&Links()));
}

TEST_F(DeviceLinksTest, ColumnsNameBothDevicesAndTheirUnits)
{
    TAudioID* source = FirstID(*Near);
    TAudioID* target = FirstID(*Far);
    ASSERT_NE(source, nullptr);
    ASSERT_NE(target, nullptr);
    (void)Store(*source, *target);
    (void)Store(*target, *source);
    auto view = Make<TEditControllerDeviceLinks>(nullptr);
    ASSERT_EQ(Rows(*view), 2);
    struct TCase
    {
        std::int32_t Row;
        std::int32_t Column;
        const char* Expected;
    };
    // Column 0 counts rows from 1. Columns 1 to 3 describe the source and 4 to 6 the target, with
    // the device first and the unit last. Row 0 runs from Near to Far and so reads TestCore, Card
    // N, Remote, Card B; row 1 holds the same ends swapped. Columns 7 and -1 lie outside the table
    // and give the placeholder text.
    const TCase cases[] = {
        {0, 0, "1"},
        {0, 1, "TestCore"},
        {0, 2, ""},
        {0, 3, "Card N"},
        {0, 4, "Remote"},
        {0, 5, ""},
        {0, 6, "Card B"},
        {1, 0, "2"},
        {1, 1, "Remote"},
        {1, 3, "Card B"},
        {1, 6, "Card N"},
        {0, 7, "<NO DeviceLink Data>"},
        {0, -1, "<NO DeviceLink Data>"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(Text(*view, c.Row, c.Column), c.Expected) << c.Row << "," << c.Column;
}

TEST_F(DeviceLinksTest, AGoneSourceDeviceLeavesAnEmptyNameAndAnUnknownOrNoUnit)
{
    TAudioID* target = FirstID(*Far);
    ASSERT_NE(target, nullptr);
    // Two kinds of missing source: a copied id whose device is changed to 7, and an id built from
    // 0 and 1. Both leave the device cell empty, but the unit cell reads (unknown) for the first
    // and (none) for the second. The target of the second link still shows its device.
    TAudioID orphan(*target);
    (void)orphan.SetDeviceID(7);
    (void)Store(orphan, *target);
    (void)Store(TAudioID(0u, 1), *target);
    auto view = Make<TEditControllerDeviceLinks>(nullptr);
    ASSERT_EQ(Rows(*view), 2);
    EXPECT_EQ(Text(*view, 0, 1), "");
    EXPECT_EQ(Text(*view, 0, 3), "(unknown)");
    EXPECT_EQ(Text(*view, 1, 1), "");
    EXPECT_EQ(Text(*view, 1, 3), "(none)");
    EXPECT_EQ(Text(*view, 1, 4), "Remote");
}

TEST_F(DeviceLinksTest, AddWithoutAPreparedLinkChangesNothing)
{
    auto view = Make<TEditControllerDeviceLinks>(nullptr);
    // Three refusals in turn: no parameters, parameters without a link, and a link parameter
    // holding an object that is no link.
    EXPECT_FALSE(view->PerformAction(ecaAdd, nullptr));
    TQXMEditCtrlDragObject params(Platform::Ui::TControlHandle{}, view.get());
    EXPECT_FALSE(view->PerformAction(ecaAdd, &params));
    // An object of another class under the name is no link either.
    ASSERT_TRUE(params.SetParam<Bo_ns::IQXMClass*>(
        TEditControllerDeviceLinks::LinkParamName,
        dynamic_cast<Bo_ns::IQXMClass*>(Device->AsQVO()->AsBO())));
    EXPECT_FALSE(view->PerformAction(ecaAdd, &params));
    EXPECT_EQ(Vector().Size(), 0u);
    EXPECT_EQ(Rows(*view), 0);
}

TEST_F(DeviceLinksTest, APreparedLinkIsAddedAndListed)
{
    TAudioID* source = FirstID(*Near, true);
    TAudioID* target = FirstID(*Far);
    ASSERT_NE(source, nullptr);
    ASSERT_NE(target, nullptr);
    auto view = Make<TEditControllerDeviceLinks>(nullptr);
    // The candidate is given the links, yet that alone does not store it: the vector's size is 1
    // after the add, not 2.
    TDeviceLink candidate(*source, *target, TDeviceLink::TypeOther, &Links());
    TQXMEditCtrlDragObject params(Platform::Ui::TControlHandle{}, view.get());
    ASSERT_TRUE(
        params.SetParam<Bo_ns::IQXMClass*>(TEditControllerDeviceLinks::LinkParamName, &candidate));
    ASSERT_TRUE(view->PerformAction(ecaAdd, &params));
    ASSERT_EQ(Vector().Size(), 1u);
    ASSERT_EQ(Rows(*view), 1);
    EXPECT_EQ(Text(*view, 0, 3), "Card N");
    EXPECT_EQ(Text(*view, 0, 6), "Card B");
}

TEST_F(DeviceLinksTest, RemoveNeedsASelectionTheDeleteKeyRemovesAndNumbersFollow)
{
    TAudioID* source = FirstID(*Near);
    TAudioID* target = FirstID(*Far);
    ASSERT_NE(source, nullptr);
    ASSERT_NE(target, nullptr);
    // Links 0 and 2 run from Near to Far, link 1 the other way, so after a removal the first row's
    // source device tells which link moved up.
    for (int i = 0; i < 3; ++i)
        (void)Store(i == 1 ? *target : *source, i == 1 ? *source : *target);
    auto view = Make<TEditControllerDeviceLinks>(nullptr);
    ASSERT_EQ(Rows(*view), 3);
    (void)view->ClearSelection(true);
    // With nothing selected delete is off, while the key's own action stays on.
    EXPECT_FALSE(Enabled(*view, ecaDelete));
    EXPECT_TRUE(Enabled(*view, ecaDeleteKey));
    EXPECT_TRUE(Enabled(*view, ecaAdd));
    SelectOnly(*view, {0});
    EXPECT_TRUE(Enabled(*view, ecaDelete));
    // The view's Delete key runs the removal once the key's action is enabled.
    const std::uint32_t steps = UndoStepCount();
    EXPECT_TRUE(view->PerformAction(ecaDelete, nullptr));
    ASSERT_EQ(Rows(*view), 2);
    EXPECT_EQ(UndoStepCount(), steps + 1);
    // Row numbers follow the position: the former second link moves up and is now numbered 1, with
    // Remote as its source.
    EXPECT_EQ(Text(*view, 0, 0), "1");
    EXPECT_EQ(Text(*view, 0, 1), "Remote");
    EXPECT_EQ(Text(*view, 1, 0), "2");
}

TEST_F(DeviceLinksTest, ABidirectionalLinkListsBothDirectionsWithTheirUnits)
{
    TAudioID* source = FirstID(*Near, true);
    TAudioID* target = FirstID(*Far);
    ASSERT_NE(source, nullptr);
    ASSERT_NE(target, nullptr);
    auto view = Make<TEditControllerDeviceLinks>(nullptr);
    TDeviceLink candidate(*source, *target, TDeviceLink::TypeOther, &Links());
    // Set before the add, which turns this one candidate into two rows.
    candidate.SetBidirectional(1);
    TQXMEditCtrlDragObject params(Platform::Ui::TControlHandle{}, view.get());
    ASSERT_TRUE(
        params.SetParam<Bo_ns::IQXMClass*>(TEditControllerDeviceLinks::LinkParamName, &candidate));
    ASSERT_TRUE(view->PerformAction(ecaAdd, &params));
    ASSERT_EQ(Rows(*view), 2);
    // The second row is the first with its ends exchanged: columns 1 to 3 swap with 4 to 6, so
    // TestCore, Card N to Remote, Card B becomes Remote, Card B to TestCore, Card N.
    const char* expected[2][7] = {
        {"1", "TestCore", "", "Card N", "Remote", "", "Card B"},
        {"2", "Remote", "", "Card B", "TestCore", "", "Card N"},
    };
    for (std::int32_t row = 0; row < 2; ++row)
        for (std::int32_t column = 0; column < 7; ++column)
            EXPECT_EQ(Text(*view, row, column), expected[row][column]) << row << "," << column;
}

}  // namespace Testing
