#pragma once

#include <Platform/Text/UString.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Ids/LogicSourcePattern.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace Qvd_ns {
class IBaseDevice;
class IVirtualMixer;
}  // namespace Qvd_ns

namespace Qvlogic_ns {

/// The node kinds of the logic-source tree. Below Sources a node is a source (the "(none)"
/// entry, or the logic type of its id); the rest group sources.
namespace LogicNodeKind {
constexpr std::uint8_t NoneEntry = 0;
constexpr std::uint8_t FaderChStart = 3;
constexpr std::uint8_t FaderChFunction1 = 4;
constexpr std::uint8_t FaderChPfl = 5;
constexpr std::uint8_t LogicFunction = 6;
constexpr std::uint8_t FaderPfl = 7;
constexpr std::uint8_t FaderFunction = 8;
constexpr std::uint8_t SystemFunction = 9;
constexpr std::uint8_t MixerFunction = 10;
constexpr std::uint8_t CorrelationDetect = 11;
constexpr std::uint8_t LogicDelay = 12;
constexpr std::uint8_t LevelDetect = 13;
constexpr std::uint8_t FaderStart = 19;
constexpr std::uint8_t TalkbackSource = 20;
constexpr std::uint8_t TalkbackDestination = 21;
constexpr std::uint8_t FaderChFunction2 = 23;
constexpr std::uint8_t GlobalLogic = 24;
constexpr std::uint8_t ChannelOff = 25;
constexpr std::uint8_t SelectorLogic = 26;
constexpr std::uint8_t ClockLogic = 28;
/// Kinds below this one can be assigned.
constexpr std::uint8_t Sources = 32;
/// Kinds from this one on pass the acceptance test without asking.
constexpr std::uint8_t Groups = 64;
/// Kinds from this one on stay visible with hide-unlabeled.
constexpr std::uint8_t Containers = 128;
constexpr std::uint8_t Device = 129;
constexpr std::uint8_t Unit = 130;
constexpr std::uint8_t GpiLogics = 131;
constexpr std::uint8_t StatusLogics = 132;
constexpr std::uint8_t Gpis = 133;
constexpr std::uint8_t FaderChStarts = 134;
constexpr std::uint8_t FaderChFunctions1 = 135;
constexpr std::uint8_t FaderChPfls = 136;
constexpr std::uint8_t LogicFunctions = 137;
constexpr std::uint8_t FaderPfls = 138;
constexpr std::uint8_t FaderFunctions = 139;
constexpr std::uint8_t SystemFunctions = 140;
constexpr std::uint8_t MixerFunctions = 141;
constexpr std::uint8_t CorrelationDetects = 142;
constexpr std::uint8_t LogicDelays = 143;
constexpr std::uint8_t LevelDetects = 144;
constexpr std::uint8_t CleanFeeds = 145;
constexpr std::uint8_t FaderStarts = 148;
constexpr std::uint8_t TalkbackSources = 149;
constexpr std::uint8_t TalkbackDestinations = 150;
constexpr std::uint8_t GlobalResources = 151;
constexpr std::uint8_t FaderChFunctions2 = 152;
constexpr std::uint8_t GlobalLogics = 153;
constexpr std::uint8_t SelectorLogics = 154;
constexpr std::uint8_t GenericForTft = 155;
constexpr std::uint8_t Mixer = 156;
constexpr std::uint8_t MixerUnit = 157;
constexpr std::uint8_t MixerMixerFunctions = 158;
constexpr std::uint8_t MixerCleanFeeds = 159;
constexpr std::uint8_t MixerFaderChPfls = 160;
constexpr std::uint8_t MixerFaderPfls = 161;
constexpr std::uint8_t MixerFaderChStarts = 162;
constexpr std::uint8_t MixerFaderStarts = 163;
constexpr std::uint8_t MixerFaderChFunctions1 = 164;
constexpr std::uint8_t MixerFaderFunctions = 165;
constexpr std::uint8_t MixerFaderChFunctions2 = 166;
constexpr std::uint8_t TftView = 167;
constexpr std::uint8_t ClockLogics = 168;
constexpr std::uint8_t LogicPorts = 169;
constexpr std::uint8_t GlobalResource = 170;
constexpr std::uint8_t DeviceVirtualKeys = 171;
constexpr std::uint8_t MixerVirtualKeys = 172;
}  // namespace LogicNodeKind

/// The data of one node of the logic-source tree. Device, mixer and object are borrowed from
/// the project for one build only: a new build makes new records.
struct TLSNodeData
{
    /// The option word of a node's id: internal, so its end is not announced.
    static constexpr std::uint32_t IDOptions = 16;

    Platform::UString Caption;
    /// The objects a category collects for its children; emptied when the build ends.
    Bo_ns::TObjectsList Objects{u"LogicSourceTreeNodeObjs", nullptr};
    Qvd_ns::TLogicID ID{std::uint32_t{0}, IDOptions};
    Qvd_ns::IBaseDevice* Device = nullptr;
    Qvd_ns::IVirtualMixer* Mixer = nullptr;
    std::uint16_t Number = 0;
    std::uint8_t Kind = LogicNodeKind::NoneEntry;
    bool Labelled = false;
    void* Object = nullptr;
    Qvd_ns::TLogicSourcePattern Pattern;
};

/// A node of the builder's own tree: built on the worker, read by the view on the main thread
/// once the build handed it over.
struct TLSNode
{
    TLSNodeData Data;
    bool Visible = true;
    TLSNode* Parent = nullptr;
    std::vector<std::unique_ptr<TLSNode>> Children;

    bool IsSource() const { return Data.Kind < LogicNodeKind::Sources; }
};

}  // namespace Qvlogic_ns
