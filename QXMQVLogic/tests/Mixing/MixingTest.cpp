// The bus list of a mixer: the device's bus limits shared by its mixers, the buses each add
// action makes with its undo step, removal, the drags a selection allows and the fourth
// column.

#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Mixers/SumBus.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVData/Project/QVProject.h>
#include <QXMQVLogic/Mixing/Ctrlmixing.h>
#include <QXMQVLogic/tests/Snapshots/SnapshotsFixture.h>

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <stdexcept>
#include <string>

namespace Testing {

using Qvlogic_ns::TEditControllerMixing;
using namespace Qxm_ctrls;

namespace {

// Seven buses against ten bus objects: with these values a mixer runs into the bus limit first.
// Tests that need another limit to bite open a scope with their own text.
constexpr const char* MixingLimits = "[Default]\r\n"
                                     "MAX_BUS_OBJECTS=10\r\n"
                                     "MAX_BUSES=7\r\n"
                                     "MAX_CLEANFEEDS=2\r\n"
                                     "MAX_PFL_BUSES=2\r\n"
                                     "CLEANFEED_PROVIDERID_COUNT=200\r\n";
/// A new mixer's own buses: a PFL bus and two PGM buses.
constexpr std::int32_t DefaultBuses = 3;

/// A project whose objects find no undo manager.
class TMixingNoUndoProject : public Qvd_ns::TQVProject
{
public:
    using TQVProject::TQVProject;
    // Makes the controller find no undo manager, so a test can show that adding a bus does not
    // depend on one.
    Bo_ns::IUndoManager* GetUndoManager() override { return nullptr; }
};

/// The first mixer of a new device in the vector; throws when there is none.
Qvd_ns::IVirtualMixer& MixingMixerOfNewDevice(Bo_ns::IBOBaseVector& devices, std::uint32_t number)
{
    // The cast also gives null when the insert itself yields nothing, so one check covers both
    // cases.
    auto* device = dynamic_cast<Qvd_ns::IBaseDevice*>(devices.Insert(Bo_ns::END));
    if (!device)
        throw std::runtime_error("no device");
    (void)device->AsQVO()->AsBO()->SetID(number, 0);
    // A device that already has a mixer keeps it; one is added only when position 0 is empty.
    Qvd_ns::IVirtualMixer* mixer = device->GetVirtualMixer(0);
    if (!mixer)
        mixer = device->AddVirtualMixer();
    if (!mixer)
        throw std::runtime_error("no mixer");
    return *mixer;
}

}  // namespace

// Supplies the limits and a clean undo history. Each test builds its own controller on a mixer,
// and calls UpdateObjectsList where rows or counts must follow a change made behind the
// controller.
class MixingTest : public SnapshotsFixture
{
protected:
    MixingTest()
    {
        if (Bo_ns::IUndoManager* undo = Project->GetUndoManager())
            undo->ClearHistory();
    }

    std::unique_ptr<TFillCounting<TEditControllerMixing>> MakeBuses(Qvd_ns::IVirtualMixer& mixer)
    {
        return Make<TEditControllerMixing>(mixer.AsQVO()->AsBO());
    }
    /// Runs the add action as its button does.
    static bool Add(TEditControllerMixing& buses, TQXMEditControllerAction action)
    {
        // Calls DoOnAction directly without asking whether the action is enabled. A false result
        // at a limit therefore shows that the controller refuses the action itself, not just that
        // its button is off.
        TQXMEditCtrlDragObject params({}, &buses);
        params.SetActionID(action);
        bool handled = false;
        bool update = false;
        // Counts as added only if the call succeeds and also reports the action as handled.
        return buses.DoOnAction(action, &params, handled, update) && handled;
    }
    // Null when the row holds no sum bus. Several tests use the result unchecked, so their rows
    // must be within the list.
    static Qvd_ns::ISumBus* Bus(TEditControllerMixing& buses, std::int32_t row)
    {
        return dynamic_cast<Qvd_ns::ISumBus*>(buses.GetElementObject(nullptr, row));
    }
    static void SetProperty(Qvd_ns::ISumBus& bus, const char16_t* name, std::int32_t value)
    {
        Bo_ns::TQXMPropertyData data(value);
        // A result of -1 means the property was not set. The assertion leaves only this helper, so
        // the calling test runs on after a failure.
        ASSERT_NE(bus.AsQVO()->AsPropertyManager()->SetPropertyValue(name, data), -1)
            << Platform::UStringToUtf8(name);
    }

