// The pot controls of a device's logic container and the potentiometers of its audio system:
// names, captions and actions, the limits of adding and pasting, the logic-source picker of a
// pot control, soft pots added and removed with their undo steps, and pots renamed.

#include "../Base/ControllerActions.h"
#include "../Logic/LogicFixture.h"

#include <Components/QXMObjectEditor/Core/Container/EditClipboard.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <HWDB/XMLParser/Database/HWInfoRoot.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/EditCtrlBaseInit.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Devices/AllocProvider.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Ids/Encoder.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Ids/PotID.h>
#include <QXMQVData/Ids/PotProviderID.h>
#include <QXMQVData/Logic/Logic.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVData/TestSupport/TestDefines.h>
#include <QXMQVLogic/Console/CtrlPotControl.h>
#include <QXMQVLogic/Console/CtrlPotentiometer.h>
#include <QXMQVLogic/QVControls/EditCtrlInitRecords.h>
#include <QXMQVLogic/TestSupport/RecordingLogicPicker.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Testing {

using Qvlogic_ns::TEditControllerPotCtrl;
using Qvlogic_ns::TEditControllerPotentiometer;
using Qxm_ctrls::TQXMEditControllerAction;

namespace {

bool Enabled(Qxm_ctrls::TQXMEditControllerBase& controller, TQXMEditControllerAction action)
{
    return controller.IsActionEnabled(action, nullptr);
}

}  // namespace

class PotControlTest : public TLogicFixture
{
protected:
    static constexpr std::uint32_t Limit = 20;

    PotControlTest()
    {
        auto* dataSet = dynamic_cast<Hwinfo_ns::THWInfoRoot*>(Database->GetActiveDataSet());
        AddDefine(*dataSet, u"RESOURCE.MAX_POTCONTROLS_ENH", Limit);
    }

    Bo_ns::IBOBaseVector* PotControls() { return Logic().GetPotControls(); }
    std::unique_ptr<TEditControllerPotCtrl> Make(bool withPicker)
    {
        const Qvlogic_ns::TQXMEditCtrlInitTypeSingleLogic init(
            Platform::Ui::TControlHandle(), withPicker ? &Picker : nullptr, Link);
        auto controller = std::make_unique<TEditControllerPotCtrl>(&Owner, &init);
        controller->SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
        controller->SetContext(dynamic_cast<Bo_ns::IBlockObject*>(PotControls()), true, nullptr);
        return controller;
    }

    TRecordingLogicPicker Picker;
    int LinkControl = 0;
    Platform::Ui::TControlHandle Link{&LinkControl};
};

TEST_F(PotControlTest, TheListsNamesCaptionActionsAndLimit)
{
    auto controller = Make(false);
    EXPECT_EQ(controller->GetControllerTypeID(), 0x01120053u);
    EXPECT_EQ(controller->GetElementTypeName(), u"Potentiometer Control");
    EXPECT_EQ(controller->GetCaption(), Device->DeviceTypeName() + u" \""
                                            + Device->AsQVO()->GetInfoText()
                                            + u"\", Potentiometer Control");
    EXPECT_EQ(ActionNames(*controller),
              (std::vector<std::string>{"1 ECA_ADD Add", "7 ECA_DEL Remove", "0 ECA_DUMMMY -",
                                        "5 ECA_CUT Cut", "3 ECA_COPY Copy", "4 ECA_PASTE Paste",
                                        "100 ECA_SOURCE_SELECT Select ..."}));
    EXPECT_EQ(controller->GetLimit(), Limit);
    EXPECT_TRUE(controller->GetOptions()->Contains(2));
    for (const TQXMEditControllerAction always : {50, 52, 53, 54})
        EXPECT_TRUE(Enabled(*controller, always)) << always;
    for (const TQXMEditControllerAction selection : {3, 5, 7, 100})
        EXPECT_FALSE(Enabled(*controller, selection)) << selection;

    auto none = std::make_unique<TEditControllerPotCtrl>(&Owner, nullptr);
    none->SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
    EXPECT_EQ(none->GetLimit(), 0u) << "no logic container, no limit";
    EXPECT_FALSE(Enabled(*none, Qxm_ctrls::ecaAdd));
}

