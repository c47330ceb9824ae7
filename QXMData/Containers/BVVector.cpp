#include "BVVector.h"

#include <Platform/Text/Format.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Sync/AutoLock.h>

#include <algorithm>
#include <stdexcept>
#include <type_traits>

namespace Bo_ns {

namespace {

template <class T>
constexpr bool IsBlockValueElement = std::is_base_of_v<IBlockValue, T>;

template <class T>
const char* ValueTypeName()
{
    if constexpr (std::is_same_v<T, std::uint8_t>)
        return "unsigned char";
    else if constexpr (std::is_same_v<T, std::uint16_t>)
        return "unsigned short";
    else if constexpr (std::is_same_v<T, std::uint32_t>)
        return "unsigned int";
    else if constexpr (std::is_same_v<T, THexUint>)
        return "Bo_ns::THexNum<unsigned int>";
    else
        return "Bo_ns::THexNum<unsigned short>";
}

template <class T>
std::uint32_t WidenedValue(const T& value)
{
    if constexpr (IsBlockValueElement<T>)
        return static_cast<std::uint32_t>(value.GetValue());
    else
        return static_cast<std::uint32_t>(value);
}

template <class T>
TFilterResult ValueIO(TBlockFilter& filter, const char16_t* name, T& value)
{
    if constexpr (IsBlockValueElement<T>)
        return filter.DoIO(name, static_cast<IBlockValue&>(value), nullptr);
    else
        return filter.DoIO(name, value);
}

}  // namespace

template <class T>
TBVVector<T>::TBVVector(IBlockObject* parent,
                        std::uint32_t id,
                        const char16_t* elemName,
                        std::uint8_t options)
    : TBBaseContainer(parent, id, elemName, options)
{}

template <class T>
TBVVector<T>::~TBVVector() = default;

template <class T>
Platform::UString TBVVector<T>::GetClassName() const
{
    const char16_t* name = GetContainerElemName();
    return Platform::Format(u"TBVVector<%S/%s>", ValueTypeName<T>(), name ? name : u"");
}

template <class T>
bool TBVVector<T>::Assign(const IQXMClass& source)
{
    auto* other = dynamic_cast<IBVBaseVector*>(const_cast<IQXMClass*>(&source));
    if (!other)
        return false;
    std::deque<T> values;
    for (std::uint32_t i = 0; i < other->Size(); ++i) {
        if constexpr (IsBlockValueElement<T>) {
            const auto* value = dynamic_cast<const T*>(other->GetValue(i));
            if (!value)
                return false;  // refused before anything changed
            values.push_back(*value);
        } else {
            values.push_back(static_cast<T>(other->GetUInt(i)));
        }
    }
    const Qxmutil_ns::TBAutoLock lock(this, true, QXM_LOCATION);
    FValues = std::move(values);
    return true;
}

template <class T>
std::uint32_t TBVVector<T>::Size() const
{
    const Qxmutil_ns::TBAutoLock lock(this, false, QXM_LOCATION);
    return static_cast<std::uint32_t>(FValues.size());
}

template <class T>
void TBVVector<T>::Clear()
{
    const Qxmutil_ns::TBAutoLock lock(this, true, QXM_LOCATION);
    FValues.clear();
}

template <class T>
void TBVVector<T>::Delete(std::uint32_t index)
{
    const Qxmutil_ns::TBAutoLock lock(this, true, QXM_LOCATION);
    if (index == END && !FValues.empty())
        index = static_cast<std::uint32_t>(FValues.size() - 1);
    if (index >= FValues.size()) {
        LogIndexOutOfRange();
        return;
    }
    FValues.erase(FValues.begin() + index);
}

template <class T>
T* TBVVector<T>::Insert(std::uint32_t index, const T& value)
{
    const Qxmutil_ns::TBAutoLock lock(this, true, QXM_LOCATION);
    if (index >= FValues.size()) {
        FValues.push_back(value);
        return &FValues.back();
    }
    return &*FValues.insert(FValues.begin() + index, value);
}

template <class T>
void TBVVector<T>::Resize(std::uint32_t count, const T& fill)
{
    const Qxmutil_ns::TBAutoLock lock(this, true, QXM_LOCATION);
    FValues.resize(count, fill);
}

template <class T>
bool TBVVector<T>::Move(std::uint32_t from, std::uint32_t to, std::uint32_t count)
{
    const Qxmutil_ns::TBAutoLock lock(this, true, QXM_LOCATION);
    if (from == to)
        return false;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint32_t source = to < from ? from + i : from;
        const std::uint32_t target = to < from ? to + i : to;
        const T value = FValues.at(source);
        FValues.erase(FValues.begin() + source);
        Insert(target, value);
    }
    return true;
}

template <class T>
IBlockValue* TBVVector<T>::InsertNew(std::uint32_t index)
{
    if constexpr (IsBlockValueElement<T>)
        return Insert(index, NewElement());
    else
        return nullptr;
}

template <class T>
IBlockValue* TBVVector<T>::InsertValue(std::uint32_t index, const IBlockValue* value)
{
    if constexpr (IsBlockValueElement<T>) {
        const auto* typed = dynamic_cast<const T*>(value);
        return typed ? Insert(index, *typed) : nullptr;
    } else {
        (void)index;
        (void)value;
        return nullptr;
    }
}

