/*
 * Checks mute logics: their stored label, their ids, and the bits that fader channels keep for
 * them. New mute logics and channels are appended to the audio system's vectors, and the bits of a
 * channel are reached through its MuteLogic property. The last test makes a mute logic with no
 * parent and project, then reads its data into one that belongs to the audio system.
 */
#include "LogicObjectsFixture.h"

#include <QXMData/Class/QxmClassBroker.h>
#include <QXMData/Ids/ItemIDBits.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMQVData/Audio/FaderCh.h>
#include <QXMQVData/Logic/MuteLogic.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Qvd_ns;

class MuteLogicTest : public Testing::LogicObjectsFixture
{
protected:
    // The cast to a reference throws if the vector makes an element of another class, so a test
    // cannot go on with a wrong object.
    TMuteLogic& NewMuteLogic() { return dynamic_cast<TMuteLogic&>(Append(*Audio.GetMuteLogics())); }

    // The reference outlives the local property value, so it must lead to bits that the channel
    // itself keeps. The delete test depends on this: it sets bits through one call and reads them
    // through later ones.
    static Bo_ns::IItemIDBits& MuteBitsOf(TFaderCh& channel)
    {
        Bo_ns::TQXMPropertyData value;
        if (!channel.GetPropertyValue(u"MuteLogic", value))
            throw std::runtime_error("no mute-logic bits");
        auto* bits = dynamic_cast<Bo_ns::IItemIDBits*>(value.AsObject());
        if (!bits)
            throw std::runtime_error("the mute-logic property holds no bits");
        return *bits;
    }
};

TEST_F(MuteLogicTest, TheLabelIsTheOnlyStoredValue)
{
    TMuteLogic& logic = NewMuteLogic();
    // The label is written even before it has been set.
    EXPECT_EQ(StoredNames(logic, 0), std::vector<std::u16string>{u"OBJECTLABEL"});
    (void)logic.SetLabel(u"Studio");
    EXPECT_EQ(StoredNames(logic, 0), std::vector<std::u16string>{u"OBJECTLABEL"});
    EXPECT_EQ(StoredNames(logic, Bo_ns::bffValuesOnly),
              std::vector<std::u16string>{u"OBJECTLABEL"});
    EXPECT_EQ(logic.GetTypeText(), u"ML");
    EXPECT_EQ(logic.AsQVO(), &logic);
}

TEST_F(MuteLogicTest, NewMuteLogicsNeverShareAnID)
{
    TMuteLogic& first = NewMuteLogic();
    TMuteLogic& second = NewMuteLogic();
    EXPECT_NE(first.GetID(), second.GetID());
    EXPECT_EQ(first.GetItemIDProvider()->GetIDValue(), first.GetID());
    EXPECT_EQ(second.GetItemIDProvider()->GetIDValue(), second.GetID());
    EXPECT_EQ(IDsOf(*Audio.GetMuteLogics()), (std::vector<std::uint32_t>{0, 1}));
}

TEST_F(MuteLogicTest, DeletingOneClearsItsBitInEveryChannel)
{
    for (int i = 0; i < 3; ++i)
        (void)NewMuteLogic();
    std::vector<TFaderCh*> channels;
    const std::uint32_t kept = 0;
    // The third of the three mute logics; with ids given from 0 upward, its id equals its index,
    // so Delete(2) below removes exactly this one.
    const std::uint32_t gone = 2;
    for (int i = 0; i < 2; ++i) {
        channels.push_back(&dynamic_cast<TFaderCh&>(Append(*Audio.GetFaderChs())));
        MuteBitsOf(*channels.back()).AddID(&kept);
        MuteBitsOf(*channels.back()).AddID(&gone);
        // Proves that the bit was set, without which the check after the delete would pass for no
        // reason.
        ASSERT_TRUE(MuteBitsOf(*channels.back()).HasID(&gone));
    }
    Audio.GetMuteLogics()->AsVector()->Delete(2);
    for (TFaderCh* channel : channels) {
        EXPECT_FALSE(MuteBitsOf(*channel).HasID(&gone)) << channel->GetID();
        EXPECT_TRUE(MuteBitsOf(*channel).HasID(&kept)) << channel->GetID();
    }
}

TEST_F(MuteLogicTest, OneMadeOutsideAProjectWorks)
{
    Bo_ns::TQXMClassInfo* info = nullptr;
    // The null parent is what leaves the object without a project.
    std::unique_ptr<Bo_ns::IQXMClass> made =
        Bo_ns::TQXMClassBroker::GetInstance().CreateObject(&ClassID_TMuteLogic, nullptr, &info);
    auto* logic = dynamic_cast<TMuteLogic*>(made.get());
    ASSERT_NE(logic, nullptr);
    EXPECT_EQ(logic->GetProject(), nullptr);
    ASSERT_NE(logic->GetItemIDProvider(), nullptr);
    EXPECT_EQ(logic->GetItemIDProvider()->GetParent(), nullptr);
    (void)logic->SetLabel(u"Copy");
    EXPECT_EQ(logic->GetLabel(), u"Copy");
    // Both calls have to work without a project, and neither may clear the label: the read further
    // down still expects "Copy".
    logic->SetDefaults();
    logic->Reset();

    TMuteLogic& target = NewMuteLogic();
    ASSERT_EQ(Read(Write(*logic), target), Bo_ns::frOk);
    EXPECT_EQ(target.GetLabel(), u"Copy");
}

}  // namespace
