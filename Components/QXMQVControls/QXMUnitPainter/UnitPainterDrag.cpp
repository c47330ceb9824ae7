#include "UPSettingsLock.h"
#include "UnitPainter.h"

#include <Components/Controls/BaseControl/CellActionTypes.h>
#include <HWDB/XMLParser/Drawing/HWDrawing.h>
#include <Platform/Ui/DragObject.h>
#include <Platform/Ui/Keyboard.h>
#include <Platform/Ui/VirtualKeys.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>
#include <QXMUtil/Sync/AutoLock.h>
#include <QXMUtil/Sync/LocationText.h>

#include <set>

namespace Qvd_ns {

namespace {

constexpr std::uint32_t DragLogDebug = Qxminfo_ns::LogControlsPaint | Qxminfo_ns::LogLevelDebug;

}  // namespace

// Drag destination.

bool TQXMUnitPainter::SetDestDragged(const TPaintCmd& cmd)
{
    Qxmutil_ns::TBAutoLock lock(&FLock, true, QXM_LOCATION);
    FDragDestCmdChanged = false;
    if (&cmd == FDragDestCmd)
        return false;
    FDragDestCmd = &cmd;
    FDragDestCmdChanged = true;
    Qxminfo_ns::LogMessage(
        DragLogDebug, u"Set UP::SetDestDragged unit(%hu) port(%hu) cmd-type(%s)) ", cmd.ElemID.Unit,
        static_cast<std::uint16_t>(cmd.ElemID.Item), Hwinfo_ns::PaintCmdKindName(cmd.Type));
    return true;
}

bool TQXMUnitPainter::DoUnitDragOver(const TPaintCmd& cmd)
{
    Qxmutil_ns::TBAutoLock lock(&FLock, true, QXM_LOCATION);
    return SetDestDragged(cmd);
}

void TQXMUnitPainter::ResetDragDestCmdChanged()
{
    FDragDestCmdChanged = false;
}

TUnitItemIdent TQXMUnitPainter::GetDestDraggedID()
{
    Qxmutil_ns::TBAutoLock lock(&FLock, false, QXM_LOCATION);
    return FDragDestCmd->ElemID;
}

std::uint32_t TQXMUnitPainter::GetDestDraggedType()
{
    Qxmutil_ns::TBAutoLock lock(&FLock, false, QXM_LOCATION);
    return FDragDestCmd->IAType;
}

TQxmUPDataNode* TQXMUnitPainter::GetDragOverHitNode()
{
    Qxmutil_ns::TBAutoLock lock(&FLock, false, QXM_LOCATION);
    const std::int32_t index = FDragDestCmd->LinkedNode;
    if (index < 0 || static_cast<std::size_t>(index) >= FDataNodes.size())
        return nullptr;
    return &FDataNodes[static_cast<std::size_t>(index)];
}

// Compatible destinations.

void TQXMUnitPainter::SetCompatibleIdents(const std::vector<TUnitItemIdent>& idents)
{
    {
        Qxmutil_ns::TBAutoLock lock(&FLock, true, QXM_LOCATION);
        FMainListContext.CompatibleIdents = idents;
        FMainListContext.ContextFlags |= pcxCompatibleChanged;
    }
    DoRepaint();
}

void TQXMUnitPainter::ApplyCompatibleIdents()
{
    TPaintCmdsGroup& marked = FMainStorage.GetCompatibleGroup();
    for (TPaintCmd* cmd : marked.Cmds)
        cmd->SetCompatible(false);
    marked.Cmds.clear();
    for (const TUnitItemIdent& ident : FMainListContext.CompatibleIdents) {
        TPaintCmdsGroup* group = FMainStorage.FindElemGroup(ident.Word());
        if (!group)
            continue;
        for (TPaintCmd* cmd : group->Cmds) {
            if (cmd->ElemID != ident || (cmd->StateFlags & upsCompatible) != 0)
                continue;
            cmd->SetCompatible(true);
            marked.Cmds.push_back(cmd);
        }
    }
    FMainListContext.ContextFlags &= ~pcxCompatibleChanged;
}

// Which actions a drag may end on.

bool TQXMUnitPainter::SetDragOverActions(bool enabled)
{
    const TUnitItemIdent source = GetSrcDraggedUnitID(true);
    if (source == TUnitItemIdent())
        return false;
    Qxmutil_ns::TBAutoLock lock(&FLock, true, QXM_LOCATION);
    FDragOverOff = !enabled;
    FDragOverOffIdent = enabled ? TUnitItemIdent() : source;
    return SetCellActionsEnabled(Basecontrol::caDragOver, true, enabled, source);
}

bool TQXMUnitPainter::SetCellActionsEnabled(std::int32_t type,
                                            bool withSub,
                                            bool enabled,
                                            const TUnitItemIdent& ident)
{
    Qxmutil_ns::TBAutoLock lock(&FLock, true, QXM_LOCATION);
    std::set<std::uint32_t> visited;
    return SetCellActionsEnabledIntern(type, withSub, enabled, ident, visited);
}

bool TQXMUnitPainter::SetCellActionsEnabledIntern(std::int32_t type,
                                                  bool withSub,
                                                  bool enabled,
                                                  const TUnitItemIdent& ident,
                                                  std::set<std::uint32_t>& visited)
{
    // The embedded-children map is acyclic by construction; a cycle still ends here.
    if (!visited.insert(ident.Word()).second || !FCellActions)
        return false;
    const char16_t* state = enabled ? u"TRUE" : u"FALSE";
    std::uint32_t count = 0;
    bool changed = false;
    const auto switchOf = [&](const TUnitItemIdent& of, bool sub) {
        bool any = false;
        for (TUPCellAction& action : *FCellActions) {
            if (action.Kind != type || !action.Cmd || action.Cmd->ElemID != of
                || action.Enabled == enabled)
                continue;
            action.Enabled = enabled;
            ++count;
            any = true;
            const TUnitItemIdent& at = action.Cmd->ElemID;
            Qxminfo_ns::LogMessage(
                DragLogDebug,
                sub ? u"Set CellAction::IsEnabled(%s) cnt(%u) actiontype(%s) sub - "
                      u"unit,port(%hu,%hu) "
                    : u"Set CellAction::IsEnabled(%s) cnt(%u) actiontype(%s) unit,port(%hu,%hu) ",
                state, count, Basecontrol::CellActionTypeName(type), at.Unit,
                static_cast<std::uint16_t>(at.Item));
        }
        return any;
    };
    changed = switchOf(ident, false);
    const auto embeddedOf = [this](const TUnitItemIdent& of) {
        std::vector<TPaintCmd*> cmds;
        if (TPaintCmdsGroup* group = FMainStorage.FindEmbedChildGroup(of.Word()))
            cmds.assign(group->Cmds.begin(), group->Cmds.end());
        return cmds;
    };
    if (withSub) {
        if (TPaintCmdsGroup* group = FMainStorage.FindListGroup(ident.Word())) {
            const std::set<std::uint32_t> members = group->MemberIdents;
            for (const std::uint32_t member : members) {
                const TUnitItemIdent memberIdent(member);
                if (!switchOf(memberIdent, true))
                    continue;
                changed = true;
                for (TPaintCmd* cmd : embeddedOf(memberIdent))
                    (void)SetCellActionsEnabledIntern(type, withSub, enabled, cmd->ElemID, visited);
            }
        }
    }
    for (TPaintCmd* cmd : embeddedOf(ident))
        (void)SetCellActionsEnabledIntern(type, withSub, enabled, cmd->EmbedChild, visited);
    return changed;
}

TUnitItemIdent TQXMUnitPainter::GetSrcDraggedUnitID(bool useStartIdent)
{
    const TPaintCmd cmd = GetSelectedCmd();
    TUnitItemIdent result = cmd.ElemID;
    const auto log = [&](const char16_t* text) {
        Qxminfo_ns::LogMessage(DragLogDebug, text, result.Unit,
                               static_cast<std::uint16_t>(result.Item));
    };
    if (cmd.IsEmbed() && cmd.ElemID.Item != 0) {
        const bool noParent = cmd.ParentIdent == TUnitItemIdent();
        if (cmd.EmbedChild.Item == 0 && noParent) {
            result = cmd.StartIdent;
            log(u"UP:GetSrcDraggedUnitID - unit(%hu) port(%hu) use startident of current "
                u"selected embed-port-paintcommand.");
        } else if (!(cmd.EmbedChild == TUnitItemIdent()) && !noParent) {
            result = cmd.EmbedChild;
            log(u"UP:GetSrcDraggedUnitID - unit(%hu) port(%hu) use ident from embed-child of "
                u"current selected embed-port-paintcommand.");
        } else if (cmd.EmbedChild.Item == 0 && !noParent) {
            const auto old = static_cast<std::uint16_t>(result.Item);
            result.Item = static_cast<std::int16_t>(cmd.ParentPort);
            Qxminfo_ns::LogMessage(
                DragLogDebug,
                u"UP:GetSrcDraggedUnitID - unit(%hu) port(%hu) use ParentPort of current selected "
                u"embed-port-paintcommand insteadof ElemID.ItemID(%hu).",
                result.Unit, static_cast<std::uint16_t>(result.Item), old);
        }
    } else if (cmd.ElemID.Item != 0) {
        if (cmd.ParentIdent == TUnitItemIdent() && useStartIdent) {
            result = cmd.StartIdent;
            log(u"UP:GetSrcDraggedUnitID - unit(%hu) port(%hu) use startident of current "
                u"selected none-embed-port-paintcommand.");
        }
    } else {
        log(u"UP:GetSrcDraggedUnitID - unit(%hu) port(%hu) use ident from current selected "
            u"paintcommand.");
    }
    return result;
}

// The drag's passage.

void TQXMUnitPainter::DoStartDrag(Platform::Ui::TDragControlObject*& DragObject)
{
    if (!DragObject)
        (void)SetDragOverActions(false);
    TQXMBaseControl::DoStartDrag(DragObject);
    DoRepaint();
}

void TQXMUnitPainter::DoHandleDragOver(Platform::Ui::TDragControlObject* Source,
                                       int X,
                                       int Y,
                                       Basecontrol::TDragState State,
                                       bool& Accept)
{
    Accept = false;
    if (!Source)
        return;
    TShiftState shift = 0;
    if (Platform::Ui::GetKeyState(Platform::Ui::VK_SHIFT) < 0)
        shift |= Platform::Ui::ssShift;
    if (Platform::Ui::GetKeyState(Platform::Ui::VK_CONTROL) < 0)
        shift |= Platform::Ui::ssCtrl;
    const TPaintCmd* before = FDragDestCmd;
    if (!RunBestAction(X, Y, Basecontrol::caDragOver))
        (void)DoUnitDragOver(EmptyPaintCmd());
    if (FDragDestCmd != before)
        DoRepaint();
    if (OnDragOver)
        OnDragOver(this, Source, State, shift, Accept);
    if (FDragDestCmdChanged)
        ResetDragDestCmdChanged();
}

void TQXMUnitPainter::DoHandleDragDrop(Platform::Ui::TDragControlObject* /*Source*/, int, int)
{
    if ((FActiveModes & upeMountingOnKey) != 0)
        (void)SetActivePainterMode(upeMountingOnKey, false, true);
}

void TQXMUnitPainter::DoEndDrag(Platform::Ui::TControlHandle Target, int X, int Y)
{
    TQXMBaseControl::DoEndDrag(Target, X, Y);
    EndPartDrag();
    SetCmdsMoveModeIntern(FDefaultCmdsMoveMode);
}

void TQXMUnitPainter::DoHandleDragCanceled()
{
    (void)SetDestDragged(EmptyPaintCmd());
    ResetDragDestCmdChanged();
    {
        const TSettingsLock lock(*this, true);
        (void)SetEnabledPainterModesIntern(FRequestedEnabledModes);
    }
    FirePendingEvents();
    SetCmdsMoveModeIntern(FDefaultCmdsMoveMode);
}

void TQXMUnitPainter::EndPartDrag()
{
    {
        const TSettingsLock lock(*this, true);
        (void)SetEnabledPainterModesIntern(FRequestedEnabledModes);
    }
    FirePendingEvents();
    (void)SetDragOverActions(true);
    (void)SetDestDragged(EmptyPaintCmd());
    ResetDragDestCmdChanged();
    {
        Qxmutil_ns::TBAutoLock lock(&FLock, true, QXM_LOCATION);
        FMainListContext.CompatibleIdents.clear();
        FMainListContext.ContextFlags |= pcxCompatibleChanged;
    }
    DoRepaint();
}

// The painter as its own commands client.

void TQXMUnitPainter::BeginDataNodes()
{
    FPartViewUpdate = true;
}

void TQXMUnitPainter::ClearDataNodes()
{
    // The host's selected nodes stay, unlinked, so the rebuild can select them again.
    TUPDataNodesQueu kept;
    for (TQxmUPDataNode& node : FDataNodes) {
        if ((node.Flags & upnHostSelected) == 0)
            continue;
        node.LinkedCmd = nullptr;
        node.Flags &= ~upnLinked;
        node.Index = static_cast<std::int32_t>(kept.size());
        kept.push_back(node);
    }
    FDataNodes.swap(kept);
}

void TQXMUnitPainter::EndDataNodes()
{
    for (TQxmUPDataNode& node : FDataNodes)
        node.Flags &= ~upnCurrentDrawing;
    FPartViewUpdate = false;
}

std::int32_t TQXMUnitPainter::CreateLinkedDataNode(TPaintCmd& cmd)
{
    if (FViewSourceKind != upvNothing && !FPartViewUpdate)
        return -1;
    if ((cmd.IAType & FSelectableTypes) == 0)
        return -1;
    const auto index = static_cast<std::int32_t>(FDataNodes.size());
    TQxmUPDataNode node(index, upnLinked | upnCurrentDrawing, cmd, &cmd);
    node.Cmd.ClearCache();
    if (!OnLinkedNodeInit || !OnLinkedNodeInit(this, node))
        return -1;
    node.Cmd.LinkedNode = index;
    FDataNodes.push_back(node);
    return index;
}

void TQXMUnitPainter::FreeLinkedDataNode(TPaintCmd& cmd, std::int32_t index)
{
    if (FViewSourceKind != upvNothing && !FPartViewUpdate)
        return;
    if (index != -1 && index >= 0 && static_cast<std::size_t>(index) < FDataNodes.size()) {
        TQxmUPDataNode& node = FDataNodes[static_cast<std::size_t>(index)];
        if (OnLinkedNodeFree)
            (void)OnLinkedNodeFree(this, node);
        node.Flags &= ~upnLinked;
        node.LinkedCmd = nullptr;
    }
    FMainListContext.SelectedCmds.erase(&cmd);
    FSelectedCmds.erase(&cmd);
}

}  // namespace Qvd_ns
