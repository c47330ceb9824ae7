#pragma once

#include "EmbedViewContext.h"

#include <Components/Controls/Graphics/Geometry.h>

#include <cstdint>

namespace Bo_ns {
class IBlockObject;
}  // namespace Bo_ns

namespace Hwinfo_ns {
class IHWPartInfo;
class IHWPartView;
}  // namespace Hwinfo_ns

namespace Qvd_ns {

class IIOUnit;
class TPaintCmd;

// The flags of a view notification.
constexpr std::uint32_t pvnBegin = 0x1;
constexpr std::uint32_t pvnEnd = 0x4;

/// What a writer of a unit's hardware view is told by PersistHWView. The embedding record
/// holds the key, encoder and display offsets and the strip of an embedded view; it is null
/// for the outermost view.
class TPaintCmdPersistProvIntf
{
public:
    virtual ~TPaintCmdPersistProvIntf() = default;

    /// Each command the painter would draw, before the walk reports any: false leaves it out.
    virtual bool AttachCommand(const TPaintCmd& cmd) = 0;
    virtual void Notify() = 0;
    /// Once with everything null and pvnBegin before the walk and once with pvnEnd after it;
    /// for each view pvnBegin before its commands and pvnEnd after the views embedded in it,
    /// which follow its own commands.
    virtual void VisitView(Hwinfo_ns::IHWPartView* view,
                           Hwinfo_ns::IHWPartInfo* part,
                           IIOUnit* unit,
                           const TEmbedOffsets* record,
                           std::uint32_t flags,
                           const Controls::TPoint& position) = 0;
    /// One command of the view, placed in the drawing.
    virtual void VisitCommand(Hwinfo_ns::IHWPartView* view,
                              IIOUnit* unit,
                              const TPaintCmd& cmd,
                              const TEmbedOffsets* record,
                              std::uint32_t reserved) = 0;
};

/// Walks the commands of the unit's view of the type, and of every view embedded in it, as
/// the painter builds them to draw, and reports them to the receiver view by view, nested.
/// A unit without part or database gives only the walk's begin and end.
void PersistHWView(Bo_ns::IBlockObject* unit,
                   std::uint32_t viewType,
                   TPaintCmdPersistProvIntf* receiver);

}  // namespace Qvd_ns
