// The locations: the label of the selected one and the units moved between the two lists.

#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMQVControls/Visualizers/VisualizerFactory.h>
#include <QXMQVLogic/ProjectData/EditControllerLocation.h>
#include <QXMQVLogic/ProjectData/EditControllerUnitsLocated.h>
#include <QXMQVLogic/ProjectData/EditControllerUnitsUnlocated.h>
#include <QXMQVLogic/TestSupport/ControllerFixture.h>
#include <Quorvel/Frames/Device/LocationFrm.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QToolButton>

#include <memory>

namespace Testing {

using Quorvel_ns::TLocationFrm;

class LocationFrmTest : public TControllerFixture
{
protected:
    void SetUp() override
    {
        TControllerFixture::SetUp();
        Qxm_ctrls::InstallVisualizerFactory();
        Frame.reset(
            dynamic_cast<TLocationFrm*>(Quorvel_ns::FrameClass_TLocationFrm.Create(nullptr)));
        Frame->resize(700, 400);
        Frame->show();
        QApplication::processEvents();
        Frame->EnableFrame();
    }
    void TearDown() override
    {
        Frame.reset();
        Qxm_ctrls::UninstallVisualizerFactory();
        TControllerFixture::TearDown();
    }
    /// A new location, selected.
    void AddLocation()
    {
        ASSERT_TRUE(Frame->GetLocations().PerformAction(Qxm_ctrls::ecaAdd, nullptr));
        const std::int32_t count = Frame->GetLocations().GetElementCount(nullptr, false, true);
        ASSERT_GT(count, 0);
        (void)Frame->GetLocations().ClearSelection(false);
        ASSERT_TRUE(Frame->GetLocations().SelectIndex(count - 1));
    }

    std::unique_ptr<TLocationFrm> Frame;
};

TEST_F(LocationFrmTest, WithoutALocationTheLabelIsDisabledAndEmpty)
{
    EXPECT_FALSE(Frame->GroupBoxLNDetail->isEnabled());
    EXPECT_TRUE(Frame->LocationLabel->text().isEmpty());
    EXPECT_EQ(Frame->GetCaption(), Frame->GetLocations().GetCaption());
}

TEST_F(LocationFrmTest, ASelectedLocationEnablesItsLabelAndNoneDisablesIt)
{
    AddLocation();
    EXPECT_TRUE(Frame->GroupBoxLNDetail->isEnabled());
    // The new location's label is shown: "(LOC 1)" until it is named.
    EXPECT_EQ(Frame->LocationLabel->text(), QStringLiteral("(LOC 1)"));
    (void)Frame->GetLocations().ClearSelection(true);
    EXPECT_FALSE(Frame->GroupBoxLNDetail->isEnabled());
    EXPECT_TRUE(Frame->LocationLabel->text().isEmpty());
}

}  // namespace Testing
