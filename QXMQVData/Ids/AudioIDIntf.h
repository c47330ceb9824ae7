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

class IAudioIDProvider;
class IBaseDevice;
class IVirtualMixer;

/// What an owner learns of a candidate beside the candidate itself: where it comes from.
struct TAudioAcceptRecord
{
    IBaseDevice* Device = nullptr;
    IVirtualMixer* Mixer = nullptr;
    std::int32_t Flag = 0;
};

/// The face of a value that names one audio signal of a project.
class IAudioID
{
public:
    virtual ~IAudioID() = default;

    virtual Bo_ns::IQXMEditObject* AsEditObject() = 0;
    /// The stored number as a block value.
    virtual Bo_ns::IBlockValue* AsValue() = 0;
    virtual Bo_ns::IRegisteredValue* AsRegisteredValue() = 0;
    /// Stores a value that is not 0 without notice, then takes the provider record from the
    /// provider, or from FindProvider when none is given.
    virtual void ReInit(IAudioIDProvider* provider, std::uint32_t value) = 0;
    /// The signal's text: the short channel form, with the sub-channel, with the device, with
    /// the mixer.
    virtual Platform::UString
    GetDisplayText(bool shortForm, bool withSubChannel, bool withDevice, bool withMixer) = 0;
    /// The text of the signal together with its stereo partner.
    virtual Platform::UString GetPairText(bool shortForm, bool withDevice, bool withMixer) = 0;
    virtual std::uint32_t GetAddress() const = 0;
    /// The object that provides the signal; null when there is none or it went away.
    virtual Bo_ns::IBlockObject* GetProvidingObject() = 0;
    virtual bool SetDeviceID(std::uint32_t deviceID) = 0;
    virtual std::uint32_t GetDeviceID() const = 0;
    /// The first device above the id's owner.
    virtual IBaseDevice* GetOwnerDevice() const = 0;
    /// The project's device the id names.
    virtual IBaseDevice* GetDevice() const = 0;
    virtual IVirtualMixer* GetMixer() = 0;
    /// The format of the providing range.
    virtual std::uint32_t GetFormat() const = 0;
    virtual bool IsSet() const = 0;
    virtual bool IsIOType13Or14() = 0;
    virtual bool IsIOType15Or16() = 0;
    virtual bool IsIOType37Channel() = 0;
    virtual bool IsInputIOType5Or17() = 0;
    virtual bool IsEmpty() const = 0;
    virtual std::uint32_t GetValue() const = 0;
    /// The kind of the providing object (the provider record's kind byte); 0 when empty.
    virtual std::uint32_t GetProviderKind() const = 0;
    virtual bool IsOutput() const = 0;
    virtual bool SetOutput(bool output) = 0;
    virtual std::uint32_t GetSubChannel() const = 0;
    /// Whether this id may take the candidate's value.
    virtual bool IsAccepted(IAudioID* candidate) = 0;
    virtual bool IsAcceptedWith(IAudioID* candidate, const TAudioAcceptRecord& record) = 0;
    virtual std::uint32_t GetFlags() const = 0;
    /// Whether any bit of the mask is set.
    virtual bool HasFlag(std::uint32_t mask) const = 0;
    /// Answers false when all bits were set already.
    virtual bool AddFlags(std::uint32_t mask) = 0;
    /// The device's range that provides the id; null when none does.
    virtual IAudioIDProvider* FindProvider() = 0;
    virtual std::uint32_t GetPhase() const = 0;
    virtual bool SetPhase(std::uint32_t phase) = 0;
    virtual bool SetPreferredSubChannel(std::uint8_t subChannel) = 0;
};

}  // namespace Qvd_ns
