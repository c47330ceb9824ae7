#pragma once

#include <QXMQVLogic/Base/EditControllerQVBOBase.h>
#include <QXMQVLogic/Dsp/DSPPluginEditor.h>

#include <cstdint>
#include <memory>

namespace Qvd_ns {
class IDSPPlugin;
class IVirtualMixer;
class TDSPPluginVec;
}  // namespace Qvd_ns

namespace Qvlogic_ns {

/// The edit controller of a mixer's default channel parameters: one row per DSP function
/// and instance a new channel starts with, showing the mixer's own plug-in where it has one
/// and the firmware default otherwise. The mixer keeps only the plug-ins that differ from
/// the firmware: a parameter set back to its default takes the mixer's entry away again.
class TEditControllerChParamDefault : public TEditControllerQVBOBase, public IQXMDSPPluginEditor
{
public:
    static constexpr std::uint32_t ControllerTypeID = ECID_EditControllerChParamDefault;
    /// The entries of the firmware defaults.
    static constexpr std::uint32_t DefaultCount = 68;
    /// The function whose parameter 0 is shared by its instances 1 to 4.
    static constexpr std::uint32_t SharedFunction = 10;
    static constexpr std::uint32_t ProgramBusFunction = 3;

    TEditControllerChParamDefault(Qxm_ctrls::IQXMEC_Container* owner,
                                  const Bo_ns::TQXMEditCtrlBaseInit* init);
    ~TEditControllerChParamDefault() override;

    const char* GetQualifiedClassName() const override
    {
        return "Qvlogic_ns::TEditControllerChParamDefault";
    }

    bool IsActionEnabled(Qxm_ctrls::TQXMEditControllerAction& actionID,
                         Qxm_ctrls::TQXMEditCtrlDragObject* params) override;
    Platform::UString GetElementText(Bo_ns::IQXMEditObject* object,
                                     std::int32_t column,
                                     std::int32_t& index) override;
    void InitActions() override {}
    bool InitContext(Qxm_ctrls::TQXMEditControllerBase* remote) override;
    void FillElementList(Bo_ns::TObjectsList* list,
                         Bo_ns::TListObject* parent,
                         std::int32_t level) override;
    std::uint32_t GetControllerTypeID() const override;

    /// The mixer's "RESOURCE.MAX_BUSES"; 0 without a mixer.
    std::uint32_t GetMaxBuses() override;
    /// One undo step "Set FaderCh Default Parameter" over the selected entries; nothing
    /// without a mixer or while the view is updated.
    bool SetParameter(std::uint32_t index, std::int32_t value) override;
    /// Deletes the mixer's own plug-ins of the selected entries in one undo step "Reset Ch
    /// Param to FW Default"; false when none had one.
    bool ResetToDefault() override;
    /// The address packs function (bits 16-23), instance (8-15) and parameter (0-7);
    /// parameter 0 of the shared function writes its instances 1 to 4. An instance that the
    /// firmware defaults do not list is ignored.
    virtual bool SetDefaultParameter(std::uint32_t address, std::int32_t value);

    /// The mixer's plug-in of the block id, else the firmware default; null for an id the
    /// defaults do not list.
    Qvd_ns::IDSPPlugin* Lookup(std::uint32_t blockID);
    /// The mixer's own plug-in of the block id; null when it has none.
    Qvd_ns::IDSPPlugin* MixerPlugin(std::uint32_t blockID);
    Qvd_ns::TDSPPluginVec& GetFirmwareDefaults() { return *FFirmwareDefaults; }
    Qvd_ns::IVirtualMixer* GetMixer() const { return FMixer; }

private:
    /// Runs the edit over the selected ids as one undo step, the lists rebuilt and the
    /// selection restored after it.
    template <class TEdit>
    bool EditSelection(const char16_t* stepText, TEdit edit);
    bool SetInstanceParameter(std::uint32_t function,
                              std::uint32_t instance,
                              std::uint32_t parameter,
                              std::int32_t value);

    std::unique_ptr<Qvd_ns::TDSPPluginVec> FFirmwareDefaults;
    Qvd_ns::IVirtualMixer* FMixer = nullptr;
};

}  // namespace Qvlogic_ns
