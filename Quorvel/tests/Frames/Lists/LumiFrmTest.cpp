/*
 * Checks that three list frames, for illumination, global pots and web configuration, tie their
 * editors to their controller. One template helper takes a frame through enabled, disabled and
 * sleeping states, and the tests then look at what is special to a frame, such as its frame name,
 * controller type or context. Further tests fill the global pot and web display lists and compare
 * rows, columns and sizes. Frames come from the fixture's Make, and the project and device behind
 * them are the fixture's too.
 */
#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Components/QXMObjectEditor/Qt/Container/EditorContainer.h>
#include <Components/QXMObjectEditor/Qt/TestSupport/TestVisualizerFactory.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Devices/WebConfig.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Project/QVProject.h>
#include <QXMQVData/ProjectData/GlobalData.h>
#include <Quorvel/Frames/Device/DeviceWebConfigFrm.h>
#include <Quorvel/Frames/Lists/GlobalPotFrm.h>
#include <Quorvel/Frames/Lists/LumiFrm.h>
#include <Quorvel/TestSupport/DeviceFrameFixture.h>
#include <Testing/Qt/GoldenImage.h>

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
        // No EnableFrame has been called at this point: making and showing the frame must be
        // enough to put the controller in edit mode and the editors in use.
        EXPECT_EQ(frame->GetController().GetControllerMode(), TQXMControllerMode::cmEdit);
        EXPECT_EQ(frame->GetEditors().GetMaster(), &frame->GetController());
        EXPECT_TRUE(frame->GetEditors().IsActive());
        frame->DisableFrame();
        EXPECT_FALSE(frame->GetEditors().IsActive());
        // The main window reuses a frame: its editors come back with it.
        frame->EnableFrame();
        EXPECT_TRUE(frame->GetEditors().IsActive());
        frame->DisableFrame();
        // The mode changes while the frame is disabled, so the last check would fail if
        // EnableFrame just restored the editors' earlier state without looking at the controller.
        frame->GetController().SetEditMode(TQXMControllerMode::cmSleep);
        frame->EnableFrame();
        EXPECT_FALSE(frame->GetEditors().IsActive());
    }
};

TEST_F(ListFrameEditorsTest, TheIlluminationEditorsFollowTheController)
{
    CheckEditorsFollowTheController<Quorvel_ns::TLumiFrm>(Quorvel_ns::FrameClass_TLumiFrm);
    // The helper's frame ended with the helper, and its controller was left asleep, so the checks
    // below use a fresh frame.
    auto frame = Make<Quorvel_ns::TLumiFrm>(Quorvel_ns::FrameClass_TLumiFrm);
    EXPECT_EQ(frame->GetEditors().GetFrameName(), u"GUI_CONSOLE_ILLUMINATION");
    EXPECT_EQ(frame->GetController().GetControllerTypeID(), 0x01120003u);
    EXPECT_TRUE(frame->GetController().GetNotifyAppOnFocus());
}

TEST_F(ListFrameEditorsTest, TheGlobalPotEditorsFollowTheController)
{
    CheckEditorsFollowTheController<Quorvel_ns::TGlobalPotFrm>(
        Quorvel_ns::FrameClass_TGlobalPotFrm);
    auto frame = Make<Quorvel_ns::TGlobalPotFrm>(Quorvel_ns::FrameClass_TGlobalPotFrm);
    EXPECT_EQ(frame->GetEditors().GetFrameName(), u"GUI_GLOBALPOT_OPTIONS");
    EXPECT_EQ(frame->GetController().GetControllerTypeID(), 0x0112003Bu);
    EXPECT_TRUE(frame->GetController().GetNotifyAppOnFocus());
    // Disabling lets go of the editors the container built.
    frame->DisableFrame();
    EXPECT_FALSE(frame->GetEditors().IsActive());
}

