// The sharing of a layer's processing among the channels of one input pool.

#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Audio/AudioLookups.h>
#include <QXMQVData/Audio/FaderCh.h>
#include <QXMQVData/Mixers/Fader.h>
#include <QXMQVData/Mixers/Layer.h>

namespace Qvd_ns {

using namespace Bo_ns;

// Nothing happens unless the given channel is a TFaderCh with a layer. That layer is then handed
// to the layer of every other channel with the same mixer and the same pool number.
void TAudio::UpdatePoolProcessings(IFaderCh* channel)
{
    auto* source = dynamic_cast<TFaderCh*>(channel);
    ILayer* sourceLayer = source ? source->FindLayer() : nullptr;
    IQVObjectVec* channels = GetFaderChs();
    if (!sourceLayer || !channels)
        return;
    // An unreadable "Pool" gives 0, so channels without a pool on one mixer are treated as sharing
    // pool 0.
    const std::uint32_t pool = AudioLookups::NumberOf(*source, u"Pool");
    IBOBaseVector* vector = channels->AsVector();
    for (std::uint32_t index = 0; index < vector->Size(); ++index) {
        auto* other = dynamic_cast<TFaderCh*>(vector->GetByIndex(index));
        if (!other || other == source || other->GetMixerID() != source->GetMixerID()
            || AudioLookups::NumberOf(*other, u"Pool") != pool)
            continue;
        if (ILayer* layer = other->FindLayer())
            (void)layer->UpdatePoolProcessings(sourceLayer);
    }
}

}  // namespace Qvd_ns
