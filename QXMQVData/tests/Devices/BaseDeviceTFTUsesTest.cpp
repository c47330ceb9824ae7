/*
 * Checks that a device takes the keys on its TFT views into account, both when asked which system
 * functions it uses and when counting mixer items. The fixture creates a project with one net
 * device and registers a control class whose controls carry a key with a freely settable function
 * name. The tests add views and buttons through the device's TFT scheme, change the function text
 * and query the device again, so the answers have to follow the current state of the key.
 */
#include "../Project/ProjectFixture.h"

#include <QXMData/Containers/BOBaseVector.h>
#include <QXMQVData/Devices/NetDevice.h>
#include <QXMQVData/Keys/Key.h>
#include <QXMQVData/Project/QVProject.h>
#include <QXMQVData/TestSupport/TestTFTControl.h>
#include <QXMQVData/Tft/TFTScheme.h>
#include <QXMQVData/Tft/TFTView.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace Qvd_ns;

// A key of a function class and nothing else.
class TFunctionKey : public TQVObject, public IKey
{
public:
    TFunctionKey()
        : TQVObject(nullptr, 0, false, 0)
    {}

    bool IsFunctionClass(Platform::UStringView function) const override
    {
        // Exact comparison with the one stored name: a key set to "TB" is of class "TB" and of no
        // other, so one button can switch between functions during a test.
        return function == Function;
    }
    std::uint32_t GetNumber() const override { return 0; }
    std::uint32_t GetKeyType() const override { return 8; }
    Platform::UString GetKeyLabelText() const override { return {}; }
    Platform::UString GetXMLClassName() const override { return {}; }
    IKeyCarrier* GetKeyCarrier() override { return nullptr; }
    bool AssignFrom(const Bo_ns::IQXMEditObject& /*source*/) override { return false; }
    bool CanAssignFunction(std::uint16_t /*functionID*/) override { return true; }

    Platform::UString Function;
};

// A button of a TFT view with its key.
class TFunctionKeyControl : public Testing::TTestTFTControl
{
public:
    using TTestTFTControl::TTestTFTControl;

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** /*info*/)
    {
        return std::make_unique<TFunctionKeyControl>(parent);
    }
    IKey* GetKey() override { return &Key; }

    TFunctionKey Key;
};

class BaseDeviceTFTUsesTest : public Testing::ProjectFixture
{
protected:
    BaseDeviceTFTUsesTest()
        : Project(NewProject())
        , Device(dynamic_cast<TNetDevice*>(Project->GetNetDevices()->Insert(Bo_ns::END)))
    {}

    // Returns null if the device, its scheme or the new view is missing, so that the calling test
    // can stop at its own ASSERT_NE instead of crashing here.
    ITFTView* AddView(std::uint8_t viewType)
    {
        ITFTScheme* scheme = Device ? Device->GetTFTScheme() : nullptr;
        ITFTView* view = scheme ? scheme->AddView() : nullptr;
        if (view)
            (void)view->AsQVO()->AsPropertyManager()->SetPropValue(u"viewtype", viewType);
        return view;
    }

    TFunctionKeyControl* AddButton(ITFTView& view, const char16_t* function)
    {
        // The cast succeeds only if the view built the control through the registered Create
        // function; otherwise the result is null and the key is left alone.
        auto* control =
            dynamic_cast<TFunctionKeyControl*>(view.AddControl(2, TTFTRect{0, 0, 10, 10}, -1));
        if (control)
            control->Key.Function = function;
        return control;
    }

    // Declared before Project, so it is constructed first and destroyed last: the control class
    // exists for as long as the project and its controls do.
    Testing::TTestTFTControlClass Controls{&TFunctionKeyControl::Create};
    std::unique_ptr<TQVProject> Project;
    TNetDevice* Device;
};

TEST_F(BaseDeviceTFTUsesTest, ATalkbackOrResourceKeyOnATFTViewUsesTheSystem)
{
    ASSERT_NE(Device, nullptr);
    ITFTView* view = AddView(1);
    ASSERT_NE(view, nullptr);
    TFunctionKeyControl* button = AddButton(*view, u"UserDefined");
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(Device->UsesTalkback());
    EXPECT_FALSE(Device->UsesGlobalResources());

    // Only the key's text changes here, with no notification to the device. The expected answers
    // therefore hold only if the device looks at its keys on each query.
    button->Key.Function = u"TB";
    EXPECT_TRUE(Device->UsesTalkback());
    EXPECT_FALSE(Device->UsesGlobalResources());

    button->Key.Function = u"ResReq";
    EXPECT_FALSE(Device->UsesTalkback());
    EXPECT_TRUE(Device->UsesGlobalResources());
}

TEST_F(BaseDeviceTFTUsesTest, TheKeyPanelViewsCountAsItemsOfEveryMixerOnly)
{
    ASSERT_NE(Device, nullptr);
    // Counts are taken before the views are added, so the test depends on the difference and not
    // on what a new device already contains.
    const std::int32_t before = Device->CountMixerItems(IBaseDevice::AllMixers);
    const std::int32_t ofMixer0 = Device->CountMixerItems(0);
    ITFTView* faders = AddView(0);
    ITFTView* panel = AddView(1);
    ASSERT_NE(faders, nullptr);
    ASSERT_NE(panel, nullptr);
    // A fader view is a fader carrier, not a key panel.
    EXPECT_EQ(Device->CountMixerItems(IBaseDevice::AllMixers), before + 1);
    // With zero-based indexes the old count is the index of the first new item, which has to be
    // the panel although the fader view was added before it.
    EXPECT_EQ(Device->GetMixerItem(before, IBaseDevice::AllMixers), panel->AsKeyCarrier());
    EXPECT_EQ(Device->CountMixerItems(0), ofMixer0);
}

}  // namespace
