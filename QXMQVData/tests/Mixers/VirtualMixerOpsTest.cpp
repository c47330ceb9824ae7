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
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Dsp/DSPPlugin.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Mixers/SumBus.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Objects/QVRedirector.h>
#include <QXMQVData/Project/QVProject.h>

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

constexpr std::uint32_t DSPModulePart = 23;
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

constexpr char MixerDefines[] = R"(<DEFINE type="LUMI_LEVEL" Name="LUM_DIMMED" Value="3"/>
  <DEFINE type="LUMI_LEVEL" Name="LUM_OFF" Value="1"/>
  <DEFINE type="DIM_TIME" Name="DT_60MIN" Value="30"/>
  <DEFINE type="DIM_TIME" Name="DT_1MIN" Value="5"/>)";

class VirtualMixerOpsTest : public Testing::ProjectFixture
{
protected:
    VirtualMixerOpsTest() { MakeProject(true, false); }

    /// A new project with a family device on a data set with or without the dimming
    /// defines, the device carrying a DSP card when asked.
    void MakeProject(bool dimmingDefines, bool dspCard)
    {
        Project.reset();
        std::string text = MixerDatabase;
        text.replace(text.find("MIXERDEFINES"), 12, dimmingDefines ? MixerDefines : "");
        for (const std::uint32_t version : {NewestDataSet, OlderDataSet})
            ImportDataSet(version, text);
        (void)Database->SelectDataSet(OlderDataSet);
        Project = NewProject();
        FDevice = dynamic_cast<IBaseDevice*>(Project->GetNetDevices()->Insert(Bo_ns::END));
        if (!FDevice || !FDevice->GetAudio())
            throw std::runtime_error("no family device");
        (void)FDevice->AsQVO()->AsBO()->SetID(64, 0);
        if (dspCard && !FDevice->InsertIOUnit(DSPModulePart, 20, 0, 0))
            throw std::runtime_error("no DSP card");
    }

    IBaseDevice& Device() { return *FDevice; }
    IAudio& Audio() { return *FDevice->GetAudio(); }
    Bo_ns::IBOBaseVector& Mixers() { return Device().GetVirtualMixers(); }

    /// A mixer inserted into the device's vector, so that it took its defaults.
    TVirtualMixer& AddMixer()
    {
        auto* mixer = dynamic_cast<TVirtualMixer*>(Mixers().Insert(Bo_ns::END));
        if (!mixer)
            throw std::runtime_error("no mixer");
        return *mixer;
    }
    static std::uint32_t Number(TQVObject& object, const char16_t* name)
    {
        return object.GetPropValue<std::uint32_t>(name, false);
    }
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
        std::vector<std::vector<std::uint32_t>> buses;
        Bo_ns::TBOBaseVector& vector = *Audio().GetPgmBuses()->AsVector();
        for (std::uint32_t index = 0; index < vector.Size(); ++index)
            if (auto* bus = dynamic_cast<TSumBus*>(vector.GetByIndex(index)))
                buses.push_back({bus->GetBusType(), Number(*bus, u"BusNumber"),
                                 Number(*bus, u"MixerID"), bus->GetID()});
        return buses;
    }

    std::unique_ptr<TQVProject> Project;

private:
    IBaseDevice* FDevice = nullptr;
};

TEST_F(VirtualMixerOpsTest, ANewMixerTakesItsDefaults)
{
    TVirtualMixer& mixer = AddMixer();
    ASSERT_EQ(mixer.GetID(), 0u);
    EXPECT_EQ(mixer.GetLabel(), u"Mixer 1");
    // The PFL bus first, then the two program buses, each of the mixer and numbered by place.
    EXPECT_EQ(SumBuses(),
              (std::vector<std::vector<std::uint32_t>>{{2, 0, 0, 0}, {0, 0, 0, 1}, {0, 1, 0, 2}}));
    EXPECT_EQ(mixer.GetSumBuses()->Count(), 3u);
    EXPECT_EQ(Number(mixer, u"FaderSpeed"), 7u);
    for (const char16_t* name :
         {u"ssopChParamMixer", u"ssopChAssignMixer", u"ssopBusRouteMixer", u"ssopChParamCh"})
        EXPECT_EQ(Number(mixer, name), 1u) << Platform::UStringToUtf8(name);
    EXPECT_EQ(Number(mixer, u"ssopFaderValuesMixer"), 0u);
    EXPECT_EQ(mixer.GetAMXGroups()->Size(), 3u);
    EXPECT_EQ(mixer.GetTimers()->Size(), 4u);
    EXPECT_EQ(Labels(*mixer.GetCombinedLogics()),
              (std::vector<UString>{u"Combined Logic 1", u"Combined Logic 2", u"Combined Logic 3",
                                    u"Combined Logic 4"}));
    EXPECT_EQ(Number(mixer, u"DefaultDimLevel"), 3u);
    EXPECT_EQ(Number(mixer, u"LowestDimLevel"), 1u);
    EXPECT_EQ(Number(mixer, u"DimTime1"), 30u);
    EXPECT_EQ(Number(mixer, u"DimTime2"), 5u);
    // One word for each of the database's three common restrictions; the features 2 and 0
    // are restricted for all groups, the feature 4 lies beyond the words and stays free.
    const Bo_ns::TBVVector<std::uint16_t>& words = mixer.GetUserRestrictions();
    ASSERT_EQ(words.Size(), 3u);
    EXPECT_EQ(words.GetUInt(0), 0x8000u);
    EXPECT_EQ(words.GetUInt(1), 0u);
    EXPECT_EQ(words.GetUInt(2), 0x8000u);
    EXPECT_FALSE(mixer.GetUserRestriction(4, TVirtualMixer::AllAuthGroups));
}

}  // namespace
