#pragma once

#include "UPCmdFormatters.h"
#include "UPPaintCmd.h"

#include <Components/Controls/Graphics/Geometry.h>
#include <Platform/Base/Guid.h>
#include <QXMQVData/Io/UnitItemIdent.h>

#include <cstdint>
#include <deque>
#include <list>
#include <map>
#include <set>
#include <vector>

namespace Hwinfo_ns {
class IHWPartInfo;
}  // namespace Hwinfo_ns

namespace Qvd_ns {

class TQxmUPDataNode;
struct TUPCellAction;

// The painter's containers; no logic lives in them.
using TPaintCmds = std::list<TPaintCmd>;
using TPaintCmdPtrs = std::list<TPaintCmd*>;
using TPaintCmdPtrSet = std::set<const TPaintCmd*>;
using TUPDataNodesQueu = std::deque<TQxmUPDataNode>;
using TUPDataNodesPtrQueu = std::deque<TQxmUPDataNode*>;
using TUPCellActions = std::vector<TUPCellAction>;

// Kinds of groups.
constexpr std::int32_t pcgViewGroup = 1;
constexpr std::int32_t pcgTools = 2;
constexpr std::int32_t pcgIndexed = 4;
constexpr std::int32_t pcgEmbedChild = 8;
constexpr std::int32_t pcgUnused = 16;
constexpr std::int32_t pcgOwnFormatter = 32;
constexpr std::int32_t pcgElement = 64;
constexpr std::int32_t pcgCompatible = 128;
constexpr std::int32_t pcgBlinking = 256;

/// Pointers to commands of a storage with the identity they are filed under; the group owns
/// none of them. Copies copy the pointers.
struct TPaintCmdsGroup
{
    explicit TPaintCmdsGroup(std::int32_t kind = pcgIndexed)
        : Kind(kind)
    {}

    /// Cmds are in draw order; set by the first paint of the group.
    bool Sorted = false;
    std::int32_t Kind;
    TPaintCmdPtrs Cmds;
    TUnitItemIdent ElemID;
    /// For the shown unit's view group: the part whose view it lists. Not owned.
    Hwinfo_ns::IHWPartInfo* Owner = nullptr;
    Controls::TRect Bounds;
    /// The element idents of filed commands other than the group's key.
    std::set<std::uint32_t> MemberIdents;
    /// The number of groups in the map just after a find-or-create made this one.
    std::uint32_t Ordinal = 0;
};

/// Groups by the packed unit-item word (unit high, item low), so in unit, then item order;
/// indexing a missing key makes a group of kind 4.
using TPaintCmdGroupMap = std::map<std::uint32_t, TPaintCmdsGroup>;

/// The painter as its commands' storage tells it: data nodes are made and freed with the
/// commands.
class IQXMUnitPainterCmdsClient
{
public:
    /// {C1B3DC9E-5633-4973-8A46-FAB698BF5DBD}
    static constexpr Platform::TGUID InterfaceID{
        0xC1B3DC9E, 0x5633, 0x4973, {0x8A, 0x46, 0xFA, 0xB6, 0x98, 0xBF, 0x5D, 0xBD}};

    virtual ~IQXMUnitPainterCmdsClient() = default;

    virtual void OnCmdsClientAttach() = 0;
    virtual void OnCmdsClientDetach() = 0;
    virtual void BeginDataNodes() = 0;
    virtual void ClearDataNodes() = 0;
    virtual void EndDataNodes() = 0;
    /// The index of the data node made for the command just stored, or -1 for none.
    virtual std::int32_t CreateLinkedDataNode(TPaintCmd& cmd) = 0;
    /// The command is about to go with its node (-1: it has none).
    virtual void FreeLinkedDataNode(TPaintCmd& cmd, std::int32_t node) = 0;
};

/// Every paint command of the shown unit by value, and the groups that find them again: by
/// the builder's group key, by start ident, by element, by embedded child and by parent
/// port, and the state groups of the commands whose state the painter set. Pointers to the
/// commands stay valid until the commands are cleared.
class TPaintCmdStorage
{
public:
    TPaintCmdStorage();
    ~TPaintCmdStorage();
    TPaintCmdStorage(const TPaintCmdStorage&) = delete;
    TPaintCmdStorage& operator=(const TPaintCmdStorage&) = delete;

