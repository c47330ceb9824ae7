#pragma once

#include <QXMData/Class/QXMClass.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Values/VarString2.h>

#include <cstdint>
#include <memory>
#include <utility>

namespace Bo_ns {
class IBlockObject;
}  // namespace Bo_ns

namespace Qvd_ns {

class IQVObject;

/// Names a place in a device's hardware: a unit, one of its ports or an item it carries.
/// Units are numbered by their block id, ports and items within their unit, devices by their
/// number in the project; 0 names none in every field.
struct TUnitItemIdent
{
    std::int16_t Item = 0;
    std::uint16_t Unit = 0;
    std::uint8_t Device = 0;

    TUnitItemIdent() = default;
    TUnitItemIdent(std::uint8_t device, std::uint16_t unit, std::int16_t item = 0)
        : Item(item)
        , Unit(unit)
        , Device(device)
    {}
    /// From the word that packs the unit (high half) and the item (low half); device 0.
    explicit TUnitItemIdent(std::uint32_t word)
        : Item(static_cast<std::int16_t>(word & 0xFFFF))
        , Unit(static_cast<std::uint16_t>(word >> 16))
    {}

    std::uint32_t Word() const
    {
        return (std::uint32_t{Unit} << 16) | static_cast<std::uint16_t>(Item);
    }
    void Swap(TUnitItemIdent& other) noexcept
    {
        std::swap(Item, other.Item);
        std::swap(Unit, other.Unit);
        std::swap(Device, other.Device);
    }
    friend bool operator==(const TUnitItemIdent& a, const TUnitItemIdent& b)
    {
        return a.Word() == b.Word() && a.Device == b.Device;
    }
};

/// The selection and drag object of the unit editors: a place in the hardware packed into 64
/// bits (device bits 0-7, a reserved byte, kind 16-31, unit 32-47, port or item 48-63), the
/// project object that stands for it and a description. The object is referred to, never
/// owned, and may go first: the ident then treats it as gone.
class TBUnitItemIdent : public Bo_ns::IQXMClass, public Bo_ns::TQXMEditObject
{
public:
    /// A unit, or one of its ports (port 0 names the unit).
    static constexpr std::uint16_t KindUnit = 1;
    static constexpr std::uint16_t KindKey = 2;
    static constexpr std::uint16_t KindDisplay = 4;
    static constexpr std::uint16_t KindEncoder = 8;
    /// The kinds that name an item the unit carries.
    static constexpr std::uint16_t ItemKinds = KindKey | KindDisplay | KindEncoder;
    static constexpr std::uint16_t LabelLength = 255;

    TBUnitItemIdent();
    /// From the two 32-bit halves of a packed ident, taken as they are.
    TBUnitItemIdent(std::uint32_t low, std::uint32_t high);
    /// The other's packed ident; no reference, no texts.
    explicit TBUnitItemIdent(const TBUnitItemIdent* other);
    /// With an object, its edit face becomes the reference.
    TBUnitItemIdent(std::uint16_t unit,
                    std::uint16_t port,
                    std::uint16_t kind,
                    IQVObject* object,
                    std::uint8_t device);
    TBUnitItemIdent(const TUnitItemIdent& ident, std::uint16_t kind, IQVObject* object);
    /// The class broker's form: an empty ident that remembers the object it was made for.
    explicit TBUnitItemIdent(Bo_ns::IBlockObject* owner);
    TBUnitItemIdent(const TBUnitItemIdent&) = delete;
    TBUnitItemIdent& operator=(const TBUnitItemIdent& other);
    ~TBUnitItemIdent() override;

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* owner,
                                                    Bo_ns::TQXMClassInfo** classInfo);
    /// The packed form of the fields, as GetIdent answers it; byte 1 zero.
    static std::uint64_t
    PackIdent(std::uint8_t device, std::uint16_t kind, std::uint16_t unit, std::uint16_t port);

