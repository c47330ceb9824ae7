// The control links of a device's logic container and the conditions of one link: their
// names and captions, the limits the database gives with their messages, and the condition
// columns that show the trigger, the remote address and the remote module.

#include <Components/QXMObjectEditor/Core/Container/EditClipboard.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Components/QXMObjectEditor/Core/TestSupport/RecordingECContainer.h>
#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <HWDB/XMLParser/Database/HWInfoRoot.h>
#include <Platform/Ui/Action.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/EditCtrlBaseInit.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMQVData/Audio/ControlLink.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Logic/Logic.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVData/TestSupport/TestDefines.h>
#include <QXMQVLogic/Console/CtrlControlLink.h>
#include <QXMQVLogic/Console/CtrlControlLinkCondition.h>
#include <QXMQVLogic/Messages/QVLogicMessages.h>
#include <QXMQVLogic/TestSupport/ControllerFixture.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Testing {

using Qvlogic_ns::TEditControllerControlLink;
using Qvlogic_ns::TEditControllerControlLinkCondition;

namespace {

std::vector<std::string> ActionNames(Qxm_ctrls::TQXMEditControllerBase& controller)
{
    std::vector<std::string> names;
    Platform::Ui::TActionList* actions = controller.GetActionList();
    for (std::int32_t index = 0; actions && index < actions->Count(); ++index) {
        const Platform::Ui::TAction* action = actions->GetAction(index);
        names.push_back(std::to_string(action->GetTag()) + " "
                        + Platform::UStringToUtf8(action->GetName()));
    }
    return names;
}

/// Runs the action of the tag as a bound button would.
void Click(Qxm_ctrls::TQXMEditControllerBase& controller, std::int32_t tag)
{
    Platform::Ui::TActionList* actions = controller.GetActionList();
    for (std::int32_t index = 0; actions && index < actions->Count(); ++index) {
        Platform::Ui::TAction* action = actions->GetAction(index);
        if (action->GetTag() == tag && action->OnExecute) {
            action->OnExecute(action);
            return;
        }
    }
    ADD_FAILURE() << "no action " << tag;
}

}  // namespace

class ControlLinkTest : public TControllerFixture
{
protected:
    ControlLinkTest()
        : Formatter({})
    {
        Owner.Clipboard = &Clipboard;
        (void)Qvlogic_ns::RegisterQVLogicMessages();
        auto* dataSet = dynamic_cast<Hwinfo_ns::THWInfoRoot*>(Database->GetActiveDataSet());
        AddDefine(*dataSet, u"RESOURCE.MAX_CONTROL_LINKS", 2);
        AddDefine(*dataSet, u"RESOURCE.MAX_CONTROL_LINK_CONDITIONS", 1);
    }
    ~ControlLinkTest() override { Clipboard.Clear(); }

    Bo_ns::IBOBaseVector* Links() { return Device->GetLogic()->GetControlLinks(); }
    template <class TController>
    std::unique_ptr<TController> Make(Bo_ns::IBlockObject* context)
    {
        const Bo_ns::TQXMEditCtrlBaseInit init{Platform::Ui::TControlHandle()};
        auto controller = std::make_unique<TController>(&Owner, &init);
        controller->SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
        controller->SetContext(context, true, nullptr);
        return controller;
    }

    // The messages go through the application's formatter.
    TCapturedFormatter Formatter;
    Qxm_ctrls::TQXMEditClipboard Clipboard{nullptr, nullptr};
    TRecordingECContainer Owner{"ECC-ControlLinks"};
};

TEST_F(ControlLinkTest, TheListsNamesAndCaptions)
{
    auto links = Make<TEditControllerControlLink>(dynamic_cast<Bo_ns::IBlockObject*>(Links()));
    EXPECT_EQ(links->GetControllerTypeID(), 0x0112007Fu);
    EXPECT_EQ(links->GetElementTypeName(), u"Control Links");
    EXPECT_EQ(links->GetCaption(), Device->DeviceTypeName() + u" \""
                                       + Device->AsQVO()->GetInfoText() + u"\", Control Links");
    const std::vector<std::string> names{"1 ECA_ADD", "7 ECA_DEL",  "0 ECA_DUMMMY",
                                         "5 ECA_CUT", "3 ECA_COPY", "4 ECA_PASTE"};
    EXPECT_EQ(ActionNames(*links), names);
    EXPECT_EQ(links->GetLimit(), 2u);

    auto conditions = Make<TEditControllerControlLinkCondition>(nullptr);
    EXPECT_EQ(conditions->GetControllerTypeID(), 0x01120080u);
    EXPECT_EQ(conditions->GetElementTypeName(), u"Control Link Condition");
    EXPECT_EQ(ActionNames(*conditions), names);
    EXPECT_EQ(conditions->GetLimit(), 0u) << "no link, no limit";
}

