/*
 * Searches and filters the shared call record by exact text, leaving the record itself unchanged.
 */
#include "CallLog.h"

#include <algorithm>

namespace Testing {

int TCallLog::IndexOf(const std::string& call) const
{
    const auto found = std::find(Calls.begin(), Calls.end(), call);
    return found == Calls.end() ? -1 : static_cast<int>(found - Calls.begin());
}

std::vector<std::string> TCallLog::Actions() const
{
    std::vector<std::string> actions;
    for (const std::string& call : Calls) {
        // An empty call counts as an action; testing for it first keeps back() off an empty
        // string.
        if (call.empty() || call.back() != '?')
            actions.push_back(call);
    }
    return actions;
}

int TCallLog::Count(const std::string& call) const
{
    return static_cast<int>(std::count(Calls.begin(), Calls.end(), call));
}

}  // namespace Testing
