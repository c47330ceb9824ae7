/*
 * Carries out the wizard's changes of core type, wizard mode, fader module type and fader count,
 * keeping the wizard data's properties, the device's I/O units and the core's port connections in
 * step. A core change first has the wizard mode checked and switched, then retypes the core unit
 * and finally rebuilds its connections. A fader count change may first set a larger core type,
 * then adds or removes modules one at a time at the end of the module list. The methods share the
 * wizard data and the device, and most of them test the device pointer before using it.
 */
#include <HWDB/XMLParser/Parts/HWPartInfoIntf.h>
#include <Platform/Text/Format.h>
#include <Platform/Ui/MessagePresenter.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Dsp/FittingProcessor.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Manager/ManagerScopes.h>
#include <QXMQVData/Manager/QVProjectMessages.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Wizard/WizardData.h>
#include <QXMQVData/Wizard/WizardsConfigHelper.h>
#include <QXMQVData/Wizard/WizardsConfigSupport.h>
#include <QXMUtil/Log/InfoFormatter.h>

#include <algorithm>

namespace Qvd_ns {

namespace {

using namespace WizardConfig;

constexpr std::uint32_t FaderLogLevel = 0x2006;
constexpr std::uint32_t OccupiedLogLevel = 0x2003;
constexpr std::uint32_t PartTypePCTFTView = 3306;
// The flag TBusyBit raises in the wizard data while ChangeCoreType switches the mode and retypes
// the core.
constexpr std::uint32_t CoreTypeBusyBit = 1;
constexpr char16_t CoreOption[] = u"GMCore option";
constexpr char16_t ConsoleOption[] = u"Console option";

// A missing unit is logged as type 0. The conversion to signed matches the %d in the log texts.
std::int32_t TypeArg(const IIOUnit* unit)
{
    return unit ? static_cast<std::int32_t>(unit->GetTypeID()) : 0;
}

/// The count as the change made it: its change handler, which would start the change again,
/// stays out.
void StoreFaderCount(TWizardData& data, std::uint32_t count)
{
    // The guard needs a name: a nameless temporary would be destroyed at the end of its own
    // statement, and the handlers would be back before the count is set.
    const THandlersHeldOff storing(data);
    (void)data.SetPropValue(u"FaderCount", count);
}

/// Clears the wizard data's busy bit however the core change ends.
class TBusyBit
{
public:
    TBusyBit(TWizardData& data, std::uint32_t bit)
        : FData(data)
        , FBit(bit)
    {
        (void)FData.ChangeBusyFlags(FBit, true);
    }
    ~TBusyBit() { Release(); }
    TBusyBit(const TBusyBit&) = delete;
    TBusyBit& operator=(const TBusyBit&) = delete;
    // May be called more than once. FReleased makes later calls do nothing, so an early release
    // followed by the destructor lowers the flag a single time.
    void Release()
    {
        if (!FReleased)
            (void)FData.ChangeBusyFlags(FBit, false);
        FReleased = true;
    }

private:
    // Held by reference, so the wizard data must outlive the guard.
    TWizardData& FData;
    std::uint32_t FBit;
    bool FReleased = false;
};

}  // namespace

// Turns the fader count into a zero-based position in steps of four: 4 gives 0, 8 gives 1, 16
// gives 3. ChangeFaderCount hands the result to SetSplitMode when a split is active.
std::uint32_t TWizardsConfigHelper::GetWizardFaderCountIndex(TWizardData& data)
{
    const auto count = data.GetPropValue<std::uint32_t>(u"FaderCount", false);
    // Below 4 there is no position; the count would wrap round.
    return count <= 4 ? 0 : count / 4 - 1;
}

// Finds the mixer through the first fader module's mixer id. Null without a module or a device, so
// callers test the result before asking for a recalculation.
IVirtualMixer* TWizardsConfigHelper::FirstModuleMixer() const
{
    IIOUnit* first = FData.GetFirstFaderModule();
    return first && FDevice ? FDevice->GetVirtualMixer(first->GetMixerID()) : nullptr;
}

// Four faders is the special case: the module type changes before the count, surplus Multi-IO
// boxes go, and the core type is set as well. For other counts the count is set first, so that the
// type change then covers the modules present by that time.
void TWizardsConfigHelper::ApplyFaderAndDSPSettings(std::uint32_t faderPartType,
                                                    std::uint32_t faderCount)
{
    if (faderCount == 4) {
        (void)ChangeFaderModuleType(faderPartType);
        (void)FData.SetPropValue(u"FaderCount", std::uint32_t{4});
        // Removes boxes from the highest position down until one is left, whichever position that
        // one has. The box count is asked anew on each pass, while the start position is read
        // once. With boxes at 1, 2 and 4, positions 4 and 2 are cleared and box 1 stays.
        for (std::uint32_t n = FData.GetModIOMaxNumber(); n >= 1 && FData.CountMultiIOUnits() > 1;
             --n) {
            if (FData.GetMultiIOUnit(n))
                (void)RemoveMultiIOBox(n);
        }
        (void)FData.SetPropValue(u"SetDSPType_UseDefaultMode", true);
        (void)FData.SetPropValue(u"DSPControllerType", PartTypeCore2486);
        return;
    }
    (void)FData.SetPropValue(u"FaderCount", faderCount);
    (void)ChangeFaderModuleType(faderPartType);
    // From 16 faders on, position 2 gets a box of the same type as the one at position 1. Without
    // a first box there is no type to copy and nothing happens.
    if (IIOUnit* first = faderCount >= 16 ? FData.GetMultiIOUnit(1) : nullptr)
        (void)UpdateMultiIOBox(2, first->GetTypeID(), AnswersAsk);
}

// Returns false only when the wizard mode cannot follow the new core type; the core then keeps its
// type. With wizard mode 0 nothing is done and the result is true. If the core already has the
// type, its ports are still reconnected. The outcome of reconnecting is not part of the result.
bool TWizardsConfigHelper::ChangeCoreType(std::uint32_t partType)
{
    if (FData.GetWizMode() == 0)
        return true;
    Qxminfo_ns::LogMessage(FaderLogLevel, u"Wizard: Change GM Core type to K7-%d.",
                           static_cast<std::int32_t>(partType));
    IIOUnit* core = FData.GetCoreUnit();
    if (core && core->GetTypeID() != partType) {
        Hwinfo_ns::IHWPartInfo* part = FDatabase ? FDatabase->GetPart(partType) : nullptr;
        // Collected before the type changes, because the mode bits are read from the core as it is
        // now. A part the database does not know adds no default bits.
        const std::uint32_t bits =
            core->GetModeBits() | (part ? part->GetDefaultFctBlockBits() : 0);
        const std::uint8_t newMode = FData.GetCoreTypeWizMode(partType);
        // Has to be read before ChangeWizardMode, which overwrites the stored mode. The old value
        // is needed further down to find the box's former position.
        const std::uint8_t oldMode = FData.GetWizMode();
        {
            TBusyBit busy(FData, CoreTypeBusyBit);
            // The early return leaves the block, so the guard's destructor lowers the busy flag
            // here too.
            if (newMode != oldMode && !ChangeWizardMode(newMode))
                return false;
            // A one-time request: it is cleared as soon as it is seen, and the core then gets its
            // type with mode bits 0 instead of the collected ones. ApplyFaderAndDSPSettings sets
            // it before it sets the core type.
            if (FData.GetPropValue<bool>(u"SetDSPType_UseDefaultMode", false)) {
                (void)FData.SetPropValue(u"SetDSPType_UseDefaultMode", false);
                (void)core->SetTypeID(partType, 0, 0, 0);
            } else {
                (void)core->SetTypeID(partType, 0, bits, 0);
            }
        }
        // The highest box position can differ between the two modes. With the PC view on, a box at
        // the old mode's highest position moves to the new mode's highest; if those were 4 and 6,
        // it would go from 4 to 6.
        const std::uint32_t from = FData.GetModIOMaxNumber(oldMode);
        if (FData.GetPropValue<bool>(u"UsePCTTFViewSW", false) && FData.GetMultiIOUnit(from))
            (void)MoveMultiIOBox(from, FData.GetModIOMaxNumber(newMode), 0, newMode);
        if (FDevice)
            (void)FDevice->DoUpdateHWFitting(0);
    }
    (void)ReconnectAllCorePorts();
    return true;
}

// Both capacity checks come before the first write, so a refused change leaves the mode as it was
// in the wizard data and in the device.
bool TWizardsConfigHelper::ChangeWizardMode(std::uint8_t mode)
{
    Qxminfo_ns::LogMessage(FaderLogLevel, u"Wizard: Change Wizardmode to %d.", int{mode});
    const auto modules = static_cast<std::uint32_t>(FData.GetFaderModules().size());
    const std::uint32_t max = FData.GetFaderModuleMaxNumber(mode);
    if (max < modules) {
        (void)ShowMessage(QV_MSG_FADER_MODULES_INCOMPATIBLE, u"", CoreOption);
        return false;
    }
    // Signed: a mode without room for the modules leaves none for boxes either.
    auto free = static_cast<std::int64_t>(max);
    // One place is taken off when the fader modules fill the mode's maximum, and one more when the
    // PC view is off. With a maximum of 4, four modules and no PC view, 4 - 1 - 1 leaves 2, so a
    // third box is refused.
    if (max == modules)
        --free;
    if (!FData.GetPropValue<bool>(u"UsePCTTFViewSW", false))
        --free;
    // With a maximum of 1, one module and no PC view, the places come to -1, which is below even 0
    // boxes, so the change is refused. Unsigned arithmetic would wrap to a huge number and let it
    // pass.
    if (free < static_cast<std::int64_t>(FData.CountMultiIOUnits())) {
        (void)ShowMessage(QV_MSG_MULTI_IO_UNITS_INCOMPATIBLE, u"", CoreOption);
        return false;
    }
    (void)FData.SetPropValue(u"WizMode", mode);
    // The device carries the mode as a property of its own, which has to agree with the wizard
    // data.
    if (IQVObject* device = FDevice ? FDevice->AsQVO() : nullptr)
        (void)device->AsPropertyManager()->SetPropValue(u"WizMode", mode);
    return true;
}

// Retypes the unit that holds the faders first, then the modules in the list, and has the mixer
// recalculate once they all have the new type. The FaderType property is written last, so the
// early returns leave it unchanged.
bool TWizardsConfigHelper::ChangeFaderModuleType(std::uint32_t partType)
{
    Qxminfo_ns::LogMessage(FaderLogLevel, u"Wizard: Change PV Fadermodule type to K7-%d.",
                           static_cast<std::int32_t>(partType));
    std::vector<IIOUnit*>& modules = FData.GetFaderModules();
    IIOUnit* last = modules.empty() ? nullptr : modules.back();
    if (!last)
        return false;
    // A panel module's faders are those of the unit its mixer shares among the modules of its
    // type; any other module is its own fader unit.
    IIOUnit* faderUnit = last;
    if (last->GetUnitKind() == TIOUnit::PanelClass) {
        IVirtualMixer* mixer = FDevice ? FDevice->GetVirtualMixer(last->GetMixerID()) : nullptr;
        faderUnit = mixer ? mixer->GetDefaultUnit(last->GetTypeID()) : nullptr;
    }
    if (!faderUnit)
        return false;
    (void)faderUnit->SetTypeID(partType, 0, 0, 0);
    (void)faderUnit->SetMixerID(0);
    // Counts only the entries that hold a module, so the labels have no gaps: module, empty,
    // module become FaderModule-1 and FaderModule-2.
    std::uint32_t number = 0;
    for (IIOUnit* module : modules) {
        if (!module)
            continue;
        ++number;
        (void)module->SetTypeID(partType, 0, 0, 0);
        SetLabel(module, u"FaderModule-" + Platform::Format(u"%u", number));
    }
    if (IVirtualMixer* mixer = FirstModuleMixer())
        mixer->RecalcFaderModules(nullptr);
    (void)FData.SetPropValue(u"FaderType", partType);
    return true;
}

// Returns false when the count is already set, when the change is refused and when a module cannot
// be added. The answer mode decides whether the questions are asked or taken as answered yes or
// no.
bool TWizardsConfigHelper::ChangeFaderCount(std::uint32_t count, std::int32_t answerMode)
{
    Qxminfo_ns::LogMessage(FaderLogLevel, u"Wizard: Change Fadercount to %d.",
                           static_cast<std::int32_t>(count));
    auto faderCount = FData.GetPropValue<std::uint32_t>(u"FaderCount", false);
    if (count == faderCount)
        return false;
    // A last fader module that sits on a Multi-IO position takes no fader port, so one module
    // fewer is counted on; the test for 0 keeps the unsigned number from wrapping.
    std::uint32_t maxModules = FData.GetFaderModuleMaxNumber();
    if (FData.IsLastFaderModuleOnMultiIO() && maxModules > 0)
        --maxModules;
    const std::uint32_t maxFaders = maxModules * 4;
    if (count > maxFaders) {
        // In modules of four faders: with room for 2 modules the maximum is 8, so a wish for 12
        // gives (12 - 8) / 4 = 1 missing module.
        const std::uint32_t missing = (count - maxFaders) / 4;
        const auto core = FData.GetPropValue<std::uint32_t>(u"DSPControllerType", false);
        if (answerMode == AnswersNo)
            return false;
        if (answerMode == AnswersYes) {
            (void)FData.SetPropValue(u"DSPControllerType", PartTypeCore2471);
        } else {
            // This core type is the one the questions offer as the way out, so with it already in
            // place there is nothing left to offer.
            if (core == PartTypeCore2471) {
                (void)ShowMessage(QV_MSG_APC_PORTS_USED, u"O", ConsoleOption);
                return false;
            }
            const bool pcView = FData.GetPropValue<bool>(u"UsePCTTFViewSW", false);
            const std::uint32_t id = missing == 1 && FData.IsDSPController2471Or2486() && !pcView
                                         ? QV_MSG_PV_FADER_MODULES_CORE
                                         : QV_MSG_CORE_MAX_8_FADERS;
            const std::int32_t answer = ShowMessage(id, u"YN", ConsoleOption);
            if (answer == Platform::Ui::MessageAnswerYes)
                (void)FData.SetPropValue(u"DSPControllerType", PartTypeCore2471);
            else if (answer == Platform::Ui::MessageAnswerNo)
                return false;
        }
    }
    // Four faders cannot be split. An active split is therefore switched off before any module is
    // removed, unless the answer is no.
    if (FData.GetSplitMode() != 0 && count == 4) {
        if (answerMode == AnswersNo)
            return false;
        if (answerMode == AnswersAsk
            && ShowMessage(QV_MSG_NO_SPLIT_4_FADERS, u"YN", ConsoleOption)
                   != Platform::Ui::MessageAnswerYes)
            return false;
        (void)SetSplitMode(0);
    }
    // With a box on each Multi-IO position, 16 faders are refused whatever the answer mode. The
    // maximum is asked here, after a possible core change above.
    if (FData.CountMultiIOUnits() == FData.GetModIOMaxNumber() && count == 16) {
        (void)ShowMessage(QV_MSG_MULTI_IO_BOXES_INCOMPATIBLE, u"", ConsoleOption);
        return false;
    }
    std::vector<IIOUnit*>& modules = FData.GetFaderModules();
    IIOUnit* core = FData.GetCoreUnit();
    // Read again because the core type and split mode may have been set since the first reading.
    faderCount = FData.GetPropValue<std::uint32_t>(u"FaderCount", false);
    // Each pass adds one module of the first module's type. From 8 faders in two modules of four
    // to 16, the passes use ModFader_3 and ModFader_4 and store 12, then 16. Modules added by
    // earlier passes stay if a later one fails.
    while (faderCount < count) {
        IIOUnit* first = FData.GetFirstFaderModule();
        if (!first || !FDevice)
            return false;
        const auto number = static_cast<std::uint32_t>(modules.size() + 1);
        // The port is looked up before the unit is inserted, but a missing port (0) is acted on
        // only below, where the new module is taken out again.
        const std::uint32_t port = DefinePort(Platform::Format(u"ModFader_%u", number));
        IIOUnit* module = FDevice->InsertIOUnit(first->GetTypeID(), 0, 0, 0);
        if (!module)
            return false;
        (void)module->SetMixerID(0);
        const std::uint32_t faders = FadersOf(module);
        faderCount += faders;
        StoreFaderCount(FData, faderCount);
        modules.push_back(module);
        SetLabel(module, u"FaderModule-" + Platform::Format(u"%u", number));
        FitAgain(*FDevice);
        if (!core || port == 0 || FDevice->ConnectTwoPartsInterfaces(module, core, port, 0) == 0) {
            // A module the core cannot take would stand unconnected: it goes again.
            modules.pop_back();
            // Undoes this pass in full: list entry, count and unit. The list lets go of the module
            // before the device deletes it.
            faderCount -= faders;
            StoreFaderCount(FData, faderCount);
            (void)FDevice->DeleteIOUnit(IDOf(module));
            FitAgain(*FDevice);
            return false;
        }
        // A module without faders would never reach the count.
        if (faders == 0)
            return false;
    }
    while (count < faderCount && !modules.empty() && FDevice) {
        IIOUnit* last = modules.back();
        // The subtraction is capped at the current count, so a module with more faders than are
        // left gives 0 rather than an unsigned wrap.
        faderCount -= std::min(faderCount, FadersOf(last));
        StoreFaderCount(FData, faderCount);
        modules.pop_back();
        if (last)
            (void)FDevice->DeleteIOUnit(IDOf(last));
        FitAgain(*FDevice);
    }
    (void)SetSplitMode(FData.GetSplitMode() != 0 ? GetWizardFaderCountIndex(FData) : 0);
    if (IVirtualMixer* mixer = FirstModuleMixer())
        mixer->RecalcFaderModules(nullptr);
    if (FDevice)
        (void)UpdateChannelAssignment(*FDevice);
    return true;
}

// Connects the unit to the core port of the given name. A port that already has a unit is never
// taken over; the attempt is logged and fails. ReconnectAllCorePorts therefore empties the ports
// first.
bool TWizardsConfigHelper::ReconnectUnitToCorePort(IIOUnit* unit, Platform::UStringView name)
{
    IIOUnit* core = FData.GetCoreUnit();
    if (!unit || !core || !FDevice)
        return false;
    // The port name is resolved for the mode that belongs to the core's present type, not for the
    // mode stored in the wizard data.
    const std::uint8_t mode = FData.GetCoreTypeWizMode(core->GetTypeID());
    const std::uint32_t port = DefinePort(mode, name);
    if (port == 0)
        return false;
    if (core->GetConnectedUnit(port)) {
        Qxminfo_ns::LogMessage(OccupiedLogLevel,
                               u"Wizard: NO Reconnect Unitype %d to Core port %d. Port still "
                               u"connected!",
                               TypeArg(unit), static_cast<std::int32_t>(port));
        return false;
    }
    Qxminfo_ns::LogMessage(FaderLogLevel, u"Wizard: Reconnect Unitype %d to Core port %d.",
                           TypeArg(unit), static_cast<std::int32_t>(port));
    return FDevice->ConnectTwoPartsInterfaces(unit, core, port, 0) != 0;
}

// Drops the core's connections and builds them up again from the units the wizard data knows. The
// 19-inch frames are reconnected at the end even if an earlier connection failed, because that
// call stands before the test of the collected result.
bool TWizardsConfigHelper::ReconnectAllCorePorts()
{
    Qxminfo_ns::LogMessage(FaderLogLevel, u"Wizard: Start reconnecting all ports of GM Core");
    IIOUnit* core = FData.GetCoreUnit();
    auto* coreUnit = dynamic_cast<TIOUnit*>(core);
    if (!coreUnit || !FDevice)
        return false;
    const std::uint8_t mode = FData.GetCoreTypeWizMode(core->GetTypeID());
    std::uint32_t internalPort = 0;
    IIOUnit* internal = nullptr;
    // What this core type has on its internal port must be noted now, since RemoveConnects below
    // would lose it. It is connected to the same port again at the end.
    if (core->GetTypeID() == PartTypeCore2486) {
        internalPort = FData.GetModIOPort(1, true, 0);
        internal = internalPort != 0 ? core->GetConnectedUnit(internalPort) : nullptr;
    }
    coreUnit->RemoveConnects();
    // The PC view type gets no core port. The results for this group of single units are dropped,
    // so a console without one of them does not count as failed.
    IIOUnit* tft = FData.GetTFTUnit();
    if (tft && tft->GetTypeID() != PartTypePCTFTView)
        (void)ReconnectUnitToCorePort(tft, u"TFT");
    (void)ReconnectUnitToCorePort(FData.GetCentralModule(), u"ModCentral");
    (void)ReconnectUnitToCorePort(FData.GetDanteUltimoUnit(), u"DanteUltimo");
    (void)ReconnectUnitToCorePort(FData.GetDSPUnit(), u"DSP1");
    (void)ReconnectUnitToCorePort(FData.GetDanteModule(), u"DanteAudioModule");
    (void)ReconnectUnitToCorePort(FData.GetUSB16Module(), u"USB16ChsAudioModule");
    bool ok = true;
    // The connection is tried before the earlier result is looked at, so one failure does not keep
    // later units from being connected. An empty entry counts as a failure.
    for (IIOUnit* power : FData.GetPowerModules())
        ok = power && FDevice->ConnectPartsInterfaces(core, power, u"", 0) != 0 && ok;
    std::uint32_t number = 0;
    for (IIOUnit* module : FData.GetFaderModules()) {
        // Counts empty entries too, so a module's port name follows its place in the list.
        ++number;
        ok = ReconnectUnitToCorePort(module, Platform::Format(u"ModFader_%u", number)) && ok;
    }
    std::vector<IIOUnit*>& boxes = FData.GetMultiIOUnits();
    const std::uint32_t present = FData.CountMultiIOUnits();
    std::uint32_t k = 0;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        IIOUnit* box = boxes[i];
        if (!box)
            continue;
        // Counts the boxes found, whereas the port name uses the list index: boxes at indexes 0
        // and 2 go to ModIO_1 and ModIO_3, and the second one is k = 2.
        ++k;
        if (ok)
            ok = ReconnectUnitToCorePort(box, Platform::Format(u"ModIO_%u", unsigned(i + 1)));
        // With the PC view on, the last box gets another try at the mode's highest position if the
        // result is false by then.
        if (k == present && !ok && FData.GetPropValue<bool>(u"UsePCTTFViewSW", false)) {
            const std::uint32_t highest = FData.GetModIOMaxNumber(mode);
            ok = ReconnectUnitToCorePort(box, Platform::Format(u"ModIO_%u", highest));
            // The box now stands at the highest position, so that position's type property has to
            // name its type.
            if (ok)
                (void)FData.SetPropValue(FData.GetMultiIOTypePropertyName(highest, mode),
                                         box->GetTypeID());
        }
    }
    // Optional modules: a missing one is passed over without spoiling the result.
    for (IIOUnit* unit : {FData.GetMADIModule(), FData.GetGigabitModule()}) {
        if (unit)
            ok = FDevice->ConnectPartsInterfaces(core, unit, u"", 0) != 0 && ok;
    }
    if (internal)
        ok = FDevice->ConnectTwoPartsInterfaces(internal, core, internalPort, 0) != 0 && ok;
    // The core's frame went with its connections.
    return Reconnect19InchFrames() && ok;
}

}  // namespace Qvd_ns
