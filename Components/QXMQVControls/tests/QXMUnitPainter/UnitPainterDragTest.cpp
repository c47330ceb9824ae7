/*
 * Drives drags within and between unit painters without the window system's own drag loop. Mouse
 * events sent to a viewport make the painter start a drag, which then runs a function the test has
 * installed; that function plays the platform, sending enter, move and drop events to the
 * destination and returning the resulting action. Tests first add commands, then redraw so that
 * the commands have hit areas, and then aim at their centres. The remaining tests call the
 * painter's drag-over, selection and data node methods directly.
 */
#include "PainterFixture.h"

#include <Components/Controls/BaseControl/CellActionTypes.h>
#include <Components/Controls/VirtualTree/VirtualStringTree.h>
#include <Components/QXMQVControls/QXMUnitPainter/UPainterModes.h>
#include <Components/QXMQVControls/QXMUnitPainter/UnitPainter.h>
#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <HWDB/XMLParser/Database/HWInfoRoot.h>
#include <HWDB/XMLParser/Parts/HWPartInfo.h>
#include <Platform/Ui/DragObject.h>
#include <QXMQVLogic/QVControls/UnitDragCtrlObj.h>
#include <QXMUtil/Sync/AutoLock.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>
#include <Testing/Qt/GoldenImage.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QImage>
#include <QMimeData>
#include <QMouseEvent>
#include <QWidget>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace PainterDragTesting {

using Qvd_ns::TPaintCmd;
using Qvd_ns::TQXMUnitPainter;
using Qvd_ns::TUnitItemIdent;
using Virtualtrees::TVirtualStringTree;

constexpr std::uint32_t DragPanelType = 62;

/// Installs a drag loop for the test's drags and takes it away again.
class TDragLoopScope
{
public:
    // SetDragRunner hands back the runner it replaces, so this one call both installs the new
    // runner and saves the former one for the destructor.
    explicit TDragLoopScope(TVirtualStringTree::TDragRunner runner)
        : FBefore(TVirtualStringTree::SetDragRunner(std::move(runner)))
    {}
    // Runs even when an ASSERT leaves the test early. Without it a later drag would call a lambda
    // whose captured locals no longer exist.
    ~TDragLoopScope() { (void)TVirtualStringTree::SetDragRunner(std::move(FBefore)); }
    // A copy would put the former runner back a second time, at a moment when the other scope may
    // still need its own.
    TDragLoopScope(const TDragLoopScope&) = delete;
    TDragLoopScope& operator=(const TDragLoopScope&) = delete;

private:
    TVirtualStringTree::TDragRunner FBefore;
};

/// Two painters of one process on shown hosts, each drawing the fixture panel with rectangle
/// commands on top that stand for ports.
class UnitPainterDragTest : public PainterTesting::PainterFixture
{
protected:
    // Gives both painters the same fixed setup: zoom 1, view position (0, 0), no fitting and no
    // centring. CentreOf depends on this, because it turns drawing units into pixels by the scale
    // alone.
    UnitPainterDragTest()
        : Source(Basecontrol::TQXMBaseControl::Create<TQXMUnitPainter>())
        , Target(Basecontrol::TQXMBaseControl::Create<TQXMUnitPainter>())
    {
        // Moves the pointer away from the small hosts, where it could hover over a painter and
        // disturb the events a test sends.
        QCursor::setPos(5000, 5000);
        // The data set is chosen before the painters receive the database and look up their part.
        // A fixture without a data set skips the step.
        if (DataSet)
            (void)Database->SelectDataSet(DataSet->GetID());
        for (auto [painter, host] :
             {std::pair{Source.get(), &SourceHost}, std::pair{Target.get(), &TargetHost}}) {
            host->resize(300, 200);
            painter->setParent(host);
            painter->SetDataBase(Database.get());
            painter->SetBackgroundColor(0xFFFFFF);
            painter->SetFitToView(false);
            painter->SetCenterViewOn(false);
            painter->setGeometry(0, 0, 300, 200);
            // EXPECT and not ASSERT, because a failing ASSERT returns from the function in a way
            // that a constructor does not allow.
            EXPECT_TRUE(
                painter->SetPartView(nullptr, PartOf(DragPanelType), false, {0, 0}, 1.0f, 1));
            host->show();
        }
    }

