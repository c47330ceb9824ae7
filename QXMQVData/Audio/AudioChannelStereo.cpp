// The switch of a channel between mono and stereo, with the selector source lists and fader
// channels that use its signals.

#include <QXMData/Containers/BOBaseVector.h>
#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Audio/FaderCh.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Io/QVChannel.h>
#include <QXMQVData/Wizard/WizardsConfigHelper.h>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

constexpr std::uint32_t StereoChannelFormat = 1;
constexpr std::uint32_t NoSignalFormat = 3;
/// The selector source lists a channel's own signal leaves before its format changes.
constexpr std::uint32_t SwitchedSelectorLists[] = {0, 1};

/// Same device, same address and direction, and neither of a range without signals.
bool IsSameSignal(const TAudioID& a, const TAudioID& b)
{
    constexpr std::uint32_t SignalMask = TAudioID::AddressMask | TAudioID::OutputBit;
    return a.GetDeviceID() == b.GetDeviceID()
           && (a.GetValue() & SignalMask) == (b.GetValue() & SignalMask)
           && a.GetFormat() != NoSignalFormat && b.GetFormat() != NoSignalFormat;
}

/// Marks the audio system busy with a switch while the unit is asked.
class TSwitchScope
{
public:
    explicit TSwitchScope(bool& busy)
        : FBusy(busy)
    {
        FBusy = true;
    }
    ~TSwitchScope() { FBusy = false; }
    TSwitchScope(const TSwitchScope&) = delete;
    TSwitchScope& operator=(const TSwitchScope&) = delete;

private:
    bool& FBusy;
};

}  // namespace

bool TAudio::SetChannelStereo(IQVChannel* channel, bool stereo)
{
    if (!channel || FSwitchingChannel)
        return false;
    TAudioID* first = channel->GetFirstAudioID();
    IQVObject* object = channel->AsQVO();
    IIOUnit* unit = object ? object->GetIOUnit() : nullptr;
    // Without a unit to switch it nothing is touched: the lists keep the signal.
    if (!first || !unit)
        return false;
    if ((first->GetFormat() == StereoChannelFormat) == stereo)
        return false;
    for (std::uint32_t position : SwitchedSelectorLists)
        RemoveAudioIDFromSelectorSourceList(*first, position);
    bool switched = false;
    {
        const TSwitchScope scope(FSwitchingChannel);
        switched = unit->SetChannelStereo(channel, stereo);
    }
    // A refused switch leaves the channel as it was: its fader channels stay as they are.
    if (!switched || !channel)
        return false;
    UpdateFaderChsOfChannel(GetChannelAudioID(channel, 0), GetChannelAudioID(channel, 1), stereo);
    IBaseDevice* device = GetDevice();
    if (device && WizModeOf(device) > 0)
        (void)TWizardsConfigHelper::UpdateChannelAssignment(*device);
    return true;
}

void TAudio::UpdateFaderChsOfChannel(std::uint32_t first, std::uint32_t second, bool stereo)
{
    const bool wizard = WizModeOf(GetDevice()) > 0;
    const TAudioID firstID(GetProject(), first);
    std::uint32_t index = 0;
    while (index < FFaderChs.Size()) {
        auto* faderCh = dynamic_cast<IFaderCh*>(FFaderChs.GetByIndex(index));
        const TAudioID* source = faderCh ? faderCh->GetSource() : nullptr;
        if (!source) {
            ++index;
            continue;
        }
        // The right signal has become part of the pair: the wizard gives its channel up.
        if (stereo && wizard && source->GetValue() == second && DeleteFaderCh(faderCh->GetNumber()))
            continue;
        if (IsSameSignal(*source, firstID))
            (void)faderCh->AsQVO()->AsPropertyManager()->SetPropValue(
                u"Stereo", static_cast<unsigned char>(stereo ? 1 : 0));
        ++index;
    }
}

}  // namespace Qvd_ns
