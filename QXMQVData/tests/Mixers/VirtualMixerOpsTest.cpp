/*
 * Checks a virtual mixer's operations on a family device, from the defaults it takes on insertion
 * to what its deletion leaves behind. The inline database is imported and selected before the
 * project is created, because the defaults and limits under test come from its defines. A mixer's
 * faders, channels, buses and clean feeds lie in vectors of the audio system that all mixers
 * share, so the tests tell owners apart by mixer ID. Undo steps are checked by running an edit in
 * a callback and reading the labels it recorded.
 */
#include "../Project/ProjectFixture.h"

#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <Platform/Text/CaseMapping.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMData/Ids/ItemIDBits.h>
#include <QXMData/TestSupport/NullHWInfoDB.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Dsp/DSPFunctionsInfo.h>
#include <QXMQVData/Dsp/DSPPlugin.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Keys/KeyCarrierCollector.h>
#include <QXMQVData/Mixers/CleanFeedBus.h>
#include <QXMQVData/Mixers/SumBus.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Objects/QVRedirector.h>
#include <QXMQVData/Project/QVProject.h>
#include <QXMQVData/ProjectData/GlobalData.h>
#include <QXMQVData/TestSupport/TestDevice.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace Qvd_ns;
using Platform::UString;

// Has to match the typeid of the PART entry in the database text, or the card cannot be found
// there.
constexpr std::uint32_t DSPModulePart = 23;
// This and the next constant repeat the values of the urcSaveMX and urcSaveCh defines in the
// database text, so each pair has to change together.
constexpr std::uint32_t SaveMX = 65536;
constexpr std::uint32_t SaveCh = 65537;

// The value lists a new mixer's properties take, the defines and constants of its defaults,
// and a DSP card whose plug-in mask the device's first DSP module answers. MIXERDEFINES
// stands for the dimming defines, which a second data set leaves out.
constexpr char MixerDatabase[] = R"(<XML>
  <INFO Version="VERSION">Mixer operations test database</INFO>
  <DEFINE type="ONOFF" Name="OFF" Value="0"/>
  <DEFINE type="ONOFF" Name="ON" Value="1"/>
  <DEFINE type="ALL_LUMI_LEVELS" Name="L0" Value="0"/>
  <DEFINE type="ALL_LUMI_LEVELS" Name="L1" Value="1"/>
  <DEFINE type="ALL_LUMI_LEVELS" Name="L2" Value="2"/>
  <DEFINE type="ALL_LUMI_LEVELS" Name="L3" Value="3"/>
  <DEFINE type="DIM_LUMI_LEVELS" Name="L0" Value="0"/>
  <DEFINE type="DIM_LUMI_LEVELS" Name="L1" Value="1"/>
  <DEFINE type="DIM_LUMI_LEVELS" Name="L2" Value="2"/>
  <DEFINE type="DIM_LUMI_LEVELS" Name="L3" Value="3"/>
  <DEFINE type="DIM_START_TIMES" Name="OFF" Value="0"/>
  <DEFINE type="DIM_START_TIMES" Name="T30" Value="30"/>
  <DEFINE type="DIM_START_TIMES" Name="T60" Value="60"/>
  <DEFINE type="DIM_LEVEL_TIMES" Name="OFF" Value="0"/>
  <DEFINE type="DIM_LEVEL_TIMES" Name="T1" Value="1"/>
  <DEFINE type="DIM_LEVEL_TIMES" Name="T5" Value="5"/>
  <DEFINE type="LIST_EXT_PROTO_SERIAL" Name="NONE" Value="0"/>
  <DEFINE type="BUS_TYPES" Name="PGM" Value="0"/>
  <DEFINE type="BUS_TYPES" Name="AUX" Value="1"/>
  <DEFINE type="BUS_TYPES" Name="PFL" Value="2"/>
  <DEFINE type="BUS_TYPES" Name="N-1" Value="3"/>
  <DEFINE type="BUS_NUMBERS" Name="0" Value="0"/>
  <DEFINE type="BUS_NUMBERS" Name="1" Value="1"/>
  <DEFINE type="AudioFormats" Name="Mono" Value="0"/>
  <DEFINE type="AudioFormats" Name="Stereo" Value="1"/>
  <DEFINE type="AudioFormats" Name="Surround" Value="2"/>
  MIXERDEFINES
  <DEFINE type="UserRestrictionFeature" Name="urcSaveMX" Value="65536"/>
  <DEFINE type="UserRestrictionFeature" Name="urcSaveCh" Value="65537"/>
  <DEFINE type="Resource" Name="MAX_CLEANFEEDS" Value="8"/>
  <DEFINE type="Resource" Name="MAX_BUSES" Value="12"/>
  <DEFINE type="Resource" Name="MAX_FADER_CHS" Value="8"/>
  <DEFINE type="Resource" Name="MAX_VIRTUAL_KEYS" Value="8"/>
  <CONSTANTS>
    <DEFINE Name="MAX_MIXER_TIMERS" Value="4"/>
    <DEFINE Name="MAX_COMBINED_LOGICS" Value="4"/>
  </CONSTANTS>
  <RELATION key="CommonRestrictions" terms="2, 0, 4"/>
  <PARTLIST>
    <PART typeid="23" name="MixDSP" class="2">
      <DEFINES>
        <RESOURCE Name="DSP_PLUGIN_MASK" Value="4"/>
        <RESOURCE Name="DSP_COUNT" Value="1"/>
      </DEFINES>
    </PART>
  </PARTLIST>
