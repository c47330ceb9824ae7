#pragma once

#include "LogicProviderID.h"
#include "PotID.h"

#include <Platform/Text/UString.h>
#include <QXMData/Class/QXMClass.h>
#include <QXMData/Values/BaseTypes.h>
#include <QXMData/Values/HexNum.h>

#include <array>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <memory>
#include <vector>

namespace Bo_ns {
class IUndoManager;
}

namespace Qvd_ns {

class IAllocProvider;
class IBaseDevice;
class IEncoder;
class IEncoderList;
class IFixEncoders;
class IQVObject;

/// The value type of pot-provider properties: two numbers, the device-level flag and the
/// kind, which become the value's class parameters 0 and 1.
class TQXMPotProviderIDDef final : public Bo_ns::TBaseQXMDataTypeDef
{
public:
    static constexpr std::int32_t PropertyType = 29;

    TQXMPotProviderIDDef(std::uint32_t deviceLevel, std::uint32_t kind);

    std::uint32_t GetDeviceLevel() const { return FDeviceLevel; }
    std::uint32_t GetKind() const { return FKind; }

private:
    std::uint32_t FDeviceLevel;
    std::uint32_t FKind;
};

/// A range of 16-bit pot (encoder) addresses that a project object holds in an allocation
/// provider, kept as the logic ranges are. The texts are those of the range's pot id.
class IPotProviderID
{
public:
    /// The kind of the project's global pots: addressed without a device.
    static constexpr std::uint32_t KindGlobal = 5;
    /// The kind of a TFT up/down element's range.
    static constexpr std::uint32_t KindTFTUpDown = 23;
    /// The offset of a range that stands for no pot yet.
    static constexpr std::uint16_t NoOffset = 0xFFFF;

    virtual ~IPotProviderID() = default;

    virtual Bo_ns::IQXMClass* AsClass() = 0;
    virtual const Bo_ns::IQXMClass* AsClass() const = 0;
    virtual std::uint32_t GetKind() const = 0;
    /// The explicit allocation provider when it is a device, else the owner's device.
    virtual IBaseDevice* GetDevice() const = 0;
    /// Leaves the registration list and clears the pot ids of the old address first; false
    /// when unchanged.
    virtual bool SetOffset(std::uint16_t offset) = 0;
    virtual std::uint16_t GetOffset() const = 0;
    virtual IQVObject* GetOwner() const = 0;
    virtual Platform::UString GetDisplayName(std::uint32_t flag) const = 0;
    /// The word that holds the range's first address; 0 while it has none.
    virtual std::uint16_t& GetAddrRef() const = 0;
    /// The first address plus the offset, wrapping at 16 bits.
    virtual std::uint16_t GetEncoderAddr() const = 0;
    /// Gives a range with an address a fresh one; true only when one was found, otherwise
    /// the range keeps its address.
    virtual bool Deduplicate() = 0;
    /// The address space is going: the range drops every pointer it holds to it, so that it
    /// never leaves the lists of a space that is gone.
    virtual void ForgetAllocProvider(const IAllocProvider* provider) = 0;
    /// Clears the pot ids of the project that name the range's pot, with undo, and deletes
    /// its encoder; the deletion's result.
    virtual std::int32_t RemoveFromPotIDs() = 0;
    /// "(unknown)" for kinds beyond 25.
    virtual Platform::UString GetKindText() const = 0;
    virtual Platform::UString GetSourceText() const = 0;
    virtual Platform::UString GetText(std::uint32_t flag, bool withDevice) const = 0;
    /// Gives the range another length: false when it is unchanged. The range leaves its lists,
    /// the pot ids of its old addresses are cleared and it loses its address first; a length
    /// other than 0 allocates and registers it again.
    virtual bool SetAddrRange(std::uint16_t count) = 0;
    virtual std::uint16_t GetCount() const = 0;
    /// A free pot id of the owner that names the range's pot.
    virtual TPotID GetPotID() const = 0;
    /// Empties the list, then adds every pot id of the project whose value is GetPotID's.
    virtual void CollectPotIDs(std::vector<TPotID*>& list) const = 0;
    /// The encoder the range stands for; null when there is none.
    virtual IEncoder* FindEncoder() = 0;
    /// The range's encoder, created in the device's encoder list when it has none; its label
    /// becomes the source text unless keepLabel is set for an encoder that exists.
    virtual IEncoder* GetOrCreateEncoder(Platform::UStringView sourceText, bool keepLabel) = 0;
    /// Deletes the range's encoder from the device's encoder list; 0 when nothing was deleted.
    virtual std::int32_t DeleteEncoder() = 0;
    /// The range's flag: whether it enters itself as an addressable pot.
    virtual bool IsRegistering() const = 0;
    /// The owner's encoder repair hooks; null when the owner has none.
    virtual IFixEncoders* AsFixEncoders() = 0;
};

/// The pot ranges of one address space; the ranges enter and leave the list themselves.
using TPotProviderIDs = std::deque<IPotProviderID*>;

/// The set of the kinds given; kinds beyond 25 are left out.
TPotFilter MakePotProviderKinds(std::initializer_list<std::uint32_t> kinds);

/// Whether the kind is in the set; kinds beyond 25 never are.
bool IsPotProviderKindIn(const TPotFilter& kinds, std::uint32_t kind);

/// Where the pickers list a provider of the kind: the lower rank first; 0 for kinds beyond 25.
std::uint32_t GetPotKindRank(std::uint32_t kind);

/// FindFreeLogicRange over pot ranges by their first-address words; no range is skipped.
bool FindFreePotRange(std::uint16_t& start,
                      std::uint16_t count,
                      std::uint32_t capacity,
                      const TPotProviderIDs& allocated,
                      const TReservedAddresses* reserved);

/// The order of pot ranges: by effective address, and of two at one address the one without
/// the flag first.
bool ComparePotProviderIDs(const IPotProviderID* a, const IPotProviderID* b);

/// Sorts the list in that order; ranges that compare equal keep their places.
void SortPotProviders(TPotProviderIDs& list);

/// The first range from first on whose stored addresses [first address, first address +
/// count) hold range's effective address; last when there is none.
TPotProviderIDs::iterator FindPotRangeContaining(TPotProviderIDs::iterator first,
                                                 TPotProviderIDs::iterator last,
                                                 const IPotProviderID& range);

/// The kind and count of a pot range. The value part of a provider names its own kind and
/// count for the filters, so the range answers these through the interface only.
class TPotProviderRange : public IPotProviderID
{
public:
    std::uint32_t GetKind() const final { return FKind; }
    std::uint16_t GetCount() const final { return FCount; }

protected:
    TPotProviderRange(std::uint32_t kind, std::uint16_t count)
        : FKind(kind)
        , FCount(count)
    {}

