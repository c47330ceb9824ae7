/*
 * Tests the audio source frame from setup and filtering to assignment, release and project
 * messages. Most tests call SetUp with a destination, pick a node by its caption path, and then
 * click Assign or call AssignClick. The destination may be a link, a controller, a tree or a plain
 * control, and each takes the drop by its own route, recorded by the small classes here or by
 * lambdas. The fake catalog decides which sources and devices exist, and the last test compares
 * the frame with a stored picture.
 */
#include "AudioFrmFixture.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ECMessages.h>
#include <Components/QXMQVControls/AudioFrm/QXMAudioLink.h>
#include <PlatformQt/QtControlHandle.h>
#include <QXMQVData/Objects/QVClassRegistry.h>
#include <QXMUtil/App/QXMApp.h>
#include <Testing/Qt/GoldenImage.h>

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCursor>
#include <QPushButton>

namespace Testing {
namespace {

using Qxmaudiofrm::TQXMAudioFrm;
using Qxmaudiofrm::TQXMAudioLink;
using Strings = std::vector<std::string>;

// The visible top level when only the Stage device is listed. Tests compare the whole vector, so
// order and missing entries count as well.
const Strings StageCategories = {"(not assigned)", "Inputs", "Mixing Functions", "Fixed Processing",
                                 "Output Functions"};

/// A controller that records the drops it is offered and accepts them.
class TDropController : public Qvlogic_ns::TEditControllerQVBOBase
{
public:
    TDropController()
        : TEditControllerQVBOBase(nullptr, nullptr)
    {}
    void OnDragOver(Qxm_ctrls::TQXMEditCtrlDragObject* dragObject) override
    {
        // The parameters are recorded while the drag is over the controller, so tests see what the
        // frame had put in before the drop.
        ++Overs;
        Property = Platform::UStringToUtf8(dragObject->GetParamStr(u"DropProperty"));
        Direct = dragObject->GetParam<bool>(u"AssignDirect");
        dragObject->SetAccept(true);
    }
    void OnDragDrop(Qxm_ctrls::TQXMEditCtrlDragObject* dragObject, std::int32_t index) override
    {
        ++Drops;
        DropIndex = index;
        // Relies on the first source object being an IAudioID. The value is copied out, so it can
        // be checked after the drag object is gone.
        Values.push_back(
            dynamic_cast<Qvd_ns::IAudioID*>(dragObject->GetSrcObjects()[0].GetEditObject())
                ->GetValue());
    }
    int Overs = 0;
    int Drops = 0;
    // Starts at -1 to tell a missing drop from one at index 0.
    std::int32_t DropIndex = -1;
    bool Direct = false;
    std::string Property;
    std::vector<std::uint32_t> Values;
};

/// A control without drag handlers of its own that takes the frame's drop.
class TDropControl : public QWidget, public Qxmaudiofrm::IQXMControlDropTarget
{
public:
    void DragDrop(QObject* source, Platform::Ui::TDragControlObject* dragObject, QPoint at) override
    {
        Source = source;
        Position = at;
        Object = dragObject;
        ++Count;
    }
    QObject* Source = nullptr;
    // Starts outside the control, so that a drop at the origin differs from no drop.
    QPoint Position{-1, -1};
    // Tests only compare this with null; the control does not own the object, so do not follow the
    // pointer after the drop.
    Platform::Ui::TDragControlObject* Object = nullptr;
    int Count = 0;
};

// Fills in only the control handle. Controller destinations are passed through the second member,
// a drag object with parameters.
Qvlogic_ns::TPickerTarget Target(QObject* object)
{
    return {PlatformQt::ToControlHandle(object)};
}

class QXMAudioFrmTest : public AudioFrmFixture
{};

TEST_F(QXMAudioFrmTest, TheFormHasItsControlsAndTexts)
{
    EXPECT_EQ(Frame->minimumSize(), QSize(242, 300));
    EXPECT_EQ(Frame->Assign->text(), "Assign");
    EXPECT_FALSE(Frame->Assign->isEnabled());
    EXPECT_EQ(Frame->Close->text(), "Close");
    EXPECT_EQ(Frame->ShowAllDevsBox->text(), "Show All Devices");
    EXPECT_EQ(Frame->mnuFollowDestination->text(), "Auto Select");
    EXPECT_TRUE(Frame->mnuFollowDestination->isChecked());
    EXPECT_EQ(Frame->VST->FilterStartDelay(), 500u);
    EXPECT_EQ(Frame->PanelButtons->height(), 41);
    EXPECT_EQ(Frame->ShowAllPanel->height(), 19);
    // No SetUp has run yet, so the frame has no flags and counts as stale.
    EXPECT_EQ(Frame->SetupFlags(), 0u);
    EXPECT_TRUE(Frame->IsStale());
}

TEST_F(QXMAudioFrmTest, SetupForShowsTheCategoriesOfTheDeviceThatHaveSources)
{
    SetUp();
    EXPECT_EQ(Frame->SetupFlags(), TQXMAudioFrm::SetUp);
    EXPECT_FALSE(Frame->IsStale());
    EXPECT_EQ(Platform::UStringToUtf8(Frame->Caption()), "Audio - Stage");
    EXPECT_EQ(Host.windowTitle(), "Audio - Stage");
    // A category without sources is not shown: Selectors is missing here and appears in a later
    // test once a source is added to it.
    EXPECT_EQ(VisibleChildren(nullptr), StageCategories);
    EXPECT_EQ(VisibleChildren(Node({"Mixing Functions"})), (Strings{"PGM 1", "AUX 1"}));
    EXPECT_EQ(VisibleChildren(Node({"Inputs", "Stage Box"})),
              (Strings{"Line 1 L", "Line 1 R", "Mic 2"}));
    EXPECT_FALSE(Frame->ShowAllPanel->isVisibleTo(Frame.get()));
}

TEST_F(QXMAudioFrmTest, AllDevicesWhenTheCurrentValueAsksForThem)
{
    TTestDevice outside{2, Qvd_ns::IBaseDevice::KindThirdParty, &Project};
    Catalog->AddDevice(outside, 2, u"Outside").Kind = Qvd_ns::IBaseDevice::KindThirdParty;
    // Option 0x4 offers the panel, 0x10 lists every device.
    Qvd_ns::TAudioID current{std::uint32_t{0}, std::uint32_t{0x14}};
    SetUp({}, &current);
    EXPECT_EQ(Frame->SetupFlags(),
              TQXMAudioFrm::SetUp | TQXMAudioFrm::PanelOffered | TQXMAudioFrm::AllDevicesListed);
    EXPECT_EQ(Platform::UStringToUtf8(Frame->Caption()), "Audio - All Devices");
    EXPECT_TRUE(Frame->ShowAllDevsBox->isChecked());
    EXPECT_TRUE(Frame->ShowAllPanel->isVisibleTo(Frame.get()));
    // The count includes hidden nodes: the none entry, Stage and Outside make 3, while only two
    // are visible.
    ASSERT_EQ(Frame->VST->RootNodeCount(), 3u);
    // The device outside the family has no categories and is hidden.
    EXPECT_EQ(VisibleChildren(nullptr), (Strings{"(not assigned)", "Stage"}));
    // With all devices listed, the categories move one level down, under their device, and the
    // none entry stays at the top.
    EXPECT_EQ(VisibleChildren(Node({"Stage"})),
              (Strings{"Inputs", "Mixing Functions", "Fixed Processing", "Output Functions"}));
}

TEST_F(QXMAudioFrmTest, TheCheckBoxSwitchesToOneDeviceAgain)
{
    Stage->AllowsOthers = true;
    // Only 0x4 is set, without 0x10, so the check box is offered but the frame starts with the
    // single device.
    Qvd_ns::TAudioID current{std::uint32_t{0}, std::uint32_t{0x4}};
    SetUp({}, &current);
    EXPECT_EQ(Frame->SetupFlags(), TQXMAudioFrm::SetUp | TQXMAudioFrm::PanelOffered);
    // The first click lists all devices and the second must bring back the same caption and
    // categories as before.
    Frame->ShowAllDevsBox->click();
    EXPECT_EQ(Platform::UStringToUtf8(Frame->Caption()), "Audio - All Devices");
    Frame->ShowAllDevsBox->click();
    EXPECT_EQ(Platform::UStringToUtf8(Frame->Caption()), "Audio - Stage");
    EXPECT_EQ(VisibleChildren(nullptr), StageCategories);
}

TEST_F(QXMAudioFrmTest, HideUnlabeledHidesEmptyCaptionsThenEmptyCategories)
{
    // The only source of this category has an empty caption, so hiding unlabeled sources leaves
    // the category with nothing to show.
    Catalog->AddSource(*Stage, Qvlogic_ns::TAudioSignalGroup::Selectors, 16, 0x01000040, u"");
    SetUp();
    ASSERT_NE(Node({"Selectors"}), nullptr);
    EXPECT_TRUE(Frame->VST->IsVisible(Node({"Selectors"})));
    Frame->SetHideUnlabeled(true);
    EXPECT_FALSE(Frame->VST->IsVisible(Node({"Selectors"})));
    // The none entry has no sources beneath it either, yet the filter must not take it for an
    // empty category.
    EXPECT_TRUE(Frame->VST->IsVisible(Node({"(not assigned)"})));
    EXPECT_EQ(VisibleChildren(nullptr), StageCategories);
}

TEST_F(QXMAudioFrmTest, ADestinationThatRefusesFixedProcessingHidesItsCategory)
{
    Catalog->Refused = {13};
    SetUp();
    // The same list as StageCategories, less Fixed Processing.
    EXPECT_EQ(VisibleChildren(nullptr),
              (Strings{"(not assigned)", "Inputs", "Mixing Functions", "Output Functions"}));
}

TEST_F(QXMAudioFrmTest, FocusIgnoresThePhaseBitAndSkipsHiddenMatches)
{
    SetUp();
    // 0x01010021 is 0x01000021 with bit 0x00010000 set. The search leaves that bit out and so
    // still finds Delay B.
    EXPECT_TRUE(Frame->FocusAudioID(0x01010021));
    EXPECT_EQ(Caption(Frame->VST->FocusedNode()), "Delay B");
    Frame->VST->SetVisible(Node({"Fixed Processing", "Delay A"}), false);
    // 0x01000020 is Delay A, which is in the tree but was just hidden, so it does not count as
    // found. The id after it is not in the tree at all.
    EXPECT_FALSE(Frame->FocusAudioID(0x01000020));
    EXPECT_FALSE(Frame->FocusAudioID(0x01000099));
}

TEST_F(QXMAudioFrmTest, TheCurrentValueIsFocusedWhenTheFrameFollowsIt)
{
    Qvd_ns::TAudioID current{std::uint32_t{0x01000030}, std::uint32_t{1}};
    SetUp({}, &current);
    // Nothing was selected by hand: Auto Select is checked from the start, so setup itself moves
    // the focus to the node with id 0x01000030.
    EXPECT_EQ(Caption(Frame->VST->FocusedNode()), "Out 1");
}

TEST_F(QXMAudioFrmTest, AssignDropsTheSourceOnTheLinkWhoseOwnerReadsThePendingID)
{
    TQXMAudioLink link;
    std::vector<std::uint32_t> pending;
    int texts = 0;
    link.OnIDChange = [&](TQXMAudioLink* sender) {
        // The id notice must come before the text notice, so no text change may have been counted
        // at this point.
        EXPECT_EQ(texts, 0);
        // The pending id is read inside the callback, where an owner would take it over. A 0 in
        // the list would mean that the link had none to offer.
        pending.push_back(sender->PendingID() ? sender->PendingID()->GetValue() : 0);
    };
    link.OnTextChange = [&](TQXMAudioLink*) { ++texts; };
    SetUp(Target(&link));
    // Setup also tells the link which frame serves it.
    EXPECT_EQ(link.Frame(), Frame.get());
    Select(Node({"Fixed Processing", "Delay A"}));
    EXPECT_TRUE(Frame->Assign->isEnabled());
    Frame->Assign->click();
    EXPECT_EQ(pending, (std::vector<std::uint32_t>{0x01000020}));
    EXPECT_EQ(texts, 1);
    // The owner shows the applied value again: the pending id is gone.
    Qvd_ns::TAudioID applied{pending.front(), std::uint32_t{1}};
    link.SetAudioID(&applied);
    EXPECT_EQ(link.PendingID(), nullptr);
    // The pointer itself is compared: the link refers to the caller's object and does not keep a
    // copy.
    EXPECT_EQ(link.GetAudioID(), &applied);
}

TEST_F(QXMAudioFrmTest, ADoubleClickAssignsOnlyWithTheMouseOverANode)
{
    TQXMAudioLink link;
    int changes = 0;
    link.OnIDChange = [&](TQXMAudioLink*) { ++changes; };
    // The cursor positions below depend on the window being laid out on screen.
    Host.show();
    SetUp(Target(&link));
    const Virtualtrees::PVirtualNode node = Node({"Output Functions"});
    // A node in a collapsed branch has no visual rectangle, so the category must be open before
    // the cell is measured.
    Frame->VST->SetExpanded(node, true);
    const Virtualtrees::PVirtualNode source = Node({"Output Functions", "Out 1"});
    Select(source);
    const QRect cell = Frame->VST->visualRect(Frame->VST->IndexOf(source));
    QCursor::setPos(
        Frame->VST->viewport()->mapToGlobal(QPoint(cell.left() + 4, cell.center().y())));
    // The handler gets no position, so the frame has to find the node from the cursor, which is
    // why the real cursor is moved first.
    Frame->VSTDblClick(Frame->VST);
    EXPECT_EQ(changes, 1);
    // At y 280 the cursor is below the last row. Out 1 is still selected, so the unchanged count
    // shows that the selection alone is not enough. The tree must stay short enough for this row
    // to be empty.
    QCursor::setPos(Frame->VST->viewport()->mapToGlobal(QPoint(cell.left() + 4, 280)));
    Frame->VSTDblClick(Frame->VST);
    EXPECT_EQ(changes, 1);
}

TEST_F(QXMAudioFrmTest, AssignWithACategoryOrWithoutDestinationDoesNothing)
{
    TQXMAudioLink link;
    int changes = 0;
    link.OnIDChange = [&](TQXMAudioLink*) { ++changes; };
    SetUp(Target(&link));
    Select(Node({"Fixed Processing"}));
    EXPECT_FALSE(Frame->Assign->isEnabled());
    // Called directly, because a click on a disabled button is ignored by Qt and would not reach
    // the handler's own check.
    Frame->AssignClick();
    // The second half turns the case round: a proper source is selected, but there is no
    // destination.
    Frame->SetDestination({});
    Select(Node({"Fixed Processing", "Delay A"}));
    EXPECT_FALSE(Frame->Assign->isEnabled());
    Frame->AssignClick();
    EXPECT_EQ(changes, 0);
}

TEST_F(QXMAudioFrmTest, AControllerDestinationGetsTheDropParameters)
{
    TDropController controller;
    Qxm_ctrls::TQXMEditCtrlDragObject params(Platform::Ui::TControlHandle(), nullptr);
    (void)params.SetController(&controller);
    (void)params.SetParam(u"DropProperty", Platform::UString(u"Source"));
    // The control handle is empty, so the destination can come only from the controller and
    // property in the parameter object.
    SetUp({Platform::Ui::TControlHandle(), &params});
    EXPECT_EQ(Frame->DestinationController(), &controller);
    EXPECT_EQ(Platform::UStringToUtf8(Frame->DestinationProperty()), "Source");
    EXPECT_EQ(Frame->DestinationObject(), nullptr);
    (void)params.SetController(nullptr);
    // The parameter object no longer names the controller by now, so the drop proves that the
    // frame kept the controller from setup.
    Select(Node({"Output Functions", "Out 1"}));
    Frame->AssignClick();
    EXPECT_EQ(controller.Overs, 1);
    EXPECT_EQ(controller.Drops, 1);
    EXPECT_EQ(controller.DropIndex, 0);
    EXPECT_EQ(controller.Property, "Source");
    // The test never sets AssignDirect; the frame adds it to the drag object it makes for the
    // assignment.
    EXPECT_TRUE(controller.Direct);
    EXPECT_EQ(controller.Values, (std::vector<std::uint32_t>{0x01000030}));
}

TEST_F(QXMAudioFrmTest, RefreshPassesTheControllerItsDropPropertyAgain)
{
    TDropController controller;
    Qxm_ctrls::TQXMEditCtrlDragObject params(Platform::Ui::TControlHandle(), nullptr);
    (void)params.SetController(&controller);
    (void)params.SetParam(u"DropProperty", Platform::UString(u"TalkSource1"));
    SetUp({Platform::Ui::TControlHandle(), &params});
    (void)params.SetController(nullptr);
    // The parameter object has lost its controller, so Refresh must pass on the controller and
    // property that the frame itself remembers, and must keep the device.
    Frame->Refresh();
    EXPECT_EQ(Frame->DestinationController(), &controller);
    EXPECT_EQ(Platform::UStringToUtf8(Frame->DestinationProperty()), "TalkSource1");
    EXPECT_EQ(Frame->DeviceNumber(), 1u);
}

TEST_F(QXMAudioFrmTest, ADragStartsOnlyFromASource)
{
    SetUp();
    Platform::Ui::TDragControlObject* dragObject = nullptr;
    Select(Node({"Output Functions"}));
    Frame->VSTStartDrag(Frame->VST, dragObject);
    // With a category selected, the handler leaves the null pointer as it was, which means that no
    // drag begins.
    EXPECT_EQ(dragObject, nullptr);
    Select(Node({"Output Functions", "Out 1"}));
    Frame->VSTStartDrag(Frame->VST, dragObject);
    auto* carried = dynamic_cast<Qxm_ctrls::TQXMEditCtrlDragObject*>(dragObject);
    ASSERT_NE(carried, nullptr);
    // An assertion rather than an expectation, since the next check reads element 0.
    ASSERT_EQ(carried->GetSrcObjects().Count(), 1u);
    EXPECT_EQ(
        dynamic_cast<Qvd_ns::IAudioID*>(carried->GetSrcObjects()[0].GetEditObject())->GetValue(),
        0x01000030u);
    EXPECT_NE(carried->GetOptions() & 1u, 0u);
}

TEST_F(QXMAudioFrmTest, AutoSelectNextMovesToTheNextSourceButNotOntoACategory)
{
    TQXMAudioLink link;
    SetUp(Target(&link));
    Frame->SetAutoSelectNext(true);
    Select(Node({"Fixed Processing", "Delay A"}));
    Frame->AssignClick();
    EXPECT_EQ(Caption(Frame->VST->FocusedNode()), "Delay B");
    // After Delay B comes the next category, Output Functions, so the focus stays on Delay B and
    // does not move onto a node that cannot be assigned.
    Frame->AssignClick();
    EXPECT_EQ(Caption(Frame->VST->FocusedNode()), "Delay B");
}

TEST_F(QXMAudioFrmTest, AControlWithoutDragHandlersGetsTheDropFromTheFrameAtTheOrigin)
{
    TDropControl control;
    SetUp(Target(&control));
    Select(Node({"Mixing Functions", "AUX 1"}));
    Frame->AssignClick();
    EXPECT_EQ(control.Count, 1);
    // The frame names itself as the source here, whereas a tree destination gets the frame's tree
    // as the sender.
    EXPECT_EQ(control.Source, Frame.get());
    EXPECT_EQ(control.Position, QPoint(0, 0));
    EXPECT_NE(control.Object, nullptr);
}

TEST_F(QXMAudioFrmTest, ATreeDestinationGetsDragOverThenDrop)
{
    Vtfilterablestringtree::TVTFilterableStringTree tree;
    int overs = 0;
    int drops = 0;
    tree.OnDragOver = [&](Virtualtrees::TVirtualStringTree* sender,
                          Platform::Ui::TDragControlObject*, Platform::Ui::TShiftState,
                          Platform::Ui::TDragState, QPoint, Virtualtrees::TDropMode, std::uint32_t&,
                          bool& accept) {
        EXPECT_EQ(sender, Frame->VST);
        ++overs;
        // Accepts the offer, as a tree that wants the source would; the count of drops below shows
        // that the drop follows.
        accept = true;
    };
    tree.OnDragDrop = [&](Virtualtrees::TVirtualStringTree*, Platform::Ui::TDragControlObject*,
                          const Platform::Ui::TDragDataObject* data,
                          const std::vector<Platform::UString>& formats, Platform::Ui::TShiftState,
                          QPoint at, std::uint32_t&, Virtualtrees::TDropMode) {
        // The frame makes this drop itself, without a mouse drag, so there is no data object, no
        // format list and no real position: the point is the origin.
        EXPECT_EQ(data, nullptr);
        EXPECT_TRUE(formats.empty());
        EXPECT_EQ(at, QPoint(0, 0));
        ++drops;
    };
    SetUp(Target(&tree));
    Select(Node({"Mixing Functions", "PGM 1"}));
    Frame->AssignClick();
    EXPECT_EQ(overs, 1);
    EXPECT_EQ(drops, 1);
}

TEST_F(QXMAudioFrmTest, ReleaseForgetsOnlyItsOwnDestination)
{
    TQXMAudioLink link;
    TQXMAudioLink other;
    SetUp(Target(&link));
    // A release names a controller, a control, or both. This one names another link, so the frame
    // must keep its destination and answer false, as it does for a null release.
    const Qvlogic_ns::TPickerRelease foreign{nullptr, PlatformQt::ToControlHandle(&other)};
    EXPECT_FALSE(Frame->ReleaseDestination(&foreign));
    EXPECT_FALSE(Frame->ReleaseDestination(nullptr));
    const Qvlogic_ns::TPickerRelease own{nullptr, PlatformQt::ToControlHandle(&link)};
    EXPECT_TRUE(Frame->ReleaseDestination(&own));
    EXPECT_EQ(Frame->DestinationObject(), nullptr);
    // Releasing takes away only the destination; the device stays set up.
    EXPECT_EQ(Frame->DeviceNumber(), 1u);
}

TEST_F(QXMAudioFrmTest, ReleaseOfTheDestinationController)
{
    TDropController controller;
    TDropController other;
    Qxm_ctrls::TQXMEditCtrlDragObject params(Platform::Ui::TControlHandle(), nullptr);
    (void)params.SetController(&controller);
    SetUp({Platform::Ui::TControlHandle(), &params});
    (void)params.SetController(nullptr);
    // The same rule with the controller as the key: the control handle stays empty and only the
    // matching controller is released.
    const Qvlogic_ns::TPickerRelease foreign{&other, {}};
    EXPECT_FALSE(Frame->ReleaseDestination(&foreign));
    const Qvlogic_ns::TPickerRelease own{&controller, {}};
    EXPECT_TRUE(Frame->ReleaseDestination(&own));
    EXPECT_EQ(Frame->DestinationController(), nullptr);
}

TEST_F(QXMAudioFrmTest, ACurrentValueOfAnotherDeviceKeepsTheDevice)
{
    TTestDevice second{2, Qvd_ns::IBaseDevice::KindFamily, &Project};
    Catalog->AddDevice(second, 2, u"Second");
    SetUp();
    // Source ids in these tests carry 1 in the top byte for device 1 and 2 for device 2.
    // 0x03000001 fits neither, so the call for device 2 leaves the frame on device 1.
    Qvd_ns::TAudioID foreign{std::uint32_t{0x03000001}, std::uint32_t{1}};
    SetUp({}, &foreign, 2);
    EXPECT_EQ(Frame->DeviceNumber(), 1u);
}

TEST_F(QXMAudioFrmTest, ShowHostFormOnlyOnceSetUp)
{
    Host.show();
    // Before setup this call does more than nothing: it hides a host that was already visible.
    Frame->ShowHostForm();
    EXPECT_FALSE(Host.isVisible());
    SetUp();
    Frame->ShowHostForm();
    EXPECT_TRUE(Host.isVisible());
    Frame->Close->click();
    EXPECT_FALSE(Host.isVisible());
}

TEST_F(QXMAudioFrmTest, ProjectNoticesMarkStaleOrDropTheCurrentValue)
{
    Qvd_ns::TAudioID current{std::uint32_t{0x01000030}, std::uint32_t{1}};
    SetUp({}, &current);
    for (const Platform::WPARAM code : {0, 6, 7}) {
        // Set up again in each round, because setup clears the stale mark left by the code before;
        // otherwise only the first code would be tested.
        Frame->SetupFor(1, {}, false, &current);
        ASSERT_FALSE(Frame->IsStale());
        (void)Platform::SendMessage(Frame->Handle(), Qxmutil_ns::QXM_WM_QV5APP_OBJECT_CHANGED, code,
                                    0);
        EXPECT_TRUE(Frame->IsStale()) << code;
    }
    // For code 5 the message carries an object. The cast goes through IQXMClass first, because a
    // base pointer can differ in address from the full object and the number must hold the base
    // pointer.
    Qvd_ns::TAudioID other{std::uint32_t{0x01000020}, std::uint32_t{1}};
    (void)Platform::SendMessage(
        Frame->Handle(), Qxmutil_ns::QXM_WM_QV5APP_OBJECT_CHANGED, 5,
        reinterpret_cast<Platform::LPARAM>(static_cast<Bo_ns::IQXMClass*>(&other)));
    // The notice was about another id, so the current value stays.
    EXPECT_EQ(Frame->CurrentValue(), &current);
    (void)Platform::SendMessage(
        Frame->Handle(), Qxmutil_ns::QXM_WM_QV5APP_OBJECT_CHANGED, 5,
        reinterpret_cast<Platform::LPARAM>(static_cast<Bo_ns::IQXMClass*>(&current)));
    // The frame falls back to the default id, not to null, once its own value is named.
    EXPECT_EQ(Frame->CurrentValue(), Qvd_ns::GetDefaultAudioID());
}

TEST_F(QXMAudioFrmTest, AShownObjectOfAnotherDeviceSetsTheFrameUpForIt)
{
    TTestDevice second{2, Qvd_ns::IBaseDevice::KindFamily, &Project};
    auto& entry = Catalog->AddDevice(second, 2, u"Second");
    Catalog->AddSource(entry, Qvlogic_ns::TAudioSignalGroup::OutputFunctions, 7, 0x02000030,
                       u"Far Out");
    TGainItem& item = AddItem(u"Fader", u"0");
    // The catalog's answer to which device an object belongs to; it is how the frame gets from the
    // shown item to device 2.
    Catalog->ObjectDevices[&item] = &second;
    SetUp();
    (void)Platform::SendMessage(
        Frame->Handle(), Qxm_ctrls::QXM_WM_EC_FOCUSED_OBJECT, 0,
        reinterpret_cast<Platform::LPARAM>(static_cast<Bo_ns::IBlockObject*>(&item)));
    EXPECT_EQ(Frame->DeviceNumber(), 2u);
    EXPECT_EQ(Platform::UStringToUtf8(Frame->Caption()), "Audio - Second");
    // No value was passed to SetUp, so this one was supplied by the frame when it changed device.
    // It is asserted because the next line follows the pointer.
    ASSERT_NE(Frame->CurrentValue(), nullptr);
    EXPECT_EQ(Frame->CurrentValue()->GetFlags(), 1u);
    EXPECT_EQ(VisibleChildren(Node({"Output Functions"})), (Strings{"Far Out"}));
}

TEST_F(QXMAudioFrmTest, TheApplicationPassesItsMessagesOnWithoutTheirIdsOpenedAtItsStart)
{
    // The test has not registered these messages itself, so finding them shows that the
    // application's start already did.
    for (std::uint32_t message :
         {static_cast<std::uint32_t>(Qxmutil_ns::QXM_WM_QV5APP_OBJECT_CHANGED),
          static_cast<std::uint32_t>(Qxm_ctrls::QXM_WM_EC_FOCUSED_OBJECT)})
        EXPECT_TRUE(App.HasMessageDispatching(message)) << message;
    TTestDevice second{2, Qvd_ns::IBaseDevice::KindFamily, &Project};
    (void)Catalog->AddDevice(second, 2, u"Second");
    TGainItem& item = AddItem(u"Fader", u"0");
    Catalog->ObjectDevices[&item] = &second;
    SetUp();
    (void)App.DispatchMsg(
        Qxm_ctrls::QXM_WM_EC_FOCUSED_OBJECT, 0,
        reinterpret_cast<Platform::LPARAM>(static_cast<Bo_ns::IBlockObject*>(&item)));
    // The message went to the application, not to the frame's handle as in the test before, so the
    // new device shows that it was passed on.
    EXPECT_EQ(Frame->DeviceNumber(), 2u);
}

TEST_F(QXMAudioFrmTest, ResetEmptiesTheTreeAndKeepsTheSetupFlags)
{
    TQXMAudioLink link;
    SetUp(Target(&link));
    Frame->Reset();
    EXPECT_EQ(Frame->VST->RootNodeCount(), 0u);
    EXPECT_EQ(Frame->DeviceNumber(), 0u);
    EXPECT_EQ(Frame->DestinationObject(), nullptr);
    // Reset clears the tree, device and destination, but the frame still counts as having been set
    // up.
    EXPECT_EQ(Frame->SetupFlags(), TQXMAudioFrm::SetUp);
    EXPECT_EQ(Catalog->Resets, 1);
}

TEST_F(QXMAudioFrmTest, WithoutACatalogTheFrameReadsTheActiveProject)
{
    // Without a catalog passed in, the frame looks up device number 1 in the active project, so
    // the device has to be entered there first.
    Project.Devices[1] = &Device;
    TQXMAudioFrm frame(&Host);
    frame.SetupFor(1, {}, false, nullptr);
    // The fixture device has no units, mixers or audio system: only the none entry is left.
    EXPECT_EQ(frame.VST->RootNodeCount(), 16u);
    // The 16 root nodes include the hidden ones: 15 categories without sources, plus the none
    // entry, whose kind is 0.
    EXPECT_EQ(frame.VST->VisibleCount(), 1u);
    EXPECT_EQ(frame.NodeData(frame.VST->GetFirst())->Kind, 0u);
    // The project has no device 7, so the tree is emptied instead of keeping the nodes of device
    // 1.
    frame.SetupFor(7, {}, false, nullptr);
    EXPECT_EQ(frame.VST->RootNodeCount(), 0u);
}

TEST_F(QXMAudioFrmTest, GoldenFrameWithInputsExpanded)
{
    SetUp();
    // Opened from the outside in, so that the row selected next is really on view. The picture
    // covers the open branches and the selected row, so a change to either shows up as a
    // difference.
    Frame->VST->SetExpanded(Node({"Inputs"}), true);
    Frame->VST->SetExpanded(Node({"Inputs", "Stage Box"}), true);
    Select(Node({"Inputs", "Stage Box", "Line 1 R"}));
    ExpectMatchesGolden(*Frame, "audio_frame");
}

}  // namespace
}  // namespace Testing
