#pragma once

#include <QXMQVLogic/Base/EditControllerQVBOBase.h>

#include <cstdint>
#include <functional>

namespace Bo_ns {
class TListObject;
}  // namespace Bo_ns

namespace Dspfunctions_ns {
class TDSPFunction;
}  // namespace Dspfunctions_ns

namespace Qvd_ns {
class IBaseDevice;
}  // namespace Qvd_ns

namespace Qvlogic_ns {

/// The owner's answer whether a DSP function (null for none) may be used; the result comes
/// in true and the owner may clear it.
using TDSPFunctionCheckEvent =
    std::function<void(const Dspfunctions_ns::TDSPFunction* function, bool& result)>;
using TDSPPluginsDropEvent = std::function<void(Qxm_ctrls::TQXMEditCtrlDragObject* dragObject)>;
using TDSPPluginsActivateEvent = std::function<void(Bo_ns::TListObject* listObject)>;

/// The DSP functions a device offers for one use, from the DSP function table: those whose
/// group shares a bit with the group filter and whose DSP mask holds the device's plug-in
/// mask. The list decides nothing itself: its owner answers whether a function may be used,
/// what a double click does and what a drop onto the list means.
class TEditControllerDSPPluginsAvail : public TEditControllerQVBOBase
{
public:
    static constexpr std::uint32_t ControllerTypeID = ECID_EditControllerDSPPluginsAvail;
    /// The group bits of the two uses: channel processing, fixed processing (standard or
    /// enhanced set).
    static constexpr std::int32_t ChannelProcessingGroups = 0x08;
    static constexpr std::int32_t FixedProcessingGroups = 0x06;
    /// The group bit marked "(*)" in the list.
    static constexpr std::int32_t EnhancedGroup = 0x04;

    TEditControllerDSPPluginsAvail(Qxm_ctrls::IQXMEC_Container* owner,
                                   const Bo_ns::TQXMEditCtrlBaseInit* init);
    ~TEditControllerDSPPluginsAvail() override;

    const char* GetQualifiedClassName() const override
    {
        return "Qvlogic_ns::TEditControllerDSPPluginsAvail";
    }

    /// Follows a fader, or takes a redirector, to the device whose data it stands for; false
    /// without one.
    bool ResolveContext(Bo_ns::IBlockObject*& context,
                        Qxm_ctrls::TQXMEditControllerBase* remote) override;
    Platform::UString GetElementTypeName() override;
    bool IsActionEnabled(Qxm_ctrls::TQXMEditControllerAction& actionID,
                         Qxm_ctrls::TQXMEditCtrlDragObject* params) override;
    Platform::UString GetElementText(Bo_ns::IQXMEditObject* object,
                                     std::int32_t column,
                                     std::int32_t& index) override;
    std::int32_t GetElementImageIndex(Bo_ns::IQXMEditObject* object,
                                      std::int32_t column,
                                      std::int32_t& flags) override;
    /// True unless the owner's check says otherwise.
    bool CanUseElement(Bo_ns::IQXMEditObject* object) override;
    void DoDblClick(std::int32_t index, std::int32_t column) override;
    void DoDragDrop(Qxm_ctrls::TQXMEditCtrlDragObject* dragObject) override;
    bool DoDragOver(Qxm_ctrls::TQXMEditCtrlDragObject* dragObject) override;
    bool InitContext(Qxm_ctrls::TQXMEditControllerBase* remote) override;
    /// One walk over the table.
    void FillElementList(Bo_ns::TObjectsList* list,
                         Bo_ns::TListObject* parent,
                         std::int32_t level) override;
    std::uint32_t GetControllerTypeID() const override;

    void SetOnCanUse(TDSPFunctionCheckEvent event) { OnCanUse = std::move(event); }
    void SetOnDrop(TDSPPluginsDropEvent event) { OnDrop = std::move(event); }
    void SetOnActivate(TDSPPluginsActivateEvent event) { OnActivate = std::move(event); }
    std::int32_t GetGroupFilter() const { return GroupFilter; }
    void SetGroupFilter(std::int32_t groupFilter) { GroupFilter = groupFilter; }
    Qvd_ns::IBaseDevice* GetDevice() const { return FDevice; }
    std::uint32_t GetMask() const { return FMask; }

    /// The function an element shows; null for anything else.
    static const Dspfunctions_ns::TDSPFunction* AsDSPFunction(Bo_ns::IQXMEditObject* object);
    /// The label with "(*)" for the enhanced set; "(unknown)" for no function.
    static Platform::UString FunctionLabel(const Dspfunctions_ns::TDSPFunction* function);
    /// The DSP plug-in mask of the device's fitting processor; 0 without either.
    static std::uint32_t PluginMaskOf(Qvd_ns::IBaseDevice* device);

private:
    TDSPFunctionCheckEvent OnCanUse;
    TDSPPluginsDropEvent OnDrop;
    TDSPPluginsActivateEvent OnActivate;
    std::int32_t GroupFilter = 0;
    Qvd_ns::IBaseDevice* FDevice = nullptr;
    std::uint32_t FMask = 0;
};

}  // namespace Qvlogic_ns