</XML>
)";

// The values 3, 1, 30 and 5 differ from each other and from the fallbacks 2, 0, 60 and 1. A wrong
// lookup or an unexpected fallback therefore shows up in the defaults test. The names do not
// describe the values: DT_60MIN is 30 here.
constexpr char MixerDefines[] = R"(<DEFINE type="LUMI_LEVEL" Name="LUM_DIMMED" Value="3"/>
  <DEFINE type="LUMI_LEVEL" Name="LUM_OFF" Value="1"/>
  <DEFINE type="DIM_TIME" Name="DT_60MIN" Value="30"/>
  <DEFINE type="DIM_TIME" Name="DT_1MIN" Value="5"/>)";

class VirtualMixerOpsTest : public Testing::ProjectFixture
{
protected:
    // Most tests run with the dimming defines and without a DSP card; a test that needs another
    // setup calls MakeProject again.
    VirtualMixerOpsTest() { MakeProject(true, false); }

    /// A new project with a family device on a data set with or without the dimming
    /// defines, the device carrying a DSP card when asked.
    void MakeProject(bool dimmingDefines, bool dspCard)
    {
        // The old project goes before its data sets are replaced. FDevice and every mixer
        // reference from the old project are invalid from here on.
        Project.reset();
        std::string text = MixerDatabase;
        // 12 is the length of the word MIXERDEFINES. The word has to occur in the text, since
        // replace throws std::out_of_range on the position find returns for a miss.
        text.replace(text.find("MIXERDEFINES"), 12, dimmingDefines ? MixerDefines : "");
        // Both data sets get the same text, so the contents do not depend on which of the two
        // versions is looked up.
        for (const std::uint32_t version : {NewestDataSet, OlderDataSet})
            ImportDataSet(version, text);
        (void)Database->SelectDataSet(OlderDataSet);
        // Created only after the import and the selection, so that it works on the data just set
        // up.
        Project = NewProject();
        FDevice = dynamic_cast<IBaseDevice*>(Project->GetNetDevices()->Insert(Bo_ns::END));
        // Checking the audio system here lets Audio() dereference it without a check of its own.
        if (!FDevice || !FDevice->GetAudio())
            throw std::runtime_error("no family device");
        (void)FDevice->AsQVO()->AsBO()->SetID(64, 0);
        // The insertion is attempted only when a card was asked for, so a project without one
        // cannot fail here.
        if (dspCard && !FDevice->InsertIOUnit(DSPModulePart, 20, 0, 0))
            throw std::runtime_error("no DSP card");
    }

    IBaseDevice& Device() { return *FDevice; }
    IAudio& Audio() { return *FDevice->GetAudio(); }
    Bo_ns::IBOBaseVector& Mixers() { return Device().GetVirtualMixers(); }

