/*
 * Shows a device's IO units, their ports and the ports' signals as rows of a tree or a list, with
 * the browse mode deciding where the rows start and how deep they go. FillElementList creates the
 * TCtrlIOUnitBrowseData rows level by level through AddRow; texts, colours and objects are later
 * looked up again from the unit, port and device numbers a row carries. The setters rebuild the
 * rows while the controller is on, and SetupView fits the tree's columns and lines to the mode. In
 * ModeConnections, DoDragOver tests a change of connection and leaves its findings in the drag
 * object, from which DoDragDrop performs it.
 */
#include "Ctrliounitsbrowser.h"

#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionStates.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerBits.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Components/QXMObjectEditor/Core/Visualizer/VSTTreeViewIntf.h>
#include <Components/QXMObjectEditor/Core/Visualizer/Visualizer.h>
#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <Platform/Text/Format.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Manager/QV5AppIntf.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVData/Project/QVConfigIntf.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVLogic/IOUnits/UnitTexts.h>
#include <QXMQVLogic/QVControls/CtrlIOUnitBrowseData.h>
#include <QXMQVLogic/QVControls/EditCtrlInitRecords.h>
#include <QXMQVLogic/QVControls/UnitDragCtrlObj.h>
#include <QXMQVLogic/QVControls/UnitEditTypes.h>
#include <QXMUtil/Log/FunctionProf.h>
#include <QXMUtil/Log/FunctionTrace.h>

