#pragma once

#include <Platform/Text/UString.h>
#include <QXMData/Class/ClassName.h>
#include <QXMData/Class/QXMClass.h>
#include <QXMData/Values/BaseTypes.h>
#include <QXMData/Values/HexNum.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <set>
#include <vector>

namespace Bo_ns {
class IBlockObject;
class TBlockFilter;
class TQXMClassInfo;
}  // namespace Bo_ns

namespace Qvd_ns {

class IAllocProvider;
class IBaseDevice;
class IQVObject;
class TLogicID;

/// A range of 16-bit logic addresses that a project object holds in an allocation provider:
/// a first address, an offset to the address it stands for, and a count. Every list
/// operation needs the allocation provider, which the range finds through its owner; without
/// one they do nothing.
class ILogicProviderID
{
public:
    virtual ~ILogicProviderID() = default;

    /// The first address of the range; 0 while it has none.
    virtual std::uint16_t GetBaseAddr() const = 0;
    /// The first address plus the offset, wrapping at 16 bits.
    virtual std::uint16_t GetLogicAddr() const = 0;
    virtual std::uint16_t GetCount() const = 0;
    /// The range's flag: whether it enters itself as an addressable logic.
    virtual bool IsRegistering() const = 0;
    /// The 32-bit logic id of the logic the range stands for: the device's number in the top
    /// byte and the logic address; only the address for a global logic; 0 outside a device.
    virtual std::uint32_t GetLogicID() const = 0;
    virtual IQVObject* GetOwner() const = 0;
    virtual std::uint16_t GetOffset() const = 0;
    /// The logic source type of the range's logics.
    virtual std::uint8_t GetKind() const = 0;
    /// Enters the range in the allocation list and the logic in the registration list, each
    /// only when it is missing; true.
    virtual bool Reregister() = 0;
    /// The word that holds the first address: the range's own value or another object's.
    virtual std::uint16_t& GetAddrRef() const = 0;
    /// True when the kind changed; nothing is registered anew.
    virtual bool SetKind(std::uint8_t kind) = 0;
    /// Clears every logic id of the project that names the range's logic, each recorded in
    /// the project's undo as "Remove" "LogicID"; only for a registering logic in use.
    virtual void RemoveFromLogicIDs() = 0;
    /// The text of the kind; "(unknown)" from 31 on.
    virtual Platform::UString GetKindText() const = 0;
    /// The explicit allocation provider when it is a device, else the owner's device.
    virtual IBaseDevice* GetDevice() const = 0;
    /// The logic id's text, with device and mixer when the flag is set.
    virtual Platform::UString GetText(bool flag) const = 0;
    /// Empties the list, then appends every logic id of the project that names the logic.
    virtual void CollectLogicIDs(std::vector<TLogicID*>& list) const = 0;
    virtual bool IsReferenced() const = 0;
    /// Moves the range into another address space (or none): it is allocated there anew and
    /// the logic ids that named the old logic name the new one. True.
    virtual bool SetAllocProvider(IAllocProvider* provider) = 0;
    /// The address space is going: the range drops every pointer it holds to it, so that it
    /// never leaves the lists of a space that is gone.
    virtual void ForgetAllocProvider(const IAllocProvider* provider) = 0;
    /// dropReferences clears the logic ids of the logic and keeps the allocation list as it
    /// is; otherwise the range is entered at the new address, and with relocate the logic ids
    /// that pointed into the range follow it.
    virtual void SetBaseAddr(std::uint16_t address, bool dropReferences, bool relocate) = 0;
    /// False when the count is unchanged and no relocation is asked. With dropReferences the
    /// range gives up its address and takes a fresh one; with relocate as well the logic ids
    /// follow it, else they are cleared. A relocating range that finds no room keeps its
    /// address and nothing moves. A count of 0 leaves the address and the allocation list.
    virtual bool SetCount(std::uint16_t count, bool dropReferences, bool relocate) = 0;
    /// False when the offset is unchanged. dropReferences clears the logic ids of the old
    /// logic; otherwise the range is entered in the allocation list anew.
    virtual bool SetOffset(std::uint16_t offset, bool dropReferences) = 0;
    /// Gives a range that owns its address word a fresh one; true only when one was found,
    /// otherwise it keeps its address. Logic ids stay as they are.
    virtual bool Deduplicate() = 0;
    virtual Bo_ns::THexNum<unsigned short>& AsHexNum() = 0;
    virtual const Bo_ns::THexNum<unsigned short>& AsHexNum() const = 0;
    virtual Bo_ns::IQXMClass& AsClass() = 0;
    virtual const Bo_ns::IQXMClass& AsClass() const = 0;
};

/// The value type of logic-provider properties: the range the class registry makes for a
/// property of the type. The definition itself is the value's class parameter.
class TQXMLogicProviderIDDef final : public Bo_ns::TBaseQXMDataTypeDef
{
public:
    static constexpr std::int32_t PropertyType = 29;

