// The fader layers of the audio system that carry a fader channel.

#include <QXMData/Containers/BOBaseVector.h>
#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Mixers/Fader.h>

#include <functional>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

constexpr char16_t MaxDeviceFaderLayersName[] = u"RESOURCE.MAX_DEVICE_FADER_LAYERS";
constexpr std::uint32_t DefaultMaxDeviceFaderLayers = 2;
/// Every fader has the layers 0 to 3.
constexpr std::uint32_t FaderLayers = 4;

/// Visits the (fader, layer) pairs that carry a fader channel, faders in order, each with
/// its layers 0 to 3, until the visit answers true.
IFader* FindOccupiedLayer(const TQVObjectVec& faders,
                          const std::function<bool(IFader&, std::uint32_t)>& visit)
{
    for (std::uint32_t index = 0; index < faders.Size(); ++index) {
        auto* fader = dynamic_cast<IFader*>(faders.GetByIndex(index));
        if (!fader)
            continue;
        for (std::uint32_t layer = 0; layer < FaderLayers; ++layer) {
            if (fader->GetLayerFaderCh(layer) && visit(*fader, layer))
                return fader;
        }
    }
    return nullptr;
}

}  // namespace

std::uint32_t TAudio::GetUsedLayerCount()
{
    std::uint32_t count = 0;
    (void)FindOccupiedLayer(FFaders, [&count](IFader&, std::uint32_t) {
        ++count;
        return false;
    });
    return count;
}

std::uint32_t TAudio::GetLayerNumberCount()
{
    const std::int32_t limit =
        GetConst(MaxDeviceFaderLayersName, this, DefaultMaxDeviceFaderLayers);
    bool used[FaderLayers] = {};
    (void)FindOccupiedLayer(FFaders, [&used](IFader&, std::uint32_t layer) {
        used[layer] = true;
        return false;
    });
    std::uint32_t count = 0;
    for (std::uint32_t layer = 0; layer < FaderLayers; ++layer) {
        if (static_cast<std::int64_t>(layer) < limit && used[layer])
            ++count;
    }
    return count;
}

IFader* TAudio::GetFaderOfLayer(std::uint32_t n, std::uint32_t& layer)
{
    layer = 0;
    std::uint32_t passed = 0;
    return FindOccupiedLayer(FFaders, [&](IFader&, std::uint32_t number) {
        if (passed++ != n)
            return false;
        layer = number;
        return true;
    });
}

}  // namespace Qvd_ns
