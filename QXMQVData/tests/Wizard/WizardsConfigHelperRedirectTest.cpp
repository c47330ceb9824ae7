/*
 * Checks what RedirectKeys does to a device: it gives plugin 7 to a fader's layer that shows a
 * channel and lacks the plugin, and in the mode 6 test it writes a function and a view into the
 * key of one TFT button. The two classes at the top supply a button whose key can be read back and
 * whose values reach the device's byte image. A test sets the device's mode, builds mixer, fader,
 * channel and, where needed, the button, and only then runs the redirection, which works on what
 * the device holds at that moment.
 */
#include "WizardTestDoubles.h"
#include "WizardsConfigHelperFixture.h"

#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/TestSupport/ByteImages.h>
#include <QXMData/TestSupport/ValuesBlockScope.h>
#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Audio/FaderCh.h>
#include <QXMQVData/Keys/Key.h>
#include <QXMQVData/Mixers/Fader.h>
#include <QXMQVData/Mixers/Layer.h>
#include <QXMQVData/TestSupport/TestTFTControl.h>
#include <QXMQVData/Tft/TFTScheme.h>
#include <QXMQVData/Tft/TFTView.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

namespace {

using namespace Qvd_ns;
using WizardHelper::WizardChannelsTest;
using WizardHelper::WizardsConfigHelperTest;

/// A key with the settings a redirection writes: its function and the central views of a
/// view-showing function.
class TRedirectedKey : public Testing::TSettingsKey
{
public:
    TRedirectedKey()
        : TSettingsKey(1)
    {
        // The types match the ones DoIOObject and the tests read with: 32 bits for the function,
        // 16 bits for the views.
        AddSetting(u"FunctionID", Bo_ns::ttypUInt32());
        AddSetting(u"CentralViews", Bo_ns::ttypUInt16());
    }
};

/// A button of a TFT view with its key, which it stores with its values.
class TKeyedControl : public Testing::TTestTFTControl
{
public:
    using TTestTFTControl::TTestTFTControl;

    // The Controls member of the fixture passes this factory on, so that AddControl makes a
    // TKeyedControl and the cast in RedirectedButton succeeds.
    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** /*info*/)
    {
        return std::make_unique<TKeyedControl>(parent);
    }
    // The key is a member of the control, so the pointer is valid only while the control lives and
    // must not be deleted by the caller.
    IKey* GetKey() override { return &Key; }
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override
    {
        TTestTFTControl::DoIOObject(filter);
        // The scope lasts to the end of the function, so both values below are stored inside it.
        // They put the key's state into the bytes that the rerun test compares; without them a
        // changed key would go unnoticed there.
        const Testing::TValuesBlockScope values(filter);
        auto function = Key.GetPropValue<std::uint32_t>(u"FunctionID", false);
        auto views = Key.GetPropValue<std::uint16_t>(u"CentralViews", false);
        (void)filter->DoIO(u"FunctionID", function);
        (void)filter->DoIO(u"CentralViews", views);
    }

    TRedirectedKey Key;
};

class WizardRedirectTest : public WizardChannelsTest
{
protected:
    /// Control 1 of view 2, the place the fixture's ZJ redirection names.
    TKeyedControl* RedirectedButton()
    {
        ITFTView* view = Device->GetTFTScheme()->AddView();
        if (!view)
            return nullptr;
        (void)view->AsQVO()->AsBO()->SetID(2, 0);
        auto* control =
            dynamic_cast<TKeyedControl*>(view->AddControl(2, TTFTRect{0, 0, 10, 10}, -1));
        if (control)
            (void)control->SetID(1, 0);
        // The results of both SetID calls are dropped, so the ids are read back here. A button at
        // any other place would not be the one the redirection looks for, and the test would fail
        // for the wrong reason.
        const bool placed = view->AsQVO()->AsBO()->GetID() == 2 && control && control->GetID() == 1;
        return placed ? control : nullptr;
    }
    Testing::TTestTFTControlClass Controls{&TKeyedControl::Create};

    /// Mixer 0 with one fader whose first layer shows a fader channel; the layer.
    ILayer* FaderWithChannel()
    {
        if (!Device->GetVirtualMixers().Insert(Bo_ns::END))
            return nullptr;
        IAudio* audio = Device->GetAudio();
        const std::vector<IFader*> faders = Append<IFader>(audio->GetFaders(), 1);
        const std::vector<IFaderCh*> channels = Append<IFaderCh>(audio->GetFaderChs(), 1);
        // Append keeps a null entry for a failed insertion, so index 0 exists in both vectors and
        // the null tests decide.
        if (!faders[0] || !channels[0] || !faders[0]->SetLayerFaderCh(0, channels[0], nullptr))
            return nullptr;
        (void)faders[0]->AsVirtualMixerChild()->SetMixerID(0);
        Bo_ns::TBOBaseVector* layers = faders[0]->GetLayers()->AsVector();
        return layers->Size() > 0 ? dynamic_cast<ILayer*>(layers->GetByIndex(0)) : nullptr;
    }
    void DeviceMode(std::uint8_t mode)
    {
        (void)Device->AsQVO()->AsPropertyManager()->SetPropValue(u"WizMode", mode);
    }
};

