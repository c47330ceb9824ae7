#include <QXMData/Class/CachedCast.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Ids/RegisteredValue.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMQVData/Devices/AudioRangeList.h>
#include <QXMQVData/Devices/BaseDevice.h>
#include <QXMQVData/Devices/ConsoleNet.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Ids/AudioIDProvider.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Ids/PotID.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Io/InputLogic.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>

#include <algorithm>
#include <set>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

constexpr std::uint32_t UnitEditLogFlags =
    Qxminfo_ns::LogMessageGenerator | Qxminfo_ns::LogLevelInfo;

constexpr std::int32_t LogicKind = 1;
constexpr std::int32_t AudioKind = 2;
constexpr std::int32_t PotKind = 3;

// Records the object in the open undo step of the device's project; nothing outside one.
void RecordEdit(const TBaseDevice& device, IBlockObject* object, const char16_t* text)
{
    IQVProject* project = device.GetProject();
    IUndoManager* undo = project ? project->GetUndoManager() : nullptr;
    if (undo)
        undo->SaveObject(object, text, u"", u"");
}

// Visits the registered values of the kind that are of the class, over the still-registered
// walk: changing one may make others leave the register.
template <class TValue, class TVisit>
void ForEachRegistered(const TBaseDevice& device, std::int32_t kind, TVisit visit)
{
    IQVProject* project = device.GetProject();
    TValueRegister* values = project ? project->GetRegisteredValues(kind) : nullptr;
    if (!values)
        return;
    ForEachStillRegistered(*values, [&](IRegisteredValue& value) {
        if (auto* typed = dynamic_cast<TValue*>(&value))
            visit(*typed);
        return true;
    });
}

// A typed id knows the range it belongs to.
bool IsTypedID(const TAudioID& id)
{
    return id.GetProviderKind() != 0;
}

// The same device, address and direction; for plain ids also the sub-channel, for typed ones
// ranges that share the signal.
bool MatchesForUpdate(const TAudioID& reference, const TAudioID& id)
{
    if (reference.GetDeviceID() != id.GetDeviceID() || reference.GetAddress() != id.GetAddress()
        || reference.IsOutput() != id.IsOutput())
        return false;
    if (!IsTypedID(reference) && !IsTypedID(id))
        return reference.GetSubChannel() == id.GetSubChannel();
    return SharesSignal(reference, id);
}

Platform::UString UnitNameOf(IIOUnit* unit)
{
    return unit ? unit->GetConfigPartText(0) : Platform::UString();
}

// The device's fitter holds the part views of the units it fitted, so it goes, and its
// result with it, before a unit does.
void DeleteUnitElement(TBaseDevice& device, TQVObjectVec& units, IBlockObject* element)
{
    device.DelFitter();
    device.ResetHWFittingState();
    units.DeleteElem(element);
}

}  // namespace

// --- The device number ---

void TBaseDevice::PrepareDeviceIDChange(std::uint8_t oldNumber)
{
    FTemporaryLogicIDs = std::make_unique<std::set<TLogicID*>>();
    if (oldNumber == 0)
        return;
    ForEachRegistered<TLogicID>(*this, LogicKind, [&](TLogicID& id) {
        if (id.IsSet() && id.GetDeviceID() == oldNumber
            && id.GetSourceType() == TLogicID::SourceTypeNoRange)
            FTemporaryLogicIDs->insert(&id);
    });
}

void TBaseDevice::ChangeDeviceID(std::uint8_t oldNumber, std::uint8_t newNumber)
{
    for (const TAudioRangeList::TEntry& entry : GetAudioIDProviders())
        (void)entry.Range->SetDeviceID(newNumber);
    ForEachRegistered<TAudioID>(*this, AudioKind, [&](TAudioID& id) {
        if (id.IsSet() && id.GetDeviceID() == oldNumber)
            (void)id.SetDeviceID(newNumber);
    });
    if (oldNumber != 0) {
        ForEachRegistered<TLogicID>(*this, LogicKind, [&](TLogicID& id) {
            if (!id.IsSet() || id.GetDeviceID() != oldNumber)
                return;
            if (FTemporaryLogicIDs && FTemporaryLogicIDs->contains(&id))
                return;
            (void)id.SetDeviceID(newNumber);
        });
        ForEachRegistered<TPotID>(*this, PotKind, [&](TPotID& id) {
            if (id.IsAssigned() && id.GetDeviceID() == oldNumber)
                (void)id.SetDeviceID(newNumber);
        });
    }
    FTemporaryLogicIDs.reset();
}

