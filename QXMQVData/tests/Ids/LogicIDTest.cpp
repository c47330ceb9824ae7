/*
 * Exercises a 32-bit logic id value and the object that holds it, from packing and undo recording
 * through provider lookup, acceptance, validation and localisation to end notices and
 * registration. Most tests register an address range that gives a value its kind and owner, put
 * the value into an id of a fixture item or wrap it with Candidate, and then check what the id
 * answers. The acceptance tables go through a loop that resets some of the device's settings,
 * while the validation tests share one walk from ReInit to FixData. Address ranges belong to the
 * fixture and are not reset between rows.
 */
#include "LogicIDFixture.h"

#include <QXMData/Class/QxmClassBroker.h>
#include <QXMData/Results/ResultInfo.h>
#include <QXMData/Results/ResultInfos.h>
#include <QXMData/TestSupport/NullProperty.h>
#include <QXMQVData/Ids/LogicIDNames.h>
#include <QXMQVData/Ids/LogicProviderID.h>
#include <QXMQVData/Logic/LogicFct.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVClassRegistry.h>
#include <QXMQVData/TestSupport/ProjectNotices.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace LogicIDTesting {
namespace {

using Bo_ns::IBlockObject;
using Platform::UString;

// A value holds the device in the top byte, the flank in bits 22 and 23 and the address in the low
// 16 bits. When device or address changes, the old flank survives. The new flank counts when the
// rest is equal or the id was empty.
TEST(LogicIDValueTest, SetValueKeepsTheFlankOfThePlaceForANewSource)
{
    struct TCase
    {
        std::uint32_t start;
        std::uint32_t set;
        // The return value of SetValue: true when the stored value really became another one, not
        // merely when a different argument was passed.
        bool changed;
        std::uint32_t expected;
    };
    const TCase cases[] = {
        {0x01000003, 0x01C00005, true, 0x01000005},   // new address: the flank stays "On"
        {0x01000003, 0x01C00003, true, 0x01C00003},   // only the flank: it changes
        {0x01400003, 0x02000003, true, 0x02400003},   // another device: the flank stays
        {0x01000003, 0x00C00000, true, 0},            // nothing named: cleared, no flank
        {0, 0x01800007, true, 0x01800007},            // an empty id takes the new flank
        {0x01000003, 0x01000003, false, 0x01000003},  // the same value twice
        {0, 0x00400000, false, 0},                    // a flank alone names nothing
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.start << " <- " << c.set);
        // A fresh id for each row, because the result depends on the flank stored before the call.
        TLogicID id(c.start, 0);
        EXPECT_EQ(id.SetValue(c.set), c.changed);
        EXPECT_EQ(id.GetValue(), c.expected);
    }
}

TEST(LogicIDValueTest, FieldsOfTheValue)
{
    // 0x05C01234 splits into device 0x05, flank 0xC0 >> 6 = 3 and address 0x1234.
    const TLogicID id(0x05C01234, 0);
    EXPECT_EQ(id.GetAddress(), 0x1234u);
    EXPECT_EQ(id.GetDeviceID(), 5u);
    EXPECT_EQ(id.GetFlank(), 3u);
    EXPECT_TRUE(id.IsSet());
    // A device without an address does not count as an assigned source.
    EXPECT_FALSE(TLogicID(0x05000000, 0).IsSet());
}

// Three comparisons of falling strictness: the whole value, the value without its flank, and
// device with address alone. The device counts even in the loosest one.
TEST(LogicIDValueTest, ComparisonsOfValues)
{
    const TLogicID a(0x01000003, 0);
    const TLogicID flank(0x01C00003, 0);
    // Bit 16 lies between address and flank. SameSignalValue still sees it, SameSignal ignores it.
    const TLogicID unused(0x01010003, 0);
    EXPECT_TRUE(Qvd_ns::SameValue(a, TLogicID(0x01000003, 0)));
    EXPECT_FALSE(Qvd_ns::SameValue(a, flank));
    EXPECT_TRUE(Qvd_ns::SameSignalValue(a, flank));
    EXPECT_FALSE(Qvd_ns::SameSignalValue(a, unused));
    EXPECT_TRUE(Qvd_ns::SameSignal(a, unused));
    EXPECT_FALSE(Qvd_ns::SameSignal(a, TLogicID(0x02000003, 0)));
}

TEST(LogicIDValueTest, FlagsAndTheirTests)
{
    TLogicID id(0u, 0x01u);
    EXPECT_TRUE(id.HasFlag(0x01));
    EXPECT_FALSE(id.HasFlag(0x10));
    EXPECT_FALSE(id.HasFlag(0x02));  // no owner, no device that exchanges
    EXPECT_FALSE(id.HasFlag(0x04));
    // 0x01 | 0x0C gives 0x0D, so something was added. The next call adds 0x04, which is already
    // there, and returns false.
    EXPECT_TRUE(id.AddFlags(0x0C));
    EXPECT_FALSE(id.AddFlags(0x04));
    // Once stored in the id, the flag is answered without an owner or a device.
    EXPECT_TRUE(id.HasFlag(0x04));
    EXPECT_TRUE(id.HasFlag(0x08));
    EXPECT_EQ(id.GetFlags(), 0x0Du);
}

// An item that adds the ILogicFct interface with null and false answers, so a flag found through
// it does not depend on data from these methods.
class TLogicFunction : public TItem, public Qvd_ns::ILogicFct
{
public:
    using TItem::TItem;

