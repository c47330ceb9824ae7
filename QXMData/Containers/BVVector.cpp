#include "BVVector.h"

#include <Platform/Text/Format.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Values/IBString.h>
#include <QXMData/Values/VarString2.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Sync/AutoLock.h>

#include <algorithm>
#include <stdexcept>
#include <type_traits>

namespace Bo_ns {

namespace {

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
    : TBVBaseVector<T>(parent, id, elemName, options)
{}

template <class T>
TBVVector<T>::~TBVVector() = default;

template <class T>
void TBVVector<T>::CopyFrom(const TBVVector* source)
{
    if (!source || source == this)
        return;
    const Qxmutil_ns::TBAutoLock lock(this, true, QXM_LOCATION);
    const Qxmutil_ns::TBAutoLock sourceLock(source, false, QXM_LOCATION);
    this->Values() = source->Values();
}

template <class T>
void TBVVector<T>::DoIOObject(TBlockFilter*& filter)
{
    filter->BeginList();
    const char16_t* name = this->GetContainerElemName();
    auto& values = this->Values();
    if (filter->GetIOState() == ioWrite) {
        const Qxmutil_ns::TBAutoLock lock(this, false, QXM_LOCATION);
        for (T& value : values)
            (void)ValueIO(*filter, name, value);
        return;
    }
    const Qxmutil_ns::TBAutoLock lock(this, true, QXM_LOCATION);
    values.clear();
    if (filter->GetIOState() == ioResetChildren || filter->GetIOState() == ioClearValues)
        return;  // a clearing walk would never end a list, so the vector is just emptied
    while (true) {
        T value = NewElement();
        const TFilterResult result = ValueIO(*filter, name, value);
        if (result < frEndOfList)
            values.push_back(value);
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
template class TBVVector<TIBString<unsigned short, 16>>;
template class TBVVector<TIBString<unsigned int, 16>>;
template class TBVVector<TIBString<unsigned int, 32>>;
template class TBVVector<TBVarString2>;

}  // namespace Bo_ns
