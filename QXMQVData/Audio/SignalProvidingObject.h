#pragma once

#include <QXMQVData/Ids/IDProviding.h>

#include <cstdint>
#include <memory>
#include <span>

namespace Bo_ns {
class IBlockObject;
}

namespace Qvd_ns {

class TAudioIDCreationInfo;
class TAudioIDProviders;

/// The part through which a project object holds its audio-id ranges: one providers vector
/// below the owner's block object, persisted by the owner as "&APIDs".
class TSignalProvidingObject : public ISignalProvidingObject
{
public:
    /// The child id of the providers vector, which is also the id of its block.
    static constexpr std::uint32_t ProvidersID = 128;

    /// The ranges are set up at once from the descriptions; an owner that makes its ranges
    /// later passes none.
    TSignalProvidingObject(Bo_ns::IBlockObject* owner, std::span<const TAudioIDCreationInfo> infos);
    TSignalProvidingObject(const TSignalProvidingObject&) = delete;
    TSignalProvidingObject& operator=(const TSignalProvidingObject&) = delete;
    ~TSignalProvidingObject() override;

    IAudioID* GetAudioID(std::uint32_t range, std::uint32_t index) override;
    IAudioIDProvider* GetProvider(std::uint32_t index) override;
    std::uint32_t GetProviderCount() override;
    IAudioIDProviders* GetProviders() override;
    IAudioIDProvider* FindProvider(const IAudioAddr& value) override;
    void SignalProvidingHook() override {}
    bool IsOutputProvider(std::uint32_t index) override;
    Platform::UString GetAudioIDProviderText(std::uint32_t index) override;
    /// None: only the owners whose channels take their addresses from them lend a range.
    IAudioIDProvider* GetChannelAllocator(const IAudioIDProvider* /*provider*/) override
    {
        return nullptr;
    }

    /// The providers vector as the block the owner streams.
    TAudioIDProviders& GetProviderList() { return *FProviders; }

private:
    std::unique_ptr<TAudioIDProviders> FProviders;
};

}  // namespace Qvd_ns
