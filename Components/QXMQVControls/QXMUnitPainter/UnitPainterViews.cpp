/*
 * Turns a hardware part, or a unit with its sub-units and mounted modules, into the flat list of
 * paint commands the painter draws. SetPartView resets the shown state under the lock and starts
 * AddPartViewCmds, which walks the view's commands and stores them through StoreViewCmd. An
 * embedding command goes to AddEmbeddedView or AddMountedView, and these call AddPartViewCmds
 * again for the inner view. One context travels through the whole recursion with the draw counter,
 * the depth and the current idents, so whoever changes it for an inner view must put it back.
 */
#include "UPCellAction.h"
#include "UnitPainter.h"

#include <HWDB/XMLParser/Drawing/HWDrawing.h>
#include <HWDB/XMLParser/Evaluator/StringParser.h>
#include <HWDB/XMLParser/Parts/HWPartCombi.h>
#include <HWDB/XMLParser/Parts/HWPartInfoIntf.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMData/HWInfo/ResourceValue.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMUtil/Log/FunctionTrace.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>
#include <QXMUtil/Sync/AutoLock.h>
#include <QXMUtil/Sync/LocationText.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace Qvd_ns {

namespace {

constexpr std::uint32_t UPViewLogDebug = Qxminfo_ns::LogControlsPaint | Qxminfo_ns::LogLevelDebug;
constexpr std::uint32_t UPViewLogError = Qxminfo_ns::LogControlsPaint | Qxminfo_ns::LogLevelError;

// The fallback is used if there is no info, no property manager or no defined value; a defined 0
// is kept.
std::int32_t ViewIntOf(Bo_ns::IHWInfo* info, Platform::UStringView name, std::int32_t fallback)
{
    Bo_ns::IQXMPropertyManager* values = info ? info->AsPropertyManager() : nullptr;
    if (!values)
        return fallback;
    const std::int32_t value = values->GetPropValue<int>(name, false);
    return value == Bo_ns::VALUE_UNDEFINED ? fallback : value;
}

std::uint32_t DefineOf(Bo_ns::IHWInfoDB& db, Platform::UStringView name, std::uint32_t fallback)
{
    const Bo_ns::TResourceValue value = db.GetConstByName(name);
    return value.Value == Bo_ns::VALUE_UNDEFINED ? fallback
                                                 : static_cast<std::uint32_t>(value.Value);
}

/// The function blocks a unit is in, or a bare part's default ones.
std::uint32_t BlockMaskOf(IIOUnit* unit, Hwinfo_ns::IHWPartInfo& part)
{
    if (unit) {
        if (Hwinfo_ns::IHWPartInfo* unitPart = unit->GetPartInfo(); unitPart == &part) {
            if (const std::uint32_t bits = part.GetModeBits(); bits != 0)
                return bits;
        }
    }
    return part.GetDefaultFctBlockBits();
}

Hwinfo_ns::IHWPartView*
ViewOf(Bo_ns::IHWInfoDB& db, Hwinfo_ns::IHWPartInfo& part, std::uint32_t viewType)
{
    return dynamic_cast<Hwinfo_ns::IHWPartView*>(db.GetPartView(&part, viewType));
}

/// The sub-units as the database lists them, by the item each links to (the database's
/// by-port query answers the first of a port, so the first is kept).
TEmbedSubUnits IndexSubUnits(Bo_ns::IHWInfoDB& db,
                             Hwinfo_ns::IHWPartInfo& part,
                             std::uint32_t mask,
                             Bo_ns::TObjectsList& list)
{
    TEmbedSubUnits subUnits;
    // Count covers the whole listing, also entries the map leaves out because their port is taken
    // or they are no combination. AddEmbeddedView needs this number for its item offset.
    subUnits.Count = db.ListSubParts(&part, mask, list);
    for (const Bo_ns::TListObject& entry : list) {
        Bo_ns::IHWInfo* info = entry.GetObject<Bo_ns::IHWInfo>();
        auto* combi = dynamic_cast<Hwinfo_ns::IHWPartCombi*>(info);
        Bo_ns::IQXMPropertyManager* values = info ? info->AsPropertyManager() : nullptr;
        if (combi && values)
            (void)subUnits.ByPort.emplace(values->GetPropValue<unsigned int>(u"Port2ID", false),
                                          combi);
    }
    return subUnits;
}

}  // namespace

