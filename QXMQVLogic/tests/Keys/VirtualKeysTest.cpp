// The virtual keys of a device's mixer: names, caption and actions, the limit
// "RESOURCE.MAX_VIRTUAL_KEYS" and the free logic address an added key needs, the classes a
// paste takes, and the rows that follow the key edits of the keys controller beside.

#include "../Base/ControllerActions.h"
#include "../Logic/LogicFixture.h"
#include "PanelControllerFixture.h"

#include <Components/QXMObjectEditor/Core/Actions/ActionParams.h>
#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Container/EditClipboard.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionStates.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Components/QXMObjectEditor/Core/TestSupport/CallLog.h>
#include <Components/QXMObjectEditor/Core/TestSupport/RecordingVisualizer.h>
#include <Components/QXMObjectEditor/Core/Visualizer/Visualizer.h>
#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <HWDB/XMLParser/Database/HWInfoRoot.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/EditCtrlBaseInit.h>
#include <QXMData/Core/EditObject.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Keys/Key.h>
#include <QXMQVData/Keys/KeyCarrierCollector.h>
#include <QXMQVData/Keys/VirtualKeysCarrier.h>
#include <QXMQVData/Manager/QVProjectMessages.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/TestSupport/TestDefines.h>
#include <QXMQVData/Tft/TFTScheme.h>
#include <QXMQVData/Tft/TFTView.h>
#include <QXMQVLogic/Keys/CtrlKeys.h>
#include <QXMQVLogic/Keys/CtrlVirtualKeys.h>
#include <QXMQVLogic/Tft/CtrlTFTViewElems.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Testing {

using Qvlogic_ns::TEditControllerVirtualKey;
using Qxm_ctrls::TQXMEditControllerAction;

// Base of the tests below: the controllers they create draw into a recording visualizer, and its
// calls end up in Log. A test sets the maximum first, then calls Make() to get a controller on the
// mixer's key carrier collector.
class VirtualKeysTest : public TLogicFixture
{
protected:
    static constexpr std::uint32_t Maximum = 3;

    VirtualKeysTest()
    {
        // The factory captures this and writes to Log, so it may only be used while the fixture is
        // alive. It has to be installed before Make() creates a controller, or the calls would not
        // be recorded.
        Qxm_ctrls::SetVisualizerFactory([this](Qxm_ctrls::TQXMEditControllerBase& controller,
                                               Platform::Ui::TControlHandle control) {
            return std::make_unique<TRecordingVisualizer>(&controller, control, "vkeys", Log);
        });
    }
    ~VirtualKeysTest() override
    {
        // Clipboard content copied by one test must not decide whether paste is enabled in the
        // next. The factory is replaced as well, because its captured pointer dies with this
        // fixture.
        Clipboard.Clear();
        Qxm_ctrls::SetVisualizerFactory({});
    }

