#pragma once

#include <Platform/Text/UString.h>

#include <cstdint>

namespace Bo_ns {
class IBlockObject;
class IBlockValue;
class IQXMEditObject;
class IRegisteredValue;
}  // namespace Bo_ns

namespace Qvd_ns {

class IBaseDevice;
class ILogicProviderID;
class IQVProject;
class IVirtualMixer;

/// Where a candidate comes from, as the place that takes it learns it: its providing device
/// and mixer, and whether the place is to take it on its own test alone.
struct TLogicAcceptRecord
{
    IBaseDevice* Device = nullptr;
    IVirtualMixer* Mixer = nullptr;
    bool Flag = false;
};

/// The face of a value that names one logic signal of a project.
class ILogicID
{
public:
    virtual ~ILogicID() = default;

    virtual Bo_ns::IQXMEditObject* AsEditObject() = 0;
    /// The stored number as a block value.
    virtual Bo_ns::IBlockValue* AsValue() = 0;
    virtual Bo_ns::IRegisteredValue* AsRegisteredValue() = 0;
    virtual IQVProject* GetProject() const = 0;
    /// The project's device the id names; null for device id 0 or a device that is not there.
    virtual IBaseDevice* GetDevice() const = 0;
    /// The virtual mixer the providing object belongs to; null when there is none.
    virtual IVirtualMixer* GetMixer() = 0;
    virtual bool IsSet() const = 0;
    virtual std::uint32_t GetDeviceID() const = 0;
    /// Writes the device id alone: no undo step, no notice. True when it changed.
    virtual bool SetDeviceID(std::uint8_t deviceID) = 0;
    /// The first device above the id's owner.
    virtual IBaseDevice* GetOwnerDevice() const = 0;
    virtual bool AssignValue(const ILogicID& other) = 0;
    /// 0 "On", 1 "Off", 2 "Raising", 3 "Falling".
    virtual std::uint32_t GetFlank() const = 0;
    virtual bool SetFlank(std::uint32_t flank) = 0;
    virtual std::uint32_t GetAddress() const = 0;
    /// Writes the address alone: no undo step, no notice. True when it changed.
    virtual bool SetAddress(std::uint16_t address) = 0;
    virtual std::uint32_t GetValue() const = 0;
    virtual Platform::UString GetDisplayText(bool withDevice, bool withMixer) = 0;
    /// The owner's info text, a point and the id's name.
    virtual Platform::UString GetFullName() const = 0;
    virtual bool HasProvider() const = 0;
    /// The registered range whose effective address is the id's address; null when none is.
    virtual ILogicProviderID* FindProvider() const = 0;
    virtual Bo_ns::IBlockObject* GetProvidingObject() const = 0;
    /// The kind of the providing range; 0 for an id that is not set, 31 without range.
    virtual std::uint32_t GetSourceType() const = 0;
    /// Whether this place takes the candidate.
    virtual bool IsAccepted(ILogicID* candidate, bool flag) = 0;
    virtual bool IsAcceptedWith(ILogicID* candidate, const TLogicAcceptRecord& record) = 0;
    virtual std::uint32_t GetFlags() const = 0;
    virtual bool HasFlag(std::uint32_t mask) const = 0;
    /// False when all bits were set already.
    virtual bool AddFlags(std::uint32_t mask) = 0;
};

}  // namespace Qvd_ns