TEST_F(PotControlTest, AtTheLimitAddAndPasteAreDisabledWhileCopyWorks)
{
    auto controller = Make(false);
    while (PotControls()->Size() < Limit - 1)
        Click(*controller, Qxm_ctrls::ecaAdd);
    SelectOnly(*controller, {0});
    ASSERT_TRUE(controller->PerformAction(Qxm_ctrls::ecaCopy, nullptr));
    EXPECT_TRUE(Enabled(*controller, Qxm_ctrls::ecaAdd));
    EXPECT_TRUE(Enabled(*controller, Qxm_ctrls::ecaPaste)) << "one below the limit";
    Click(*controller, Qxm_ctrls::ecaAdd);
    ASSERT_EQ(PotControls()->Size(), Limit);
    SelectOnly(*controller, {0});
    EXPECT_FALSE(Enabled(*controller, Qxm_ctrls::ecaAdd));
    EXPECT_FALSE(Enabled(*controller, Qxm_ctrls::ecaPaste));
    EXPECT_TRUE(Enabled(*controller, Qxm_ctrls::ecaCopy));
    EXPECT_FALSE(controller->PerformAction(Qxm_ctrls::ecaAdd, nullptr));
    EXPECT_EQ(PotControls()->Size(), Limit);
}

TEST_F(PotControlTest, CutPotControlsAreNotPastedBackCopiedOnesAre)
{
    auto controller = Make(false);
    Click(*controller, Qxm_ctrls::ecaAdd);
    Click(*controller, Qxm_ctrls::ecaAdd);
    SelectOnly(*controller, {0});
    ASSERT_TRUE(controller->PerformAction(Qxm_ctrls::ecaCopy, nullptr));
    EXPECT_TRUE(Enabled(*controller, Qxm_ctrls::ecaPaste));
    SelectOnly(*controller, {1});
    ASSERT_TRUE(controller->PerformAction(Qxm_ctrls::ecaCut, nullptr));
    EXPECT_FALSE(Enabled(*controller, Qxm_ctrls::ecaPaste));
}

TEST_F(PotControlTest, TheFirstColumnCountsRowsFromOne)
{
    auto controller = Make(false);
    for (int i = 0; i < 3; ++i)
        Click(*controller, Qxm_ctrls::ecaAdd);
    ASSERT_EQ(PotControls()->Size(), 3u);
    // The ids no longer follow the rows once the first one goes.
    SelectOnly(*controller, {0});
    ASSERT_TRUE(controller->PerformAction(Qxm_ctrls::ecaDelete, nullptr));
    ASSERT_EQ(PotControls()->Size(), 2u);
    for (std::int32_t row = 0; row < 2; ++row) {
        Bo_ns::IQXMEditObject* element = controller->GetElementObject(nullptr, row);
        ASSERT_NE(element, nullptr);
        std::int32_t index = 0;
        EXPECT_EQ(controller->GetElementText(element, 0, index),
                  Platform::Utf8ToUString(std::to_string(row + 1)));
        EXPECT_EQ(controller->GetElementText(element, 1, index), element->GetLabel());
    }
}

TEST_F(PotControlTest, SelectingTheSourceNeedsAPickerAndHandsItTheLogicID)
{
    auto without = Make(false);
    Click(*without, Qxm_ctrls::ecaAdd);
    SelectOnly(*without, {0});
    EXPECT_TRUE(Enabled(*without, TEditControllerPotCtrl::SourceSelectAction));
    Click(*without, TEditControllerPotCtrl::SourceSelectAction);
    EXPECT_TRUE(Picker.Calls.empty());

    auto controller = Make(true);
    (void)controller->ClearSelection(true);
    controller->SelectSource();
    EXPECT_TRUE(Picker.Calls.empty()) << "nothing without a selection";
    SelectOnly(*controller, {0});
    auto* element = dynamic_cast<Qvd_ns::IQVObject*>(controller->GetElementObject(nullptr, 0));
    ASSERT_NE(element, nullptr);
    auto* logic = element->AsPropertyManager()->GetPropValue<Qvd_ns::TLogicID>(u"LogicID");
    ASSERT_NE(logic, nullptr);
    Click(*controller, TEditControllerPotCtrl::SourceSelectAction);
    const std::string setup =
        "SetupFor(" + std::to_string(Device->AsQVO()->AsBO()->GetID()) + ",0)";
    EXPECT_EQ(Picker.Calls, (std::vector<std::string>{setup, "ShowHostForm"}));
    EXPECT_EQ(Picker.Destination.Control, Link);
    EXPECT_EQ(Picker.CurrentValue, static_cast<Qvd_ns::ILogicID*>(logic));
}

