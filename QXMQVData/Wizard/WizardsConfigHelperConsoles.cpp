/*
 * Changes how many consoles the faders are split over, which part types these have and what is
 * connected to them. SetSplitMode changes the types of desk and consoles, inserts or deletes
 * consoles and stores the mode in FData. It then calls ReconnectFadersAndCentralToConsoles, which
 * reads the mode back to spread the fader modules and connects the central module and the TFT unit
 * to the last console. The order of FData's console list therefore decides what is connected
 * where.
 */
#include <Platform/Text/Format.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Wizard/WizardData.h>
#include <QXMQVData/Wizard/WizardsConfigHelper.h>
#include <QXMQVData/Wizard/WizardsConfigSupport.h>
#include <QXMUtil/Log/InfoFormatter.h>

#include <cstdint>
#include <vector>

namespace Qvd_ns {

namespace {

using namespace WizardConfig;

constexpr std::uint32_t ConsoleLogLevel = 0x2006;
constexpr std::uint32_t ConsoleFootPort = 255;
constexpr std::uint32_t HighestSplitMode = 3;
/// The desk of an unsplit console of 4 faders; each 4 faders more add 4.
constexpr std::uint32_t FirstDeskPartType = 73004;
/// The version of the ZJ configuration a new console type is searched with.
constexpr std::uint32_t ZJConfigVersion = 11;

// The words become part of the constant names looked up in the database, so they have to match the
// spelling used there.
const char16_t* StyleName(std::uint8_t frameStyle)
{
    return frameStyle == 0 ? u"Angled" : u"Flat";
}

bool Connected(std::int32_t result)
{
    return result != 0;
}

/// The unit's port that leads to the other unit is disconnected; nothing without one.
void DisconnectFrom(IIOUnit* unit, IIOUnit* other)
{
    TIOUnit* own = unit ? unit->AsIOUnitObject() : nullptr;
    TIOUnit* far = other ? other->AsIOUnitObject() : nullptr;
    if (!own || !far)
        return;
    if (const std::uint32_t port = own->GetPortOf(*far); port != 0)
        (void)own->DisconnectPort(port);
}

void RemoveConnections(IIOUnit* unit)
{
    if (TIOUnit* own = unit ? unit->AsIOUnitObject() : nullptr)
        own->RemoveConnects();
}

}  // namespace

// Without a split the type follows from the fader count: 4 faders give 73004 and 12 give 73004 +
// 12 - 4 = 73012. A result of 0 means an unknown split mode.
std::uint32_t TWizardsConfigHelper::GetFaderFramePartType(std::uint32_t splitMode)
{
    switch (splitMode) {
    case 0: {
        const auto count = FData.GetPropValue<std::uint32_t>(u"FaderCount", false);
        return FirstDeskPartType + count - 4;
    }
    case 1:
        return 73046;
    case 2:
        return 73086;
    case 3:
        return 73810;
    default:
        return 0;
    }
}

// Gives the number of faders that fill the first console. With 0, for no split, the modules all go
// to the first console.
std::uint32_t TWizardsConfigHelper::GetFadersPerConsole(std::uint32_t splitMode)
{
    return splitMode == 1 ? 4 : splitMode == 2 || splitMode == 3 ? 8 : 0;
}

// Looks up a constant such as FaderFrame_Flat_12 and returns 0 if it has no positive value.
std::uint32_t TWizardsConfigHelper::GetUnsplitConsoleType() const
{
    const auto count =
        static_cast<std::uint8_t>(FData.GetPropValue<std::uint32_t>(u"FaderCount", false));
    const std::int32_t value = DefineValue(Platform::Format(
        u"FaderFrame_%s_%u", StyleName(FData.GetFrameStyle()), static_cast<unsigned>(count)));
    return value > 0 ? static_cast<std::uint32_t>(value) : 0;
}

// Returns the part types of the split consoles in the order of the database terms. If Mode() is 2,
// the style angled, the count 12 and the split mode 2, the keyword is
// WizMode2_FaderFrame_Angled_12_SplitMode_2, and each term under it names a constant that holds a
// type.
std::vector<std::uint32_t> TWizardsConfigHelper::GetSplitConsoleTypes(std::uint32_t splitMode) const
{
    std::vector<std::uint32_t> types;
    if (!FDatabase)
        return types;
    const auto count =
        static_cast<std::uint8_t>(FData.GetPropValue<std::uint32_t>(u"FaderCount", false));
    const Platform::UString keyword =
        Platform::Format(u"WizMode%d_", int{Mode()})
        + Platform::Format(u"FaderFrame_%s_%u_SplitMode_%d", StyleName(FData.GetFrameStyle()),
                           static_cast<unsigned>(count), static_cast<int>(splitMode));
    Bo_ns::TObjectsList terms;
    (void)FDatabase->GetKeyTerms(keyword, terms, nullptr);
    for (const Bo_ns::TListObject& term : terms) {
        // A term naming no constant stands for a console that cannot be made.
        const Bo_ns::TResourceValue value = FDatabase->GetConstByName(term.GetCaption());
        // The 0 keeps the place of such a term, because the position in the result decides which
        // console gets which type.
        types.push_back(
            Bo_ns::IsDefinedResourceValue(value) ? static_cast<std::uint32_t>(value.Value) : 0);
    }
    return types;
}

// A split needs exactly (splitMode + 1) * 4 faders: 8 for mode 1, 12 for mode 2 and 16 for mode 3.
// These checks come before the first change, so a refused mode leaves the units as they were.
// Later failures are gathered in ok, and the mode is stored even then.
bool TWizardsConfigHelper::SetSplitMode(std::uint32_t splitMode)
{
    Qxminfo_ns::LogMessage(ConsoleLogLevel, u"Wizard: Chante Console splitmode to mode %d.",
                           static_cast<std::int32_t>(splitMode));
    if (splitMode > HighestSplitMode)
        return false;
    const auto count = FData.GetPropValue<std::uint32_t>(u"FaderCount", false);
    if (splitMode != 0 && count != (splitMode + 1) * 4)
        return false;
    if (!FDevice)
        return false;
    bool ok = true;
    IIOUnit* desk = FData.GetDeskUnit();
    if (desk) {
        RemoveConnections(desk);
        (void)desk->SetTypeID(GetFaderFramePartType(splitMode), 0, 0, 0);
    }
    std::vector<IIOUnit*>& consoles = FData.GetConsoleUnits();
    if (splitMode != 0) {
        const std::vector<std::uint32_t> types = GetSplitConsoleTypes(splitMode);
        for (std::size_t i = 0; i < types.size(); ++i) {
            IIOUnit* console = nullptr;
            // Consoles that exist are changed and used again in order; new ones are inserted only
            // for the remaining types.
            if (i < consoles.size()) {
                console = consoles[i];
                if (console)
                    (void)console->SetTypeID(types[i], 0, 0, 0);
            } else {
                console = FDevice->InsertIOUnit(types[i], 0, 0, 0);
                // A console that could not be made is never used; the split is not complete.
                if (!console) {
                    ok = false;
                    break;
                }
                consoles.push_back(console);
                ok = FitAgain(*FDevice) && ok;
            }
            if (!console) {
                ok = false;
                continue;
            }
            RemoveConnections(console);
            ok = Connected(FDevice->ConnectPartsInterfaces(console, desk, u"", 0)) && ok;
        }
        ok = FitAgain(*FDevice) && ok;
    } else {
        for (IIOUnit* console : consoles)
            RemoveConnections(console);
        // The first console is kept and takes the unsplit type. The others leave the list before
        // they are deleted, so no deleted unit stays in it.
        while (consoles.size() >= 2) {
            IIOUnit* last = consoles.back();
            consoles.pop_back();
            if (last)
                (void)FDevice->DeleteIOUnit(IDOf(last));
        }
        if (IIOUnit* first = consoles.empty() ? nullptr : consoles.front()) {
            (void)first->SetTypeID(GetUnsplitConsoleType(), 0, 0, 0);
            ok = Connected(FDevice->ConnectPartsInterfaces(first, desk, u"", 0)) && ok;
        }
    }
    // The mode has to be stored before the reconnection, which reads it to decide how many faders
    // the first console takes.
    FData.StoreSplitAndFrameStyle(static_cast<std::uint8_t>(splitMode), FData.GetFrameStyle());
    return ReconnectFadersAndCentralToConsoles() && ok;
}

// Connects the fader modules to the consoles in list order. If their faders do not add up to
// FaderCount, or a module finds no console, it returns false before the central module and the TFT
// are touched.
bool TWizardsConfigHelper::ReconnectFadersAndCentralToConsoles()
{
    Qxminfo_ns::LogMessage(ConsoleLogLevel,
                           u"Wizard: Reconnect Fader and Central module to Console.");
    if (!FDevice)
        return false;
    const std::uint32_t per = GetFadersPerConsole(FData.GetSplitMode());
    const std::vector<IIOUnit*>& consoles = FData.GetConsoleUnits();
    std::size_t index = 0;
    std::uint32_t sum = 0;
    bool everyModulePlaced = true;
    for (IIOUnit* module : FData.GetFaderModules()) {
        TIOUnit* own = module ? module->AsIOUnitObject() : nullptr;
        if (!own)
            continue;
        (void)own->DisconnectPort(ConsoleFootPort);
        // The console list bounds the index: a module beyond it stays unconnected.
        if (index < consoles.size())
            (void)FDevice->ConnectPartsInterfaces(module, consoles[index], u"", 0);
        else
            everyModulePlaced = false;
        sum += FadersOf(module);
        // The sum is a running total and is not reset, so the step to the next console comes when
        // it equals per. With modules of 4 faders, split mode 2 and 12 faders it runs 4, 8, 12:
        // two modules go to the first console and the third to the second.
        if (per != 0 && sum == per)
            ++index;
    }
    if (sum != FData.GetPropValue<std::uint32_t>(u"FaderCount", false) || !everyModulePlaced)
        return false;
    IIOUnit* last = consoles.empty() ? nullptr : consoles.back();
    IIOUnit* central = FData.GetCentralModule();
    DisconnectFrom(last, central);
    bool ok = ReconnectCentralToConsole(central, ConsoleFootPort, last);
    IIOUnit* tft = FData.GetTFTUnit();
    TIOUnit* lastUnit = last ? last->AsIOUnitObject() : nullptr;
    TIOUnit* tftUnit = tft ? tft->AsIOUnitObject() : nullptr;
    // An existing connection between the last console and the TFT is kept.
    if (!lastUnit || !tftUnit || lastUnit->GetPortOf(*tftUnit) == 0)
        ok = Connected(FDevice->ConnectPartsInterfaces(last, tft, u"", 0)) && ok;
    return ok;
}

// Cuts the old connection first, then searches the console for a port that fits the given port of
// the central module.
bool TWizardsConfigHelper::ReconnectCentralToConsole(IIOUnit* central,
                                                     std::uint32_t port,
                                                     IIOUnit* console)
{
    Qxminfo_ns::LogMessage(ConsoleLogLevel, u"Wizard: Reconnect Centralmodule to Console.");
    DisconnectFrom(console, central);
    TIOUnit* centralUnit = central ? central->AsIOUnitObject() : nullptr;
    TIOUnit* consoleUnit = console ? console->AsIOUnitObject() : nullptr;
    if (!FDevice || !centralUnit || !consoleUnit)
        return false;
    Bo_ns::TObjectsList interfaces(u"WizConsoleIfs", nullptr);
    (void)consoleUnit->ListPortInterfaces(interfaces);
    std::uint32_t consolePort = 0;
    for (const Bo_ns::TListObject& entry : interfaces) {
        const auto candidate = static_cast<std::uint32_t>(entry.GetID());
        // The search does not stop at the first match, so the last compatible port in the list is
        // used; 0 means none was found.
        if (centralUnit->IsInterfaceCompatible(port, *consoleUnit, candidate))
            consolePort = candidate;
    }
    // Without a compatible console port the connection fails; no other port is guessed.
    if (consolePort == 0)
        return false;
    return Connected(FDevice->ConnectTwoPartsInterfaces(central, console, consolePort, 0));
}

// Changes the type of the first console only. Without a console there is nothing to change and the
// result is true; otherwise it tells whether the type was accepted, whatever the later steps do.
bool TWizardsConfigHelper::ChangeZJConsoleType(std::uint32_t partType)
{
    Qxminfo_ns::LogMessage(ConsoleLogLevel, u"Wizard: Start changing to new ZJ type %d.",
                           static_cast<std::int32_t>(partType));
    std::vector<IIOUnit*>& consoles = FData.GetConsoleUnits();
    IIOUnit* first = consoles.empty() ? nullptr : consoles.front();
    if (!first)
        return true;
    const bool changed = first->SetTypeID(partType, 0, 0, 0);
    // The helper that the device holds is preferred, and this object stands in if there is none.
    // The configuration is set up again before the fitting is updated.
    TWizardsConfigHelper* helper = FDevice ? FDevice->GetWizardsConfigHelper() : nullptr;
    (void)(helper ? helper : this)->InitWizardGlobalConfig(ZJConfigVersion);
    if (FDevice)
        (void)FDevice->DoUpdateHWFitting(0);
    return changed;
}

}  // namespace Qvd_ns
