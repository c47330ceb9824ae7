/*
 * Keeps hit rectangles in the order they were added and answers, for a point, which action to run
 * or which cursor to show. A drawing pass is expected to call Clear and then AddAction per region;
 * lookups scan from the front, so where regions overlap the one added first wins, not the one
 * drawn last.
 */
#include <Components/Controls/ActionMgr/QXMGraphicalActionMgr.h>
#include <Platform/Ui/Cursor.h>
#include <QXMUtil/Sync/AutoLock.h>

#include <utility>

namespace Qxmgraphicalactionmgr {

using Qxmutil_ns::TBAutoLock;

void TQXMActionMgr::Clear()
{
    TBAutoLock lock(&FLock, true, "TQXMActionMgr::Clear");
    FDefs.clear();
}

void TQXMActionMgr::AddAction(std::int32_t arg1,
                              std::int32_t arg2,
                              const Controls::TRect& rect,
                              TQXMAction action,
                              std::int32_t actionId,
                              std::int16_t cursor)
{
    TBAutoLock lock(&FLock, true, "TQXMActionMgr::AddAction");
    TQXMActionDef def;
    def.Rect = rect;
    def.Action = std::move(action);
    def.Arg1 = arg1;
    def.Arg2 = arg2;
    def.ActionId = actionId;
    def.Cursor = cursor;
    FDefs.push_back(std::move(def));
}

// FindAction copies the region out and drops its lock on return, so the callback runs unlocked. A
// region with an empty action still counts as a hit and gives true.
bool TQXMActionMgr::ExecuteAction(std::int32_t x, std::int32_t y, std::int32_t actionId)
{
    TQXMActionDef found;
    if (!FindAction(x, y, found, actionId))
        return false;
    if (found.Action)
        found.Action(found.Arg1, found.Arg2);
    return true;
}

std::int16_t TQXMActionMgr::GetCursor(std::int32_t x, std::int32_t y)
{
    TBAutoLock lock(&FLock, false, "TQXMActionMgr::GetCursor");
    // Ids are ignored here, so the cursor may come from another region than the one ExecuteAction
    // picks.
    for (const TQXMActionDef& def : FDefs) {
        if (!def.Contains(x, y))
            continue;
        if (def.Cursor == CurrentCursor)
            return static_cast<std::int16_t>(Platform::Ui::GetOverrideCursor());
        return def.Cursor;
    }
    return 0;
}

bool TQXMActionMgr::FindAction(std::int32_t x,
                               std::int32_t y,
                               TQXMActionDef& found,
                               std::int32_t actionId)
{
    TBAutoLock lock(&FLock, false, "TQXMActionMgr::FindAction");
    for (const TQXMActionDef& def : FDefs) {
        if (def.ActionId == actionId && def.Contains(x, y)) {
            found = def;
            return true;
        }
    }
    return false;
}

}  // namespace Qxmgraphicalactionmgr
