/*
 * Sets up a device with two mixers and gives tests helpers that add fader channels and read back
 * their order. The two vectors are built under the first mixer, so the constructor has to have
 * both mixers before it makes them.
 */
#include "MixerMembersFixture.h"

#include <QXMData/Containers/BOBaseVector.h>
#include <QXMQVData/Objects/QVClassIDs.h>

#include <stdexcept>

namespace Testing {

MixerMembersFixture::MixerMembersFixture()
{
    First = Device().AddVirtualMixer();
    Second = Device().AddVirtualMixer();
    if (!First || !Second)
        throw std::runtime_error("the device made no mixer");
    Rules = std::make_unique<Qvd_ns::TQVObjectVec>(&Qvd_ns::ClassID_TPGMRoutingRule, First->AsBO(),
                                                   15, u"PGMRules", 0);
    SnapshotLogics = std::make_unique<Qvd_ns::TQVObjectVec>(
        &Qvd_ns::ClassID_TSnapshotLogic, First->AsBO(), 16, u"SnapshotLogic", 128);
}

MixerMembersFixture::~MixerMembersFixture()
{
    // The vectors have the first mixer as parent, so they go while the base fixture's device still
    // stands.
    SnapshotLogics.reset();
    Rules.reset();
}

Qvd_ns::TFaderCh& MixerMembersFixture::AddChannel(std::uint8_t mixer, const char16_t* label)
{
    // The reference cast throws if the appended member is of another type.
    auto& channel = dynamic_cast<Qvd_ns::TFaderCh&>(Append(*Audio.GetFaderChs()));
    if (!channel.SetMixerID(mixer))
        throw std::runtime_error("the channel took no mixer");
    (void)channel.SetLabel(label);
    return channel;
}

std::vector<std::string> MixerMembersFixture::ChannelOrder()
{
    std::vector<std::string> order;
    const Bo_ns::TBOBaseVector& channels = *Audio.GetFaderChs()->AsVector();
    for (std::uint32_t index = 0; index < channels.Size(); ++index) {
        const auto* channel = dynamic_cast<const Qvd_ns::TFaderCh*>(channels.GetByIndex(index));
        // Label and mixer id run together: a channel "ch" of mixer 1 gives "ch1".
        order.push_back(Platform::UStringToUtf8(channel->GetLabel())
                        + std::to_string(channel->GetMixerID()));
    }
    return order;
}

}  // namespace Testing