TEST_F(ControlLinkTest, AddAtTheLimitSaysSoAndAddsNothing)
{
    auto links = Make<TEditControllerControlLink>(dynamic_cast<Bo_ns::IBlockObject*>(Links()));
    Click(*links, Qxm_ctrls::ecaAdd);
    Click(*links, Qxm_ctrls::ecaAdd);
    ASSERT_EQ(Links()->Size(), 2u);
    EXPECT_TRUE(Presenter.Requests().empty());
    Presenter.Expect(Qvlogic_ns::QV5_MSG_MAX_CONTROL_LINKS, 1);
    Click(*links, Qxm_ctrls::ecaAdd);
    EXPECT_EQ(Links()->Size(), 2u);
    ASSERT_EQ(Presenter.Requests().size(), 1u);
    EXPECT_EQ(Presenter.Requests()[0].Text, u"Maximum of Control Link definitions reached.");

    auto* link = dynamic_cast<Qvd_ns::IControlLink*>(Links()->GetByIndex(0));
    ASSERT_NE(link, nullptr);
    auto conditions = Make<TEditControllerControlLinkCondition>(
        dynamic_cast<Bo_ns::IBlockObject*>(link->GetConditions()));
    EXPECT_EQ(conditions->GetLimit(), 1u);
    Click(*conditions, Qxm_ctrls::ecaAdd);
    ASSERT_EQ(link->GetConditions()->AsVector()->Size(), 1u);
    Presenter.Expect(Qvlogic_ns::QV5_MSG_MAX_CONTROL_LINK_CONDITIONS, 1);
    Click(*conditions, Qxm_ctrls::ecaAdd);
    EXPECT_EQ(link->GetConditions()->AsVector()->Size(), 1u);
    ASSERT_EQ(Presenter.Requests().size(), 2u);
    EXPECT_EQ(Presenter.Requests()[1].Text, u"Maximum of Control Link Conditions reached.");
}

TEST_F(ControlLinkTest, TheConditionColumnsShowTheirProperties)
{
    auto links = Make<TEditControllerControlLink>(dynamic_cast<Bo_ns::IBlockObject*>(Links()));
    Click(*links, Qxm_ctrls::ecaAdd);
    auto* link = dynamic_cast<Qvd_ns::IControlLink*>(Links()->GetByIndex(0));
    ASSERT_NE(link, nullptr);
    auto conditions = Make<TEditControllerControlLinkCondition>(
        dynamic_cast<Bo_ns::IBlockObject*>(link->GetConditions()));
    Click(*conditions, Qxm_ctrls::ecaAdd);
    auto* condition =
        dynamic_cast<Bo_ns::IQXMEditObject*>(link->GetConditions()->AsVector()->GetByIndex(0));
    ASSERT_NE(condition, nullptr);
    auto* properties =
        dynamic_cast<Qvd_ns::IControlLinkCondition*>(condition)->AsQVO()->AsPropertyManager();
    std::int32_t index = 0;
    EXPECT_EQ(conditions->GetElementText(condition, 0, index), u"1");
    struct TColumn
    {
        std::int32_t Column;
        const char16_t* Property;
    };
    for (const TColumn column :
         {TColumn{1, u"Trigger"}, TColumn{2, u"RemoteAddress"}, TColumn{3, u"RemoteModuleID"}}) {
        EXPECT_EQ(TEditControllerControlLinkCondition::GetDropPropertyName(column.Column),
                  column.Property);
        EXPECT_EQ(conditions->GetElementText(condition, column.Column, index),
                  properties->GetPropertyText(column.Property, nullptr, u""))
            << column.Column;
    }
    EXPECT_TRUE(TEditControllerControlLinkCondition::GetDropPropertyName(4).empty());
    EXPECT_TRUE(conditions->GetElementText(condition, 4, index).empty());
}

}  // namespace Testing
