#pragma once

#include <QXMQVData/Devices/BaseDevice.h>

#include <cstdint>
#include <memory>

namespace Qvd_ns {

/// A device of another maker, or a stage box.
class TThirdPartyDevice : public TBaseDevice
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TThirdPartyDevice")

    TThirdPartyDevice(Bo_ns::IBlockObject* parent, std::uint32_t id);
    ~TThirdPartyDevice() override;

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** info);
};

}  // namespace Qvd_ns