void TQXMUnitPainter::SetDataBase(Bo_ns::IHWInfoDB* db)
{
    Qxmutil_ns::TBAutoLock lock(&FLock, true, QXM_LOCATION);
    FHWInfoDB = db;
    if (db) {
        // The current value is the fallback, so a database that lacks the constant changes
        // nothing.
        FConCircleWidth = DefineOf(*db, u"PaintCmdParam.ConCircleWidth", FConCircleWidth);
        FConSensOffset = DefineOf(*db, u"PaintCmdParam.ConSensOffset", FConSensOffset);
    }
    // The recursion reads the database from the context and SetPartView reads the member, so both
    // must be set together.
    FEmbedViewContext.HWInfoDB = db;
    FKeyImages.SetDataBase(db);
}

// Shows a unit or, without one, a bare part. Returns whether the part has a view of this type;
// without one, its keys, displays and encoders are still added. With neither part nor database the
// painter ends up empty, showing nothing.
bool TQXMUnitPainter::SetPartView(Bo_ns::IBlockObject* unit,
                                  Hwinfo_ns::IHWPartInfo* part,
                                  bool fit,
                                  const Controls::TPoint& position,
                                  float zoom,
                                  std::uint32_t viewType)
{
    const Qxminfo_ns::TQXMFI trace(u"TQXMUnitPainter::SetPartView");
    IQXMUnitPainterCmdsClient* client = FCmdsClient;
    if (client)
        client->BeginDataNodes();
    FCurrentListContext = &FMainListContext;
    bool found = false;
    {
        Qxmutil_ns::TBAutoLock lock(&FLock, true, QXM_LOCATION);
        FRegisterActions = true;
        if (FCellActions)
            FCellActions->clear();
        FViewSourceKind = unit ? upvUnit : part ? upvPart : upvNothing;
        FDrawingBounds = {};
        FViewPos = position;
        FZoom = zoom;
        FShownViewType = 0;
        FMovingCmd = FHighlightedCmd = &EmptyPaintCmd();
        FMainListContext.Part = nullptr;
        FEmbedViewContext.Unit = nullptr;
        FEmbedViewContext.Part = nullptr;
        FEmbedViewContext.Counter = 0;
        FEmbedViewContext.Depth = 0;
        FEmbedViewContext.DepthReported = false;
        // The selection points into the storage: it goes before the commands do.
        SetSelectedCmd(EmptyPaintCmd());
        SetDestDragged(EmptyPaintCmd());
        FMainStorage.ClearPaintCmds();
        FEmbedViewContext.Ident = {};
        FEmbedViewContext.EmbedWord = 0;
        FEmbedViewContext.Scale = 1.0;
        const std::int32_t moveMode = unit ? ucmBaseGrpCmdMove : ucmSingleCmdMove;
        SetCmdsMoveMode(moveMode);

        IIOUnit* ioUnit = nullptr;
        if (unit && Bo_ns::IBlockObject::IsBlockObject(unit))
            ioUnit = dynamic_cast<IIOUnit*>(unit);
        if (ioUnit) {
            FEmbedViewContext.Unit = ioUnit;
            FEmbedViewContext.Ident.Unit = static_cast<std::uint16_t>(unit->GetID());
            // For a unit the part follows from its type, and the part passed in is replaced.
            part = FHWInfoDB ? FHWInfoDB->GetPart(ioUnit->GetTypeID()) : nullptr;
        }
        if (client)
            client->ClearDataNodes();
        if (!part || !FHWInfoDB) {
            FViewSourceKind = upvNothing;
        } else {
            Hwinfo_ns::IHWPartView* view = ViewOf(*FHWInfoDB, *part, viewType);
            TPaintCmdsGroup& group =
                FMainStorage.GetStartIdentGroup(FEmbedViewContext.Ident.Word(), part);
            FMainListContext.Part = part;
            FEmbedViewContext.Part = part;
            if (view) {
                found = true;
                // A missing size counts as 1, which keeps the extents above zero for the fitting.
                FDrawingBounds = Controls::TRect{0, 0, ViewIntOf(view->AsHWInfo(), u"BBoxWidth", 1),
                                                 ViewIntOf(view->AsHWInfo(), u"BBoxHeight", 1)};
                group.Bounds = FDrawingBounds;
            }
            // Needs the bounds set just before. With fit the zoom passed in gives way to the
            // fitted one; without it auto-fit is switched off and that zoom stays.
            SetFitToViewIntern(fit, true);
            if ((FActiveModes & upeAutoCenter) != 0)
                CenterViewIntern();
            FShownViewType = viewType;
            FEmbedViewContext.ViewType = viewType;
            // The commands of a unit name it as their parent; those of a bare part get an empty
            // ident.
            const TUnitItemIdent start =
                ioUnit ? TUnitItemIdent(0, FEmbedViewContext.Ident.Unit, 0) : TUnitItemIdent();
            (void)AddPartViewCmds(FEmbedViewContext, ioUnit, part, nullptr, start, 0, {0, 0});
            DumpPaintCmdsMap(FMainStorage.GetListGroups());
        }
        FCurrentListContext->ContextFlags |= pcxListsChanged;
    }
    // Called after the lock's block has ended, so handlers do not run under it.
    FirePendingEvents();
    if (client)
        client->EndDataNodes();
    // Looks the nodes' commands up in the storage, so it must come after the commands have been
    // added.
    ReSelectHostSelectedNodes();
    StartBlinkTimer();
    DoRepaint();
    Qxminfo_ns::LogMessage(UPViewLogDebug, u"UP::SetPartView - done.");
    return found;
}

