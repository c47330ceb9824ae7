/*
 * Connects the drawing of an I/O unit with the controller that edits it. The constructor puts
 * handlers on the painter's events, and DoUpdateView hands the controller's context to the
 * painter. As the painter reports its data nodes, Handle_OnLinkedNodeInit ties them to controller
 * objects through records kept in node.Data; the selection and drag handlers read these records,
 * and Handle_OnLinkedNodeFree deletes them. DoClearView stores zoom and scroll position under the
 * context's UID, where DoUpdateView finds them again. Code that needs the painter or the I/O-unit
 * controller returns early when it is missing.
 */
#include "UPVisualizer.h"

#include <Components/Controls/Graphics/Geometry.h>
#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/EditController.h>
#include <Components/QXMQVControls/QXMUnitPainter/UPDataNode.h>
#include <Components/QXMQVControls/QXMUnitPainter/UnitPainter.h>
#include <HWDB/XMLParser/Drawing/HWDrawing.h>
#include <Platform/Text/Format.h>
#include <PlatformQt/QtControlHandle.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Io/UnitItemIdent.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVLogic/IOUnits/Ctrliounit.h>
#include <QXMQVLogic/QVControls/UnitDragCtrlObj.h>
#include <QXMUtil/Log/FunctionTrace.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>

#include <set>
#include <vector>

