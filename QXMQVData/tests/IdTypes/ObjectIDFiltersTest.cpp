/*
 * Checks which ids the item-id value types offer for a given context object, and which default id
 * and description their filters give. A test builds a small tree of project objects below the
 * fixture's devices First (64) and Second (65), turns them or bare ids into providers, and
 * compares what the value type's filter lets through with an expected list. The name of the value
 * type picks both filter and scheme, so the same objects can be judged by several filters. The
 * providers belong to the fixture and outlive the objects local to a test. The small classes
 * further down add what the fixture lacks: a color reference, a TFT view and a TFT control.
 */
#include "ObjectFiltersFixture.h"

#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <HWDB/XMLParser/Database/HWInfoRoot.h>
#include <QXMData/Class/QxmClassBroker.h>
#include <QXMData/Class/VarParam.h>
#include <QXMData/Ids/ItemID.h>
#include <QXMData/Ids/ItemIDDef.h>
#include <QXMData/Ids/ObjectIDFilter.h>
#include <QXMData/TestSupport/XMLTestObjects.h>
#include <QXMQVData/IdTypes/ObjectIDFilters.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVXMLObject.h>
#include <QXMQVData/ProjectData/ColorRef.h>
#include <QXMQVData/TestSupport/TestIOUnit.h>
#include <QXMQVData/TestSupport/TestTFTView.h>
#include <QXMQVData/Tft/TFTControl.h>
#include <QXMQVData/Tft/TFTView.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using namespace Testing;
using Ids = std::vector<std::uint32_t>;

// Adds nothing to the fixture; it only gives the tests their suite name. Each test runs on a newly
// built fixture, so changes to First, GlobalData or the database do not carry over through it.
class ObjectIDFiltersTest : public ObjectFiltersFixture
{};

// SecondMixer0 has the number 0 just as FirstMixer0 does, so accepting the mixer of the wrong
// device would show as a second 0 in the list.
TEST_F(ObjectIDFiltersTest, MixerOffersNoneAndTheMixersOfItsOwnDevice)
{
    // The context hangs directly below the device and not below a mixer, so only the device can
    // decide here.
    TFilterObject context(&First, 7);
    const Ids offered =
        Offered(u"QV5_MIXER", &context,
                {&Candidate(u"QV5_MIXER", 255), &ProviderOf(u"QV5_MIXER", FirstMixer0),
                 &ProviderOf(u"QV5_MIXER", FirstMixer1), &ProviderOf(u"QV5_MIXER", SecondMixer0)});
    EXPECT_EQ(offered, (Ids{255, 0, 1}));

    // A context that is no project object, and none, only take the default entry.
    Bo_ns::TItemIDProvider& mixer = ProviderOf(u"QV5_MIXER", FirstMixer0);
    // The provider itself serves as the context. Its owner is a mixer of First, yet the filter
    // does not look through the provider to that owner, so even the mixer's own entry is refused.
    EXPECT_EQ(Offered(u"QV5_MIXER", &mixer, {&Candidate(u"QV5_MIXER", 255), &mixer}), (Ids{255}));
    EXPECT_EQ(Offered(u"QV5_MIXER", nullptr, {&Candidate(u"QV5_MIXER", 255), &mixer}), (Ids{255}));
    // Neither does a candidate that stands alone with another id.
    EXPECT_EQ(OfferedIDs(u"QV5_MIXER", &context, {2}), Ids{});
}

TEST_F(ObjectIDFiltersTest, ACandidateWhoseOwnerIsGoneIsRefused)
{
    TFilterObject context(&First, 7);
    auto owner = std::make_unique<TFilterObject>(&First, 3);
    // The same provider is asked twice, first with a living owner and then without, so the refusal
    // below can only come from the loss of the owner.
    Bo_ns::TItemIDProvider& orphan = ProviderOf(u"QV5_SELECTORS_ALL", *owner);
    EXPECT_EQ(Offered(u"QV5_SELECTORS_ALL", &context, {&orphan}), (Ids{3}));
    // Destroys the object while the fixture still holds its provider. The filter has to notice
    // this and refuse, not reach for the object.
    owner.reset();
    EXPECT_FALSE(
        FilterOf(u"QV5_SELECTORS_ALL").Accept(&context, &orphan, SchemeOf(u"QV5_SELECTORS_ALL")));
}

