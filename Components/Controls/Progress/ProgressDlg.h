#pragma once

#include <Platform/Text/UString.h>
#include <QXMUtil/Progress/OPMRunable.h>

#include <cstdint>
#include <functional>
#include <memory>

class QWidget;

namespace Progressdlg {

class TProgressFrm;

/// Shows a long operation: opens the progress form after a delay, makes the form's task
/// monitor the process-wide progress monitor while it runs, keeps a task of its own open on
/// it, estimates the time left, and can show the recorded task log afterwards. Main thread
/// only.
class TProgressDlg
{
public:
    static constexpr std::uint32_t EstimateInterval = 4000;

    explicit TProgressDlg(QWidget* owner = nullptr);
    ~TProgressDlg();
    TProgressDlg(const TProgressDlg&) = delete;
    TProgressDlg& operator=(const TProgressDlg&) = delete;

    /// Fired when the form hides after its Cancel button was pressed.
    std::function<void(TProgressDlg* sender)> OnCancel;

    void Start(const Platform::UString& text,
               bool marquee,
               bool showMonitor,
               bool showCancel,
               bool showTimeLeft,
               std::uint32_t showDelay);
    /// Shows the progress; with pump the pending messages are served afterwards, so the form
    /// stays responsive while the operation runs on the main thread.
    void Progress(std::int32_t size, std::int32_t position, bool pump = false);
    void Stop();
    /// Shows the recorded tasks modally: 0 as a tree, 1 as a flat list.
    void ShowLog(int viewMode);

    bool StayOnTop() const;
    void SetStayOnTop(bool on);
    bool Abort() const;
    /// The task's position while it runs, else -1.
    std::int64_t LastProgressValue() const;
    bool ProgressMessageViewActive() const { return FMessageView; }
    void SetProgressMessageViewActive(bool on);
    bool ProgressClipboardVisible() const { return FClipboardVisible; }
    void SetProgressClipboardVisible(bool on);

    TProgressFrm& Form() { return *FForm; }

private:
    void ShowForm();
    void UpdateProgress(std::int32_t size, std::int32_t position);
    void ResetEstimate();

    Qxminfo_ns::TOPMRunable FTask;
    bool FMessageView = false;
    bool FClipboardVisible = true;
    std::uint32_t FStartTick = 0;
    std::uint32_t FNextEstimateTick = 0;
    std::uint32_t FShowDelay = 0;
    bool FMarquee = false;
    bool FShowPending = false;
    std::int32_t FTaskSize = 1;
    std::unique_ptr<TProgressFrm> FForm;
};

}  // namespace Progressdlg
