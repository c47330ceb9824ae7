/*
 * Answers questions about audio ids by forwarding them to one provider set, which Provide fills
 * from a single creation info. The lookups that go through a range accept an index without a
 * provider and answer null, false or an empty text.
 */
#include "TestSignals.h"

#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Ids/AudioIDProvider.h>

#include <span>

namespace Testing {

TTestSignals::TTestSignals(Bo_ns::IBlockObject* parent, std::uint32_t id)
    : TQVObject(parent, id, false, 0)
    , Providers(this, 1)
{}

Qvd_ns::IAudioID* TTestSignals::GetAudioID(std::uint32_t range, std::uint32_t index)
{
    Qvd_ns::IAudioIDProvider* provider = Providers.GetProvider(range);
    return provider ? provider->GetAudioID(index) : nullptr;
}

bool TTestSignals::IsOutputProvider(std::uint32_t index)
{
    const Qvd_ns::IAudioIDProvider* provider = Providers.GetProvider(index);
    return provider && provider->IsOutput();
}

Platform::UString TTestSignals::GetAudioIDProviderText(std::uint32_t index)
{
    Qvd_ns::IAudioIDProvider* provider = Providers.GetProvider(index);
    return provider ? provider->GetText(false) : Platform::UString();
}

Qvd_ns::IAudioIDProvider*
TTestSignals::GetDeviceProviderPart(const Qvd_ns::IAudioIDProvider* provider) const
{
    // A set Allocator is answered for whichever provider asks; the base decides only while it is
    // null.
    return Allocator ? Allocator : TQVObject::GetDeviceProviderPart(provider);
}

Qvd_ns::IAudioIDProvider& TTestSignals::Provide(const Qvd_ns::TAudioIDCreationInfo& info)
{
    // The single info is passed as a span of one.
    Providers.Update(std::span(&info, 1), nullptr);
    return *Providers.GetProvider(0);
}

}  // namespace Testing