TEST_F(ObjectIDFiltersTest, DraftsAreFamilyDevices)
{
    // A clone beside the two family devices. It holds the context and is a candidate too, and id
    // 66 must not be offered even to its own objects.
    TFilterDevice clone{66, Qvd_ns::IBaseDevice::KindClone, &Project};
    TFilterObject context(&clone);
    // FirstMixer0 is no device and has the id 0, the same as the entry that stands alone; if it
    // were accepted, 0 would appear twice.
    EXPECT_EQ(
        Offered(u"QV5_DEVICES_DRAFT", &context,
                {&Candidate(u"QV5_DEVICES_DRAFT", 0), &ProviderOf(u"QV5_DEVICES_DRAFT", First),
                 &ProviderOf(u"QV5_DEVICES_DRAFT", clone),
                 &ProviderOf(u"QV5_DEVICES_DRAFT", FirstMixer0)}),
        (Ids{0, 64}));
}

TEST_F(ObjectIDFiltersTest, ViewGroupsOfKeysAndOfOtherObjects)
{
    TFilterKey key(&First, 1);
    TFilterObject other(&First);
    // Id 1 goes to both kinds of context, while 254 is left to keys and 255 to other objects.
    // Offering all three ids to both contexts shows that the two special ones exclude each other.
    EXPECT_EQ(OfferedIDs(u"QV5_TFT_VIEWGROUP", &key, {1, 254, 255}), (Ids{1, 254}));
    EXPECT_EQ(OfferedIDs(u"QV5_TFT_VIEWGROUP", &other, {1, 254, 255}), (Ids{1, 255}));
}

TEST_F(ObjectIDFiltersTest, AutomixGroupsOfTheSameMixerWithoutTheDefault)
{
    // This context sits directly below the device and names mixer 0 only through GetMixerID.
    TMixerChild context(&First, 0);
    // A candidate can belong to a mixer in two ways: this one by its parent, childOfMixer0 by its
    // own number. Both must match the context, which gives 1 and 5.
    TFilterObject inMixer0(&FirstMixer0, 1);
    TFilterObject inMixer1(&FirstMixer1, 2);
    TMixerChild childOfMixer0(&First, 0, 5);
    // Its mixer also has the number 0 but is on the other device, so an equal mixer number alone
    // is not enough.
    TFilterObject otherDevice(&SecondMixer0, 4);
    // Makes sure that candidate 3 below really is the scheme's default. Otherwise its refusal
    // would say nothing about how the default is treated.
    ASSERT_EQ(SchemeOf(u"QV5_AMX_GROUP").DefaultID, 3u);
    const Ids offered = Offered(
        u"QV5_AMX_GROUP", &context,
        {&Candidate(u"QV5_AMX_GROUP", 3), &ProviderOf(u"QV5_AMX_GROUP", inMixer0),
         &ProviderOf(u"QV5_AMX_GROUP", inMixer1), &ProviderOf(u"QV5_AMX_GROUP", otherDevice),
         &ProviderOf(u"QV5_AMX_GROUP", childOfMixer0)});
    EXPECT_EQ(offered, (Ids{1, 5}));
}

TEST_F(ObjectIDFiltersTest, TheSameMixerWalkStopsAtTheRoot)
{
    // Two objects without device and mixer are of one device, but of no mixer.
    TFilterObject context(nullptr, 1);
    // With a null parent the walk upwards ends at the object itself and meets neither a device nor
    // a mixer.
    TFilterObject candidate(nullptr, 2);
    EXPECT_EQ(Offered(u"QV5_PGMROUTING", &context, {&ProviderOf(u"QV5_PGMROUTING", candidate)}),
              Ids{});
    // Here only the device counts. Both objects have none, which the filter takes as the same
    // device, so 2 is offered.
    EXPECT_EQ(
        Offered(u"QV5_SELECTORS_ALL", &context, {&ProviderOf(u"QV5_SELECTORS_ALL", candidate)}),
        (Ids{2}));
}

