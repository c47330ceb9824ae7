#include "UnitItemIdent.h"

#include <Platform/Text/Format.h>
#include <QXMData/Class/QxmClassBroker.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVObjectIntf.h>

namespace Qvd_ns {

using namespace Bo_ns;
using Platform::UString;

namespace {

constexpr unsigned DeviceShift = 0;
constexpr unsigned KindShift = 16;
constexpr unsigned UnitShift = 32;
constexpr unsigned PortShift = 48;
constexpr std::uint64_t ByteMask = 0xFF;
constexpr std::uint64_t WordMask = 0xFFFF;

// Addresses go into descriptions through %x with all their digits, so two objects of a
// 64-bit process never look alike.
std::uintptr_t AddressOf(const void* object)
{
    return reinterpret_cast<std::uintptr_t>(object);
}

}  // namespace

std::uint64_t TBUnitItemIdent::PackIdent(std::uint8_t device,
                                         std::uint16_t kind,
                                         std::uint16_t unit,
                                         std::uint16_t port)
{
    return std::uint64_t{device} << DeviceShift | std::uint64_t{kind} << KindShift
           | std::uint64_t{unit} << UnitShift | std::uint64_t{port} << PortShift;
}

TBUnitItemIdent::TBUnitItemIdent()
    : IQXMClass(&ClassID_TBUnitItemIdent)
{
    UpdateDescription(nullptr);
}

TBUnitItemIdent::TBUnitItemIdent(std::uint32_t low, std::uint32_t high)
    : IQXMClass(&ClassID_TBUnitItemIdent)
    , FIdent(std::uint64_t{high} << 32 | low)
{
    UpdateDescription(nullptr);
}

TBUnitItemIdent::TBUnitItemIdent(const TBUnitItemIdent* other)
    : IQXMClass(&ClassID_TBUnitItemIdent)
    , FIdent(other ? other->FIdent : 0)
{
    UpdateDescription(nullptr);
}

TBUnitItemIdent::TBUnitItemIdent(std::uint16_t unit,
                                 std::uint16_t port,
                                 std::uint16_t kind,
                                 IQVObject* object,
                                 std::uint8_t device)
    : IQXMClass(&ClassID_TBUnitItemIdent)
    , FIdent(PackIdent(device, kind, unit, port))
{
    UpdateDescription(nullptr);
    if (object) {
        TakeReference(object->AsEditObject());
        UpdateDescription(nullptr);
    }
}

TBUnitItemIdent::TBUnitItemIdent(const TUnitItemIdent& ident, std::uint16_t kind, IQVObject* object)
    : TBUnitItemIdent(
        ident.Unit, static_cast<std::uint16_t>(ident.Item), kind, object, ident.Device)
{}

TBUnitItemIdent::TBUnitItemIdent(IBlockObject* owner)
    : IQXMClass(&ClassID_TBUnitItemIdent)
    , FOwner(owner)
{
    UpdateDescription(nullptr);
}

TBUnitItemIdent& TBUnitItemIdent::operator=(const TBUnitItemIdent& other)
{
    AssignEditObject(other);
    return *this;
}

TBUnitItemIdent::~TBUnitItemIdent()
{
    (void)ClearObject();
}

std::unique_ptr<IQXMClass> TBUnitItemIdent::Create(IBlockObject* owner,
                                                   TQXMClassInfo** /*classInfo*/)
{
    return std::make_unique<TBUnitItemIdent>(owner);
}

IQXMEditObject* TBUnitItemIdent::GetObject() const
{
    if (!FReference.IsType(ListObjectTypeOf<IQXMEditObject>()))
        return nullptr;
    if (FReferenceBlock && !IBlockObject::IsBlockObject(FReferenceBlock))
        return nullptr;
    return FReference.GetEditObject();
}

IQXMEditObject* TBUnitItemIdent::LiveObject() const
{
    if (!FReferenceBlock || !IBlockObject::IsBlockObject(FReferenceBlock, "TBUnitItemIdent"))
        return nullptr;
    return GetObject();
}

bool TBUnitItemIdent::IsValidPort() const
{
    return GetKind() == KindUnit && GetUnit() != 0 && GetPort() != 0;
}

bool TBUnitItemIdent::HasUnit() const
{
    return GetKind() == KindUnit && GetUnit() != 0;
}

bool TBUnitItemIdent::IsItem() const
{
    return (GetKind() & ItemKinds) != 0 && GetItem() != 0 && GetUnit() != 0;
}

void TBUnitItemIdent::SetField(unsigned shift, std::uint64_t mask, std::uint64_t value)
{
    FIdent = (FIdent & ~(mask << shift)) | (value & mask) << shift;
}

bool TBUnitItemIdent::SetDevice(std::uint8_t device)
{
    if (GetDevice() == device)
        return false;
    SetField(DeviceShift, ByteMask, device);
    UpdateDescription(nullptr);
    return true;
}

bool TBUnitItemIdent::SetKind(std::uint16_t kind)
{
    if (GetKind() == kind)
        return false;
    SetField(KindShift, WordMask, kind);
    UpdateDescription(nullptr);
    return true;
}

bool TBUnitItemIdent::SetUnit(std::uint16_t unit)
{
    const bool kindChanged = GetKind() != KindUnit;
    const bool unitChanged = GetUnit() != unit;
    if (!kindChanged && !unitChanged)
        return false;
    SetField(KindShift, WordMask, KindUnit);
    SetField(UnitShift, WordMask, unit);
    UpdateDescription(nullptr);
    return true;
}

bool TBUnitItemIdent::SetPort(std::uint16_t port)
{
    const bool kindChanged = GetKind() != KindUnit;
    const bool portChanged = GetPort() != port;
    if (!kindChanged && !portChanged)
        return false;
    SetField(KindShift, WordMask, KindUnit);
    SetField(PortShift, WordMask, port);
    UpdateDescription(nullptr);
    return true;
}

bool TBUnitItemIdent::SetItem(std::int16_t item, std::uint16_t kind)
{
    const bool kindChanged = kind != 0 && GetKind() != kind;
    const bool itemChanged = GetItem() != item;
    if (!kindChanged && !itemChanged)
        return false;
    if (kind != 0)
        SetField(KindShift, WordMask, kind);
    SetField(PortShift, WordMask, static_cast<std::uint16_t>(item));
    UpdateDescription(nullptr);
    return true;
}

void TBUnitItemIdent::SetIdent(std::uint64_t ident)
{
    FIdent = ident;
    (void)ClearObject();
    UpdateDescription(nullptr);
}

void TBUnitItemIdent::SetFromPortAddress(const TUnitItemIdent& ident)
{
    SetField(DeviceShift, ByteMask, ident.Device);
    SetField(UnitShift, WordMask, ident.Unit);
    SetField(PortShift, WordMask, static_cast<std::uint16_t>(ident.Item));
}

void TBUnitItemIdent::TakeReference(IQXMEditObject* object)
{
    FReference.ReleaseObject();
    FReferenceBlock = nullptr;
    if (!object)
        return;
    FReference.SetObject<IQXMEditObject>(object, false);
    FReferenceBlock = dynamic_cast<const IBlockObject*>(object);
}

void TBUnitItemIdent::SetReferencedObject(IQVObject* object)
{
    TakeReference(dynamic_cast<IQXMEditObject*>(object));
}

void TBUnitItemIdent::AssignReference(const TListObject& element)
{
    // An element that owns its object would hand over a clone of it; the ident refers to
    // the element's object instead, as it never owns one.
    if ((element.GetFlags() & TListObject::lofOwned) != 0)
        FReference = TListObject(&element, element.GetEditObject(), false);
    else
        FReference = element;
    FReferenceBlock = dynamic_cast<const IBlockObject*>(FReference.GetEditObject());
}

bool TBUnitItemIdent::ClearObject()
{
    const bool held = !FReference.IsType(NO_TYPE);
    FReference.ReleaseObject();
    FReferenceBlock = nullptr;
    return held;
}

void TBUnitItemIdent::UpdateDescription(const IQXMEditObject* parent)
{
    UString prefix;
    if (GetDevice() != 0)
        prefix = Platform::Format(u" Dev(%hhu)", GetDevice());
    const auto* editPart = static_cast<const IQXMEditObject*>(this);
    prefix += Platform::Format(u" TBUID(0x%08x) RefCnt(%u)", AddressOf(editPart),
                               static_cast<std::uint32_t>(GetReferenceCount()));
    if (const IQXMEditObject* object = LiveObject())
        prefix += Platform::Format(u" RefTBO/Cnt(0x%08x/%i - %s)", AddressOf(object),
                                   object->GetReferenceCount(), object->GetLabel());
    const UString parentText = parent ? parent->GetLabel() : UString(u"<NO Parent>");
    UString line;
    if (IsValidPort())
        line = Platform::Format(u"U(%hu) P(%hu)%s parent(%s)", GetUnit(), GetPort(), prefix,
                                parentText);
    else if (HasUnit())
        line = Platform::Format(u"U(%hu)%s parent(%s)", GetUnit(), prefix, parentText);
    else if (IsItem())
        line = Platform::Format(u"U(%hu) I(%hu) T(%i)%s parent(%s)", GetUnit(), GetPort(),
                                static_cast<std::int32_t>(GetKind()), prefix, parentText);
    else
        line = Platform::Format(u"U(%hu) P/I(%hu) T(%i)%s parent(%s)", GetUnit(), GetPort(),
                                static_cast<std::int32_t>(GetKind()), prefix, parentText);
    (void)FLabel.SetText(line);
}

bool TBUnitItemIdent::Assign(const IQXMClass& source)
{
    if (const auto* edit = dynamic_cast<const IQXMEditObject*>(&source))
        AssignEditObject(*edit);
    return true;
}

std::unique_ptr<IQXMClass> TBUnitItemIdent::Clone() const
{
    // The broker hands the copy to Create, which builds its own from the class id, so the
    // copy is this function's to free.
    const auto copy = std::make_unique<TQXMClassInfo>(*GetClassInfo());
    TQXMClassInfo* info = copy.get();
    std::unique_ptr<IQXMClass> clone =
        TQXMClassBroker::GetInstance().CreateObject(&ClassID_TBUnitItemIdent, nullptr, &info);
    if (clone)
        (void)clone->Assign(*this);
    return clone;
}

UString TBUnitItemIdent::GetLabel() const
{
    const IQXMEditObject* object = LiveObject();
    if (!object)
        return FLabel.GetText();
    return FLabel.GetText() + u"/" + FReference.GetCaption() + u" -> " + object->GetLabel();
}

void TBUnitItemIdent::AssignEditObject(const IQXMEditObject& source)
{
    const auto* other = dynamic_cast<const TBUnitItemIdent*>(&source);
    if (!other || other == this)
        return;
    FIdent = other->FIdent;
    FExtraText = other->FExtraText;
    FOwner = other->FOwner;
    // The other's object may be gone already: its element and block side are copied as they
    // are, never asked.
    FReference.ReleaseObject();
    FReference = other->FReference;
    FReferenceBlock = other->FReferenceBlock;
    UpdateDescription(nullptr);
}

bool TBUnitItemIdent::IsSame(const IQXMEditObject* other) const
{
    const auto* ident = dynamic_cast<const TBUnitItemIdent*>(other);
    return ident && ident->FIdent == FIdent;
}

bool TBUnitItemIdent::AddReference(const IQXMEditObject* holder)
{
    const bool counted = TQXMEditObject::AddReference(holder);
    UpdateDescription(holder);
    return counted;
}

bool TBUnitItemIdent::ReleaseReference(const IQXMEditObject* holder)
{
    const bool counted = TQXMEditObject::ReleaseReference(holder);
    UpdateDescription(holder);
    return counted;
}

TUnitItemIdent ToUnitItemIdent(const TBUnitItemIdent& ident)
{
    return TUnitItemIdent(ident.GetDevice(), ident.GetUnit(), ident.GetItem());
}

}  // namespace Qvd_ns