// --- Audio ids ---

std::int32_t TBaseDevice::RenumberAudioID(IAudioIDProvider& provider, std::uint32_t count)
{
    if (count == 0)
        return 0;
    const std::uint32_t first = provider.GetFirstAddress();
    const std::uint32_t last = first + count - 1;
    std::int32_t changed = 0;
    ForEachRegistered<TAudioID>(*this, AudioKind, [&](TAudioID& id) {
        if (!id.IsSet() || id.GetDeviceID() != GetID()
            || id.GetProviderKind() != provider.GetKind())
            return;
        const std::uint32_t address = id.GetAddress();
        if (address < first)
            return;
        RecordEdit(*this, id.GetOwner(), u"Renumber AudioID");
        // The id's own setters would record the holder a second time.
        if (address <= last)
            id.Clear();
        else
            id.ReInit(nullptr, (id.GetValue() & ~TAudioID::AddressMask) | (address - count));
        ++changed;
    });
    return changed;
}

std::int32_t TBaseDevice::UpdateAudioID(const TAudioID& oldID, const TAudioID& newID)
{
    if (oldID.GetValue() == newID.GetValue())
        return 0;
    std::int32_t changed = 0;
    ForEachRegistered<TAudioID>(*this, AudioKind, [&](TAudioID& id) {
        if (&id == &oldID || &id == &newID || !id.IsSet() || !MatchesForUpdate(id, oldID))
            return;
        const bool keepSubChannel = IsTypedID(id) && id.GetSubChannel() == 1;
        RecordEdit(*this, id.GetOwner(), u"Update AudioID");
        // Set without the id's own setters, which would record the holder again; the phase
        // stays the reference's own.
        const std::uint32_t value = newID.GetValue();
        if (value == 0) {
            id.Clear();
        } else {
            id.ReInit(nullptr,
                      (value & ~TAudioID::PhaseBit) | (id.GetValue() & TAudioID::PhaseBit));
            // The record of the range the id points into now places its sub-channel.
            if (keepSubChannel) {
                const std::uint32_t address =
                    ((id.GetDataAddr() & TAudioID::AddressMask) + 1) & TAudioID::AddressMask;
                id.ReInit(nullptr, (id.GetValue() & ~TAudioID::AddressMask) | address);
            }
        }
        ++changed;
    });
    return changed;
}

// --- Units, consoles and mixers ---

IIOUnit* TBaseDevice::InsertIOUnit(std::uint32_t partType,
                                   std::uint32_t unitID,
                                   std::uint32_t mode1,
                                   std::uint32_t mode2)
{
    TQVObjectVec& units = GetIOUnits();
    RecordEdit(*this, &units, u"Insert IOUnit");
    IBlockObject* element = units.Insert(END);
    auto* unit = dynamic_cast<IIOUnit*>(element);
    if (!unit) {
        // An element that is no unit would stay behind as a unit of no kind.
        if (element)
            units.DeleteElem(element);
        return nullptr;
    }
    const std::uint32_t id = unitID != 0 ? unitID : units.GetLowestUniqueID(1);
    (void)element->SetID(id, 0);
    if (!unit->SetTypeID(partType, 0, mode1, mode2)) {
        Qxminfo_ns::LogMessage(UnitEditLogFlags,
                               u"Deleting Unit (%u) Ptr(%p) Name(%s) due to failed SetTypeID()", id,
                               static_cast<const void*>(unit), UnitNameOf(unit));
        units.DeleteElem(element);
        return nullptr;
    }
    return unit;
}