    // Draws a frame that registers hit areas and waits until it is done. Call it after AddCmd and
    // before sending mouse events, since a press finds a command through the areas of the last
    // such frame. The flag has to be set before the repaint is requested.
    static void Redraw(TQXMUnitPainter& painter)
    {
        painter.SetRegisterActions(true);
        painter.DoRepaint();
        painter.WaitForFrame();
    }
    // Pixels per drawing unit. It is computed anew on every call, so it follows a change of zoom.
    static float Scale(TQXMUnitPainter& painter)
    {
        return painter.GetScreenScale() * painter.GetZoom();
    }
    // Adds a square of 120 by 120 drawing units at (x, y) to the main storage. The painter's lock
    // is held until the return, because frames are drawn from the same storage.
    static TPaintCmd* AddCmd(TQXMUnitPainter& painter,
                             std::int32_t x,
                             std::int32_t y,
                             const TUnitItemIdent& elem,
                             std::uint32_t iaType)
    {
        Qxmutil_ns::TBAutoLock lock(&painter.GetPainterLock(), true, QXM_LOCATION);
        return painter.AddRectCmd(painter.GetMainStorage(), {x, y, x + 120, y + 120}, 0xFF4080FF,
                                  {}, 0, 0, 1000 + elem.Item, elem, iaType, 0xFF000000);
    }
    // X2 and Y2 hold the width and height of a rectangle command, so half of them is added to the
    // corner. A command at (500, 0) has its centre at (560, 60) in drawing units, which is pixel
    // (280, 30) at a scale of 0.5. No view position is subtracted, so the result holds only while
    // the view stands at (0, 0).
    static QPoint CentreOf(TQXMUnitPainter& painter, const TPaintCmd& cmd)
    {
        const float s = Scale(painter);
        return {static_cast<int>(std::lround((cmd.X1 + cmd.X2 / 2) * s)),
                static_cast<int>(std::lround((cmd.Y1 + cmd.Y2 / 2) * s))};
    }
    static void Send(QWidget* to,
                     QEvent::Type type,
                     QPoint at,
                     Qt::MouseButton button,
                     Qt::MouseButtons buttons,
                     Qt::KeyboardModifiers modifiers)
    {
        // sendEvent delivers before it returns, so the event can live on the stack and its effects
        // can be checked right after the call.
        QMouseEvent event(type, at, to->mapToGlobal(at), button, buttons, modifiers);
        QApplication::sendEvent(to, &event);
    }
    static void Press(TQXMUnitPainter& painter, QPoint at, Qt::KeyboardModifiers modifiers = {})
    {
        Send(painter.viewport(), QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton,
             modifiers);
    }
    // A move changes no button, hence NoButton as the cause, while the left button is reported as
    // held. Without the held button this would be hovering, not dragging.
    static void Move(TQXMUnitPainter& painter, QPoint at, Qt::KeyboardModifiers modifiers = {})
    {
        Send(painter.viewport(), QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton, modifiers);
    }
    // The set of held buttons describes the state after the event, so it is empty here although
    // the left button is the cause.
    static void Release(TQXMUnitPainter& painter, QPoint at, Qt::KeyboardModifiers modifiers = {})
    {
        Send(painter.viewport(), QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton,
             modifiers);
    }
    /// What the platform's loop would deliver for a drop at the point of the painter.
    static Qt::DropAction DropOn(TQXMUnitPainter& painter, QDrag& drag, QPoint at)
    {
        QWidget* surface = painter.viewport();
        QDragEnterEvent enter(at, Qt::MoveAction, drag.mimeData(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(surface, &enter);
        QDragMoveEvent move(at, Qt::MoveAction, drag.mimeData(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(surface, &move);
        // The drop comes from letting the button go, so unlike the two events before it this one
        // reports no button held.
        QDropEvent drop(at, Qt::MoveAction, drag.mimeData(), Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(surface, &drop);
        // A drop event that nobody accepted can still carry a proposed action, so the acceptance
        // decides whether its action counts.
        return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
    }

    // The hosts are declared before the painters, so the painters are destroyed first. A QWidget
    // deletes its children; in the other order a host would delete a painter that its unique_ptr
    // still owns.
    QWidget SourceHost;
    QWidget TargetHost;
    std::unique_ptr<TQXMUnitPainter> Source;
    std::unique_ptr<TQXMUnitPainter> Target;
};

// Five pixels on one axis start the drag. The step (4, 4) is about 5.7 pixels long on the diagonal
// and still starts none, while (5, 0) starts one.
TEST_F(UnitPainterDragTest, ANetConnectionDragStartsAfterFivePixels)
{
    Source->SetEnabledPainterModes(Qvd_ns::upeNetConnect);
    Source->SetEditmode(Qvd_ns::upeNetConnect);
    const TPaintCmd* connector = AddCmd(*Source, 500, 0, {0, 3, 2}, Qvd_ns::ipaConnector);
    Redraw(*Source);
    int drags = 0;
    // Returns at once, as if the drag had been dropped nowhere; the number of starts is all that
    // counts here.
    const TDragLoopScope loop([&](QDrag&) {
        ++drags;
        return Qt::IgnoreAction;
    });
    const QPoint down = CentreOf(*Source, *connector);
    Press(*Source, down);
    // The press alone already counts as dragging, long before the drag loop runs; the release at
    // the end takes that state back.
    EXPECT_TRUE(Source->IsDragging());
    // Each axis counts on its own: four pixels across and down are still no drag.
    for (const QPoint step : {QPoint(4, 0), QPoint(4, 4), QPoint(-4, -4)}) {
        Move(*Source, down + step);
        EXPECT_EQ(drags, 0);
    }
    Move(*Source, down + QPoint(5, 0));
    EXPECT_EQ(drags, 1);
    Release(*Source, down + QPoint(5, 0));
    EXPECT_FALSE(Source->IsDragging());
}

// Follows one mounting from press to release. Ctrl on the press switches the source from moving
// commands to mounting, the move starts the drag and asks OnStartDrag for the object, and the
// installed loop delivers it to the target, whose handlers must see that same object. Finishing
// the drag resets the object, and the release brings back the source's former mode.
TEST_F(UnitPainterDragTest, ACtrlDragMountsOnAnotherPainterAndCarriesTheUnitDragObject)
{
    using namespace Qvd_ns;
    Source->SetEnabledPainterModes(upeMoveCmds | upeMounting);
    Source->SetEditmode(upeMoveCmds);
    const TPaintCmd* port = AddCmd(*Source, 500, 0, {0, 3, 2}, ipaLink);
    Redraw(*Source);
    const TPaintCmd* free = AddCmd(*Target, 500, 0, {0, 7, 4}, ipaLink);
    // Not a drop place in this test: it is marked as compatible during the drag, so that the
    // picture shows a marked command beside the current destination.
    const TPaintCmd* other = AddCmd(*Target, 500, 300, {0, 7, 5}, ipaLink);
    Redraw(*Target);

    std::unique_ptr<Qvlogic_ns::TQXMUnitDragCtrlObj> object;
    // The painter receives a raw pointer while the test keeps the ownership. The object therefore
    // outlives the drag, and its reset state can be read afterwards.
    Source->OnStartDrag = [&](Basecontrol::TQXMBaseControl*,
                              Platform::Ui::TDragControlObject*& dragObject) {
        object = std::make_unique<Qvlogic_ns::TQXMUnitDragCtrlObj>(Platform::Ui::TControlHandle(),
                                                                   nullptr);
        // With false the port stays in the ident, giving {0, 3, 2}; with true a start ident could
        // take its place.
        object->SetSourceIdent(Source->GetSrcDraggedUnitID(false));
        object->SetEditType(Qvlogic_ns::uet_AddConnectPartAccept);
        dragObject = object.get();
    };
    TUnitItemIdent overDest;
    Target->OnDragOver = [&](TQXMUnitPainter* sender, Platform::Ui::TDragControlObject* source,
                             Basecontrol::TDragState, Platform::Ui::TShiftState, bool& accept) {
        // The painter has already set the destination when it calls this handler, so the handler
        // can decide by it. An empty ident means that no command lies under the pointer, and the
        // drag is then not accepted.
        overDest = sender->GetDestDraggedID();
        accept = source != nullptr && !(overDest == TUnitItemIdent());
    };
    Platform::Ui::TDragControlObject* dropped = nullptr;
    TUnitItemIdent dropDest;
    TUnitItemIdent droppedSource;
    Target->OnDragDrop = [&](Basecontrol::TQXMBaseControl*,
                             Platform::Ui::TDragControlObject* source, int, int) {
        dropped = source;
        dropDest = Target->GetDestDraggedID();
        // The object is the platform's until it is finished, which resets it: read it now.
        if (auto* unit = dynamic_cast<Qvlogic_ns::TQXMUnitDragCtrlObj*>(source))
            droppedSource = unit->GetSourceIdent();
    };
    std::uint32_t modeDuringDrag = 0;
    QImage during;
    // Sends the events itself and not through DropOn, because the marking and the picture have to
    // come between the move and the drop.
    const TDragLoopScope loop([&](QDrag& drag) {
        // Read inside the loop, since the mode is back to moving commands by the end of the test.
        modeDuringDrag = Source->GetEditMode();
        const QPoint at = CentreOf(*Target, *free);
        QWidget* surface = Target->viewport();
        QDragEnterEvent enter(at, Qt::MoveAction, drag.mimeData(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(surface, &enter);
        QDragMoveEvent move(at, Qt::MoveAction, drag.mimeData(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(surface, &move);
        // The visualizer marks the places the part fits.
        Target->SetCompatibleIdents({other->ElemID});
        // The new marks appear with the next frame. A picture taken without waiting could still
        // show the drawing before them.
        Target->WaitForFrame();
        during = Target->grab().toImage();
        QDropEvent drop(at, Qt::MoveAction, drag.mimeData(), Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(surface, &drop);
        return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
    });

    const QPoint down = CentreOf(*Source, *port);
    Press(*Source, down, Qt::ControlModifier);
    EXPECT_EQ(Source->GetEditMode(), upeMounting);
    EXPECT_EQ(Source->GetSelectedIdent(), (TUnitItemIdent{0, 3, 2}));
    // Six pixels down are enough to start the drag. The whole loop runs inside this call, so
    // everything the handlers recorded is ready on the next line.
    Move(*Source, down + QPoint(0, 6), Qt::ControlModifier);
    EXPECT_EQ(modeDuringDrag, upeMounting);
    // Ends the test if no drag started, because the object is dereferenced below.
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(dropped, object.get());
    EXPECT_EQ(droppedSource, (TUnitItemIdent{0, 3, 2}));
    // Finished after the drop: nothing is dragged any more.
    EXPECT_EQ(object->GetSourceIdent(), TUnitItemIdent());
    EXPECT_EQ(overDest, (TUnitItemIdent{0, 7, 4}));
    EXPECT_EQ(dropDest, (TUnitItemIdent{0, 7, 4}));
    Testing::ExpectMatchesGolden(during, "painter_drag_destination");
    Release(*Source, down + QPoint(0, 6));
    // The drop on a painter ends the mounting the key began: the source ends it on release.
    EXPECT_EQ(Source->GetEditMode(), upeMoveCmds);
}

// Source and destination are the same painter here. Its mode must already be back to moving
// commands when OnDragDrop runs, whereas a source that was not dropped on itself keeps mounting
// until the release. No release is sent, so the drop alone has to end the mode.
TEST_F(UnitPainterDragTest, ADropOnTheDraggingPainterEndsItsMounting)
{
    using namespace Qvd_ns;
    Source->SetEnabledPainterModes(upeMoveCmds | upeMounting);
    Source->SetEditmode(upeMoveCmds);
    const TPaintCmd* port = AddCmd(*Source, 500, 0, {0, 3, 2}, ipaLink);
    const TPaintCmd* dest = AddCmd(*Source, 500, 300, {0, 4, 1}, ipaLink);
    Redraw(*Source);
    std::uint32_t afterDrop = 0;
    // Accepts every place, so that the drop goes through and the mode is the one thing under test.
    Source->OnDragOver = [](TQXMUnitPainter*, Platform::Ui::TDragControlObject*,
                            Basecontrol::TDragState, Platform::Ui::TShiftState,
                            bool& accept) { accept = true; };
    Source->OnDragDrop = [&](Basecontrol::TQXMBaseControl*, Platform::Ui::TDragControlObject*, int,
                             int) { afterDrop = Source->GetEditMode(); };
    const TDragLoopScope loop(
        [&](QDrag& drag) { return DropOn(*Source, drag, CentreOf(*Source, *dest)); });
    const QPoint down = CentreOf(*Source, *port);
    Press(*Source, down, Qt::ControlModifier);
    Move(*Source, down + QPoint(6, 0), Qt::ControlModifier);
    EXPECT_EQ(afterDrop, upeMoveCmds);
    // The flag for a mounting begun by the key has to go together with the edit mode.
    EXPECT_EQ(Source->GetActivePainterModes() & upeMountingOnKey, 0u);
}

// The payload is a process id and an object's address in hex, joined by a colon. The first payload
// pairs the address of an existing drag object with a foreign process id; the second pairs the
// right id with the address of a bool. Both must end in IgnoreAction without a call of OnDragDrop.
TEST_F(UnitPainterDragTest, ADropFromOutsideTheProgramIsRefused)
{
    bool dropped = false;
    Target->OnDragDrop = [&](Basecontrol::TQXMBaseControl*, Platform::Ui::TDragControlObject*, int,
                             int) { dropped = true; };
    Platform::Ui::TDragControlObject object(Platform::Ui::TControlHandle{});
    const QByteArray payloads[] = {
        // Another process.
        QByteArray::number(QCoreApplication::applicationPid() + 1) + ':'
            + QByteArray::number(reinterpret_cast<quintptr>(&object), 16),
        // This process, but no live drag object.
        QByteArray::number(QCoreApplication::applicationPid()) + ":"
            + QByteArray::number(reinterpret_cast<quintptr>(&dropped), 16),
    };
    for (const QByteArray& payload : payloads) {
        QDrag drag(Source.get());
        // QDrag takes ownership of the mime data and frees it at the end of each pass.
        drag.setMimeData(new QMimeData);
        drag.mimeData()->setData(QString::fromLatin1(TVirtualStringTree::DragObjectMimeType),
                                 payload);
        EXPECT_EQ(DropOn(*Target, drag, {20, 20}), Qt::IgnoreAction);
    }
    EXPECT_FALSE(dropped);
}

// While a unit is dragged, its own hit areas are switched off, so that it cannot become its own
// destination. The test checks this before and after EndPartDrag at one and the same point.
TEST_F(UnitPainterDragTest, AUnitDraggedOverItselfFindsNoDestination)
{
    using namespace Qvd_ns;
    const TUnitItemIdent unit{0, 3, 0};
    TPaintCmd* body = AddCmd(*Source, 500, 0, unit, ipaLink);
    // Start ident and element are the same here, so the command stands for the unit as a whole.
    body->StartIdent = unit;
    Redraw(*Source);
    Source->SetSelectableTypes(0xFF);
    (void)Source->DoSelect(*body, false);
    ::TCapturedFormatter log{u"-debug:0x405"};
    // False switches the areas of the selected command off. The single log line shows that exactly
    // one area was changed.
    EXPECT_TRUE(Source->SetDragOverActions(false));
    EXPECT_EQ(log.TailsFrom("Set CellAction::IsEnabled(FALSE)").size(), 1u);
    // A frame that registers its hit areas anew during the drag keeps them off.
    Redraw(*Source);
    Platform::Ui::TDragControlObject object(Platform::Ui::TControlHandle{});
    // Starts as true, so the check below passes only if the painter itself clears it.
    bool accept = true;
    const QPoint at = CentreOf(*Source, *body);
    Source->DoHandleDragOver(&object, at.x(), at.y(), Basecontrol::dsDragMove, accept);
    EXPECT_FALSE(accept);
    EXPECT_EQ(Source->GetDestDraggedID(), TUnitItemIdent());
    // Switched on again, the same place is a destination.
    log.Clear();
    // Ending the drag switches the areas on again without a new frame: the next call uses the same
    // point and must find the unit.
    Source->EndPartDrag();
    EXPECT_EQ(log.TailsFrom("Set CellAction::IsEnabled(TRUE)").size(), 1u);
    Source->DoHandleDragOver(&object, at.x(), at.y(), Basecontrol::dsDragMove, accept);
    EXPECT_EQ(Source->GetDestDraggedID(), unit);
}

// The first call goes from no destination to {0, 7, 4} and counts as a change; the second finds
// the same ident and does not.
TEST_F(UnitPainterDragTest, TheSameDestinationTwiceIsOneChange)
{
    TPaintCmd* dest = AddCmd(*Target, 500, 0, {0, 7, 4}, Qvd_ns::ipaLink);
    std::vector<bool> changed;
    // Records the flag inside the handler, because it describes the drag-over that is being
    // handled and the next call overwrites it.
    Target->OnDragOver = [&](TQXMUnitPainter* sender, Platform::Ui::TDragControlObject*,
                             Basecontrol::TDragState, Platform::Ui::TShiftState,
                             bool&) { changed.push_back(sender->GetDragDestCmdChanged()); };
    Redraw(*Target);
    Platform::Ui::TDragControlObject object(Platform::Ui::TControlHandle{});
    const QPoint at = CentreOf(*Target, *dest);
    bool accept = false;
    for (int i = 0; i < 2; ++i)
        Target->DoHandleDragOver(&object, at.x(), at.y(), Basecontrol::dsDragMove, accept);
    EXPECT_EQ(changed, (std::vector<bool>{true, false}));
    EXPECT_FALSE(Target->GetDragDestCmdChanged());
}

TEST_F(UnitPainterDragTest, CompatibleIdentsMarkExactlyTheirCommands)
{
    using namespace Qvd_ns;
    TPaintCmd* a = AddCmd(*Target, 500, 0, {0, 7, 4}, ipaLink);
    // Shares its ident with the first command but is of another kind. The ident alone decides, so
    // both are marked and the group holds two commands.
    TPaintCmd* twin = AddCmd(*Target, 700, 0, {0, 7, 4}, ipaKey);
    TPaintCmd* b = AddCmd(*Target, 500, 300, {0, 7, 5}, ipaLink);
    Target->SetCompatibleIdents({{0, 7, 4}});
    Redraw(*Target);
    EXPECT_NE(a->StateFlags & upsCompatible, 0u);
    EXPECT_NE(twin->StateFlags & upsCompatible, 0u);
    EXPECT_EQ(b->StateFlags & upsCompatible, 0u);
    EXPECT_EQ(Target->GetMainStorage().GetCompatibleGroup().Cmds.size(), 2u);
    // The new list replaces the old one instead of adding to it: both commands of {0, 7, 4} lose
    // their mark and the group shrinks from two to one.
    Target->SetCompatibleIdents({{0, 7, 5}});
    Redraw(*Target);
    EXPECT_EQ(a->StateFlags & upsCompatible, 0u);
    EXPECT_NE(b->StateFlags & upsCompatible, 0u);
    EXPECT_EQ(Target->GetMainStorage().GetCompatibleGroup().Cmds.size(), 1u);
}

// Selects one command per row and asks which ident a drag of it would carry. The choice depends on
// whether the command is embedded, on its child, parent and parent port, and on the argument.
TEST_F(UnitPainterDragTest, TheDragSourceOfEachKindOfSelectedCommand)
{
    using namespace Qvd_ns;
    struct TCase
    {
        const char* Name;
        bool Embed;
        TUnitItemIdent Elem;
        // A child without an item is passed over: {0, 9, 0} with no parent leads to the start
        // ident {0, 3, 0}, while {0, 9, 1} is returned as it stands.
        TUnitItemIdent EmbedChild;
        TUnitItemIdent Parent;
        // Replaces the item but not the unit: {0, 3, 2} with parent port 6 gives {0, 3, 6},
        // although the parent is unit 5.
        std::uint16_t ParentPort;
        // Passed on as the argument. For the port {0, 3, 2} that is not embedded, true gives the
        // start ident {0, 3, 0} and false gives the port itself.
        bool UseStart;
        TUnitItemIdent Result;
        // Null means that the call must log nothing.
        const char* Log;
    } cases[] = {
        {"embedded, no child item, no parent",
         true,
         {0, 3, 2},
         {0, 9, 0},
         {},
         0,
         false,
         {0, 3, 0},
         "UP:GetSrcDraggedUnitID - unit(3) port(0) use startident of current selected "
         "embed-port-paintcommand."},
        {"embedded child",
         true,
         {0, 3, 2},
         {0, 9, 1},
         {0, 3, 0},
         0,
         false,
         {0, 9, 1},
         "UP:GetSrcDraggedUnitID - unit(9) port(1) use ident from embed-child of current "
         "selected embed-port-paintcommand."},
        {"embedded, parent port",
         true,
         {0, 3, 2},
         {},
         {0, 5, 0},
         6,
         false,
         {0, 3, 6},
         "UP:GetSrcDraggedUnitID - unit(3) port(6) use ParentPort of current selected "
         "embed-port-paintcommand insteadof ElemID.ItemID(2)."},
        {"port, start ident",
         false,
         {0, 3, 2},
         {},
         {},
         0,
         true,
         {0, 3, 0},
         "UP:GetSrcDraggedUnitID - unit(3) port(0) use startident of current selected "
         "none-embed-port-paintcommand."},
        {"the unit itself",
         false,
         {0, 3, 0},
         {},
         {},
         0,
         true,
         {0, 3, 0},
         "UP:GetSrcDraggedUnitID - unit(3) port(0) use ident from current selected "
         "paintcommand."},
        {"port without start ident", false, {0, 3, 2}, {}, {}, 0, false, {0, 3, 2}, nullptr},
    };
    Source->SetSelectableTypes(0xFF);
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        TPaintCmd* cmd = AddCmd(*Source, 0, 0, test.Elem, ipaLink);
        cmd->EmbedChild = test.EmbedChild;
        cmd->ParentIdent = test.Parent;
        cmd->ParentPort = test.ParentPort;
        // The same in every row. Where the result is {0, 3, 0} the element and the start ident can
        // agree, so the log line is what tells which way was taken.
        cmd->StartIdent = {0, 3, 0};
        // The top bit of the options makes the command count as embedded.
        if (test.Embed)
            cmd->OptionsAll |= 0x80000000u;
        (void)Source->DoSelect(*cmd, false);
        ::TCapturedFormatter log{u"-debug:0x405"};
        // The log is opened after the selection, so it holds the lines of this call and none from
        // the setup.
        EXPECT_EQ(Source->GetSrcDraggedUnitID(test.UseStart), test.Result);
        const std::vector<std::string> lines = log.TailsFrom("UP:GetSrcDraggedUnitID");
        if (test.Log)
            EXPECT_EQ(lines, std::vector<std::string>{test.Log});
        else
            EXPECT_TRUE(lines.empty());
    }
}

// A linked node is made when three conditions hold: a rebuild is open between BeginDataNodes and
// EndDataNodes, the command's kind is selectable, and OnLinkedNodeInit returns true. In the other
// cases tested here the result is -1.
TEST_F(UnitPainterDragTest, LinkedDataNodesFollowTheHostsChoice)
{
    using namespace Qvd_ns;
    int inits = 0;
    bool take = false;
    // Counts each question to the host and answers with the current choice, so the test can tell a
    // refusal by the host from one made before asking.
    Source->OnLinkedNodeInit = [&](TQXMUnitPainter*, TQxmUPDataNode&) {
        ++inits;
        return take;
    };
    int frees = 0;
    Source->OnLinkedNodeFree = [&](TQXMUnitPainter*, TQxmUPDataNode&) {
        ++frees;
        return true;
    };
    Source->SetSelectableTypes(ipaKey | ipaLink);
    TPaintCmd notSelectable(ipaConnector);
    TPaintCmd key(ipaKey);
    Source->BeginDataNodes();
    // The connector's kind is not selectable, so the painter refuses without asking the host and
    // the count stays at zero.
    EXPECT_EQ(Source->CreateLinkedDataNode(notSelectable), -1);
    EXPECT_EQ(inits, 0);
    EXPECT_EQ(Source->CreateLinkedDataNode(key), -1);
    EXPECT_EQ(inits, 1);
    // A refusal by the host leaves no half-made node behind.
    EXPECT_TRUE(Source->GetDataNodes().empty());
    take = true;
    const std::size_t before = Source->GetDataNodes().size();
    const std::int32_t index = Source->CreateLinkedDataNode(key);
    // The index is the node's position in the list, and the node's own command carries it too.
    EXPECT_EQ(index, static_cast<std::int32_t>(before));
    ASSERT_EQ(Source->GetDataNodes().size(), before + 1);
    EXPECT_EQ(Source->GetDataNodes().back().Cmd.LinkedNode, index);
    EXPECT_TRUE(Source->GetDataNodes().back().IsLinked());
    Source->EndDataNodes();
    EXPECT_EQ(Source->GetDataNodes().back().Flags & upnCurrentDrawing, 0u);
    // Outside a rebuild of a shown part no node is made.
    EXPECT_EQ(Source->CreateLinkedDataNode(key), -1);

    // A command in the storage this time, because freeing must also take it out of the selection.
    TPaintCmd* stored = AddCmd(*Source, 0, 0, {0, 3, 9}, ipaKey);
    (void)Source->DoSelect(*stored, false);
    ASSERT_EQ(Source->GetSelectedCmds().count(stored), 1u);
    Source->BeginDataNodes();
    Source->FreeLinkedDataNode(*stored, index);
    Source->EndDataNodes();
    EXPECT_EQ(frees, 1);
    EXPECT_EQ(Source->GetSelectedCmds().count(stored), 0u);
    // Freeing unlinks the node but leaves its entry in the list, so the index is still valid here.
    EXPECT_FALSE(Source->GetDataNodes()[static_cast<std::size_t>(index)].IsLinked());
}

}  // namespace PainterDragTesting