    void SetMaximum(std::uint32_t maximum)
    {
        auto* dataSet = dynamic_cast<Hwinfo_ns::THWInfoRoot*>(Database->GetActiveDataSet());
        AddDefine(*dataSet, u"RESOURCE.MAX_VIRTUAL_KEYS", maximum);
    }
    Qvd_ns::IKeyCarrierCollector* Collector() { return Mixer->GetKeyCarrierCollector(); }
    std::uint32_t CarrierCount() { return Collector()->GetTargetVector()->Size(); }
    std::unique_ptr<TEditControllerVirtualKey> Make(Bo_ns::IBlockObject* context)
    {
        // The address of ViewControl serves as a non-null control handle; the integer's value
        // plays no part here.
        const Bo_ns::TQXMEditCtrlBaseInit init{Platform::Ui::TControlHandle(&ViewControl)};
        auto controller = std::make_unique<TEditControllerVirtualKey>(&Owner, &init);
        // Edit mode and context are in place before the visualizer is updated. A null context
        // takes the same path, which the caption test uses for its invalid controller.
        controller->SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
        controller->SetContext(context, true, nullptr);
        controller->UpdateVisualizer();
        return controller;
    }
    std::unique_ptr<TEditControllerVirtualKey> Make()
    {
        return Make(dynamic_cast<Bo_ns::IBlockObject*>(Collector()->AsKeyCarrier()));
    }
    static bool Enabled(Qxm_ctrls::TQXMEditControllerBase& controller,
                        TQXMEditControllerAction action)
    {
        return controller.IsActionEnabled(action, nullptr);
    }
    /// The key of the carrier at the row.
    static Qvd_ns::IKey* KeyOfRow(TEditControllerVirtualKey& controller, std::int32_t row)
    {
        // Yields null when the row's element is no virtual keys carrier. When the carrier has
        // nothing at position 0 a key is inserted, so this lookup can change the project data; a
        // second call for the same row then finds that key.
        auto* carrier =
            dynamic_cast<Qvd_ns::TVirtualKeysCarrier*>(controller.GetElementObject(nullptr, row));
        if (!carrier)
            return nullptr;
        if (Qvd_ns::IKey* key = carrier->GetKeyAt(0))
            return key;
        return carrier->InsertKey();
    }

    int ViewControl = 0;
    TCallLog Log;
};

TEST_F(VirtualKeysTest, TheListsNamesCaptionAndActions)
{
    SetMaximum(Maximum);
    auto controller = Make();
    EXPECT_EQ(controller->GetControllerTypeID(), 0x01120048u);
    EXPECT_EQ(controller->GetElementTypeName(), u"Virtual Key");
    EXPECT_EQ(controller->GetMaximum(), Maximum);
    // Both labels are read from the objects, so the caption check holds whatever the shared
    // project calls its device and mixer.
    const Platform::UString deviceLabel =
        dynamic_cast<Bo_ns::IQXMEditObject*>(Device->AsQVO()->AsBO())->GetLabel();
    const Platform::UString mixerLabel =
        dynamic_cast<Bo_ns::IQXMEditObject*>(Mixer->AsBO())->GetLabel();
    EXPECT_EQ(controller->GetCaption(), Device->DeviceTypeName() + u" \"" + deviceLabel + u"\", "
                                            + mixerLabel + u" Virtual Keys");
    EXPECT_EQ(ActionNames(*controller),
              (std::vector<std::string>{"1 ECA_ADD Add", "7 ECA_DEL Remove", "0 ECA_DUMMMY -",
                                        "5 ECA_CUT Cut", "3 ECA_COPY Copy", "4 ECA_PASTE Paste"}));
    EXPECT_EQ(controller->GetActionTypeText(Qxm_ctrls::ecaAdd), u"Add VKey");
    EXPECT_EQ(controller->GetActionTypeText(Qxm_ctrls::ecaDelete), u"Delete VKey");
    for (const TQXMEditControllerAction always : {50, 52, 53, 54})
        EXPECT_TRUE(Enabled(*controller, always)) << always;

    Click(*controller, Qxm_ctrls::ecaAdd);
    // The assertion stops the test here if the click added nothing, since the checks that follow
    // read row 0.
    ASSERT_EQ(CarrierCount(), 1u);
    auto* carrier = dynamic_cast<Bo_ns::IBlockObject*>(controller->GetElementObject(nullptr, 0));
    ASSERT_NE(carrier, nullptr);
    std::int32_t index = 0;
    Bo_ns::IQXMEditObject* element = controller->GetElementObject(nullptr, 0);
    EXPECT_EQ(controller->GetElementText(element, 0, index),
              Platform::Utf8ToUString(std::to_string(carrier->GetID())));
    EXPECT_EQ(controller->GetElementText(element, 1, index), element->GetLabel());
    EXPECT_TRUE(controller->GetElementText(element, 2, index).empty());
    // Only the low byte of the mixer's object ID is compared: an ID of 0x0103 would have to give
    // mixer ID 3.
    EXPECT_EQ(dynamic_cast<Qvd_ns::IVirtualMixerVirtualChild*>(carrier)->GetMixerID(),
              Mixer->AsBO()->GetID() & 0xFF)
        << "the new carrier works on the collector's mixer";

    // Without a context the caption falls back to a fixed text and the list is empty. Add is
    // disabled although the maximum of 3 is not reached, so the limit cannot be the reason.
    auto invalid = Make(nullptr);
    EXPECT_EQ(invalid->GetCaption(), u"Virtual Keys (context object invalid)");
    EXPECT_FALSE(Enabled(*invalid, Qxm_ctrls::ecaAdd));
    EXPECT_FALSE(Enabled(*invalid, Qxm_ctrls::ecaPaste));
    EXPECT_EQ(invalid->GetElementCount(nullptr, false, true), 0);
}

