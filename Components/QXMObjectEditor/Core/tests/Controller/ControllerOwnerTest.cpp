/*
 * Checks the tie between a controller and the container that owns it: registering on construction,
 * moving to another container, letting go of the owner, and what the controller takes from it,
 * namely the ending of its trace name and the clipboard. The containers, and in some tests the
 * controller too, write their calls into one shared log, so the order of calls across the objects
 * can be asserted. Some tests also open the controller's data record, to see what a change of
 * owner or an update of the view leaves in it.
 */
#include <Components/QXMObjectEditor/Core/Container/EditClipboard.h>
#include <Components/QXMObjectEditor/Core/Controller/ECBaseData.h>
#include <Components/QXMObjectEditor/Core/Controller/EditController.h>
#include <Components/QXMObjectEditor/Core/TestSupport/CallLog.h>
#include <Components/QXMObjectEditor/Core/TestSupport/RecordingECContainer.h>
#include <Components/QXMObjectEditor/Core/TestSupport/RecordingVisualizer.h>
#include <Components/QXMObjectEditor/Core/TestSupport/TestController.h>
#include <QXMData/Core/EditCtrlBaseInit.h>
#include <QXMData/TestSupport/QXMDataTest.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

using namespace Qxm_ctrls;
using testing::ElementsAre;
using testing::MatchesRegex;
using Testing::TCallLog;
using Testing::TRecordingECContainer;
using Testing::TTestController;

