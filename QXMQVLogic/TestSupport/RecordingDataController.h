#pragma once

// A data controller that logs every action it is asked to run, with the parameters the
// product editors name, so that editor tests see what was asked without depending on what a
// real controller does with it. Property changes still run, so written values can be read.

#include <QXMQVLogic/Base/EditControllerQVBOBase.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Bo_ns {
class IQXMEditObject;
}

namespace Testing {

struct TRecordedAction
{
    std::int32_t ID = 0;
    /// "PropertyName" of a change, empty for other actions.
    std::string PropertyName;
    std::optional<std::int32_t> Index;
    std::optional<std::int32_t> NewPrioOffset;
    /// The object a "NewLogicIDRef" list element carries; null without one.
    Bo_ns::IQXMEditObject* NewLogic = nullptr;
    /// The text of a "PropertyValue" of a change (the value's text where it has one).
    std::string ValueText;
};

class TRecordingDataController : public Qvlogic_ns::TEditControllerQVBOBase
{
public:
    TRecordingDataController(Qxm_ctrls::IQXMEC_Container* owner = nullptr)
        : TEditControllerQVBOBase(owner, nullptr)
    {}

    bool PerformAction(Qxm_ctrls::TQXMEditControllerAction actionID,
                       Qxm_ctrls::TQXMEditCtrlDragObject* params) override;

    /// The ids of the recorded actions in order.
    std::vector<std::int32_t> IDs() const;
    /// The property names of the recorded changes in order.
    std::vector<std::string> Written() const;

    std::vector<TRecordedAction> Actions;
    /// What the actions other than property changes answer.
    bool Answer = true;
};

}  // namespace Testing
