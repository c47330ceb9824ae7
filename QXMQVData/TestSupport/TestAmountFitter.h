#pragma once

// A fitter for the routing tests and benchmarks: it fits at once and answers the resource
// amounts the caller sets at a unit's port.

#include <HWDB/XMLParser/Fitting/HWFitter.h>
#include <Platform/Text/UString.h>

#include <cstdint>
#include <map>
#include <tuple>

namespace Testing {

/// Its run answers Result; the amount at a port is the one set for (unit, port, upper-case
/// resource), else Others. It has no parts, connections, messages or fitted values.
class TTestAmountFitter : public Hwinfo_ns::IHWFitter
{
public:
    Bo_ns::TResourceValue GetFittedValue(std::uint32_t /*unitID*/,
                                         Platform::UStringView /*name*/,
                                         std::uint32_t /*flags*/) override
    {
        return Bo_ns::TResourceValue{};
    }
    Bo_ns::TResourceValue GetResourceValue(std::uint32_t /*resourceID*/,
                                           std::uint32_t /*flags*/) override
    {
        return {};
    }
    void AddHWPart(Bo_ns::IHWConfigPart* /*part*/) override {}
    void AddConnection(const Hwinfo_ns::THWConfigConnect& /*connect*/) override {}
    void SetIgnoredResources(const Bo_ns::TObjectsList& /*resources*/) override {}
    std::int32_t Run(std::uint8_t /*option*/) override { return Result; }
    void ListMessages(Bo_ns::TObjectsList& /*messages*/) override {}
    Bo_ns::TResourceValue GetResourceAmount(std::uint32_t unitID,
                                            std::uint32_t port,
                                            Platform::UStringView resource) override
    {
        const auto found = Amounts.find({unitID, port, Platform::UString(resource)});
        return found == Amounts.end() ? Others : found->second;
    }
    Bo_ns::TResourceValue GetResourceInfo(std::uint32_t /*unitID*/,
                                          Platform::UStringView /*resource*/) override
    {
        return {};
    }
    bool IsResourceIgnored(std::uint32_t /*resourceID*/) override { return false; }
    bool IsPartTraced(std::uint32_t /*partID*/) override { return false; }
    std::int32_t GetCategoryRank(std::int32_t /*category*/) override { return -1; }
    Bo_ns::TResourceValue GetDefine(std::uint32_t /*resourceID*/) override { return {}; }
    Hwinfo_ns::IHWFitPart* FindFitPart(Bo_ns::IHWConfigPart* /*part*/) override { return nullptr; }

    std::int32_t Result = Fitted;
    std::map<std::tuple<std::uint32_t, std::uint32_t, Platform::UString>, Bo_ns::TResourceValue>
        Amounts;
    /// Not defined unless the test says otherwise.
    Bo_ns::TResourceValue Others;
};

}  // namespace Testing
