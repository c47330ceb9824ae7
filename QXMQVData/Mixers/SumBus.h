#pragma once

#include <Platform/Text/UString.h>

#include <cstdint>

namespace Qvd_ns {

class IQVObject;

/// A sum bus (PFL, programme, aux or clean-feed bus) of one of its device's mixers.
class ISumBus
{
public:
    virtual ~ISumBus() = default;

    /// 0 and 1 programme and aux buses, 2 a PFL bus, 3 a clean-feed bus.
    virtual std::uint8_t GetBusType() const = 0;
    virtual std::uint8_t GetMixerNumber() const = 0;
    virtual Platform::UString GetName() const = 0;
    /// The project-object view, which gives the bus's info text.
    virtual IQVObject* AsQVO() = 0;
};

}  // namespace Qvd_ns