    Qvd_ns::IQVObject* AsQVO() override { return nullptr; }
    Qvd_ns::ILogicIDProviding* AsLogicIDProviding() override { return nullptr; }
    Bo_ns::IBVBaseVector* GetSources() override { return nullptr; }
    bool SetSource(std::uint32_t /*index*/, std::uint32_t /*value*/) override { return false; }
};

TEST_F(LogicIDTest, HasFlagAsksTheOwnerForTheFlagsItStandsFor)
{
    TLogicFunction function(&Device, 60);
    // An element of a vector owned by the function must give the same answer as the function's own
    // Source, so ids in lists need no flag of their own.
    Qvd_ns::TLogicIDVector sources(&function, nullptr, 1, u"Sources", 0);
    (void)sources.InsertNew(0);
    EXPECT_TRUE(function.Source.HasFlag(TLogicID::FlagLogicFct));
    EXPECT_TRUE(sources[0].HasFlag(TLogicID::FlagLogicFct));
    EXPECT_FALSE(Place.Source.HasFlag(TLogicID::FlagLogicFct));
    EXPECT_TRUE(GlobalLogic.Source.HasFlag(TLogicID::FlagGlobalLogic));
    EXPECT_FALSE(Place.Source.HasFlag(TLogicID::FlagGlobalLogic));

    EXPECT_FALSE(Place.Source.HasFlag(TLogicID::FlagExchange));
    Device.LogicExchange = true;
    // The answer follows the device's setting at the time of the call; the false from before the
    // switch is not kept. The global logic's source stays false because that setting does not
    // reach it.
    EXPECT_TRUE(Place.Source.HasFlag(TLogicID::FlagExchange));
    EXPECT_FALSE(GlobalLogic.Source.HasFlag(TLogicID::FlagExchange));
}

TEST_F(LogicIDTest, SetFlankRecordsTheUndoStepAndAddressAndDeviceRecordNothing)
{
    // Sets the starting value before the edit operation opens, so the saved count below reflects
    // the setters alone.
    Place.Source.ReInit(0x03000105);
    Project.Undo.BeginEditOperation();
    EXPECT_TRUE(Place.Source.SetAddress(0x0106));
    EXPECT_TRUE(Place.Source.SetDeviceID(4));
    EXPECT_FALSE(Place.Source.SetDeviceID(4));
    EXPECT_EQ(Project.Undo.GetSavedCount(false), 0);
    // 0x03000105 becomes 0x03000106 through the address and 0x04000106 through the device, with no
    // undo step for either.
    EXPECT_EQ(Place.Source.GetValue(), 0x04000106u);

    // The capture has to exist before SetFlank runs, or the line checked below would be missed.
    TCapturedFormatter log({u"-debug:0x10000005"});
    EXPECT_TRUE(Place.Source.SetFlank(2));
    EXPECT_FALSE(Place.Source.SetFlank(2));
    // Flank 2 sits at 2 << 22 = 0x00800000, which turns 0x04000106 into 0x04800106.
    EXPECT_EQ(Place.Source.GetValue(), 0x04800106u);
    // Two calls but one saved step: the second sets the flank already there and returns before
    // recording.
    EXPECT_EQ(Project.Undo.GetSavedCount(false), 1);
    // The line is matched literally, including the capitals in 'FLank Type'.
    EXPECT_EQ(log.LinesWith(u"(Set '" + Place.GetLabel() + u"'.'FLank Type'='Raising')").size(),
              1u);
    Project.Undo.EndEditOperation(u"Flank");

    // An id without a source refuses a flank even though it has an owner, so its value stays
    // exactly 0.
    TLogicID cleared(&Place);
    EXPECT_FALSE(cleared.SetFlank(1));
    EXPECT_EQ(cleared.GetValue(), 0u);
}

TEST_F(LogicIDTest, SetValueRecordsTheOwnerBeforeTheChange)
{
    Project.Undo.BeginEditOperation();
    EXPECT_TRUE(Place.Source.SetValue(0x03000105));
    EXPECT_EQ(Project.Undo.GetSavedCount(false), 1);
    // This id has no owner that could be recorded, so the change succeeds and the saved count
    // stays at 1.
    TLogicID free(0u, 0u);
    EXPECT_TRUE(free.SetValue(0x03000105));
    EXPECT_EQ(Project.Undo.GetSavedCount(false), 1);
    Project.Undo.EndEditOperation(u"Value");
}

TEST_F(LogicIDTest, AChangeIsRecordedAndLoggedWithTheNewText)
{
    // System function 19 of device 3 has the value 0x03000113, as the system functions start at
    // address 0x0100 and 19 is 0x13.
    const std::uint32_t value = SysFct(19);
    TCapturedFormatter log({u"-debug:0x30000005"});
    Project.Undo.BeginEditOperation();
    EXPECT_TRUE(Place.Source.SetValue(value));
    Project.Undo.EndEditOperation(u"Value");
    // The line written before the update still carries the old value, here the empty 00000000.
    EXPECT_EQ(
        log.LinesWith(u"(LogicID BeforeUpdate '" + Place.GetLabel() + u"'.'Source'='00000000')")
            .size(),
        1u);
    // The line after the change resolves the new value to its display text, so it must be written
    // when the value is already stored.
    EXPECT_EQ(
        log.LinesWith(u"LogicID '" + Place.GetLabel() + u".Source' changed to 03000113 (44.1 kHz)")
            .size(),
        1u);

    log.Clear();
    // Without an owner the log uses (TEMPVALUE) as the label and an empty name after the dot.
    // Value 5 cannot be resolved without a project, and its text begins with a blank, hence "(
    // (unknown))".
    TLogicID free(0u, 0u);
    EXPECT_TRUE(free.SetValue(0x00000005));
    EXPECT_EQ(log.LinesWith(u"LogicID '(TEMPVALUE).' changed to 00000005 ( (unknown))").size(), 1u);
}

