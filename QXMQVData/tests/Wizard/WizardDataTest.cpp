/*
 * Checks what a write to a wizard property sets off: a call to the config helper, a change to
 * objects of the project, or nothing but a stored answer. The recording helper notes its calls as
 * text and can be told to refuse or to write back, so a test compares its record with the writes
 * made. Several handlers depend on the wizard mode and are held back while initialising, which
 * makes the order of mode, flag and write matter. The view tests name TFT views and elements by ID
 * in database relations, and the last ones run TWizardsConfigHelper to read the project back into
 * the answers.
 */
#include "../Project/ProjectFixture.h"
#include "WizardTestDoubles.h"

#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <HWDB/XMLParser/Database/HWInfoRoot.h>
#include <Platform/Io/MemoryStream.h>
#include <Platform/Text/CaseMapping.h>
#include <Platform/Text/UString.h>
#include <QXMData/Core/BlockObjectIO.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Ids/UID.h>
#include <QXMData/Properties/AccessDescriptor.h>
#include <QXMData/Properties/PresentationDescriptor.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Devices/BaseDevice.h>
#include <QXMQVData/Devices/NetDevice.h>
#include <QXMQVData/Dsp/DSPFrame.h>
#include <QXMQVData/Keys/Key.h>
#include <QXMQVData/Keys/KeyCarrier.h>
#include <QXMQVData/Keys/Pot.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Objects/QVObject.h>
#include <QXMQVData/Objects/QVRedirector.h>
#include <QXMQVData/TestSupport/TestDefines.h>
#include <QXMQVData/TestSupport/TestIOUnit.h>
#include <QXMQVData/TestSupport/TestTFTControl.h>
#include <QXMQVData/Tft/TFTScheme.h>
#include <QXMQVData/Tft/TFTView.h>
#include <QXMQVData/Wizard/WizardConfigHelperIntf.h>
#include <QXMQVData/Wizard/WizardData.h>
#include <QXMQVData/Wizard/WizardsConfigHelper.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Qvd_ns;
using Platform::UString;
using Testing::Calls;
using Testing::TPortUnit;
using Testing::TRecordingHelper;

/// A TFT element with the settings the wizard writes: its label, colour and meter scale.
class TWizardTFTControl : public Testing::TTestTFTControl
{
public:
    // The element gets the settings the wizard looks up by name. A name spelled otherwise here
    // would leave the wizard's write without a target and the view tests without a value to
    // compare.
    explicit TWizardTFTControl(Bo_ns::IBlockObject* parent)
        : TTestTFTControl(parent)
    {
        Bo_ns::TQXMPropertyInfoTypesEx label(u"Label", Bo_ns::ttypString127(),
                                             Bo_ns::tstorProperty(), Bo_ns::taccReadWrite(),
                                             Bo_ns::tpresDefault());
        (void)AddProperty(label, FixedGroupName);
        // A meter's scale has a text colour of its own.
        for (const char16_t* name : {u"__color", u"textcolor"}) {
            // A colour is a compound property: the QV5_COLOR type brings the part __color_idx,
            // which the tests reach as __color.__color_idx.
            Bo_ns::TQXMPropertyInfoTypesEx color(name, Bo_ns::ttyp(u"QV5_COLOR", this, nullptr),
                                                 Bo_ns::tstorProperty(), Bo_ns::taccReadWrite(),
                                                 Bo_ns::tpresDefault());
            (void)AddProperty(color, FixedGroupName);
        }
        for (const char16_t* name : {u"scale", u"ZeroOffset", u"toprange"}) {
            Bo_ns::TQXMPropertyInfoTypesEx meter(name, Bo_ns::ttypInt32(), Bo_ns::tstorProperty(),
                                                 Bo_ns::taccReadWrite(), Bo_ns::tpresDefault());
            (void)AddProperty(meter, FixedGroupName);
        }
    }

    // Factory handed to TTestTFTControlClass by the view fixture, so that elements added to a view
    // are of this class and the casts to it succeed.
    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** /*info*/)
    {
        return std::make_unique<TWizardTFTControl>(parent);
    }
};

/// A key with the settings the programme-key modes write: its function, programme bus and
/// the colours of its two states.
class TProgrammeKey : public Testing::TSettingsKey
{
public:
    explicit TProgrammeKey(std::uint32_t number)
        : TSettingsKey(number)
    {
        for (const char16_t* name : {u"FunctionID", u"PgmBusNr"})
            AddSetting(name, Bo_ns::ttypUInt32());
        for (const char16_t* name : {u"Off", u"On"})
            AddSetting(name, Bo_ns::ttyp(u"QV5_COLOR", this, nullptr));
    }

    /// Function, programme bus, off and on colour index.
    std::vector<std::uint32_t> Settings()
    {
        // The expected rows in the tests follow this order: {0x0A02, 0, 1, 0} is function 0x0A02,
        // programme bus 0, off colour 1 and on colour 0.
        return {GetPropValue<std::uint32_t>(u"FunctionID", false),
                GetPropValue<std::uint32_t>(u"PgmBusNr", false),
                GetPropValue<std::uint32_t>(u"Off.__color_idx", false),
                GetPropValue<std::uint32_t>(u"On.__color_idx", false)};
    }
};

/// A fader module carrying keys 1 and 2.
class TKeyedModule : public TPortUnit, public IKeyCarrier
{
public:
    // The double passes as a unit of type 2471 and as its own key carrier, so the wizard gets from
    // a fader module to the two keys without further objects.
    TKeyedModule()
        : TPortUnit(2471)
    {}
    IKeyCarrier* AsKeyCarrier() override { return this; }
    IKey* GetKeyByNumber(std::uint32_t number) override
    {
        // Key numbers count from 1, and a number other than 1 or 2 gives null. The keys are
        // members, so the pointers handed out last only as long as the module.
        return number == 1 ? &First : number == 2 ? &Second : nullptr;
    }
    Platform::UString GetKeyName(IKey& /*key*/, std::int32_t /*layer*/) override { return {}; }
    std::int32_t GetKeyLogicMode() override { return 0; }
    bool HasKeys() override { return true; }

    TProgrammeKey First{1};
    TProgrammeKey Second{2};
};

// A new device with its wizard data in mode 0, the recording helper attached and no core unit. The
// tests switch to the mode they need themselves, since several handlers stay quiet in mode 0.
class WizardDataTest : public Testing::ProjectFixture
{
protected:
    WizardDataTest()
        : Project(NewProject())
        , Device(dynamic_cast<TNetDevice*>(Project->GetNetDevices()->Insert(Bo_ns::END)))
    {
        if (auto* active = dynamic_cast<Hwinfo_ns::THWInfoRoot*>(Database->GetActiveDataSet()))
            Testing::AddDefine(*active, u"WIZARDTYPE.WizMode3_ModIO_MAXNUMBER", 2);
        Data = Device ? Device->MakeWizardData() : nullptr;
        if (Data)
            Data->SetConfigHelper(&Helper);
    }

    template <class T>
    T Get(const char16_t* name)
    {
        return Data->GetPropValue<T>(name, false);
    }
    template <class T>
    std::int32_t Set(const char16_t* name, T value)
    {
        // The result tells more than success: 1 stands for a change carried out, and the tests
        // expect less than 1 where a write was refused or changed nothing.
        return Data->SetPropValue(name, value);
    }
    void Mode(std::uint8_t mode) { (void)Set(u"WizMode", mode); }
    void AddRelation(std::string_view key, const std::string& terms)
    {
        if (auto* active = dynamic_cast<Hwinfo_ns::THWInfoRoot*>(Database->GetActiveDataSet()))
            Testing::AddRelation(*active, key, terms);
    }

    std::unique_ptr<TQVProject> Project;
    TNetDevice* Device;
    TWizardData* Data = nullptr;
    TRecordingHelper Helper;
};

// ---- A new object -------------------------------------------------------------------------