TEST_F(ObjectIDFiltersTest, BusNumbersBelowTheLimitOfTheContext)
{
    struct TCase
    {
        std::uint8_t Type;
        Ids Offered;
    };
    // With the limits 3, 2 and 1 set below, types 0 and 1 follow MAX_BUSES and get 0 to 2, type 2
    // follows MAX_PFL_BUSES and gets 0 and 1, and type 3 follows MAX_CLEANFEEDS and gets 0. Type 4
    // has no limit and gets nothing. The limit itself is never a valid number.
    const TCase cases[] = {{0, {0, 1, 2}}, {1, {0, 1, 2}}, {2, {0, 1}}, {3, {0}}, {4, {}}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Type);
        TFilterBus bus(&First, c.Type, 0);
        // The three limits differ, so a type that read the wrong constant would give a list of
        // another length.
        bus.Constants = {{u"RESOURCE.MAX_BUSES", 3},
                         {u"RESOURCE.MAX_PFL_BUSES", 2},
                         {u"RESOURCE.MAX_CLEANFEEDS", 1}};
        EXPECT_EQ(OfferedIDs(u"QV5_BUS_NUMBER", &bus, {0, 1, 2, 3}), c.Offered);
    }
    // A key has no bus type and takes MAX_BUSES; with the limit 2, the ids 0 and 1 pass and 2 does
    // not.
    TFilterKey key(&First, 1);
    key.Constants = {{u"RESOURCE.MAX_BUSES", 2}};
    EXPECT_EQ(OfferedIDs(u"QV5_BUS_NUMBER", &key, {0, 1, 2}), (Ids{0, 1}));
    // This object has the same constant as the key but is neither bus nor key. The kind of context
    // decides, so the constant alone opens no number.
    TFilterObject other(&First);
    other.Constants = {{u"RESOURCE.MAX_BUSES", 2}};
    EXPECT_EQ(OfferedIDs(u"QV5_BUS_NUMBER", &other, {0, 1, 2}), Ids{});
}

TEST_F(ObjectIDFiltersTest, BusTypesKeepCleanFeedsApart)
{
    TFilterBus cleanFeed(&First, 3, 0);
    TFilterBus aux(&First, 1, 0);
    // 99 is among the ids to show that neither side takes a type it does not know: the clean-feed
    // bus gets only 3, the other bus only 0 to 2.
    EXPECT_EQ(OfferedIDs(u"QV5_BUS_TYPE", &cleanFeed, {0, 1, 2, 3, 99}), (Ids{3}));
    EXPECT_EQ(OfferedIDs(u"QV5_BUS_TYPE", &aux, {0, 1, 2, 3, 99}), (Ids{0, 1, 2}));
}

TEST_F(ObjectIDFiltersTest, FaderStripsOutsideAnIOUnitOnlyFour)
{
    // The context has a device but no IO unit above it, and of the four strip counts only 4 is
    // left.
    TFilterObject context(&First);
    EXPECT_EQ(OfferedIDs(u"QV5_TFT_VIEWS_FADER_SPLIT", &context, {1, 2, 4, 8}), (Ids{4}));
}

TEST_F(ObjectIDFiltersTest, CleanFeedSourcesOfTheBusesMixer)
{
    TFilterFaderCh own(&First, 1, 0);
    TFilterFaderCh taken(&First, 2, 0);
    TFilterFaderCh free(&First, 3, 0);
    TFilterFaderCh otherMixer(&First, 4, 1);
    TFilterFaderCh otherDevice(&Second, 5, 0);
    TFilterBus bus(&First, 3, 0);
    // The bus's own source is set both as the channel object, which GetCFSource returns, and as
    // the id 1 in the property "CFSource". The two must name the same channel.
    bus.Source = &own;
    bus.SetProperty(u"CFSource", 1);
    TFilterBus otherBus(&First, 3, 0);
    otherBus.Source = &taken;
    // IsCleanFeedSource searches this list and so answers true for own as well as for taken. The
    // filter therefore has to tell the context's own source from that of another bus.
    First.Audio.CleanFeeds = {&bus, &otherBus};
    // For the bus in mixer 0 of First, 2 drops out as taken, 4 because of its mixer and 5 because
    // of its device. That leaves 0, 1 and 3.
    const std::vector<Bo_ns::TItemIDProvider*> candidates = {
        &Candidate(u"QV5_FADERCHS_CF", 0),           &ProviderOf(u"QV5_FADERCHS_CF", own),
        &ProviderOf(u"QV5_FADERCHS_CF", taken),      &ProviderOf(u"QV5_FADERCHS_CF", free),
        &ProviderOf(u"QV5_FADERCHS_CF", otherMixer), &ProviderOf(u"QV5_FADERCHS_CF", otherDevice)};
    // The bus's own source is taken by the bus itself, and still offered.
    EXPECT_EQ(Offered(u"QV5_FADERCHS_CF", &bus, candidates), (Ids{0, 1, 3}));
    // A context that is no bus has no mixer to compare with, so only the entry that stands alone
    // remains.
    TFilterObject notABus(&First);
    EXPECT_EQ(Offered(u"QV5_FADERCHS_CF", &notABus, candidates), (Ids{0}));
}