class PotentiometerTest : public TLogicFixture
{
protected:
    std::unique_ptr<TEditControllerPotentiometer> Make()
    {
        const Bo_ns::TQXMEditCtrlBaseInit init{Platform::Ui::TControlHandle()};
        auto controller = std::make_unique<TEditControllerPotentiometer>(&Owner, &init);
        controller->SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
        controller->SetContext(dynamic_cast<Bo_ns::IBlockObject*>(Audio()), true, nullptr);
        return controller;
    }
    Qvd_ns::IAudio* Audio() { return Device->GetAudio(); }
    std::uint32_t SoftPotCount() { return Audio()->GetSoftPots()->AsVector()->Size(); }
    std::uint32_t PotCount() { return Audio()->GetPots()->AsVector()->Size(); }
    /// The row of the first element whose pot is (not) a soft pot; -1 for none.
    static std::int32_t RowOf(TEditControllerPotentiometer& controller, bool softPot)
    {
        for (std::int32_t row = 0; row < controller.GetElementCount(nullptr, false, true); ++row) {
            auto* pot = dynamic_cast<Qvd_ns::IEncoder*>(controller.GetElementObject(nullptr, row));
            if (pot && (pot->GetEncoderType() == Qvd_ns::ptSoftware) == softPot)
                return row;
        }
        return -1;
    }
    /// Takes every free pot range of the device; given back at the test's end.
    void ExhaustPotRanges()
    {
        Qvd_ns::IAllocProvider* ranges = Audio()->AsQVO()->GetAllocProvider();
        while (ranges->CanAllocatePotRanges(1, 1)) {
            Taken.push_back(
                std::make_unique<Qvd_ns::TPotProviderID>(Audio()->AsQVO(), 3, 1, false, ranges));
            ASSERT_LT(Taken.size(), 1000u) << "the ranges do not run out";
        }
    }

    std::vector<std::unique_ptr<Qvd_ns::TPotProviderID>> Taken;
};

TEST_F(PotentiometerTest, TheListsNamesCaptionAndActions)
{
    auto controller = Make();
    EXPECT_EQ(controller->GetControllerTypeID(), 0x01120049u);
    EXPECT_EQ(controller->GetElementTypeName(), u"Potentiometer");
    EXPECT_EQ(controller->GetCaption(), Device->DeviceTypeName() + u" \""
                                            + Device->AsQVO()->GetInfoText()
                                            + u"\", Potentiometer");
    EXPECT_EQ(ActionNames(*controller),
              (std::vector<std::string>{"1 ECA_ADD Add", "7 ECA_DEL Remove"}));
    EXPECT_EQ(controller->GetMaxSoftPots(), 512u);
    EXPECT_EQ(controller->GetActionTypeText(Qxm_ctrls::ecaAdd), u"Add SoftPot");
    EXPECT_EQ(controller->GetActionTypeText(Qxm_ctrls::ecaDelete), u"Remove SoftPot");
    EXPECT_TRUE(Enabled(*controller, Qxm_ctrls::ecaDeleteKey));

    auto none = std::make_unique<TEditControllerPotentiometer>(&Owner, nullptr);
    none->SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
    EXPECT_FALSE(Enabled(*none, Qxm_ctrls::ecaAdd)) << "no audio system";
    EXPECT_EQ(none->GetElementCount(nullptr, false, true), 0);
}

TEST_F(PotentiometerTest, ASoftPotIsAddedAndRemovedInOneUndoStepEach)
{
    auto controller = Make();
    const std::int32_t before = controller->GetElementCount(nullptr, false, true);
    ASSERT_TRUE(Enabled(*controller, Qxm_ctrls::ecaAdd));
    const std::uint32_t steps = UndoStepCount();
    Click(*controller, Qxm_ctrls::ecaAdd);
    ASSERT_EQ(SoftPotCount(), 1u);
    EXPECT_EQ(UndoStepCount(), steps + 1);
    EXPECT_EQ(LastUndoText().rfind("Add SoftPot", 0), 0u) << LastUndoText();
    ASSERT_EQ(controller->GetElementCount(nullptr, false, true), before + 1);
    const std::int32_t row = RowOf(*controller, true);
    ASSERT_GE(row, 0);
    Bo_ns::IQXMEditObject* softPot = controller->GetElementObject(nullptr, row);
    std::int32_t index = 0;
    EXPECT_EQ(controller->GetElementText(softPot, 0, index),
              Platform::Utf8ToUString(std::to_string(row + 1)));
    auto* pot = dynamic_cast<Qvd_ns::IEncoder*>(softPot);
    ASSERT_NE(pot, nullptr);
    ASSERT_NE(pot->GetPotProvider(), nullptr);
    EXPECT_EQ(controller->GetElementText(softPot, 1, index), pot->GetPotProvider()->GetKindText());
    EXPECT_EQ(controller->GetElementText(softPot, 2, index),
              pot->GetPotProvider()->GetSourceText());
    EXPECT_EQ(controller->GetElementText(softPot, 3, index),
              pot->GetPotProvider()->GetDisplayName(1));
    EXPECT_EQ(controller->GetElementText(softPot, 4, index), pot->GetEncoderLabel(false));

    SelectOnly(*controller, {row});
    ASSERT_TRUE(Enabled(*controller, Qxm_ctrls::ecaDelete));
    Click(*controller, Qxm_ctrls::ecaDelete);
    EXPECT_EQ(SoftPotCount(), 0u);
    EXPECT_EQ(UndoStepCount(), steps + 2);
    EXPECT_EQ(LastUndoText().rfind("Remove SoftPot", 0), 0u) << LastUndoText();
    EXPECT_EQ(controller->GetElementCount(nullptr, false, true), before);
}

