// The base's walk over an object's described properties: each is streamed from or into the
// place where its value lives, at the width its type's converter asks for.

#include "BlockFilterBase.h"

#include <QXMData/Class/CachedCast.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Ids/ItemIDConverter.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMData/Values/BlockValue.h>
#include <QXMData/Values/VarString2.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <optional>
#include <vector>

namespace Bo_ns {

namespace {

using Platform::VARTYPE;

constexpr char16_t PropertyListName[] = u"BF_DOIO_PROPLST";

VARTYPE TypeCodeOf(const IQXMProperty& property)
{
    const ttyp* type = property.GetInfo().GetType();
    return type ? type->GetTypeCode() : property.GetCachedValue().GetVarType();
}

std::uint8_t StorageKindOf(const IQXMProperty& property)
{
    const tstor* storage = property.GetInfo().GetStorage();
    const std::uint8_t kind = storage ? storage->Kind : tskNone;
    // Kind 0 is a value the property holds itself, like kind 1.
    return kind == tskNone ? tskProperty : kind;
}

bool IsStreamedNumber(VARTYPE code)
{
    switch (code) {
    case Platform::VT_I2:
    case Platform::VT_I4:
    case Platform::VT_R4:
    case Platform::VT_R8:
    case Platform::VT_I1:
    case Platform::VT_UI1:
    case Platform::VT_UI2:
    case Platform::VT_UI4:
        return true;
    default:
        return false;
    }
}

bool IsIntegerCode(VARTYPE code)
{
    return IsStreamedNumber(code) && code != Platform::VT_R4 && code != Platform::VT_R8;
}

bool IsSigned(VARTYPE code)
{
    return code == Platform::VT_I1 || code == Platform::VT_I2 || code == Platform::VT_I4;
}

// The types whose values each bit-field storage hands to the conversion hook.
bool ConvertsBits(std::uint8_t kind, VARTYPE code)
{
    using namespace Platform;
    switch (kind) {
    case tskBits8:
        return code == VT_I1 || code == VT_UI2;
    case tskBits16:
        return code == VT_I2 || code == VT_I1 || code == VT_UI1 || code == VT_UI2;
    case tskBits32:
        return code == VT_I2 || code == VT_I4 || code == VT_I1 || code == VT_UI1 || code == VT_UI2
               || code == VT_UI4;
    default:
        return false;
    }
}

// The type's own width in bytes.
int WidthOf(VARTYPE code)
{
    switch (code) {
    case Platform::VT_I1:
    case Platform::VT_UI1:
        return 1;
    case Platform::VT_I2:
    case Platform::VT_UI2:
        return 2;
    default:
        return 4;
    }
}

// The number of an integer value as the property's type reads it.
std::int64_t IntegerOf(const TQXMPropertyData& value, VARTYPE code)
{
    const std::uint64_t bits = value.GetPayloadBits();
    switch (code) {
    case Platform::VT_I1:
        return static_cast<signed char>(bits);
    case Platform::VT_UI1:
        return static_cast<std::uint8_t>(bits);
    case Platform::VT_I2:
        return static_cast<std::int16_t>(bits);
    case Platform::VT_UI2:
        return static_cast<std::uint16_t>(bits);
    case Platform::VT_I4:
        return static_cast<std::int32_t>(bits);
    default:
        return static_cast<std::uint32_t>(bits);
    }
}

// Stores the number at the type's width; the value keeps its flags.
void SetInteger(TQXMPropertyData& value, VARTYPE code, std::int64_t number)
{
    const int width = WidthOf(code);
    const std::uint64_t mask = width == 4 ? 0xFFFFFFFFu : (std::uint64_t{1} << (8 * width)) - 1;
    value.SetPayloadBits(static_cast<std::uint64_t>(number) & mask);
    value.SetVarType(code);
}

double DoubleOf(const TQXMPropertyData& value)
{
    if (value.GetVarType() == Platform::VT_R4)
        return std::bit_cast<float>(static_cast<std::uint32_t>(value.GetPayloadBits()));
    return value.AsDouble();
}

void SetDouble(TQXMPropertyData& value, VARTYPE code, double number)
{
    if (code == Platform::VT_R4)
        value.SetPayloadBits(std::bit_cast<std::uint32_t>(static_cast<float>(number)));
    else
        value.SetPayloadBits(std::bit_cast<std::uint64_t>(number));
    value.SetVarType(code);
}

// A value not read (missing, or the block already in trouble) leaves the property as it was.
bool WasRead(int ioState, TFilterResult result)
{
    return ioState == ioRead && result < frWarning;
}

// One integer through the DoIO overload of T: the low bytes of the value on writing, the
// number extended to the property's type on reading.
template <class T>
TFilterResult
StreamAs(TBlockFilterBase& filter, const char16_t* name, TQXMPropertyData& value, VARTYPE code)
{
    T number = static_cast<T>(IntegerOf(value, code));
    const TFilterResult result = filter.DoIO(name, number);
    if (WasRead(filter.GetIOState(), result))
        SetInteger(value, code, number);
    return result;
}

template <class TSigned, class TUnsigned>
TFilterResult
StreamAtWidth(TBlockFilterBase& filter, const char16_t* name, TQXMPropertyData& value, VARTYPE code)
{
    if (IsSigned(code))
        return StreamAs<TSigned>(filter, name, value, code);
    return StreamAs<TUnsigned>(filter, name, value, code);
}

// The hook of the property's type, for the values the storage hands it.
void ConvertPropertyValue(TBlockFilterBase& filter, IQXMProperty& property, TQXMPropertyData& value)
{
    const ttyp* type = property.GetInfo().GetType();
    const IItemIDConverter* converter = type ? type->GetConverter() : nullptr;
    const VARTYPE code = TypeCodeOf(property);
    // The converters turn numbers into numbers; an object value is none.
    if (!converter || !IsIntegerCode(code))
        return;
    const std::uint8_t kind = StorageKindOf(property);
    if (kind != tskProperty && !ConvertsBits(kind, code))
        return;
    const auto number = static_cast<std::uint32_t>(IntegerOf(value, code));
    SetInteger(value, code, converter->ConvertID(&filter, filter.GetCurrentObject(), &number));
}

// A number under the name at the width a converter asks for (0 without one: the type's own
// width); a number read replaces the value's payload.
TFilterResult StreamNumber(TBlockFilterBase& filter,
                           const char16_t* name,
                           TQXMPropertyData& value,
                           VARTYPE code,
                           std::uint8_t width)
{
    TFilterResult result = filter.GetResult();
    if (code == Platform::VT_R4 || code == Platform::VT_R8) {
        double number = DoubleOf(value);
        result = filter.DoIO(name, number);
        if (WasRead(filter.GetIOState(), result))
            SetDouble(value, code, number);
        return result;
    }
    switch (IsIntegerCode(code) ? width : icmUInt) {
    case icmByte:
        return StreamAtWidth<char, unsigned char>(filter, name, value, code);
    case icmWord:
        return StreamAtWidth<short, unsigned short>(filter, name, value, code);
    case icmUInt32:
        return StreamAtWidth<int, unsigned int>(filter, name, value, code);
    case icmNotStored:
        return result;
    default:
        if (WidthOf(code) == 1)
            return StreamAtWidth<char, unsigned char>(filter, name, value, code);
        if (WidthOf(code) == 2)
            return StreamAtWidth<short, unsigned short>(filter, name, value, code);
        return StreamAtWidth<int, unsigned int>(filter, name, value, code);
    }
}

// The number a field holds in a value word, as its property would stream the number it holds
// itself (no converter: the type's own width).
TFilterResult StreamValueWord(TBlockFilterBase& filter,
                              const TQXMPropertyInfoTypesEx& shape,
                              const tstor& storage)
{
    const VARTYPE code = shape.GetType()->GetTypeCode();
    auto* word = static_cast<std::uint64_t*>(storage.GetAddress());
    if (!IsStreamedNumber(code) || !filter.GetStreamedValues().Addresses.Insert(word))
        return filter.GetResult();
    TQXMPropertyData value = storage.LoadWord(code);
    const TFilterResult result = StreamNumber(filter, shape.GetName().c_str(), value, code, 0);
    storage.StoreWord(value);
    return result;
}

// The text a field holds in its slot, as its property would stream the string value it holds
// itself: the field's place stands for the property's value in the set of streamed values.
TFilterResult StreamValueText(TBlockFilterBase& filter,
                              const TQXMPropertyInfoTypesEx& shape,
                              const tstor& storage)
{
    TFieldText* slot = storage.GetText();
    if (!slot->has_value() || !filter.GetStreamedValues().Addresses.Insert(&storage))
        return filter.GetResult();
    TBVarString2& text = **slot;
    return filter.DoIO(shape.GetName().c_str(), text, &text);
}

// The whole member of a bit field, under the name; bit fields sharing one member stream it
// once, under the first of their names. The result stays as it is when nothing is streamed.
void StreamMember(TBlockFilterBase& filter,
                  const char16_t* name,
                  const tstor& storage,
                  TFilterResult& result)
{
    void* member = storage.GetAddress();
    if (!member || !filter.GetStreamedValues().Addresses.Insert(member))
        return;
    if (storage.Kind == tskBits8)
        result = filter.DoIO(name, *static_cast<unsigned char*>(member));
    else if (storage.Kind == tskBits16)
        result = filter.DoIO(name, *static_cast<unsigned short*>(member));
    else
        result = filter.DoIO(name, *static_cast<unsigned int*>(member));
}

// The whole member of a bit-field property, for every property on it.
TFilterResult
DoIOPropertyBits(TBlockFilterBase& filter, IQXMProperty& property, TQXMPropertyData& value)
{
    TFilterResult result = filter.GetResult();
    filter.BeginPropertyIO(property, value);
    StreamMember(filter, property.GetInfo().GetName().c_str(), *property.GetInfo().GetStorage(),
                 result);
    property.Refresh();
    filter.EndPropertyIO(property, value);
    return result;
}

bool HoldsText(const TQXMPropertyManager::TFieldRun& fields)
{
    for (std::size_t i = 0; i < fields.Shapes.size(); ++i) {
        if (fields.Storages[i].Kind == tskValueText)
            return true;
    }
    return false;
}

}  // namespace

TFilterResult TBlockFilterBase::DoIOPropertyList(IQXMPropertyManager& manager)
{
    // Every object of a tree streams its properties here: the own managers give them in the
    // listing's order without building the list. A listing lives until the streaming ends.
    std::vector<IQXMProperty*> properties;
    TQXMPropertyManager::TFieldRun fields;
    std::optional<TObjectsList> list;
    auto* own = CachedCast<TQXMPropertyManager>(&manager);
    if (own) {
        own->ListPropertiesInListOrder(properties, fields);
        if (!TakesFieldTexts() && HoldsText(fields)) {
            (void)own->GetProperties();
            own->ListPropertiesInListOrder(properties, fields);
        }
    } else {
        list.emplace(PropertyListName, this);
        manager.ListProperties(*list, false, u"");
        list->Sort();
        for (std::uint32_t i = 0; i < list->Count(); ++i) {
            if (auto* property = (*list)[i].GetObject<IQXMProperty>())
                properties.push_back(property);
        }
    }
    TFilterResult result = GetResult();
    const std::size_t fieldsAt = std::min(fields.At, properties.size());
    for (std::size_t i = 0; i < fieldsAt; ++i) {
        result = DoIOProperty(*properties[i]);
        if (result != frOk)
            return result;
    }
    for (std::size_t i = 0; i < fields.Shapes.size() && result == frOk; ++i) {
        // Fields made while the properties before them streamed hold their values in their
        // property objects from then on.
        IQXMProperty* made =
            own->HasFieldsToMake() ? nullptr : own->FindProperty(fields.Shapes[i].GetName(), false);
        result = made ? DoIOProperty(*made) : DoIOField(fields.Shapes[i], fields.Storages[i]);
    }
    for (std::size_t i = fieldsAt; i < properties.size() && result == frOk; ++i)
        result = DoIOProperty(*properties[i]);
    // Made while the others streamed, the fields' properties read their members again.
    if (!fields.Shapes.empty() && !own->HasFieldsToMake())
        own->RefreshValues();
    return result;
}

// Without a type hook there is nothing to convert before or after, and no cached value to
// refresh.
TFilterResult TBlockFilterBase::DoIOField(const TQXMPropertyInfoTypesEx& shape,
                                          const tstor& storage)
{
    if (storage.Kind == tskValueWord)
        return StreamValueWord(*this, shape, storage);
    if (storage.Kind == tskValueText)
        return StreamValueText(*this, shape, storage);
    TFilterResult result = GetResult();
    StreamMember(*this, shape.GetName().c_str(), storage, result);
    return result;
}

TFilterResult TBlockFilterBase::DoIOProperty(IQXMProperty& property)
{
    TQXMPropertyData& value = property.GetCachedValue();
    const VARTYPE code = TypeCodeOf(property);
    switch (StorageKindOf(property)) {
    case tskProperty:
        if (IsStreamedNumber(code))
            return DoIOPropertyValue(property, value);
        if (code == Platform::VT_USERDEFINED)
            return DoIOPropertyObject(property, value);
        return GetResult();
    case tskBits8:
    case tskBits16:
    case tskBits32:
        return DoIOPropertyBits(*this, property, value);
    case tskObject:
        return DoIOPropertyObject(property, value);
    default:
        return GetResult();
    }
}

TFilterResult TBlockFilterBase::DoIOPropertyValue(IQXMProperty& property, TQXMPropertyData& value)
{
    BeginPropertyIO(property, value);
    TFilterResult result = GetResult();
    if (GetStreamedValues().Addresses.Insert(&value)) {
        const VARTYPE code = TypeCodeOf(property);
        const ttyp* type = property.GetInfo().GetType();
        const IItemIDConverter* converter = type ? type->GetConverter() : nullptr;
        const std::uint8_t width = converter ? converter->GetMode(this, GetCurrentObject()) : 0;
        result = StreamNumber(*this, property.GetInfo().GetName().c_str(), value, code, width);
    }
    EndPropertyIO(property, value);
    return result;
}

TFilterResult TBlockFilterBase::DoIOPropertyObject(IQXMProperty& property, TQXMPropertyData& value)
{
    const tstor* storage = property.GetInfo().GetStorage();
    const bool member = storage && storage->Kind == tskObject;
    IQXMClass* object = member ? reinterpret_cast<IQXMClass*>(storage->Location) : value.AsObject();
    const void* key = member ? storage->GetAddress() : static_cast<const void*>(&value);
    // Without an object there is nothing to stream, in either direction: reading must not
    // take the block of the member that follows.
    if (!object || !GetStreamedValues().Addresses.Insert(key))
        return GetResult();
    const char16_t* name = property.GetInfo().GetName().c_str();
    // Every value object of a tree passes here: the casts are remembered per class.
    if (auto* blockValue = CachedCast<IBlockValue>(object))
        return DoIO(name, *blockValue, blockValue);
    auto* blockObject = CachedCast<IBlockObject>(object);
    if (!blockObject)
        return GetResult();
    return DoIONamedBO(name, blockObject, member ? blockObject->GetID() : 0);
}

void TBlockFilterBase::BeginPropertyIO(IQXMProperty& property, TQXMPropertyData& value)
{
    if (GetIOState() == ioWrite)
        ConvertPropertyValue(*this, property, value);
}

void TBlockFilterBase::EndPropertyIO(IQXMProperty& property, TQXMPropertyData& value)
{
    if (GetIOState() != ioRead)
        return;
    ConvertPropertyValue(*this, property, value);
    const std::uint8_t kind = StorageKindOf(property);
    const bool bits = kind == tskBits8 || kind == tskBits16 || kind == tskBits32;
    if (bits && TypeCodeOf(property) == Platform::VT_USERDEFINED) {
        if (auto* blockValue = CachedCast<IBlockValue>(value.AsObject()))
            blockValue->AfterRead(this);
    }
}

}  // namespace Bo_ns
