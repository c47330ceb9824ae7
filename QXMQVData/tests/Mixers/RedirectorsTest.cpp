/*
 * Tests views that show objects held elsewhere. TQVObjRedir shows the fader channels of one mixer
 * out of the audio system's common vector and translates between the shown index and the index in
 * that vector, while TQVRedirector<IAudio> points at a single object. The fixture mixes channels
 * of two mixers in one vector, so the two kinds of index differ and a missed translation gives a
 * wrong result.
 */
#include "MixerMembersFixture.h"

#include <QXMData/Class/ClassID.h>
#include <QXMData/Class/VarParam.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMQVData/Mixers/Redirectors.h>
#include <QXMQVData/Objects/QVClassIDs.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Qvd_ns;
using TOrder = std::vector<std::string>;

class RedirectorsTest : public Testing::MixerMembersFixture
{
protected:
    // The body runs after the member initialisers, so the nullptr defaults of A, B and C cannot
    // overwrite the pointers set here.
    RedirectorsTest() { AddChannels(); }

    // Fills the vector as b0 y1 a0 z1 c0, the digit being the mixer. For mixer 0 the shown indexes
    // 0, 1, 2 therefore stand for the vector positions 0, 2, 4.
    void AddChannels()
    {
        B = &AddChannel(0, u"b");
        (void)AddChannel(1, u"y");
        A = &AddChannel(0, u"a");
        (void)AddChannel(1, u"z");
        C = &AddChannel(0, u"c");
    }

    // Made before AddChannels fills the vector; this works because the view keeps no copy of the
    // members.
    TQVObjRedir Channels{First->AsBO(), 22, Audio.GetFaderChs()->AsVector()};
    TFaderCh* A = nullptr;
    TFaderCh* B = nullptr;
    TFaderCh* C = nullptr;
};

TEST_F(RedirectorsTest, ItShowsTheMembersOfItsMixer)
{
    EXPECT_EQ(Channels.GetMixerID(), 0u);
    EXPECT_EQ(Channels.GetVirtualMixer(), First);
    ASSERT_EQ(Channels.Count(), 3u);
    EXPECT_EQ(Channels.GetElement(1), static_cast<Bo_ns::IQXMEditObject*>(A));
    EXPECT_EQ(Channels.GetElement(3), nullptr);
    EXPECT_EQ(Channels.TargetIndex(1), 2u);
    EXPECT_EQ(Channels.TargetIndex(2), 4u);
    // Past the end TargetIndex gives 0, which is also a valid position, so a caller has to compare
    // with Count() first.
    EXPECT_EQ(Channels.TargetIndex(3), 0u);
    EXPECT_EQ(Channels.IndexOf(C), 2u);
    const auto* stranger =
        dynamic_cast<Bo_ns::IQXMEditObject*>(Audio.GetFaderChs()->AsVector()->GetByIndex(1));
    // A channel of the other mixer gives 0, the same answer as for the first shown element.
    EXPECT_EQ(Channels.IndexOf(stranger), 0u);
    EXPECT_EQ(Channels.IndexOf(nullptr), 0u);

    Bo_ns::TObjectsList list;
    Channels.FillList(&list);
    ASSERT_EQ(list.Count(), 3u);
    EXPECT_EQ(list[2].GetID(), static_cast<std::int32_t>(C->GetID()));
    EXPECT_EQ(list[2].GetCaption(), u"");
    EXPECT_EQ(list[2].GetData(), 0);
    Channels.FillList(nullptr);

    // Every call looks at the vector as it is now.
    (void)AddChannel(0, u"d");
    EXPECT_EQ(Channels.Count(), 4u);
    EXPECT_EQ(Channels.TargetIndex(3), 5u);
}

TEST_F(RedirectorsTest, SortOrdersOnlyItsOwnMembers)
{
    struct TCase
    {
        int Kind;
        TOrder Order;
    };
    // Kind 1 leaves the order as built, kind 2 makes the view read a, b, c and kind 3 c, b, a. The
    // channels y1 and z1 keep their order to each other, though their positions may shift.
    const TCase cases[] = {
        {1, {"b0", "y1", "a0", "z1", "c0"}},
        {2, {"a0", "b0", "y1", "z1", "c0"}},
        {3, {"c0", "b0", "y1", "a0", "z1"}},
    };
    for (const TCase& test : cases) {
        Channels.Sort(test.Kind);
        EXPECT_EQ(ChannelOrder(), test.Order) << test.Kind;
        // Sort reorders the vector itself, so it is rebuilt to give the next case the same start;
        // AddChannels also points A, B and C at the new channels.
        Audio.GetFaderChs()->AsVector()->Clear();
        AddChannels();
    }
}

