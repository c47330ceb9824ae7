// The fixed table of the project's 500 global labels: a row becomes a label when it is
// selected and goes again when it is left empty, and the clear action empties labels and
// selects their rows again as new empty labels.

#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Components/QXMObjectEditor/Core/TestSupport/RecordingECContainer.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Ids/ItemIDProvidingIntf.h>
#include <QXMData/Ids/ItemIDRefBase.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Keys/PotControl.h>
#include <QXMQVData/Mixers/GlobalLabel.h>
#include <QXMQVData/Objects/ItemIDsInit.h>
#include <QXMQVData/Objects/QVObject.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVData/Project/QVProject.h>
#include <QXMQVData/ProjectData/GlobalData.h>
#include <QXMQVLogic/Console/CtrlGlobalLabel.h>
#include <QXMQVLogic/TestSupport/ControllerFixture.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Testing {

using Qvlogic_ns::TEditControllerGlobalLabel;
using namespace Qxm_ctrls;

class GlobalLabelTest : public TControllerFixture
{
protected:
    std::unique_ptr<TEditControllerGlobalLabel> MakeTable()
    {
        auto controller = std::make_unique<TEditControllerGlobalLabel>(&Owner, nullptr);
        controller->SetEditMode(TQXMControllerMode::cmEdit);
        controller->UpdateContext(nullptr);
        return controller;
    }
    Qvd_ns::IGlobalData& Global() { return *Project->GetGlobalData(); }
    Bo_ns::IBlockObject* Real(std::uint32_t id) { return Global().GetGlobalLabels()->GetByID(id); }
    static std::string
    Text(TEditControllerGlobalLabel& table, std::int32_t row, std::int32_t column)
    {
        std::int32_t index = 0;
        return Platform::UStringToUtf8(
            table.GetElementText(table.GetElementObject(nullptr, row), column, index));
    }
    static Bo_ns::IQXMPropertyManager& Properties(Bo_ns::IBlockObject* label)
    {
        return *dynamic_cast<Bo_ns::IQXMPropertyManager*>(label);
    }

    TRecordingECContainer Owner{"ECC-GlobalLabel"};
};

TEST_F(GlobalLabelTest, TheTableHas500RowsWithoutMakingLabels)
{
    const std::uint32_t existing = Global().GetGlobalLabels()->Size();
    auto table = MakeTable();
    EXPECT_EQ(table->GetElementCount(nullptr, false, true), 500);
    EXPECT_EQ(Global().GetGlobalLabels()->Size(), existing);
    EXPECT_EQ(Text(*table, 0, 0), "1");
    EXPECT_EQ(Text(*table, 499, 0), "500");
    EXPECT_EQ(Text(*table, 9, 1), "");
    EXPECT_EQ(Text(*table, 9, 4), "");
    EXPECT_EQ(table->GetCaption(), u"Global Labels");
    EXPECT_EQ(table->GetElementTypeName(), u"Global Label.");
    EXPECT_EQ(table->GetControllerTypeID(), 0x0112007Au);
    ASSERT_NE(table->GetPlaceholders(), nullptr);
    EXPECT_EQ(dynamic_cast<Bo_ns::IBlockObject*>(table->GetPlaceholders())->GetParent(),
              Global().AsQVO()->AsBO());
    for (TQXMEditControllerAction action :
         {ecaDelete, ecaMultiSelect, TEditControllerGlobalLabel::ClearAction}) {
        EXPECT_TRUE(table->IsActionEnabled(action, nullptr)) << action;
    }
}

TEST_F(GlobalLabelTest, SelectingARowMakesItsLabelAndLeavingItEmptyDeletesIt)
{
    auto table = MakeTable();
    ASSERT_TRUE(table->SelectIndex(9));
    ASSERT_NE(Real(10), nullptr);
    (void)table->ClearSelection(true);
    ASSERT_TRUE(table->SelectIndex(20));
    EXPECT_EQ(Real(10), nullptr);

    // A label with only a value survives.
    ASSERT_NE(Real(21), nullptr);
    ASSERT_GE(Properties(Real(21)).SetPropValue(u"Value", Platform::UString(u"Stage A")), 0);
    (void)table->ClearSelection(true);
    ASSERT_TRUE(table->SelectIndex(30));
    ASSERT_NE(Real(21), nullptr);
    EXPECT_EQ(Text(*table, 20, 2), "Stage A");
    table->SetEditMode(TQXMControllerMode::cmOff);
    EXPECT_EQ(Real(31), nullptr);
}

