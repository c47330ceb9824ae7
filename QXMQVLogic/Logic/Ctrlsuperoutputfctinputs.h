#pragma once

#include <QXMQVLogic/Base/EditControllerElementList.h>

#include <cstdint>

namespace Bo_ns {
class IBlockObject;
}  // namespace Bo_ns

namespace Qvlogic_ns {

/// The edit controller of the inputs of the one super output function its master has
/// selected, limited by the function's "RESOURCE.MAX_SOF_INPUTS_COUNT" without a message.
class TEditControllerSOFInput : public TEditControllerElementList
{
public:
    static constexpr std::uint32_t ControllerTypeID = ECID_EditControllerSOFInput;

    TEditControllerSOFInput(Qxm_ctrls::IQXMEC_Container* owner,
                            const Bo_ns::TQXMEditCtrlBaseInit* init);

    const char* GetQualifiedClassName() const override
    {
        return "Qvlogic_ns::TEditControllerSOFInput";
    }

    /// "Input <id + 1>" in the one column.
    Platform::UString GetElementText(Bo_ns::IQXMEditObject* object,
                                     std::int32_t column,
                                     std::int32_t& index) override;
    /// The inputs of the master's one selected super output function; none otherwise.
    bool GetContextFromECSelect(Qxm_ctrls::TQXMEditControllerBase* remote,
                                Bo_ns::IBlockObject*& context) override;

    /// An input or a conditional source: the input it belongs to.
    static bool ResolveElementObject(Bo_ns::IBlockObject*& object);
};

}  // namespace Qvlogic_ns