TEST_F(VirtualKeysTest, AKeyOnAVirtualCarrierStandsForItsMixersCollector)
{
    SetMaximum(Maximum);
    auto controller = Make();
    Click(*controller, Qxm_ctrls::ecaAdd);
    // A newly added carrier may hold no key yet; KeyOfRow inserts one in that case, so there is a
    // key to navigate to.
    Qvd_ns::IKey* key = KeyOfRow(*controller, 0);
    ASSERT_NE(key, nullptr);
    auto* keyObject = dynamic_cast<Bo_ns::IBlockObject*>(key);
    // The project tree shows the key.
    App.FakeNavigator.Node = keyObject;
    // The context starts as null and must come back as the collector's carrier object, although
    // the navigator's node is a key below it.
    Bo_ns::IBlockObject* context = nullptr;
    ASSERT_TRUE(controller->ResolveContext(context, nullptr));
    EXPECT_EQ(context, dynamic_cast<Bo_ns::IBlockObject*>(Collector()->AsKeyCarrier()));
    // MapToListedObject works on its argument in place: the key goes in and the carrier shown in
    // row 0 comes out.
    Bo_ns::IBlockObject* listed = keyObject;
    ASSERT_TRUE(controller->MapToListedObject(listed));
    EXPECT_EQ(listed, dynamic_cast<Bo_ns::IBlockObject*>(controller->GetElementObject(nullptr, 0)));
    // An object that belongs to no row makes the call return false and also sets the argument to
    // null, so a caller must keep its own copy if it still needs the object.
    Bo_ns::IBlockObject* stranger = Mixer->AsBO();
    EXPECT_FALSE(controller->MapToListedObject(stranger));
    EXPECT_EQ(stranger, nullptr);
}

TEST_F(VirtualKeysTest, AtTheMaximumAddAndPasteAreDisabledTheSelectionActionsStay)
{
    SetMaximum(Maximum);
    auto controller = Make();
    // Each pass counts on the click adding one carrier; starting from none, three clicks reach the
    // maximum of 3.
    while (CarrierCount() < Maximum)
        Click(*controller, Qxm_ctrls::ecaAdd);
    SelectOnly(*controller, {0});
    // Copying first puts acceptable content on the clipboard. Paste being disabled below is then
    // due to the limit and not to an empty clipboard.
    ASSERT_TRUE(controller->PerformAction(Qxm_ctrls::ecaCopy, nullptr));
    EXPECT_TRUE(controller->HasClipboardContent(nullptr));
    EXPECT_FALSE(Enabled(*controller, Qxm_ctrls::ecaAdd));
    EXPECT_FALSE(Enabled(*controller, Qxm_ctrls::ecaPaste));
    for (const TQXMEditControllerAction selection : {3, 5, 7})
        EXPECT_TRUE(Enabled(*controller, selection)) << selection;
    // Calling the action directly must fail as well, so the limit holds even for a caller that
    // never asked whether the action is enabled.
    EXPECT_FALSE(controller->PerformAction(Qxm_ctrls::ecaAdd, nullptr)) << "checked again";
    EXPECT_EQ(CarrierCount(), Maximum);
    // Row 0 is still selected, so deleting takes the count from 3 to 2 and makes room for Add
    // again.
    Click(*controller, Qxm_ctrls::ecaDelete);
    EXPECT_EQ(CarrierCount(), Maximum - 1);
    EXPECT_TRUE(Enabled(*controller, Qxm_ctrls::ecaAdd));
}

