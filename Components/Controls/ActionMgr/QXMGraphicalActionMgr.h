#pragma once

#include <Components/Controls/Graphics/Geometry.h>
#include <QXMUtil/Sync/SyncObject.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace Qxmgraphicalactionmgr {

using TQXMAction = std::function<void(std::int32_t arg1, std::int32_t arg2)>;

/// The cursor value that stands for the screen's current cursor.
constexpr std::int16_t CurrentCursor = -1;

/// One hit region of a drawn frame. All four edges of the rectangle belong to it.
struct TQXMActionDef
{
    Controls::TRect Rect;
    TQXMAction Action;
    std::int32_t Arg1 = 0;
    std::int32_t Arg2 = 0;
    std::int32_t ActionId = 0;
    std::int16_t Cursor = 0;
    std::int32_t Reserved = 0;

    bool Contains(std::int32_t x, std::int32_t y) const
    {
        return Rect.Left <= x && x <= Rect.Right && Rect.Top <= y && y <= Rect.Bottom;
    }
};

class IQXMActionMgr
{
public:
    virtual ~IQXMActionMgr() = default;

    virtual void Clear() = 0;
    virtual void AddAction(std::int32_t arg1,
                           std::int32_t arg2,
                           const Controls::TRect& rect,
                           TQXMAction action,
                           std::int32_t actionId,
                           std::int16_t cursor) = 0;
    /// Runs the action of the first region with the id under the point; false when none.
    virtual bool ExecuteAction(std::int32_t x, std::int32_t y, std::int32_t actionId) = 0;
    /// The cursor of the first region under the point whatever its id; 0 when none.
    virtual std::int16_t GetCursor(std::int32_t x, std::int32_t y) = 0;
    virtual bool
    FindAction(std::int32_t x, std::int32_t y, TQXMActionDef& found, std::int32_t actionId) = 0;
};

/// The hit regions of an owner-drawn control. Regions are filled on the render thread and
/// used on the main thread, so every call holds the manager's lock; an action runs outside
/// it, on a copy of its region, so it may clear and refill the regions.
class TQXMActionMgr : public IQXMActionMgr
{
public:
    void Clear() override;
    void AddAction(std::int32_t arg1,
                   std::int32_t arg2,
                   const Controls::TRect& rect,
                   TQXMAction action,
                   std::int32_t actionId,
                   std::int16_t cursor) override;
    bool ExecuteAction(std::int32_t x, std::int32_t y, std::int32_t actionId) override;
    std::int16_t GetCursor(std::int32_t x, std::int32_t y) override;
    bool FindAction(std::int32_t x,
                    std::int32_t y,
                    TQXMActionDef& found,
                    std::int32_t actionId) override;

private:
    Qxmutil_ns::TQXMSyncObject FLock;
    std::vector<TQXMActionDef> FDefs;
};

}  // namespace Qxmgraphicalactionmgr
