/*
 * Keeps the audio-id ranges of one signal-providing object in step with an array of creation
 * records, matched by index. Update, UpdateMoving and the growing side of Resize all end in SetUp
 * and differ in which records they take and whether existing ids follow a moved range. Shrinking
 * and clearing go through ReleaseProviders, which detaches the users before any address is given
 * back.
 */
#include "AudioIDProviders.h"

#include <QXMQVData/Ids/AudioIDTables.h>
#include <QXMQVData/Objects/QVClassIDs.h>

#include <algorithm>
#include <memory>

namespace Qvd_ns {

namespace {

// The width comes from the range's format, so a stereo range needs 2 addresses whatever its count
// says. At 0x0102 it ends at 0x0104, which fits a provider at 0x0100 with 4 ids but not one with
// 3.
bool Contains(const IAudioIDProvider& provider, const IAudioAddr& range)
{
    const std::uint32_t first = range.GetFirstAddress();
    const std::uint32_t width = AudioRangeWidth(range.GetFormat(), range.GetCount());
    return provider.IsOutput() == range.IsOutput() && provider.GetFirstAddress() <= first
           && first + width <= provider.GetFirstAddress() + provider.GetCount();
}

// Takes the providers first to end - 1 from their users and lets them go.
void ReleaseProviders(IAudioIDProviders& providers, std::uint32_t first, std::uint32_t end)
{
    for (std::uint32_t index = first; index < end; ++index) {
        if (IAudioIDProvider* provider = providers.GetProvider(index)) {
            (void)provider->RemoveFromUsers();
            // Must follow RemoveFromUsers, which works from the first id of a range that is still
            // placed.
            provider->Release();
        }
    }
}

}  // namespace

TAudioIDProviders::TAudioIDProviders(Bo_ns::IBlockObject* parent,
                                     std::uint32_t childID,
                                     std::span<const TAudioIDCreationInfo> infos)
    : TBaseObjectVector<IAudioIDProvider>(
        &ClassID_TAudioIDProvider, parent, childID, u"AudioProviderID", 0)
{
    if (!infos.empty())
        Update(infos, nullptr);
}

TAudioIDProviders::~TAudioIDProviders() = default;

IAudioIDProvider* TAudioIDProviders::FindContaining(const IAudioAddr& range)
{
    for (std::uint32_t index = 0; index < Size(); ++index) {
        IAudioIDProvider* provider = GetProvider(index);
        if (provider && Contains(*provider, range))
            return provider;
    }
    return nullptr;
}

// Each record names one provider: providers beyond the records are left as they are rather
// than re-created from memory after the caller's records.
void TAudioIDProviders::UpdateIn(std::int32_t mode,
                                 std::span<const TAudioIDCreationInfo> infos,
                                 IBaseDevice* device)
{
    for (std::uint32_t index = 0; index < infos.size(); ++index)
        SetUp(index, infos[index], device, mode);
}

// Callers count upward from no further than the current size, so a provider appended here lands at
// the index asked for.
void TAudioIDProviders::SetUp(std::uint32_t index,
                              const TAudioIDCreationInfo& info,
                              IBaseDevice* device,
                              std::int32_t mode)
{
    IAudioIDProvider* provider = GetProvider(index);
    if (!provider) {
        auto created = std::make_unique<TAudioIDProvider>(this, nullptr, 0);
        provider = created.get();
        InsertElem(Bo_ns::END, created.release(), false);
    }
    provider->SetUpdating(mode);
    // Block ids start at 1: provider 0 gets id 1.
    provider->Reassign(info, index + 1);
    if (device)
        (void)provider->SetDevice(device, true);
    provider->SetUpdating(0);
}

void TAudioIDProviders::Update(std::span<const TAudioIDCreationInfo> infos, IBaseDevice* device)
{
    UpdateIn(IAudioIDProvider::UpdateSuspended, infos, device);
}

void TAudioIDProviders::UpdateMoving(std::span<const TAudioIDCreationInfo> infos,
                                     IBaseDevice* device)
{
    UpdateIn(IAudioIDProvider::UpdateRewriting, infos, device);
}

void TAudioIDProviders::Resize(std::span<const TAudioIDCreationInfo> infos,
                               std::uint32_t count,
                               IBaseDevice* device)
{
    const std::uint32_t size = Size();
    if (size > count) {
        // With 4 providers and a count of 2, providers 2 and 3 are released but Size() stays 4.
        // Later growth therefore starts behind them, and Update is what sets them up again.
        ReleaseProviders(*this, count, size);
        return;
    }
    // Records are indexed by provider, not from the start of the growth, so too few of them end
    // the growth early.
    const std::uint32_t end =
        std::min<std::uint32_t>(count, static_cast<std::uint32_t>(infos.size()));
    for (std::uint32_t index = size; index < end; ++index)
        SetUp(index, infos[index], device, IAudioIDProvider::UpdateSuspended);
}

void TAudioIDProviders::Clear()
{
    ReleaseProviders(*this, 0, Size());
    // The qualified name reaches the base version; a plain Clear() would call this override again
    // without end.
    TBaseObjectVector<IAudioIDProvider>::Clear();
}

IAudioIDProvider* TAudioIDProviders::GetProvider(std::uint32_t index)
{
    return index < Size() ? (*this)[index] : nullptr;
}

}  // namespace Qvd_ns
