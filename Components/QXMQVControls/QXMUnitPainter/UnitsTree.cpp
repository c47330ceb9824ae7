/*
 * Shows a device's I/O units as a tree whose rows can be devices, units, ports and signals, and
 * turns drags over those rows into requests to an edit controller. SetViewMode lists the top-level
 * entries into FRootData->Children and sets the root count. The tree then calls back per node, and
 * each new row record lists its own children, which become the next level when the row is opened.
 * The setters store values without rebuilding anything, so they belong before SetViewMode or
 * Refresh. During a drag, FWorkDragObject carries the pending edit and the controller's answer
 * from hovering to the drop.
 */
#include "UnitsTree.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <PlatformQt/AlignLayout.h>
#include <PlatformQt/QtControlHandle.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Ids/ItemIDRefBase.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Io/IOConfig.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVLogic/IOUnits/UnitTexts.h>
#include <QXMQVLogic/QVControls/UECUnitHelpers.h>
#include <QXMQVLogic/QVControls/UnitDragCtrlObj.h>
#include <QXMQVLogic/QVControls/UnitEditController.h>
#include <QXMQVLogic/QVControls/UnitEditTypes.h>

#include <QFont>
#include <QHeaderView>

#include <algorithm>

namespace Qxmunitpainter {

using Platform::UString;
using Qvd_ns::IBaseDevice;
using Qvd_ns::IIOUnit;
using Qvd_ns::TUnitItemIdent;
using Virtualtrees::PVirtualNode;

namespace {

constexpr std::uint32_t ChangeDelayMs = 250;
constexpr std::uint32_t FilterStartDelayMs = 500;
/// The header font: "Tahoma" of height -11, 11 pixels.
constexpr int HeaderFontPixels = 11;
// Caption of the single placeholder row that view mode 1 shows when the project lists no device
// besides the frame's own.
constexpr char16_t NoOtherDevicesText[] = u"(no other devices present)";
constexpr char16_t AllUnitsText[] = u"All Units";
constexpr char16_t PortColumnText[] = u"Port";
constexpr char16_t ConnectedColumnText[] = u"Connected to";
constexpr int PortColumnWidth = 100;
// Width used while the form is built; ShowHeader deletes those columns and adds them again with
// ConnectedColumnWidth, so 200 is the width in force once the header is visible.
constexpr int FormConnectedColumnWidth = 150;
constexpr int ConnectedColumnWidth = 200;
/// The project's key whose value a connected unit's location is compared with.
constexpr std::uint32_t LocationValueKey = 98;

/// The project's value for a numeric key. The project keeps none of its own yet, so every
/// key answers 0: no location is the project's, and each located unit shows its place.
std::int32_t ProjectValueOf(Qvd_ns::IQVProject* /*project*/, std::uint32_t /*key*/)
{
    return 0;
}

// Null comes back both for a missing device and for a configuration that does not offer this
// interface. The List...Into methods treat either case as "no children".
Qvd_ns::IIOConfig* IOConfigOf(IBaseDevice* device)
{
    return device ? dynamic_cast<Qvd_ns::IIOConfig*>(device->GetIOConfig()) : nullptr;
}

// The conversion takes two steps, and either may yield null; a row with a null Object is a valid
// state that UnitOf turns back into "no unit".
Bo_ns::IBlockObject* ObjectOf(IIOUnit* unit)
{
    Qvd_ns::IQVObject* object = unit ? unit->AsQVO() : nullptr;
    return object ? object->AsBO() : nullptr;
}

Bo_ns::IBlockObject* ObjectOf(IBaseDevice* device)
{
    Qvd_ns::IQVObject* object = device ? device->AsQVO() : nullptr;
    return object ? object->AsBO() : nullptr;
}

// Doubles as a type test: null or an object that is not a unit gives null, which SetViewMode uses
// to leave such objects out of the root list.
IIOUnit* UnitOf(Bo_ns::IBlockObject* object)
{
    return dynamic_cast<IIOUnit*>(object);
}

// Prefers the unit object's label, or its default; a unit without such an object is named by its
// configuration part text at index 0.
UString UnitName(IIOUnit& unit)
{
    Qvd_ns::TIOUnit* object = unit.AsIOUnitObject();
    return object ? object->GetLabelOrDefault() : unit.GetConfigPartText(0);
}

/// The id of the location the unit's "LocationID" names; 0 when it names none.
std::int32_t LocationIDOf(IIOUnit& unit)
{
    Bo_ns::IItemIDRefBase* reference = Qvlogic_ns::UnitLocationOf(unit);
    return reference && reference->IsAssigned() ? static_cast<std::int32_t>(reference->GetID()) : 0;
}

/// Units and signals are listed as class objects.
Bo_ns::IBlockObject* ObjectOf(const Bo_ns::TListObject& entry)
{
    return dynamic_cast<Bo_ns::IBlockObject*>(entry.GetObject<Bo_ns::IQXMClass>());
}

// The entry's id is the object's position in the vector it was read from, not a device or unit
// number. Rows therefore take their numbers from the object itself.
Bo_ns::TListObject EntryOf(Bo_ns::IBlockObject* object, std::uint32_t index)
{
    return Bo_ns::TListObject(dynamic_cast<Bo_ns::IQXMClass*>(object),
                              static_cast<std::int32_t>(index), u"", 0);
}

// In lists filled by ListSignalPorts the entry's id is the port number, so no object is needed to
// identify a port.
std::uint16_t PortOf(const Bo_ns::TListObject& entry)
{
    return static_cast<std::uint16_t>(entry.GetID());
}

}  // namespace

TUnitTreeNodeData::TUnitTreeNodeData()
    : Children(u"UTreeNdObjs", nullptr)
{}

TUnitTreeNodeData::~TUnitTreeNodeData() = default;

// CreateForm has to run first because both drag objects take the handle of the tree it creates.
// Each node's data area is sized for one pointer, since the records themselves live on the heap:
// VSTIOUnitsInitNode allocates them and VSTIOUnitsFreeNode deletes them.
TQXMUnitsTree::TQXMUnitsTree(QWidget* parent)
    : QWidget(parent)
    , FFilterList(u"UTreeFltrObjs", nullptr)
    , FRootData(std::make_unique<TUnitTreeNodeData>())
{
    CreateForm();
    const Platform::Ui::TControlHandle tree = PlatformQt::ToControlHandle(VSTIOUnits);
    FOwnDragObject = std::make_unique<Qvlogic_ns::TQXMUnitDragCtrlObj>(tree, nullptr);
    FWorkDragObject = std::make_unique<Qvlogic_ns::TQXMUnitDragCtrlObj>(tree, nullptr);
    VSTIOUnits->SetNodeDataSize(sizeof(TUnitTreeNodeData*));
}

// The tree is a Qt child of this widget, so it is destroyed after this body and the members are
// gone. Clearing it here lets the free-node callback, which captures this, run while the frame is
// still whole.
TQXMUnitsTree::~TQXMUnitsTree()
{
    // The rows go first: their records may name nothing the frame frees below.
    VSTIOUnits->Clear();
    FOwnDragObject.reset();
    FWorkDragObject.reset();
    FRootData.reset();
}

// Builds the tree and routes its events to the methods below. The lambdas capture this without any
// guard, which holds because the tree is a child of the frame and does not outlive it.
void TQXMUnitsTree::CreateForm()
{
    setObjectName(QStringLiteral("QXMUnitsTree"));
    auto* layout = new PlatformQt::TAlignLayout(this);
    VSTIOUnits = new Vtfilterablestringtree::TVTFilterableStringTree(this);
    VSTIOUnits->setObjectName(QStringLiteral("VSTIOUnits"));
    VSTIOUnits->ChangeDelay = ChangeDelayMs;
    VSTIOUnits->SetFilterStartDelay(FilterStartDelayMs);
    VSTIOUnits->DragType = Virtualtrees::TVTDragType::dtVCL;
    VSTIOUnits->DefaultText.clear();
    QFont headerFont(QStringLiteral("Tahoma"));
    headerFont.setPixelSize(HeaderFontPixels);
    VSTIOUnits->header()->setFont(headerFont);
    VSTIOUnits->SetSelectionOptions(Virtualtrees::toExtendedFocus | Virtualtrees::toFullRowSelect);
    VSTIOUnits->AddColumn(PortColumnText, PortColumnWidth);
    VSTIOUnits->AddColumn(ConnectedColumnText, FormConnectedColumnWidth);
    // No header option is set, so the header stays hidden until ShowHeader(true) sets hoVisible.
    VSTIOUnits->SetHeaderOptions(0);
    layout->SetAlign(VSTIOUnits, PlatformQt::TAlign::alClient);

    VSTIOUnits->OnChange = [this](TTree* sender, PVirtualNode node) {
        VSTIOUnitsChange(sender, node);
    };
    VSTIOUnits->OnDragAllowed = [this](TTree* sender, PVirtualNode node,
                                       Virtualtrees::TColumnIndex column, bool& allowed) {
        VSTIOUnitsDragAllowed(sender, node, column, allowed);
    };
    VSTIOUnits->OnDragOver = [this](TTree* sender, Platform::Ui::TDragControlObject* source,
                                    Platform::Ui::TShiftState shift, Platform::Ui::TDragState state,
                                    QPoint point, Virtualtrees::TDropMode mode,
                                    std::uint32_t& effect, bool& accept) {
        VSTIOUnitsDragOver(sender, source, shift, state, point, mode, effect, accept);
    };
    VSTIOUnits->OnDragDrop = [this](TTree* sender, Platform::Ui::TDragControlObject* source,
                                    const Platform::Ui::TDragDataObject* dataObject,
                                    const std::vector<UString>& formats,
                                    Platform::Ui::TShiftState shift, QPoint point,
                                    std::uint32_t& effect, Virtualtrees::TDropMode mode) {
        VSTIOUnitsDragDrop(sender, source, dataObject, formats, shift, point, effect, mode);
    };
    VSTIOUnits->OnEnter = [this](TTree* sender) { VSTIOUnitsEnter(sender); };
    VSTIOUnits->OnFreeNode = [this](TTree* sender, PVirtualNode node) {
        VSTIOUnitsFreeNode(sender, node);
    };
    VSTIOUnits->OnGetText = [this](TTree* sender, PVirtualNode node,
                                   Virtualtrees::TColumnIndex column,
                                   Virtualtrees::TVSTTextType type, UString& cellText) {
        VSTIOUnitsGetText(sender, node, column, type, cellText);
    };
    VSTIOUnits->OnInitChildren = [this](TTree* sender, PVirtualNode node,
                                        std::uint32_t& childCount) {
        VSTIOUnitsInitChildren(sender, node, childCount);
    };
    VSTIOUnits->OnInitNode = [this](TTree* sender, PVirtualNode parent, PVirtualNode node,
                                    std::uint32_t& initialStates) {
        VSTIOUnitsInitNode(sender, parent, node, initialStates);
    };
    VSTIOUnits->OnStartDrag = [this](TTree* sender, Platform::Ui::TDragControlObject*& object) {
        VSTIOUnitsStartDrag(sender, object);
    };
    resize(FrameWidth, FrameHeight);
}

// Owner's settings.

void TQXMUnitsTree::SetDevice(IBaseDevice* device)
{
    // Rows already built keep the device they were given. If mode and filter stay the same,
    // SetViewMode returns early, so a change of device needs Refresh or the force flag to become
    // visible.
    FRootData->Device = device;
}

void TQXMUnitsTree::SetUnit(IIOUnit* unit)
{
    // The unit is kept as its block object, and FrameUnit casts it back. Passing null clears it,
    // after which FrameUnit falls back to the number in FIdent.
    FRootData->Object = ObjectOf(unit);
}

void TQXMUnitsTree::SetIdent(const TUnitItemIdent& ident)
{
    FIdent = ident;
    FRootData->Ident = ident;
}

void TQXMUnitsTree::SetProject(Qvd_ns::IQVProject* project)
{
    FProject = project;
}

void TQXMUnitsTree::SetFilterList(const Bo_ns::TObjectsList& list)
{
    // The ids in this list are unit type ids. View mode 7 shows a unit when its type id is in the
    // list, so an empty list leaves no unit visible.
    FFilterList.Assign(list);
}

void TQXMUnitsTree::SetUnitEditController(Qvlogic_ns::TQXMUnitEditController* controller)
{
    // Without a controller the tree is for viewing: VSTIOUnitsDragAllowed refuses port and signal
    // rows, VSTIOUnitsDragOver accepts nothing, and VSTIOUnitsDragDrop returns at once.
    FController = controller;
}

// A unit set through SetUnit wins over the number in FIdent. Unit number 0 means "none", so it is
// not looked up.
IIOUnit* TQXMUnitsTree::FrameUnit() const
{
    if (IIOUnit* unit = UnitOf(FRootData->Object))
        return unit;
    return FRootData->Device && FIdent.Unit != 0 ? FRootData->Device->GetIOUnit(FIdent.Unit)
                                                 : nullptr;
}

std::uint8_t TQXMUnitsTree::DeviceNumber() const
{
    return Qvlogic_ns::UECDeviceNumber(FRootData->Device);
}

// Rows.

TUnitTreeNodeData* TQXMUnitsTree::NodeData(PVirtualNode node)
{
    // The node holds a pointer to the record, hence the double indirection. A node without a data
    // area and a node whose record does not exist yet both give null, so callers need a single
    // check.
    auto* slot = static_cast<TUnitTreeNodeData**>(VSTIOUnits->GetNodeData(node));
    return slot ? *slot : nullptr;
}

// Goes by selection, not by the tree's focused node: the first selected row counts, and null means
// nothing is selected.
TUnitTreeNodeData* TQXMUnitsTree::GetFocusedNodeData()
{
    const std::vector<PVirtualNode> selected = VSTIOUnits->SelectedNodes();
    return selected.empty() ? nullptr : NodeData(selected.front());
}

// Fills the list that later decides both whether the row can be opened and how many children it
// gets. A device without a usable configuration leaves the list empty, which makes the row a leaf.
void TQXMUnitsTree::ListUnitsInto(TUnitTreeNodeData& row)
{
    if (Qvd_ns::IIOConfig* config = IOConfigOf(row.Device))
        (void)config->ListUnits(FSignalFilter, row.Children, false);
}

void TQXMUnitsTree::ListPortsInto(TUnitTreeNodeData& row, const TUnitItemIdent& ident)
{
    if (Qvd_ns::IIOConfig* config = IOConfigOf(row.Device))
        (void)config->ListSignalPorts(ident, FSignalFilter, row.Children, false);
}

void TQXMUnitsTree::ListSignalsInto(TUnitTreeNodeData& row, const TUnitItemIdent& ident)
{
    if (Qvd_ns::IIOConfig* config = IOConfigOf(row.Device))
        (void)config->ListPortSignals(ident, FSignalFilter, row.Children);
}

// Follows the port to the far unit, then through that unit's port mapping, and records the result
// as an ident for dragging and a text for the second column. For a far unit "U1", port "P2" and
// location "Rack" the text is "U1.P2 (Rack)". If either step finds no unit, both fields keep their
// defaults.
void TQXMUnitsTree::FillConnection(TUnitTreeNodeData& row, IIOUnit& unit, std::uint32_t port)
{
    Qvd_ns::TIOUnit* own = unit.AsIOUnitObject();
    std::uint32_t farPort = 0;
    Qvd_ns::TIOUnit* connected = own ? own->GetConnectedPort(port, farPort) : nullptr;
    if (connected)
        connected = connected->GetMappedPort(farPort);
    if (!connected)
        return;
    // The device number is left at 0 because drag code looks this unit up on the row's own device,
    // by unit number alone.
    row.ConnectedIdent =
        TUnitItemIdent(0, Qvlogic_ns::UECUnitNumber(connected), static_cast<std::int16_t>(farPort));
    row.ConnectedText = UnitName(*connected) + u"." + Qvlogic_ns::UnitPortName(*connected, farPort);
    Qvd_ns::IQVProject* project = connected->AsQVO() ? connected->AsQVO()->GetProject() : nullptr;
    // With the project value at 0, a unit that names no location has id 0, matches, and gets no
    // suffix. A unit with location id 5 goes on, and its place is appended unless the text is
    // empty.
    if (LocationIDOf(*connected) == ProjectValueOf(project, LocationValueKey))
        return;
    const UString location = Qvlogic_ns::UnitLocationText(*connected);
    if (!location.empty())
        row.ConnectedText += u" (" + location + u")";
}

// Builds a top-level row for the current view mode. Modes 1, 6 and 7 use the node's index to pick
// an entry of FRootData->Children, so SetViewMode has to fill that list before the tree
// initialises any root node. Modes 2, 3 and 4 have one root and ignore the index.
void TQXMUnitsTree::InitRootRow(TUnitTreeNodeData& row, std::uint32_t index)
{
    IBaseDevice* frameDevice = FRootData->Device;
    switch (FViewMode) {
    case 1: {
        // SetViewMode asks for at least one root here. With an empty list, index 0 is already past
        // the end, and the row becomes the placeholder.
        if (index >= FRootData->Children.Count()) {
            row.Kind = TUnitTreeNodeData::KindPlaceholder;
            row.Caption = NoOtherDevicesText;
            return;
        }
        auto* device = dynamic_cast<IBaseDevice*>(ObjectOf(FRootData->Children[index]));
        row.Kind = TUnitTreeNodeData::KindDevice;
        row.Device = device;
        row.Object = ObjectOf(device);
        row.Caption = Qvlogic_ns::UECDeviceName(device);
        row.Ident = TUnitItemIdent(Qvlogic_ns::UECDeviceNumber(device), 0);
        ListUnitsInto(row);
        return;
    }
    case 2:
        row.Kind = TUnitTreeNodeData::KindDevice;
        row.Caption = AllUnitsText;
        row.Device = frameDevice;
        row.Object = ObjectOf(frameDevice);
        row.Ident = TUnitItemIdent(DeviceNumber(), 0);
        ListUnitsInto(row);
        return;
    case 3: {
        // This view finds its unit through FIdent.Unit, whereas modes 4 and 6 go through FrameUnit
        // and so respect SetUnit.
        IIOUnit* unit = frameDevice ? frameDevice->GetIOUnit(FIdent.Unit) : nullptr;
        row.Kind = TUnitTreeNodeData::KindUnit;
        row.Object = ObjectOf(unit);
        row.Device = frameDevice;
        row.Ident = TUnitItemIdent(0, Qvlogic_ns::UECUnitNumber(unit));
        if (unit)
            row.Caption = UnitName(*unit);
        ListPortsInto(row, row.Ident);
        return;
    }
    case 4: {
        IIOUnit* unit = FrameUnit();
        row.Kind = TUnitTreeNodeData::KindPort;
        row.Object = ObjectOf(unit);
        // The frame's ident is taken over whole; its Item is the port number, from which the
        // caption below is made.
        row.Ident = FIdent;
        row.Device = frameDevice;
        if (unit)
            row.Caption = Qvlogic_ns::UnitPortName(*unit, static_cast<std::uint16_t>(FIdent.Item));
        ListSignalsInto(row, FIdent);
        return;
    }
    case 6: {
        IIOUnit* unit = FrameUnit();
        // Returning early leaves the fresh record as it was constructed: no caption, no object and
        // no children.
        if (index >= FRootData->Children.Count() || !unit)
            return;
        const std::uint16_t port = PortOf(FRootData->Children[index]);
        row.Kind = TUnitTreeNodeData::KindPort;
        row.Object = ObjectOf(unit);
        row.Device = frameDevice;
        row.Ident = TUnitItemIdent(DeviceNumber(), FIdent.Unit, static_cast<std::int16_t>(port));
        row.Caption = Qvlogic_ns::UnitPortName(*unit, port);
        // Mode 6 is the one view that fills the connection, matching the "Connected to" column
        // that ShowHeader adds for it. Rows in other views keep an empty ConnectedText.
        FillConnection(row, *unit, port);
        return;
    }
    case 7: {
        if (index >= FRootData->Children.Count())
            return;
        IIOUnit* unit = UnitOf(ObjectOf(FRootData->Children[index]));
        row.Kind = TUnitTreeNodeData::KindUnit;
        row.Object = ObjectOf(unit);
        row.Device = frameDevice;
        row.Ident = TUnitItemIdent(DeviceNumber(), Qvlogic_ns::UECUnitNumber(unit));
        if (unit)
            row.Caption = UnitName(*unit);
        return;
    }
    default:
        return;
    }
}

// The parent's kind decides what the entry means: under a device it is a unit object, under a unit
// a port number, under a port a signal. Device pointer and device number are inherited from the
// parent, so they stay the same down a branch. Under any other kind the row is left as
// constructed.
void TQXMUnitsTree::InitChildRow(TUnitTreeNodeData& row,
                                 const TUnitTreeNodeData& parent,
                                 const Bo_ns::TListObject& entry)
{
    switch (parent.Kind) {
    case TUnitTreeNodeData::KindDevice: {
        IIOUnit* unit = UnitOf(ObjectOf(entry));
        row.Kind = TUnitTreeNodeData::KindUnit;
        row.Object = ObjectOf(unit);
        row.Device = parent.Device;
        row.Ident = TUnitItemIdent(parent.Ident.Device, Qvlogic_ns::UECUnitNumber(unit));
        if (unit)
            row.Caption = UnitName(*unit);
        ListPortsInto(row, row.Ident);
        return;
    }
    case TUnitTreeNodeData::KindUnit: {
        IIOUnit* unit = UnitOf(parent.Object);
        const std::uint16_t port = PortOf(entry);
        row.Kind = TUnitTreeNodeData::KindPort;
        // A port has no object of its own, so its row carries the unit's object.
        // UnitOf(row.Object) therefore yields the owning unit for port rows too.
        row.Object = parent.Object;
        row.Device = parent.Device;
        row.Ident = TUnitItemIdent(parent.Ident.Device, Qvlogic_ns::UECUnitNumber(unit),
                                   static_cast<std::int16_t>(port));
        if (unit)
            row.Caption = Qvlogic_ns::UnitPortName(*unit, port);
        // Signals are listed below ports in view mode 3. In modes 1 and 2 the list stays empty, so
        // ports are the leaves there.
        if (FViewMode == 3)
            ListSignalsInto(row, row.Ident);
        return;
    }
    case TUnitTreeNodeData::KindPort: {
        auto* signal = dynamic_cast<Qvd_ns::IQVObject*>(ObjectOf(entry));
        row.Kind = TUnitTreeNodeData::KindSignal;
        row.Object = signal ? signal->AsBO() : nullptr;
        row.Device = parent.Device;
        row.Ident = TUnitItemIdent(parent.Ident.Device, parent.Ident.Unit, parent.Ident.Item);
        // Item held the port number until here and now takes the signal entry's id. For port 3 and
        // a signal entry with id 7 the ident ends with Item 7, so the port can be read from the
        // parent row but no longer from this one.
        row.Ident.Item = static_cast<std::int16_t>(entry.GetID());
        // The signal's kind ("GPI", the channel's type) comes before its name.
        if (signal) {
            const Bo_ns::TQXMEditObject* edit = signal->AsEditObject();
            row.Caption = signal->GetTypeText() + u": " + (edit ? edit->GetLabel() : UString());
        }
        return;
    }
    default:
        return;
    }
}

// Creates the record for one node. A child's content comes from its parent's Children list at the
// node's own index, so the parent's record must exist first; a node without a parent record is
// treated as top-level.
void TQXMUnitsTree::VSTIOUnitsInitNode(TTree* sender,
                                       PVirtualNode parent,
                                       PVirtualNode node,
                                       std::uint32_t& initialStates)
{
    auto* slot = static_cast<TUnitTreeNodeData**>(sender->GetNodeData(node));
    if (!slot)
        return;
    // A row initialised again starts from a fresh record: nothing of the old one stays.
    delete *slot;
    *slot = new TUnitTreeNodeData;
    TUnitTreeNodeData& row = **slot;
    TUnitTreeNodeData* parentData = parent ? NodeData(parent) : nullptr;
    const std::uint32_t index = sender->NodeIndex(node);
    if (!parentData)
        InitRootRow(row, index);
    else if (index < parentData->Children.Count())
        InitChildRow(row, *parentData, parentData->Children[index]);
    // The children were listed while the row was built, so the expand mark shows whether there is
    // anything below, before any child node exists.
    if (row.Children.Empty())
        initialStates &= ~static_cast<std::uint32_t>(Virtualtrees::ivsHasChildren);
    else
        initialStates |= Virtualtrees::ivsHasChildren;
    initialStates &= ~static_cast<std::uint32_t>(Virtualtrees::ivsExpanded);
    // Units whose type is not in the filter list are hidden, not left out. The nodes stay in step
    // with FRootData->Children, whose entries are picked by node index.
    if (!parentData && FViewMode == 7) {
        IIOUnit* unit = UnitOf(row.Object);
        sender->SetVisible(
            node, unit && FFilterList.ContainsId(static_cast<std::int32_t>(unit->GetTypeID())));
    }
}

// The count must match the Children list exactly, because VSTIOUnitsInitNode uses each child's
// index to pick its entry. A row without a record gets no children.
void TQXMUnitsTree::VSTIOUnitsInitChildren(TTree* /*sender*/,
                                           PVirtualNode node,
                                           std::uint32_t& childCount)
{
    const TUnitTreeNodeData* row = NodeData(node);
    childCount = row ? row->Children.Count() : 0;
}

// Counterpart of the allocation in VSTIOUnitsInitNode. Clearing the slot keeps a later
// initialisation of the same node from deleting the record twice.
void TQXMUnitsTree::VSTIOUnitsFreeNode(TTree* sender, PVirtualNode node)
{
    auto* slot = static_cast<TUnitTreeNodeData**>(sender->GetNodeData(node));
    if (!slot)
        return;
    delete *slot;
    *slot = nullptr;
}

void TQXMUnitsTree::VSTIOUnitsGetText(TTree* /*sender*/,
                                      PVirtualNode node,
                                      Virtualtrees::TColumnIndex column,
                                      Virtualtrees::TVSTTextType /*type*/,
                                      UString& cellText)
{
    const TUnitTreeNodeData* row = NodeData(node);
    if (!row)
        return;
    // Every index other than 1 gets the caption. That includes views without a header, where
    // ShowHeader has removed all columns.
    cellText = column == 1 ? row->ConnectedText : row->Caption;
}

// Reports the row's record to the owner, or null when the node is missing or was just deselected.
// The pointer belongs to the row and stays valid until that row is freed or initialised again.
void TQXMUnitsTree::VSTIOUnitsChange(TTree* sender, PVirtualNode node)
{
    if (OnNodeChange)
        OnNodeChange(this, node && sender->Selected(node) ? NodeData(node) : nullptr);
}

// Entering the tree need not change the selection, so the current row is reported again here for
// an owner that follows whichever control has the focus.
void TQXMUnitsTree::VSTIOUnitsEnter(TTree* /*sender*/)
{
    if (OnNodeChange)
        OnNodeChange(this, GetFocusedNodeData());
}

// The view.

void TQXMUnitsTree::ShowHeader(bool visible)
{
    // The columns are removed and rebuilt as one update. Without a header none are left, and the
    // tree shows captions alone.
    VSTIOUnits->BeginColumnsUpdate();
    while (VSTIOUnits->ColumnCount() > 0)
        VSTIOUnits->DeleteColumn(VSTIOUnits->ColumnCount() - 1);
    if (visible) {
        const Virtualtrees::TVTColumnOptions options =
            Virtualtrees::coAllowClick | Virtualtrees::coDraggable;
        VSTIOUnits->AddColumn(PortColumnText, PortColumnWidth);
        VSTIOUnits->AddColumn(ConnectedColumnText, ConnectedColumnWidth);
        // The columns were added with text and width; this second call also gives them the options
        // that make them clickable and draggable.
        VSTIOUnits->SetColumn(0, PortColumnText, PortColumnWidth, options);
        VSTIOUnits->SetColumn(1, ConnectedColumnText, ConnectedColumnWidth, options);
    }
    VSTIOUnits->EndColumnsUpdate();
    VSTIOUnits->SetHeaderOptions(visible ? std::uint32_t{Virtualtrees::hoVisible} : 0u);
    if (visible)
        VSTIOUnits->SetHeaderHeight(TTree::DefaultHeaderHeight);
}

// Switches the view in a fixed order: list the root entries, set the root count, rebuild all rows,
// then restore a selection and report it. Rows read FViewMode, FSignalFilter and the root list
// while they are initialised, so all three have to be in place before the tree is touched. A mode
// without a case, such as 5, gives an empty tree.
void TQXMUnitsTree::SetViewMode(std::int32_t mode, std::uint32_t signalFilter, bool force)
{
    if (!force && mode == FViewMode && signalFilter == FSignalFilter)
        return;
    FViewMode = mode;
    FSignalFilter = signalFilter;
    IBaseDevice* frameDevice = FRootData->Device;
    Bo_ns::TObjectsList& roots = FRootData->Children;
    roots.Clear();
    std::uint32_t rootCount = 0;
    switch (mode) {
    case 1: {
        Bo_ns::IBOBaseVector* devices = FProject ? FProject->GetNetDevices() : nullptr;
        for (std::uint32_t index = 0; devices && index < devices->Size(); ++index) {
            Bo_ns::IBlockObject* object = devices->GetByIndex(index);
            auto* device = dynamic_cast<IBaseDevice*>(object);
            // The frame's own device is left out, since this view offers the other devices of the
            // project.
            if (device && device != frameDevice)
                roots.Add(EntryOf(object, index));
        }
        // No entries still give one root, for the placeholder; three entries give three.
        rootCount = std::max<std::uint32_t>(roots.Count(), 1);
        break;
    }
    case 2:
    case 3:
    case 4:
        rootCount = 1;
        break;
    case 6:
        if (Qvd_ns::IIOConfig* config = IOConfigOf(frameDevice))
            (void)config->ListSignalPorts(FIdent, signalFilter, roots, false);
        rootCount = roots.Count();
        break;
    case 7:
        if (Qvd_ns::TQVObjectVec* units = frameDevice ? &frameDevice->GetIOUnits() : nullptr) {
            for (std::uint32_t index = 0; index < units->Size(); ++index) {
                Bo_ns::IBlockObject* object = units->GetByIndex(index);
                // Units are listed here without regard to FFilterList, which is applied later when
                // each row is initialised.
                if (UnitOf(object))
                    roots.Add(EntryOf(object, index));
            }
        }
        rootCount = roots.Count();
        break;
    default:
        break;
    }
    VSTIOUnits->BeginUpdate();
    VSTIOUnits->SetRootNodeCount(rootCount);
    ShowHeader(mode == 6);
    const std::uint32_t selection = VSTIOUnits->SelectionOptions;
    VSTIOUnits->SetSelectionOptions(
        mode == 6 || mode == 7 ? selection | Virtualtrees::toFullRowSelect
                               : selection & ~std::uint32_t{Virtualtrees::toFullRowSelect});
    // Setting the count alone would leave existing rows with their old records: modes 2 and 3 both
    // have one root, so nothing would change between them. Passing the null node with the
    // recursive flag reinitialises the whole tree.
    VSTIOUnits->ReinitNode(nullptr, true);
    VSTIOUnits->EndUpdate();
    VSTIOUnits->InvalidateTree();
    std::vector<PVirtualNode> selected = VSTIOUnits->SelectedNodes();
    // A selection that survived the rebuild is kept; otherwise the first visible row is selected
    // and focused, which skips units hidden by the filter.
    PVirtualNode first = selected.empty() ? VSTIOUnits->GetFirstVisible() : selected.front();
    if (first && selected.empty()) {
        VSTIOUnits->SetSelected(first, true);
        VSTIOUnits->SetFocusedNode(first);
    }
    // Called directly instead of waiting for the tree's delayed change event. The rebuild has
    // replaced the records, so the owner must drop pointers it received earlier, and it gets null
    // here if the tree is empty.
    VSTIOUnitsChange(VSTIOUnits, first);
}

// Repeats the current mode and filter with force set, because the equality check would otherwise
// return before anything is rebuilt.
void TQXMUnitsTree::Refresh()
{
    SetViewMode(FViewMode, FSignalFilter, true);
}

// Dragging out of the tree.

void TQXMUnitsTree::VSTIOUnitsDragAllowed(TTree* /*sender*/,
                                          PVirtualNode node,
                                          Virtualtrees::TColumnIndex /*column*/,
                                          bool& allowed)
{
    const TUnitTreeNodeData* row = NodeData(node);
    // Units are moved in the painter, not from here.
    if (row && row->Kind == TUnitTreeNodeData::KindUnit)
        return;
    // A drag needs a controller to decide about it and a frame unit whose connection it concerns.
    // For unit rows the value is left as the tree passed it in.
    allowed = FController && FrameUnit();
}

void TQXMUnitsTree::VSTIOUnitsStartDrag(TTree* sender,
                                        Platform::Ui::TDragControlObject*& dragObject)
{
    const std::vector<PVirtualNode> selected = sender->SelectedNodes();
    if (const TUnitTreeNodeData* row = selected.empty() ? nullptr : NodeData(selected.front())) {
        Qvlogic_ns::TQXMUnitDragCtrlObj& own = *FOwnDragObject;
        own.SetPart(nullptr, 0);
        // The row dragged becomes the source and the far end of its connection the target.
        // Hovering rows later read the target's unit number to find the unit being moved.
        own.SetTargetIdent(row->ConnectedIdent);
        own.SetSourceIdent(row->Ident);
        own.SetEditType(Qvlogic_ns::uet_Unkown);
        // Resetting type and result keeps an answer from an earlier drag from being taken for this
        // one.
        own.SetEditResult(Qvlogic_ns::uer_UnknownResult);
        own.SetWorkValues(own.GetWorkValue(0), own.GetWorkValue(1), -1);
        FSourceIdent = row->Ident;
        FTargetIdent = row->ConnectedIdent;
        // The own object stays as it was at the start of the drag, while the copy is what hovering
        // changes and the drop executes.
        FWorkDragObject->Assign(own);
    }
    // The tree gets a plain pointer; the frame keeps ownership and uses the same object for its
    // next drag.
    dragObject = FOwnDragObject.get();
}

// Dragging over the tree and dropping.

void TQXMUnitsTree::VSTIOUnitsDragOver(TTree* sender,
                                       Platform::Ui::TDragControlObject* source,
                                       Platform::Ui::TShiftState /*shift*/,
                                       Platform::Ui::TDragState state,
                                       QPoint point,
                                       Virtualtrees::TDropMode /*mode*/,
                                       std::uint32_t& /*effect*/,
                                       bool& accept)
{
    using namespace Qvlogic_ns;
    // Refusal is the default, so each early return below rejects the drop.
    accept = false;
    const PVirtualNode node = sender->GetHitTestInfoAt(point).HitNode;
    auto* drag = dynamic_cast<TQXMUnitDragCtrlObj*>(source);
    const bool own = drag == FOwnDragObject.get();
    // A drag from another control is copied once, on entry. Copying on every move would overwrite
    // the controller's answer, and working on the source itself would change an object this frame
    // does not own.
    if (drag && !own && state == Platform::Ui::dsDragEnter)
        FWorkDragObject->Assign(*drag);
    const TUnitTreeNodeData* row = node ? NodeData(node) : nullptr;
    if (!drag || !row || !FController)
        return;
    TQXMUnitDragCtrlObj& work = *FWorkDragObject;
    IBaseDevice* device = row->Device;
    IIOUnit* rowUnit = UnitOf(row->Object);
    // Each edit has two codes: the question put to the controller while hovering, and the action
    // stored once it agrees, which the drop then carries out.
    std::int32_t question = uet_Unkown;
    std::int32_t action = uet_Unkown;
    TUnitItemIdent ident;
    bool asSource = true;
    const TUnitItemIdent& dragTarget = drag->GetTargetIdent();
    if (own) {
        IIOUnit* target =
            device && dragTarget.Unit != 0 ? device->GetIOUnit(dragTarget.Unit) : nullptr;
        // For a drag that began here, a row without a unit means reconnecting, and a row of a unit
        // other than the target means swapping. Dragging the connection to unit 5 over a row whose
        // object is unit 2 asks for a swap; over a row of unit 5 itself nothing is offered.
        if (target && !rowUnit) {
            question = uet_ReConnectUnitAccept;
            action = uet_ReConnectUnit;
            ident = row->Ident;
        } else if (target && rowUnit != target) {
            question = uet_SwapUnitsAccept;
            action = uet_SwapUnits;
            ident = row->Ident;
        }
    } else if (device && dragTarget.Unit != 0 && drag->GetEditType() != uet_DisconnectUnit) {
        if (IIOUnit* target = device->GetIOUnit(dragTarget.Unit)) {
            IIOUnit* connected =
                target->GetConnectedUnit(static_cast<std::uint16_t>(dragTarget.Item));
            // The foreign drag must concern a unit already connected to this frame's unit and must
            // have been accepted as a reconnection where it came from. Over a row with a unit it
            // becomes a swap, identified by the row's far end and not by the row itself.
            if (connected && connected == FrameUnit()
                && drag->GetEditType() == uet_ReConnectUnitAccept) {
                if (rowUnit) {
                    question = uet_SwapUnitsAccept;
                    action = uet_SwapUnits;
                    ident = row->ConnectedIdent;
                } else {
                    question = uet_ReConnectUnitAccept;
                    action = uet_ReConnectUnit;
                    ident = row->Ident;
                }
            } else if (!connected && drag->GetEditType() == uet_ConnectUnitAccept) {
                question = uet_ConnectUnitAccept;
                action = uet_ConnectUnit;
                ident = row->Ident;
            }
        }
    } else if ((drag->GetEditType() == IOViewsDisconnectEditType
                || drag->GetEditType() == uet_DisconnectUnit)
               && rowUnit) {
        question = uet_DisconnectUnitAccept;
        action = uet_DisconnectUnit;
        ident = row->Ident;
        // For a disconnection the row is stored as the target and the source ident stays
        // untouched, so the comparison and the update below both have to use the target side.
        asSource = false;
    }
    if (action == uet_Unkown)
        return;
    const TUnitItemIdent& held = asSource ? work.GetSourceIdent() : work.GetTargetIdent();
    // An accepted question is not asked again while the pointer stays on the same row. If port 3
    // was accepted, the work object holds the action and ident 3, so further moves there reuse the
    // answer; port 4 differs and is asked anew. After a refusal the type is still the question, so
    // the next move asks again.
    if (work.GetEditType() == action && held == ident) {
        accept = work.GetEditResult() == uer_Accepted;
        return;
    }
    work.SetEditType(question);
    if (asSource)
        work.SetSourceIdent(ident);
    else
        work.SetTargetIdent(ident);
    FController->OnEditCB(&work, nullptr);
    if (work.GetEditResult() == uer_Accepted) {
        // Replacing the question by the action prepares the drop, which sends this same object to
        // the controller, and marks the answer as reusable for this row.
        work.SetEditType(action);
        accept = true;
    }
}

void TQXMUnitsTree::VSTIOUnitsDragDrop(TTree* sender,
                                       Platform::Ui::TDragControlObject* source,
                                       const Platform::Ui::TDragDataObject* /*dataObject*/,
                                       const std::vector<UString>& /*formats*/,
                                       Platform::Ui::TShiftState /*shift*/,
                                       QPoint point,
                                       std::uint32_t& /*effect*/,
                                       Virtualtrees::TDropMode /*mode*/)
{
    using namespace Qvlogic_ns;
    // The dropped object is checked for its type alone; what is executed comes from the work
    // object, and its last result must be an acceptance.
    if (!dynamic_cast<TQXMUnitDragCtrlObj*>(source) || !FController
        || !sender->GetHitTestInfoAt(point).HitNode
        || FWorkDragObject->GetEditResult() != uer_Accepted)
        return;
    // The same callback that answered the question now receives the action code and overwrites the
    // result. On success the tree is rebuilt, since its rows hold connection texts and idents read
    // before the edit.
    FController->OnEditCB(FWorkDragObject.get(), nullptr);
    if (FWorkDragObject->GetEditResult() == uer_Success)
        Refresh();
}

}  // namespace Qxmunitpainter