// A property that counts what its value object tells it.
class TCountingLogicProperty : public Testing::TNullProperty
{
public:
    // Counts the request and saves nothing, so an undo step found in the project would have come
    // from the id itself.
    void RecordUndo(const Bo_ns::TQXMPropertyData*, Bo_ns::TQXMPropertyData&) override
    {
        ++Recorded;
    }
    void OnValueObjectChanged(const Bo_ns::TQXMPropertyData&) override { ++Changed; }

    int Recorded = 0;
    int Changed = 0;
};

TEST_F(LogicIDTest, WithAPropertyAttachedTheChangeGoesToTheProperty)
{
    TCountingLogicProperty property;
    // From here on the id reports to the property instead of recording its owner.
    Place.Source.SetPropertyCache(&property);
    Project.Undo.BeginEditOperation();
    EXPECT_TRUE(Place.Source.SetValue(0x03000105));
    EXPECT_EQ(Place.Source.GetValue(), 0x03000105u);
    // The edit operation is open, yet the project has no step: recording was left to the property,
    // which was asked once.
    EXPECT_EQ(Project.Undo.GetSavedCount(false), 0);
    EXPECT_EQ(property.Recorded, 1);
    EXPECT_EQ(property.Changed, 1);
    // Setting the same value again returns false and must not reach the property, or an empty undo
    // step could arise.
    EXPECT_FALSE(Place.Source.SetValue(0x03000105));
    EXPECT_EQ(property.Recorded, 1);
    Project.Undo.EndEditOperation(u"Value");
    // The property is a local while Place belongs to the fixture, so the id must let go of the
    // pointer before the property ends.
    Place.Source.SetPropertyCache(nullptr);
}

// Device byte 0 selects the project's ranges, any other device byte those of that device. Flank
// bits play no part in the search.
TEST_F(LogicIDTest, FindProviderSearchesTheDeviceOrTheProjectByEffectiveAddress)
{
    Testing::TFakeLogicRange& own = AddRange(Project, 0x40, 24, &GlobalLogic);
    // The last argument shifts the range by 4, so it answers at 0x104 and no longer at 0x100.
    Testing::TFakeLogicRange& shifted = AddRange(DeviceSpace, 0x100, 9, &Device, 4);
    (void)AddRange(DeviceSpace, 0x40, 6, &Place);

    TLogicID projectWide(&Place);
    // Address 0x40 exists in the project and in the device space with different kinds, so kind 24
    // shows that the project was searched.
    projectWide.ReInit(0x00000040);
    EXPECT_EQ(projectWide.FindProvider(), &own);
    EXPECT_EQ(projectWide.GetProvidingObject(), &GlobalLogic);
    EXPECT_EQ(projectWide.GetSourceType(), 24u);

    TLogicID withOffset(&Place);
    // 0x03400104 is device 3, flank 1, address 0x104, which matches 0x100 plus the shift of 4.
    withOffset.ReInit(0x03400104);
    EXPECT_EQ(withOffset.FindProvider(), &shifted);
    EXPECT_EQ(withOffset.GetSourceType(), 9u);
    withOffset.ReInit(0x03000100);
    EXPECT_EQ(withOffset.FindProvider(), nullptr);
    EXPECT_EQ(withOffset.GetSourceType(), Qvd_ns::TLogicID::SourceTypeNoRange);

    TLogicID noDevice(&Place);
    // Device 7 is not in the project. Address 0x40 exists elsewhere, but the search must not fall
    // back to the other spaces.
    noDevice.ReInit(0x07000040);
    EXPECT_EQ(noDevice.GetDevice(), nullptr);
    EXPECT_EQ(noDevice.FindProvider(), nullptr);
    EXPECT_FALSE(noDevice.HasProvider());

    EXPECT_EQ(TLogicID(0x00000040, 0).FindProvider(), nullptr);  // no project
    TLogicID unset(&Place);
    // An unset id reports kind 0, the "Unassigned" entry of the name table, rather than the answer
    // for a missing range.
    EXPECT_EQ(unset.GetSourceType(), 0u);
}

TEST_F(LogicIDTest, TheSurroundingsOfAnId)
{
    // The source belongs to the channel, so the mixer is found through the source's owner and not
    // through the place that holds the id.
    const std::uint32_t value = DeviceSource(0x600, 5, &Channel);
    TLogicID id(&Place);
    id.ReInit(value);
    EXPECT_EQ(id.GetDevice(), &Device);
    // GetDevice follows the device byte of the value, GetOwnerDevice the place of the id. Both
    // lead to device 3 here.
    EXPECT_EQ(id.GetOwnerDevice(), &Device);
    EXPECT_EQ(id.GetMixer(), &Mixer);
    EXPECT_EQ(id.GetProject(), &Project);
    EXPECT_EQ(Place.Source.GetFullName(), Place.GetInfoText() + u".Source");
    EXPECT_EQ(Place.Source.GetID(), Place.GetID());
    TLogicID free(0u, 0u);
    EXPECT_EQ(free.GetOwnerDevice(), nullptr);
    EXPECT_EQ(free.GetID(), 0u);
    EXPECT_EQ(free.GetFullName(), u"");
    // A name without an owner keeps its leading dot, whereas the id above with neither gives an
    // empty text.
    const TLogicID loose(nullptr, nullptr, u"Source");
    EXPECT_EQ(loose.GetFullName(), u".Source");
}

