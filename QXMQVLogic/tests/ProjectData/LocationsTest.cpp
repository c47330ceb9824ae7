// The location list and the two unit lists under it: which units stand where, the 200
// locations, and the moves between the lists.

#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Ids/ItemIDRefBase.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Io/LocationName.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Project/QVProject.h>
#include <QXMQVLogic/ProjectData/EditControllerLocation.h>
#include <QXMQVLogic/ProjectData/EditControllerUnitsLocated.h>
#include <QXMQVLogic/ProjectData/EditControllerUnitsUnlocated.h>
#include <QXMQVLogic/tests/Snapshots/SnapshotsFixture.h>

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace Testing {

using namespace Qxm_ctrls;
using Qvlogic_ns::TEditControllerLocation;
using Qvlogic_ns::TEditControllerUnitsLocated;
using Qvlogic_ns::TEditControllerUnitsUnlocated;
using TLabels = std::set<std::string>;
using TUnitsList = Qvlogic_ns::TEditControllerUnitsLocBase;

// Builds two locations, two devices with units, and three controllers. The location list gets its
// vector from a resolver, and both unit lists take the location list as their selector, so a test
// selects a location there and then reads what the unit lists show. Units start without a
// location; tests place them by writing their reference or by running a list's own action.
class LocationsTest : public SnapshotsFixture
{
protected:
    LocationsTest()
    {
        Locations = Project->GetLocationNames();
        Hall = &AddLocation(u"Hall");
        Studio = &AddLocation(u"Studio");
        (void)Host->AsQVO()->AsEditObject()->SetLabel(u"Host");
        (void)Display->AsQVO()->AsEditObject()->SetLabel(u"Display");
        // The card is the counterexample: its part allows no location, so neither unit list may
        // show it, even when its reference is set.
        Card = &AddUnit(LevelsPart);
        (void)Card->AsQVO()->AsEditObject()->SetLabel(u"Card");
        // A second device with a unit of its own lets the tests see a whole device row appear or
        // vanish independently of the first device.
        Other = &AddDevice();
        OtherHost = &AddUnit(HostPart, Other);
        (void)OtherHost->AsQVO()->AsEditObject()->SetLabel(u"Other host");

        LocationList = std::make_unique<TEditControllerLocation>(&Owner, &Init);
        // The resolver must be installed before UpdateContext() below, because it is what hands
        // the location vector to the controller through the context parameter.
        LocationList->SetOnResolveContext(
            [this](IQXMEditController*, IQXMEditController*, Bo_ns::IBlockObject*& context) {
                context = Locations->GetBlockObject();
                return true;
            });
        LocationList->SetEditMode(TQXMControllerMode::cmEdit);
        LocationList->UpdateContext(nullptr);
        Located = std::make_unique<TEditControllerUnitsLocated>(&Owner, &Init);
        Unlocated = std::make_unique<TEditControllerUnitsUnlocated>(&Owner, &Init);
        for (TUnitsList* units :
             {static_cast<TUnitsList*>(Located.get()), static_cast<TUnitsList*>(Unlocated.get())}) {
            units->SetEditMode(TQXMControllerMode::cmEdit);
            // Links the unit list to the location list, which therefore has to exist already. From
            // here on the selected location decides what the unit list shows.
            units->SetECSelect(LocationList.get());
        }
    }

    Qvd_ns::TLocationName& AddLocation(const char16_t* label)
    {
        // A pointer cast gives null on a mismatch, and the helper then throws. A fatal ASSERT
        // cannot be used here, as it returns without a value and this function must return a
        // reference.
        auto* location = dynamic_cast<Qvd_ns::TLocationName*>(Locations->Insert(Bo_ns::END));
        if (!location)
            throw std::runtime_error("no location");
        (void)location->SetLabel(label);
        return *location;
    }
    static Bo_ns::IItemIDRefBase& LocationOf(Qvd_ns::IIOUnit& unit)
    {
        // A unit keeps its location in a reference object behind the "LocationID" property.
        // Reading GetID() on it shows where the unit stands, and SetID() moves the unit without
        // involving any controller.
        auto* reference =
            unit.AsQVO()->AsPropertyManager()->GetPropValue<Bo_ns::IItemIDRefBase>(u"LocationID");
        if (!reference)
            throw std::runtime_error("no location reference");
        return *reference;
    }
    static void Place(Qvd_ns::IIOUnit& unit, Qvd_ns::TLocationName& location)
    {
        // A failed ASSERT leaves only this helper; the calling test continues.
        ASSERT_TRUE(LocationOf(unit).SetID(location.GetID(), true));
    }
    void SelectLocation(Qvd_ns::TLocationName* location)
    {
        (void)LocationList->ClearSelection(true);
        // Null means no location: the selection has been cleared and nothing is selected in its
        // place.
        if (location) {
            // Starting at -1 makes a failed search visible, since the index then stays negative
            // and the check below fails.
            std::int32_t index = -1;
            (void)LocationList->FindObjectIndex(location, &index, nullptr);
            ASSERT_GE(index, 0);
            ASSERT_TRUE(LocationList->SelectIndex(index));
        }
    }
    /// The labels of the list's visible rows: devices and their units.
    static TLabels Shown(TUnitsList& units)
    {
        // A set drops row order and merges equal labels. That is why the units get distinct
        // labels, and why a test that cares about order reads rows by index.
        TLabels labels;
        std::int32_t index = 0;
        // Element indices run through the whole tree, each device before its units.
        for (std::int32_t row = 0; row < units.GetElementCount(nullptr, true, true); ++row) {
            Bo_ns::IQXMEditObject* object = units.GetElementObject(nullptr, row);
            // The count covers hidden elements too, so each one is tested for visibility before
            // its label is taken.
            if (object && units.IsElementVisible(object))
                labels.insert(Platform::UStringToUtf8(units.GetElementText(object, 0, index)));
        }
        return labels;
    }
    static void SelectUnits(TUnitsList& units, std::initializer_list<Qvd_ns::IIOUnit*> selected)
    {
        (void)units.ClearSelection(true);
        for (Qvd_ns::IIOUnit* unit : selected) {
            std::int32_t index = -1;
            (void)units.FindObjectIndex(unit->AsQVO()->AsEditObject(), &index, nullptr);
            ASSERT_GE(index, 0);
            ASSERT_TRUE(units.SelectIndex(index));
        }
        // Confirms that the selections added up. If selecting a row replaced the previous one,
        // three requested units would leave a count of 1.
        ASSERT_EQ(units.GetSelectedCount(), selected.size());
    }
    std::string DeviceLabel()
    {
        return Platform::UStringToUtf8(Device->AsQVO()->AsEditObject()->GetLabel());
    }
    std::string OtherLabel()
    {
        return Platform::UStringToUtf8(Other->AsQVO()->AsEditObject()->GetLabel());
    }

    Bo_ns::IBOBaseVector* Locations = nullptr;
    Qvd_ns::TLocationName* Hall = nullptr;
    Qvd_ns::TLocationName* Studio = nullptr;
    Qvd_ns::TIOUnit* Card = nullptr;
    Qvd_ns::IBaseDevice* Other = nullptr;
    Qvd_ns::TIOUnit* OtherHost = nullptr;
    // Members are destroyed in reverse order, so the location list outlives the two unit lists
    // that were given its raw pointer. Keep it declared before them.
    std::unique_ptr<TEditControllerLocation> LocationList;
    std::unique_ptr<TEditControllerUnitsLocated> Located;
    std::unique_ptr<TEditControllerUnitsUnlocated> Unlocated;
};

TEST_F(LocationsTest, TheLocationListNumbersAndNamesTheLocations)
{
    EXPECT_EQ(LocationList->GetCaption(), u"Location Manager");
    EXPECT_EQ(LocationList->GetElementTypeName(), u"Location");
    EXPECT_EQ(LocationList->GetControllerTypeID(), 0x01120071u);
    ASSERT_EQ(Rows(*LocationList), 2);
    // Column 0 counts from 1 while rows count from 0: row 0 shows "1" and row 1 shows "2".
    EXPECT_EQ(Text(*LocationList, 0, 0), "1");
    EXPECT_EQ(Text(*LocationList, 1, 0), "2");
    EXPECT_EQ(Text(*LocationList, 1, 1), "Studio");
    EXPECT_EQ(Text(*LocationList, 1, 2), "");
    for (TUnitsList* units :
         {static_cast<TUnitsList*>(Located.get()), static_cast<TUnitsList*>(Unlocated.get())}) {
        EXPECT_EQ(units->GetCaption(), u"Location Manager");
        EXPECT_EQ(units->GetElementTypeName(), u"Location");
        EXPECT_TRUE(units->CanExpandElement(nullptr));
    }
    EXPECT_EQ(Located->GetControllerTypeID(), 0x01120076u);
    EXPECT_EQ(Unlocated->GetControllerTypeID(), 0x01120077u);
}

TEST_F(LocationsTest, TheTwoHundredthLocationCanBeAddedAndThenAddIsOff)
{
    // Stops at 199, one below MaxLocations, so Add must still be enabled. The single action that
    // follows brings the list to 200 and must switch Add off.
    while (Locations->Size() < TEditControllerLocation::MaxLocations - 1)
        (void)AddLocation(u"L");
    LocationList->UpdateContext(nullptr);
    EXPECT_TRUE(Enabled(*LocationList, ecaAdd));
    ASSERT_TRUE(LocationList->PerformAction(ecaAdd, nullptr));
    EXPECT_EQ(Locations->Size(), 200u);
    EXPECT_EQ(Rows(*LocationList), 200);
    EXPECT_FALSE(Enabled(*LocationList, ecaAdd));
}

TEST_F(LocationsTest, LocationsAreReorderedByDragAndRemovedByTheDeleteKey)
{
    (void)LocationList->ClearSelection(true);
    EXPECT_FALSE(Enabled(*LocationList, ecaDelete));
    for (TQXMEditControllerAction action : {ecaDeleteKey, ecaViewDrag, ecaReorder})
        EXPECT_TRUE(Enabled(*LocationList, action)) << action;
    (void)AddLocation(u"Foyer");
    LocationList->UpdateContext(nullptr);
    SelectOnly(*LocationList, {0});
    EXPECT_TRUE(Enabled(*LocationList, ecaDelete));
    // The target is the row's final index: Hall, Studio, Foyer becomes Studio, Foyer, Hall. Row 0
    // is then Studio, which the remove action below takes out, leaving two.
    ASSERT_TRUE(LocationList->MoveSelectionTo(2, 0));
    EXPECT_EQ(Text(*LocationList, 2, 1), "Hall");
    // The view turns the Delete key into the remove action while the key's action is on.
    SelectOnly(*LocationList, {0});
    ASSERT_TRUE(LocationList->PerformAction(ecaDelete, nullptr));
    EXPECT_EQ(Locations->Size(), 2u);
}

TEST_F(LocationsTest, WithoutASelectedLocationBothUnitListsAreEmptyAndIdle)
{
    SelectLocation(nullptr);
    for (TUnitsList* units :
         {static_cast<TUnitsList*>(Located.get()), static_cast<TUnitsList*>(Unlocated.get())}) {
        EXPECT_EQ(units->GetLocationProvider(), nullptr);
        EXPECT_EQ(units->GetElementCount(nullptr, true, true), 0);
        // The list's own action depends on a selected location, while multi-select stays enabled
        // without one.
        TQXMEditControllerAction own = units->GetOwnAction();
        EXPECT_FALSE(units->IsActionEnabled(own, nullptr));
        TQXMEditControllerAction multi = ecaMultiSelect;
        EXPECT_TRUE(units->IsActionEnabled(multi, nullptr));
    }
}

TEST_F(LocationsTest, TheUnlocatedListShowsTheUnitsThatMayStandAtALocation)
{
    // No unit has been placed yet, so every unit that allows a location is on offer, and the
    // located list is completely empty, without even device rows.
    SelectLocation(Hall);
    ASSERT_NE(Unlocated->GetNoLocationProvider(), nullptr);
    EXPECT_EQ(Unlocated->GetProject(), Project.get());
    // The card's part allows no location.
    EXPECT_EQ(Shown(*Unlocated),
              (TLabels{DeviceLabel(), "Host", "Display", OtherLabel(), "Other host"}));
    EXPECT_EQ(Shown(*Located), TLabels{});
    // Below each device its units in the device's order.
    std::int32_t index = 0;
    // Element 0 is the device itself, so its units begin at index 1: Host, then Display. The label
    // set above cannot show this order.
    EXPECT_EQ(Unlocated->GetElementText(Unlocated->GetElementObject(nullptr, 1), 0, index),
              u"Host");
    EXPECT_EQ(Unlocated->GetElementText(Unlocated->GetElementObject(nullptr, 2), 0, index),
              u"Display");
}

TEST_F(LocationsTest, TheLocatedListHidesDevicesWhoseUnitsStandElsewhere)
{
    Place(*Host, *Hall);
    Place(*OtherHost, *Studio);
    // The card's reference now names Hall, yet the located list for Hall is expected to hold only
    // the device and Host. The reference alone does not make a unit appear.
    Place(*Card, *Hall);
    SelectLocation(Hall);
    EXPECT_EQ(Shown(*Located), (TLabels{DeviceLabel(), "Host"}));
    SelectLocation(Studio);
    EXPECT_EQ(Shown(*Located), (TLabels{OtherLabel(), "Other host"}));
    // Host stands at Hall, not at the selected Studio, and is still not offered: a unit counts as
    // unlocated only when it has no location at all. The other device has no such unit left, so
    // its row goes too.
    EXPECT_EQ(Shown(*Unlocated), (TLabels{DeviceLabel(), "Display"}));
}

TEST_F(LocationsTest, SelectedUnitsMoveToTheLocationAndBackInOneActionEach)
{
    SelectLocation(Studio);
    // The selection spans two devices, so one run of the action has to reach units under different
    // parents.
    SelectUnits(*Unlocated, {Host, Display, OtherHost});
    TQXMEditControllerAction assign = TEditControllerUnitsUnlocated::AssignAction;
    ASSERT_TRUE(Unlocated->IsActionEnabled(assign, nullptr));
    ASSERT_TRUE(Unlocated->RunOwnAction());
    for (Qvd_ns::IIOUnit* unit :
         {static_cast<Qvd_ns::IIOUnit*>(Host), static_cast<Qvd_ns::IIOUnit*>(Display),
          static_cast<Qvd_ns::IIOUnit*>(OtherHost)})
        EXPECT_EQ(LocationOf(*unit).GetID(), Studio->GetID());
    // No UpdateContext() is called after the action; both lists must already reflect the move.
    EXPECT_EQ(Shown(*Located),
              (TLabels{DeviceLabel(), "Host", "Display", OtherLabel(), "Other host"}));
    EXPECT_EQ(Shown(*Unlocated), TLabels{});

    SelectUnits(*Located, {Host, OtherHost});
    ASSERT_TRUE(Located->RunOwnAction());
    // ID 0 is the state of a unit without a location, so moving back clears the reference. Display
    // was not selected and stays at Studio.
    EXPECT_EQ(LocationOf(*Host).GetID(), 0u);
    EXPECT_EQ(Shown(*Located), (TLabels{DeviceLabel(), "Display"}));
    EXPECT_EQ(Shown(*Unlocated), (TLabels{DeviceLabel(), "Host", OtherLabel(), "Other host"}));
}

}  // namespace Testing