TEST_F(VirtualKeysTest, AConstantOfZeroAddsNothing)
{
    // Zero is a real limit here, not a sign for "unlimited": Add is disabled from the start and a
    // click leaves the count at 0.
    SetMaximum(0);
    auto controller = Make();
    EXPECT_EQ(controller->GetMaximum(), 0u);
    EXPECT_FALSE(Enabled(*controller, Qxm_ctrls::ecaAdd));
    Click(*controller, Qxm_ctrls::ecaAdd);
    EXPECT_EQ(CarrierCount(), 0u);
}

TEST_F(VirtualKeysTest, WithoutAFreeLogicAddressTheMessageShowsAndNothingIsInserted)
{
    SetMaximum(Maximum);
    auto controller = Make();
    // The maximum of 3 leaves room for a carrier, so the lack of addresses is the only thing that
    // can stop the insertion.
    ExhaustLogicAddresses();
    // The expected message is registered before the click that raises it.
    Presenter.Expect(Qvd_ns::QV_MSG_NO_LOGIC_ADDRESSES, 1);
    // Requests shown so far are counted first, so the check below demands exactly one more,
    // whatever the setup has already presented.
    const std::size_t shown = Presenter.Requests().size();
    Click(*controller, Qxm_ctrls::ecaAdd);
    EXPECT_EQ(CarrierCount(), 0u);
    ASSERT_EQ(Presenter.Requests().size(), shown + 1);
    EXPECT_EQ(Presenter.Requests().back().Id, 0x21020025u);
    EXPECT_EQ(Presenter.Requests().back().Letters, u"O");
    EXPECT_EQ(Presenter.Requests().back().Text,
              u"This object cannot be inserted. There are no more logic addresses available.");
}

TEST_F(VirtualKeysTest, TFTControlsArePastedOnlyWhenEveryOneIsAKeyElement)
{
    SetMaximum(Maximum);
    auto controller = Make();
    Qvd_ns::ITFTView* view = Device->GetTFTScheme()->AddView();
    ASSERT_NE(view, nullptr);
    // Rows 0 and 1 get controls of type 2, row 2 one of type 4. The cases below pick their rows by
    // this order.
    ASSERT_NE(view->AddControl(2, {0, 0, 2, 2}, -1), nullptr);
    ASSERT_NE(view->AddControl(2, {2, 0, 4, 2}, -1), nullptr);
    ASSERT_NE(view->AddControl(4, {4, 0, 6, 2}, -1), nullptr);
    const Bo_ns::TQXMEditCtrlBaseInit init{Platform::Ui::TControlHandle()};
    Qvlogic_ns::TEditControllerTFTViewElems elements(&Owner, &init);
    elements.SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
    elements.SetContext(view->AsQVO()->AsBO(), true, nullptr);
    struct TCase
    {
        std::initializer_list<std::int32_t> Rows;
        bool Taken;
    };
    // Rows 0 and 1 are both key elements and are taken. Rows 0 and 2 are refused because one
    // element of the wrong kind spoils the whole selection, and row 2 alone is refused too.
    for (const TCase c : {TCase{{0, 1}, true}, TCase{{0, 2}, false}, TCase{{2}, false}}) {
        SelectOnly(elements, c.Rows);
        // Each pass copies anew and so replaces the content that the previous case left on the
        // clipboard.
        ASSERT_TRUE(elements.PerformAction(Qxm_ctrls::ecaCopy, nullptr));
        EXPECT_EQ(controller->HasClipboardContent(nullptr), c.Taken) << c.Rows.size();
        if (!c.Taken) {
            // No carrier has been added in this test, so paste is disabled here because of the
            // clipboard content and not because of the maximum.
            EXPECT_FALSE(Enabled(*controller, Qxm_ctrls::ecaPaste));
        }
    }
}

