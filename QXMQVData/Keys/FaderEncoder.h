#pragma once

#include <QXMQVData/Objects/QVObject.h>

#include <cstdint>
#include <memory>

namespace Qvd_ns {

/// A fader encoder of a device, known by its block id in the device's "FaderEncoder" vector.
class IFaderEncoder
{
public:
    virtual ~IFaderEncoder() = default;

    virtual Bo_ns::IBlockObject* AsBO() = 0;
};

/// The fader encoder element. Only its identity so far: the keys subsystem adds its data.
class TFaderEncoder : public TQVObject, public IFaderEncoder
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TFaderEncoder")

    explicit TFaderEncoder(Bo_ns::IBlockObject* parent);

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** info);

    using TQVObject::AsBO;
    Bo_ns::IBlockObject* AsBO() override { return this; }
};

}  // namespace Qvd_ns
