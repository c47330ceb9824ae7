#include "CallLog.h"

#include <algorithm>

namespace Testing {

int TCallLog::IndexOf(const std::string& call) const
{
    const auto found = std::find(Calls.begin(), Calls.end(), call);
    return found == Calls.end() ? -1 : static_cast<int>(found - Calls.begin());
}

int TCallLog::Count(const std::string& call) const
{
    return static_cast<int>(std::count(Calls.begin(), Calls.end(), call));
}

}  // namespace Testing
