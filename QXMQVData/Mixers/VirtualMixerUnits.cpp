// The mixer's default units and the faders its fader modules take.

#include <HWDB/XMLParser/Parts/HWPartInfoIntf.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Devices/ConsoleNet.h>
#include <QXMQVData/Devices/ConsoleNets.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Mixers/Fader.h>
#include <QXMQVData/Mixers/FaderModuleAssignment.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Sync/AutoLock.h>
#include <QXMUtil/Sync/LocationText.h>

#include <map>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

constexpr std::uint32_t LastDefaultUnitID = 0xFFFF;
// Both ends belong to the range, so there are 0xFFFF - 0xFF01 + 1 = 255 ids, shared by the
// device's mixers and part types. The range leaves out 0, which GetDefaultUnit relies on to mean
// that no free id was found.
constexpr std::uint32_t FirstDefaultUnitID = 0xFF01;
constexpr std::uint32_t DefaultUnitLogFlags = 0x2005;
constexpr std::uint32_t NoDefaultUnitLogFlags = 0x2002;

bool IsDefaultUnitID(std::uint32_t id)
{
    return id >= FirstDefaultUnitID && id <= LastDefaultUnitID;
}

// A unit's "DefaultUnitId" as the mixer compares it: 1 when the unit has no such property.
std::uint32_t DefaultUnitIdOf(IIOUnit& unit)
{
    TQXMPropertyManager& properties = *unit.AsQVO()->AsPropertyManager();
    if (!properties.HasProperty(u"DefaultUnitId", false))
        return 1;
    return properties.GetPropValue<std::uint32_t>(u"DefaultUnitId", false);
}

// The console lists of the recalculation, by mixer of the console's unit times 0x10000 plus
// the console's position in the device's list: each console's mounted units in list order,
// with the port each is mounted by.
constexpr std::uint32_t ConsoleKeyMixerShift = 16;
constexpr std::uint32_t NoMixerFader = 255;
// Both markers are values of "PFader" itself: 255 says the unit has no fader, 254 that it waits to
// take the number of a neighbouring unit.
constexpr std::uint32_t AssociatedFader = 0xFE;
struct TListedUnit
{
    IIOUnit* Unit;
    std::uint32_t Port;
};
using TConsoleUnitLists = std::map<std::uint32_t, std::vector<TListedUnit>>;

std::uint32_t UnitNumberOf(IIOUnit& unit)
{
    return unit.AsQVO()->AsBO()->GetID();
}

// The property's value; the fallback when the unit has none (a part that defines no such
// resource answers none either).
std::uint32_t UnitValue(IIOUnit& unit, const char16_t* name, std::uint32_t fallback)
{
    TQXMPropertyManager& properties = *unit.AsQVO()->AsPropertyManager();
    TQXMPropertyData value;
    if (!properties.HasProperty(name, false) || !properties.GetPropertyValue(name, value))
        return fallback;
    return value.AsUInt();
}

void SetPFader(IIOUnit& unit, std::uint32_t value)
{
    (void)unit.AsQVO()->AsPropertyManager()->SetPropValue(u"PFader",
                                                          static_cast<unsigned char>(value));
}

// The fader-assignment state of a unit as the recalculation asks it: 1 while its "PFader" is
// 255, 2 while it is not 254.
std::int32_t FaderAssignState(IIOUnit& unit)
{
    const std::uint32_t fader = UnitValue(unit, u"PFader", AssociatedFader);
    if (fader == NoMixerFader)
        return 1;
    return fader != AssociatedFader ? 2 : 0;
}

