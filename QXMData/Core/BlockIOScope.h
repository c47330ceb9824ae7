#pragma once

#include <QXMData/Core/BlockObject.h>

#include <cstdint>

namespace Bo_ns {

/// Opens a sub-block of an object's IO with BeginIO and closes it with EndIO on every way out
/// of the scope, so that an early return or an exception never leaves the walk inside the
/// block. While the scope lives, the filter reference names the sub-block's filter.
class TBlockIOScope
{
public:
    TBlockIOScope(IBlockObject& object,
                  TBlockFilter*& filter,
                  const char16_t* elemName,
                  std::uint32_t blockID,
                  std::uint32_t blockOption,
                  std::int32_t fixedSize = -1,
                  bool big = false)
        : FObject(object)
        , FFilter(filter)
    {
        FObject.BeginIO(FFilter, elemName, blockID, blockOption, fixedSize, big);
    }
    ~TBlockIOScope() { FObject.EndIO(FFilter); }
    TBlockIOScope(const TBlockIOScope&) = delete;
    TBlockIOScope& operator=(const TBlockIOScope&) = delete;

private:
    IBlockObject& FObject;
    TBlockFilter*& FFilter;
};

}  // namespace Bo_ns