template <class T>
IBlockValue* TBVVector<T>::GetValue(std::uint32_t index)
{
    if constexpr (IsBlockValueElement<T>) {
        const Qxmutil_ns::TBAutoLock lock(this, false, QXM_LOCATION);
        if (FValues.empty())
            return nullptr;
        return &FValues[index < FValues.size() ? index : 0];
    } else {
        (void)index;
        return nullptr;
    }
}

template <class T>
std::uint32_t TBVVector<T>::GetUInt(std::uint32_t index) const
{
    return WidenedValue(FValues.at(index));
}

template <class T>
bool TBVVector<T>::RemoveValue(const IBlockValue* value)
{
    if constexpr (IsBlockValueElement<T>) {
        const Qxmutil_ns::TBAutoLock lock(this, true, QXM_LOCATION);
        for (auto it = FValues.begin(); it != FValues.end(); ++it) {
            if (static_cast<const IBlockValue*>(&*it) == value) {
                FValues.erase(it);
                return true;
            }
        }
    }
    (void)value;
    return false;
}

template <class T>
T& TBVVector<T>::operator[](std::uint32_t index)
{
    const Qxmutil_ns::TBAutoLock lock(this, false, QXM_LOCATION);
    if (index >= FValues.size()) {
        LogIndexOutOfRange();
        index = 0;
    }
    return FValues.at(index);
}

template <class T>
const T& TBVVector<T>::operator[](std::uint32_t index) const
{
    const Qxmutil_ns::TBAutoLock lock(this, false, QXM_LOCATION);
    return FValues.at(index < FValues.size() ? index : 0);
}

template <class T>
bool TBVVector<T>::Contains(const T& value) const
{
    if constexpr (IsBlockValueElement<T>) {
        return std::any_of(FValues.begin(), FValues.end(),
                           [&](const T& stored) { return stored.GetValue() == value.GetValue(); });
    } else {
        return std::find(FValues.begin(), FValues.end(), value) != FValues.end();
    }
}

template <class T>
void TBVVector<T>::CopyFrom(const TBVVector* source)
{
    if (!source || source == this)
        return;
    const Qxmutil_ns::TBAutoLock lock(this, true, QXM_LOCATION);
    const Qxmutil_ns::TBAutoLock sourceLock(source, false, QXM_LOCATION);
    FValues = source->FValues;
}

template <class T>
void TBVVector<T>::DoIOObject(TBlockFilter*& filter)
{
    filter->BeginList();
    const char16_t* name = GetContainerElemName();
    if (filter->GetIOState() == ioWrite) {
        const Qxmutil_ns::TBAutoLock lock(this, false, QXM_LOCATION);
        for (T& value : FValues)
            (void)ValueIO(*filter, name, value);
        return;
    }
    const Qxmutil_ns::TBAutoLock lock(this, true, QXM_LOCATION);
    FValues.clear();
    if (filter->GetIOState() == ioResetChildren || filter->GetIOState() == ioClearValues)
        return;  // a clearing walk would never end a list, so the vector is just emptied
    while (true) {
        T value = NewElement();
        const TFilterResult result = ValueIO(*filter, name, value);
        if (result < frEndOfList)
            FValues.push_back(value);
        if (result >= frEndOfBlock)
            return;
    }
}

TBVSet::TBVSet(IBlockObject* parent,
               std::uint32_t id,
               const char16_t* elemName,
               std::uint8_t options)
    : TBBaseContainer(parent, id, elemName, options)
{}

Platform::UString TBVSet::GetClassName() const
{
    const char16_t* name = GetContainerElemName();
    return Platform::Format(u"TBVSet<%S/%s>", "unsigned int", name ? name : u"");
}

bool TBVSet::Assign(const IQXMClass& source)
{
    const auto* other = dynamic_cast<const TBVSet*>(&source);
    if (!other)
        return false;
    const Qxmutil_ns::TBAutoLock lock(this, true, QXM_LOCATION);
    FMembers = other->FMembers;
    return true;
}

std::uint32_t TBVSet::Size() const
{
    const Qxmutil_ns::TBAutoLock lock(this, false, QXM_LOCATION);
    return static_cast<std::uint32_t>(FMembers.size());
}

void TBVSet::Clear()
{
    const Qxmutil_ns::TBAutoLock lock(this, true, QXM_LOCATION);
    FMembers.clear();
}

void TBVSet::DoIOObject(TBlockFilter*& filter)
{
    filter->BeginList();
    const char16_t* name = GetContainerElemName();
    if (filter->GetIOState() == ioWrite) {
        const Qxmutil_ns::TBAutoLock lock(this, false, QXM_LOCATION);
        for (std::uint32_t member : FMembers)
            (void)filter->DoIO(name, member);
        return;
    }
    const Qxmutil_ns::TBAutoLock lock(this, true, QXM_LOCATION);
    FMembers.clear();
    if (filter->GetIOState() == ioResetChildren || filter->GetIOState() == ioClearValues)
        return;
    while (true) {
        unsigned int member = 0;
        const TFilterResult result = filter->DoIO(name, member);
        if (result < frEndOfList)
            FMembers.insert(member);
        if (result >= frEndOfBlock)
            return;
    }
}

template class TBVVector<std::uint8_t>;
template class TBVVector<std::uint16_t>;
template class TBVVector<std::uint32_t>;
template class TBVVector<THexUint>;
template class TBVVector<THexWord>;

}  // namespace Bo_ns
