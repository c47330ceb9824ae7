/*
 * Answers questions about an object's audio signals by passing them to one vector of providers,
 * created with the object and owned by it. A range number picks the provider and an index picks
 * the signal inside it. Lookups by number go through GetProvider, whose null answer the other
 * methods turn into null, false or an empty text.
 */
#include "SignalProvidingObject.h"

#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Ids/AudioIDProvider.h>
#include <QXMQVData/Ids/AudioIDProviders.h>

namespace Qvd_ns {

TSignalProvidingObject::TSignalProvidingObject(Bo_ns::IBlockObject* owner,
                                               std::span<const TAudioIDCreationInfo> infos)
    : FProviders(std::make_unique<TAudioIDProviders>(owner, ProvidersID, infos))
{}

TSignalProvidingObject::~TSignalProvidingObject() = default;

IAudioID* TSignalProvidingObject::GetAudioID(std::uint32_t range, std::uint32_t index)
{
    // In a range of two signals the indexes 0 and 1 are answered, while 2 gives null.
    IAudioIDProvider* provider = GetProvider(range);
    // The provider answers its first signal for an index beyond its own: here that is none.
    if (!provider || index >= provider->GetCount())
        return nullptr;
    return provider->GetAudioID(index);
}

IAudioIDProvider* TSignalProvidingObject::GetProvider(std::uint32_t index)
{
    return FProviders->GetProvider(index);
}

std::uint32_t TSignalProvidingObject::GetProviderCount()
{
    return FProviders->Size();
}

IAudioIDProviders* TSignalProvidingObject::GetProviders()
{
    return FProviders.get();
}

IAudioIDProvider* TSignalProvidingObject::FindProvider(const IAudioAddr& value)
{
    return FProviders->FindContaining(value);
}

bool TSignalProvidingObject::IsOutputProvider(std::uint32_t index)
{
    // A number without a provider counts as not being an output, so callers need no range check of
    // their own.
    const IAudioIDProvider* provider = GetProvider(index);
    return provider && provider->IsOutput();
}

Platform::UString TSignalProvidingObject::GetAudioIDProviderText(std::uint32_t index)
{
    IAudioIDProvider* provider = GetProvider(index);
    return provider ? provider->GetText(false) : Platform::UString();
}

}  // namespace Qvd_ns