// A source object outside the mixers that belongs to one of them by its mixer index.
class TMixerMember : public TItem, public Qvd_ns::IVirtualMixerVirtualChild
{
public:
    using TItem::TItem;
    std::uint8_t GetMixerID() const override { return Index; }
    bool SetMixerID(std::uint8_t /*mixer*/) override { return false; }
    // Offers no mixer of its own, so the test below has to reach it by GetMixerID and the device.
    Qvd_ns::IVirtualMixer* GetVirtualMixer() override { return nullptr; }

    std::uint8_t Index = 0;
};

TEST_F(LogicIDTest, AMixerMembersSourceNamesTheDevicesMixerOfItsIndex)
{
    TMixerMember member(&Device, 70);
    TLogicID id(&Place);
    id.ReInit(DeviceSource(0x610, 5, &member));
    EXPECT_EQ(id.GetMixer(), &Mixer);
    member.Index = 1;  // the device has no second mixer
    // The index is read again at each call: the same id gave the first mixer a moment ago and
    // gives null now, not a neighbouring mixer.
    EXPECT_EQ(id.GetMixer(), nullptr);
}

// One row of the acceptance table: the candidate's value made by the fixture, the place it is
// offered to, the record's flag and the answer; a row may change the world first.
struct TAcceptCase
{
    const char* name;
    // A callable and not a plain value, because ranges can be registered only once the fixture of
    // the running test exists.
    std::function<std::uint32_t(LogicIDTest&)> source;
    // Returns a reference to the living id, so the row is judged with that id's real owner and
    // surroundings.
    std::function<TLogicID&(LogicIDTest&)> place;
    bool flag;
    bool accepted;
    // Runs before the candidate is made. The default lets rows without special conditions leave it
    // out.
    std::function<void(LogicIDTest&)> setup = nullptr;
};

TLogicID& AtPlace(LogicIDTest& t)
{
    return t.Place.Source;
}
TLogicID& AtControl(LogicIDTest& t)
{
    return t.Control.Source;
}
TLogicID& AtViewKey(LogicIDTest& t)
{
    return t.ViewKey.Source;
}
TLogicID& AtPanelKey(LogicIDTest& t)
{
    return t.PanelKey.Source;
}
TLogicID& AtChannel(LogicIDTest& t)
{
    return t.Channel.Source;
}
TLogicID& AtReady(LogicIDTest& t)
{
    return t.Channel.ReadySignal;
}
TLogicID& AtGlobal(LogicIDTest& t)
{
    return t.GlobalLogic.Source;
}
TLogicID& AtMonitor(LogicIDTest& t)
{
    return t.MonitorEntry.Source;
}
TLogicID& AtClipboard(LogicIDTest& t)
{
    // The vector starts empty, so the first use creates the element and later rows take the same
    // one.
    if (t.Clipboard.LogicIDs.Size() == 0)
        (void)t.Clipboard.LogicIDs.InsertNew(0);
    return t.Clipboard.LogicIDs[0];
}

std::function<std::uint32_t(LogicIDTest&)> SysFctSource(std::uint16_t offset)
{
    // The offset is captured by value because the returned callable is used after this function
    // has ended.
    return [offset](LogicIDTest& t) { return t.SysFct(offset); };
}
std::function<std::uint32_t(LogicIDTest&)> MxFctSource(std::uint16_t offset)
{
    return [offset](LogicIDTest& t) { return t.MxFct(offset); };
}
std::function<std::uint32_t(LogicIDTest&)> Kind(std::uint8_t kind)
{
    // Rows with different kinds share address 0x300, so the latest registration has to be the one
    // found for a row to test its own kind.
    return [kind](LogicIDTest& t) { return t.DeviceSource(0x300, kind, &t.Place); };
}
void Wizard(LogicIDTest& t)
{
    t.Device.WizType1 = true;
}

class LogicIDAcceptTest : public LogicIDTest
{
protected:
    void Run(std::initializer_list<TAcceptCase> cases)
    {
        for (const TAcceptCase& c : cases) {
            SCOPED_TRACE(c.name);
            // Rows share one fixture, so these three settings go back to neutral before the row's
            // own setup. Other changes, such as those to Control.KeyList or Device.Logic, last for
            // the rows that follow.
            Device.WizType1 = false;
            Device.Excluded.clear();
            Device.KeyList.clear();
            if (c.setup)
                c.setup(*this);
            const std::unique_ptr<TLogicID> candidate = Candidate(c.source(*this));
            // Both sides are evaluated after setup, so IsAccepted sees the world as the row
            // describes it.
            EXPECT_EQ(c.place(*this).IsAccepted(candidate.get(), c.flag), c.accepted);
        }
    }
};

