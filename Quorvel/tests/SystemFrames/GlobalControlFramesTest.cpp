// The global control frame and its logic and resources pages on the function frames'
// project: five pages in their order, the global resource's take-over method, state texts
// and subscriber panel, and a global logic's source.

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/Controls/RadioGroup/RadioGroup.h>
#include <Components/QXMObjectEditor/Core/Visualizer/Visualizer.h>
#include <Components/QXMQVControls/LogicFrm/QXMLogicLink.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Project/QVProject.h>
#include <QXMQVData/ProjectData/GlobalData.h>
#include <QXMQVData/ProjectData/GlobalResource.h>
#include <QXMQVData/TestSupport/ConstantsScope.h>
#include <Quorvel/Frames/SubFrameManager.h>
#include <Quorvel/SystemFrames/GlobalControlFrame.h>
#include <Quorvel/SystemFrames/GlobalLogicFrame.h>
#include <Quorvel/SystemFrames/GlobalResourcesFrame.h>
#include <Quorvel/TestSupport/FunctionFrameFixture.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>

#include <cstdint>
#include <stdexcept>

namespace Testing {
namespace {

using Quorvel_ns::TGlobalResourcesFrm;

// Resources are inserted straight into the project's global data before a page is shown, so the
// page has to find and select them by itself while it opens.
class GlobalControlFramesTest : public FunctionFrameFixture
{
protected:
    Bo_ns::IBOBaseVector& Resources() { return *Project->GetGlobalData()->GetGlobalResources(); }
    // Appends a resource at the end and, when asked, makes the fixture's device its master. It
    // throws when the insert yields no TGlobalResource, so callers may use the reference without a
    // check.
    Qvd_ns::TGlobalResource& AddResource(bool withMaster)
    {
        auto* resource = dynamic_cast<Qvd_ns::TGlobalResource*>(Resources().Insert(Bo_ns::END));
        if (!resource)
            throw std::runtime_error("no resource");
        if (withMaster) {
            // EXPECT and not ASSERT: gtest's fatal assertions return without a value and so can't
            // stand in a function that returns one. A negative result marks the test as failed,
            // but the resource is still handed out.
            EXPECT_GE(resource->SetPropValue(u"Master", Device->AsQVO()->AsBO()->GetID()), 0);
        }
        return *resource;
    }
    // Reads a property as an integer. An unreadable property gives -1, so a comparison with an
    // expected value such as 2 fails clearly.
    static std::int32_t Number(Qvd_ns::TGlobalResource& resource, const char16_t* name)
    {
        Bo_ns::TQXMPropertyData value;
        return resource.GetPropertyValue(name, value) ? value.AsInt() : -1;
    }
    std::unique_ptr<TGlobalResourcesFrm> ResourcesPage()
    {
        auto frame = Show<TGlobalResourcesFrm>(Quorvel_ns::FrameClass_TGlobalResourcesFrm);
        frame->resize(720, 560);
        return frame;
    }
};

TEST_F(GlobalControlFramesTest, TheFivePagesInTheirOrder)
{
    auto frame = Show<Quorvel_ns::TGlobalControlFrm>(Quorvel_ns::FrameClass_TGlobalControlFrm);
    EXPECT_EQ(frame->GetCaption(), u"Global Control");
    const char* tabs[] = {"Logic", "Resources", "Potentiometer", "Channel Snapshot Types",
                          "Global Labels"};
    // A wrong count ends the test here, before the loops use the indices 0 to 4 on tabs and sub
    // frames.
    ASSERT_EQ(frame->GlobalTabControl->count(), 5);
    for (int index = 0; index < 5; ++index)
        EXPECT_EQ(frame->GlobalTabControl->tabText(index), QString::fromLatin1(tabs[index]));
    // The logic page is active without any switch, which is why the loop below starts at 1.
    EXPECT_NE(
        dynamic_cast<Quorvel_ns::TGlobalLogicFrm*>(frame->GetSubFrameManager()->GetActiveFrame()),
        nullptr);
    for (int index = 1; index < 5; ++index) {
        frame->GetSubFrameManager()->SwitchFrame(index);
        EXPECT_NE(frame->GetSubFrameManager()->GetActiveFrame(), nullptr) << index;
    }
}

TEST_F(GlobalControlFramesTest, SpecialTakeOverWritesTwo)
{
    Qvd_ns::TGlobalResource& resource = AddResource(true);
    auto frame = ResourcesPage();
    // The test selects nothing itself; the click below has a target only because the page selected
    // the single resource.
    ASSERT_EQ(frame->GetResources().GetSelectedCount(), 1u);
    ASSERT_EQ(frame->TakeOver->Count(), 3);
    EXPECT_EQ(frame->TakeOver->ItemText(2), QStringLiteral("Special Take Over"));
    // Counted after the resource and its master are in place, so the difference below comes from
    // the click alone.
    const std::uint32_t steps = UndoStepCount();
    // The button's index is also the value written: the third button, index 2, gives TakeOver = 2.
    frame->TakeOver->Button(2)->click();
    EXPECT_EQ(Number(resource, u"TakeOver"), 2);
    EXPECT_EQ(UndoStepCount(), steps + 1);
    EXPECT_EQ(frame->TakeOver->GetItemIndex(), 2);
}

TEST_F(GlobalControlFramesTest, TypingInBusyWritesStateTextTwoWithEachKey)
{
    Qvd_ns::TGlobalResource& resource = AddResource(true);
    auto frame = ResourcesPage();
    // The edit's tag is the number of the state text it writes, hence the 2 passed to GetStateText
    // below.
    ASSERT_EQ(frame->edtBusy->property("qxmTag").toInt(), 2);
    EXPECT_EQ(frame->edtBusy->maxLength(), 16);
    frame->edtBusy->setFocus();
    QTest::keyClick(frame->edtBusy, 'O');
    // Checked between the keys, since the text must reach the resource with each key and not first
    // on Enter or when the focus leaves.
    EXPECT_EQ(resource.GetStateText(2), u"O");
    QTest::keyClick(frame->edtBusy, 'n');
    EXPECT_EQ(resource.GetStateText(2), u"On");
    // The write after the first key must leave the edit's text and caret as they are, or the "n"
    // would not land behind the "O".
    EXPECT_EQ(frame->edtBusy->text(), QStringLiteral("On"));
    // The neighbouring state text shows that the typing went to number 2 alone.
    EXPECT_TRUE(resource.GetStateText(1).empty());
}

TEST_F(GlobalControlFramesTest, WithoutAMasterTheSubscribersAloneAreDisabled)
{
    (void)AddResource(false);
    auto frame = ResourcesPage();
    // With a resource selected, the disabled panel below can only come from the missing master and
    // not from an empty selection.
    ASSERT_EQ(frame->GetResources().GetSelectedCount(), 1u);
    EXPECT_TRUE(frame->PanelGRDetail->isEnabled());
    EXPECT_TRUE(frame->PanelGREdit->isEnabled());
    EXPECT_TRUE(frame->PanelStatusText->isEnabled());
    EXPECT_FALSE(frame->PanelSubscribers->isEnabled());
}

TEST_F(GlobalControlFramesTest, AddingASubscriberRefreshesTheResourceList)
{
    // Declared first and so destroyed last: the constant holds for as long as the page lives.
    const TConstantsScope constants("[Default]\r\nMAX_GLOBAL_RESOURCE_SubscriberS=150\r\n");
    Qvd_ns::TGlobalResource& resource = AddResource(true);
    auto frame = ResourcesPage();
    EXPECT_TRUE(frame->PanelSubscribers->isEnabled());
    Qxm_ctrls::IVisualizer* view = frame->GetResources().GetVisualizer();
    ASSERT_NE(view, nullptr);
    const std::uint32_t before = resource.GetSubscribers()->Size();
    // A click on a disabled Qt button does nothing, so the subscriber list gets its idle turn
    // before the button is used.
    IdleTurn(frame->GetSubscribers());
    frame->Button1->click();
    EXPECT_EQ(resource.GetSubscribers()->Size(), before + 1);
    // Still one row, as there is one resource: the refresh must neither lose its row nor add a
    // second one for the new subscriber.
    EXPECT_EQ(ElementRows(frame->GetResources(), *frame->GlobalResources), 1u);
}

TEST_F(GlobalControlFramesTest, TypingASubscriberLabelKeepsTheFocus)
{
    Qvd_ns::TGlobalResource& resource = AddResource(true);
    // The label edit needs a subscriber to write to, so one is inserted before the page is built.
    ASSERT_NE(resource.GetSubscribers()->Insert(Bo_ns::END), nullptr);
    auto frame = ResourcesPage();
    // Qt reports focus only for widgets in the active window; without this line hasFocus() could
    // stay false whatever the page does.
    QApplication::setActiveWindow(frame.get());
    (void)frame->GetSubscribers().SelectIndex(0);
    ASSERT_EQ(frame->GetSubscribers().GetSelectedCount(), 1u);
    EXPECT_TRUE(frame->SubscriberEdit->isEnabled());
    frame->SubscriberEdit->setFocus();
    ASSERT_TRUE(frame->SubscriberEdit->hasFocus());
    // The resource has no label, so its label edit would ask for the focus on a refresh.
    QTest::keyClicks(frame->SubscriberEdit, QStringLiteral("Desk"));
    EXPECT_TRUE(frame->SubscriberEdit->hasFocus());
    EXPECT_FALSE(frame->GRLabel->hasFocus());
}

TEST_F(GlobalControlFramesTest, AGlobalLogicShowsItsSourceAndTakesANewOne)
{
    auto frame = Show<Quorvel_ns::TGlobalLogicFrm>(Quorvel_ns::FrameClass_TGlobalLogicFrm);
    // Nothing is selected yet, and the source group is enabled only once a logic is.
    EXPECT_FALSE(frame->GroupBox1->isEnabled());
    ASSERT_TRUE(frame->GetController().SelectIndex(0));
    EXPECT_TRUE(frame->GroupBox1->isEnabled());
    // Counted after the selection, so that the one step expected below belongs to the assignment.
    const std::uint32_t steps = UndoStepCount();
    Qvd_ns::TLogicID picked(0x00010005u, 0);
    frame->GLSource->AssignLogicID(&picked, true);
    EXPECT_EQ(UndoStepCount(), steps + 1);
    EXPECT_EQ(frame->GLSource->GetLogicID()->GetValue(), picked.GetValue());
}

}  // namespace
}  // namespace Testing