TEST_F(ObjectIDFiltersTest, FaderChannelsOfTheContextsMixer)
{
    TFilterFaderCh inMixer0(&First, 1, 0);
    TFilterFaderCh inMixer1(&First, 2, 1);
    // It hangs below the mixer object itself. This filter does not take the mixer from there, so
    // the context gets no channel at all.
    TFilterObject context(&FirstMixer1);
    TMixerChild child(&First, 1);
    // One level below the mixer child and without a mixer number of its own, it must find mixer 1
    // through its parent. Channel 2 is the one in that mixer.
    TFilterObject underChild(&child);
    const std::vector<Bo_ns::TItemIDProvider*> candidates = {
        &ProviderOf(u"QV5_FADERCHS_VM", inMixer0), &ProviderOf(u"QV5_FADERCHS_VM", inMixer1)};
    EXPECT_EQ(Offered(u"QV5_FADERCHS_VM", &underChild, candidates), (Ids{2}));
    // Without a mixer child above the context no channel is of its mixer.
    EXPECT_EQ(Offered(u"QV5_FADERCHS_VM", &context, candidates), Ids{});
}

// A color reference that takes its color list from the object it belongs to, as the test below
// expects for one placed under a key.
class TFilterColorRef : public TFilterObject, public Qvd_ns::IColorRef
{
public:
    explicit TFilterColorRef(Bo_ns::IBlockObject* parent)
        : TFilterObject(parent)
    {}
    // Leads from the reference back to the project object, and from there to its parent.
    Qvd_ns::IQVObject* AsQVO() override { return this; }
};

TEST_F(ObjectIDFiltersTest, ColorCodesByTheirConfigElement)
{
    TFilterTalkback talkback(&Project);
    // The filters read the talkback system from the global data, so the context has to be entered
    // there before the first query.
    GlobalData.Talkback = &talkback;
    TFilterKey plainKey(&First, 1);
    TFilterKey classKey(&First, 1, u"TestKeyClass");
    // Key type 8 gets all five codes, while the plain key of type 1 gets just 1 and 2.
    TFilterKey tftKey(&First, 8);
    TFilterObject other(&First);
    // The parent is tftKey and not the device, so the expected list is that of the key. Below the
    // device it would be hard to tell from the general case.
    TFilterColorRef referenceOfKey(&tftKey);
    TFilterFaderCh channel(&First, 1, 0);
    const Ids all = {1, 2, 3, 4, 5};
    EXPECT_EQ(OfferedIDs(u"QV5_COLORCODE", &plainKey, all), (Ids{1, 2}));
    // A key of an XML class offers its class's list, which the database does not have.
    EXPECT_EQ(OfferedIDs(u"QV5_COLORCODE", &classKey, all), Ids{});
    EXPECT_EQ(OfferedIDs(u"QV5_COLORCODE", &tftKey, all), all);
    EXPECT_EQ(OfferedIDs(u"QV5_COLORCODE", &referenceOfKey, all), all);
    EXPECT_EQ(OfferedIDs(u"QV5_COLORCODE", &channel, all), all);
    EXPECT_EQ(OfferedIDs(u"QV5_COLORCODE", &talkback, all), (Ids{3}));
    // An object without a list of its own gets 1 to 4, and a null context is treated the same way.
    EXPECT_EQ(OfferedIDs(u"QV5_COLORCODE", &other, all), (Ids{1, 2, 3, 4}));
    EXPECT_EQ(OfferedIDs(u"QV5_COLORCODE", nullptr, all), (Ids{1, 2, 3, 4}));
}