TEST_F(LogicIDAcceptTest, SystemFunctions)
{
    // Function 7 is refused at every place listed but the clipboard, and the flag does not help.
    // Function 22 is refused at a device place and a TFT control. Functions 10, 12 and 16 need a
    // TFT control or a key on a TFT view or control, while 3 and 0 pass where they are tried.
    Run({
        {"MADI error at a device place", SysFctSource(7), AtPlace, false, false},
        {"MADI error with the flag", SysFctSource(7), AtPlace, true, false},
        {"MADI error at a TFT control", SysFctSource(7), AtControl, false, false},
        {"MADI error at a key on a TFT view", SysFctSource(7), AtViewKey, false, false},
        {"MADI error at a fader channel", SysFctSource(7), AtChannel, false, false},
        {"MADI error at a global logic", SysFctSource(7), AtGlobal, false, false},
        {"MADI error in the monitor", SysFctSource(7), AtMonitor, false, false},
        {"MADI error in the clipboard", SysFctSource(7), AtClipboard, false, true},
        {"power fail slave", SysFctSource(22), AtPlace, false, false},
        {"power fail slave at a TFT control", SysFctSource(22), AtControl, false, false},
        {"PFL channel at a TFT control", SysFctSource(12), AtControl, false, true},
        {"fader start at a key on a TFT view", SysFctSource(10), AtViewKey, false, true},
        {"fader function at a key on a TFT control", SysFctSource(16),
         [](LogicIDTest& t) -> TLogicID& { return t.ControlKey.Source; }, false, true},
        {"PFL channel at a device place", SysFctSource(12), AtPlace, false, false},
        {"fader function at a panel key", SysFctSource(16), AtPanelKey, false, false},
        {"device running", SysFctSource(3), AtPlace, false, true},
        {"pulse at a TFT control", SysFctSource(0), AtControl, false, true},
    });
}

TEST_F(LogicIDAcceptTest, SystemFunctionsOfADeviceWithoutLogicContainerOnlyRefuseMadiErrors)
{
    // Run does not restore this pointer, so it stays null for all rows. GoogleTest builds a new
    // fixture for the next test.
    Device.Logic = nullptr;
    // Functions 22 and 12 are refused at this same place when the container exists; without it
    // they pass and just the MADI error is turned down.
    Run({
        {"MADI error", SysFctSource(8), AtPlace, false, false},
        {"power fail slave", SysFctSource(22), AtPlace, false, true},
        {"PFL channel", SysFctSource(12), AtPlace, false, true},
    });
}

TEST_F(LogicIDAcceptTest, MixerFunctions)
{
    // Excluded holds offsets within the mixer's functions, not addresses: 5 stands for address
    // 0x0205. The combined logic number is the offset minus 9, so offset 12 is number 3. A global
    // place does not ask the device for its exclusions.
    Run({
        {"timer", MxFctSource(5), AtPlace, false, true},
        {"excluded offset", MxFctSource(5), AtPlace, false, false,
         [](LogicIDTest& t) { t.Device.Excluded.insert(5); }},
        {"excluded offset at a global place", MxFctSource(5), AtGlobal, false, true,
         [](LogicIDTest& t) { t.Device.Excluded.insert(5); }},
        {"combined logic 3 on a wizard device", MxFctSource(12), AtPlace, false, false, Wizard},
        {"combined logic 4 on a wizard device", MxFctSource(13), AtPlace, false, false, Wizard},
        {"combined logic 2 on a wizard device", MxFctSource(11), AtPlace, false, true, Wizard},
        {"combined logic 3 elsewhere", MxFctSource(12), AtPlace, false, true},
    });
}

TEST_F(LogicIDAcceptTest, FaderFunctionsDependOnTheFlagAndTheWizard)
{
    // The wizard setting refuses kinds 8, 4 and 23 at a device place, and the flag lifts this for
    // 8 and 4. A global place is not bound to the setting.
    Run({
        {"FF (Fader)", Kind(8), AtPlace, false, true},
        {"FF (Fader) on a wizard device", Kind(8), AtPlace, false, false, Wizard},
        {"FF (Fader) on a wizard device, flag", Kind(8), AtPlace, true, true, Wizard},
        {"FF (Ch) on a wizard device", Kind(4), AtPlace, false, false, Wizard},
        {"FF (Ch) on a wizard device, flag", Kind(4), AtPlace, true, true, Wizard},
        {"FF2 (Ch) on a wizard device", Kind(23), AtPlace, false, false, Wizard},
        {"FF2 (Ch) at a global place", Kind(23), AtGlobal, false, true, Wizard},
        {"FF2 (Ch)", Kind(23), AtPlace, false, true},
    });
}

TEST_F(LogicIDAcceptTest, ListedKeysOnAWizardDeviceNeedTheirEntry)
{
    // Type 8 makes the key subject to the list check on a wizard device.
    ControlKey.KeyType = 8;
    // The check takes two steps: key 5 leads to entry 42 in its control's list, and 42 must then
    // be in the device's list. With {42} the key is accepted, with {7} refused.
    Control.KeyList[5] = 42;
    const auto listedKey = [](LogicIDTest& t) { return t.DeviceSource(0x400, 1, &t.ControlKey); };
    const auto entryTaken = [](LogicIDTest& t) {
        t.Device.WizType1 = true;
        t.Device.KeyList = {42};
    };
    const auto entryRefused = [](LogicIDTest& t) {
        t.Device.WizType1 = true;
        t.Device.KeyList = {7};
    };
    // The flag skips the check, and so does a device without the wizard setting. The panel key
    // passes even with the list that refuses the other key.
    Run({
        {"entry taken", listedKey, AtPlace, false, true, entryTaken},
        {"entry refused", listedKey, AtPlace, false, false, entryRefused},
        {"entry refused, flag", listedKey, AtPlace, true, true, entryRefused},
        {"not a wizard device", listedKey, AtPlace, false, true},
        {"no entry for the key", listedKey, AtPlace, false, false,
         [](LogicIDTest& t) {
             t.Device.WizType1 = true;
             // The list is not empty but has its entry under 9, so the lookup for key 5 fails.
             // This change outlasts the row, so rows that need entry 5 must come before it.
             t.Control.KeyList.clear();
             t.Control.KeyList[9] = 42;
         }},
        {"a panel key", [](LogicIDTest& t) { return t.DeviceSource(0x401, 1, &t.PanelKey); },
         AtPlace, false, true, entryRefused},
    });
}

