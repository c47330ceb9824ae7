#pragma once

#include <QXMQVLogic/Base/EditControllerElementList.h>

#include <cstdint>

namespace Qvlogic_ns {

/// The edit controller of the selector source lists of a device's audio system, within
/// "RESOURCE.MAX_SEL_SOURCE_LISTS", with each list's number of entries. Its selection is the
/// master of the item list.
class TEditControllerSelSrcList : public TEditControllerElementList
{
public:
    static constexpr std::uint32_t ControllerTypeID = ECID_EditControllerSelSrcList;

    TEditControllerSelSrcList(Qxm_ctrls::IQXMEC_Container* owner,
                              const Bo_ns::TQXMEditCtrlBaseInit* init);
    ~TEditControllerSelSrcList() override;

    const char* GetQualifiedClassName() const override
    {
        return "Qvlogic_ns::TEditControllerSelSrcList";
    }

    bool IsActionEnabled(Qxm_ctrls::TQXMEditControllerAction& actionID,
                         Qxm_ctrls::TQXMEditCtrlDragObject* params) override;
    Platform::UString GetElementText(Bo_ns::IQXMEditObject* object,
                                     std::int32_t column,
                                     std::int32_t& index) override;

    /// Adds one list below the limit; at the limit the message and nothing added.
    void AddList();

protected:
    TActionHandler GetAddHandler() override;
};

}  // namespace Qvlogic_ns