    /// A mixer inserted into the device's vector, so that it took its defaults.
    TVirtualMixer& AddMixer()
    {
        // Inserting at the end gives the mixers of a project the IDs 0, 1, 2 in the order of the
        // calls, which several tests rely on.
        auto* mixer = dynamic_cast<TVirtualMixer*>(Mixers().Insert(Bo_ns::END));
        if (!mixer)
            throw std::runtime_error("no mixer");
        return *mixer;
    }
    static std::uint32_t Number(TQVObject& object, const char16_t* name)
    {
        return object.GetPropValue<std::uint32_t>(name, false);
    }
    // Elements that are not a TQVObject are left out, so the result can be shorter than the
    // vector.
    static std::vector<UString> Labels(Bo_ns::IBOBaseVector& vector)
    {
        std::vector<UString> labels;
        for (std::uint32_t index = 0; index < vector.Size(); ++index)
            if (auto* object = dynamic_cast<TQVObject*>(vector.GetByIndex(index)))
                labels.push_back(object->GetLabel());
        return labels;
    }
    /// The type, number, mixer and id of each of the audio system's sum buses, in order.
    std::vector<std::vector<std::uint32_t>> SumBuses()
    {
        // Each row reads type, bus number, mixer ID, bus ID; a row {0, 0, 0, 2} is the bus with ID
        // 2 of mixer 0.
        std::vector<std::vector<std::uint32_t>> buses;
        Bo_ns::TBOBaseVector& vector = *Audio().GetPgmBuses()->AsVector();
        for (std::uint32_t index = 0; index < vector.Size(); ++index)
            if (auto* bus = dynamic_cast<TSumBus*>(vector.GetByIndex(index)))
                buses.push_back({bus->GetBusType(), Number(*bus, u"BusNumber"),
                                 Number(*bus, u"MixerID"), bus->GetID()});
        return buses;
    }

    // Declared in the derived fixture, so it is destroyed before the inherited Database.
    // MakeProject replaces it.
    std::unique_ptr<TQVProject> Project;

private:
    // Not owned: it points into Project and is set again with each new project.
    IBaseDevice* FDevice = nullptr;
};

TEST_F(VirtualMixerOpsTest, ANewMixerTakesItsDefaults)
{
    TVirtualMixer& mixer = AddMixer();
    ASSERT_EQ(mixer.GetID(), 0u);
    // The label counts from 1 while the ID counts from 0.
    EXPECT_EQ(mixer.GetLabel(), u"Mixer 1");
    EXPECT_EQ(Number(mixer, u"FaderSpeed"), 7u);
    for (const char16_t* name :
         {u"ssopChParamMixer", u"ssopChAssignMixer", u"ssopBusRouteMixer", u"ssopChParamCh"})
        EXPECT_EQ(Number(mixer, name), 1u) << Platform::UStringToUtf8(name);
    EXPECT_EQ(Number(mixer, u"ssopFaderValuesMixer"), 0u);
    EXPECT_EQ(mixer.GetAMXGroups()->Size(), 3u);
    // The four timers and the four combined logics agree with MAX_MIXER_TIMERS and
    // MAX_COMBINED_LOGICS in the database.
    EXPECT_EQ(mixer.GetTimers()->Size(), 4u);
    EXPECT_EQ(Labels(*mixer.GetCombinedLogics()),
              (std::vector<UString>{u"Combined Logic 1", u"Combined Logic 2", u"Combined Logic 3",
                                    u"Combined Logic 4"}));
    // These four values are those of LUM_DIMMED, LUM_OFF, DT_60MIN and DT_1MIN, in this order.
    EXPECT_EQ(Number(mixer, u"DefaultDimLevel"), 3u);
    EXPECT_EQ(Number(mixer, u"LowestDimLevel"), 1u);
    EXPECT_EQ(Number(mixer, u"DimTime1"), 30u);
    EXPECT_EQ(Number(mixer, u"DimTime2"), 5u);
    // One word for each of the database's three common restrictions; the features 2 and 0
    // are restricted for all groups, the feature 4 lies beyond the words and stays free.
    const Bo_ns::TBVVector<std::uint16_t>& words = mixer.GetUserRestrictions();
    ASSERT_EQ(words.Size(), 3u);
    // 0x8000 is bit 15, the group that stands for all. The database's terms 2, 0, 4 give three
    // words, with the bit set in words 2 and 0 while word 1 stays empty.
    EXPECT_EQ(words.GetUInt(0), 0x8000u);
    EXPECT_EQ(words.GetUInt(1), 0u);
    EXPECT_EQ(words.GetUInt(2), 0x8000u);
    EXPECT_FALSE(mixer.GetUserRestriction(4, TVirtualMixer::AllAuthGroups));
}

}  // namespace

