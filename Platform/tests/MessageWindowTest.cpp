/*
 * Exercises message windows, which are handles bound to a procedure that runs on the main thread.
 * A send waits for the procedure and returns its result, and from another thread it completes only
 * while the main thread serves its queue. A post just queues the message, which runs later, in
 * order, when the main thread pumps. Handles of destroyed windows stay invalid, so sends and posts
 * to them fail with an error code instead of reaching a newer window.
 */
#include <Platform/Base/LastError.h>
#include <Platform/Loop/EventLoop.h>
#include <Platform/Loop/MessageWindow.h>
#include <Platform/Threads/ThreadRegistry.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using namespace Platform;

TEST(MessageWindowTest, SendRunsTheProcedureAndAnswersItsResult)
{
    UINT seen = 0;
    const TMessageWindow window([&](TMessage& message) {
        seen = message.Msg;
        // The result travels back in the message itself: 40 + 2 makes the 42 that the send
        // answers.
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
    // A later window gets a larger handle even though the first was already freed, so a stale
    // handle can never address it.
    EXPECT_GT(second, first);
    EXPECT_FALSE(IsWindow(first));
    DeallocateHWnd(second);
}

TEST(MessageWindowTest, WindowThatIsGoneAnswersZero)
{
    const HWND window = AllocateHWnd([](TMessage& message) { message.Result = 7; });
    DeallocateHWnd(window);
    // Clears the thread's error first, so that the code checked below must come from the send.
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(SendMessage(window, WM_USER, 0, 0), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
    EXPECT_FALSE(IsWindow(0));
}

TEST(MessageWindowTest, ProcedureMayDestroyItsOwnWindow)
{
    HWND window = 0;
    // The procedure refers to the variable that receives its own handle, which is set by the time
    // the first message is sent. It writes the result after destroying its window, so the running
    // procedure and its message must outlast the window's entry.
    window = AllocateHWnd([&](TMessage& message) {
        DeallocateHWnd(window);
        message.Result = 5;
    });
    EXPECT_EQ(SendMessage(window, WM_USER, 0, 0), 5);
    EXPECT_FALSE(IsWindow(window));
}

TEST(MessageWindowTest, OtherThreadsSendThroughTheMainThread)
{
    std::uint32_t ranOn = 0;
    const TMessageWindow window([&](TMessage& message) {
        ranOn = GetCurrentThreadId();
        message.Result = 42;
    });
    const HWND gone = AllocateHWnd([](TMessage& message) { DefWindowProc(message); });
    DeallocateHWnd(gone);
    // Starts at 1, as does toGone, so that the zeros expected later must have come from the calls.
    // A worker may not create a window and gets 0.
    HWND created = 1;
    LRESULT answer = 0;
    LRESULT toGone = 1;
    std::uint32_t error = 0;
    std::atomic<bool> finished{false};
    std::thread worker([&] {
        created = AllocateHWnd([](TMessage& message) { DefWindowProc(message); });
        answer = SendMessage(window.Handle(), WM_USER, 0, 0);
        toGone = SendMessage(gone, WM_USER, 0, 0);
        error = GetLastError();
        finished = true;
    });
    // The worker's calls run only while the main thread looks at its queue.
    while (!finished)
        MainThread::CheckSynchronize(1000);
    worker.join();
    EXPECT_EQ(created, 0u);
    EXPECT_EQ(answer, 42);
    EXPECT_EQ(ranOn, GetCurrentThreadId());
    EXPECT_EQ(toGone, 0);
    EXPECT_EQ(error, ERROR_INVALID_WINDOW_HANDLE);
}

TEST(MessageWindowTest, AWorkerSendingToAGoneWindowDoesNotWaitForTheMainThread)
{
    const HWND gone = AllocateHWnd([](TMessage& message) { DefWindowProc(message); });
    DeallocateHWnd(gone);
    LRESULT answers[2] = {1, 1};
    std::uint32_t errors[2] = {0, 0};
    std::atomic<bool> finished{false};
    std::thread worker([&] {
        const HWND targets[2] = {0, gone};
        for (int i = 0; i < 2; ++i) {
            // Reset for each target, or the second check could pass on the error left by the
            // first.
            SetLastError(ERROR_SUCCESS);
            answers[i] = SendMessage(targets[i], WM_USER, 0, 0);
            errors[i] = GetLastError();
        }
        finished = true;
    });
    // The answer needs nothing of the main thread, which may be busy or waiting for the worker.
    bool neededMainThread = false;
    while (!finished)
        neededMainThread = MainThread::CheckSynchronize(50) || neededMainThread;
    worker.join();
    EXPECT_FALSE(neededMainThread);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(answers[i], 0);
        EXPECT_EQ(errors[i], ERROR_INVALID_WINDOW_HANDLE);
    }
}

TEST(MessageWindowTest, PostedMessagesArriveInOrderWhenTheMainThreadPumps)
{
    std::vector<UINT> seen;
    const TMessageWindow window([&](TMessage& message) { seen.push_back(message.Msg); });
    EXPECT_TRUE(PostMessage(window.Handle(), WM_USER + 1, 0, 0));
    // Posting does not wait for the main thread, so joining at once is fine here. The join also
    // fixes the order, as the second message is queued after the first.
    std::thread([&] { PostMessage(window.Handle(), WM_USER + 2, 0, 0); }).join();
    EXPECT_TRUE(seen.empty());
    ProcessMessages();
    EXPECT_EQ(seen, (std::vector<UINT>{WM_USER + 1, WM_USER + 2}));

    const HWND gone = AllocateHWnd([](TMessage& message) { DefWindowProc(message); });
    DeallocateHWnd(gone);
    EXPECT_FALSE(PostMessage(gone, WM_USER, 0, 0));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
}

// The queue holds 10000 messages and the next post is refused, not silently dropped. Delivering
// them makes room again.
TEST(MessageWindowTest, AFullQueueRefusesTheNextMessage)
{
    std::size_t delivered = 0;
    const TMessageWindow window([&](TMessage&) { ++delivered; });
    for (int i = 0; i < 10000; ++i)
        ASSERT_TRUE(PostMessage(window.Handle(), WM_USER, 0, 0));
    EXPECT_FALSE(PostMessage(window.Handle(), WM_USER, 0, 0));
    EXPECT_EQ(GetLastError(), ERROR_NOT_ENOUGH_QUOTA);
    ProcessMessages();
    EXPECT_EQ(delivered, 10000u);  // nothing queued was thrown away
    EXPECT_TRUE(PostMessage(window.Handle(), WM_USER, 0, 0));
    // Delivers the last message while its window still exists and leaves the queue empty for later
    // tests.
    ProcessMessages();
}

TEST(MessageWindowTest, WindowTextComesFromGetText)
{
    const TMessageWindow window([](TMessage& message) {
        if (message.Msg != WM_GETTEXT) {
            DefWindowProc(message);
            return;
        }
        auto* buffer = reinterpret_cast<char16_t*>(message.LParam);
        // The result counts the characters without the terminator, so three units written answer
        // 2.
        buffer[0] = u'o';
        buffer[1] = u'k';
        buffer[2] = u'\0';
        message.Result = 2;
    });
    char16_t text[8];
    EXPECT_EQ(GetWindowTextW(window.Handle(), text, 8), 2);
    EXPECT_EQ(UString(text), u"ok");
    // The procedure above writes through the pointer unchecked, so a null buffer must be answered
    // with 0 before it is called.
    EXPECT_EQ(GetWindowTextW(window.Handle(), nullptr, 8), 0);
}

// Posted messages and queued calls are told apart although both wait for the main thread: removal
// counts the one call, nothing is left to run, and the message still arrives.
TEST(MessageWindowTest, TakingBackQueuedCallsLeavesPostedMessagesAlone)
{
    std::vector<Platform::UINT> received;
    Platform::TMessageWindow window(
        [&](Platform::TMessage& message) { received.push_back(message.Msg); });
    int calls = 0;
    ASSERT_TRUE(Platform::PostMessage(window.Handle(), Platform::WM_USER + 3, 0, 0));
    Platform::MainThread::Queue(nullptr, [&] { ++calls; });
    EXPECT_EQ(Platform::MainThread::RemoveQueued(nullptr), 1u);
    EXPECT_FALSE(Platform::MainThread::RunQueuedNow(nullptr));
    Platform::ProcessMessages();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(received, std::vector<Platform::UINT>{Platform::WM_USER + 3});
}

TEST(MessageWindowTest, RemovedPostedMessagesNeverRunAndFreeTheirQuota)
{
    std::vector<UINT> seen;
    const TMessageWindow window([&](TMessage& message) { seen.push_back(message.Msg); });
    // Adds 1000 to tell its messages from the first window's. Removal must match both window and
    // number, so this window's WM_USER + 1 survives, and the remaining messages keep their order.
    const TMessageWindow other([&](TMessage& message) { seen.push_back(message.Msg + 1000); });
    ASSERT_TRUE(PostMessage(window.Handle(), WM_USER + 1, 0, 0));
    ASSERT_TRUE(PostMessage(window.Handle(), WM_USER + 2, 0, 0));
    ASSERT_TRUE(PostMessage(other.Handle(), WM_USER + 1, 0, 0));
    ASSERT_TRUE(PostMessage(window.Handle(), WM_USER + 1, 0, 0));
    EXPECT_EQ(RemovePostedMessages(window.Handle(), WM_USER + 1), 2u);
    EXPECT_EQ(RemovePostedMessages(window.Handle(), WM_USER + 1), 0u);
    ProcessMessages();
    EXPECT_EQ(seen, (std::vector<UINT>{WM_USER + 2, WM_USER + 1 + 1000}));
}