// Clearing the storage ended the old selection, so each node the host had selected is found again
// by its idents and type. Multi-select is on during the loop so that one node does not replace the
// one before.
void TQXMUnitPainter::ReSelectHostSelectedNodes()
{
    (void)SetSelectedCmd(EmptyPaintCmd());
    SetActivePainterMode(upeMultiSelect, true, false);
    for (const TQxmUPDataNode& node : FDataNodes) {
        if ((node.Flags & upnHostSelected) == 0)
            continue;
        (void)DoReSelect(FMainStorage.FindPaintCmd(node.Cmd.ElemID, node.Cmd.IAType,
                                                   node.Cmd.EmbedChild, node.Cmd.ParentIdent),
                         false);
    }
    SetActivePainterMode(upeMultiSelect, false, false);
}

// Adds the commands of one view, with its origin at position, and those of the views embedded in
// it. Returns whether the part has a view of the context's type. If a unit is given, its type
// decides the part and the argument is ignored.
bool TQXMUnitPainter::AddPartViewCmds(TEmbedViewContext& context,
                                      IIOUnit* unit,
                                      Hwinfo_ns::IHWPartInfo* part,
                                      const TEmbedOffsets* offsets,
                                      const TUnitItemIdent& parentIdent,
                                      std::uint16_t parentPort,
                                      const Controls::TPoint& position)
{
    Bo_ns::IHWInfoDB* db = context.HWInfoDB;
    if (unit && db)
        part = db->GetPart(unit->GetTypeID());
    if (!db || !part)
        return false;
    // Kept and put back at the end, so that the caller goes on with its own view type, embed word
    // and listener after an inner view.
    const std::uint32_t savedViewType = context.ViewType;
    const std::uint32_t savedWord = context.EmbedWord;
    IUPCmdListListener* const savedListener = context.Listener;

    Bo_ns::TObjectsList subUnitList(u"UP_EMBDVW_SBUNTS", this);
    const TEmbedSubUnits subUnits =
        IndexSubUnits(*db, *part, BlockMaskOf(unit, *part), subUnitList);
    Hwinfo_ns::IHWPartView* view = ViewOf(*db, *part, context.ViewType);
    // The database keeps no "ShowControls" of its own (its option bit is never set by the
    // import), so every part shows its keys, displays and encoders.
    if (!view) {
        Qxminfo_ns::LogMessage(
            UPViewLogError, u"EmbedView - got NO view(%u) for this part-type(%u) name(%s)",
            context.ViewType, part->GetTypeID(), Platform::UString(part->GetPartName()));
    } else {
        if (context.Listener) {
            context.Listener->ViewNotify(uplBegin, view, part, unit, offsets, position);
            context.Listener->CmdListNotify(uplBegin, nullptr, view);
        }
        Bo_ns::TObjectsList cmds(u"UP_EMBDVW_SBCMDS", this);
        (void)db->ListViewPaintCommands(view, cmds, nullptr);
        // Conditions are evaluated with the unit's values; for a bare part there is no such source
        // and null is passed.
        auto* defines = unit ? dynamic_cast<Bo_ns::IQXMClass*>(unit) : nullptr;
        for (const Bo_ns::TListObject& entry : cmds) {
            Bo_ns::IHWInfo* info = entry.GetObject<Bo_ns::IHWInfo>();
            auto* source = dynamic_cast<Hwinfo_ns::IHWPaintCmd*>(info);
            if (!source)
                continue;
            Bo_ns::IQXMPropertyManager* values = info->AsPropertyManager();
            const Platform::UString condition =
                values ? values->GetPropertyText(u"Condition", nullptr, u"") : Platform::UString();
            // A command without a condition is kept; one whose condition evaluates to 0 is
            // dropped.
            if (!condition.empty() && Hwinfo_ns::ParseExpression(defines, condition, u"", 0) == 0)
                continue;
            TPaintCmd cmd(*source);
            // Moved before it is scaled, so the origin of the view is scaled along with the
            // command.
            cmd.Offset(position.X, position.Y);
            cmd.StartIdent = context.Ident;
            cmd.EmbedIdent = context.EmbedWord;
            cmd.ViewType = context.ViewType;
            cmd.ParentIdent = parentIdent;
            cmd.ParentPort = parentPort;
            cmd.ScaleBy(static_cast<float>(context.Scale), static_cast<float>(context.Scale));
            if (cmd.ElemID.Item != 0 && cmd.IsEmbed()) {
                if (unit && !unit->CheckIdentFilter(cmd.ElemID, context.IFTypeFilter))
                    continue;
                const bool expanded = AddEmbeddedView(context, cmd, unit, part, view, subUnits);
                // An expanded embedding is replaced by the inner view's commands, and its own
                // command is stored only for type 1. One that could not be expanded is stored as
                // an ordinary command.
                if (expanded && cmd.Type != 1)
                    continue;
            }
            if (cmd.Type == upcNoCmd)
                continue;
            StoreViewCmd(context, cmd, unit, parentPort, view);
        }
    }
    AddKeyCmds(context, part, unit, offsets, parentIdent, position);
    AddDisplayCmds(context, part, unit, offsets, parentIdent, position);
    AddEncoderCmds(context, part, unit, offsets, parentIdent, position);
    if (view && context.Listener) {
        context.Listener->CmdListNotify(uplEnd, nullptr, view);
        context.Listener->ViewNotify(uplEnd, view, part, unit, offsets, position);
    }
    context.ViewType = savedViewType;
    context.EmbedWord = savedWord;
    context.Listener = savedListener;
    return view != nullptr;
}