TEST_F(ListFrameEditorsTest, TheGlobalPotListShowsEveryRowOfTheTable)
{
    // Declared before the frame because locals are destroyed in reverse order: the scope is still
    // in force when the frame and its editors go.
    TTestVisualizerFactoryScope visualizers;
    auto frame = Make<Quorvel_ns::TGlobalPotFrm>(Quorvel_ns::FrameClass_TGlobalPotFrm);
    frame->show();
    Qvlogic_ns::TEditControllerGlobalPot& pots = frame->GetController();
    // The cast brings both pointers to the same interface before they are compared; a context of
    // another kind gives null and does not match the project's data.
    EXPECT_EQ(dynamic_cast<Qvd_ns::IGlobalData*>(pots.GetContext()), Project->GetGlobalData());
    EXPECT_EQ(pots.GetElementCount(nullptr, false, true),
              static_cast<std::int32_t>(Qvlogic_ns::TEditControllerGlobalPot::DefaultPotCount));
    EXPECT_EQ(frame->GlobalPotList->ColumnCount(), 3);
    EXPECT_EQ(frame->GlobalPotList->ColumnWidth(0), 50);
    EXPECT_EQ(frame->PotEditPanel->height(), 105);
}

TEST_F(ListFrameEditorsTest, TheGlobalPotFrameLooksAsDesigned)
{
    TTestVisualizerFactoryScope visualizers;
    auto frame = Make<Quorvel_ns::TGlobalPotFrm>(Quorvel_ns::FrameClass_TGlobalPotFrm);
    // The size is fixed before the comparison because the picture depends on it: another size
    // would need a new golden image.
    frame->resize(560, 300);
    ExpectMatchesGolden(*frame, "global_pot_frm");
}

TEST_F(ListFrameEditorsTest, TheWebConfigurationEditorsFollowTheController)
{
    CheckEditorsFollowTheController<Quorvel_ns::TDeviceWebConfigFrm>(
        Quorvel_ns::FrameClass_TDeviceWebConfigFrm);
    auto frame = Make<Quorvel_ns::TDeviceWebConfigFrm>(Quorvel_ns::FrameClass_TDeviceWebConfigFrm);
    EXPECT_EQ(frame->GetController().GetContext(), Device->GetWebConfig());
}

TEST_F(ListFrameEditorsTest, TheWebConfigurationListsTheDevicesWebEnabledDisplays)
{
    TTestVisualizerFactoryScope visualizers;
    auto frame = Make<Quorvel_ns::TDeviceWebConfigFrm>(Quorvel_ns::FrameClass_TDeviceWebConfigFrm);
    frame->show();
    Qvlogic_ns::TEditControllerTFTDisplayList& displays = frame->GetDisplays();
    EXPECT_EQ(displays.GetControllerMode(), TQXMControllerMode::cmEdit);
    // The frame's two controllers work on different objects: the main one on the device's web
    // configuration, this one on the device itself.
    EXPECT_EQ(displays.GetContext(), Device->AsQVO()->AsBO());
    // The fixture's display is web-enabled, its host is not.
    EXPECT_EQ(displays.GetElementCount(nullptr, false, true), 1);
    EXPECT_EQ(frame->VSTDisplays->RootNodeCount(), 1u);
    EXPECT_EQ(frame->VSTDisplays->ColumnCount(), 5);
    EXPECT_EQ(frame->GetDisplayEditors().GetMaster(), &displays);
    EXPECT_TRUE(frame->GetDisplayEditors().IsActive());
    EXPECT_EQ(displays.GetSelectedCount(), 0u) << "showing the list adds no web settings";
    // Index 0 is the only row of this list. The selected count was 0 just before, so the unit
    // configuration counted below comes from this selection.
    ASSERT_TRUE(displays.SelectIndex(0));
    auto* web = dynamic_cast<Qvd_ns::IWebConfig*>(Device->GetWebConfig());
    // An assertion that stops the test, since the next line would otherwise dereference a null
    // pointer.
    ASSERT_NE(web, nullptr);
    EXPECT_EQ(web->GetWebUnitConfigs().Size(), 1u);
}

}  // namespace Testing
