/*
 * Checks how members find their mixer, either by a stored id or by their place in the object tree.
 * A fader channel lies outside the mixers and names its mixer by id, while a rule and a redirector
 * lie under one and take its id. Both tests run tables of cases over the fixture's two mixers,
 * with ids 0 and 1.
 */
#include "MixerMembersFixture.h"

#include <QXMData/Containers/BOBaseVector.h>
#include <QXMQVData/Mixers/PGMRoutingRule.h>
#include <QXMQVData/Mixers/Redirectors.h>
#include <QXMQVData/Mixers/VirtualMixerVirtualChild.h>

#include <gtest/gtest.h>

namespace {

using namespace Qvd_ns;

class MixerMembershipTest : public Testing::MixerMembersFixture
{};

TEST_F(MixerMembershipTest, MembersNameTheirMixerByItsID)
{
    TFaderCh& channel = AddChannel(IVirtualMixerVirtualChild::NoMixer, u"ch");
    auto& rule = dynamic_cast<TPGMRoutingRule&>(*Rules->Insert(Bo_ns::END));
    TQVObjRedir redirector(Second->AsBO(), 22, Audio.GetFaderChs()->AsVector());
    struct TCase
    {
        const char* What;
        IVirtualMixerVirtualChild& Member;
        std::uint8_t Set;
        bool Takes;
        std::uint8_t ID;
        IVirtualMixer* Mixer;
    };
    // The first three rows share one channel, whose id goes from 255 to 1 to 9. It keeps 9
    // although no mixer has that id, and then yields a null mixer. The rule and the redirector
    // refuse the new id and keep their parent's.
    const TCase cases[] = {
        {"a new channel", channel, IVirtualMixerVirtualChild::NoMixer, true, 255, nullptr},
        {"a channel of an existing mixer", channel, 1, true, 1, Second},
        {"a channel of a missing mixer", channel, 9, true, 9, nullptr},
        {"a rule in its mixer", rule, 1, false, 0, First},
        {"a redirector in its mixer", redirector, 0, false, 1, Second},
    };
    for (const TCase& test : cases) {
        EXPECT_EQ(test.Member.SetMixerID(test.Set), test.Takes) << test.What;
        EXPECT_EQ(test.Member.GetMixerID(), test.ID) << test.What;
        EXPECT_EQ(test.Member.GetVirtualMixer(), test.Mixer) << test.What;
    }
    EXPECT_EQ(rule.AsVirtualMixerChild(), &rule);
    EXPECT_EQ(redirector.AsVirtualMixerChild(), &redirector);
}

TEST_F(MixerMembershipTest, FindVirtualMixerWalksUpToTheFirstMixer)
{
    TFaderCh& channel = AddChannel(1, u"ch");
    auto& rule = dynamic_cast<TPGMRoutingRule&>(*Rules->Insert(Bo_ns::END));
    struct TCase
    {
        const char* What;
        Bo_ns::IBlockObject* Start;
        IVirtualMixer* Mixer;
    };
    // The channel's sources lead up to the channel, whose id 1 names the second mixer, although
    // the channel list itself lies under no mixer.
    const TCase cases[] = {
        {"a mixer", First->AsBO(), First},
        {"below a member", channel.GetMCSources(), Second},
        {"a rule", &rule, First},
        {"outside every mixer", Audio.GetFaderChs()->AsVector(), nullptr},
        {"null", nullptr, nullptr},
    };
    for (const TCase& test : cases) {
        // Starts as a real mixer, so that the case outside every mixer shows the result being
        // overwritten with null.
        IVirtualMixer* found = First;
        EXPECT_EQ(FindVirtualMixer(test.Start, found), test.Mixer != nullptr) << test.What;
        // For a null start just the return value is checked, not what becomes of the result.
        if (test.Start) {
            EXPECT_EQ(found, test.Mixer) << test.What;
        }
    }
}

}  // namespace