// The hardware database keeps the value types of its classes while the project data stop and
// start again.
TEST_F(ObjectIDFiltersTest, ClassesOfTheDatabaseOutliveARegistration)
{
    // The class definitions can only be reached through the concrete root type, hence the cast and
    // the check before anything is written.
    auto* dataSet = dynamic_cast<Hwinfo_ns::THWInfoRoot*>(Database->GetActiveDataSet());
    ASSERT_NE(dataSet, nullptr);
    Bo_ns::TXMLClassDef& classDef = (*dataSet->GetXMLClassDefs())[u"TEST.CACHED"];
    // The number the group is stored under and its ID are both 1 and should stay equal.
    Bo_ns::TXMLPropGroup& group = classDef.Groups.emplace_back(1, Bo_ns::TXMLPropGroup()).second;
    group.ID = 1;
    group.Name = u"Main";
    Bo_ns::TXMLPropDef property;
    property.Name = u"LEVEL";
    property.UniqueID = 1;
    // The type definition is fetched before the restart. If registering made a new one, the class
    // in the database would be left with the old pointer.
    property.DataType = Bo_ns::TQXMClassBroker::GetInstance().GetDataTypeDef(u"BYTE");
    ASSERT_NE(property.DataType, nullptr);
    TTestXMLAttributes attributes(4);
    property.SourceElement = &attributes;
    // The group receives a copy, so the fields have to be filled in before this. The local
    // property keeps the old DataType for the comparison after the restart.
    group.Properties.push_back(property);

    RegisterAgain();
    // Compares addresses, not contents: the broker must still hand out the very same definition.
    EXPECT_EQ(Bo_ns::TQXMClassBroker::GetInstance().GetDataTypeDef(u"BYTE"), property.DataType);
    // Created only after the restart, the object has to find LEVEL through the class definition
    // that was entered before it.
    Qvd_ns::TQVXMLObject object(&First, 3, false, 0, u"TEST.CACHED");
    EXPECT_TRUE(object.HasProperty(u"LEVEL", false));
}

TEST_F(ObjectIDFiltersTest, EmberSourcesAreDevicesWithTheUnitInAnyMixer)
{
    struct TCase
    {
        const char* What;
        std::uint32_t PartType;
        std::uint8_t Mixer;
        Ids Offered;
    };
    // The filter looks for part 7999 and ignores the unit's mixer, so mixers 0 and 2 give the same
    // result. With 7998 the device drops out and only 0 remains.
    const TCase cases[] = {
        {"the unit in mixer 0", 7999, 0, {0, 64}},
        {"the unit in mixer 2", 7999, 2, {0, 64}},
        {"another part", 7998, 2, {0}},
    };
    // The context is on Second, yet First is the device offered. What counts is the unit in the
    // candidate device, not the device of the context.
    TFilterObject context(&Second);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        // The unit lives for one pass only. It is taken out of First at the end of the pass, so
        // that the device keeps no pointer to it and the next case does not meet it.
        TTestUnit unit(nullptr);
        unit.PartType = c.PartType;
        unit.MixerID = c.Mixer;
        (void)First.GetIOUnits().InsertElem(Bo_ns::END, &unit, false);
        EXPECT_EQ(Offered(u"QV_DEVICES_GLABEL_EMBERSRC", &context,
                          {&Candidate(u"QV_DEVICES_GLABEL_EMBERSRC", 0),
                           &ProviderOf(u"QV_DEVICES_GLABEL_EMBERSRC", First),
                           &ProviderOf(u"QV_DEVICES_GLABEL_EMBERSRC", Second)}),
                  c.Offered);
        (void)First.GetIOUnits().Remove(unit);
    }
}

