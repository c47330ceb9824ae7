/*
 * Sends window messages to the running application and checks three things: its direct answer, the
 * call into the GUI client's callbacks and what it forwards to a registered window. Project
 * changes are nested, with code 1 opening a level and code 3 closing it, and the open level also
 * affects how object changes are treated. Other tests cover running drag actions, the registration
 * of windows for message IDs and the codes that come from the project manager.
 */
#include "QV5AppFixture.h"

#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ECMessages.h>
#include <QXMQVData/Manager/QV5AppMessages.h>
#include <QXMQVData/Manager/QVProjectManagerIntf.h>
#include <QXMQVLogic/Base/EditControllerQVBOBase.h>
#include <Quorvel/App/QV5AppData.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

using Qvd_ns::QXM_WM_QV5APP_PROJECT_CHANGE_CTRL;
using Testing::TQV5AppFixture;

class QV5AppMessagesTest : public TQV5AppFixture
{
protected:
    QV5AppMessagesTest()
    {
        // Records each code and answers 50, so a test can tell what got through to the callback
        // from what the application answered by itself.
        App->GetGUIClient().OnProjectChangeControl = [this](std::int32_t code) {
            Codes.push_back(code);
            return Platform::LRESULT{50};
        };
    }

    std::vector<std::int32_t> Codes;
};

TEST_F(QV5AppMessagesTest, ANestedProjectChangeTellsTheMainWindowOnlyAtItsOuterEdges)
{
    ASSERT_TRUE(Listen(QXM_WM_QV5APP_PROJECT_CHANGE_CTRL));
    // The nesting goes 1, 2, 1, 0. Only the first 1 and the last 3 touch the outer level and are
    // passed on.
    const std::int32_t codes[] = {1, 1, 3, 3};
    std::vector<Platform::LRESULT> answers;
    for (const std::int32_t code : codes)
        answers.push_back(Send(QXM_WM_QV5APP_PROJECT_CHANGE_CTRL, code, 0));
    // The inner codes get the same 50, though neither the callback nor the window saw them.
    EXPECT_EQ(answers, (std::vector<Platform::LRESULT>{50, 50, 50, 50}));
    EXPECT_EQ(Codes, (std::vector<std::int32_t>{1, 3}));
    EXPECT_EQ(Heard(QXM_WM_QV5APP_PROJECT_CHANGE_CTRL), (std::vector<Platform::WPARAM>{1, 3}));
    EXPECT_EQ(App->GetAppData()->ProjectChangeNesting, 0);
}

TEST_F(QV5AppMessagesTest, TheReadNoticesAreAnsweredAtOnceAndNeverForwarded)
{
    ASSERT_TRUE(Listen(QXM_WM_QV5APP_PROJECT_CHANGE_CTRL));
    for (const std::int32_t code : {5, 6}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(Send(QXM_WM_QV5APP_PROJECT_CHANGE_CTRL, code, 0), 50);
    }
    // With no code recorded, the two answers of 50 came from the application and not from the
    // callback.
    EXPECT_TRUE(Codes.empty());
    EXPECT_TRUE(Heard(QXM_WM_QV5APP_PROJECT_CHANGE_CTRL).empty());
}

TEST_F(QV5AppMessagesTest, AnUnansweredChangeBecomesDoneWhenAWindowAnswered)
{
    // Without the callback and before any window listens, the answer is 101. Once a window listens
    // and returns 1, the same code gives 50.
    App->GetGUIClient().OnProjectChangeControl = nullptr;
    EXPECT_EQ(Send(QXM_WM_QV5APP_PROJECT_CHANGE_CTRL, 7, 0), 101) << "nobody handled it";
    ASSERT_TRUE(Listen(QXM_WM_QV5APP_PROJECT_CHANGE_CTRL));
    Answer = 1;
    EXPECT_EQ(Send(QXM_WM_QV5APP_PROJECT_CHANGE_CTRL, 7, 0), 50);
}

TEST_F(QV5AppMessagesTest, AnObjectChangeDuringAProjectChangeIsSwallowed)
{
    ASSERT_TRUE(Listen(Qxmutil_ns::QXM_WM_QV5APP_OBJECT_CHANGED, true));
    Answer = 0;
    // Outside a project change the message reaches the window, and its answer 0 comes back
    // unchanged.
    EXPECT_EQ(Send(Qxmutil_ns::QXM_WM_QV5APP_OBJECT_CHANGED, 0, 0), 0);
    EXPECT_EQ(Heard(Qxmutil_ns::QXM_WM_QV5APP_OBJECT_CHANGED).size(), 1u);
    (void)Send(QXM_WM_QV5APP_PROJECT_CHANGE_CTRL, 1, 0);
    // While the level is open the application answers 1 by itself, and the window's count stays at
    // 1. The closing code 3 at the end balances the nesting again.
    EXPECT_EQ(Send(Qxmutil_ns::QXM_WM_QV5APP_OBJECT_CHANGED, 0, 0), 1);
    EXPECT_EQ(Heard(Qxmutil_ns::QXM_WM_QV5APP_OBJECT_CHANGED).size(), 1u);
    (void)Send(QXM_WM_QV5APP_PROJECT_CHANGE_CTRL, 3, 0);
}

