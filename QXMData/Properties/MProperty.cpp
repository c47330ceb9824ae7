#include "MProperty.h"

#include <Platform/Text/Format.h>
#include <QXMData/Class/CachedCast.h>
#include <QXMData/Class/ClassInfo.h>
#include <QXMData/Class/QxmClassBroker.h>
#include <QXMData/Containers/BVVector.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Ids/ItemID.h>
#include <QXMData/Ids/ItemIDRefBase.h>
#include <QXMData/Properties/AccessDescriptor.h>
#include <QXMData/Properties/PresentationDescriptor.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMData/Values/BlockValue.h>
#include <QXMData/Values/HexNum.h>
#include <QXMData/Values/VarString2.h>
#include <QXMUtil/Log/InfoFormatter.h>

namespace Bo_ns {

using namespace Platform;

namespace {

bool IsInteger(VARTYPE code)
{
    switch (code) {
    case VT_I2:
    case VT_I4:
    case VT_BOOL:
    case VT_I1:
    case VT_UI1:
    case VT_UI2:
    case VT_UI4:
        return true;
    default:
        return false;
    }
}

bool IsNumeric(VARTYPE code)
{
    return IsInteger(code) || code == VT_R4 || code == VT_R8;
}

bool IsBitsKind(std::uint8_t kind)
{
    return kind == tskBits8 || kind == tskBits16 || kind == tskBits32;
}

std::uint32_t WidthMask(int bits)
{
    return bits >= 32 ? 0xFFFFFFFFu : (1u << bits) - 1;
}

// The field's bits as a signed number: its top bit (width - 1) is the sign.
std::int32_t SignExtend(std::uint32_t field, std::uint16_t width)
{
    if (width == 0 || width >= 32)
        return static_cast<std::int32_t>(field);
    const std::uint32_t sign = 1u << (width - 1);
    return static_cast<std::int32_t>((field ^ sign) - sign);
}

// The bits of a member that a storage names, shifted down.
std::uint32_t FieldOf(std::uint32_t member, const tstor& storage)
{
    return storage.Shift >= 0 && storage.Shift <= 31 ? (member & storage.Mask) >> storage.Shift : 0;
}

int MemberBits(std::uint8_t kind)
{
    return kind == tskBits8 ? 8 : kind == tskBits16 ? 16 : 32;
}

// The number a value stands for at a member's width: integers by their value word, an object
// by its number view or else its value read at the width.
bool NumberOf(const TQXMPropertyData& value, int memberBits, std::uint32_t& number)
{
    if (IsInteger(value.GetVarType())) {
        number = value.AsUInt();
        return true;
    }
    if (value.GetVarType() != VT_USERDEFINED)
        return false;
    if (const auto* hex = dynamic_cast<const THexUint*>(value.AsObject())) {
        number = hex->GetValue();
        return true;
    }
    number = memberBits == 8    ? static_cast<std::uint8_t>(value.AsChar())
             : memberBits == 16 ? static_cast<std::uint16_t>(value.AsShort())
                                : value.AsUInt();
    return true;
}

// Whether a write is traced with its old and new value.
bool WritesTraced()
{
    return Qxminfo_ns::InfoFormatter && Qxminfo_ns::InfoFormatter->GetMsgFilter() > 5;
}

bool IsSecret(const TQXMPropertyInfoTypesEx& info)
{
    return info.GetType() && info.GetType()->IsSecret();
}

}  // namespace

TQXMMProperty::TQXMMProperty(IQXMPropertyManager* manager, TQXMPropertyInfoTypesEx& info)
    : TQXMPropertyBase(manager, info)
{
    try {
        InitValue();
    } catch (...) {
        FValue.SetFlags(pdfInitialising, false);
        throw;
    }
    FValue.SetFlags(pdfInitialising, false);
    (void)PlanBitsRead(FInfo, FInfo.GetStorage(), FBitsRead);
}

TQXMMProperty::~TQXMMProperty() = default;

bool TQXMMProperty::PlanBitsRead(const TQXMPropertyInfoTypesEx& info,
                                 const tstor* storage,
                                 TBitsRead& plan)
{
    const ttyp* type = info.GetType();
    const tacc* access = info.GetAccess();
    if (!type || !storage || !access || access->GetReadKind() != takDirect
        || !IsBitsKind(storage->Kind) || storage->Shift < 0 || storage->Shift > 31)
        return false;
    const VARTYPE code = type->GetTypeCode();
    const int bits = MemberBits(storage->Kind);
    const bool served = code == VT_BOOL || code == VT_I1 || code == VT_UI1
                        || ((code == VT_I2 || code == VT_UI2) && bits >= 16)
                        || ((code == VT_I4 || code == VT_UI4) && bits >= 32);
    if (!served)
        return false;
    plan.Member = storage->GetAddress();
    plan.Mask = storage->Mask;
    plan.Shift = static_cast<std::uint8_t>(storage->Shift);
    plan.MemberBits = static_cast<std::uint8_t>(bits);
    plan.Code = code;
    const bool isSigned = code == VT_I1 || code == VT_I2 || code == VT_I4;
    const std::uint16_t width = storage->Width;
    plan.SignBit = isSigned && width > 0 && width < 32 ? 1u << (width - 1) : 0;
    plan.ValueMask = code == VT_I1 || code == VT_UI1   ? 0xFFu
                     : code == VT_I2 || code == VT_UI2 ? 0xFFFFu
                                                       : 0xFFFFFFFFu;
    return true;
}

std::int32_t TQXMMProperty::ReadPlannedBits(const TBitsRead& plan, TQXMPropertyData& value)
{
    std::uint32_t member = 0;
    switch (plan.MemberBits) {
    case 8:
        member = *static_cast<const std::uint8_t*>(plan.Member);
        break;
    case 16:
        member = *static_cast<const std::uint16_t*>(plan.Member);
        break;
    default:
        member = *static_cast<const std::uint32_t*>(plan.Member);
        break;
    }
    const std::uint32_t field = (member & plan.Mask) >> plan.Shift;
    if (plan.Code == VT_BOOL) {
        value.AssignNumber(VT_BOOL, field != 0 ? 1 : 0);
        return 1;
    }
    // The sign bit of a signed field fills the bits above it (nothing for an unsigned one);
    // the number then keeps the low bytes its type holds.
    const std::uint32_t sign = plan.SignBit;
    value.AssignNumber(plan.Code, ((field ^ sign) - sign) & plan.ValueMask);
    return 1;
}

bool TQXMMProperty::IsPlainField(const TQXMPropertyInfoTypesEx& shape, const tstor& storage)
{
    const ttyp* type = shape.GetType();
    const tacc* access = shape.GetAccess();
    const tpres* presentation = shape.GetPresentation();
    if (!type || !access || !presentation || type->GetConverter()
        || access->GetReadKind() != takDirect || access->GetWriteKind() != takDirect
        || presentation->GetInputKind() != 0)
        return false;
    const taccevents* events = access->GetEvents();
    if (events && (events->Changing || events->Changed))
        return false;
    const tstor* own = shape.GetStorage();
    const bool holdsOwn = !own || own->Kind == tskNone || own->Kind == tskProperty;
    if (storage.Kind == tskValueWord) {
        // Only a description whose property holds its number itself.
        return storage.GetAddress() && holdsOwn && IsNumeric(type->GetTypeCode());
    }
    if (storage.Kind == tskValueText) {
        // Only a description whose property would make a string value of the type's class
        // identity, shared, so that the slot's value is made as the property's would be.
        const TQXMClassInfo* classInfo = type->GetClassInfo();
        return storage.GetText() && holdsOwn && type->GetTypeCode() == VT_USERDEFINED && classInfo
               && classInfo->GetClassID() == &ClassID_TBVarString2
               && classInfo->HasFlag(TQXMClassInfo::cfShared);
    }
    TBitsRead plan;
    return PlanBitsRead(shape, &storage, plan);
}

void TQXMMProperty::InitField(const TQXMPropertyInfoTypesEx& shape,
                              const tstor& storage,
                              IBlockObject* owner)
{
    if (TFieldText* slot = storage.GetText()) {
        // The string value the class broker makes for the property: the shared class identity
        // is referred to, its parameters give text, maximum length, options and filter.
        TQXMClassInfo* classInfo = shape.GetType()->GetClassInfo();
        slot->emplace(owner, &classInfo);
        return;
    }
    if (storage.Kind == tskValueWord) {
        *static_cast<std::uint64_t*>(storage.GetAddress()) =
            shape.GetType()->GetDefault().GetPayloadBits();
        return;
    }
    const TQXMPropertyData& initial = shape.GetType()->GetDefault();
    if (IsInteger(initial.GetVarType()) && storage.Shift >= 0 && storage.Shift <= 31) {
        // What StoreBits does with a number: its bits at the member's width, in the field.
        const std::uint32_t widthMask = WidthMask(MemberBits(storage.Kind));
        const std::uint32_t bits = ((initial.AsUInt() & widthMask) << storage.Shift) & widthMask;
        storage.StoreMember((storage.LoadMember() & ~storage.Mask) | (bits & storage.Mask));
        return;
    }
    (void)StoreBits(storage, initial, MemberBits(storage.Kind));
}

bool TQXMMProperty::ReadField(const TQXMPropertyInfoTypesEx& shape,
                              const tstor& storage,
                              TQXMPropertyData& value)
{
    if (storage.Kind == tskValueText)
        return false;
    if (storage.Kind == tskValueWord) {
        value.CopyFrom(storage.LoadWord(shape.GetType()->GetTypeCode()), false);
        return true;
    }
    TBitsRead plan;
    if (PlanBitsRead(shape, &storage, plan))
        (void)ReadPlannedBits(plan, value);
    return true;
}

bool TQXMMProperty::FieldText(const TQXMPropertyInfoTypesEx& shape,
                              const tstor& storage,
                              IQXMClass* owner,
                              UString& text)
{
    TFieldText* slot = storage.GetText();
    if (!slot || !slot->has_value())
        return false;
    // As GetValueText reads the own value: a reference to the string value, formatted.
    return shape.GetPresentation()->FormatValue(owner, TQXMPropertyData(&**slot), text);
}

std::optional<std::int32_t> TQXMMProperty::WriteField(IQXMPropertyManager& manager,
                                                      const TQXMPropertyInfoTypesEx& shape,
                                                      const tstor& storage,
                                                      const TQXMPropertyData& value)
{
    if (TFieldText* slot = storage.GetText()) {
        if (!slot->has_value())
            return std::nullopt;
        return WriteFieldText(shape, **slot, value);
    }
    if (!IsInteger(value.GetVarType()))
        return std::nullopt;
    // SetValue and Set of a property without callbacks, undo record or own object: the input
    // is taken as it is, the old value is only compared, and a changed member refreshes the
    // properties that may share it.
    TQXMPropertyData converted;
    if (!shape.GetPresentation()->ConvertInput(nullptr, value, converted))
        return prNotSupported;
    TQXMPropertyData oldValue;
    ReadField(shape, storage, oldValue);
    if (oldValue == converted)
        return prUnchanged;
    std::int32_t result = prChanged;
    if (storage.Kind == tskValueWord) {
        // As the property's own value: checked against its own storage, only the number's
        // payload is taken, and no other property shares it.
        const tstor* own = shape.GetStorage();
        if (own && !own->AcceptsValue(converted))
            return prOutsideField;
        auto& word = *static_cast<std::uint64_t*>(storage.GetAddress());
        if (converted.GetPayloadBits() == word)
            return prUnchanged;
        word = converted.GetPayloadBits();
    } else {
        if (!storage.AcceptsValue(converted))
            return prOutsideField;
        result = StoreBits(storage, converted, MemberBits(storage.Kind));
        if (result != prChanged)
            return result;
        manager.RefreshValues();
    }
    if (WritesTraced() && !IsSecret(shape))
        TraceWrite(shape.GetName(), oldValue, converted);
    return result;
}

std::int32_t TQXMMProperty::WriteFieldText(const TQXMPropertyInfoTypesEx& shape,
                                           TBVarString2& text,
                                           const TQXMPropertyData& value)
{
    // SetValue and Set of a property that holds its own string value, without callbacks or
    // undo record: the input converted, the old value copied only when something reads it
    // after the write, refused as the property's own storage refuses it, then handed to the
    // string value as a property hands a value to the value object it holds.
    TQXMPropertyData converted;
    if (!shape.GetPresentation()->ConvertInput(nullptr, value, converted))
        return prNotSupported;
    const VARTYPE code = converted.GetVarType();
    TQXMPropertyData oldValue;
    oldValue.CopyFrom(TQXMPropertyData(&text), WritesTraced() || code == VT_USERDEFINED);
    if (oldValue == converted)
        return prUnchanged;
    const tstor* own = shape.GetStorage();
    if (!own || !own->AcceptsValue(converted))
        return prOutsideField;
    const std::int32_t result = WriteValueObject(&text, converted);
    if (result == prChanged && WritesTraced() && !IsSecret(shape))
        TraceWrite(shape.GetName(), oldValue, converted);
    return result;
}

void TQXMMProperty::TakeFieldValue(IQXMProperty& property, const tstor& storage)
{
    if (storage.Kind == tskValueWord) {
        property.GetCachedValue().SetPayloadBits(
            *static_cast<const std::uint64_t*>(storage.GetAddress()));
        return;
    }
    // The text passes without notice of a change, as a read would have left it. The slot
    // keeps its value, so that a filter streaming it at this moment keeps a live object.
    TFieldText* slot = storage.GetText();
    auto* own = CachedCast<TBVarString2>(property.GetCachedValue().AsObject());
    if (slot && slot->has_value() && own)
        *own = **slot;
}

IBlockObject* TQXMMProperty::OwnerObject() const
{
    return CachedCast<IBlockObject>(FManager);
}

IQXMClass* TQXMMProperty::OwnerClass() const
{
    return CachedCast<IQXMClass>(FManager);
}

void TQXMMProperty::RefreshManager()
{
    if (FManager)
        FManager->RefreshValues();
}

void TQXMMProperty::InitValue()
{
    const ttyp* type = FInfo.GetType();
    const tstor* storage = FInfo.GetStorage();
    if (!type)
        return;
    const VARTYPE code = type->GetTypeCode();
    const std::uint8_t kind = storage ? storage->Kind : tskNone;
    if (kind == tskNone || kind == tskProperty) {
        if (IsNumeric(code)) {
            FValue.CopyFrom(type->GetDefault(), false);
            FValue.SetVarType(code);
            FValue.SetFlags(pdfInitialising, true);
        } else if (code == VT_USERDEFINED) {
            CreateValueObject();
        }
        return;
    }
    if (kind == tskObject) {
        if (code == VT_USERDEFINED) {
            FValue = TQXMPropertyData(reinterpret_cast<IQXMClass*>(storage->Location));
            FValue.SetFlags(pdfInitialising, true);
        }
        return;
    }
    if (!IsBitsKind(kind) && kind != tskChildVector)
        return;
    if (code == VT_USERDEFINED) {
        CreateValueObject();
        Refresh();
        return;
    }
    // A property on a member field initialises the field.
    FValue.SetVarType(code);
    FValue.SetFlags(pdfInitialising, true);
    (void)WriteStorage(type->GetDefault());
}

void TQXMMProperty::CreateValueObject()
{
    ttyp* type = FInfo.GetType();
    TQXMClassInfo* classInfo = type->GetClassInfo();
    const TQXMClassID* classID = classInfo ? classInfo->GetClassID() : nullptr;
    std::unique_ptr<IQXMClass> object =
        TQXMClassBroker::GetInstance().CreateObject(classID, OwnerObject(), &classInfo, false);
    if (!object)
        return;
    // An object that took the type's class identity over frees it; a shared one stays the
    // type's.
    if (object->GetClassInfo() == type->GetClassInfo())
        type->SetOwnsClassInfo((type->GetFlags() & ttfPrivateClassInfo) == 0);
    const bool clonable = object->CanClone();
    IQXMClass* created = object.release();
    FValue.Assign(created);
    FValue.SetFlags(pdfOwned, true);
    FValue.SetFlags(pdfClonable, clonable);
    FValue.SetFlags(pdfInitialising, true);
    if (auto* cache = CachedCast<IQXMPropertyCache>(created))
        cache->SetPropertyCache(this);
}

std::int32_t
TQXMMProperty::ReadBits(std::uint32_t member, TQXMPropertyData& value, int memberBits) const
{
    const tstor& storage = *FInfo.GetStorage();
    const VARTYPE code = FInfo.GetType()->GetTypeCode();
    const std::uint32_t field = FieldOf(member, storage);
    switch (code) {
    case VT_BOOL:
        value.Assign(field != 0);
        return 1;
    case VT_I1:
        value.Assign(static_cast<char>(SignExtend(field, storage.Width)));
        return 1;
    case VT_UI1:
        value.Assign(static_cast<unsigned char>(field));
        return 1;
    case VT_I2:
        if (memberBits < 16)
            return 0;
        value.Assign(static_cast<short>(SignExtend(field, storage.Width)));
        return 1;
    case VT_UI2:
        if (memberBits < 16)
            return 0;
        value.Assign(static_cast<unsigned short>(field));
        return 1;
    case VT_I4:
        if (memberBits < 32)
            return 0;
        value.Assign(SignExtend(field, storage.Width));
        return 1;
    case VT_UI4:
        if (memberBits < 32)
            return 0;
        value.Assign(field);
        return 1;
    default:
        return 0;
    }
}

std::int32_t TQXMMProperty::ReadValue(TQXMPropertyData& value, bool clone)
{
    if (FBitsRead.Member)
        return ReadPlannedBits(FBitsRead, value);
    const ttyp* type = FInfo.GetType();
    const tstor* storage = FInfo.GetStorage();
    const tacc* access = FInfo.GetAccess();
    if (!type || !storage || !access)
        return 0;
    const VARTYPE code = type->GetTypeCode();
    const std::uint8_t readKind = access->GetReadKind();
    if (readKind == takFunction) {
        // Without a read function nothing is read.
        if (!access->HasReadFunction())
            return 0;
        TQXMPropertyData fresh;
        if (!access->CallRead(fresh))
            return 0;
        if (code != VT_USERDEFINED || fresh.GetVarType() == VT_USERDEFINED) {
            value = fresh;
        } else {
            value.CopyFrom(FValue, clone);
            if (fresh.GetVarType() == VT_LPWSTR) {
                if (auto* block = dynamic_cast<IBlockValue*>(value.AsObject()))
                    (void)block->SetFromText(fresh.ToString());
            }
        }
        return 1;
    }
    if (readKind != takDirect)
        return 0;
    switch (storage->Kind) {
    case tskBits8:
    case tskBits16:
    case tskBits32:
        if (code == VT_USERDEFINED) {
            value.CopyFrom(FValue, clone);
            // A reference kept in bits holds its ID there; its object only carries it.
            if (auto* reference = dynamic_cast<IItemID*>(value.AsObject()))
                (void)reference->GetRefBase()->SetID(FieldOf(storage->LoadMember(), *storage),
                                                     false);
            return 1;
        }
        return ReadBits(storage->LoadMember(), value, MemberBits(storage->Kind));
    case tskObject:
        if (code != VT_USERDEFINED)
            return 0;
        value.CopyFrom(TQXMPropertyData(reinterpret_cast<IQXMClass*>(storage->Location)), clone);
        return 1;
    case tskChildVector: {
        IBlockObject* owner = OwnerObject();
        auto* vector = dynamic_cast<TBVVector<std::uint32_t>*>(
            owner ? owner->GetChildByID(storage->GetChildID()) : nullptr);
        if (vector && storage->ElementIndex < vector->Size())
            return ReadBits((*vector)[storage->ElementIndex], value, 32);
        value.CopyFrom(type->GetDefault(), false);
        return 1;
    }
    case tskNone:
    case tskProperty:
        if (!IsNumeric(code) && code != VT_USERDEFINED)
            return 0;
        value.CopyFrom(FValue, clone);
        return 1;
    default:
        return 0;
    }
}

bool TQXMMProperty::GetValue(TQXMPropertyData& value)
{
    if (FBitsRead.Member) {
        ReadPlannedBits(FBitsRead, value);
        return true;  // a number is never VT_EMPTY
    }
    return ReadValue(value, false) == 1 && value.GetVarType() != VT_EMPTY;
}

std::int32_t TQXMMProperty::WriteOwnValue(const TQXMPropertyData& value)
{
    const VARTYPE code = FInfo.GetType()->GetTypeCode();
    const VARTYPE valueCode = value.GetVarType();
    if (IsNumeric(code)) {
        // Only a number's payload says a number; a text's or object's is an address.
        if (!IsNumeric(valueCode))
            return prNotSupported;
        if (value.GetPayloadBits() == FValue.GetPayloadBits())
            return prUnchanged;
        FValue.SetPayloadBits(value.GetPayloadBits());
        return prChanged;
    }
    if (code != VT_USERDEFINED)
        return prNotSupported;
    return WriteValueObject(FValue.AsObject(), value);
}

std::int32_t TQXMMProperty::WriteValueObject(IQXMClass* own, const TQXMPropertyData& value)
{
    const VARTYPE valueCode = value.GetVarType();
    // Every text an import sets passes here: the casts are remembered per class.
    if (IsInteger(valueCode)) {
        auto* number = CachedCast<THexUint>(own);
        if (!number)
            return prWrongObject;
        return number->SetValue(value.AsUInt()) ? prChanged : prUnchanged;
    }
    if (valueCode == VT_USERDEFINED) {
        if (!own || !value.AsObject())
            return prWrongObject;
        return own->Assign(*value.AsObject()) ? prChanged : prUnchanged;
    }
    if (valueCode == VT_LPWSTR) {
        auto* block = CachedCast<IBlockValue>(own);
        if (!block)
            return prWrongObject;
        // The text is read where the value holds it, as ToString would copy it.
        const char16_t* text = value.AsWideText();
        return block->SetFromText(text ? UStringView(text) : UStringView()) ? prChanged
                                                                            : prUnchanged;
    }
    return prNotSupported;
}

std::int32_t
TQXMMProperty::StoreBits(const tstor& storage, const TQXMPropertyData& value, int memberBits)
{
    std::uint32_t number = 0;
    if (!NumberOf(value, memberBits, number))
        return prNotSupported;
    if (storage.Shift < 0 || storage.Shift > 31)
        return prOutsideField;
    const std::uint32_t widthMask = WidthMask(memberBits);
    const std::uint32_t bits = ((number & widthMask) << storage.Shift) & widthMask;
    const std::uint32_t member = storage.LoadMember();
    const std::uint32_t old = member & storage.Mask;
    std::int32_t result = (bits & ~storage.Mask) == 0 ? prChanged : prOutsideField;
    const std::uint32_t written = (member & ~storage.Mask) | (bits & storage.Mask);
    storage.StoreMember(written);
    if ((storage.LoadMember() & storage.Mask) == old)
        result = prUnchanged;
    return result;
}

std::int32_t TQXMMProperty::WriteBits(const TQXMPropertyData& value, int memberBits)
{
    const std::int32_t result = StoreBits(*FInfo.GetStorage(), value, memberBits);
    // Other properties may share the member.
    if (result == prChanged)
        RefreshManager();
    return result;
}

std::int32_t TQXMMProperty::AssignNumber(IQXMClass* object, std::uint32_t number)
{
    // An object that holds a number (an id) is handed a copy of itself holding the given
    // number, so that its own acceptance decides as for any other value it is given.
    if (!object || !object->CanClone() || !dynamic_cast<THexUint*>(object))
        return prNotSupported;
    std::unique_ptr<IQXMClass> copy = object->Clone();
    auto* held = dynamic_cast<THexUint*>(copy.get());
    if (!held)
        return prNotSupported;
    (void)held->SetValue(number);
    if (object->Assign(*copy))
        return prChanged;
    return dynamic_cast<THexUint*>(object)->GetValue() == held->GetValue() ? prUnchanged
                                                                           : prOutsideField;
}

std::int32_t TQXMMProperty::WriteObjectStorage(const TQXMPropertyData& value)
{
    if (FInfo.GetType()->GetTypeCode() != VT_USERDEFINED)
        return prNotSupported;
    auto* object = reinterpret_cast<IQXMClass*>(FInfo.GetStorage()->Location);
    auto* string = dynamic_cast<TBVarString2*>(object);
    const VARTYPE valueCode = value.GetVarType();
    if (IsInteger(valueCode)) {
        if (!string)
            return AssignNumber(object, value.AsUInt());
        return string->SetText(Format(u"%d", value.AsInt())) ? prChanged : prUnchanged;
    }
    if (valueCode == VT_USERDEFINED) {
        if (!object || !value.AsObject())
            return prWrongObject;
        return object->Assign(*value.AsObject()) ? prChanged : prUnchanged;
    }
    if (valueCode == VT_LPWSTR && string)
        return string->SetText(value.ToString()) ? prChanged : prUnchanged;
    return prNotSupported;
}

std::int32_t TQXMMProperty::WriteChildVector(const TQXMPropertyData& value)
{
    const tstor& storage = *FInfo.GetStorage();
    IBlockObject* owner = OwnerObject();
    auto* vector = dynamic_cast<TBVVector<std::uint32_t>*>(
        owner ? owner->GetChildByID(storage.GetChildID()) : nullptr);
    // Without the vector there is nowhere to write.
    if (!vector)
        return prNotSupported;
    if (storage.ElementIndex >= vector->Size())
        vector->Resize(storage.ElementIndex + 1u, 0);
    // Only a number has bits to put into the element; the element exists all the same.
    if (!IsInteger(FInfo.GetType()->GetTypeCode()))
        return prChanged;
    if (storage.Shift < 0 || storage.Shift > 31)
        return prOutsideField;
    std::uint32_t& element = (*vector)[storage.ElementIndex];
    const std::uint32_t bits = value.AsUInt() << storage.Shift;
    const std::uint32_t old = element & storage.Mask;
    std::int32_t result = (bits & ~storage.Mask) == 0 ? prChanged : prOutsideField;
    element = (element & ~storage.Mask) | (bits & storage.Mask);
    if ((element & storage.Mask) == old)
        result = prUnchanged;
    return result;
}

std::int32_t TQXMMProperty::WriteStorage(const TQXMPropertyData& value)
{
    const ttyp* type = FInfo.GetType();
    const tstor* storage = FInfo.GetStorage();
    const tacc* access = FInfo.GetAccess();
    if (!type || !storage || !access)
        return prNotSupported;
    std::int32_t result = prNotSupported;
    switch (access->GetWriteKind()) {
    case takNone:
        result = prNotWritable;
        break;
    case takFunction:
        // Without a write function nothing is written.
        if (access->HasWriteFunction()) {
            TQXMPropertyData given(value);
            result = access->CallWrite(given) ? prChanged : prUnchanged;
        }
        break;
    case takDirect:
        switch (storage->Kind) {
        case tskNone:
        case tskProperty:
            result = WriteOwnValue(value);
            break;
        case tskBits8:
        case tskBits16:
        case tskBits32:
            result = WriteBits(value, MemberBits(storage->Kind));
            break;
        case tskObject:
            result = WriteObjectStorage(value);
            break;
        case tskChildVector:
            result = WriteChildVector(value);
            break;
        default:
            break;
        }
        break;
    default:
        break;
    }
    if ((GetFlags() & pfRefreshAfterWrite) != 0)
        RefreshManager();
    return result;
}

void TQXMMProperty::RecordChange(const TQXMPropertyData& oldValue)
{
    // The owner is found by a cross cast, costly on every write: only asked with an undo
    // manager.
    IUndoManager* undo = FManager ? FManager->GetUndoManager() : nullptr;
    if (!undo)
        return;
    IBlockObject* owner = OwnerObject();
    if (!owner)
        return;
    UString text;
    (void)GetValueText(text, &oldValue);
    undo->SaveObject(owner, u"Set", FInfo.GetName(), text);
}

bool TQXMMProperty::OnlyComparesOldValue(const taccevents* events) const
{
    // A direct read has no side effects; the callbacks, the undo record and the trace are the
    // others that see the old value.
    const tacc* access = FInfo.GetAccess();
    return access && access->GetReadKind() == takDirect
           && (!events || (!events->Changing && !events->Changed)) && !WritesTraced()
           && !(FManager && FManager->GetUndoManager());
}

std::int32_t TQXMMProperty::Set(const TQXMPropertyData& value)
{
    const tstor* storage = FInfo.GetStorage();
    const bool ownObject = value.GetVarType() == VT_USERDEFINED && value.AsObject()
                           && value.AsObject() == FValue.AsObject() && storage
                           && IsBitsKind(storage->Kind);
    TQXMPropertyData newValue(value);
    const bool quiet = (value.GetFlags() & pdfQuiet) != 0;
    const taccevents* events = FInfo.GetAccess() ? FInfo.GetAccess()->GetEvents() : nullptr;
    TQXMPropertyData oldValue;
    if (ownObject) {
        oldValue = value;
    } else if (OnlyComparesOldValue(events) && newValue.GetVarType() != VT_USERDEFINED) {
        // A value that is no object never equals an object value, whether copied or not, so
        // an object is not copied just to be compared: setting a text would copy it each time.
        (void)ReadValue(oldValue, false);
    } else {
        (void)ReadValue(oldValue, true);
    }
    if (!quiet && events && events->Changing)
        events->Changing(events->ChangingData, this, oldValue, newValue, 1);
    if (!ownObject && oldValue == newValue)
        return prUnchanged;
    std::int32_t result = storage && storage->AcceptsValue(newValue) ? prChanged : prOutsideField;
    if (result != prChanged)
        return result;
    RecordChange(oldValue);
    result = WriteStorage(newValue);
    if (result != prChanged)
        return result;
    if (WritesTraced() && !IsSecret(FInfo))
        TraceWrite(FInfo.GetName(), oldValue, newValue);
    if (!quiet && events && events->Changed)
        events->Changed(events->ChangedData, this, oldValue, newValue, 2);
    return result;
}

void TQXMMProperty::TraceWrite(const UString& name,
                               const TQXMPropertyData& oldValue,
                               const TQXMPropertyData& newValue)
{
    constexpr std::uint32_t flags = Qxminfo_ns::LogMessageGenerator | Qxminfo_ns::LogLevelAll;
    if (oldValue.GetVarType() == VT_EMPTY)
        Qxminfo_ns::LogMessage(flags, u"%S(%s): (init)->(%d)", "TQXMMProperty::Set", name,
                               newValue.AsInt());
    else
        Qxminfo_ns::LogMessage(flags, u"%S(%s): (%d)->(%d)", "TQXMMProperty::Set", name,
                               oldValue.AsInt(), newValue.AsInt());
}

std::int32_t TQXMMProperty::SetValue(const TQXMPropertyData& value)
{
    const tpres* presentation = FInfo.GetPresentation();
    if (!presentation)
        return prNotSupported;
    // Only a converter function takes the owner, found by a cross cast that would be costly
    // on every write.
    IQXMClass* owner = presentation->GetInputKind() == 2 ? OwnerClass() : nullptr;
    TQXMPropertyData converted;
    if (!presentation->ConvertInput(owner, value, converted))
        return prNotSupported;
    return Set(converted);
}

bool TQXMMProperty::GetValueText(UString& text, const TQXMPropertyData* value)
{
    const tpres* presentation = FInfo.GetPresentation();
    if (!presentation)
        return false;
    if (value)
        return presentation->FormatValue(OwnerClass(), *value, text);
    TQXMPropertyData current;
    (void)ReadValue(current, false);
    return presentation->FormatValue(OwnerClass(), current, text);
}

void TQXMMProperty::Refresh()
{
    const bool initialising = (FValue.GetFlags() & pdfInitialising) != 0;
    if (FBitsRead.Member) {
        // A planned read is a number of the property's type; it is read in place, since every
        // write of a field refreshes all the properties of its object.
        FValue.Clear();
        (void)ReadPlannedBits(FBitsRead, FValue);
        FValue.SetFlags(pdfInitialising, initialising);
        return;
    }
    // The own value is the value itself for kinds 0 and 1: only bits are read again.
    const tstor* storage = FInfo.GetStorage();
    const ttyp* type = FInfo.GetType();
    if (!storage || !type || !IsBitsKind(storage->Kind))
        return;
    if (type->GetTypeCode() == VT_USERDEFINED) {
        // The object stays the own value: a direct read brings an item-ID reference up to its
        // bits through the shared object, and what an accessor answers replaces nothing.
        TQXMPropertyData read;
        (void)ReadValue(read, false);
        return;
    }
    TQXMPropertyData read;
    if (ReadValue(read, false) != 1)
        return;
    FValue = read;
    FValue.SetFlags(pdfInitialising, initialising);
}

void TQXMMProperty::RecordUndo(const TQXMPropertyData* trigger, TQXMPropertyData& value)
{
    if (trigger && (trigger->GetFlags() & pdfInitialising) != 0)
        return;
    (void)ReadValue(value, false);
    RecordChange(value);
}

void TQXMMProperty::OnValueObjectChanged(const TQXMPropertyData& oldValue)
{
    const tstor* storage = FInfo.GetStorage();
    const ttyp* type = FInfo.GetType();
    // While the property is being built its object has only its starting value, and the
    // bits it is about to be read from must not be overwritten with it; a child vector's
    // element is never read back into the object, so it is written from the start.
    const bool initialising = (FValue.GetFlags() & pdfInitialising) != 0;
    if (storage && type && type->GetTypeCode() == VT_USERDEFINED
        && ((IsBitsKind(storage->Kind) && !initialising) || storage->Kind == tskChildVector))
        (void)WriteStorage(FValue);
    const taccevents* events = FInfo.GetAccess() ? FInfo.GetAccess()->GetEvents() : nullptr;
    if (events && events->Changed && !initialising)
        events->Changed(events->ChangedData, this, oldValue, FValue, 2);
}

}  // namespace Bo_ns
