// The fixed table of the project's global potentiometers: a row becomes a pot when it is
// selected and goes again when it is left untouched, the source pot arrives by a drop, a
// double click asks the pot source picker, and the destructor lets the picker go.

#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Components/QXMObjectEditor/Core/TestSupport/RecordingECContainer.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/EditObject.h>
#include <QXMQVData/Ids/PotID.h>
#include <QXMQVData/Manager/QV5AppMessages.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Project/QVProject.h>
#include <QXMQVData/ProjectData/GlobalData.h>
#include <QXMQVData/ProjectData/GlobalPot.h>
#include <QXMQVLogic/Console/CtrlGlobalPot.h>
#include <QXMQVLogic/Factory/QVCtrlFactory.h>
#include <QXMQVLogic/QVControls/PickerTarget.h>
#include <QXMQVLogic/TestSupport/ControllerFixture.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

namespace Testing {

using Qvlogic_ns::TEditControllerGlobalPot;
using namespace Qxm_ctrls;

class GlobalPotTest : public TControllerFixture
{
protected:
    std::unique_ptr<TEditControllerGlobalPot> MakeTable()
    {
        auto controller = std::make_unique<TEditControllerGlobalPot>(&Owner, nullptr);
        controller->SetEditMode(TQXMControllerMode::cmEdit);
        controller->UpdateContext(nullptr);
        return controller;
    }
    Qvd_ns::IGlobalData& Global() { return *Project->GetGlobalData(); }
    Bo_ns::IBlockObject* Real(std::uint32_t id) { return Global().GetGlobalPots()->GetByID(id); }
    static std::string Text(TEditControllerGlobalPot& table, std::int32_t row, std::int32_t column)
    {
        std::int32_t index = 0;
        return Platform::UStringToUtf8(
            table.GetElementText(table.GetElementObject(nullptr, row), column, index));
    }
    static bool ShowsPlaceholder(TEditControllerGlobalPot& table, std::int32_t row)
    {
        auto* shown = dynamic_cast<Bo_ns::IBlockObject*>(table.GetElementObject(nullptr, row));
        return shown
               && shown == table.GetPlaceholders()->GetByID(static_cast<std::uint32_t>(row) + 1);
    }
    /// A copy of the value of another global pot, as the picker hands it over.
    Qvd_ns::TPotID PotOfGlobal(std::uint32_t id)
    {
        auto* pot = dynamic_cast<Qvd_ns::IEncoder*>(Global().AddGlobalPot(id));
        EXPECT_NE(pot, nullptr);
        return pot->GetPotProvider()->GetPotID();
    }

    static void SelectOnly(TEditControllerGlobalPot& table, std::int32_t row)
    {
        (void)table.ClearSelection(true);
        ASSERT_TRUE(table.SelectIndex(row));
    }