    std::uint8_t GetDevice() const { return static_cast<std::uint8_t>(FIdent); }
    std::uint16_t GetKind() const { return static_cast<std::uint16_t>(FIdent >> 16); }
    std::uint16_t GetUnit() const { return static_cast<std::uint16_t>(FIdent >> 32); }
    std::uint16_t GetPort() const { return static_cast<std::uint16_t>(FIdent >> 48); }
    std::int16_t GetItem() const { return static_cast<std::int16_t>(GetPort()); }
    std::uint64_t GetIdent() const { return FIdent; }
    Bo_ns::IBlockObject* GetOwner() const { return FOwner; }
    const Platform::UString& GetExtraText() const { return FExtraText; }
    /// The referenced object; null without one, for one held as another interface and for
    /// one that is gone.
    Bo_ns::IQXMEditObject* GetObject() const;
    const Bo_ns::TListObject& GetReference() const { return FReference; }

    bool IsValidPort() const;
    bool HasUnit() const;
    bool IsItem() const;

    bool SetDevice(std::uint8_t device);
    bool SetKind(std::uint16_t kind);
    /// Also makes the ident name a unit; true when either changed.
    bool SetUnit(std::uint16_t unit);
    /// Also makes the ident name a unit's port; true when either changed.
    bool SetPort(std::uint16_t port);
    /// Kind 0 keeps the current kind.
    bool SetItem(std::int16_t item, std::uint16_t kind);
    void SetIdent(std::uint64_t ident);
    /// Device, unit and item only; kind, reference and description stay.
    void SetFromPortAddress(const TUnitItemIdent& ident);
    /// The object's edit face; null or an object without one empties the reference.
    void SetReferencedObject(IQVObject* object);
    void AssignReference(const Bo_ns::TListObject& element);

    /// Writes the description into the label, naming the parent when there is one.
    void UpdateDescription(const Bo_ns::IQXMEditObject* parent);

    // The class identity.
    bool Assign(const Bo_ns::IQXMClass& source) override;
    std::unique_ptr<Bo_ns::IQXMClass> Clone() const override;
    bool CanClone() const override { return true; }

    // The edit face.
    /// The description, and with a reference its caption and the object's own text.
    Platform::UString GetLabel() const override;
    /// The text is the ident's own description: it cannot be set.
    bool SetLabel(Platform::UStringView /*label*/) override { return false; }
    /// Takes ident, extra text, owner and reference of another ident; anything else changes
    /// nothing.
    void AssignEditObject(const Bo_ns::IQXMEditObject& source) override;
    Bo_ns::TBBaseStringIntf* GetLabelValue() const override { return &FLabel; }
    /// The same place in all eight bytes; references and texts do not count.
    bool IsSame(const Bo_ns::IQXMEditObject* other) const override;
    /// No count is kept; the description names the holder.
    bool AddReference(const Bo_ns::IQXMEditObject* holder) override;
    bool ReleaseReference(const Bo_ns::IQXMEditObject* holder) override;
    bool ClearObject() override;

private:
    void SetField(unsigned shift, std::uint64_t mask, std::uint64_t value);
    void TakeReference(Bo_ns::IQXMEditObject* object);
    /// The referenced object when it is a block object still alive, else null.
    Bo_ns::IQXMEditObject* LiveObject() const;

    Platform::UString FExtraText;
    std::uint64_t FIdent = 0;
    Bo_ns::IBlockObject* FOwner = nullptr;
    mutable Bo_ns::TBVarString2 FLabel{nullptr, LabelLength, u"", 0, nullptr};
    Bo_ns::TListObject FReference;
    // The block side of the referenced object, taken while it lived, to ask later whether
    // it still does; reading the object itself could touch freed memory.
    const Bo_ns::IBlockObject* FReferenceBlock = nullptr;
};

/// The plain form of a class ident, field by field.
TUnitItemIdent ToUnitItemIdent(const TBUnitItemIdent& ident);

}  // namespace Qvd_ns
