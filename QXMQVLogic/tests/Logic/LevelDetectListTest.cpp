// The level detect list of the logic container: the add handler's address and limit checks,
// and the loudness meter's enabling by the device's DSP function entry.

#include "LogicFixture.h"

#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/EditCtrlBaseInit.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Dsp/DSPFunctionsInfo.h>
#include <QXMQVData/Dsp/FittingProcessor.h>
#include <QXMQVData/Logic/Logic.h>
#include <QXMQVData/Manager/QVProjectMessages.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVLogic/Logic/Ctrlleveldetect.h>
#include <QXMQVLogic/Messages/QVLogicMessages.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Testing {

using Dspfunctions_ns::TDSPFunctionsInfo;
using Qvlogic_ns::TEditControllerLevelDetect;
using Qxm_ctrls::TQXMEditControllerAction;

// Tests may enter a meter function into the DSP function table, which is shared by the whole
// program. The fixture notes the state of the table first and puts it back at the end.
class LevelDetectListTest : public TLogicFixture
{
protected:
    // Asks before a test can touch the table; later the answer could already be the result of the
    // test's own entry.
    LevelDetectListTest()
        : FTableWasRead(TDSPFunctionsInfo::IsRead())
    {}
    ~LevelDetectListTest() override
    {
        // The table is the program's one: what a test entered goes again.
        if (FEntered) {
            // Clears first, so that the test's entry does not stay beside the entries read from
            // the file. A table that was not read before is left cleared, and one without a test
            // entry is not touched at all.
            TDSPFunctionsInfo::Clear();
            if (FTableWasRead)
                TDSPFunctionsInfo::ReadIniFile();
        }
    }

    // As in the other list tests, the init record ends with this call while the controller lives
    // on.
    std::unique_ptr<TEditControllerLevelDetect> Make()
    {
        const Bo_ns::TQXMEditCtrlBaseInit init{Platform::Ui::TControlHandle()};
        auto controller = std::make_unique<TEditControllerLevelDetect>(&Owner, &init);
        controller->SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
        controller->SetContext(dynamic_cast<Bo_ns::IBlockObject*>(Logic().GetLevelDetects()), true,
                               nullptr);
        return controller;
    }
    /// The meter's entry for the device's DSP type, with the per-device maximum.
    void EnterMeter(std::int32_t maxPerDevice)
    {
        Qvd_ns::IFittingProcessor* fitting =
            dynamic_cast<Qvd_ns::IFittingProcessor*>(Device->GetDSPFitter());
        // Takes the mask from the device itself, so the entry fits whatever DSP type the fixture's
        // device has. Without a fitting processor the mask is 0.
        const std::int32_t mask = fitting ? fitting->GetPluginMask() : 0;
        Dspfunctions_ns::TDSPFunction entry;
        entry.FunctionID = TEditControllerLevelDetect::MeterFunctionID;
        entry.DSPMask = mask;
        entry.MaxPerDevice = maxPerDevice;
        TDSPFunctionsInfo::AddFunction(entry);
        // Tells the destructor that there is something to take back.
        FEntered = true;
    }
    std::uint32_t Count() { return Logic().GetLevelDetects()->Size(); }
    static bool Enabled(TEditControllerLevelDetect& controller, TQXMEditControllerAction action)
    {
        return controller.IsActionEnabled(action, nullptr);
    }

private:
    bool FTableWasRead = false;
    bool FEntered = false;
};

// The limit is 2 here, which is why two elements are enough to fill the list in the next test.
TEST_F(LevelDetectListTest, TheContainersLimitAndTheTexts)
{
    auto controller = Make();
    EXPECT_EQ(controller->GetLimit(), 2u);
    EXPECT_EQ(controller->GetControllerTypeID(), 0x01120027u);
    EXPECT_EQ(controller->GetElementTypeName(), u"Level Detect");
    EXPECT_EQ(controller->GetCaption(), Device->DeviceTypeName() + u" \""
                                            + Device->AsQVO()->GetInfoText()
                                            + u"\", Level Detects");
}

