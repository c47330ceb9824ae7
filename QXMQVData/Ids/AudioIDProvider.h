#pragma once

#include <Platform/Text/UString.h>
#include <QXMData/Class/ClassName.h>
#include <QXMData/Class/QXMClass.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMQVData/Ids/IndexedList.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <set>
#include <vector>

namespace Qvd_ns {

class IAudioIDProvider;
class IBaseDevice;
class IQVProject;
class TAudioID;

/// A contiguous range of audio ids: where it starts, how many ids it holds, its place in its
/// allocator, its channel format and direction.
class IAudioAddr
{
public:
    virtual ~IAudioAddr() = default;

    /// The first 15-bit address of the range.
    virtual std::uint32_t GetFirstAddress() const = 0;
    virtual std::uint32_t GetCount() const = 0;
    /// The range's offset inside its allocator.
    virtual std::uint32_t GetRelativeAddress() const = 0;
    /// 0 mono, 1 stereo, 2 surround 5.1, 3 base-address range.
    virtual std::uint32_t GetFormat() const = 0;
    /// Whether the range holds output ids.
    virtual bool IsOutput() const = 0;
};

/// Whether a comes before b in the order allocators keep their ranges in: by first address,
/// and of two at one address the larger one first.
bool AudioRangeBefore(const IAudioAddr& a, const IAudioAddr& b);

/// What a range is to be created or re-created from.
class TAudioIDCreationInfo : public IAudioAddr
{
public:
    TAudioIDCreationInfo(std::uint32_t kind,
                         std::uint32_t format,
                         std::uint32_t count,
                         bool output);
    /// With a fixed offset the range starts at its allocator's first address plus the
    /// relative address (the channels of an I/O unit).
    TAudioIDCreationInfo(std::uint32_t kind,
                         std::uint32_t format,
                         std::uint32_t count,
                         bool output,
                         std::uint32_t firstAddress,
                         std::uint32_t relativeAddress,
                         bool fixedOffset);

    std::uint32_t GetFirstAddress() const override { return FFirstAddress; }
    std::uint32_t GetCount() const override { return FCount; }
    std::uint32_t GetRelativeAddress() const override { return FRelativeAddress; }
    std::uint32_t GetFormat() const override { return FFormat; }
    bool IsOutput() const override { return FOutput; }
    bool HasFixedOffset() const { return FFixedOffset; }
    std::uint32_t GetKind() const { return FKind; }

    // Each setter answers whether the field changed.
    bool SetKind(std::uint32_t kind);
    bool SetFormat(std::uint32_t format);
    bool SetCount(std::uint32_t count);
    bool SetFirstAddress(std::uint32_t firstAddress);
    /// Answers whether the relative address changed.
    bool SetRelativeAddress(std::uint32_t relativeAddress, bool fixedOffset);

private:
    std::uint32_t FKind;
    std::uint32_t FFormat;
    std::uint32_t FCount;
    std::uint32_t FFirstAddress = 0;
    std::uint32_t FRelativeAddress = 0;
    bool FFixedOffset = false;
    bool FOutput;
};

/// The two words that say everything an audio id reads of its providing range: DataAddr is
/// the range's first id (address in bits 0-14, output in bit 15, format in bits 22-23, device
/// number in bits 24-31), DataInfo its count (bits 0-15) and the kind of providing object
/// (bits 16-23).
struct TAudioRangeWords
{
    static constexpr std::uint32_t CountMask = 0x0000FFFF;
    static constexpr std::uint32_t KindMask = 0x00FF0000;
    static constexpr std::uint32_t KindShift = 16;

    std::uint32_t DataAddr = 0;
    std::uint32_t DataInfo = 0;
};

/// The ranges an allocator has placed inside its own; it does not own them.
using TAudioSubRanges = std::vector<IAudioIDProvider*>;
/// The ids of a project that use a range.
using TAudioIDUsers = std::deque<TAudioID*>;
/// Addresses a simulated placement has taken already.
using TReservedAudioIDs = std::set<std::uint32_t>;

/// First fit of count addresses at start or behind it, aligned to the count in absolute
/// addresses, over ranges sorted in range order (AudioRangeBefore); the block must end at
/// limit at the latest. start is the candidate found, also when the answer is false. With a
/// reserved set, a candidate that holds a reserved address is given up as well.
bool FindFreeRange(std::uint32_t& start,
                   std::uint32_t count,
                   const TAudioSubRanges& ranges,
                   std::uint32_t limit,
                   const TReservedAudioIDs* reserved = nullptr);

/// A range of audio ids an object provides.
class IAudioIDProvider : public IAudioAddr
{
public:
    QXM_CLASS_NAME("Qvd_ns::IAudioIDProvider")

