// The channel assignment frame on the function frames' project: the layer tabs from the
// device's resources and the layers in use, assignments that move both selections on, and
// the DSP function lists that follow the selected fader.

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <HWDB/XMLParser/Database/HWInfoRoot.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMQVData/Audio/FaderCh.h>
#include <QXMQVData/Dsp/DSPFunctionsInfo.h>
#include <QXMQVData/Mixers/Fader.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Objects/QVRedirector.h>
#include <QXMQVData/TestSupport/TestDefines.h>
#include <Quorvel/Config/QVConfig.h>
#include <Quorvel/FunctionFrames/ChannelAssignmentFrame.h>
#include <Quorvel/TestSupport/FunctionFrameFixture.h>
#include <Testing/Qt/GoldenImage.h>

#include <gtest/gtest.h>

#include <QTabBar>
#include <QToolButton>

#include <stdexcept>
#include <vector>

namespace Testing {

using Quorvel_ns::TChannelAssignmentFrm;

class ChannelAssignmentFrameTest : public FunctionFrameFixture
{
protected:
    ChannelAssignmentFrameTest()
    {
        if (!Mixer->InsertFaders(3))
            throw std::runtime_error("no faders");
        for (const char16_t* name : {u"Host", u"Guest", u"Music"}) {
            Qvd_ns::IFaderCh* channel = Mixer->InsertFaderCh(-1);
            if (!channel)
                throw std::runtime_error("no channel");
            (void)channel->AsQVO()->AsEditObject()->SetLabel(name);
            Channels.push_back(channel);
        }
        SelectTree(Mixer->GetFaders()->AsBO());
        // A table of channel functions and two of other uses.
        SavedTable = Dspfunctions_ns::TDSPFunctionsInfo::GetFunctions();
        Dspfunctions_ns::TDSPFunctionsInfo::Clear();
        AddFunction(1, u"Gate", 0x08, 3);
        AddFunction(4, u"Comp", 0x0A, 5);
        AddFunction(7, u"Meter", 0x01, 2);
        AddFunction(22, u"EQ", 0x02, 4);
    }
    ~ChannelAssignmentFrameTest() override
    {
        Dspfunctions_ns::TDSPFunctionsInfo::Clear();
        for (const auto& [key, record] : SavedTable)
            Dspfunctions_ns::TDSPFunctionsInfo::AddFunction(record);
    }
    static void AddFunction(std::int32_t id, const char16_t* label, std::int32_t group, int icon)
    {
        Dspfunctions_ns::TDSPFunction function;
        function.FunctionID = id;
        function.GroupID = group;
        function.Label.SetText(label);
        function.Icon = icon;
        function.MaxPerProc = 2;
        function.DSPMask = 0x7FFFFFFF;
        Dspfunctions_ns::TDSPFunctionsInfo::AddFunction(function);
    }
    void Layers(std::uint32_t device, std::uint32_t fader)
    {
        auto* dataSet = dynamic_cast<Hwinfo_ns::THWInfoRoot*>(Database->GetActiveDataSet());
        ASSERT_NE(dataSet, nullptr);
        AddDefine(*dataSet, u"RESOURCE.MAX_DEVICE_FADER_LAYERS", device);
        AddDefine(*dataSet, u"RESOURCE.MAX_FADER_LAYERS", fader);
    }
    Qvd_ns::IFader* Fader(TChannelAssignmentFrm& frame, std::int32_t index)
    {
        return dynamic_cast<Qvd_ns::IFader*>(frame.GetFaders().GetElementObject(nullptr, index));
    }
    std::unique_ptr<TChannelAssignmentFrm> Frame()
    {
        auto frame = Show<TChannelAssignmentFrm>(Quorvel_ns::FrameClass_TChannelAssignmentFrm);
        frame->resize(620, 520);
        return frame;
    }
    static std::vector<std::string> Tabs(const TChannelAssignmentFrm& frame)
    {
        std::vector<std::string> tabs;
        for (int index = 0; index < frame.LayerTabs->count(); ++index)
            tabs.push_back(frame.LayerTabs->tabText(index).toStdString());
        return tabs;
    }
    static void Pick(Qxm_ctrls::TQXMEditControllerBase& controller, std::int32_t index)
    {
        (void)controller.ClearSelection(true);
        ASSERT_TRUE(controller.SelectIndex(index));
    }

