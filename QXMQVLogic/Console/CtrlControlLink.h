#pragma once

#include <QXMQVLogic/Base/EditControllerElementList.h>

#include <cstdint>

namespace Qvlogic_ns {

/// The text of a row that is none of the controller's elements: its own text in column 1
/// while it is selected, nothing otherwise.
Platform::UString ForeignRowText(Qxm_ctrls::TQXMEditControllerBase& controller,
                                 Bo_ns::IQXMEditObject* object,
                                 std::int32_t column);

/// The edit controller of the control links of a device's logic container, limited by the
/// container's "RESOURCE.MAX_CONTROL_LINKS"; the frame hands in the link vector as context.
/// Add at the limit says so and adds nothing.
class TEditControllerControlLink : public TEditControllerElementList
{
public:
    static constexpr std::uint32_t ControllerTypeID = ECID_EditControllerControlLink;

    TEditControllerControlLink(Qxm_ctrls::IQXMEC_Container* owner,
                               const Bo_ns::TQXMEditCtrlBaseInit* init);

    const char* GetQualifiedClassName() const override
    {
        return "Qvlogic_ns::TEditControllerControlLink";
    }

    Platform::UString GetElementText(Bo_ns::IQXMEditObject* object,
                                     std::int32_t column,
                                     std::int32_t& index) override;

protected:
    TActionHandler GetAddHandler() override;

private:
    void OnAdd();
};

}  // namespace Qvlogic_ns