TEST_F(LogicIDAcceptTest, ListedKeyWithoutCarrierIsRefusedOnAWizardDevice)
{
    // A null carrier leaves no list in which the key's entry could be found, and a missing entry
    // counts as a refusal.
    TKey loose(&Device, 9, nullptr);
    loose.KeyType = 8;
    const std::unique_ptr<TLogicID> candidate = Candidate(DeviceSource(0x402, 1, &loose));
    Device.WizType1 = true;
    EXPECT_FALSE(Place.Source.IsAccepted(candidate.get(), false));
}

TEST_F(LogicIDAcceptTest, GlobalLogicsUpToTheLimit)
{
    const auto gl = [](std::uint16_t address) {
        // The inner callable keeps a copy of the address, since it runs later inside Run.
        return [address](LogicIDTest& t) {
            (void)t.AddRange(t.Project, address, 24, &t.GlobalLogic);
            // The bare address is already the full value: device byte 0 means a project-wide
            // source.
            return std::uint32_t{address};
        };
    };
    // The limit is inclusive, so 0x20 (32) passes and 0x21 (33) does not. It binds device places,
    // while the monitor takes 0x21 as well.
    Run({
        {"below the limit", gl(0x10), AtPlace, false, true},
        {"at the limit", gl(0x20), AtPlace, false, true},
        {"above the limit", gl(0x21), AtPlace, false, false},
        {"above the limit at a global place", gl(0x21), AtMonitor, false, true},
    });
}

TEST_F(LogicIDAcceptTest, ChannelOffOnlyAsTheReadySignal)
{
    // The same source is offered to two ids of one channel, so the answer depends on which id is
    // asked and not just on its owner.
    const auto off = [](LogicIDTest& t) { return t.DeviceSource(0x500, 25, &t.Channel); };
    Run({
        {"ready signal", off, AtReady, false, true},
        {"another id of the channel", off, AtChannel, false, false},
        {"a device place", off, AtPlace, false, false},
    });
}

TEST_F(LogicIDAcceptTest, AFreeIdTakesEverything)
{
    TLogicID free(0u, 0u);
    // System function 7 is refused at a device place. Here no owner exists whose rules could
    // apply, so it passes.
    const std::unique_ptr<TLogicID> candidate = Candidate(SysFct(7));
    EXPECT_TRUE(free.IsAccepted(candidate.get(), false));
}

TEST_F(LogicIDAcceptTest, AssignTakesOnlyAcceptedIds)
{
    const std::unique_ptr<TLogicID> refused = Candidate(SysFct(7));
    // Assign asks for acceptance first, so a refusal must leave the old value untouched.
    EXPECT_FALSE(Place.Source.Assign(*refused));
    EXPECT_EQ(Place.Source.GetValue(), 0u);
    const std::unique_ptr<TLogicID> taken = Candidate(SysFct(3));
    EXPECT_TRUE(Place.Source.Assign(*taken));
    EXPECT_EQ(Place.Source.GetValue(), 0x03000103u);

    TLogicID free(0u, 0u);
    EXPECT_TRUE(free.Assign(*taken));
    // The id had no owner and no project; Assign brought the project over from its source along
    // with the value.
    EXPECT_EQ(free.GetProject(), &Project);
}

// Validation.

class LogicIDValidateTest : public LogicIDTest
{
protected:
    struct TOutcome
    {
        // 1 means nothing to fix. The tests expect -1 for an unsupported device, -2 for a missing
        // range, -3 for a refused source and -4 for an unknown device.
        std::int32_t code;
        bool fixed;
        std::vector<UString> results;
        std::vector<UString> logged;
        // Read after the fix, so 0 shows that the id was cleared.
        std::uint32_t value;
    };

    TOutcome Walk(TItem& item, std::uint32_t value)
    {
        // Opened before the value is set, so that lines from validating and fixing are both
        // caught.
        TCapturedFormatter log({u"-debug:0x2002"});
        item.Source.ReInit(value);
        TOutcome outcome{};
        // Has to come before FixData: the fix clears a bad value, and the reason for it could not
        // be read afterwards.
        outcome.code = item.Source.Validate();
        // The item's own check must agree with the id: valid exactly when the code is 1.
        EXPECT_EQ(item.ValidData(), outcome.code == 1);
        Bo_ns::TQXMResultInfos results(nullptr, 1, u"Results", 0);
        outcome.fixed = item.FixData(&results);
        for (std::uint32_t i = 0; i < results.Size(); ++i) {
            // The list hands out general objects, so the result interface has to be asked for
            // before severity and text can be read.
            auto* result = dynamic_cast<Bo_ns::IQXMResultInfo*>(results.GetByIndex(i));
            if (result) {
                EXPECT_EQ(result->GetSeverity(), 3);
                outcome.results.push_back(result->GetMessageText({}));
            }
        }
        outcome.logged = log.LinesWith(u"LogicID ");
        outcome.value = item.Source.GetValue();
        return outcome;
    }
};