    std::uint32_t FKind;
    std::uint16_t FCount;
};

/// The pot range of a project object. It allocates its addresses in the allocation provider
/// of its device, or of its project outside a device, and registers its pot there, without
/// telling the project. Pot ids do not hold it: they find it in the registration list.
class TPotProviderID : public Bo_ns::IQXMClass, public Bo_ns::THexWord, public TPotProviderRange
{
public:
    QXM_CLASS_NAME("Qvd_ns::TPotProviderID")

    /// A range with its own address word; a count other than 0 allocates and registers it.
    TPotProviderID(IQVObject* owner,
                   std::uint32_t kind,
                   std::uint16_t count,
                   bool registers,
                   IAllocProvider* allocProvider);
    /// A view of one pot in another object's range: no count of its own; registers.
    TPotProviderID(IQVObject* owner,
                   std::uint32_t kind,
                   std::uint16_t& addrRef,
                   std::uint16_t offset);
    /// The registry's form: class parameter 0 the device-level flag (1 when missing), 1 the
    /// kind; one pot, allocated in the owner's device with the flag, else in its project.
    TPotProviderID(Bo_ns::IBlockObject* owner, Bo_ns::TQXMClassInfo* classInfo);
    TPotProviderID(const TPotProviderID&) = delete;
    TPotProviderID& operator=(const TPotProviderID&) = delete;
    /// Leaves both lists.
    ~TPotProviderID() override;

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* owner,
                                                    Bo_ns::TQXMClassInfo** classInfo);
    /// The live pot provider ids of the process.
    static std::int32_t GetInstanceCount();

    Bo_ns::IQXMClass* AsClass() override { return this; }
    const Bo_ns::IQXMClass* AsClass() const override { return this; }
    /// The address is the range's own business: clearing the value leaves it.
    void Clear() override {}
    /// A base read while the allocation provider shifts pots moves up by 8192.
    void SetBinary(Bo_ns::TBlockFilter* filter,
                   bool wide,
                   std::uint8_t byte,
                   bool reading,
                   const std::uint8_t* image) override;

    std::uint16_t GetEncoderAddr() const override;
    std::uint16_t& GetAddrRef() const override { return *FAddrRef; }
    TPotID GetPotID() const override;
    IQVObject* GetOwner() const override { return FOwner; }
    IEncoder* FindEncoder() override;
    IEncoder* GetOrCreateEncoder(Platform::UStringView sourceText, bool keepLabel) override;
    std::int32_t DeleteEncoder() override;
    IBaseDevice* GetDevice() const override;
    Platform::UString GetKindText() const override;
    bool SetAddrRange(std::uint16_t count) override;
    bool SetOffset(std::uint16_t offset) override;
    std::uint16_t GetOffset() const override { return FOffset; }
    bool Deduplicate() override;
    void ForgetAllocProvider(const IAllocProvider* provider) override;
    Platform::UString GetText(std::uint32_t flag, bool withDevice) const override;
    Platform::UString GetDisplayName(std::uint32_t flag) const override;
    Platform::UString GetSourceText() const override;
    void CollectPotIDs(std::vector<TPotID*>& list) const override;
    std::int32_t RemoveFromPotIDs() override;
    bool IsRegistering() const override { return FRegisters != 0; }
    IFixEncoders* AsFixEncoders() override;

    /// The device's allocation provider, else the owner's project's; null without either.
    IAllocProvider* GetAllocProvider() const;

private:
    /// First fit from address 1; true when a range was found. Without one the base stays.
    bool Allocate();
    void RegisterAlloc();
    void UnregisterAlloc();
    void Register();
    void Unregister();
    /// The device's encoder list; null without a device or list.
    IEncoderList* GetEncoderList() const;
    /// The undo manager of the owner's project; null outside a project.
    Bo_ns::IUndoManager* GetUndo() const;

    std::uint16_t* FAddrRef;
    std::uint16_t FOffset = 0;
    IQVObject* FOwner;
    std::uint8_t FRegisters = 0;
    IAllocProvider* FAllocProvider = nullptr;
    /// The spaces whose allocation and registration lists hold the range, so that it leaves
    /// them even after its owner moved; a space that goes clears them.
    IAllocProvider* FAllocSpace = nullptr;
    IAllocProvider* FRegisterSpace = nullptr;
};

}  // namespace Qvd_ns
