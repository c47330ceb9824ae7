/*
 * Keeps the links between device units and answers which link, unit or port belongs to a channel.
 * A look-up goes from an audio id to the channel providing it and on to that channel's unit,
 * passing null along; links are found by scanning the vector and comparing the ids at their ends.
 * Adding a link prepares the candidate, saves the undo state, appends a copy and, where needed,
 * its reverse, and then brings MADI and Interlink units into line. A term list from the hardware
 * database, first filled in the constructor, decides which unit types count as able to carry
 * links.
 */
#include "DeviceLinks.h"

#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <Platform/Text/Format.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMQVData/Devices/BaseDevice.h>
#include <QXMQVData/Devices/DeviceLink.h>
#include <QXMQVData/Devices/DeviceLinkEnds.h>
#include <QXMQVData/Io/QVChannel.h>
#include <QXMQVData/Objects/QVClassIDs.h>

#include <algorithm>

namespace Qvd_ns {

using namespace Bo_ns;
using namespace DeviceLinkEnds;

namespace DeviceLinkEnds {

IQVChannel* ChannelOf(TAudioID* id)
{
    // An unset id is never asked for its provider. A provider that is no channel fails the cast
    // and also comes out as null.
    if (!id || !id->IsSet())
        return nullptr;
    return dynamic_cast<IQVChannel*>(id->GetProvidingObject());
}

IIOUnit* UnitOf(IQVChannel* channel)
{
    IQVObject* object = channel ? channel->AsQVO() : nullptr;
    return object ? object->GetIOUnit() : nullptr;
}

std::uint32_t UnitID(IIOUnit& unit)
{
    // A unit without an object view answers 0, so callers cannot tell it from a block whose id is
    // 0.
    IQVObject* object = unit.AsQVO();
    return object ? object->AsBO()->GetID() : 0;
}

TChannelFilter Direction(bool outputs)
{
    return {outputs ? IIOUnit::FilterOutputs : IIOUnit::FilterInputs};
}

IQVChannel* FirstChannel(IIOUnit* unit, bool outputs)
{
    // Index 0 counts among the filtered channels only, so this is the first channel of the
    // direction wherever it stands in the unit.
    return unit ? unit->GetFilteredChannel(0, Direction(outputs)) : nullptr;
}

std::int32_t IOTypeOf(IQVChannel& channel)
{
    IQVObject* object = channel.AsQVO();
    return object ? object->AsPropertyManager()->GetPropValue<int>(u"IOType", false) : 0;
}

TDeviceLink* AsLink(IDeviceLink* link)
{
    return dynamic_cast<TDeviceLink*>(link);
}

std::int32_t LinkTypeOf(TDeviceLink& link)
{
    return link.GetPropValue<int>(TDeviceLink::LinkTypeName, false);
}

}  // namespace DeviceLinkEnds

namespace {

// The ids name the same signal: device, address and direction, and neither range is a
// base-address range.
bool SameSignal(const TAudioID& a, const TAudioID& b)
{
    // The mask drops all other bits of the value, so ids that differ only there still match. The
    // subchannel is not compared here; FindByEnd does that itself.
    constexpr std::uint32_t signalBits = TAudioID::AddressMask | TAudioID::OutputBit;
    constexpr std::uint32_t baseAddressRange = 3;
    return a.GetDeviceID() == b.GetDeviceID()
           && (a.GetValue() & signalBits) == (b.GetValue() & signalBits)
           && a.GetFormat() != baseAddressRange && b.GetFormat() != baseAddressRange;
}

}  // namespace

const TQXMClassID ClassID_TDeviceLinks{
    0xE2C849A0, 0xD2C7, 0x4976, {0x8F, 0xE6, 0x8D, 0x63, 0xC0, 0x02, 0x16, 0x30}};

// These values are also what GetPort answers for a null unit or one without a channel in the
// direction.
TDLPort::TDLPort()
    : Port(nullptr, nullptr, u"Port unknown")
    , Kind(TDeviceLink::TypeOther)
{}

TDeviceLinks::TDeviceLinks(IBlockObject* parent, std::uint32_t id, const char16_t* elemName)
    : TQVObjectVec(&ClassID_TDeviceLink, parent, id, elemName, 0)
{
    SetClassID(&ClassID_TDeviceLinks, TQXMVarParam());
    // Both lists have to exist before other methods run: DeleteLinksOfUnit and the list getters
    // rely on the pointers being set.
    RefreshLinkIOTypes();
    RefreshLinkUnitTypes();
}

TDeviceLinks::~TDeviceLinks() = default;

IBlockObject* TDeviceLinks::CreateElement()
{
    // Ownership leaves the smart pointer here, so whoever calls has to take over the new link.
    return std::make_unique<TDeviceLink>(this).release();
}

IBaseObjectVector* TDeviceLinks::AsBaseObjectVector()
{
    return this;
}

void TDeviceLinks::RefreshLinkUnitTypes()
{
    // The list object is made once and then only emptied and refilled, so a reference from
    // GetLinkUnitTypes outlives a reload. Without a database the list stays empty, and no unit
    // counts as able to carry links.
    if (!FLinkUnitTypes)
        FLinkUnitTypes = std::make_unique<TObjectsList>(u"DLUnitTypes", this);
    FLinkUnitTypes->Clear();
    if (IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB())
        (void)database->GetKeyTerms(UnitTypesKeyword, *FLinkUnitTypes, nullptr);
}

void TDeviceLinks::RefreshLinkIOTypes()
{
    if (!FLinkIOTypes)
        FLinkIOTypes = std::make_unique<TObjectsList>(u"DLIOTypes", this);
    FLinkIOTypes->Clear();
    if (IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB())
        (void)database->GetKeyTerms(IOTypesKeyword, *FLinkIOTypes, nullptr);
}

void TDeviceLinks::DoIOObject(TBlockFilter*& filter)
{
    if ((filter->GetFlags() & bffValuesOnly) != 0)
        return;
    TQVObjectVec::DoIOObject(filter);
}

TDeviceLink* TDeviceLinks::LinkAt(std::uint32_t index) const
{
    return dynamic_cast<TDeviceLink*>(GetByIndex(index));
}

TDeviceLink* TDeviceLinks::AppendLink()
{
    IBlockObject* element = Insert(END);
    auto* link = dynamic_cast<TDeviceLink*>(element);
    if (!link) {
        // An element of another class is already in the vector and must be taken out again before
        // the failure is reported.
        if (element)
            DeleteElem(element);
        return nullptr;
    }
    // The count repeats an id in use once links were deleted; ids stay unique among the
    // links, so a repeated one gives way to the next above the highest.
    std::uint32_t id = Size();
    // Example: of the ids 1, 2 and 3 the link 1 is deleted. After the insert Size() is 3, which is
    // in use, so the new link gets 3 + 1 = 4. Had 3 been deleted instead, 3 would be free and used
    // again.
    std::uint32_t highest = 0;
    bool taken = false;
    for (std::uint32_t i = 0; i < Size(); ++i) {
        const IBlockObject* other = GetByIndex(i);
        // The new element is passed over, so the id it received on insertion cannot count as
        // taken.
        if (!other || other == element)
            continue;
        highest = std::max(highest, other->GetID());
        taken = taken || other->GetID() == id;
    }
    if (taken)
        id = highest + 1;
    (void)link->SetID(id, 0);
    return link;
}

// ---- Finding links -------------------------------------------------------------------------

IDeviceLink* TDeviceLinks::FindByEnd(TAudioID id, const char16_t* end)
{
    if (!id.IsSet())
        return nullptr;
    const TAudioID* wanted = &id;
    // Every channel of a MADI or Interlink unit stands for its unit's first one.
    if (id.IsIOType13Or14() || id.IsIOType15Or16()) {
        // Example: the tenth output of a MADI unit is looked up under the id of the unit's first
        // output. When the channel or unit cannot be found, the search goes on with the id as
        // given.
        IQVChannel* first = FirstChannel(UnitOf(ChannelOf(&id)), id.IsOutput());
        if (const TAudioID* firstID = first ? first->GetFirstAudioID() : nullptr)
            wanted = firstID;
    }
    // The scan follows vector order and stops at the first match.
    for (std::uint32_t i = 0; i < Size(); ++i) {
        TDeviceLink* link = LinkAt(i);
        const TAudioID* own = link ? link->GetEnd(end) : nullptr;
        if (own && SameSignal(*own, *wanted) && own->GetSubChannel() == wanted->GetSubChannel())
            return link;
    }
    return nullptr;
}

IDeviceLink* TDeviceLinks::FindBySource(TAudioID id)
{
    return FindByEnd(id, TDeviceLink::SourceName);
}

IDeviceLink* TDeviceLinks::FindByTarget(TAudioID id)
{
    return FindByEnd(id, TDeviceLink::TargetName);
}

IDeviceLink* TDeviceLinks::FindLink(const TAudioID& id)
{
    return id.IsOutput() ? FindBySource(id) : FindByTarget(id);
}

IDeviceLink* TDeviceLinks::FindLinkOfChannel(IQVChannel* channel)
{
    const TAudioID* id = channel ? channel->GetFirstAudioID() : nullptr;
    return id ? FindLink(*id) : nullptr;
}

bool TDeviceLinks::IsChannelLinked(IQVChannel* channel)
{
    return channel && FindLinkOfChannel(channel);
}

// ---- Adding and deleting ---------------------------------------------------------------------

bool TDeviceLinks::AddLink(IDeviceLink* candidate)
{
    // Only the preparation may throw, and it comes before anything is made.
    TDeviceLink* given = AsLink(candidate);
    if (!given || !PrepareLink(candidate))
        return false;
    // Saved after the candidate has passed and before the vector grows: a refused candidate leaves
    // no undo step, and the one saved state precedes both the link and its reverse.
    if (IUndoManager* undo = GetUndoManager())
        undo->SaveObject(this, u"Add DeviceLink", u"", u"");
    TDeviceLink* added = AppendLink();
    if (!added)
        return false;
    added->AssignFrom(*given);
    const std::int32_t type = LinkTypeOf(*given);
    TAudioID* source = added->GetEnd(TDeviceLink::SourceName);
    TAudioID* target = added->GetEnd(TDeviceLink::TargetName);
    // The link is already in the vector at this point, so the call counts as done; without both
    // ends there is nothing to mirror or to follow.
    if (!source || !target)
        return true;
    if (given->IsBidirectional()) {
        // The ends swap roles and directions. Example: a link from the first output of unit A to
        // the first input of unit B gets a reverse from B's first output to A's first input.
        const TAudioID reverseSource = MirrorAudioID(*target);
        const TAudioID reverseTarget = MirrorAudioID(*source);
        if (!FindBySource(reverseSource) || !FindByTarget(reverseTarget)) {
            if (TDeviceLink* reverse = AppendLink()) {
                (void)reverse->SetPropValue(TDeviceLink::LinkTypeName, type);
                (void)reverse->GetEnd(TDeviceLink::SourceName)->Assign(reverseSource);
                (void)reverse->GetEnd(TDeviceLink::TargetName)->Assign(reverseTarget);
            }
        }
    }
    // MADI starts from the source unit alone, while Interlink needs the units of both ends and
    // pairs nothing when one is gone. A link running both ways repeats the step for the inputs.
    if (type == TDeviceLink::TypeMADI) {
        IIOUnit* unit = UnitOf(ChannelOf(source));
        FollowLinks(unit, true);
        if (given->IsBidirectional())
            FollowLinks(unit, false);
    } else if (type == TDeviceLink::TypeInterlink) {
        IIOUnit* first = UnitOf(ChannelOf(source));
        IIOUnit* second = UnitOf(ChannelOf(target));
        if (first && second) {
            PairInterlinkUnits(first, second, true);
            if (given->IsBidirectional())
                PairInterlinkUnits(first, second, false);
        }
    }
    return true;
}

TAudioID TDeviceLinks::MirrorAudioID(const TAudioID& id)
{
    TAudioID none(0u, TAudioID::DefaultFlags);
    IQVChannel* channel = ChannelOf(const_cast<TAudioID*>(&id));
    IIOUnit* unit = UnitOf(channel);
    if (!unit)
        return none;
    // The position counts within one direction. Example: a unit's third input has index 2, and
    // index 2 among its outputs is the third output. The test for a negative index has to come
    // before the cast to unsigned, which would turn -1 into a huge index.
    const std::int32_t index = unit->GetFilteredChannelIndex(channel, Direction(id.IsOutput()));
    if (index < 0)
        return none;
    IQVChannel* mirror =
        unit->GetFilteredChannel(static_cast<std::uint32_t>(index), Direction(!id.IsOutput()));
    const TAudioID* mirrorID = mirror ? mirror->GetFirstAudioID() : nullptr;
    return mirrorID ? TAudioID(*mirrorID) : none;
}

bool TDeviceLinks::DeleteLinkOfChannel(IQVChannel* channel)
{
    auto* link = AsLink(FindLinkOfChannel(channel));
    if (!link)
        return false;
    DeleteElem(link);
    return true;
}

bool TDeviceLinks::DeleteLinksOfUnit(IIOUnit* unit)
{
    if (!unit || !FLinkUnitTypes->ContainsId(static_cast<std::int32_t>(unit->GetTypeID())))
        return false;
    // Two separate statements, because joining the calls with || would skip the output's link once
    // the input's was deleted.
    const bool input = DeleteLinkOfChannel(FirstChannel(unit, false));
    const bool output = DeleteLinkOfChannel(FirstChannel(unit, true));
    return input || output;
}

// ---- Questions about units -------------------------------------------------------------------

bool TDeviceLinks::GetLinksOfUnit(IIOUnit* unit, IDeviceLink*& asSource, IDeviceLink*& asTarget)
{
    bool found = false;
    IQVChannel* input = FirstChannel(unit, false);
    // The link was found by comparing ids; this test makes sure that its end really leads back to
    // this very channel.
    if (TDeviceLink* link = AsLink(FindLinkOfChannel(input));
        link && ChannelOf(link->GetEnd(TDeviceLink::TargetName)) == input) {
        asTarget = link;
        found = true;
    }
    IQVChannel* output = FirstChannel(unit, true);
    if (TDeviceLink* link = AsLink(FindLinkOfChannel(output));
        link && ChannelOf(link->GetEnd(TDeviceLink::SourceName)) == output) {
        asSource = link;
        found = true;
    }
    return found;
}

IIOUnit* TDeviceLinks::GetOtherEndUnit(IDeviceLink* link, IIOUnit* unit)
{
    TDeviceLink* own = AsLink(link);
    if (!unit || !own)
        return nullptr;
    IQVChannel* source = ChannelOf(own->GetEnd(TDeviceLink::SourceName));
    IQVChannel* target = ChannelOf(own->GetEnd(TDeviceLink::TargetName));
    if (!source || !target)
        return nullptr;
    IIOUnit* targetUnit = UnitOf(target);
    // The given unit is compared with the target's only, so a unit at neither end also gets the
    // target's unit.
    return targetUnit == unit ? UnitOf(source) : targetUnit;
}

bool TDeviceLinks::GetUnitCaption(IBlockObject* object, Platform::UString& text)
{
    auto* unit = dynamic_cast<IIOUnit*>(object);
    IQVObject* unitObject = unit ? unit->AsQVO() : nullptr;
    if (!unitObject)
        return false;
    // The text goes in as an argument, so a percent sign within it is not read as a placeholder.
    text = Platform::Format(u"%s", unitObject->GetInfoText());
    return true;
}

std::int32_t TDeviceLinks::ListLinkUnits(IBaseDevice* device, TObjectsList& list)
{
    // Reloading comes before the device test, so even a call without a device renews the terms
    // that DeleteLinksOfUnit uses.
    RefreshLinkUnitTypes();
    if (!device)
        return 0;
    std::int32_t count = 0;
    TQVObjectVec& units = device->GetIOUnits();
    for (std::uint32_t i = 0; i < units.Size(); ++i) {
        auto* unit = dynamic_cast<IIOUnit*>(units.GetByIndex(i));
        IQVObject* object = unit ? unit->AsQVO() : nullptr;
        if (!object || !FLinkUnitTypes->ContainsId(static_cast<std::int32_t>(unit->GetTypeID())))
            continue;
        // Entries already in the list stay; the count covers only those added here.
        list.Add(TListObject(static_cast<IQXMEditObject*>(object->AsEditObject()),
                             static_cast<std::int32_t>(UnitID(*unit)), u"", 0));
        ++count;
    }
    return count;
}

std::int32_t TDeviceLinks::GetNodeLevel(IBlockObject* object)
{
    return dynamic_cast<IIOUnit*>(object) ? 2 : 0;
}

TDLPort TDeviceLinks::GetPort(IIOUnit* unit, bool input)
{
    TDLPort port;
    // The flag is turned round because FirstChannel asks for outputs.
    IQVChannel* first = FirstChannel(unit, !input);
    if (!first)
        return port;
    if (const TAudioID* id = first->GetFirstAudioID())
        port.Port = *id;
    const std::int32_t ioType = IOTypeOf(*first);
    const char16_t* direction = input ? u"in" : u"out";
    // Other types keep TypeOther and the name "Port unknown", although Port is already set.
    // Example: type 15 with input true gives "Interlink in".
    if (ioType == 13 || ioType == 14) {
        port.Kind = TDeviceLink::TypeMADI;
        port.Name = Platform::Format(u"MADIsub %s", direction);
    } else if (ioType == 15 || ioType == 16) {
        port.Kind = TDeviceLink::TypeInterlink;
        port.Name = Platform::Format(u"Interlink %s", direction);
    }
    return port;
}

}  // namespace Qvd_ns
