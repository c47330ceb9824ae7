#include "QXMPanel.h"

#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>

#include <QMouseEvent>

namespace Qxm_ctrls {

namespace {

constexpr std::uint32_t PanelPosLine = Qxminfo_ns::LogGui | Qxminfo_ns::LogLevelDebug;
static_assert(PanelPosLine == 0x20005);

}  // namespace

TQXMPanel::TQXMPanel(QWidget* parent)
    : QWidget(parent)
{}

void TQXMPanel::LogPosChanged()
{
    // The address stands in for the window id: asking Qt for one would force a native window.
    Qxminfo_ns::LogMessage(PanelPosLine, u"PosChanged Control(%p)", static_cast<const void*>(this));
}

void TQXMPanel::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    if (OnClick && event->button() == Qt::LeftButton
        && rect().contains(event->position().toPoint()))
        OnClick();
}

void TQXMPanel::moveEvent(QMoveEvent* event)
{
    LogPosChanged();
    QWidget::moveEvent(event);
}

void TQXMPanel::resizeEvent(QResizeEvent* event)
{
    LogPosChanged();
    QWidget::resizeEvent(event);
}

}  // namespace Qxm_ctrls