    /// deviceLevel: the range is allocated in the owner's device, else in its project.
    TQXMLogicProviderIDDef(std::uint32_t deviceLevel,
                           std::uint8_t kind,
                           std::uint16_t count,
                           std::uint8_t registers);

    std::uint32_t GetDeviceLevel() const { return FDeviceLevel; }
    std::uint8_t GetKind() const { return FKind; }
    std::uint16_t GetOffset() const { return FOffset; }
    std::uint16_t GetCount() const { return FCount; }
    std::uint8_t GetRegisters() const { return FRegisters; }

private:
    std::uint32_t FDeviceLevel;
    std::uint8_t FKind;
    std::uint16_t FOffset = 0;
    std::uint16_t FCount;
    std::uint8_t FRegisters;
};

/// The logic ranges of one address space; the ranges enter and leave the list themselves.
using TLogicProviderIDs = std::deque<ILogicProviderID*>;

/// Addresses a simulated allocation has taken already.
using TReservedAddresses = std::set<std::uint16_t>;

/// Addresses from here on belong to ranges read into an address space that was in use.
constexpr std::uint32_t ShiftedAddressStart = 0x2000;

/// First fit of count addresses at start or behind it over a list sorted by address; ranges
/// in the shifted area are not looked at. start is the candidate found, also when the answer
/// is false: whether start + count stays below the capacity (cut to 16 bits). With a reserved
/// set, a candidate in it is given up.
bool FindFreeLogicRange(std::uint16_t& start,
                        std::uint16_t count,
                        std::uint32_t capacity,
                        const TLogicProviderIDs& allocated,
                        const TReservedAddresses* reserved);

/// The sort order of provider lists: by logic address, and at one address the ranges that
/// do not register before the logics.
bool CompareLogicProviderIDs(const ILogicProviderID* a, const ILogicProviderID* b);

/// Sorts the list with CompareLogicProviderIDs; entries of one place keep their order.
void SortLogicProviderIDs(TLogicProviderIDs& list);

/// The text of a logic source type; "(unknown)" from 31 on.
Platform::UStringView LogicSourceKindText(std::uint32_t kind);

/// The logic ranges of project objects. Its own 16-bit value is the stored first address; a
/// logic view takes its first address from another object's word instead and stands for the
/// logic at its offset there. The offset 0xFFFF marks a view not in use, which is never
/// registered. A range enters its allocation provider's lists itself and leaves them when
/// it goes, so the lists only ever hold live ranges. The value is a part of its own (AsHexNum)
/// because a block value's kind and count are other things than the range's.
class TLogicProviderID : public Bo_ns::IQXMClass, public ILogicProviderID
{
public:
    QXM_CLASS_NAME("Qvd_ns::TLogicProviderID")

    /// The offset of a view not in use.
    static constexpr std::uint16_t NoOffset = 0xFFFF;
    /// The kind of global logics, whose address space is the project's.
    static constexpr std::uint8_t KindGlobalLogic = 24;
    /// Added to a first address read while the address space shifts what it reads.
    static constexpr std::uint16_t ReadShift = 8192;

    /// A range with its own address word at offset 0; with a count other than 0 it is
    /// allocated and registered at once.
    TLogicProviderID(IQVObject* owner,
                     std::uint8_t kind,
                     std::uint16_t count,
                     bool registers,
                     IAllocProvider* allocProvider);
    /// A registering logic at the offset inside another object's address word; count 0.
    TLogicProviderID(IQVObject* owner,
                     std::uint8_t kind,
                     std::uint16_t& addrRef,
                     std::uint16_t offset);
    /// The registry's form: class parameter 0 is the TQXMLogicProviderIDDef.
    TLogicProviderID(Bo_ns::IBlockObject* owner, Bo_ns::TQXMClassInfo* classInfo);
    TLogicProviderID(const TLogicProviderID&) = delete;
    TLogicProviderID& operator=(const TLogicProviderID&) = delete;
    /// Leaves the registration list, then the allocation list.
    ~TLogicProviderID() override;

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* owner,
                                                    Bo_ns::TQXMClassInfo** classInfo);
    /// Live ranges, for diagnostics.
    static std::int32_t GetInstanceCount();

