#include "CliRunnerFixture.h"

#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Ids/ObjectIDSchema.h>
#include <QXMData/Ids/UID.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Devices/BaseDevice.h>
#include <QXMQVData/Ids/AudioIDProvider.h>
#include <QXMQVData/Logic/Logic.h>
#include <QXMQVData/Mixers/Selector.h>
#include <QXMQVData/Objects/QVObject.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>

namespace {

// The headless add on a family device made by add-device: it adds as the editor does.
class CliAddTest : public CliRunnerTest
{
protected:
    void NewFamilyDevice()
    {
        ASSERT_TRUE(Run({"new", {}}));
        ASSERT_TRUE(Run({"add-device", {"7"}})) << (Err.empty() ? "" : Err[0]);
    }

    Qvd_ns::TBaseDevice& Device()
    {
        auto* device = dynamic_cast<Qvd_ns::TBaseDevice*>(
            Manager->GetActiveProject()->GetNetDevices()->GetByIndex(0));
        if (!device)
            throw std::runtime_error("no device");
        return *device;
    }

    TLines Children(const std::string& uid)
    {
        EXPECT_TRUE(Run({"children", {uid}})) << uid;
        return Out;
    }

    std::string Error() const { return Err.empty() ? "" : Err[0]; }

    /// The lines of validate about lists whose elements share an id.
    TLines SharedIDLines()
    {
        (void)Run({"validate", {}});
        TLines shared;
        for (const std::string& line : Out)
            if (line.find(" elements hold the id ") != std::string::npos)
                shared.push_back(line);
        return shared;
    }
};

struct TAddCase
{
    const char* List;
    // The lines of the two elements, as add prints them.
    const char* First;
    const char* Second;
};

// Every list of the device, its audio system, its logic container and its first mixer, and
// the project-wide lists of numbered elements; not the units, which are added with their
// part type, nor the consoles, which are made only with a unit of the database. Each list numbers
// from the lowest id its scheme leaves free (from 1 where the label shows the id itself), after the
// elements a new device brings with it.
const TAddCase AddCases[] = {
    {"UID_2_13_64_19", "SnapshotChannel 1 UID_2_13_64_19_1 (MAP CH 1)",
     "SnapshotChannel 2 UID_2_13_64_19_2 (MAP CH 2)"},
    {"UID_2_13_64_21", "SnapshotChannelPos 2 UID_2_13_64_21_2 ( 3)",
     "SnapshotChannelPos 3 UID_2_13_64_21_3 ( 4)"},
    {"UID_2_13_64_22", "VIRTUALKEY 1 UID_2_13_64_22_1 ", "VIRTUALKEY 2 UID_2_13_64_22_2 "},
    {"UID_2_13_64_28", "FaderEncoder 0 UID_2_13_64_28_0 FaderEncoder0",
     "FaderEncoder 1 UID_2_13_64_28_1 FaderEncoder1"},
    {"UID_2_13_64_8_2", "SelList 1 UID_2_13_64_8_2_1 (RS 1)", "SelList 2 UID_2_13_64_8_2_2 (RS 2)"},
    {"UID_2_13_64_8_4", "InputPool 2 UID_2_13_64_8_4_2 (Pool 2)",
     "InputPool 3 UID_2_13_64_8_4_3 (Pool 3)"},
    {"UID_2_13_64_8_7", "Pot 0 UID_2_13_64_8_7_0 (Pot 1)", "Pot 5 UID_2_13_64_8_7_5 (Pot 6)"},
    {"UID_2_13_64_8_8", "Fader 0 UID_2_13_64_8_8_0 (Fader 1)",
     "Fader 1 UID_2_13_64_8_8_1 (Fader 2)"},
    {"UID_2_13_64_8_9", "FaderCh 1 UID_2_13_64_8_9_1 (CH 1)", "FaderCh 2 UID_2_13_64_8_9_2 (CH 2)"},
    // The mixer's PFL bus and its two PGM buses keep 0 to 2. The test's database gives the
    // buses no audio providers, which their labels say.
    {"UID_2_13_64_8_10", "PgmBus 3 UID_2_13_64_8_10_3 ((no provider) 4)",
     "PgmBus 4 UID_2_13_64_8_10_4 ((no provider) 5)"},
    {"UID_2_13_64_8_12", "CleanFeed 0 UID_2_13_64_8_12_0 ((no provider) 1)",
     "CleanFeed 1 UID_2_13_64_8_12_1 ((no provider) 2)"},
    {"UID_2_13_64_8_13", "OF 0 UID_2_13_64_8_13_0 (OF 1)", "OF 1 UID_2_13_64_8_13_1 (OF 2)"},
    {"UID_2_13_64_8_14", "SuperOutputFct 0 UID_2_13_64_8_14_0 (SOF 1)",
     "SuperOutputFct 1 UID_2_13_64_8_14_1 (SOF 2)"},
    {"UID_2_13_64_8_16", "SwitchInsert 0 UID_2_13_64_8_16_0 (SI 1)",
     "SwitchInsert 1 UID_2_13_64_8_16_1 (SI 2)"},
    {"UID_2_13_64_8_18", "OutputRouting 0 UID_2_13_64_8_18_0 (OUT 1)",
     "OutputRouting 1 UID_2_13_64_8_18_1 (OUT 2)"},
    {"UID_2_13_64_8_19", "FixedProc 0 UID_2_13_64_8_19_0 (FP 1)",
     "FixedProc 1 UID_2_13_64_8_19_1 (FP 2)"},
    {"UID_2_13_64_8_21", "Selector 1 UID_2_13_64_8_21_1 (Sel 1)",
     "Selector 2 UID_2_13_64_8_21_2 (Sel 2)"},
    {"UID_2_13_64_8_22", "SoftPot 5 UID_2_13_64_8_22_5 ( 5)", "SoftPot 6 UID_2_13_64_8_22_6 ( 6)"},
    {"UID_2_13_64_8_23", "Downmix 1 UID_2_13_64_8_23_1 (DMX 1)",
     "Downmix 2 UID_2_13_64_8_23_2 (DMX 2)"},
    {"UID_2_13_64_8_24", "AES67StreamConfig 0 UID_2_13_64_8_24_0 ( 1)",
     "AES67StreamConfig 1 UID_2_13_64_8_24_1 ( 2)"},
    {"UID_2_13_64_7_2", "LF 1 UID_2_13_64_7_2_1 (LF 1)", "LF 2 UID_2_13_64_7_2_2 (LF 2)"},
    {"UID_2_13_64_7_3", "LevelDetect 1 UID_2_13_64_7_3_1 (LV 1)",
     "LevelDetect 2 UID_2_13_64_7_3_2 (LV 2)"},
    {"UID_2_13_64_7_4", "LogicDelay 1 UID_2_13_64_7_4_1 (LD 1)",
     "LogicDelay 2 UID_2_13_64_7_4_2 (LD 2)"},
    {"UID_2_13_64_7_5", "Script 1 UID_2_13_64_7_5_1 (SC 1)", "Script 2 UID_2_13_64_7_5_2 (SC 2)"},
    {"UID_2_13_64_7_7", "SelectorLogic 1 UID_2_13_64_7_7_1 (SL  1)",
     "SelectorLogic 2 UID_2_13_64_7_7_2 (SL  2)"},
    {"UID_2_13_64_7_8", "ClockLogic 1 UID_2_13_64_7_8_1 (CL 1)",
     "ClockLogic 2 UID_2_13_64_7_8_2 (CL 2)"},
    {"UID_2_13_64_7_9", "PotControl 1 UID_2_13_64_7_9_1 (PC 1)",
     "PotControl 2 UID_2_13_64_7_9_2 (PC 2)"},
    {"UID_2_13_64_7_10", "ControlLink 1 UID_2_13_64_7_10_1 (CTL 1)",
     "ControlLink 2 UID_2_13_64_7_10_2 (CTL 2)"},
    {"UID_2_13_64_12_0_2", "Timer 0 UID_2_13_64_12_0_2_0 (Timer 1)",
     "Timer 1 UID_2_13_64_12_0_2_1 (Timer 2)"},
    {"UID_2_13_64_12_0_16", "SnapshotLogic 1 UID_2_13_64_12_0_16_1 (SLX 1)",
     "SnapshotLogic 2 UID_2_13_64_12_0_16_2 (SLX 2)"},
    {"UID_2_13_64_12_0_17", "PGMRules 1 UID_2_13_64_12_0_17_1 (PGM Rule 1)",
     "PGMRules 2 UID_2_13_64_12_0_17_2 (PGM Rule 2)"},
    {"UID_2_13_64_12_0_19", "COMBINEDLOGIC 0 UID_2_13_64_12_0_19_0 (CL 1)",
     "COMBINEDLOGIC 1 UID_2_13_64_12_0_19_1 (CL 2)"},
    // A new project of the test's database holds global logics 1 to 20.
    {"UID_2_2_2", "GlobalLogics 21 UID_2_2_2_21 (GL 21)", "GlobalLogics 22 UID_2_2_2_22 (GL 22)"},
    {"UID_2_2_7", "DeviceLink 0 UID_2_2_7_0 (DL 1)", "DeviceLink 1 UID_2_2_7_1 (DL 2)"},
    {"UID_2_2_12", "GlobalPot 1 UID_2_2_12_1 (GP 1)", "GlobalPot 2 UID_2_2_12_2 (GP 2)"},
    {"UID_2_2_17", "GlobalLabel 0 UID_2_2_17_0 (GlobalLabel 0)",
     "GlobalLabel 1 UID_2_2_17_1 (GlobalLabel 1)"},
};

// The UID of the element that an add line names: its third word.
std::string UIDOfLine(const std::string& line)
{
    const std::size_t first = line.find(' ');
    const std::size_t second = line.find(' ', first + 1);
    const std::size_t third = line.find(' ', second + 1);
    return line.substr(second + 1, third - second - 1);
}

TEST_F(CliAddTest, TwoAddsGiveTwoIdsAndTheDeleteOfTheSecondLeavesTheFirst)
{
    for (const TAddCase& test : AddCases) {
        SCOPED_TRACE(test.List);
        NewFamilyDevice();
        const TLines before = Children(test.List);
        ASSERT_TRUE(Run({"add", {test.List}})) << Error();
        EXPECT_EQ(Out, TLines{test.First});
        ASSERT_TRUE(Run({"add", {test.List}})) << Error();
        EXPECT_EQ(Out, TLines{test.Second});
        EXPECT_EQ(SharedIDLines(), TLines{});

        ASSERT_TRUE(Run({"delete", {UIDOfLine(test.Second)}})) << Error();
        TLines after = before;
        after.push_back(test.First);
        std::sort(after.begin(), after.end());
        TLines left = Children(test.List);
        std::sort(left.begin(), left.end());
        EXPECT_EQ(left, after);
    }
}

// A mixer's buses join the device's one bus list: after a bus was deleted alone, a new mixer's
// buses take the ids left free and never one that another bus holds.
TEST_F(CliAddTest, TheBusesOfANewMixerTakeFreeIDs)
{
    NewFamilyDevice();
    Bo_ns::TBOBaseVector& buses = *Device().GetAudio()->GetPgmBuses()->AsVector();
    ASSERT_EQ(buses.Size(), 3u);
    ASSERT_TRUE(Run({"delete", {"UID_2_13_64_8_10_1"}})) << Error();
    ASSERT_TRUE(Run({"add", {"UID_2_13_64_12"}})) << Error();
    ASSERT_EQ(buses.Size(), 5u);
    std::set<std::uint32_t> ids;
    for (std::uint32_t index = 0; index < buses.Size(); ++index)
        ids.insert(buses.GetByIndex(index)->GetID());
    EXPECT_EQ(ids, (std::set<std::uint32_t>{0, 1, 2, 3, 4}));
    EXPECT_EQ(SharedIDLines(), TLines{});
}

// A selector takes its number within 1 to 300 and its stereo pair of audio signals; a selector
// list and a global label take their numbers too.
TEST_F(CliAddTest, SelectorsTakeTheirNumbersAndSignals)
{
    NewFamilyDevice();
    Bo_ns::TBOBaseVector& selectors = *Device().GetAudio()->GetSelectors()->AsVector();
    ASSERT_TRUE(Run({"add", {"UID_2_13_64_8_21"}})) << Error();
    ASSERT_TRUE(Run({"add", {"UID_2_13_64_8_21"}})) << Error();
    ASSERT_EQ(selectors.Size(), 2u);
    std::set<std::uint32_t> signals;
    for (std::uint32_t index = 0; index < 2; ++index) {
        auto& selector = dynamic_cast<Qvd_ns::TSelector&>(*selectors.GetByIndex(index));
        EXPECT_EQ(selector.GetItemIDProvider()->GetIDValue(), index + 1);
        EXPECT_EQ(selector.GetID(), index + 1);
        ASSERT_EQ(selector.GetProviderCount(), 1u);
        Qvd_ns::IAudioIDProvider* pair = selector.GetProvider(0);
        ASSERT_NE(pair, nullptr);
        EXPECT_NE(pair->GetDataAddr(), 0u);
        signals.insert(pair->GetDataAddr());
    }
    EXPECT_EQ(signals.size(), 2u);

    // Numbers go on above the highest in use; deleted selectors give theirs back.
    ASSERT_TRUE(Run({"delete", {"UID_2_13_64_8_21_1"}})) << Error();
    ASSERT_TRUE(Run({"add", {"UID_2_13_64_8_21"}})) << Error();
    EXPECT_EQ(Out, TLines{"Selector 3 UID_2_13_64_8_21_3 (Sel 3)"});
    ASSERT_TRUE(Run({"delete", {"UID_2_13_64_8_21_2"}})) << Error();
    ASSERT_TRUE(Run({"delete", {"UID_2_13_64_8_21_3"}})) << Error();
    ASSERT_TRUE(Run({"add", {"UID_2_13_64_8_21"}})) << Error();
    EXPECT_EQ(Out, TLines{"Selector 1 UID_2_13_64_8_21_1 (Sel 1)"});
    ASSERT_EQ(selectors.Size(), 1u);
    auto& again = dynamic_cast<Qvd_ns::TSelector&>(*selectors.GetByIndex(0));
    EXPECT_EQ(again.GetItemIDProvider()->GetIDValue(), 1u);
    EXPECT_EQ(again.GetProviderCount(), 1u);
}

struct TLimitCase
{
    const char* List;
    const char* Message;
};

// Lists filled up to their named limit: the next add answers the list's message and adds
// nothing.
TEST_F(CliAddTest, AFullListAnswersItsLimitMessage)
{
    const TLimitCase cases[] = {
        {"UID_2_13_64_7_4", "Maximum of Logic Delays count reached."},
        {"UID_2_13_64_7_8", "Maximum of Clock logics count reached."},
        {"UID_2_13_64_7_3", "Maximum of Level Detects count reached."},
        {"UID_2_13_64_8_2",
         "The maximum number of selector sources has already been reached. Source was not "
         "added."},
        // A device keeps its snapshots and mute logics from the start; its mixers up to
        // their limit.
        {"UID_2_13_64_8_3", "Maximum of MuteLogic count reached: RESOURCE.MAX_MUTE_LOGICS is "},
        {"UID_2_13_64_18", "Maximum of MXSnap count reached: RESOURCE.MAX_MIXER_SNAPSHOTS is "},
        {"UID_2_13_64_12", "Maximum of VMixer count reached: RESOURCE.MAX_MIXERS is "},
        // The automix groups fill the range of their scheme.
        {"UID_2_13_64_12_0_26", "AMXGroup is full: every id from 0 to 2 is taken"},
    };
    for (const TLimitCase& test : cases) {
        SCOPED_TRACE(test.List);
        NewFamilyDevice();
        std::uint32_t added = 0;
        while (added < 1000 && Run({"add", {test.List}}))
            ++added;
        ASSERT_EQ(Err.size(), 1u);
        EXPECT_EQ(Err[0].rfind(std::string("add: ") + test.List + ": " + test.Message, 0), 0u)
            << Err[0];
        EXPECT_TRUE(Out.empty());
        // Nothing was added by the refused add: the list holds distinct ids.
        EXPECT_EQ(SharedIDLines(), TLines{});
    }
}

TEST_F(CliAddTest, TheLimitMessageComesAtTheDevicesLimit)
{
    NewFamilyDevice();
    auto& logic = dynamic_cast<Qvd_ns::TQVObject&>(*Device().GetLogic());
    const std::int32_t most = logic.GetConst(u"RESOURCE.MAX_LOGIC_DELAYS", nullptr, 0);
    ASSERT_GT(most, 0);
    for (std::int32_t count = 0; count < most; ++count)
        ASSERT_TRUE(Run({"add", {"UID_2_13_64_7_4"}})) << Error();
    EXPECT_FALSE(Run({"add", {"UID_2_13_64_7_4"}}));
    EXPECT_EQ(Err, TLines{"add: UID_2_13_64_7_4: Maximum of Logic Delays count reached."});
    EXPECT_EQ(Device().GetLogic()->GetLogicDelays()->Size(), static_cast<std::uint32_t>(most));
}

// Only the device with the id 218 stores other makers' units; any other refuses the add
// rather than lose the unit at the next save. No device adds a unit without its part type,
// which could not be read back.
TEST_F(CliAddTest, OtherMakersUnitsAreAddedOnlyWhereTheyAreStored)
{
    NewFamilyDevice();
    Bo_ns::TBOBaseVector& units = *Device().GetThirdPartyUnits().AsVector();
    ASSERT_FALSE(Device().StoresThirdPartyUnits());
    const Bo_ns::IUndoStep* last = Manager->GetActiveProject()->GetUndoManager()->GetLastStep();
    EXPECT_FALSE(Run({"add", {"UID_2_13_64_31"}}));
    EXPECT_EQ(Err, TLines{"add: UID_2_13_64_31: Device_1 (id 64) cannot store other makers' "
                          "units: only the device with the id 218 keeps them, so they would "
                          "be lost at the next save"});
    EXPECT_TRUE(Out.empty());
    EXPECT_EQ(units.Size(), 0u);
    EXPECT_EQ(Manager->GetActiveProject()->GetUndoManager()->GetLastStep(), last);
    // A unit of the device's own is made of its part type.
    EXPECT_FALSE(Run({"add", {"UID_2_13_64_23"}}));
    EXPECT_EQ(Err, TLines{"add: UID_2_13_64_23: Device_1 (id 64): a unit is added with its part "
                          "type"});
    EXPECT_EQ(Device().GetIOUnits().Size(), 0u);

    ASSERT_TRUE(Device().SetID(Qvd_ns::TBaseDevice::ThirdPartyUnitsDeviceID, 0));
    ASSERT_TRUE(Device().StoresThirdPartyUnits());
    ASSERT_TRUE(Run({"add", {"UID_2_13_218_31"}})) << Error();
    ASSERT_TRUE(Run({"add", {"UID_2_13_218_31"}})) << Error();
    ASSERT_EQ(units.Size(), 2u);
    EXPECT_NE(units.GetByIndex(0)->GetID(), units.GetByIndex(1)->GetID());
}

// Two elements of one list with one id: validate names the list and the id and fails;
// entries of the project's history, which are never numbered, share theirs.
TEST_F(CliAddTest, ValidateReportsSiblingsWithOneID)
{
    NewFamilyDevice();
    Manager->GetActiveProject()->AddHistoryMessage(u"one", false);
    Manager->GetActiveProject()->AddHistoryMessage(u"two", false);
    EXPECT_EQ(SharedIDLines(), TLines{});

    Bo_ns::IBOBaseVector& delays = *Device().GetLogic()->GetLogicDelays();
    for (int count = 0; count < 2; ++count)
        (void)delays.Insert(Bo_ns::END)->SetID(7, 0);
    EXPECT_EQ(SharedIDLines(), TLines{"UID_2_13_64_7_4: 2 elements hold the id 7"});
    EXPECT_EQ(Err, TLines{"validate: invalid"});
    // Told apart again, they are no longer reported.
    (void)delays.GetByIndex(1)->SetID(8, 0);
    EXPECT_EQ(SharedIDLines(), TLines{});
}

}  // namespace
