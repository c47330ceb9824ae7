#pragma once

#include <Components/Controls/Graphics/Geometry.h>
#include <Platform/Text/UString.h>
#include <QXMQVData/Io/UnitItemIdent.h>

#include <cstdint>
#include <unordered_map>

namespace Bo_ns {
class IHWInfoDB;
}  // namespace Bo_ns

namespace Hwinfo_ns {
class IHWPartCombi;
class IHWPartInfo;
class IHWPartView;
}  // namespace Hwinfo_ns

namespace Qxmutil_ns {
class IQXMSyncObject;
}  // namespace Qxmutil_ns

namespace Qvd_ns {

class IIOUnit;
class TPaintCmd;
class TPaintCmdStorage;
struct TEmbedOffsets;

// What a command-list listener is told while a view's commands are built.
constexpr std::int32_t uplBegin = 1;
constexpr std::int32_t uplCmdAdding = 2;
constexpr std::int32_t uplCmdAdded = 3;
constexpr std::int32_t uplEnd = 4;

/// Watches the commands a view adds: begin, each command before and after it is stored, end.
class IUPCmdListListener
{
public:
    virtual ~IUPCmdListListener() = default;
    /// cmd is null for begin and end; view is null where the command has none.
    virtual void
    CmdListNotify(std::int32_t code, const TPaintCmd* cmd, Hwinfo_ns::IHWPartView* view) = 0;
    /// A view's expansion begins (uplBegin, before its commands) or ends (uplEnd, after its
    /// commands and the views embedded in it): the unit drawn (null for a bare part), its part,
    /// the embedding's offsets (null for the outermost view) and the view's place in the
    /// drawing.
    virtual void ViewNotify(std::int32_t /*code*/,
                            Hwinfo_ns::IHWPartView* /*view*/,
                            Hwinfo_ns::IHWPartInfo* /*part*/,
                            IIOUnit* /*unit*/,
                            const TEmbedOffsets* /*offsets*/,
                            const Controls::TPoint& /*position*/)
    {}
};

/// Where an embedded unit's items start within the embedding unit, and its strip: the index of
/// its place among the embedding part's sub-parts.
struct TEmbedOffsets
{
    std::uint32_t KeyOffset = 0;
    std::uint32_t EncoderOffset = 0;
    std::uint32_t DisplayOffset = 0;
    std::uint32_t ItemOffset = 0;
};

/// A part's sub-units, found by the item their combination links to. Made once per view:
/// asking the database per embedding command would walk every sub-unit each time.
struct TEmbedSubUnits
{
    std::uint32_t Count = 0;
    std::unordered_map<std::uint32_t, Hwinfo_ns::IHWPartCombi*> ByPort;
};

/// The state of one rebuild of the painter's lists, shared by the nested view expansions.
struct TEmbedViewContext
{
    /// Not owned.
    TPaintCmdStorage* Storage = nullptr;
    /// Not owned; null while the painter has no database.
    Bo_ns::IHWInfoDB* HWInfoDB = nullptr;
    std::uint32_t ViewType = 0;
    Platform::UString IFTypeFilter;
    /// The painter's; not owned.
    Qxmutil_ns::IQXMSyncObject* Lock = nullptr;
    /// The unit and part the rebuild started from; not owned.
    IIOUnit* Unit = nullptr;
    Hwinfo_ns::IHWPartInfo* Part = nullptr;
    /// The group key every command is stored under.
    TUnitItemIdent Ident;
    /// While the view of a unit mounted at a port is expanded: that unit (item 0). Its
    /// commands, keys, displays and encoders are its own, not the embedding unit's; empty
    /// otherwise.
    TUnitItemIdent Mounted;
    std::uint32_t EmbedWord = 0;
    /// The draw order of the last stored command.
    std::uint32_t Counter = 0;
    /// Not owned; null for none.
    IUPCmdListListener* Listener = nullptr;
    double Scale = 1.0;
    /// How deep the expansion is nested now, and whether running out of depth was logged in
    /// this rebuild: a database whose parts embed each other must not recurse forever.
    std::uint32_t Depth = 0;
    bool DepthReported = false;

    /// The unit whose items the commands being stored are.
    const TUnitItemIdent& OwnerIdent() const { return Mounted.Word() != 0 ? Mounted : Ident; }
};

}  // namespace Qvd_ns