// The first two calls pass without a message. The third finds 2 of 2 elements, shows the limit
// message alone and adds nothing.
TEST_F(LevelDetectListTest, AddChecksTheAddressesThenTheLimit)
{
    auto controller = Make();
    controller->AddLevelDetect();
    controller->AddLevelDetect();
    EXPECT_TRUE(Presenter.Requests().empty());
    ASSERT_EQ(Count(), 2u);

    Presenter.Expect(Qvlogic_ns::QV5_MSG_MAX_LEVEL_DETECTS, 1);
    controller->AddLevelDetect();
    EXPECT_EQ(ShownIds(), (std::vector<std::uint32_t>{Qvlogic_ns::QV5_MSG_MAX_LEVEL_DETECTS}));
    EXPECT_EQ(Presenter.Requests()[0].Text, u"Maximum of Level Detects count reached.");
    EXPECT_EQ(Count(), 2u);
}

// The list is empty, so the missing addresses are the only reason for the refusal.
TEST_F(LevelDetectListTest, AddWithoutAFreeAddressRangeShowsTheMessage)
{
    auto controller = Make();
    ExhaustLogicAddresses();
    Presenter.Expect(Qvd_ns::QV_MSG_NO_LOGIC_ADDRESSES, 1);
    controller->AddLevelDetect();
    EXPECT_EQ(ShownIds(), (std::vector<std::uint32_t>{Qvd_ns::QV_MSG_NO_LOGIC_ADDRESSES}));
    EXPECT_EQ(Presenter.Requests()[0].Letters, u"O");
    EXPECT_EQ(Count(), 0u);
}

TEST_F(LevelDetectListTest, TheMeterNeedsABlockIdWithinTheDevicesMaximum)
{
    // Entered before the controller is made, so the entry is there whenever the controller looks
    // it up.
    EnterMeter(20);
    auto controller = Make();
    ASSERT_EQ(controller->GetMeterFunction().MaxPerDevice, 20);
    controller->AddLevelDetect();
    ASSERT_EQ(Count(), 1u);
    SelectOnly(*controller, {0});
    Bo_ns::IBlockObject* detect = Logic().GetLevelDetects()->GetByIndex(0);
    struct TCase
    {
        std::uint32_t BlockID;
        bool Enabled;
    };
    // Both ends of the range belong to it: with a maximum of 20 the block ids 1 and 20 allow the
    // meter, 21 does not.
    for (const TCase c : {TCase{1, true}, TCase{20, true}, TCase{21, false}}) {
        // The element and its selection stay the same in all three cases. Only the block id
        // changes, so only the id can switch the meter.
        SCOPED_TRACE(c.BlockID);
        (void)detect->SetID(c.BlockID, 0);
        EXPECT_EQ(Enabled(*controller, TEditControllerLevelDetect::MeterAction), c.Enabled);
    }
    // The id is still 21 from the last case: this action needs just a selection and ignores the
    // id. Without a selection both actions are off.
    EXPECT_TRUE(Enabled(*controller, TEditControllerLevelDetect::SelectedAction));
    (void)controller->ClearSelection(true);
    EXPECT_FALSE(Enabled(*controller, TEditControllerLevelDetect::SelectedAction));
    EXPECT_FALSE(Enabled(*controller, TEditControllerLevelDetect::MeterAction));
}

// A function that is not in the table reads as a maximum of 0, so the meter is off even with an
// element selected.
TEST_F(LevelDetectListTest, WithoutAMeterEntryTheMeterStaysOff)
{
    auto controller = Make();
    controller->AddLevelDetect();
    SelectOnly(*controller, {0});
    EXPECT_EQ(controller->GetMeterFunction().MaxPerDevice, 0);
    EXPECT_FALSE(Enabled(*controller, TEditControllerLevelDetect::MeterAction));
}

}  // namespace Testing
