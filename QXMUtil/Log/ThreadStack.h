#pragma once

#include <cstdint>
#include <vector>

namespace Qxminfo_ns {

/// One traced call of a thread.
struct TQXMStackItem
{
    const char16_t* Name = nullptr;  // the caller's static text, not copied
    std::int64_t EntryTime = 0;      // performance counter at entry
};

using TQXMStackItems = std::vector<TQXMStackItem>;

/// The traced calls of one thread, outermost first. Depth counts every traced entry; items
/// hold only those within the maximum traced depth.
struct TQXMThreadStack
{
    TQXMStackItems Items;
    std::int32_t Depth = 0;
};

}  // namespace Qxminfo_ns
