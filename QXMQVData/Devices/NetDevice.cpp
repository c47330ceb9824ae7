/*
 * Implements a device whose setup and tree depend on its wizard type. With type 0 a new device is
 * fully equipped with an input pool, mute logics, a controller unit and a virtual mixer, and it
 * shows its tree children; with other types it gets only the basic properties and shows none. DSP
 * modules are collected from its units, and fitting is passed on to the fitter.
 */
#include <Platform/Text/Format.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Devices/DeviceLookups.h>
#include <QXMQVData/Devices/NetDevice.h>
#include <QXMQVData/Dsp/DSPFrame.h>
#include <QXMQVData/Dsp/FittingProcessor.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Objects/QVClassIDs.h>

namespace Qvd_ns {

namespace {

constexpr std::uint8_t HandMadeFrameType = 4;
constexpr std::uint8_t NewConsoleType = 1;
constexpr std::uint32_t NewMuteLogicCount = 5;
constexpr std::uint8_t NewMeterRelease = 70;

}  // namespace

TNetDevice::TNetDevice(Bo_ns::IBlockObject* parent, std::uint32_t id)
    : TBaseDevice(parent, id)
{
    SetDeviceClass(ClassID_TNetDevice, u"NetDevice");
    (void)GetCurrentFitter();
}

TNetDevice::~TNetDevice() = default;

std::unique_ptr<Bo_ns::IQXMClass> TNetDevice::Create(Bo_ns::IBlockObject* parent,
                                                     Bo_ns::TQXMClassInfo** /*info*/)
{
    // The id 0 is a start value, and the caller owns the device.
    return std::make_unique<TNetDevice>(parent, 0);
}

std::int32_t TNetDevice::GetTreeChildCount() const
{
    // GetTreeChild makes the same test; both have to agree, or the count would promise children
    // that come back null.
    return GetWizType() != 0 ? 0 : GetFamilyTreeChildCount();
}

Bo_ns::IBlockObject* TNetDevice::GetTreeChild(std::int32_t index) const
{
    return GetWizType() != 0 ? nullptr : GetFamilyTreeChild(index);
}

Platform::UString TNetDevice::GetInfoText() const
{
    return GetLabelValue()->GetText();
}

void TNetDevice::SetDefaultName()
{
    SetProjectIDAndName(u"Device_%d");
    SetFamilyDefaults();
}

void TNetDevice::SetNewDeviceDefaults()
{
    TDSPFrame& frame = GetDSPFrame();
    for (const char16_t* name : {u"SyncSlot1", u"SyncSource1", u"SyncSlot2", u"SyncSource2"})
        (void)frame.SetPropValue(name, static_cast<unsigned char>(0));
    (void)SetPropValue(u"ConsoleType", NewConsoleType);
    if (GetWizType() == 0) {
        frame.SetFrameType(HandMadeFrameType);
        (void)SetPropValue(u"ConsoleType", NewConsoleType);
        if (IAudio* audio = GetAudio()) {
            IQVObjectVec* pools = audio->GetInputPools();
            // Pools are numbered from 1. Example: with two pools present the new one is number 3,
            // "Pool 3"; without a pool vector it is number 1.
            const std::uint32_t pool = (pools ? pools->AsVector()->Size() : 0) + 1;
            audio->AddInputPool(pool, Platform::Format(u"Pool %u", pool));
            audio->ResizeMuteLogics(NewMuteLogicCount);
        }
        // The type comes from the device's constants, with 0 as the fallback, and the unit is
        // inserted with the master unit's number.
        const auto controllerType =
            static_cast<std::uint32_t>(GetConst(u"JF_CONTROLLER_TYPE", nullptr, 0));
        (void)InsertIOUnit(controllerType, MasterUnitNumberOf(*this), 0, 0);
        InitSnapshotChannelPositions();
        (void)AddVirtualMixer();
    }
    (void)SetPropValue(u"InputMeterTimeAttack", static_cast<unsigned char>(0));
    (void)SetPropValue(u"InputMeterTimeRelease", NewMeterRelease);
    (void)SetPropValue(u"TFTAutoAssignment", static_cast<unsigned char>(1));
}

bool TNetDevice::DoDSPFitting()
{
    // A missing fitter and one without this interface both end in false, just like an update that
    // reports failure.
    auto* fitter = dynamic_cast<IFittingProcessor*>(GetDSPFitter());
    return fitter && fitter->UpdateFitting();
}

void TNetDevice::GetDSPModules(std::vector<TDSPModule*>& list)
{
    TQVObjectVec& units = GetIOUnits();
    for (std::uint32_t index = 0; index < units.Size(); ++index) {
        auto* unit = dynamic_cast<IIOUnit*>(units.GetByIndex(index));
        TDSPModule* module = unit ? unit->AsDSPModule() : nullptr;
        // Modules without DSPs are left out. The list is appended to, not cleared, and its
        // pointers stay owned elsewhere.
        if (module && module->GetDSPCount() != 0)
            list.push_back(module);
    }
}

}  // namespace Qvd_ns
