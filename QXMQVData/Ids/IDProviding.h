#pragma once

#include <Platform/Text/UString.h>

#include <cstdint>

namespace Qvd_ns {

class IAudioAddr;
class IAudioID;
class IAudioIDProvider;
class IAudioIDProviders;
class IBaseDevice;
class ILogicProviderID;
class IPotProviderID;

/// An id value of an object (a logic or an audio id) as far as the source checks ask it.
class ISourceIDValue
{
public:
    virtual ~ISourceIDValue() = default;

    /// The device the id belongs to; null when it names none.
    virtual IBaseDevice* GetIDDevice() const = 0;
};

/// A value offered to an id as its new source.
class ISourceCandidate
{
public:
    virtual ~ISourceCandidate() = default;

    /// The candidate may be taken on every device.
    virtual bool PassesEveryDevice() const = 0;
    /// The candidate's link between devices is to be checked.
    virtual bool NeedsLinkCheck() const = 0;
    /// The number of the device the candidate names.
    virtual std::uint32_t GetDeviceNumber() const = 0;
    /// The device the candidate comes from; null when it names none.
    virtual IBaseDevice* GetCandidateDevice() const = 0;
};

/// An object that provides ranges of logic ids; the flag chooses which of its providers are
/// meant.
class ILogicIDProviding
{
public:
    virtual ~ILogicIDProviding() = default;

    /// How many providers the flag chooses; 0 for none.
    virtual std::int32_t GetLogicProviderCount(bool flag) = 0;
    /// The provider of the index among those the flag chooses; null beyond them.
    virtual ILogicProviderID* GetLogicProvider(std::int32_t index, bool flag) = 0;
};

/// An object that names the logics of its own ranges itself (logic functions, level
/// detectors, snapshot and script logics).
class ILogicSourceText
{
public:
    virtual ~ILogicSourceText() = default;

    /// The text of the range's logic; empty when the object has none for it.
    virtual Platform::UString GetLogicSourceText(const ILogicProviderID& range) = 0;
};

/// An object that provides ranges of pot ids, asked as the logic-id providers are.
class IPotIDProviding
{
public:
    virtual ~IPotIDProviding() = default;

    /// The number of the object's pot ranges the selector chooses.
    virtual std::uint32_t GetPotProviderCount(std::int32_t selector) = 0;
    /// The range at the index; null beyond the count.
    virtual IPotProviderID* GetPotProvider(std::uint32_t index, std::int32_t selector) = 0;
};

/// An object that provides audio signals through its audio-id providers.
class ISignalProvidingObject
{
public:
    virtual ~ISignalProvidingObject() = default;

    /// The audio id at the index of the range; null when there is no such range or the
    /// range has no signal there.
    virtual IAudioID* GetAudioID(std::uint32_t range, std::uint32_t index) = 0;
    /// The range at the position; null beyond the count.
    virtual IAudioIDProvider* GetProvider(std::uint32_t index) = 0;
    virtual std::uint32_t GetProviderCount() = 0;
    /// The providers vector; null while the object has none.
    virtual IAudioIDProviders* GetProviders() = 0;
    /// The range that holds the value's range in the same direction; null when none does.
    virtual IAudioIDProvider* FindProvider(const IAudioAddr& value) = 0;
    /// A hook for the owners; it does nothing here.
    virtual void SignalProvidingHook() = 0;
    /// Whether the provider's audio id is an output (its bit 15).
    virtual bool IsOutputProvider(std::uint32_t index) = 0;
    virtual Platform::UString GetAudioIDProviderText(std::uint32_t index) = 0;
    /// The range of this object that the ranges of its audio channels take their addresses
    /// from (an I/O unit's); null when it lends none.
    virtual IAudioIDProvider* GetChannelAllocator(const IAudioIDProvider* provider) = 0;
};

}  // namespace Qvd_ns