namespace {

TEST_F(VirtualMixerOpsTest, WithoutTheDimmingDefinesANewMixerTakesTheFallbacks)
{
    // Replaces the project built by the constructor, whose data set has the dimming defines.
    MakeProject(false, false);
    TVirtualMixer& mixer = AddMixer();
    EXPECT_EQ(Number(mixer, u"DefaultDimLevel"), 2u);
    EXPECT_EQ(Number(mixer, u"LowestDimLevel"), 0u);
    EXPECT_EQ(Number(mixer, u"DimTime1"), 60u);
    EXPECT_EQ(Number(mixer, u"DimTime2"), 1u);
}

// The six default plug-ins come with a DSP module that answers a plug-in mask, each at its
// function's defaults for its variant; without such a module a new mixer has none.
TEST_F(VirtualMixerOpsTest, TheDefaultPluginsComeWithADSPModule)
{
    // Runs on the constructor's project, which has no DSP card; the next line then replaces that
    // project together with this mixer.
    EXPECT_EQ(AddMixer().GetDSPPlugins()->Size(), 0u);
    MakeProject(true, true);
    Bo_ns::IBOBaseVector& plugins = *AddMixer().GetDSPPlugins();
    std::vector<std::uint32_t> ids;
    for (std::uint32_t index = 0; index < plugins.Size(); ++index) {
        auto* plugin = dynamic_cast<IDSPPlugin*>(plugins.GetByIndex(index));
        ASSERT_NE(plugin, nullptr);
        const std::uint32_t id = plugin->AsBO()->GetID();
        ids.push_back(id);
        // The ID holds the function in its upper part and the variant in its low byte: 0x0A03 is
        // function 0x0A, variant 3.
        const std::uint32_t function = id >> 8;
        const std::uint32_t variant = id & 0xFF;
        EXPECT_EQ(plugin->GetPluginID(), function);
        const Dspfunctions_ns::TDSPFunction* description =
            Dspfunctions_ns::TDSPFunctionsInfo::GetFunctionPtr(function, 4);
        // A function without a description has no defaults to compare, but its ID has already been
        // recorded for the final check.
        if (!description)
            continue;
        // Variants count from 1 and the table of defaults from 0, so plug-in 0x1502 is compared
        // with the defaults at index 1 of function 0x15.
        for (std::int32_t word = 0; word < description->ParamWords; ++word)
            EXPECT_EQ(
                plugin->GetParamLong(static_cast<std::uint32_t>(word)),
                description->GetDefaultParamWord(variant - 1, static_cast<std::uint32_t>(word)))
                << function << "/" << variant << " word " << word;
    }
    // Four variants of function 0x0A and two of function 0x15, in exactly this order.
    EXPECT_EQ(ids, (std::vector<std::uint32_t>{0x0A01, 0x0A02, 0x0A03, 0x0A04, 0x1501, 0x1502}));
}

// Mixer 0 takes every snapshot, mixer n the six from 6n + 1 on.
TEST_F(VirtualMixerOpsTest, SnapshotsBecomeLoadableByTheMixersRange)
{
    Bo_ns::TBOBaseVector& snapshots = *Device().GetMixerSnapshots().AsVector();
    // The snapshots have to exist and be numbered 1 to 20 before the mixers claim them. Twenty is
    // more than the ranges of mixers 1 and 2 cover, so the test also sees where mixer 2 stops.
    snapshots.Resize(20);
    snapshots.RecalcIDs(1);
    std::vector<TVirtualMixer*> mixers;
    for (int index = 0; index < 3; ++index) {
        mixers.push_back(&AddMixer());
        mixers.back()->AssignLoadableSnapshots();
    }
    struct TCase
    {
        std::uint32_t Mixer;
        std::uint32_t First;
        std::uint32_t Last;
    };
    // Mixer 1 starts at 6 * 1 + 1 = 7 and ends at 12, mixer 2 starts at 13 and ends at 18.
    // Snapshots 19 and 20 are left to mixer 0 alone.
    const TCase cases[] = {{0, 1, 20}, {1, 7, 12}, {2, 13, 18}};
    for (const TCase& c : cases) {
        TVirtualMixer& mixer = *mixers[c.Mixer];
        ASSERT_EQ(mixer.GetID(), c.Mixer);
        // HasID takes the address of the ID, so the value needs a variable of its own.
        std::uint32_t item = mixer.GetItemIDProvider()->GetIDValue();
        std::vector<std::uint32_t> loadable;
        for (std::uint32_t index = 0; index < snapshots.Size(); ++index) {
            auto* snapshot = dynamic_cast<TQVObject*>(snapshots.GetByIndex(index));
            Bo_ns::TQXMPropertyData value;
            // The cast and the property read share one assertion, so a null snapshot fails the
            // test before it is dereferenced.
            ASSERT_TRUE(snapshot && snapshot->GetPropertyValue(u"LoadableTo", value));
            auto* bits = dynamic_cast<Bo_ns::IItemIDBits*>(value.AsObject());
            ASSERT_NE(bits, nullptr);
            if (bits->HasID(&item))
                loadable.push_back(snapshots.GetByIndex(index)->GetID());
        }
        std::vector<std::uint32_t> expected;
        for (std::uint32_t id = c.First; id <= c.Last; ++id)
            expected.push_back(id);
        EXPECT_EQ(loadable, expected) << "mixer " << c.Mixer;
    }
}

// Restricting sets the group's bit; group 15 stands for all and clears the single groups
// 0 to 7, a single group clears the bit of all; lifting clears the bit.
TEST_F(VirtualMixerOpsTest, UserRestrictionsKeepOneBitPerGroup)
{
    TVirtualMixer& mixer = AddMixer();
    // Feature 1 has a word but is not among the restricted terms 2, 0 and 4, so its word starts at
    // 0.
    constexpr std::uint32_t Free = 1;
    struct TCase
    {
        const char* Name;
        std::vector<std::uint32_t> Before;
        std::uint32_t Group;
        bool Restrict;
        std::uint32_t Word;
    };
    // In the first case group 15 gives 0x8000; restricting group 3 sets 1 << 3 = 0x0008 and drops
    // bit 15. In the second, groups 0 to 7 fill 0x00FF and group 15 replaces them all. Group 16
    // has no bit in a 16-bit word, so that call is refused and the word stays 0.
    const TCase cases[] = {
        {"0x8000, restrict 3", {15}, 3, true, 0x0008},
        {"0x00FF, restrict 15", {0, 1, 2, 3, 4, 5, 6, 7}, 15, true, 0x8000},
        {"0x0008, lift 3", {3}, 3, false, 0},
        {"a group above 15", {}, 16, true, 0},
    };
    for (const TCase& c : cases) {
        // The free feature's word is emptied first.
        for (std::uint32_t group = 0; group < 16; ++group)
            (void)mixer.SetUserRestriction(Free, group, false);
        for (std::uint32_t group : c.Before)
            ASSERT_TRUE(mixer.SetUserRestriction(Free, group, true)) << c.Name;
        // The call succeeds for groups 0 to 15 only, whether it restricts or lifts.
        EXPECT_EQ(mixer.SetUserRestriction(Free, c.Group, c.Restrict), c.Group <= 15) << c.Name;
        EXPECT_EQ(mixer.GetUserRestrictions().GetUInt(Free), c.Word) << c.Name;
        EXPECT_EQ(mixer.GetUserRestriction(Free, c.Group), c.Restrict && c.Group <= 15) << c.Name;
    }
    // A feature beyond the words, and a feature constant the database does not name.
    EXPECT_FALSE(mixer.SetUserRestriction(3, 1, true));
    EXPECT_FALSE(mixer.GetUserRestriction(3, 1));
    EXPECT_FALSE(mixer.SetUserRestriction(0x12345, 1, true));
    // 0xFFFF asks whether any feature restricts the group.
    EXPECT_TRUE(mixer.GetUserRestriction(0xFFFF, 15));
    EXPECT_FALSE(mixer.GetUserRestriction(0xFFFF, 9));

    Bo_ns::IUndoManager& undo = *Project->GetUndoManager();
    // The last case left the feature's word at 0, so restricting group 2 is a real change and
    // records a step.
    const std::vector<std::string> labels =
        Testing::EditStepLabels(undo, [&] { (void)mixer.SetUserRestriction(Free, 2, true); });
    ASSERT_FALSE(labels.empty());
    EXPECT_TRUE(labels[0].starts_with("Set Restriction")) << labels[0];
    // The label names the changed feature, here Free with the number 1, and ends with the new
    // state.
    EXPECT_NE(labels[0].find("'FeatureID_1 "), std::string::npos) << labels[0];
    EXPECT_TRUE(labels[0].ends_with("'='1'")) << labels[0];
}

// urcSaveMX lies in the "AuthGroup" of every mixer snapshot, urcSaveCh in the project's
// channel snapshot type 1.
TEST_F(VirtualMixerOpsTest, TheSaveRestrictionsLieInTheSnapshots)
{
    Bo_ns::TBOBaseVector& snapshots = *Device().GetMixerSnapshots().AsVector();
    // The snapshots are created first, since this restriction is kept in them and not in the
    // mixer's own words.
    snapshots.Resize(3);
    snapshots.RecalcIDs(1);
    TVirtualMixer& mixer = AddMixer();
    EXPECT_FALSE(mixer.GetUserRestriction(SaveMX, 4));
    EXPECT_TRUE(mixer.SetUserRestriction(SaveMX, 4, true));
    // The return value tells whether something changed, so repeating a restriction gives false
    // although it is in force.
    EXPECT_FALSE(mixer.SetUserRestriction(SaveMX, 4, true)) << "nothing changed";
    EXPECT_TRUE(mixer.GetUserRestriction(SaveMX, 4));
    for (std::uint32_t index = 0; index < snapshots.Size(); ++index) {
        auto* snapshot = dynamic_cast<TQVObject*>(snapshots.GetByIndex(index));
        Bo_ns::TQXMPropertyData value;
        ASSERT_TRUE(snapshot && snapshot->GetPropertyValue(u"AuthGroup", value));
        auto* bits = dynamic_cast<Bo_ns::IItemIDBits*>(value.AsObject());
        // Has to be a variable because HasID takes a pointer. Each of the three snapshots must
        // list the group.
        std::uint32_t group = 4;
        ASSERT_TRUE(bits && bits->HasID(&group)) << index;
    }
    EXPECT_TRUE(mixer.SetUserRestriction(SaveMX, 4, false));
    EXPECT_FALSE(mixer.GetUserRestriction(SaveMX, 4));

    // Emptying the list takes away channel snapshot type 1, where this restriction would be kept.
    // Without it neither the write nor the query may report success.
    Bo_ns::IBOBaseVector* types = Project->GetGlobalData()->GetSnapshotTypes();
    if (types)
        types->Resize(0);
    EXPECT_FALSE(mixer.SetUserRestriction(SaveCh, 4, true));
    EXPECT_FALSE(mixer.GetUserRestriction(SaveCh, 4));
}

TEST_F(VirtualMixerOpsTest, BusesComeAndGoWithTheirUndoSteps)
{
    TVirtualMixer& mixer = AddMixer();
    // These three buses take the IDs 0 to 2, so the one inserted inside the recorded step gets ID
    // 3.
    for (int index = 0; index < 3; ++index)
        ASSERT_NE(mixer.InsertBus(), nullptr);
    Bo_ns::IUndoManager& undo = *Project->GetUndoManager();
    ISumBus* added = nullptr;
    // EditStepLabels returns only the labels, so the lambda passes the new bus out through the
    // captured pointer.
    std::vector<std::string> labels =
        Testing::EditStepLabels(undo, [&] { added = mixer.InsertBus(); });
    ASSERT_NE(added, nullptr);
    ASSERT_FALSE(labels.empty());
    EXPECT_TRUE(labels[0].starts_with("Insert PFL/PGM/AUX Bus")) << labels[0];
    EXPECT_EQ(added->AsQVO()->AsBO()->GetID(), 3u);
    EXPECT_EQ(added->GetBusFormat(), 1);
    EXPECT_EQ(mixer.GetSumBuses()->Count(), 4u);

    ICleanFeedBus* feed = nullptr;
    labels = Testing::EditStepLabels(undo, [&] { feed = mixer.InsertCleanFeedBus(0, nullptr); });
    ASSERT_NE(feed, nullptr);
    ASSERT_FALSE(labels.empty());
    EXPECT_TRUE(labels[0].starts_with("Insert N-1")) << labels[0];
    EXPECT_EQ(mixer.GetCleanFeedBuses()->Count(), 1u);
    EXPECT_EQ(feed->GetCFSource(), nullptr);

    Bo_ns::TObjectsList list(u"buses", nullptr);
    mixer.ListBuses(list);
    // Four sum buses and one clean feed: the list covers both kinds.
    EXPECT_EQ(list.Count(), 5u);

    // A missing id or another type deletes nothing.
    EXPECT_FALSE(mixer.DeleteBus(9, 0));
    EXPECT_FALSE(mixer.DeleteBus(0, 4));
    // Removes ID 1 from 0, 1, 2, 3. The remaining 0, 2, 3 become 0, 1, 2, so IDs noted before a
    // deletion may name another bus afterwards.
    labels = Testing::EditStepLabels(undo, [&] { EXPECT_TRUE(mixer.DeleteBus(1, 0)); });
    ASSERT_FALSE(labels.empty());
    EXPECT_TRUE(labels[0].starts_with("Delete PFL/PGM/AUX Bus")) << labels[0];
    // The rest are numbered again from 0, each still of the mixer.
    EXPECT_EQ(SumBuses(),
              (std::vector<std::vector<std::uint32_t>>{{0, 0, 0, 0}, {0, 0, 0, 1}, {0, 0, 0, 2}}));
    // Type 3 is N-1 in the database, so this deletes the clean feed with ID 0 and not the sum bus
    // with the same ID.
    labels = Testing::EditStepLabels(undo, [&] { EXPECT_TRUE(mixer.DeleteBus(0, 3)); });
    ASSERT_FALSE(labels.empty());
    EXPECT_TRUE(labels[0].starts_with("Delete CF Bus")) << labels[0];
    EXPECT_EQ(mixer.GetCleanFeedBuses()->Count(), 0u);
}

// Only the mixer's own faders count; a unit of more strips than the mixer has faders deletes
// none.
TEST_F(VirtualMixerOpsTest, FadersComeInCountsAndGoByStrips)
{
    TVirtualMixer& mixer = AddMixer();
    // Asking for no faders yields null, the same result as a failed insertion.
    EXPECT_EQ(mixer.InsertFaders(0), nullptr);
    ASSERT_NE(mixer.InsertFaders(6), nullptr);
    EXPECT_EQ(mixer.GetFaders()->Count(), 6u);
    // The six faders belong to no layer, so counting, looking up and listing layers all come up
    // empty.
    EXPECT_EQ(mixer.CountFaderLayers(), 0u);
    std::uint32_t layer = 9;
    EXPECT_EQ(mixer.GetFaderOfLayer(0, layer), nullptr);
    Bo_ns::TObjectsList list(u"layers", nullptr);
    EXPECT_EQ(mixer.ListLayers(list), 0u);
}

}  // namespace

