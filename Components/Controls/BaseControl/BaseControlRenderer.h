#pragma once

#include <Components/Controls/BaseControl/BaseControl.h>
#include <Components/Controls/BaseControl/BaseControlRender.h>
#include <Components/Controls/Graphics/PaintBufferInfo.h>
#include <Platform/Threads/CriticalSection.h>
#include <Platform/Threads/Event.h>
#include <Platform/Threads/Thread.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

class QPainter;

namespace Basecontrol {

/// The render thread of one control: it draws a frame whenever the render event wakes it or
/// the renderer's paint interval runs out.
class TQXMBaseControlThread : public Platform::TThread
{
public:
    explicit TQXMBaseControlThread(IQXMBaseControlRender* renderer);
    ~TQXMBaseControlThread() override;

protected:
    void Execute() override;

private:
    IQXMBaseControlRender* FRenderer;
};

/// Draws the frames of one control into two layers of its size: the draw layer takes the next
/// frame, the paint layer holds the last finished one, and a finished frame swaps them under
/// the lock that the copy to the screen takes too. Threaded, it draws on a thread of its own;
/// otherwise on the thread that asks. Frames are paced to one per frame interval.
class TQXMBaseControlRenderer : public IQXMBaseControlRender
{
public:
    TQXMBaseControlRenderer(IQXMBaseControl* control, bool threaded);
    ~TQXMBaseControlRenderer() override;

    /// Any thread: the control's id as the main thread last gave it.
    Platform::UString GetControlID() override;
    /// Main thread: the control's id changed.
    void SetControlID(Platform::UString id);
    void SetPaintInterval(std::uint32_t ms) override;
    std::uint32_t WaitRenderEvent() override;
    void RequestPaint() override;
    void Show(QPainter& destination, const Controls::TRect* rect) override;
    void DoRender() override;
    Controls::TCanvas* GetCanvas() override { return FCanvas.get(); }
    Qxmpaint_ns::TPaintBufferInfo* GetDrawBuffer() override { return &FLayers[FDrawIndex.load()]; }
    int GetDrawBufferIndex() override { return FDrawIndex.load(); }
    void StopPainter() override;
    void SetRenderFlag(std::uint32_t mask, bool set) override;
    void ClearRenderFlags() override { FUserFlags.store(0); }
    bool TestRenderFlag(std::uint32_t mask) override { return (FUserFlags.load() & mask) != 0; }
    QImage DoInitPaintBuffer(Qxmpaint_ns::TPaintBufferInfo& layer) override;
    void PreparePaint() override {}
    bool BeforePaint() override;
    void AfterPaint() override;
    void Reserved18() override {}
    void Reserved19() override {}

    /// Once per layer and request, before the control draws into a layer that is new or was
    /// not prepared since the last request.
    virtual void PrepareLayer(Qxmpaint_ns::TPaintBufferInfo& layer);

    bool IsThreaded() const { return FThreaded; }
    /// How many frames were requested so far.
    std::uint64_t RequestCount() const { return FRequests.load(); }
    std::uint32_t GetFrameInterval() const { return FFrameInterval; }
    std::uint32_t GetWaitTimeout() const { return FWaitTimeout.load(); }
    /// Main thread: waits, delivering the main thread's messages, until every frame requested
    /// so far was drawn or skipped; false when that took longer than the limit of real time.
    bool WaitIdle(std::uint32_t limitMs = 5000);

    /// How the pacing sleeps; the default sleeps for real. Tests advance their clock instead.
    static void SetPacingSleep(std::function<void(std::uint32_t ms)> sleep);

protected:
    void SwapBuffers();
    /// Ends the drawing on the draw layer, so that it can change roles.
    void EndCanvas();

    Platform::TCriticalSection FLock;
    IQXMBaseControl* FControl;

private:
    // Taken on the main thread: the render thread names itself and its frames by it and never
    // asks the widget.
    std::mutex FIdLock;
    Platform::UString FControlID;
    std::int64_t FNextFrameTime = 0;
    std::unique_ptr<TQXMBaseControlThread> FThread;
    std::unique_ptr<Platform::TEvent> FRenderEvent;

protected:
    Qxmpaint_ns::TPaintBufferInfo FLayers[2];

private:
    std::unique_ptr<QPainter> FPainter;
    std::unique_ptr<Controls::TCanvas> FCanvas;
    std::atomic<int> FDrawIndex{0};
    // Cleared by a request on the main thread, set by the frames on the render thread.
    std::atomic<std::uint32_t> FPreparedLayers{0};
    bool FThreaded;
    std::uint32_t FFrameInterval = 25;
    std::atomic<std::uint32_t> FWaitTimeout{Platform::INFINITE};
    std::atomic<std::uint32_t> FUserFlags{0};
    // Requests made, and the requests the last finished frame answered.
    std::atomic<std::uint64_t> FRequests{0};
    std::atomic<std::uint64_t> FAnswered{0};
};

}  // namespace Basecontrol
