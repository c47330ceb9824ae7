/*
 * Holds a row of channel ids indexed by mixer number, where 0 marks a mixer without a channel.
 * SetDefaults and SetMixerCount size the row, AssignFaderChannel leaves a single channel in a
 * single mixer, and ClearFaderChannel takes a channel out. The last two save the state for undo
 * before they change it.
 */
#include <QXMData/Class/VarParam.h>
#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Mixers/MixerSnapshotChannel.h>
#include <QXMQVData/Objects/QVClassIDs.h>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

constexpr char16_t UpdateText[] = u"Update SnapshotChannels";

}  // namespace

TMixerSnapshotChannel::TMixerSnapshotChannel(IBlockObject* parent)
    : TQVObject(parent, 0, false, 0)
    , FMixersChannelID(this, BID_MixersChannelID, u"MixerSnapshotChannel", 0)
{}

TMixerSnapshotChannel::~TMixerSnapshotChannel() = default;

std::unique_ptr<IQXMClass> TMixerSnapshotChannel::Create(IBlockObject* parent,
                                                         TQXMClassInfo** /*info*/)
{
    auto row = std::make_unique<TMixerSnapshotChannel>(parent);
    row->SetClassID(&ClassID_TMixerSnapshotChannel, TQXMVarParam());
    return row;
}

void TMixerSnapshotChannel::DoIOObject(TBlockFilter*& filter)
{
    {
        const TBlockIOScope values(*this, filter, ValuesElemName, 1, 0);
        if (auto* label = dynamic_cast<IBlockValue*>(GetLabelValue()))
            (void)filter->DoIO(u"ObjectLabel", *label, nullptr);
    }
    // A values-only walk ends after the label and leaves the channel ids untouched.
    if ((filter->GetFlags() & bffValuesOnly) != 0)
        return;
    IBlockObject* entries = &FMixersChannelID;
    (void)filter->DoIONamedBO(u"&MixersChannelID", entries, BID_MixersChannelID);
}

void TMixerSnapshotChannel::SetDefaults()
{
    IBaseDevice* device = GetDevice();
    // No device, or a count of zero or less, gives an empty row.
    const std::int32_t mixers = device ? device->GetMaxMixers() : 0;
    // Emptied first so that no earlier entry survives the second resize.
    FMixersChannelID.Resize(0, 0);
    FMixersChannelID.Resize(mixers > 0 ? static_cast<std::uint32_t>(mixers) : 0, 0);
}

void TMixerSnapshotChannel::SetMixerCount(std::uint32_t count)
{
    FMixersChannelID.Resize(count, 0);
}

void TMixerSnapshotChannel::ClearFaderChannel(std::uint16_t channelID)
{
    if (IUndoManager* undo = GetUndoManager())
        undo->SaveObject(&FMixersChannelID, UpdateText, u"", u"");
    for (std::uint32_t index = 0; index < FMixersChannelID.Size(); ++index) {
        if (FMixersChannelID[index] == channelID)
            FMixersChannelID[index] = 0;
    }
}

bool TMixerSnapshotChannel::IsTakenByOther(std::uint16_t channelID) const
{
    for (std::uint32_t index = 0; index < FMixersChannelID.Size(); ++index) {
        const std::uint16_t entry = FMixersChannelID[index];
        // Free entries do not count: {0, 5, 0} is taken for channel 7 but not for channel 5.
        if (entry != 0 && entry != channelID)
            return true;
    }
    return false;
}

void TMixerSnapshotChannel::AssignFaderChannel(std::uint16_t channelID, std::uint8_t mixer)
{
    if (IUndoManager* undo = GetUndoManager())
        undo->SaveObject(this, UpdateText, u"", u"");
    // Clearing the whole row first drops the channel's earlier mixer too. With {5, 0, 0}, channel
    // 7 and mixer 4, the row becomes {0, 0, 0, 0, 7}.
    for (std::uint32_t index = 0; index < FMixersChannelID.Size(); ++index)
        FMixersChannelID[index] = 0;
    // Grows the row just far enough to make the mixer number a valid index; a longer row keeps its
    // size.
    if (FMixersChannelID.Size() <= mixer)
        FMixersChannelID.Resize(static_cast<std::uint32_t>(mixer) + 1, 0);
    FMixersChannelID[mixer] = channelID;
}

}  // namespace Qvd_ns
