// The sharing of a layer's processing among the channels of one input pool.

#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Audio/AudioLookups.h>
#include <QXMQVData/Audio/FaderCh.h>
#include <QXMQVData/Mixers/Fader.h>
#include <QXMQVData/Mixers/Layer.h>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

ILayer* LayerOfChannel(TFaderCh& channel)
{
    std::uint32_t number = 0;
    IFader* fader = channel.FindFader(number);
    IQVObjectVec* layers = fader ? fader->GetLayers() : nullptr;
    return layers ? dynamic_cast<ILayer*>(layers->AsVector()->GetByID(number)) : nullptr;
}

}  // namespace

void TAudio::UpdatePoolProcessings(IFaderCh* channel)
{
    auto* source = dynamic_cast<TFaderCh*>(channel);
    ILayer* sourceLayer = source ? LayerOfChannel(*source) : nullptr;
    IQVObjectVec* channels = GetFaderChs();
    if (!sourceLayer || !channels)
        return;
    const std::uint32_t pool = AudioLookups::NumberOf(*source, u"Pool");
    IBOBaseVector* vector = channels->AsVector();
    for (std::uint32_t index = 0; index < vector->Size(); ++index) {
        auto* other = dynamic_cast<TFaderCh*>(vector->GetByIndex(index));
        if (!other || other == source || other->GetMixerID() != source->GetMixerID()
            || AudioLookups::NumberOf(*other, u"Pool") != pool)
            continue;
        if (ILayer* layer = LayerOfChannel(*other))
            (void)layer->UpdatePoolProcessings(sourceLayer);
    }
}

}  // namespace Qvd_ns
