#pragma once

#include <QXMQVLogic/Base/EditControllerElementList.h>

#include <cstdint>

namespace Qvlogic_ns {

/// The edit controller of the source conditions of one control link, limited by the link's
/// "RESOURCE.MAX_CONTROL_LINK_CONDITIONS"; it follows the control link controller's
/// selection, and the frame hands in the selected link's condition vector as context. The
/// columns show each condition's trigger, remote address and remote module; a row below the
/// conditions takes the drop of a new one.
class TEditControllerControlLinkCondition : public TEditControllerElementList
{
public:
    static constexpr std::uint32_t ControllerTypeID = ECID_EditControllerControlLinkCondition;
    TEditControllerControlLinkCondition(Qxm_ctrls::IQXMEC_Container* owner,
                                        const Bo_ns::TQXMEditCtrlBaseInit* init);

    const char* GetQualifiedClassName() const override
    {
        return "Qvlogic_ns::TEditControllerControlLinkCondition";
    }

    Platform::UString GetCaption() override;
    Platform::UString GetElementText(Bo_ns::IQXMEditObject* object,
                                     std::int32_t column,
                                     std::int32_t& index) override;
    void InitOptions() override;

    /// The property a column shows; empty for a column without one.
    static Platform::UString GetDropPropertyName(std::int32_t column);

protected:
    TActionHandler GetAddHandler() override;

private:
    void OnAdd();
};

}  // namespace Qvlogic_ns
