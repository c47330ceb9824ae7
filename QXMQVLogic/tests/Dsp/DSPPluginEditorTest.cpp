// The two lists the DSP plug-in configuration frame edits through: the mixer's default
// channel parameters over the firmware defaults, and the mixer's automix groups.

#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Components/QXMObjectEditor/Core/TestSupport/RecordingECContainer.h>
#include <QXMDSPData/BaseDSPPlugin.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/EditCtrlBaseInit.h>
#include <QXMQVData/Audio/AutomixGroup.h>
#include <QXMQVData/Dsp/DSPFunctionsInfo.h>
#include <QXMQVData/Dsp/DSPPlugin.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVLogic/Dsp/Ctrlautomixgroup.h>
#include <QXMQVLogic/Dsp/Ctrlchparamdefaults.h>
#include <QXMQVLogic/TestSupport/ControllerFixture.h>

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <vector>

namespace Testing {

using Qvlogic_ns::TEditControllerAutoMixGroup;
using Qvlogic_ns::TEditControllerChParamDefault;

namespace {

// Packs a block id with the function above the low byte and the instance in it, so function 10,
// instance 3 gives 2563. The instance has to stay below 256, or it would run into the function
// number.
std::uint32_t IDOf(std::uint32_t function, std::uint32_t instance)
{
    return function * 256 + instance;
}

}  // namespace

// The controllers built here edit the mixer of the base fixture, and the tests check the result
// through Own(), the vector those edits land in, rather than through the controller alone.
class DSPPluginEditorTest : public TControllerFixture
{
protected:
    DSPPluginEditorTest()
    {
        // The function table is static and outlives a single test, so the ini file is read just
        // when no earlier test has loaded it.
        if (!Dspfunctions_ns::TDSPFunctionsInfo::IsRead())
            Dspfunctions_ns::TDSPFunctionsInfo::ReadIniFile();
        // The mixer starts with no defaults of its own, whatever its device's DSPs give it.
        while (Own()->Size() > 0)
            Own()->Delete(0);
    }

    Bo_ns::IBOBaseVector* Own() { return Mixer->GetDSPPlugins(); }
    Bo_ns::IBlockObject* MixerNode() { return Mixer->AsQVO()->AsBO(); }
    std::unique_ptr<TEditControllerChParamDefault> MakeDefaults()
    {
        const Bo_ns::TQXMEditCtrlBaseInit init{Platform::Ui::TControlHandle()};
        auto controller = std::make_unique<TEditControllerChParamDefault>(&Owner, &init);
        controller->SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
        controller->SetContext(MixerNode(), true, nullptr);
        return controller;
    }
    // Unlike the defaults list, this controller gets the group vector itself as its context and
    // not the mixer. The vector is reached through a cross-cast, which yields null if its class
    // does not also implement IBlockObject.
    std::unique_ptr<TEditControllerAutoMixGroup> MakeGroups()
    {
        const Bo_ns::TQXMEditCtrlBaseInit init{Platform::Ui::TControlHandle()};
        auto controller = std::make_unique<TEditControllerAutoMixGroup>(&Owner, &init);
        controller->SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
        controller->SetContext(dynamic_cast<Bo_ns::IBlockObject*>(Mixer->GetAMXGroups()), true,
                               nullptr);
        return controller;
    }
    /// The row of the block id among the firmware defaults.
    static std::int32_t RowOf(TEditControllerChParamDefault& controller, std::uint32_t blockID)
    {
        Bo_ns::IBOBaseVector& defaults = controller.GetFirmwareDefaults();
        for (std::uint32_t index = 0; index < defaults.Size(); ++index) {
            if (defaults.GetByIndex(index)->GetID() == blockID)
                return static_cast<std::int32_t>(index);
        }
        // An id the defaults do not list gives -1, which is no valid row.
        return -1;
    }
    // Clears first, so the given rows become the whole selection. A failed ASSERT leaves just this
    // helper; the calling test carries on with whatever was selected by then.
    static void SelectRows(Qxm_ctrls::TQXMEditControllerBase& controller,
                           std::initializer_list<std::int32_t> rows)
    {
        (void)controller.ClearSelection(true);
        for (const std::int32_t row : rows)
            ASSERT_TRUE(controller.SelectIndex(row)) << row;
    }
    static Platform::UString
    Text(Qxm_ctrls::TQXMEditControllerBase& controller, std::int32_t row, std::int32_t column)
    {
        std::int32_t image = 0;
        return controller.GetElementText(controller.GetElementObject(nullptr, row), column, image);
    }
    // Returns -1 when the mixer has no entry for the id, since the cast of a null pointer stays
    // null. A missing entry therefore cannot pass for a parameter whose value is 0.
    std::int32_t OwnParm(std::uint32_t blockID, std::uint32_t index)
    {
        auto* plugin = dynamic_cast<Qvd_ns::IDSPPlugin*>(Own()->GetByID(blockID));
        return plugin ? plugin->GetParm(index) : -1;
    }