TEST_F(WizardDataTest, ANewObjectHasItsInitialAnswers)
{
    ASSERT_NE(Data, nullptr);
    EXPECT_EQ(Get<std::uint32_t>(u"WizMode"), 0u);
    EXPECT_EQ(Get<std::uint32_t>(u"PGMMode"), 2u);
    EXPECT_EQ(Get<std::uint32_t>(u"PCTftViewON_AutoMoveIOMode"), 1u);
    EXPECT_EQ(Get<std::uint32_t>(u"FaderFrameSplitMode"), 0u);
    EXPECT_EQ(Get<std::uint32_t>(u"FaderFrameFlatMode"), 0u);
    for (const char16_t* name :
         {u"UseMADIModule", u"UseGIGAModule", u"UseDanteModule", u"UseUSB16ChModule",
          u"UseAES67Module", u"UsePCTTFViewSW", u"EnableEmber", u"MultiIOModule_1_available",
          u"MultiIOModule_2_available", u"MultiIOModule_3_available",
          u"MultiIOModule_4_available"}) {
        EXPECT_FALSE(Get<bool>(name)) << Platform::UStringToUtf8(name);
    }
    EXPECT_EQ(Data->GetBusyFlags(), 0u);
    EXPECT_EQ(Data->GetFirstFaderModule(), nullptr);
}

// Undo finds an edited object by the ids of its path: the wizard data's path leads to it, not
// to another child of the device without an id of its own.
TEST_F(WizardDataTest, ThePathOfTheWizardDataLeadsToIt)
{
    ASSERT_NE(Data, nullptr);
    // The fixed ID is what makes the path usable: GetByUID below has to lead back to this very
    // object and not to a sibling.
    EXPECT_EQ(Data->GetID(), TBaseDevice::BID_WizardData);
    Bo_ns::TUID uid;
    ASSERT_TRUE(Data->GetUID(uid));
    EXPECT_EQ(Project->GetByUID(&uid), static_cast<Bo_ns::IBlockObject*>(Data));
}

