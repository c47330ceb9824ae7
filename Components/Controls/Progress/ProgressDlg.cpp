/*
 * Drives the progress form through a run. Start makes the form's monitor the process-wide one,
 * opens a task on it and arms the delayed show; Progress then feeds in positions and refreshes the
 * time estimate, and Stop ends the task and hides the form. No timer is used here: the delay and
 * the estimate are looked at only when Progress is called. FStartTick serves both. The monitor
 * stays installed after Stop, and the destructor withdraws it if it is still the current one.
 */
#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/Controls/Progress/MarqueeBar.h>
#include <Components/Controls/Progress/ProgressDlg.h>
#include <Components/Controls/Progress/ProgressFrm.h>
#include <Components/Controls/Progress/ProgressMonTreeFrm.h>
#include <Platform/Base/TimeSource.h>
#include <Platform/Text/Format.h>
#include <Platform/Ui/Cursor.h>
#include <PlatformQt/QtText.h>
#include <QXMUtil/Progress/Cursors.h>
#include <QXMUtil/Progress/ProgressMonitor.h>

#include <QGuiApplication>
#include <QLabel>
#include <QToolButton>

namespace Progressdlg {

using Platform::UString;

namespace {

// Tick comparisons that survive the wrap of the tick count.
bool TickAfter(std::uint32_t tick, std::uint32_t reference)
{
    // The unsigned difference is read as signed: tick 0x10 against reference 0xFFFFFFF0 gives 32,
    // so it counts as later. This holds while the two lie less than 2^31 ms apart, about 24 days;
    // equal ticks are not "after".
    return static_cast<std::int32_t>(tick - reference) > 0;
}

}  // namespace

TProgressDlg::TProgressDlg(QWidget* owner)
    : FForm(std::make_unique<TProgressFrm>(owner))
{
    // When the form offers Cancel, the hourglass gives way to the normal pointer so the button can
    // be used.
    FForm->OnShow = [this] {
        if (!FForm->PnlCancel()->isHidden())
            Platform::Ui::SetOverrideCursor(Platform::Ui::crDefault);
    };
    FForm->OnHide = [this] {
        // The abort flag outlives the run, so only the hide of the press itself reports it.
        if (FForm->TakeCancelPressed() && OnCancel && FForm->Abort())
            OnCancel(this);
    };
}

TProgressDlg::~TProgressDlg()
{
    // The monitor dies with the form; the process must not keep calling it.
    if (Qxminfo_ns::OPMGetMonitor() == &FForm->MonBar()->Monitor())
        Qxminfo_ns::OPMSetMonitor(nullptr);
    // Both handlers capture this, so they are cleared before the form is destroyed and can no
    // longer call into a dying object.
    FForm->OnShow = nullptr;
    FForm->OnHide = nullptr;
}

void TProgressDlg::ResetEstimate()
{
    FForm->TimeLeft()->clear();
    FStartTick = Platform::GetTickCount();
    FNextEstimateTick = FStartTick + EstimateInterval;
}

void TProgressDlg::ShowForm()
{
    // The size must be final before the form is centred on its owner's window.
    FForm->AdjustToParts();
    if (const QWidget* owner = FForm->parentWidget()) {
        const QRect area = owner->window()->frameGeometry();
        FForm->move(area.center() - FForm->rect().center());
    }
    FForm->show();
    FForm->raise();
}

void TProgressDlg::Start(const UString& text,
                         bool marquee,
                         bool showMonitor,
                         bool showCancel,
                         bool showTimeLeft,
                         std::uint32_t showDelay)
{
    Progressmontree::TProgressMonTreeFrm* monitor = FForm->MonBar();
    FForm->PnlCancel()->hide();
    monitor->ShowDelay = showDelay;
    // A Cancel press in an earlier run leaves the monitor suspended.
    if (monitor->Suspended())
        monitor->Resume();
    // The monitor is installed before OPMShow and Begin so that both find this form's monitor in
    // place.
    Qxminfo_ns::OPMSetMonitor(&monitor->Monitor());
    Qxminfo_ns::OPMShow();
    Platform::Ui::SetOverrideCursor(Platform::Ui::crHourGlass);
    ResetEstimate();
    FTask.Begin(text, 1);
    // Mirrors the size given to Begin, so the first Progress with another size sets the range.
    FTaskSize = 1;
    FMarquee = marquee;
    monitor->Bar()->SetMarquee(marquee);
    FForm->setWindowTitle(QGuiApplication::applicationDisplayName());
    monitor->setVisible(showMonitor);
    FForm->ImageClock()->setVisible(!showMonitor);
    FForm->TimeLeft()->setVisible(showTimeLeft);
    FForm->TimeLeft()->clear();
    // The panel holds both the clock and the time label, so it stays while either is shown.
    FForm->PnlTime()->setVisible(showTimeLeft || !showMonitor);
    FShowDelay = showDelay;
    // Taken again after the setup, so that neither the delay nor the estimate counts the time it
    // took.
    FStartTick = Platform::GetTickCount();
    FNextEstimateTick = FStartTick + EstimateInterval;
    FShowPending = true;
    if (showDelay == 0)
        ShowForm();
    FForm->PnlCancel()->setVisible(showCancel);
    FForm->AdjustToParts();
}

void TProgressDlg::Progress(std::int32_t size, std::int32_t position, bool pump)
{
    UpdateProgress(size, position);
    if (pump)
        Qxmutil_ns::ProcessMessagesGuarded();
}

void TProgressDlg::UpdateProgress(std::int32_t size, std::int32_t position)
{
    const std::uint32_t now = Platform::GetTickCount();
    if (FShowPending && !FForm->isVisible() && TickAfter(now, FStartTick + FShowDelay))
        ShowForm();
    // A return to 0 marks a new phase, so its rate is measured afresh. The early return below
    // leaves the task's old position in place, so repeated zeros restart the estimate each time.
    if (!FTask.IsActive() || (position == 0 && FTask.Position() > 0))
        ResetEstimate();
    // A position at or below 0 gives no rate to divide by.
    if (position <= 0)
        return;
    // With FNextEstimateTick set 4000 ms past the start, the first text appears after more than
    // 5000 ms; later ones follow at gaps of more than a second.
    if (TickAfter(now - 1000, FNextEstimateTick)) {
        FNextEstimateTick = now;
        const std::int64_t elapsed = static_cast<std::uint32_t>(now - FStartTick);
        // The position is taken as a percentage and size plays no part: 30000 ms at position 25
        // give 120000 in total and 90000 remaining, shown as "1 minute". The 64-bit elapsed time
        // keeps the product from overflowing.
        const std::int64_t remaining = elapsed * 100 / position - elapsed;
        UString text;
        // Divisions cut off, so 270000 ms reads "4 minutes"; 120000 still reads "1 minute" and
        // 60000 reads "60 seconds".
        if (remaining >= 120001)
            text = Platform::Format(u"Time left: %d minutes",
                                    static_cast<std::int32_t>(remaining / 60000));
        else if (remaining < 60001)
            text = Platform::Format(u"Time left: %d seconds",
                                    static_cast<std::int32_t>(remaining / 1000));
        else
            text = u"Time left: 1 minute";
        FForm->TimeLeft()->setText(PlatformQt::ToQString(text));
    }
    // The range goes first, so the new position is not set against the old size.
    if (FTask.IsActive() && size != FTaskSize) {
        FTaskSize = size;
        FTask.SetRange(size);
    }
    FTask.SetPosition(static_cast<std::uint32_t>(position));
}

void TProgressDlg::Stop()
{
    if (FMarquee)
        FForm->MonBar()->Bar()->SetMarquee(false);
    // Keeps a Progress call that comes after Stop from opening the form.
    FShowPending = false;
    FTask.End(true);
    FForm->hide();
    Qxminfo_ns::OPMHide();
    Platform::Ui::SetOverrideCursor(Platform::Ui::crDefault);
}

// Borrows the form for a modal view of the log and then restores the panel, view and mode it
// found. The saved message view is the monitor's own, so FMessageView is not touched.
void TProgressDlg::ShowLog(int viewMode)
{
    Progressmontree::TProgressMonTreeFrm* monitor = FForm->MonBar();
    const bool cancelVisible = !FForm->PnlCancel()->isHidden();
    const bool messageView = monitor->MessageView();
    const int oldViewMode = monitor->ViewMode();
    monitor->SetMessageView(true);
    monitor->SetViewMode(viewMode);
    // Cancel is the user's way out here: the form ignores a close while visible, and Escape copies
    // instead of closing.
    FForm->PnlCancel()->setVisible(true);
    // Qt does not change the modality of a visible window, so the form is hidden before exec.
    if (FForm->isVisible())
        FForm->hide();
    FForm->AdjustToParts();
    FForm->exec();
    FForm->PnlCancel()->setVisible(cancelVisible);
    monitor->SetMessageView(messageView);
    monitor->SetViewMode(oldViewMode);
    FForm->AdjustToParts();
}

bool TProgressDlg::StayOnTop() const
{
    return (FForm->windowFlags() & Qt::WindowStaysOnTopHint) != 0;
}

void TProgressDlg::SetStayOnTop(bool on)
{
    // Changing a window flag hides the window in Qt, so its visibility is read first and restored
    // afterwards.
    const bool visible = FForm->isVisible();
    FForm->setWindowFlag(Qt::WindowStaysOnTopHint, on);
    if (visible)
        FForm->show();
}

bool TProgressDlg::Abort() const
{
    return FForm->Abort();
}

std::int64_t TProgressDlg::LastProgressValue() const
{
    return FTask.IsActive() ? static_cast<std::int64_t>(FTask.Position()) : -1;
}

void TProgressDlg::SetProgressMessageViewActive(bool on)
{
    FMessageView = on;
    FForm->MonBar()->SetMessageView(on);
    // Restacks the parts in case the other view changed the monitor's height.
    FForm->AdjustToParts();
}

void TProgressDlg::SetProgressClipboardVisible(bool on)
{
    FClipboardVisible = on;
    FForm->BitBtn1()->setVisible(on);
}

}  // namespace Progressdlg
