/*
 * Replaces the normal progress display with a sweeping block while the marquee is on, driven by a
 * timer that advances the sweep and asks for a repaint. SetMarquee, showEvent and hideEvent all
 * switch the timer through SetRunning. The paint draws the groove first and then the block from
 * BlockRect as a second, full bar.
 */
#include <Components/Controls/Progress/MarqueeBar.h>

#include <QStyleOptionProgressBar>
#include <QStylePainter>

namespace Progressmontree {

TMarqueeBar::TMarqueeBar(QWidget* parent)
    : QProgressBar(parent)
{
    FTimer.SetEnabled(false);
    FTimer.SetInterval(TMarquee::Period);
    FTimer.OnTimer = [this] {
        FSweep.Tick();
        update();
    };
}

void TMarqueeBar::SetMarquee(bool on)
{
    if (on == FMarqueeOn)
        return;
    FMarqueeOn = on;
    FSweep.Reset();
    // On a hidden bar only the mode is recorded; showEvent starts the timer later.
    SetRunning(on && isVisible());
    update();
}

void TMarqueeBar::SetRunning(bool running)
{
    if (running != FTimer.Enabled())
        FTimer.SetEnabled(running);
}

QRect TMarqueeBar::GrooveContents() const
{
    QStyleOptionProgressBar option;
    initStyleOption(&option);
    return style()->subElementRect(QStyle::SE_ProgressBarContents, &option, this);
}

QRect TMarqueeBar::BlockRect() const
{
    const QRect contents = GrooveContents();
    // In contents 100 wide starting at x = 2, three ticks of 8 pixels put the 25 pixel block at x
    // = 26.
    const TMarquee::TSpan span = FSweep.Block(contents.width());
    return QRect(contents.left() + span.Left, contents.top(), span.Width(), contents.height());
}

void TMarqueeBar::paintEvent(QPaintEvent* event)
{
    if (!FMarqueeOn) {
        QProgressBar::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    QStyleOptionProgressBar option;
    initStyleOption(&option);
    // A range of 0..0 would make the style start its own busy animation; an empty 0..1 bar
    // gives the groove, a full one the block.
    option.minimum = 0;
    option.maximum = 1;
    option.progress = 0;
    option.textVisible = false;
    painter.drawControl(QStyle::CE_ProgressBarGroove, option);
    const QRect block = BlockRect();
    if (block.isEmpty())
        return;
    option.progress = 1;
    option.rect = block;
    painter.drawControl(QStyle::CE_ProgressBarContents, option);
}

void TMarqueeBar::showEvent(QShowEvent* event)
{
    QProgressBar::showEvent(event);
    SetRunning(FMarqueeOn);
}

void TMarqueeBar::hideEvent(QHideEvent* event)
{
    QProgressBar::hideEvent(event);
    // The sweep is not reset, so the next show goes on from the same place.
    SetRunning(false);
}

}  // namespace Progressmontree