// The answers are not stored with the device, yet an undo of an edit must bring them back.
TEST_F(WizardDataTest, UndoingAnEditBringsTheAnswerBackAndTheStoredImageStaysAsItWas)
{
    ASSERT_NE(Data, nullptr);
    Bo_ns::IUndoManager* undo = Project->GetUndoManager();
    ASSERT_NE(undo, nullptr);
    Platform::TMemoryStream stored;
    ASSERT_TRUE(Bo_ns::WriteBlockImage(Data, stored, nullptr, true));
    (void)Set(u"TX_TFTOnAirText", UString(u"LIVE"));
    (void)Set(u"FaderFrameSplitMode", 3u);
    (void)Set(u"TalkAttenuation", static_cast<std::uint8_t>(6));
    Platform::TMemoryStream edited;
    ASSERT_TRUE(Bo_ns::WriteBlockImage(Data, edited, nullptr, true));
    const auto before = stored.Bytes();
    const auto after = edited.Bytes();
    // Comparing with both end iterators also compares the lengths, so bytes added at the end would
    // be noticed.
    EXPECT_TRUE(std::equal(before.begin(), before.end(), after.begin(), after.end()));
    // Before repeats the values set above, After is the text of the edited value; each case undoes
    // its own edit, so the next one starts from the same state.
    const struct
    {
        const char16_t* Name;
        Bo_ns::TQXMPropertyData Value;
        const char16_t* Before;
        const char16_t* After;
    } cases[] = {
        {u"TX_TFTOnAirText", Bo_ns::TQXMPropertyData(UString(u"ON AIR")), u"LIVE", u"ON AIR"},
        {u"FaderFrameSplitMode", Bo_ns::TQXMPropertyData(5u), u"3", u"5"},
        {u"TalkAttenuation", Bo_ns::TQXMPropertyData(static_cast<unsigned char>(9)), u"6", u"9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Platform::UStringToUtf8(c.Name));
        // The pair of calls brackets the write as one undo step, so the single Undo below takes
        // back exactly this edit.
        undo->BeginEditOperation();
        EXPECT_GE(Data->SetPropertyValue(c.Name, c.Value), 0);
        undo->EndEditOperation(u"Edit");
        EXPECT_EQ(Data->GetPropertyText(c.Name, nullptr, u""), c.After);
        undo->Undo();
        EXPECT_EQ(undo->GetLastError(), u"no undo error");
        EXPECT_EQ(Data->GetPropertyText(c.Name, nullptr, u""), c.Before);
        // The other answers are the ones of before as well.
        EXPECT_EQ(Data->GetPropertyText(u"TX_TFTOnAirText", nullptr, u""), u"LIVE");
        // In the case that edits the split mode this checks the undo itself; in the other two it
        // shows that undoing one answer leaves this one alone.
        EXPECT_EQ(Get<std::uint32_t>(u"FaderFrameSplitMode"), 3u);
    }
}

TEST_F(WizardDataTest, ThePropertiesAreListedInTheirDeclaredOrder)
{
    ASSERT_NE(Data, nullptr);
    // Assign stops at the first property it cannot copy, so the order also decides which answers
    // have arrived by then.
    const std::vector<std::u16string> declared = {u"FaderFrameSplitMode",
                                                  u"FaderFrameFlatMode",
                                                  u"TX_IsAddedToSL1",
                                                  u"TX_IsAddedToSL2",
                                                  u"WizMode",
                                                  u"TX_TFTOnAirText",
                                                  u"TX_TFTOffAirText",
                                                  u"TX_TFTOnAirColor",
                                                  u"TX_TFTOffAirColor",
                                                  u"TFT_DefaultMainView",
                                                  u"TFT_DefaultStateControl",
                                                  u"TFT_DefaultPPMControl",
                                                  u"DeviceName",
                                                  u"FaderCount",
                                                  u"FaderType",
                                                  u"ConsoleType",
                                                  u"TFTModuleType",
                                                  u"DSPControllerType",
                                                  u"SetDSPType_UseDefaultMode",
                                                  u"UseMADIModule",
                                                  u"UseGIGAModule",
                                                  u"UseDanteModule",
                                                  u"UseUSB16ChModule",
                                                  u"UseAES67Module",
                                                  u"UsePCTTFViewSW",
                                                  u"EnableEmber",
                                                  u"PCTftViewON_AutoMoveIOMode",
                                                  u"MultiIOModule_1_Type",
                                                  u"MultiIOModule_2_Type",
                                                  u"MultiIOModule_3_Type",
                                                  u"MultiIOModule_4_Type",
                                                  u"TFTPort_MultiIOMod_Type",
                                                  u"MultiIOModule_1_available",
                                                  u"MultiIOModule_2_available",
                                                  u"MultiIOModule_3_available",
                                                  u"MultiIOModule_4_available",
                                                  u"MultiIOModule_1_Label",
                                                  u"MultiIOModule_2_Label",
                                                  u"MultiIOModule_3_Label",
                                                  u"MultiIOModule_4_Label",
                                                  u"Sync44kHz",
                                                  u"PGMMode",
                                                  u"PPM_ScaleColor",
                                                  u"PPM_Scale",
                                                  u"PPM_ZeroOffset",
                                                  u"PPM_TopRange",
                                                  u"SendLogicControl",
                                                  u"CUESPLIT_POT_VALUE",
                                                  u"TalkSource1",
                                                  u"TalkSource2",
                                                  u"TalkAttenuation",
                                                  u"VAZERAVIRE_CUMODE",
                                                  u"WizType"};
    std::vector<std::u16string> listed;
    // Names are compared in upper case, so differences of case do not count. The vector is
    // compared whole: a missing, extra or swapped name fails.
    for (Bo_ns::IQXMProperty* property : Data->GetProperties())
        listed.push_back(Platform::UpperCase(property->GetInfo().GetName()));
    std::vector<std::u16string> expected;
    for (const auto& name : declared)
        expected.push_back(Platform::UpperCase(name));
    EXPECT_EQ(listed, expected);
}

// ---- Bit ranges and split mode ------------------------------------------------------------

TEST_F(WizardDataTest, TheModeBitsKeepTheirRangesApart)
{
    ASSERT_NE(Data, nullptr);
    (void)Set(u"FaderFrameSplitMode", 3u);
    // A write of 3 to the split mode must not spill into its neighbours: flat mode stays 0 and
    // PGMMode keeps its initial 2.
    EXPECT_EQ(Get<std::uint32_t>(u"FaderFrameSplitMode"), 3u);
    EXPECT_EQ(Get<std::uint32_t>(u"FaderFrameFlatMode"), 0u);
    EXPECT_EQ(Get<std::uint32_t>(u"PGMMode"), 2u);
    // Outside wizard mode the split mode is only stored.
    EXPECT_EQ(Helper.Recorded, Calls{});
    Mode(4);
    (void)Set(u"FaderFrameSplitMode", 5u);
    (void)Set(u"FaderFrameSplitMode", 3u);
    (void)Set(u"FaderFrameFlatMode", 1u);
    EXPECT_EQ(Get<std::uint32_t>(u"FaderFrameFlatMode"), 1u);
    // The third call comes from the flat mode write, which hands the helper the split mode in
    // force, 3, once more. The first two are the split writes 5 and 3 themselves.
    EXPECT_EQ(Helper.Recorded, (Calls{"SetSplitMode 5", "SetSplitMode 3", "SetSplitMode 3"}));
}

// ---- Handlers ------------------------------------------------------------------------------

TEST_F(WizardDataTest, TheFaderCountAsksTheHelperOnceForARealChange)
{
    ASSERT_NE(Data, nullptr);
    (void)Set(u"FaderCount", 8u);
    EXPECT_EQ(Get<std::uint32_t>(u"FaderCount"), 8u);
    (void)Set(u"FaderCount", 8u);
    // Two writes of 8 leave one call, because the second finds the count already at 8.
    EXPECT_EQ(Helper.Recorded, Calls{"ChangeFaderCount 8 0"});
    // A failing helper keeps the old count.
    Helper.Answer = false;
    (void)Set(u"FaderCount", 12u);
    // The refused call is still recorded: 12 shows up in the list below although the count went
    // back to 8.
    EXPECT_EQ(Get<std::uint32_t>(u"FaderCount"), 8u);
    // A write made by the helper itself does not call it again.
    Helper.Answer = true;
    // The nested write happens while the call for 16 is running. Were it to reach the helper as
    // well, a line for 4 would follow, and each such call would start the next.
    Helper.DuringCall = [this] { (void)Set(u"FaderCount", 4u); };
    (void)Set(u"FaderCount", 16u);
    EXPECT_EQ(Helper.Recorded,
              (Calls{"ChangeFaderCount 8 0", "ChangeFaderCount 12 0", "ChangeFaderCount 16 0"}));
    // While the helper initialises nothing is asked.
    Data->SetInitializing(true);
    (void)Set(u"FaderCount", 2u);
    // Initialising holds back the helper and not the value: 2 is stored, and the record stays at
    // its three entries.
    EXPECT_EQ(Get<std::uint32_t>(u"FaderCount"), 2u);
    EXPECT_EQ(Helper.Recorded.size(), 3u);
}

TEST_F(WizardDataTest, TheCoreTypeIsRefusedWhenTheHelperFails)
{
    ASSERT_NE(Data, nullptr);
    (void)Set(u"DSPControllerType", 10u);
    ASSERT_EQ(Get<std::uint32_t>(u"DSPControllerType"), 10u);
    // The mode is still 0 here, so the core type, unlike the fader type, is passed to the helper
    // without a fader mode. The refused 12 is taken back to the 10 accepted before.
    Helper.Answer = false;
    (void)Set(u"DSPControllerType", 12u);
    EXPECT_EQ(Get<std::uint32_t>(u"DSPControllerType"), 10u);
    EXPECT_EQ(Helper.Recorded, (Calls{"ChangeCoreType 10", "ChangeCoreType 12"}));
}

TEST_F(WizardDataTest, TheFaderTypeChangesOnlyInFaderModes)
{
    ASSERT_NE(Data, nullptr);
    Mode(3);
    (void)Set(u"FaderType", 10u);
    EXPECT_EQ(Helper.Recorded, Calls{});
    Mode(4);
    (void)Set(u"FaderType", 12u);
    EXPECT_EQ(Helper.Recorded, Calls{"ChangeFaderModuleType 12"});
}

TEST_F(WizardDataTest, TheConsoleTypeWaitsWhileTheHelperInitialises)
{
    ASSERT_NE(Data, nullptr);
    Mode(3);
    Data->SetInitializing(true);
    (void)Set(u"ConsoleType", 10u);
    EXPECT_EQ(Helper.Recorded, Calls{});
    // Ending the initialisation does not make up for the call held back before. Only the next
    // write, with a different number, produces one.
    Data->SetInitializing(false);
    (void)Set(u"ConsoleType", 12u);
    EXPECT_EQ(Helper.Recorded, Calls{"ChangeZJConsoleType 12"});
}

// ---- Modules --------------------------------------------------------------------------------

TEST_F(WizardDataTest, AModuleFlagAsksTheHelperOnlyForAChangeOfState)
{
    ASSERT_NE(Data, nullptr);
    TPortUnit madi(1);
    // Setting the module is enough for the flag to read true: it follows the module pointer,
    // without a write to the property.
    Data->SetMADIModule(&madi);
    EXPECT_TRUE(Get<bool>(u"UseMADIModule"));
    EXPECT_LT(Set(u"UseMADIModule", true), 1);
    EXPECT_EQ(Helper.Recorded, Calls{});
    Helper.Answer = false;
    // A failing helper is asked and the result stays below 1. The module pointer is untouched, so
    // the same write counts as a change again once the helper agrees, which gives two equal
    // entries in the record.
    EXPECT_LT(Set(u"UseMADIModule", false), 1);
    Helper.Answer = true;
    EXPECT_EQ(Set(u"UseMADIModule", false), 1);
    EXPECT_EQ(Helper.Recorded, (Calls{"SetMADIOption 0", "SetMADIOption 0"}));
}

TEST_F(WizardDataTest, ThePCViewAndEmberFlagsNeedTheirConditions)
{
    ASSERT_NE(Data, nullptr);
    Mode(3);
    // Mode 3 refuses the PC view, and the ember flag is refused while initialising; neither
    // attempt may reach the helper.
    EXPECT_LT(Set(u"UsePCTTFViewSW", true), 1);
    Data->SetInitializing(true);
    EXPECT_LT(Set(u"EnableEmber", true), 1);
    EXPECT_EQ(Helper.Recorded, Calls{});
    Data->SetInitializing(false);
    Mode(4);
    EXPECT_EQ(Set(u"UsePCTTFViewSW", true), 1);
    EXPECT_EQ(Helper.Recorded, Calls{"SetPCTFTViewOption 1"});
    TPortUnit core(10);
    TPortUnit ember(20);
    Data->SetCoreUnit(&core);
    EXPECT_FALSE(Get<bool>(u"EnableEmber"));
    // The flag looks at what the core has at its ember port, so plugging a unit in there is enough
    // and no write is needed.
    core.Connected[TWizardData::EmberPort] = &ember;
    EXPECT_TRUE(Get<bool>(u"EnableEmber"));
    TPortUnit pcView(TWizardData::PartTypePCTFTView);
    Data->SetTFTUnit(&pcView);
    EXPECT_TRUE(Get<bool>(u"UsePCTTFViewSW"));
}

TEST_F(WizardDataTest, TheSampleRateSyncIsTheDSPFramesOwn)
{
    ASSERT_NE(Data, nullptr);
    auto* frame = dynamic_cast<IQVObject*>(&Device->GetDSPFrame());
    ASSERT_NE(frame, nullptr);
    EXPECT_GE(Set(u"Sync44kHz", std::uint8_t{1}), 0);
    EXPECT_EQ(frame->AsPropertyManager()->GetPropValue<std::uint32_t>(u"Sync44kHz", false), 1u);
    EXPECT_EQ(Get<std::uint32_t>(u"Sync44kHz"), 1u);
}

// ---- Multi-I/O ------------------------------------------------------------------------------

TEST_F(WizardDataTest, MultiIOTypesAskForTheBoxOfTheirNumber)
{
    ASSERT_NE(Data, nullptr);
    Mode(3);
    (void)Set(u"MultiIOModule_4_Type", 11u);
    // Number 4 lies above mode 3's maximum of 2, so there is no box to ask for.
    EXPECT_EQ(Helper.Recorded, Calls{});
    // The fixture's mode 3 has two multi-I/O modules: the TFT port's is number 2.
    (void)Set(u"TFTPort_MultiIOMod_Type", 11u);
    EXPECT_EQ(Helper.Recorded, Calls{"UpdateMultiIOBox 2 11 0"});
    TPortUnit box(11);
    // Entry 1 is position 2, now occupied by a unit of type 11. The write of 0 therefore asks for
    // a change, while the write of 11 after it finds that type already there and adds no call.
    Data->GetMultiIOUnits() = {nullptr, &box};
    (void)Set(u"TFTPort_MultiIOMod_Type", 0u);
    (void)Set(u"TFTPort_MultiIOMod_Type", 11u);
    Helper.Answer = false;
    (void)Set(u"MultiIOModule_1_Type", 11u);
    EXPECT_EQ(Get<std::uint32_t>(u"MultiIOModule_1_Type"), 0u);
    EXPECT_EQ(Helper.Recorded, (Calls{"UpdateMultiIOBox 2 11 0", "UpdateMultiIOBox 2 0 0",
                                      "UpdateMultiIOBox 1 11 0"}));
}

TEST_F(WizardDataTest, AvailabilityFollowsTheModeAndTheModules)
{
    ASSERT_NE(Data, nullptr);
    Helper.Answer = true;
    Mode(3);
    (void)Set(u"MultiIOModule_1_Type", 11u);
    (void)Set(u"MultiIOModule_2_Type", 11u);
    Helper.Recorded.clear();
    struct TCase
    {
        std::uint8_t Mode;
        bool Module1, Module2, Module3, Module4;
    };
    // Each row gives the mode and the expected flags of modules 1 to 4. The flags do not follow
    // the MAXNUMBER define: mode 3 has a maximum of 2 and still shows module 3 as available.
    const TCase cases[] = {
        {0, false, false, false, false}, {1, true, false, false, false},
        {2, true, true, true, false},    {3, true, true, true, false},
        {4, true, false, false, false},  {5, true, true, true, false},
        {6, true, true, true, false},    {7, true, true, true, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(int(c.Mode));
        Mode(c.Mode);
        EXPECT_EQ(Get<bool>(u"MultiIOModule_1_available"), c.Module1);
        EXPECT_EQ(Get<bool>(u"MultiIOModule_2_available"), c.Module2);
        EXPECT_EQ(Get<bool>(u"MultiIOModule_3_available"), c.Module3);
        EXPECT_EQ(Get<bool>(u"MultiIOModule_4_available"), c.Module4);
    }
    // While the core type changes nothing is available.
    ASSERT_TRUE(Data->ChangeBusyFlags(TWizardData::BusyCoreType, true));
    // ChangeBusyFlags reports whether the mask changed: setting the bit twice gives true, then
    // false, and clearing it twice does the same. A caller can thus tell whether it was the one to
    // set the bit.
    EXPECT_FALSE(Data->ChangeBusyFlags(TWizardData::BusyCoreType, true));
    for (const char16_t* name : {u"MultiIOModule_1_available", u"MultiIOModule_2_available",
                                 u"MultiIOModule_3_available", u"MultiIOModule_4_available"})
        EXPECT_FALSE(Get<bool>(name));
    EXPECT_TRUE(Data->ChangeBusyFlags(TWizardData::BusyCoreType, false));
    EXPECT_FALSE(Data->ChangeBusyFlags(TWizardData::BusyCoreType, false));
}

// ---- Vazeravire control-unit mode -----------------------------------------------------------

TEST_F(WizardDataTest, TheControlUnitModeNeedsModeSevenAndTheCentralModule)
{
    ASSERT_NE(Data, nullptr);
    // The loop stops before 7, the one mode in which the answer comes from the central module.
    for (std::uint8_t mode = 0; mode < 7; ++mode) {
        Mode(mode);
        EXPECT_EQ(Get<std::uint32_t>(u"VAZERAVIRE_CUMODE"), 0u) << int(mode);
    }
}

TEST_F(WizardDataTest, TheControlUnitModeGoesToTheCentralModule)
{
    ASSERT_NE(Data, nullptr);
    if (auto* active = dynamic_cast<Hwinfo_ns::THWInfoRoot*>(Database->GetActiveDataSet())) {
        Testing::AddDefine(*active, u"WIZARDTYPE.WizMode7_ModCentral_Port", 3);
        Testing::AddDefine(*active, u"Vazeravire_Modes.Compact", 1);
        Testing::AddDefine(*active, u"Vazeravire_Modes.Extended", 2);
    }
    // The defines above were added after the project was created; the reload brings the two modes
    // into the value list through which the property is read.
    Project->GetIDProviders()->ReloadValueTypes();
    TPortUnit core(10);
    TPortUnit central(TWizardData::PartTypeCentral);
    central.Mode = 2;
    // Port 3 is the one named by the ModCentral define for mode 7: the wizard finds the central
    // module through the core's port.
    core.Connected[3] = &central;
    Data->SetCoreUnit(&core);
    Mode(7);
    // The mode is read through the database's list of modes: one it lacks reads as none.
    EXPECT_EQ(Get<std::uint32_t>(u"VAZERAVIRE_CUMODE"), 2u);
    // The unit now reports 5, but the list knows only 1 and 2, so the read gives 0. The write of 1
    // goes straight to the unit's own mode.
    central.Mode = 5;
    EXPECT_EQ(Get<std::uint32_t>(u"VAZERAVIRE_CUMODE"), 0u);
    EXPECT_EQ(Set(u"VAZERAVIRE_CUMODE", 1u), 1);
    EXPECT_EQ(central.Mode, 1u);
    EXPECT_EQ(Get<std::uint32_t>(u"VAZERAVIRE_CUMODE"), 1u);
    // With another type the unit at port 3 no longer counts as the central module: the mode reads
    // 0, the write is refused and the unit keeps its 1.
    central.Type = 5329;
    EXPECT_EQ(Get<std::uint32_t>(u"VAZERAVIRE_CUMODE"), 0u);
    EXPECT_LT(Set(u"VAZERAVIRE_CUMODE", 2u), 1);
    EXPECT_EQ(central.Mode, 1u);
}

// ---- Reset, Assign and copies ---------------------------------------------------------------

TEST_F(WizardDataTest, ResetShowsTheDevicesWizardTypeOnce)
{
    ASSERT_NE(Data, nullptr);
    (void)Device->SetWizType(2);
    // The second Reset must not add the property again. The count compares upper-case names and so
    // would find a duplicate in whatever case it is spelled.
    Data->Reset();
    Data->Reset();
    std::size_t shown = 0;
    for (Bo_ns::IQXMProperty* property : Data->GetProperties())
        shown += Platform::UpperCase(property->GetInfo().GetName()) == u"WIZTYPE" ? 1 : 0;
    EXPECT_EQ(shown, 1u);
    EXPECT_EQ(Get<std::uint32_t>(u"WizType"), 2u);
    (void)Set(u"WizType", static_cast<std::uint8_t>(1));
    // WizType is the device's own value seen through the wizard data, so the write shows up there.
    EXPECT_EQ(Device->GetPropValue<std::uint32_t>(u"WizType", false), 1u);
}

TEST_F(WizardDataTest, ACopyKeepsTheAnswersAndChangesNothing)
{
    ASSERT_NE(Data, nullptr);
    Mode(4);
    (void)Set(u"FaderCount", 8u);
    (void)Set(u"FaderFrameSplitMode", 3u);
    (void)Set(u"TalkAttenuation", static_cast<std::uint8_t>(6));
    TPortUnit madi(1);
    Data->SetMADIModule(&madi);
    Helper.Recorded.clear();
    // The copy constructor takes the values over without running the handlers, so the record
    // cleared just before stays empty.
    const TWizardData copy(*Data);
    auto& saved = const_cast<TWizardData&>(copy);
    EXPECT_EQ(Helper.Recorded, Calls{});
    for (const char16_t* name : {u"WizMode", u"FaderCount", u"FaderFrameSplitMode",
                                 u"TalkAttenuation", u"PGMMode", u"UseMADIModule"})
        EXPECT_EQ(saved.GetPropValue<std::uint32_t>(name, false), Get<std::uint32_t>(name))
            << Platform::UStringToUtf8(name);
    // Only the pointer is copied: both objects refer to the same module.
    EXPECT_EQ(saved.GetMADIModule(), &madi);
}

TEST_F(WizardDataTest, AssignRunsTheHandlersAndKeepsTheOwnState)
{
    ASSERT_NE(Data, nullptr);
    Mode(4);
    // The copy is taken while the count is still 0, so assigning it later has to bring 8 back to
    // 0.
    const TWizardData copy(*Data);
    (void)Set(u"FaderCount", 8u);
    ASSERT_TRUE(Data->ChangeBusyFlags(TWizardData::BusyCoreType, true));
    Data->SetInitializing(false);
    Helper.Recorded.clear();
    // Back to the saved count through the helper; the busy mask stays.
    EXPECT_TRUE(Data->Assign(copy));
    // One call only: the answers that are equal on both sides do not reach the helper.
    EXPECT_EQ(Helper.Recorded, Calls{"ChangeFaderCount 0 0"});
    // The copy was made before the busy bit was set, so a mask copied along would have lost it.
    EXPECT_EQ(Data->GetBusyFlags(), TWizardData::BusyCoreType);
}

TEST_F(WizardDataTest, AssignStopsAtTheFirstPropertyItCannotCopy)
{
    ASSERT_NE(Data, nullptr);
    const TWizardData copy(*Data);
    auto& source = const_cast<TWizardData&>(copy);
    Mode(4);
    (void)source.SetPropValue(u"FaderFrameSplitMode", 7u);
    TPortUnit pcView(TWizardData::PartTypePCTFTView);
    source.SetTFTUnit(&pcView);
    (void)source.SetPropValue(u"TalkAttenuation", static_cast<std::uint8_t>(9));
    // The PC view cannot be switched in mode 3: the copy ends there.
    (void)source.SetPropValue(u"WizMode", static_cast<std::uint8_t>(3));
    // The copying follows the declared order: split mode 7 and wizard mode 3 come first and
    // arrive, then the PC view is refused, and TalkAttenuation, listed after it, keeps its 0
    // instead of 9. What was copied before the stop is not rolled back.
    EXPECT_FALSE(Data->Assign(copy));
    EXPECT_EQ(Get<std::uint32_t>(u"FaderFrameSplitMode"), 7u);
    EXPECT_EQ(Get<std::uint32_t>(u"WizMode"), 3u);
    EXPECT_EQ(Get<std::uint32_t>(u"TalkAttenuation"), 0u);
}

// ---- Programme keys, meters and texts -------------------------------------------------------

TEST_F(WizardDataTest, TheProgrammeKeyModeIsStoredOnlyInWizardMode)
{
    ASSERT_NE(Data, nullptr);
    EXPECT_LT(Set(u"PGMMode", static_cast<std::uint8_t>(1)), 1);
    EXPECT_EQ(Get<std::uint32_t>(u"PGMMode"), 2u);
    Mode(4);
    EXPECT_EQ(Set(u"PGMMode", static_cast<std::uint8_t>(1)), 1);
    EXPECT_EQ(Get<std::uint32_t>(u"PGMMode"), 1u);
    (void)Set(u"PGMMode", static_cast<std::uint8_t>(3));
    EXPECT_EQ(Get<std::uint32_t>(u"PGMMode"), 3u);
    // Above 3 nothing is stored.
    EXPECT_LT(Set(u"PGMMode", static_cast<std::uint8_t>(5)), 1);
    EXPECT_EQ(Get<std::uint32_t>(u"PGMMode"), 3u);
    EXPECT_EQ(Get<std::uint32_t>(u"FaderFrameSplitMode"), 0u);
}

TEST_F(WizardDataTest, TheProgrammeKeyModeSetsTheProgrammeBusOfMixerOne)
{
    ASSERT_NE(Data, nullptr);
    auto* mixer = dynamic_cast<IVirtualMixer*>(Device->GetVirtualMixers().Insert(Bo_ns::END));
    ASSERT_NE(mixer, nullptr);
    IQVRedirector* buses = mixer->GetSumBuses();
    ASSERT_NE(buses, nullptr);
    // Bus 2 is the one the programme-key mode changes, so there must be at least three.
    ASSERT_GT(buses->Count(), 2u);
    auto* bus = dynamic_cast<Bo_ns::IQXMPropertyManager*>(buses->GetElement(2));
    ASSERT_NE(bus, nullptr);
    const auto busState = [bus] {
        return std::vector<std::uint32_t>{bus->GetPropValue<std::uint32_t>(u"SignalType", false),
                                          bus->GetPropValue<std::uint32_t>(u"BusNumber", false)};
    };
    const std::vector<std::uint32_t> before = busState();
    // Outside wizard mode nothing changes.
    EXPECT_LT(Set(u"PGMMode", static_cast<std::uint8_t>(1)), 1);
    EXPECT_EQ(busState(), before);
    Mode(4);
    // Without a fader module only the bus follows; the mode counts as carried out.
    EXPECT_EQ(Set(u"PGMMode", static_cast<std::uint8_t>(1)), 1);
    // Mode 1 gives the bus signal type 3 and bus number 0, mode 0 gives it type 0 and number 1.
    EXPECT_EQ(busState(), (std::vector<std::uint32_t>{3, 0}));
    EXPECT_EQ(Set(u"PGMMode", static_cast<std::uint8_t>(0)), 1);
    EXPECT_EQ(busState(), (std::vector<std::uint32_t>{0, 1}));
    // Modes 2 and 3 are stored and touch nothing.
    (void)Set(u"PGMMode", static_cast<std::uint8_t>(3));
    EXPECT_EQ(Get<std::uint32_t>(u"PGMMode"), 3u);
    EXPECT_EQ(busState(), (std::vector<std::uint32_t>{0, 1}));
}

TEST_F(WizardDataTest, TheProgrammeKeyModeGivesTheFirstFaderModulesKeysTheirFunctions)
{
    ASSERT_NE(Data, nullptr);
    TKeyedModule module;
    // The list holds a plain pointer to a local object, which is why it is emptied at the end of
    // the test, before the module goes out of scope.
    Data->GetFaderModules().push_back(&module);
    Mode(4);
    // Without the database's constants the keys keep their function.
    (void)module.First.SetPropValue(u"FunctionID", 0x0501u);
    EXPECT_EQ(Set(u"PGMMode", static_cast<std::uint8_t>(0)), 1);
    // The missing constants hold back only the function: 0x0501 stays, while the colours are set
    // for mode 0, off 0 and on 1.
    EXPECT_EQ(module.First.Settings(), (std::vector<std::uint32_t>{0x0501, 0, 0, 1}));
    if (auto* active = dynamic_cast<Hwinfo_ns::THWInfoRoot*>(Database->GetActiveDataSet())) {
        Testing::AddDefine(*active, u"KeyFunction.OOProgramBus", 0x0A01);
        Testing::AddDefine(*active, u"KeyFunction.OOOffAir", 0x0A02);
    }
    // Each row is the mode written and the settings then expected of keys 1 and 2. In the first
    // row key 2 has programme bus 1 although mode 1 writes none: it comes from the mode 0 write
    // above. Key 1 swaps its colours between the modes, off 1 and on 0 in mode 1, off 0 and on 1
    // in mode 0; key 2 keeps 0 and 1. The last row goes back to mode 1, to show that the change
    // works in both directions.
    struct TCase
    {
        std::uint8_t Mode;
        std::vector<std::uint32_t> First;
        std::vector<std::uint32_t> Second;
    };
    // The off-air keys keep the programme bus they had.
    const TCase cases[] = {
        {1, {0x0A02, 0, 1, 0}, {0x0A02, 1, 0, 1}},
        {0, {0x0A01, 0, 0, 1}, {0x0A01, 1, 0, 1}},
        {1, {0x0A02, 0, 1, 0}, {0x0A02, 1, 0, 1}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(int(c.Mode));
        EXPECT_EQ(Set(u"PGMMode", c.Mode), 1);
        EXPECT_EQ(module.First.Settings(), c.First);
        EXPECT_EQ(module.Second.Settings(), c.Second);
    }
    // Modes 2 and 3 leave the keys as they are.
    (void)Set(u"PGMMode", static_cast<std::uint8_t>(2));
    EXPECT_EQ(module.First.Settings(), cases[2].First);
    Data->GetFaderModules().clear();
}

TEST_F(WizardDataTest, WithoutKeyTermsThereIsNoMainViewNorPot)
{
    ASSERT_NE(Data, nullptr);
    EXPECT_EQ(Data->GetMainTFTView(), nullptr);
    EXPECT_EQ(Data->GetMainViewPPMControl(), nullptr);
    EXPECT_EQ(Data->GetCueSplitPot(), nullptr);
    EXPECT_EQ(Data->GetDefaultTFTViewID(), 0u);
    // Without a pot to write to there is no place for the value, so the write is refused; the
    // on-air text below, in contrast, is an answer of the wizard's own and is stored.
    EXPECT_LT(Set(u"CUESPLIT_POT_VALUE", 5), 1);
    Mode(4);
    // Nothing to label: the text is only stored.
    (void)Set(u"TX_TFTOnAirText", UString(u"ONAIR"));
    EXPECT_EQ(Data->GetPropertyText(u"TX_TFTOnAirText", nullptr, u""), u"ONAIR");
}

TEST_F(WizardDataTest, TheCueSplitValueIsTheDefaultOfThePotTheTermNames)
{
    ASSERT_NE(Data, nullptr);
    IAudio* audio = Device->GetAudio();
    ASSERT_NE(audio, nullptr);
    auto* pot = dynamic_cast<TPot*>(audio->AddPot());
    ASSERT_NE(pot, nullptr);
    // The pot's class is not the point here: it gets the one setting the wizard reaches.
    Bo_ns::TQXMPropertyInfoTypesEx value(u"Default", Bo_ns::ttypInt32(), Bo_ns::tstorProperty(),
                                         Bo_ns::taccReadWrite(), Bo_ns::tpresDefault());
    (void)pot->AsPropertyManager()->AddProperty(value, TPot::FixedGroupName);
    (void)pot->SetPropValue(u"Default", -20);
    // A pot is named by its address, which its range gives it.
    (void)pot->SetID(0x42, 0);
    // The term names the pot below the device; a device without a name of its own has its
    // objects' full names as paths.
    const UString device = Device->GetFullUniqueName();
    UString path = pot->GetFullUniqueName();
    if (!device.empty()) {
        // The step below cuts the device's name and the dot after it: with a device called Dev, a
        // full name Dev.Pot would become Pot. This check stops the test if the name does not start
        // that way, as the cut would then damage the path.
        ASSERT_EQ(path.compare(0, device.size() + 1, device + u"."), 0)
            << Platform::UStringToUtf8(path);
        path.erase(0, device.size() + 1);
    }
    ASSERT_FALSE(path.empty());
    AddRelation("WIZARD_POTENTIOMETER_CUESPLIT", Platform::UStringToUtf8(path));
    // GetCueSplitPot answers with the pot's encoder interface, so the comparison needs AsEncoder
    // and not the pot pointer.
    EXPECT_EQ(Data->GetCueSplitPot(), pot->AsEncoder());
    EXPECT_EQ(Get<std::int32_t>(u"CUESPLIT_POT_VALUE"), -20);
    EXPECT_EQ(Set(u"CUESPLIT_POT_VALUE", 7), 1);
    EXPECT_EQ(pot->GetPropValue<std::int32_t>(u"Default", false), 7);
    // A deleted pot is no longer reached.
    audio->GetPots()->AsVector()->DeleteElem(pot);
    // The term still names the path, but the lookup finds nothing there any more; a pointer kept
    // from the calls before would now lead to a destroyed object.
    EXPECT_EQ(Data->GetCueSplitPot(), nullptr);
    EXPECT_LT(Set(u"CUESPLIT_POT_VALUE", 5), 1);
}

TEST_F(WizardDataTest, OnlyAColourIndexInWizardModeIsHeard)
{
    ASSERT_NE(Data, nullptr);
    Bo_ns::IQXMProperty* index = Data->FindProperty(u"TX_TFTOnAirColor.__color_idx", false);
    Bo_ns::IQXMProperty* other = Data->FindProperty(u"TalkAttenuation", false);
    ASSERT_NE(other, nullptr);
    ASSERT_NE(index, nullptr);
    // Still in mode 0, so even the right property is turned down. The steps after it change one
    // condition at a time: the wrong property in mode 4, the right one, and the right one while
    // initialising.
    EXPECT_FALSE(Data->WantsChildPropertyChange(index));
    Mode(4);
    EXPECT_FALSE(Data->WantsChildPropertyChange(other));
    EXPECT_TRUE(Data->WantsChildPropertyChange(index));
    Data->SetInitializing(true);
    EXPECT_FALSE(Data->WantsChildPropertyChange(index));
}

TEST_F(WizardDataTest, TheOnAirSwitchIsNoListSourceWithoutItsOutputs)
{
    ASSERT_NE(Data, nullptr);
    // No relation names the outputs here. The result has to be the same in modes 0, 7 and 4: the
    // switch is in neither list, and the write is refused.
    for (const std::uint8_t mode : {0, 7, 4}) {
        SCOPED_TRACE(int(mode));
        Mode(mode);
        EXPECT_FALSE(Get<bool>(u"TX_IsAddedToSL1"));
        EXPECT_FALSE(Get<bool>(u"TX_IsAddedToSL2"));
        EXPECT_LT(Set(u"TX_IsAddedToSL1", true), 1);
    }
}

// ---- TFT views, on-air elements and meters --------------------------------------------------

class WizardViewsTest : public WizardDataTest
{
protected:
    ITFTView& AddView()
    {
        auto* view = Device->GetTFTScheme()->AddView();
        EXPECT_NE(view, nullptr);
        return *view;
    }
    /// Controls side by side, so that none overlaps another.
    ITFTControl* AddControl(ITFTView& view, std::uint32_t type)
    {
        // The next element starts 20 units further for each one present and is 10 wide: the first
        // covers 0 to 10, the second 20 to 30.
        const std::int32_t left = static_cast<std::int32_t>(view.GetControls().Size()) * 20;
        ITFTControl* control = view.AddControl(type, TTFTRect{left, 0, left + 10, 10}, -1);
        EXPECT_NE(control, nullptr);
        return control;
    }
    static std::string IdOf(ITFTView& view)
    {
        return std::to_string(view.AsQVO()->AsBO()->GetID());
    }
    static std::string IdOf(ITFTControl* control)
    {
        return std::to_string(dynamic_cast<Bo_ns::IBlockObject*>(control)->GetID());
    }
    static Bo_ns::IQXMPropertyManager& Of(ITFTControl* control)
    {
        return *dynamic_cast<TWizardTFTControl*>(control)->AsPropertyManager();
    }
    static std::int32_t ColorOf(ITFTControl* control)
    {
        return Of(control).GetPropValue<std::int32_t>(u"__color.__color_idx", false);
    }
    static UString LabelOf(ITFTControl* control)
    {
        return Of(control).GetPropertyText(u"Label", nullptr, u"");
    }

    // Carries the factory for the elements. The cast in Of relies on it, since only a
    // TWizardTFTControl has the settings read there.
    Testing::TTestTFTControlClass Controls{&TWizardTFTControl::Create};
};

TEST_F(WizardViewsTest, TheMainViewIsTheViewOfTheFirstTermElseTheFirstView)
{
    ASSERT_NE(Data, nullptr);
    ITFTView& first = AddView();
    ITFTView& main = AddView();
    // Type 1 serves as an ordinary element and type 4 is the meter: the first control is the one
    // added first, while the meter is found by its type.
    ITFTControl* state = AddControl(main, 1);
    ITFTControl* meter = AddControl(main, 4);
    // The main view was added second but is named first, so the answer shows that the order of the
    // terms counts and not that of the scheme.
    AddRelation("WIZARD_MAINVIEWS", IdOf(main) + ", " + IdOf(first));
    EXPECT_EQ(Data->GetMainTFTView(), &main);
    EXPECT_EQ(Data->GetMainViewFirstControl(), state);
    EXPECT_EQ(Data->GetMainViewPPMControl(), meter);
}

TEST_F(WizardViewsTest, ATermNamingNoViewGivesTheFirstView)
{
    ASSERT_NE(Data, nullptr);
    ITFTView& first = AddView();
    (void)AddView();
    AddControl(first, 1);
    // No view has the ID 999, so the lookup falls back to the first view of the scheme instead of
    // giving null.
    AddRelation("WIZARD_MAINVIEWS", "999");
    EXPECT_EQ(Data->GetMainTFTView(), &first);
    // No meter on it.
    EXPECT_EQ(Data->GetMainViewPPMControl(), nullptr);
}

TEST_F(WizardViewsTest, TheDefaultViewIsTheTermOfTheWizardMode)
{
    ASSERT_NE(Data, nullptr);
    // The mode number is part of the relation's key. The term is returned as a number without
    // asking whether a view 5 exists: none was added here. Mode 3 has no relation of its own and
    // gives 0.
    AddRelation("WizMode4_TFT_DEFAULT", "5");
    Mode(4);
    EXPECT_EQ(Data->GetDefaultTFTViewID(), 5u);
    Mode(3);
    EXPECT_EQ(Data->GetDefaultTFTViewID(), 0u);
}

TEST_F(WizardViewsTest, TheOnAirTextsAndColoursReachTheirElements)
{
    ASSERT_NE(Data, nullptr);
    (void)AddView();
    // The elements are in the second view, so the lookup has to go by the view's ID, the first of
    // the three terms; on-air and off-air element follow in that order.
    ITFTView& view = AddView();
    ITFTControl* onAir = AddControl(view, 1);
    ITFTControl* offAir = AddControl(view, 1);
    AddRelation("WIZARD_TXS_TFTVIEW_ELEMENTS",
                IdOf(view) + ", " + IdOf(onAir) + ", " + IdOf(offAir));
    // In mode 0 the texts are only stored.
    (void)Set(u"TX_TFTOnAirText", UString(u"IDLE"));
    EXPECT_EQ(LabelOf(onAir), u"");
    Mode(4);
    EXPECT_EQ(Data->GetOnAirElement(), dynamic_cast<Bo_ns::IBlockObject*>(onAir));
    (void)Set(u"TX_TFTOnAirText", UString(u"ONAIR"));
    (void)Set(u"TX_TFTOffAirText", UString(u"OFFAIR"));
    EXPECT_EQ(LabelOf(onAir), u"ONAIR");
    EXPECT_EQ(LabelOf(offAir), u"OFFAIR");
    (void)Set(u"TX_TFTOffAirColor.__color_idx", 2u);
    (void)Set(u"TX_TFTOnAirColor.__color_idx", 3u);
    // Each change of either index sets both elements from both indices.
    EXPECT_EQ(ColorOf(onAir), 3);
    EXPECT_EQ(ColorOf(offAir), 2);
}

TEST_F(WizardViewsTest, ADeletedOnAirElementIsNoLongerUsed)
{
    ASSERT_NE(Data, nullptr);
    ITFTView& view = AddView();
    ITFTControl* onAir = AddControl(view, 1);
    ITFTControl* offAir = AddControl(view, 1);
    AddRelation("WIZARD_TXS_TFTVIEW_ELEMENTS",
                IdOf(view) + ", " + IdOf(onAir) + ", " + IdOf(offAir));
    Mode(4);
    ASSERT_NE(Data->GetOnAirElement(), nullptr);
    // The relation keeps naming the deleted element. The later writes must skip it and still serve
    // the off-air one.
    view.GetControls().DeleteElem(dynamic_cast<Bo_ns::IBlockObject*>(onAir));
    EXPECT_EQ(Data->GetOnAirElement(), nullptr);
    (void)Set(u"TX_TFTOnAirText", UString(u"ONAIR"));
    (void)Set(u"TX_TFTOffAirText", UString(u"OFFAIR"));
    (void)Set(u"TX_TFTOnAirColor.__color_idx", 3u);
    EXPECT_EQ(LabelOf(offAir), u"OFFAIR");
}

TEST_F(WizardViewsTest, TheMeterSettingsReachEveryMeterOfEveryView)
{
    ASSERT_NE(Data, nullptr);
    ITFTView& first = AddView();
    ITFTView& second = AddView();
    ITFTControl* meterA = AddControl(first, 4);
    ITFTControl* other = AddControl(first, 1);
    ITFTControl* meterB = AddControl(second, 4);
    const std::int32_t initial = ColorOf(other);
    // The test writes 7 below; a starting colour of 7 would make the check pass without a write.
    ASSERT_NE(initial, 7);
    // Colour codes outside 1 to 255 are ignored.
    for (const std::int32_t code : {0, 300}) {
        (void)Set(u"PPM_ScaleColor", code);
        EXPECT_EQ(ColorOf(meterA), initial) << code;
    }
    // Meters follow in every wizard mode, mode 0 too.
    (void)Set(u"PPM_ScaleColor", 7);
    EXPECT_EQ(ColorOf(meterA), 7);
    EXPECT_EQ(ColorOf(meterB), 7);
    EXPECT_EQ(ColorOf(other), initial);
    (void)Set(u"PPM_Scale", 2);
    EXPECT_EQ(Of(meterB).GetPropValue<std::int32_t>(u"scale", false), 2);
    // Type 1 elements have a scale setting in this double too, so 0 here proves that the element's
    // type decides and not just whether the property exists.
    EXPECT_EQ(Of(other).GetPropValue<std::int32_t>(u"scale", false), 0);
    // Clears the log so that only the next two writes are compared: each leaves one line per
    // meter, and two meters make four lines.
    Log.Clear();
    (void)Set(u"PPM_ZeroOffset", -12);
    (void)Set(u"PPM_TopRange", 6);
    EXPECT_EQ(Of(meterA).GetPropValue<std::int32_t>(u"ZeroOffset", false), -12);
    EXPECT_EQ(Of(meterB).GetPropValue<std::int32_t>(u"toprange", false), 6);
    EXPECT_EQ(Log.TailsFrom("Wiz::"), (std::vector<std::string>{"Wiz::SetPPMZeroOffset - to -12.",
                                                                "Wiz::SetPPMZeroOffset - to -12.",
                                                                "Wiz::SetPPMTopRange - to 6.",
                                                                "Wiz::SetPPMTopRange - to 6."}));
    // While the helper initialises, nothing follows.
    Data->SetInitializing(true);
    (void)Set(u"PPM_ScaleColor", 9);
    EXPECT_EQ(ColorOf(meterA), 7);
}

// ---- Read back from the project ---------------------------------------------------------

TEST_F(WizardViewsTest, TheProjectsTFTMeterAndTalkbackSettingsAreReadBack)
{
    ASSERT_NE(Data, nullptr);
    ITFTView& first = AddView();
    // This meter lies in the first view with scale 5, the main view's has 2. It tells a read from
    // the main view apart from a read of the first meter found, and at the end its 5 would be lost
    // if the answer were written out.
    ITFTControl* otherMeter = AddControl(first, 4);
    ITFTView& view = AddView();
    ITFTControl* onAir = AddControl(view, 1);
    ITFTControl* offAir = AddControl(view, 1);
    ITFTView& main = AddView();
    ITFTControl* state = AddControl(main, 1);
    ITFTControl* meter = AddControl(main, 4);
    AddRelation("WIZARD_TXS_TFTVIEW_ELEMENTS",
                IdOf(view) + ", " + IdOf(onAir) + ", " + IdOf(offAir));
    AddRelation("WIZARD_MAINVIEWS", IdOf(main));
    (void)Of(onAir).SetPropValue(u"Label", UString(u"ON AIR"));
    (void)Of(onAir).SetPropValue(u"__color.__color_idx", 3);
    (void)Of(offAir).SetPropValue(u"Label", UString(u"OFF"));
    (void)Of(offAir).SetPropValue(u"__color.__color_idx", 5);
    (void)Of(meter).SetPropValue(u"scale", 2);
    (void)Of(meter).SetPropValue(u"textcolor.__color_idx", 6);
    (void)Of(meter).SetPropValue(u"__color.__color_idx", 8);
    (void)Of(meter).SetPropValue(u"ZeroOffset", -6);
    (void)Of(meter).SetPropValue(u"toprange", 9);
    (void)Of(otherMeter).SetPropValue(u"scale", 5);
    auto* mixer = dynamic_cast<IQVObject*>(Device->GetVirtualMixers().Insert(Bo_ns::END));
    ASSERT_NE(mixer, nullptr);
    (void)mixer->AsPropertyManager()->SetPropValue(u"TalkAttenuation", std::uint8_t{7});

    TWizardsConfigHelper helper(*Data, Database, Device);
    // Reads in the direction opposite to the tests above: the project's elements, meter and mixer
    // are the source and the answers the target. The 4 is the wizard mode, which also reaches the
    // device.
    helper.ReadWizardDataFromProject(4);
    EXPECT_EQ(Device->GetPropValue<std::uint32_t>(u"WizMode", false), 4u);
    EXPECT_EQ(Data->GetPropertyText(u"TX_TFTOnAirText", nullptr, u""), u"ON AIR");
    EXPECT_EQ(Data->GetPropertyText(u"TX_TFTOffAirText", nullptr, u""), u"OFF");
    EXPECT_EQ(Get<std::int32_t>(u"TX_TFTOnAirColor.__color_idx"), 3);
    EXPECT_EQ(Get<std::int32_t>(u"TX_TFTOffAirColor.__color_idx"), 5);
    EXPECT_EQ(Get<std::uint32_t>(u"TFT_DefaultMainView"), main.AsQVO()->AsBO()->GetID());
    EXPECT_EQ(Get<std::uint32_t>(u"TFT_DefaultStateControl"),
              dynamic_cast<Bo_ns::IBlockObject*>(state)->GetID());
    EXPECT_EQ(Get<std::uint32_t>(u"TFT_DefaultPPMControl"),
              dynamic_cast<Bo_ns::IBlockObject*>(meter)->GetID());
    EXPECT_EQ(Get<std::int32_t>(u"PPM_Scale"), 2);
    // The scale's colour is the meter's text colour, not the one the answer writes.
    EXPECT_EQ(Get<std::int32_t>(u"PPM_ScaleColor"), 6);
    EXPECT_EQ(Get<std::int32_t>(u"PPM_ZeroOffset"), -6);
    EXPECT_EQ(Get<std::int32_t>(u"PPM_TopRange"), 9);
    EXPECT_EQ(Get<std::uint32_t>(u"TalkAttenuation"), 7u);
    // Without fader module keys on the programme bus the mode is 1.
    EXPECT_EQ(Get<std::uint32_t>(u"PGMMode"), 1u);
    // What is read back is not written into the project again.
    EXPECT_EQ(Of(otherMeter).GetPropValue<std::int32_t>(u"scale", false), 5);
    // The flag must be off again after reading, or later writes would be stored without their
    // handlers acting on the project.
    EXPECT_FALSE(Data->IsInitializing());
}

TEST_F(WizardViewsTest, AMissingMeterLeavesTheMeterAnswers)
{
    ASSERT_NE(Data, nullptr);
    ITFTView& main = AddView();
    (void)AddControl(main, 1);
    AddRelation("WIZARD_MAINVIEWS", IdOf(main));
    // Initialising lets 3 and 4 be stored without an effect on the project, so they are plain old
    // answers when the read starts.
    Data->SetInitializing(true);
    (void)Set(u"PPM_Scale", 3);
    (void)Set(u"PPM_TopRange", 4);
    Data->SetInitializing(false);
    TWizardsConfigHelper helper(*Data, Database, Device);
    helper.ReadWizardDataFromProject(4);
    // With no meter in the main view the read leaves both answers alone and does not set them to
    // 0; the main view's ID is still taken.
    EXPECT_EQ(Get<std::int32_t>(u"PPM_Scale"), 3);
    EXPECT_EQ(Get<std::int32_t>(u"PPM_TopRange"), 4);
    EXPECT_EQ(Get<std::uint32_t>(u"TFT_DefaultMainView"), main.AsQVO()->AsBO()->GetID());
}

TEST_F(WizardViewsTest, TheProgrammeKeyModeIsReadFromTheFirstModulesKeys)
{
    ASSERT_NE(Data, nullptr);
    if (auto* active = dynamic_cast<Hwinfo_ns::THWInfoRoot*>(Database->GetActiveDataSet()))
        Testing::AddDefine(*active, u"KeyFunction.OOProgramBus", 0x0A01);
    TKeyedModule module;
    Data->GetFaderModules().push_back(&module);
    TWizardsConfigHelper helper(*Data, Database, Device);
    struct TCase
    {
        std::uint32_t First, Second, Mode;
    };
    // Both keys on the programme bus give mode 0; one other function gives 1.
    const TCase cases[] = {{0x0A01, 0x0A01, 0}, {0x0A01, 0x0501, 1}, {0, 0x0A01, 1}};
    // The helper is used again for each row, so a result must not hang on the one before. In the
    // last row key 1 has function 0 and only key 2 is on the programme bus, which is not enough
    // for mode 0.
    for (const TCase& c : cases) {
        (void)module.First.SetPropValue(u"FunctionID", c.First);
        (void)module.Second.SetPropValue(u"FunctionID", c.Second);
        helper.ReadWizardDataFromProject(4);
        EXPECT_EQ(Get<std::uint32_t>(u"PGMMode"), c.Mode) << c.First << " " << c.Second;
        // Only the mode is read: the keys keep their functions.
        EXPECT_EQ(module.First.Settings()[0], c.First);
    }
    Data->GetFaderModules().clear();
}

TEST_F(WizardViewsTest, AVazeravireDeviceReadsItsTalkback)
{
    ASSERT_NE(Data, nullptr);
    auto* mixer = dynamic_cast<IQVObject*>(Device->GetVirtualMixers().Insert(Bo_ns::END));
    ASSERT_NE(mixer, nullptr);
    (void)mixer->AsPropertyManager()->SetPropValue(u"TalkAttenuation", std::uint8_t{4});
    TWizardsConfigHelper helper(*Data, Database, Device);
    // The separate read for mode 7 needs no TFT view here: the talkback value comes from the
    // mixer, and the mode is written to the device.
    helper.ReadVazeravireDataFromProject(7);
    EXPECT_EQ(Device->GetPropValue<std::uint32_t>(u"WizMode", false), 7u);
    EXPECT_EQ(Get<std::uint32_t>(u"TalkAttenuation"), 4u);
    // Without a core there is no USB module to take.
    EXPECT_EQ(Data->GetUSB16Module(), nullptr);
}

}  // namespace
