// The web-enabled TFT display list of a device: which units it lists, their web settings'
// columns, the settings a unit gets when it is first selected, and the device the project
// tree shows as its context.

#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/UpdateReason.h>
#include <Components/QXMObjectEditor/Core/TestSupport/RecordingSlave.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Devices/WebConfig.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/TestSupport/TestIOUnit.h>
#include <QXMQVLogic/Tft/CtrlTFTDisplayList.h>
#include <QXMQVLogic/tests/Snapshots/SnapshotsFixture.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Testing {

using namespace Qxm_ctrls;
using Qvlogic_ns::TEditControllerTFTDisplayList;

// Runs the display list controller against a device with two web-enabled units, the fixture's
// display and an added web view, which become rows 0 and 1. Tests build the controller through
// MakeList, which shows it the device as the project tree's node, then read its rows as text and
// select them by index. Selecting can change the project, so results are checked in the device's
// web configuration and on the undo stack as well as in the rows.
class TFTDisplayListTest : public SnapshotsFixture
{
protected:
    /// The fixture's database lists the web view card and the eight-column display.
    static constexpr std::uint32_t WebViewPart = 43;

    TFTDisplayListTest()
        : WebView(&AddUnit(WebViewPart))
    {
        // The history is emptied so that whatever the setup recorded does not count in the undo
        // step numbers the tests expect.
        if (Bo_ns::IUndoManager* undo = Project->GetUndoManager())
            undo->ClearHistory();
    }

    Bo_ns::IBlockObject* DeviceBlock() { return Device->AsQVO()->AsBO(); }
    Qvd_ns::IWebConfig& Web() { return *dynamic_cast<Qvd_ns::IWebConfig*>(Device->GetWebConfig()); }
    std::unique_ptr<TFillCounting<TEditControllerTFTDisplayList>> MakeList()
    {
        // The navigator shows the device just while the context is fetched; Make then puts the
        // former node back.
        return Make<TEditControllerTFTDisplayList>(DeviceBlock());
    }
    static std::string Name(Qvd_ns::TIOUnit& unit)
    {
        return Platform::UStringToUtf8(unit.AsEditObject()->GetLabel());
    }

    Qvd_ns::TIOUnit* WebView = nullptr;
};

TEST_F(TFTDisplayListTest, TheWebEnabledDisplaysAreListedInUnitOrder)
{
    auto list = MakeList();
    EXPECT_EQ(list->GetControllerTypeID(), 0x01120083u);
    EXPECT_EQ(list->GetElementTypeName(), u"TFT Display List");
    EXPECT_EQ(list->GetListData().WebConfig, &Web());
    EXPECT_EQ(list->GetListData().Count(), 2u);
    // The host is on the device too, but its part is not a web-enabled display.
    ASSERT_EQ(Rows(*list), 2);
    EXPECT_EQ(Text(*list, 0, 0), Name(*Display) + " Display");
    EXPECT_EQ(Text(*list, 1, 0), Name(*WebView) + " Display");
    // Columns 1 to 5 come from web settings, and neither unit has any yet.
    for (std::int32_t column = 1; column <= 5; ++column)
        EXPECT_EQ(Text(*list, 0, column), "") << "a bare unit, column " << column;
    Bo_ns::IBlockObject* object = DeviceBlock();
    // The argument is passed by reference and may be replaced, so the pointer is compared
    // afterwards: the device maps to itself.
    EXPECT_TRUE(list->MapToListedObject(object));
    EXPECT_EQ(object, DeviceBlock());
    std::int32_t index = 0;
    EXPECT_EQ(list->GetElementText(Device->AsQVO()->AsEditObject(), 0, index), u"")
        << "neither settings nor a unit";
}

TEST_F(TFTDisplayListTest, SelectingABareUnitGivesItWebSettingsInOneStep)
{
    auto list = MakeList();
    ASSERT_EQ(Web().GetWebUnitConfigs().Size(), 0u);
    // Row 1 is the web view. Selecting it is what creates the settings; no action is performed.
    SelectOnly(*list, {1});
    ASSERT_EQ(Web().GetWebUnitConfigs().Size(), 1u);
    auto* config = dynamic_cast<Qvd_ns::IWebUnitConfig*>(Web().GetWebUnitConfigs().GetByIndex(0));
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->GetIOUnit(), static_cast<Qvd_ns::IIOUnit*>(WebView));
    // The row's object changes from the unit to its new settings, and the selection has to follow
    // to the same object.
    EXPECT_EQ(list->GetFirstSelected(), config->AsQVO()->AsEditObject());
    EXPECT_EQ(list->GetElementObject(nullptr, 1), config->AsQVO()->AsEditObject());
    EXPECT_EQ(UndoStepCount(), 1u);
    EXPECT_EQ(LastUndoText(), "Add Web Unit");
    // The row now shows the settings, the caption taken from the unit.
    EXPECT_EQ(Text(*list, 1, 0), Name(*WebView) + " Display");
    // Without a caption of its own, the new configuration shows the part description of the unit.
    EXPECT_EQ(Text(*list, 1, 2), Platform::UStringToUtf8(WebView->GetPartDescription()));
    EXPECT_NE(Text(*list, 1, 1), "");
    // Selected again, the unit keeps its one configuration.
    SelectOnly(*list, {0});
    // Row 0 was still bare, so it brought the second configuration and the second undo step.
    // Returning to row 1 adds neither, and both counts stay at 2.
    SelectOnly(*list, {1});
    EXPECT_EQ(Web().GetWebUnitConfigs().Size(), 2u) << "the display got its own";
    EXPECT_EQ(UndoStepCount(), 2u);
}