TEST_F(LogicIDValidateTest, AnIdOfAnUnknownDeviceIsCleared)
{
    // Device 5 is absent from the project, so the search ends at the device and gives -4 before
    // any range matters.
    const TOutcome outcome = Walk(Place, 0x05000010);
    EXPECT_EQ(outcome.code, -4);
    EXPECT_EQ(outcome.value, 0u);
    // The double blank is correct: the display text of an unresolved id is " (unknown)" with a
    // leading blank.
    const UString message =
        u"LogicID  (unknown) (05000010) refers to an unknown device with ID 5 (Cleared)";
    ASSERT_EQ(outcome.results.size(), 1u);
    EXPECT_EQ(outcome.results[0], message);
    ASSERT_EQ(outcome.logged.size(), 1u);
    // The message is searched for within the line, so text that the log puts around it does no
    // harm.
    EXPECT_NE(outcome.logged[0].find(message), UString::npos);
}

TEST_F(LogicIDValidateTest, AnIdWithoutRangeIsCleared)
{
    // Device 3 exists but has no range at 0x0999, which gives -2 instead of the -4 for a missing
    // device.
    const TOutcome outcome = Walk(Place, 0x03000999);
    EXPECT_EQ(outcome.code, -2);
    EXPECT_EQ(outcome.value, 0u);
    ASSERT_EQ(outcome.results.size(), 1u);
    EXPECT_EQ(outcome.results[0], u"LogicID  (unknown) (03000999) does not exist (Cleared)");
}

TEST_F(LogicIDValidateTest, ARefusedIdIsCleared)
{
    // The range exists, so the message can name the function. Its hex value 03000107 is address
    // 0x0100 plus 7.
    const TOutcome outcome = Walk(Place, SysFct(7));
    EXPECT_EQ(outcome.code, -3);
    EXPECT_EQ(outcome.value, 0u);
    ASSERT_EQ(outcome.results.size(), 1u);
    EXPECT_EQ(outcome.results[0],
              u"LogicID Slot 20 MADI 2 Error (03000107) is not accepted here (Cleared)");
}

TEST_F(LogicIDValidateTest, AnIdOfAnUnsupportedDeviceIsOnlyLogged)
{
    Testing::TTestDevice unsupported(6, Qvd_ns::IBaseDevice::KindUnsupported, &Project);
    unsupported.Name = u"Old";
    Project.Devices[6] = &unsupported;
    const TOutcome outcome = Walk(Place, 0x06000010);
    // A device that is present but unsupported gives -1. The id is cleared as in the other cases,
    // but the results list stays empty and the log alone tells of it.
    EXPECT_EQ(outcome.code, -1);
    EXPECT_EQ(outcome.value, 0u);
    EXPECT_TRUE(outcome.results.empty());
    ASSERT_EQ(outcome.logged.size(), 1u);
    EXPECT_NE(outcome.logged[0].find(
                  u"LogicID  (unknown) (06000010) was provided by Old and is not longer valid "
                  u"(Cleared)"),
              UString::npos);
    Project.Devices.erase(6);
}

TEST_F(LogicIDValidateTest, ZeroAndGoodIdsStay)
{
    // 0 is a valid state, an id with nothing assigned, and must not be reported or counted as
    // fixed.
    for (const std::uint32_t value : {0u, SysFct(3)}) {
        const TOutcome outcome = Walk(Place, value);
        EXPECT_EQ(outcome.code, 1);
        EXPECT_FALSE(outcome.fixed);
        EXPECT_EQ(outcome.value, value);
        EXPECT_TRUE(outcome.results.empty());
    }
}

// Localisation.

class LogicIDLocalizeTest : public LogicIDTest
{
protected:
    LogicIDLocalizeTest()
        : Other(4, Qvd_ns::IBaseDevice::KindFamily, &Project)
        , Copy(&Other, 10)
        , OtherMixer(&Other, 0, 0x280)
    {
        // Registered under 4, the device byte that localised values are expected to carry.
        Project.Devices[4] = &Other;
        Other.AddMixer(OtherMixer);
    }

    // Declared before Copy and OtherMixer because both take its address when they are constructed.
    Testing::TTestDevice Other;
    TItem Copy;
    TMixer OtherMixer;
};

TEST_F(LogicIDLocalizeTest, ASystemFunctionMovesToTheNewDevice)
{
    // The value names device 3 while Copy lives on device 4. Localising swaps the device byte and
    // keeps address 0x0103.
    Copy.Source.ReInit(SysFct(3));
    Copy.LocalizeIDs();
    EXPECT_EQ(Copy.Source.GetValue(), 0x04000103u);
    EXPECT_EQ(Copy.Source.LocalizeID(0), 0);  // device 4 has no such range: nothing to do
}

TEST_F(LogicIDLocalizeTest, AMixerFunctionMovesToTheMixerOfTheNewDevice)
{
    // Mixer functions move by offset: 0x020C is base 0x0200 plus 12, and the other mixer starts at
    // 0x0280, which gives 0x028C. The flank bits 0x00800000 are carried along.
    Copy.Source.ReInit(MxFct(12) | 0x00800000);
    EXPECT_EQ(Copy.Source.LocalizeID(0), 1);
    EXPECT_EQ(Copy.Source.GetValue(), 0x0480028Cu);
}

TEST_F(LogicIDLocalizeTest, AMixerFunctionStaysWhenTheNewDeviceLacksTheMixer)
{
    // Without a mixer on device 4 there is no new base address, so the id keeps pointing to device
    // 3 instead of a wrong address.
    Other.ClearMixers();
    Copy.Source.ReInit(MxFct(12));
    EXPECT_EQ(Copy.Source.LocalizeID(0), 0);
    EXPECT_EQ(Copy.Source.GetValue(), 0x0300020Cu);
}