    /// Adds a clean feed, copies and pastes it; the buses the paste added.
    std::int32_t PasteACleanFeed(const char* feedLimit)
    {
        // The clean feed limit is left out of the common text and appended by the caller: it is
        // the one value that differs between the two paste tests.
        const TConstantsScope feeds((std::string("[Default]\r\nMAX_BUS_OBJECTS=10\r\n"
                                                 "MAX_BUSES=7\r\nMAX_PFL_BUSES=2\r\n"
                                                 "CLEANFEED_PROVIDERID_COUNT=200\r\n")
                                     + feedLimit + "\r\n")
                                        .c_str());
        auto buses = MakeBuses(*Mixer);
        // Negative results mark a step that failed before the paste, so they cannot be mistaken
        // for a number of added buses.
        if (!Add(*buses, TEditControllerMixing::AddCFAction))
            return -1;
        // Rows 0 to 2 are the mixer's own buses, so the clean feed just added is row 3.
        SelectOnly(*buses, {DefaultBuses});
        if (!buses->PerformAction(ecaCopy, nullptr) || !Enabled(*buses, ecaPaste))
            return -2;
        (void)buses->PerformAction(ecaPaste, nullptr);
        buses->UpdateObjectsList();
        // The three own buses and the copied feed make 4 rows. Five rows after the paste give 1,
        // four give 0.
        const std::int32_t added = Rows(*buses) - (DefaultBuses + 1);
        for (std::int32_t row = DefaultBuses; row < Rows(*buses); ++row)
            EXPECT_EQ(Bus(*buses, row)->GetBusType(), 3) << row;
        return added;
    }