TEST_F(QV5AppMessagesTest, ADragSourceCountsItsRunningActions)
{
    Qvlogic_ns::TEditControllerQVBOBase* source = App->GetRootController();
    // Both drag objects come from the same source, so the test can tell the count per source from
    // the number of objects.
    Qxm_ctrls::TQXMEditCtrlDragObject* first = source->CreateActionParams(7, {}, false, false);
    Qxm_ctrls::TQXMEditCtrlDragObject* second = source->CreateActionParams(4, {}, false, false);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    first->SetInAction(true);
    second->SetInAction(true);
    const Quorvel_ns::TQV5AppData* data = App->GetAppData();
    EXPECT_EQ(data->DragSources.at(source), 2);
    EXPECT_EQ(data->DragObjects.size(), 2u);
    // The answer is the address of the application's own data, not a copy, so it compares equal to
    // the pointer.
    EXPECT_EQ(Send(Qvd_ns::QXM_WM_APP_GET_APP_DATA, 0, 0),
              reinterpret_cast<Platform::LRESULT>(data));
    const auto sourceParam = reinterpret_cast<Platform::WPARAM>(source);
    EXPECT_EQ(Send(Qvd_ns::QXM_WM_APP_IS_DRAG_SOURCE, sourceParam, 0), 1);
    first->SetInAction(false);
    // Ending one action lowers the count from 2 to 1, so the controller is still a drag source; it
    // stops being one when the second ends.
    EXPECT_EQ(Send(Qvd_ns::QXM_WM_APP_IS_DRAG_SOURCE, sourceParam, 0), 1);
    second->SetInAction(false);
    EXPECT_EQ(Send(Qvd_ns::QXM_WM_APP_IS_DRAG_SOURCE, sourceParam, 0), 0);
    EXPECT_TRUE(data->DragObjects.empty());
}

TEST_F(QV5AppMessagesTest, OnlyOpenIdsTakeWindowsUnlessForced)
{
    const std::uint32_t closed = Platform::WM_USER + 120;
    // An ID that is not open is refused, and the force flag overrides that. The last check shows
    // an open ID accepted without force.
    EXPECT_FALSE(Listen(closed));
    EXPECT_TRUE(Listen(closed, true));
    EXPECT_TRUE(Listen(Qvd_ns::QXM_WM_QV5APP_FITTING_CHANGED));
}

TEST_F(QV5AppMessagesTest, TheProjectManagersStatesBecomeChangeCodes)
{
    // A new project closes the old one and activates the new one: begins and ends, balanced.
    ASSERT_NE(App->GetProjManager(), nullptr);
    // The start's own new project had no main window to answer it.
    Log.Clear();
    ASSERT_TRUE(App->GetProjManager()->NewProject(0));
    ASSERT_FALSE(Codes.empty());
    // The number of codes in between is left open; what matters is that the sequence starts with a
    // begin, ends with an end and brings the nesting back to 0.
    EXPECT_EQ(Codes.front(), 1);
    EXPECT_EQ(Codes.back(), 3);
    EXPECT_EQ(App->GetAppData()->ProjectChangeNesting, 0);
    // The log was cleared just before the new project, so a line found here would come from this
    // change.
    EXPECT_TRUE(Log.LinesWith(u"QXM_WM_QV5APP_PROJECT_CHANGE_CTRL code(").empty());
}

TEST_F(QV5AppMessagesTest, ThePickersReachTheirCallbacksWithTheirShowFlag)
{
    std::vector<bool> shows;
    App->GetGUIClient().OnLogicSourcesPicker = [&](Platform::WPARAM, Platform::LPARAM, bool show) {
        shows.push_back(show);
    };
    (void)Send(Qvd_ns::QXM_WM_QV5APP_LOGIC_SOURCES_SELECT, 0, 0);
    (void)Send(Qvd_ns::QXM_WM_QV5APP_LOGIC_SOURCES_SHOW, 0, 0);
    // Both messages arrive at the same callback, and the flag alone separates them: false for
    // select, true for show.
    EXPECT_EQ(shows, (std::vector<bool>{false, true}));
}

}  // namespace
