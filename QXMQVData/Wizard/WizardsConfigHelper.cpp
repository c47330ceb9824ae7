/*
 * Finds the hardware units a device consists of, stores them in the wizard data and judges whether
 * they make a complete configuration. InitWizardGlobalConfig starts at the core unit, derives the
 * wizard mode from it and then follows ports and IDs, named by defines such as WizMode3_TFT, to
 * the remaining units. The order of the steps matters, because define names contain the mode and
 * later searches read what earlier ones stored in FData. ValidateWizardConfig looks main units up
 * a second time by ID and compares them with the stored ones.
 */
#include <HWDB/XMLParser/Parts/HWInterfaceInfo.h>
#include <HWDB/XMLParser/Parts/HWPartInfoIntf.h>
#include <Platform/Text/CaseMapping.h>
#include <Platform/Text/Format.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMData/HWInfo/HWInfoIntf.h>
#include <QXMData/HWInfo/ResourceValue.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVData/Wizard/WizardData.h>
#include <QXMQVData/Wizard/WizardsConfigHelper.h>
#include <QXMQVData/Wizard/WizardsConfigSupport.h>
#include <QXMUtil/Log/InfoFormatter.h>

#include <algorithm>
#include <string>

namespace Qvd_ns {

namespace {

/// The level word of the wizard configuration's log lines.
constexpr std::uint32_t WizardLogLevel = 0x2006;

using WizardConfig::WizardNameSpace;
constexpr std::uint32_t ValidLogLevel = 0x2005;
// Versions have to be greater than this: 12898 gets the newer treatment of frames, 12897 does not.
constexpr std::uint32_t NewFramesVersion = 12897;
constexpr std::uint32_t PartTypeCore2458 = 2458;
constexpr std::uint32_t PartTypeZJCentral1 = 63124;
constexpr std::uint32_t PartTypeZJCentral2 = 63125;
constexpr std::uint32_t PartTypeAngled = 3704;
constexpr std::uint32_t FirstAngledSeries = 5400;
// The port that leads from a unit to the one carrying it: from the fader frame to the desk, from a
// box to its 19-inch frame, from the TFT unit to its console.
constexpr std::uint32_t CarrierPort = 255;
constexpr std::uint32_t VazeravireFirstFaderPort = 100;
constexpr std::int32_t KindTFT = 2;
constexpr std::int32_t KindConsole = 5;

// These are the two modes DetectWizardMode assigns when it finds a ZJ central unit at the core.
bool IsZJMode(std::uint8_t mode)
{
    return mode == 3 || mode == 6;
}

/// A unit reference counts only while its unit is alive.
IIOUnit* Live(IIOUnit* unit, const char* location)
{
    auto* block = dynamic_cast<Bo_ns::IBlockObject*>(unit);
    return block && Bo_ns::TBlockObject::IsBlockObject(block, location) ? unit : nullptr;
}

// The text is a temporary that lives until the end of the full expression. Use the macro directly
// as a call argument and do not keep the pointer. The number in it is the line where the macro is
// used.
#define WIZARD_LOCATION ("WizardsConfigHelper:" + std::to_string(__LINE__)).c_str()

// Port 0 is DefinePort's answer for "not defined", so the two calls can be chained without a test
// in between. The unit returned is not tested for life; callers wrap it in Live.
IIOUnit* At(IIOUnit* unit, std::uint32_t port)
{
    return unit && port != 0 ? unit->GetConnectedUnit(port) : nullptr;
}

// 0 stands for "no unit", both in comparisons and in the type properties written from it.
std::uint32_t TypeOf(const IIOUnit* unit)
{
    return unit ? unit->GetTypeID() : 0;
}

/// The split mode of a first and second console; unknown pairs keep the current one.
std::uint8_t SplitModeOf(std::uint32_t first, std::uint32_t second, std::uint8_t current)
{
    // Each group holds two part types that are treated alike. 5204 with 5406 gives 1, 5408 with
    // 5206 gives 2, 5208 with 5210 gives 3; 5204 with 5210 fits no rule and keeps the current
    // mode.
    const bool firstNarrow = first == 5204 || first == 5404;
    const bool firstWide = first == 5208 || first == 5408;
    const bool secondMiddle = second == 5206 || second == 5406;
    const bool secondWide = second == 5210 || second == 5410;
    if (firstNarrow && secondMiddle)
        return 1;
    if (firstWide && secondMiddle)
        return 2;
    if (firstWide && secondWide)
        return 3;
    return current;
}

/// Clears the initialising flag on every way out.
class TInitialising
{
public:
    explicit TInitialising(TWizardData& data)
        : FData(data)
    {
        // While the flag is set, callbacks of the wizard data such as OnTXTextChanged return
        // early, so properties written during the search are not passed on to the device's
        // objects.
        FData.SetInitializing(true);
    }
    ~TInitialising() { FData.SetInitializing(false); }
    // A copy would clear the flag in its own destructor while the first guard is still at work.
    TInitialising(const TInitialising&) = delete;
    TInitialising& operator=(const TInitialising&) = delete;

private:
    TWizardData& FData;
};

}  // namespace

std::uint8_t WizModeOf(IBaseDevice* device)
{
    IQVObject* object = device ? device->AsQVO() : nullptr;
    return object ? object->AsPropertyManager()->GetPropValue<std::uint8_t>(u"WizMode", false) : 0;
}

// ---- Defines of the wizard mode ----------------------------------------------------------

std::uint8_t TWizardsConfigHelper::Mode() const
{
    return FData.GetWizMode();
}

std::uint32_t TWizardsConfigHelper::DefinePort(Platform::UStringView name) const
{
    return DefinePort(Mode(), name);
}

// Mode 3 and the name "TFT" ask for WizMode3_TFT. A missing database and any port of 0 or below
// both come back as 0.
std::uint32_t TWizardsConfigHelper::DefinePort(std::uint8_t mode, Platform::UStringView name) const
{
    if (!FDatabase)
        return 0;
    const Platform::UString define =
        Platform::Format(u"WizMode%d_", int{mode}) + Platform::UString(name);
    const std::int32_t port = FDatabase->GetConstPort(define, WizardNameSpace);
    return port > 0 ? static_cast<std::uint32_t>(port) : 0;
}

// Builds the same name as DefinePort but asks for the ID. One name such as ModCentral can thus
// give both a port at the core and a unit ID.
std::uint32_t TWizardsConfigHelper::DefineID(Platform::UStringView name) const
{
    if (!FDatabase)
        return 0;
    const Platform::UString define =
        Platform::Format(u"WizMode%d_", int{Mode()}) + Platform::UString(name);
    const std::int32_t id = FDatabase->GetConstID(define, WizardNameSpace);
    return id > 0 ? static_cast<std::uint32_t>(id) : 0;
}

// The namespace is part of the name here, while the port and ID lookups pass it as an argument. An
// undefined constant reads as 0.
std::int32_t TWizardsConfigHelper::DefineValue(Platform::UStringView name) const
{
    if (!FDatabase)
        return 0;
    const Bo_ns::TResourceValue value = FDatabase->GetConstByName(
        Platform::Format(u"WIZARDTYPE.WizMode%d_", int{Mode()}) + Platform::UString(name));
    return Bo_ns::IsDefinedResourceValue(value) ? value.Value : 0;
}

// Works in two steps: the key terms list names of constants, and each constant gives a part type.
// Names without a defined value are left out. An empty result allows no type at all, so without a
// database each type test fails.
std::vector<std::uint32_t> TWizardsConfigHelper::AllowedPartTypes(Platform::UStringView name) const
{
    std::vector<std::uint32_t> types;
    if (!FDatabase)
        return types;
    Bo_ns::TObjectsList terms;
    (void)FDatabase->GetKeyTerms(
        Platform::Format(u"WizMode%d_", int{Mode()}) + Platform::UString(name), terms, nullptr);
    for (const Bo_ns::TListObject& term : terms) {
        const Bo_ns::TResourceValue value = FDatabase->GetConstByName(term.GetCaption());
        if (Bo_ns::IsDefinedResourceValue(value))
            types.push_back(static_cast<std::uint32_t>(value.Value));
    }
    return types;
}

// Goes by the port define and looks only at units connected to the core, whereas UnitOfID searches
// the whole device by ID. The validation relies on both ways leading to the same unit.
IIOUnit* TWizardsConfigHelper::UnitAtCore(IIOUnit* core, Platform::UStringView name) const
{
    return Live(At(core, DefinePort(name)), WIZARD_LOCATION);
}

IIOUnit* TWizardsConfigHelper::UnitOfID(Platform::UStringView name) const
{
    const std::uint32_t id = DefineID(name);
    return FDevice && id != 0 ? Live(FDevice->GetIOUnit(id), WIZARD_LOCATION) : nullptr;
}

// A null or dead unit is not allowed under any name, so callers need no test of their own.
bool TWizardsConfigHelper::IsWizardUnitTypeAllowed(Platform::UStringView name, IIOUnit* unit)
{
    if (!Live(unit, WIZARD_LOCATION))
        return false;
    const std::vector<std::uint32_t> types = AllowedPartTypes(name);
    return std::find(types.begin(), types.end(), unit->GetTypeID()) != types.end();
}

// ---- The unit search --------------------------------------------------------------------

std::uint8_t TWizardsConfigHelper::DetectWizardMode()
{
    IIOUnit* core = nullptr;
    if (FDatabase && FDevice) {
        // The mode is not known yet, so the helpers that put Mode() into the name cannot be used.
        // The two defines are tried in order and the first live unit becomes the core.
        for (const char16_t* define : {u"WizMode1_DSPCtrl", u"WizMode2_DSPCtrl"}) {
            const std::int32_t id = FDatabase->GetConstID(define, WizardNameSpace);
            core = id > 0
                       ? Live(FDevice->GetIOUnit(static_cast<std::uint32_t>(id)), WIZARD_LOCATION)
                       : nullptr;
            if (core)
                break;
        }
    }
    // Stored even when null, so that no core of an earlier search remains.
    FData.SetCoreUnit(core);
    if (!core)
        return 0;
    const std::uint32_t coreType = core->GetTypeID();
    // The core's type gives a first mode, which a ZJ central unit can override. Type 2458 with a
    // 63124 at port 17 becomes mode 3; another core type with one at port 25 becomes mode 6. A
    // core type without a mode stays at 0 whatever is connected.
    std::uint8_t mode = FData.GetCoreTypeWizMode(coreType);
    (void)FData.SetPropValue(u"DSPControllerType", coreType);
    const std::uint32_t zjPort = coreType == PartTypeCore2458 ? 17 : 25;
    const std::uint32_t central = TypeOf(Live(At(core, zjPort), WIZARD_LOCATION));
    if (mode != 0 && (central == PartTypeZJCentral1 || central == PartTypeZJCentral2))
        mode = coreType == PartTypeCore2458 ? 3 : 6;
    return mode;
}

std::uint32_t TWizardsConfigHelper::FindFaderModules(std::uint8_t mode, IIOUnit* core)
{
    // Modules are appended as they are found, so an empty port leaves no gap and a position in the
    // list does not tell the port. The returned count is later multiplied by the strips of one
    // module.
    std::vector<IIOUnit*>& modules = FData.GetFaderModules();
    modules.clear();
    const std::uint32_t max = FData.GetFaderModuleMaxNumber(mode);
    const std::vector<std::uint32_t> allowed = AllowedPartTypes(u"ModFader");
    const auto take = [&](IIOUnit* candidate) {
        candidate = Live(candidate, WIZARD_LOCATION);
        // To be accepted, a candidate needs a true HasFader property and a part type from the
        // ModFader terms. Others are skipped without a log line.
        if (!candidate || !candidate->AsQVO()
            || !candidate->AsQVO()->AsPropertyManager()->GetPropValue<bool>(u"HasFader", false)
            || std::find(allowed.begin(), allowed.end(), candidate->GetTypeID()) == allowed.end())
            return;
        modules.push_back(candidate);
        Qxminfo_ns::LogMessage(WizardLogLevel, u"Wizard: Found FaderModule Unit %d.",
                               static_cast<std::int32_t>(candidate->GetTypeID()));
    };
    // In these modes the modules hang on a carrier unit at the core's ModFader_1 port and not on
    // the core itself.
    if (IsZJMode(mode) || mode == VazeravireMode) {
        IIOUnit* carrier = UnitAtCore(core, u"ModFader_1");
        const std::uint32_t carrierType = TypeOf(carrier);
        // The first module is at port 100 in VazeravireMode, at port 2 of a 63124 and at port 1 of
        // a 63125; the following ones take the next ports. Without a carrier, or in a ZJ mode with
        // a carrier of another type, none is taken.
        for (std::uint32_t i = 1; carrier && i <= max; ++i) {
            if (mode == VazeravireMode)
                take(At(carrier, VazeravireFirstFaderPort + i - 1));
            else if (carrierType == PartTypeZJCentral1)
                take(At(carrier, i + 1));
            else if (carrierType == PartTypeZJCentral2)
                take(At(carrier, i));
        }
    } else {
        for (std::uint32_t i = 1; i <= max; ++i)
            take(At(core, FData.GetFaderModulePort(i)));
    }
    return static_cast<std::uint32_t>(modules.size());
}

// With boxes on numbers 1 and 3 only, the vector ends with three entries, the middle one null, and
// the result is 2. Readers must test the entries and must not take the size for the number of
// boxes.
std::uint32_t TWizardsConfigHelper::FindMultiIOBoxes(std::uint8_t /*mode*/, IIOUnit* core)
{
    std::vector<IIOUnit*>& boxes = FData.GetMultiIOUnits();
    boxes.clear();
    const std::uint32_t max = FData.GetModIOMaxNumber();
    const std::vector<std::uint32_t> allowed = AllowedPartTypes(u"ModIO");
    std::uint32_t found = 0;
    for (std::uint32_t i = 1; i <= max; ++i) {
        IIOUnit* box = Live(At(core, FData.GetModIOPort(i)), WIZARD_LOCATION);
        if (!box || std::find(allowed.begin(), allowed.end(), box->GetTypeID()) == allowed.end())
            continue;
        // The vector's position is the box number; the positions before stay empty.
        boxes.resize(i, nullptr);
        // The box number rises with each round, so the resize above only lengthens the vector and
        // drops no box stored before.
        boxes[i - 1] = box;
        ++found;
        Qxminfo_ns::LogMessage(WizardLogLevel, u"Wizard: Found MultiIOBox Unit %d.",
                               static_cast<std::int32_t>(box->GetTypeID()));
        (void)FData.SetPropValue(FData.GetMultiIOTypePropertyName(i), box->GetTypeID());
    }
    return found;
}

// Reports in interfaces how many console places the desk has. It stays 0 in the ZJ modes, in
// VazeravireMode and without a desk, which later leads to split mode 0.
void TWizardsConfigHelper::FindConsoles(std::uint8_t mode, IIOUnit* core, std::uint32_t& interfaces)
{
    std::vector<IIOUnit*>& consoles = FData.GetConsoleUnits();
    interfaces = 0;
    const auto addConsole = [&consoles](IIOUnit* console) {
        consoles.push_back(console);
        Qxminfo_ns::LogMessage(WizardLogLevel, u"Wizard: Found Console Unit %d.",
                               static_cast<std::int32_t>(console->GetTypeID()));
    };
    if (IsZJMode(mode)) {
        // The console is reached through the TFT unit, so that unit has to be stored before this
        // search runs.
        IIOUnit* console = Live(At(FData.GetTFTUnit(), CarrierPort), WIZARD_LOCATION);
        if (console && console->GetUnitKind() == KindConsole)
            addConsole(console);
        IIOUnit* candidate = UnitAtCore(core, u"ModCentral");
        // In ZJ modes the central unit is only a step on the way: the module wanted is behind its
        // port 6 on a 63124 and port 5 on a 63125. It is stored only if it is of the TFT kind.
        if (TypeOf(candidate) == PartTypeZJCentral1)
            candidate = At(candidate, 6);
        else if (TypeOf(candidate) == PartTypeZJCentral2)
            candidate = At(candidate, 5);
        candidate = Live(candidate, WIZARD_LOCATION);
        if (candidate && candidate->GetUnitKind() == KindTFT)
            FData.SetCentralModule(candidate);
        if (!consoles.empty())
            (void)FData.SetPropValue(u"ConsoleType", consoles.front()->GetTypeID());
        return;
    }
    if (mode == VazeravireMode) {
        // The unit that FindFaderModules uses as carrier of the fader modules also counts as the
        // console in this mode.
        if (IIOUnit* console = UnitAtCore(core, u"ModFader_1")) {
            consoles.push_back(console);
            (void)FData.SetPropValue(u"ConsoleType", console->GetTypeID());
        }
        return;
    }
    FData.SetCentralModule(UnitAtCore(core, u"ModCentral"));
    FData.SetDSPUnit(UnitAtCore(core, u"DSP1"));
    FData.SetDanteUltimoUnit(UnitAtCore(core, u"DanteUltimo"));
    IIOUnit* frame = UnitOfID(u"FaderFrame");
    // The desk is found by way of the frame, so a desk that is not null implies a frame. The
    // GetPortInfo call below relies on that.
    IIOUnit* desk = Live(At(frame, CarrierPort), WIZARD_LOCATION);
    FData.SetDeskUnit(desk);
    if (!desk)
        return;
    Qxminfo_ns::LogMessage(WizardLogLevel, u"Wizard: Found Desk Unit %d.",
                           static_cast<std::int32_t>(desk->GetTypeID()));
    // Counting needs the concrete class; a desk of another class gives 0 and therefore no
    // consoles. The loop then takes ports 1 up to the count as the console places.
    auto* deskUnit = dynamic_cast<TIOUnit*>(desk);
    interfaces =
        deskUnit ? deskUnit->CountCompatibleInterfaces(frame->GetPortInfo(CarrierPort)) : 0;
    for (std::uint32_t port = 1; port <= interfaces; ++port) {
        if (IIOUnit* console = Live(At(desk, port), WIZARD_LOCATION))
            addConsole(console);
    }
}

// Each setter is called even when nothing is connected, so a module that is gone is replaced by
// null.
void TWizardsConfigHelper::FindOptionalModules(IIOUnit* core)
{
    const auto found = [](const char16_t* text, IIOUnit* unit) {
        // Hands the unit through unchanged, so the log call can be nested inside the setter. Null
        // is passed on without a log line.
        if (unit && text)
            Qxminfo_ns::LogMessage(WizardLogLevel, text,
                                   static_cast<std::int32_t>(unit->GetTypeID()));
        return unit;
    };
    // One name serves twice, as the port define and as the define of the expected part type. A
    // unit of another type at that port counts as not present, which tells modules apart whose
    // defines name the same port.
    const auto ofValue = [this](IIOUnit* unit, const char16_t* name) {
        return unit && static_cast<std::int32_t>(unit->GetTypeID()) == DefineValue(name) ? unit
                                                                                         : nullptr;
    };
    FData.SetMADIModule(
        found(u"Wizard: Found MADI Submodule Unit %d.", UnitAtCore(core, u"SubMod_MADI")));
    FData.SetGigabitModule(found(u"Wizard: Found Gigabit Audio Module %d.",
                                 UnitAtCore(core, u"GigabitAudioModulePort")));
    FData.SetDanteModule(
        found(u"Wizard: Found Dante Audio Module %d.",
              ofValue(UnitAtCore(core, u"DanteAudioModule"), u"DanteAudioModule")));
    FData.SetAES67Module(ofValue(UnitAtCore(core, u"AES67AudioModule"), u"AES67AudioModule"));
    FData.SetUSB16Module(found(u"Wizard: Found USB16Chs Audio Module %d.",
                               UnitAtCore(core, u"USB16ChsAudioModule")));
}

// Needs the results of FindConsoles: the split mode depends on the types of the first two
// consoles, the frame style on the first one alone.
void TWizardsConfigHelper::SetSplitAndFrameStyle(std::uint32_t interfaces)
{
    const std::vector<IIOUnit*>& consoles = FData.GetConsoleUnits();
    std::uint8_t split = FData.GetSplitMode();
    // Two interfaces without a second console found split nothing.
    if (interfaces < 2 || consoles.size() < 2)
        split = 0;
    else
        split = SplitModeOf(consoles[0]->GetTypeID(), consoles[1]->GetTypeID(), split);
    const std::uint32_t first = consoles.empty() ? 0 : consoles.front()->GetTypeID();
    // A first console of type 3704 or 5404 gives style 0 and one of type 5208 gives style 1.
    // Without a console the style is 1.
    const std::uint8_t style =
        first != 0 && (first == PartTypeAngled || first >= FirstAngledSeries) ? 0 : 1;
    FData.StoreSplitAndFrameStyle(split, style);
}

bool TWizardsConfigHelper::InitWizardGlobalConfig(std::uint32_t version)
{
    // A handler set here replaces the whole search, including the reset, and its result is
    // returned as it is.
    if (OnInitWizardGlobalConfig)
        return OnInitWizardGlobalConfig(version, 0);
    Qxminfo_ns::LogMessage(WizardLogLevel, u"Wizard: InitWizardGlobalConfig.");
    // Set before the reset, so the property writes up to the return happen while the flag is
    // raised.
    const TInitialising initialising(FData);
    (void)DeInitWizardGlobalConfig();
    // The mode is settled and written before the other units are searched, because the define
    // names below are built from it.
    const std::uint8_t mode = DetectWizardMode();
    (void)FData.SetPropValue(u"WizMode", mode);
    IIOUnit* core = FData.GetCoreUnit();
    Qxminfo_ns::LogMessage(WizardLogLevel, u"Wizard: Found GMCore Unit %d.",
                           static_cast<std::int32_t>(TypeOf(core)));

    IIOUnit* tft = UnitAtCore(core, u"TFT");
    // A unit of another kind at the TFT port is treated as if the port were empty.
    if (!tft || tft->GetUnitKind() != KindTFT) {
        tft = nullptr;
        // The PC view software stands in: first among the core's units, else anywhere.
        Bo_ns::TObjectsList ports(u"WizCoreConUnits", nullptr);
        if (core)
            (void)core->ListPortInterfaces(ports);
        // Without a core the list stays empty and the search moves on to all units of the device.
        for (const Bo_ns::TListObject& port : ports) {
            IIOUnit* unit =
                Live(At(core, static_cast<std::uint32_t>(port.GetID())), WIZARD_LOCATION);
            if (unit && unit->GetTypeID() == TWizardData::PartTypePCTFTView) {
                tft = unit;
                break;
            }
        }
        TQVObjectVec* units = FDevice ? &FDevice->GetIOUnits() : nullptr;
        // The test of tft in the loop condition skips this scan when the core already supplied a
        // unit, and otherwise ends it at the first match.
        for (std::uint32_t i = 0; !tft && units && i < units->Size(); ++i) {
            auto* unit = Live(dynamic_cast<IIOUnit*>(units->GetByIndex(i)), WIZARD_LOCATION);
            if (unit && unit->GetTypeID() == TWizardData::PartTypePCTFTView)
                tft = unit;
        }
    }
    FData.SetTFTUnit(tft);
    if (mode != VazeravireMode) {
        (void)FData.SetPropValue(u"TFTModuleType", TypeOf(tft));
        if (tft)
            Qxminfo_ns::LogMessage(WizardLogLevel, u"Wizard: Found TFTUnit %d.",
                                   static_cast<std::int32_t>(tft->GetTypeID()));
    }

    const std::uint32_t modules = FindFaderModules(mode, core);
    if (IIOUnit* first = FData.GetFirstFaderModule()) {
        (void)FData.SetPropValue(u"FaderType", first->GetTypeID());
        // The strips of the first module are taken for all of them: 4 strips and 3 modules give a
        // FaderCount of 12. Without part information the count is 0, which the validation rejects.
        Hwinfo_ns::IHWPartInfo* part = first->GetPartInfo();
        const std::uint32_t faders = part ? part->GetStripCount() : 0;
        (void)FData.SetPropValue(u"FaderCount", faders * modules);
    }
    (void)FindMultiIOBoxes(mode, core);

    std::vector<IIOUnit*>& power = FData.GetPowerModules();
    power.clear();
    Bo_ns::TObjectsList ports;
    if (core)
        (void)core->ListPortInterfaces(ports);
    // Power modules are recognised by the name of the port they are plugged into, compared in
    // upper case, and not by their type. The list is empty without a core, so core is not null
    // inside the loop.
    for (const Bo_ns::TListObject& port : ports) {
        const auto number = static_cast<std::uint32_t>(port.GetID());
        Hwinfo_ns::IHWInterface* definition = core->GetPortInfo(number);
        Bo_ns::IHWInfo* info = definition ? definition->AsHWInfo() : nullptr;
        if (!info || Platform::UpperCase(info->GetName()) != u"AUXPOWERIN")
            continue;
        if (IIOUnit* unit = Live(At(core, number), WIZARD_LOCATION)) {
            power.push_back(unit);
            Qxminfo_ns::LogMessage(WizardLogLevel, u"Wizard: Found PowerModule Unit %d.",
                                   static_cast<std::int32_t>(unit->GetTypeID()));
        }
    }

    // Set by FindConsoles and then needed by SetSplitAndFrameStyle, which therefore has to come
    // after it.
    std::uint32_t interfaces = 0;
    FindConsoles(mode, core, interfaces);
    if (IIOUnit* central = FData.GetCentralModule())
        Qxminfo_ns::LogMessage(WizardLogLevel, u"Wizard: Found CentralModule Unit %d.",
                               static_cast<std::int32_t>(central->GetTypeID()));
    FindOptionalModules(core);
    SetSplitAndFrameStyle(interfaces);
    // Older projects kept their frames by hand, except in the ZJ and Vazeravire modes.
    if (version > NewFramesVersion || IsZJMode(mode) || mode == VazeravireMode)
        (void)Check19InchFrames();
    // Project data is read last, when the units are known. Mode 0 reads none and still returns
    // true; whether the result is usable is for ValidateWizardConfig to say.
    if (mode == VazeravireMode)
        ReadVazeravireDataFromProject(mode);
    else if (mode != 0)
        ReadWizardDataFromProject(mode);
    return true;
}

bool TWizardsConfigHelper::DeInitWizardGlobalConfig()
{
    Qxminfo_ns::LogMessage(WizardLogLevel, u"Wizard: DeInitWizardGlobalConfig.");
    FData.Reset();
    return true;
}

// ---- The validation ---------------------------------------------------------------------

bool TWizardsConfigHelper::ValidateWizardConfig(TWizardData& data, std::uint32_t version)
{
    // Stored units come from data, but the lookups by name take the mode from FData, so both must
    // be in the same mode for the comparisons to hold.
    const std::uint8_t mode = data.GetWizMode();
    const bool zjOrVazeravire = IsZJMode(mode) || mode == VazeravireMode;
    const auto firstOf = [](std::vector<IIOUnit*>& units) {
        return units.empty() ? nullptr : units.front();
    };
    IIOUnit* core = Live(data.GetCoreUnit(), WIZARD_LOCATION);
    IIOUnit* firstConsole = Live(firstOf(data.GetConsoleUnits()), WIZARD_LOCATION);
    // In the lines below the new test stands before valid, so it is still evaluated after an
    // earlier one has failed.
    bool valid = mode > 0;
    valid = data.GetPropValue<std::uint32_t>(u"FaderCount", false) >= 4 && valid;
    valid = data.GetPropValue<std::uint32_t>(u"FaderType", false) != 0 && valid;
    valid = !data.GetFaderModules().empty() && valid;
    valid = core && valid;
    // VazeravireMode manages without a TFT unit, desk, central module or console. The ZJ modes are
    // excused only from the desk and the console.
    valid = (data.GetTFTUnit() || mode == VazeravireMode) && valid;
    valid = (data.GetDeskUnit() || zjOrVazeravire) && valid;
    valid = (data.GetCentralModule() || mode == VazeravireMode) && valid;
    valid = (firstConsole || zjOrVazeravire) && valid;
    valid = !data.GetPowerModules().empty() && valid;

    // Two nulls would compare as equal, but the type test refuses a null unit, so a missing core
    // still fails.
    valid = UnitOfID(u"DSPCtrl") == core && IsWizardUnitTypeAllowed(u"DSPCtrl", core) && valid;
    if (!zjOrVazeravire) {
        // The unit's name and the name of its type list are separate because they can differ: the
        // unit ModFader_1 is checked against the types of ModFader.
        const auto check = [this](Platform::UStringView name, IIOUnit* stored,
                                  Platform::UStringView typeName) {
            return stored && UnitOfID(name) == stored && IsWizardUnitTypeAllowed(typeName, stored);
        };
        valid = check(u"FaderFrame", firstConsole, u"FaderFrame") && valid;
        // The desk is reached again from the first console through the carrier port and must be
        // the one FindConsoles stored.
        IIOUnit* desk = Live(At(firstConsole, CarrierPort), WIZARD_LOCATION);
        valid =
            desk && desk == data.GetDeskUnit() && IsWizardUnitTypeAllowed(u"Desk", desk) && valid;
        valid = check(u"ModCentral", data.GetCentralModule(), u"ModCentral") && valid;
        valid = check(u"ModFader_1", firstOf(data.GetFaderModules()), u"ModFader") && valid;
        valid = check(u"TFT", data.GetTFTUnit(), u"TFT") && valid;
        valid = check(u"PowerSupply", firstOf(data.GetPowerModules()), u"PowerSupply") && valid;
    }
    if (version > NewFramesVersion) {
        bool first = true;
        for (IIOUnit* box : data.GetMultiIOUnits()) {
            // Empty places in the box list and interlink boxes need no frame. Any other box has to
            // sit in a frame of an allowed type.
            if (!Live(box, WIZARD_LOCATION) || IsInterlinkBox(box))
                continue;
            IIOUnit* frame = Live(At(box, CarrierPort), WIZARD_LOCATION);
            valid = frame && IsWizardUnitTypeAllowed(u"Inch19Frame", frame) && valid;
            // Only the first box that counts is compared with the stored frame records, and its
            // frame must be the one in record 0.
            if (first) {
                const T19InchFrmInfo* record = data.Get19IFrmInfos().At(0);
                valid = record && frame && record->Frame == frame && valid;
                first = false;
            }
        }
    }
    Qxminfo_ns::LogMessage(ValidLogLevel,
                           valid ? u"Wizard: Config is VALID!" : u"Wizard: Config is NOT VALID!");
    return valid;
}

// ---- What the wizard pages read ---------------------------------------------------------

IIOUnit* TWizardsConfigHelper::GetFirstFaderModule()
{
    return FData.GetFirstFaderModule();
}

IIOUnit* TWizardsConfigHelper::GetFirstConsoleUnit()
{
    std::vector<IIOUnit*>& consoles = FData.GetConsoleUnits();
    return consoles.empty() ? nullptr : consoles.front();
}

IIOUnit* TWizardsConfigHelper::GetDeskUnit()
{
    return FData.GetDeskUnit();
}

bool TWizardsConfigHelper::HasMADISubmodule()
{
    // A stored module whose unit is no longer alive counts as not fitted.
    return Live(FData.GetMADIModule(), WIZARD_LOCATION) != nullptr;
}

bool TWizardsConfigHelper::HasGigabitAudioModule()
{
    return Live(FData.GetGigabitModule(), WIZARD_LOCATION) != nullptr;
}

}  // namespace Qvd_ns
