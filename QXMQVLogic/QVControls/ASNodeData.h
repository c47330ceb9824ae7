#pragma once

#include <Platform/Text/UString.h>
#include <QXMQVData/Ids/AudioID.h>

#include <cstdint>
#include <deque>

namespace Qvd_ns {
class IBaseDevice;
class IVirtualMixer;
}  // namespace Qvd_ns

namespace Qvlogic_ns {

/// The node kinds of the audio-source tree besides the sources (1 to 63, the audio-object
/// kind of the node's id; 63 a unit channel).
namespace AudioNodeKind {
constexpr std::uint32_t NoneEntry = 0;
constexpr std::uint32_t UnitChannel = 63;
/// Kinds below this one are sources (or the none entry) that can be picked.
constexpr std::uint32_t FirstNonSource = 64;
constexpr std::uint32_t Uninitialised = 1000;
constexpr std::uint32_t Inputs = 1013;
constexpr std::uint32_t Device = 1017;
constexpr std::uint32_t Mixer = 1018;
constexpr std::uint32_t Unit = 1026;
}  // namespace AudioNodeKind

/// The data of every node of the audio-source tree. Device and mixer are borrowed from the
/// project and copied from parent to child; they never outlive a rebuild of the tree.
struct TASNodeData
{
    Platform::UString Caption;
    Qvd_ns::TAudioID ID{std::uint32_t{0}, Qvd_ns::TAudioID::FlagInternal};
    std::uint32_t Kind = AudioNodeKind::Uninitialised;
    bool Labelled = false;
    std::uint32_t Reserved = 0;
    Qvd_ns::IBaseDevice* Device = nullptr;
    Qvd_ns::IVirtualMixer* Mixer = nullptr;
    /// The ids the node's children take by index.
    std::deque<Qvd_ns::TAudioID> Sources;
};

}  // namespace Qvlogic_ns
