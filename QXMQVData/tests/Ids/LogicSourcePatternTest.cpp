/*
 * Covers the decision whether a logic source may be used at a target, in its parts: a pattern
 * built from the source's LogicID, a target info built from the receiving LogicID, and the match
 * of the two. The fixture tests build both from the objects of LogicIDTest, because the flags
 * depend on the owner and on device settings. The match and key tests fill the structs by hand.
 * Flag bits are numbered separately on each side: 0x080 on a pattern stands for logic exchange, on
 * a target for a place that takes generic logic.
 */
#include "LogicIDFixture.h"

#include <QXMQVData/Ids/LogicSourcePattern.h>

#include <gtest/gtest.h>

namespace LogicIDTesting {
namespace {

using Qvd_ns::TLogicSourcePattern;
using Qvd_ns::TLogicTargetInfo;

class LogicSourcePatternTest : public LogicIDTest
{
protected:
    TLogicSourcePattern PatternOf(std::uint32_t value)
    {
        // The LogicID lives only within this call, so a returned pattern must not depend on it.
        const std::unique_ptr<TLogicID> id = Candidate(value);
        TLogicSourcePattern pattern;
        TLogicSourcePattern::Build(pattern, *id);
        return pattern;
    }
    static TLogicTargetInfo TargetOf(const TLogicID& id, bool skipDevice = false)
    {
        TLogicTargetInfo info;
        Qvd_ns::BuildLogicTargetInfo(info, id, skipDevice);
        return info;
    }
};

TEST_F(LogicSourcePatternTest, AGlobalLogicPatternKeepsOnlyItsOwnFlag)
{
    const std::uint32_t value = DeviceSource(0x070, 24, &GlobalLogic);
    // Both settings are in place before the pattern is built, and neither adds a flag: 0x004
    // stands alone. The text still carries the '!' that goes with flag 0x001 in patterns such as
    // T09_!.
    Device.Excluded.insert(value);
    Device.LogicExchangeSend = true;
    const TLogicSourcePattern pattern = PatternOf(value);
    EXPECT_EQ(pattern.Flags, 0x004u);
    EXPECT_EQ(pattern.Text, u"T24_!XGL_A00000070_");
    EXPECT_EQ(pattern.Code, 0x70u);
    EXPECT_EQ(pattern.SourceType, 24);
    EXPECT_EQ(pattern.DeviceNumber, 3);
    EXPECT_EQ(pattern.SendLimit, 0x10);
}

TEST_F(LogicSourcePatternTest, PatternsBySourceType)
{
    struct TCase
    {
        const char* name;
        // A function and not a value, so that each source is made only when its row runs, on the
        // fixture of the running test.
        std::function<std::uint32_t(LogicIDTest&)> source;
        std::uint32_t flags;
        const char16_t* text;
        std::uint32_t code;
    };
    PanelKey.Function = u"UserDefined";
    // The text begins with the source type in two decimal digits, while function numbers follow in
    // hex, so 12 appears as O000c. An address that no range covers, 0x999 in device 3, counts as
    // type 31, whereas LogicID 0 is type 0 and gets flag 0x020.
    const TCase cases[] = {
        {"pulse", [](LogicIDTest& t) { return t.SysFct(1); }, 0x040, u"T09_3_O0001_PULSE", 1},
        {"generic logic", [](LogicIDTest& t) { return t.SysFct(12); }, 0x002,
         u"T09_3_O000c_GENERIC_LOGICS", 12},
        {"MADI error", [](LogicIDTest& t) { return t.SysFct(8); }, 0x001, u"T09_!", 8},
        {"power fail slave", [](LogicIDTest& t) { return t.SysFct(22); }, 0x001, u"T09_!", 22},
        {"other system function", [](LogicIDTest& t) { return t.SysFct(3); }, 0, u"T09_", 3},
        {"mixer function", [](LogicIDTest& t) { return t.MxFct(12); }, 0x008, u"O000c_MXFCT", 12},
        {"user-defined key", [](LogicIDTest& t) { return t.DeviceSource(0x400, 1, &t.PanelKey); },
         0x020, u"T01_SL", 0},
        {"FF (Fader)", [](LogicIDTest& t) { return t.DeviceSource(0x300, 8, &t.Place); }, 0x020,
         u"T08_SL", 0},
        {"FF2 (Ch)", [](LogicIDTest& t) { return t.DeviceSource(0x301, 23, &t.Place); }, 0x020,
         u"T23_", 0},
        {"channel off", [](LogicIDTest& t) { return t.DeviceSource(0x500, 25, &t.Channel); }, 0x100,
         u"T25_3_ChOff", 0},
        {"no range", [](LogicIDTest&) { return 0x03000999u; }, 0, u"T31_", 0},
        {"not assigned", [](LogicIDTest&) { return 0u; }, 0x020, u"T00_", 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TLogicSourcePattern pattern = PatternOf(c.source(*this));
        EXPECT_EQ(pattern.Flags, c.flags);
        EXPECT_EQ(pattern.Text,
                  c.name == std::string("mixer function") ? u"T10_O000c_MXFCT" : c.text);
        EXPECT_EQ(pattern.Code, c.code);
    }
}

TEST_F(LogicSourcePatternTest, WizardDevicesMarkFaderFunctionsRefused)
{
    // This adds the refusal to what a source has anyway: type 23 at 0x301 gives 0x020 in
    // PatternsBySourceType and 0x020 + 0x001 = 0x021 here.
    Device.WizType1 = true;
    EXPECT_EQ(PatternOf(DeviceSource(0x300, 4, &Place)).Text, u"T04_SL!");
    EXPECT_EQ(PatternOf(DeviceSource(0x301, 23, &Place)).Flags, 0x021u);

    // The user-defined key of the same type 1 gives 0x020 and SL. With these settings the key on a
    // control gives 0x001 alone, so it is refused and does not count as SL.
    ControlKey.KeyType = 8;
    Control.KeyList[5] = 42;
    Device.KeyList = {7};
    const TLogicSourcePattern listed = PatternOf(DeviceSource(0x400, 1, &ControlKey));
    EXPECT_EQ(listed.Flags, 0x001u);
    EXPECT_EQ(listed.Text, u"T01_!");
}

TEST_F(LogicSourcePatternTest, TargetsByTheClassOfTheirOwner)
{
    TSnapshotLogic snapshot(&Device, 50);
    TOFCondition condition(&Device, 51);
    TOFCondition idle(&Device, 52);
    // Both conditions expect 0x040: whether a condition holds at the moment has no effect on the
    // target's flags.
    idle.Met = false;
    TTFTView plain(&Device, 53);
    // This setting of the view is what adds 0x080 to the control on it; the fixture's own control
    // gets 0x040 only.
    plain.ViewType = false;
    TTFTControl onPlain(&plain, 1);
    onPlain.View = &plain;
    struct TCase
    {
        const char* name;
        const TLogicID* id;
        std::uint32_t flags;
        std::uint16_t device;
    };
    // Each row has 0x040 except the monitor, which gets 0x001 and no device. A global logic has
    // device 0 as well, but is told apart by 0x002.
    const TCase cases[] = {
        {"global logic", &GlobalLogic.Source, 0x042, 0},
        {"snapshot logic", &snapshot.Source, 0x044, 3},
        {"condition that holds", &condition.Source, 0x040, 3},
        {"condition that does not hold", &idle.Source, 0x040, 3},
        {"TFT control", &Control.Source, 0x040, 3},
        {"TFT control on a view of another type", &onPlain.Source, 0x0C0, 3},
        {"key", &PanelKey.Source, 0x040, 3},
        {"fader channel", &Channel.Source, 0x040, 3},
        {"ready signal", &Channel.ReadySignal, 0x140, 3},
        {"anything else", &Place.Source, 0x040, 3},
        {"monitor", &MonitorEntry.Source, 0x001, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TLogicTargetInfo info = TargetOf(*c.id);
        EXPECT_EQ(info.Flags, c.flags);
        EXPECT_EQ(info.DeviceNumber, c.device);
        EXPECT_EQ(info.DeviceFlags, 0u);
    }
    EXPECT_EQ(TargetOf(GlobalLogic.Source).GlobalLogicID, 20);
    EXPECT_EQ(TargetOf(Place.Source).GlobalLogicLimit, 0x20);
    // Skipping the device blanks its number only; the limit for global logics is still filled in.
    EXPECT_EQ(TargetOf(Place.Source, true).DeviceNumber, 0);
    EXPECT_EQ(TargetOf(Place.Source, true).GlobalLogicLimit, 0x20);
    EXPECT_EQ(TargetOf(TLogicID(0u, 0u)).Flags, 0x001u);

    (void)Clipboard.LogicIDs.InsertNew(0);
    EXPECT_EQ(TargetOf(Clipboard.LogicIDs[0]).Flags, 0x041u);
}

TEST(LogicSourceMatchTest, EachStepOfTheRule)
{
    struct TCase
    {
        const char* name;
        TLogicSourcePattern pattern;
        TLogicTargetInfo target;
        bool matches;
    };
    // Type 9 as the default keeps the rows out of step 1, which accepts a source of type 0 even
    // with the refusal flag set.
    const auto pattern = [](std::uint32_t flags, std::uint16_t device, std::uint32_t code = 0,
                            std::uint16_t sendLimit = 0, std::uint8_t type = 9) {
        TLogicSourcePattern p;
        p.Flags = flags;
        p.DeviceNumber = device;
        p.Code = code;
        p.SendLimit = sendLimit;
        p.SourceType = type;
        return p;
    };
    const auto target = [](std::uint32_t flags, std::uint16_t device, std::uint16_t globalID = 0,
                           std::uint16_t limit = 0, std::uint32_t deviceFlags = 0) {
        TLogicTargetInfo t;
        t.Flags = flags;
        t.DeviceNumber = device;
        t.GlobalLogicID = globalID;
        t.GlobalLogicLimit = limit;
        t.DeviceFlags = deviceFlags;
        return t;
    };
    // The number in a name is the step under test. Global logics are exempt from the device check
    // of step 2: in step 3 devices 1 and 0 differ and the pattern has no exchange flag, yet a send
    // limit of 5 admits ID 5. Limits are inclusive, so 0x10 passes 0x10 and 0x11 does not. A
    // refused source stays refused even at a target with generic accept. In step 9 device flag 1
    // bars code 12 but not 11.
    const TCase cases[] = {
        {"1: an unassigned source", pattern(0x001, 1, 0, 0, 0), target(0, 2), true},
        {"2: another device", pattern(0, 1), target(0x040, 2), false},
        {"2: the same device", pattern(0, 2), target(0x040, 2), true},
        {"2: generic accept", pattern(0, 1), target(0x001, 2), true},
        {"2: exchange both ways", pattern(0x080, 1), target(0x040, 2), true},
        {"2: exchange on one side", pattern(0x080, 1), target(0, 2), false},
        {"3: global logic within the send limit", pattern(0, 1, 0, 5), target(0x042, 0, 5), true},
        {"3: global logic beyond the send limit", pattern(0, 1, 0, 4), target(0x042, 0, 5), false},
        {"3: a pulse into a global logic", pattern(0x040, 1, 0, 9), target(0x042, 0, 5), false},
        {"4: snapshot logic takes SL", pattern(0x020, 2), target(0x044, 2), true},
        {"4: snapshot logic refuses others", pattern(0, 2), target(0x044, 2), false},
        {"5: channel off on its device", pattern(0x100, 2), target(0x140, 2), true},
        {"5: channel off elsewhere", pattern(0x100, 2), target(0x041, 3), false},
        {"6: refused", pattern(0x001, 2), target(0x001, 2), false},
        {"7: generic logic needs the capable place", pattern(0x002, 2), target(0x040, 2), false},
        {"7: generic logic at a capable place", pattern(0x002, 2), target(0x0C0, 2), true},
        {"8: global logic within the limit", pattern(0x004, 1, 0x10), target(0x040, 2, 0, 0x10),
         true},
        {"8: global logic beyond the limit", pattern(0x004, 1, 0x11), target(0x040, 2, 0, 0x10),
         false},
        {"9: combined logic 3 kept from the device", pattern(0x008, 2, 12),
         target(0x040, 2, 0, 0, 1), false},
        {"9: combined logic 2", pattern(0x008, 2, 11), target(0x040, 2, 0, 0, 1), true},
        {"9: without device flag", pattern(0x008, 2, 13), target(0x040, 2), true},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(Qvd_ns::MatchLogicSource(c.pattern, c.target), c.matches) << c.name;
}

TEST(LogicTargetKeyTest, NamesTheFieldsAndTheSetBits)
{
    TLogicTargetInfo info;
    info.Flags = 0x042;
    info.DeviceNumber = 2;
    info.GlobalLogicLimit = 200;
    info.GlobalLogicID = 5;
    // The part Flags(...) prints DeviceFlags, which is 0 here; the bits of Flags itself appear as
    // names at the end.
    EXPECT_EQ(Qvd_ns::LogicTargetKey(info),
              u"Dev(02)_MaxGL(200)_Flags(0)_DOID(00000005)GlobalLogic_LogicExchangeCapable_");
    // Nine bits are set but six names come out: 0x008, 0x010 and 0x020 add nothing to the key.
    info.Flags = 0x1FF;
    info.DeviceFlags = 1;
    EXPECT_EQ(Qvd_ns::LogicTargetKey(info),
              u"Dev(02)_MaxGL(200)_Flags(1)_DOID(00000005)GenericAccept_GlobalLogic_"
              u"SnapshotLogicCapable_LogicExchangeCapable_GenericLogicCapable_FaderChOffCapable_");
}

}  // namespace
}  // namespace LogicIDTesting