namespace Qvlogic_ns {

using namespace Qxm_ctrls;
using Platform::UString;
using Qvd_ns::TBUnitItemIdent;

namespace {

// Caption of a row whose unit or device can no longer be found.
constexpr char16_t NoDataObjectText[] = u"<NO DataObject>";
/// Every port of a unit, connected or free.
constexpr std::uint32_t AllPorts =
    Qvd_ns::IBaseDevice::ConnectedPorts | Qvd_ns::IBaseDevice::FreePorts;
/// The tree's columns take no option bits of their own: they are always enabled, resizable
/// and visible.
constexpr std::uint32_t ColumnOptions = 0;
/// Every channel of a port, both directions.
constexpr std::uint32_t AllSignals = 0xC0000001;

// Yields null for a null object and for one that is no browse row, so callers have to test the
// result.
TCtrlIOUnitBrowseData* AsRow(Bo_ns::IQXMEditObject* object)
{
    return dynamic_cast<TCtrlIOUnitBrowseData*>(object);
}

/// The peer a row's port is connected to, as unit << 16 | port; 0 for a free port.
std::uint32_t PeerOf(const TCtrlIOUnitBrowseData& row)
{
    return row.GetFarEnd().Word();
}

/// Ends the tree's update on every way out.
class TTreeUpdate
{
public:
    // Holds a reference only, so the tree has to outlive this object.
    explicit TTreeUpdate(IVSTTreeView& tree)
        : FTree(tree)
    {
        FTree.BeginTreeUpdate();
    }
    ~TTreeUpdate() { FTree.EndTreeUpdate(); }
    // A copy would end the same update a second time.
    TTreeUpdate(const TTreeUpdate&) = delete;
    TTreeUpdate& operator=(const TTreeUpdate&) = delete;

private:
    IVSTTreeView& FTree;
};

}  // namespace

TQXMEditCtrlIOUnitBrowse::TQXMEditCtrlIOUnitBrowse(IQXMEC_Container* owner,
                                                   const Bo_ns::TQXMEditCtrlBaseInit* init)
    : TQXMEditCtrlOUnitBase(owner, init)
    , FFltrObjs(std::make_unique<Bo_ns::TObjectsList>(u"FltrObjs", this))
{
    // An init record of another type is accepted too; the filter and the mode then keep their
    // initial values.
    if (const auto* browse = dynamic_cast<const TQXMEditCtrlInitIOUnitBrowse*>(init)) {
        FUnitKindFilter = browse->UnitKindFilter;
        FBrowseMode = browse->BrowseMode;
    }
    // Depends on the mode and therefore follows the block above. SetBrowseMode applies the same
    // condition and has to be kept in step with it.
    SetNotifyAppOnFocus(FBrowseMode != ModePort && FBrowseMode != ModeConnections);
}

// FFltrObjs still exists while this body runs, since members are destroyed after it.
TQXMEditCtrlIOUnitBrowse::~TQXMEditCtrlIOUnitBrowse()
{
    // The lists hold rows that name this controller's objects: they go first.
    SetEditMode(TQXMControllerMode::cmOff);
}

std::uint32_t TQXMEditCtrlIOUnitBrowse::GetControllerTypeID() const
{
    return ControllerTypeID;
}

void TQXMEditCtrlIOUnitBrowse::InitOptions()
{
    TQXMEditCtrlOUnitBase::InitOptions();
    FOptions.Include(ecoOwnListObjects);
    // ModeConnections and ModeUnitList are plain lists, the other modes are trees. The bit is
    // excluded explicitly, so that a change from a tree mode to a list mode doesn't leave it set.
    if (FBrowseMode != ModeConnections && FBrowseMode != ModeUnitList)
        FOptions.Include(ecoTreeMode);
    else
        FOptions.Exclude(ecoTreeMode);
}

// ---- Settings ------------------------------------------------------------------------------

void TQXMEditCtrlIOUnitBrowse::SetBrowseMode(std::int32_t mode)
{
    if (mode == FBrowseMode)
        return;
    // The new mode has to be stored first: the options, the view and the rows below are all worked
    // out from FBrowseMode.
    FBrowseMode = mode;
    SetNotifyAppOnFocus(mode != ModePort && mode != ModeConnections);
    _InitOptions();
    // Does nothing as long as no visualizer is bound; DoOnSetVisualizer sets the view up once
    // there is one.
    SetupView(GetVisualizer());
    if (GetControllerMode() != TQXMControllerMode::cmOff)
        UpdateObjectsList();
}

void TQXMEditCtrlIOUnitBrowse::SetUnitKindFilter(std::int32_t filter)
{
    if (filter == FUnitKindFilter)
        return;
    FUnitKindFilter = filter;
    if (GetControllerMode() != TQXMControllerMode::cmOff)
        UpdateObjectsList();
}

bool TQXMEditCtrlIOUnitBrowse::SetItemFilter(std::uint32_t filter)
{
    if (filter == FItemFilter)
        return false;
    FItemFilter = filter;
    if (GetControllerMode() != TQXMControllerMode::cmOff)
        UpdateObjectsList();
    // True reports a changed filter, even when the rows were not rebuilt because the controller is
    // off.
    return true;
}

bool TQXMEditCtrlIOUnitBrowse::SetFilter(Platform::UStringView keyword)
{
    if (keyword == FFilterKeyword)
        return false;
    FFilterKeyword = UString(keyword);
    // The keyword is turned into entries whose ids are unit type ids. FFltrObjs keeps the entries
    // for BuildTreeMenu, while FFilterTypes holds just the ids for quick lookup in
    // IsElementVisible and IsActionEnabled. Both have to be refilled together, and before the list
    // is rebuilt.
    FFltrObjs->Clear();
    FillKeyTerms(*FFltrObjs, keyword);
    FFilterTypes.clear();
    for (const Bo_ns::TListObject& entry : *FFltrObjs)
        FFilterTypes.insert(static_cast<std::uint32_t>(entry.GetID()));
    if (GetControllerMode() != TQXMControllerMode::cmOff)
        UpdateObjectsList();
    return true;
}

bool TQXMEditCtrlIOUnitBrowse::SetProject(Qvd_ns::IQVProject* project, bool update)
{
    if (project == FProject)
        return false;
    FProject = project;
    // InitContext passes false for update to change the project without a rebuild.
    if (update && GetControllerMode() != TQXMControllerMode::cmOff)
        UpdateObjectsList();
    return true;
}

// The project set explicitly comes first, then that of the context device, and last the active
// project. The result can still be null, and callers test for it.
Qvd_ns::IQVProject* TQXMEditCtrlIOUnitBrowse::Project()
{
    if (FProject)
        return FProject;
    if (FContextDevice && FContextDevice->AsQVO())
        return FContextDevice->AsQVO()->GetProject();
    return GetActiveProject();
}

// ---- Context and view ----------------------------------------------------------------------

bool TQXMEditCtrlIOUnitBrowse::InitContext(TQXMEditControllerBase* remote)
{
    bool changed = TQXMEditCtrlOUnitBase::InitContext(remote);
    // SetProject stands to the left of || so that it runs even if the base class has already
    // reported a change; the other way round it would be skipped. A context that is no project
    // sets FProject to null, and Project() then uses its fallbacks.
    changed = SetProject(dynamic_cast<Qvd_ns::IQVProject*>(GetContext()), false) || changed;
    if (changed)
        SetupView(GetVisualizer());
    return changed;
}

void TQXMEditCtrlIOUnitBrowse::DoOnSetVisualizer(IVisualizer* visualizer, bool flag)
{
    TQXMEditCtrlOUnitBase::DoOnSetVisualizer(visualizer, flag);
    // The hook also comes late (flag false) when the view was bound before its first update.
    if (visualizer)
        SetupView(visualizer);
}

void TQXMEditCtrlIOUnitBrowse::SetupView(IVisualizer* visualizer)
{
    auto* tree = dynamic_cast<IVSTTreeView*>(visualizer);
    // A missing visualizer and a tree that can't be filtered are both left as they are.
    if (!tree || !tree->IsFilterableTree())
        return;
    Qvd_ns::IQxmQV5App* app = Qvd_ns::GetQV5App();
    Qvd_ns::IQVConfig* config = app ? app->GetConfig() : nullptr;
    const TTreeUpdate update(*tree);
    const bool connections = FBrowseMode == ModeConnections;
    // SetBrowseMode has already stored the new mode at this point, so on leaving ModeConnections
    // this saves the columns of the view being left. It has to come before RemoveColumns, which
    // would discard them.
    if (!connections && config)
        config->SaveTreeColumns(visualizer->GetControl(), u"");
    tree->RemoveColumns();
    // Lines are switched on for all modes first and taken away again below for the flat ones, so a
    // change from a flat mode back to a tree restores them.
    tree->SetRootLines(true);
    tree->SetTreeLines(true);
    if (connections) {
        tree->SetColumn(0, u"Port", 100, ColumnOptions);
        tree->SetColumn(ConnectedToColumn, u"Connected to", 200, ColumnOptions);
        tree->SetHeaderVisible(true);
        // Stored settings are loaded after both columns exist, as they need columns to apply to.
        // Without a configuration the values given above stay in force.
        if (config)
            config->LoadTreeColumns(visualizer->GetControl(), u"");
    } else {
        tree->SetHeaderVisible(false);
    }
    const bool flat = connections || FBrowseMode == ModeUnitList;
    tree->SetFullRowSelect(flat);
    if (flat) {
        tree->SetRootLines(false);
        tree->SetTreeLines(false);
    }
}

// ---- Element list --------------------------------------------------------------------------

std::uint8_t TQXMEditCtrlIOUnitBrowse::RowDevice() const
{
    // Device numbers are kept in 8 bits in the idents; 0 stands for no context device.
    return static_cast<std::uint8_t>(
        FContextDevice && FContextDevice->AsQVO() ? FContextDevice->AsQVO()->AsBO()->GetID() : 0);
}

TCtrlIOUnitBrowseData* TQXMEditCtrlIOUnitBrowse::AddRow(Bo_ns::TObjectsList& list,
                                                        std::uint32_t kind,
                                                        std::uint16_t unit,
                                                        std::uint16_t port,
                                                        Qvd_ns::IQVObject* object,
                                                        const UString& caption,
                                                        std::int32_t id)
{
    // The list becomes the owner of the row through the lofOwned flag set below. The returned
    // pointer lets the caller complete the row, but is valid only as long as the list keeps the
    // entry.
    auto* row = new TCtrlIOUnitBrowseData();
    row->SetRowKind(kind);
    row->SetFromPortAddress(Qvd_ns::TUnitItemIdent(RowDevice(), unit, port));
    // Root and placeholder rows come with unit 0 and are not marked as unit idents.
    if (unit != 0)
        (void)row->SetKind(TBUnitItemIdent::KindUnit);
    row->SetReferencedObject(object);
    row->SetRowObject(object ? object->AsBO() : nullptr);
    (void)row->GetLabelValue()->SetText(caption);
    list.Add(Bo_ns::TListObject(static_cast<Bo_ns::IQXMEditObject*>(row), id, u"", 0));
    (void)list[list.Count() - 1].SetFlags(Bo_ns::TListObject::lofOwned, true);
    return row;
}

bool TQXMEditCtrlIOUnitBrowse::OfUnitKind(const Qvd_ns::IIOUnit& unit) const
{
    // A filter of 0 lets units of every kind through.
    return FUnitKindFilter == 0 || unit.GetUnitKind() == FUnitKindFilter;
}

void TQXMEditCtrlIOUnitBrowse::AddUnitRows(Bo_ns::TObjectsList& list)
{
    if (!FContextDevice)
        return;
    Bo_ns::TBOBaseVector& units = *FContextDevice->GetIOUnits().AsVector();
    for (std::uint32_t index = 0; index < units.Size(); ++index) {
        auto* unit = dynamic_cast<Qvd_ns::IIOUnit*>(units.GetByIndex(index));
        // Objects in the vector that are no IO units are passed over, as are units of another
        // kind.
        if (!unit || !OfUnitKind(*unit))
            continue;
        // A mixer's default unit is the template of its module type, made when first asked
        // for, no hardware: as a row it would have no name and come and go with the asking.
        if (unit->AsIOUnitObject() && unit->AsIOUnitObject()->IsDefaultUnit())
            continue;
        // The unit number serves both as the row's address and as the id of its list entry; the
        // port stays 0 because the row stands for the whole unit.
        const std::uint32_t number = unit->AsQVO()->AsBO()->GetID();
        (void)AddRow(list, TCtrlIOUnitBrowseData::RowUnit, static_cast<std::uint16_t>(number), 0,
                     unit->AsQVO(), UnitCaption(*unit), static_cast<std::int32_t>(number));
    }
}

void TQXMEditCtrlIOUnitBrowse::AddPortRows(Bo_ns::TObjectsList& list,
                                           Qvd_ns::IIOUnit& unit,
                                           bool withPeers)
{
    if (!FContextDevice || !OfUnitKind(unit))
        return;
    Bo_ns::TObjectsList ports(u"TmpObjs", this);
    (void)FContextDevice->ListUnitPortInterfaces(unit, AllPorts, u"", ports);
    const auto number = static_cast<std::uint16_t>(unit.AsQVO()->AsBO()->GetID());
    for (const Bo_ns::TListObject& entry : ports) {
        const auto port = static_cast<std::uint16_t>(entry.GetID());
        // An entry's id is the port and its data the address it is connected to, 0 for a free
        // port. Data of 0x00040002 means unit 4, port 2.
        const auto connected = static_cast<std::uint32_t>(entry.GetData());
        Qvd_ns::TIOUnit* peer = nullptr;
        std::uint32_t peerPort = connected & 0xFFFF;
        if (withPeers && connected != 0) {
            Qvd_ns::IIOUnit* far = FContextDevice->GetIOUnit(connected >> 16);
            // The far unit may be missing or have no unit behind the port. The peer is then null
            // and the row is treated like that of a free port.
            peer = far && far->AsIOUnitObject() ? far->AsIOUnitObject()->GetMappedPort(peerPort)
                                                : nullptr;
        }
        // The caption and address are those of the unit's own port, but the object is the peer's
        // if there is one. Code that needs the row's own unit has to go by the unit number, as
        // AsQVObject does.
        TCtrlIOUnitBrowseData* row =
            AddRow(list, TCtrlIOUnitBrowseData::RowPort, number, port,
                   peer ? peer->AsQVO() : unit.AsQVO(), UnitPortName(unit, port), port);
        // Without a peer the far end stays unset. That also goes for all rows made with withPeers
        // false, whether their ports are connected or not.
        if (!peer)
            continue;
        row->SetFarEnd(Qvd_ns::TUnitItemIdent(row->GetDevice(),
                                              static_cast<std::uint16_t>(peer->GetID()),
                                              static_cast<std::int16_t>(peerPort)),
                       UnitCaption(*peer), UnitPortName(*peer, peerPort), UnitLocationText(*peer));
    }
}

void TQXMEditCtrlIOUnitBrowse::FillElementList(Bo_ns::TObjectsList* list,
                                               Bo_ns::TListObject* parent,
                                               std::int32_t /*level*/)
{
    if (!list)
        return;
    TCtrlIOUnitBrowseData* parentRow = nullptr;
    // No parent and the root list object both mean the top level. A parent that is no browse row
    // has no children here.
    if (parent && parent != GetRootListObject()) {
        parentRow = AsRow(parent->GetEditObject());
        if (!parentRow)
            return;
    }
    if (parentRow) {
        switch (parentRow->GetRowKind()) {
        case TCtrlIOUnitBrowseData::RowRoot:
            // Just the row of the context device opens into units. Rows of other devices stay
            // childless, and so does the single row of ModeAllUnitsFlat.
            if (FBrowseMode != ModeAllUnitsFlat && FContextDevice
                && parentRow->GetObject() == FContextDevice->AsQVO()->AsEditObject())
                AddUnitRows(*list);
            break;
        case TCtrlIOUnitBrowseData::RowUnit:
            // The unit is looked up again by the row's ident, so a row whose unit has gone simply
            // gets no children.
            if (Qvd_ns::IIOUnit* unit = FindUnitOfIdent(*parentRow))
                AddPortRows(*list, *unit, false);
            break;
        case TCtrlIOUnitBrowseData::RowPort: {
            Qvd_ns::IIOUnit* unit = FindUnitOfIdent(*parentRow);
            Qvd_ns::TIOUnit* object = unit ? unit->AsIOUnitObject() : nullptr;
            // Signals are the deepest level and appear in ModeUnit alone; in the other modes a
            // port row is a leaf.
            if (FBrowseMode != ModeUnit || !object)
                break;
            Bo_ns::TObjectsList signalList(u"TmpObjs", this);
            (void)object->ListPortSignals(Qvd_ns::ToUnitItemIdent(*parentRow), AllSignals,
                                          signalList);
            // Signal rows repeat the unit and port of their parent and differ from one another by
            // the signal's object and entry id.
            for (const Bo_ns::TListObject& entry : signalList) {
                auto* signal = dynamic_cast<Qvd_ns::IQVObject*>(entry.GetEditObject());
                if (!signal)
                    continue;
                (void)AddRow(*list, TCtrlIOUnitBrowseData::RowSignal, parentRow->GetUnit(),
                             parentRow->GetPort(), signal,
                             Platform::Format(u"%s: %s", signal->GetTypeText(),
                                              signal->AsEditObject()->GetLabel()),
                             static_cast<std::int32_t>(signal->AsBO()->GetID()));
            }
            break;
        }
        default:
            break;
        }
        return;
    }

    switch (FBrowseMode) {
    case ModeOtherDevices: {
        Qvd_ns::IQVProject* project = Project();
        Bo_ns::IBOBaseVector* devices = project ? project->GetAllDevices() : nullptr;
        // Counted beforehand because the list may already hold entries. If the loop adds none,
        // because there is no project or no other device, the placeholder row takes their place.
        const std::uint32_t before = list->Count();
        for (std::uint32_t index = 0; devices && index < devices->Size(); ++index) {
            auto* device = dynamic_cast<Qvd_ns::IBaseDevice*>(devices->GetByIndex(index));
            if (!device || device == FContextDevice || !device->AsQVO())
                continue;
            // AddRow enters the context device's number. It is replaced right after by the number
            // of the listed device, since RowCaption finds the device by it and would otherwise
            // show the wrong name.
            TCtrlIOUnitBrowseData* row =
                AddRow(*list, TCtrlIOUnitBrowseData::RowRoot, 0, 0, device->AsQVO(),
                       device->AsQVO()->AsEditObject()->GetLabel(),
                       static_cast<std::int32_t>(device->AsQVO()->AsBO()->GetID()));
            (void)row->SetDevice(static_cast<std::uint8_t>(device->AsQVO()->AsBO()->GetID()));
        }
        if (list->Count() == before)
            (void)AddRow(*list, TCtrlIOUnitBrowseData::RowPlaceholder, 0, 0, nullptr,
                         u"(no other devices present)", 0);
        break;
    }
    case ModeAllUnits:
    case ModeAllUnitsFlat:
        // RowCaption recognises this row by its text, so the caption has to be the same string in
        // both places.
        if (FContextDevice)
            (void)AddRow(*list, TCtrlIOUnitBrowseData::RowRoot, 0, 0, FContextDevice->AsQVO(),
                         u"All Units", 0);
        break;
    case ModeUnit:
        if (Qvd_ns::IIOUnit* unit = CheckContextUnit())
            (void)AddRow(*list, TCtrlIOUnitBrowseData::RowUnit, FContextUnitNumber, 0,
                         unit->AsQVO(), UnitCaption(*unit), FContextUnitNumber);
        break;
    case ModePort:
        // Port 0 means that no port is chosen, and the view then stays empty.
        if (Qvd_ns::IIOUnit* unit = CheckContextUnit(); unit && FContextPort != 0)
            (void)AddRow(*list, TCtrlIOUnitBrowseData::RowPort, FContextUnitNumber, FContextPort,
                         unit->AsQVO(), UnitPortName(*unit, FContextPort), FContextPort);
        break;
    case ModeConnections:
        // The one call that asks for the peers, which the "Connected to" column and the dragging
        // of connections rely on.
        if (Qvd_ns::IIOUnit* unit = CheckContextUnit())
            AddPortRows(*list, *unit, true);
        break;
    case ModeUnitList:
        AddUnitRows(*list);
        break;
    default:
        break;
    }
}

// ---- Texts ---------------------------------------------------------------------------------

UString TQXMEditCtrlIOUnitBrowse::RowCaption(TCtrlIOUnitBrowseData& row)
{
    // Names of devices, units and ports are read afresh from their objects, so a renamed unit
    // shows its new name without a rebuild.
    switch (row.GetRowKind()) {
    case TCtrlIOUnitBrowseData::RowRoot: {
        if (row.GetUnit() == 0 && row.GetLabelValue()->GetText() == u"All Units")
            return u"All Units";
        // The device is found by number in the project and not through the row's object.
        Qvd_ns::IQVProject* project = Project();
        Qvd_ns::IBaseDevice* device = project ? project->GetDevice(row.GetDevice()) : nullptr;
        return device && device->AsQVO() ? device->AsQVO()->AsEditObject()->GetLabel()
                                         : UString(NoDataObjectText);
    }
    case TCtrlIOUnitBrowseData::RowUnit: {
        Qvd_ns::IIOUnit* unit = FindUnitOfIdent(row);
        return unit ? UnitCaption(*unit) : UString(NoDataObjectText);
    }
    case TCtrlIOUnitBrowseData::RowPort: {
        Qvd_ns::IIOUnit* unit = FindUnitOfIdent(row);
        return unit ? UnitPortName(*unit, row.GetPort()) : UString(NoDataObjectText);
    }
    default:
        // Signal and placeholder rows keep the text they were created with.
        return row.GetLabelValue()->GetText();
    }
}

UString TQXMEditCtrlIOUnitBrowse::GetElementText(Bo_ns::IQXMEditObject* object,
                                                 std::int32_t column,
                                                 std::int32_t& /*index*/)
{
    TCtrlIOUnitBrowseData* row = AsRow(object);
    if (!row)
        return u"dataobject invalid";
    // All other columns show the row's caption. For rows without a peer this text comes from a far
    // end that was never set.
    if (column == ConnectedToColumn)
        return row->GetFarEndText();
    return RowCaption(*row);
}

Platform::Ui::TColor TQXMEditCtrlIOUnitBrowse::GetElementTagColor(
    Bo_ns::IQXMEditObject* object, std::int32_t& column, std::vector<Platform::Ui::TColor>* colours)
{
    // Only a unit's row shows a tag: a port's row refers to the unit at its far end.
    TCtrlIOUnitBrowseData* row = AsRow(object);
    Qvd_ns::IIOUnit* unit = row && row->GetRowKind() == TCtrlIOUnitBrowseData::RowUnit
                                ? FindUnitOfIdent(*row)
                                : nullptr;
    Bo_ns::IQXMEditObject* unitObject =
        unit && unit->AsQVO() ? unit->AsQVO()->AsEditObject() : nullptr;
    // The base class is given the unit's own object, not the row; 0 is returned when there is no
    // unit to ask about.
    return unitObject ? TQXMEditCtrlOUnitBase::GetElementTagColor(unitObject, column, colours) : 0;
}

void TQXMEditCtrlIOUnitBrowse::DoOnSelectionClick(Bo_ns::IQXMEditObject* object)
{
    ReportSelectionOf(object);
}

Qvd_ns::IQVObject* TQXMEditCtrlIOUnitBrowse::AsQVObject(Bo_ns::IQXMEditObject* object)
{
    TCtrlIOUnitBrowseData* row = AsRow(object);
    if (!row)
        return nullptr;
    switch (row->GetRowKind()) {
    case TCtrlIOUnitBrowseData::RowRoot:
    case TCtrlIOUnitBrowseData::RowUnit:
    case TCtrlIOUnitBrowseData::RowSignal:
        // In this mode the view stands for the device as a whole, so these rows all yield the
        // context device.
        if (FBrowseMode == ModeAllUnitsFlat)
            return FContextDevice ? FContextDevice->AsQVO() : nullptr;
        if (row->GetRowKind() == TCtrlIOUnitBrowseData::RowUnit) {
            Qvd_ns::IIOUnit* unit = FindUnitOfIdent(*row);
            return unit ? unit->AsQVO() : nullptr;
        }
        return dynamic_cast<Qvd_ns::IQVObject*>(row->GetObject());
    case TCtrlIOUnitBrowseData::RowPort: {
        // Found by the row's own unit number, because the object of a connected port's row may be
        // the peer at the other end.
        Qvd_ns::IIOUnit* unit =
            FContextDevice ? FContextDevice->GetIOUnit(row->GetUnit()) : nullptr;
        return unit ? unit->AsQVO() : nullptr;
    }
    default:
        return nullptr;
    }
}

void TQXMEditCtrlIOUnitBrowse::NotifyElementsChanged(TQXMEditControllerAction actionID,
                                                     const TECIndexSet& indices)
{
    // These actions change names that the rows hold as stored text. The text is brought up to date
    // before the base class handles the change. Signal rows and "All Units" get back the text they
    // already have.
    if (actionID == ecaRename || actionID == InterfaceLabelAction) {
        for (const std::uint32_t index : indices) {
            TCtrlIOUnitBrowseData* row =
                AsRow(GetElementObject(nullptr, static_cast<std::int32_t>(index)));
            if (row)
                (void)row->GetLabelValue()->SetText(RowCaption(*row));
        }
    }
    TQXMEditCtrlOUnitBase::NotifyElementsChanged(actionID, indices);
}

// ---- Visibility and expansion --------------------------------------------------------------

bool TQXMEditCtrlIOUnitBrowse::IsElementVisible(Bo_ns::IQXMEditObject* object)
{
    TCtrlIOUnitBrowseData* row = AsRow(object);
    if (!row)
        return false;
    // The type filter hides rows in the unit list alone; elsewhere each browse row is visible.
    if (FBrowseMode != ModeUnitList)
        return true;
    Qvd_ns::IIOUnit* unit =
        row->GetRowKind() == TCtrlIOUnitBrowseData::RowUnit ? FindUnitOfIdent(*row) : nullptr;
    // Tests the type, in addition to the unit kind that was checked when the row was created. With
    // no types in the filter, no unit is visible in this mode.
    return unit && FFilterTypes.count(unit->GetTypeID()) != 0;
}

bool TQXMEditCtrlIOUnitBrowse::CanExpandElement(Bo_ns::IQXMEditObject* object)
{
    switch (FBrowseMode) {
    case ModeAllUnits: {
        TCtrlIOUnitBrowseData* row = AsRow(object);
        // The root row can be expanded whatever the base class would answer.
        if (row && row->GetRowKind() == TCtrlIOUnitBrowseData::RowRoot)
            return true;
        return TQXMEditCtrlOUnitBase::CanExpandElement(object);
    }
    case ModeUnit:
        return TQXMEditCtrlOUnitBase::CanExpandElement(object);
    default:
        // Here the answer is true even for rows that FillElementList gives no children.
        return true;
    }
}

bool TQXMEditCtrlIOUnitBrowse::NormalizeSelectedIdent(TBUnitItemIdent& ident)
{
    if (FBrowseMode != ModeUnitList)
        return false;
    // Reduces the ident to the whole unit by setting the port to 0: unit 7, port 3 becomes unit 7,
    // port 0. The return value tells the caller that the ident was rewritten.
    ident.SetIdent(TBUnitItemIdent::PackIdent(ident.GetDevice(), TBUnitItemIdent::KindUnit,
                                              ident.GetUnit(), 0));
    return true;
}

// ---- Actions -------------------------------------------------------------------------------

bool TQXMEditCtrlIOUnitBrowse::IsActionEnabled(TQXMEditControllerAction& actionID,
                                               TQXMEditCtrlDragObject* params)
{
    // Deleting needs three things: a mode that shows whole units, the consent of the base class,
    // and a selected unit whose type is in the current filter. A unit hidden by the filter
    // therefore can't be deleted from here.
    if (actionID == ecaDelete) {
        if (FBrowseMode != ModeUnitList && FBrowseMode != ModeAllUnits)
            return false;
        if (!TQXMEditCtrlOUnitBase::IsActionEnabled(actionID, params))
            return false;
        Qvd_ns::IIOUnit* unit = GetSelectedIOUnit();
        return unit && FFilterTypes.count(unit->GetTypeID()) != 0;
    }
    // Action 54 is enabled in ModeConnections, and in other modes exactly when action 53 is. The
    // base class is not asked.
    if (actionID == 54)
        return FBrowseMode == ModeConnections || GetEnabledActions().Contains(53);
    return TQXMEditCtrlOUnitBase::IsActionEnabled(actionID, params);
}

void TQXMEditCtrlIOUnitBrowse::DoAfterExecuteAction(TQXMEditControllerAction actionID,
                                                    TQXMEditCtrlDragObject* params,
                                                    bool& afterHandled,
                                                    bool success,
                                                    bool& updateView)
{
    auto* drag = dynamic_cast<TQXMUnitDragCtrlObj*>(params);
    // A failed action, another action or one without a unit drag object is left to the base class.
    // The rest of the method runs just after a unit has been added.
    if (actionID != AddConnectAction || !success || !drag) {
        TQXMEditCtrlOUnitBase::DoAfterExecuteAction(actionID, params, afterHandled, success,
                                                    updateView);
        return;
    }
    // The rebuild comes first, as the added unit has no row to select before it.
    UpdateObjectsList();
    // The unit's row is below "All Units" in the tree modes: it is looked for at every level.
    TCtrlIOUnitBrowseData unitRow;
    // A temporary row with the new unit's ident and kind serves as the search key. If no row
    // matches, the selection is left alone.
    unitRow.SetIdent(TBUnitItemIdent::PackIdent(RowDevice(), TBUnitItemIdent::KindUnit,
                                                drag->GetTargetIdent().Unit, 0));
    unitRow.SetRowKind(TCtrlIOUnitBrowseData::RowUnit);
    if (Bo_ns::IQXMEditObject* row = FindObjectIndex(&unitRow, nullptr, nullptr)) {
        (void)ClearSelection(false);
        (void)Select(row, true);
    }
    afterHandled = true;
    updateView = true;
}

bool TQXMEditCtrlIOUnitBrowse::DoCheckHibernate(TQXMEditControllerAction actionID,
                                                TQXMECActionState state,
                                                TQXMEditCtrlDragObject* params)
{
    TQXMEditControllerBase* origin = params ? params->ActionInfo().OriginController : nullptr;
    // Reacts to the unit mode action of another controller only; an action started here or without
    // a known origin never matters.
    if (!origin || origin == this || actionID != UnitModeAction)
        return false;
    // While awake the answer is true on entering the action and false when it is done; while
    // asleep it is the reverse.
    const bool asleep = GetControllerMode() == TQXMControllerMode::cmSleep;
    if (state == eatActionEnter)
        return !asleep;
    if (state == eatActionDone)
        return asleep;
    return false;
}

// ---- Drag and drop -------------------------------------------------------------------------

bool TQXMEditCtrlIOUnitBrowse::DoDragOver(TQXMEditCtrlDragObject* dragObject)
{
    // The base class still handles the drag in other modes, but its answer is dropped and false is
    // returned.
    if (FBrowseMode != ModeConnections) {
        (void)TQXMEditCtrlOUnitBase::DoDragOver(dragObject);
        return false;
    }
    auto* drag = dynamic_cast<TQXMUnitDragCtrlObj*>(dragObject);
    // A connection is moved one at a time and within this view, hence exactly one dragged row and
    // one row under the pointer.
    if (!drag || drag->GetParent() != this || drag->GetSrcObjects().Count() != 1
        || drag->GetHitObjects().Count() != 1)
        return false;
    TCtrlIOUnitBrowseData* dragged = AsRow(drag->GetSrcObjects()[0].GetEditObject());
    TCtrlIOUnitBrowseData* hit = AsRow(drag->GetHitObjects()[0].GetEditObject());
    // Reset before the checks, so that the acceptance of a row passed earlier doesn't carry over
    // to this one.
    drag->SetAccept(false);
    if (!dragged || !hit || dragged == hit || dragged->GetIdent() == hit->GetIdent())
        return false;
    // It is the far end of the dragged row that gets moved. If unit 3, port 1 is connected to unit
    // 5, port 2 and is dragged onto unit 3, port 4, the target is unit 5, port 2 and the source is
    // unit 3, port 4.
    const std::uint32_t peer = PeerOf(*dragged);
    drag->SetSourceIdent(Qvd_ns::ToUnitItemIdent(*hit));
    drag->SetTargetIdent(Qvd_ns::TUnitItemIdent(dragged->GetDevice(),
                                                static_cast<std::uint16_t>(peer >> 16),
                                                static_cast<std::int16_t>(peer & 0xFFFF)));
    // If the row under the pointer is connected too, the two peers change places; if its port is
    // free, the peer just moves there. DoDragDrop reads this type again to choose the edit.
    drag->SetEditType(PeerOf(*hit) != 0 ? uet_SwapUnitsAccept : uet_ReConnectUnitAccept);
    drag->SetEditResult(uer_UnknownResult);
    drag->SetActionID(TestEditAction);
    (void)PerformAction(TestEditAction, drag);
    drag->SetAccept(drag->GetEditResult() == uer_Accepted);
    // True means that the drag was handled here, even if the edit was refused; the verdict itself
    // is in the accept flag.
    return true;
}

void TQXMEditCtrlIOUnitBrowse::DoDragDrop(TQXMEditCtrlDragObject* dragObject)
{
    if (FBrowseMode != ModeConnections) {
        TQXMEditCtrlOUnitBase::DoDragDrop(dragObject);
        return;
    }
    auto* drag = dynamic_cast<TQXMUnitDragCtrlObj*>(dragObject);
    // Without an accepted DoDragOver there is no tested edit to perform.
    if (!drag || !drag->GetAccept())
        return;
    const std::int32_t kind = drag->GetEditType();
    // Each test type is replaced by its performing counterpart. Any other type becomes uet_Unkown
    // and ends the drop before the lists are touched.
    const std::int32_t edit = kind == uet_SwapUnitsAccept       ? uet_SwapUnits
                              : kind == uet_ReConnectUnitAccept ? uet_ReConnectUnit
                                                                : uet_Unkown;
    if (edit == uet_Unkown)
        return;
    drag->SetEditType(edit);
    drag->SetEditResult(uer_UnknownResult);
    LockGUI();
    // The GUI lock has to be released on both ways out, or the view would stay locked after an
    // exception. The exception is passed on to the caller.
    try {
        // The edit renumbers the peers: no row may name a connection that is about to go.
        ClearObjectLists();
        (void)PerformAction(TestEditAction, drag);
    } catch (...) {
        UnlockGUI();
        throw;
    }
    UnlockGUI();
    // The rows are rebuilt whatever the result of the edit was, because the lists have been
    // emptied above.
    UpdateObjectsList();
}

// ---- Parts menu ----------------------------------------------------------------------------

void TQXMEditCtrlIOUnitBrowse::BuildTreeMenu(
    TPartsMenuParent& parent,
    const TPartsMenuEvent& event,
    const std::function<void(TPartsMenuItem& item)>& callback,
    const Bo_ns::TObjectsList* types)
{
    const Qxminfo_ns::TQXMFI scope(u"TQXMEditCtrlIOUnitBrowse::BuildTreeMenu");
    const UString name =
        Platform::Format(u"%s - %s", u"TQXMEditCtrlIOUnitBrowse::BuildTreeMenu", GetTraceName());
    Qxminfo_ns::TFunctionProf profile(name.c_str());
    // Works on a copy, since the filter below is applied to the list in place and must not change
    // the caller's types or FFltrObjs. Without given types the entries of the last SetFilter are
    // used.
    Bo_ns::TObjectsList typeList(*(types ? types : FFltrObjs.get()));
    const UString size = Platform::Format(u"%s - ListSize(%u)", GetTraceName(), typeList.Count());
    profile.Checkpoint(size.c_str());
    // Without a hardware database the types go into the menu without being filtered by state.
    if (Bo_ns::IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB())
        (void)database->FilterPartByState(typeList,
                                          static_cast<std::uint32_t>(GetItemStatusFilter()));
    profile.Checkpoint(u"HWInfoDBPtr->FilterPartByState(TypeList, ItemStatusFilter)");
    QXMBuildPartsMenu(parent, event, callback, &typeList);
    profile.Checkpoint(u"::QXMBuildPartsMenu(ParentItem, Event, CallBack, &TypeList)");
}

}  // namespace Qvlogic_ns
