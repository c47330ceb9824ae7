#pragma once

// The audio system of a new family device with the trace of its operations, its undo steps,
// and a second family device whose units are test units with channels that the device lists
// as its output channels.

#include "AudioFixture.h"

#include <QXMQVData/Devices/NetDevice.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/TestSupport/TestChannel.h>
#include <QXMQVData/TestSupport/TestIOUnit.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Qvd_ns {
class TFaderCh;
}

namespace Testing {

/// The trace mask of the audio operations: the GUI lines and the message generator's debug
/// lines. Made before the project fixture's log, so that its mask is the one that holds.
struct TAudioTraceMask
{
    TCapturedFormatter Mask{u"-debug:0x422106"};
};

/// A family device whose channel listing lists the channels of its test units: the outputs
/// for filter bit 31, the inputs for bit 30, those of one unit when the ident names it.
class TListingDevice : public Qvd_ns::TNetDevice
{
public:
    explicit TListingDevice(Bo_ns::IBlockObject* parent);

    std::int32_t ListPortSignals(const Qvd_ns::TUnitItemIdent& ident,
                                 std::uint32_t filter,
                                 Bo_ns::TObjectsList* list,
                                 bool flag) override;
};

class AudioOperationsFixture : public TAudioTraceMask, public AudioFixture
{
protected:
    static constexpr std::uint32_t ListingDeviceNumber = 65;

    AudioOperationsFixture();
    ~AudioOperationsFixture() override;

    /// The labels of the undo records the action leaves in one edit operation.
    std::vector<std::string> Recorded(const std::function<void()>& action);
    Qvd_ns::TFaderCh& NewFaderCh(Qvd_ns::TAudio& audio);
    /// "Source" := the signal; whether the channel took it.
    static bool SetSource(Qvd_ns::TFaderCh& channel, std::uint32_t signal);
    static std::uint32_t SourceOf(Qvd_ns::TFaderCh& channel);
    /// A unit of the listing device with the id and no channels.
    TTestUnit& AddUnit(std::uint32_t id);

    TTestDeviceClasses Classes;
    TListingDevice& Listing;
    Qvd_ns::TAudio& ListingAudio;
};

}  // namespace Testing
