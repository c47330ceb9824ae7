#pragma once

#include <Components/Controls/Progress/Marquee.h>
#include <Platform/Loop/LoopTimer.h>

#include <QProgressBar>

namespace Progressmontree {

/// A progress bar that can run as a marquee at its own pace: a block sweeping across the
/// groove, one step every TMarquee::Period milliseconds, drawn with the style's groove and
/// chunk. Qt's own busy bar runs at the style's pace, which no setting changes. The timer
/// only runs while the marquee is on and the bar is shown. Main thread only.
class TMarqueeBar : public QProgressBar
{
public:
    explicit TMarqueeBar(QWidget* parent = nullptr);

    /// On: the bar sweeps from the start and ignores its value; off: a normal bar.
    void SetMarquee(bool on);
    bool Marquee() const { return FMarqueeOn; }

    /// The sweep's timer; tests that move a manual clock drive it through CheckDue.
    Platform::TLoopTimer& Timer() { return FTimer; }
    /// The block as the next paint draws it, in the bar's coordinates.
    QRect BlockRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void SetRunning(bool running);
    QRect GrooveContents() const;

    TMarquee FSweep;
    Platform::TLoopTimer FTimer;
    bool FMarqueeOn = false;
};

}  // namespace Progressmontree