TEST_F(ObjectIDFiltersTest, EveryFilterDescribesItself)
{
    struct TRow
    {
        // Some keys carry a value after a space, such as "TWizardMultiIOModFilter 1" to "4". Their
        // descriptions are identical, so the key alone tells these filters apart.
        const char16_t* Key;
        const char16_t* Description;
    };
    // The rows stand in the order in which ListObjectIDFilterKeys returns the keys, because both
    // are compared by index. A new filter needs its row at the same position.
    const TRow rows[] = {
        {u"TDeviceObjFilter", u"Filtering objects of different devices."},
        {u"TMixerObjFilter", u"Filtering objects of different mixers."},
        {u"TDevicesTalkMatrixCapable",
         u"Filtering devices which are capable to act as Talkback Matrix Controller."},
        {u"TDevicesGlobalResMasterCapable",
         u"Filtering devices which are capable to act as Global resource controller."},
        {u"TDevicesGlobalLabelEmberSrc",
         u"Filtering devices which are capable to act as controller for Global labels with "
         u"Ember-source."},
        {u"TDevicesCloneDraftCapable",
         u"Filtering devices which are capable to act as Clone Draft."},
        {u"TDevicesGlobalLabelCapable",
         u"Filtering devices which are capable to hold further global labels."},
        {u"TFilterSubscriberOwner", u"Filtering global resource subscribers."},
        {u"TFaderChsOfDevice",
         u"Filtering fader channels for those of being member of the same device as the context "
         u"object."},
        {u"TFaderChsOfMixer",
         u"Filtering fader channels for those of being member of the same mixer as the context "
         u"object."},
        {u"TFaderChsCFCapable",
         u"Filtering fader channels for those of being capable to act as cleanfeed."},
        {u"TBusSignalTypesAllowed",
         u"Filtering bus signal types for those of being allowed for the device and the bus "
         u"type."},
        {u"TFilterTFTControlTypes",
         u"Filtering tft control types for those of being allowed for the view context."},
        {u"TFilterProjectTFTViews", u"Includes all TFT Views of project + 'None'"},
        {u"TFilterFaderTFTViews", u"Filtering tft views for fader views."},
        {u"TFilterMasterTFTViews", u"Filtering tft views for master views."},
        {u"TFilterMasterDfltTFTViews",
         u"Filtering tft views for master default views. Do extra view filtering for wizard "
         u"devices"},
        {u"TFilterTFTPreviews", u"Filtering tft previews for the view type of the context."},
        {u"TFilterTFTViewGroups", u"Filtering tft view groups for keys and views."},
        {u"TColorCodeFilter", u"Filtering color codes by config element."},
        {u"TLevelDetectFilter",
         u"Filtering level detects for those of NOT being of type loudness."},
        {u"TLoudnessFilter", u"Filtering level detects for those OF BEING of type loudness."},
        {u"TFilterDSPMenu", u"Filtering DSP menus for those of being not from aux."},
        {u"TFilterAuxMenu", u"Filtering DSP menus for those of being of AUX"},
        {u"TFilterBusType",
         u"Filtering buses where Object and reference are both of CF or both of (AUX or PGM or "
         u"PFL)"},
        {u"TFilterBusNr", u"Filtering for valid bus numbers."},
        {u"TFilterBusFormat", u"Filtering bus format types."},
        {u"TFilterLVFormat", u"Filtering level detect formats by the level detect's mode."},
        {u"TFilterFontTypes", u"Filtering font types."},
        {u"TFilterDSPDeviceNr", u"Filtering DSP Device number."},
        {u"TFilterDSPVarNr", u"Filtering DSP VarFilter number."},
        {u"TFilterDSPEQNr", u"Filtering DSP EQ number."},
        {u"TFilterCombinedLogicNr", u"Filtering Combined Logic Number."},
        {u"TFilterDSPDelay", u"Filtering FixedProc of type Delay."},
        {u"TFilterTFTElemType 24", u"Filtering TFT elements for those of having element type 24"},
        {u"TFilterTFTElemType 2", u"Filtering TFT elements for those of having element type 2"},
        {u"TAMXGroupFilter", u"Filtering Automix Groups"},
        {u"TWizardProxyObjFilter", u"Filter for Wizard Config Data."},
        {u"TWizardModePartsFilter Fader",
         u"Filter wizard parts by xml defined partlist, related to a wizard mode."},
        {u"TWizardModePartsFilter Console",
         u"Filter wizard parts by xml defined partlist, related to a wizard mode."},
        {u"TWizardModePartsFilter DSPController",
         u"Filter wizard parts by xml defined partlist, related to a wizard mode."},
        {u"TWizardMultiIOModFilter 1",
         u"Filter wizard parts for a MultiIO-module, related to MultiIO-module number of; from "
         u"xml defined partlist, related to a wizard mode."},
        {u"TWizardMultiIOModFilter 2",
         u"Filter wizard parts for a MultiIO-module, related to MultiIO-module number of; from "
         u"xml defined partlist, related to a wizard mode."},
        {u"TWizardMultiIOModFilter 3",
         u"Filter wizard parts for a MultiIO-module, related to MultiIO-module number of; from "
         u"xml defined partlist, related to a wizard mode."},
        {u"TWizardMultiIOModFilter 4",
         u"Filter wizard parts for a MultiIO-module, related to MultiIO-module number of; from "
         u"xml defined partlist, related to a wizard mode."},
        {u"TWizardFaderNumberFilter", u"Filter wizard fader numbers."},
        {u"TFilterTFTViewStrips", u"Filter number of Filterstrips by device core type."},
        {u"TFilterPotentiometer",
         u"Filtering potentiometers for types of potentiometers (not IG)."},
        {u"TFilterEncoderMain", u"Filtering potentiometers for main encoders (ACI, Module, Soft)."},
        {u"TFilterEncoderOverbridge", u"Filtering potentiometers for those of being ptOBEncoder."},
    };
    const std::vector<Platform::UString> keys = Qvd_ns::ListObjectIDFilterKeys();
    // Stops here if the counts differ, since the loop would otherwise index past the end of the
    // shorter list.
    ASSERT_EQ(keys.size(), std::size(rows));
    for (std::size_t index = 0; index < std::size(rows); ++index) {
        SCOPED_TRACE(Platform::UStringToUtf8(rows[index].Key));
        EXPECT_EQ(keys[index], rows[index].Key);
        // Looks the filter up by its key as well, so a key that is listed but cannot be found
        // fails the test.
        const Bo_ns::TObjectIDFilter* filter = Qvd_ns::FindObjectIDFilter(rows[index].Key);
        ASSERT_NE(filter, nullptr);
        EXPECT_EQ(filter->GetDescription(), rows[index].Description);
    }
}

