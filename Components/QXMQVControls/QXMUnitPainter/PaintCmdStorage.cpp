/*
 * Stores paint commands by value in lists and files pointers to them in several groups, so that
 * one command can be found by different keys. A linked client, if set, makes a data node for each
 * command added through AddPaintCmd and is told before that command is destroyed. Formatter
 * selectors are applied through the element groups, with the affected commands remembered so that
 * the next call can undo them. Tool commands are kept apart and take no part in this.
 */
#include "PaintCmdStorage.h"

#include <algorithm>
#include <set>

namespace Qvd_ns {

namespace {

bool SameUnitItem(const TUnitItemIdent& a, const TUnitItemIdent& b)
{
    return a.Word() == b.Word() && a.Device == b.Device;
}

TPaintCmdsGroup* FindGroupIn(TPaintCmdGroupMap& map, std::uint32_t key)
{
    const auto found = map.find(key);
    return found == map.end() ? nullptr : &found->second;
}

}  // namespace

TPaintCmdStorage::TPaintCmdStorage() = default;

// Clearing still calls the client, so a client that is set must outlive the storage or be unset
// first.
TPaintCmdStorage::~TPaintCmdStorage()
{
    ClearPaintCmds();
}

TPaintCmd*
TPaintCmdStorage::AddPaintCmd(std::uint32_t groupKey, const TPaintCmd& cmd, bool registerCmd)
{
    // The groups hold addresses of the stored copy, which a std::list keeps valid while further
    // commands are added.
    TPaintCmd& c = FCmds.emplace_back(cmd);
    c.InitPaintData();
    TPaintCmdsGroup& list = FListGroups[groupKey];
    list.Cmds.push_back(&c);
    FStartIdentGroups[c.StartIdent.Word()].Cmds.push_back(&c);
    const std::uint32_t element = c.ElemID.Word();
    // Under key 0x00010000 a command of element 0x00010002 records 0x00010002; a command whose
    // element is the key itself records nothing.
    if (groupKey != element)
        list.MemberIdents.insert(element);
    if (registerCmd) {
        // Both groups are keyed by the command's own element, not by the child or parent ident;
        // those idents only decide whether it is filed there.
        if (c.EmbedChild.Word() != 0)
            FEmbedChildGroups[element].Cmds.push_back(&c);
        if (c.ParentIdent.Word() != 0)
            FParentGroups[element].Cmds.push_back(&c);
        FindOrCreateElemGroup(element).Cmds.push_back(&c);
    }
    if (FClient)
        c.LinkedNode = FClient->CreateLinkedDataNode(c);
    return &c;
}

TPaintCmd* TPaintCmdStorage::AddToolCmd(const TPaintCmd& cmd)
{
    TPaintCmd& c = FTools.emplace_back(cmd);
    FToolGroup.Cmds.push_back(&c);
    return &c;
}

TPaintCmdsGroup* TPaintCmdStorage::FindStartIdentGroup(std::uint32_t key)
{
    return FindGroupIn(FStartIdentGroups, key);
}

// AddPaintCmd may already have made the group by indexing, with the default kind and no ident, so
// these fields are filled even for an existing entry. Ordinal becomes the map's size at this call.
TPaintCmdsGroup& TPaintCmdStorage::GetStartIdentGroup(std::uint32_t key,
                                                      Hwinfo_ns::IHWPartInfo* owner)
{
    TPaintCmdsGroup& group = FStartIdentGroups[key];
    group.Kind = pcgViewGroup;
    group.ElemID = TUnitItemIdent(key);
    group.Owner = owner;
    group.Ordinal = static_cast<std::uint32_t>(FStartIdentGroups.size());
    return group;
}

TPaintCmdsGroup* TPaintCmdStorage::FindElemGroup(std::uint32_t key)
{
    return FindGroupIn(FElemGroups, key);
}

TPaintCmdsGroup& TPaintCmdStorage::FindOrCreateElemGroup(std::uint32_t key)
{
    // An existing group keeps its ident and ordinal. With two groups in the map, a new one gets
    // ordinal 3.
    const auto [entry, made] = FElemGroups.try_emplace(key, pcgElement);
    if (made) {
        entry->second.ElemID = TUnitItemIdent(key);
        entry->second.Ordinal = static_cast<std::uint32_t>(FElemGroups.size());
    }
    return entry->second;
}

TPaintCmdsGroup* TPaintCmdStorage::FindListGroup(std::uint32_t key)
{
    TPaintCmdsGroup* group = FindGroupIn(FListGroups, key);
    // AddPaintCmd creates list groups without an ident, so it is filled in on lookup.
    if (group)
        group->ElemID = TUnitItemIdent(key);
    return group;
}

TPaintCmdsGroup* TPaintCmdStorage::FindEmbedChildGroup(std::uint32_t key)
{
    TPaintCmdsGroup* group = FindGroupIn(FEmbedChildGroups, key);
    if (!group)
        return nullptr;
    group->ElemID = TUnitItemIdent(key);
    group->Kind = pcgEmbedChild;
    return group;
}

// Finds only commands added with registration, as the others are in no element group. The result
// is a reference into the storage or to the empty command, so a miss needs no null check.
const TPaintCmd& TPaintCmdStorage::FindPaintCmd(const TUnitItemIdent& elemID,
                                                std::uint32_t iaType,
                                                const TUnitItemIdent& embedChild,
                                                const TUnitItemIdent& parentIdent)
{
    const TPaintCmdsGroup* group = FindElemGroup(elemID.Word());
    if (!group)
        return EmptyPaintCmd();
    for (const TPaintCmd* cmd : group->Cmds) {
        if (cmd->IAType == iaType && SameUnitItem(cmd->EmbedChild, embedChild)
            && SameUnitItem(cmd->ParentIdent, parentIdent))
            return *cmd;
    }
    return EmptyPaintCmd();
}

TPaintCmdPtrs::iterator TPaintCmdStorage::FindSameElemCmd(TPaintCmdPtrs::iterator from,
                                                          TPaintCmdPtrs::iterator end,
                                                          const TPaintCmd& cmd)
{
    return std::find_if(from, end, [&cmd](const TPaintCmd* other) {
        // Commands without an element would otherwise all match one another.
        return other->ElemID.Word() != 0 && SameUnitItem(other->ElemID, cmd.ElemID)
               && other->IAType == cmd.IAType;
    });
}

void TPaintCmdStorage::ClearPaintCmds()
{
    // The client frees its nodes while every group still points at live commands.
    if (FClient) {
        for (TPaintCmd& cmd : FCmds)
            FClient->FreeLinkedDataNode(cmd, cmd.LinkedNode);
    }
    // Groups go before the commands, so none is left holding a pointer to a destroyed one.
    FListGroups.clear();
    FElemGroups.clear();
    FStartIdentGroups.clear();
    FEmbedChildGroups.clear();
    FParentGroups.clear();
    FUnusedGroup.Cmds.clear();
    FOwnFormatterGroup.Cmds.clear();
    FBlinkGroup.Cmds.clear();
    FCompatibleGroup.Cmds.clear();
    ClearTools();
    FCmds.clear();
}

void TPaintCmdStorage::ClearTools()
{
    FToolGroup.Cmds.clear();
    FTools.clear();
}

// Selectors run in order, so the last one that matches a command decides its slot.
void TPaintCmdStorage::ApplyFormatterSelectors(const TUPFormatterISs& selectors)
{
    // The list must be walked before it is emptied: it is the record of which commands an earlier
    // call changed.
    for (TPaintCmd* cmd : FOwnFormatterGroup.Cmds)
        cmd->ResetFormatterIndex();
    FOwnFormatterGroup.Cmds.clear();
    // A command picked again by a later selector takes its slot but is listed once.
    std::set<const TPaintCmd*> listed;
    for (const TUPFormatterIS& selector : selectors) {
        TPaintCmdsGroup* group = FindElemGroup(selector.ItemIdent.Word());
        if (!group)
            continue;
        for (TPaintCmd* cmd : group->Cmds) {
            // One shared bit is enough: a mask of 0x6 takes a command of kind 0x4 but not one of
            // kind 0x1.
            if ((cmd->IAType & selector.TypeMask) == 0)
                continue;
            cmd->SetFormatterIndex(selector.FormatterIndex);
            if (listed.insert(cmd).second)
                FOwnFormatterGroup.Cmds.push_back(cmd);
        }
    }
}

}  // namespace Qvd_ns