TEST_F(WizardRedirectTest, TheFirstLayerGetsTheDelayPluginOnce)
{
    ASSERT_NE(Helper, nullptr);
    DeviceMode(4);
    ILayer* layer = FaderWithChannel();
    ASSERT_NE(layer, nullptr);
    ASSERT_EQ(layer->CountDSPPlugin(7), 0u);
    // The size is compared with this starting value, so plugins the layer already has do not
    // matter.
    const std::uint32_t before = layer->GetDSPPlugins()->Size();
    Helper->RedirectKeys();
    EXPECT_EQ(layer->CountDSPPlugin(7), 1u);
    EXPECT_EQ(layer->GetDSPPlugins()->Size(), before + 1);
    // Run again, the layer stays as it is.
    Helper->RedirectKeys();
    EXPECT_EQ(layer->CountDSPPlugin(7), 1u);
    EXPECT_EQ(layer->GetDSPPlugins()->Size(), before + 1);
}

TEST_F(WizardRedirectTest, AZJDeviceWithTheDelayPluginKeepsItsPlugins)
{
    ASSERT_NE(Helper, nullptr);
    DeviceMode(6);
    ILayer* layer = FaderWithChannel();
    ASSERT_NE(layer, nullptr);
    ASSERT_NE(layer->AddDSPPlugin(7), nullptr);
    const std::uint32_t before = layer->GetDSPPlugins()->Size();
    Helper->RedirectKeys();
    EXPECT_EQ(layer->CountDSPPlugin(7), 1u);
    EXPECT_EQ(layer->GetDSPPlugins()->Size(), before);
}

// The ZJ redirection gives the button the function its language string names and the view
// of the term; a second run writes what the first did, byte for byte.
TEST_F(WizardRedirectTest, AZJButtonShowsTheRedirectedViewAndARerunChangesNoByte)
{
    ASSERT_NE(Helper, nullptr);
    DeviceMode(6);
    ILayer* layer = FaderWithChannel();
    ASSERT_NE(layer, nullptr);
    ASSERT_NE(layer->AddDSPPlugin(7), nullptr);
    TKeyedControl* button = RedirectedButton();
    ASSERT_NE(button, nullptr);
    // Makes sure the device finds the button by view 2 and control 1 before the redirection has
    // to.
    ASSERT_EQ(dynamic_cast<ITFTView*>(Device->GetTFTView(2))->GetControl(1), button);
    const std::uint32_t plugins = layer->GetDSPPlugins()->Size();
    Helper->RedirectKeys();
    EXPECT_EQ(button->Key.GetPropValue<std::uint32_t>(u"FunctionID", false), 1793u);
    EXPECT_EQ(button->Key.GetPropValue<std::uint16_t>(u"CentralViews", false), 32u);
    EXPECT_EQ(layer->GetDSPPlugins()->Size(), plugins);
    const Testing::TBytes first = Testing::WriteBytes(*Device);
    // Two failed writes would both be empty and compare equal, so an empty image must stop the
    // test here.
    ASSERT_FALSE(first.empty());
    Helper->RedirectKeys();
    EXPECT_EQ(Testing::WriteBytes(*Device), first);
}

TEST_F(WizardRedirectTest, WithoutALayerNothingChanges)
{
    ASSERT_NE(Helper, nullptr);
    DeviceMode(6);
    ASSERT_NE(Device->GetVirtualMixers().Insert(Bo_ns::END), nullptr);
    // A fader without a channel on its first layer.
    IFader* fader = Append<IFader>(Device->GetAudio()->GetFaders(), 1)[0];
    ASSERT_NE(fader, nullptr);
    (void)fader->AsVirtualMixerChild()->SetMixerID(0);
    Helper->RedirectKeys();
    Bo_ns::TBOBaseVector* layers = fader->GetLayers()->AsVector();
    // Looks at each layer, not just the first, so a plugin added anywhere on this fader is
    // noticed.
    for (std::uint32_t i = 0; i < layers->Size(); ++i) {
        auto* layer = dynamic_cast<ILayer*>(layers->GetByIndex(i));
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->CountDSPPlugin(7), 0u);
    }
}

}  // namespace
