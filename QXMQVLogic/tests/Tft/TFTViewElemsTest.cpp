// The controls of one TFT view: the element limit of the insert and paste actions, the
// actions in their order and the class the clipboard must hold.

#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Container/EditClipboard.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Components/QXMObjectEditor/Core/TestSupport/RecordingECContainer.h>
#include <Platform/Ui/Action.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/EditCtrlBaseInit.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVData/Tft/TFTScheme.h>
#include <QXMQVData/Tft/TFTView.h>
#include <QXMQVLogic/TestSupport/ControllerFixture.h>
#include <QXMQVLogic/Tft/CtrlTFTViewElems.h>
#include <QXMQVLogic/Tft/CtrlTFTViews.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Testing {

using Qvlogic_ns::TEditControllerTFTViewElems;
using Qxm_ctrls::TQXMEditControllerAction;

class TFTViewElemsTest : public TControllerFixture
{
protected:
    TFTViewElemsTest()
    {
        Owner.Clipboard = &Clipboard;
        View = Device->GetTFTScheme()->AddView();
    }
    ~TFTViewElemsTest() override { Clipboard.Clear(); }

    std::unique_ptr<TEditControllerTFTViewElems> Make()
    {
        const Bo_ns::TQXMEditCtrlBaseInit init{Platform::Ui::TControlHandle()};
        auto controller = std::make_unique<TEditControllerTFTViewElems>(&Owner, &init);
        controller->SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
        controller->SetContext(View->AsQVO()->AsBO(), true, nullptr);
        return controller;
    }
    static bool Enabled(TEditControllerTFTViewElems& controller, TQXMEditControllerAction action)
    {
        return controller.IsActionEnabled(action, nullptr);
    }

    Qvd_ns::ITFTView* View = nullptr;
    Qxm_ctrls::TQXMEditClipboard Clipboard{nullptr, nullptr};
    TRecordingECContainer Owner{"ECC-TFTViewElems"};
};

TEST_F(TFTViewElemsTest, TheContextIsTheViewWithItsControlsAndLimit)
{
    auto controller = Make();
    EXPECT_EQ(controller->GetControllerTypeID(), 0x01120025u);
    EXPECT_EQ(controller->GetElementTypeName(), u"TFT View Element");
    EXPECT_EQ(controller->GetView(), View);
    EXPECT_EQ(controller->GetControls(), View->GetControls().AsVector());
    EXPECT_EQ(controller->GetMaxElements(),
              View->AsQVO()->GetConst(u"RESOURCE.MAX_TFT_ELEMS", nullptr, 0));
    std::vector<std::string> names;
    Platform::Ui::TActionList* actions = controller->GetActionList();
    for (std::int32_t index = 0; index < actions->Count(); ++index)
        names.push_back(std::to_string(actions->GetAction(index)->GetTag()) + " "
                        + Platform::UStringToUtf8(actions->GetAction(index)->GetName()));
    EXPECT_EQ(names,
              (std::vector<std::string>{"7 ECA_DEL", "5 ECA_CUT", "3 ECA_COPY", "4 ECA_PASTE",
                                        "100 ECA_ZOOMIN", "101 ECA_ZOOMOUT", "102 ECA_ZOOMORG"}));
    for (const TQXMEditControllerAction always : {50, 100, 101, 102})
        EXPECT_TRUE(Enabled(*controller, always)) << always;
    for (const TQXMEditControllerAction selection : {3, 5, 7, 103})
        EXPECT_FALSE(Enabled(*controller, selection)) << selection;
    // Without a surface the zoom does nothing and fails nothing.
    EXPECT_TRUE(controller->PerformAction(TEditControllerTFTViewElems::ZoomInAction, nullptr));
}

TEST_F(TFTViewElemsTest, AtTheElementLimitNothingIsInsertedOrPasted)
{
    auto controller = Make();
    const std::uint32_t limit = controller->GetMaxElements();
    EXPECT_EQ(Enabled(*controller, Qxm_ctrls::ecaAdd), limit > 0);
    while (View->GetControls().AsVector()->Size() < limit)
        ASSERT_NE(View->AddControl(1, {0, 0, 1, 1}, -1), nullptr);
    (void)controller->InitContext(nullptr);
    EXPECT_FALSE(Enabled(*controller, Qxm_ctrls::ecaAdd));
    EXPECT_FALSE(Enabled(*controller, Qxm_ctrls::ecaPaste));
}

TEST_F(TFTViewElemsTest, AnOrderRequestDrawsTheSelectionLastOrFirst)
{
    std::vector<Bo_ns::IBlockObject*> made;
    for (std::int32_t left = 0; left < 3; ++left) {
        Qvd_ns::ITFTControl* control = View->AddControl(1, {left * 2, 0, left * 2 + 1, 1}, -1);
        ASSERT_NE(control, nullptr);
        made.push_back(
            View->GetControls().AsVector()->GetByIndex(View->GetControls().AsVector()->Size() - 1));
    }
    auto controller = Make();
    controller->UpdateObjectsList();
    const auto order = [&](std::int32_t mode, std::int32_t index) {
        Qxm_ctrls::TQXMEditCtrlDragObject* params = controller->CreateActionParams(
            TEditControllerTFTViewElems::ZOrderAction, {}, true, true);
        (void)params->SetParam<std::int32_t>(u"Mode", mode);
        (void)params->SetParam<std::int32_t>(u"Index", index);
        return controller->PerformAction(TEditControllerTFTViewElems::ZOrderAction, params);
    };
    (void)controller->ClearSelection(true);
    ASSERT_TRUE(controller->SelectIndex(0));
    EXPECT_TRUE(Enabled(*controller, TEditControllerTFTViewElems::ZOrderAction));
    EXPECT_FALSE(order(1, 1)) << "another mode is not handled";
    EXPECT_EQ(View->GetControls().AsVector()->GetByIndex(0), made[0]);
    EXPECT_TRUE(order(0, 1));
    EXPECT_EQ(View->GetControls().AsVector()->GetByIndex(2), made[0]) << "drawn last";
    EXPECT_EQ(View->GetControls().AsVector()->GetByIndex(0), made[1]);
}

TEST_F(TFTViewElemsTest, ViewsOnTheClipboardAreNotPastedAsElements)
{
    auto elements = Make();
    const Bo_ns::TQXMEditCtrlBaseInit init{Platform::Ui::TControlHandle()};
    Qvlogic_ns::TEditControllerTFTViews views(&Owner, &init);
    views.SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
    views.SetContext(
        dynamic_cast<Bo_ns::IBlockObject*>(Device->GetTFTScheme()->GetViews().AsVector()), true,
        nullptr);
    (void)views.ClearSelection(true);
    ASSERT_TRUE(views.SelectIndex(0));
    ASSERT_TRUE(views.PerformAction(Qxm_ctrls::ecaCopy, nullptr));
    TQXMEditControllerAction paste = Qxm_ctrls::ecaPaste;
    EXPECT_TRUE(views.IsActionEnabled(paste, nullptr));
    EXPECT_FALSE(Enabled(*elements, Qxm_ctrls::ecaPaste));
}

}  // namespace Testing
