#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Components/QXMObjectEditor/Qt/Container/EditorContainer.h>
#include <Quorvel/Frames/Device/DeviceWebConfigFrm.h>
#include <Quorvel/Frames/Lists/LumiFrm.h>
#include <Quorvel/TestSupport/DeviceFrameFixture.h>

#include <gtest/gtest.h>

namespace Testing {

using Qxm_ctrls::TQXMControllerMode;

class ListFrameEditorsTest : public DeviceFrameFixture
{
protected:
    /// Enabled, disabled, enabled again, and enabled with its controller asleep: the editors are
    /// active only while the frame is enabled and its controller edits.
    template <class TFrame>
    void CheckEditorsFollowTheController(const Qvd_ns::TQVFrameClass& frameClass)
    {
        auto frame = Make<TFrame>(frameClass);
        frame->show();
        EXPECT_EQ(frame->GetController().GetControllerMode(), TQXMControllerMode::cmEdit);
        EXPECT_EQ(frame->GetEditors().GetMaster(), &frame->GetController());
        EXPECT_TRUE(frame->GetEditors().IsActive());
        frame->DisableFrame();
        EXPECT_FALSE(frame->GetEditors().IsActive());
        // The main window reuses a frame: its editors come back with it.
        frame->EnableFrame();
        EXPECT_TRUE(frame->GetEditors().IsActive());
        frame->DisableFrame();
        frame->GetController().SetEditMode(TQXMControllerMode::cmSleep);
        frame->EnableFrame();
        EXPECT_FALSE(frame->GetEditors().IsActive());
    }
};

TEST_F(ListFrameEditorsTest, TheIlluminationEditorsFollowTheController)
{
    CheckEditorsFollowTheController<Quorvel_ns::TLumiFrm>(Quorvel_ns::FrameClass_TLumiFrm);
    auto frame = Make<Quorvel_ns::TLumiFrm>(Quorvel_ns::FrameClass_TLumiFrm);
    EXPECT_EQ(frame->GetEditors().GetFrameName(), u"GUI_CONSOLE_ILLUMINATION");
    EXPECT_EQ(frame->GetController().GetControllerTypeID(), 0x01120003u);
}

TEST_F(ListFrameEditorsTest, TheWebConfigurationEditorsFollowTheController)
{
    CheckEditorsFollowTheController<Quorvel_ns::TDeviceWebConfigFrm>(
        Quorvel_ns::FrameClass_TDeviceWebConfigFrm);
    auto frame = Make<Quorvel_ns::TDeviceWebConfigFrm>(Quorvel_ns::FrameClass_TDeviceWebConfigFrm);
    EXPECT_EQ(frame->GetController().GetContext(), Device->GetWebConfig());
}

}  // namespace Testing
