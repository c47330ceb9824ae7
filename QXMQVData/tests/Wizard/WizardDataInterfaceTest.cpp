/*
 * Puts questions to a device's wizard data about ports, numbers, units and property names, then
 * runs its page setters, keyword bindings and on-air switch against live project objects. The
 * answers come from different places: database defines and relations, the units plugged into the
 * core's port map, and the wizard's own lists of boxes and fader modules. The fixture fills the
 * database and sets mode 4 before a test body runs; a test then changes one source and asks again.
 * Units are test or fixture objects that the wizard data reaches through plain pointers, so they
 * must live as long as they are asked for.
 */
#include "../Project/ProjectFixture.h"
#include "WizardTestDoubles.h"

#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <HWDB/XMLParser/Database/HWInfoRoot.h>
#include <Platform/Text/UString.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Audio/SignalProvidingObject.h>
#include <QXMQVData/Devices/NetDevice.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Logic/Logic.h>
#include <QXMQVData/Logic/LogicFct.h>
#include <QXMQVData/Logic/OutputFct.h>
#include <QXMQVData/Mixers/SelSource.h>
#include <QXMQVData/Mixers/SelSourceList.h>
#include <QXMQVData/Mixers/SumBus.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVData/Objects/QVRedirector.h>
#include <QXMQVData/TestSupport/TestDefines.h>
#include <QXMQVData/Wizard/WizardData.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

namespace {

using namespace Qvd_ns;
using Platform::UString;
using Testing::TPortUnit;
using Testing::TRecordingHelper;

/// A wizard device whose database defines two multi-I/O positions and two fader modules in
/// mode 4, with the TFT at core port 30.
class WizardDataInterfaceTest : public Testing::ProjectFixture
{
protected:
    // Project is set up before Device because members are initialised in declaration order and the
    // insert needs the project. A failed cast leaves Device null and with it Data, which is why
    // the tests assert Data before using it.
    WizardDataInterfaceTest()
        : Project(NewProject())
        , Device(dynamic_cast<TNetDevice*>(Project->GetNetDevices()->Insert(Bo_ns::END)))
    {
        if (auto* active = dynamic_cast<Hwinfo_ns::THWInfoRoot*>(Database->GetActiveDataSet())) {
            Testing::AddDefine(*active, u"WIZARDTYPE.WizMode4_ModIO_MAXNUMBER", 2);
            Testing::AddDefine(*active, u"WIZARDTYPE.WizMode4_ModIO_1_Port", 21);
            Testing::AddDefine(*active, u"WIZARDTYPE.WizMode4_ModIO_2_Port", 22);
            Testing::AddDefine(*active, u"WIZARDTYPE.WizMode4_ModIO_Intern_1_Port", 41);
            // Mode 5 gets a port but no MAXNUMBER, so the tests can show that the two are looked
            // up independently: mode 5 answers port 51 with a count of 0.
            Testing::AddDefine(*active, u"WIZARDTYPE.WizMode5_ModIO_1_Port", 51);
            Testing::AddDefine(*active, u"WIZARDTYPE.WizMode4_ModFader_MAXNUMBER", 2);
            Testing::AddDefine(*active, u"WIZARDTYPE.WizMode4_ModFader_1_Port", 11);
            Testing::AddDefine(*active, u"WIZARDTYPE.WizMode4_ModFader_2_Port", 12);
            Testing::AddDefine(*active, u"WIZARDTYPE.WizMode4_TFT_Port", 30);
            // Each term pairs a core type with a wizard mode, parted by a tilde. Type 2458 has no
            // term, so its mode reads as 0.
            Testing::AddRelation(*active, "WizMode_GMCoreTypeWizModes", "2471~4, 2486~5");
        }
        Data = Device ? Device->MakeWizardData() : nullptr;
        if (Data) {
            Data->SetConfigHelper(&Helper);
            (void)Data->SetPropValue(u"WizMode", std::uint8_t{4});
            Data->SetCoreUnit(&Core);
        }
    }