void TQXMUnitPainter::StoreViewCmd(TEmbedViewContext& context,
                                   TPaintCmd& cmd,
                                   IIOUnit* unit,
                                   std::uint16_t parentPort,
                                   Hwinfo_ns::IHWPartView* view)
{
    // The counter runs on through inner views, so an embedded view's commands are ordered between
    // those stored before and after it. The first command gets 1, as SetPartView starts the
    // counter at 0.
    cmd.DrawOrder = static_cast<std::int32_t>(++context.Counter);
    cmd.ElemID.Unit = unit ? context.OwnerIdent().Unit : 0;
    cmd.ElemID.Device = unit ? context.OwnerIdent().Device : 0;
    // A command without an item of its own stands for the port its view is embedded at: with
    // parent port 7 it becomes item 7.
    if (cmd.ElemID.Item == 0)
        cmd.ElemID.Item = static_cast<std::int16_t>(parentPort);
    if (unit && context.Listener)
        context.Listener->CmdListNotify(uplCmdAdding, &cmd, view);
    // The listener was given the command itself before this point and gets the storage's pointer
    // afterwards.
    const TPaintCmd* stored = context.Storage->AddPaintCmd(context.Ident.Word(), cmd, true);
    if (context.Listener)
        context.Listener->CmdListNotify(uplCmdAdded, stored, view);
}

