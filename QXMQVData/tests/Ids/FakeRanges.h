/*
 * Supplies in-memory ranges, and an owner that records calls, to code that works on an
 * IAllocProvider. A test sets the public fields, enters a range with RegisterIn or AllocateIn and
 * then runs the code on the provider's lists. These hold plain pointers to the ranges, so each
 * range remembers its provider and takes itself out again. A provider that goes first has to be
 * dropped through ForgetAllocProvider, or the range's destructor would reach into it. Setters
 * change fields and report whether the value differed, but do no allocation.
 */
#pragma once

// Logic and pot ranges for the tests of the searches and of the allocation provider: each
// answer is a field, and a range leaves its provider's lists when it goes, a pot range also
// when it loses its length.

#include <QXMQVData/Devices/AllocProvider.h>
#include <QXMQVData/Ids/LogicProviderID.h>
#include <QXMQVData/Ids/PotProviderID.h>
#include <QXMQVData/Objects/FixEncoders.h>
#include <QXMQVData/Objects/QVClassIDs.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace Testing {

class TFakeLogicRange : public Qvd_ns::ILogicProviderID
{
public:
    TFakeLogicRange(std::uint16_t base, std::uint16_t count)
        : Base(base)
        , Count(count)
    {}
    // The provider's lists know a range by its address. A copy would carry the Provider pointer
    // without being in any list.
    TFakeLogicRange(const TFakeLogicRange&) = delete;
    TFakeLogicRange& operator=(const TFakeLogicRange&) = delete;
    // A space must never be left holding a range that is gone.
    ~TFakeLogicRange() override
    {
        // The allocated list is cleared too, although RegisterIn does not fill it, because code
        // under test may have entered the range there.
        if (Provider) {
            Leave(Provider->GetAllocatedLogicProviders());
            Leave(Provider->GetRegisteredLogicProviders());
        }
    }

    /// Enters the range in the provider's registered list.
    void RegisterIn(Qvd_ns::IAllocProvider& provider)
    {
        // Only this call sets Provider; SetAllocProvider accepts without storing anything. A range
        // put into a list by other means is not taken out by the destructor.
        Provider = &provider;
        provider.GetRegisteredLogicProviders().push_back(this);
    }

    std::uint16_t GetBaseAddr() const override { return Base; }
    std::uint16_t GetLogicAddr() const override
    {
        // The sum is cut to 16 bits, so base 0xFFFF with offset 1 gives address 0.
        return static_cast<std::uint16_t>(Base + Offset);
    }
    std::uint16_t GetCount() const override { return Count; }
    bool IsRegistering() const override { return false; }
    std::uint32_t GetLogicID() const override { return GetLogicAddr(); }
    Qvd_ns::IQVObject* GetOwner() const override { return Owner; }
    std::uint16_t GetOffset() const override { return Offset; }
    std::uint8_t GetKind() const override { return Kind; }
    bool Reregister() override { return true; }
    // The interface asks for a writable reference from a const method, hence the cast. Writing
    // through it changes Base at once, without the list or count being looked at. The range itself
    // must not be a const object, since writing to it would then be undefined.
    std::uint16_t& GetAddrRef() const override { return const_cast<std::uint16_t&>(Base); }
    bool SetKind(std::uint8_t kind) override
    {
        const bool changed = kind != Kind;
        Kind = kind;
        return changed;
    }
    void RemoveFromLogicIDs() override {}
    Platform::UString GetKindText() const override { return {}; }
    Qvd_ns::IBaseDevice* GetDevice() const override { return nullptr; }
    Platform::UString GetText(bool /*flag*/) const override { return Text; }
    // Empties the caller's list instead of adding to it, so entries from an earlier range are
    // lost.
    void CollectLogicIDs(std::vector<Qvd_ns::TLogicID*>& list) const override { list.clear(); }
    bool IsReferenced() const override { return false; }
    bool SetAllocProvider(Qvd_ns::IAllocProvider* /*provider*/) override { return true; }
    void ForgetAllocProvider(const Qvd_ns::IAllocProvider* provider) override
    {
        // Compares first, so a provider that the range has already left for another cannot clear
        // the newer link. The lists stay as they are.
        if (Provider == provider)
            Provider = nullptr;
    }
    void SetBaseAddr(std::uint16_t address, bool /*drop*/, bool /*relocate*/) override
    {
        // Neither flag has an effect: the range keeps its place in the lists and overlaps are not
        // looked for. A test that needs a list sorted by address has to order it itself.
        Base = address;
    }
    bool SetCount(std::uint16_t count, bool /*drop*/, bool /*relocate*/) override
    {
        const bool changed = count != Count;
        // Base and list entries are kept here, unlike in TFakePotRange::SetAddrRange, which drops
        // both.
        Count = count;
        return changed;
    }
    bool SetOffset(std::uint16_t offset, bool /*drop*/) override
    {
        const bool changed = offset != Offset;
        Offset = offset;
        return changed;
    }
    bool Deduplicate() override { return false; }
    Bo_ns::THexNum<unsigned short>& AsHexNum() override { return Value; }
    const Bo_ns::THexNum<unsigned short>& AsHexNum() const override { return Value; }
    Bo_ns::IQXMClass& AsClass() override { return Identity; }
    const Bo_ns::IQXMClass& AsClass() const override { return Identity; }

