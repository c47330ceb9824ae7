#pragma once

#include <Components/QXMObjectEditor/Core/Controller/ActionSet.h>
#include <Components/QXMObjectEditor/Core/Controller/IndexSet.h>

#include <cstdint>

namespace Bo_ns {
class TUID;
}

namespace Qxm_ctrls {

class TQXMEditControllerBase;

/// Selects for a controller after its elements or its context changed, and remembers per
/// context which elements were selected.
class IAutoSelectBase
{
public:
    virtual ~IAutoSelectBase() = default;

    /// Selects after a change: indices are the elements the action touched, or null.
    virtual void PerformSelect(TQXMEditControllerBase* controller,
                               const TECIndexSet* indices,
                               TQXMEditControllerAction& actionID) = 0;
    /// The first index from start by step, within min (inclusive) and end (exclusive), whose
    /// element exists at the top level and may be selected; -1 when the walk leaves the range.
    virtual std::int32_t FindSelectableIndex(TQXMEditControllerBase* controller,
                                             std::int32_t start,
                                             std::int32_t min,
                                             std::int32_t end,
                                             std::int32_t step) = 0;
    virtual void SaveSelectionInfos(TQXMEditControllerBase* controller) = 0;
    virtual bool GetSelectionInfos(TQXMEditControllerBase* controller, TECIndexSet& indices) = 0;
    virtual void ClearSelectionInfos() = 0;
    virtual bool GetSelectionInfosOfUID(const Bo_ns::TUID& uid, TECIndexSet& indices) = 0;
};

}  // namespace Qxm_ctrls