namespace Qxm_ctrls {

namespace {

/// The identity of a data node: its command's element with the command's kind.
Qvd_ns::TBUnitItemIdent NodeIdent(const Qvd_ns::TQxmUPDataNode& node)
{
    // The kind is cut to 16 bits. No device number is added here; Handle_OnLinkedNodeInit does
    // that for an element that carries none.
    return Qvd_ns::TBUnitItemIdent(node.Cmd.ElemID, static_cast<std::uint16_t>(node.Cmd.IAType),
                                   nullptr);
}

// The cast holds only as long as Data is set to nothing but a TUPVLinkRecord, as
// Handle_OnLinkedNodeInit does. The result is null for a node that was not linked or whose record
// is already deleted, so callers must test it.
TUPVLinkRecord* LinkOf(const Qvd_ns::TQxmUPDataNode& node)
{
    return static_cast<TUPVLinkRecord*>(node.Data);
}

/// Releases the controller's GUI lock when the scope ends, also by an exception.
class TGUILockScope
{
public:
    explicit TGUILockScope(TQXMEditControllerBase& controller)
        : FController(controller)
    {
        FController.LockGUI();
    }
    ~TGUILockScope() { FController.UnlockGUI(); }
    // A copy would unlock a second time for a single lock.
    TGUILockScope(const TGUILockScope&) = delete;
    TGUILockScope& operator=(const TGUILockScope&) = delete;

private:
    // Held by reference, so the controller must outlive the scope.
    TQXMEditControllerBase& FController;
};

}  // namespace

// FPainter is a QPointer and turns null by itself when the painter is destroyed. Without a painter
// no event is hooked and the visualizer stays empty.
TUPVisualizer::TUPVisualizer(TQXMEditControllerBase* controller, Qvd_ns::TQXMUnitPainter* painter)
    : TVisualizerBase(controller)
    , FPainter(painter)
{
    if (!painter)
        return;
    // The handlers capture a bare this, so an event that is set here also needs its line in the
    // destructor.
    painter->OnLinkedNodeInit = [this](Qvd_ns::TQXMUnitPainter* sender,
                                       Qvd_ns::TQxmUPDataNode& node) {
        return Handle_OnLinkedNodeInit(sender, node);
    };
    painter->OnLinkedNodeFree = [this](Qvd_ns::TQXMUnitPainter* sender,
                                       Qvd_ns::TQxmUPDataNode& node) {
        return Handle_OnLinkedNodeFree(sender, node);
    };
    painter->OnSelect = [this](Qvd_ns::TQXMUnitPainter* sender) {
        Handle_OnLinkedNodeSelect(sender);
    };
    painter->OnDragOver =
        [this](Qvd_ns::TQXMUnitPainter* sender, Platform::Ui::TDragControlObject* source,
               Basecontrol::TDragState state, Platform::Ui::TShiftState shift,
               bool& accept) { Handle_OnDragOver(sender, source, state, shift, accept); };
    painter->OnStartDrag = [this](Basecontrol::TQXMBaseControl* sender,
                                  Platform::Ui::TDragControlObject*& dragObject) {
        Handle_OnStartDrag(sender, dragObject);
    };
    painter->OnEndDrag = [this](Basecontrol::TQXMBaseControl* sender,
                                Platform::Ui::TControlHandle target, int x,
                                int y) { Handle_OnEndDrag(sender, target, x, y); };
    painter->OnDragDrop = [this](Basecontrol::TQXMBaseControl* sender,
                                 Platform::Ui::TDragControlObject* source, int x,
                                 int y) { Handle_OnDragDrop(sender, source, x, y); };
    painter->OnKeyDown = [this](Basecontrol::TQXMBaseControl* /*sender*/, std::uint16_t& key,
                                Platform::Ui::TShiftState /*shift*/) {
        // The key comes by reference: a key that was handled goes back as 0, one that was not goes
        // back unchanged.
        if (HandleKeyDown(static_cast<Platform::Ui::TVirtualKey>(key)))
            key = 0;
    };
    painter->OnEnter = [this](Qvd_ns::TQXMUnitPainter* /*sender*/) { NotifyFocusedObject(); };
}

TUPVisualizer::~TUPVisualizer()
{
    // The painter may outlive the visualizer: its events must not call into it any more.
    if (Qvd_ns::TQXMUnitPainter* painter = FPainter.data()) {
        painter->OnLinkedNodeInit = nullptr;
        painter->OnLinkedNodeFree = nullptr;
        painter->OnSelect = nullptr;
        painter->OnDragOver = nullptr;
        painter->OnStartDrag = nullptr;
        painter->OnEndDrag = nullptr;
        painter->OnDragDrop = nullptr;
        painter->OnKeyDown = nullptr;
        painter->OnEnter = nullptr;
    }
}

Platform::Ui::TControlHandle TUPVisualizer::GetControl() const
{
    return PlatformQt::ToControlHandle(FPainter.data());
}

// Casts the controller once and keeps the answer, even a null one for another kind of controller;
// FIOControllerLooked tells "not asked yet" from "asked and not found". The first successful call
// also installs the two callbacks, so the controller has neither until some method here has asked
// for it.
Qvlogic_ns::TEditControllerQVIOUnit* TUPVisualizer::IOController()
{
    if (FIOControllerLooked)
        return FIOController;
    FIOControllerLooked = true;
    FIOController = dynamic_cast<Qvlogic_ns::TEditControllerQVIOUnit*>(FEC);
    if (FIOController) {
        FIOController->SetOnHighlightChanged([this](Qvlogic_ns::TEditControllerQVIOUnit* sender) {
            Qvd_ns::TQXMUnitPainter* painter = FPainter.data();
            if (!painter || !sender)
                return;
            std::vector<Qvd_ns::TUnitItemIdent> idents;
            for (const std::uint64_t packed : sender->GetHighlightSet()) {
                // Each entry packs an ident into 64 bits, the low half for the first argument and
                // the high half for the second: 0x0000000500000102 gives 0x102 and 5.
                const Qvd_ns::TBUnitItemIdent ident(static_cast<std::uint32_t>(packed),
                                                    static_cast<std::uint32_t>(packed >> 32));
                // Device, unit and item are passed on; a port in the ident is dropped.
                idents.emplace_back(ident.GetDevice(), ident.GetUnit(), ident.GetItem());
            }
            painter->SetCompatibleIdents(idents);
        });
        FIOController->SetOnItemKindsChanged(
            [this](Qvlogic_ns::TEditControllerQVIOUnit* sender,
                   Qvlogic_ns::TEditControllerQVIOUnit* /*source*/) {
                // The kinds go two ways, to the painter and back to the controller as the result.
                // The result is returned even when the painter is gone, and is 0 without a sender.
                const std::int32_t kinds = sender ? sender->GetSelectableKinds() : 0;
                if (Qvd_ns::TQXMUnitPainter* painter = FPainter.data())
                    painter->SetSelectableTypes(static_cast<std::uint32_t>(kinds));
                return kinds;
            });
    }
    return FIOController;
}

Qvlogic_ns::IQXMUnitPainter* TUPVisualizer::GetPainter()
{
    return FPainter.data();
}

// The uid may be used only after a true result; without a controller or a context it is left as
// the caller passed it.
bool TUPVisualizer::ContextUID(Bo_ns::TUID& uid)
{
    Bo_ns::IBlockObject* context = FEC ? FEC->GetContext() : nullptr;
    return context && context->GetUID(uid);
}

void TUPVisualizer::DetachController()
{
    // The painter is emptied while FIOController is still set, because Handle_OnLinkedNodeFree
    // deletes a link record only when IOController returns a controller.
    TVisualizerBase::DetachController();
    if (Qvd_ns::TQXMUnitPainter* painter = FPainter.data())
        (void)painter->SetPartView(nullptr, nullptr, true, Controls::TPoint{}, 1.0f, 0);
    FPainter.clear();
    FIOController = nullptr;
    // Left at true together with the null pointer, so that a later IOController call returns null
    // instead of casting FEC and installing the callbacks again.
    FIOControllerLooked = true;
}

bool TUPVisualizer::HasViewSetup()
{
    Bo_ns::TUID uid;
    // ContextUID has to come first: it fills uid, and the && keeps the lookup from running with an
    // unfilled one.
    return ContextUID(uid) && FViewSetups.count(uid) != 0;
}

void TUPVisualizer::DoUpdateView(TQXMEditControllerBase* controller)
{
    TVisualizerBase::DoUpdateView(controller);
    Qvd_ns::TQXMUnitPainter* painter = FPainter.data();
    Qvlogic_ns::TEditControllerQVIOUnit* io = IOController();
    if (!painter || !io)
        return;
    // The text has a variable of its own so that the pointer from c_str stays valid while the
    // trace lives; declared before the trace, it is destroyed after it.
    const Platform::UString name =
        Platform::Format(u"%s(%s)", u"TUPVisualizer::DoUpdateView", io->GetName());
    Qxminfo_ns::TQXMFI trace(name.c_str());
    // Starts from the painter's present values, so a context without a stored setup keeps the
    // current zoom and position. The values follow the field order of TUPVViewSetupData, in which
    // Y stands before X.
    TUPVViewSetupData setup{painter->GetZoom(), painter->GetViewPos().Y, painter->GetViewPos().X};
    // Decides the fit-to-view argument below: a restored zoom and position go in with fitting off,
    // otherwise the painter's own setting is passed through.
    bool found = false;
    Bo_ns::TUID uid;
    if (ContextUID(uid)) {
        if (const auto entry = FViewSetups.find(uid); entry != FViewSetups.end()) {
            setup = entry->second;
            found = true;
        }
    }
    // What the controller changed is drawn, and its hit areas follow the new drawing.
    painter->SetRegisterActions(true);
    (void)painter->SetPartView(io->GetContext(), nullptr, found ? false : painter->GetFitToView(),
                               Controls::TPoint{setup.ViewPosX, setup.ViewPosY}, setup.Zoom,
                               static_cast<std::uint32_t>(io->GetUnitViewNumber()));
    painter->DoRepaint();
}

void TUPVisualizer::DoClearView(TQXMEditControllerBase* controller)
{
    TVisualizerBase::DoClearView(controller);
    Qvd_ns::TQXMUnitPainter* painter = FPainter.data();
    if (!painter)
        return;
    // Without a UID nothing is stored, but the painter is still emptied below.
    Bo_ns::TUID uid;
    if (ContextUID(uid)) {
        // Creates the entry on the first visit and overwrites it later, so the view last shown for
        // a context is the one kept.
        TUPVViewSetupData& setup = FViewSetups[uid];
        setup.Zoom = painter->GetZoom();
        setup.ViewPosX = painter->GetViewPos().X;
        setup.ViewPosY = painter->GetViewPos().Y;
    }
    // The null context removes the drawing, while the fit setting, position and zoom are handed
    // back as they were. DetachController, in contrast, passes fixed values.
    const Controls::TPoint position = painter->GetViewPos();
    (void)painter->SetPartView(nullptr, nullptr, painter->GetFitToView(), position,
                               painter->GetZoom(), 0);
}

// ---- Data nodes and selection --------------------------------------------------------------

void TUPVisualizer::UpdateSelection()
{
    TVisualizerBase::UpdateSelection();
    Qvd_ns::TQXMUnitPainter* painter = FPainter.data();
    Qvlogic_ns::TEditControllerQVIOUnit* io = IOController();
    if (!painter || !io)
        return;
    Qvd_ns::TUPDataNodesPtrQueu marked;
    (void)painter->GetSelectedDataNodes(&marked);
    // Objects are compared, not nodes, because several nodes can stand for one object. If commands
    // A and B draw the same element and the user clicked A, both sets hold that one object, they
    // are equal, and the mark stays on A.
    std::set<Bo_ns::IQXMEditObject*> shown;
    for (const Qvd_ns::TQxmUPDataNode* node : marked)
        if (const TUPVLinkRecord* link = node ? LinkOf(*node) : nullptr)
            shown.insert(link->Object);
    std::set<Bo_ns::IQXMEditObject*> wanted;
    for (Qvd_ns::TQxmUPDataNode& node : painter->GetDataNodes()) {
        const TUPVLinkRecord* link = LinkOf(node);
        const bool selected = link && link->Object && io->FindInSelection(link->Object);
        // Refreshed on every node before the sets are compared, so the flag follows the
        // controller's selection even when nothing is marked anew. The other bits are kept.
        node.Flags =
            selected ? node.Flags | Qvd_ns::upnHostSelected : node.Flags & ~Qvd_ns::upnHostSelected;
        if (selected)
            wanted.insert(link->Object);
    }
    // A click has marked its own command already; another command of the same element
    // would move the mark away from where the user clicked.
    if (wanted == shown)
        return;
    painter->ReSelectHostSelectedNodes();
    painter->DoRepaint();
}

// Finds the controller object that a drawn node stands for and hangs a link record on the node.
// The node's own ident is tried first, then the unit mounted at its port. False means that there
// is no I/O-unit controller or that neither try found an object; the node then gets no record.
bool TUPVisualizer::Handle_OnLinkedNodeInit(Qvd_ns::TQXMUnitPainter* /*sender*/,
                                            Qvd_ns::TQxmUPDataNode& node)
{
    Qvlogic_ns::TEditControllerQVIOUnit* io = IOController();
    if (!io)
        return false;
    Qvd_ns::TBUnitItemIdent ident = NodeIdent(node);
    // The painter keys its commands without the device byte; the controller's idents carry
    // the number of the device they list.
    Qvd_ns::IBaseDevice* device = io->GetContextDevice();
    // Only a device number of 0 is filled in; an ident that already names a device keeps it. With
    // a context device of ID 3, a node without a device is looked up under device 3. The ID is cut
    // to 8 bits.
    if (ident.GetDevice() == 0 && device)
        (void)ident.SetDevice(static_cast<std::uint8_t>(device->AsQVO()->AsBO()->GetID()));
    // A negative index means that none is known; Handle_OnLinkedNodeSelect leaves such links out.
    std::int32_t index = -1;
    Bo_ns::IQXMEditObject* object = io->FindObjectIndex(&ident, &index, nullptr);
    if (!object) {
        // A module mounted at a port is drawn where the port is: the port's commands stand
        // for the module the controller lists.
        Qvd_ns::IIOUnit* unit =
            device && ident.GetPort() != 0 ? device->GetIOUnit(ident.GetUnit()) : nullptr;
        Qvd_ns::IIOUnit* mounted = unit ? unit->GetConnectedUnit(ident.GetPort()) : nullptr;
        if (mounted && mounted->AsQVO()) {
            // If the node's ident names port 2 of unit 5 and unit 9 is connected there, the second
            // try looks for unit 9 as a KindUnit ident on the same device.
            const Qvd_ns::TBUnitItemIdent module(
                static_cast<std::uint16_t>(mounted->AsQVO()->AsBO()->GetID()), 0,
                Qvd_ns::TBUnitItemIdent::KindUnit, nullptr, ident.GetDevice());
            object = io->FindObjectIndex(&module, &index, nullptr);
        }
    }
    if (!object)
        return false;
    // A node that already has a record keeps it; a second one would leave the first without an
    // owner. The record belongs to the node until Handle_OnLinkedNodeFree deletes it.
    if (!node.Data)
        node.Data = new TUPVLinkRecord{node.Index, index, object};
    // The flag is only added here; UpdateSelection is the place that also takes it away.
    if (io->FindInSelection(object))
        node.Flags |= Qvd_ns::upnHostSelected;
    return true;
}

// Returns true only when a record was deleted. A node without one is reported as an error,
// provided that a formatter exists to print it.
bool TUPVisualizer::Handle_OnLinkedNodeFree(Qvd_ns::TQXMUnitPainter* /*sender*/,
                                            Qvd_ns::TQxmUPDataNode& node)
{
    if (!IOController())
        return false;
    if (TUPVLinkRecord* link = LinkOf(node)) {
        delete link;
        // With Data reset, a second call for the same node ends in the message below instead of
        // deleting the record twice.
        node.Data = nullptr;
        return true;
    }
    if (!Qxminfo_ns::InfoFormatter)
        return false;
    const Qvd_ns::TBUnitItemIdent ident = NodeIdent(node);
    Qxminfo_ns::InfoFormatter->PrintMessage(
        Qxminfo_ns::LogControlsPaint | Qxminfo_ns::LogLevelError,
        u"TUPVisualizer::Handle_OnLinkedNodeFree - Got data node without data, linked to "
        u"UPPaintCmd(%s/0x%08x) Ident(%s)",
        Hwinfo_ns::PaintCmdKindName(static_cast<std::int64_t>(node.Cmd.Type)), node.Cmd.Hash,
        ident.GetLabel());
    return false;
}

// Carries the selection from the drawing to the controller. Marked nodes become a set of object
// indices, and no marked node at all clears the controller's selection. The sender must be the
// bound painter; for another one or null, the selection is left alone and only the focus notice
// goes out.
void TUPVisualizer::Handle_OnLinkedNodeSelect(Qvd_ns::TQXMUnitPainter* sender)
{
    Qxminfo_ns::TQXMFI trace(u"TUPVisualizer::Handle_OnLinkedNodeSelect");
    Qvd_ns::TQXMUnitPainter* painter = FPainter.data();
    Qvlogic_ns::TEditControllerQVIOUnit* io = IOController();
    if (painter && sender == painter && io) {
        Qvd_ns::TUPDataNodesPtrQueu nodes;
        (void)painter->GetSelectedDataNodes(&nodes);
        if (!nodes.empty()) {
            // Read before the change, since SelectIndexSets gets the old indices along with the
            // new ones.
            TECIndexSet previous;
            (void)io->GetSelectionIndices(previous);
            // Nodes that share an object collapse here: links with the indices 4, 4 and 7 give {4,
            // 7}.
            TECIndexSet selected;
            for (const Qvd_ns::TQxmUPDataNode* node : nodes) {
                const TUPVLinkRecord* link = node ? LinkOf(*node) : nullptr;
                // The test for a negative index must precede the cast, which would turn -1 into
                // 4294967295.
                if (link && link->ObjectIndex >= 0)
                    selected.insert(static_cast<std::uint32_t>(link->ObjectIndex));
            }
            (void)io->SelectIndexSets(&selected, &previous, true);
        } else {
            (void)io->ClearSelection(true);
        }
    }
    NotifyFocusedObject();
}

// ---- Drags ---------------------------------------------------------------------------------

void TUPVisualizer::Handle_OnDragOver(Qvd_ns::TQXMUnitPainter* /*sender*/,
                                      Platform::Ui::TDragControlObject* source,
                                      Basecontrol::TDragState state,
                                      Platform::Ui::TShiftState shift,
                                      bool& accept)
{
    // For a drag object of another class the method returns without touching accept, so the
    // caller's value stands.
    auto* drag = dynamic_cast<TQXMEditCtrlDragObject*>(source);
    Qvd_ns::TQXMUnitPainter* painter = FPainter.data();
    Qvlogic_ns::TEditControllerQVIOUnit* io = IOController();
    if (!drag || !painter || !io)
        return;
    const bool changed = painter->GetDragDestCmdChanged();
    // The controller is asked only on entering and when the command under the pointer has changed.
    // For the moves in between, the answer still stored in the drag object is returned again.
    if (state == Basecontrol::dsDragEnter || changed) {
        // The cast goes by number, so both enumerations must number their states alike.
        drag->SetDragState(static_cast<Platform::Ui::TDragState>(state));
        drag->SetShiftState(shift);
        if (changed) {
            // Cleared before the new hit is looked up, so over an unlinked node or an empty place
            // the list stays empty.
            drag->ClearHitObjects();
            // The node stands for the object its link found, with the device's number and
            // a port's mounted module; the painter's own ident of it lacks both.
            const Qvd_ns::TQxmUPDataNode* hit = painter->GetDragOverHitNode();
            if (const TUPVLinkRecord* link = hit ? LinkOf(*hit) : nullptr; link && link->Object)
                drag->AddHitObject(link->Object, link->ObjectIndex);
        }
        // Only the third value is new; the first two are read and written back because the setter
        // takes all three together.
        if (auto* unitDrag = dynamic_cast<Qvlogic_ns::TQXMUnitDragCtrlObj*>(drag))
            unitDrag->SetWorkValues(unitDrag->GetWorkValue(0), unitDrag->GetWorkValue(1),
                                    static_cast<std::int32_t>(painter->GetViewTypeID()));
        drag->SetSourceObject(GetControl());
        io->OnDragOver(drag);
    }
    accept = drag->GetAccept();
}

void TUPVisualizer::Handle_OnStartDrag(Basecontrol::TQXMBaseControl* sender,
                                       Platform::Ui::TDragControlObject*& dragObject)
{
    Qxminfo_ns::TQXMFI trace(u"TUPVisualizer::Handle_OnStartDrag");
    Qvlogic_ns::TEditControllerQVIOUnit* io = IOController();
    if (!io)
        return;
    // The controller's selection is brought in line with the drawing first, so that OnDragStart
    // works with what is marked there. A sender that is not a unit painter arrives as null and
    // changes no selection.
    Handle_OnLinkedNodeSelect(dynamic_cast<Qvd_ns::TQXMUnitPainter*>(sender));
    TQXMEditCtrlDragObject* drag = nullptr;
    io->OnDragStart(drag);
    // The caller's pointer is replaced only when the controller made a drag object.
    if (drag)
        dragObject = drag;
}

void TUPVisualizer::Handle_OnEndDrag(Basecontrol::TQXMBaseControl* /*sender*/,
                                     Platform::Ui::TControlHandle target,
                                     int /*x*/,
                                     int /*y*/)
{
    if (Qvlogic_ns::TEditControllerQVIOUnit* io = IOController())
        (void)io->OnDragEnd(target);
}

void TUPVisualizer::Handle_OnDragDrop(Basecontrol::TQXMBaseControl* /*sender*/,
                                      Platform::Ui::TDragControlObject* source,
                                      int /*x*/,
                                      int /*y*/)
{
    auto* drag = dynamic_cast<TQXMEditCtrlDragObject*>(source);
    Qvlogic_ns::TEditControllerQVIOUnit* io = IOController();
    if (!drag || !io)
        return;
    // Taken after both checks, so a drag of another kind never touches the lock.
    const TGUILockScope lock(*io);
    io->OnDragDrop(drag, -1);
}

}  // namespace Qxm_ctrls