/// A TFT view of the class the elements look for, with its "viewtype" text.
class TFilterView : public TFilterObject, public Testing::TNeutralTFTView
{
public:
    TFilterView(Bo_ns::IBlockObject* parent, std::uint32_t id, Platform::UStringView viewType)
        : TFilterObject(parent, id)
    {
        // The elements recognise a view above them by this class id; without it they would walk
        // past the object.
        SetClassID(&Qvd_ns::ClassID_TTFTView, Bo_ns::TQXMVarParam());
        SetTextProperty(u"viewtype", viewType);
    }
    // A fixed answer. The tests vary the view only through its "viewtype" text.
    bool GetViewType() const override { return true; }
};

class TFilterControl : public TFilterObject, public Qvd_ns::ITFTControl
{
public:
    // The view is both the parent and the result of GetView, so walking up the tree and asking the
    // control lead to the same view.
    TFilterControl(TFilterView& view, std::uint32_t id, std::uint32_t type)
        : TFilterObject(&view, id)
        , View(&view)
        , Type(type)
    {}
    Qvd_ns::ITFTView* GetView() override { return View; }
    bool HasKeyList() const override { return false; }
    bool GetKeyListEntry(std::uint32_t, std::uint32_t&) const override { return false; }
    Qvd_ns::IKey* GetShownKey() override { return nullptr; }
    std::uint32_t GetElemType() const override { return Type; }

    // Not owned. The tests declare the view before its controls, so it is destroyed after them.
    Qvd_ns::ITFTView* View;
    std::uint32_t Type;
};

TEST_F(ObjectIDFiltersTest, ElementsOfTheContextsViewAndType)
{
    TFilterView view(&First, 1, u"Master");
    TFilterView otherView(&First, 2, u"Master");
    // Element type and view are varied separately: 10 matches both for the button list, 11 has the
    // wrong type and 12 the wrong view.
    TFilterControl list(view, 10, 24);
    TFilterControl button(view, 11, 2);
    TFilterControl elsewhere(otherView, 12, 24);
    // Type 7 matches neither filter, which shows that the type of the context itself plays no
    // part.
    TFilterControl context(view, 13, 7);
    // This context is no control and cannot be asked for a view, so the view has to be found
    // through its parent.
    TFilterObject keyOfView(&view, 14);
    const std::vector<Bo_ns::TItemIDProvider*> candidates = {
        &Candidate(u"QV5_BUTTON_LIST_ADDR", 0), &ProviderOf(u"QV5_BUTTON_LIST_ADDR", list),
        &ProviderOf(u"QV5_BUTTON_LIST_ADDR", button),
        &ProviderOf(u"QV5_BUTTON_LIST_ADDR", elsewhere)};
    EXPECT_EQ(Offered(u"QV5_BUTTON_LIST_ADDR", &context, candidates), (Ids{0, 10}));
    EXPECT_EQ(Offered(u"QV5_BUTTON_LIST_ADDR", &keyOfView, candidates), (Ids{0, 10}));
    // The same providers are now judged by the filter for type 2, which turns the result from 10
    // to 11, while 0 passes both times.
    EXPECT_EQ(Offered(u"QV5_USERBUTTON_ADDR", &keyOfView, candidates), (Ids{0, 11}));
    TFilterObject outsideViews(&First, 15);
    EXPECT_EQ(Offered(u"QV5_BUTTON_LIST_ADDR", &outsideViews, candidates), (Ids{0}));
}

