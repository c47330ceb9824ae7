#pragma once

#include <QXMQVData/Devices/BaseDevice.h>

#include <cstdint>
#include <memory>

namespace Qvd_ns {

/// The placeholder of a device of a system the program no longer supports.
class TUnsupportedDevice : public TBaseDevice
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TUnsupportedDevice")

    TUnsupportedDevice(Bo_ns::IBlockObject* parent, std::uint32_t id);
    ~TUnsupportedDevice() override;

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** info);
};

}  // namespace Qvd_ns
