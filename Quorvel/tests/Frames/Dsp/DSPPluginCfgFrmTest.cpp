/*
 * Builds DSP plugins by hand, gives them to the parameter frame and checks the controls it makes,
 * the values they show and the changes they send. A test creates plugins with Plugin(), passes
 * them to the frame's Rebuild through Select(), and picks the resulting controls by position with
 * Built(). Changes made on a control arrive in the recording editor, whose index and value pairs
 * the test reads back.
 */
#include <Components/Controls/QXMBitFieldEdit/BitFieldEdit.h>
#include <Components/Controls/QXMPotCtrl/QXMPotCtrl.h>
#include <PlatformQt/QtText.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMQVData/Dsp/DSPPlugin.h>
#include <QXMQVLogic/Dsp/DSPPluginEditor.h>
#include <Quorvel/Frames/Dsp/DSPPluginCfgFrm.h>
#include <Quorvel/TestSupport/DeviceFrameFixture.h>

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>

#include <memory>
#include <utility>
#include <vector>

namespace Testing {

namespace {

using Quorvel_ns::TDSPPluginCfgFrm;

// Stands in for the real editor: it reports success and notes what it was sent, so a test can
// count the calls.
class TRecordingEditor : public Qvlogic_ns::IQXMDSPPluginEditor
{
public:
    std::uint32_t GetMaxBuses() override { return Buses; }
    bool SetParameter(std::uint32_t index, std::int32_t value) override
    {
        Sets.emplace_back(index, value);
        return true;
    }
    bool ResetToDefault() override
    {
        ++Resets;
        return true;
    }

    // With 40 buses the second group of 32 is only partly filled. A test that needs another count
    // sets it before Select().
    std::uint32_t Buses = 40;
    std::vector<std::pair<std::uint32_t, std::int32_t>> Sets;
    int Resets = 0;
};

constexpr std::int32_t IDOf(std::int32_t function, std::int32_t instance)
{
    // The instance takes the low byte, so it must stay below 256: function 10, instance 1 gives
    // 2561.
    return function * 256 + instance;
}

}  // namespace

class DSPPluginCfgFrmTest : public DeviceFrameFixture
{
protected:
    DSPPluginCfgFrmTest()
        : Frame(new Quorvel_ns::TFrameInstance<TDSPPluginCfgFrm>(nullptr, &Editor))
    {
        Frame->resize(469, 427);
        Frame->show();
    }

    Qvd_ns::TDSPPlugin& Plugin(std::uint16_t function, std::uint8_t instance)
    {
        // Each plugin has its own allocation, so references handed out earlier stay valid when the
        // vector grows.
        Plugins.push_back(std::make_unique<Qvd_ns::TDSPPlugin>(nullptr));
        (void)Plugins.back()->SetPlugin(function, instance);
        return *Plugins.back();
    }

    void Select(std::initializer_list<Qvd_ns::TDSPPlugin*> plugins)
    {
        Bo_ns::TObjectsList list{u"Selected", nullptr};
        for (Qvd_ns::TDSPPlugin* plugin : plugins)
            list.Add(Bo_ns::TListObject(static_cast<Bo_ns::IQXMEditObject*>(plugin),
                                        static_cast<std::int32_t>(plugin->AsBO()->GetID()), u"",
                                        0));
        Frame->Rebuild(list);
    }

    template <class T>
    T* Built(std::size_t index)
    {
        // at() throws for an index past the last control, and the cast gives null for a control of
        // another type.
        return dynamic_cast<T*>(Frame->GetControls().at(index).Control);
    }