// Position counts skipped consoles too, so keys stay distinct and follow the device's list. Mixer
// 2 with the console at position 3 gives (2 << 16) + 3 = 0x20003, and the map therefore yields a
// mixer's consoles together and in list order.
TConsoleUnitLists ListConsoleUnitsOf(IBaseDevice& device)
{
    TConsoleUnitLists lists;
    TConsoleNets& consoles = device.GetConsoles();
    std::uint32_t position = 0;
    for (auto it = consoles.Begin(); it != consoles.End(); ++it, ++position) {
        auto* console = dynamic_cast<IConsoleNet*>(*it);
        IIOUnit* unit = console ? console->GetIOUnit() : nullptr;
        // The key needs the mixer of the console's unit, so a console without a unit cannot be
        // listed.
        if (!unit)
            continue;
        TObjectsList listed(u"VM_RCLCFMS_UL", nullptr);
        (void)console->CollectSubParts(unit, listed, true);
        std::vector<TListedUnit>& units =
            lists[(static_cast<std::uint32_t>(unit->GetMixerID()) << ConsoleKeyMixerShift)
                  + position];
        // The collected entries carry ids, not units: an id the device cannot resolve is dropped,
        // and the entry's data becomes the port.
        for (const TListObject& entry : listed)
            if (auto* member = device.GetIOUnit(static_cast<std::uint32_t>(entry.GetID())))
                units.push_back({member, static_cast<std::uint32_t>(entry.GetData())});
    }
    return lists;
}

// The unit connected at the port, through the port's mapping; its port there goes to port.
IIOUnit* ConnectedUnit(IBaseDevice& device, IIOUnit& unit, std::uint32_t& port)
{
    // A connected item packs the unit's id in the high 16 bits and the port in the low 16:
    // 0x00120003 is port 3 of unit 0x12. Item 0 means nothing is connected; port is then
    // overwritten with 0, so callers must not use it after a null result.
    IIOUnit* holder = unit.ResolveMappedPort(port);
    const std::uint32_t item = holder ? holder->GetConnectedItem(port) : 0;
    port = item & 0xFFFF;
    return item != 0 ? device.GetIOUnit(item >> 16) : nullptr;
}

// The mixer's faders go, in order, to the fader modules of its consoles that start at them.
void AssignFaderModules(TVirtualMixer& mixer, const TConsoleUnitLists& lists, IIOUnit* leaveOut)
{
    // These two vectors run in parallel. A unit that takes no fader still gets an entry, marked as
    // no module, so that an index into starts also finds its unit.
    std::vector<IIOUnit*> units;
    std::vector<TFaderModuleEntry> entries;
    for (const auto& [key, listed] : lists) {
        if (key >> ConsoleKeyMixerShift != mixer.GetID())
            continue;
        for (const TListedUnit& entry : listed) {
            IIOUnit& unit = *entry.Unit;
            // A unit without a "HasFader" property counts as having faders, because the fallback
            // is 1. The unit being left out, default units and units with a child id other than 0
            // take none.
            const bool module = &unit != leaveOut && UnitValue(unit, u"HasFader", 1) != 0
                                && !IsDefaultUnitID(UnitNumberOf(unit)) && unit.GetChildID() == 0;
            Hwinfo_ns::IHWPartInfo* part = module ? unit.GetPartInfo() : nullptr;
            units.push_back(&unit);
            entries.push_back({module, part ? part->GetStripCount() : 0});
        }
    }
    const std::vector<IBlockObject*> faders = mixer.GetMixerFaders();
    const std::vector<std::int32_t> starts =
        AssignFaderModules(entries, static_cast<std::uint32_t>(faders.size()));
    // A start is a position in this mixer's faders, not an id: start 4 stores the id of the fifth
    // fader. Units without a position keep the "PFader" they had.
    for (std::size_t index = 0; index < units.size(); ++index)
        if (starts[index] != NoFaderPosition)
            SetPFader(*units[index], faders[static_cast<std::size_t>(starts[index])]->GetID());
}

// A unit that follows another takes the "PFader" of the unit mounted so many ports before it
// in the unit it is mounted in; 255 without one.
void AssociateFaderModules(IBaseDevice& device, const TConsoleUnitLists& lists, IIOUnit* leaveOut)
{
    for (const auto& [key, listed] : lists)
        for (const TListedUnit& entry : listed) {
            IIOUnit& unit = *entry.Unit;
            const std::uint32_t distance = UnitValue(unit, u"DiffPFaderAssoc", 1);
            if (&unit == leaveOut || distance < 1
                || UnitValue(unit, u"PFader", 0) != AssociatedFader || FaderAssignState(unit) == 1)
                continue;
            // The first lookup turns the unit's own port into the port it occupies on its mount.
            // At port 5 with a distance of 2, the neighbour is looked up at port 3.
            std::uint32_t port = entry.Port;
            IIOUnit* mount = ConnectedUnit(device, unit, port);
            std::uint32_t neighbourPort = port - distance;
            // Requiring port > distance keeps the neighbour's port at 1 or above; the unsigned
            // subtraction would otherwise reach 0 or wrap round. Port 1 with distance 1 has no
            // neighbour, and the unit gets 255.
            IIOUnit* neighbour =
                mount && port > distance ? ConnectedUnit(device, *mount, neighbourPort) : nullptr;
            SetPFader(unit,
                      neighbour ? UnitValue(*neighbour, u"PFader", NoMixerFader) : NoMixerFader);
        }
}

}  // namespace

