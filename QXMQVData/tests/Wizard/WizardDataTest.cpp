#include "../Project/ProjectFixture.h"

#include <Platform/Text/CaseMapping.h>
#include <Platform/Text/UString.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMQVData/Devices/BaseDevice.h>
#include <QXMQVData/Devices/NetDevice.h>
#include <QXMQVData/TestSupport/TestIOUnit.h>
#include <QXMQVData/Wizard/WizardConfigHelperIntf.h>
#include <QXMQVData/Wizard/WizardData.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Qvd_ns;
using Platform::UString;
using Calls = std::vector<std::string>;

/// Records every configuration change asked of it and answers as told.
class TRecordingHelper : public IWizardConfigHelper
{
public:
    bool ChangeFaderCount(std::uint32_t count, std::int32_t answerMode) override
    {
        return Record("ChangeFaderCount " + std::to_string(count) + " "
                      + std::to_string(answerMode));
    }
    bool ChangeFaderModuleType(std::uint32_t partType) override
    {
        return Record("ChangeFaderModuleType " + std::to_string(partType));
    }
    bool ChangeCoreType(std::uint32_t partType) override
    {
        return Record("ChangeCoreType " + std::to_string(partType));
    }
    bool ChangeZJConsoleType(std::uint32_t partType) override
    {
        return Record("ChangeZJConsoleType " + std::to_string(partType));
    }
    bool SetSplitMode(std::uint32_t splitMode) override
    {
        return Record("SetSplitMode " + std::to_string(splitMode));
    }
    bool
    UpdateMultiIOBox(std::uint32_t number, std::uint32_t partType, std::int32_t answerMode) override
    {
        return Record("UpdateMultiIOBox " + std::to_string(number) + " " + std::to_string(partType)
                      + " " + std::to_string(answerMode));
    }
    bool SetMADIOption(bool use) override { return Record("SetMADIOption " + Flag(use)); }
    bool SetGigabitAudioOption(bool use) override
    {
        return Record("SetGigabitAudioOption " + Flag(use));
    }
    bool SetDanteAudioOption(bool use) override
    {
        return Record("SetDanteAudioOption " + Flag(use));
    }
    bool SetUSB16AudioOption(bool use) override
    {
        return Record("SetUSB16AudioOption " + Flag(use));
    }
    bool SetAES67AudioOption(bool use) override
    {
        return Record("SetAES67AudioOption " + Flag(use));
    }
    bool SetPCTFTViewOption(bool use) override { return Record("SetPCTFTViewOption " + Flag(use)); }
    bool SetEmberOption(bool use) override { return Record("SetEmberOption " + Flag(use)); }

    Calls Recorded;
    bool Answer = true;
    /// Called inside ChangeFaderCount, for re-entry.
    std::function<void()> DuringCall;

private:
    static std::string Flag(bool use) { return use ? "1" : "0"; }
    bool Record(std::string call)
    {
        Recorded.push_back(std::move(call));
        if (DuringCall) {
            auto during = std::move(DuringCall);
            during();
        }
        return Answer;
    }
};

/// A unit of a part type with units connected at its ports.
class TPortUnit : public Testing::TNeutralIOUnit
{
public:
    explicit TPortUnit(std::uint32_t type)
        : Type(type)
    {}
    std::uint32_t GetTypeID() const override { return Type; }
    std::uint32_t GetModeID() const override { return Mode; }
    IIOUnit* GetConnectedUnit(std::uint32_t port) override
    {
        const auto found = Connected.find(port);
        return found == Connected.end() ? nullptr : found->second;
    }
    bool
    SetTypeID(std::uint32_t partType, std::uint32_t mode, std::uint32_t, std::uint32_t) override
    {
        Type = partType;
        Mode = mode;
        return true;
    }

    std::uint32_t Type;
    std::uint32_t Mode = 0;
    std::map<std::uint32_t, IIOUnit*> Connected;
};

class WizardDataTest : public Testing::ProjectFixture
{
protected:
    WizardDataTest()
        : Project(NewProject())
        , Device(dynamic_cast<TNetDevice*>(Project->GetNetDevices()->Insert(Bo_ns::END)))
    {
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
        return Data->SetPropValue(name, value);
    }
    void Mode(std::uint8_t mode) { (void)Set(u"WizMode", mode); }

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

TEST_F(WizardDataTest, ThePropertiesAreListedInTheirDeclaredOrder)
{
    ASSERT_NE(Data, nullptr);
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
    EXPECT_EQ(Helper.Recorded, (Calls{"SetSplitMode 5", "SetSplitMode 3", "SetSplitMode 3"}));
}

}  // namespace
