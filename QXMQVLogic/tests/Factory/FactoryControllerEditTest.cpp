// A controller the factory makes by its id edits project data as any project controller does.

#include "../Base/QVBOBaseFixture.h"

#include <Components/QXMObjectEditor/Core/Container/ECContainerBase.h>
#include <QXMQVLogic/Factory/ControllerIds.h>
#include <QXMQVLogic/Factory/QVCtrlFactory.h>

#include <gtest/gtest.h>

namespace {

using namespace Qxm_ctrls;
using Platform::UString;

class FactoryControllerEdit : public Testing::QVBOBaseFixture
{
protected:
    FactoryControllerEdit() { App.Provider.PropertyCaptions[u"TGainItem::Gain"] = u"Gain"; }

    Qvlogic_ns::TQVCtrlFactory Factory;
    TQXMECContainerBase Container;
};

TEST_F(FactoryControllerEdit, AFactoryMadeControllerListsRenamesAndChangesWithUndo)
{
    AddItem(u"Mic 1", u"0");
    Testing::TGainItem& second = AddItem(u"Mic 2", u"1");
    IQXMEditController* made =
        Factory.CreateController(&Container, Qvlogic_ns::ECID_EditControllerQVBOBase, nullptr);
    // The cast of a null pointer gives null, so the one assertion below catches both a refused id
    // and a controller of another class.
    auto* controller = dynamic_cast<Qvlogic_ns::TEditControllerQVBOBase*>(made);
    ASSERT_NE(controller, nullptr);
    controller->SetEditMode(TQXMControllerMode::cmEdit);
    controller->SetContext(&Items, true, nullptr);
    EXPECT_EQ(controller->GetElementCount(nullptr, false, false), 2);

    // The object to change travels in the parameters, so the test does not have to select it
    // first.
    TQXMEditCtrlDragObject* rename = Params(*controller, ecaRename, {&second});
    (void)rename->SetParam<UString>(ParamLabelText, u"Vocal");
    ASSERT_TRUE(controller->PerformAction(ecaRename, rename));
    EXPECT_EQ(second.GetLabel(), u"Vocal");

    TQXMEditCtrlDragObject* change = Params(*controller, ecaSetProperty, {&second});
    (void)change->SetParam<UString>(ParamPropertyName, u"Gain");
    (void)change->SetParam<UString>(ParamPropertyValue, u"-6");
    (void)change->SetParam<UString>(ParamPropertyValueStr, u"-6 dB");
    ASSERT_TRUE(controller->PerformAction(ecaSetProperty, change));
    // The step text is built after the rename, so it reads Vocal and not Mic 2, and it quotes the
    // display text '-6 dB' rather than the raw value -6.
    EXPECT_EQ(LastStepText(), "Set Vocal Gain '-6 dB'");

    // Steps are undone newest first: this one takes the gain back from -6 to 1, the next one the
    // label from Vocal to Mic 2.
    Project.Undo.Undo();
    // Fetched from the list again after each undo instead of read through second, so the check
    // does not depend on undo keeping the same object.
    auto* restored = dynamic_cast<Testing::TGainItem*>(Items[1]);
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(GainOf(*restored), "1");
    Project.Undo.Undo();
    restored = dynamic_cast<Testing::TGainItem*>(Items[1]);
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->GetLabel(), u"Mic 2");

    // Destroyed with the container it was created in.
    EXPECT_TRUE(Factory.DestroyController(&Container, made));
}

}  // namespace
