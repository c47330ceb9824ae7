// The painter visualizer: the zoom and position each shown unit keeps, the links of the
// painter's data nodes to the controller's objects, and the GUI lock of a drop.

#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Components/QXMObjectEditor/Core/TestSupport/TestController.h>
#include <Components/QXMQVControls/QXMUnitPainter/UPDataNode.h>
#include <Components/QXMQVControls/QXMUnitPainter/UnitPainter.h>
#include <Components/QXMQVControls/Visualizers/UPVisualizer.h>
#include <Components/QXMQVControls/Visualizers/VisualizerFactory.h>
#include <PlatformQt/QtControlHandle.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Io/UnitItemIdent.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVLogic/IOUnits/Ctrliounit.h>
#include <QXMQVLogic/QVControls/EditCtrlInitRecords.h>
#include <QXMQVLogic/TestSupport/ControllerFixture.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace {

using Qvlogic_ns::TEditControllerQVIOUnit;
using Qxm_ctrls::TUPVisualizer;

/// Its drop fails, as a controller's drop may.
class TThrowingDropController : public TEditControllerQVIOUnit
{
public:
    using TEditControllerQVIOUnit::TEditControllerQVIOUnit;
    void DoDragDrop(Qxm_ctrls::TQXMEditCtrlDragObject* /*dragObject*/) override
    {
        // Leaves the drop in the middle, while the visualizer's handler is still running around
        // it.
        throw std::runtime_error("drop failed");
    }
};

class UPVisualizerTest : public Testing::TControllerFixture
{
protected:
    UPVisualizerTest()
        : Formatter({u"-debug:0x406"})
        , Painter(Basecontrol::TQXMBaseControl::Create<Qvd_ns::TQXMUnitPainter>())
    {
        Qxm_ctrls::InstallVisualizerFactory();
    }
    ~UPVisualizerTest() override
    {
        // No controller exists when a test never called Bind. Otherwise it lets go of the painter
        // first, is then destroyed, and the factory is removed last.
        if (Controller)
            (void)Controller->SetGUIControl(Platform::Ui::TControlHandle(), false);
        Controller.reset();
        Qxm_ctrls::UninstallVisualizerFactory();
    }

    // Builds the controller, attaches the painter and shows the unit, in that order. TController
    // must derive from TEditControllerQVIOUnit, as the member holds it by that type. The result is
    // null if the visualizer is of another type.
    template <class TController = TEditControllerQVIOUnit>
    TUPVisualizer* Bind(Qvd_ns::IIOUnit& unit)
    {
        // The record names no control, so the painter gets attached by the SetGUIControl call
        // below.
        const Qvlogic_ns::TQXMEditCtrlInitIOUnit init(Platform::Ui::TControlHandle(), nullptr,
                                                      0x0F);
        Controller = std::make_unique<TController>(nullptr, &init);
        Controller->SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
        EXPECT_TRUE(Controller->SetGUIControl(PlatformQt::ToControlHandle(Painter.get()), false));
        Show(unit);
        return dynamic_cast<TUPVisualizer*>(Controller->GetVisualizer());
    }
    void Show(Qvd_ns::IIOUnit& unit)
    {
        // Changes the shown unit while controller and visualizer stay the same, so the views kept
        // for earlier units remain available.
        Controller->SetContext(unit.AsQVO()->AsBO(), true, nullptr);
    }
    static Bo_ns::TUID UIDOf(Qvd_ns::IIOUnit& unit)
    {
        Bo_ns::TUID uid;
        EXPECT_TRUE(unit.AsQVO()->AsBO()->GetUID(uid));
        return uid;
    }
    /// A node standing for the unit's item of the kind.
    static Qvd_ns::TQxmUPDataNode Node(Qvd_ns::IIOUnit& unit, std::uint16_t kind, std::int16_t item)
    {
        Qvd_ns::TPaintCmd cmd;
        // Device 0, the unit's block number cut to 16 bits, and the item together form the
        // identity by which a node is matched.
        cmd.ElemID = Qvd_ns::TUnitItemIdent(
            0, static_cast<std::uint16_t>(unit.AsQVO()->AsBO()->GetID()), item);
        cmd.IAType = kind;
        return Qvd_ns::TQxmUPDataNode(0, 0, cmd);
    }

