// The input pool list of the audio system: the limit of Add and Paste without a message, the
// paste rule after a cut, the clipboard's class and the position column.

#include <Components/QXMObjectEditor/Core/Container/EditClipboard.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Components/QXMObjectEditor/Core/TestSupport/RecordingECContainer.h>
#include <Platform/Ui/Action.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/EditCtrlBaseInit.h>
#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVLogic/Audio/Ctrldownmix.h>
#include <QXMQVLogic/Audio/Ctrlinputpool.h>
#include <QXMQVLogic/TestSupport/ControllerFixture.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Testing {

using Qvlogic_ns::TEditControllerInputPool;
using Qxm_ctrls::TQXMEditControllerAction;

// Every controller a test makes works on the one pool list of the fixture's Device, so what a
// controller changes can be read back through Pools() without asking the controller.
class InputPoolTest : public TControllerFixture
{
protected:
    // The controllers are handed only &Owner, so the clipboard has to hang on it before Make()
    // runs.
    InputPoolTest() { Owner.Clipboard = &Clipboard; }
    // The body runs before the members and the base fixture are destroyed, so whatever a test
    // copied is let go while Owner and the base's objects still exist.
    ~InputPoolTest() override { Clipboard.Clear(); }

    Bo_ns::IBOBaseVector* Pools() { return Device->GetAudio()->GetInputPools()->AsVector(); }
    // Returns a controller that is ready to edit: cmEdit is set and the device's pool vector is
    // its context. Pools() is typed as a vector interface, so the dynamic_cast crosses over to the
    // block object that SetContext takes. The empty control handle means that no window is needed.
    std::unique_ptr<TEditControllerInputPool> Make()
    {
        const Bo_ns::TQXMEditCtrlBaseInit init{Platform::Ui::TControlHandle()};
        auto controller = std::make_unique<TEditControllerInputPool>(&Owner, &init);
        controller->SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
        controller->SetContext(dynamic_cast<Bo_ns::IBlockObject*>(Pools()), true, nullptr);
        return controller;
    }
    // Grows the list through ecaAdd itself and never shrinks it; a list already at the count stays
    // as it is. The ASSERT also ends the loop: a refused Add leaves the size unchanged, and the
    // loop would otherwise run forever. It returns from this helper only, not from the calling
    // test.
    void FillTo(TEditControllerInputPool& controller, std::uint32_t count)
    {
        while (Pools()->Size() < count)
            ASSERT_TRUE(controller.PerformAction(Qxm_ctrls::ecaAdd, nullptr));
    }
    static bool Enabled(TEditControllerInputPool& controller, TQXMEditControllerAction action)
    {
        return controller.IsActionEnabled(action, nullptr);
    }
    // Clears first, so that an entry selected earlier does not stay in the selection beside the
    // new one. The return type must be void for ASSERT_TRUE to compile.
    static void SelectOnly(TEditControllerInputPool& controller, std::int32_t index)
    {
        (void)controller.ClearSelection(true);
        ASSERT_TRUE(controller.SelectIndex(index));
    }

    Qxm_ctrls::TQXMEditClipboard Clipboard{nullptr, nullptr};
    // Declared after Clipboard and therefore destroyed before it, so the pointer it holds does not
    // outlive its target.
    TRecordingECContainer Owner{"ECC-Pools"};
};

TEST_F(InputPoolTest, TheListsTextsActionsAndLimit)
{
    auto controller = Make();
    EXPECT_EQ(controller->GetControllerTypeID(), 0x01120030u);
    EXPECT_EQ(controller->GetElementTypeName(), u"Input Pool");
    EXPECT_EQ(controller->GetLimit(), 15u) << "the built-in limit";
    std::vector<std::string> names;
    Platform::Ui::TActionList* actions = controller->GetActionList();
    // A missing action list leaves names empty, and the comparison below then fails instead of the
    // test crashing.
    for (std::int32_t index = 0; actions && index < actions->Count(); ++index) {
        const Platform::Ui::TAction* action = actions->GetAction(index);
        names.push_back(std::to_string(action->GetTag()) + " "
                        + Platform::UStringToUtf8(action->GetName()));
    }
    // The comparison covers the order too: the tags run 1, 7, 5, 3, 4 and are not sorted.
    EXPECT_EQ(names, (std::vector<std::string>{"1 ECA_ADD", "7 ECA_DEL", "5 ECA_CUT", "3 ECA_COPY",
                                               "4 ECA_PASTE"}));
    for (const TQXMEditControllerAction never : {53, 54, 100})
        EXPECT_FALSE(Enabled(*controller, never)) << never;
    for (const TQXMEditControllerAction always : {50, 52})
        EXPECT_TRUE(Enabled(*controller, always)) << always;
}

