#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace Bo_ns {
class tpres;
}

namespace Qvd_ns {

/// The presentations that the property descriptions of the project classes name, in the
/// order in which they are built.
enum class TQVPresentation : std::uint8_t
{
    PresTimeStamp,
    PresLogicID,
    PresLogicIDOrDefault,
    PresAudioID,
    PresPotID,
    PresDSPFunction,
    PresIODither,
    PresIOGPI,
    PresIODM,
    PresIOOM,
    PresDeviceSet,
    PresDateTime,
    PresSyncFreq,
    PresSyncSource0,
    PresSyncSource1,
    PresDisplayLineModesEnc,
    PresDisplayEncoders,
    PresDisplayLayerTextList,
    PresTenthSeconds,
    PresDSPFunctionByMask,
    PresHalfDB,
    PresIPAddress,
    PresLevelDBInt,
    PresTenth,
    PresHundredthSeconds,
    PresMilliseconds,
    PresTenthSeconds2,
    PresOffOn,
    PresLowHigh,
    PresOffDBSteps,
    PresDB,
    PresIPAddressEdit,
};

constexpr std::size_t QVPresentationCount = 32;

/// Builds every presentation in the order of TQVPresentation; later calls do nothing until
/// DeinitQVPresentations.
void InitQVPresentations();
/// Destroys them in reverse order; nothing when they are not built.
void DeinitQVPresentations();
/// The built presentation; null before InitQVPresentations and after DeinitQVPresentations.
const Bo_ns::tpres* GetQVPresentation(TQVPresentation which);
/// The built presentation, or the plain default one where it is not built: for property
/// descriptions, which need a presentation either way.
const Bo_ns::tpres& QVPresentationOrDefault(TQVPresentation which);

/// Told of each presentation just after it is built (true) and just before it is destroyed
/// (false); an empty function removes it.
void SetQVPresentationsHook(std::function<void(TQVPresentation, bool)> hook);

}  // namespace Qvd_ns