TEST_F(RedirectorsTest, MoveTranslatesTheShownIndexes)
{
    // Shown index 2 is c0 at vector position 4, and shown index 0 is position 0, so c0 goes to the
    // front.
    EXPECT_TRUE(Channels.Move(2, 0, 1));
    EXPECT_EQ(ChannelOrder(), (TOrder{"c0", "b0", "y1", "a0", "z1"}));
    // Onto the place of the shown element at the index: the view reads b, a, c again.
    EXPECT_TRUE(Channels.Move(0, 2, 1));
    // Shown index 2 was a0 at position 3. Taking c0 out of position 0 moves the rest down by one,
    // so putting it in at 3 places it behind a0.
    EXPECT_EQ(ChannelOrder(), (TOrder{"b0", "y1", "a0", "c0", "z1"}));
    // Index 3 equals the count and is out of range, as source and as destination; the vector stays
    // as it was.
    EXPECT_FALSE(Channels.Move(3, 0, 1));
    EXPECT_FALSE(Channels.Move(0, 3, 1));
    EXPECT_EQ(ChannelOrder(), (TOrder{"b0", "y1", "a0", "c0", "z1"}));
}

TEST_F(RedirectorsTest, TheAudioRedirectorShowsTheAudioSystem)
{
    TQVRedirector<IAudio> audio(Second->AsBO(), 20, &Audio);
    // The target can be reached with GetElement(0) although the count is 0, so a loop up to
    // Count() does not meet it.
    EXPECT_EQ(audio.Count(), 0u);
    EXPECT_EQ(audio.GetElement(0), static_cast<Bo_ns::IQXMEditObject*>(&Audio));
    EXPECT_EQ(audio.IndexOf(A), 0u);
    EXPECT_FALSE(audio.Move(0, 1, 1));
    Bo_ns::TObjectsList list;
    audio.FillList(&list);
    EXPECT_EQ(list.Count(), 0u);
    // The mixer number comes from the owner, Second, and not from the target.
    EXPECT_EQ(audio.GetMixerID(), 1u);
    EXPECT_EQ(audio.GetTarget(), static_cast<Bo_ns::IBlockObject*>(&Audio));
    EXPECT_EQ(audio.GetClassInfo()->GetClassID(), &Bo_ns::EmptyClassID);
}

TEST_F(RedirectorsTest, TheEditTextNamesTheTargetAndTheLabelIsFixed)
{
    TQVRedirector<IAudio> audio(First->AsBO(), 20, &Audio);
    EXPECT_EQ(audio.GetLabel(), u"TQXMEditObjectIQVRD - \"" + Audio.GetClassName() + u"\"");
    EXPECT_FALSE(audio.SetLabel(u"Renamed"));
    EXPECT_EQ(audio.GetName(), audio.GetLabel());
    TQVRedirector<IAudio> none(First->AsBO(), 20, nullptr);
    // Without a target, a fixed text takes the place of the class name.
    EXPECT_EQ(none.GetLabel(), u"TQXMEditObjectIQVRD - \"NO Mapped BO\"");
    EXPECT_EQ(none.GetElement(0), nullptr);
}

TEST_F(RedirectorsTest, TheRegistryBuildsAnObjectRedirectorFromItsParameters)
{
    EXPECT_EQ(Channels.GetClassInfo()->GetClassID(), &ClassID_TQVObjRedir);
    // The pointer travels as const void*, which loses its type. It is converted to IBOBaseVector*
    // first, because a pointer to another base of the same object may hold a different address.
    auto* target = static_cast<Bo_ns::IBOBaseVector*>(Audio.GetFaderChs()->AsVector());
    Bo_ns::TQXMClassInfo info(
        &ClassID_TQVObjRedir,
        Bo_ns::TQXMVarParam(Bo_ns::TQXMPropertyData(23u),
                            Bo_ns::TQXMPropertyData(static_cast<const void*>(target))),
        0);
    Bo_ns::TQXMClassInfo* given = &info;
    std::unique_ptr<Bo_ns::IQXMClass> made = TQVObjRedir::Create(Second->AsBO(), &given);
    auto* redirector = dynamic_cast<TQVObjRedir*>(made.get());
    ASSERT_NE(redirector, nullptr);
    EXPECT_EQ(redirector->GetID(), 23u);
    // The owner is the second mixer, so the view shows y and z.
    EXPECT_EQ(redirector->Count(), 2u);
    EXPECT_EQ(redirector->GetMixerID(), 1u);
}

}  // namespace