TEST_F(VirtualKeysTest, TheKeysControllersEditsRefreshOnlyTheRowsOfTheirCarriers)
{
    SetMaximum(Maximum);
    auto controller = Make();
    while (CarrierCount() < Maximum)
        Click(*controller, Qxm_ctrls::ecaAdd);
    // Keys are taken from rows 1 and 2, while row 0 stays out of every notification. Both are
    // fetched before the log is cleared, so calls caused by inserting them don't count.
    Qvd_ns::IKey* second = KeyOfRow(*controller, 1);
    Qvd_ns::IKey* third = KeyOfRow(*controller, 2);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(third, nullptr);
    // The two senders differ in their type ID: one poses as the keys controller, the other carries
    // a different ID and must be ignored.
    TRemoteController keys(Qvlogic_ns::ECID_EditControllerKeys);
    TRemoteController other(0x01120001);
    const auto keyObject = [](Qvd_ns::IKey* key) {
        return dynamic_cast<Bo_ns::IQXMEditObject*>(key);
    };
    // One notification and the UpdateObjects calls it must cause. An empty Refreshed means that no
    // such call may be made; a null PropertyName leaves the property parameter out.
    struct TCase
    {
        const char* Name;
        Qxm_ctrls::TQXMEditControllerBase* Sender;
        TQXMEditControllerAction Action;
        Qxm_ctrls::TQXMECActionState State;
        const char16_t* PropertyName;
        std::vector<std::string> Refreshed;
    };
    const std::vector<TCase> cases{
        {"function assigned",
         &keys,
         Qvlogic_ns::TEditControllerKeys::ActionSetKeyFunction,
         Qxm_ctrls::eatActionDone,
         nullptr,
         {"vkeys.UpdateObjects(2)"}},
        {"label changed",
         &keys,
         Qxm_ctrls::ecaSetProperty,
         Qxm_ctrls::eatActionDone,
         u"Label",
         {"vkeys.UpdateObjects(1)"}},
        {"another property",
         &keys,
         Qxm_ctrls::ecaSetProperty,
         Qxm_ctrls::eatActionDone,
         u"Color",
         {}},
        {"not yet done",
         &keys,
         Qvlogic_ns::TEditControllerKeys::ActionSetKeyFunction,
         Qxm_ctrls::eatActionSucceded,
         nullptr,
         {}},
        {"another sender",
         &other,
         Qvlogic_ns::TEditControllerKeys::ActionSetKeyFunction,
         Qxm_ctrls::eatActionDone,
         nullptr,
         {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Qxm_ctrls::TQXMEditCtrlDragObject params(Platform::Ui::TControlHandle(), nullptr);
        // Every case carries the third key as hit object and the second as source object. What
        // gets refreshed therefore depends only on sender, action, state and property name.
        params.AddHitObject(keyObject(third), -1);
        params.AddSrcObject(keyObject(second));
        if (c.PropertyName) {
            ASSERT_TRUE(
                params.SetParam<Platform::UString>(Qxm_ctrls::ParamPropertyName, c.PropertyName));
        }
        // Calls from the setup and from the previous case are dropped, so only this notification's
        // calls are compared.
        Log.Calls.clear();
        controller->DoOnNotifyActionState(nullptr, c.Sender, c.Action, c.State, &params);
        std::vector<std::string> refreshed;
        // Other visualizer calls are left out of the comparison, so the test fixes just which
        // UpdateObjects calls are made and in what order.
        for (const std::string& call : Log.Calls) {
            if (call.find("UpdateObjects") != std::string::npos)
                refreshed.push_back(call);
        }
        EXPECT_EQ(refreshed, c.Refreshed);
    }
}

}  // namespace Testing