// Renumbers the modules of all the device's mixers, not just this one, from lists collected once.
// A unit passed as leaveOut is treated as if it were already gone; null leaves none out.
// Assignment has to come before association, since followers copy the "PFader" values it writes.
void TVirtualMixer::RecalcFaderModules(IIOUnit* leaveOut)
{
    IBaseDevice* device = GetDevice();
    if (!device)
        return;
    const TConsoleUnitLists lists = ListConsoleUnitsOf(*device);
    // Each mixer's association pass runs right after its own assignment.
    TQVObjectVec& mixers = device->GetVirtualMixers();
    for (std::uint32_t index = 0; index < mixers.Size(); ++index)
        if (auto* mixer = dynamic_cast<TVirtualMixer*>(mixers.GetByIndex(index))) {
            AssignFaderModules(*mixer, lists, leaveOut);
            AssociateFaderModules(*device, lists, leaveOut);
        }
}

// Returns this mixer's default unit for the part type, creating it on first demand. Null means
// there is no device, no free id, or the insert failed.
IIOUnit* TVirtualMixer::GetDefaultUnit(std::uint32_t partType)
{
    const Qxmutil_ns::TBAutoLock lock(this, true, QXM_LOCATION);
    IBaseDevice* device = GetDevice();
    if (!device)
        return nullptr;
    std::uint32_t freeID = 0;
    // The whole range is searched before anything is created, because a match may lie below a gap.
    // With 0xFFFE free and the match at 0xFFFD, the match is returned; without a match, the
    // highest free id is used.
    for (std::uint32_t id = LastDefaultUnitID; id >= FirstDefaultUnitID; --id) {
        IIOUnit* unit = device->GetIOUnit(id);
        if (!unit) {
            if (freeID == 0)
                freeID = id;
            continue;
        }
        // Type and mixer must both agree, as default units of other mixers and types lie in the
        // same range.
        if (unit->GetTypeID() == partType
            && unit->GetMixerID() == static_cast<std::uint8_t>(GetID()))
            return unit;
    }
    // With every id of the range taken the device would pick an id of its own, outside it.
    if (freeID == 0) {
        Qxminfo_ns::LogMessage(NoDefaultUnitLogFlags, u"%s no free Default Unit id for type %d",
                               Platform::UString(u"TVirtualMixer::GetDefaultUnit"), partType);
        return nullptr;
    }
    IIOUnit* unit = device->InsertIOUnit(partType, freeID, 0, 0);
    if (!unit)
        return nullptr;
    (void)unit->SetMixerID(static_cast<std::uint8_t>(GetID()));
    // The id is read back from the unit, so the property and the log name the one it really has. A
    // default unit thus carries its own id as "DefaultUnitId".
    const std::uint32_t id = unit->AsQVO()->AsBO()->GetID();
    (void)unit->AsQVO()->AsPropertyManager()->SetPropValue(u"DefaultUnitId", id);
    Qxminfo_ns::LogMessage(DefaultUnitLogFlags, u"%s Default Unit %x created for type %d",
                           Platform::UString(u"TVirtualMixer::GetDefaultUnit"), id, partType);
    return unit;
}

