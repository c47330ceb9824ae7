#include "ObjectsList.h"

#include <Platform/Text/CaseMapping.h>
#include <Platform/Text/Format.h>
#include <Platform/Text/StrToInt.h>
#include <QXMData/Class/QXMClass.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Core/TaggableObjectIntf.h>
#include <QXMData/HWInfo/HWInfoIntf.h>
#include <QXMData/Ids/ItemIDDef.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Text/StringUtils.h>

#include <algorithm>
#include <memory>

namespace Bo_ns {

const TListObjectType NO_TYPE{"NO_TYPE"};

namespace {

// The names are the interfaces' own, as the trace line of a mismatched read shows them.
template <class I>
constexpr const char* InterfaceName()
{
    if constexpr (std::is_same_v<I, IBlockObject>)
        return "IBlockObject";
    else if constexpr (std::is_same_v<I, IQXMEditObject>)
        return "IQXMEditObject";
    else if constexpr (std::is_same_v<I, IQXMClass>)
        return "IQXMClass";
    else if constexpr (std::is_same_v<I, IQXMProperty>)
        return "IQXMProperty";
    else if constexpr (std::is_same_v<I, IQXMItemIDDef>)
        return "IQXMItemIDDef";
    else if constexpr (std::is_same_v<I, IItemIDProvider>)
        return "IItemIDProvider";
    else if constexpr (std::is_same_v<I, IQXMTaggableObject>)
        return "IQXMTaggableObject";
    else if constexpr (std::is_same_v<I, IHWInfo>)
        return "IHWInfo";
    else
        return "TObjectsList";
}

// A list is no class object: it converts to nothing and nothing converts to it.
template <class I>
IQXMClass* ToClass(void* object)
{
    if constexpr (std::is_same_v<I, IQXMClass>)
        return static_cast<IQXMClass*>(object);
    else if constexpr (std::is_same_v<I, TObjectsList>)
        return nullptr;
    else
        return dynamic_cast<IQXMClass*>(static_cast<I*>(object));
}

template <class I>
void* FromClass(IQXMClass* object)
{
    if constexpr (std::is_same_v<I, IQXMClass>)
        return object;
    else if constexpr (std::is_same_v<I, TObjectsList>)
        return nullptr;
    else
        return dynamic_cast<I*>(object);
}

}  // namespace

template <class I>
requires ListObjectInterface<I>
const TListObjectType& ListObjectTypeOf()
{
    static const TListObjectType type{InterfaceName<I>()};
    return type;
}

TListObject::TListObject(Platform::UStringView caption)
    : FCaption(caption)
{}

TListObject::TListObject(std::int32_t id, Platform::UStringView caption, std::int32_t data)
    : FID(id)
    , FData(data)
    , FCaption(caption)
{}

TListObject::TListObject(const TListObject& other)
{
    *this = other;
}

TListObject::TListObject(const TListObject* other)
{
    if (other)
        *this = *other;
}

TListObject::TListObject(TListObject&& other) noexcept
{
    *this = std::move(other);
}

TListObject::TListObject(IQXMEditObject* object)
{
    SetObject<IQXMEditObject>(object, false);
}

template <class I>
requires ListObjectInterface<I> TListObject::TListObject(I* object,
                                                         std::int32_t id,
                                                         Platform::UStringView caption,
                                                         std::int32_t data)
    : FID(id)
    , FData(data)
    , FCaption(caption)
{
    SetObject<I>(object, false);
}

TListObject::TListObject(const TListObject* other, IQXMEditObject* object, bool clone)
{
    if (other && other != this) {
        FID = other->FID;
        FData = other->FData;
        FCaption = other->FCaption;
    }
    SetObject<IQXMEditObject>(object, clone);
}

TListObject::~TListObject()
{
    ReleaseObject();
}

TListObject& TListObject::operator=(const TListObject& other)
{
    if (&other == this)
        return *this;
    ReleaseObject();
    FID = other.FID;
    FData = other.FData;
    FFlags = static_cast<std::uint8_t>(other.FFlags & ~lofOwned);
    if (other.FObject && (other.FFlags & lofOwned) != 0) {
        SetClonedObject(other.FObject, other.FToClass, other.FFromClass);
    } else if (other.FObject) {
        Store(other.FObject, other.FToClass, other.FFromClass);
    }
    if (FObject)
        FType = other.FType;
    FCaption = other.FCaption;
    return *this;
}

TListObject& TListObject::operator=(TListObject&& other) noexcept
{
    if (&other == this)
        return *this;
    ReleaseObject();
    FID = other.FID;
    FData = other.FData;
    FCaption = std::move(other.FCaption);
    FObject = other.FObject;
    FToClass = other.FToClass;
    FFromClass = other.FFromClass;
    FType = other.FType;
    FFlags = other.FFlags;
    // The object now belongs to this element only.
    other.FObject = nullptr;
    other.FToClass = nullptr;
    other.FFromClass = nullptr;
    other.FType = &NO_TYPE;
    other.FFlags = static_cast<std::uint8_t>(other.FFlags & ~lofOwned);
    return *this;
}

IQXMEditObject* TListObject::GetEditObject() const
{
    return FType == &ListObjectTypeOf<IQXMEditObject>() ? static_cast<IQXMEditObject*>(FObject)
                                                        : nullptr;
}

template <class I>
requires ListObjectInterface<I> I* TListObject::GetObject() const
{
    if (!FObject)
        return nullptr;
    const TListObjectType& wanted = ListObjectTypeOf<I>();
    if (FType == &wanted)
        return static_cast<I*>(FObject);
    Qxminfo_ns::LogMessage(Qxminfo_ns::LogMessageGenerator | Qxminfo_ns::LogLevelWarning,
                           u"TObjectsList element was added as interface '%S' but read as '%S'",
                           FType->Name, wanted.Name);
    IQXMClass* object = FToClass ? FToClass(FObject) : nullptr;
    return object ? static_cast<I*>(FromClass<I>(object)) : nullptr;
}

template <class I>
requires ListObjectInterface<I>
void TListObject::SetObject(I* object, bool clone)
{
    ReleaseObject();
    if (!object)
        return;
    if (clone) {
        SetClonedObject(object, &ToClass<I>, &FromClass<I>);
    } else {
        Store(object, &ToClass<I>, &FromClass<I>);
    }
    if (FObject)
        FType = &ListObjectTypeOf<I>();
}

void TListObject::SetClonedObject(void* object, TToClass toClass, TFromClass fromClass)
{
    ReleaseObject();
    IQXMClass* source = object && toClass ? toClass(object) : nullptr;
    if (!source || !dynamic_cast<IQXMEditObject*>(source) || !fromClass)
        return;
    std::unique_ptr<IQXMClass> clone = source->Clone();
    if (!clone || !dynamic_cast<IQXMEditObject*>(clone.get()))
        return;  // a clone that is no edit object goes at once
    clone->Assign(*source);
    void* stored = fromClass(clone.get());
    if (!stored)
        return;
    Store(stored, toClass, fromClass);
    FType = FType == &NO_TYPE ? &ListObjectTypeOf<IQXMEditObject>() : FType;
    FFlags = static_cast<std::uint8_t>(FFlags | lofOwned);
    clone.release();
}

void TListObject::ReleaseObject()
{
    if (FObject && (FFlags & lofOwned) != 0 && FToClass)
        delete FToClass(FObject);
    FFlags = static_cast<std::uint8_t>(FFlags & ~lofOwned);
    FObject = nullptr;
    FToClass = nullptr;
    FFromClass = nullptr;
    FType = &NO_TYPE;
}

bool TListObject::SetFlags(std::uint8_t bits, bool set)
{
    const std::uint8_t before = FFlags;
    FFlags = static_cast<std::uint8_t>(set ? FFlags | bits : FFlags & ~bits);
    return FFlags != before;
}

void TListObject::Store(void* object, TToClass toClass, TFromClass fromClass)
{
    FObject = object;
    FToClass = toClass;
    FFromClass = fromClass;
}

bool operator<(const TListObject& a, const TListObject& b)
{
    const auto idA = static_cast<std::uint32_t>(a.FID);
    const auto idB = static_cast<std::uint32_t>(b.FID);
    if (idA != idB)
        return idA < idB;
    return static_cast<std::uint32_t>(a.FData) < static_cast<std::uint32_t>(b.FData);
}

bool TListObjectSetOrder::operator()(const TListObject& a, const TListObject& b) const
{
    const auto idA = static_cast<std::uint32_t>(a.FID);
    const auto idB = static_cast<std::uint32_t>(b.FID);
    if (idA != idB)
        return idA > idB;
    if (const int caption = Platform::CompareTextIgnoreCase(a.FCaption, b.FCaption); caption != 0)
        return caption > 0;
    const auto dataA = static_cast<std::uint32_t>(a.FData);
    const auto dataB = static_cast<std::uint32_t>(b.FData);
    if (dataA != dataB)
        return dataA > dataB;
    if (a.FObject != b.FObject)
        return std::greater<const void*>()(a.FObject, b.FObject);
    return std::greater<const TListObject*>()(&a, &b);
}

bool ListObject_FindIF_Caption::operator()(const TListObject& element) const
{
    if (Flags == 0)
        return element.GetCaption() == Caption;
    return Platform::CompareTextIgnoreCase(element.GetCaption(), Caption) == 0;
}

namespace {

Platform::UString PropertyTextOf(const TListObject& element, Platform::UStringView name)
{
    auto* manager = dynamic_cast<IQXMPropertyManager*>(element.GetEditObject());
    return manager ? manager->GetPropertyText(name, nullptr, u"") : Platform::UString();
}

}  // namespace

bool CompareListObjectsByProperty::operator()(const TListObject& a, const TListObject& b) const
{
    const TListObject& first = Reverse ? b : a;
    const TListObject& second = Reverse ? a : b;
    return PropertyTextOf(first, Name) < PropertyTextOf(second, Name);
}

TObjectsList::TObjectsList(Platform::UStringView name, void* owner)
    : FName(name)
    , FOwner(owner)
{}

TObjectsList::TObjectsList(const TObjectsList& other)
    : FElements(other.FElements)
    , FText(other.FText)
    , FName(other.FName)
    , FOwner(other.FOwner)
{}

TObjectsList::~TObjectsList()
{
    if (FElements.size() > 6)
        Qxminfo_ns::LogMessage(Qxminfo_ns::LogMessageGenerator | Qxminfo_ns::LogLevelAll,
                               u"~TObjectsList(%s) size(%u).", FName,
                               static_cast<unsigned>(FElements.size()));
    for (TListObject& element : FElements)
        element.ReleaseObject();
}

void TObjectsList::Assign(const TObjectsList& other)
{
    if (&other == this)
        return;
    Clear();
    FElements = other.FElements;
    if (FName.empty())
        FName = other.FName;
    FText = other.FText;
}

void TObjectsList::Resize(std::uint32_t count)
{
    FElements.resize(count);
}

TObjectsList::iterator TObjectsList::Erase(const_iterator position)
{
    if (position == FElements.cend())
        return FElements.end();
    const auto index = position - FElements.cbegin();
    FElements[static_cast<std::size_t>(index)].ReleaseObject();
    return FElements.erase(position);
}

void TObjectsList::Clear()
{
    FElements.clear();
    FPointer = nullptr;
}

bool TObjectsList::ContainsId(std::int32_t id) const
{
    return IndexOfId(id) >= 0;
}

std::uint32_t TObjectsList::CountId(std::int32_t id) const
{
    return static_cast<std::uint32_t>(std::count_if(
        FElements.begin(), FElements.end(), [id](const TListObject& e) { return e.FID == id; }));
}

bool TObjectsList::ContainsData(std::int32_t data) const
{
    return std::any_of(FElements.begin(), FElements.end(),
                       [data](const TListObject& e) { return e.FData == data; });
}

bool TObjectsList::FindById(std::int32_t id, TListObject& element) const
{
    const std::int32_t index = IndexOfId(id);
    if (index < 0)
        return false;
    element = FElements[static_cast<std::size_t>(index)];
    return true;
}

bool TObjectsList::FindByData(std::int32_t data, TListObject& element) const
{
    const auto found = std::find_if(FElements.begin(), FElements.end(),
                                    [data](const TListObject& e) { return e.FData == data; });
    if (found == FElements.end())
        return false;
    element = *found;
    return true;
}

bool TObjectsList::ContainsCaption(Platform::UStringView caption) const
{
    return std::any_of(FElements.begin(), FElements.end(), [caption](const TListObject& e) {
        return Platform::CompareTextIgnoreCase(e.FCaption, caption) == 0;
    });
}

bool TObjectsList::ContainsObject(const void* object) const
{
    return IndexOfObject(object) >= 0;
}

bool TObjectsList::ContainsEditObject(const IQXMEditObject* object) const
{
    if (FElements.empty() || !FElements.front().GetEditObject())
        return false;
    return std::any_of(FElements.begin(), FElements.end(), [object](const TListObject& e) {
        const IQXMEditObject* held = e.GetEditObject();
        return held && (held == object || held->IsSame(object));
    });
}

bool TObjectsList::RemoveObject(const void* object)
{
    const std::int32_t index = IndexOfObject(object);
    if (index < 0)
        return false;
    Erase(FElements.begin() + index);
    return true;
}

bool TObjectsList::RemoveEditObject(const IQXMEditObject* object, bool release)
{
    const auto found = std::find_if(FElements.begin(), FElements.end(), [object](const auto& e) {
        const IQXMEditObject* held = e.GetEditObject();
        return held && held->IsSame(object);
    });
    if (found == FElements.end())
        return false;
    if (release)
        found->ReleaseObject();
    FElements.erase(found);
    return true;
}

bool TObjectsList::Contains(const TListObject& element) const
{
    return std::find(FElements.begin(), FElements.end(), element) != FElements.end();
}

std::int32_t TObjectsList::IndexOfObject(const void* object) const
{
    const auto found = std::find_if(FElements.begin(), FElements.end(),
                                    [object](const TListObject& e) { return e.FObject == object; });
    return found == FElements.end() ? -1 : static_cast<std::int32_t>(found - FElements.begin());
}

std::int32_t TObjectsList::IndexOfId(std::int32_t id) const
{
    const auto found = std::find_if(FElements.begin(), FElements.end(),
                                    [id](const TListObject& e) { return e.FID == id; });
    return found == FElements.end() ? -1 : static_cast<std::int32_t>(found - FElements.begin());
}

std::int32_t TObjectsList::IndexOf(std::int32_t id, std::int32_t data) const
{
    const auto found = std::find_if(FElements.begin(), FElements.end(), [&](const TListObject& e) {
        return e.FID == id && e.FData == data;
    });
    return found == FElements.end() ? -1 : static_cast<std::int32_t>(found - FElements.begin());
}

const Platform::UString& TObjectsList::GetText(Platform::UStringView separator)
{
    FText.clear();
    for (const TListObject& element : FElements)
        FText += Platform::Format(u"%d:%s%s", element.FID, element.FCaption, separator);
    return FText;
}

void TObjectsList::Sort()
{
    // Lists that are in order already, as every object's property list mostly is, keep it
    // without the sort's buffer and copies.
    if (!std::is_sorted(FElements.begin(), FElements.end()))
        std::stable_sort(FElements.begin(), FElements.end());
}

void TObjectsList::RemoveMatching(const TObjectsList& other)
{
    std::erase_if(FElements,
                  [&](const TListObject& e) { return other.IndexOf(e.FID, e.FData) >= 0; });
}

void TObjectsList::RemoveContained(const TObjectsList& other)
{
    std::erase_if(FElements, [&](const TListObject& e) { return other.Contains(e); });
}

void TObjectsList::SetCommaText(Platform::UStringView text)
{
    Clear();
    Platform::UString field;
    for (int index = 0; Qxmutil_ns::GetToken(u',', text, index, field); ++index) {
        // Decimal numbers only: a field such as "$10" or "0x10" is a caption.
        std::int32_t id = 0;
        if (Platform::TryDecimalStrToInt(field, id))
            FElements.emplace_back(id, u"", 0);
        else
            FElements.emplace_back(TextElementID, field, 0);
    }
}

void TObjectsList::ReleaseEditObjects()
{
    for (TListObject& element : FElements) {
        if (element.GetEditObject())
            element.ReleaseObject();
    }
    Clear();
}

#define QXM_LIST_OBJECT_INTERFACE(I)                                                               \
    template const TListObjectType& ListObjectTypeOf<I>();                                         \
    template TListObject::TListObject(I*, std::int32_t, Platform::UStringView, std::int32_t);      \
    template I* TListObject::GetObject<I>() const;                                                 \
    template void TListObject::SetObject<I>(I*, bool);

QXM_LIST_OBJECT_INTERFACE(IBlockObject)
QXM_LIST_OBJECT_INTERFACE(IQXMEditObject)
QXM_LIST_OBJECT_INTERFACE(IQXMClass)
QXM_LIST_OBJECT_INTERFACE(IQXMProperty)
QXM_LIST_OBJECT_INTERFACE(IQXMItemIDDef)
QXM_LIST_OBJECT_INTERFACE(IItemIDProvider)
QXM_LIST_OBJECT_INTERFACE(IQXMTaggableObject)
QXM_LIST_OBJECT_INTERFACE(TObjectsList)
QXM_LIST_OBJECT_INTERFACE(IHWInfo)

#undef QXM_LIST_OBJECT_INTERFACE

}  // namespace Bo_ns
