#pragma once

#include <QXMQVData/Devices/BaseDevice.h>

#include <cstdint>
#include <memory>

namespace Qvd_ns {

/// A device of the console family.
class TNetDevice : public TBaseDevice
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TNetDevice")

    TNetDevice(Bo_ns::IBlockObject* parent, std::uint32_t id);
    ~TNetDevice() override;

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** info);

    /// The family device's whole stored form.
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override { DoIOFamilyDevice(filter); }
};

}  // namespace Qvd_ns