    /// Not owned; null for none.
    void SetCmdsClient(IQXMUnitPainterCmdsClient* client) { FClient = client; }
    IQXMUnitPainterCmdsClient* GetCmdsClient() const { return FClient; }

    /// Files a copy of the command under the group key and its idents (with registration also
    /// by element, embedded child and parent); the stored copy.
    TPaintCmd* AddPaintCmd(std::uint32_t groupKey, const TPaintCmd& cmd, bool registerCmd);
    TPaintCmd* AddToolCmd(const TPaintCmd& cmd);
    TPaintCmdsGroup* FindStartIdentGroup(std::uint32_t key);
    /// Made when missing; kind, ident, owner and ordinal are set in every case.
    TPaintCmdsGroup& GetStartIdentGroup(std::uint32_t key, Hwinfo_ns::IHWPartInfo* owner);
    TPaintCmdsGroup* FindElemGroup(std::uint32_t key);
    TPaintCmdsGroup& FindOrCreateElemGroup(std::uint32_t key);
    TPaintCmdsGroup* FindListGroup(std::uint32_t key);
    TPaintCmdsGroup* FindEmbedChildGroup(std::uint32_t key);
    /// The first command of the element's group with the kind and both idents; the empty
    /// command when there is none.
    const TPaintCmd& FindPaintCmd(const TUnitItemIdent& elemID,
                                  std::uint32_t iaType,
                                  const TUnitItemIdent& embedChild,
                                  const TUnitItemIdent& parentIdent);
    /// From the position on, the first command with the command's (non-empty) element and
    /// interaction kind; the list's end when there is none.
    static TPaintCmdPtrs::iterator FindSameElemCmd(TPaintCmdPtrs::iterator from,
                                                   TPaintCmdPtrs::iterator end,
                                                   const TPaintCmd& cmd);
    /// Tells the client of every command going, empties every group, then destroys the
    /// commands.
    void ClearPaintCmds();
    void ClearTools();
    /// Takes the own formatters off the commands that have one from a selector, then gives
    /// each selector's slot to the commands of its element whose kind is in its mask.
    void ApplyFormatterSelectors(const TUPFormatterISs& selectors);

    const TPaintCmds& GetPaintCmds() const { return FCmds; }
    const TPaintCmds& GetToolCmds() const { return FTools; }
    TPaintCmdGroupMap& GetListGroups() { return FListGroups; }
    TPaintCmdGroupMap& GetStartIdentGroups() { return FStartIdentGroups; }
    TPaintCmdGroupMap& GetElemGroups() { return FElemGroups; }
    TPaintCmdGroupMap& GetEmbedChildGroups() { return FEmbedChildGroups; }
    TPaintCmdGroupMap& GetParentGroups() { return FParentGroups; }
    TPaintCmdsGroup& GetToolGroup() { return FToolGroup; }
    TPaintCmdsGroup& GetOwnFormatterGroup() { return FOwnFormatterGroup; }
    TPaintCmdsGroup& GetCompatibleGroup() { return FCompatibleGroup; }
    TPaintCmdsGroup& GetBlinkGroup() { return FBlinkGroup; }

private:
    TPaintCmds FCmds;
    TPaintCmds FTools;
    TPaintCmdGroupMap FListGroups;
    TPaintCmdGroupMap FStartIdentGroups;
    TPaintCmdGroupMap FElemGroups;
    TPaintCmdGroupMap FEmbedChildGroups;
    TPaintCmdGroupMap FParentGroups;
    TPaintCmdsGroup FToolGroup{pcgTools};
    TPaintCmdsGroup FUnusedGroup{pcgUnused};
    TPaintCmdsGroup FOwnFormatterGroup{pcgOwnFormatter};
    TPaintCmdsGroup FCompatibleGroup{pcgCompatible};
    TPaintCmdsGroup FBlinkGroup{pcgBlinking};
    IQXMUnitPainterCmdsClient* FClient = nullptr;
};

}  // namespace Qvd_ns
