// The key-function frame offscreen: its form, following a key edited by a recording key
// controller, the list-kind switch, Select reaching the key controller as action 100, and the
// frame's golden picture.

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/Controls/RadioGroup/RadioGroup.h>
#include <Components/QXMQVControls/KeyFunctions/QXMFunctionFrame.h>
#include <Components/QXMQVControls/Visualizers/VisualizerFactory.h>
#include <QXMQVData/Manager/QV5AppMessages.h>
#include <QXMQVData/TestSupport/KeyFunctionsFixture.h>
#include <QXMQVData/TestSupport/TestDevice.h>
#include <QXMQVLogic/TestSupport/FakeQV5App.h>
#include <QXMQVLogic/tests/QVControls/KeyFunctionTreeFixture.h>
#include <Testing/Qt/GoldenImage.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>

#include <memory>
#include <vector>

namespace Testing {
namespace {

using Qvlogic_ns::TCtrlKeyFunctionTree;
using Qxm_ctrls::TQXMControllerMode;
using Qxmfunctionframe::TQXMFunctionFrm;

constexpr std::uint32_t IOModule = 11;

// Holds a host window with the frame inside it, plus a recording key controller that stands in for
// the editor whose keys the frame follows. The usual order in a test is StartEdit with a carrier
// and its keys, then SetContext on the frame's controller with the key itself.
class QXMFunctionFrameTest : public KeyFunctionsFixture
{
protected:
    void SetUp() override
    {
        // Installed before the frame is built and removed only after it is gone, so the factory is
        // there for the frame's whole life.
        Qxm_ctrls::InstallVisualizerFactory();
        ImportFixture();
        // The configuration is loaded from what ImportFixture provided, so these two calls cannot
        // be swapped. A failed load ends the setup here, before a frame is built on an empty
        // catalogue.
        ASSERT_TRUE(Keyfunctions_ns::LoadKeyFunctionsConfig(false));
        Host = std::make_unique<QWidget>();
        Host->setWindowTitle(QStringLiteral("Key Functions"));
        Frame = new TQXMFunctionFrm(Host.get());
        Host->resize(TQXMFunctionFrm::FrameWidth, TQXMFunctionFrm::FrameHeight);
        Frame->resize(Host->size());
    }
    void TearDown() override
    {
        // Destroys the frame along with its Qt parent while the keys and carriers, which are
        // fixture members, still exist.
        Host.reset();
        Qxm_ctrls::UninstallVisualizerFactory();
    }
    // Puts the recording controller into edit mode on the carrier, then tells the frame's
    // controller that a key edit has started. The message carries the address of Keys, and it is
    // handled directly, so no message loop has to run. The key list may be empty.
    void StartEdit(TFakeCarrier& carrier, std::vector<Qvd_ns::IKey*> keys)
    {
        Keys.Keys = std::move(keys);
        Keys.SetEditMode(TQXMControllerMode::cmEdit);
        Keys.SetContext(&carrier, true, nullptr);
        Platform::TMessage message{Qvd_ns::QXM_WM_QV5APP_KEY_EC_EDIT_EVENT,
                                   TCtrlKeyFunctionTree::eke_KeyEdit_Start,
                                   reinterpret_cast<Platform::LPARAM>(&Keys), 0};
        Frame->Controller()->DoHandleECMsg(message);
    }