    // Declared before the painter and the controller, so it is constructed ahead of them and
    // destroyed after them.
    TCapturedFormatter Formatter;
    std::unique_ptr<Qvd_ns::TQXMUnitPainter> Painter;
    std::unique_ptr<TEditControllerQVIOUnit> Controller;
};

TEST_F(UPVisualizerTest, EachUnitKeepsItsZoomAndPositionAndANewOneFollowsFitToView)
{
    TUPVisualizer* visualizer = Bind(*Host);
    ASSERT_NE(visualizer, nullptr);
    EXPECT_EQ(visualizer->GetPainter(), Painter.get());
    // The first unit has just been shown and nothing has been kept for it yet.
    EXPECT_FALSE(visualizer->HasViewSetup());

    // Fit to view goes off first; the zoom and position set by hand after it are the values to be
    // kept.
    Painter->SetFitToView(false);
    Painter->SetZoom(2.0f);
    Painter->SetViewPosition(Controls::TPoint{12, 34});
    Show(*Display);
    // The host's view was kept when the display came.
    ASSERT_EQ(visualizer->GetViewSetups().count(UIDOf(*Host)), 1u);
    const Qxm_ctrls::TUPVViewSetupData& kept = visualizer->GetViewSetups().at(UIDOf(*Host));
    EXPECT_FLOAT_EQ(kept.Zoom, 2.0f);
    EXPECT_EQ(kept.ViewPosX, 12);
    EXPECT_EQ(kept.ViewPosY, 34);
    // The question concerns the unit now shown: the host has an entry, the display does not yet.
    EXPECT_FALSE(visualizer->HasViewSetup());

    // This zoom belongs to the display. Going back to the host has to store 0.5 for the display
    // and bring back 2.0 with position 12, 34.
    Painter->SetZoom(0.5f);
    Show(*Host);
    EXPECT_TRUE(visualizer->HasViewSetup());
    EXPECT_FLOAT_EQ(Painter->GetZoom(), 2.0f);
    EXPECT_EQ(Painter->GetViewPos(), (Controls::TPoint{12, 34}));
    ASSERT_EQ(visualizer->GetViewSetups().count(UIDOf(*Display)), 1u);
    EXPECT_FLOAT_EQ(visualizer->GetViewSetups().at(UIDOf(*Display)).Zoom, 0.5f);
}

TEST_F(UPVisualizerTest, ANodeLinksOnlyToAControllerObjectAndIsFreedWithItsRecord)
{
    Qvd_ns::TIOUnit& card = AddUnit(IOPart);
    TUPVisualizer* visualizer = Bind(card);
    ASSERT_NE(visualizer, nullptr);
    // The card lists its items as idents; a node of the first one's identity links to it.
    auto* first = dynamic_cast<Qvd_ns::TBUnitItemIdent*>(Controller->GetElementObject(nullptr, 0));
    ASSERT_NE(first, nullptr);
    Qvd_ns::TPaintCmd cmd;
    cmd.ElemID = Qvd_ns::TUnitItemIdent(first->GetDevice(), first->GetUnit(), first->GetItem());
    cmd.IAType = first->GetKind();
    Qvd_ns::TQxmUPDataNode listed(0, 0, cmd);
    // Names an item of the display while the controller shows the card, so no listed object
    // matches it.
    Qvd_ns::TQxmUPDataNode stray = Node(*Display, Qvd_ns::TBUnitItemIdent::KindKey, 3);
    const bool linked = visualizer->Handle_OnLinkedNodeInit(Painter.get(), listed);
    EXPECT_TRUE(linked);
    // The return value and the data pointer have to agree: a record is attached exactly when the
    // link succeeded.
    EXPECT_EQ(linked, listed.Data != nullptr);
    EXPECT_FALSE(visualizer->Handle_OnLinkedNodeInit(Painter.get(), stray));
    EXPECT_EQ(stray.Data, nullptr);
    if (linked) {
        // The node carries its record as an untyped pointer, so the cast relies on the visualizer
        // having put a TUPVLinkRecord there.
        const auto* link = static_cast<const Qxm_ctrls::TUPVLinkRecord*>(listed.Data);
        EXPECT_GE(link->ObjectIndex, 0);
        EXPECT_NE(link->Object, nullptr);
        EXPECT_TRUE(visualizer->Handle_OnLinkedNodeFree(Painter.get(), listed));
        // The pointer is cleared along with the record, so the node cannot lead to a freed one.
        EXPECT_EQ(listed.Data, nullptr);
    }
    // A node without record is reported, not freed.
    EXPECT_FALSE(visualizer->Handle_OnLinkedNodeFree(Painter.get(), stray));
    // Exactly one line is expected: the stray node's free reports itself, the regular free before
    // it must not.
    EXPECT_EQ(Formatter
                  .LinesWith(u"TUPVisualizer::Handle_OnLinkedNodeFree - Got data node "
                             u"without data, linked to UPPaintCmd(")
                  .size(),
              1u);
}

