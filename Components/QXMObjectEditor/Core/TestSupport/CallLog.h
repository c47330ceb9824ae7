#pragma once

#include <string>
#include <vector>

namespace Testing {

/// One record of calls that several fakes share, so a test sees the order across objects.
/// Queries, which change nothing, end in "?".
struct TCallLog
{
    std::vector<std::string> Calls;

    void Add(std::string call) { Calls.push_back(std::move(call)); }
    /// The calls without the queries: what changed, in order.
    std::vector<std::string> Actions() const;
    /// The position of the first call with the text, -1 when there is none.
    int IndexOf(const std::string& call) const;
    int Count(const std::string& call) const;
};

}  // namespace Testing