TEST_F(LogicIDLocalizeTest, OtherSourcesAndFreeIdsStay)
{
    // A channel's source is neither a system nor a mixer function, so it has no counterpart to
    // move to.
    Copy.Source.ReInit(DeviceSource(0x600, 5, &Channel));
    EXPECT_EQ(Copy.Source.LocalizeID(0), 0);
    EXPECT_EQ(Copy.Source.GetValue(), 0x03000600u);
    // The value would be movable in Copy, but an id without an owner has no device to move to.
    TLogicID free(0x03000103, 0);
    EXPECT_EQ(free.LocalizeID(0), 0);
}

TEST_F(LogicIDLocalizeTest, AssignEditObjectTakesALocalisedCopy)
{
    const std::unique_ptr<TLogicID> source = Candidate(SysFct(3));
    // Takes the value and localises it in one call. The source object must stay as it was, which
    // the last line checks.
    Copy.Source.AssignEditObject(*source);
    EXPECT_EQ(Copy.Source.GetValue(), 0x04000103u);
    EXPECT_EQ(source->GetValue(), 0x03000103u);
}

// Life cycle.

class LogicIDLifeTest : public LogicIDTest
{
protected:
    // Checked up front, since an empty list of notices would prove nothing if they were not being
    // dispatched.
    LogicIDLifeTest() { EXPECT_TRUE(Notices.Dispatching); }

    Testing::TProjectNotices Notices;
};

TEST_F(LogicIDLifeTest, TheEndOfAnIdIsAnnouncedUnlessItIsInternal)
{
    {
        // Ends with the inner block, and its destructor sends the notice with code 1.
        TLogicID id(&Place);
    }
    EXPECT_EQ(Notices.Codes(), std::vector<Platform::WPARAM>{1});
    Notices.Received.clear();
    {
        TLogicID internal(&Place, nullptr, u"", TLogicID::FlagInternal);
    }
    {
        // Has no owner and so no project to report to; it stays silent even without the internal
        // flag.
        TLogicID free(0x03000103, 0);
    }
    EXPECT_TRUE(Notices.Received.empty());
}

TEST_F(LogicIDLifeTest, IdsDestroyedWithTheirProjectSendNothing)
{
    {
        // A project of its own, destroyed at the end of the block while Notices still listens.
        Testing::TTestProject project(3);
        auto monitor = std::make_unique<TMonitor>(&project, 12);
        project.LogicMonitor = monitor.get();
        monitor->Source.ReInit(0x00000010);
        auto clipboard = std::make_unique<TClipboard>(&project);
        (void)clipboard->LogicIDs.InsertNew(0);
        (void)clipboard->LogicIDs.InsertNew(1);
        (void)clipboard->LogicIDs.InsertNew(2);
        // Drops the notices caused by filling the vector, so that the one from Delete stands
        // alone.
        Notices.Received.clear();
        clipboard->LogicIDs.Delete(2);
        EXPECT_EQ(Notices.Codes(), std::vector<Platform::WPARAM>{
                                       1});  // while the project lives, an end is announced
        // Handing the items to the project makes them end during its destruction. Left as locals
        // they would be destroyed before it, being declared later, and would still announce their
        // ends.
        project.Owned.push_back(std::move(monitor));
        project.Owned.push_back(std::move(clipboard));
        // The vector made its elements from scratch values, whose end was announced.
        Notices.Received.clear();
    }
    EXPECT_TRUE(Notices.Received.empty());
}

// Registration.

TEST_F(LogicIDTest, TheValueTypeIsRegisteredWithParameterZero)
{
    Qvd_ns::RegisterQVTypes();
    // The broker finds the definition by its type name, so the types must be registered first. The
    // cast also checks the class of the definition.
    const auto* definition = dynamic_cast<const Qvd_ns::TQXMLogicIDDef*>(
        Bo_ns::TQXMClassBroker::GetInstance().GetDataTypeDef(u"qv5_logicid"));
    // Stops the test here, because the lines below dereference the pointer.
    ASSERT_NE(definition, nullptr);
    EXPECT_EQ(definition->GetTypeCode(), 29);
    EXPECT_EQ(definition->GetParameter(), 0);
    EXPECT_EQ(definition->GetClassID(), &Qvd_ns::ClassID_TLogicID);

    Place.Source.ReInit(0x03000103);
    Place.Source.SetDefault();
    EXPECT_EQ(Place.Source.GetValue(), 0u);
    // The broker is shared by the whole test program, so the registration is taken back at the
    // end.
    Qvd_ns::UnregisterQVTypes();
}

TEST_F(LogicIDTest, SetLogicIDNamesNamesEveryIdOfTheVector)
{
    for (std::uint32_t i = 0; i < 3; ++i)
        (void)Clipboard.LogicIDs.InsertNew(i);
    // One name fewer than there are ids: the third id gets the common name "Source".
    const std::vector<UString> names = {u"First", u"Second"};
    Qvd_ns::SetLogicIDNames(Clipboard.LogicIDs, u"Source", names);
    EXPECT_EQ(Clipboard.LogicIDs[0].GetDataName(), u"First");
    EXPECT_EQ(Clipboard.LogicIDs[1].GetDataName(), u"Second");
    EXPECT_EQ(Clipboard.LogicIDs[2].GetDataName(), u"Source");
    // The count is 3 and not 2, so the id without a name of its own is registered too.
    EXPECT_EQ(Clipboard.Register.size(), 3u);
}

}  // namespace
}  // namespace LogicIDTesting
