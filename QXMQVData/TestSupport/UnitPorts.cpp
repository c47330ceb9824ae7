/*
 * Finds a port's audio id by walking the unit's channels, filtered to outputs or inputs, in index
 * order.
 */
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Io/QVChannel.h>
#include <QXMQVData/TestSupport/UnitPorts.h>

#include <cstdint>
#include <stdexcept>

namespace Testing {

Qvd_ns::TAudioID& FirstPortID(Qvd_ns::TIOUnit& unit, bool output)
{
    const Qvd_ns::TChannelFilter filter{
        std::uint32_t{output ? Qvd_ns::TIOUnit::FilterOutputs : Qvd_ns::TIOUnit::FilterInputs}};
    for (std::uint32_t index = 0; index < unit.GetFilteredChannelCount(filter); ++index) {
        Qvd_ns::IQVChannel* channel = unit.GetFilteredChannel(index, filter);
        // A null channel or one without an audio id is passed over, so the result may come from a
        // later channel.
        if (Qvd_ns::TAudioID* id = channel ? channel->GetFirstAudioID() : nullptr)
            return *id;
    }
    throw std::runtime_error("no port");
}

}  // namespace Testing