    TRecordingECContainer Owner{"ECC-GlobalPot"};
};

TEST_F(GlobalPotTest, TheTableHasOneRowPerGlobalPotNumberWithoutMakingPots)
{
    auto table = MakeTable();
    EXPECT_EQ(table->GetElementCount(nullptr, false, true), 20);
    EXPECT_EQ(Global().GetGlobalPots()->Size(), 0u);
    EXPECT_EQ(Text(*table, 0, 0), "1");
    EXPECT_EQ(Text(*table, 19, 0), "20");
    EXPECT_EQ(Text(*table, 4, 2), "");
    EXPECT_TRUE(ShowsPlaceholder(*table, 4));
    EXPECT_EQ(table->GetSelectedCount(), 0u);
    EXPECT_EQ(table->GetCaption(), u"Global Potentiometer");
    EXPECT_EQ(table->GetElementTypeName(), u"Global Pot.");
    EXPECT_EQ(table->GetControllerTypeID(), 0x0112003Bu);
    EXPECT_EQ(table->FindGlobalPot(0), nullptr);
    EXPECT_EQ(table->FindGlobalPot(21), nullptr);
    EXPECT_EQ(table->GetPlaceholders()->GetByIndex(0)->GetID(), 1u);

    Qvlogic_ns::TQVCtrlFactory factory;
    IQXMEditController* made =
        factory.CreateController(nullptr, Qvlogic_ns::ECID_EditControllerGlobalPot, nullptr);
    EXPECT_NE(dynamic_cast<TEditControllerGlobalPot*>(made), nullptr);
    EXPECT_TRUE(factory.DestroyController(nullptr, made));
}

TEST_F(GlobalPotTest, SelectingARowMakesItsPotAndMovingOnDeletesItAgain)
{
    auto table = MakeTable();
    ASSERT_TRUE(table->SelectIndex(4));
    ASSERT_NE(Real(5), nullptr);
    EXPECT_EQ(dynamic_cast<Bo_ns::IBlockObject*>(table->GetFirstSelected()), Real(5));
    EXPECT_FALSE(ShowsPlaceholder(*table, 4));

    SelectOnly(*table, 5);
    EXPECT_EQ(Real(5), nullptr) << "an untouched pot goes when the selection moves on";
    EXPECT_TRUE(ShowsPlaceholder(*table, 4));
    ASSERT_NE(Real(6), nullptr);

    // A labelled pot stays.
    ASSERT_TRUE(dynamic_cast<Bo_ns::IQXMEditObject*>(Real(6))->SetLabel(u"Master"));
    SelectOnly(*table, 7);
    EXPECT_NE(Real(6), nullptr);
    EXPECT_EQ(Text(*table, 5, 1), "Master");

    // Switching the editor off removes the untouched selected pot.
    ASSERT_NE(Real(8), nullptr);
    table->SetEditMode(TQXMControllerMode::cmOff);
    EXPECT_EQ(Real(8), nullptr);
    EXPECT_NE(Real(6), nullptr);
}

TEST_F(GlobalPotTest, ADropSetsTheSourcePotOfTheHitRowInOneStep)
{
    Qvd_ns::TPotID dragged = PotOfGlobal(12);
    auto table = MakeTable();
    Bo_ns::IQXMEditObject* placeholder = table->GetElementObject(nullptr, 2);
    ASSERT_TRUE(ShowsPlaceholder(*table, 2));

    TQXMEditCtrlDragObject drop({}, table.get());
    drop.AddSrcObject(dragged.AsEditObject());
    drop.AddHitObject(placeholder, 2);
    (void)table->DoDragOver(&drop);
    EXPECT_TRUE(drop.GetAccept());

    TQXMEditCtrlDragObject two({}, table.get());
    two.AddSrcObject(dragged.AsEditObject());
    two.AddSrcObject(dragged.AsEditObject());
    two.AddHitObject(placeholder, 2);
    (void)table->DoDragOver(&two);
    EXPECT_FALSE(two.GetAccept()) << "two pot ids are refused";
    TQXMEditCtrlDragObject twoTargets({}, table.get());
    twoTargets.AddSrcObject(dragged.AsEditObject());
    twoTargets.AddHitObject(placeholder, 2);
    twoTargets.AddHitObject(table->GetElementObject(nullptr, 3), 3);
    (void)table->DoDragOver(&twoTargets);
    EXPECT_FALSE(twoTargets.GetAccept()) << "two targets are refused";

    table->DoDragDrop(&drop);
    ASSERT_NE(Real(3), nullptr) << "the placeholder became the real pot";
    Qvd_ns::IPotID* source =
        TEditControllerGlobalPot::SourcePotOf(dynamic_cast<Bo_ns::IQXMEditObject*>(Real(3)));
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->GetValue(), dragged.GetValue());
    EXPECT_EQ(LastUndoText().rfind("Set ", 0), 0u) << LastUndoText();
    EXPECT_NE(Text(*table, 2, 2), "");
    SelectOnly(*table, 0);
    EXPECT_NE(Real(3), nullptr) << "a pot with a source stays";
}

TEST_F(GlobalPotTest, ADoubleClickMakesThePotAndAsksThePickerForItsSourcePot)
{
    auto table = MakeTable();
    ASSERT_TRUE(table->SelectIndex(1));
    table->DoDblClick(1, 0);
    ASSERT_NE(Real(2), nullptr);
    const auto asked = App.ReceivedOf(Qvd_ns::QXM_WM_QV5APP_POT_SOURCES_SHOW);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].LParam,
              reinterpret_cast<Platform::LPARAM>(TEditControllerGlobalPot::SourcePotOf(
                  dynamic_cast<Bo_ns::IQXMEditObject*>(Real(2)))));
    auto* params = reinterpret_cast<TQXMEditCtrlDragObject*>(asked[0].WParam);
    ASSERT_NE(params, nullptr);

    table.reset();
    const auto released = App.ReceivedOf(Qvd_ns::QXM_WM_QV5APP_REFRESH_PICKER);
    ASSERT_EQ(released.size(), 1u);
    EXPECT_EQ(released[0].LParam, 3);
}

TEST_F(GlobalPotTest, WithoutARealPotThePickerIsNotAsked)
{
    auto table = MakeTable();
    EXPECT_FALSE(table->PerformAction(TEditControllerGlobalPot::SelectSourceAction, nullptr));
    EXPECT_TRUE(App.ReceivedOf(Qvd_ns::QXM_WM_QV5APP_POT_SOURCES_SHOW).empty());
}

}  // namespace Testing
