#pragma once

#include <QXMQVLogic/Base/EditControllerQVBOBase.h>

#include <cstdint>

namespace Bo_ns {
class IBOBaseVector;
}  // namespace Bo_ns

namespace Qvd_ns {
class IAudio;
}  // namespace Qvd_ns

namespace Qvlogic_ns {

/// The edit controller of the mute logics of a device's audio system, whose vector the frame
/// hands in. Mute logics are never added or removed, only renamed.
class TEditControllerMuteLogic : public TEditControllerQVBOBase
{
public:
    static constexpr std::uint32_t ControllerTypeID = ECID_EditControllerMuteLogic;

    using TEditControllerQVBOBase::TEditControllerQVBOBase;

    const char* GetQualifiedClassName() const override
    {
        return "Qvlogic_ns::TEditControllerMuteLogic";
    }

    Platform::UString GetElementTypeName() override;
    Platform::UString GetElementText(Bo_ns::IQXMEditObject* object,
                                     std::int32_t column,
                                     std::int32_t& index) override;
    bool InitContext(Qxm_ctrls::TQXMEditControllerBase* remote) override;
    std::uint32_t GetControllerTypeID() const override;

    Bo_ns::IBOBaseVector* GetVector() const { return FVector; }
    Qvd_ns::IAudio* GetAudio() const { return FAudio; }

private:
    Bo_ns::IBOBaseVector* FVector = nullptr;
    Qvd_ns::IAudio* FAudio = nullptr;
};

}  // namespace Qvlogic_ns
