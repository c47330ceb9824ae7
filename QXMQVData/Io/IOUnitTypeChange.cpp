// A unit's part and mode decide everything it offers: setting the type of a new unit,
// exchanging a unit for another part and switching its mode all run the one re-derivation
// here.

#include "IOChannel.h"
#include "IOUnit.h"
#include "PartOptionLists.h"

#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <HWDB/XMLParser/Parts/HWPartInfoIntf.h>
#include <HWDB/XMLParser/Parts/HWPartMode.h>
#include <Platform/Text/CaseMapping.h>
#include <Platform/Text/Format.h>
#include <QXMData/Class/QxmClassBroker.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMData/Ids/ItemID.h>
#include <QXMData/Ids/ItemIDDef.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Ids/ItemRegister.h>
#include <QXMData/Ids/ObjectIDSchema.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMQVData/Devices/AllocProvider.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Devices/ConsoleNets.h>
#include <QXMQVData/Devices/DeviceLink.h>
#include <QXMQVData/Devices/DeviceLinkEnds.h>
#include <QXMQVData/Devices/DeviceLinks.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Ids/AudioIDProvider.h>
#include <QXMQVData/Manager/QVProjectMessages.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVData/ProjectData/GlobalData.h>
#include <QXMQVData/ProjectData/QVDataHWInfo.h>
#include <QXMUtil/Log/InfoFormatter.h>

#include <algorithm>

namespace Qvd_ns {

using namespace Bo_ns;
using Hwinfo_ns::IHWPartInfo;

namespace {

// All 32 bits set: with this mask SetModeBits replaces the whole mode word instead of a part of
// it.
constexpr std::uint32_t TypeChangeMask = 0xFFFFFFFF;
constexpr std::uint16_t PatchTimeAfter = 2;
constexpr std::uint16_t PatchTimeBefore = 3;
constexpr std::uint32_t TraceCoreRedundancy = 0x2004;
// The change messages a new unit reports are those of data upgrades.
constexpr std::int32_t ChangeMessageKind = 1;
// The warning of an exchange: the database's text and the channels to set up anew.
constexpr std::uint32_t ExchangeWarningID = 0x2102002E;
// Which audio-id provider a channel of the re-init list belongs to.
constexpr std::uint32_t SecondProviderBit = 0x8000;

IHWInfoDB* TypeChangeDatabase()
{
    return Hwinfo_ns::GlobalHWInfoDB();
}

// Null when the part has no such mode, and also when the database hands back an object of another
// class, since the cast then fails. Callers test the result before they read bits from it.
Hwinfo_ns::THWPartMode* PartModeOf(IHWInfoDB& database, IHWPartInfo* part, std::uint32_t mode)
{
    return dynamic_cast<Hwinfo_ns::THWPartMode*>(database.GetPartMode(part, mode));
}

// The logic signals of a part in its mode that are inputs.
std::uint32_t CountInputLogics(IHWInfoDB& database, IHWPartInfo* part, std::uint32_t modeBits)
{
    // A missing part counts as zero inputs, so for a unit that had no part before, each input of
    // the new part counts as growth in CheckAddressResources.
    if (!part)
        return 0;
    TObjectsList logics;
    (void)database.ListLogics(part, modeBits, logics);
    std::uint32_t count = 0;
    for (const TListObject& entry : logics) {
        IHWInfo* definition = entry.GetObject<IHWInfo>();
        if (definition
            && definition->AsPropertyManager()->GetPropValue<std::uint32_t>(u"Direction", false)
                   == 0)
            ++count;
    }
    return count;
}

// A range beyond 16 bits of addresses finds room nowhere.
bool HasLogicRoom(IAllocProvider* allocator, std::uint32_t count, std::uint32_t ranges)
{
    return allocator && count <= 0xFFFF
           && allocator->CanAllocateLogicRanges(static_cast<std::uint16_t>(count), ranges);
}

// Undoes the updating flag and closes the device's bracket on every way out.
class TUpdateScope
{
public:
    // Holds a reference to the caller's counter, so the unit must outlive the scope. It counts up
    // rather than setting a flag, so a scope nested in another on the same unit does not end the
    // outer one's update. A unit without a device only gets the counter.
    TUpdateScope(std::uint8_t& flag, IBaseDevice* device)
        : FFlag(flag)
        , FDevice(device)
    {
        ++FFlag;
        if (FDevice)
            FDevice->BeginUnitUpdate();
    }
    ~TUpdateScope() { Close(); }
    TUpdateScope(const TUpdateScope&) = delete;
    TUpdateScope& operator=(const TUpdateScope&) = delete;

