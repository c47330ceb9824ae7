/*
 * Checks the texts that the shared presentations make from property values, the input accepted for
 * IP addresses, and the order in which the presentations are built and destroyed. The fixture
 * registers the types and installs TListDatabase as the global database; Show then formats one
 * value for one owner. Most owners are small objects placed under a device or project, because
 * several presentations find their data by looking upward from the owner. Where such data is
 * missing the tests mostly expect the plain number. The two life tests build the presentations
 * themselves and do not use the fixture.
 */
#include "../Dsp/DSPTestFitter.h"

#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Properties/PresentationDescriptor.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/TestSupport/NullHWInfoDB.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMData/Values/VarString2.h>
#include <QXMQVData/Dsp/DSPFrame.h>
#include <QXMQVData/Dsp/DSPFunctionsInfo.h>
#include <QXMQVData/Dsp/FittingProcessor.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Ids/PotID.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Objects/QVClassRegistry.h>
#include <QXMQVData/Objects/QVObject.h>
#include <QXMQVData/Objects/QVPresentations.h>
#include <QXMQVData/TestSupport/TestDevice.h>
#include <QXMQVData/TestSupport/TestIOUnit.h>
#include <Testing/CommaLocale.h>

#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <utility>
#include <vector>

namespace {

using namespace Qvd_ns;
using Bo_ns::IQXMClass;
using Bo_ns::TQXMPropertyData;
using Platform::UString;
using P = TQVPresentation;

// A database whose lists, terms and options the tests give; every text it translates comes
// back in brackets, so a test sees that it was translated.
class TListDatabase : public Testing::TNullHWInfoDB
{
public:
    // A value without a name comes back as "ID_UNDEFINED". The presentation must recognise that
    // and show the number instead, as with value 7 in the list test.
    UString GetDefineText(Platform::UStringView nameSpace, std::uint32_t value) override
    {
        if (nameSpace == u"IOP_DITHER" && value == 1)
            return u"DITHER_ON";
        if (nameSpace == u"RESOURCE" && value == 4)
            return u"RESOURCE_FOUR";
        return u"ID_UNDEFINED";
    }
    UString Translate(Platform::UStringView text) override { return u"[" + UString(text) + u"]"; }
    // Reads PluginMask at the time of the call, so a test can change the constant between two
    // formats. Other names get an empty TResourceValue.
    Bo_ns::TResourceValue GetConstByName(Platform::UStringView name) override
    {
        return name == u"RESOURCE.DSP_PLUGIN_MASK"
                   ? Bo_ns::TResourceValue{PluginMask, Bo_ns::TResourceKind::rkDefine}
                   : Bo_ns::TResourceValue{};
    }
    std::uint32_t GetKeyTerms(Platform::UStringView keyword,
                              Bo_ns::TObjectsList& list,
                              Hwinfo_ns::IHWInfoRoot* /*dataSet*/) override
    {
        // The one keyword with a term. Other keywords leave the list as it came, which gives the
        // case of a keyword without terms.
        if (keyword == u"DisplayLineModesEnc")
            list.Add(Bo_ns::TListObject(2, u"Mode2", 0));
        return list.Count();
    }
    std::uint32_t GetPartOptions(Hwinfo_ns::IHWPartInfo* /*part*/,
                                 std::uint32_t /*mask*/,
                                 Platform::UStringView option,
                                 Bo_ns::TObjectsList& list) override
    {
        // Noted even when the option yields nothing, so a test can tell "asked and not found" from
        // "not asked".
        AskedOptions.emplace_back(option);
        if (option == u"SYNC_SOURCE0")
            list.Add(Bo_ns::TListObject(1, u"SYNC_INT", 0));
        return list.Count();
    }

