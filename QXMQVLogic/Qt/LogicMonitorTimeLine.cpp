/*
 * Draws one time line in three layers of state: the caller's painter state is saved, the filled
 * outline and then the cursor line are drawn, and the state is restored. The drawing function
 * reaches the logic monitors through a static hook, which the install function sets.
 */
#include "LogicMonitorTimeLine.h"

#include <Components/QXMObjectEditor/Qt/Visualizers/CellCanvas.h>

#include <QColor>
#include <QPainter>
#include <QPen>
#include <QPoint>

#include <array>

namespace Qvlogic_ns {

namespace {

// Red sits in the lowest byte: 0x0000FF gives pure red and 0xFF0000 pure blue. The top byte is
// ignored, so the colour is opaque.
QColor ToQColor(std::uint32_t bgr)
{
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}

}  // namespace

void PaintLogicMonitorTimeLine(Qxm_ctrls::ICellCanvas& canvas,
                               const TMonitorPoint* points,
                               std::size_t count,
                               std::uint32_t fill,
                               const Platform::Ui::TRect& cell,
                               std::int32_t cursorX)
{
    auto* cellCanvas = dynamic_cast<Qxm_ctrls::TCellCanvas*>(&canvas);
    if (!cellCanvas)
        return;
    QPainter& painter = cellCanvas->Canvas().Painter();
    painter.save();
    if (count > 0 && points) {
        // Painting runs on the main thread only; one buffer serves every cell.
        static std::array<QPoint, TEditControllerLogicMonitorSet::MaxOutlinePoints> polygon;
        // Points past the buffer's size are dropped. The polygon closes itself from the last point
        // used to the first.
        const std::size_t used = std::min(count, polygon.size());
        for (std::size_t index = 0; index < used; ++index)
            polygon[index] = QPoint(points[index].X, points[index].Y);
        painter.setPen(Qt::NoPen);
        painter.setBrush(ToQColor(fill));
        painter.drawPolygon(polygon.data(), static_cast<int>(used));
    }
    // Both edges count as inside; a cursor beyond them draws no line.
    if (cell.Left <= cursorX && cursorX <= cell.Right) {
        // A white pen inverts under XOR, so the dotted cursor shows on the light cell and on
        // the black "on" blocks alike.
        QPen pen(Qt::white);
        pen.setStyle(Qt::DotLine);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        painter.drawLine(cursorX, cell.Bottom, cursorX, cell.Top);
    }
    // Without this the XOR mode and the pen would carry over into whatever is painted next.
    painter.restore();
}

void InstallLogicMonitorTimeLine()
{
    TEditControllerLogicMonitorSet::SetTimeLinePainter(&PaintLogicMonitorTimeLine);
}

}  // namespace Qvlogic_ns
