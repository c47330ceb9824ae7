// The tag-group list: its actions, the colour each group shows and the colour dialog that
// sets it.

#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Components/QXMObjectEditor/Core/TestSupport/RecordingECContainer.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/EditCtrlBaseInit.h>
#include <QXMData/Undo/ObjectGroup.h>
#include <QXMData/Undo/ObjectTagManager.h>
#include <QXMQVData/Project/QVProject.h>
#include <QXMQVLogic/TestSupport/ControllerFixture.h>
#include <QXMQVLogic/Views/EditControllerObjGroups.h>
#include <Testing/ScriptedColorDialog.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>

namespace Testing {

using Qvlogic_ns::TEditControllerObjGroups;
using namespace Qxm_ctrls;

class EditControllerObjGroupsTest : public TControllerFixture
{
protected:
    Bo_ns::IBOBaseVector& Groups() { return *Project->GetTagManager()->GetGroups(); }
    Bo_ns::IObjectGroup& AddGroup()
    {
        auto* group = dynamic_cast<Bo_ns::IObjectGroup*>(Groups().Insert(Bo_ns::END));
        if (!group)
            throw std::runtime_error("no group");
        return *group;
    }
    std::unique_ptr<TEditControllerObjGroups> MakeGroups()
    {
        auto controller = std::make_unique<TEditControllerObjGroups>(&Owner, &Init);
        controller->SetEditMode(TQXMControllerMode::cmEdit);
        controller->UpdateContext(nullptr);
        return controller;
    }
    /// The row of the group added last; a project starts with groups of its own.
    std::int32_t LastRow() { return static_cast<std::int32_t>(Groups().Size()) - 1; }
    static void SelectOnly(TQXMEditControllerBase& controller, std::int32_t row)
    {
        (void)controller.ClearSelection(true);
        ASSERT_TRUE(controller.SelectIndex(row)) << row;
    }
    static bool Enabled(TQXMEditControllerBase& controller, TQXMEditControllerAction action)
    {
        return controller.IsActionEnabled(action, nullptr);
    }

    TRecordingECContainer Owner{"ECC-Tags"};
    const Bo_ns::TQXMEditCtrlBaseInit Init;
    TScriptedColorDialog Dialog;
};

TEST_F(EditControllerObjGroupsTest, AddIsAlwaysOnRemoveAndColorNeedASelection)
{
    (void)AddGroup();
    const std::uint32_t before = Groups().Size();
    auto groups = MakeGroups();
    (void)groups->ClearSelection(true);
    EXPECT_TRUE(Enabled(*groups, ecaAdd));
    EXPECT_FALSE(Enabled(*groups, ecaDelete));
    EXPECT_FALSE(Enabled(*groups, TEditControllerObjGroups::ColorAction));
    SelectOnly(*groups, LastRow());
    EXPECT_TRUE(Enabled(*groups, ecaDelete));
    EXPECT_TRUE(Enabled(*groups, TEditControllerObjGroups::ColorAction));

    ASSERT_TRUE(groups->PerformAction(ecaAdd, nullptr));
    EXPECT_EQ(Groups().Size(), before + 1);
    SelectOnly(*groups, LastRow());
    ASSERT_TRUE(groups->PerformAction(ecaDelete, nullptr));
    EXPECT_EQ(Groups().Size(), before);
}

TEST_F(EditControllerObjGroupsTest, AGroupShowsItsColourInTheFirstColumnOnly)
{
    Bo_ns::IObjectGroup& group = AddGroup();
    auto groups = MakeGroups();
    Bo_ns::IQXMEditObject* row = groups->GetElementObject(nullptr, LastRow());
    std::int32_t column = 0;
    std::vector<Platform::Ui::TColor> colours;
    EXPECT_EQ(groups->GetElementTagColor(row, column, &colours), Bo_ns::TObjectGroup::DefaultColor);
    EXPECT_EQ(colours, std::vector<Platform::Ui::TColor>{group.GetColor()});
    column = 1;
    EXPECT_EQ(groups->GetElementTagColor(row, column, nullptr), 0u);
    column = 0;
    EXPECT_EQ(groups->GetElementTagColor(nullptr, column, nullptr), 0u);
}

TEST_F(EditControllerObjGroupsTest, AConfirmedColourIsTheGroupsACancelChangesNothing)
{
    Bo_ns::IObjectGroup& group = AddGroup();
    auto groups = MakeGroups();
    (void)groups->ClearSelection(true);
    EXPECT_FALSE(groups->SelectColor()) << "nothing selected";
    EXPECT_TRUE(Dialog.Requests().empty());

    SelectOnly(*groups, LastRow());
    EXPECT_FALSE(groups->SelectColor()) << "cancelled";
    ASSERT_EQ(Dialog.Requests().size(), 1u);
    EXPECT_EQ(Dialog.Requests()[0].Color, Bo_ns::TObjectGroup::DefaultColor);
    EXPECT_EQ(group.GetColor(), Bo_ns::TObjectGroup::DefaultColor);

    Dialog.Answer(0x00336699u);
    EXPECT_TRUE(groups->SelectColor());
    EXPECT_EQ(group.GetColor(), 0x00336699u);
}

}  // namespace Testing
