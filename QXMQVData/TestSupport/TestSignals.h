#pragma once

// A signal-providing object for the tests of audio ids and the lists that name them.

#include <QXMQVData/Ids/AudioIDProviders.h>
#include <QXMQVData/Ids/IDProviding.h>
#include <QXMQVData/Objects/QVObject.h>

#include <cstdint>

namespace Testing {

/// Its ranges take their addresses from the device, or from the allocator the test gives it
/// (as the channels of an I/O unit take theirs from the unit).
class TTestSignals : public Qvd_ns::TQVObject, public Qvd_ns::ISignalProvidingObject
{
public:
    TTestSignals(Bo_ns::IBlockObject* parent, std::uint32_t id);

    Qvd_ns::IAudioID* GetAudioID(std::uint32_t range, std::uint32_t index) override;
    Qvd_ns::IAudioIDProvider* GetProvider(std::uint32_t index) override
    {
        return Providers.GetProvider(index);
    }
    std::uint32_t GetProviderCount() override { return Providers.Size(); }
    Qvd_ns::IAudioIDProviders* GetProviders() override { return &Providers; }
    Qvd_ns::IAudioIDProvider* FindProvider(const Qvd_ns::IAudioAddr& value) override
    {
        return Providers.FindContaining(value);
    }
    void SignalProvidingHook() override {}
    bool IsOutputProvider(std::uint32_t index) override;
    Platform::UString GetAudioIDProviderText(std::uint32_t index) override;
    Qvd_ns::IAudioIDProvider*
    GetChannelAllocator(const Qvd_ns::IAudioIDProvider* /*provider*/) override
    {
        return Providers.GetProvider(0);
    }
    Qvd_ns::IAudioIDProvider*
    GetDeviceProviderPart(const Qvd_ns::IAudioIDProvider* provider) const override;

    /// Its first range, set up from the info.
    Qvd_ns::IAudioIDProvider& Provide(const Qvd_ns::TAudioIDCreationInfo& info);

    Qvd_ns::IAudioIDProvider* Allocator = nullptr;
    Qvd_ns::TAudioIDProviders Providers;
};

}  // namespace Testing
