#pragma once

#include <QXMData/Core/DataObjects.h>

namespace Testing {

/// A stand-in for the data objects provider that answers every call neutrally; tests
/// override what they watch.
class TQuietDataObjects : public Bo_ns::IQXMDataObjects
{
public:
    bool RegisterReferences(Bo_ns::IUIDAuto* /*reference*/, bool /*add*/) override { return false; }
    bool ObjectDestroyed(Bo_ns::IBlockObject* /*object*/) override { return true; }
    bool ObjectReset(Bo_ns::IBlockObject* /*object*/) override { return true; }
    bool ObjectCreated(bool /*count*/) override { return true; }
    bool ObjectIDChanged(Bo_ns::IBlockObject* /*object*/,
                         std::uint32_t /*oldID*/,
                         std::uint32_t /*newID*/) override
    {
        return true;
    }
    std::uint32_t GetReferencedCount() const override { return 0; }
    bool RegisterRoot(Bo_ns::IBlockObject* /*object*/, bool /*add*/) override { return false; }
    Platform::UString GetStatistics() const override { return {}; }
    bool FindInPath(const Bo_ns::TQXMClassID* /*classID*/,
                    Bo_ns::IDataID* /*object*/,
                    Bo_ns::IBlockObject*& /*found*/,
                    std::int32_t /*id*/) override
    {
        return false;
    }
};

}  // namespace Testing
