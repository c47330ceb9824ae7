#pragma once

#include <Platform/Text/UString.h>

#include <cstdint>

namespace Bo_ns {
class IBlockObject;
class TObjectsList;
}  // namespace Bo_ns

namespace Hwinfo_ns {

class IHWInterface;

/// A hardware unit with its ports, as the labels, conditions and compatibility tests of
/// interfaces see it. Placed units and part definitions both answer it; a part definition is
/// placed nowhere and answers the unit's questions neutrally.
class IUnitPortManager
{
public:
    virtual ~IUnitPortManager() = default;

    /// The label of the port; empty when there is none.
    virtual Platform::UString GetPortLabel(std::uint32_t port) = 0;
    /// The label of the port at the far end of the port's connection; empty without one.
    virtual Platform::UString GetConnectedPortLabel(std::uint32_t port) = 0;
    virtual bool HasGaps() = 0;
    /// The unit's constant of the name; 0x7FFFFFFF when it has none.
    virtual std::int32_t GetConstValue(Platform::UStringView name) = 0;
    virtual std::uint32_t GetTypeID() const = 0;
    virtual std::uint32_t GetModeBits() const = 0;
    /// The id of the unit's mode; 0 without one.
    virtual std::uint32_t GetModeID() const = 0;
    /// A value the unit gives for the text; 0 when it gives none.
    virtual std::int32_t GetTextValue(Platform::UStringView text) = 0;
    virtual Bo_ns::IBlockObject* AsBlockObject() = 0;
    /// The interface that stands for the given one in this unit, or null.
    virtual IHWInterface* SubstituteInterface(IHWInterface* interfaceInfo) = 0;
    /// The unit connected at the port; null without a connection.
    virtual IUnitPortManager* GetConnectedPortManager(std::uint32_t port) = 0;
    /// The list becomes the unit's interfaces in its mode whose type is the pattern, as the
    /// database lists them; answers their number.
    virtual std::uint32_t ListInterfacesOfType(Platform::UStringView pattern,
                                               Bo_ns::TObjectsList& list) = 0;
    /// The value of the unit's device that a port definition asks for by its name: the
    /// device's number, by which the interlink rules tell devices apart; 0 when the unit is
    /// placed in no device.
    virtual std::int32_t GetDeviceValue(Platform::UStringView name) = 0;
};

}  // namespace Hwinfo_ns