// Expands the view behind an embedding command and returns true if that was done. For a unit the
// sub-unit really present decides what is shown; for a bare part it is the combination the
// database lists for the port.
bool TQXMUnitPainter::AddEmbeddedView(TEmbedViewContext& context,
                                      TPaintCmd& cmd,
                                      IIOUnit* unit,
                                      Hwinfo_ns::IHWPartInfo* part,
                                      Hwinfo_ns::IHWPartView* view,
                                      const TEmbedSubUnits& subUnits)
{
    Bo_ns::IHWInfoDB* db = context.HWInfoDB;
    // Goes through 16 unsigned bits first, so a negative item such as -1 becomes 65535 and not a
    // number near the top of 32 bits.
    const auto item = static_cast<std::uint32_t>(static_cast<std::uint16_t>(cmd.ElemID.Item));
    IIOUnit* subUnit = nullptr;
    Hwinfo_ns::IHWPartCombi* combi = nullptr;
    Hwinfo_ns::IHWPartInfo* embedded = nullptr;
    if (unit) {
        cmd.ElemID.Unit = context.OwnerIdent().Unit;
        cmd.ElemID.Device = context.OwnerIdent().Device;
        // A module mounted at the port is what the port shows, also where a built-in
        // sub-unit carries the port's number; a sub-unit cabled to a port stays a sub-unit.
        IIOUnit* mounted = unit->GetConnectedUnit(item);
        // A child number of 0 marks the connected unit as mounted. The result is then final: if it
        // cannot be expanded, no sub-unit is tried.
        if (mounted && mounted->GetChildID() == 0)
            return AddMountedView(context, cmd, *mounted);
        subUnit = unit->FindSubUnit(item);
        embedded = subUnit ? db->GetPart(subUnit->GetTypeID()) : nullptr;
        // The combination is the one that placed this sub-unit: found by its number.
        combi = subUnit ? db->GetSubPart(part, subUnit->GetChildID(), BlockMaskOf(unit, *part))
                        : nullptr;
    } else {
        const auto found = subUnits.ByPort.find(item);
        combi = found != subUnits.ByPort.end() ? found->second : nullptr;
    }
    Bo_ns::IHWInfo* combiInfo = combi ? combi->AsHWInfo() : nullptr;
    if (!combiInfo)
        return false;
    if (view && view->IsOwnItem(item))
        return false;
    if (!unit)
        embedded = db->GetPart(static_cast<std::uint32_t>(ViewIntOf(combiInfo, u"TypeID", 1)));
    if (!embedded)
        return false;
    // Comes after the other checks because it raises the depth: a later return without the
    // matching decrement would use up the nesting limit for the views that follow.
    if (!EnterEmbedding(context, *part))
        return false;
    const Bo_ns::IBlockObject* combiObject = combiInfo->AsBlockObject();
    const std::uint32_t combiNumber = combiObject ? combiObject->GetID() : 1;
    TEmbedOffsets offsets;
    offsets.KeyOffset = static_cast<std::uint32_t>(ViewIntOf(combiInfo, u"KeyOffset", 1));
    offsets.DisplayOffset = static_cast<std::uint32_t>(ViewIntOf(combiInfo, u"DisplayOffset", 1));
    offsets.EncoderOffset = static_cast<std::uint32_t>(ViewIntOf(combiInfo, u"EncoderOffset", 1));
    // Turns the combination's number into a zero-based place within the listing: number 6 of 4
    // sub-units gives 5 % 4 = 1. An empty listing gives 0 and avoids a division by zero.
    offsets.ItemOffset = subUnits.Count != 0 ? (combiNumber - 1) % subUnits.Count : 0;
    if (subUnit) {
        auto* subObject = dynamic_cast<Bo_ns::IBlockObject*>(subUnit);
        const std::vector<std::uint32_t> carried = unit->GetSubUnits();
        const std::uint32_t subNumber = subObject ? subObject->GetID() : 0;
        const auto at = std::find(carried.begin(), carried.end(), subNumber);
        // The item of the child ident is the sub-unit's index among those the unit carries; if it
        // is not among them, it is their number.
        cmd.EmbedChild = TUnitItemIdent(context.Ident.Device, static_cast<std::uint16_t>(subNumber),
                                        static_cast<std::int16_t>(at - carried.begin()));
    } else {
        cmd.EmbedChild = TUnitItemIdent(0, static_cast<std::uint16_t>(combiNumber),
                                        static_cast<std::int16_t>(offsets.ItemOffset));
    }
    // The command already contains the position of its own view, so the origins of nested views
    // add up.
    const Controls::TPoint origin{static_cast<std::int32_t>(std::lround(cmd.X1)),
                                  static_cast<std::int32_t>(std::lround(cmd.Y1))};
    (void)AddPartViewCmds(context, subUnit, embedded, &offsets, cmd.ElemID,
                          static_cast<std::uint16_t>(item), origin);
    --context.Depth;
    return true;
}

