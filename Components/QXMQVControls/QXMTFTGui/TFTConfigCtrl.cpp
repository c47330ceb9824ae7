#include "TFTConfigCtrl.h"

#include <QXMQVData/Tft/TFTView.h>

#include <QPainter>

#include <algorithm>

namespace Qxmtftgui {

namespace {

/// The display's own background: the dark of an unlit screen.
constexpr QRgb TFTConfigBackground = 0xFF202020;

}  // namespace

TTFTConfigCtrl::TTFTConfigCtrl(QWidget* parent)
    : QWidget(parent)
{}

TTFTConfigCtrl::~TTFTConfigCtrl() = default;

void TTFTConfigCtrl::SetTFTView(Qvd_ns::ITFTView* view)
{
    FView = view;
    update();
}

void TTFTConfigCtrl::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    const QRect frame = rect().adjusted(0, 0, -1, -1);
    if (FView) {
        // The view's raster scaled into the frame, keeping its aspect.
        const int cellsWide = std::max(FView->GetWidth(), 1);
        const int cellsHigh = std::max(FView->GetHeight(), 1);
        const double scale = std::min(static_cast<double>(frame.width()) / cellsWide,
                                      static_cast<double>(frame.height()) / cellsHigh);
        const QSize area(static_cast<int>(cellsWide * scale), static_cast<int>(cellsHigh * scale));
        QRect display(QPoint(0, 0), area);
        display.moveCenter(frame.center());
        painter.fillRect(display, QColor::fromRgb(TFTConfigBackground));
    }
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(frame);
}

}  // namespace Qxmtftgui
