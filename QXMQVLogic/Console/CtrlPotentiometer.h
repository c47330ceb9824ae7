#pragma once

#include <QXMQVLogic/Base/EditControllerQVBOBase.h>

#include <cstdint>

namespace Qvd_ns {
class IAudio;
class IEncoder;
}  // namespace Qvd_ns

namespace Qvlogic_ns {

/// The edit controller of the potentiometers of one device: the hardware pots of its
/// modules, channels, clean feeds, faders, ACIs and balance controls and its soft pots, in
/// the order the project collects them. Soft pots are added (while the device has fewer than
/// 512 pots and a free pot range) and removed; any pot is renamed through its "Label". The
/// context is the device's audio system.
class TEditControllerPotentiometer : public TEditControllerQVBOBase
{
public:
    static constexpr std::uint32_t ControllerTypeID = ECID_EditControllerPotentiometer;
    /// The most pots a device holds.
    static constexpr std::uint32_t MaxSoftPots = 512;

    TEditControllerPotentiometer(Qxm_ctrls::IQXMEC_Container* owner,
                                 const Bo_ns::TQXMEditCtrlBaseInit* init);
    ~TEditControllerPotentiometer() override;

    const char* GetQualifiedClassName() const override
    {
        return "Qvlogic_ns::TEditControllerPotentiometer";
    }

    Platform::UString GetCaption() override;
    Platform::UString GetElementTypeName() override;
    bool IsActionEnabled(Qxm_ctrls::TQXMEditControllerAction& actionID,
                         Qxm_ctrls::TQXMEditCtrlDragObject* params) override;
    /// "Label", in any case, renames the pot; other names as the base sets them.
    std::int32_t SetElementProperty(Bo_ns::IQXMEditObject* object,
                                    Bo_ns::IQXMPropertyManager* properties,
                                    const Platform::UString& name,
                                    const Bo_ns::TQXMPropertyData& value) override;
    Platform::UString GetElementText(Bo_ns::IQXMEditObject* object,
                                     std::int32_t column,
                                     std::int32_t& index) override;
    void InitActions() override;
    Platform::UString GetActionTypeText(Qxm_ctrls::TQXMEditControllerAction actionID) override;
    /// "Label", in any case: the name of the pot at the index, empty for no pot.
    Platform::UString GetElementPropertyText(std::int32_t index,
                                             const Platform::UString& propertyName) override;
    bool InitContext(Qxm_ctrls::TQXMEditControllerBase* remote) override;
    void FillElementList(Bo_ns::TObjectsList* list,
                         Bo_ns::TListObject* parent,
                         std::int32_t level) override;
    std::uint32_t GetControllerTypeID() const override;

    Qvd_ns::IAudio* GetAudio() const { return FAudio; }
    std::uint32_t GetMaxSoftPots() const { return FMaxSoftPots; }

protected:
    bool DoCreateElement(Bo_ns::IQXMEditObject*& newObject,
                         Qxm_ctrls::TQXMEditCtrlDragObject* params,
                         Bo_ns::IQXMEditObject* source) override;
    bool DoDeleteElement(Bo_ns::TListObject* listObject) override;
    Bo_ns::IBlockObject* GetUndoObject(Qxm_ctrls::TQXMEditControllerAction actionID) override;

private:
    bool CanAddSoftPot();
    /// The device number the project collects the pots by; 0 without audio system.
    std::uint32_t DeviceNumber() const;

    Qvd_ns::IAudio* FAudio = nullptr;
    std::uint32_t FMaxSoftPots = 0;
};

}  // namespace Qvlogic_ns
