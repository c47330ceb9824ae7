#pragma once

#include <Platform/Text/UString.h>
#include <QXMData/HWInfo/ResourceValue.h>
#include <QXMQVData/Devices/UnitResourceService.h>

#include <cstdint>
#include <map>
#include <set>
#include <tuple>
#include <vector>

namespace Testing {

/// A device's resource service over tables: the shares, supplies and draws of the units it
/// knows; each information asked is kept.
class TTestResourceService : public Qvd_ns::IUnitResourceService
{
public:
    bool GetResourceInfo(Qvd_ns::IIOUnit& unit,
                         Platform::UStringView resource,
                         std::uint32_t request,
                         Bo_ns::TResourceValue& info) override
    {
        Asked.emplace_back(&unit, Platform::UString(resource), request);
        info.Value = Shares.at(&unit);
        return true;
    }
    bool IsConsumer(Qvd_ns::IIOUnit& unit, Platform::UStringView /*resource*/) override
    {
        return Consumers.contains(&unit);
    }
    bool IsSupplier(Qvd_ns::IIOUnit& unit, Platform::UStringView /*resource*/) override
    {
        return Suppliers.contains(&unit);
    }

    std::map<const Qvd_ns::IIOUnit*, std::int32_t> Shares;
    std::set<const Qvd_ns::IIOUnit*> Consumers;
    std::set<const Qvd_ns::IIOUnit*> Suppliers;
    std::vector<std::tuple<const Qvd_ns::IIOUnit*, Platform::UString, std::uint32_t>> Asked;
};

}  // namespace Testing
