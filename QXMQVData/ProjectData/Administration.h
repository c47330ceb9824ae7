#pragma once

#include <QXMQVData/Objects/QVObject.h>
#include <QXMQVData/Objects/QVObjectVec.h>

#include <cstdint>

namespace Qvd_ns {

/// The project's user administration, for now only its two lists: the authorisation groups
/// and the users of the devices, whose default labels show their ids as they are.
class TAdministration : public TQVObject
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TAdministration")

    static constexpr std::uint32_t BID_AuthGroups = 2;
    static constexpr std::uint32_t BID_DeviceUsers = 3;

    TAdministration(Bo_ns::IBlockObject* parent, std::uint32_t id);
    ~TAdministration() override;

    /// An empty "Values", then "&AuthGroups" and "&DeviceUsers" unless the filter skips
    /// optional sub-objects.
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;

    TQVObjectVec& GetAuthGroups() { return FAuthGroups; }
    TQVObjectVec& GetDeviceUsers() { return FDeviceUsers; }

private:
    TQVObjectVec FAuthGroups;
    TQVObjectVec FDeviceUsers;
};

}  // namespace Qvd_ns