    /// The update modes: the ids of the range are left as they are, or rewritten when it
    /// moves.
    static constexpr std::int32_t UpdateSuspended = 1;
    static constexpr std::int32_t UpdateRewriting = 3;

    virtual Bo_ns::IBlockObject* AsBlockObject() = 0;
    virtual IAudioIDProvider* AsAudioIDProvider() = 0;
    /// The kind of providing object (0 for an allocator).
    virtual std::uint32_t GetKind() const = 0;
    /// Re-creates the range with the kind; false for the current kind.
    virtual bool SetKind(std::uint32_t kind) = 0;
    /// Null while the range has placed none.
    virtual const TAudioSubRanges* GetSubRanges() const = 0;
    virtual Platform::UString GetKindName() const = 0;
    /// The display text of the range's first id.
    virtual Platform::UString GetText(bool shortForm) = 0;
    /// The range's own id of the signal at the index; the provider keeps it, so callers copy
    /// it. Null without device until one was made.
    virtual TAudioID* GetAudioID(std::uint32_t index) = 0;
    /// The range's words, at one place for the provider's whole life: the device's list of
    /// ranges reads them there while ids search it.
    virtual const TAudioRangeWords& GetWords() const = 0;
    std::uint32_t GetDataAddr() const { return GetWords().DataAddr; }
    std::uint32_t GetDataInfo() const { return GetWords().DataInfo; }
    virtual void RemoveSubRange(const IAudioIDProvider* child) = 0;
    virtual void AddSubRange(IAudioIDProvider* child) = 0;
    /// Places the child inside this allocator's range; false when there is no room.
    virtual bool AllocateRange(IAudioIDProvider* child, const TAudioIDCreationInfo& info) = 0;
    /// Takes kind, direction, format, first address and count of the info; nothing for none.
    virtual void AssignRange(const TAudioIDCreationInfo* info) = 0;
    /// The range this one takes its addresses from; null when there is none.
    virtual IAudioIDProvider* GetAllocator() const = 0;
    /// Suspends (1) or lets run (3) the rewriting of the project's ids, nesting; 0 ends one
    /// level.
    virtual void SetUpdating(std::int32_t mode) = 0;
    virtual void Reassign(const TAudioIDCreationInfo& info, std::uint32_t blockID) = 0;
    /// Answers false for the current device.
    virtual bool SetDevice(IBaseDevice* device, bool reassign) = 0;
    /// Takes the range's first id out of every object that uses it; the device's answer.
    virtual std::int32_t RemoveFromUsers() = 0;
    /// Gives the addresses back to the allocator.
    virtual void Release() = 0;
    /// Answers false for the current number.
    virtual bool SetDeviceID(std::uint32_t deviceID) = 0;
    virtual IBaseDevice* GetDevice() const = 0;
    /// Answers true without a kind or for the current format.
    virtual bool SetFormat(std::uint32_t format) = 0;
    /// Rewrites the project's ids that referred to the range whose first id was oldFirst.
    virtual void UpdateAudioIDs(const TAudioID& oldFirst) = 0;
    /// The project's ids of the range's first signal (exact) or sharing a signal with the
    /// range; answers how many.
    virtual std::size_t CollectUsers(TAudioIDUsers& users, bool exact) = 0;
    virtual bool IsUsed(bool exact) = 0;
    virtual std::uint32_t GetSubRangeCount() const = 0;
};

/// One contiguous range of audio ids of a signal-providing object, an element of its
/// providers vector. A device's two allocators are providers of format 3 that hand out the
/// addresses of the device's other ranges.
class TAudioIDProvider : public Bo_ns::IQXMClass,
                         public Bo_ns::TBlockObject,
                         public IAudioIDProvider
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TAudioIDProvider")

    /// The fixed first addresses of the MIDI, master and VCA signals.
    static constexpr std::uint32_t AddressMIDI = 0x7F00;
    static constexpr std::uint32_t AddressMasterPgm = 0x7E00;
    static constexpr std::uint32_t AddressMasterAux = 0x7D00;
    static constexpr std::uint32_t AddressVCA = 0x7C00;

    /// The device is the first one above the parent. With an info the range is set up at
    /// once, without rewriting any id.
    TAudioIDProvider(Bo_ns::IBlockObject* parent,
                     const TAudioIDCreationInfo* info,
                     std::uint32_t blockID);
    /// Leaves the device's list of ranges and its allocator.
    ~TAudioIDProvider() override;

