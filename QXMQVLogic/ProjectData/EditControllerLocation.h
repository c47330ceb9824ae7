#pragma once

#include <QXMQVLogic/Base/EditControllerQVBOBase.h>
#include <QXMQVLogic/Factory/ControllerIds.h>

#include <cstdint>

namespace Qvlogic_ns {

/// The project's locations in the location frame: added (at most MaxLocations), removed and
/// reordered by the framework's element actions. The frame hands in the context, the active
/// project's location vector.
class TEditControllerLocation : public TEditControllerQVBOBase
{
public:
    static constexpr std::uint32_t ControllerTypeID = ECID_EditControllerLocation;
    static constexpr std::uint32_t MaxLocations = 200;

    TEditControllerLocation(Qxm_ctrls::IQXMEC_Container* owner,
                            const Bo_ns::TQXMEditCtrlBaseInit* init);
    ~TEditControllerLocation() override;

    const char* GetQualifiedClassName() const override
    {
        return "Qvlogic_ns::TEditControllerLocation";
    }

    /// "Location Manager".
    Platform::UString GetCaption() override;
    /// "Location".
    Platform::UString GetElementTypeName() override;
    bool IsActionEnabled(Qxm_ctrls::TQXMEditControllerAction& actionID,
                         Qxm_ctrls::TQXMEditCtrlDragObject* params) override;
    /// Column 0 the 1-based position, column 1 the label.
    Platform::UString GetElementText(Bo_ns::IQXMEditObject* object,
                                     std::int32_t column,
                                     std::int32_t& index) override;
    void InitActions() override;
    std::uint32_t GetControllerTypeID() const override;
};

}  // namespace Qvlogic_ns