    std::vector<Qvd_ns::IFaderCh*> Channels;
    Dspfunctions_ns::TDSPFunctions SavedTable;
};

TEST_F(ChannelAssignmentFrameTest, TheSmallerLayerResourceGivesTheTabs)
{
    Layers(4, 2);
    auto frame = Frame();
    EXPECT_EQ(Tabs(*frame), (std::vector<std::string>{"Layer A", "Layer B"}));
    EXPECT_EQ(frame->GetLayerCount(), 2u);
    EXPECT_EQ(frame->LayerTabs->currentIndex(), 0);
    EXPECT_EQ(frame->GetCaption(), frame->GetFaders().GetName());
}

TEST_F(ChannelAssignmentFrameTest, LayersInUseRaiseTheTabsAndALostTabFallsBackToA)
{
    Layers(4, 2);
    auto frame = Frame();
    Qvd_ns::IFader* fader = Fader(*frame, 0);
    ASSERT_NE(fader, nullptr);
    for (std::uint32_t layer = 0; layer < 3; ++layer)
        ASSERT_TRUE(fader->SetLayerFaderCh(layer, Channels[layer], nullptr));
    frame->UpdateFrame();
    EXPECT_EQ(Tabs(*frame), (std::vector<std::string>{"Layer A", "Layer B", "Layer C"}));
    frame->LayerTabs->setCurrentIndex(2);
    EXPECT_EQ(frame->GetFaders().GetLayer(), 2u);
    ASSERT_TRUE(fader->SetLayerFaderCh(2, nullptr, nullptr));
    frame->UpdateFrame();
    EXPECT_EQ(frame->GetLayerCount(), 2u);
    EXPECT_EQ(frame->LayerTabs->currentIndex(), 0);
    EXPECT_EQ(frame->GetFaders().GetLayer(), 0u);
}

TEST_F(ChannelAssignmentFrameTest, AssignWithAutoSelectNextMovesBothSelectionsOn)
{
    Quorvel_ns::TQVConfig config;
    ASSERT_GE(config.GetConfigObject()->SetPropValue(u"AutoSelectNext", 1), 0);
    App.Config = &config;
    Layers(2, 2);
    auto frame = Frame();
    EXPECT_TRUE(frame->GetFaders().GetAutoSelectNext());
    Pick(frame->GetFaders(), 0);
    Pick(frame->GetChannels(), 0);
    IdleTurn(frame->GetFaders());
    ASSERT_TRUE(frame->ChAssignBtn->isEnabled());
    const std::uint32_t steps = UndoStepCount();
    frame->ChAssignBtn->click();
    EXPECT_EQ(UndoStepCount(), steps + 1);
    EXPECT_EQ(Fader(*frame, 0)->GetLayerFaderCh(0), Channels[0]);
    EXPECT_EQ(frame->GetFaders().GetSelectedIndex(), 1);
    EXPECT_EQ(frame->GetChannels().GetSelectedIndex(), 1);

    // At the last channel the channel selection wraps to the first.
    Pick(frame->GetFaders(), 2);
    Pick(frame->GetChannels(), 2);
    IdleTurn(frame->GetFaders());
    ASSERT_TRUE(frame->ChAssignBtn->isEnabled());
    frame->ChAssignBtn->click();
    EXPECT_EQ(Fader(*frame, 2)->GetLayerFaderCh(0), Channels[2]);
    EXPECT_EQ(frame->GetChannels().GetSelectedIndex(), 0);
    App.Config = nullptr;
}

TEST_F(ChannelAssignmentFrameTest, WithoutAFaderTheDSPListsAndTheirButtonsAreDisabled)
{
    Layers(2, 2);
    auto frame = Frame();
    Pick(frame->GetFaders(), 0);
    EXPECT_TRUE(frame->PanelDSPSelected->isEnabled());
    EXPECT_TRUE(frame->PanelDSPAvail->isEnabled());
    (void)frame->GetFaders().ClearSelection(true);
    for (QWidget* panel : {frame->PanelDSPSelected, frame->PanelFctBtns, frame->PanelDSPAvail})
        EXPECT_FALSE(panel->isEnabled()) << panel->objectName().toStdString();
    EXPECT_FALSE(frame->FctSelectBtn->isEnabled());
    EXPECT_FALSE(frame->SelectedFcts->isEnabled());
}

TEST_F(ChannelAssignmentFrameTest, OnlyChannelFunctionsAreAvailable)
{
    Layers(2, 2);
    auto frame = Frame();
    Pick(frame->GetFaders(), 0);
    Qvlogic_ns::TEditControllerDSPPluginsAvail& available = frame->GetAvailable();
    const std::uint32_t rows = ElementRows(available, *frame->AvailFcts);
    EXPECT_EQ(rows, 2u) << "Gate and Comp";
    for (std::uint32_t row = 0; row < rows; ++row) {
        auto* function = dynamic_cast<Dspfunctions_ns::TDSPFunction*>(
            available.GetElementObject(nullptr, static_cast<std::int32_t>(row)));
        ASSERT_NE(function, nullptr);
        EXPECT_NE(function->GroupID & 8, 0) << Platform::UStringToUtf8(function->GetLabel());
    }
}

TEST_F(ChannelAssignmentFrameTest, TheLayerFunctionsFollowTheSelectedFadersLayer)
{
    Layers(2, 2);
    auto frame = Frame();
    Qvd_ns::IFader* fader = Fader(*frame, 1);
    ASSERT_TRUE(fader->SetLayerFaderCh(0, Channels[0], nullptr));
    Pick(frame->GetFaders(), 1);
    EXPECT_NE(frame->GetLayerFcts().GetContext(), nullptr);
    Pick(frame->GetFaders(), 0);
    EXPECT_EQ(frame->GetLayerFcts().GetContext(), nullptr) << "no layer entry yet";
}

TEST_F(ChannelAssignmentFrameTest, TheFrameWithTwoLayersLooksRight)
{
    Layers(4, 2);
    auto frame = Frame();
    ASSERT_TRUE(Fader(*frame, 0)->SetLayerFaderCh(0, Channels[0], nullptr));
    frame->UpdateFrame();
    Pick(frame->GetFaders(), 0);
    Pick(frame->GetChannels(), 1);
    WaitForFrame(*frame);
    ExpectMatchesGolden(*frame, "channel_assignment_two_layers");
}

}  // namespace Testing