    /// The class registry's form: no info, id 0.
    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** classInfo);
    /// The providers alive.
    static int LiveCount();

    std::uint32_t GetFirstAddress() const override;
    std::uint32_t GetCount() const override;
    /// 0 without allocator.
    std::uint32_t GetRelativeAddress() const override;
    std::uint32_t GetFormat() const override;
    bool IsOutput() const override;

    Bo_ns::IBlockObject* AsBlockObject() override { return this; }
    IAudioIDProvider* AsAudioIDProvider() override { return this; }
    std::uint32_t GetKind() const override;
    bool SetKind(std::uint32_t kind) override;
    /// Null while the range has placed none; in range order after a free search.
    const TAudioSubRanges* GetSubRanges() const override;
    /// The kind's long name, "Unit I/O" for 63, "(unknown)" for any other.
    Platform::UString GetKindName() const override;
    Platform::UString GetText(bool shortForm) override;
    /// An index outside the range's channels gives the first signal.
    TAudioID* GetAudioID(std::uint32_t index) override;
    const TAudioRangeWords& GetWords() const override { return FWords; }
    void RemoveSubRange(const IAudioIDProvider* child) override;
    void AddSubRange(IAudioIDProvider* child) override;
    /// MIDI, master and VCA signals at their fixed addresses; a channel of an I/O unit at its
    /// fixed offset; any other range at the first free place aligned to its count. A range
    /// that finds no room inside this one is placed nowhere: it leaves the device's list of
    /// ranges, and the ids that refer to it no longer resolve.
    bool AllocateRange(IAudioIDProvider* child, const TAudioIDCreationInfo& info) override;
    /// Records "APID AssignRange".
    void AssignRange(const TAudioIDCreationInfo* info) override;
    /// Asked of the providing object; null when it is no project object.
    IAudioIDProvider* GetAllocator() const override;
    void SetUpdating(std::int32_t mode) override;
    /// Takes the block id, the range and its place in the allocator, then rewrites the ids of
    /// the old range unless the update mode is 1.
    void Reassign(const TAudioIDCreationInfo& info, std::uint32_t blockID) override;
    bool SetDevice(IBaseDevice* device, bool reassign) override;
    /// On a family device, with a kind; another device answers its kind, none 0.
    std::int32_t RemoveFromUsers() override;
    void Release() override;
    /// Records "APID SetDeviceID"; every id of the old device number takes the new one.
    bool SetDeviceID(std::uint32_t deviceID) override;
    IBaseDevice* GetDevice() const override { return FDevice; }
    bool SetFormat(std::uint32_t format) override;
    void UpdateAudioIDs(const TAudioID& oldFirst) override;
    std::size_t CollectUsers(TAudioIDUsers& users, bool exact) override;
    bool IsUsed(bool exact) override;
    std::uint32_t GetSubRangeCount() const override;

    /// The range as it is, to re-create it from.
    TAudioIDCreationInfo GetCreationInfo() const;

    /// "Values" with "DataAddr" and "DataInfo".
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;
    /// After a read: back into the allocator's ranges and the device's list; the addresses
    /// stay as read.
    void UpgradeData(Bo_ns::TBlockFilter& filter) override;

private:
    /// The object whose range this is: the parent of the providers vector.
    Bo_ns::IBlockObject* GetProvidingObject() const;
    IQVProject* GetProject() const;
    std::uint32_t DeviceNumber() const;
    /// A copy of the first id as it is now; a fresh one when there is none yet.
    TAudioID CopyFirstID();
    /// Records the text in the project's undo step.
    void SaveChange(const char16_t* text);
    void Notify(std::int32_t code);
    /// Walks a copy of the project's registered audio ids, skipping those that went away.
    template <class TVisit>
    void ForEachRegisteredID(TVisit visit);
    /// Leaves the device's list of ranges and the allocator's ranges, and says so.
    void RefusePlacement(IAudioIDProvider& child, const TAudioIDCreationInfo& info);
    /// The placed ranges in range order, sorted only when they are not.
    const TAudioSubRanges& SortedSubRanges();

    struct TRangeKey
    {
        const void* operator()(const IAudioIDProvider* range) const { return range; }
    };
    using TSubRangeList = TIndexedList<IAudioIDProvider*, TRangeKey>;

    TAudioRangeWords FWords;
    IBaseDevice* FDevice = nullptr;
    std::unique_ptr<TAudioID> FFirstID;
    // Closing its holes changes no answer, so a const caller may do it.
    mutable std::unique_ptr<TSubRangeList> FSubRanges;
    std::int32_t FUpdateMode = 0;
    std::int32_t FUpdateNesting = 0;
};

}  // namespace Qvd_ns
