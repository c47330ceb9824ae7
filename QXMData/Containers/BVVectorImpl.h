#pragma once

// The members of the plain value vector, for the files that instantiate it for an element type
// of their own.

#include <QXMData/Containers/BVBaseVectorImpl.h>
#include <QXMData/Containers/BVVector.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMUtil/Sync/AutoLock.h>

namespace Bo_ns {

namespace BVDetail {

template <class T>
TFilterResult ValueIO(TBlockFilter& filter, const char16_t* name, T& value)
{
    if constexpr (IsBlockValueElement<T>)
        return filter.DoIO(name, static_cast<IBlockValue&>(value), nullptr);
    else
        return filter.DoIO(name, value);
}

}  // namespace BVDetail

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
            (void)BVDetail::ValueIO(*filter, name, value);
        return;
    }
    const Qxmutil_ns::TBAutoLock lock(this, true, QXM_LOCATION);
    values.clear();
    if (filter->GetIOState() == ioResetChildren || filter->GetIOState() == ioClearValues)
        return;  // a clearing walk would never end a list, so the vector is just emptied
    // Each element is read where it stays, as a new element (NewElement) is made.
    while (true) {
        const TFilterResult result = BVDetail::ValueIO(*filter, name, values.emplace_back());
        if (result >= frEndOfList)
            values.pop_back();
        if (result >= frEndOfBlock)
            return;
    }
}

}  // namespace Bo_ns
