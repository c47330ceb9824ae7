#pragma once

#include <QXMData/Filters/BlockFilter.h>

#include <cstdint>

namespace Testing {

/// Opens the "Values" block (id 1) of a test node's IO and closes it when it goes out of
/// scope. While it is open the caller's filter variable stands for the block, so values
/// listed to it land inside.
class TValuesBlockScope
{
public:
    explicit TValuesBlockScope(Bo_ns::TBlockFilter*& filter);
    ~TValuesBlockScope();
    TValuesBlockScope(const TValuesBlockScope&) = delete;
    TValuesBlockScope& operator=(const TValuesBlockScope&) = delete;

private:
    Bo_ns::TBlockFilter*& FFilter;
    std::uint32_t FOption = 0;
};

}  // namespace Testing
