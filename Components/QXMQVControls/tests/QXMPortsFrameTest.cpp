// The ports frame offscreen: its form, the captions and buttons of the two steps of a
// device-link pick, the link direction, and the pick that adds a bidirectional link to the
// links table.

#include "PortsPick.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/Controls/RadioGroup/RadioGroup.h>
#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMQVControls/PortsFrm/QXMPortsFrame.h>
#include <Components/QXMQVControls/Visualizers/VisualizerFactory.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Devices/DeviceLink.h>
#include <QXMQVData/Devices/DeviceLinks.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Objects/QVClassRegistry.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/TestSupport/UnitPorts.h>
#include <QXMQVLogic/Devices/Ctrldevicelinkportstree.h>
#include <QXMQVLogic/Devices/Ctrldevicelinks.h>
#include <QXMQVLogic/QVControls/CtrlPortNodeData.h>
#include <QXMQVLogic/tests/Devices/PortsTreeFixture.h>
#include <Testing/Qt/GoldenImage.h>

#include <gtest/gtest.h>

#include <QPushButton>

#include <string>
#include <vector>

namespace Testing {
namespace {

using Qvd_ns::TDeviceLink;
using Qvlogic_ns::TCtrlPortNodeData;
using Qvlogic_ns::TEditControllerDeviceLinkPortsTree;
using Qxmportsframe::TQXMPortsFrm;

// Holds the ports frame in a test dialog over the devices and units of the base fixture. The
// visualizer factory is installed for the life of each test, and the dialog is built on the first
// call of Frame().
class QXMPortsFrameTest : public PortsTreeFixture
{
protected:
    QXMPortsFrameTest() { Qxm_ctrls::InstallVisualizerFactory(); }
    ~QXMPortsFrameTest() override
    {
        // The dialog must go while the factory is still installed. Left to the member destructors,
        // it would go after this body, and so after the uninstall.
        Dialog.reset();
        Qxm_ctrls::UninstallVisualizerFactory();
    }

    // Builds the dialog on demand, so a test that resets Dialog gets a fresh one from the next
    // call. A reference from an earlier call is dead after such a reset.
    TQXMPortsFrm& Frame()
    {
        if (!Dialog)
            Dialog = std::make_unique<TPortsTestDialog>();
        return *Dialog->Frame;
    }
    /// Selects the port of the unit in the direction, as a click on it would.
    static bool Pick(TQXMPortsFrm& frame, Qvd_ns::TIOUnit& unit, bool output)
    {
        TEditControllerDeviceLinkPortsTree& tree = *frame.Controller();
        // The position in this list is also the index that SelectIndex takes, so the loop counts
        // null entries too instead of skipping them in the numbering.
        const std::vector<TCtrlPortNodeData*> nodes = Nodes(tree);
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            TCtrlPortNodeData* node = nodes[i];
            // The port test comes before GetPortData, which is read for port nodes alone. The
            // casts to const void* give the address of the whole object, so a pointer to an
            // interface of the unit and a pointer to the unit itself compare equal even where the
            // two addresses differ.
            if (node && node->IsPort() && node->GetPortData().PortID.IsOutput() == output
                && dynamic_cast<const void*>(node->GetObject())
                       == dynamic_cast<const void*>(&unit)) {
                (void)tree.ClearSelection(true);
                return tree.SelectIndex(static_cast<std::int32_t>(i));
            }
        }
        // No node fits, for example because the current step does not offer the port. Callers
        // assert the result, so such a miss ends their step.
        return false;
    }
    /// The shown row of the path ("device/unit/port"); null without one.
    static Virtualtrees::PVirtualNode Row(TQXMPortsFrm& frame, const std::string& path)
    {
        Vtfilterablestringtree::TVTFilterableStringTree& tree = *frame.VST;
        for (Virtualtrees::PVirtualNode node = tree.GetFirstVisible(); node;
             node = tree.GetNextVisible(node)) {
            std::string full;
            // Climbs from the row to the hidden root and puts each parent in front: "Interlink in"
            // grows to "TestInterlink/Interlink in" and then to "Remote/TestInterlink/Interlink
            // in". The slash is left out on the first turn, when the path is still empty.
            for (Virtualtrees::PVirtualNode up = node; up && up != tree.RootNode();
                 up = tree.NodeParent(up))
                full = Platform::UStringToUtf8(tree.Text(up, 0)) + (full.empty() ? "" : "/") + full;
            if (full == path)
                return node;
        }
        return nullptr;
    }
    // Selects by position, for rows that are not ports and that Pick would never match.
    static void PickNode(TQXMPortsFrm& frame, std::int32_t index)
    {
        (void)frame.Controller()->ClearSelection(true);
        (void)frame.Controller()->SelectIndex(index);
    }
    // Brings the frame to the second step with NearLink's output as the source. It returns void
    // because ASSERT_TRUE needs a plain return.
    void DestinationStep(TQXMPortsFrm& frame)
    {
        frame.Setup(TQXMPortsFrm::ChooseSource, 0, true, nullptr, TDeviceLink::TypeOther);
        ASSERT_TRUE(Pick(frame, *NearLink, true));
        // The port data is copied out before the next Setup, because that call rebuilds the tree
        // and SelectedPort() is null afterwards.
        Source = frame.SelectedPort()->GetPortData();
        frame.Setup(TQXMPortsFrm::ChooseDestination, Source.PortID.GetDeviceID(), false,
                    &Source.PortID, Source.Kind);
        frame.ShowOptions(true);
        // The direction can be chosen in the destination step only, so it is set after that Setup;
        // the source step disables the group and falls back to one way.
        frame.SetBidirectional(true);
    }