    /// The first sum bus of a mixer added to the device.
    ISumBus* FirstBusOfNewMixer()
    {
        // Every call inserts another mixer at the end, so a test that needs the same bus twice
        // must keep the pointer. Null comes back if the mixer or its bus 0 is not of the expected
        // class.
        auto* mixer = dynamic_cast<IVirtualMixer*>(Device->GetVirtualMixers().Insert(Bo_ns::END));
        return mixer ? dynamic_cast<ISumBus*>(mixer->GetSumBuses()->GetElement(0)) : nullptr;
    }

    std::unique_ptr<TQVProject> Project;
    TNetDevice* Device;
    TWizardData* Data = nullptr;
    TRecordingHelper Helper;
    TPortUnit Core{2486};
};

TEST_F(WizardDataInterfaceTest, OnlyModesOneTwoFourAndFiveHaveFaderModules)
{
    ASSERT_NE(Data, nullptr);
    // Indexed by the mode itself, so the loop bound and the number of entries, both 8, have to
    // change together.
    const bool expected[] = {false, true, true, false, true, true, false, false};
    for (std::uint8_t mode = 0; mode < 8; ++mode)
        EXPECT_EQ(Data->IsFaderWizMode(mode), expected[mode]) << int(mode);
}

TEST_F(WizardDataInterfaceTest, PortsAndNumbersComeFromTheModesDefines)
{
    ASSERT_NE(Data, nullptr);
    EXPECT_EQ(Data->GetModIOMaxNumber(), 2u);
    EXPECT_EQ(Data->GetModIOMaxNumber(5), 0u);
    EXPECT_EQ(Data->GetModIOPort(1), 21u);
    EXPECT_EQ(Data->GetModIOPort(1, true), 41u);
    EXPECT_EQ(Data->GetModIOPort(1, false, 5), 51u);
    // Positions count from 1. Position 0 and position 3, which has no define, both give port 0,
    // which therefore means no port.
    EXPECT_EQ(Data->GetModIOPort(0), 0u);
    EXPECT_EQ(Data->GetModIOPort(3), 0u);
    EXPECT_EQ(Data->GetFaderModuleMaxNumber(), 2u);
    EXPECT_EQ(Data->GetFaderModuleMaxNumber(1), 0u);
    EXPECT_EQ(Data->GetFaderModulePort(2), 12u);
    EXPECT_EQ(Data->GetFaderModulePort(3), 0u);
    EXPECT_EQ(Data->GetTFTPort(), 30u);
    EXPECT_EQ(Data->GetCoreTypeWizMode(2471), 4u);
    EXPECT_EQ(Data->GetCoreTypeWizMode(2486), 5u);
    EXPECT_EQ(Data->GetCoreTypeWizMode(2458), 0u);
}

TEST_F(WizardDataInterfaceTest, MultiIOUnitsAreFoundOnlyAtOccupiedPositions)
{
    ASSERT_NE(Data, nullptr);
    TPortUnit box(11);
    // The list of boxes is still empty, and asking for a position beyond its end must give null
    // rather than read outside it.
    EXPECT_EQ(Data->GetMultiIOUnit(1), nullptr);
    // Position n is entry n - 1, and a null entry marks an unoccupied position: the box in entry 1
    // is unit number 2, and the count of 1 leaves out the null before it.
    Data->GetMultiIOUnits() = {nullptr, &box};
    EXPECT_EQ(Data->GetMultiIOUnit(0), nullptr);
    EXPECT_EQ(Data->GetMultiIOUnit(1), nullptr);
    EXPECT_EQ(Data->GetMultiIOUnit(2), &box);
    EXPECT_EQ(Data->GetMultiIOUnit(3), nullptr);
    EXPECT_EQ(Data->CountMultiIOUnits(), 1u);
    EXPECT_EQ(Data->GetMultiIONumberOfUnit(&box), 2u);
    EXPECT_EQ(Data->GetMultiIONumberOfUnit(&Core), 0u);
    // The list does hold a null at entry 0, so a plain search for null would answer 1; a null unit
    // must give 0 all the same.
    EXPECT_EQ(Data->GetMultiIONumberOfUnit(nullptr), 0u);
}

TEST_F(WizardDataInterfaceTest, TheTFTPortPropertyNamesTheBoxThereElseTheHighestNumber)
{
    ASSERT_NE(Data, nullptr);
    EXPECT_EQ(Data->GetMultiIONumberOfProperty(u"MultiIOModule_2_Type"), 2u);
    EXPECT_EQ(Data->GetMultiIONumberOfProperty(u"MultiIOModule_4_Type"), 0u);
    EXPECT_EQ(Data->GetMultiIONumberOfProperty(u"FaderType"), 0u);
    EXPECT_EQ(Data->GetMultiIONumberOfProperty(u"TFTPort_MultiIOMod_Type"), 2u);
    TPortUnit box(11);
    Data->GetMultiIOUnits() = {&box};
    // Two places work together: the core's port 30 names the unit, and the unit's entry in the box
    // list gives the number, here entry 0 and so 1.
    Core.Connected[30] = &box;
    EXPECT_EQ(Data->GetMultiIONumberOfProperty(u"TFTPort_MultiIOMod_Type"), 1u);
    // A unit at the TFT port that is no box has no number.
    TPortUnit other(12);
    // An occupied port rules out the fallback to the highest number: 0 is expected here, not 2.
    Core.Connected[30] = &other;
    EXPECT_EQ(Data->GetMultiIONumberOfProperty(u"TFTPort_MultiIOMod_Type"), 0u);
}

TEST_F(WizardDataInterfaceTest, TheHighestBoxHasTheTFTPortPropertyOnlyWithTheTwoCores)
{
    ASSERT_NE(Data, nullptr);
    struct TCase
    {
        std::uint32_t Core;
        const char16_t* Second;
        const char16_t* Third;
    };
    // Box 2 is the highest in mode 4, by its MAXNUMBER. With 2471 or 2486 its type lives in the
    // TFT port property, with 2458 in its own; box 3 lies above the maximum and keeps its own name
    // in all three cases.
    const TCase cases[] = {
        {2471, u"TFTPort_MultiIOMod_Type", u"MultiIOModule_3_Type"},
        {2486, u"TFTPort_MultiIOMod_Type", u"MultiIOModule_3_Type"},
        {2458, u"MultiIOModule_2_Type", u"MultiIOModule_3_Type"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Core);
        (void)Data->SetPropValue(u"DSPControllerType", c.Core);
        // The core double is a 2486 throughout, so these answers follow the written property and
        // not the plugged unit.
        EXPECT_EQ(Data->IsDSPController2471(), c.Core == 2471);
        EXPECT_EQ(Data->IsDSPController2471Or2486(), c.Core != 2458);
        EXPECT_EQ(Data->GetMultiIOTypePropertyName(1), u"MultiIOModule_1_Type");
        EXPECT_EQ(Data->GetMultiIOTypePropertyName(2), UString(c.Second));
        EXPECT_EQ(Data->GetMultiIOTypePropertyName(3), UString(c.Third));
        EXPECT_EQ(Data->GetMultiIOTypePropertyName(4), u"<Its NOT a multiIO-unit number>");
        EXPECT_EQ(Data->GetMultiIOTypePropertyName(0), u"<Its NOT a multiIO-unit number>");
    }
}

TEST_F(WizardDataInterfaceTest, TheFirstFreeBoxNeedsADefinedFreePortAndACore)
{
    ASSERT_NE(Data, nullptr);
    TPortUnit first(11);
    TPortUnit second(11);
    // Ports 21 and 22 are those of positions 1 and 2. The wizard's box list stays empty
    // throughout, so whether a position is free is read from the core's ports.
    Core.Connected[21] = &first;
    Core.Connected[22] = &second;
    EXPECT_EQ(Data->GetFirstFreeMultiIONumber(), 0u);
    Core.Connected.erase(22);
    EXPECT_EQ(Data->GetFirstFreeMultiIONumber(), 2u);
    // Port 22 is still free, yet without a core there is nothing to plug a box into, and the
    // answer drops from 2 to 0.
    Data->SetCoreUnit(nullptr);
    EXPECT_EQ(Data->GetFirstFreeMultiIONumber(), 0u);
}

TEST_F(WizardDataInterfaceTest, TheLastFaderModuleIsOnABoxOnlyWithACore)
{
    ASSERT_NE(Data, nullptr);
    TPortUnit box(11);
    TPortUnit fader(2471);
    Data->GetMultiIOUnits() = {&box};
    // Port 12 belongs to fader module 2, the last one by the mode's MAXNUMBER, so what is plugged
    // in there decides the answer.
    Core.Connected[12] = &fader;
    EXPECT_FALSE(Data->IsLastFaderModuleOnMultiIO());
    Core.Connected[12] = &box;
    EXPECT_TRUE(Data->IsLastFaderModuleOnMultiIO());
    Data->SetCoreUnit(nullptr);
    EXPECT_FALSE(Data->IsLastFaderModuleOnMultiIO());
    Data->GetFaderModules() = {&fader};
    EXPECT_TRUE(Data->IsFaderModuleUnit(&fader));
    EXPECT_FALSE(Data->IsFaderModuleUnit(&box));
    EXPECT_FALSE(Data->IsFaderModuleUnit(nullptr));
}

TEST_F(WizardDataInterfaceTest, WizardPartTypesAreTheAnswersTheCoreAndTheCentral)
{
    ASSERT_NE(Data, nullptr);
    (void)Data->SetPropValue(u"FaderType", std::uint32_t{2471});
    (void)Data->SetPropValue(u"MultiIOModule_3_Type", std::uint32_t{77});
    // The four accepted types each have their own source: 2471 is the fader type and 77 a box
    // type, both written as answers, 2486 is the type of the core unit and 5328 that of the
    // central module.
    TPortUnit central(5328);
    Data->SetCentralModule(&central);
    for (std::uint32_t type : {2471u, 77u, 2486u, 5328u})
        EXPECT_TRUE(Data->IsWizardPartType(type)) << type;
    EXPECT_FALSE(Data->IsWizardPartType(3306));
    EXPECT_TRUE(Data->HasNoTFTPortMultiIO());
    (void)Data->SetPropValue(u"TFTPort_MultiIOMod_Type", std::uint32_t{78});
    EXPECT_FALSE(Data->HasNoTFTPortMultiIO());
    EXPECT_TRUE(Data->IsWizardPartType(78));
    EXPECT_EQ(Data->ClearTFTPortMultiIOType(), 0u);
    EXPECT_TRUE(Data->HasNoTFTPortMultiIO());
}

// ---- Settings of the wizard pages ----------------------------------------------------------

TEST_F(WizardDataInterfaceTest, TheBusFormatIsSetForFormatsZeroAndOneOnly)
{
    ASSERT_NE(Data, nullptr);
    ISumBus* bus = FirstBusOfNewMixer();
    ASSERT_NE(bus, nullptr);
    EXPECT_FALSE(Data->SetSumBusFormat(nullptr, 1));
    // Format 2 is answered with true although the bus stays as it was, so the return value does
    // not tell a caller whether the format changed.
    const std::int32_t before = bus->GetBusFormat();
    EXPECT_TRUE(Data->SetSumBusFormat(bus, 2));
    EXPECT_EQ(bus->GetBusFormat(), before);
    // Without a selection source for the bus's signal only the format changes.
    EXPECT_TRUE(Data->SetSumBusFormat(bus, 1));
    EXPECT_EQ(bus->GetBusFormat(), 1);
    EXPECT_TRUE(Data->SetSumBusFormat(bus, 0));
    EXPECT_EQ(bus->GetBusFormat(), 0);
}

/// A block object among the device's selection source lists that is none of them.
class TNotAList : public Bo_ns::TBlockObject
{
public:
    QXM_BLOCK_CLASS_NAME("Test_ns::TNotAList")
    TNotAList()
        : TBlockObject(nullptr, 77, false, 0)
    {}