    // Initialised after the base fixture and before this constructor's body, and in force for the
    // whole test. A scope opened inside a test puts other values in its place.
    const TConstantsScope Limits{MixingLimits};
};

TEST_F(MixingTest, LimitsAreReadAndTheMixersBusesCounted)
{
    auto buses = MakeBuses(*Mixer);
    ASSERT_EQ(buses->GetMixer(), Mixer);
    EXPECT_EQ(buses->GetMaxBuses(), 7u);
    EXPECT_EQ(buses->GetMaxBusObjects(), 10u);
    EXPECT_EQ(buses->GetMaxPFLBuses(), 2u);
    ASSERT_EQ(Rows(*buses), DefaultBuses);
    EXPECT_EQ(Text(*buses, 0, 1), "PFL");
    EXPECT_EQ(Text(*buses, 1, 1), "PGM");
    EXPECT_EQ(Text(*buses, 2, 0), "3");
    // One PFL and two PGM buses, each with its own number, so the count of buses equals the count
    // of objects here.
    EXPECT_EQ(buses->GetBusesInUse(), 3u);
    EXPECT_EQ(buses->GetBusObjectsInUse(), 3u);
    EXPECT_EQ(buses->GetPFLBusesInUse(), 1u);
    for (TQXMEditControllerAction action : {100, 101, 102})
        EXPECT_TRUE(Enabled(*buses, action)) << action;
    (void)buses->ClearSelection(true);
    for (TQXMEditControllerAction action : {ecaCopy, ecaCut, ecaDelete})
        EXPECT_FALSE(Enabled(*buses, action)) << "nothing selected " << action;
}

TEST_F(MixingTest, ReachingTheBusObjectLimitStopsSumBusesWithBusRoomLeft)
{
    // The object limit equals the mixer's three own buses, while the bus limit leaves four free.
    const TConstantsScope fewObjects("[Default]\r\nMAX_BUS_OBJECTS=3\r\nMAX_BUSES=7\r\n"
                                     "MAX_PFL_BUSES=2\r\n");
    auto buses = MakeBuses(*Mixer);
    // Makes sure there is bus room, so that the object limit alone can explain the refusals below.
    ASSERT_LT(buses->GetBusesInUse(), buses->GetMaxBuses());
    for (TQXMEditControllerAction action : {100, 101, 102})
        EXPECT_FALSE(Enabled(*buses, action)) << action;
    EXPECT_FALSE(Add(*buses, TEditControllerMixing::AddAUXAction));
    EXPECT_EQ(Rows(*buses), DefaultBuses);
}

TEST_F(MixingTest, PFLAddsAPFLBusInOneUndoStepThatRemovesIt)
{
    auto buses = MakeBuses(*Mixer);
    const std::uint32_t steps = UndoStepCount();
    ASSERT_TRUE(Add(*buses, TEditControllerMixing::AddPFLAction));
    ASSERT_EQ(Rows(*buses), DefaultBuses + 1);
    // Counts buses of type 2: the mixer's own PFL bus and the new one.
    std::int32_t pfl = 0;
    for (std::int32_t row = 0; row < Rows(*buses); ++row)
        pfl += Bus(*buses, row)->GetBusType() == 2 ? 1 : 0;
    EXPECT_EQ(pfl, 2);
    EXPECT_EQ(UndoStepCount(), steps + 1);
    EXPECT_EQ(LastUndoText(), "Add PFL bus");
    // The new PFL bus takes the bus number of the mixer's own: both are one bus.
    EXPECT_EQ(buses->GetPFLBusesInUse(), 1u);
    // Buses are counted by number and objects by row: the shared number keeps this at 3 while the
    // objects go up to 4.
    EXPECT_EQ(buses->GetBusesInUse(), 3u);
    EXPECT_EQ(buses->GetBusObjectsInUse(), 4u);
    Qvd_ns::ISumBus* added = nullptr;
    // Starts at row 1 to skip the mixer's own PFL bus in row 0.
    for (std::int32_t row = 1; row < Rows(*buses); ++row)
        if (Bus(*buses, row)->GetBusType() == 2)
            added = Bus(*buses, row);
    ASSERT_NE(added, nullptr);
    // A number of its own turns the new object into a separate bus, raising PFL buses from 1 to 2
    // and all buses from 3 to 4.
    SetProperty(*added, u"BusNumber", 1);
    buses->UpdateObjectsList();
    EXPECT_EQ(buses->GetPFLBusesInUse(), 2u);
    EXPECT_EQ(buses->GetBusesInUse(), 4u);
    // Two PFL buses reach MAX_PFL_BUSES=2. A PGM bus is still allowed, as 4 of 7 buses are in use.
    EXPECT_FALSE(Enabled(*buses, TEditControllerMixing::AddPFLAction)) << "two PFL buses at most";
    EXPECT_TRUE(Enabled(*buses, TEditControllerMixing::AddPGMAction));
    // One undo is enough to get back to three rows, although the bus number was changed after the
    // add.
    Undo();
    buses->UpdateObjectsList();
    EXPECT_EQ(Rows(*buses), DefaultBuses);
}

TEST_F(MixingTest, EachAddActionMakesItsKindWithItsUndoText)
{
    struct TCase
    {
        TQXMEditControllerAction Action;
        std::uint8_t Kind;
        const char* UndoText;
    };
    const TCase cases[] = {
        {TEditControllerMixing::AddPGMAction, 0, "Add PGM bus"},
        {TEditControllerMixing::AddAUXAction, 1, "Add Aux bus"},
        {TEditControllerMixing::AddPFLAction, 2, "Add PFL bus"},
    };
    for (const TCase& c : cases) {
        auto buses = MakeBuses(*Mixer);
        const std::int32_t before = Rows(*buses);
        // Starts at minus the number of buses of this kind and adds the number found afterwards.
        // For PGM that is -2 + 3 = 1, so exactly one bus of the kind was added.
        std::int32_t ofKind = 0;
        for (std::int32_t row = 0; row < before; ++row)
            ofKind -= Bus(*buses, row)->GetBusType() == c.Kind ? 1 : 0;
        ASSERT_TRUE(Add(*buses, c.Action)) << c.UndoText;
        ASSERT_EQ(Rows(*buses), before + 1) << c.UndoText;
        EXPECT_EQ(LastUndoText(), c.UndoText);
        // Runs one row further than the loop before the add, to take in the new bus; the row count
        // was asserted first.
        for (std::int32_t row = 0; row <= before; ++row)
            ofKind += Bus(*buses, row)->GetBusType() == c.Kind ? 1 : 0;
        EXPECT_EQ(ofKind, 1) << c.UndoText;
        // Takes the bus away so that the next case starts from the mixer's own three buses.
        Undo();
    }
}

TEST_F(MixingTest, MixersOfOneDeviceShareTheBusLimit)
{
    auto first = MakeBuses(*Mixer);
    Qvd_ns::IVirtualMixer& second = AddMixer();
    auto other = MakeBuses(second);
    const std::uint32_t inUse = other->GetBusesInUse();
    ASSERT_LT(inUse, 7u);
    // Fills the device up to its limit through the second mixer only; with 5 buses in use it would
    // add two.
    for (std::uint32_t count = inUse; count < 7; ++count)
        ASSERT_TRUE(Add(*other, TEditControllerMixing::AddAUXAction)) << count;
    // Both controllers must report the device's total of 7, including the first, whose mixer was
    // given none of the new buses.
    for (auto* buses : {first.get(), other.get()}) {
        buses->UpdateObjectsList();
        EXPECT_EQ(buses->GetBusesInUse(), 7u);
        for (TQXMEditControllerAction action : {100, 101, 102})
            EXPECT_FALSE(Enabled(*buses, action)) << action;
    }
    const std::int32_t rows = Rows(*first);
    // The first mixer has no new rows of its own, yet the device is full, so the add is refused.
    EXPECT_FALSE(Add(*first, TEditControllerMixing::AddPGMAction));
    EXPECT_EQ(Rows(*first), rows);
}

TEST_F(MixingTest, RemoveDeletesTheSelectedBus)
{
    auto buses = MakeBuses(*Mixer);
    SelectOnly(*buses, {1});
    ASSERT_TRUE(Enabled(*buses, ecaDelete));
    // Works on a copy of the selection, so that removing buses does not change the list being gone
    // through.
    Bo_ns::TObjectsList selected(*buses->GetSelectedList());
    EXPECT_TRUE(buses->RemoveObjects(selected, buses->GetElementTypeName()));
    buses->UpdateObjectsList();
    ASSERT_EQ(Rows(*buses), DefaultBuses - 1);
    EXPECT_EQ(buses->GetBusesInUse(), 2u);
}

TEST_F(MixingTest, AFamilyDevicesSumBusesMayBeDragged)
{
    // The device kind decides whether buses may be dragged at all; the test with the other maker's
    // device has kind 6.
    ASSERT_EQ(Device->DeviceKind(), 7);
    auto buses = MakeBuses(*Mixer);
    SelectOnly(*buses, {0});
    EXPECT_TRUE(Enabled(*buses, ecaReorder));
    EXPECT_TRUE(Enabled(*buses, ecaViewDrag));
    EXPECT_NE(buses->GetSortableContainer(0), nullptr);
    (void)buses->ClearSelection(true);
    // Even on a device that allows dragging, an empty selection leaves nothing to reorder.
    EXPECT_FALSE(Enabled(*buses, ecaReorder)) << "nothing to move";
}

TEST_F(MixingTest, FourthColumnFollowsItsMode)
{
    auto buses = MakeBuses(*Mixer);
    ASSERT_TRUE(Add(*buses, TEditControllerMixing::AddPGMAction));
    // Row 0 is the mixer's own PFL bus, not the PGM bus added above.
    Qvd_ns::ISumBus* bus = Bus(*buses, 0);
    ASSERT_NE(bus, nullptr);
    const std::string format = Platform::UStringToUtf8(
        bus->AsQVO()->AsPropertyManager()->GetPropertyText(u"BusFormat", nullptr, u""));
    // Before any mode is set, the column shows the text of the bus format.
    EXPECT_EQ(Text(*buses, 0, 3), format);
    EXPECT_EQ(Text(*buses, 0, 0), "1");
    SetProperty(*bus, u"Threshold", -20);
    SetProperty(*bus, u"Release", 5);
    buses->SetColumn3Mode(10);
    // Threshold and release already have values, so the blank column comes from the limiter being
    // off.
    SetProperty(*bus, u"LimiterOn", 0);
    EXPECT_EQ(Text(*buses, 0, 3), "");
    SetProperty(*bus, u"LimiterOn", 1);
    // The text is built from the two properties: threshold -20 and release 5.
    EXPECT_EQ(Text(*buses, 0, 3), "Thr: -20 dB int, Rel:5 dB/s");
    // A mode the column has no text for leaves it blank, even with the limiter on.
    buses->SetColumn3Mode(99);
    EXPECT_EQ(Text(*buses, 0, 3), "");
}

TEST_F(MixingTest, WithoutAMixerNothingIsAdded)
{
    // The context is the device, not a mixer. The controller then finds no mixer, shows no rows
    // and enables none of the four add actions.
    auto buses = Make<TEditControllerMixing>(Device->AsQVO()->AsBO());
    EXPECT_EQ(buses->GetMixer(), nullptr);
    for (TQXMEditControllerAction action : {100, 101, 102, 103})
        EXPECT_FALSE(Enabled(*buses, action)) << action;
    EXPECT_EQ(Rows(*buses), 0);
}

TEST_F(MixingTest, CleanFeedIsAddedInItsOwnUndoStepAndStopsTheDrag)
{
    auto buses = MakeBuses(*Mixer);
    ASSERT_TRUE(Enabled(*buses, TEditControllerMixing::AddCFAction));
    ASSERT_TRUE(Add(*buses, TEditControllerMixing::AddCFAction));
    ASSERT_EQ(Rows(*buses), DefaultBuses + 1);
    // Clean feeds follow the sum buses.
    EXPECT_EQ(Bus(*buses, DefaultBuses)->GetBusType(), 3);
    EXPECT_EQ(LastUndoText(), "Add N-1 bus");
    // A clean feed counts towards both limits, taking buses and objects from 3 to 4.
    EXPECT_EQ(buses->GetBusesInUse(), 4u);
    EXPECT_EQ(buses->GetBusObjectsInUse(), 4u);
    // One clean feed in the selection is enough to stop the drag; the sum bus in row 0 can be
    // dragged again once it is selected alone.
    SelectOnly(*buses, {0, DefaultBuses});
    EXPECT_FALSE(Enabled(*buses, ecaReorder));
    EXPECT_FALSE(Enabled(*buses, ecaViewDrag));
    SelectOnly(*buses, {0});
    EXPECT_TRUE(Enabled(*buses, ecaViewDrag));
}

TEST_F(MixingTest, CleanFeedFollowsTheMixersOwnCheck)
{
    // Only the clean feed limit is 0. PGM stays enabled, so neither the bus limit nor the object
    // limit can be what blocks the clean feed.
    const TConstantsScope noFeeds("[Default]\r\nMAX_BUS_OBJECTS=10\r\nMAX_BUSES=7\r\n"
                                  "MAX_PFL_BUSES=2\r\nMAX_CLEANFEEDS=0\r\n"
                                  "CLEANFEED_PROVIDERID_COUNT=200\r\n");
    auto buses = MakeBuses(*Mixer);
    EXPECT_TRUE(Enabled(*buses, TEditControllerMixing::AddPGMAction));
    EXPECT_FALSE(Enabled(*buses, TEditControllerMixing::AddCFAction));
    EXPECT_FALSE(Add(*buses, TEditControllerMixing::AddCFAction));
    EXPECT_EQ(Rows(*buses), DefaultBuses);
}

TEST_F(MixingTest, TheButtonsActionAddsItsBus)
{
    auto buses = MakeBuses(*Mixer);
    // Goes through PerformAction without a drag object, whereas Add builds one and calls
    // DoOnAction.
    ASSERT_TRUE(buses->PerformAction(TEditControllerMixing::AddAUXAction, nullptr));
    ASSERT_EQ(Rows(*buses), DefaultBuses + 1);
    EXPECT_EQ(LastUndoText(), "Add Aux bus");
}

TEST_F(MixingTest, APastedCleanFeedBecomesANewCleanFeedOfThisMixer)
{
    // The copied feed uses one of two places, which leaves room for exactly one pasted feed.
    EXPECT_EQ(PasteACleanFeed("MAX_CLEANFEEDS=2"), 1);
}

TEST_F(MixingTest, APastedCleanFeedIsSkippedWhenTheMixerTakesNoMore)
{
    // The copied feed already uses the only place. Paste itself is still enabled, or the helper
    // would return -2; the feed is left out during the paste.
    EXPECT_EQ(PasteACleanFeed("MAX_CLEANFEEDS=1"), 0);
}

TEST_F(MixingTest, AnotherMakersDevicesBusesAreNeverDragged)
{
    Qvd_ns::IVirtualMixer& mixer = MixingMixerOfNewDevice(*Project->GetThirdPartyDevices(), 70);
    // Confirms that the new device is of another kind than the fixture's, which is 7, since the
    // whole comparison rests on that.
    ASSERT_EQ(mixer.AsQVO()->GetDevice()->DeviceKind(), 6);
    auto familyBuses = MakeBuses(*Mixer);
    auto otherBuses = MakeBuses(mixer);
    ASSERT_EQ(otherBuses->GetMixer(), &mixer);
    // The same sum bus dragged onto either list: only the family device's takes the drag.
    TQXMEditCtrlDragObject params({}, familyBuses.get());
    // Row 1 of the family list is a PGM bus. The same parameters go to both lists, so only the
    // receiving device can make the answers differ.
    params.AddSrcObject(familyBuses->GetElementObject(nullptr, 1));
    TQXMEditControllerAction drag = ecaViewDrag;
    EXPECT_TRUE(familyBuses->IsActionEnabled(drag, &params));
    EXPECT_FALSE(otherBuses->IsActionEnabled(drag, &params));
    EXPECT_FALSE(Enabled(*otherBuses, ecaReorder));
}

TEST_F(MixingTest, WithoutAnUndoManagerTheBusIsStillAdded)
{
    // A fixed seed gives the project the same random numbers on every run.
    std::mt19937 random(3);
    TMixingNoUndoProject project(nullptr, 3, nullptr, random);
    Qvd_ns::IVirtualMixer& mixer = MixingMixerOfNewDevice(*project.GetNetDevices(), 1);
    auto buses = MakeBuses(mixer);
    // Without this check the test could pass on a project that does have an undo manager.
    ASSERT_EQ(buses->GetUndoManager(), nullptr);
    const std::int32_t before = Rows(*buses);
    // These are the steps of the fixture's own project. They must not grow either, as the buses
    // are added to a different project.
    const std::uint32_t steps = UndoStepCount();
    for (TQXMEditControllerAction action :
         {TEditControllerMixing::AddPFLAction, TEditControllerMixing::AddAUXAction}) {
        ASSERT_TRUE(Add(*buses, action)) << action;
    }
    // One PFL and one Aux bus were added, so two more rows than before.
    EXPECT_EQ(Rows(*buses), before + 2);
    EXPECT_EQ(UndoStepCount(), steps);
}

}  // namespace Testing