TEST_F(GlobalLabelTest, ClearingTwoFilledLabelsEmptiesThemAndSelectsBothRowsAgain)
{
    for (std::uint32_t id : {3u, 4u}) {
        auto* label = Global().AddGlobalLabel(id);
        ASSERT_NE(label, nullptr);
        auto& properties = Properties(label->AsQVO()->AsBO());
        ASSERT_GE(properties.SetPropValue(u"Name", Platform::UString(u"Cam")), 0);
        ASSERT_GE(properties.SetPropValue(u"Value", Platform::UString(u"1")), 0);
    }
    auto table = MakeTable();
    EXPECT_EQ(Text(*table, 2, 1), "Cam");
    ASSERT_TRUE(table->Select(table->GetElementObject(nullptr, 2), true));
    ASSERT_TRUE(table->Select(table->GetElementObject(nullptr, 3), true));
    ASSERT_EQ(table->GetSelectedCount(), 2u);

    TQXMEditCtrlDragObject* params =
        table->CreateActionParams(TEditControllerGlobalLabel::ClearAction, {}, true, true);
    ASSERT_NE(params, nullptr);
    ASSERT_TRUE(table->PerformAction(TEditControllerGlobalLabel::ClearAction, params));
    EXPECT_EQ(table->GetSelectedCount(), 2u) << "both rows are selected again";
    for (std::uint32_t id : {3u, 4u}) {
        Bo_ns::IBlockObject* label = Real(id);
        ASSERT_NE(label, nullptr) << "the re-selection made an empty label " << id;
        EXPECT_EQ(Properties(label).GetPropertyText(u"Name", nullptr, u""), u"");
        EXPECT_EQ(Properties(label).GetPropertyText(u"Value", nullptr, u""), u"");
    }
    (void)table->ClearSelection(true);
    EXPECT_EQ(Real(3), nullptr);
    EXPECT_EQ(Real(4), nullptr);
}

}  // namespace Testing

namespace Testing {

TEST_F(GlobalLabelTest, TheLabelInfosNameEveryObjectThatUsesTheLabel)
{
    Qvd_ns::IGlobalLabel* label = Global().AddGlobalLabel(7);
    ASSERT_NE(label, nullptr);
    ASSERT_GE(
        Properties(label->AsQVO()->AsBO()).SetPropValue(u"Name", Platform::UString(u"On Air")), 0);
    Bo_ns::IItemIDProvider* provider =
        dynamic_cast<Bo_ns::IItemIDProviding*>(label->AsQVO())->GetItemIDProvider();
    ASSERT_NE(provider, nullptr);
    // A label made outside a load takes its number when its ids are initialised.
    if (!provider->GetStateBits().test(Bo_ns::ipsActive))
        dynamic_cast<Qvd_ns::IItemIDsInit*>(label->AsQVO())->InitIDs();
    ASSERT_TRUE(provider->GetStateBits().test(Bo_ns::ipsActive));
    const std::uint32_t labelID = provider->GetIDValue();
    Bo_ns::IBOBaseVector* selectors = Device->GetAudio()->GetSelectors()->AsVector();
    std::vector<std::string> expected;
    for (int holder = 0; holder < 3; ++holder) {
        auto* selector = dynamic_cast<Qvd_ns::TQVObject*>(selectors->Insert(Bo_ns::END));
        ASSERT_NE(selector, nullptr);
        Bo_ns::IItemIDRefBase* reference = Qvd_ns::GetItemIDRefProperty(*selector, u"GLabelID");
        ASSERT_NE(reference, nullptr);
        ASSERT_TRUE(reference->SetID(labelID, true)) << labelID;
        expected.push_back(Platform::UStringToUtf8(selector->GetInfoText()));
    }
    std::sort(expected.begin(), expected.end());
    auto table = MakeTable();
    const std::string infos = Text(*table, 6, 4);
    EXPECT_EQ(infos, expected[0] + "; " + expected[1] + "; " + expected[2]);
    EXPECT_EQ(Text(*table, 7, 4), "") << "a placeholder has no infos";
}

}  // namespace Testing
