#include "FilterResult.h"

#include <ostream>

namespace Bo_ns {

void PrintTo(TFilterResult result, std::ostream* out)
{
    *out << ResultCode(result);
}

}  // namespace Bo_ns