    std::uint16_t Base;
    std::uint16_t Count;
    std::uint16_t Offset = 0;
    std::uint8_t Kind = 6;
    Qvd_ns::IQVObject* Owner = nullptr;
    Platform::UString Text;
    // Stands apart from Base: no method here brings it up to date when the address changes, so a
    // test that reads AsHexNum has to set it.
    Bo_ns::THexNum<unsigned short> Value;
    Bo_ns::IQXMClass Identity{&Qvd_ns::ClassID_TLogicProviderID};
    Qvd_ns::IAllocProvider* Provider = nullptr;

private:
    void Leave(Qvd_ns::TLogicProviderIDs& list)
    {
        // Erases each entry of this range, also one entered twice, and does nothing if there is
        // none.
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
};

/// Records its hooks as "<name>:FixEncoders" and "<name>:FixEncoderLinks" in a shared list.
class TFakeEncoderOwner : public Qvd_ns::IFixEncoders
{
public:
    TFakeEncoderOwner(std::string name, std::vector<std::string>& calls)
        : Name(std::move(name))
        , Calls(calls)
    {}

    // Owners that share one list also show their order among each other: "a:FixEncoders" before
    // "b:FixEncoders" means that a was called first.
    void FixEncoders() override { Calls.push_back(Name + ":FixEncoders"); }
    void FixEncoderLinks() override { Calls.push_back(Name + ":FixEncoderLinks"); }

    std::string Name;
    // A reference, so the test's vector has to outlive the owner.
    std::vector<std::string>& Calls;
};

class TFakePotRange : public Qvd_ns::IPotProviderID
{
public:
    TFakePotRange(std::uint16_t base,
                  std::uint16_t count,
                  std::uint32_t kind = 3,
                  bool registering = false)
        : Base(base)
        , Count(count)
        , Kind(kind)
        , Registering(registering)
    {}

    TFakePotRange(const TFakePotRange&) = delete;
    TFakePotRange& operator=(const TFakePotRange&) = delete;
    ~TFakePotRange() override { LeaveProvider(); }

    /// Enters the range in the provider's allocated and registered lists.
    void AllocateIn(Qvd_ns::IAllocProvider& provider)
    {
        // Both lists are filled without a check, so a second call would enter the range twice.
        Provider = &provider;
        provider.GetAllocatedPotProviders().push_back(this);
        provider.GetRegisteredPotProviders().push_back(this);
    }

    // Null here, whereas the logic range returns a real Identity; code that needs the class of a
    // pot range cannot be run on this one.
    Bo_ns::IQXMClass* AsClass() override { return nullptr; }
    const Bo_ns::IQXMClass* AsClass() const override { return nullptr; }
    std::uint32_t GetKind() const override { return Kind; }
    Qvd_ns::IBaseDevice* GetDevice() const override { return nullptr; }
    bool SetOffset(std::uint16_t offset) override
    {
        const bool changed = offset != Offset;
        Offset = offset;
        return changed;
    }
    std::uint16_t GetOffset() const override { return Offset; }
    Qvd_ns::IQVObject* GetOwner() const override { return nullptr; }
    Platform::UString GetDisplayName(std::uint32_t /*flag*/) const override { return Text; }
    bool Deduplicate() override { return false; }
    void ForgetAllocProvider(const Qvd_ns::IAllocProvider* provider) override
    {
        if (Provider == provider)
            Provider = nullptr;
    }
    std::int32_t RemoveFromPotIDs() override { return 0; }
    Platform::UString GetKindText() const override { return {}; }
    Platform::UString GetSourceText() const override { return {}; }
    Platform::UString GetText(std::uint32_t /*flag*/, bool /*withDevice*/) const override
    {
        return Text;
    }
    Qvd_ns::TPotID GetPotID() const override { return Qvd_ns::TPotID(GetEncoderAddr()); }
    void CollectPotIDs(std::vector<Qvd_ns::TPotID*>& list) const override { list.clear(); }
    Qvd_ns::IEncoder* GetOrCreateEncoder(Platform::UStringView /*sourceText*/,
                                         bool /*keepLabel*/) override
    {
        // Creates nothing: FindEncoder returns null, and so does this call.
        return FindEncoder();
    }
    std::int32_t DeleteEncoder() override { return 0; }
    // Works without a cast because Base is mutable in this class.
    std::uint16_t& GetAddrRef() const override { return Base; }
    std::uint16_t GetEncoderAddr() const override
    {
        return static_cast<std::uint16_t>(Base + Offset);
    }
    bool SetAddrRange(std::uint16_t count) override
    {
        // An unchanged count returns early and keeps address and list entries.
        if (count == Count)
            return false;
        // Any other count, not just 0, costs the range its place: base 100 with count 8 set to 4
        // ends with base 0 and count 4, in neither list. Offset is kept. Code walking one of these
        // lists must expect it to shrink during this call.
        LeaveProvider();
        Base = 0;
        Count = count;
        return true;
    }
    std::uint16_t GetCount() const override { return Count; }
    Qvd_ns::IEncoder* FindEncoder() override { return nullptr; }
    bool IsRegistering() const override { return Registering; }
    // Gives the Owner field, while GetOwner returns null whatever that field holds; the two are
    // not linked.
    Qvd_ns::IFixEncoders* AsFixEncoders() override { return Owner; }

    mutable std::uint16_t Base;
    std::uint16_t Count;
    std::uint32_t Kind;
    bool Registering;
    std::uint16_t Offset = 0;
    Qvd_ns::IFixEncoders* Owner = nullptr;
    Qvd_ns::IAllocProvider* Provider = nullptr;
    Platform::UString Text;

private:
    void LeaveProvider()
    {
        // Provider is kept after leaving, so the destructor may run this a second time and then
        // finds nothing to erase. Without a provider there is no list to leave.
        if (Provider) {
            Leave(Provider->GetAllocatedPotProviders());
            Leave(Provider->GetRegisteredPotProviders());
        }
    }
    void Leave(Qvd_ns::TPotProviderIDs& list)
    {
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
};

}  // namespace Testing