namespace {

// Each limit met sets its message, the last one met wins, and a count cut below 0 is 0.
TEST_F(VirtualMixerOpsTest, TheCleanFeedsAllowedAreCutByTheLimits)
{
    TVirtualMixer& mixer = AddMixer();
    struct TCase
    {
        const char* Name;
        std::uint32_t Feeds;
        std::uint32_t ExtraBuses;
        std::int32_t Wanted;
        std::int32_t Allowed;
        std::uint32_t Message;
    };
    // The limits are MAX_CLEANFEEDS 8 and MAX_BUSES 12, the latter shared by buses and clean
    // feeds. With 7 feeds 8 - 7 = 1 remains, and the message is set even if just 1 was wanted.
    // With 2 feeds and 3 + 4 buses 12 - 7 - 2 = 3 remains. With 7 feeds and 7 buses the count is
    // first cut to 1, then 12 - 7 - 7 = -2 becomes 0 and the bus message replaces the earlier one.
    const TCase cases[] = {
        {"room for all", 2, 0, 4, 4, 0},
        {"the clean-feed limit", 7, 0, 4, 1, 0x21020028},
        {"the clean-feed limit met exactly", 7, 0, 1, 1, 0x21020028},
        {"the bus limit", 2, 4, 4, 3, 0x21020029},
        {"the bus limit after the clean-feed limit", 7, 4, 4, 0, 0x21020029},
    };
    Bo_ns::TBOBaseVector& feeds = *Audio().GetCleanFeeds()->AsVector();
    Bo_ns::TBOBaseVector& buses = *Audio().GetPgmBuses()->AsVector();
    for (const TCase& c : cases) {
        // Both vectors are set to absolute sizes, so no case depends on what the one before left.
        feeds.Resize(c.Feeds);
        buses.Resize(3 + c.ExtraBuses);
        // Cleared for each case, since the expected 0 of the first one means that no limit set a
        // message.
        std::uint32_t message = 0;
        EXPECT_EQ(mixer.GetCleanFeedsAllowed(message, c.Wanted), c.Allowed) << c.Name;
        EXPECT_EQ(message, c.Message) << c.Name;
    }
}

// Taking a mixer apart leaves nothing of it in the device; another mixer keeps its own.
TEST_F(VirtualMixerOpsTest, ADeletedMixerTakesItsMembersAlong)
{
    // The order of insertion matters: the mixer that stays gets ID 0 and the one to be deleted
    // gets ID 1, the IDs counted below.
    TVirtualMixer& other = AddMixer();
    TVirtualMixer& mixer = AddMixer();
    ASSERT_EQ(mixer.GetID(), 1u);
    ASSERT_NE(mixer.InsertFaders(2), nullptr);
    ASSERT_NE(mixer.InsertFaderCh(-1), nullptr);
    ASSERT_NE(mixer.InsertFaderCh(-1), nullptr);
    ASSERT_NE(mixer.InsertCleanFeedBus(1, nullptr), nullptr);
    // The deleted mixer gets a member of every kind, key carriers included, so that each kind is
    // seen to disappear.
    ASSERT_NE(mixer.GetKeyCarrierCollector()->InsertCarrier(), nullptr);
    ASSERT_NE(other.InsertFaders(1), nullptr);
    EXPECT_EQ(mixer.GetFaderChannels()->Count(), 2u);
    ASSERT_NE(mixer.InsertBus(), nullptr);
    ASSERT_NE(other.InsertBus(), nullptr);
    EXPECT_EQ(mixer.GetSumBuses()->Count(), 1u);

    // The reference mixer must not be used after this line; the checks below go by its ID instead.
    Mixers().DeleteElem(&mixer);
    // Counts the elements of a shared list that carry the given mixer ID, skipping those that are
    // not children of a virtual mixer.
    const auto owned = [](Qvd_ns::IQVObjectVec* list, std::uint8_t id) {
        std::uint32_t count = 0;
        Bo_ns::TBOBaseVector& vector = *list->AsVector();
        for (std::uint32_t index = 0; index < vector.Size(); ++index)
            if (auto* child =
                    Bo_ns::CachedCast<IVirtualMixerVirtualChild>(vector.GetByIndex(index));
                child && child->GetMixerID() == id)
                ++count;
        return count;
    };
    for (Qvd_ns::IQVObjectVec* list : {Audio().GetFaders(), Audio().GetFaderChs(),
                                       Audio().GetPgmBuses(), Audio().GetCleanFeeds()})
        EXPECT_EQ(owned(list, 1), 0u);
    // Key carriers lie in a vector of the device itself. Only the deleted mixer had one, so the
    // whole vector must be empty.
    EXPECT_EQ(Device().GetVirtualKeyCarriers().Size(), 0u);
    // The other mixer's fader and bus are still there and still carry ID 0, so the deletion took
    // only the members of mixer 1.
    EXPECT_EQ(owned(Audio().GetFaders(), 0), 1u);
    EXPECT_EQ(owned(Audio().GetPgmBuses(), 0), 1u);
}

}  // namespace