namespace {

// Turns the text into a std::string so that the string matchers of gmock can be applied to it.
std::string Narrow(const Platform::UString& text)
{
    return Platform::UStringToCp1252(text);
}

// The log is declared before the containers because they keep its address: members are destroyed
// in reverse order, so it outlives both.
class ControllerOwner : public Testing::TQXMDataTest
{
protected:
    TCallLog Log;
    TRecordingECContainer A{"ECC-A", &Log};
    TRecordingECContainer B{"ECC-B", &Log};
};

TEST_F(ControllerOwner, TraceNameNamesClassAddressAndOwner)
{
    TTestController controller(&A, nullptr);
    // Class name, address in hexadecimal, then the owner's name after a slash. Without an owner a
    // fixed mark takes the place of that name, so the form stays the same.
    EXPECT_THAT(Narrow(controller.GetTraceName()),
                MatchesRegex("^TTestController\\(0x[0-9a-f]{8,}\\)/ECC-A$"));
    TTestController orphan(nullptr, nullptr);
    EXPECT_THAT(Narrow(orphan.GetTraceName()),
                MatchesRegex("^TTestController\\(0x[0-9a-f]{8,}\\)/<NO ECC-Owner>$"));
    // The label value is the data record, its text the same name.
    ASSERT_NE(controller.GetLabelValue(), nullptr);
    EXPECT_EQ(controller.GetLabelValue()->GetText(), controller.GetTraceName());
}

TEST_F(ControllerOwner, TraceNameIsBuiltFromTheFinishedController)
{
    // Binding the view asks for the trace name while only the base exists; the name is made
    // again from the finished controller on first use.
    Testing::TRecordingVisualizerFactory factory;
    // The address of a local serves as a control handle that is not null. With it in the record,
    // the constructor binds a view.
    int control = 0;
    const Bo_ns::TQXMEditCtrlBaseInit init(Platform::Ui::TControlHandle{&control});
    TTestController controller(&A, &init);
    ASSERT_NE(controller.GetVisualizer(), nullptr);
    EXPECT_THAT(Narrow(controller.GetTraceName()),
                MatchesRegex("^TTestController\\(0x[0-9a-f]{8,}\\)/ECC-A$"));
    A.RemoveAllControllers();
}

TEST_F(ControllerOwner, AFailedConstructionLeavesNoControllerInTheContainer)
{
    Qxm_ctrls::SetVisualizerFactory(
        [](TQXMEditControllerBase&, Platform::Ui::TControlHandle) -> std::unique_ptr<IVisualizer> {
            throw std::runtime_error("no view today");
        });
    int control = 0;
    const Bo_ns::TQXMEditCtrlBaseInit init(Platform::Ui::TControlHandle{&control});
    EXPECT_THROW(TTestController(&A, &init), std::runtime_error);
    // The factory outlives the test, so it is taken out again before another test can meet it.
    // EXPECT_THROW does not leave the function when it fails, so this line is reached either way.
    Qxm_ctrls::SetVisualizerFactory(nullptr);
    EXPECT_EQ(A.GetCount(), 0u);
    // The log shows that the controller had already registered when the factory threw. The
    // registration has to be undone, or the container would keep a pointer to a controller that
    // was never completed.
    EXPECT_THAT(Log.Actions(), ElementsAre("ECC-A.AddController", "ECC-A.RemoveController"));
}

TEST_F(ControllerOwner, TraceNameFollowsTheOwnerAndIsRebuiltAfterUpdateVisualizer)
{
    TTestController controller(&A, nullptr);
    EXPECT_THAT(Narrow(controller.GetTraceName()), testing::EndsWith("/ECC-A"));
    controller.SetOwner(&B);
    EXPECT_THAT(Narrow(controller.GetTraceName()), testing::EndsWith("/ECC-B"));
    controller.SetOwner(nullptr);
    EXPECT_THAT(Narrow(controller.GetTraceName()), testing::EndsWith("/<NO ECC-Owner>"));
    controller.SetOwner(&A);
    (void)controller.GetTraceName();
    // The name was asked for just before, so there is a stored text to drop. The update empties
    // it, and the next request builds it again.
    controller.UpdateVisualizer();
    EXPECT_EQ(controller.TestData().GetText(), u"");
    EXPECT_THAT(Narrow(controller.GetTraceName()), testing::EndsWith("/ECC-A"));
    controller.SetOwner(nullptr);
}

TEST_F(ControllerOwner, ConstructionRegistersWithTheOwner)
{
    TTestController controller(&A, nullptr);
    EXPECT_THAT(Log.Actions(), ElementsAre("ECC-A.AddController"));
    EXPECT_TRUE(A.Holds(&controller));
    EXPECT_EQ(controller.GetOwner(), &A);
    // The controller is a local and goes before the fixture's container, so it is taken out first.
    A.RemoveAllControllers();
}

TEST_F(ControllerOwner, MovingToAnotherContainerRegistersThereFirst)
{
    TTestController controller(&A, nullptr, "ctrl", &Log);
    // Drops the registration made by the constructor, so that the log holds the move alone.
    Log.Calls.clear();
    controller.SetOwner(&B);
    // A finds itself still the owner and releases the controller before B is stored.
    EXPECT_THAT(Log.Actions(), ElementsAre("ECC-B.AddController", "ECC-A.RemoveController",
                                           "ctrl.DoOnReleaseOwner"));
    EXPECT_FALSE(A.Holds(&controller));
    EXPECT_TRUE(B.Holds(&controller));
    EXPECT_EQ(controller.GetOwner(), &B);
    B.RemoveAllControllers();
    // Removal from the container's side also clears the owner in the controller.
    EXPECT_EQ(controller.GetOwner(), nullptr);
}

TEST_F(ControllerOwner, ToNoOwnerClearsTheListsWithoutTellingTheOldOne)
{
    TTestController controller(&A, nullptr, "ctrl", &Log);
    EC_ns::TQXMECBaseData& data = controller.TestData();
    // Every list checked below first gets an entry, so that finding it empty afterwards proves it
    // was cleared.
    Bo_ns::TListObject entry(u"entry");
    data.ChildLists.emplace_back();
    data.ChildLists.back().Parent = &data.RootListObject;
    data.ChildLists.back().List.Add(entry);
    data.ParentMap[&data.RootListObject] = &data.ChildLists.back().List;
    data.Infos.emplace_back();
    data.ActionRows.insert(0);
    data.InfoRows.insert(1);
    data.ContextReference.SetObject<Bo_ns::IQXMEditObject>(&controller, false);
    Log.Calls.clear();

    controller.SetOwner(nullptr);

    EXPECT_THAT(Log.Actions(), ElementsAre("ctrl.DoOnReleaseOwner"));
    // Setting no owner does not unregister: the container still holds the controller, although the
    // controller no longer names it. Compare the move to another container, where the old one is
    // told.
    EXPECT_TRUE(A.Holds(&controller));
    EXPECT_EQ(controller.GetOwner(), nullptr);
    EXPECT_TRUE(data.ChildLists.empty());
    EXPECT_TRUE(data.ParentMap.empty());
    EXPECT_TRUE(data.Infos.empty());
    EXPECT_TRUE(data.ActionRows.empty());
    EXPECT_TRUE(data.InfoRows.empty());
    EXPECT_EQ(data.RootListObject.GetEditObject(), nullptr);
    EXPECT_EQ(data.ContextReference.GetEditObject(), nullptr);
    EXPECT_EQ(data.ContextReference.GetCaption(), u"EC Context Reference");
    // The root entry is emptied but stays in place, so the root info must still point to it.
    EXPECT_EQ(data.FRootLOInfo.ListObject, &data.RootListObject);
    EXPECT_EQ(controller.GetContextList()->GetName(), u"ECBaseDummy");
}

TEST_F(ControllerOwner, ClipboardComesFromTheOwnerWithAnInitialisationRecord)
{
    TQXMEditClipboard clipboard(nullptr, nullptr);
    A.Clipboard = &clipboard;
    // A default record without a control is enough. The clipboard is fetched only when both a
    // record and an owner are given, as the three controllers below show in turn.
    const Bo_ns::TQXMEditCtrlBaseInit init;
    TTestController withRecord(&A, &init);
    EXPECT_EQ(withRecord.GetClipboard(), &clipboard);
    TTestController withoutRecord(&A, nullptr);
    EXPECT_EQ(withoutRecord.GetClipboard(), nullptr);
    TTestController withoutOwner(nullptr, &init);
    EXPECT_EQ(withoutOwner.GetClipboard(), nullptr);
    A.RemoveAllControllers();
}

}  // namespace
