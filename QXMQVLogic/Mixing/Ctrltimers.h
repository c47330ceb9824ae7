#pragma once

#include <QXMQVLogic/Base/EditControllerQVBOBase.h>

#include <cstdint>

namespace Bo_ns {
class IBOBaseVector;
}  // namespace Bo_ns

namespace Qvd_ns {
class IVirtualMixer;
}  // namespace Qvd_ns

namespace Qvlogic_ns {

/// A mixer's central timers, listed for the property editors that follow the list; the
/// timers themselves are only edited there, so the list has no actions of its own.
class TEditControllerTimer : public TEditControllerQVBOBase
{
public:
    static constexpr std::uint32_t ControllerTypeID = ECID_EditControllerTimer;

    TEditControllerTimer(Qxm_ctrls::IQXMEC_Container* owner,
                         const Bo_ns::TQXMEditCtrlBaseInit* init);
    ~TEditControllerTimer() override;

    const char* GetQualifiedClassName() const override
    {
        return "Qvlogic_ns::TEditControllerTimer";
    }

    /// A mixer, or one of its timers, stands for the mixer's timer vector.
    bool ResolveContext(Bo_ns::IBlockObject*& context,
                        Qxm_ctrls::TQXMEditControllerBase* remote) override;
    /// "Timer".
    Platform::UString GetElementTypeName() override;
    Platform::UString GetElementText(Bo_ns::IQXMEditObject* object,
                                     std::int32_t column,
                                     std::int32_t& index) override;
    bool InitContext(Qxm_ctrls::TQXMEditControllerBase* remote) override;
    std::uint32_t GetControllerTypeID() const override;

    Qvd_ns::IVirtualMixer* GetMixer() const { return FMixer; }
    Bo_ns::IBOBaseVector* GetTimers() const { return FTimers; }

private:
    Qvd_ns::IVirtualMixer* FMixer = nullptr;
    Bo_ns::IBOBaseVector* FTimers = nullptr;
};

}  // namespace Qvlogic_ns
