/*
 * Reports a unit's hardware view to a receiver as nested views, each with its commands first and
 * its embedded views after them. A collector listens while the painter enumerates the commands and
 * builds a tree, with a stack of open views deciding where each command and view belongs. Once the
 * enumeration is over, the tree is walked depth first, so the receiver's visits all come after its
 * AttachCommand decisions.
 */
#include "PaintCmdPersist.h"

#include "UPPaintCmd.h"
#include "UnitPainter.h"

#include <memory>
#include <vector>

namespace Qvd_ns {

namespace {

// One view of the tree. Commands, record and position are copies, since they are reported only
// after the enumeration has ended; the view, part and unit stay borrowed pointers.
struct TPersistedView
{
    Hwinfo_ns::IHWPartView* View = nullptr;
    Hwinfo_ns::IHWPartInfo* Part = nullptr;
    IIOUnit* Unit = nullptr;
    bool HasRecord = false;
    TEmbedOffsets Record;
    Controls::TPoint Position;
    std::vector<TPaintCmd> Cmds;
    std::vector<std::unique_ptr<TPersistedView>> Embedded;
};

// The painter expands an embedded view where its embedding command stands among the view's
// commands; the receiver gets it after them. So the walk is kept as a tree first.
class TPersistCollector : public IUPCmdListListener
{
public:
    explicit TPersistCollector(TPaintCmdPersistProvIntf& receiver)
        : FReceiver(receiver)
    {}

    void CmdListNotify(std::int32_t code, const TPaintCmd* cmd, Hwinfo_ns::IHWPartView*) override
    {
        // Commands go to the innermost open view, so one that arrives outside a begin and end pair
        // has no place and is dropped.
        if (code != uplCmdAdded || cmd == nullptr || FOpen.empty())
            return;
        if (FReceiver.AttachCommand(*cmd))
            FOpen.back()->Cmds.push_back(*cmd);
    }

    void ViewNotify(std::int32_t code,
                    Hwinfo_ns::IHWPartView* view,
                    Hwinfo_ns::IHWPartInfo* part,
                    IIOUnit* unit,
                    const TEmbedOffsets* offsets,
                    const Controls::TPoint& position) override
    {
        if (code == uplEnd) {
            if (!FOpen.empty())
                FOpen.pop_back();
            return;
        }
        if (code != uplBegin)
            return;
        auto node = std::make_unique<TPersistedView>();
        node->View = view;
        node->Part = part;
        node->Unit = unit;
        node->HasRecord = offsets != nullptr;
        if (offsets)
            node->Record = *offsets;
        node->Position = position;
        // The raw pointer is taken before the move. It stays good while the vectors grow, because
        // they move the unique_ptr and not the node.
        TPersistedView* placed = node.get();
        if (FOpen.empty())
            FRoots.push_back(std::move(node));
        else
            FOpen.back()->Embedded.push_back(std::move(node));
        FOpen.push_back(placed);
    }

    void Report()
    {
        for (const auto& root : FRoots)
            Report(*root);
    }

private:
    // If view A has command 1, embedded view B with command 2, then command 3, the receiver sees
    // begin A, 1, 3, begin B, 2, end B, end A.
    void Report(const TPersistedView& node)
    {
        const TEmbedOffsets* record = node.HasRecord ? &node.Record : nullptr;
        FReceiver.VisitView(node.View, node.Part, node.Unit, record, pvnBegin, node.Position);
        for (const TPaintCmd& cmd : node.Cmds)
            FReceiver.VisitCommand(node.View, node.Unit, cmd, record, 0);
        for (const auto& embedded : node.Embedded)
            Report(*embedded);
        FReceiver.VisitView(node.View, node.Part, node.Unit, record, pvnEnd, node.Position);
    }

    TPaintCmdPersistProvIntf& FReceiver;
    std::vector<std::unique_ptr<TPersistedView>> FRoots;
    std::vector<TPersistedView*> FOpen;
};

}  // namespace

void PersistHWView(Bo_ns::IBlockObject* unit,
                   std::uint32_t viewType,
                   TPaintCmdPersistProvIntf* receiver)
{
    if (!receiver)
        return;
    receiver->VisitView(nullptr, nullptr, nullptr, nullptr, pvnBegin, {0, 0});
    TPersistCollector collector(*receiver);
    TQXMUnitPainter::EnumUnitPaintCmds(unit, viewType, &collector);
    collector.Report();
    receiver->VisitView(nullptr, nullptr, nullptr, nullptr, pvnEnd, {0, 0});
}

}  // namespace Qvd_ns