// Stops views that contain each other from recursing without end. After true the caller must lower
// Depth again; after false it must not. The message appears once per SetPartView, which resets the
// flag.
bool TQXMUnitPainter::EnterEmbedding(TEmbedViewContext& context, Hwinfo_ns::IHWPartInfo& part)
{
    if (context.Depth >= MaxEmbedViewDepth) {
        if (!context.DepthReported) {
            Qxminfo_ns::LogMessage(UPViewLogError,
                                   u"EmbedView - views nested deeper than %u in part-type(%u) "
                                   u"name(%s): not expanded",
                                   MaxEmbedViewDepth, part.GetTypeID(),
                                   Platform::UString(part.GetPartName()));
            context.DepthReported = true;
        }
        return false;
    }
    ++context.Depth;
    return true;
}

bool TQXMUnitPainter::AddMountedView(TEmbedViewContext& context, TPaintCmd& cmd, IIOUnit& mounted)
{
    Bo_ns::IHWInfoDB* db = context.HWInfoDB;
    Hwinfo_ns::IHWPartInfo* part = db ? db->GetPart(mounted.GetTypeID()) : nullptr;
    auto* object = dynamic_cast<Bo_ns::IBlockObject*>(&mounted);
    // EnterEmbedding stands last so that the depth rises only when the part and the object are
    // known to exist.
    if (!part || !object || !EnterEmbedding(context, *part))
        return false;
    // A mounted unit is no part of the embedding unit's part: no combination places it, so
    // its items keep their own numbers and stand for the unit itself.
    const TUnitItemIdent unitIdent(context.Ident.Device,
                                   static_cast<std::uint16_t>(object->GetID()), 0);
    cmd.EmbedChild = unitIdent;
    // Saved because a mounted unit can carry another one; afterwards the outer unit's remaining
    // commands need their own ident again.
    const TUnitItemIdent saved = context.Mounted;
    context.Mounted = unitIdent;
    const Controls::TPoint origin{static_cast<std::int32_t>(std::lround(cmd.X1)),
                                  static_cast<std::int32_t>(std::lround(cmd.Y1))};
    (void)AddPartViewCmds(context, &mounted, part, nullptr, cmd.ElemID, 0, origin);
    context.Mounted = saved;
    --context.Depth;
    return true;
}

}  // namespace Qvd_ns
