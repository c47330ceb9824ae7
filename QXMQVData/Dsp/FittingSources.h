#pragma once

#include <cstdint>
#include <functional>

namespace Qvd_ns {

class IAudio;
class IBaseDevice;
class IQVObject;
class IQVObjectVec;
class ISumBus;
class IVirtualMixer;
class TLayer;

/// The walks over a device's processing that the DSP fitting builds its blocks from. Every
/// walk skips what the device lacks.
namespace FittingSources {

/// The layers of a fader the fitting looks at, numbered from 0.
constexpr std::uint32_t LayerCount = 4;
/// The "Mode" of a level detector that meters loudness, and of one that measures true peaks.
constexpr std::int32_t LoudnessMode = 2;
constexpr std::int32_t TruePeakMode = 1;
/// The "Format" of a multichannel bus or detector.
constexpr std::int32_t FiveOneFormat = 2;

/// The "Type" of every function of every fixed-processing chain, in order.
void ForEachFixedProcFunction(IAudio& audio, const std::function<void(std::int32_t)>& visit);
/// Each fader that has the layer, in order, with the fader's id.
void ForEachLayer(IAudio& audio,
                  std::uint32_t layer,
                  const std::function<void(std::uint32_t, TLayer&)>& visit);
/// The plug-in ids of the layer's processing, in order.
void ForEachPlugin(TLayer& layer, const std::function<void(std::int32_t)>& visit);
/// The level detectors of the device's logic, in order.
void ForEachLevelDetector(IBaseDevice& device, const std::function<void(IQVObject&)>& visit);
/// The mixer's buses of the vector, in order.
void ForEachBusOf(IQVObjectVec* buses,
                  std::uint8_t mixer,
                  const std::function<void(IQVObject&)>& visit);
/// The (fader, layer) pairs of the audio system that carry a fader channel.
std::int32_t CountUsedLayers(IAudio& audio);
/// Whether any fader belongs to the mixer.
bool MixerHasFaders(IAudio& audio, std::uint8_t mixer);
/// The layers present on the mixer's faders.
std::int32_t CountMixerLayers(IAudio& audio, std::uint8_t mixer);
/// The ids of the members of the project's talkback matrix when it runs on the device.
void ForEachTalkbackMember(IBaseDevice& device, const std::function<void(std::uint32_t)>& visit);
/// Whether the project's talkback matrix runs on the device.
bool OwnsTalkback(IBaseDevice& device);

}  // namespace FittingSources

}  // namespace Qvd_ns
