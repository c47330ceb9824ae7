#pragma once

#include <HWDB/XMLParser/Parts/HWPartInfoIntf.h>
#include <Platform/Text/UString.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Dsp/FittingProcessor.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Wizard/WizardData.h>

#include <cstdint>

// What the parts of the wizard configuration helper share.
namespace Qvd_ns::WizardConfig {

/// Whether a device the helper was given still lives, found without reading the object,
/// which may have been freed.
bool IsLiveDevice(IBaseDevice* device, const char* location = nullptr);

/// The name space of the wizard's defines and key terms in the database.
constexpr char16_t WizardNameSpace[] = u"WIZARDTYPE";

/// The core that serves more fader modules, and the one used with 4 faders.
constexpr std::uint32_t PartTypeCore2471 = 2471;
constexpr std::uint32_t PartTypeCore2486 = 2486;
/// The answer modes of a change: ask, answer Yes, answer No.
constexpr std::int32_t AnswersAsk = 0;
constexpr std::int32_t AnswersYes = 1;
constexpr std::int32_t AnswersNo = 2;

inline std::uint32_t IDOf(IIOUnit* unit)
{
    IQVObject* object = unit ? unit->AsQVO() : nullptr;
    return object ? object->AsBO()->GetID() : 0;
}

inline void SetLabel(IIOUnit* unit, const Platform::UString& label)
{
    if (IQVObject* object = unit ? unit->AsQVO() : nullptr)
        (void)object->AsPropertyManager()->SetPropValue(u"Label", label);
}

/// The device's processing is fitted again after a change of its units; false when the
/// fitting failed (a device without fitter has nothing to fit).
inline bool FitAgain(IBaseDevice& device)
{
    auto* fitter = dynamic_cast<IFittingProcessor*>(device.GetDSPFitter());
    return !fitter || fitter->UpdateFitting();
}

/// Keeps the wizard data's change handlers out while it lives: what is written is stored
/// only. The previous state comes back on every way out.
class THandlersHeldOff
{
public:
    explicit THandlersHeldOff(TWizardData& data)
        : FData(data)
        , FWas(data.IsInitializing())
    {
        FData.SetInitializing(true);
    }
    ~THandlersHeldOff() { FData.SetInitializing(FWas); }
    THandlersHeldOff(const THandlersHeldOff&) = delete;
    THandlersHeldOff& operator=(const THandlersHeldOff&) = delete;

private:
    TWizardData& FData;
    bool FWas;
};

/// The number of faders (strips) of a fader module's part.
inline std::uint32_t FadersOf(IIOUnit* unit)
{
    Hwinfo_ns::IHWPartInfo* part = unit ? unit->GetPartInfo() : nullptr;
    return part ? part->GetStripCount() : 0;
}

}  // namespace Qvd_ns::WizardConfig
