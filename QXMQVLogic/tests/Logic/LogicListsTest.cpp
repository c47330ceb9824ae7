// The lists of a device's mute logics and a mixer's combined and snapshot logics: which
// context gives a list, the default labels, the snapshot logics' limit and ids, and the paste
// after a cut.

#include "../Snapshots/SnapshotsFixture.h"

#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVLogic/Logic/Ctrlcombilogic.h>
#include <QXMQVLogic/Logic/Ctrlmutelogic.h>
#include <QXMQVLogic/Logic/Ctrlsnapshotlogic.h>

#include <gtest/gtest.h>

#include <initializer_list>
#include <stdexcept>
#include <vector>

namespace Testing {

using Qvlogic_ns::TEditControllerCombiLogic;
using Qvlogic_ns::TEditControllerMuteLogic;
using Qvlogic_ns::TEditControllerSnapshotLogic;

// The helpers change the mixer's snapshot logics directly, without a controller. Tests can thus
// prepare states, such as gaps between ids, that adding through the list would not produce.
class LogicListsTest : public SnapshotsFixture
{
protected:
    Bo_ns::IBOBaseVector& SnapshotLogics() { return *Mixer->GetSnapshotLogics(); }
    // The id is set as given, without a look at the limit or at ids already in use; that is up to
    // the test.
    Bo_ns::IBlockObject& AddSnapshotLogic(std::uint32_t id)
    {
        Bo_ns::IBlockObject* logic = SnapshotLogics().Insert(Bo_ns::END);
        if (!logic)
            throw std::runtime_error("no snapshot logic");
        (void)logic->SetID(id, 0);
        return *logic;
    }
    // Ids come in container order, not sorted, so the last entry is the logic appended last.
    std::vector<std::uint32_t> SnapshotLogicIDs()
    {
        std::vector<std::uint32_t> ids;
        for (std::uint32_t index = 0; index < SnapshotLogics().Size(); ++index)
            ids.push_back(SnapshotLogics().GetByIndex(index)->GetID());
        return ids;
    }
    Bo_ns::IBlockObject* MixerNode() { return dynamic_cast<Bo_ns::IBlockObject*>(Mixer); }
};

TEST_F(LogicListsTest, CombinedLogicsAreListedForAMixerOnly)
{
    // A device is a valid object but has no combined logics, so the controller must end up without
    // a vector and with zero rows rather than fall back to some mixer.
    auto onDevice = Make<TEditControllerCombiLogic>(dynamic_cast<Bo_ns::IBlockObject*>(Device));
    EXPECT_EQ(onDevice->GetVector(), nullptr);
    EXPECT_EQ(Rows(*onDevice), 0);

    Bo_ns::IBOBaseVector* combined = Mixer->GetCombinedLogics();
    ASSERT_NE(combined, nullptr);
    auto onMixer = Make<TEditControllerCombiLogic>(MixerNode());
    EXPECT_EQ(onMixer->GetVector(), combined);
    EXPECT_EQ(Rows(*onMixer), static_cast<std::int32_t>(combined->Size()));
    EXPECT_EQ(onMixer->GetElementTypeName(), u"Combind Logic");
    EXPECT_EQ(onMixer->GetControllerTypeID(), 0x01120040u);
}

TEST_F(LogicListsTest, AnUnlabeledMuteLogicShowsItsDefaultLabel)
{
    Qvd_ns::IAudio* audio = Device->GetAudio();
    Qvd_ns::IQVObjectVec* logics = audio->GetMuteLogics();
    ASSERT_NE(logics, nullptr);
    Bo_ns::IBlockObject* logic = logics->AsVector()->Insert(Bo_ns::END);
    ASSERT_NE(logic, nullptr);
    auto controller = std::make_unique<TEditControllerMuteLogic>(&Owner, &Init);
    controller->SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
    // The context is the vector itself; the controller has to find the audio object from it, which
    // the next check confirms.
    controller->SetContext(logics->AsVector(), true, nullptr);
    EXPECT_EQ(controller->GetAudio(), audio);
    ASSERT_EQ(Rows(*controller), static_cast<std::int32_t>(logics->AsVector()->Size()));
    // The new logic was inserted at the end, so it is the last row, however many the device
    // already had.
    const std::int32_t row = Rows(*controller) - 1;
    auto* edit = dynamic_cast<Bo_ns::IQXMEditObject*>(logic);
    ASSERT_NE(edit, nullptr);
    // No label was set in this test, so a text that is not empty can only be the default.
    EXPECT_FALSE(edit->GetLabel().empty());
    EXPECT_EQ(Text(*controller, row, 1), Platform::UStringToUtf8(edit->GetLabel()));
    EXPECT_EQ(Text(*controller, row, 0), std::to_string(row + 1));
    EXPECT_EQ(Text(*controller, row, 2), "");
    EXPECT_EQ(controller->GetElementTypeName(), u"Mute Logic");
}

TEST_F(LogicListsTest, ANewSnapshotLogicTakesTheNextOrTheLowestFreeId)
{
    // Set before the controllers are made, and kept to the end of the test, so every case runs
    // with a limit of 8.
    const TConstantsScope constants("[Default]\r\nMAX_SNAPSHOT_LOGICS=8\r\n");
    struct TCase
    {
        // The list only refers to its numbers. They live as long as the cases array because that
        // is initialised directly from braces; a TCase copied out of it would not prolong them.
        std::initializer_list<std::uint32_t> Given;
        std::uint32_t Expected;
    };
    // After 1, 2 and 5 the next id is 6, and the gap at 3 and 4 is left alone. After 1 and 8 the
    // next would be 9, above the limit, so the lowest free id, 2, is taken. An empty container
    // starts at 1.
    const TCase cases[] = {{{1, 2, 5}, 6}, {{1, 8}, 2}, {{}, 1}};
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Expected);
        // The cases share one mixer, so what the previous case left, including the logic its add
        // made, has to go first.
        SnapshotLogics().Clear();
        for (const std::uint32_t id : test.Given)
            (void)AddSnapshotLogic(id);
        auto controller = Make<TEditControllerSnapshotLogic>(MixerNode());
        EXPECT_EQ(controller->GetLimit(), 8u);
        EXPECT_EQ(controller->GetNewElementID(), test.Expected);
        ASSERT_TRUE(controller->PerformAction(Qxm_ctrls::ecaAdd, nullptr));
        // GetNewElementID only announced the id; this checks that the add really used it.
        EXPECT_EQ(SnapshotLogicIDs().back(), test.Expected);
    }
}