TEST_F(TFTDisplayListTest, AUnitWithWebSettingsIsListedAsThem)
{
    // The settings exist before the controller is made, so the first fill has to find them without
    // any selection.
    Qvd_ns::IWebUnitConfig* config = Web().AddWebUnit(Display->GetID());
    ASSERT_NE(config, nullptr);
    auto* properties = dynamic_cast<Bo_ns::IQXMPropertyManager*>(config->AsQVO());
    (void)properties->SetPropValue(u"Caption", Platform::UString(u"Stage"));
    auto list = MakeList();
    EXPECT_EQ(list->GetElementObject(nullptr, 0), config->AsQVO()->AsEditObject());
    // The stored caption shows up in column 2 and leaves the unit's label in column 0 alone.
    EXPECT_EQ(Text(*list, 0, 0), Name(*Display) + " Display");
    EXPECT_EQ(Text(*list, 0, 2), "Stage");
}

TEST_F(TFTDisplayListTest, SeveralRowsMayBeSelected)
{
    auto list = MakeList();
    // The frame's property editors are a slave that edits what is selected.
    TCallLog log;
    TRecordingSlave editors("editors", log);
    editors.Reasons = surSelection;
    // The slave is declared after the list and so destroyed before it, which is why it is unlinked
    // again at the end of the test.
    ASSERT_TRUE(list->AddSlave(&editors));
    EXPECT_TRUE(Enabled(*list, ecaMultiSelect));
    SelectOnly(*list, {0, 1});
    EXPECT_EQ(list->GetSelectedCount(), 2u);
    // Both rows were bare, so selecting two of them creates two configurations.
    EXPECT_EQ(Web().GetWebUnitConfigs().Size(), 2u);
    EXPECT_FALSE(editors.Heard.empty());
    (void)list->RemoveSlave(&editors);
}

TEST_F(TFTDisplayListTest, AnExcludedUnitIsNotListed)
{
    auto unit = std::make_unique<TTestUnit>(&Device->GetIOUnits());
    unit->PartType = 911;
    unit->Excluded = {2};
    // release() below empties the smart pointer, so a plain pointer is kept to change the unit
    // once it is in the device.
    TTestUnit* excluded = unit.get();
    ASSERT_NE(Device->GetIOUnits().InsertElem(Bo_ns::END, unit.release(), true), nullptr);
    auto list = MakeList();
    EXPECT_EQ(Rows(*list), 2);
    excluded->Excluded.clear();
    // The exclusion is evaluated when the list is filled. Clearing it takes effect with this
    // refill, and the rows go from 2 to 3.
    list->UpdateObjectsList();
    EXPECT_EQ(Rows(*list), 3);
}

TEST_F(TFTDisplayListTest, WithoutADeviceTheListStaysEmpty)
{
    auto list = Make<TEditControllerTFTDisplayList>(Display->AsBO());
    EXPECT_EQ(list->GetListData().WebConfig, nullptr);
    EXPECT_EQ(list->GetListData().Count(), 0u);
    EXPECT_EQ(Rows(*list), 0);
}

TEST_F(TFTDisplayListTest, TheContextIsTheDeviceTheProjectTreeShows)
{
    // Built directly and not through MakeList, so that no context is set before the first
    // question.
    TEditControllerTFTDisplayList list(&Owner, &Init);
    Bo_ns::IBlockObject* context = nullptr;
    App.FakeNavigator.Node = Display->AsBO();
    // The tree shows a unit, and the answer is the device it belongs to.
    EXPECT_TRUE(list.GetContextFromECSelect(nullptr, context));
    EXPECT_EQ(context, DeviceBlock());
    list.SetEditMode(TQXMControllerMode::cmEdit);
    list.SetContext(DeviceBlock(), true, nullptr);
    EXPECT_FALSE(list.GetContextFromECSelect(nullptr, context)) << "the present context";
    // With no node shown, the call returns false and leaves the caller's pointer as it was, still
    // the device.
    App.FakeNavigator.Node = nullptr;
    EXPECT_FALSE(list.GetContextFromECSelect(nullptr, context)) << "no answer keeps it";
    EXPECT_EQ(context, DeviceBlock());
}

}  // namespace Testing