    // The order matters: the frame is built last, with the editor's address, and destroyed first,
    // before the plugins and the editor.
    TRecordingEditor Editor;
    std::vector<std::unique_ptr<Qvd_ns::TDSPPlugin>> Plugins;
    std::unique_ptr<TDSPPluginCfgFrm> Frame;
};

TEST_F(DSPPluginCfgFrmTest, TheLayout)
{
    EXPECT_EQ(Frame->Panel3->height(), 41);
    EXPECT_EQ(Frame->Button1->text(), QStringLiteral("Reset parameters to firmware default"));
    EXPECT_EQ(Frame->Button1->geometry(), QRect(8, 10, 257, 25));
    Frame->Button1->click();
    EXPECT_EQ(Editor.Resets, 1);
}

TEST_F(DSPPluginCfgFrmTest, TwoPluginsOfOneKindShowTheFirstsValuesAndSendOnce)
{
    Qvd_ns::TDSPPlugin& first = Plugin(10, 1);
    Qvd_ns::TDSPPlugin& second = Plugin(10, 2);
    (void)first.SetParm(4, 12, false);
    (void)first.SetParm(1, 2, false);
    (void)second.SetParm(4, -8, false);
    Select({&first, &second});
    ASSERT_EQ(Frame->GetControls().size(), 5u);
    EXPECT_EQ(Built<QCheckBox>(0)->text(), QStringLiteral("Enabled"));
    auto* type = Built<QGroupBox>(1)->findChild<QComboBox*>();
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->count(), 4);
    EXPECT_EQ(type->currentText(), QStringLiteral("Shelving High"));
    auto* gain = Built<Qxmpotctrl::TQXMPotCtrl>(4);
    EXPECT_EQ(gain->Position(), 12);
    EXPECT_EQ(gain->Caption(), u"Gain");
    gain->SetPosition(20);
    gain->FireChange(true);
    ASSERT_EQ(Editor.Sets.size(), 1u);
    // The plugin's ID moves up one byte and the parameter takes the low byte: 2561 * 256 + 4 =
    // 655620. Only the first plugin is named, though two are selected.
    EXPECT_EQ(Editor.Sets[0].first, static_cast<std::uint32_t>(IDOf(10, 1) * 256 + 4));
    EXPECT_EQ(Editor.Sets[0].second, 20);
    // Each control below the last: check, list, three pots.
    EXPECT_EQ(Built<QWidget>(0)->y(), 10);
    // Top, height and gap of one control give the next top: 37, then 87, then 142.
    EXPECT_EQ(Built<QWidget>(1)->y(), 10 + 17 + 10);
    EXPECT_EQ(Built<QWidget>(2)->y(), 37 + 45 + 5);
    EXPECT_EQ(Built<QWidget>(3)->y(), 87 + 50 + 5);
}

TEST_F(DSPPluginCfgFrmTest, AFrequencyTablePotRunsOverItsEntries)
{
    Qvd_ns::TDSPPlugin& eq = Plugin(10, 1);
    (void)eq.SetParm(2, 33, false);
    // SetParm took the table index 33, yet the field now holds 1000. The pot has to find its way
    // back from 1000 to 33.
    ASSERT_EQ(eq.GetParm(2), 1000) << "the field holds the table value";
    Select({&eq});
    auto* frequency = Built<Qxmpotctrl::TQXMPotCtrl>(2);
    EXPECT_EQ(frequency->Min(), 0);
    EXPECT_EQ(frequency->Max(), 60);
    EXPECT_EQ(frequency->Position(), 33);
    EXPECT_EQ(frequency->ValueText(), u"1000 Hz");
}

TEST_F(DSPPluginCfgFrmTest, ProgramBusesOfTheSecondInstanceStartAt33)
{
    // Instance 2 covers buses 33 to 64. Of 40 buses, 40 - 32 = 8 fall into it; of 96, 64 would
    // remain, but the group ends at 32.
    const struct
    {
        std::uint32_t Buses;
        std::uint32_t Used;
    } cases[] = {{40, 8}, {96, 32}};
    for (const auto& entry : cases) {
        Editor.Buses = entry.Buses;
        Qvd_ns::TDSPPlugin& bus = Plugin(3, 2);
        Select({&bus});
        ASSERT_EQ(Frame->GetControls().size(), 1u);
        auto* bits = Built<BitFieldEdit::TQXMBitFieldEdit>(0);
        ASSERT_NE(bits, nullptr);
        EXPECT_EQ(bits->GetBitName(0), u"PGM33");
        EXPECT_EQ(bits->GetBitName(31), u"PGM64");
        EXPECT_EQ(bits->GetUsedBits(), entry.Used);
        EXPECT_EQ(bits->GetColumns(), 4u);
        EXPECT_GE(bits->width(), 1);
        EXPECT_NE(bits->GetRenderer(), nullptr) << "the grid is drawn by its renderer";
    }
}

TEST_F(DSPPluginCfgFrmTest, SeveralKindsOrNoneBuildNothing)
{
    Qvd_ns::TDSPPlugin& eq = Plugin(10, 1);
    Qvd_ns::TDSPPlugin& limiter = Plugin(12, 1);
    Select({&eq});
    // Controls must exist first, or the empty lists below would prove nothing about a rebuild
    // clearing them.
    EXPECT_FALSE(Frame->GetControls().empty());
    Select({&eq, &limiter});
    EXPECT_TRUE(Frame->GetControls().empty());
    Select({});
    EXPECT_TRUE(Frame->GetControls().empty());
    Select({&Plugin(39, 1)});
    EXPECT_TRUE(Frame->GetControls().empty());
}

TEST_F(DSPPluginCfgFrmTest, TheFocusedControlKeepsTheFocusAfterARebuild)
{
    Qvd_ns::TDSPPlugin& eq = Plugin(10, 1);
    Select({&eq});
    Built<QWidget>(3)->setFocus(Qt::OtherFocusReason);
    Select({&eq});
    // focusWidget() names the window's focus child even while the window is not active, so the
    // desktop does not affect the check.
    EXPECT_EQ(Frame->window()->focusWidget(), Built<QWidget>(3));
    EXPECT_EQ(Frame->GetRememberedTag(), -1);
}

}  // namespace Testing
