/*
 * Implements the set of numbers and instantiates the plain vector for its stock element types. The
 * set keeps its members in a std::set, so they are written in ascending order whatever order they
 * came in. Like the vectors, it is stored without a count and read until the filter's result ends
 * the list.
 */
#include "BVVector.h"

#include <Platform/Text/Format.h>
#include <QXMData/Containers/BVVectorImpl.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Values/IBString.h>
#include <QXMData/Values/VarString2.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Sync/AutoLock.h>

#include <algorithm>
#include <stdexcept>
#include <type_traits>

namespace Bo_ns {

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
    // Only another TBVSet is accepted; a value vector of the same numbers is refused and the set
    // stays unchanged.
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
        // Each member is copied for the filter, so nothing the filter does to its argument can
        // reach the set and upset its order.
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
        // The value is entered before the end is tested, because the result that ends the block
        // can still carry one. Reading 5, 3, 5 with results 0, 1, 2 leaves the two members 3 and
        // 5.
        if (result < frEndOfList)
            FMembers.insert(member);
        if (result >= frEndOfBlock)
            return;
    }
}

// BVVector.h declares the first five instances as extern templates, so files including it use the
// code made here instead of making their own.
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