    TFakeQV5App App;
    // The frame goes first: its controller still holds the key as context.
    TFakeCarrier Central{1, IOModule};
    TFakeCarrier Channel{2, IOModule};
    TFakeKey CentralKey{&Central, {}};
    TFakeKey ChannelKey{&Channel, {}};
    TRecordingKeys Keys;
    std::unique_ptr<QWidget> Host;
    // Owned by Host through the Qt parent, so it must not be deleted here or used after Host is
    // reset.
    TQXMFunctionFrm* Frame = nullptr;
};

TEST_F(QXMFunctionFrameTest, Form)
{
    EXPECT_EQ(Frame->minimumSize(), QSize(242, 300));
    EXPECT_EQ(Frame->ReloadFunctions->text(), QStringLiteral("Re-Read Ini"));
    // Asks isHidden because the host has not been shown yet: isVisible would be false for a child
    // that is not hidden, too.
    EXPECT_FALSE(Frame->ReloadFunctions->isHidden()) << "user level 0";
    EXPECT_EQ(Frame->Select->text(), QStringLiteral("Select"));
    EXPECT_EQ(Frame->Cancel->text(), QStringLiteral("Cancel"));
    EXPECT_EQ(Frame->rgExternalCarrierMode->title(), QStringLiteral(" Filter tree as... "));
    EXPECT_EQ(Frame->rgExternalCarrierMode->ItemText(0), QStringLiteral("Central List"));
    EXPECT_EQ(Frame->rgExternalCarrierMode->ItemText(1), QStringLiteral("Channel List"));
    ASSERT_NE(Frame->Controller(), nullptr);
    EXPECT_EQ(Frame->Controller()->GetControllerTypeID(), 0x0112006Bu);
}

TEST_F(QXMFunctionFrameTest, FollowsTheEditedKeyAndSelectReachesTheKeyController)
{
    // Starting from a hidden host makes the later visibility check prove that setting the key
    // showed it.
    Host->hide();
    StartEdit(Central, {&CentralKey});
    // The recorder's own selection decides which keys a run covers; with its single key selected,
    // the run below reports one key and one provider.
    Keys.SelectAll();
    Frame->Controller()->SetContext(&CentralKey, true, nullptr);
    EXPECT_TRUE(Host->isVisible()) << "a key shows the host";
    EXPECT_FALSE(Frame->pnExternalCarrierMode->isHidden());
    EXPECT_EQ(Frame->rgExternalCarrierMode->GetItemIndex(), 0);
    ASSERT_TRUE(Frame->Controller()->SelectIndex(1)) << "Solo";
    // Lets queued selection work finish before the button handler reads the selection.
    QApplication::processEvents();
    Frame->SelectClick();
    ASSERT_EQ(Keys.Runs.size(), 1u);
    EXPECT_EQ(Keys.Runs[0].Keys, 1u);
    EXPECT_EQ(Keys.Runs[0].Providers.size(), 1u);
}

TEST_F(QXMFunctionFrameTest, OnAConfigurationModeOneDeviceAOneFunctionKeyHidesTheHost)
{
    TTestDevice device;
    ASSERT_TRUE(device.SetWizType(1));
    TDeviceKey key(&Central, &device);
    // A list length of 1 hides the host, while 2 and 0xFFFF show it, so the limit lies between 1
    // and 2.
    const struct
    {
        std::uint32_t ListLength;
        bool Shown;
    } cases[] = {{1, false}, {2, true}, {0xFFFF, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ListLength);
        key.ListLength = c.ListLength;
        // Starts each case from the opposite of the expected state. For length 1 the host is shown
        // first, so ending hidden must be the frame's doing.
        c.Shown ? Host->hide() : Host->show();
        StartEdit(Central, {&key});
        Frame->Controller()->SetContext(&key, true, nullptr);
        Frame->Controller()->UpdateContext(nullptr);
        EXPECT_EQ(Host->isVisible(), c.Shown);
        // Working out the list length links the key's list for a moment; the link must be released
        // again by the time the update returns.
        EXPECT_FALSE(key.Linked);
        Frame->Controller()->SetContext(nullptr, true, nullptr);
    }
    // A selection's update resolves the list again, and releases it.
    Frame->Controller()->SetContext(&key, true, nullptr);
    // Links counts up with each link made, so a higher number later proves that the list was
    // resolved again, even though Linked is false both before and after.
    const std::uint32_t links = key.Links;
    ASSERT_TRUE(Frame->Controller()->SelectIndex(1));
    QApplication::processEvents();
    EXPECT_GT(key.Links, links);
    EXPECT_FALSE(key.Linked);
    // The key goes before the controllers that list it.
    Frame->Controller()->SetContext(nullptr, true, nullptr);
    // The key is a local of this test while Keys belongs to the fixture, so edit mode ends and the
    // list is emptied before the key's address becomes invalid.
    Keys.SetEditMode(TQXMControllerMode::cmOff);
    Keys.Keys.clear();
}

TEST_F(QXMFunctionFrameTest, AChannelListCarrierHidesTheSwitch)
{
    StartEdit(Channel, {&ChannelKey});
    Frame->Controller()->SetContext(&ChannelKey, true, nullptr);
    EXPECT_TRUE(Frame->pnExternalCarrierMode->isHidden());
    // The index is set to the channel list even though the panel is hidden, so the tree filter and
    // the switch agree.
    EXPECT_EQ(Frame->rgExternalCarrierMode->GetItemIndex(), 1);
}

TEST_F(QXMFunctionFrameTest, TheSwitchFiltersTheTreeAsTheChosenList)
{
    // No key is needed: the carrier alone gives the tree its starting root, 0.
    StartEdit(Central, {});
    EXPECT_EQ(Frame->Controller()->GetRootIndex(), 0);
    Frame->rgExternalCarrierMode->SetItemIndex(1);
    // The handler is called directly, so the test does not rely on setting the index to fire it.
    // Item 1 becomes override 2, so the item index and the list kind are different numbers.
    Frame->rgExternalCarrierModeClick();
    EXPECT_EQ(Frame->Controller()->GetListKindOverride(), 2);
    EXPECT_EQ(Frame->Controller()->GetRootIndex(), 11) << "the channel list's root";
}

TEST_F(QXMFunctionFrameTest, TheTreeShowsEachLevelSortedAndKeepsTheKeysFunctionSelected)
{
    StartEdit(Central, {&CentralKey});
    Frame->Controller()->SetContext(&CentralKey, true, nullptr);
    Virtualtrees::TVirtualStringTree& tree = *Frame->VST;
    // Returns the captions of the visible children of a node in tree order, without going deeper.
    // Nodes the filter has hidden are skipped, and null stands for the top level.
    const auto shown = [&tree](Virtualtrees::PVirtualNode parent) {
        std::vector<Platform::UString> texts;
        for (auto node = tree.GetFirstChild(parent); node; node = tree.GetNextSibling(node))
            if (tree.IsVisible(node))
                texts.push_back(tree.Text(node, Virtualtrees::NoColumn));
        return texts;
    };
    // The catalogue lists "Mute" and "Solo" before the groups.
    EXPECT_EQ(shown(nullptr), (std::vector<Platform::UString>{u"Channel", u"Loop A", u"Mute",
                                                              u"Nothing Yet", u"Solo"}));
    // The first top-level node is "Channel", as the list above shows. It has a "Mute" of its own,
    // so that caption appears twice in the tree.
    EXPECT_EQ(shown(tree.GetFirst()), (std::vector<Platform::UString>{u"Layer", u"Mute"}));
    const std::vector<Virtualtrees::PVirtualNode> selected = tree.SelectedNodes();
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(tree.Text(selected[0], Virtualtrees::NoColumn), u"Mute");
    // The caption alone cannot tell the two "Mute" nodes apart. Having no parent proves that the
    // top-level one is selected.
    EXPECT_EQ(tree.NodeParent(selected[0]), nullptr);
}

TEST_F(QXMFunctionFrameTest, GoldenFixtureKeyWithTheSwitch)
{
    StartEdit(Central, {&CentralKey});
    Frame->Controller()->SetContext(&CentralKey, true, nullptr);
    Host->show();
    // Expanding the tree puts the nested functions into the picture, and the events are processed
    // so that layout and painting settle before it is taken.
    Frame->VST->FullExpand();
    QApplication::processEvents();
    ExpectMatchesGolden(*Frame, "key_function_frame");
}

}  // namespace
}  // namespace Testing