TEST_F(ObjectIDFiltersTest, ColorCodesOfTFTControlsFallBackToYellow)
{
    TFilterView view(&First, 1, u"Master");
    TFilterControl control(view, 10, 2);
    // The 9 is chosen to differ from the 0 of the other cases, so it can only have come from this
    // constant.
    control.Constants = {{u"$KeyColorCode.kcYellow", 9}};
    TFilterKey key(&First, 1);
    // The broker returns a general data type, and only the item-id definition has a filter to ask.
    const auto* definition = dynamic_cast<const Bo_ns::IQXMItemIDDef*>(
        Bo_ns::TQXMClassBroker::GetInstance().GetDataTypeDef(u"QV5_COLORCODE"));
    ASSERT_NE(definition, nullptr);
    // The three item ids differ only in their first argument, the object they belong to, so that
    // alone decides the default.
    const Bo_ns::TItemID ofControl(&control, nullptr, nullptr, definition);
    const Bo_ns::TItemID ofKey(&key, nullptr, nullptr, definition);
    const Bo_ns::TItemID ofNone(nullptr, nullptr, nullptr, definition);
    EXPECT_EQ(definition->GetFilter()->GetDefaultID(ofControl), 9u);
    EXPECT_EQ(definition->GetFilter()->GetDefaultID(ofKey), 0u);
    EXPECT_EQ(definition->GetFilter()->GetDefaultID(ofNone), 0u);
}

TEST_F(ObjectIDFiltersTest, ControlTypesAndPreviewsByTheViewType)
{
    TFilterView view(&First, 1, u"Master");
    TFilterView unnamed(&First, 2, u"");
    TFilterObject both(nullptr, 1);
    // Each object gets the same text in both lists, so one set of three candidates serves the
    // control types and the previews.
    both.SetTextProperty(u"ViewTypes", u"Fader,Master");
    both.SetTextProperty(u"ApplicapleTo", u"Fader,Master");
    TFilterObject faderOnly(nullptr, 2);
    faderOnly.SetTextProperty(u"ViewTypes", u"Fader");
    faderOnly.SetTextProperty(u"ApplicapleTo", u"Fader");
    // Has neither list. For control types this means no restriction, for previews it means no
    // match, hence 3 appears in the first results only.
    TFilterObject unrestricted(nullptr, 3);
    // A provider is bound to the scheme of one value type, so the same objects are wrapped anew
    // for each type.
    const auto candidates = [&](const char16_t* type) {
        return std::vector<Bo_ns::TItemIDProvider*>{
            &ProviderOf(type, both), &ProviderOf(type, faderOnly), &ProviderOf(type, unrestricted)};
    };
    EXPECT_EQ(Offered(u"QV5_TFT_CONTROLTYPE", &view, candidates(u"QV5_TFT_CONTROLTYPE")),
              (Ids{1, 3}));
    // An empty view type is in no list; other contexts take every type.
    EXPECT_EQ(Offered(u"QV5_TFT_CONTROLTYPE", &unnamed, candidates(u"QV5_TFT_CONTROLTYPE")),
              (Ids{3}));
    TFilterObject other(&First);
    EXPECT_EQ(Offered(u"QV5_TFT_CONTROLTYPE", &other, candidates(u"QV5_TFT_CONTROLTYPE")),
              (Ids{1, 2, 3}));
    // A preview has to name the view type explicitly. Only object 1 lists "Master", and a context
    // without a view type gets no preview at all.
    EXPECT_EQ(Offered(u"QV5_TFT_PREVIEW", &view, candidates(u"QV5_TFT_PREVIEW")), (Ids{1}));
    EXPECT_EQ(Offered(u"QV5_TFT_PREVIEW", &other, candidates(u"QV5_TFT_PREVIEW")), Ids{});
}

}  // namespace
