// The mixer's default units and the faders its fader modules take.

#include <HWDB/XMLParser/Parts/HWPartInfoIntf.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Mixers/Fader.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Sync/AutoLock.h>
#include <QXMUtil/Sync/LocationText.h>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

constexpr std::uint32_t LastDefaultUnitID = 0xFFFF;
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

}  // namespace

IIOUnit* TVirtualMixer::GetDefaultUnit(std::uint32_t partType)
{
    const Qxmutil_ns::TBAutoLock lock(this, true, QXM_LOCATION);
    IBaseDevice* device = GetDevice();
    if (!device)
        return nullptr;
    std::uint32_t freeID = 0;
    for (std::uint32_t id = LastDefaultUnitID; id >= FirstDefaultUnitID; --id) {
        IIOUnit* unit = device->GetIOUnit(id);
        if (!unit) {
            if (freeID == 0)
                freeID = id;
            continue;
        }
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
    const std::uint32_t id = unit->AsQVO()->AsBO()->GetID();
    (void)unit->AsQVO()->AsPropertyManager()->SetPropValue(u"DefaultUnitId", id);
    Qxminfo_ns::LogMessage(DefaultUnitLogFlags, u"%s Default Unit %x created for type %d",
                           Platform::UString(u"TVirtualMixer::GetDefaultUnit"), id, partType);
    return unit;
}

void TVirtualMixer::DeleteDefaultUnit(IIOUnit* unit)
{
    IBaseDevice* device = GetDevice();
    if (!unit || !device)
        return;
    const std::uint32_t shared = DefaultUnitIdOf(*unit);
    TBOBaseVector& units = *device->GetIOUnits().AsVector();
    for (std::uint32_t index = 0; index < units.Size(); ++index) {
        auto* other = CachedCast<IIOUnit>(units.GetByIndex(index));
        if (!other || other == unit || other->GetMixerID() != static_cast<std::uint8_t>(GetID())
            || IsDefaultUnitID(units.GetByIndex(index)->GetID()))
            continue;
        if (DefaultUnitIdOf(*other) == shared)
            return;
    }
    IIOUnit* defaultUnit = GetDefaultUnit(unit->GetTypeID());
    if (!defaultUnit)
        return;
    RecordEdit(&units, u"Delete DefaultUnit");
    (void)device->DeleteIOUnit(defaultUnit->AsQVO()->AsBO()->GetID());
}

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
        if (!child)
            break;
        (void)child->SetMixerID(static_cast<std::uint8_t>(GetID()));
        if (!first)
            first = CachedCast<IFader>(fader);
    }
    RecalcFaderModules(nullptr);
    return first;
}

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
        const std::int32_t index = faders->GetIndexOf(own.back());
        own.pop_back();
        if (index >= 0)
            faders->Delete(static_cast<std::uint32_t>(index));
    }
    RecalcFaderModules(unit);
    return static_cast<std::uint32_t>(own.size());
}

}  // namespace Qvd_ns
