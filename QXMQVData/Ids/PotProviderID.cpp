/*
 * Gives each pot provider its range of encoder addresses and makes the range findable. A range
 * first takes free addresses in the allocation list of its device or project, then enters the
 * registration list there, and on leaving it must be taken out of both, since the lists hold bare
 * pointers. The pot ids that refer to a range store only its value, so changing the count or the
 * offset first clears those ids and deletes the encoder while the old address can still be
 * computed. Encoders are kept in the device's list under the same address, except where the owner
 * is itself the encoder.
 */
#include "PotProviderID.h"

#include "FreeRangeSearch.h"

#include <QXMData/Core/BlockObject.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMQVData/Devices/AllocProvider.h>
#include <QXMQVData/Devices/BaseDevice.h>
#include <QXMQVData/Ids/Encoder.h>
#include <QXMQVData/Ids/IDClassParams.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVObject.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMUtil/Diag/ExceptionStruct.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>

#include <algorithm>
#include <iterator>

namespace Qvd_ns {

using Bo_ns::THexWord;

TQXMPotProviderIDDef::TQXMPotProviderIDDef(std::uint32_t deviceLevel, std::uint32_t kind)
    : TBaseQXMDataTypeDef(&ClassID_TPotProviderID, PropertyType)
    , FDeviceLevel(deviceLevel)
    , FKind(kind)
{}

namespace {

// The highest index of both tables below and the bound that each lookup by kind tests first. A new
// kind above it needs an entry in each table and must still fit the four bytes of TPotFilter.
constexpr std::uint32_t LastPotProviderKind = 25;

// Balances and module pots before the channel's own, the software pots last.
constexpr std::array<std::uint8_t, LastPotProviderKind + 1> PotProviderRanks = {
    0, 10, 11, 12, 13, 14, 45, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 16, 17, 18, 19, 20, 21};

// Kinds 7 to 15 are not used and read empty; the balances appear twice, once per side.
constexpr const char16_t* PotKindTexts[LastPotProviderKind + 1] = {u"(None)",
                                                                   u"Module",
                                                                   u"ACI",
                                                                   u"Channel",
                                                                   u"Clean Feed",
                                                                   u"Global",
                                                                   u"Software",
                                                                   u"",
                                                                   u"",
                                                                   u"",
                                                                   u"",
                                                                   u"",
                                                                   u"",
                                                                   u"",
                                                                   u"",
                                                                   u"",
                                                                   u"Balance 1",
                                                                   u"Balance 2",
                                                                   u"Balance 1",
                                                                   u"Balance 2",
                                                                   u"Main Encoder",
                                                                   u"OB Encoder",
                                                                   u"Fader Encoder",
                                                                   u"TFT Up Down Element",
                                                                   u"Fader",
                                                                   u"Fader"};

constexpr std::uint32_t PotListFlags = Qxminfo_ns::LogMessageGenerator | Qxminfo_ns::LogLevelAll;
constexpr std::uint32_t PotReadFlags = Qxminfo_ns::LogMessageGenerator | Qxminfo_ns::LogLevelDebug;
// Added to an address on reading when the provider asks for it; see SetBinary.
constexpr std::uint16_t ShiftedPotStart = 0x2000;

// Raised by each constructor below and lowered by the destructor.
std::int32_t LivePotProviderIDs = 0;

bool IsIn(const TPotProviderIDs& list, const IPotProviderID* provider)
{
    return std::find(list.begin(), list.end(), provider) != list.end();
}

// Removes each occurrence of the pointer and keeps the order of the rest.
void EraseFrom(TPotProviderIDs& list, const IPotProviderID* provider)
{
    list.erase(std::remove(list.begin(), list.end(), provider), list.end());
}

IQVObject* QVObjectOf(Bo_ns::IBlockObject* object)
{
    return dynamic_cast<IQVObject*>(object);
}

// The level chosen is final: a device-level range whose owner has no device gets null here, not
// the project's provider. An owner that is no IQVObject also gives null.
IAllocProvider* RegistryAllocProvider(Bo_ns::IBlockObject* owner, bool deviceLevel)
{
    IQVObject* object = QVObjectOf(owner);
    if (!object)
        return nullptr;
    if (deviceLevel) {
        IBaseDevice* device = object->GetDevice();
        return device ? device->AsAllocProvider() : nullptr;
    }
    IQVProject* project = object->GetProject();
    return project ? project->AsAllocProvider() : nullptr;
}

}  // namespace

// Kind 18 goes to byte 2, bit 2, so the set of 16 and 18 holds 0x05 in byte 2 and 0 elsewhere.
// Kinds above 25 are dropped silently, and a repeated kind sets the same bit again.
TPotFilter MakePotProviderKinds(std::initializer_list<std::uint32_t> kinds)
{
    TPotFilter set{};
    for (const std::uint32_t kind : kinds) {
        if (kind <= LastPotProviderKind)
            set[kind / 8] = static_cast<std::uint8_t>(set[kind / 8] | (1u << (kind % 8)));
    }
    return set;
}

bool IsPotProviderKindIn(const TPotFilter& kinds, std::uint32_t kind)
{
    // The bound is tested before the array is read, since a kind of 32 or more would index past
    // the fourth byte.
    return kind <= LastPotProviderKind && (kinds[kind / 8] & (1u << (kind % 8))) != 0;
}

// Rank 0 is shared by kind 0, the unused kinds and those above 25, so it does not tell them apart.
// The balances rank 1 to 4, the module pots 10 and the software pots 45.
std::uint32_t GetPotKindRank(std::uint32_t kind)
{
    return kind <= LastPotProviderKind ? PotProviderRanks[kind] : 0;
}

// The start goes in as the first address to try and comes back as the one found; Allocate passes 1
// and stores the result.
bool FindFreePotRange(std::uint16_t& start,
                      std::uint16_t count,
                      std::uint32_t capacity,
                      const TPotProviderIDs& allocated,
                      const TReservedAddresses* reserved)
{
    return FindFreeRangeIn(start, count, capacity, allocated, reserved,
                           [](const IPotProviderID& range, std::uint32_t& first) {
                               // The base of the range is reported, without the offset that
                               // GetEncoderAddr would add.
                               first = range.GetAddrRef();
                               return true;
                           });
}

// Taken literally, "equal addresses and a without the flag" would put each of two unflagged
// ranges before the other, which no sort survives; only a flagged range yields its place.
bool ComparePotProviderIDs(const IPotProviderID* a, const IPotProviderID* b)
{
    const std::uint16_t left = a->GetEncoderAddr();
    const std::uint16_t right = b->GetEncoderAddr();
    if (left != right)
        return left < right;
    // At equal addresses the range without the flag comes first. Two ranges with the same flag
    // answer false both ways and so count as equal, as the sort requires.
    return !a->IsRegistering() && b->IsRegistering();
}

void SortPotProviders(TPotProviderIDs& list)
{
    // Stable, so ranges that compare equal keep the order in which they entered the list.
    std::stable_sort(list.begin(), list.end(), ComparePotProviderIDs);
}

// Returns the first range that covers the address, or last when none does. The range asked about
// is not left out, so it can find itself if it lies in the part searched.
TPotProviderIDs::iterator FindPotRangeContaining(TPotProviderIDs::iterator first,
                                                 TPotProviderIDs::iterator last,
                                                 const IPotProviderID& range)
{
    const std::uint32_t address = range.GetEncoderAddr();
    return std::find_if(first, last, [address](IPotProviderID* other) {
        // Held in 32 bits so that the end of a range near 0xFFFF does not wrap. The end is
        // exclusive: base 10 with count 4 covers 10 to 13, and a count of 0 covers nothing.
        const std::uint32_t begin = other->GetAddrRef();
        return begin <= address && address < begin + other->GetCount();
    });
}

// --- TPotProviderID ---

TPotProviderID::TPotProviderID(IQVObject* owner,
                               std::uint32_t kind,
                               std::uint16_t count,
                               bool registers,
                               IAllocProvider* allocProvider)
    : IQXMClass(&ClassID_TPotProviderID)
    , TPotProviderRange(kind, count)
    , FAddrRef(GetValuePtr())
    , FOwner(owner)
    , FRegisters(registers ? 1 : 0)
    , FAllocProvider(allocProvider)
{
    ++LivePotProviderIDs;
    // An empty range enters neither list; SetAddrRange does both steps once it gets a count.
    if (FCount == 0)
        return;
    (void)Allocate();
    // Comes after Allocate, so that the address logged is the one just given.
    Register();
}

// Follows an address held elsewhere: with 0x0010 there and offset 3 the range answers 0x0013, and
// later changes of that address show at once. The referenced word must outlive this object, since
// unregistering still reads it. With a count of 0 the range takes no addresses of its own.
TPotProviderID::TPotProviderID(IQVObject* owner,
                               std::uint32_t kind,
                               std::uint16_t& addrRef,
                               std::uint16_t offset)
    : IQXMClass(&ClassID_TPotProviderID)
    , TPotProviderRange(kind, 0)
    , FAddrRef(&addrRef)
    , FOffset(offset)
    , FOwner(owner)
    , FRegisters(1)
{
    ++LivePotProviderIDs;
    Register();
}

// Class parameter 0 chooses device level, which is the default, or project level, and parameter 1
// gives the kind, 0 by default. Such a range holds exactly one address at first.
TPotProviderID::TPotProviderID(Bo_ns::IBlockObject* owner, Bo_ns::TQXMClassInfo* classInfo)
    : IQXMClass(ClassInfoOrNew(classInfo, &ClassID_TPotProviderID))
    , TPotProviderRange(ClassParamUInt(GetClassInfo(), 1, 0), 1)
    , FAddrRef(GetValuePtr())
    , FOwner(QVObjectOf(owner))
    , FRegisters(1)
    , FAllocProvider(RegistryAllocProvider(owner, ClassParamUInt(GetClassInfo(), 0, 1) != 0))
{
    ++LivePotProviderIDs;
    (void)Allocate();
    Register();
}

TPotProviderID::~TPotProviderID()
{
    // Both lists hold bare pointers to this object and would be left with dangling ones. Pot ids
    // and the encoder are not touched here.
    Unregister();
    UnregisterAlloc();
    --LivePotProviderIDs;
}

std::unique_ptr<Bo_ns::IQXMClass> TPotProviderID::Create(Bo_ns::IBlockObject* owner,
                                                         Bo_ns::TQXMClassInfo** classInfo)
{
    return std::make_unique<TPotProviderID>(owner, classInfo ? *classInfo : nullptr);
}

std::int32_t TPotProviderID::GetInstanceCount()
{
    return LivePotProviderIDs;
}

void TPotProviderID::SetBinary(Bo_ns::TBlockFilter* filter,
                               bool wide,
                               std::uint8_t byte,
                               bool reading,
                               const std::uint8_t* image)
{
    THexWord::SetBinary(filter, wide, byte, reading, image);
    IAllocProvider* provider = GetAllocProvider();
    // The shift applies to reading alone, and only when the provider asks for it.
    if (!reading || !provider || !provider->GetShiftPotOnRead())
        return;
    // With the shift 0x0005 becomes 0x2005. The sum is cut to 16 bits, so 0xE001 would become
    // 0x0001.
    const std::uint16_t before = THexWord::GetValue();
    (void)THexWord::SetValue(static_cast<std::uint16_t>(before + ShiftedPotStart));
    if (Qxminfo_ns::LogLevelAtLeast(Qxminfo_ns::LogLevelDebug))
        Qxminfo_ns::LogMessage(PotReadFlags, u"PPID %p Read (%04x) -> (%04x)",
                               static_cast<const void*>(this), before, THexWord::GetValue());
}

std::uint16_t TPotProviderID::GetEncoderAddr() const
{
    return static_cast<std::uint16_t>(*FAddrRef + FOffset);
}

// An allocation provider that is itself a device decides; otherwise the device is the owner's
// current one and can change when the owner moves.
IBaseDevice* TPotProviderID::GetDevice() const
{
    if (auto* device = dynamic_cast<IBaseDevice*>(FAllocProvider))
        return device;
    return FOwner ? FOwner->GetDevice() : nullptr;
}

// Worked out anew at each call, with the device's provider before the project's. Because the
// answer can change with the owner, the spaces actually entered are noted in FAllocSpace and
// FRegisterSpace, and leaving goes by those.
IAllocProvider* TPotProviderID::GetAllocProvider() const
{
    if (IBaseDevice* device = GetDevice()) {
        if (IAllocProvider* provider = device->AsAllocProvider())
            return provider;
    }
    IQVProject* project = FOwner ? FOwner->GetProject() : nullptr;
    return project ? project->AsAllocProvider() : nullptr;
}

Platform::UString TPotProviderID::GetKindText() const
{
    return FKind <= LastPotProviderKind ? PotKindTexts[FKind] : u"(unknown)";
}

// The id is a temporary of the owner: it takes its value without undo or log.
TPotID TPotProviderID::GetPotID() const
{
    // The cast chooses the constructor that takes a register; a plain nullptr would fit the class
    // info form equally well.
    TPotID id(FOwner ? FOwner->AsBO() : nullptr, static_cast<Bo_ns::TValueRegister*>(nullptr));
    std::uint32_t value = 0;
    IBaseDevice* device = GetDevice();
    if (device)
        value = DeviceNumberOf(*device) << TPotID::DeviceShift;
    // Device 2 with address 0x0105 gives 0x02000105. A global pot needs no device and keeps 0 in
    // the top byte. A range with neither stays 0, the empty id.
    if (device || FKind == KindGlobal)
        value |= GetEncoderAddr();
    (void)id.Bo_ns::THexUint::SetValue(value);
    return id;
}

bool TPotProviderID::Allocate()
{
    IAllocProvider* provider = GetAllocProvider();
    // A range with an offset lies inside addresses that belong to another base, so it must not
    // take a place of its own.
    if (FCount == 0 || FOffset != 0 || !provider)
        return false;
    // Takes the range out first, so that its former place does not count as occupied in the
    // search. If the search then fails, the range stays out of the list with its address
    // unchanged; Deduplicate puts it back for that case.
    UnregisterAlloc();
    TPotProviderIDs& allocated = provider->GetAllocatedPotProviders();
    // Sorts the provider's shared list in place, so positions held by others no longer point to
    // the same ranges.
    if (!allocated.empty())
        SortPotProviders(allocated);
    // Address 0 marks an unassigned pot id, so the search begins at 1.
    std::uint16_t start = 1;
    if (!FindFreePotRange(start, FCount, static_cast<std::uint32_t>(provider->GetPotCapacity()),
                          allocated, nullptr))
        return false;
    *FAddrRef = start;
    // Must follow the storing of the address, which the log line reads.
    RegisterAlloc();
    return true;
}

// Can be repeated: a range already in the list is not added twice, though the line is logged
// again.
void TPotProviderID::RegisterAlloc()
{
    IAllocProvider* provider = GetAllocProvider();
    if (!provider)
        return;
    // A range occupies addresses in one space at a time, so it leaves the former one before the
    // new one is noted.
    if (FAllocSpace && FAllocSpace != provider)
        UnregisterAlloc();
    FAllocSpace = provider;
    const Bo_ns::IBlockObject* owner = FOwner ? FOwner->AsBO() : nullptr;
    Qxminfo_ns::LogMessage(PotListFlags, u"ALLOC EncoderID %d (Range:%d) object(%s)",
                           GetEncoderAddr(), FCount,
                           owner ? owner->GetUniqueName() : Platform::UString(u"NULL"));
    TPotProviderIDs& allocated = provider->GetAllocatedPotProviders();
    if (!IsIn(allocated, this))
        allocated.push_back(this);
}

void TPotProviderID::UnregisterAlloc()
{
    // The space the range entered, even when its owner has moved since.
    IAllocProvider* provider = FAllocSpace ? FAllocSpace : GetAllocProvider();
    // Cleared before the early returns, so no path leaves a stale note behind.
    FAllocSpace = nullptr;
    if (!provider)
        return;
    TPotProviderIDs& allocated = provider->GetAllocatedPotProviders();
    // Makes a second call harmless and keeps it out of the log.
    if (!IsIn(allocated, this))
        return;
    Qxminfo_ns::LogMessage(PotListFlags, u"DEALLOC EncoderID %d (Range:%d)", GetEncoderAddr(),
                           FCount);
    EraseFrom(allocated, this);
}

void TPotProviderID::Register()
{
    IAllocProvider* provider = GetAllocProvider();
    // A range that does not register, or whose offset is NoOffset, stays out of the list and so
    // cannot be found through it.
    if (!provider || !IsRegistering() || FOffset == NoOffset)
        return;
    if (FRegisterSpace && FRegisterSpace != provider)
        Unregister();
    // The space noted is the one list that holds the range, once: a project of many pots
    // must not search its list for each of them.
    if (FRegisterSpace != provider) {
        FRegisterSpace = provider;
        provider->GetRegisteredPotProviders().push_back(this);
    }
    Qxminfo_ns::LogMessage(PotListFlags, u"REG EncoderID %d", GetEncoderAddr());
}

void TPotProviderID::Unregister()
{
    // Only the space noted holds the range: one without it is in no list.
    IAllocProvider* provider = FRegisterSpace;
    FRegisterSpace = nullptr;
    if (!provider)
        return;
    TPotProviderIDs& registered = provider->GetRegisteredPotProviders();
    // Searched from the end: ranges mostly leave newest first, as a list of pots is emptied
    // from its end, and then each leaves at once.
    const auto entry = std::find(registered.rbegin(), registered.rend(), this);
    // The note is already cleared here, so a range missing from the list just ends the call.
    if (entry == registered.rend())
        return;
    Qxminfo_ns::LogMessage(PotListFlags, u"UNREG EncoderID %d", GetEncoderAddr());
    // A reverse iterator's base lies one element behind it. In the list A, B, C with the entry at
    // B, entry.base() is C, and the base of the next one is B, the element to erase.
    registered.erase(std::next(entry).base());
}

// For a provider that is going away: its lists are not touched, but the range must not reach for
// them later, as the destructor would through the noted spaces.
void TPotProviderID::ForgetAllocProvider(const IAllocProvider* provider)
{
    ClearPointersTo(provider, {&FAllocProvider, &FAllocSpace, &FRegisterSpace});
}

// A change from one count to another is a fresh start, even when the range only grows: going from
// 4 to 6 clears the pot ids that refer to it, deletes its encoder and searches for a new base.
bool TPotProviderID::SetAddrRange(std::uint16_t count)
{
    if (count == FCount)
        return false;
    if (FCount != 0) {
        // These three steps must run before the address is set to 0, because the value of the pot
        // ids to clear, the encoder to delete and the log lines all derive from it.
        QXM_GUARDED_SCOPE(Unregister(), "Unregister()", unregisterScope);
        QXM_GUARDED_SCOPE((void)RemoveFromPotIDs(), "RemoveFromPotIDs()", removeScope);
        QXM_GUARDED_SCOPE(UnregisterAlloc(), "UnregisterAlloc()", deallocScope);
        *FAddrRef = 0;
    }
    FCount = count;
    if (FCount == 0) {
        *FAddrRef = 0;
        return true;
    }
    // The address can be non-zero here only when the count was 0 before, for instance after the
    // address was read from stored data. It is then kept and merely entered in the list, without a
    // search.
    if (*FAddrRef != 0)
        RegisterAlloc();
    else
        (void)Allocate();
    Register();
    return true;
}

bool TPotProviderID::SetOffset(std::uint16_t offset)
{
    if (offset == FOffset)
        return false;
    // The pot ids are cleared before the new offset is stored, since they are found by the old
    // address. The allocation is left alone, as the base does not move.
    Unregister();
    (void)RemoveFromPotIDs();
    FOffset = offset;
    Register();
    return true;
}

// Only a fresh range counts: when the provider is full the range keeps the base it had, so
// its pot ids still resolve.
bool TPotProviderID::Deduplicate()
{
    // Without a count or an address there is nothing to move.
    if (FCount == 0 || *FAddrRef == 0)
        return false;
    const std::uint16_t base = *FAddrRef;
    *FAddrRef = 0;
    // On success the old base is given up, and pot ids that hold the old address are not rewritten
    // here.
    if (Allocate())
        return true;
    // The search took the range out of the list; it stays where it was, so it goes back.
    *FAddrRef = base;
    RegisterAlloc();
    return false;
}

// The text goes by way of a temporary pot id, which looks its provider up again. A range that this
// lookup does not find therefore reads "(none)", although it exists.
Platform::UString TPotProviderID::GetText(std::uint32_t flag, bool withDevice) const
{
    return GetPotID().GetText(flag, withDevice);
}

Platform::UString TPotProviderID::GetDisplayName(std::uint32_t flag) const
{
    return GetPotID().GetDisplayName(flag);
}

Platform::UString TPotProviderID::GetSourceText() const
{
    return GetPotID().GetSourceText();
}

// Fills the list with the project's pot ids whose whole 32-bit value is this range's, device byte
// included. The list is emptied first, even when there is no project, and the pointers remain
// owned by others.
void TPotProviderID::CollectPotIDs(std::vector<TPotID*>& list) const
{
    list.clear();
    IQVProject* project = FOwner ? FOwner->GetProject() : nullptr;
    Bo_ns::TValueRegister* values =
        project ? project->GetRegisteredValues(TPotID::RegisterKind) : nullptr;
    if (!values)
        return;
    const std::uint32_t value = GetPotID().GetValue();
    for (Bo_ns::IRegisteredValue* registered : *values) {
        auto* id = dynamic_cast<TPotID*>(registered);
        if (id && id->GetValue() == value)
            list.push_back(id);
    }
}

// Clears the pot ids that refer to this range, then deletes its encoder and returns that result.
// It does not depend on the range still being in the registration list, so callers may unregister
// first.
std::int32_t TPotProviderID::RemoveFromPotIDs()
{
    IAllocProvider* provider = nullptr;
    QXM_GUARDED_SCOPE(provider = GetAllocProvider(), "AP = GetAllocProvider()", providerScope);
    IQVProject* project = FOwner ? FOwner->GetProject() : nullptr;
    Bo_ns::TValueRegister* values =
        project ? project->GetRegisteredValues(TPotID::RegisterKind) : nullptr;
    if (provider && values && FOffset != NoOffset && IsRegistering()) {
        // Taken once before the walk, so the comparison does not shift while ids are being
        // cleared.
        const TPotID own = GetPotID();
        Bo_ns::IUndoManager* undo = GetUndo();
        // Clearing one may make its owner drop others, so the walk goes over a copy.
        Bo_ns::ForEachStillRegistered(*values, [&](Bo_ns::IRegisteredValue& registered) {
            auto* id = dynamic_cast<TPotID*>(&registered);
            if (!id || id == &own || !id->Equals(own))
                return true;
            // Saved before the id is cleared, so that the undo step holds the old reference and
            // its text can still be looked up.
            if (undo)
                undo->SaveObject(id->GetOwner(), u"Remove", u"PotID", id->GetText(0, false));
            id->SetToDefault();
            return true;
        });
    }
    // Runs even when the conditions above were not met and no pot id was cleared.
    return DeleteEncoder();
}

IFixEncoders* TPotProviderID::AsFixEncoders()
{
    return dynamic_cast<IFixEncoders*>(FOwner);
}

IEncoderList* TPotProviderID::GetEncoderList() const
{
    IBaseDevice* device = GetDevice();
    return device ? device->GetEncoderList() : nullptr;
}

Bo_ns::IUndoManager* TPotProviderID::GetUndo() const
{
    IQVProject* project = FOwner ? FOwner->GetProject() : nullptr;
    return project ? project->GetUndoManager() : nullptr;
}

// --- Encoders ---

IEncoder* TPotProviderID::FindEncoder()
{
    // For these two kinds the owner is itself the encoder, so the result is null when the owner
    // does not offer that interface.
    if (FKind == KindGlobal || FKind == KindTFTUpDown)
        return dynamic_cast<IEncoder*>(FOwner);
    IEncoderList* list = GetEncoderList();
    return list ? list->GetByID(GetEncoderAddr()) : nullptr;
}

// Returns the encoder of this range, adding one to the device's list if needed. Without a device
// there is no list, and null comes back for the kinds that depend on it.
IEncoder* TPotProviderID::GetOrCreateEncoder(Platform::UStringView sourceText, bool keepLabel)
{
    if (FKind == KindGlobal)
        return dynamic_cast<IEncoder*>(FOwner);
    IEncoderList* list = GetEncoderList();
    Bo_ns::IUndoManager* undo = GetUndo();
    const auto labelled = [&](IEncoder* encoder) {
        // Saved before the label changes. The encoder is used unchecked, so it must not be null;
        // both callers test it first.
        if (undo)
            undo->SaveObject(encoder->AsQVO() ? encoder->AsQVO()->AsBO() : nullptr, u"Updt Encoder",
                             u"", u"");
        (void)encoder->SetLabel(sourceText);
    };
    const auto added = [&]() -> IEncoder* {
        if (!list)
            return nullptr;
        // The whole list is saved before the insertion, so that undo can take the new entry out
        // again.
        if (undo)
            undo->SaveObject(list->AsBO(), u"Insert Pot", u"", u"");
        return list->Add(GetEncoderAddr());
    };
    // This kind keeps an entry in the list beside the owner. A missing entry is added and labelled
    // whatever keepLabel says, an existing one keeps its label, and the owner is returned in
    // either case.
    if (FKind == KindTFTUpDown) {
        if (list && !list->GetByID(GetEncoderAddr())) {
            if (IEncoder* encoder = added())
                labelled(encoder);
        }
        return dynamic_cast<IEncoder*>(FOwner);
    }
    IEncoder* encoder = FindEncoder();
    if (!encoder)
        encoder = added();
    // Without keepLabel an encoder that already existed is relabelled too, not just a new one.
    if (encoder && !keepLabel)
        labelled(encoder);
    return encoder;
}

// Returns 0 when there is nothing to delete, otherwise the list's own answer.
std::int32_t TPotProviderID::DeleteEncoder()
{
    if (FKind == KindGlobal)
        return 0;
    IEncoderList* list = GetEncoderList();
    if (!list)
        return 0;
    const std::uint32_t address = GetEncoderAddr();
    // For the up-down kind FindEncoder would return the owner, which says nothing about the list,
    // so the list is asked directly.
    const bool present =
        FKind == KindTFTUpDown ? list->GetByID(address) != nullptr : FindEncoder() != nullptr;
    if (!present)
        return 0;
    // Saved after the test for presence, so a call that deletes nothing leaves no undo step.
    if (Bo_ns::IUndoManager* undo = GetUndo())
        undo->SaveObject(list->AsBO(), u"Delete Pot", u"", u"");
    return list->DeleteByID(address);
}

}  // namespace Qvd_ns