    std::vector<UString> AskedOptions;
    std::int32_t PluginMask = 0;
};

class TTestUnit : public Testing::TNeutralIOUnit
{
public:
    std::uint32_t GetTypeID() const override { return 12; }
    std::int32_t GetUnitKind() const override { return 1; }
};

class TTestFrame : public TQVObject, public IDSPFrame
{
public:
    explicit TTestFrame(Bo_ns::IBlockObject* parent)
        : TQVObject(parent, 4, false, 0)
    {}
    IQVObject* AsQVO() override { return this; }
    Bo_ns::TTreeObject* AsTreeObject() override { return nullptr; }
    // The frame lists no sync sources of its own; in the tests the texts come from the part
    // options of the database.
    bool ListSyncSources(Platform::UStringView, Bo_ns::TObjectsList&) override { return false; }
};

using TTestFittingProcessor = Testing::TTestDSPFitter;

class TTestPotID : public TPotID
{
public:
    UString GetText(std::uint32_t flag, bool withDevice) const override
    {
        // Answers properly for one combination of arguments, so the expected "Pot 7" also proves
        // which arguments the presentation passes.
        return flag == 0 && !withDevice ? u"Pot 7" : u"wrong form";
    }
};

// An object with an integer property "Mode".
class TModeItem : public TQVObject
{
public:
    explicit TModeItem(std::int32_t mode)
        : TQVObject(nullptr, 3, false, 0)
    {
        // The group has to exist before AddProperty names it, and the property before SetPropValue
        // can find it. A negative result of SetPropValue counts as failure.
        SetGroupIndex(u"Main", 1);
        Bo_ns::TQXMPropertyInfoTypesEx info(u"Mode", Bo_ns::ttypInt32(), Bo_ns::tstorProperty(),
                                            Bo_ns::taccReadWrite(), Bo_ns::tpresDefault());
        AddProperty(info, u"Main");
        EXPECT_GE(SetPropValue(u"Mode", mode), 0);
    }
};

class QVPresentationsTest : public Testing::TQXMDataTest
{
protected:
    QVPresentationsTest()
    {
        RegisterQVTypes();
        // The function table is static and could still hold entries added by an earlier test.
        Dspfunctions_ns::TDSPFunctionsInfo::Clear();
        // Database is a member and is complete when this body runs, so its address can be handed
        // out here.
        Hwinfo_ns::SetGlobalHWInfoDB(&Database);
    }
    ~QVPresentationsTest() override
    {
        // The destructor body runs before the members go, so the global pointer is taken back
        // while Database still exists.
        Hwinfo_ns::SetGlobalHWInfoDB(nullptr);
        UnregisterQVTypes();
    }

    // Formats a value and returns the text. The preset text makes a presentation visible that
    // reports success without writing. A missing presentation is reported and then skipped,
    // because ASSERT macros cannot be used in a function that returns a value.
    static UString Show(P which, IQXMClass* owner, const TQXMPropertyData& value)
    {
        const Bo_ns::tpres* presentation = GetQVPresentation(which);
        EXPECT_NE(presentation, nullptr);
        UString text = u"(not formatted)";
        if (presentation) {
            EXPECT_TRUE(presentation->FormatValue(owner, value, text));
        }
        return text;
    }