    std::unique_ptr<TPortsTestDialog> Dialog;
    // A member and not a local of DestinationStep, because Setup is given the address of its
    // PortID and the frame goes on being used after the helper returns.
    Qvlogic_ns::TPortNodeData Source;
};

TEST_F(QXMPortsFrameTest, TheFormAndItsController)
{
    TQXMPortsFrm& frame = Frame();
    EXPECT_EQ(frame.width(), 242);
    EXPECT_EQ(frame.minimumWidth(), 242);
    EXPECT_EQ(frame.minimumHeight(), 300);
    EXPECT_EQ(frame.Select->text().toStdString(), "Select");
    EXPECT_EQ(frame.Cancel->text().toStdString(), "Cancel");
    EXPECT_EQ(frame.LinkDirection->title().toStdString(), "Link Direction");
    ASSERT_EQ(frame.LinkDirection->Count(), 2);
    EXPECT_EQ(frame.LinkDirection->ItemText(0).toStdString(), "Uni-directional");
    EXPECT_EQ(frame.LinkDirection->ItemText(1).toStdString(), "Bi-directional");
    EXPECT_EQ(frame.LinkDirection->GetItemIndex(), 0);
    // The dialog is not shown here, so isVisible() would be false for every panel. isHidden() asks
    // for the panel's own flag and gives an answer offscreen too.
    EXPECT_TRUE(frame.PanelOptions->isHidden());
    ASSERT_NE(frame.Controller(), nullptr);
    EXPECT_EQ(frame.Controller()->GetControllerTypeID(), 0x01120070u);
    EXPECT_EQ(frame.Data().PortKind, 98);
    EXPECT_EQ(frame.Data().Direction, 0u);
    // Until the first Setup the controller is off and nothing can be selected, so the Select
    // button starts disabled.
    EXPECT_EQ(frame.Controller()->GetControllerMode(), Qxm_ctrls::TQXMControllerMode::cmOff);
    EXPECT_FALSE(frame.Select->isEnabled());
}

TEST_F(QXMPortsFrameTest, EachStepNamesItsPortsInTheCaptionAndDirectionZeroSwitchesOff)
{
    TQXMPortsFrm& frame = Frame();
    Dialog->setWindowTitle(QStringLiteral("Select link source"));
    frame.Setup(TQXMPortsFrm::ChooseSource, 0, true, nullptr, TDeviceLink::TypeOther);
    // The third argument of Setup chooses the quoted word: true gives "output", false gives
    // "input".
    EXPECT_EQ(Dialog->windowTitle().toStdString(), "Select link source \"output\"");
    EXPECT_EQ(frame.Controller()->GetControllerMode(), Qxm_ctrls::TQXMControllerMode::cmEdit);
    EXPECT_FALSE(frame.LinkDirection->isEnabled());
    Dialog->setWindowTitle(QStringLiteral("Select link destination"));
    ASSERT_TRUE(Pick(frame, *NearLink, true));
    Source = frame.SelectedPort()->GetPortData();
    frame.Setup(TQXMPortsFrm::ChooseDestination, Source.PortID.GetDeviceID(), false, &Source.PortID,
                Source.Kind);
    EXPECT_EQ(Dialog->windowTitle().toStdString(), "Select link source \"input\"");
    // The rebuild cleared the selection.
    EXPECT_EQ(frame.SelectedPort(), nullptr);
    EXPECT_TRUE(frame.LinkDirection->isEnabled());
    // A step of 0 switches the controller off but leaves the caption of the step before as it was.
    frame.Setup(0, 0, false, nullptr, TDeviceLink::TypeOther);
    EXPECT_EQ(frame.Controller()->GetControllerMode(), Qxm_ctrls::TQXMControllerMode::cmOff);
    EXPECT_EQ(Dialog->windowTitle().toStdString(), "Select link source \"input\"");
}

TEST_F(QXMPortsFrameTest, SelectNeedsALinkablePortThatIsNotUsedBothWays)
{
    TQXMPortsFrm& frame = Frame();
    frame.Setup(TQXMPortsFrm::ChooseSource, 0, true, nullptr, TDeviceLink::TypeOther);
    // A device, then a unit: no port.
    PickNode(frame, 0);
    EXPECT_FALSE(frame.Select->isEnabled());
    PickNode(frame, 1);
    EXPECT_FALSE(frame.Select->isEnabled());
    ASSERT_TRUE(Pick(frame, *NearMadi, true));
    EXPECT_TRUE(frame.Select->isEnabled());
    ASSERT_TRUE(Pick(frame, *FarLink, true));
    EXPECT_TRUE(frame.Select->isEnabled());
    (void)Store(Testing::FirstPortID(*FarLink, true), Testing::FirstPortID(*NearLink, false));
    (void)Store(Testing::FirstPortID(*NearLink, true), Testing::FirstPortID(*FarLink, false));
    // The two stored links join the same pair of units in opposite directions. FarLink is thereby
    // used both ways, so its input is refused although the port itself can still be picked in the
    // tree. Before the links were stored, its output was accepted.
    ASSERT_TRUE(Pick(frame, *FarLink, false));
    EXPECT_FALSE(frame.Select->isEnabled());
    // Select on a unit does not end the window.
    Dialog->setResult(0);
    PickNode(frame, 1);
    // The handler is called directly and not through the disabled button, so it has to check the
    // selection itself. The result stays at the 0 set above.
    frame.SelectClick();
    EXPECT_EQ(Dialog->result(), 0);
    ASSERT_TRUE(Pick(frame, *NearMadi, true));
    frame.SelectClick();
    // Select ends with 1 and Cancel with 2. QDialog's own Rejected is 0, so a cancel can be told
    // from a dialog that has not ended.
    EXPECT_EQ(Dialog->result(), 1);
    frame.CancelClick();
    EXPECT_EQ(Dialog->result(), 2);
}

TEST_F(QXMPortsFrameTest, TheLinkDirectionIsOnlyForTheDestinationAndFallsBackToOneWay)
{
    TQXMPortsFrm& frame = Frame();
    DestinationStep(frame);
    EXPECT_TRUE(frame.Bidirectional());
    EXPECT_FALSE(frame.PanelOptions->isHidden());
    // QRect::bottom() is the last row inside the rectangle: a panel with top 200 and height 50 has
    // bottom 249, and the next one starts at 250. The two checks therefore demand that tree,
    // options and buttons touch without a gap or an overlap.
    EXPECT_EQ(frame.PanelOptions->geometry().bottom() + 1, frame.PanelButtons->geometry().top());
    EXPECT_EQ(frame.VST->geometry().bottom() + 1, frame.PanelOptions->geometry().top());
    // Going back to the source step drops the bidirectional choice made before; it is not kept for
    // a later destination step.
    frame.Setup(TQXMPortsFrm::ChooseSource, 0, true, nullptr, TDeviceLink::TypeOther);
    EXPECT_FALSE(frame.LinkDirection->isEnabled());
    EXPECT_FALSE(frame.Bidirectional());
    frame.ShowOptions(false);
    EXPECT_TRUE(frame.PanelOptions->isHidden());
}

TEST_F(QXMPortsFrameTest, TheTwoStepPickAddsABidirectionalLinkThatTheTableShows)
{
    // The comma makes Frame() run first, so Dialog is set before it is dereferenced.
    TPortsTestDialog& dialog = (Frame(), *Dialog);
    // One entry for each step. The first accepts with the Select handler and the second with a
    // double click, so both ways to accept are covered. In the second step TestMadi is expected as
    // a unit without a port below it.
    dialog.Script = {
        [this](TQXMPortsFrm& frame) {
            ASSERT_TRUE(Pick(frame, *NearLink, true));
            frame.SelectClick();
        },
        [this](TQXMPortsFrm& frame) {
            // Only the other device's input is offered, with both directions preselected.
            EXPECT_EQ(
                Shown(*frame.Controller()),
                (std::vector<std::string>{"Remote", "Remote/TestInterlink",
                                          "Remote/TestInterlink/Interlink in", "Remote/TestMadi"}));
            EXPECT_TRUE(frame.Bidirectional());
            ASSERT_TRUE(Pick(frame, *FarLink, false));
            frame.VSTDblClick();
        },
    };
    TPortsPick pick = RunTwoStepPick(dialog, Links());
    EXPECT_EQ(dialog.Captions, (std::vector<std::string>{"Select link source \"output\"",
                                                         "Select link source \"input\""}));
    // An assertion, because the lines below dereference pick.Link, which is null when nothing was
    // chosen.
    ASSERT_TRUE(pick.Chosen);
    EXPECT_TRUE(pick.Link->IsBidirectional());

    auto table = Make<Qvlogic_ns::TEditControllerDeviceLinks>(nullptr);
    // No dragging here: the object carries the parameters of the add action, and the link travels
    // in it under LinkParamName.
    Qxm_ctrls::TQXMEditCtrlDragObject params(Platform::Ui::TControlHandle{}, table.get());
    ASSERT_TRUE(params.SetParam<Bo_ns::IQXMClass*>(
        Qvlogic_ns::TEditControllerDeviceLinks::LinkParamName, pick.Link.get()));
    ASSERT_TRUE(table->PerformAction(Qxm_ctrls::ecaAdd, &params));
    // One bidirectional link fills two rows, the second with the two ends swapped. The count is
    // asserted so that the loop does not read rows that are not there.
    ASSERT_EQ(Rows(*table), 2);
    const char* expected[2][7] = {
        {"1", "TestCore", "", "TestInterlink", "Remote", "", "TestInterlink"},
        {"2", "Remote", "", "TestInterlink", "TestCore", "", "TestInterlink"},
    };
    for (std::int32_t row = 0; row < 2; ++row)
        for (std::int32_t column = 0; column < 7; ++column)
            EXPECT_EQ(Text(*table, row, column), expected[row][column]) << row << "," << column;
}

TEST_F(QXMPortsFrameTest, CancellingEitherStepChoosesNothing)
{
    // Pass 0 cancels the source step; pass 1 picks a source and cancels the destination step.
    for (std::size_t cancelled = 0; cancelled < 2; ++cancelled) {
        SCOPED_TRACE(cancelled);
        // A new dialog for each pass, so that Captions holds only the steps of this pass.
        Dialog.reset();
        TPortsTestDialog& dialog = (Frame(), *Dialog);
        dialog.Script = {
            [this, cancelled](TQXMPortsFrm& frame) {
                if (cancelled == 0)
                    return frame.CancelClick();
                ASSERT_TRUE(Pick(frame, *NearLink, true));
                frame.SelectClick();
            },
            [](TQXMPortsFrm& frame) { frame.CancelClick(); },
        };
        const TPortsPick pick = RunTwoStepPick(dialog, Links());
        EXPECT_FALSE(pick.Chosen);
        EXPECT_EQ(pick.Link, nullptr);
        // One caption for each step that was opened: 1 when the source step is cancelled, 2 when
        // the destination step is.
        EXPECT_EQ(dialog.Captions.size(), cancelled + 1);
    }
}

TEST_F(QXMPortsFrameTest, GoldenDestinationStepWithOptions)
{
    TQXMPortsFrm& frame = Frame();
    DestinationStep(frame);
    Dialog->show();
    // Row() looks at shown rows only, so the tree is expanded before the port is searched for.
    frame.VST->FullExpand();
    // A click on the row selects its port in the controller.
    Virtualtrees::PVirtualNode row = Row(frame, "Remote/TestInterlink/Interlink in");
    ASSERT_NE(row, nullptr);
    // The selection is made in the view and not with Pick(), so the test covers the way from the
    // tree view to the controller.
    frame.VST->SetFocusedNode(row);
    frame.VST->SetSelected(row, true);
    ASSERT_NE(frame.SelectedPort(), nullptr);
    EXPECT_EQ(frame.SelectedPort()->GetLabel(), u"Interlink in");
    EXPECT_TRUE(frame.Select->isEnabled());
    WaitForFrame(*Dialog);
    ExpectMatchesGolden(frame, "ports_frame_destination");
}

}  // namespace
}  // namespace Testing
