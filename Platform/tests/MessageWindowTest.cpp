#include <Platform/Loop/MessageWindow.h>

#include <Platform/Base/LastError.h>

#include <gtest/gtest.h>

#include <thread>

using namespace Platform;

TEST(MessageWindowTest, SendRunsTheProcedureAndAnswersItsResult)
{
    UINT seen = 0;
    const TMessageWindow window([&](TMessage& message) {
        seen = message.Msg;
        message.Result = static_cast<LRESULT>(message.WParam + static_cast<WPARAM>(message.LParam));
    });
    ASSERT_NE(window.Handle(), 0u);
    EXPECT_TRUE(IsWindow(window.Handle()));
    EXPECT_EQ(SendMessage(window.Handle(), WM_USER + 9, 40, 2), 42);
    EXPECT_EQ(seen, WM_USER + 9);
}

TEST(MessageWindowTest, HandlesAscendAndAreNeverReused)
{
    const HWND first = AllocateHWnd([](TMessage& message) { DefWindowProc(message); });
    DeallocateHWnd(first);
    const HWND second = AllocateHWnd([](TMessage& message) { DefWindowProc(message); });
    EXPECT_GT(second, first);
    EXPECT_FALSE(IsWindow(first));
    DeallocateHWnd(second);
}

TEST(MessageWindowTest, WindowThatIsGoneAnswersZero)
{
    const HWND window = AllocateHWnd([](TMessage& message) { message.Result = 7; });
    DeallocateHWnd(window);
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(SendMessage(window, WM_USER, 0, 0), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
    EXPECT_FALSE(IsWindow(0));
}

TEST(MessageWindowTest, ProcedureMayDestroyItsOwnWindow)
{
    HWND window = 0;
    window = AllocateHWnd([&](TMessage& message) {
        DeallocateHWnd(window);
        message.Result = 5;
    });
    EXPECT_EQ(SendMessage(window, WM_USER, 0, 0), 5);
    EXPECT_FALSE(IsWindow(window));
}

TEST(MessageWindowTest, OtherThreadsCannotCreateOrSendYet)
{
    const TMessageWindow window([](TMessage& message) { message.Result = 1; });
    HWND created = 1;
    LRESULT answer = 1;
    std::uint32_t error = 0;
    std::thread([&] {
        created = AllocateHWnd([](TMessage& message) { DefWindowProc(message); });
        answer = SendMessage(window.Handle(), WM_USER, 0, 0);
        error = GetLastError();
    }).join();
    EXPECT_EQ(created, 0u);
    EXPECT_EQ(answer, 0);
    EXPECT_EQ(error, ERROR_NOT_SUPPORTED);
}

TEST(MessageWindowTest, WindowTextComesFromGetText)
{
    const TMessageWindow window([](TMessage& message) {
        if (message.Msg != WM_GETTEXT) {
            DefWindowProc(message);
            return;
        }
        auto* buffer = reinterpret_cast<char16_t*>(message.LParam);
        buffer[0] = u'o';
        buffer[1] = u'k';
        buffer[2] = u'\0';
        message.Result = 2;
    });
    char16_t text[8];
    EXPECT_EQ(GetWindowTextW(window.Handle(), text, 8), 2);
    EXPECT_EQ(UString(text), u"ok");
    EXPECT_EQ(GetWindowTextW(window.Handle(), nullptr, 8), 0);
}
