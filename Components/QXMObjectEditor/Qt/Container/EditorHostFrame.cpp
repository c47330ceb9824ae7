/*
 * Scrolls by moving the child widgets themselves. A bar's new value is turned into a shift that
 * ScrollChildren applies, and FHorzPos and FVertPos remember how far the children have been moved.
 * UpdateScrollRanges adds these positions back to find the unscrolled extent, so they must match
 * the shift actually applied.
 */
#include "EditorHostFrame.h"

#include <Platform/Ui/SystemMetrics.h>

#include <QScrollBar>

#include <algorithm>

namespace Qxm_ctrls {

namespace {

/// Both bars are as thick as the system's vertical scroll bar is wide.
std::int32_t ScrollBarExtent()
{
    return Platform::Ui::GetSystemMetrics(Platform::Ui::SM_CXVSCROLL);
}

}  // namespace

TQXMEditorHostFrame::TQXMEditorHostFrame(QWidget* parent)
    : QWidget(parent)
    , FHorzScrollBar(new QScrollBar(Qt::Horizontal, this))
    , FVertScrollBar(new QScrollBar(Qt::Vertical, this))
{
    for (QScrollBar* bar : {FHorzScrollBar, FVertScrollBar}) {
        bar->setTracking(true);
        bar->setRange(0, 0);
        bar->hide();
    }
    connect(FHorzScrollBar, &QScrollBar::valueChanged, this, [this](int value) {
        const std::int32_t dx = FHorzPos - value;
        FHorzPos = value;
        ScrollChildren(dx, 0);
    });
    connect(FVertScrollBar, &QScrollBar::valueChanged, this, [this](int value) {
        // The shift is the old position less the new one: going from 0 to 30 gives -30, and the
        // children move up by 30.
        const std::int32_t dy = FVertPos - value;
        FVertPos = value;
        ScrollChildren(0, dy);
    });
}

void TQXMEditorHostFrame::SetClientHeight(std::int32_t height)
{
    FClientHeight = std::max(height, 0);
    UpdateScrollRanges();
}

std::int32_t TQXMEditorHostFrame::GetClientWidth() const
{
    // The bar's own hidden flag is asked, so the answer also holds before the window is on screen.
    return width() - (FVertScrollBar->isHidden() ? 0 : ScrollBarExtent());
}

void TQXMEditorHostFrame::UpdateScrollRanges()
{
    // Stops a nested call, made while the ranges are being changed, from starting over.
    if (FUpdatingRanges)
        return;
    FUpdatingRanges = true;
    // The content in unscrolled coordinates: the height asked for, or what the children need.
    std::int32_t contentWidth = 0;
    std::int32_t contentHeight = FClientHeight;
    for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (child == FHorzScrollBar || child == FVertScrollBar || child->isHidden())
            continue;
        contentWidth = std::max(contentWidth, child->geometry().right() + 1 + FHorzPos);
        // bottom() is the last row inside the child, hence the 1. A child 20 high at content
        // position 100, scrolled by 30, stands at 70: 89 + 1 + 30 gives its true end, 120.
        contentHeight = std::max(contentHeight, child->geometry().bottom() + 1 + FVertPos);
    }
    const std::int32_t bar = ScrollBarExtent();
    // Each bar takes room from the other direction, so both are tested twice. With a bar of 16, a
    // 200 × 100 host and 190 × 120 content, the vertical bar leaves a width of 184, which calls
    // for the horizontal one too; the ranges become 36 and 6.
    bool vertical = contentHeight > height();
    bool horizontal = contentWidth > width() - (vertical ? bar : 0);
    vertical = contentHeight > height() - (horizontal ? bar : 0);
    horizontal = contentWidth > width() - (vertical ? bar : 0);
    const std::int32_t visibleWidth = std::max(width() - (vertical ? bar : 0), 0);
    const std::int32_t visibleHeight = std::max(height() - (horizontal ? bar : 0), 0);
    FVertScrollBar->setPageStep(std::max(visibleHeight, 1));
    FHorzScrollBar->setPageStep(std::max(visibleWidth, 1));
    // A smaller range pulls the bar's value back, and valueChanged then moves the children along.
    // A range of 0 thus returns them to their unscrolled place.
    FVertScrollBar->setRange(0, vertical ? contentHeight - visibleHeight : 0);
    FHorzScrollBar->setRange(0, horizontal ? contentWidth - visibleWidth : 0);
    FVertScrollBar->setVisible(vertical);
    FHorzScrollBar->setVisible(horizontal);
    setContentsMargins(0, 0, vertical ? bar : 0, horizontal ? bar : 0);
    // Placement reads which bars are hidden, so it follows setVisible.
    PlaceScrollBars();
    FUpdatingRanges = false;
}

void TQXMEditorHostFrame::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    UpdateScrollRanges();
}

void TQXMEditorHostFrame::ScrollChildren(std::int32_t dx, std::int32_t dy)
{
    if (dx == 0 && dy == 0)
        return;
    for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        // Hidden children are moved as well, so they stand in the right place when shown later.
        if (child != FHorzScrollBar && child != FVertScrollBar)
            child->move(child->x() + dx, child->y() + dy);
    }
}

void TQXMEditorHostFrame::PlaceScrollBars()
{
    const std::int32_t bar = ScrollBarExtent();
    const bool vertical = !FVertScrollBar->isHidden();
    const bool horizontal = !FHorzScrollBar->isHidden();
    FVertScrollBar->setGeometry(width() - bar, 0, bar,
                                std::max(height() - (horizontal ? bar : 0), 0));
    FHorzScrollBar->setGeometry(0, height() - bar, std::max(width() - (vertical ? bar : 0), 0),
                                bar);
    // Children added after the bars would otherwise cover them.
    FVertScrollBar->raise();
    FHorzScrollBar->raise();
}

}  // namespace Qxm_ctrls
