#pragma once

#include <QXMData/Containers/BVVector.h>
#include <QXMQVData/Mixers/SnapshotChannel.h>
#include <QXMQVData/Objects/QVObject.h>

#include <cstdint>
#include <memory>

namespace Qvd_ns {

/// A row of the device's channel map for mixer snapshots. The fader channels keep the rows
/// current; the row checks no id against the channels that exist.
class TMixerSnapshotChannel : public TQVObject, public IMixerSnapshotChannel
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TMixerSnapshotChannel")

    static constexpr std::uint32_t BID_MixersChannelID = 2;

    explicit TMixerSnapshotChannel(Bo_ns::IBlockObject* parent);
    ~TMixerSnapshotChannel() override;

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** info);

    /// "Values" with "ObjectLabel", then the entries as "&MixersChannelID" unless the filter
    /// asks for the values only.
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;
    Platform::UString GetTypeText() const override { return u"MAP CH"; }
    /// One empty entry per mixer the device may hold.
    void SetDefaults() override;

    IQVObject* AsQVO() override { return this; }
    Bo_ns::TBVVector<std::uint16_t>& GetMixersChannelID() override { return FMixersChannelID; }
    void SetMixerCount(std::uint32_t count) override;
    void ClearFaderChannel(std::uint16_t channelID) override;
    bool IsTakenByOther(std::uint16_t channelID) const override;
    void AssignFaderChannel(std::uint16_t channelID, std::uint8_t mixer) override;

private:
    Bo_ns::TBVVector<std::uint16_t> FMixersChannelID;
};

}  // namespace Qvd_ns
