/*
 * Places blocks of consecutive signal addresses on a device and keeps the project's registered ids
 * in step when a block moves. A provider packs its range into the two words of FWords and can play
 * two parts: a child placed inside an allocator, and an allocator for sub-ranges of its own.
 * Changes of kind or format go through Reassign, which leaves the allocator, writes the request
 * with AssignRange, lets the allocator choose the address in AllocateRange and then moves the ids
 * with UpdateAudioIDs. The ids are matched against a copy of the old first id, so that copy has to
 * be taken before the words change. The device's provider list and the allocator's sub-range list
 * are kept alongside the words, so entries are taken out before a change and put back after it.
 */
#include "AudioIDProvider.h"

#include <QXMData/Class/CachedCast.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMQVData/Devices/AudioRangeList.h>
#include <QXMQVData/Devices/BaseDevice.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Ids/AudioIDTables.h>
#include <QXMQVData/Ids/IDClassParams.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVObject.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Project/QVProject.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>

#include <algorithm>
#include <atomic>
#include <vector>

namespace Qvd_ns {

using Bo_ns::IBlockObject;
using Platform::UString;

namespace {

std::atomic<int> LiveProviders{0};

// What the project is told of a provider.
constexpr std::int32_t NotifyReassigned = 6;
// Sent by Release, so it goes out both on destruction and when the provider moves to another
// device.
constexpr std::int32_t NotifyReleased = 7;
// Ends UpdateAudioIDs even when no id matched, but is not sent while updates are suspended.
constexpr std::int32_t NotifyIDsUpdated = 8;

constexpr std::uint32_t UpdateLogFlags = Qxminfo_ns::LogMessageGenerator | Qxminfo_ns::LogLevelAll;
constexpr std::uint32_t NoRoomLogFlags =
    Qxminfo_ns::LogMessageGenerator | Qxminfo_ns::LogLevelError;

// The kinds whose signals sit at fixed addresses of the device's input space; 0 for others.
std::uint32_t FixedFirstAddress(std::uint32_t kind)
{
    // 0 doubles as "no fixed address": AllocateRange tests for it and then goes on to its ordinary
    // placement.
    switch (kind) {
    case AudioKindMIDI:
        return TAudioIDProvider::AddressMIDI;
    case AudioKindMasterPgm:
        return TAudioIDProvider::AddressMasterPgm;
    case AudioKindMasterAux:
        return TAudioIDProvider::AddressMasterAux;
    case AudioKindVCAFader:
        return TAudioIDProvider::AddressVCA;
    default:
        return 0;
    }
}

// Rounds up to a multiple of the alignment: 5 with alignment 4 gives (5 / 4 + 1) * 4 = 8, while 8
// stays 8. An alignment of 0 leaves the address alone and avoids the division by zero.
std::uint32_t AlignUp(std::uint32_t address, std::uint32_t alignment)
{
    if (alignment == 0 || address % alignment == 0)
        return address;
    return (address / alignment + 1) * alignment;
}

// Only an id that knows its range can be in one: the empty record of an id whose range went
// away would otherwise match a range at address 0.
bool InRange(const TAudioID& id, const TAudioID& first)
{
    return id.GetValue() != 0 && id.GetProviderKind() != 0 && SameRange(id, first);
}

// The exact form compares the whole stored value with the first id, so ids on later signals of the
// range do not count. The other form takes an id of the same range that shares the first id's
// signal.
bool IsUser(const TAudioID& id, const TAudioID& first, bool exact)
{
    if (exact)
        return id.GetValue() == first.GetValue();
    return InRange(id, first) && SharesSignal(id, first);
}

// A reserved address inside the candidate moves it behind that address, aligned again, until
// the candidate holds none.
void SkipReserved(std::uint32_t& start, std::uint32_t count, const TReservedAudioIDs* reserved)
{
    if (!reserved)
        return;
    // The candidate is the half-open span from start to start + count. With start 8, count 4 and
    // address 9 reserved, start becomes AlignUp(10, 4) = 12, and the set is searched again from
    // there.
    for (auto hit = reserved->lower_bound(start); hit != reserved->end() && *hit < start + count;
         hit = reserved->lower_bound(start))
        start = AlignUp(*hit + 1, count);
}

}  // namespace

// The range must end at limit at the latest: addresses beyond it belong to nobody, and past
// the 15 bits of an id they would wrap onto the device's lowest signals.
bool FindFreeRange(std::uint32_t& start,
                   std::uint32_t count,
                   const TAudioSubRanges& ranges,
                   std::uint32_t limit,
                   const TReservedAudioIDs* reserved)
{
    // Alignment is on the absolute address, not on the distance from the allocator's start: a
    // search from 10 for 4 ids begins at 12.
    start = AlignUp(start, count);
    SkipReserved(start, count, reserved);
    // One forward sweep, which relies on the ranges being sorted by AudioRangeBefore. For 2 ids
    // from 0 with limit 8 and ranges 0-1 and 4-5, the first range pushes start to 2, and the
    // second begins at 4, so the gap 2-3 is taken.
    for (const IAudioIDProvider* range : ranges) {
        const std::uint32_t first = range->GetFirstAddress();
        const std::uint32_t end = first + range->GetCount();
        // A range that ends below the candidate cannot collide with it. Without this test a small
        // range nested in a larger one already passed would pull start back into occupied
        // addresses.
        if (end < start)
            continue;
        if (first >= start + count && start + count <= limit)
            return true;
        start = AlignUp(end, count);
        SkipReserved(start, count, reserved);
    }
    // Room behind the last range, or the whole span when there are no ranges. start has been moved
    // even when the answer is false, so it is usable only after true.
    return start + count <= limit;
}

// At equal addresses the larger range comes first, so an enclosing range precedes the ones nested
// at its start.
bool AudioRangeBefore(const IAudioAddr& a, const IAudioAddr& b)
{
    if (a.GetFirstAddress() != b.GetFirstAddress())
        return a.GetFirstAddress() < b.GetFirstAddress();
    return a.GetCount() > b.GetCount();
}

// The creation info.

TAudioIDCreationInfo::TAudioIDCreationInfo(std::uint32_t kind,
                                           std::uint32_t format,
                                           std::uint32_t count,
                                           bool output)
    : FKind(kind)
    , FFormat(format)
    , FCount(count)
    , FOutput(output)
{}

// Also carries a place. With fixedOffset set, AllocateRange puts the range at relativeAddress from
// the allocator's start instead of looking for a gap.
TAudioIDCreationInfo::TAudioIDCreationInfo(std::uint32_t kind,
                                           std::uint32_t format,
                                           std::uint32_t count,
                                           bool output,
                                           std::uint32_t firstAddress,
                                           std::uint32_t relativeAddress,
                                           bool fixedOffset)
    : FKind(kind)
    , FFormat(format)
    , FCount(count)
    , FFirstAddress(firstAddress)
    , FRelativeAddress(relativeAddress)
    , FFixedOffset(fixedOffset)
    , FOutput(output)
{}

namespace {

bool ChangeField(std::uint32_t& field, std::uint32_t value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

}  // namespace

bool TAudioIDCreationInfo::SetKind(std::uint32_t kind)
{
    return ChangeField(FKind, kind);
}

bool TAudioIDCreationInfo::SetFormat(std::uint32_t format)
{
    return ChangeField(FFormat, format);
}

bool TAudioIDCreationInfo::SetCount(std::uint32_t count)
{
    return ChangeField(FCount, count);
}

bool TAudioIDCreationInfo::SetFirstAddress(std::uint32_t firstAddress)
{
    return ChangeField(FFirstAddress, firstAddress);
}

bool TAudioIDCreationInfo::SetRelativeAddress(std::uint32_t relativeAddress, bool fixedOffset)
{
    // The flag is stored in either case; the answer speaks of the address alone, so a change of
    // just the flag answers false.
    FFixedOffset = fixedOffset;
    return ChangeField(FRelativeAddress, relativeAddress);
}

// The provider.

TAudioIDProvider::TAudioIDProvider(IBlockObject* parent,
                                   const TAudioIDCreationInfo* info,
                                   std::uint32_t blockID)
    : IQXMClass(&ClassID_TAudioIDProvider)
    , TBlockObject(parent, blockID, false, 0)
    , FDevice(FindParentDevice(parent))
{
    // Counted before the early return below, because the destructor counts down for a provider
    // without creation info too.
    ++LiveProviders;
    if (!info)
        return;
    // Reassign would otherwise be free to rewrite project ids while the object is still being
    // constructed.
    SetUpdating(UpdateSuspended);
    Reassign(*info, blockID);
    SetUpdating(0);
}

// FDevice and the parent are still needed to find the two lists that refer to this provider, so it
// leaves both here, before its own sub-range list goes.
TAudioIDProvider::~TAudioIDProvider()
{
    FFirstID.reset();
    if (FDevice)
        (void)FDevice->GetAudioIDProviders().Erase(this);
    Release();
    FSubRanges.reset();
    --LiveProviders;
}

std::unique_ptr<Bo_ns::IQXMClass> TAudioIDProvider::Create(IBlockObject* parent,
                                                           Bo_ns::TQXMClassInfo** /*classInfo*/)
{
    // The provider starts without creation info; DoIOObject can fill its words and UpgradeData
    // then enters it in the lists.
    return std::make_unique<TAudioIDProvider>(parent, nullptr, 0);
}

int TAudioIDProvider::LiveCount()
{
    return LiveProviders.load();
}

std::uint32_t TAudioIDProvider::GetFirstAddress() const
{
    // DataAddr packs the device number, format, direction bit and address; DataInfo packs the kind
    // and count. The getters below cut their field out of these words, so there is no second copy
    // to keep in step.
    return FWords.DataAddr & TAudioID::AddressMask;
}

std::uint32_t TAudioIDProvider::GetCount() const
{
    return FWords.DataInfo & TAudioRangeWords::CountMask;
}

std::uint32_t TAudioIDProvider::GetRelativeAddress() const
{
    const IAudioIDProvider* allocator = GetAllocator();
    if (!allocator)
        return 0;
    // A range at 0x0018 in an allocator at 0x0010 gives 8. The mask keeps the unsigned difference
    // within the address bits if the allocator lies above this range.
    return (GetFirstAddress() - allocator->GetFirstAddress()) & TAudioID::AddressMask;
}

std::uint32_t TAudioIDProvider::GetFormat() const
{
    return (FWords.DataAddr & TAudioID::FormatMask) >> TAudioID::FormatShift;
}

bool TAudioIDProvider::IsOutput() const
{
    return (FWords.DataAddr & TAudioID::OutputBit) != 0;
}

std::uint32_t TAudioIDProvider::GetKind() const
{
    return (FWords.DataInfo & TAudioRangeWords::KindMask) >> TAudioRangeWords::KindShift;
}

UString TAudioIDProvider::GetKindName() const
{
    const std::uint32_t kind = GetKind();
    // The kind may come straight from stored data, so it is checked against the table's size
    // before it serves as an index.
    if (kind < AudioKindCount)
        return AudioKindNames[kind].Long;
    if (kind == AudioKindUnitIO)
        return AudioKindUnitIOName;
    return u"(unknown)";
}

UString TAudioIDProvider::GetText(bool shortForm)
{
    TAudioID* first = GetAudioID(0);
    return first ? first->GetDisplayText(shortForm, false, false, false) : UString();
}

TAudioIDCreationInfo TAudioIDProvider::GetCreationInfo() const
{
    // A snapshot from which the setters change one field and call Reassign. Only the unit IO kind
    // gets the fixed offset: if its allocator moves from 0x100 to 0x200, a range at 0x108 goes to
    // 0x208, while other kinds are placed anew.
    const std::uint32_t kind = GetKind();
    return TAudioIDCreationInfo(kind, GetFormat(), GetCount(), IsOutput(), GetFirstAddress(),
                                GetRelativeAddress(), kind == AudioKindUnitIO);
}

// Where the provider lives.

IBlockObject* TAudioIDProvider::GetProvidingObject() const
{
    // The direct parent is the vector that holds the provider; the providing object is one level
    // further up.
    IBlockObject* vector = GetParent();
    return vector ? vector->GetParent() : nullptr;
}

IAudioIDProvider* TAudioIDProvider::GetAllocator() const
{
    const auto* providing = Bo_ns::CachedCast<const IQVObject>(GetProvidingObject());
    IAudioIDProvider* allocator = providing ? providing->GetDeviceProviderPart(this) : nullptr;
    // A device's own allocators sit under the device: they have none of their own.
    return allocator == this ? nullptr : allocator;
}

IQVProject* TAudioIDProvider::GetProject() const
{
    // The providing object is asked first; the device is the way to the project only when there is
    // no such object. Callers must cope with null.
    if (const auto* providing = Bo_ns::CachedCast<const IQVObject>(GetProvidingObject()))
        return providing->GetProject();
    IQVObject* device = FDevice ? FDevice->AsQVO() : nullptr;
    return device ? device->GetProject() : nullptr;
}

std::uint32_t TAudioIDProvider::DeviceNumber() const
{
    // Cut to 8 bits so that the number fits the device field of DataAddr; 0 when there is no
    // device.
    return FDevice ? DeviceNumberOf(*FDevice) & 0xFF : 0;
}

// Must run before the words are changed, so that the undo step holds the old state. Without a
// project or undo manager nothing is saved.
void TAudioIDProvider::SaveChange(const char16_t* text)
{
    IQVProject* project = GetProject();
    if (Bo_ns::IUndoManager* undo = project ? project->GetUndoManager() : nullptr)
        undo->SaveObject(this, text, u"", u"");
}

void TAudioIDProvider::Notify(std::int32_t code)
{
    if (IQVProject* project = GetProject())
        project->NotifyApplication(code, static_cast<const IBlockObject*>(this));
}

// The range.

void TAudioIDProvider::AssignRange(const TAudioIDCreationInfo* info)
{
    if (!info)
        return;
    // Taken out before the words change and appended again at the end. This also lets Reassign and
    // AllocateRange call this method one after the other without listing the provider twice.
    if (FDevice)
        (void)FDevice->GetAudioIDProviders().Erase(this);
    SaveChange(u"APID AssignRange");
    FWords.DataInfo = (FWords.DataInfo & ~TAudioRangeWords::KindMask)
                      | ((info->GetKind() & 0xFF) << TAudioRangeWords::KindShift);
    FWords.DataInfo = (FWords.DataInfo & ~TAudioRangeWords::CountMask)
                      | (info->GetCount() & TAudioRangeWords::CountMask);
    // Clears the four fields written below and keeps any other bits of the word. The device number
    // comes from FDevice, not from the creation info.
    std::uint32_t addr = FWords.DataAddr
                         & ~(TAudioID::AddressMask | TAudioID::OutputBit | TAudioID::FormatMask
                             | TAudioID::DeviceMask);
    if (info->IsOutput())
        addr |= TAudioID::OutputBit;
    addr |= (info->GetFormat() & 3) << TAudioID::FormatShift;
    addr |= info->GetFirstAddress() & TAudioID::AddressMask;
    addr |= DeviceNumber() << TAudioID::DeviceShift;
    FWords.DataAddr = addr;
    // A range of kind 0 counts as no range and stays out of the device's list.
    if (FDevice && GetKind() != 0)
        (void)FDevice->GetAudioIDProviders().Append(this);
}

void TAudioIDProvider::Reassign(const TAudioIDCreationInfo& info, std::uint32_t blockID)
{
    (void)SetID(blockID, 0);
    // Left before the words change, so that the old range no longer takes up room when the new
    // place is sought.
    if (IAudioIDProvider* allocator = GetAllocator())
        allocator->RemoveSubRange(this);
    std::unique_ptr<TAudioID> oldFirst;
    // The copy has to be made here: AssignRange overwrites the words from which the old first id
    // is built. A provider of kind 0 has no old range for ids to follow.
    if (GetKind() != 0)
        oldFirst = std::make_unique<TAudioID>(CopyFirstID());
    // Writes the request with the address it came with. That address stands if there is no
    // allocator; otherwise AllocateRange may replace it through a second AssignRange.
    AssignRange(&info);
    // The sub-ranges belonged to the old address. Only the list is dropped here; the child
    // providers keep their own words.
    FSubRanges.reset();
    bool placed = true;
    if (IAudioIDProvider* allocator = GetAllocator(); allocator && GetKind() != 0)
        placed = allocator->AllocateRange(this, info);
    // A range placed nowhere takes no ids along: they keep naming the old range, and
    // validation clears them once it has gone.
    if (placed && oldFirst && oldFirst->GetProviderKind() != 0)
        UpdateAudioIDs(*oldFirst);
    // Sent whether or not a place was found.
    Notify(NotifyReassigned);
}

bool TAudioIDProvider::AllocateRange(IAudioIDProvider* child, const TAudioIDCreationInfo& info)
{
    if (!child)
        return false;
    TAudioIDCreationInfo placed(info);
    // Kinds with a fixed address go there without a search for free room and without a check
    // against this allocator's limits.
    if (const std::uint32_t fixed = FixedFirstAddress(info.GetKind()); fixed != 0) {
        (void)placed.SetFirstAddress(fixed);
        child->AssignRange(&placed);
        AddSubRange(child);
        return true;
    }
    // An allocator without addresses of its own places nothing: the child keeps the address from
    // its request, is not listed as a sub-range, and the answer still counts as placed.
    if (GetCount() == 0)
        return true;
    // The child's own entry would otherwise block the room it occupies and push it to another
    // address.
    RemoveSubRange(child);
    // SortedSubRanges dereferences the list, so it has to exist before the search.
    if (!FSubRanges)
        FSubRanges = std::make_unique<TSubRangeList>();
    std::uint32_t first = GetFirstAddress();
    // A fixed offset is added to the allocator's start as it is. Otherwise first is both the start
    // of the search and its result, with the end of this allocator's range as the limit.
    if (info.HasFixedOffset()) {
        first += info.GetRelativeAddress();
    } else if (!FindFreeRange(first, info.GetCount(), SortedSubRanges(),
                              GetFirstAddress() + GetCount())) {
        RefusePlacement(*child, info);
        return false;
    }
    (void)placed.SetFirstAddress(first);
    child->AssignRange(&placed);
    AddSubRange(child);
    return true;
}

// Reassign has already entered the child in the device's list through AssignRange. It is taken out
// again because its words hold an address it was not given.
void TAudioIDProvider::RefusePlacement(IAudioIDProvider& child, const TAudioIDCreationInfo& info)
{
    if (IBaseDevice* device = child.GetDevice())
        (void)device->GetAudioIDProviders().Erase(&child);
    const IBlockObject* node = child.AsBlockObject();
    Qxminfo_ns::LogMessage(
        NoRoomLogFlags, u"AudioIDProvider %s (%u): no room for %u ids in the range at %04x",
        child.GetKindName(), node ? node->GetID() : 0u, info.GetCount(), GetFirstAddress());
}

const TAudioSubRanges& TAudioIDProvider::SortedSubRanges()
{
    TAudioSubRanges& ranges = FSubRanges->Items();
    const auto before = [](const IAudioIDProvider* a, const IAudioIDProvider* b) {
        return AudioRangeBefore(*a, *b);
    };
    // Ranges mostly enter in address order: sorting them on every placement made placing a
    // device's channels quadratic.
    if (!std::is_sorted(ranges.begin(), ranges.end(), before)) {
        std::stable_sort(ranges.begin(), ranges.end(), before);
        // The sort moved the entries directly inside Items(), so the list must be reindexed before
        // Erase or Append is used on it again.
        FSubRanges->Reindex();
    }
    return ranges;
}

const TAudioSubRanges* TAudioIDProvider::GetSubRanges() const
{
    // Null until a list is made, and again after Reassign; a list whose entries were all removed
    // is returned empty, so callers must expect both.
    return FSubRanges ? &FSubRanges->Items() : nullptr;
}

void TAudioIDProvider::RemoveSubRange(const IAudioIDProvider* child)
{
    if (FSubRanges)
        (void)FSubRanges->Erase(child);
}

void TAudioIDProvider::AddSubRange(IAudioIDProvider* child)
{
    if (!FSubRanges)
        FSubRanges = std::make_unique<TSubRangeList>();
    (void)FSubRanges->Append(child);
}

std::uint32_t TAudioIDProvider::GetSubRangeCount() const
{
    return FSubRanges ? static_cast<std::uint32_t>(FSubRanges->Size()) : 0;
}

// The first id.

TAudioID* TAudioIDProvider::GetAudioID(std::uint32_t index)
{
    // An id never leaves its range: past the last signal of a base-address range it would
    // name another range's signal, or at the top of the space flip the direction bit.
    if (index >= AudioRangeWidth(GetFormat(), GetCount()))
        index = 0;
    // Without a device the id cannot be renewed: the last one is returned, or null if none was
    // made.
    if (!FDevice)
        return FFirstID.get();
    const std::uint32_t number = DeviceNumber();
    // The device may have been renumbered since the words were written, so its field is refreshed
    // before an id is built from them.
    FWords.DataAddr = (FWords.DataAddr & ~TAudioID::DeviceMask) | (number << TAudioID::DeviceShift);
    if (!FFirstID)
        FFirstID = std::make_unique<TAudioID>(GetProject(), this, TAudioID::FlagInternal);
    // This value carries the device number alone. It stays so for a device that is not a family,
    // where index has no effect; a family device gets the full address below.
    FFirstID->ReInit(this, number << TAudioID::DeviceShift);
    // A range that a damaged file puts at the top keeps its ids in the direction it has.
    if (FDevice->DeviceKind() == IBaseDevice::KindFamily)
        FFirstID->ReInit(this, (FWords.DataAddr & ~TAudioID::AddressMask)
                                   | ((FWords.DataAddr + index) & TAudioID::AddressMask));
    return FFirstID.get();
}

// A copy is independent of later GetAudioID calls. When there is no first id to copy, the result
// is a new id of this provider.
TAudioID TAudioIDProvider::CopyFirstID()
{
    if (TAudioID* first = GetAudioID(0))
        return TAudioID(*first);
    return TAudioID(GetProject(), this, TAudioID::FlagInternal);
}

// Changes of the range.

bool TAudioIDProvider::SetDeviceID(std::uint32_t deviceID)
{
    deviceID &= 0xFF;
    // The device number fills the top bits of the word, so the shift alone isolates it.
    const std::uint32_t oldNumber = FWords.DataAddr >> TAudioID::DeviceShift;
    if (deviceID == oldNumber)
        return false;
    // The first id carries the device's number, which may be the new one already: the old
    // one is what the ids to rewrite carry.
    TAudioID oldFirst = CopyFirstID();
    oldFirst.ReInit(this, (oldFirst.GetValue() & ~TAudioID::DeviceMask)
                              | (oldNumber << TAudioID::DeviceShift));
    SaveChange(u"APID SetDeviceID");
    FWords.DataAddr =
        (FWords.DataAddr & ~TAudioID::DeviceMask) | (deviceID << TAudioID::DeviceShift);
    // The numbers differ now, so this renumbers every registered id that carries the old device
    // number, not just those of this range. SetDevice suspends updates to prevent that.
    UpdateAudioIDs(oldFirst);
    return true;
}

bool TAudioIDProvider::SetDevice(IBaseDevice* device, bool reassign)
{
    // Read before anything is detached, since the relative address is worked out from the current
    // allocator.
    const TAudioIDCreationInfo info = GetCreationInfo();
    if (device == FDevice)
        return false;
    (void)RemoveFromUsers();
    // The users were removed through the old device above; the allocator and the device's list
    // must also be left before FDevice changes, or the entries would stay behind.
    Release();
    if (FDevice)
        (void)FDevice->GetAudioIDProviders().Erase(this);
    FDevice = device;
    // Moving one range to another device renumbers this range only, not every id of the
    // device it left.
    SetUpdating(UpdateSuspended);
    (void)SetDeviceID(DeviceNumber());
    SetUpdating(0);
    if (FDevice && GetKind() != 0)
        (void)FDevice->GetAudioIDProviders().Append(this);
    // With reassign the range is placed anew from the old request. Without it the address is kept
    // and the range is just entered with its allocator.
    if (reassign)
        Reassign(info, GetID());
    else if (IAudioIDProvider* allocator = GetAllocator())
        allocator->AddSubRange(this);
    return true;
}

bool TAudioIDProvider::SetKind(std::uint32_t kind)
{
    if (kind == GetKind())
        return false;
    TAudioIDCreationInfo info = GetCreationInfo();
    (void)info.SetKind(kind);
    Reassign(info, GetID());
    return true;
}

bool TAudioIDProvider::SetFormat(std::uint32_t format)
{
    // Answers true here as well, unlike SetKind, which answers false when nothing changes. A
    // provider of kind 0 ignores the format.
    if (GetKind() == 0 || format == GetFormat())
        return true;
    TAudioIDCreationInfo info = GetCreationInfo();
    (void)info.SetFormat(format);
    Reassign(info, GetID());
    return true;
}

void TAudioIDProvider::SetUpdating(std::int32_t mode)
{
    if (mode != 0) {
        // Calls nest and the outermost mode holds: after two calls with a mode, the first call
        // with 0 leaves the mode in force and the second ends it.
        if (FUpdateNesting++ == 0)
            FUpdateMode = mode;
        return;
    }
    // A surplus call with 0 is ignored, so the nesting never drops below 0.
    if (FUpdateNesting > 0 && --FUpdateNesting == 0)
        FUpdateMode = 0;
}

// The ids of the project.

template <class TVisit>
void TAudioIDProvider::ForEachRegisteredID(TVisit visit)
{
    IQVProject* project = GetProject();
    Bo_ns::TValueRegister* registered = project ? project->GetRegisteredValues(2) : nullptr;
    if (!registered)
        return;
    // The ids rewritten may make the project's callbacks register or drop others.
    Bo_ns::ForEachStillRegistered(*registered, [&](Bo_ns::IRegisteredValue& value) {
        // The register can hold values of other classes; those are passed over and the walk goes
        // on. The visitor ends the walk by answering false.
        auto* id = dynamic_cast<TAudioID*>(&value);
        return !id || visit(*id);
    });
}

void TAudioIDProvider::UpdateAudioIDs(const TAudioID& oldFirst)
{
    if (FUpdateMode == UpdateSuspended)
        return;
    const std::uint32_t number = FWords.DataAddr >> TAudioID::DeviceShift;
    const std::uint32_t oldNumber = oldFirst.GetDeviceID();
    if (oldNumber != number) {
        ForEachRegisteredID([&](TAudioID& id) {
            // An unset id has value 0 and could pass for one of device 0, so it is left out first.
            if (id.GetValue() != 0 && id.GetDeviceID() == oldNumber)
                (void)id.SetDeviceID(number);
            return true;
        });
    } else {
        const std::uint32_t format = GetFormat();
        ForEachRegisteredID([&](TAudioID& id) {
            // The ids still carry the record of the old range, so they are matched with the old
            // first id rather than the present one.
            if (!InRange(id, oldFirst))
                return true;
            if (id.GetProviderKind() != AudioKindUnitIO) {
                // When the format shrinks, a sub-channel the new width lacks falls back to 0: with
                // a width of 1, sub-channel 1 becomes 0. In the other cases the id returns to its
                // preferred sub-channel if it has one.
                if (format < oldFirst.GetFormat()
                    && id.GetSubChannel() >= AudioRangeWidth(format, GetCount()))
                    id.SetSubChannel(0);
                else if (id.GetPreferredSubChannel() != TAudioID::NoSubChannel)
                    id.SetSubChannel(id.GetPreferredSubChannel());
                if (TAudioID* target = GetAudioID(id.GetSubChannel()))
                    (void)id.Assign(*target);
            } else if (format == 1) {
                // Unit IO ids keep their sub-channel in format 1. In other formats only those on
                // the old first address move, to the new first address; the rest keep their value.
                if (TAudioID* target = GetAudioID(id.GetSubChannel()))
                    (void)id.Assign(*target);
            } else if (id.GetAddress() == oldFirst.GetAddress()) {
                if (TAudioID* target = GetAudioID(0))
                    (void)id.Assign(*target);
            }
            // The left value is the old range's first id, not this id's former value, and the line
            // is written even for an id that was left as it was.
            Qxminfo_ns::LogMessage(UpdateLogFlags, u"Updating AudioID %08x -> %08x",
                                   oldFirst.GetValue(), id.GetValue());
            return true;
        });
    }
    Notify(NotifyIDsUpdated);
}

std::size_t TAudioIDProvider::CollectUsers(TAudioIDUsers& users, bool exact)
{
    users.clear();
    // A copy, since the visits run against it for the whole walk and the shared first id may be
    // rewritten meanwhile.
    const TAudioID first = CopyFirstID();
    ForEachRegisteredID([&](TAudioID& id) {
        if (IsUser(id, first, exact))
            users.push_back(&id);
        return true;
    });
    return users.size();
}

bool TAudioIDProvider::IsUsed(bool exact)
{
    const TAudioID first = CopyFirstID();
    bool used = false;
    ForEachRegisteredID([&](TAudioID& id) {
        used = IsUser(id, first, exact);
        // Stops at the first user, so used keeps the true it was just given.
        return !used;
    });
    return used;
}

std::int32_t TAudioIDProvider::RemoveFromUsers()
{
    if (!FDevice)
        return 0;
    const std::int32_t kind = FDevice->DeviceKind();
    // The answer depends on the branch: 0 without a device or a range, the device's kind when it
    // is not a family, otherwise what the device's RemoveAudioID returns.
    if (kind != IBaseDevice::KindFamily)
        return kind;
    if (GetKind() == 0)
        return 0;
    TAudioID* first = GetAudioID(0);
    return first ? FDevice->RemoveAudioID(*first) : 0;
}

// Does not touch the device's provider list; the destructor and SetDevice erase the entry
// themselves.
void TAudioIDProvider::Release()
{
    if (IAudioIDProvider* allocator = GetAllocator())
        allocator->RemoveSubRange(this);
    Notify(NotifyReleased);
}

// Reading and writing.

void TAudioIDProvider::DoIOObject(Bo_ns::TBlockFilter*& filter)
{
    // The two words are stored packed, so the field layout is part of the saved form: moving a
    // mask or shift would change the meaning of existing data.
    BeginIO(filter, GetValuesElemName(), 1, 0, -1, false);
    (void)filter->DoIO(u"DataAddr", FWords.DataAddr);
    (void)filter->DoIO(u"DataInfo", FWords.DataInfo);
    EndIO(filter);
}

void TAudioIDProvider::UpgradeData(Bo_ns::TBlockFilter& /*filter*/)
{
    if (!FDevice || GetKind() == 0)
        return;
    if (IAudioIDProvider* allocator = GetAllocator()) {
        // Removed first so that a provider already listed is not entered twice. The stored address
        // is kept; no new place is sought.
        allocator->RemoveSubRange(this);
        allocator->AddSubRange(this);
    }
    (void)FDevice->GetAudioIDProviders().Append(this);
}

}  // namespace Qvd_ns
