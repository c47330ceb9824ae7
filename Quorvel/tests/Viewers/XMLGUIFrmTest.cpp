/*
 * Tests an editor frame that works on one data object at a time. SetObject makes the object the
 * context of the frame's controller and its single element, while the editor container sits in a
 * panel of the frame and follows the controller's mode. The fixture makes the frame on a host
 * widget and inserts a logic delay as the object to edit. The mode is set before InitFrame is
 * called, since that call decides whether the editors become active.
 */
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Components/QXMObjectEditor/Qt/Container/EditorContainer.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Logic/Logic.h>
#include <QXMQVData/Logic/LogicDelay.h>
#include <QXMQVLogic/TestSupport/ControllerFixture.h>
#include <QXMQVLogic/Views/EditControllerPropMan.h>
#include <Quorvel/Viewers/XMLGUIFrm.h>

#include <gtest/gtest.h>

#include <QFrame>

#include <memory>
#include <stdexcept>

namespace Testing {

using Qxm_ctrls::TQXMControllerMode;

class XMLGUIFrmTest : public TControllerFixture
{
protected:
    XMLGUIFrmTest()
    {
        Host.resize(300, 200);
        Frame.reset(Quorvel_ns::CreateFrameOf<Quorvel_ns::TXMLGUIFrm>(&Host));
        GUI = dynamic_cast<Quorvel_ns::TXMLGUIFrm*>(Frame.get());
        auto* logic = dynamic_cast<Qvd_ns::TLogic*>(Device->GetLogic());
        // A constructor cannot use the fatal assertions, so it throws, which fails the test before
        // its body runs.
        if (!logic)
            throw std::runtime_error("no logic container");
        Delay = dynamic_cast<Qvd_ns::TLogicDelay*>(logic->GetLogicDelays()->Insert(Bo_ns::END));
    }
    // The frame is released before Host is destroyed. A Qt parent deletes the children it still
    // has, which would clash with the unique_ptr's ownership.
    ~XMLGUIFrmTest() override { Frame.reset(); }

    std::int32_t Elements() { return GUI->GetController()->GetElementCount(nullptr, false, true); }

    QWidget Host;
    std::unique_ptr<Quorvel_ns::TBaseFrame> Frame;
    Quorvel_ns::TXMLGUIFrm* GUI = nullptr;
    Qvd_ns::TLogicDelay* Delay = nullptr;
};

TEST_F(XMLGUIFrmTest, TheControllerEditsAndReportsItsFocusAndTheEditorsFillThePanel)
{
    EXPECT_EQ(GUI->GetController()->GetControllerMode(), TQXMControllerMode::cmEdit);
    EXPECT_TRUE(GUI->GetController()->GetNotifyAppOnFocus());
    EXPECT_EQ(GUI->GetController()->GetControllerTypeID(), 0x01120003u);
    ASSERT_NE(GUI->GetEditorContainer(), nullptr);
    QWidget* host = GUI->GetEditorContainer()->GetHostControl();
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->parentWidget(), GUI->Panel6);
}

TEST_F(XMLGUIFrmTest, TheObjectIsTheOneElementAndNoneEmptiesTheEditors)
{
    ASSERT_NE(Delay, nullptr);
    GUI->SetObject(Delay, true);
    EXPECT_EQ(GUI->GetController()->GetContext(), Delay);
    EXPECT_EQ(Elements(), 1);

    // Null is a valid object: it clears the context and the element list and leaves the container
    // without a current frame.
    GUI->SetObject(nullptr, true);
    EXPECT_EQ(GUI->GetController()->GetContext(), nullptr);
    EXPECT_EQ(Elements(), 0);
    EXPECT_EQ(GUI->GetEditorContainer()->GetCurrentFrame(), nullptr);
}

TEST_F(XMLGUIFrmTest, TheEditorsAreActiveOnlyWhileTheControllerEdits)
{
    GUI->SetObject(Delay, true);
    GUI->GetController()->SetEditMode(TQXMControllerMode::cmOff);
    GUI->InitFrame();
    EXPECT_FALSE(GUI->GetEditorContainer()->IsActive());

    GUI->GetController()->SetEditMode(TQXMControllerMode::cmEdit);
    GUI->InitFrame();
    EXPECT_TRUE(GUI->GetEditorContainer()->IsActive());
    // The controller is still in cmEdit here, so leaving the frame is enough by itself to
    // deactivate the editors.
    GUI->ExitFrame();
    EXPECT_FALSE(GUI->GetEditorContainer()->IsActive());
}

TEST_F(XMLGUIFrmTest, TheDefinitionNameIsKeptInCapitals)
{
    GUI->SetGUIDefinition(u"gui_frame_unitoptions");
    EXPECT_EQ(Platform::UStringToUtf8(GUI->GetEditorContainer()->GetFrameName()),
              "GUI_FRAME_UNITOPTIONS");
}

}  // namespace Testing