bool TBaseDevice::DeleteIOUnit(std::uint32_t unitID)
{
    TQVObjectVec& units = GetIOUnits();
    RecordEdit(*this, &units, u"Delete IOUnit");
    IBlockObject* element = units.GetByID(unitID);
    auto* unit = dynamic_cast<IIOUnit*>(element);
    Qxminfo_ns::LogMessage(UnitEditLogFlags, u"Delete Unit (%u) Ptr(%p) Name(%s)", unitID,
                           static_cast<const void*>(unit), UnitNameOf(unit));
    if (!element)
        return false;
    if (unit && unit->AsIOUnitObject())
        unit->AsIOUnitObject()->BeforeDelete();
    DeleteUnitElement(*this, units, element);
    return true;
}

bool TBaseDevice::DeleteConsoleNet(IBlockObject* console)
{
    // An editor may still hold a console that went with its unit.
    if (!console || !IBlockObject::IsBlockObject(console, "TBaseDevice::DeleteConsoleNet"))
        return false;
    auto* net = dynamic_cast<IConsoleNet*>(console);
    IIOUnit* unit = net ? net->GetIOUnit() : nullptr;
    if (!unit)
        return false;
    TQVObjectVec& units = GetIOUnits();
    // Compared, never followed: the console's unit may be gone.
    IBlockObject* element =
        units.FindIf([unit](IBlockObject* each) { return CachedCast<IIOUnit>(each) == unit; });
    if (!element)
        return false;
    RecordEdit(*this, &units, u"Delete ConsoleNet");
    DeleteUnitElement(*this, units, element);
    return true;
}

IVirtualMixer* TBaseDevice::AddVirtualMixer()
{
    TQVObjectVec& mixers = GetVirtualMixers();
    RecordEdit(*this, &mixers, u"Add VMixer");
    IBlockObject* element = mixers.Insert(END);
    auto* mixer = dynamic_cast<IVirtualMixer*>(element);
    if (!mixer) {
        // An element that is no mixer would stay behind as a mixer of no kind.
        if (element)
            mixers.DeleteElem(element);
        return nullptr;
    }
    // Above the highest id present, so that an id freed by a deletion is not given twice.
    element->InvalidateID();
    std::uint32_t id = 0;
    for (std::uint32_t index = 0; index < mixers.Size(); ++index) {
        const IBlockObject* other = mixers.GetByIndex(index);
        if (other && other != element && other->IsIDAssigned())
            id = std::max(id, other->GetID() + 1);
    }
    (void)element->SetID(id, 0);
    SetMixerCountOnSnapshotChannels();
    return mixer;
}

std::int32_t TBaseDevice::GetMaxMixers()
{
    return GetConst(u"RESOURCE.MAX_MIXERS", nullptr, 0);
}

IVirtualMixer* TBaseDevice::GetVirtualMixer(std::uint8_t number)
{
    return dynamic_cast<IVirtualMixer*>(GetVirtualMixers().GetByID(number));
}

// --- Input logic providers ---

std::int32_t TBaseDevice::CollectInputLogicProviders()
{
    FInputLogicProviders.clear();
    TQVObjectVec& units = GetIOUnits();
    for (std::uint32_t index = 0; index < units.Size(); ++index) {
        auto* unit = dynamic_cast<IIOUnit*>(units.GetByIndex(index));
        if (!unit)
            continue;
        for (IInputLogic* input : unit->GetInputLogics()) {
            if (input)
                FInputLogicProviders.push_back(input->GetLogicProviderID());
        }
    }
    return static_cast<std::int32_t>(FInputLogicProviders.size());
}

ILogicProviderID* TBaseDevice::GetInputLogicProvider(std::int32_t index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= FInputLogicProviders.size())
        return nullptr;
    return FInputLogicProviders[static_cast<std::size_t>(index)];
}

}  // namespace Qvd_ns
