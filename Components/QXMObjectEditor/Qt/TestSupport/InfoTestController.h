#pragma once

#include <Components/QXMObjectEditor/Core/TestSupport/TestController.h>

namespace Testing {

/// Stands for the program's property-view controller: its one element is its context
/// object, which it keeps selected, and it takes that context from whoever resolves it.
class TInfoTestController : public TTestController
{
public:
    TInfoTestController(Qxm_ctrls::IQXMEC_Container* owner,
                        const Bo_ns::TQXMEditCtrlBaseInit* init,
                        TCallLog* log = nullptr);

    void FillElementList(Bo_ns::TObjectsList* list,
                         Bo_ns::TListObject* parent,
                         std::int32_t level) override;
    /// The context object becomes the selection, as the property view always shows it.
    void DoAfterContextChanged(Qxm_ctrls::TQXMEditControllerBase* remote) override;
};

}  // namespace Testing
