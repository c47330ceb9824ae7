#pragma once

// A family device with two test mixers (ids 0 and 1), the PGM rules and snapshot logics of
// the first mixer in vectors under it, and fader channels of chosen mixers and labels.

#include "../Audio/AudioFixture.h"

#include <QXMQVData/Audio/FaderCh.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVData/TestSupport/TestIOUnit.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Testing {

class MixerMembersFixture : public AudioFixture
{
protected:
    MixerMembersFixture();
    ~MixerMembersFixture() override;

    Qvd_ns::IBaseDevice& Device() { return *Audio.GetDevice(); }
    /// A new fader channel of the mixer with the label.
    Qvd_ns::TFaderCh& AddChannel(std::uint8_t mixer, const char16_t* label);
    /// The labels of the audio system's fader channels in their order, with their mixers.
    std::vector<std::string> ChannelOrder();

    TTestDeviceClasses Classes;
    Qvd_ns::IVirtualMixer* First = nullptr;
    Qvd_ns::IVirtualMixer* Second = nullptr;
    std::unique_ptr<Qvd_ns::TQVObjectVec> Rules;
    std::unique_ptr<Qvd_ns::TQVObjectVec> SnapshotLogics;
};

}  // namespace Testing
