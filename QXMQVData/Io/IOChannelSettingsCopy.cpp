// A channel hands its format and settings to its partner, the channel at the other end of
// its device link.

#include "IOChannel.h"

#include <QXMData/Properties/QXMProperty.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Io/IOUnit.h>

#include <array>

namespace Qvd_ns {

namespace {

constexpr std::uint32_t PairFormat = 1;
constexpr std::array<const char16_t*, 3> HandedSettings = {u"HeadRoom", u"Dither", u"AES"};

}  // namespace

bool TIOChannel::CopySettingsTo(IQVChannel& partner)
{
    IQVChannel* other = &partner;
    if (other == static_cast<IQVChannel*>(this) || !other->AsQVO())
        return false;
    bool changed = false;
    const TAudioID* first = GetFirstAudioID();
    if (first && first->GetAddress() % 2 == 0) {
        const bool stereo = GetFormat() == PairFormat;
        const TAudioID* otherFirst = other->GetFirstAudioID();
        IIOUnit* unit = other->AsQVO()->GetIOUnit();
        const bool otherStereo = otherFirst && otherFirst->GetFormat() == PairFormat;
        // The unit may hand back the left half of the pair: a joined right half is gone.
        if (unit && otherStereo != stereo && unit->SetChannelStereo(other, stereo) && other) {
            const TAudioID* now = other->GetFirstAudioID();
            changed = now && (now->GetFormat() == PairFormat) == stereo;
        }
        if (!other)
            return changed;
    }
    IQVObject& target = *other->AsQVO();
    const Platform::UString label = GetLabelValue() ? GetLabelValue()->GetText() : u"";
    changed =
        target.AsPropertyManager()->SetPropValue(u"Label", label) == Bo_ns::prChanged || changed;
    for (const char16_t* name : HandedSettings) {
        const int value = GetPropValue<int>(name, false);
        changed =
            target.AsPropertyManager()->SetPropValue(name, value) == Bo_ns::prChanged || changed;
    }
    return changed;
}

}  // namespace Qvd_ns