    // Handed to the controllers by address. They are locals of the test bodies and so are
    // destroyed before this member.
    TRecordingECContainer Owner{"ECC-DSP"};
};

TEST_F(DSPPluginEditorTest, TheFirmwareDefaultsListEveryFunctionAndInstanceInTableOrder)
{
    auto controller = MakeDefaults();
    Bo_ns::IBOBaseVector& defaults = controller->GetFirmwareDefaults();
    // Has to stop the test on a mismatch, because the loop below dereferences entries up to row
    // 67.
    ASSERT_EQ(defaults.Size(), TEditControllerChParamDefault::DefaultCount);
    struct TCase
    {
        std::uint32_t Row;
        std::uint32_t Function;
        std::uint32_t Instance;
    };
    // The rows sit mostly at the edges of a function's run: function 10 fills rows 0 to 3, and
    // function 4 fills rows 20 to 67 with its instances 1 to 48, so instance n is at row 19 + n.
    for (const TCase c :
         {TCase{0, 10, 1}, TCase{3, 10, 4}, TCase{4, 21, 1}, TCase{6, 11, 1}, TCase{16, 23, 1},
          TCase{17, 47, 1}, TCase{18, 3, 1}, TCase{19, 3, 2}, TCase{20, 4, 1}, TCase{67, 4, 48}}) {
        SCOPED_TRACE(c.Row);
        EXPECT_EQ(defaults.GetByIndex(c.Row)->GetID(), IDOf(c.Function, c.Instance));
    }
    EXPECT_EQ(controller->GetControllerTypeID(), 0x01120047u);
    EXPECT_EQ(controller->GetElementCount(nullptr, false, true), 68);
    // Function 3 has two instances that share the program buses, so its rows are named by bus
    // range and not by label and number as the EQ row below is.
    EXPECT_EQ(Text(*controller, 18, 0), u"Program Buses 1 - 32");
    EXPECT_EQ(Text(*controller, 19, 0), u"Program Buses 33 - 48");
    EXPECT_EQ(Text(*controller, 1, 0),
              Dspfunctions_ns::TDSPFunctionsInfo::GetFunctionLabel(10) + u"2");
    EXPECT_EQ(Text(*controller, 1, 1), u"(not provided, using device defaults)");
    // A controller without owner, init data and context has to answer with 0 and false instead of
    // reaching for a mixer.
    TEditControllerChParamDefault alone(nullptr, nullptr);
    EXPECT_EQ(alone.GetMaxBuses(), 0u);
    EXPECT_FALSE(alone.SetParameter(0, 0));
    EXPECT_EQ(controller->GetMaxBuses(), static_cast<std::uint32_t>(Mixer->AsQVO()->GetConst(
                                             u"RESOURCE.MAX_BUSES", nullptr, 0)));
}

TEST_F(DSPPluginEditorTest, ParameterZeroOfAnEqWritesItsFourInstancesTogether)
{
    auto controller = MakeDefaults();
    // Row 2 is instance 3. Just this one is selected, yet parameter 0 goes to instances 1 to 4,
    // ids 2561 to 2564.
    SelectRows(*controller, {2});
    EXPECT_TRUE(controller->SetParameter(0x100, 0)) << "only the low byte is the index";
    EXPECT_EQ(LastUndoText(), "Set FaderCh Default Parameter");
    ASSERT_EQ(Own()->Size(), 4u);
    for (std::uint32_t instance = 1; instance <= 4; ++instance)
        EXPECT_EQ(OwnParm(IDOf(10, instance), 0), 0) << instance;
    EXPECT_EQ(controller->GetSelectedIndex(), 2) << "the selection comes back";
    // Row 0 was not selected; its text changes because instance 1 was written along with the
    // others.
    EXPECT_EQ(Text(*controller, 0, 1), u"EQ 1");

    // Relies on the selection that survived the first call. Once the value matches the firmware's
    // again, the four entries are dropped rather than kept as copies of the defaults.
    EXPECT_TRUE(controller->SetParameter(0, 1)) << "back to the firmware's value";
    EXPECT_EQ(Own()->Size(), 0u);
    EXPECT_EQ(Text(*controller, 0, 1), u"(not provided, using device defaults)");
}

TEST_F(DSPPluginEditorTest, AnotherParameterWritesOnlyTheSelectedEntries)
{
    auto controller = MakeDefaults();
    // Rows 1 and 2 are instances 2 and 3, so ids 2562 and 2563 get an entry while 2561 stays
    // without one.
    SelectRows(*controller, {1, 2});
    EXPECT_TRUE(controller->SetParameter(4, 8));
    EXPECT_EQ(OwnParm(IDOf(10, 2), 4), 8);
    EXPECT_EQ(OwnParm(IDOf(10, 3), 4), 8);
    EXPECT_EQ(Own()->GetByID(IDOf(10, 1)), nullptr);
    EXPECT_EQ(Own()->Size(), 2u);

    // The subsonic filter has two parameters: a third one sets nothing, so the copy it
    // took still holds the firmware's words and goes again.
    const std::int32_t subsonic = RowOf(*controller, IDOf(11, 1));
    SelectRows(*controller, {subsonic});
    (void)controller->SetParameter(4, 8);
    EXPECT_EQ(Own()->GetByID(IDOf(11, 1)), nullptr);
    EXPECT_TRUE(controller->SetParameter(1, 12));
    EXPECT_NE(Own()->GetByID(IDOf(11, 1)), nullptr) << "a frequency of its own";

    // The argument packs the function from bit 16 up, the instance in bits 8 to 15 and the
    // parameter in the low byte. Function 10 is listed with instances 1 to 4, so instance 9 finds
    // no default to copy.
    EXPECT_FALSE(controller->SetDefaultParameter((10u << 16) | (9u << 8) | 4, 8))
        << "an instance the defaults do not list";
    // Two EQ entries and the subsonic filter; the refused call added nothing.
    EXPECT_EQ(Own()->Size(), 3u);
}

TEST_F(DSPPluginEditorTest, ResetTakesTheMixersOwnEntriesAwayAsOneStep)
{
    auto controller = MakeDefaults();
    SelectRows(*controller, {1});
    EXPECT_FALSE(controller->ResetToDefault()) << "the entry is not overridden";
    ASSERT_TRUE(controller->SetParameter(4, 12));
    ASSERT_EQ(Own()->Size(), 1u);
    // Row 5 has no entry of its own. One overridden row in the selection is enough for the reset
    // to succeed.
    SelectRows(*controller, {1, 5});
    EXPECT_TRUE(controller->ResetToDefault());
    EXPECT_EQ(LastUndoText(), "Reset Ch Param to FW Default");
    EXPECT_EQ(Own()->Size(), 0u);
    Undo();
    EXPECT_EQ(Own()->Size(), 1u) << "the step brings the entry back";
}

TEST_F(DSPPluginEditorTest, AutomixGroupsAreWrittenAndResetWithoutAnUndoStep)
{
    auto controller = MakeGroups();
    ASSERT_EQ(controller->GetElementCount(nullptr, false, true), 3);
    EXPECT_EQ(controller->GetControllerTypeID(), 0x01120075u);
    EXPECT_EQ(controller->GetElementTypeName(), u"Automix Group");
    EXPECT_EQ(controller->GetMaxBuses(), 0u);
    EXPECT_EQ(Text(*controller, 1, 0), u"2");
    EXPECT_EQ(Text(*controller, 1, 1), controller->GetElementObject(nullptr, 1)->GetLabel());

    auto* group = dynamic_cast<Qvd_ns::IAutomixGroup*>(Mixer->GetAMXGroups()->GetByIndex(1));
    ASSERT_NE(group, nullptr);
    Qvd_ns::IDSPPlugin* plugin = group->GetPlugin();
    // Kept to show that the two calls without a selection leave the parameter word as it was.
    const std::uint32_t defaults = plugin->GetParamLong(0);
    (void)controller->ClearSelection(true);
    EXPECT_FALSE(controller->SetParameter(0, 40)) << "nothing selected";
    EXPECT_FALSE(controller->ResetToDefault());
    EXPECT_EQ(plugin->GetParamLong(0), defaults);

    const std::uint32_t steps = UndoStepCount();
    SelectRows(*controller, {1});
    // The low byte of 0x200 is 0, so this sets parameter 0, as in the EQ test.
    EXPECT_TRUE(controller->SetParameter(0x200, 40));
    EXPECT_EQ(plugin->GetParm(0), 40);
    EXPECT_TRUE(controller->ResetToDefault());
    // A new plug-in of function 61 supplies the expected word, so the reset is measured against
    // the function's defaults and not against what the group held before.
    Qxmdspinfo_ns::TBaseDSPPlugin fresh(nullptr);
    (void)fresh.SetPlugin(61, 0);
    // The pointer was fetched before the write and the reset, so both have to change the group's
    // plug-in in place.
    EXPECT_EQ(plugin->GetParamLong(0), fresh.GetParamLong(0));
    EXPECT_EQ(plugin->AsBO()->GetID(), IDOf(61, 0));
    EXPECT_EQ(UndoStepCount(), steps);
}

TEST_F(DSPPluginEditorTest, OnlyAMixerGivesTheAutomixGroupsAContext)
{
    auto controller = MakeGroups();
    App.FakeNavigator.RunningSelected = MixerNode();
    Bo_ns::IBlockObject* context = nullptr;
    EXPECT_TRUE(controller->ResolveContext(context, nullptr));
    EXPECT_EQ(context, dynamic_cast<Bo_ns::IBlockObject*>(Mixer->GetAMXGroups()));
    App.FakeNavigator.RunningSelected = Device->AsQVO()->AsBO();
    EXPECT_FALSE(controller->ResolveContext(context, nullptr));
    // The variable still held the group vector from the first call, so a null here shows that a
    // failed resolve clears it.
    EXPECT_EQ(context, nullptr);
}

}  // namespace Testing