// Removes the default unit of the given unit's type, unless another ordinary unit of this mixer
// still shares its "DefaultUnitId". The given unit may still be in the device's list, as the
// search passes over it.
void TVirtualMixer::DeleteDefaultUnit(IIOUnit* unit)
{
    IBaseDevice* device = GetDevice();
    if (!unit || !device)
        return;
    const std::uint32_t shared = DefaultUnitIdOf(*unit);
    TBOBaseVector& units = *device->GetIOUnits().AsVector();
    for (std::uint32_t index = 0; index < units.Size(); ++index) {
        auto* other = CachedCast<IIOUnit>(units.GetByIndex(index));
        // Default units must not count as sharers: each one created by GetDefaultUnit holds its
        // own id in the property and would keep itself alive.
        if (!other || other == unit || other->GetMixerID() != static_cast<std::uint8_t>(GetID())
            || IsDefaultUnitID(units.GetByIndex(index)->GetID()))
            continue;
        // Units without the property both compare as 1, so they count as sharing with one another.
        if (DefaultUnitIdOf(*other) == shared)
            return;
    }
    IIOUnit* defaultUnit = GetDefaultUnit(unit->GetTypeID());
    if (!defaultUnit)
        return;
    RecordEdit(&units, u"Delete DefaultUnit");
    (void)device->DeleteIOUnit(defaultUnit->AsQVO()->AsBO()->GetID());
}

// Picks this mixer's faders out of the audio object's common list by their mixer byte. List order
// is kept, and callers depend on it: module starts index into the result, and DeleteFaders takes
// from its end. Without a fader list the result is empty.
std::vector<IBlockObject*> TVirtualMixer::GetMixerFaders()
{
    std::vector<IBlockObject*> faders;
    TBOBaseVector* all = AudioVector(&IAudio::GetFaders);
    for (std::uint32_t index = 0; all && index < all->Size(); ++index) {
        IBlockObject* fader = all->GetByIndex(index);
        auto* child = CachedCast<IVirtualMixerVirtualChild>(fader);
        if (child && child->GetMixerID() == static_cast<std::uint8_t>(GetID()))
            faders.push_back(fader);
    }
    return faders;
}

// Appends the faders and returns the first one made, or null if there is none. Their mixer is set
// before the recalculation, which finds them by that byte.
IFader* TVirtualMixer::InsertFaders(std::uint32_t count)
{
    TBOBaseVector* faders = AudioVector(&IAudio::GetFaders);
    if (!faders)
        return nullptr;
    RecordEdit(faders, u"Insert Faders");
    IFader* first = nullptr;
    for (std::uint32_t made = 0; made < count; ++made) {
        IBlockObject* fader = faders->Insert(END);
        auto* child = CachedCast<IVirtualMixerVirtualChild>(fader);
        // Failing here ends the loop but not the method: faders already made stay and are still
        // distributed.
        if (!child)
            break;
        (void)child->SetMixerID(static_cast<std::uint8_t>(GetID()));
        if (!first)
            first = CachedCast<IFader>(fader);
    }
    RecalcFaderModules(nullptr);
    return first;
}

// Deletes as many faders as the unit has strips, from the end of the mixer's own, and returns how
// many remain: 12 faders and a unit of 4 strips leave 8. If the mixer has fewer faders than
// strips, nothing is deleted and the present count is returned.
std::uint32_t TVirtualMixer::DeleteFaders(IIOUnit* unit)
{
    Hwinfo_ns::IHWPartInfo* part = unit ? unit->GetPartInfo() : nullptr;
    const std::uint32_t strips = part ? part->GetStripCount() : 0;
    std::vector<IBlockObject*> own = GetMixerFaders();
    TBOBaseVector* faders = AudioVector(&IAudio::GetFaders);
    if (!faders || own.size() < strips)
        return static_cast<std::uint32_t>(own.size());
    RecordEdit(faders, u"Delete Faders");
    for (std::uint32_t deleted = 0; deleted < strips; ++deleted) {
        // The position is looked up anew for each fader, since the common list also holds other
        // mixers' faders and a place in own says nothing about the place there.
        const std::int32_t index = faders->GetIndexOf(own.back());
        own.pop_back();
        if (index >= 0)
            faders->Delete(static_cast<std::uint32_t>(index));
    }
    // The unit is passed as leaveOut so that the remaining faders go to the other modules even
    // while it is still mounted.
    RecalcFaderModules(unit);
    return static_cast<std::uint32_t>(own.size());
}

}  // namespace Qvd_ns
