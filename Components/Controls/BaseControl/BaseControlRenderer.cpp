/*
 * Paces, draws and shows a control's frames, either on a render thread or directly in the caller.
 * RequestPaint counts a request and then wakes the thread or calls DoRender, which waits for the
 * frame's due time, opens a canvas on the draw layer, lets the control draw and swaps the layers.
 * Show copies the other layer to the screen; it and the swap take the same lock, so the roles
 * can't change during a copy. The request counters let WaitIdle tell when the frames asked for
 * have been dealt with. Shutdown depends on order: the thread ends first, then the event goes,
 * then the painter, then the images.
 */
#include <Components/Controls/BaseControl/BaseControlRenderer.h>
#include <Components/Controls/Graphics/Canvas.h>
#include <Platform/Base/Exception.h>
#include <Platform/Base/TimeSource.h>
#include <Platform/Loop/EventLoop.h>
#include <Platform/System/SessionInfo.h>
#include <Platform/Text/Format.h>
#include <Platform/Threads/ThreadRegistry.h>
#include <QXMUtil/Diag/ExceptionStruct.h>
#include <QXMUtil/Log/FunctionProf.h>
#include <QXMUtil/Log/InfoFormatter.h>

#include <QPainter>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <thread>

namespace Basecontrol {

using Platform::UString;
using Qxminfo_ns::LogMessage;

namespace {

constexpr std::uint32_t LogFrameError = 0x401;
constexpr std::uint32_t LogPaintError = 0x402;
constexpr std::uint32_t LogRenderer = 0x405;
constexpr std::uint32_t LogRendererDetail = 0x406;
constexpr std::uint32_t FrameErrorMessageId = 0xA0000000;
// Equals the 0x102 that the interface names for a timed-out wait.
constexpr std::uint32_t WaitTimedOut = 258;
// The largest layer an image can hold: its bytes must fit a signed 32-bit count.
constexpr std::int64_t MaxLayerPixels = 0x7FFFFFFF / 4;

std::mutex SleepLock;
// Callers hold SleepLock while they use the returned reference.
std::function<void(std::uint32_t)>& PacingSleep()
{
    static std::function<void(std::uint32_t)> sleep;
    return sleep;
}

void Sleep(std::uint32_t ms)
{
    // Copied under the lock and called outside it, so a long sleep blocks neither SetPacingSleep
    // nor another renderer's pacing.
    std::function<void(std::uint32_t)> sleep;
    {
        const std::lock_guard<std::mutex> guard(SleepLock);
        sleep = PacingSleep();
    }
    if (sleep)
        sleep(ms);
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

std::int64_t NowMs()
{
    return static_cast<std::int64_t>(Platform::GetTickCount64());
}

// Holds the renderer's lock for one scope.
class TLockScope
{
public:
    explicit TLockScope(Platform::TCriticalSection& lock)
        : FLock(lock)
    {
        FLock.Enter();
    }
    ~TLockScope() { FLock.Leave(); }
    // A copy would leave the lock a second time.
    TLockScope(const TLockScope&) = delete;
    TLockScope& operator=(const TLockScope&) = delete;

private:
    Platform::TCriticalSection& FLock;
};

const void* ControlAddress(IQXMBaseControl* control)
{
    return static_cast<const void*>(control);
}

}  // namespace

// --- TQXMBaseControlThread ---

TQXMBaseControlThread::TQXMBaseControlThread(IQXMBaseControlRender* renderer)
    : FRenderer(renderer)
{}

TQXMBaseControlThread::~TQXMBaseControlThread()
{
    // This only asks the thread to end and waits; it doesn't wake a pending WaitRenderEvent.
    // StopPainter does that, which is why the renderer calls it before it drops the thread.
    if (Started() && !Finished()) {
        Terminate();
        (void)WaitFor();
    }
}

void TQXMBaseControlThread::Execute()
{
    Platform::NameThreadForDebugging(FRenderer->GetControlID());
    while (!Terminated()) {
        const std::uint32_t result = FRenderer->WaitRenderEvent();
        // A timeout counts as a reason to draw, which gives the periodic frames. Terminated is
        // tested again because StopPainter wakes the wait through the same event, and no frame
        // should start then.
        if ((result != Platform::WAIT_OBJECT_0 && result != WaitTimedOut) || Terminated())
            continue;
        try {
            QXM_GUARDED_SCOPE(FRenderer->DoRender(), "FRenderer->DoRender()", renderRecord);
        } catch (...) {
            // Reported by the scope; the thread stays for the next frame.
        }
    }
}

// --- TQXMBaseControlRenderer ---

void TQXMBaseControlRenderer::SetPacingSleep(std::function<void(std::uint32_t ms)> sleep)
{
    const std::lock_guard<std::mutex> guard(SleepLock);
    PacingSleep() = std::move(sleep);
}

TQXMBaseControlRenderer::TQXMBaseControlRenderer(IQXMBaseControl* control, bool threaded)
    : FControl(control)
    , FControlID(control ? control->GetControlID() : UString())
    , FThreaded(threaded)
{
    LogMessage(LogRenderer, u"%s FControl(%p) Renderer(%p)",
               u"TQXMBaseControlRenderer::TQXMBaseControlRenderer", ControlAddress(FControl),
               static_cast<const void*>(this));
    // Due at once, so the first frame isn't held back.
    FNextFrameTime = NowMs();
    // Ten frames a second at most here, instead of the forty that the default of 25 ms allows.
    if (Platform::IsRemoteSession() || Platform::ProcessorCount() < 2)
        FFrameInterval = 100;
    FLayers[0].Id = 0;
    FLayers[1].Id = 1;
    if (FThreaded) {
        // The event must exist before the thread starts, since the thread's first step in its loop
        // is to wait on it.
        FRenderEvent = std::make_unique<Platform::TEvent>(false, false);
        FThread = std::make_unique<TQXMBaseControlThread>(this);
        FThread->Start();
    }
}

TQXMBaseControlRenderer::~TQXMBaseControlRenderer()
{
    if (FThreaded) {
        // The thread waits on FRenderEvent, so it is stopped and destroyed before the event.
        StopPainter();
        FThread.reset();
        FRenderEvent.reset();
    }
    // A QPainter must end before the image it paints on goes away.
    EndCanvas();
    for (Qxmpaint_ns::TPaintBufferInfo& layer : FLayers) {
        layer.FreeImage();
        layer.DIBInfos.Free();
    }
    LogMessage(LogRenderer, u"%s FControl(%p) Renderer(%p)",
               u"~TQXMBaseControlRenderer::TQXMBaseControlRenderer", ControlAddress(FControl),
               static_cast<const void*>(this));
}

UString TQXMBaseControlRenderer::GetControlID()
{
    const std::lock_guard guard(FIdLock);
    return FControlID;
}

void TQXMBaseControlRenderer::SetControlID(UString id)
{
    const std::lock_guard guard(FIdLock);
    FControlID = std::move(id);
}

void TQXMBaseControlRenderer::SetPaintInterval(std::uint32_t ms)
{
    LogMessage(LogRenderer, u"SetPaintInterval(%u ms)", ms);
    // Read at the start of each wait: a wait already running keeps its old timeout until it ends
    // or a request wakes it.
    FWaitTimeout.store(ms);
}

std::uint32_t TQXMBaseControlRenderer::WaitRenderEvent()
{
    // Without a thread there is no event to wait on.
    if (!FRenderEvent)
        return Platform::WAIT_FAILED;
    switch (FRenderEvent->WaitFor(FWaitTimeout.load())) {
    case Platform::TWaitResult::wrSignaled:
        return Platform::WAIT_OBJECT_0;
    case Platform::TWaitResult::wrTimeout:
        return WaitTimedOut;
    default:
        return Platform::WAIT_FAILED;
    }
}

void TQXMBaseControlRenderer::RequestPaint()
{
    // Both layers lose their prepared mark, so PrepareLayer runs again for each when its next
    // frame is drawn.
    FPreparedLayers.store(0);
    // Counted before the event is set, so the frame that the event wakes already includes this
    // request in its answer.
    FRequests.fetch_add(1);
    if (!FThreaded) {
        // Unthreaded, the frame is finished or skipped by the time this returns.
        DoRender();
        return;
    }
    LogMessage(LogRendererDetail, u"SetRenderEvent");
    FRenderEvent->SetEvent();
}

bool TQXMBaseControlRenderer::WaitIdle(std::uint32_t limitMs)
{
    // The goal is fixed on entry, so later requests don't prolong the wait. With 7 requested and 5
    // answered it waits until FAnswered reaches 7.
    const std::uint64_t target = FRequests.load();
    const auto limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    while (FAnswered.load() < target) {
        if (std::chrono::steady_clock::now() > limit)
            return false;
        // Messages are delivered while waiting, so work the render thread has queued for the main
        // thread isn't held up by this loop.
        Platform::ProcessMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Delivers what the last frame may have posted after the loop's previous round.
    Platform::ProcessMessages();
    return true;
}

void TQXMBaseControlRenderer::DoRender()
{
    // A request that arrives from here on wakes the thread for one further frame.
    const std::uint64_t answering = FRequests.load();
    const UString name =
        Platform::Format(u"%s - %s", u"TQXMBaseControlRenderer::DoRender", GetControlID());
    Qxminfo_ns::TFunctionProf profile(name.c_str());
    try {
        const std::int64_t now = NowMs();
        // With the next frame due at 1040 and the clock at 1025 this sleeps 15 ms.
        if (FNextFrameTime > now)
            Sleep(static_cast<std::uint32_t>(FNextFrameTime - now));
        // Counted from the clock after the sleep, not from the old due time, so a late frame is
        // not followed by a burst to catch up. Waking at 1040 with an interval of 25 makes the
        // next frame due at 1065.
        FNextFrameTime = NowMs() + FFrameInterval;
        profile.Checkpoint(u"LimitFPS");
        PreparePaint();
        profile.Checkpoint(u"PreparePaint()");
        const bool successBefore = BeforePaint();
        profile.Checkpoint(u"SuccessBefore = BeforePaint()");
        // When BeforePaint fails, AfterPaint is left out too: the layers don't swap and Show keeps
        // the last finished frame.
        if (successBefore && FControl) {
            FControl->Render(this);
            profile.Checkpoint(u"FControl->Render(this)");
            AfterPaint();
            profile.Checkpoint(u"AfterPaint()");
        }
    } catch (const Platform::Exception& error) {
        // The exception may have come while the painter was open on the draw layer.
        EndCanvas();
        LogMessage(LogFrameError, u"TQXMBaseControlRenderer::DoRender : %s", error.Message());
        // A message is shown only when drawing on the main thread; a render thread just logs.
        if (Platform::IsMainThread() && Qxminfo_ns::InfoFormatterReady.load())
            (void)Qxminfo_ns::InfoFormatter->ShowMessageText(FrameErrorMessageId, error.Message(),
                                                             u"O");
        // Periodic frames stop until the control asks for them again.
        FWaitTimeout.store(Platform::INFINITE);
    } catch (...) {
        EndCanvas();
        // The request counts as answered even on failure, or WaitIdle would run to its limit.
        FAnswered.store(answering);
        throw;
    }
    // Closes the canvas of a frame that was skipped after the base had opened it; after AfterPaint
    // it finds nothing left to close.
    EndCanvas();
    FAnswered.store(answering);
}

QImage TQXMBaseControlRenderer::DoInitPaintBuffer(Qxmpaint_ns::TPaintBufferInfo& layer)
{
    // Qt leaves the pixels of such an image uninitialized, so its content is undefined until
    // something paints it.
    return QImage(layer.Description.Width, layer.Description.Height,
                  QImage::Format_ARGB32_Premultiplied);
}

bool TQXMBaseControlRenderer::BeforePaint()
{
    LogMessage(LogRenderer, u"%s FControl(%p)", u"TQXMBaseControlRenderer::BeforePaint",
               ControlAddress(FControl));
    const int index = FDrawIndex.load();
    Qxmpaint_ns::TPaintBufferInfo& layer = FLayers[index];
    // Without a control the size stays 0 x 0, which makes no layer.
    int width = 0;
    int height = 0;
    if (FControl)
        FControl->GetControlSize(width, height);
    if (!layer.Image.isNull()) {
        if (layer.Description.Width != width || layer.Description.Height != height) {
            LogMessage(LogRendererDetail,
                       u"%s FControl(%p) AdjustCtrlSize W/H(%d/%d) => W/H(%d/%d)",
                       u"TQXMBaseControlRenderer::BeforePaint", ControlAddress(FControl),
                       layer.Description.Width, layer.Description.Height, width, height);
            // Dropping the image sends the code into the creation branch below. Each layer is
            // checked when its own turn to be drawn comes, so after a resize the two adapt in
            // successive frames.
            layer.FreeImage();
            if (FControl)
                FControl->SetControlSize(width, height);
        }
    } else if (FControl) {
        FControl->SetControlSize(width, height);
    }
    bool created = false;
    if (layer.Image.isNull()) {
        layer.Description = Qxmpaint_ns::TBitmapDescription{};
        layer.Description.Width = width;
        layer.Description.Height = height;
        // A size of nothing, or too large for an image, makes no layer: the frame is skipped.
        if (width > 0 && height > 0 && static_cast<std::int64_t>(width) * height <= MaxLayerPixels)
            layer.Image = DoInitPaintBuffer(layer);
        if (!layer.Image.isNull()) {
            LogMessage(LogRenderer, u"BeforePaint - created new buffer layer(%i)", index);
            created = true;
            // A new image holds nothing prepared, whatever the mark of its predecessor said.
            FPreparedLayers.fetch_and(~(1u << index));
        } else {
            layer.FreeImage();
            LogMessage(LogPaintError, u"::BeforePaint: Create BackBuffer FAILED!");
        }
    }
    if (layer.Image.isNull())
        return false;
    // The canvas refers to the painter and the painter to the image, so they are built in that
    // order and EndCanvas removes them in reverse.
    EndCanvas();
    FPainter = std::make_unique<QPainter>(&layer.Image);
    FCanvas = std::make_unique<Controls::TCanvas>(*FPainter);
    // Each layer has one bit: layer 1 tests mask 2. After a request both bits are 0, so the next
    // frame in each layer is prepared, while later periodic frames draw over what is there.
    if (created || !(FPreparedLayers.load() & (1u << index))) {
        PrepareLayer(layer);
        FPreparedLayers.fetch_or(1u << index);
    }
    // Called once the canvas is open, so the control can already reach it through GetCanvas.
    if (FControl)
        FControl->PrepareRender();
    return true;
}

void TQXMBaseControlRenderer::PrepareLayer(Qxmpaint_ns::TPaintBufferInfo&)
{}

void TQXMBaseControlRenderer::EndCanvas()
{
    FCanvas.reset();
    FPainter.reset();
}

void TQXMBaseControlRenderer::AfterPaint()
{
    // The painter must let go of the layer before the swap hands it to Show.
    EndCanvas();
    SwapBuffers();
    if (FControl)
        FControl->RenderFinished();
}

void TQXMBaseControlRenderer::SwapBuffers()
{
    // Waits for a Show in progress, so the layer being copied can't become the draw layer halfway
    // through.
    const TLockScope guard(FLock);
    const int before = FDrawIndex.load();
    // Turns 0 into 1 and 1 into 0.
    const int after = 1 - before;
    (void)FDrawIndex.exchange(after);
    LogMessage(LogRenderer, u"%s FControl(%p) BufferSwapped(%d -> %d)",
               u"TQXMBaseControlRenderer::SwapBuffers", ControlAddress(FControl), before, after);
}

void TQXMBaseControlRenderer::Show(QPainter& destination, const Controls::TRect* rect)
{
    const TLockScope guard(FLock);
    const int drawIndex = FDrawIndex.load();
    const int paintIndex = 1 - drawIndex;
    Qxmpaint_ns::TPaintBufferInfo& layer = FLayers[paintIndex];
    // Also the case before the first frame is finished, as the paint layer has no image yet.
    if (layer.Image.isNull()) {
        LogMessage(LogPaintError,
                   u"::Paint: PaintBuffer Handle is not valid!, draw-layer(%i) paint-layer(%i)",
                   drawIndex, paintIndex);
        return;
    }
    Controls::TRect shown =
        rect ? *rect : Controls::TRect{0, 0, layer.Image.width(), layer.Image.height()};
    if (!destination.isActive()) {
        LogMessage(LogPaintError,
                   u"TQXMBaseControlRenderer::Show(0x%08x) !!!! ERROR !!!! Got NO bitmap from "
                   u"destination context, before BitBlt!",
                   static_cast<const void*>(this));
        LogMessage(LogPaintError, u"::Paint: BitBlt failed! draw-layer(%i) paint-layer(%i) HDC(%p)",
                   drawIndex, paintIndex, static_cast<const void*>(&destination));
        // The next frame drawn into this layer makes a new image.
        layer.FreeImage();
        return;
    }
    LogMessage(LogRendererDetail, u"%s Layer(%d) Rect(%d, %d, %d, %d)",
               u"TQXMBaseControlRenderer::Show", paintIndex, shown.Left, shown.Top, shown.Right,
               shown.Bottom);
    // The rectangle places the output, but the copy starts at the layer's top left corner. For
    // Left 10, Top 20, Right 310, Bottom 120 and a layer of 200 x 100, the size is min(300, 200)
    // by min(100, 100), so 200 x 100 pixels land at (10, 20).
    const int width = std::min(shown.Right - shown.Left, layer.Image.width());
    const int height = std::min(shown.Bottom - shown.Top, layer.Image.height());
    if (width <= 0 || height <= 0)
        return;
    // Keeps the clip and the composition mode from leaking into the caller's painter.
    destination.save();
    destination.setClipRect(QRect(shown.Left, shown.Top, width, height));
    // Source mode replaces the target's pixels, alpha included, instead of blending over the
    // previous frame.
    destination.setCompositionMode(QPainter::CompositionMode_Source);
    destination.drawImage(QPoint(shown.Left, shown.Top), layer.Image, QRect(0, 0, width, height));
    destination.restore();
}

void TQXMBaseControlRenderer::StopPainter()
{
    // Makes a second call harmless: a derived destructor may stop the thread before the base
    // destructor asks again.
    if (!FThreaded || !FThread || FThread->Finished())
        return;
    const void* thread = static_cast<const void*>(FThread.get());
    LogMessage(LogRenderer, u"%s FControl(%p) Renderer(%p) Thread(%p) stopping",
               u"TQXMBaseControlRenderer::StopPainter", ControlAddress(FControl),
               static_cast<const void*>(this), thread);
    // Terminate must come before the event: a thread woken first could find itself still running
    // and go back to a wait that may have no timeout.
    FThread->Terminate();
    FRenderEvent->SetEvent();
    (void)FThread->WaitFor();
    LogMessage(LogRenderer, u"%s FControl(%p) Renderer(%p) Thread(%p) stopped",
               u"TQXMBaseControlRenderer::StopPainter", ControlAddress(FControl),
               static_cast<const void*>(this), thread);
}

void TQXMBaseControlRenderer::SetRenderFlag(std::uint32_t mask, bool set)
{
    // Atomic changes that leave the other bits alone: with flags 0x5, clearing mask 0x4 leaves
    // 0x1.
    if (set)
        FUserFlags.fetch_or(mask);
    else
        FUserFlags.fetch_and(~mask);
}

}  // namespace Basecontrol
