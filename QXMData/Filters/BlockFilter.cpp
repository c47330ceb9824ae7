/*
 * Gives every filter a default way to stream runs of numbers: each run goes number by number
 * through the virtual DoIO overload of its type, so a derived filter's own handling applies.
 */
#include "BlockFilter.h"

#include <QXMData/Containers/BOVector.h>
#include <QXMData/Filters/BlockMsg.h>

namespace Bo_ns {

namespace {

template <class T>
TFilterResult
DoIOEachNumber(TBlockFilter& filter, const char16_t* name, T* values, std::size_t count)
{
    // Taken before the loop, so a count of 0 answers the filter's current result without touching
    // the values.
    TFilterResult result = filter.GetResult();
    // The loop does not stop at an error code: the remaining numbers still get their calls, and
    // the last answer is returned.
    for (std::size_t i = 0; i < count; ++i)
        result = filter.DoIO(name, values[i]);
    return result;
}

}  // namespace

TFilterResult
TBlockFilter::DoIONumbers(const char16_t* name, unsigned char* values, std::size_t count)
{
    return DoIOEachNumber(*this, name, values, count);
}

TFilterResult
TBlockFilter::DoIONumbers(const char16_t* name, unsigned short* values, std::size_t count)
{
    return DoIOEachNumber(*this, name, values, count);
}

TFilterResult
TBlockFilter::DoIONumbers(const char16_t* name, unsigned int* values, std::size_t count)
{
    return DoIOEachNumber(*this, name, values, count);
}

TFilterResult
TBlockFilter::DoIONumbers(const char16_t* name, std::int64_t* values, std::size_t count)
{
    return DoIOEachNumber(*this, name, values, count);
}

TFilterResult TBlockFilter::DoIONumbers(const char16_t* name, double* values, std::size_t count)
{
    return DoIOEachNumber(*this, name, values, count);
}

std::uint32_t TBlockFilter::GetMessageCount()
{
    return GetMessages().Size();
}

}  // namespace Bo_ns