    TListDatabase Database;
};

struct TPresentationCase
{
    const char* What;
    P Which;
    TQXMPropertyData Value;
    const char16_t* Expected;
};

TEST_F(QVPresentationsTest, NumbersWithoutSurroundings)
{
    // Time stamps are shown in UTC, with the day padded to two places and a line end: 1519655405
    // is 14:30:05. An address has its first part in the highest byte, so 0xC0A80001 is
    // 192.168.0.1. The level subtracts 40, so 22 gives -18. Half dB keeps the sign, so -7 gives
    // -3.5. Values outside a named range fall back to the number: 15 is still "High", 16 is "16".
    // A text value gives an empty result where a number is needed.
    const TPresentationCase cases[] = {
        {"no time stamp", P::PresTimeStamp, TQXMPropertyData(0u), u"(no timestamp)"},
        {"time stamp", P::PresTimeStamp, TQXMPropertyData(1519655405u),
         u"Mon Feb 26 14:30:05 2018\n"},
        {"single-digit day", P::PresTimeStamp, TQXMPropertyData(1517454000u),
         u"Thu Feb  1 03:00:00 2018\n"},
        {"address", P::PresIPAddress, TQXMPropertyData(0xC0A80001u), u"192.168.0.1"},
        {"address edit", P::PresIPAddressEdit, TQXMPropertyData(0x0A000001u), u"10.0.0.1"},
        {"tenth seconds", P::PresTenthSeconds, TQXMPropertyData(25u), u"2.5 s"},
        {"tenth seconds 2", P::PresTenthSeconds2, TQXMPropertyData(25u), u"2.5 s"},
        {"half dB", P::PresHalfDB, TQXMPropertyData(5u), u"2.5 dB"},
        {"half dB negative", P::PresHalfDB, TQXMPropertyData(-7), u"-3.5 dB"},
        {"level", P::PresLevelDBInt, TQXMPropertyData(22u), u"-18 dB int"},
        {"tenth", P::PresTenth, TQXMPropertyData(7u), u"0.7"},
        {"hundredth seconds", P::PresHundredthSeconds, TQXMPropertyData(125u), u"1.25 s"},
        {"milliseconds", P::PresMilliseconds, TQXMPropertyData(40u), u" 40 ms"},
        {"off", P::PresOffOn, TQXMPropertyData(0u), u"Off"},
        {"on", P::PresOffOn, TQXMPropertyData(1u), u"On"},
        {"on/off beyond", P::PresOffOn, TQXMPropertyData(2u), u"2"},
        {"low", P::PresLowHigh, TQXMPropertyData(0u), u"Low"},
        {"high", P::PresLowHigh, TQXMPropertyData(9u), u"High"},
        {"high last", P::PresLowHigh, TQXMPropertyData(15u), u"High"},
        {"low/high beyond", P::PresLowHigh, TQXMPropertyData(16u), u"16"},
        {"steps off", P::PresOffDBSteps, TQXMPropertyData(0u), u"Off"},
        {"steps -40", P::PresOffDBSteps, TQXMPropertyData(3u), u"-40 dB"},
        {"steps -10", P::PresOffDBSteps, TQXMPropertyData(6u), u"-10 dB"},
        {"steps beyond", P::PresOffDBSteps, TQXMPropertyData(7u), u"7"},
        {"steps negative", P::PresOffDBSteps, TQXMPropertyData(-1), u"-1"},
        {"dB", P::PresDB, TQXMPropertyData(-40), u"-40dB"},
        {"a text has no number", P::PresOffOn, TQXMPropertyData(u"1"), u""},
    };
    // SCOPED_TRACE adds the name of the case to a failure, which would otherwise point at the same
    // line for the whole table.
    for (const TPresentationCase& c : cases) {
        SCOPED_TRACE(c.What);
        EXPECT_EQ(Show(c.Which, nullptr, c.Value), c.Expected);
    }
}

TEST_F(QVPresentationsTest, ScaledNumbersIgnoreTheProcessLocale)
{
    // Qt sets the locale from the environment; a decimal comma must not reach the texts.
    const Testing::TCommaLocale commaLocale;
    // If the process locale were used, 25 tenths would come out as "2,5 s".
    EXPECT_EQ(Show(P::PresTenthSeconds, nullptr, TQXMPropertyData(25u)), u"2.5 s");
    EXPECT_EQ(Show(P::PresHundredthSeconds, nullptr, TQXMPropertyData(125u)), u"1.25 s");
    EXPECT_EQ(Show(P::PresHalfDB, nullptr, TQXMPropertyData(5u)), u"2.5 dB");
}

TEST_F(QVPresentationsTest, LevelInLoudnessUnitsWhenModeIsTwo)
{
    TModeItem loudness(2);
    TModeItem level(1);
    // The unit depends on the owner's "Mode" property: 2 gives LU, 1 gives dB int, and an owner of
    // null counts as dB int in the number table. The offset is the same for both units, 22 - 40 =
    // -18.
    EXPECT_EQ(Show(P::PresLevelDBInt, &loudness, TQXMPropertyData(22u)), u"-18 LU");
    EXPECT_EQ(Show(P::PresLevelDBInt, &level, TQXMPropertyData(22u)), u"-18 dB int");
    // 40 - 40 = 0, padded to three places, which gives the two blanks before the 0.
    EXPECT_EQ(Show(P::PresLevelDBInt, &level, TQXMPropertyData(40u)), u"  0 dB int");
}

TEST_F(QVPresentationsTest, DateTimeText)
{
    // The strings are declared before the table because its values hold pointers to them. The
    // second argument limits the length: "longer" needs 20 so that its 17 characters are kept.
    Bo_ns::TBVarString2 full(u"20180226143005", 14, 0);
    Bo_ns::TBVarString2 longer(u"20180226143005xyz", 20, 0);
    Bo_ns::TBVarString2 shortText(u"2018", 14, 0);
    Bo_ns::TBVarString2 thirteen(u"2018022614300", 14, 0);
    Bo_ns::TBVarString2 empty(u"", 14, 0);
    // From fourteen characters on, the text is split as 4-2-2 for the date and 2:2:2 for the time,
    // and what follows is dropped. With thirteen or fewer the text is shown as it is. A null
    // object gives an empty text.
    const TPresentationCase cases[] = {
        {"full", P::PresDateTime, TQXMPropertyData(&full), u"2018-02-26 14:30:05"},
        {"text after the seconds", P::PresDateTime, TQXMPropertyData(&longer),
         u"2018-02-26 14:30:05"},
        {"short", P::PresDateTime, TQXMPropertyData(&shortText), u"2018"},
        {"one short", P::PresDateTime, TQXMPropertyData(&thirteen), u"2018022614300"},
        {"empty", P::PresDateTime, TQXMPropertyData(&empty), u""},
        {"no object", P::PresDateTime, TQXMPropertyData(static_cast<IQXMClass*>(nullptr)), u""},
    };
    for (const TPresentationCase& c : cases) {
        SCOPED_TRACE(c.What);
        EXPECT_EQ(Show(c.Which, nullptr, c.Value), c.Expected);
    }
}

TEST_F(QVPresentationsTest, DeviceSetNamesTheProjectsDevices)
{
    Testing::TTestProject project;
    Testing::TTestDevice first(1, IBaseDevice::KindFamily, &project);
    Testing::TTestDevice third(3, IBaseDevice::KindFamily, &project);
    ASSERT_TRUE(first.SetLabel(u"A"));
    ASSERT_TRUE(third.SetLabel(u"C"));
    // The key is the device number. Number 2 stays free, which gives the case of a bit without a
    // device.
    project.Devices[1] = &first;
    project.Devices[3] = &third;
    TQVObject owner(&project, 9, false, 0);
    TQVObject outside(nullptr, 9, false, 0);

    // Bit n stands for device n + 1, so 5 (bits 0 and 2) names devices 1 and 3. Each entry is
    // followed by a comma and a blank, the last one too.
    EXPECT_EQ(Show(P::PresDeviceSet, &owner, TQXMPropertyData(5u)), u"A, C, ");
    EXPECT_EQ(Show(P::PresDeviceSet, &owner, TQXMPropertyData(0u)), u"");
    // 0x102 has bits 1 and 8 set. Bit 1 is device 2, which the project lacks and which is
    // therefore shown by number; bit 8 yields nothing.
    EXPECT_EQ(Show(P::PresDeviceSet, &owner, TQXMPropertyData(0x102u)), u"2, ");
    // Without a project above the owner there are no labels to find, so the numbers are shown.
    EXPECT_EQ(Show(P::PresDeviceSet, &outside, TQXMPropertyData(5u)), u"1, 3, ");
    // The same value changes its text once the device is gone, so the names are looked up at each
    // format.
    project.Devices.erase(3);
    EXPECT_EQ(Show(P::PresDeviceSet, &owner, TQXMPropertyData(5u)), u"A, 3, ");
}

TEST_F(QVPresentationsTest, IPAddressInput)
{
    const Bo_ns::tpres* edit = GetQVPresentation(P::PresIPAddressEdit);
    ASSERT_NE(edit, nullptr);
    Bo_ns::TBVarString2 asObject(u"172.16.5.4", 20, 0);
    struct TInput
    {
        const char* What;
        TQXMPropertyData Input;
        bool Accepted;
        unsigned int Value;
    };
    const TInput inputs[] = {
        {"address", TQXMPropertyData(u"10.0.0.1"), true, 0x0A000001u},
        {"text after the fourth part", TQXMPropertyData(u"1.2.3.4:80"), true, 0x01020304u},
        {"blanks before parts", TQXMPropertyData(u" 1. 2.3.4"), true, 0x01020304u},
        {"highest", TQXMPropertyData(u"255.255.255.255"), true, 0xFFFFFFFFu},
        {"object carrying text", TQXMPropertyData(&asObject), true, 0xAC100504u},
        {"part of 256", TQXMPropertyData(u"10.0.0.256"), false, 0},
        {"three parts", TQXMPropertyData(u"10.0.0"), false, 0},
        {"three parts and a dot", TQXMPropertyData(u"10.0.0."), false, 0},
        {"letters first", TQXMPropertyData(u"a.1.2.3"), false, 0},
        {"negative part", TQXMPropertyData(u"10.-1.0.1"), false, 0},
        {"huge part", TQXMPropertyData(u"10.99999999999.0.1"), false, 0},
        {"empty", TQXMPropertyData(u""), false, 0},
        {"a number", TQXMPropertyData(0x0A000001u), false, 0},
    };
    for (const TInput& c : inputs) {
        SCOPED_TRACE(c.What);
        // Output starts with 7, so the check after a refused input proves that it was left alone.
        TQXMPropertyData output(7u);
        EXPECT_EQ(edit->ConvertInput(nullptr, c.Input, output), c.Accepted);
        EXPECT_EQ(output.AsUInt(), c.Accepted ? c.Value : 7u);
    }
    // The read-only address has no input of its own.
    TQXMPropertyData output(7u);
    // The input text passes through unchanged and is not turned into an address number.
    EXPECT_TRUE(GetQVPresentation(P::PresIPAddress)
                    ->ConvertInput(nullptr, TQXMPropertyData(u"1.2.3.4"), output));
    EXPECT_EQ(output.AsWideText(), UString(u"1.2.3.4"));
}

TEST_F(QVPresentationsTest, ListsKeywordsAndSyncSourcesOfTheDatabase)
{
    Testing::TTestDevice device(1, IBaseDevice::KindFamily);
    TTestUnit unit;
    // The sync source presentations reach the unit through the frame's device, so it has to be set
    // before they format.
    device.FirstUnit = &unit;
    TTestFrame frame(&device);
    // Stands under the same device as the frame but lacks the IDSPFrame interface, so it isolates
    // that condition.
    TQVObject notAFrame(&device, 5, false, 0);
    // A name found in the database is translated, which shows as brackets. A missing value, a
    // missing list and a keyword without terms each fall back to the number.
    const TPresentationCase cases[] = {
        {"list entry", P::PresIODither, TQXMPropertyData(1u), u"[DITHER_ON]"},
        {"list lacks the value", P::PresIODither, TQXMPropertyData(7u), u"7"},
        {"list the database lacks", P::PresIOGPI, TQXMPropertyData(1u), u"1"},
        {"keyword term", P::PresDisplayLineModesEnc, TQXMPropertyData(2u), u"[Mode2]"},
        {"keyword lacks the term", P::PresDisplayLineModesEnc, TQXMPropertyData(5u), u"5"},
        {"keyword without terms", P::PresDisplayLayerTextList, TQXMPropertyData(2u), u"2"},
    };
    for (const TPresentationCase& c : cases) {
        SCOPED_TRACE(c.What);
        EXPECT_EQ(Show(c.Which, &frame, c.Value), c.Expected);
    }
    EXPECT_EQ(Show(P::PresSyncSource0, &frame, TQXMPropertyData(1u)), u"[SYNC_INT]");
    EXPECT_EQ(Show(P::PresSyncSource0, &frame, TQXMPropertyData(9u)), u"9");
    EXPECT_EQ(Show(P::PresSyncSource1, &frame, TQXMPropertyData(1u)), u"1");
    // One query for each of the three formats above. Value 9 asked for SYNC_SOURCE0 and got a list
    // without it, so the number came only after the query.
    EXPECT_EQ(Database.AskedOptions,
              (std::vector<UString>{u"SYNC_SOURCE0", u"SYNC_SOURCE0", u"SYNC_SOURCE1"}));
    Database.AskedOptions.clear();
    EXPECT_EQ(Show(P::PresSyncSource0, &notAFrame, TQXMPropertyData(1u)), u"1");
    device.FirstUnit = nullptr;
    EXPECT_EQ(Show(P::PresSyncSource0, &frame, TQXMPropertyData(1u)), u"1");
    // Neither the owner that is no frame nor the device without a unit may lead to a query; the
    // number is shown straight away.
    EXPECT_TRUE(Database.AskedOptions.empty());

    // The fixture's destructor clears the pointer again, which does no harm. With no database the
    // lists and keywords fall back to numbers.
    Hwinfo_ns::SetGlobalHWInfoDB(nullptr);
    EXPECT_EQ(Show(P::PresIODither, &frame, TQXMPropertyData(1u)), u"1");
    EXPECT_EQ(Show(P::PresDisplayLineModesEnc, &frame, TQXMPropertyData(2u)), u"2");
}

TEST_F(QVPresentationsTest, DSPFunctionsByTheProcessorsMask)
{
    const auto add = [](std::int32_t id, std::int32_t mask, const char16_t* label,
                        std::int32_t group) {
        Dspfunctions_ns::TDSPFunction entry;
        entry.FunctionID = id;
        entry.DSPMask = mask;
        entry.Label.SetText(label);
        entry.GroupID = group;
        Dspfunctions_ns::TDSPFunctionsInfo::AddFunction(entry);
    };
    // Function 5 is entered twice, with masks 3 and 0, so the label tells which mask the lookup
    // used. Function 6 has no entry for mask 0.
    add(5, 3, u"Compressor", 4);
    add(6, 3, u"Gate", 3);
    add(5, 0, u"Plain", 0);
    Testing::TTestDevice device(1, 6);
    // The processor under the device carries mask 3; the device "bare" has none.
    TTestFittingProcessor processor(&device, 3);
    TQVObject owner(&device, 5, false, 0);
    Testing::TTestDevice bare(2, 6);
    TQVObject withoutProcessor(&bare, 5, false, 0);
    TQVObject outside(nullptr, 5, false, 0);

    // The mark "(*)" depends on bit 4 of the group: group 4 has it, group 3 (bits 1 and 2) does
    // not. An unknown function gives an empty text here, unlike PresDSPFunctionByMask, which shows
    // "(unknown)".
    const TPresentationCase cases[] = {
        {"group bit 4", P::PresDSPFunction, TQXMPropertyData(5u), u"Compressor (*)"},
        {"other group", P::PresDSPFunction, TQXMPropertyData(6u), u"Gate"},
        {"missing function", P::PresDSPFunction, TQXMPropertyData(7u), u""},
    };
    for (const TPresentationCase& c : cases) {
        SCOPED_TRACE(c.What);
        EXPECT_EQ(Show(c.Which, &owner, c.Value), c.Expected);
    }
    // With no processor to ask, the lookup uses mask 0 and finds "Plain". The same holds for an
    // owner outside a device.
    EXPECT_EQ(Show(P::PresDSPFunction, &withoutProcessor, TQXMPropertyData(5u)), u"Plain");
    EXPECT_EQ(Show(P::PresDSPFunction, &outside, TQXMPropertyData(5u)), u"Plain");

    // By the device's constant at the time of the call; never marked.
    EXPECT_EQ(Show(P::PresDSPFunctionByMask, &owner, TQXMPropertyData(5u)), u"Plain");
    // PluginMask is still 0, and function 6 is entered for mask 3 alone.
    EXPECT_EQ(Show(P::PresDSPFunctionByMask, &owner, TQXMPropertyData(6u)), u"(unknown)");
    // The next calls must see the new mask without a rebuild of the presentations. Function 5
    // changes from "Plain" to "Compressor", without the "(*)" that its group would bring in
    // PresDSPFunction.
    Database.PluginMask = 3;
    EXPECT_EQ(Show(P::PresDSPFunctionByMask, &owner, TQXMPropertyData(5u)), u"Compressor");
    EXPECT_EQ(Show(P::PresDSPFunctionByMask, &owner, TQXMPropertyData(6u)), u"Gate");
    EXPECT_EQ(Show(P::PresDSPFunctionByMask, &owner, TQXMPropertyData(7u)), u"(unknown)");
    // The mask is still 3, so the result comes from the missing device and not from a missing
    // entry.
    EXPECT_EQ(Show(P::PresDSPFunctionByMask, &outside, TQXMPropertyData(5u)), u"(unknown)");
}

TEST_F(QVPresentationsTest, IdsShowTheirDisplayTexts)
{
    // The owner's id 0 is what makes PresLogicIDOrDefault show the default text; an owner with id
    // 3 and an id without owner show their normal text. The brackets in "[Default]" prove that the
    // word was translated.
    TQVObject defaultOwner(nullptr, 0, false, 0);
    TQVObject owner(nullptr, 3, false, 0);
    TLogicID ofDefaultOwner(&defaultOwner);
    TLogicID ofOwner(&owner);
    TLogicID free(0x01000005, 1);
    TAudioID audio(0x01000003, 2);
    TTestPotID pot;

    EXPECT_EQ(Show(P::PresLogicID, nullptr, TQXMPropertyData(&free)),
              free.GetDisplayText(false, false));
    EXPECT_EQ(Show(P::PresLogicIDOrDefault, nullptr, TQXMPropertyData(&ofDefaultOwner)),
              u"[Default]");
    EXPECT_EQ(Show(P::PresLogicIDOrDefault, nullptr, TQXMPropertyData(&ofOwner)),
              ofOwner.GetDisplayText(false, false));
    EXPECT_EQ(Show(P::PresLogicIDOrDefault, nullptr, TQXMPropertyData(&free)),
              free.GetDisplayText(false, false));
    // The expected texts come from the ids themselves, so these checks fix the flags that the
    // presentation passes and not the wording.
    EXPECT_EQ(Show(P::PresAudioID, nullptr, TQXMPropertyData(&audio)),
              audio.GetDisplayText(true, true, false, false));
    EXPECT_EQ(Show(P::PresPotID, nullptr, TQXMPropertyData(&pot)), u"Pot 7");
    // A value of another class shows nothing.
    EXPECT_EQ(Show(P::PresLogicID, nullptr, TQXMPropertyData(&audio)), u"");
    EXPECT_EQ(Show(P::PresAudioID, nullptr, TQXMPropertyData(&free)), u"");
}

TEST(QVPresentationsLifeTest, BuiltInOrderAndDestroyedInReverse)
{
    std::vector<std::pair<P, bool>> events;
    // The hook holds a reference to the local vector, so it has to be removed before the test
    // returns.
    SetQVPresentationsHook([&events](P which, bool built) { events.emplace_back(which, built); });
    InitQVPresentations();
    // The second Init and the second Deinit must do nothing. The exact size of events, two for
    // each presentation, would show a repeated build or destruction.
    InitQVPresentations();
    for (std::size_t i = 0; i < QVPresentationCount; ++i)
        EXPECT_NE(GetQVPresentation(static_cast<P>(i)), nullptr);
    DeinitQVPresentations();
    DeinitQVPresentations();
    SetQVPresentationsHook({});

    ASSERT_EQ(events.size(), 2 * QVPresentationCount);
    // The first half of events counts up from 0, the second half counts down: entry
    // QVPresentationCount + i belongs to presentation QVPresentationCount - 1 - i.
    for (std::size_t i = 0; i < QVPresentationCount; ++i) {
        EXPECT_EQ(events[i], std::make_pair(static_cast<P>(i), true));
        EXPECT_EQ(events[QVPresentationCount + i],
                  std::make_pair(static_cast<P>(QVPresentationCount - 1 - i), false));
    }
    // Named ends of the order, so that a value added before the first or after the last is noticed
    // here.
    EXPECT_EQ(events.front().first, P::PresTimeStamp);
    EXPECT_EQ(events[QVPresentationCount].first, P::PresIPAddressEdit);
    // After Deinit the getter answers null instead of a pointer to a destroyed presentation.
    for (std::size_t i = 0; i < QVPresentationCount; ++i)
        EXPECT_EQ(GetQVPresentation(static_cast<P>(i)), nullptr);
}

TEST(QVPresentationsLifeTest, KindsAndParameters)
{
    InitQVPresentations();
    const Bo_ns::tpres* db = GetQVPresentation(P::PresDB);
    ASSERT_NE(db, nullptr);
    EXPECT_EQ(db->GetOutputKind(), 1);
    // The unit has no leading blank, which is why -40 is shown as "-40dB".
    EXPECT_EQ(UString(db->GetParams()[0][0].AsWideText()), u"dB");
    for (std::size_t i = 0; i < QVPresentationCount; ++i) {
        const auto which = static_cast<P>(i);
        // PresDB is the one presentation with output kind 1.
        if (which != P::PresDB) {
            EXPECT_EQ(GetQVPresentation(which)->GetOutputKind(), 2) << i;
        }
    }
    const Bo_ns::tpres* edit = GetQVPresentation(P::PresIPAddressEdit);
    EXPECT_EQ(edit->GetInputKind(), 2);
    // The editable address has two parameter sets and an input kind of its own. The read-only
    // address has input kind 0, which matches the input test, where its text passes through
    // unchanged.
    EXPECT_EQ(edit->GetParams().size(), 2u);
    EXPECT_EQ(GetQVPresentation(P::PresIPAddress)->GetInputKind(), 0);
    const Bo_ns::tpres* level = GetQVPresentation(P::PresLevelDBInt);
    EXPECT_EQ(UString(level->GetParams()[0][2].AsWideText()), u"%3.0f");
    EXPECT_EQ(level->GetParams()[0][3].AsDouble(), -40.0);
    EXPECT_EQ(UString(GetQVPresentation(P::PresSyncFreq)->GetParams()[0][1].AsWideText()),
              u"SYNC_FREQ");
    // This number is the first value past the named ones: 16 for low/high and 7 for the dB steps.
    // The number table shows both falling back to digits.
    EXPECT_EQ(GetQVPresentation(P::PresLowHigh)->GetParams()[0][2].AsUInt(), 16u);
    EXPECT_EQ(GetQVPresentation(P::PresOffDBSteps)->GetParams()[0][2].AsUInt(), 7u);
    // Leaves nothing built for the tests that run later in the same process.
    DeinitQVPresentations();
}

}  // namespace