TEST_F(InputPoolTest, AtTheLimitAddAndPasteAreOffWithoutAMessage)
{
    auto controller = Make();
    const std::uint32_t limit = controller->GetLimit();
    // One below the limit, 14 of 15, both actions must still be on; the single Add of the second
    // FillTo then turns both off.
    FillTo(*controller, limit - 1);
    SelectOnly(*controller, 0);
    // Copied while there is still room, so that Paste has something to offer. With an empty
    // clipboard its being off at the limit would prove nothing.
    ASSERT_TRUE(controller->PerformAction(Qxm_ctrls::ecaCopy, nullptr));
    EXPECT_TRUE(Enabled(*controller, Qxm_ctrls::ecaAdd));
    EXPECT_TRUE(Enabled(*controller, Qxm_ctrls::ecaPaste));
    FillTo(*controller, limit);
    EXPECT_FALSE(Enabled(*controller, Qxm_ctrls::ecaAdd));
    EXPECT_FALSE(Enabled(*controller, Qxm_ctrls::ecaPaste));
    // Performing the action has to refuse as well, not only the enabled state: it returns false,
    // the size stays 15 and the presenter gets no request.
    EXPECT_FALSE(controller->PerformAction(Qxm_ctrls::ecaAdd, nullptr));
    EXPECT_EQ(Pools()->Size(), limit);
    EXPECT_TRUE(Presenter.Requests().empty());
}

TEST_F(InputPoolTest, ACutIsNotPastedBackACopyIs)
{
    auto controller = Make();
    // Two pools, so that one is left to be copied after the other is cut.
    FillTo(*controller, 2);
    (void)controller->ClearSelection(true);
    for (const TQXMEditControllerAction action :
         {Qxm_ctrls::ecaDelete, Qxm_ctrls::ecaCut, Qxm_ctrls::ecaCopy})
        EXPECT_FALSE(Enabled(*controller, action)) << "nothing selected";
    SelectOnly(*controller, 0);
    ASSERT_TRUE(controller->PerformAction(Qxm_ctrls::ecaCut, nullptr));
    EXPECT_FALSE(Enabled(*controller, Qxm_ctrls::ecaPaste));
    SelectOnly(*controller, 0);
    ASSERT_TRUE(controller->PerformAction(Qxm_ctrls::ecaCopy, nullptr));
    EXPECT_TRUE(Enabled(*controller, Qxm_ctrls::ecaPaste));
    ASSERT_TRUE(controller->PerformAction(Qxm_ctrls::ecaPaste, nullptr));
}

TEST_F(InputPoolTest, OtherObjectsOnTheClipboardAreNotPasted)
{
    auto pools = Make();
    // Shares Owner with the pool controller and therefore its clipboard, so the copy made here is
    // what the pool list's Paste looks at.
    Qvlogic_ns::TEditControllerDownmix downmixes(&Owner, nullptr);
    downmixes.SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
    downmixes.SetContext(
        dynamic_cast<Bo_ns::IBlockObject*>(Device->GetAudio()->GetDownmixes()->AsVector()), true,
        nullptr);
    ASSERT_TRUE(downmixes.PerformAction(Qxm_ctrls::ecaAdd, nullptr));
    (void)downmixes.ClearSelection(true);
    ASSERT_TRUE(downmixes.SelectIndex(0));
    ASSERT_TRUE(downmixes.PerformAction(Qxm_ctrls::ecaCopy, nullptr));
    EXPECT_FALSE(Enabled(*pools, Qxm_ctrls::ecaPaste));
}

TEST_F(InputPoolTest, TheFirstColumnCountsTheRowsNotTheIds)
{
    auto controller = Make();
    FillTo(*controller, 3);
    // The ids become 10, 17 and 24, which match no row number, so a column that showed ids could
    // not pass for one that counts rows.
    for (std::uint32_t index = 0; index < 3; ++index)
        (void)Pools()->GetByIndex(index)->SetID(10 + index * 7, 0);
    // The ids were changed on the pools directly, past the controller, so its list is refreshed
    // before the texts are read.
    controller->UpdateObjectsList();
    const char16_t* const positions[] = {u"1", u"2", u"3"};
    for (std::int32_t row = 0; row < 3; ++row) {
        Bo_ns::IQXMEditObject* pool = controller->GetElementObject(nullptr, row);
        // GetElementText needs a variable for the image; its value is not checked here.
        std::int32_t image = 0;
        EXPECT_EQ(controller->GetElementText(pool, 0, image), positions[row]);
        EXPECT_EQ(controller->GetElementText(pool, 1, image), pool->GetLabel());
    }
}

}  // namespace Testing