    // The class identity.
    /// Copying a range is a programming error: copies of owners make their own ranges.
    bool Assign(const Bo_ns::IQXMClass& source) override;
    /// None: a range belongs to its owner and is never copied on its own.
    std::unique_ptr<Bo_ns::IQXMClass> Clone() const override { return nullptr; }
    bool CanClone() const override { return false; }

    // ILogicProviderID.
    std::uint16_t GetBaseAddr() const override { return *FAddrRef; }
    std::uint16_t GetLogicAddr() const override;
    std::uint16_t GetCount() const override { return FCount; }
    bool IsRegistering() const override { return FRegisters; }
    std::uint32_t GetLogicID() const override;
    IQVObject* GetOwner() const override { return FOwner; }
    std::uint16_t GetOffset() const override { return FOffset; }
    std::uint8_t GetKind() const override { return FKind; }
    bool Reregister() override;
    std::uint16_t& GetAddrRef() const override { return *FAddrRef; }
    bool SetKind(std::uint8_t kind) override;
    void RemoveFromLogicIDs() override;
    Platform::UString GetKindText() const override;
    IBaseDevice* GetDevice() const override;
    Platform::UString GetText(bool flag) const override;
    void CollectLogicIDs(std::vector<TLogicID*>& list) const override;
    bool IsReferenced() const override;
    bool SetAllocProvider(IAllocProvider* provider) override;
    void ForgetAllocProvider(const IAllocProvider* provider) override;
    void SetBaseAddr(std::uint16_t address, bool dropReferences, bool relocate) override;
    bool SetCount(std::uint16_t count, bool dropReferences, bool relocate) override;
    bool SetOffset(std::uint16_t offset, bool dropReferences) override;
    bool Deduplicate() override;
    Bo_ns::THexNum<unsigned short>& AsHexNum() override { return FValue; }
    const Bo_ns::THexNum<unsigned short>& AsHexNum() const override { return FValue; }
    Bo_ns::IQXMClass& AsClass() override { return *this; }
    const Bo_ns::IQXMClass& AsClass() const override { return *this; }

    /// The address space whose lists the range uses: the project's for global logics, else
    /// the device's; null without one.
    IAllocProvider* GetAllocProvider() const;

private:
    /// The stored first address.
    class TBaseValue : public Bo_ns::THexNum<unsigned short>
    {
    public:
        explicit TBaseValue(TLogicProviderID& range)
            : FRange(range)
        {}
        /// The block framework's pass that clears every value leaves the address alone.
        void Clear() override {}
        /// A first address read while the address space shifts what it reads is moved up by
        /// ReadShift.
        void SetBinary(Bo_ns::TBlockFilter* filter,
                       bool wide,
                       std::uint8_t byte,
                       bool reading,
                       const std::uint8_t* image) override;

    private:
        TLogicProviderID& FRange;
    };

    /// Counts and logs the new range; a range with a count is allocated and registered, a
    /// view registered.
    void Enter(bool view);
    /// Whether the address word is the range's own value.
    bool OwnsAddrWord() const { return FAddrRef == &FOwnBase; }
    void StoreBase(std::uint16_t address) { *FAddrRef = address; }
    /// A first-fit base for the range; false leaves the base as it is and the range out of
    /// the allocation list.
    bool Allocate();
    void RegisterAlloc();
    void UnregisterAlloc();
    void Register();
    void Unregister();
    /// Moves the logic ids that pointed at the first count places of the range at the old
    /// base by delta.
    void Relocate(std::uint16_t oldBase, std::uint16_t count, std::int32_t delta);
    /// Calls the visit for every logic id of the project, over a copy of the register.
    template <class TVisit>
    void ForEachLogicID(TVisit visit) const;
    void LogLine(Platform::UStringView format) const;

    TBaseValue FValue{*this};
    /// FValue's number, which the address word points at for a range of its own.
    std::uint16_t& FOwnBase = *FValue.GetValuePtr();
    std::uint16_t* FAddrRef;
    IQVObject* FOwner;
    IAllocProvider* FAllocProvider = nullptr;
    /// The spaces whose allocation and registration lists hold the range, so that it leaves
    /// them even after its owner moved; a space that goes clears them.
    IAllocProvider* FAllocSpace = nullptr;
    IAllocProvider* FRegisterSpace = nullptr;
    std::uint16_t FOffset = 0;
    std::uint16_t FCount = 0;
    std::uint8_t FKind = 0;
    bool FRegisters = false;
};

}  // namespace Qvd_ns
