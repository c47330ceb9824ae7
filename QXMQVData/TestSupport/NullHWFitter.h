#pragma once

// A fitter that holds nothing and finds nothing, for tests that answer a few of its queries
// themselves.

#include <HWDB/XMLParser/Fitting/HWFitter.h>
#include <Platform/Text/UString.h>

#include <cstdint>

namespace Testing {

/// Every query answers undefined, false, empty or null; a fit answers Fitted.
class TNullHWFitter : public Hwinfo_ns::IHWFitter
{
public:
    Bo_ns::IHWInfo* AsHWInfo() override { return nullptr; }
    Bo_ns::IQXMEditObject* AsEditObject() override { return nullptr; }
    void AddPart(Bo_ns::IHWConfigPart* /*part*/) override {}
    void AddConnection(const Hwinfo_ns::THWConfigConnect* /*connect*/) override {}
    Bo_ns::TResourceValue GetInterfaceCapacity(std::int32_t /*partID*/,
                                               std::int32_t /*interfaceNumber*/,
                                               Platform::UStringView /*name*/) override
    {
        return {};
    }
    Bo_ns::TResourceValue GetPartValue(std::int32_t /*partID*/,
                                       Platform::UStringView /*name*/,
                                       std::int32_t /*flags*/) override
    {
        return {};
    }
    std::int32_t DoFit(bool /*scenarios*/) override { return Fitted; }
    void GetResultList(Bo_ns::TObjectsList& /*list*/) override {}
    Platform::UString GetFirstMessage() override { return {}; }
    void WriteDeviceTreeGraph(bool /*withResources*/, std::int32_t /*index*/) override {}
    void SetIgnoredResources(const Bo_ns::TObjectsList* /*resources*/) override {}
    void SetTraceFilters(const Bo_ns::TObjectsList* /*resources*/,
                         const Bo_ns::TObjectsList* /*parts*/) override
    {}
    Platform::UString CreateMessages(const Hwinfo_ns::TIOUnitFitResult& /*result*/,
                                     bool /*withCode*/) override
    {
        return {};
    }
    bool HasUnconnectedResource(std::int32_t /*partID*/, Platform::UStringView /*name*/) override
    {
        return false;
    }
    bool ProvidesResource(std::int32_t /*partID*/, Platform::UStringView /*name*/) override
    {
        return false;
    }
    bool IsResourceIgnored(std::uint32_t /*resourceID*/) override { return false; }
    void SetDataSet(Hwinfo_ns::IHWInfoRoot* /*dataSet*/) override {}
    void SetName(Platform::UStringView /*name*/) override {}
    Platform::UString GetName() override { return {}; }
    Bo_ns::TResourceValue GetDefine(std::uint32_t /*resourceID*/) override { return {}; }
    std::int32_t GetCategoryRank(std::int32_t /*category*/) override { return -1; }
    bool IsPartTraced(std::uint32_t /*partID*/) override { return false; }
    bool IsResourceTraced(std::uint32_t /*resourceID*/) override { return false; }
    Hwinfo_ns::IHWFitPart* FindFitPart(Bo_ns::IHWConfigPart* /*part*/) override { return nullptr; }
    Bo_ns::IItemIDProvider* AsItemIDProvider() override { return nullptr; }
    bool SetCallback(const Hwinfo_ns::THWFittingCallback& /*callback*/) override { return false; }
};

}  // namespace Testing