TEST_F(LogicListsTest, ASnapshotLogicStandsForAllOfItsMixersLogics)
{
    const TConstantsScope constants("[Default]\r\nMAX_SNAPSHOT_LOGICS=8\r\n");
    (void)AddSnapshotLogic(1);
    Bo_ns::IBlockObject& second = AddSnapshotLogic(2);
    // The context is one logic, yet the list must show the whole vector it belongs to: two rows,
    // not one.
    auto controller = Make<TEditControllerSnapshotLogic>(&second);
    EXPECT_EQ(controller->GetVector(), &SnapshotLogics());
    EXPECT_EQ(Rows(*controller), 2);
    // Column -1 and column 2 both give empty text, while column 0 shows the position counted from
    // one.
    EXPECT_EQ(Text(*controller, 1, -1), "");
    EXPECT_EQ(Text(*controller, 1, 2), "");
    EXPECT_EQ(Text(*controller, 1, 0), "2");

    auto onDevice = Make<TEditControllerSnapshotLogic>(dynamic_cast<Bo_ns::IBlockObject*>(Device));
    EXPECT_EQ(onDevice->GetVector(), nullptr);
    EXPECT_FALSE(Enabled(*onDevice, Qxm_ctrls::ecaAdd));
}

TEST_F(LogicListsTest, CutSnapshotLogicsDoNotPasteBackButCopiedOnesDoWithinTheLimit)
{
    const TConstantsScope constants("[Default]\r\nMAX_SNAPSHOT_LOGICS=4\r\n");
    (void)AddSnapshotLogic(1);
    (void)AddSnapshotLogic(2);
    auto controller = Make<TEditControllerSnapshotLogic>(MixerNode());
    SelectOnly(*controller, {0});
    ASSERT_TRUE(controller->PerformAction(Qxm_ctrls::ecaCopy, nullptr));
    EXPECT_TRUE(Enabled(*controller, Qxm_ctrls::ecaPaste));
    ASSERT_TRUE(controller->PerformAction(Qxm_ctrls::ecaPaste, nullptr));
    // The pasted copy does not keep id 1 of its original but gets the next one, 3. That makes
    // three of four, so another paste is still allowed.
    EXPECT_EQ(SnapshotLogicIDs(), (std::vector<std::uint32_t>{1, 2, 3}));
    EXPECT_TRUE(Enabled(*controller, Qxm_ctrls::ecaPaste)) << "below the limit";

    SelectOnly(*controller, {0});
    ASSERT_TRUE(controller->PerformAction(Qxm_ctrls::ecaCut, nullptr));
    EXPECT_FALSE(Enabled(*controller, Qxm_ctrls::ecaPaste)) << "cut from this list";
    // The cut logic stays in the container for now, so three are still counted. One add brings
    // them to four and reaches the limit; had the cut removed one, there would still be room.
    EXPECT_TRUE(Enabled(*controller, Qxm_ctrls::ecaAdd));
    ASSERT_TRUE(controller->PerformAction(Qxm_ctrls::ecaAdd, nullptr));
    EXPECT_FALSE(Enabled(*controller, Qxm_ctrls::ecaAdd)) << "at the limit";
}

}  // namespace Testing
