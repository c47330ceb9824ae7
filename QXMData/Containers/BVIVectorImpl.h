/*
 * Supplies the parts in which an id-value vector differs from the general value vector: it makes
 * elements tied to itself and its register, and reads and writes them through a filter. Reading
 * takes one scratch element from NewElement, lets the filter fill it again and again, and stores a
 * copy through the base's Insert after each value.
 */
#pragma once

// The members of the id-value vector, for the files that instantiate it for an id type.

#include <QXMData/Containers/BVBaseVectorImpl.h>
#include <QXMData/Containers/BVIVector.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMUtil/Sync/AutoLock.h>

namespace Bo_ns {

template <class T>
TBVIVector<T>::TBVIVector(IBlockObject* owner,
                          TValueRegister* valueRegister,
                          std::uint32_t id,
                          const char16_t* elemName,
                          std::uint8_t options)
    : TBVBaseVector<T>(owner, id, elemName, options)
    , FRegister(valueRegister)
{}

template <class T>
TBVIVector<T>::~TBVIVector() = default;

template <class T>
IBlockObject* TBVIVector<T>::Owner() const
{
    // The elements point at the vector they belong to; that does not change the vector.
    return static_cast<IBlockObject*>(const_cast<TBVIVector*>(this));
}

template <class T>
T TBVIVector<T>::NewElement() const
{
    // The vector itself, not its parent, becomes the element's owner.
    return T(Owner(), FRegister);
}

template <class T>
void TBVIVector<T>::DoIOObject(TBlockFilter*& filter)
{
    filter->BeginList();
    const char16_t* name = this->GetContainerElemName();
    const int state = filter->GetIOState();
    if (state == ioWrite) {
        const Qxmutil_ns::TBAutoLock lock(this, false, QXM_LOCATION);
        for (T& value : this->Values())
            (void)filter->DoIO(name, static_cast<IBlockValue&>(value), nullptr);
        return;
    }
    const Qxmutil_ns::TBAutoLock lock(this, true, QXM_LOCATION);
    // Emptied before the state is looked at, since clearing walks and reads both start from an
    // empty vector.
    this->Clear();
    if (state == ioClearValues || state == ioResetChildren)
        return;
    T temporary = NewElement();
    TFilterResult result = frOk;
    while (result < frEndOfBlock) {
        result = filter->DoIO(name, static_cast<IBlockValue&>(temporary), nullptr);
        // The copy stored keeps the scratch element's owner and register. Results 0, 0, 2 leave
        // three elements; 0, 0, 3 leave two.
        if (result < frEndOfList)
            this->Insert(END, temporary);
    }
    // The scratch element still holds what was read last; it is emptied before it goes out of
    // scope and leaves the register.
    temporary.Clear();
}

}  // namespace Bo_ns