    // May be called early and again by the destructor; FClosed makes the second call do nothing,
    // so the counter drops once and the device sees one EndUnitUpdate for its BeginUnitUpdate.
    void Close()
    {
        if (FClosed)
            return;
        FClosed = true;
        --FFlag;
        if (FDevice)
            FDevice->EndUnitUpdate();
    }

private:
    std::uint8_t& FFlag;
    IBaseDevice* FDevice;
    bool FClosed = false;
};

}  // namespace

// Yields 0 as soon as one link of the chain from project to hardware binding is missing, so a unit
// outside a project can still be given a type.
std::uint32_t TIOUnit::ProjectRevision() const
{
    IQVProject* project = GetProject();
    IGlobalData* global = project ? project->GetGlobalData() : nullptr;
    IQVDataHWInfo* binding = global ? global->GetDataHWInfo() : nullptr;
    return binding ? binding->GetProjectHWInfoVersion() : 0;
}

// With the type the unit already has, this is only a mode switch: a nonzero mode is looked up in
// the part and turned into its block bits, otherwise mode1 is taken as raw bits, otherwise nothing
// happens and the result is false. With another type it stores the new part and bits first and
// then hands the old ones to ApplyTypeChange, which derives the rest or rolls back.
bool TIOUnit::SetTypeID(std::uint32_t partType,
                        std::uint32_t mode,
                        std::uint32_t mode1,
                        std::uint32_t mode2)
{
    IHWInfoDB* database = TypeChangeDatabase();
    // Zero in mode2 stands for no restriction. The mask matters only for raw bits on an unchanged
    // type; an exchange of the part sets the mode word as a whole.
    const std::uint32_t mask = mode2 != 0 ? mode2 : TypeChangeMask;
    if (partType == FTypeID) {
        if (mode != 0) {
            IHWPartInfo* current = GetPartInfo();
            Hwinfo_ns::THWPartMode* partMode =
                current ? PartModeOf(*database, current, mode) : nullptr;
            return partMode && SetModeBits(partMode->GetActiveFctBlockBits(), TypeChangeMask);
        }
        if (mode1 != 0)
            return SetModeBits(mode1, mask);
        return false;
    }
    IHWPartInfo* part = database ? database->GetPart(partType) : nullptr;
    // Storing a type the database lacks would leave a unit that no later open of the project
    // can read: refused before anything changes.
    if (!part)
        return false;
    // Saved while the unit still holds its old type and mode; after the assignments below there
    // would be nothing old left to save.
    if (IUndoManager* undo = GetUndoManager())
        undo->SaveObject(this, u"Set", u"Type",
                         Platform::Format(u"%u", static_cast<std::uint32_t>(partType)));
    const TPreviousState previous{FTypeID, FModeBits, TypeChangeMask};
    // Read once up front, so the patches before and after the exchange and the change messages
    // work with the same revision.
    const std::uint32_t revision = ProjectRevision();
    TObjectsList buffers(u"IOU_PATCHBUFFERS", nullptr);
    // Has to run before FTypeID changes, because GetPartInfo must still give the old part. The
    // same buffer list goes to the later run with the new part. A new unit has no old part and
    // skips this step.
    if (IHWPartInfo* oldPart = GetPartInfo())
        ApplyPatches(oldPart, revision, TypeChangeMask, PatchTimeBefore, buffers);

    FTypeID = partType;
    const std::uint32_t defaultBits = part->GetDefaultFctBlockBits();
    FModeBits = defaultBits;
    // The bits are settled in steps: the part's default, then those of the requested mode, then
    // raw bits from mode1. With default 0x1, a mode that means 0x3 and mode1 0x10, the word goes
    // 0x1, 0x3, 0x10. A mode the part does not know leaves the default in place.
    if (mode != 0 && mode != part->GetDefaultMode()) {
        if (Hwinfo_ns::THWPartMode* partMode = PartModeOf(*database, part, mode))
            FModeBits = partMode->GetActiveFctBlockBits();
    }
    if (mode1 != 0 && mode1 != defaultBits)
        FModeBits = mode1;
    UpdateXMLClass();
    // A previous type of 0 marks a unit that is getting its first part. The same test below limits
    // the change messages to such units, and only if the type change went through.
    if (previous.TypeID == 0)
        ClearItemReferences();
    const bool done = ApplyTypeChange(previous);
    if (done && previous.TypeID == 0)
        ReportChangeMessages(revision, 0, ChangeMessageKind);
    ApplyPatches(part, revision, TypeChangeMask, PatchTimeAfter, buffers);
    return done;
}

// Returns false without an undo step or re-derivation if the bits are already set. This also ends
// the exchange between two interlinked units: the first goes to 0x5, sets 0x5 on the second, and
// when the second hands 0x5 back, the first finds it equal and stops.
bool TIOUnit::SetModeBits(std::uint32_t number, std::uint32_t mask)
{
    if (number == FModeBits)
        return false;
    const TPreviousState previous{FTypeID, FModeBits, mask};
    if (IUndoManager* undo = GetUndoManager())
        undo->SaveObject(this, u"Set", u"Mode", Platform::Format(u"%u", number));
    // Bits outside the mask survive. With 0x13 stored, mask 0x0F and number 0x4, the result is
    // 0x10 | 0x4 = 0x14.
    FModeBits = (FModeBits & ~mask) | number;
    return ApplyTypeChange(previous);
}

// Expects FTypeID and FModeBits to hold the new values already, with the old ones in previous. The
// address check comes first because it is the one step that can still refuse: up to there, putting
// back the two fields and the XML class is enough. Afterwards channels, properties and equipment
// are rebuilt inside the device's update bracket, and the follow-up runs once that bracket is
// closed.
bool TIOUnit::ApplyTypeChange(const TPreviousState& previous)
{
    // Default units and module-class units skip the address check and so cannot be refused here.
    if (!IsDefaultUnit() && GetUnitKind() != ModuleClass && !CheckAddressResources(previous)) {
        FTypeID = previous.TypeID;
        FModeBits = previous.ModeBits;
        UpdateXMLClass();
        return false;
    }
    IBaseDevice* device = GetDevice();
    TUpdateScope updating(FUpdating, device);
    UpgradeTree(0, 0);
    IHWInfoDB* database = TypeChangeDatabase();
    IHWPartInfo* part = GetPartInfo();
    // Without a part there is nothing to derive from. The bracket is closed by hand so that
    // AfterTypeChange runs outside it, as on the normal way out.
    if (!part) {
        updating.Close();
        AfterTypeChange(previous);
        return false;
    }
    (void)CheckCompatibleChannels(previous);
    // Drops bits the part has no function block for, before the initialisers below read the mode.
    // 0x1F on a part that knows 0x0F becomes 0x0F.
    MaskModeBits(part);
    (void)TQVXMLObject::CanUpgradeDataVersion(0, 0);
    UpdateDefaultLabel();
    InitPropertiesFromPart(previous);

    // Taken before the branch below, which may set the unit to NoMixer; the same value is assigned
    // again after it.
    const std::uint8_t mixer = GetMixerID();
    const auto partKind = static_cast<std::int32_t>(part->GetClass());
    bool keepFaderEquipment = true;
    // Only panels and faders can lose their equipment. They keep it when the previous part was of
    // the same class or is no longer in the database. Panel to panel keeps it, fader to panel does
    // not, and neither does a new unit with previous type 0.
    if (partKind == PanelClass || partKind == FaderClass) {
        IHWPartInfo* previousPart =
            database && previous.TypeID != 0 ? database->GetPart(previous.TypeID) : nullptr;
        keepFaderEquipment =
            previous.TypeID != 0
            && (!previousPart || static_cast<std::int32_t>(previousPart->GetClass()) == partKind);
    }
    if (keepFaderEquipment) {
        if (GetUnitKind() != ModuleClass)
            UpdateKeysProvider();
        UpdateEncoders(part, false);
        InitDisplays(part);
    } else {
        // The unit is taken off its mixer here and put back by the SetMixerID call after the
        // branch, so this path goes through NoMixer even though the mixer ends up the same.
        if (IsDefaultUnit())
            (void)SetPropValue(u"PFader", static_cast<std::uint8_t>(254));
        (void)SetMixerID(IIOUnit::NoMixer);
    }
    (void)SetMixerID(mixer);

    InitInterfaces();
    InitSubUnits(part);
    InitComponents(part);
    InitAudio(part, previous);
    InitLogic(part, previous);
    InitRelatedParts(part, &previous);
    RedoAutoConnections();
    SwitchDeviceLinkMode(previous);
    InitPropertyWords(part);

    if (device) {
        device->RefreshUnitData();
        IHWPartInfo* previousPart =
            database && previous.TypeID != 0 ? database->GetPart(previous.TypeID) : nullptr;
        // A unit that had no part before was of no kind.
        const auto previousKind =
            previousPart ? static_cast<std::int32_t>(previousPart->GetClass()) : 0;
        device->GetConsoles().OnUnitClassChanged(this, partKind, previousKind);
    }
    // Closed before the follow-up, which may show a message and write a property of the device;
    // neither should happen while the unit still counts as updating.
    updating.Close();
    AfterTypeChange(previous);
    return true;
}

// Asks only for the growth over the previous part, since the old addresses are already the unit's
// own. A part that needs the same or fewer passes without an allocator; one that needs more fails
// without it. The user gets one message, even if several kinds run short.
bool TIOUnit::CheckAddressResources(const TPreviousState& previous)
{
    IHWInfoDB* database = TypeChangeDatabase();
    IHWPartInfo* part = GetPartInfo();
    // Nothing can be compared, so nothing is refused; ApplyTypeChange deals with a missing part
    // itself.
    if (!database || !part)
        return true;
    IHWPartInfo* previousPart = previous.TypeID != 0 ? database->GetPart(previous.TypeID) : nullptr;
    IAllocProvider* allocator = GetAllocProvider();
    std::uint32_t failure = 0;

    const std::uint32_t logics = CountInputLogics(*database, part, FModeBits);
    const std::uint32_t previousLogics =
        CountInputLogics(*database, previousPart, previous.ModeBits);
    // Additional inputs are requested as separate ranges of one address: from 8 to 12 inputs asks
    // for 4 ranges of 1. Keys below are requested as one connected range: from 10 to 16 keys asks
    // for 1 range of 6.
    if (logics > previousLogics && !HasLogicRoom(allocator, 1, logics - previousLogics))
        failure = QV_MSG_NO_LOGIC_ADDRESSES;

    const std::uint32_t keys = part->GetKeyCount();
    const std::uint32_t previousKeys = previousPart ? previousPart->GetKeyCount() : 0;
    if (keys > previousKeys && !HasLogicRoom(allocator, keys - previousKeys, 1))
        failure = QV_MSG_NO_LOGIC_ADDRESSES;

    const std::uint32_t encoders = part->GetEncoderCount();
    const std::uint32_t previousEncoders = previousPart ? previousPart->GetEncoderCount() : 0;
    if (encoders > previousEncoders) {
        const std::uint32_t more = encoders - previousEncoders;
        // The size is checked before the cast to 16 bits, which would otherwise turn 0x10001
        // additional encoders into a request for 1.
        if (!allocator || more > 0xFFFF
            || !allocator->CanAllocatePotRanges(static_cast<std::uint16_t>(more), 1))
            failure = QV_MSG_NO_POT_ADDRESSES;
    }
    if (failure == 0)
        return true;
    (void)ShowProjectMessage(failure, u"O");
    return false;
}

// The new part's options list the previous types whose interface names and audio channels may
// stay. A type that is not listed loses them, so an absent list clears them on each exchange. A
// pure mode switch touches neither. Unrelated parts are removed in either case, even without a
// database.
bool TIOUnit::CheckCompatibleChannels(const TPreviousState& previous)
{
    IHWInfoDB* database = TypeChangeDatabase();
    IHWPartInfo* part = GetPartInfo();
    const bool typeChanged = previous.TypeID != FTypeID;
    bool kept = true;
    if (database && part) {
        const std::set<std::uint32_t> namesKeptFrom =
            PartOptionNumbers(*database, part, FModeBits, u"CompatibleUnitsListForInterfaceNames",
                              u"IOU_DNT_ALWDUNTS");
        if (typeChanged && !namesKeptFrom.contains(previous.TypeID)) {
            // Recorded before Clear, while the names are still there to be recorded.
            RecordUndo(&FInterfaceNames, u"Deinit");
            FInterfaceNames.Clear();
        }
        const std::set<std::uint32_t> channelsKeptFrom =
            PartOptionNumbers(*database, part, FModeBits, u"CompatibleUnitsListForAudioChannels");
        if (typeChanged && !channelsKeptFrom.contains(previous.TypeID))
            kept = DeinitAudio(previous);
    }
    RemoveUnrelatedParts(previous);
    return kept;
}

// Fills properties from the constants of the new part, except those the part's exchange option
// says to keep. That option's name carries the previous type, padded to four digits: coming from
// type 57 it is EXCHANGE_0057_KEEP_PROPS.
void TIOUnit::InitPropertiesFromPart(const TPreviousState& previous)
{
    IHWInfoDB* database = TypeChangeDatabase();
    IHWPartInfo* part = GetPartInfo();
    if (!database || !part)
        return;
    const std::vector<Platform::UString> keep = PartOptionNames(
        *database, part, FModeBits,
        Platform::Format(u"EXCHANGE_%04d_KEEP_PROPS", static_cast<std::int32_t>(previous.TypeID)),
        u"IOU_INITPROPS_KPS");
    const auto kept = [&keep](Platform::UStringView name) {
        return std::any_of(keep.begin(), keep.end(), [name](const Platform::UString& entry) {
            // Both sides are upper-cased, so the spelling in the database need not match the case
            // of the property name.
            return Platform::UpperCase(entry) == Platform::UpperCase(name);
        });
    };
    // Set unless the exchange keeps it; a constant the part does not define is not applied.
    const auto apply = [&](const char16_t* property, std::int32_t value, auto asType) {
        if (value == ConstNotDefined || kept(property))
            return;
        (void)SetPropValue(property, static_cast<decltype(asType)>(value));
    };
    // The last argument carries no value; its type decides what the constant is cast to before it
    // is set. The two level limits are applied on mode switches too, unlike the properties in the
    // block below.
    apply(u"MaxLevelIn", GetPartConst(u"RESOURCE.MaxLevelIn"), char{});
    apply(u"MaxLevelOut", GetPartConst(u"RESOURCE.MaxLevelOut"), char{});
    if (previous.TypeID != FTypeID) {
        if (IsDefaultUnit())
            apply(u"FaderEncoderBus", GetPartConst(u"RESOURCE.DefaultEncoderBus"), std::uint8_t{});
        // Does not go through apply because the location is an item reference whose ID must exist
        // in the project, not a plain number. The same two conditions, defined and not kept, are
        // therefore repeated here.
        const std::int32_t location = GetPartConst(u"RESOURCE.LocationID");
        if (location != ConstNotDefined && !kept(u"LocationID"))
            AssignLocation(static_cast<std::uint32_t>(location));
        apply(u"PFader", IsDefaultUnit() ? 254 : GetPartConst(u"RESOURCE.PFader"), std::uint8_t{});
    }
    // Cleared on each run, mode switches included, so pairs from an earlier exchange do not
    // linger. If the part has no pairs for the previous type, the list stays empty.
    FComponentUserConnections->Clear();
    TObjectsList pairs;
    (void)database->GetPartOptions(part, FModeBits,
                                   Platform::Format(u"EXCHANGE_%04d_COMPONENTS_USERCONNECTION",
                                                    static_cast<std::int32_t>(previous.TypeID)),
                                   pairs);
    for (const TListObject& entry : pairs)
        FComponentUserConnections->Add(
            TListObject(static_cast<IQXMClass*>(nullptr), entry.GetID(), u"", entry.GetData()));
}

// Sets the location only if the project lists an item with that ID. Otherwise, or if the property
// holds no item reference, the unit keeps the location it has.
void TIOUnit::AssignLocation(std::uint32_t value)
{
    IQVProject* project = GetProject();
    IQXMProperty* property = FindProperty(u"LocationID", false);
    auto* reference =
        property ? dynamic_cast<TItemID*>(property->GetCachedValue().AsObject()) : nullptr;
    const auto* definition = dynamic_cast<const IQXMItemIDDef*>(
        TQXMClassBroker::GetInstance().GetDataTypeDef(u"QV5_LOCATION"));
    if (!project || !reference || !definition)
        return;
    TObjectsList locations(u"IOU_Locations", nullptr);
    (void)project->AsIR()->ListProviders(definition->GetSchema(), &locations);
    for (const TListObject& entry : locations) {
        if (static_cast<std::uint32_t>(entry.GetID()) == value) {
            (void)reference->SetID(value, true);
            return;
        }
    }
}

// Follow-up of a change, run also when the new type has no part. First it warns about the exchange
// and names the channels to set up again, then it adjusts the device's redundancy option if the
// new part is a controller.
void TIOUnit::AfterTypeChange(const TPreviousState& previous)
{
    IHWInfoDB* database = TypeChangeDatabase();
    IHWPartInfo* part = GetPartInfo();
    if (!database)
        return;
    // Unlike the option names, the numbers are not padded here: from 57 to 103 gives
    // EXCHANGE_WARN_MSG_57_TO_103. The key is also what the user sees if the database has no text
    // for this pair but does list channels.
    const Platform::UString key =
        Platform::Format(u"EXCHANGE_WARN_MSG_%d_TO_%d", static_cast<std::int32_t>(previous.TypeID),
                         static_cast<std::int32_t>(FTypeID));
    const std::uint32_t hash = database->GetStringHash(key);
    const bool hasWarning = database->HasString(hash);
    const Platform::UString warning = hasWarning ? database->GetStringByID(hash) : key;

    Platform::UString lines;
    TObjectsList reinit(u"IOU_AFTINT_CHS", nullptr);
    if (part)
        (void)database->GetPartOptions(part, FModeBits,
                                       Platform::Format(u"EXCHANGE_%04d_REINIT_AUDIO",
                                                        static_cast<std::int32_t>(previous.TypeID)),
                                       reinit);
    for (const TListObject& listed : reinit) {
        // Each entry is an offset from the first channel of its provider, with the top bit of 16
        // choosing the provider. If the second provider starts at address 0x40, entry 0x8003 means
        // 0x40 + 3 = 0x43 with OutputChannelBit set; entry 0x0003 counts from the first provider
        // and gets no such bit.
        const auto entry = static_cast<std::uint32_t>(listed.GetID());
        const std::uint32_t providerIndex = (entry & SecondProviderBit) != 0 ? 1 : 0;
        // A unit with a single provider skips entries meant for the second one.
        if (providerIndex >= GetProviderCount())
            continue;
        const TAudioID* first = GetProvider(providerIndex)->GetAudioID(0);
        if (!first)
            continue;
        const std::uint32_t base = first->GetValue() & TAudioID::AddressMask;
        const std::uint32_t id =
            (base + (entry & ~SecondProviderBit)) | (providerIndex != 0 ? OutputChannelBit : 0);
        // Offsets for which the unit has no channel add no line. The cast to a reference throws
        // std::bad_cast if a channel is not a TQVObject.
        if (IBlockObject* channel = FChannels.GetByID(id))
            lines += Platform::Format(u"- %s\n", dynamic_cast<TQVObject&>(*channel).GetLabel());
    }
    // The acquire load keeps the read of the InfoFormatter pointer from being moved ahead of the
    // ready check. Until the formatter is ready the warning is dropped, not queued.
    if ((reinit.Count() > 0 || hasWarning)
        && Qxminfo_ns::InfoFormatterReady.load(std::memory_order_acquire))
        (void)Qxminfo_ns::InfoFormatter->ShowMessageText(ExchangeWarningID, warning + lines, u"O");

    // Parts without a controller domain end here, so exchanging any other unit leaves the device's
    // redundancy option alone.
    const std::int32_t domain = GetPartConst(u"Resource.Controller_Domain");
    if (domain == ConstNotDefined || domain == 0)
        return;
    const std::int32_t redundancy = GetPartConst(u"Resource.SupportCoreRedundancy");
    // A part that does not say keeps the option as the user set it.
    const bool supported = redundancy != 0;
    Qxminfo_ns::LogMessage(
        TraceCoreRedundancy,
        u"Unit %d identified as core controller does %s support core redundancy. Adapting option.",
        static_cast<std::int32_t>(FTypeID), supported ? u"" : u"NOT");
    if (supported)
        return;
    // Only ever switches the option off; a part that supports redundancy does not switch it on. A
    // unit without a device has nothing to adapt.
    if (auto* device = dynamic_cast<TQVObject*>(GetDevice()))
        (void)device->SetPropValue(u"HNRedundancy", static_cast<std::uint8_t>(0));
}

void TIOUnit::InitPropertyWords(IHWPartInfo* part)
{
    // Without a part the size is zero words.
    FProperties.Resize(part ? part->GetMaxDataDWords() : 0, 0);
}

void TIOUnit::MaskModeBits(IHWPartInfo* part)
{
    if (part)
        FModeBits &= part->GetAllFctBlockBits();
}

// Carries a mode change over to the unit at the other end of a device link, for the part types the
// database lists. An interlink passes the mode bits themselves; a MADI link only aligns the
// 64-channel state of the two channels. Other link types are left alone.
void TIOUnit::SwitchDeviceLinkMode(const TPreviousState& previous)
{
    IHWInfoDB* database = TypeChangeDatabase();
    if (!database)
        return;
    TObjectsList types(u"DevLink_PartTypesModeSwitch", nullptr);
    (void)database->GetKeyTerms(u"DEVICELINK_PARTTYPES_MODESWITCH", types, nullptr);
    const bool listed = std::any_of(types.begin(), types.end(), [this](const TListObject& entry) {
        return static_cast<std::uint32_t>(entry.GetID()) == FTypeID;
    });
    if (!listed)
        return;
    IQVProject* project = GetProject();
    IGlobalData* global = project ? project->GetGlobalData() : nullptr;
    IDeviceLinks* links = global ? global->GetDeviceLinks() : nullptr;
    if (!links)
        return;
    IDeviceLink* asSource = nullptr;
    IDeviceLink* asTarget = nullptr;
    (void)links->GetLinksOfUnit(this, asSource, asTarget);
    // A unit that is the source of one link and the target of another follows only the link it is
    // the source of.
    IDeviceLink* link = asSource ? asSource : asTarget;
    if (!link)
        return;
    const auto type = link->AsQVObject()->AsPropertyManager()->GetPropValue<std::int32_t>(
        TDeviceLink::LinkTypeName, false);
    if (type == TDeviceLink::TypeInterlink) {
        // Runs the full mode change on the other unit, which comes back here for its own end of
        // the link. The comparison at the top of SetModeBits stops that return call once both hold
        // the same bits.
        if (auto* other = dynamic_cast<TIOUnit*>(links->GetOtherEndUnit(link, this)))
            (void)other->SetModeBits(FModeBits, previous.Mask);
        return;
    }
    TDeviceLink* ends = DeviceLinkEnds::AsLink(link);
    if (type != TDeviceLink::TypeMADI || !ends)
        return;
    // The far end follows the MADI format of the channel on this unit.
    IQVChannel* source = DeviceLinkEnds::ChannelOf(ends->GetEnd(TDeviceLink::SourceName));
    IQVChannel* target = DeviceLinkEnds::ChannelOf(ends->GetEnd(TDeviceLink::TargetName));
    // The unit may sit at either end, so the ends are sorted into own and other first; otherwise
    // the far end's format could overwrite the one just chosen here.
    const bool sourceIsOwn = DeviceLinkEnds::UnitOf(source) == static_cast<IIOUnit*>(this);
    IQVChannel* own = sourceIsOwn ? source : target;
    IQVChannel* other = sourceIsOwn ? target : source;
    if (!own || !other)
        return;
    const bool ownState = links->IsMADI64(own);
    // Written only when the two ends differ, so a link that already matches is not changed.
    if (links->IsMADI64(other) != ownState)
        (void)links->SetMADI64(other, ownState);
}

}  // namespace Qvd_ns
