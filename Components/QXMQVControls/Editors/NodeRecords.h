#pragma once

#include <Components/QXMObjectEditor/Qt/Visualizers/VSTNodeData.h>

#include <memory>

namespace Qxm_ctrls {

/// Ends the records a list still holds and lets go of them. An editor goes before its list,
/// which the panel frees later, so the list's own freeing would come too late for them.
template <class T>
void FreeNodeRecords(std::unique_ptr<TVSTNodeDataHlpr<T>>& nodeData)
{
    if (nodeData)
        nodeData->ForEachRecord([](Virtualtrees::PVirtualNode, T& record) { record.~T(); });
    nodeData.reset();
}

}  // namespace Qxm_ctrls
