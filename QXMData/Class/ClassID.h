#pragma once

#include <Platform/Base/Guid.h>

namespace Bo_ns {

/// The class id of a persistent class. Each class defines its id once as a constant; ids
/// travel as pointers to these constants and are ordered by Data1 alone.
using TQXMClassID = Platform::TGUID;

/// The shared all-zero class id of classes that learn their id after construction and of
/// native data types. Compared by address where a rule says "the EmptyClassID object".
extern const TQXMClassID EmptyClassID;

/// Orders class-id pointers by Data1 of the ids they point to; false when either is null.
struct TPred_OrderByGUID
{
    bool operator()(const TQXMClassID* a, const TQXMClassID* b) const
    {
        return a != nullptr && b != nullptr && a->Data1 < b->Data1;
    }
};

}  // namespace Bo_ns