    void DoIOObject(Bo_ns::TBlockFilter*& /*filter*/) override {}
    void SetDefaults() override {}
};

/// Holds the stranger in the lists for a test's run only, so that no list outlives it.
struct TStrangerInLists
{
    explicit TStrangerInLists(Bo_ns::TBOBaseVector& lists)
        : Lists(lists)
    {
        (void)Lists.InsertElem(Bo_ns::END, &Stranger, false);
    }
    // Stranger is a member and not a heap object, so the list has to let go of it with Remove;
    // this body runs before the members are destroyed, while the entry is still valid.
    ~TStrangerInLists() { (void)Lists.Remove(Stranger); }
    TStrangerInLists(const TStrangerInLists&) = delete;
    TStrangerInLists& operator=(const TStrangerInLists&) = delete;

    Bo_ns::TBOBaseVector& Lists;
    TNotAList Stranger;
};

TEST_F(WizardDataInterfaceTest, AStereoBusPairsTheFirstSelectionSourceOfItsSignal)
{
    ASSERT_NE(Data, nullptr);
    ISumBus* bus = FirstBusOfNewMixer();
    ASSERT_NE(bus, nullptr);
    // The bus's left signal, at 0, 0 of its provider, is the key by which the wizard finds the
    // matching selection source.
    TSignalProvidingObject* provider = bus->AsSignalProvider();
    IAudioID* left = provider ? provider->GetAudioID(0, 0) : nullptr;
    ASSERT_NE(left, nullptr);
    IAudio* audio = Device->GetAudio();
    ASSERT_NE(audio, nullptr);
    Bo_ns::TBOBaseVector& lists = *audio->GetSelSourceLists()->AsVector();
    // The first entry is no list and is passed over; the list after it holds the source.
    const TStrangerInLists stranger(lists);
    // The stranger already has index 0 and is no list to add to, so this call ends with a new list
    // at index 1 that holds the source.
    audio->AddAudioIDToSelectorSourceList(TAudioID(*left), 0);
    ASSERT_EQ(lists.Size(), 2u);
    auto* list = dynamic_cast<ISelSourceList*>(lists.GetByIndex(1));
    ASSERT_NE(list, nullptr);
    auto* source = dynamic_cast<TSelSource*>(list->GetSources()->AsVector()->GetByIndex(0));
    ASSERT_NE(source, nullptr);
    const std::uint32_t signal = TAudioID(*left).GetValue();
    // The source must already carry the bus's left signal, or the wizard would find nothing to
    // pair and the later check of SourceRight would fail for the wrong reason.
    ASSERT_EQ(source->GetSignal(u"SourceLeft"), signal);

    EXPECT_TRUE(Data->SetSumBusFormat(bus, 1));
    EXPECT_EQ(bus->GetBusFormat(), 1);
    // The stereo bus's second signal is the source's right one.
    IAudioID* right = provider->GetAudioID(0, 1);
    ASSERT_NE(right, nullptr);
    const std::uint32_t paired = TAudioID(*right).GetValue();
    EXPECT_NE(paired, 0u);
    EXPECT_EQ(source->GetSignal(u"SourceLeft"), signal);
    EXPECT_EQ(source->GetSignal(u"SourceRight"), paired);
}

TEST_F(WizardDataInterfaceTest, ThePageSettersNeedAnObjectAndTheListAnAudioID)
{
    ASSERT_NE(Data, nullptr);
    auto* mixer = dynamic_cast<IVirtualMixer*>(Device->GetVirtualMixers().Insert(Bo_ns::END));
    ASSERT_NE(mixer, nullptr);
    auto* bus = dynamic_cast<IQVObject*>(mixer->GetSumBuses()->GetElement(2));
    ASSERT_NE(bus, nullptr);
    EXPECT_FALSE(Data->SetObjectValueProperty(nullptr, u"BusNumber", 1));
    EXPECT_FALSE(Data->SetObjectIDProperty(nullptr, u"BusNumber", nullptr));
    EXPECT_FALSE(Data->SetObjectRefProperty(nullptr, u"BusNumber", nullptr));
    EXPECT_TRUE(Data->SetObjectValueProperty(bus, u"BusNumber", 1));
    EXPECT_EQ(bus->AsPropertyManager()->GetPropValue<std::uint32_t>(u"BusNumber", false), 1u);
    EXPECT_FALSE(Data->ChangeSelectorSourceList(nullptr, 0, true));
    const TAudioID empty(0u, 0u);
    EXPECT_FALSE(Data->ChangeSelectorSourceList(&empty, 0, true));
}

// ---- Keyword bindings ----------------------------------------------------------------------

TEST_F(WizardDataInterfaceTest, AKeywordConnectsTheInputOfItsLogicFunction)
{
    ASSERT_NE(Data, nullptr);
    ILogic* logic = Device->GetLogic();
    ASSERT_NE(logic, nullptr);
    auto* function = dynamic_cast<TLogicFct*>(logic->GetLogicFcts()->Insert(Bo_ns::END));
    ASSERT_NE(function, nullptr);
    for (int i = 0; i < 2; ++i)
        dynamic_cast<TLogicID*>(function->Sources().InsertNew(Bo_ns::END))->ReInit(0);
    (void)Device->SetID(64, 0);
    (void)function->SetID(5, 0);
    // The device has no name of its own: the path is the function's full name.
    ASSERT_EQ(Device->GetFullUniqueName(), u"");
    const UString path = function->GetFullUniqueName();
    const std::string text = Platform::UStringToUtf8(path);
    if (auto* active = dynamic_cast<Hwinfo_ns::THWInfoRoot*>(Database->GetActiveDataSet())) {
        // A term reads path, input index, logic number: this one puts logic 300 on the second
        // input, since the index counts from 0.
        Testing::AddRelation(*active, "WizTestSwitch", text + ", 1, 300");
        // The input index is the function's input count: no such input.
        Testing::AddRelation(*active, "WizTestBeyond", text + ", 2, 300");
        Testing::AddRelation(*active, "WizTestNothing", "No.Such.Object, 1, 300");
    }
    // The low byte of the device's ID goes into the top byte of the logic ID and the term's number
    // below it. With ID 64, or 0x40, and 300, or 0x12C, that makes 0x4000012C.
    const std::uint32_t designated = (Device->GetID() & 0xFF) << 24 | 300;
    EXPECT_FALSE(Data->IsKeywordLogicConnected(u"WizTestSwitch"));
    EXPECT_TRUE(Data->ConnectKeywordLogic(u"WizTestSwitch", true));
    EXPECT_EQ(function->Sources()[1].GetValue(), designated);
    EXPECT_EQ(Data->GetKeywordLogicID(u"WizTestSwitch"), designated);
    EXPECT_TRUE(Data->IsKeywordLogicConnected(u"WizTestSwitch"));
    // Index 2 would be the third of two inputs. The keyword has to fail without adding one, which
    // the unchanged size confirms.
    EXPECT_FALSE(Data->IsKeywordLogicConnected(u"WizTestBeyond"));
    EXPECT_FALSE(Data->ConnectKeywordLogic(u"WizTestBeyond", true));
    EXPECT_EQ(function->Sources().Size(), 2u);
    // Disconnecting writes the empty ID.
    EXPECT_TRUE(Data->ConnectKeywordLogic(u"WizTestSwitch", false));
    EXPECT_EQ(function->Sources()[1].GetValue(), 0u);
    EXPECT_FALSE(Data->IsKeywordLogicConnected(u"WizTestSwitch"));
    // Setting an ID directly bypasses the number in the term: 0x123 arrives as it is, with no
    // device byte added.
    EXPECT_TRUE(Data->SetKeywordLogicID(u"WizTestSwitch", 0x123));
    EXPECT_EQ(function->Sources()[1].GetValue(), 0x123u);
    // A term naming nothing is skipped by every keyword operation.
    EXPECT_FALSE(Data->ConnectKeywordLogic(u"WizTestNothing", true));
    EXPECT_FALSE(Data->SetKeywordLogicID(u"WizTestNothing", 0x123));
    EXPECT_FALSE(Data->IsKeywordLogicConnected(u"WizTestNothing"));
    EXPECT_EQ(Data->GetKeywordLogicID(u"WizTestNothing"), 0u);
    EXPECT_EQ(Data->GetKeywordAudioID(u"WizTestNothing"), 0u);
    EXPECT_FALSE(Data->SetKeywordAudioID(u"WizTestNothing", 5));
    EXPECT_FALSE(Data->SetKeywordAudioID(u"WizTestUnknown", 5));
}

// ---- On-air switch in the selection source lists ------------------------------------------

TEST_F(WizardDataInterfaceTest, TheOnAirSwitchIsAddedToTheListAndRemovedAgain)
{
    ASSERT_NE(Data, nullptr);
    IAudio* audio = Device->GetAudio();
    ASSERT_NE(audio, nullptr);
    auto* list =
        dynamic_cast<ISelSourceList*>(audio->GetSelSourceLists()->AsVector()->Insert(Bo_ns::END));
    ASSERT_NE(list, nullptr);
    Bo_ns::TBOBaseVector& outputs = *audio->GetOutputFcts()->AsVector();
    Bo_ns::IBlockObject* left = outputs.Insert(Bo_ns::END);
    Bo_ns::IBlockObject* right = outputs.Insert(Bo_ns::END);
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    // With their ids the outputs have the names the key terms give.
    (void)left->SetID(1, 0);
    (void)right->SetID(2, 0);
    ASSERT_FALSE(left->GetFullUniqueName().empty());
    // Both outputs must offer a signal at 0, 0; checking that here keeps a broken set-up apart
    // from a switch that is not added.
    for (Bo_ns::IBlockObject* output : {left, right}) {
        auto* function = dynamic_cast<IOutputFct*>(output);
        ASSERT_NE(function, nullptr);
        ASSERT_NE(function->AsSignalProvider(), nullptr);
        ASSERT_NE(function->AsSignalProvider()->GetAudioID(0, 0), nullptr);
    }
    if (auto* active = dynamic_cast<Hwinfo_ns::THWInfoRoot*>(Database->GetActiveDataSet())) {
        Testing::AddRelation(*active, "WIZARD_ONAIRSWITCH_OF_SOURCE_LEFT",
                             Platform::UStringToUtf8(left->GetFullUniqueName()));
        Testing::AddRelation(*active, "WIZARD_ONAIRSWITCH_OF_SOURCE_RIGHT",
                             Platform::UStringToUtf8(right->GetFullUniqueName()));
    }
    // The later sizes are measured against this one, so the test does not depend on the list
    // starting empty. The added source is expected at this index, the end of the list.
    const std::size_t before = list->GetSources()->AsVector()->Size();
    EXPECT_FALSE(Data->GetPropValue<bool>(u"TX_IsAddedToSL1", false));
    EXPECT_EQ(Data->SetPropValue(u"TX_IsAddedToSL1", true), 1);
    ASSERT_EQ(list->GetSources()->AsVector()->Size(), before + 1);
    auto* added = dynamic_cast<IQVObject*>(list->GetSources()->AsVector()->GetByIndex(before));
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->AsPropertyManager()->GetPropertyText(u"Label", nullptr, u""), u"ONAIR SW");
    EXPECT_TRUE(Data->GetPropValue<bool>(u"TX_IsAddedToSL1", false));
    // The second list does not exist: it stays false.
    EXPECT_FALSE(Data->GetPropValue<bool>(u"TX_IsAddedToSL2", false));
    // Written again, the switch leaves the list.
    EXPECT_EQ(Data->SetPropValue(u"TX_IsAddedToSL1", false), 1);
    EXPECT_EQ(list->GetSources()->AsVector()->Size(), before);
    EXPECT_FALSE(Data->GetPropValue<bool>(u"TX_IsAddedToSL1", false));
}

}  // namespace