TEST_F(PotentiometerTest, AHardwarePotCannotBeRemoved)
{
    auto controller = Make();
    Click(*controller, Qxm_ctrls::ecaAdd);
    const std::int32_t hardware = RowOf(*controller, false);
    const std::int32_t soft = RowOf(*controller, true);
    ASSERT_GE(hardware, 0) << "the fixture device has hardware pots";
    ASSERT_GE(soft, 0);
    // Without action 52 the list selects one row at a time.
    EXPECT_FALSE(Enabled(*controller, Qxm_ctrls::ecaMultiSelect));
    SelectOnly(*controller, {hardware});
    EXPECT_FALSE(Enabled(*controller, Qxm_ctrls::ecaDelete));
    const std::uint32_t pots = PotCount();
    EXPECT_FALSE(controller->PerformAction(Qxm_ctrls::ecaDelete, nullptr));
    EXPECT_EQ(PotCount(), pots);
    SelectOnly(*controller, {soft});
    ASSERT_TRUE(Enabled(*controller, Qxm_ctrls::ecaDelete));
    Click(*controller, Qxm_ctrls::ecaDelete);
    EXPECT_EQ(SoftPotCount(), 0u);
    EXPECT_EQ(PotCount(), pots - 1) << "only the soft pot's own pot goes";
}

TEST_F(PotentiometerTest, NoSoftPotAt512PotsOrWithoutAFreePotRange)
{
    {
        auto controller = Make();
        ExhaustPotRanges();
        EXPECT_FALSE(Enabled(*controller, Qxm_ctrls::ecaAdd));
        EXPECT_FALSE(controller->PerformAction(Qxm_ctrls::ecaAdd, nullptr));
        EXPECT_EQ(SoftPotCount(), 0u);
        Taken.clear();
        EXPECT_TRUE(Enabled(*controller, Qxm_ctrls::ecaAdd));
    }
    auto controller = Make();
    Bo_ns::TBOBaseVector* pots = Audio()->GetPots()->AsVector();
    while (pots->Size() < TEditControllerPotentiometer::MaxSoftPots)
        ASSERT_NE(pots->Insert(Bo_ns::END), nullptr);
    EXPECT_FALSE(Enabled(*controller, Qxm_ctrls::ecaAdd));
    EXPECT_FALSE(controller->PerformAction(Qxm_ctrls::ecaAdd, nullptr));
    EXPECT_EQ(SoftPotCount(), 0u);
}

TEST_F(PotentiometerTest, RenamingTheLabelOfASoftPotShowsInTheLastColumn)
{
    auto controller = Make();
    Click(*controller, Qxm_ctrls::ecaAdd);
    const std::int32_t row = RowOf(*controller, true);
    ASSERT_GE(row, 0);
    Bo_ns::IQXMEditObject* softPot = controller->GetElementObject(nullptr, row);
    auto* properties = dynamic_cast<Bo_ns::IQXMPropertyManager*>(softPot);
    for (const char16_t* name : {u"Label", u"LABEL"}) {
        const Platform::UString label = Platform::UString(u"Talk ") + name;
        EXPECT_EQ(controller->SetElementProperty(softPot, properties, name,
                                                 Bo_ns::TQXMPropertyData(label)),
                  1);
        std::int32_t index = 0;
        EXPECT_EQ(controller->GetElementText(controller->GetElementObject(nullptr, row), 4, index),
                  label);
        EXPECT_EQ(controller->GetElementPropertyText(row, u"label"), label);
    }
    const Platform::UString framework =
        controller->Qxm_ctrls::TQXMEditControllerBase::GetElementPropertyText(row, u"Min");
    EXPECT_EQ(controller->GetElementPropertyText(row, u"Min"), framework);
}

}  // namespace Testing
