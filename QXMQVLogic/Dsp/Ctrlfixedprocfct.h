#pragma once

#include <QXMData/Core/ObjectsList.h>
#include <QXMQVLogic/Base/EditControllerQVBOBase.h>

#include <cstdint>
#include <functional>

namespace Bo_ns {
class IBOBaseVector;
}  // namespace Bo_ns

namespace Dspfunctions_ns {
class TDSPFunction;
}  // namespace Dspfunctions_ns

namespace Qvd_ns {
class IBaseDevice;
class IFixedProc;
class IFixedProcFct;
}  // namespace Qvd_ns

namespace Qvlogic_ns {

using TFixedProcFctEvent = std::function<void(Qvd_ns::IFixedProcFct* function)>;

/// The DSP functions of one fixed processing in chain order: the context is the processing's
/// "Fct" vector. Functions are inserted before the selected one (the DSP function chosen in
/// the available list), removed, reordered and configured, within the chain limit, the
/// device's allowed functions and each function's per-chain and per-device maxima.
class TEditControllerFixedProcFct : public TEditControllerQVBOBase
{
public:
    static constexpr std::uint32_t ControllerTypeID = ECID_EditControllerFixedProcFct;
    static constexpr Qxm_ctrls::TQXMEditControllerAction ConfigureAction = 101;

    TEditControllerFixedProcFct(Qxm_ctrls::IQXMEC_Container* owner,
                                const Bo_ns::TQXMEditCtrlBaseInit* init);
    ~TEditControllerFixedProcFct() override;

    const char* GetQualifiedClassName() const override
    {
        return "Qvlogic_ns::TEditControllerFixedProcFct";
    }

    Platform::UString GetElementTypeName() override;
    bool IsActionEnabled(Qxm_ctrls::TQXMEditControllerAction& actionID,
                         Qxm_ctrls::TQXMEditCtrlDragObject* params) override;
    Platform::UString GetElementText(Bo_ns::IQXMEditObject* object,
                                     std::int32_t column,
                                     std::int32_t& index) override;
    std::int32_t GetElementImageIndex(Bo_ns::IQXMEditObject* object,
                                      std::int32_t column,
                                      std::int32_t& flags) override;
    void InitActions() override;
    /// Configures the function at the index, when Configure is enabled.
    void DoDblClick(std::int32_t index, std::int32_t column) override;
    void DoDragDrop(Qxm_ctrls::TQXMEditCtrlDragObject* dragObject) override;
    bool DoDragOver(Qxm_ctrls::TQXMEditCtrlDragObject* dragObject) override;
    void InitOptions() override;
    bool InitContext(Qxm_ctrls::TQXMEditControllerBase* remote) override;
    std::uint32_t GetControllerTypeID() const override;

    /// Adds a function of the chosen DSP function before the selected one, else at the end.
    virtual void InsertFunction();

    /// Whether one more function of the DSP function fits the chain; the result passed in is
    /// overwritten.
    void CanInsertFunction(const Dspfunctions_ns::TDSPFunction* function, bool& result);
    void SetChosenFunction(const Dspfunctions_ns::TDSPFunction* function) { FChosen = function; }
    const Dspfunctions_ns::TDSPFunction* GetChosenFunction() const { return FChosen; }
    void SetOnConfigure(TFixedProcFctEvent event) { OnConfigure = std::move(event); }

    Qvd_ns::IFixedProc* GetFixedProc() const { return FFixedProc; }
    Bo_ns::IBOBaseVector* GetVector() const { return FVector; }
    Qvd_ns::IBaseDevice* GetDevice() const { return FDevice; }
    std::uint32_t GetLimit() const { return FLimit; }
    std::uint32_t GetMask() const { return FMask; }
    const Bo_ns::TObjectsList& GetAllowedProcs() const { return FAllowedProcs; }
    /// The table's entry of a function element under the device's mask; null without one.
    const Dspfunctions_ns::TDSPFunction* EntryOf(Bo_ns::IQXMEditObject* object) const;

private:
    /// The new function that the add left selected gets the chosen DSP function and, unless
    /// the place is -1, moves there.
    void CompleteAddedFunction(std::int32_t position);

    TFixedProcFctEvent OnConfigure;
    Qvd_ns::IFixedProc* FFixedProc = nullptr;
    Bo_ns::IBOBaseVector* FVector = nullptr;
    Qvd_ns::IBaseDevice* FDevice = nullptr;
    std::uint32_t FLimit = 0;
    std::uint32_t FMask = 0;
    const Dspfunctions_ns::TDSPFunction* FChosen = nullptr;
    Bo_ns::TObjectsList FAllowedProcs{u"ECAllowedProcs", nullptr};
};

}  // namespace Qvlogic_ns
