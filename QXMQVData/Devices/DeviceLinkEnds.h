#pragma once

// What the device links ask of the channels and units at their ends. Every step answers null
// for what is gone, so a link whose ends name nothing any more is never followed.

#include <QXMQVData/Io/IOUnit.h>

#include <cstdint>

namespace Qvd_ns {

class IDeviceLink;
class IQVChannel;
class TAudioID;
class TDeviceLink;

namespace DeviceLinkEnds {

/// The channel that provides the id; null for none or when it is gone.
IQVChannel* ChannelOf(TAudioID* id);
/// The unit of the channel; null for a null channel.
IIOUnit* UnitOf(IQVChannel* channel);
/// The unit's block id.
std::uint32_t UnitID(IIOUnit& unit);
/// Filter {3} for outputs, {2} for inputs.
TChannelFilter Direction(bool outputs);
/// The unit's first channel of the direction; null without one.
IQVChannel* FirstChannel(IIOUnit* unit, bool outputs);
/// The channel's "IOType"; 0 without a project-object view.
std::int32_t IOTypeOf(IQVChannel& channel);
/// The link as a device link; null for another object.
TDeviceLink* AsLink(IDeviceLink* link);
std::int32_t LinkTypeOf(TDeviceLink& link);

}  // namespace DeviceLinkEnds

}  // namespace Qvd_ns
