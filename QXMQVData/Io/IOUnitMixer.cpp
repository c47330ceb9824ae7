// The unit's mixer and fader mode: joining and leaving a mixer, and what follows a change of
// "PFader" (keys, their logic range, encoders, displays, sub-units).

#include "IOUnit.h"

#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <HWDB/XMLParser/Parts/HWPartInfoIntf.h>
#include <Platform/Diag/DebugOutput.h>
#include <Platform/Text/Format.h>
#include <QXMData/Class/QxmClassBroker.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMData/Ids/ItemIDDef.h>
#include <QXMData/Ids/ItemRegister.h>
#include <QXMData/Ids/ObjectIDSchema.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMQVData/Devices/AllocProvider.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Devices/ConsoleNets.h>
#include <QXMQVData/Ids/LogicProviderID.h>
#include <QXMQVData/Keys/Display.h>
#include <QXMQVData/Manager/QVProjectMessages.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMUtil/Log/InfoFormatter.h>

#include <algorithm>
#include <set>

namespace Qvd_ns {

using namespace Bo_ns;
using Hwinfo_ns::IHWPartInfo;

namespace {

// Moves a unit between mixers and carries out what a new PFader value means for it. The static
// property callbacks receive the unit as an integer and hand over to member methods: the changing
// step may turn the value down, the changed step rebuilds keys, encoders and displays and then
// passes a value on to the sub-units. PFader holds a strip number or a special mode, and the
// rebuild steps read it from FPFader, so that member has to hold the new value before they run.
constexpr std::uint32_t MixerLogFlags = 0x2005;
// Values up to this one are strip numbers, which are spread over the sub-units; higher ones are
// modes and are handed on unchanged.
constexpr std::uint32_t HighestStrip = 253;
// The TFT view group of the fader strips.
constexpr std::uint32_t FaderViewGroup = 255;
// The control strip, whose sub-units are as many strips as its mixer lets it show.
constexpr std::uint32_t ControlStripType = 8317;

// The integer is turned back without any pointer adjustment, so it must have been made from a
// TIOUnit pointer, not from one to a base class.
TIOUnit& UnitAt(std::uintptr_t self)
{
    return *reinterpret_cast<TIOUnit*>(self);
}

}  // namespace

// ---- Mixer -------------------------------------------------------------------------------

bool TIOUnit::SetMixerID(std::uint8_t mixer)
{
    const std::uint32_t sub = FChildId != 0 ? FChildId : FComponentID;
    Platform::OutputDebugString(
        Platform::Format(u"SetMixerID Unit Type(%04x) SubID(%d) OldMx(%u) NewMX(%u)", FTypeID,
                         static_cast<std::int32_t>(sub), static_cast<std::uint32_t>(GetMixerID()),
                         static_cast<std::uint32_t>(mixer)));
    // The same mixer changes nothing, so a unit that lists itself cannot recurse.
    if (mixer == GetMixerID())
        return false;
    // The faders are unregistered while the unit still has its old mixer and registered again
    // after the new one is set.
    UnregisterFaders();
    ReleaseDefaultUnit();
    (void)TKeyCarrier::SetMixerID(mixer);
    // The unit's own mixer is changed before this loop, so a sub-unit or component that leads back
    // here meets the equality test above and stops.
    for (std::uint32_t index = 0; index < FSubunits.Size(); ++index) {
        if (TIOUnit* unit = OwnSubUnit(FSubunits[index]))
            (void)unit->SetMixerID(mixer);
    }
    for (std::uint32_t index = 0; index < FComponents.Size(); ++index) {
        if (TIOUnit* unit = UnitByID(FComponents[index]); unit && unit != this)
            (void)unit->SetMixerID(mixer);
    }
    RegisterFaders();
    if (IBaseDevice* device = GetDevice())
        device->GetConsoles().SetConsoleMixer(this, mixer);
    return true;
}

// Takes this unit alone out of its mixer: unlike SetMixerID it leaves sub-units, components, fader
// registration and the default unit as they are.
void TIOUnit::ResetMixerID()
{
    if (IBaseDevice* device = GetDevice())
        device->GetConsoles().SetConsoleMixer(this, IIOUnit::NoMixer);
    (void)TKeyCarrier::SetMixerID(IIOUnit::NoMixer);
}

// Refuses null and a unit directly below a control strip. Just the immediate parent is looked at,
// and a unit without a parent is accepted.
bool TIOUnit::CanHaveFaderAssigned(const TIOUnit* unit)
{
    if (!unit)
        return false;
    const TIOUnit* parent = unit->GetParentUnit();
    return !parent || parent->FTypeID != ControlStripType;
}

// ---- Fader mode --------------------------------------------------------------------------

void TIOUnit::PFaderChanging(std::uintptr_t self,
                             IQXMProperty* /*property*/,
                             const TQXMPropertyData& oldValue,
                             const TQXMPropertyData& newValue,
                             std::int32_t /*phase*/)
{
    // A refusal is passed back by writing the old value over the new one, so the object behind
    // newValue must not itself be const.
    if (!UnitAt(self).OnPFaderChanging(oldValue.AsUChar(), newValue.AsUChar()))
        const_cast<TQXMPropertyData&>(newValue) = oldValue;
}

void TIOUnit::PFaderChanged(std::uintptr_t self,
                            IQXMProperty* /*property*/,
                            const TQXMPropertyData& oldValue,
                            const TQXMPropertyData& newValue,
                            std::int32_t /*phase*/)
{
    UnitAt(self).OnPFaderChanged(oldValue.AsUChar(), newValue.AsUChar());
}

// Just a change to MasterMode can be refused, as the part's keys then need a range of logic
// addresses. A part without keys passes; keys without an allocator are refused with a message.
bool TIOUnit::OnPFaderChanging(std::uint8_t /*oldValue*/, std::uint8_t newValue)
{
    if (newValue != MasterMode)
        return true;
    IHWPartInfo* part = GetPartInfo();
    IAllocProvider* allocator = GetAllocProvider();
    // The count stays 32 bits wide until it is checked, because 65536 keys cast to 16 bits would
    // ask for 0 addresses.
    const std::uint32_t keys = part ? part->GetKeyCount() : 0;
    // A range beyond 16 bits of addresses finds room nowhere.
    if (keys == 0
        || (allocator && keys <= 0xFFFF
            && allocator->CanAllocateLogicRanges(static_cast<std::uint16_t>(keys), 1)))
        return true;
    (void)ShowProjectMessage(QV_MSG_NO_LOGIC_ADDRESSES, u"O");
    return false;
}

// A default unit just rebuilds its displays, a strip number ties the unit to its default unit, and
// MasterMode lets go of it. NoOwnFader takes neither of the last two branches and goes straight to
// the sub-units.
void TIOUnit::OnPFaderChanged(std::uint8_t oldValue, std::uint8_t newValue)
{
    IHWPartInfo* part = GetPartInfo();
    const auto rebuildControls = [this, part] {
        if (GetUnitKind() != ModuleClass)
            UpdateKeysProvider();
        UpdateEncoders(part, false);
        InitDisplays(part);
    };
    if (IsDefaultUnit()) {
        InitDisplays(part);
    } else if (newValue < NoOwnFader) {
        TIOUnit* defaultUnit = HasDefaultUnit() ? GetDefaultUnit() : nullptr;
        FDefaultUnitId = defaultUnit ? static_cast<std::uint16_t>(defaultUnit->GetID()) : 0;
        // Keys are dropped when the unit leaves MasterMode, not when it moves from strip to strip.
        // The undo record comes before Clear so that it still finds the old keys.
        if (oldValue == MasterMode) {
            // Where the part defines no bus, FaderEncoderBus keeps its value.
            const std::int32_t bus = GetPartConst(u"RESOURCE.DefaultEncoderBus");
            if (bus != ConstNotDefined)
                (void)SetPropValue(u"FaderEncoderBus", static_cast<unsigned char>(bus));
            RecordUndo(&Keys(), u"PFader Changed from Master to Fader");
            Keys().Clear();
        }
        rebuildControls();
        (void)SetPropValue(u"TFTGroup", FaderViewGroup);
    } else if (newValue == MasterMode) {
        ReleaseDefaultUnit();
        if (oldValue != MasterMode) {
            RecordUndo(&Keys(), u"PFader Changed from Fader to Master");
            Keys().Clear();
        }
        rebuildControls();
        FDefaultUnitId = 0;
        AssignTFTGroup(part);
    }
    for (std::uint32_t index = 0; index < FSubunits.Size(); ++index) {
        if (TIOUnit* unit = OwnSubUnit(FSubunits[index]))
            (void)unit->SetPropValue(
                u"PFader", static_cast<unsigned char>(GetSubUnitPFader(unit->FChildId, newValue)));
    }
    Qxminfo_ns::LogMessage(MixerLogFlags, u"Unit %d (Type=%d) PFader is now %d",
                           static_cast<std::int32_t>(GetID()), static_cast<std::int32_t>(FTypeID),
                           static_cast<std::int32_t>(newValue));
}

// Child numbers count from 1 and wrap round at the strip count. With value 10 and 8 strips, child
// 3 gives 10 + 2 = 12 and child 9 gives 10 + 8 % 8 = 10 again.
std::uint32_t TIOUnit::GetSubUnitPFader(std::uint32_t child, std::uint32_t value)
{
    if (value > HighestStrip)
        return value;
    IHWPartInfo* part = GetPartInfo();
    std::uint32_t strips = part ? part->GetStripCount() : 0;
    // Here the strip count is the smaller of the sub-unit count and the mixer's limit: 8 sub-units
    // with a limit of 6 give 6, so child 7 shares the strip of child 1. Without a mixer the value
    // is passed on as it is.
    if (FTypeID == ControlStripType) {
        IVirtualMixer* mixer = GetVirtualMixer();
        if (!mixer)
            return value;
        strips = std::min(FSubunits.Size(), mixer->GetControlStripLimit());
    }
    // This return also keeps the remainder below from dividing by zero.
    if (strips == 0)
        return value;
    // A child number of 0, read from a file, stands for the first strip.
    const std::uint32_t position = child == 0 ? 0 : child - 1;
    return value + position % strips;
}

// Lets a unit without a fader take over the value of the unit at a related port of the same mount.
// A unit whose FPFader is anything but NoOwnFader is left alone.
bool TIOUnit::UpdatePFaderAssociations()
{
    if (GetPropValue<bool>(u"HasFader", false) || FPFader != NoOwnFader)
        return false;
    const std::int32_t distance = GetPartConst(u"RESOURCE.PORTID_DIFF_PFADER_ASSOC");
    IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
    IHWPartInfo* part = GetPartInfo();
    if (distance == 0 || distance == ConstNotDefined || !database || !part)
        return false;
    TObjectsList mounts(u"IOU_UPDTPAS_MNTIFS", nullptr);
    (void)database->ListInterfaces(part, FModeBits, MountResource, mounts, nullptr);
    TIOUnit* associated = nullptr;
    for (const TListObject& entry : mounts) {
        TIOUnit* mount = GetConnectedUnit(static_cast<std::uint32_t>(entry.GetID()));
        const std::uint32_t port = mount ? mount->GetPortOf(*this) : 0;
        // Signed 64-bit arithmetic keeps the result from wrapping: with distance 10, port 14 leads
        // to port 4, while port 3 gives -7 and is rejected.
        const auto wanted = static_cast<std::int64_t>(port) - distance;
        if (mount && port != 0 && wanted > 0
            && mount->GetPortInfo(static_cast<std::uint32_t>(wanted)))
            associated = mount->GetConnectedUnit(static_cast<std::uint32_t>(wanted));
        if (associated)
            break;
        (void)SetPropValue(u"PFader", MasterMode);
    }
    if (!associated)
        return false;
    return SetPropValue(u"PFader", static_cast<unsigned char>(associated->FPFader)) == prChanged;
}

// In MasterMode the provider gets the part's key count, with a strip number it gets 0, and with
// NoOwnFader its count stays untouched.
void TIOUnit::UpdateKeysProvider()
{
    if (FPFader == NoOwnFader)
        return;
    IHWPartInfo* part = GetPartInfo();
    const auto keys =
        static_cast<std::uint16_t>(FPFader == MasterMode && part ? part->GetKeyCount() : 0);
    (void)KeysProvider().SetCount(keys, false, false);
}

void TIOUnit::InitDisplays(IHWPartInfo* part)
{
    if (GetUnitKind() == ModuleClass)
        return;
    RecordUndo(&FDisplays, u"Init Displays");
    const std::uint32_t strips = part ? part->GetStripCount() : 0;
    // Displays are shared out by whole division: 16 on 8 strips give 2, and so do 20. A null part
    // counts as no strips, so it is not dereferenced here.
    const std::uint32_t perStrip = strips == 0 ? 0 : part->GetDisplayCount() / strips;
    // Displays are kept in MasterMode, or with NoOwnFader on a default unit; otherwise the vector
    // is resized to none.
    const bool keep = FPFader == MasterMode || (FPFader == NoOwnFader && IsDefaultUnit());
    FDisplays.Resize(keep ? perStrip : 0);
    FDisplays.RecalcIDs(0);
    for (std::uint32_t index = 0; index < FDisplays.Size(); ++index) {
        if (auto* display = dynamic_cast<IDisplay*>(FDisplays.GetByIndex(index))) {
            display->InitLines();
            display->ApplyDefaultMode();
        }
    }
}

// Gives a TFT unit the lowest registered view group that no sibling TFT unit uses: with 1, 2 and 4
// taken out of 1 to 5 it gets 3. The group is 0 for other types, without a project, or when no
// group is free.
void TIOUnit::AssignTFTGroup(IHWPartInfo* part)
{
    IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
    TObjectsList tftTypes(u"IOU_TFTTypes", nullptr);
    if (database)
        (void)database->GetKeyTerms(u"TFT_LIST", tftTypes, nullptr);
    const auto isTFT = [&tftTypes](std::uint32_t type) {
        return std::any_of(tftTypes.begin(), tftTypes.end(), [type](const TListObject& entry) {
            return static_cast<std::uint32_t>(entry.GetID()) == type;
        });
    };
    std::uint32_t group = 0;
    IQVProject* project = GetProject();
    if (part && project && isTFT(part->GetTypeID())) {
        std::set<std::uint32_t> used;
        if (auto* units = dynamic_cast<TBOBaseVector*>(GetParent())) {
            for (std::uint32_t index = 0; index < units->Size(); ++index) {
                // The unit itself is left out, since its present group would otherwise count as
                // taken and push it to another one.
                auto* other = dynamic_cast<TIOUnit*>(units->GetByIndex(index));
                if (other && other != this && isTFT(other->FTypeID))
                    (void)used.insert(other->GetPropValue<std::uint32_t>(u"TFTGroup", false));
            }
        }
        const auto* definition = dynamic_cast<const IQXMItemIDDef*>(
            TQXMClassBroker::GetInstance().GetDataTypeDef(u"QV5_TFT_VIEWGROUP"));
        TObjectsList groups(u"IOU_TFTGroups", nullptr);
        if (definition)
            (void)project->AsIR()->ListProviders(definition->GetSchema(), &groups);
        // The register keeps its providers in no order of their own: by value, the lowest
        // free group is taken.
        groups.Sort();
        for (const TListObject& entry : groups) {
            const auto value = static_cast<std::uint32_t>(entry.GetID());
            if (!used.contains(value)) {
                group = value;
                break;
            }
        }
    }
    (void)SetPropValue(u"TFTGroup", group);
}

void TIOUnit::AccessGroupChanged(std::uintptr_t self,
                                 IQXMProperty* /*property*/,
                                 const TQXMPropertyData& /*oldValue*/,
                                 const TQXMPropertyData& newValue,
                                 std::int32_t /*phase*/)
{
    UnitAt(self).OnAccessGroupChanged(newValue);
}

// The value goes to the components, not to the sub-units. The unit's own id among them is passed
// over, as it would otherwise set the property on itself from within its own change.
void TIOUnit::OnAccessGroupChanged(const TQXMPropertyData& value)
{
    for (std::uint32_t index = 0; index < FComponents.Size(); ++index) {
        if (TIOUnit* component = UnitByID(FComponents[index]); component && component != this)
            (void)component->SetPropertyValue(u"AccessGroup", value);
    }
}

}  // namespace Qvd_ns
