#pragma once

#include <QXMData/Containers/BOVector.h>
#include <QXMQVData/Ids/AudioIDProvider.h>

#include <cstdint>
#include <span>

namespace Qvd_ns {

class IBaseDevice;

/// The audio-id ranges of one signal-providing object.
class IAudioIDProviders
{
public:
    virtual ~IAudioIDProviders() = default;

    virtual Bo_ns::TBOBaseVector* AsVector() = 0;
    /// The first provider, in vector order, whose range holds the whole range in the same
    /// direction; null when none does.
    virtual IAudioIDProvider* FindContaining(const IAudioAddr& range) = 0;
    /// Re-creates provider i from infos[i], appending the providers that are missing, and
    /// moves them to the device when one is given. No id is rewritten.
    virtual void Update(std::span<const TAudioIDCreationInfo> infos, IBaseDevice* device) = 0;
    /// Shrinking takes the signals of the providers from count on away from their users and
    /// gives their addresses back (the providers stay); growing appends providers set up
    /// from infos as Update does.
    virtual void Resize(std::span<const TAudioIDCreationInfo> infos,
                        std::uint32_t count,
                        IBaseDevice* device) = 0;
    /// Update that rewrites the ids referring to each provider's old range.
    virtual void UpdateMoving(std::span<const TAudioIDCreationInfo> infos, IBaseDevice* device) = 0;
    /// Takes every provider's signals away from their users, releases them and empties the
    /// vector.
    virtual void Clear() = 0;
    /// Null beyond the end.
    virtual IAudioIDProvider* GetProvider(std::uint32_t index) = 0;
};

/// The providers vector of a signal-providing object, element name "AudioProviderID". Its
/// elements are made by the provider's class id, so that a file's providers read back.
class TAudioIDProviders : public Bo_ns::TBaseObjectVector<IAudioIDProvider>,
                          public IAudioIDProviders
{
public:
    /// With infos the providers are set up as Update does, without device.
    TAudioIDProviders(Bo_ns::IBlockObject* parent,
                      std::uint32_t childID,
                      std::span<const TAudioIDCreationInfo> infos = {});
    ~TAudioIDProviders() override;

    Bo_ns::TBOBaseVector* AsVector() override { return this; }
    IAudioIDProvider* FindContaining(const IAudioAddr& range) override;
    void Update(std::span<const TAudioIDCreationInfo> infos, IBaseDevice* device) override;
    void Resize(std::span<const TAudioIDCreationInfo> infos,
                std::uint32_t count,
                IBaseDevice* device) override;
    using Bo_ns::TBOBaseVector::Resize;
    void UpdateMoving(std::span<const TAudioIDCreationInfo> infos, IBaseDevice* device) override;
    void Clear() override;
    IAudioIDProvider* GetProvider(std::uint32_t index) override;

private:
    /// Provider i from infos[i], under the update mode; appended when missing.
    void SetUp(std::uint32_t index,
               const TAudioIDCreationInfo& info,
               IBaseDevice* device,
               std::int32_t mode);
    void
    UpdateIn(std::int32_t mode, std::span<const TAudioIDCreationInfo> infos, IBaseDevice* device);
};

}  // namespace Qvd_ns
