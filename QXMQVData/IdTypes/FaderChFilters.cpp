/*
 * Limits the fader channels a reference may name to those of the context's device or mixer, or to
 * those a sum bus may use as clean-feed source. Each rule lets the default entry through first.
 * The mixer rules then compare the channel's mixer number with the one found from the context.
 */
#include "FaderChFilters.h"

#include "ObjectFilterTests.h"

#include <QXMData/Core/BlockObject.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Audio/FaderCh.h>
#include <QXMQVData/Devices/BaseDevice.h>
#include <QXMQVData/Mixers/CleanFeedBus.h>
#include <QXMQVData/Mixers/SumBus.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Objects/QVObjectIntf.h>

namespace Qvd_ns {

using namespace Bo_ns;

bool TFaderChsOfDevice::Accept(const IQXMClass* context,
                               const IItemIDProvider* candidate,
                               const TObjectIDSchema& schema) const
{
    return IsDefaultOrSameDevice(context, candidate, schema);
}

bool TFaderChsOfMixer::Accept(const IQXMClass* context,
                              const IItemIDProvider* candidate,
                              const TObjectIDSchema& schema) const
{
    if (IsDefaultID(context, candidate, schema))
        return true;
    const auto* channel = OwnerAs<IFaderCh>(candidate);
    if (!channel)
        return false;
    // The mixer is found by walking up from the context, so the context need not be a mixer child
    // itself; when the walk finds none, the channel is refused.
    const IVirtualMixerVirtualChild* child = WalkToMixer(ContextAs<IBlockObject>(context)).Child;
    return child && child->GetMixerID() == channel->GetMixerNumber();
}

bool TFaderChsCFCapable::Accept(const IQXMClass* context,
                                const IItemIDProvider* candidate,
                                const TObjectIDSchema& schema) const
{
    if (IsDefaultID(context, candidate, schema))
        return true;
    const auto* channel = OwnerAs<IFaderCh>(candidate);
    auto* bus = ContextAs<ISumBus>(context);
    if (!channel || !bus)
        return false;
    IQVObject* busObject = ContextAs<IQVObject>(context);
    IBaseDevice* device = busObject ? busObject->GetDevice() : nullptr;
    IAudio* audio = device ? device->GetAudio() : nullptr;
    // A device without audio data counts as having no clean-feed source, so the channel is not
    // held back for that reason.
    const bool feedsCleanFeed = audio && audio->IsCleanFeedSource(const_cast<IFaderCh*>(channel));
    if (IsSameDevice(context, candidate)
        && bus->AsVirtualMixerChild()->GetMixerID() == channel->GetMixerNumber() && !feedsCleanFeed)
        return true;
    // Reached when the channel is elsewhere or already feeds a clean feed. The bus's present
    // source must still pass, although being in use would rule it out: with "CFSource" at 12,
    // channel 12 stays acceptable while another channel in use is refused.
    return PropertyValue(busObject, u"CFSource") == candidate->GetIDValue();
}

}  // namespace Qvd_ns
