#include "ItemIDRefBase.h"

#include <Platform/Text/StrToInt.h>
#include <QXMData/Class/QxmClassBroker.h>
#include <QXMData/Class/VarParam.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Ids/ItemIDConverter.h>
#include <QXMData/Ids/ItemIDDef.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Ids/ItemRegister.h>
#include <QXMData/Ids/ObjectIDFilter.h>
#include <QXMData/Ids/ObjectIDSchema.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>

namespace Bo_ns {

namespace {

int LiveReferences = 0;

constexpr std::uint32_t OptionQuietWithoutContext = 0x0001;
constexpr std::uint32_t ReferenceLifeLine = Qxminfo_ns::LogItemIds | Qxminfo_ns::LogLevelAll;

template <class T>
T* ReferenceParam(const TQXMClassInfo* classInfo, std::size_t index)
{
    if (!classInfo || classInfo->GetParamCount() <= index)
        return nullptr;
    return static_cast<T*>(const_cast<void*>(classInfo->GetParams()[index].AsPointer()));
}

const TObjectIDSchema* SchemaOfDef(const IQXMItemIDDef* definition)
{
    return definition ? definition->GetSchema() : nullptr;
}

TValueRegister* ValuesOfDef(IItemRegister* itemRegister, const IQXMItemIDDef* definition)
{
    return itemRegister ? itemRegister->GetRegisteredValues(SchemaOfDef(definition)) : nullptr;
}

std::uint32_t DefaultIDOfDef(const IQXMItemIDDef* definition)
{
    const TObjectIDSchema* schema = SchemaOfDef(definition);
    return schema ? schema->DefaultID : 0;
}

TQXMClassInfo* InfoOrFallback(TQXMClassInfo** classInfo, const TQXMClassID* fallback)
{
    return classInfo && *classInfo ? *classInfo : new TQXMClassInfo(fallback, TQXMVarParam(), 0);
}

}  // namespace

TItemIDRefBase::TItemIDRefBase(IBlockObject* owner,
                               IItemRegister* itemRegister,
                               IItemIDProvider* context,
                               const IQXMItemIDDef* definition,
                               const TQXMClassID* classID)
    : IQXMClass(classID)
    , THexNumRegistered<unsigned int>(
          DefaultIDOfDef(definition), owner, ValuesOfDef(itemRegister, definition))
    , FDef(definition)
    , FRegister(itemRegister)
    , FContext(context)
{
    ++LiveReferences;
    if (Qxminfo_ns::MsgFilterAbove(5))
        TraceLife(u"constructed");
    NotifyRegister(irnConstructed);
}

TItemIDRefBase::TItemIDRefBase(IBlockObject* owner,
                               TQXMClassInfo** classInfo,
                               const TQXMClassID* fallback)
    : IQXMClass(InfoOrFallback(classInfo, fallback))
    , THexNumRegistered<unsigned int>(
          DefaultIDOfDef(ReferenceParam<const IQXMItemIDDef>(GetClassInfo(), 1)),
          owner,
          ValuesOfDef(ReferenceParam<IItemRegister>(GetClassInfo(), 0),
                      ReferenceParam<const IQXMItemIDDef>(GetClassInfo(), 1)))
    , FDef(ReferenceParam<const IQXMItemIDDef>(GetClassInfo(), 1))
    , FRegister(ReferenceParam<IItemRegister>(GetClassInfo(), 0))
    , FContext(ReferenceParam<IItemIDProvider>(GetClassInfo(), 2))
{
    ++LiveReferences;
    NotifyRegister(irnConstructed);
}

TItemIDRefBase::~TItemIDRefBase()
{
    NotifyRegister(irnDestroyed);
    --LiveReferences;
    if (Qxminfo_ns::MsgFilterAbove(5))
        TraceLife(u"destroyed");
}

void TItemIDRefBase::TraceLife(const char16_t* event) const
{
    const IBlockObject* owner = GetOwner();
    const TObjectIDSchema* schema = GetSchema();
    const Platform::UString ownerName = owner ? owner->GetClassName() : u"(TEMPVALUE)";
    Qxminfo_ns::LogMessage(ReferenceLifeLine, u"ItemID (%p) '%s.%s' %s",
                           static_cast<const void*>(static_cast<const IItemIDRefBase*>(this)),
                           ownerName, schema && schema->Name ? schema->Name : u"", event);
}

int TItemIDRefBase::LiveCount()
{
    return LiveReferences;
}

std::unique_ptr<IQXMClass> TItemIDRefBase::Clone() const
{
    auto copy = std::make_unique<TQXMClassInfo>(*GetClassInfo());
    TQXMClassInfo* info = copy.get();
    std::unique_ptr<IQXMClass> clone =
        TQXMClassBroker::GetInstance().CreateObject(info->GetClassID(), GetOwner(), &info);
    if (!clone)
        return nullptr;
    // The new object adopted the copy, or copied it and left this one to be freed here.
    if (clone->GetClassInfo() == copy.get())
        copy.release();
    clone->Assign(*this);
    return clone;
}

bool TItemIDRefBase::SetID(std::uint32_t value, bool notify)
{
    return notify ? SetValue(value) : SetValueRaw(value);
}

bool TItemIDRefBase::IsEqual(const IBlockValue& other) const
{
    if (const auto* provider = dynamic_cast<const IItemIDProvider*>(&other))
        return provider->GetIDValue() == GetID();
    return THexNumRegistered<unsigned int>::IsEqual(other);
}

bool TItemIDRefBase::IsAssigned() const
{
    return GetID() != DefaultIDOfDef(FDef);
}

bool TItemIDRefBase::SetContext(IItemIDProvider* context)
{
    if (context == FContext)
        return false;
    FContext = context;
    const TQXMVarParam& old = GetClassInfo()->GetParams();
    TQXMVarParam params;
    for (std::size_t i = 0; i < std::max<std::size_t>(old.Count(), 3); ++i) {
        if (i == 2)
            params.Add(TQXMPropertyData(static_cast<const void*>(context)));
        else
            params.Add(i < old.Count() ? old[i] : TQXMPropertyData());
    }
    SetClassID(GetClassInfo()->GetClassID(), params);
    return true;
}

void TItemIDRefBase::NotifyRegister(std::int32_t reason)
{
    if (!FRegister)
        return;
    if (reason == irnChanged && FDef && (FDef->GetOptions() & OptionQuietWithoutContext) != 0
        && !FContext)
        return;
    FRegister->UpdateCache(this, reason);
}

bool TItemIDRefBase::SetValue(std::uint32_t value)
{
    if (value == GetID())
        return false;
    TQXMPropertyData data;
    NotifyPropertyChanging(data);
    NotifyRegister(irnChanging);
    StoreID(value);
    NotifyPropertyChanged(data);
    NotifyRegister(irnChanged);
    return true;
}

bool TItemIDRefBase::SetValueRaw(std::uint32_t value)
{
    if (value == GetID())
        return false;
    NotifyRegister(irnChanging);
    StoreID(value);
    NotifyRegister(irnChanged);
    return true;
}

std::uint32_t TItemIDRefBase::GetDefaultID() const
{
    if (FDef && FDef->GetFilter())
        return FDef->GetFilter()->GetDefaultID(*this);
    return DefaultIDOfDef(FDef);
}

bool TItemIDRefBase::Reset()
{
    return SetValue(GetDefaultID());
}

void TItemIDRefBase::ConvertValue(TBlockFilter* filter)
{
    const IItemIDConverter* converter = GetConverter();
    if (!converter)
        return;
    const std::uint32_t current = GetID();
    SetValue(converter->ConvertID(filter, GetOwner(), &current));
}

const TObjectIDSchema* TItemIDRefBase::GetSchema() const
{
    return SchemaOfDef(FDef);
}

const IItemIDConverter* TItemIDRefBase::GetConverter() const
{
    const TObjectIDSchema* schema = GetSchema();
    return schema ? schema->Converter : nullptr;
}

Platform::UString TItemIDRefBase::GetDataName() const
{
    const TObjectIDSchema* schema = GetSchema();
    return schema && schema->Name ? schema->Name : u"";
}

const IQXMClass* TItemIDRefBase::GetOwnerClass() const
{
    return dynamic_cast<const IQXMClass*>(GetOwner());
}

std::int32_t TItemIDRefBase::GetSize(TBlockFilter* filter, bool /*wide*/) const
{
    const IItemIDConverter* converter = GetConverter();
    return static_cast<std::int32_t>(converter ? converter->GetSize(filter, GetOwner()) : 4);
}

// | size | bytes, most significant first |
// |  1   | bits 7..0                     |
// |  2   | bits 15..8, 7..0              |
// |  4   | bits 31..24 down to 7..0      |
// |  0   | none: not stored              |
std::uint8_t* TItemIDRefBase::GetBinary(TBlockFilter* filter,
                                        bool wide,
                                        std::uint8_t& /*byte*/,
                                        std::uint8_t* buffer,
                                        std::size_t bufferSize)
{
    const auto size = static_cast<std::size_t>(GetSize(filter, wide));
    if (!buffer || bufferSize < size)
        return nullptr;
    const std::uint32_t id = GetID();
    for (std::size_t i = 0; i < size; ++i)
        buffer[i] = static_cast<std::uint8_t>(id >> (8 * (size - 1 - i)));
    return buffer;
}

void TItemIDRefBase::SetBinary(
    TBlockFilter* filter, bool wide, std::uint8_t /*byte*/, bool reading, const std::uint8_t* image)
{
    const auto size = static_cast<std::size_t>(GetSize(filter, wide));
    if (!reading || !image || size == 0)
        return;
    NotifyRegister(irnChanging);
    std::uint32_t raw = 0;
    for (std::size_t i = 0; i < size && i < 4; ++i)
        raw = raw << 8 | image[i];
    const IItemIDConverter* converter = GetConverter();
    StoreID(converter ? converter->ConvertID(filter, GetOwner(), &raw) : raw);
    NotifyRegister(irnChanged);
}

void TItemIDRefBase::SetPropertyCache(IQXMProperty* property)
{
    struct TUpdate
    {
        TItemIDRefBase& Reference;
        ~TUpdate() { Reference.EndUpdate(); }
    };
    BeginUpdate();
    const TUpdate update{*this};
    FProperty = property;
    if (!FProperty)
        return;
    NotifyRegister(irnChanging);
    NotifyPropertyChanged(FProperty->GetCachedValue());
    NotifyRegister(irnChanged);
}

void TItemIDRefBase::NotifyPropertyChanging(TQXMPropertyData& data)
{
    if (FProperty)
        FProperty->RecordUndo(nullptr, data);
}

void TItemIDRefBase::NotifyPropertyChanged(const TQXMPropertyData& data)
{
    if (FProperty)
        FProperty->OnValueObjectChanged(data);
}

std::optional<std::uint32_t> TItemIDRefBase::IDNumberOfText(Platform::UStringView text)
{
    if (text.size() < 3 || text.size() > 10 || text[0] != u'0'
        || (text[1] != u'x' && text[1] != u'X'))
        return std::nullopt;
    std::uint32_t id = 0;
    for (const char16_t unit : text.substr(2)) {
        const std::optional<std::uint32_t> digit = Platform::HexDigitValue(unit);
        if (!digit)
            return std::nullopt;
        id = id << 4 | *digit;
    }
    return id;
}

}  // namespace Bo_ns
