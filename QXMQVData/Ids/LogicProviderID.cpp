/*
 * Gives an owner object a block of logic addresses and keeps the logic ids pointing at it in step
 * with changes. A range can stand in two lists of its provider, a device or the project: the
 * allocation list, which the search for free addresses reads, and the registration list. The
 * setters for base and offset unregister first, store the new address and register again only
 * afterwards. Ids to be dropped are cleared before the store, because they are found by the old
 * address; ids that follow a move are rewritten after it. Ids are reached through the registered
 * values of the owner's project.
 */
#include "LogicProviderID.h"

#include "FreeRangeSearch.h"
#include "IDClassParams.h"
#include "LogicID.h"

#include <QXMData/Ids/RegisteredValue.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMQVData/Devices/AllocProvider.h>
#include <QXMQVData/Devices/BaseDevice.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMUtil/Diag/Assert.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <iterator>
#include <utility>

namespace Qvd_ns {

using Platform::UString;
using Platform::UStringView;

namespace {

constexpr std::uint32_t RangeTraceFlags =
    Qxminfo_ns::LogMessageGenerator | Qxminfo_ns::LogLevelDebug;
// Used for ids that really change address, one level apart from the list traffic, which is logged
// as debug.
constexpr std::uint32_t RangeResultFlags =
    Qxminfo_ns::LogMessageGenerator | Qxminfo_ns::LogLevelInfo;
// The project's change codes for a logic that became addressable or stopped being so.
constexpr std::int32_t NotifyLogicRegistered = 2;
constexpr std::int32_t NotifyLogicUnregistered = 3;
// The group of the project's registered values that ForEachLogicID walks; values in it that are
// not logic ids are skipped there.
constexpr std::int32_t LogicIDValues = 1;
constexpr std::uint32_t DeviceByteMask = 0xFF;

// Indexed by the range's kind, so the order is fixed and the fallback text must stay last. With
// fewer texts than the declared size, the tail would be null pointers.
const std::array<const char16_t*, 32> LogicKindTexts = {
    u"Unassigned",
    u"Key",
    u"Card GPI",
    u"FaderStart (Ch)",
    u"FaderFct (Ch)",
    u"PFL (Ch)",
    u"LogicFct",
    u"PFL (Fader)",
    u"FaderFct (Fader)",
    u"SystemFct",
    u"MixerFct",
    u"CorrelDetect",
    u"LogicDelay",
    u"LevelDetect",
    u"CFPrep",
    u"CFTalk",
    u"CFOff",
    u"CFOutputSel",
    u"RotSelSource",
    u"FaderStart (Fader)",
    u"TalkbackSrc",
    u"TalkbackDest",
    u"GlobalResourceSubscriber",
    u"FaderFct2 (Ch)",
    u"GlobalLogic",
    u"FaderChOff",
    u"Selector",
    u"Module GPI",
    u"Clock Logic",
    u"State Logic",
    u"Logic Port",
    u"(unknown)",
};

// A function-local static is set up on first use, so a range built during static initialisation of
// another source already finds a valid counter.
std::atomic<std::int32_t>& InstanceCounter()
{
    static std::atomic<std::int32_t> count{0};
    return count;
}

const void* AsPointer(const ILogicProviderID* range)
{
    return static_cast<const void*>(range);
}

const void* AsPointer(const IAllocProvider* provider)
{
    return static_cast<const void*>(provider);
}

// Address 0 is no logic: a range without address must not claim every empty logic id.
bool NamesLogic(std::uint32_t key)
{
    // The device part is masked out, so a key with a device number but address 0 counts as no
    // logic too.
    return (key & TLogicID::AddressMask) != 0;
}

const TQXMLogicProviderIDDef* DefinitionOf(const Bo_ns::TQXMClassInfo* classInfo)
{
    return ClassParamPointer<const TQXMLogicProviderIDDef>(classInfo, 0);
}

// Level 0 means the project provides the addresses, other levels the owner's device. Null at one
// of these steps leaves the range without an explicit provider, and GetAllocProvider then goes by
// kind and owner.
IAllocProvider* ExplicitProviderFor(IQVObject* owner, const TQXMLogicProviderIDDef* definition)
{
    if (!owner || !definition)
        return nullptr;
    if (definition->GetDeviceLevel() != 0) {
        IBaseDevice* device = owner->GetDevice();
        return device ? device->AsAllocProvider() : nullptr;
    }
    IQVProject* project = owner->GetProject();
    return project ? project->AsAllocProvider() : nullptr;
}

// Feeds log lines only, so a missing owner or node gives an empty name instead of a failure.
UString OwnerClassName(const IQVObject* owner)
{
    const Bo_ns::IBlockObject* node = owner ? owner->AsBO() : nullptr;
    return node ? node->GetClassName() : UString();
}

}  // namespace

TQXMLogicProviderIDDef::TQXMLogicProviderIDDef(std::uint32_t deviceLevel,
                                               std::uint8_t kind,
                                               std::uint16_t count,
                                               std::uint8_t registers)
    : TBaseQXMDataTypeDef(&ClassID_TLogicProviderID, PropertyType)
    , FDeviceLevel(deviceLevel)
    , FKind(kind)
    , FCount(count)
    , FRegisters(registers)
{}

// Adapts the shared range search to logic ranges: the callback hands over the base address without
// the offset and returns false for a base of ShiftedAddressStart or more.
bool FindFreeLogicRange(std::uint16_t& start,
                        std::uint16_t count,
                        std::uint32_t capacity,
                        const TLogicProviderIDs& allocated,
                        const TReservedAddresses* reserved)
{
    return FindFreeRangeIn(start, count, capacity, allocated, reserved,
                           [](const ILogicProviderID& range, std::uint32_t& first) {
                               first = range.GetBaseAddr();
                               return first < ShiftedAddressStart;
                           });
}

// Orders by base plus offset; at the same address a range that does not register comes before one
// that does. Two ranges equal in both give false either way round, as the sort requires.
bool CompareLogicProviderIDs(const ILogicProviderID* a, const ILogicProviderID* b)
{
    const std::uint16_t first = a->GetLogicAddr();
    const std::uint16_t second = b->GetLogicAddr();
    if (first != second)
        return first < second;
    return !a->IsRegistering() && b->IsRegistering();
}

// The stable sort keeps ranges that compare equal in the order in which they entered the list.
void SortLogicProviderIDs(TLogicProviderIDs& list)
{
    std::stable_sort(list.begin(), list.end(), CompareLogicProviderIDs);
}

UStringView LogicSourceKindText(std::uint32_t kind)
{
    // Clamps to the last index: kind 6 gives "LogicFct", while kind 200 becomes 31 and gives
    // "(unknown)".
    return LogicKindTexts[std::min<std::uint32_t>(kind, LogicKindTexts.size() - 1)];
}

// Construction and destruction.

TLogicProviderID::TLogicProviderID(IQVObject* owner,
                                   std::uint8_t kind,
                                   std::uint16_t count,
                                   bool registers,
                                   IAllocProvider* allocProvider)
    : IQXMClass(&ClassID_TLogicProviderID)
    , FAddrRef(&FOwnBase)
    , FOwner(owner)
    , FAllocProvider(allocProvider)
    , FCount(count)
    , FKind(kind)
    , FRegisters(registers)
{
    // Enter reads count, kind, owner and provider, so it must run after the initialisers. Passing
    // false keeps a range with count 0 out of both lists.
    Enter(false);
}

// Builds a view: the base is read from another object's word, which must outlive these reads, and
// the offset is added to it. Enter(true) lets the view try to register whatever its count.
TLogicProviderID::TLogicProviderID(IQVObject* owner,
                                   std::uint8_t kind,
                                   std::uint16_t& addrRef,
                                   std::uint16_t offset)
    : IQXMClass(&ClassID_TLogicProviderID)
    , FAddrRef(&addrRef)
    , FOwner(owner)
    , FOffset(offset)
    , FKind(kind)
    , FRegisters(true)
{
    Enter(true);
}

// An owner that is no IQVObject becomes null here, and lookups through it then find no device and
// no project. Without a definition the fields keep their declared initial values.
TLogicProviderID::TLogicProviderID(Bo_ns::IBlockObject* owner, Bo_ns::TQXMClassInfo* classInfo)
    : IQXMClass(ClassInfoOrNew(classInfo, &ClassID_TLogicProviderID))
    , FAddrRef(&FOwnBase)
    , FOwner(dynamic_cast<IQVObject*>(owner))
{
    if (const TQXMLogicProviderIDDef* definition = DefinitionOf(GetClassInfo())) {
        FOffset = definition->GetOffset();
        FCount = definition->GetCount();
        FKind = definition->GetKind();
        FRegisters = definition->GetRegisters() != 0;
        FAllocProvider = ExplicitProviderFor(FOwner, definition);
    }
    Enter(false);
}

// Allocates before registering, so that the project is notified when the address is settled. A
// failed allocation does not prevent registration: a range with an offset gets no space of its own
// and still registers.
void TLogicProviderID::Enter(bool view)
{
    ++InstanceCounter();
    Qxminfo_ns::LogMessage(RangeTraceFlags, u"ILogicProviderID(%p) IAllocProvider(%p)",
                           AsPointer(this), AsPointer(FAllocProvider));
    if (FCount != 0)
        (void)Allocate();
    if (FCount != 0 || view)
        Register();
}

// Both lists hold raw pointers, so the range has to leave them before its memory goes.
TLogicProviderID::~TLogicProviderID()
{
    Unregister();
    UnregisterAlloc();
    --InstanceCounter();
}

std::unique_ptr<Bo_ns::IQXMClass> TLogicProviderID::Create(Bo_ns::IBlockObject* owner,
                                                           Bo_ns::TQXMClassInfo** classInfo)
{
    return std::make_unique<TLogicProviderID>(owner, classInfo ? *classInfo : nullptr);
}

std::int32_t TLogicProviderID::GetInstanceCount()
{
    return InstanceCounter().load();
}

bool TLogicProviderID::Assign(const Bo_ns::IQXMClass& /*source*/)
{
    Qxmutil_ns::AssertionFailed(__FILE__, __func__, __LINE__, "Assign",
                                u"Should not be called for TLogicProviderID",
                                Qxmutil_ns::AssertBreakOrRaise);
    // Reached if the assertion lets execution go on; the range is left unchanged.
    return false;
}

// The base class reads the value first, then the shift is added, and only when reading from an
// image for a provider that asks for it. Written values pass through unshifted, and without a
// provider the value stays as read.
void TLogicProviderID::TBaseValue::SetBinary(Bo_ns::TBlockFilter* filter,
                                             bool wide,
                                             std::uint8_t byte,
                                             bool reading,
                                             const std::uint8_t* image)
{
    THexNum<unsigned short>::SetBinary(filter, wide, byte, reading, image);
    if (!reading || !image)
        return;
    const IAllocProvider* provider = FRange.GetAllocProvider();
    if (!provider || !provider->GetShiftLogicOnRead())
        return;
    const std::uint16_t read = GetValue();
    (void)SetValue(static_cast<std::uint16_t>(read + ReadShift));
    if (Qxminfo_ns::LogLevelAtLeast(Qxminfo_ns::LogLevelDebug))
        Qxminfo_ns::LogMessage(RangeTraceFlags, u"LPID %p Read (%04x) -> (%04x)",
                               AsPointer(&FRange), read, GetValue());
}

// Queries.

std::uint16_t TLogicProviderID::GetLogicAddr() const
{
    // Base 0x0100 with offset 3 gives 0x0103. The sum is cut to 16 bits, so base 0xFFFF with
    // offset 2 wraps to 1.
    return static_cast<std::uint16_t>(GetBaseAddr() + FOffset);
}

// An explicit provider wins when it is itself a device; otherwise the owner's device counts, and
// null is returned when there is neither.
IBaseDevice* TLogicProviderID::GetDevice() const
{
    if (auto* device = dynamic_cast<IBaseDevice*>(FAllocProvider))
        return device;
    return FOwner ? FOwner->GetDevice() : nullptr;
}

IAllocProvider* TLogicProviderID::GetAllocProvider() const
{
    // Global logic goes straight to the project, whatever provider was set. For other kinds a
    // provider set explicitly counts only if it is a device, since the lookup runs through
    // GetDevice.
    if (FKind == KindGlobalLogic) {
        IQVProject* project = FOwner ? FOwner->GetProject() : nullptr;
        return project ? project->AsAllocProvider() : nullptr;
    }
    IBaseDevice* device = GetDevice();
    return device ? device->AsAllocProvider() : nullptr;
}

// Packs the device number above DeviceShift and the logic address below it. Only the low byte of
// the device number enters, so 0x102 counts as 2. Without a device, a range that is not global
// yields 0, which NamesLogic turns down.
std::uint32_t TLogicProviderID::GetLogicID() const
{
    std::uint32_t value = 0;
    IBaseDevice* device = GetDevice();
    if (device)
        value = (DeviceNumberOf(*device) & DeviceByteMask) << TLogicID::DeviceShift;
    if (device || FKind == KindGlobalLogic)
        value |= GetLogicAddr();
    return value;
}

UString TLogicProviderID::GetKindText() const
{
    return UString(LogicSourceKindText(FKind));
}

UString TLogicProviderID::GetText(bool flag) const
{
    // A temporary id carrying this range's value does the formatting, so no second set of text
    // rules is kept here.
    TLogicID id(FOwner ? FOwner->AsBO() : nullptr, nullptr, u"", TLogicID::FlagInternal);
    id.ReInit(GetLogicID());
    return id.GetDisplayText(flag, flag);
}

// The visitor returns true to go on and false to stop. Without an owner, project or value register
// nothing is visited, so callers must start from a result that suits an empty walk.
template <class TVisit>
void TLogicProviderID::ForEachLogicID(TVisit visit) const
{
    IQVProject* project = FOwner ? FOwner->GetProject() : nullptr;
    const Bo_ns::TValueRegister* values =
        project ? project->GetRegisteredValues(LogicIDValues) : nullptr;
    if (!values)
        return;
    Bo_ns::ForEachStillRegistered(*values, [&visit](Bo_ns::IRegisteredValue& value) {
        if (auto* id = dynamic_cast<TLogicID*>(&value))
            return visit(*id);
        return true;
    });
}

void TLogicProviderID::CollectLogicIDs(std::vector<TLogicID*>& list) const
{
    // Cleared before the early return, so a range without address gives an empty list and not the
    // caller's old content.
    list.clear();
    const std::uint32_t key = LogicKeyOf(GetLogicID());
    if (!NamesLogic(key))
        return;
    // Compares with the key of the range's own logic address, so the count plays no part: with
    // base 10 and count 4, ids at 11 to 13 are not collected.
    ForEachLogicID([&](TLogicID& id) {
        if (LogicKeyOf(id.GetValue()) == key)
            list.push_back(&id);
        return true;
    });
}

bool TLogicProviderID::IsReferenced() const
{
    const std::uint32_t key = LogicKeyOf(GetLogicID());
    if (!NamesLogic(key))
        return false;
    bool found = false;
    // Stops at the first match; if the walk went on, the next id would overwrite the result.
    ForEachLogicID([&](TLogicID& id) {
        found = LogicKeyOf(id.GetValue()) == key;
        return !found;
    });
    return found;
}

// The lists.

bool TLogicProviderID::Allocate()
{
    IAllocProvider* provider = GetAllocProvider();
    // Space is searched only for a range that has places and starts at its base; one with an
    // offset lies within addresses that another word describes.
    if (FCount == 0 || FOffset != 0 || !provider)
        return false;
    // Its own old entry would count as taken space in the search. If the search fails the range
    // stays unlisted, so a caller that puts the old base back must call RegisterAlloc too, as
    // SetCount and Deduplicate do.
    UnregisterAlloc();
    TLogicProviderIDs& list = provider->GetAllocatedLogicProviders();
    if (!list.empty())
        SortLogicProviderIDs(list);
    // Address 0 stands for no logic, so the search is handed 1 as its start.
    std::uint16_t candidate = 1;
    const auto capacity = static_cast<std::uint32_t>(provider->GetLogicCapacity());
    if (!FindFreeLogicRange(candidate, FCount, capacity, list, nullptr))
        return false;
    // Stored before the list entry is made, because RegisterAlloc checks the new address against
    // the ranges already there.
    StoreBase(candidate);
    RegisterAlloc();
    return true;
}

void TLogicProviderID::RegisterAlloc()
{
    IAllocProvider* provider = GetAllocProvider();
    if (!provider)
        return;
    // A range stands in one allocation list at a time, so it leaves the former provider's before
    // it enters this one.
    if (FAllocSpace && FAllocSpace != provider)
        UnregisterAlloc();
    TLogicProviderIDs& list = provider->GetAllocatedLogicProviders();
    // One pass finds both the first range at this address and whether this one is listed.
    const std::uint16_t address = GetLogicAddr();
    const ILogicProviderID* same = nullptr;
    bool listed = false;
    for (const ILogicProviderID* range : list) {
        if (!same && range->GetLogicAddr() == address)
            same = range;
        listed = listed || range == this;
    }
    // A conflict is logged and nothing more: the range is listed all the same, and Deduplicate can
    // give it another address.
    if (same && same != this)
        Qxminfo_ns::LogMessage(RangeTraceFlags, u"Address conflict: Existing (%s) vs. new (%s)",
                               same->GetText(true), GetText(true));
    FAllocSpace = provider;
    if (listed)
        return;
    Qxminfo_ns::LogMessage(
        RangeTraceFlags, u"LPIDs REG ALLOC LPID(%p) @AllocProv(%p) %s:%04x (+%d)", AsPointer(this),
        AsPointer(provider), OwnerClassName(FOwner), GetBaseAddr(), FCount);
    list.push_back(this);
}

void TLogicProviderID::UnregisterAlloc()
{
    // The space the range entered, even when its owner has moved since.
    IAllocProvider* provider = FAllocSpace ? FAllocSpace : GetAllocProvider();
    // Cleared ahead of the early returns, so no exit leaves a stale note behind.
    FAllocSpace = nullptr;
    if (!provider)
        return;
    TLogicProviderIDs& list = provider->GetAllocatedLogicProviders();
    const auto entry = std::find(list.begin(), list.end(), this);
    // Not being listed is normal: SetCount may take the range out and Allocate then calls this
    // again.
    if (entry == list.end())
        return;
    // A view may leave after the object whose word it reads (a key after its carrier's
    // range, when one owner destroys both), so only a range's own word is read here.
    Qxminfo_ns::LogMessage(RangeTraceFlags, u"LPIDs UNREG ALLOC %p @%p %s:%04x (+%d)",
                           AsPointer(this), AsPointer(provider), OwnerClassName(FOwner),
                           OwnsAddrWord() ? FOwnBase : FOffset, FCount);
    list.erase(entry);
}

// Drops the pointers without touching the provider's lists. It must run before the provider is
// destroyed, or a later Unregister or UnregisterAlloc would reach into freed memory.
void TLogicProviderID::ForgetAllocProvider(const IAllocProvider* provider)
{
    ClearPointersTo(provider, {&FAllocProvider, &FAllocSpace, &FRegisterSpace});
}

void TLogicProviderID::Register()
{
    IAllocProvider* provider = GetAllocProvider();
    // A view without a valid offset and a range that does not register stay out of the list, and
    // no notification goes out for them.
    if (!provider || !FRegisters || FOffset == NoOffset)
        return;
    if (FRegisterSpace && FRegisterSpace != provider)
        Unregister();
    // The space noted is the one list that holds the range, once: a project of many logics
    // must not search its list for each of them.
    if (FRegisterSpace == provider)
        return;
    FRegisterSpace = provider;
    TLogicProviderIDs& list = provider->GetRegisteredLogicProviders();
    list.push_back(this);
    // Sent after the note and the list entry are made, so whoever reacts to it already finds the
    // range registered.
    if (IQVProject* project = FOwner ? FOwner->GetProject() : nullptr)
        project->NotifyApplication(NotifyLogicRegistered, nullptr);
    Qxminfo_ns::LogMessage(RangeTraceFlags, u"LPID %p register at APID(%p).LPIDs(%p)",
                           AsPointer(this), AsPointer(provider), static_cast<const void*>(&list));
}

void TLogicProviderID::Unregister()
{
    // Only the space noted holds the range: one without it is in no list.
    IAllocProvider* provider = FRegisterSpace;
    FRegisterSpace = nullptr;
    // With no noted space and no current provider there is nothing to leave, and the project is
    // not notified.
    if (!provider && !GetAllocProvider()) {
        Qxminfo_ns::LogMessage(RangeTraceFlags, u"LPID %p Unreg failed", AsPointer(this));
        return;
    }
    if (provider) {
        TLogicProviderIDs& list = provider->GetRegisteredLogicProviders();
        // Searched from the end: ranges mostly leave newest first, as a list of logics is
        // emptied from its end, and then each leaves at once.
        const auto entry = std::find(list.rbegin(), list.rend(), this);
        if (entry != list.rend()) {
            Qxminfo_ns::LogMessage(
                RangeTraceFlags, u"LPID %p unregister from AllocProv(%p).LPIDs(%p)",
                AsPointer(this), AsPointer(provider), static_cast<const void*>(&list));
            // A reverse iterator's base lies one past its element, so it is advanced first. With
            // three entries and a match on the last, base() is end() while next(entry).base()
            // points at index 2, the one to erase.
            list.erase(std::next(entry).base());
        }
    }
    // Depends on a provider being found, not on an entry being erased, so it also goes out for a
    // range that has a provider but was not listed.
    if (IQVProject* project = FOwner ? FOwner->GetProject() : nullptr)
        project->NotifyApplication(NotifyLogicUnregistered, nullptr);
}

// Both calls leave an existing entry alone and switch lists if the provider has changed, so
// repeating this adds no duplicates.
bool TLogicProviderID::Reregister()
{
    RegisterAlloc();
    Register();
    return true;
}

// Changes.

bool TLogicProviderID::SetKind(std::uint8_t kind)
{
    if (kind == FKind)
        return false;
    FKind = kind;
    return true;
}

// With both flags set the range gives up its place, searches a new one and takes its ids along.
// Growing from 4 to 6 at base 10 with room at 20 moves the ids at 10 to 13 to 20 to 23. With
// dropReferences alone the ids at its address are cleared instead.
bool TLogicProviderID::SetCount(std::uint16_t count, bool dropReferences, bool relocate)
{
    // With relocate set an unchanged count goes on too, so the range can be placed anew.
    if (count == FCount && !relocate)
        return false;
    const std::uint16_t oldBase = GetBaseAddr();
    // Only the places the range had and keeps carry their logic ids: a range that grows must
    // not take its neighbour's ids along.
    const std::uint16_t kept = std::min(FCount, count);
    bool reset = false;
    if (FCount != 0) {
        Unregister();
        if (dropReferences) {
            if (!relocate)
                RemoveFromLogicIDs();
            StoreBase(0);
            UnregisterAlloc();
            reset = true;
        }
    }
    FCount = count;
    if (FCount == 0) {
        // An empty range holds no addresses, so it must not stay in the allocation list.
        UnregisterAlloc();
        StoreBase(0);
        return true;
    }
    bool placed = true;
    // A base that was kept goes back in as it stands; base 0 asks for a new place.
    if (GetBaseAddr() != 0)
        RegisterAlloc();
    else
        placed = Allocate();
    // Without room a relocating range stays where it was: moving its logic ids to addresses
    // from 0 on would point them at other ranges' logics.
    const bool stays = relocate && reset && !placed && oldBase != 0;
    if (stays) {
        StoreBase(oldBase);
        RegisterAlloc();
    }
    Register();
    // If the base did not change, the difference is 0 and Relocate returns at once.
    if (relocate && !stays)
        Relocate(oldBase, kept, std::int32_t{GetBaseAddr()} - std::int32_t{oldBase});
    return true;
}

void TLogicProviderID::SetBaseAddr(std::uint16_t address, bool dropReferences, bool relocate)
{
    const std::uint16_t oldBase = GetBaseAddr();
    if (dropReferences) {
        Unregister();
        // Must precede StoreBase, since the ids are looked up by the address the range has at this
        // moment.
        RemoveFromLogicIDs();
        StoreBase(address);
        Register();
        return;
    }
    Unregister();
    UnregisterAlloc();
    StoreBase(address);
    // Base 0 or an empty range holds no addresses, so it stays out of both lists and no ids are
    // moved.
    if (address == 0 || FCount == 0)
        return;
    RegisterAlloc();
    Register();
    // The difference is signed and 32 bits wide, because a move down, say from 20 to 10, gives
    // -10.
    if (relocate)
        Relocate(oldBase, FCount, std::int32_t{address} - std::int32_t{oldBase});
}

// Ids at the old address are cleared or left as they are; none is moved along with the offset.
bool TLogicProviderID::SetOffset(std::uint16_t offset, bool dropReferences)
{
    if (offset == FOffset)
        return false;
    Unregister();
    if (dropReferences) {
        RemoveFromLogicIDs();
        FOffset = offset;
    } else {
        UnregisterAlloc();
        FOffset = offset;
        RegisterAlloc();
    }
    Register();
    return true;
}

void TLogicProviderID::Relocate(std::uint16_t oldBase, std::uint16_t count, std::int32_t delta)
{
    if (delta == 0 || count == 0)
        return;
    // Read after the move, which is sound because the callers change the address and not the
    // device.
    const std::uint32_t device = GetLogicID() >> TLogicID::DeviceShift;
    // Computed in 32 bits so that a range reaching the top does not wrap: base 0xFFF0 with count
    // 0x20 ends at 0x10010.
    const std::uint32_t end = std::uint32_t{oldBase} + count;
    // Each id is taken once, from the addresses it had before the move: a move by less than
    // the count must not carry an id that has just arrived further on.
    std::vector<std::pair<std::uint32_t, TLogicID*>> moving;
    ForEachLogicID([&](TLogicID& id) {
        const std::uint32_t address = id.GetAddress();
        if (id.GetDeviceID() == device && address >= oldBase && address < end)
            moving.emplace_back(address, &id);
        return true;
    });
    std::stable_sort(moving.begin(), moving.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // With base 10, count 4 and delta 2, an id goes from 10 to 12 once; in a live walk it could
    // match again at 12 and end up at 14.
    for (const auto& [address, id] : moving) {
        (void)id->SetAddress(static_cast<std::uint16_t>(std::int32_t(address) + delta));
        Qxminfo_ns::LogMessage(RangeResultFlags, u"Relocated Logic %s, new Addr = %08x",
                               id->GetDisplayText(true, true), FValue.GetValue());
    }
}

void TLogicProviderID::RemoveFromLogicIDs()
{
    // The same conditions as in Register: a range that cannot be registered clears no ids.
    if (!GetAllocProvider() || FOffset == NoOffset || !FRegisters)
        return;
    IQVProject* project = FOwner ? FOwner->GetProject() : nullptr;
    Bo_ns::IUndoManager* undo = project ? project->GetUndoManager() : nullptr;
    const std::uint32_t key = LogicKeyOf(GetLogicID());
    if (!NamesLogic(key))
        return;
    ForEachLogicID([&](TLogicID& id) {
        if (LogicKeyOf(id.GetValue()) != key)
            return true;
        // Saved before Clear, so that undo holds the id's old value. Without an undo manager the
        // id is cleared just the same.
        if (undo)
            undo->SaveObject(id.GetOwner(), u"Remove", u"LogicID", id.GetDisplayText(true, true));
        id.Clear();
        // Goes on after a hit, because several ids may name the same logic.
        return true;
    });
}

bool TLogicProviderID::SetAllocProvider(IAllocProvider* provider)
{
    Qxminfo_ns::LogMessage(RangeTraceFlags, u"LPID %p AllocProvider change %p -> %p",
                           AsPointer(this), AsPointer(GetAllocProvider()), AsPointer(provider));
    // Taken before the base and provider change, as it is the only record of where the ids
    // pointed.
    const std::uint32_t oldID = GetLogicID();
    Unregister();
    UnregisterAlloc();
    StoreBase(0);
    FAllocProvider = provider;
    if (provider) {
        (void)Allocate();
        Register();
    }
    const std::uint32_t newID = GetLogicID();
    if (!NamesLogic(LogicKeyOf(oldID)))
        return true;
    const std::uint32_t key = LogicKeyOf(oldID);
    // The ids follow to the new device and address. If a range without offset found no place, its
    // new address is 0 and the ids no longer name a logic.
    ForEachLogicID([&](TLogicID& id) {
        // Device and address are written in one visit, since after the first change the id may no
        // longer match the old key.
        if (LogicKeyOf(id.GetValue()) == key) {
            (void)id.SetDeviceID(static_cast<std::uint8_t>(newID >> TLogicID::DeviceShift));
            (void)id.SetAddress(static_cast<std::uint16_t>(newID & TLogicID::AddressMask));
        }
        return true;
    });
    return true;
}

// Moves the range to a free address without touching logic ids, which go on naming the old one.
// The registration entry can stay, as it holds a pointer and not an address.
bool TLogicProviderID::Deduplicate()
{
    // A view is turned down because its base word belongs to another object, whose address would
    // change with it.
    if (FCount == 0 || GetBaseAddr() == 0 || !OwnsAddrWord())
        return false;
    const std::uint16_t oldAddress = GetLogicAddr();
    const std::uint16_t oldBase = GetBaseAddr();
    StoreBase(0);
    // Allocate may already have taken the range off the allocation list, so the old base is put
    // back and listed again.
    if (!Allocate()) {
        StoreBase(oldBase);
        RegisterAlloc();
        return false;
    }
    Qxminfo_ns::LogMessage(RangeTraceFlags, u"LPID Deduplicate (%d)->(%d)", oldAddress,
                           GetLogicAddr());
    return true;
}

}  // namespace Qvd_ns