TEST_F(UPVisualizerTest, AnotherKindOfControllerLinksNothing)
{
    Testing::TTestController other{nullptr, nullptr, "other"};
    // Built by hand on a controller that is no TEditControllerQVIOUnit, without Bind or the
    // factory. Both handlers must answer false, even for a node that names a real unit.
    TUPVisualizer visualizer(&other, Painter.get());
    Qvd_ns::TQxmUPDataNode node = Node(*Host, Qvd_ns::TBUnitItemIdent::KindUnit, 0);
    EXPECT_FALSE(visualizer.Handle_OnLinkedNodeInit(Painter.get(), node));
    EXPECT_FALSE(visualizer.Handle_OnLinkedNodeFree(Painter.get(), node));
    // Detached by hand while the controller, a local declared earlier, still exists.
    visualizer.DetachController();
}

TEST_F(UPVisualizerTest, AThrowingDropStillReleasesTheGUILock)
{
    TUPVisualizer* visualizer = Bind<TThrowingDropController>(*Host);
    ASSERT_NE(visualizer, nullptr);
    ASSERT_FALSE(Controller->IsGUIUpdating());
    Qxm_ctrls::TQXMEditCtrlDragObject drag(PlatformQt::ToControlHandle(Painter.get()),
                                           Controller.get());
    // The exception has to pass through the handler to the caller, and the lock must be released
    // on that way out as well.
    EXPECT_THROW(visualizer->Handle_OnDragDrop(Painter.get(), &drag, 1, 1), std::runtime_error);
    EXPECT_FALSE(Controller->IsGUIUpdating());
}

TEST_F(UPVisualizerTest, AnEmptyPainterSelectionClearsTheControllersSelection)
{
    Qvd_ns::TIOUnit& card = AddUnit(IOPart);
    TUPVisualizer* visualizer = Bind(card);
    ASSERT_NE(visualizer, nullptr);
    // SelectIndex may return false when something is selected already; either way there must be a
    // selection to clear.
    ASSERT_TRUE(Controller->SelectIndex(0) || Controller->GetSelectedCount() > 0);
    ASSERT_GT(Controller->GetSelectedCount(), 0u);
    // Only the visualizer's own painter selects.
    auto other = std::unique_ptr<Qvd_ns::TQXMUnitPainter>(
        Basecontrol::TQXMBaseControl::Create<Qvd_ns::TQXMUnitPainter>());
    // The other painter has nothing selected either, so the controller keeps its selection because
    // of who sent the call. The same call from the bound painter then clears it.
    visualizer->Handle_OnLinkedNodeSelect(other.get());
    EXPECT_GT(Controller->GetSelectedCount(), 0u);
    visualizer->Handle_OnLinkedNodeSelect(Painter.get());
    EXPECT_EQ(Controller->GetSelectedCount(), 0u);
}

}  // namespace
