/*
 * Checks how a virtual mixer numbers, labels, stores and copies its automix groups and combined
 * logics. Mixer() makes the mixer on first use, and Add() appends a member to one of its vectors,
 * so each test builds up its own members through these two. Ids count from 0, while the labels
 * shown for unnamed members count from 1 or from the letter A.
 */
#include "../Audio/AudioFixture.h"

#include <Platform/Text/CaseMapping.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/TestSupport/TapeFilter.h>
#include <QXMQVData/Audio/AutomixGroup.h>
#include <QXMQVData/Audio/CombinedLogic.h>
#include <QXMQVData/Dsp/DSPPlugin.h>
#include <QXMQVData/Mixers/VirtualMixer.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace Qvd_ns;
using Testing::AudioFixture;

class MixerMembersTest : public AudioFixture
{
protected:
    TVirtualMixer& Mixer()
    {
        // Made on the first call and kept, so that later calls in a test work on the same mixer.
        if (!FMixer)
            FMixer = dynamic_cast<TVirtualMixer*>(
                Audio.GetDevice()->GetVirtualMixers().Insert(Bo_ns::END));
        if (!FMixer)
            throw std::runtime_error("no mixer");
        // The test numbers groups of its own from 0.
        if (!FGroupsCleared) {
            // Done once only: tests call Mixer() again for each added group, and a second clearing
            // would remove the groups added before.
            FMixer->GetAMXGroups()->Resize(0);
            FGroupsCleared = true;
        }
        return *FMixer;
    }

    template <class T>
    T& Add(Bo_ns::IBOBaseVector* vector)
    {
        // A null vector and a member of another type both end as null here, so the caller gets a
        // valid reference or an exception.
        auto* member = vector ? dynamic_cast<T*>(vector->Insert(Bo_ns::END)) : nullptr;
        if (!member)
            throw std::runtime_error("no member");
        return *member;
    }

private:
    TVirtualMixer* FMixer = nullptr;
    bool FGroupsCleared = false;
};

TEST_F(MixerMembersTest, AMixerNumbersThreeGroupsAndEightLogics)
{
    std::vector<std::uint32_t> groups;
    for (int index = 0; index < 3; ++index)
        groups.push_back(Add<TAutomixGroup>(Mixer().GetAMXGroups()).GetID());
    EXPECT_EQ(groups, (std::vector<std::uint32_t>{0, 1, 2}));
    std::vector<std::uint32_t> logics;
    for (int index = 0; index < 8; ++index)
        logics.push_back(Add<TCombinedLogic>(Mixer().GetCombinedLogics()).GetID());
    EXPECT_EQ(logics, (std::vector<std::uint32_t>{0, 1, 2, 3, 4, 5, 6, 7}));

    auto& logic = dynamic_cast<TCombinedLogic&>(*Mixer().GetCombinedLogics()->GetByIndex(0));
    EXPECT_EQ(logic.GetMixerID(), Mixer().GetID());
    EXPECT_EQ(logic.GetVirtualMixer(), static_cast<IVirtualMixer*>(&Mixer()));
    // A logic belongs to the mixer it lies under, so it refuses another id.
    EXPECT_FALSE(logic.SetMixerID(3));
    EXPECT_EQ(logic.GetTypeText(), u"CL");
    auto* eighth = dynamic_cast<TQVObject*>(Mixer().GetCombinedLogics()->GetByID(7));
    ASSERT_NE(eighth, nullptr);
    // The label counts from 1, so id 7 shows as 8.
    EXPECT_EQ(eighth->GetLabel(), u"(CL 8)");
    EXPECT_EQ(Mixer().GetCombinedLogics()->GetByID(8), nullptr);
}

TEST_F(MixerMembersTest, AGroupCarriesItsNumberInItsPlugin)
{
    Add<TAutomixGroup>(Mixer().GetAMXGroups());
    Add<TAutomixGroup>(Mixer().GetAMXGroups());
    TAutomixGroup& third = Add<TAutomixGroup>(Mixer().GetAMXGroups());
    // The two groups before it take ids 0 and 1; id 2 then gives the letter C.
    ASSERT_EQ(third.GetID(), 2u);
    EXPECT_EQ(third.GetLabel(), u"(AMX Group C)");
    ASSERT_NE(third.GetPlugin(), nullptr);
    EXPECT_EQ(third.GetPlugin()->GetPluginID(), 61u);
    EXPECT_EQ(third.GetMixerID(), Mixer().GetID());
    EXPECT_EQ(Stored(third, 0), (std::vector<std::u16string>{u"OBJECTLABEL", u"PLUGIN"}));
    EXPECT_EQ(third.GetPlugin()->GetParm(TAutomixGroup::GroupParameter), 2);
    // The plugin is left out when only values are written; the label stays.
    EXPECT_EQ(Stored(third, Bo_ns::bffValuesOnly), (std::vector<std::u16string>{u"OBJECTLABEL"}));

    auto& first = dynamic_cast<TAutomixGroup&>(*Mixer().GetAMXGroups()->GetByIndex(0));
    // The first group holds id 0 and has to go before the third can take that number.
    Mixer().GetAMXGroups()->DeleteElem(&first);
    ASSERT_TRUE(third.SetID(0, 0));
    // The plugin's parameter follows the group's id, from 2 down to 0, and so does the letter in
    // the default label.
    EXPECT_EQ(third.GetPlugin()->GetParm(TAutomixGroup::GroupParameter), 0);
    EXPECT_EQ(third.GetLabel(), u"(AMX Group A)");

    (void)third.SetLabel(u"Panel");
    TAutomixGroup& copy = Add<TAutomixGroup>(Mixer().GetAMXGroups());
    EXPECT_TRUE(copy.Assign(third));
    EXPECT_EQ(copy.GetLabel(), u"Panel");
    // A mixer is no automix group, so the assignment is refused.
    EXPECT_FALSE(copy.Assign(Mixer()));
}

TEST_F(MixerMembersTest, ACombinedLogicWritesItsLabelDirectly)
{
    TCombinedLogic& logic = Add<TCombinedLogic>(Mixer().GetCombinedLogics());
    (void)logic.SetLabel(u"Talk");
    // A logic stores its label as LABEL, where a group uses OBJECTLABEL.
    EXPECT_EQ(Stored(logic, 0), (std::vector<std::u16string>{u"LABEL"}));
    Add<TAutomixGroup>(Mixer().GetAMXGroups());
    auto* copy =
        dynamic_cast<TVirtualMixer*>(Target.GetDevice()->GetVirtualMixers().Insert(Bo_ns::END));
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(Read(Write(Mixer()), *copy), Bo_ns::frOk);
    ASSERT_EQ(copy->GetCombinedLogics()->Size(), 1u);
    EXPECT_EQ(dynamic_cast<TCombinedLogic&>(*copy->GetCombinedLogics()->GetByIndex(0)).GetLabel(),
              u"Talk");
    // The copy's groups were not cleared before the read, so a count of one shows that just the
    // stored group remains.
    EXPECT_EQ(copy->GetAMXGroups()->Size(), 1u);
}

}  // namespace
