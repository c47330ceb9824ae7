#pragma once

#include <Components/QXMObjectEditor/Core/Controller/AutoSelectIntf.h>

#include <cstdint>
#include <memory>

namespace Qxm_ctrls {

struct TAutoSelectFirstData;

/// The auto-selector every controller gets unless it is given another: after an add the new
/// element, after a remove the element now at the removed place (or the nearest selectable
/// one), after a context change or a wake-up what the user had selected in that context, else
/// the first selectable element. The saved selections are kept per context, keyed by the hash
/// of the context's UID.
class TAutoSelectFirst : public IAutoSelectBase
{
public:
    TAutoSelectFirst();
    TAutoSelectFirst(const TAutoSelectFirst&) = delete;
    TAutoSelectFirst& operator=(const TAutoSelectFirst&) = delete;

    /// Only in cmEdit, cmRestore and cmWakeUp, and only while nothing is selected.
    void PerformSelect(TQXMEditControllerBase* controller,
                       const TECIndexSet* indices,
                       TQXMEditControllerAction& actionID) override;
    std::int32_t FindSelectableIndex(TQXMEditControllerBase* controller,
                                     std::int32_t start,
                                     std::int32_t min,
                                     std::int32_t end,
                                     std::int32_t step) override;
    /// An empty selection removes the context's entry.
    void SaveSelectionInfos(TQXMEditControllerBase* controller) override;
    bool GetSelectionInfos(TQXMEditControllerBase* controller, TECIndexSet& indices) override;
    void ClearSelectionInfos() override;
    bool GetSelectionInfosOfUID(const Bo_ns::TUID& uid, TECIndexSet& indices) override;

    ~TAutoSelectFirst() override;

private:
    std::unique_ptr<TAutoSelectFirstData> FData;
};

}  // namespace Qxm_ctrls
