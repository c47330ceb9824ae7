#include <Components/Controls/Graphics/Canvas.h>
#include <Components/Controls/Grid/DrawPanel.h>

#include <QPainter>

namespace Qxmgrid {

TDrawPanel::TDrawPanel(QWidget* parent)
    : QWidget(parent)
{
    // Qt's backing store already double-buffers; the panel paints every pixel itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TDrawPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    Controls::TCanvas canvas(painter);
    Controls::TRect rect{0, 0, width(), height()};
    if (OnDraw) {
        rect.Left += BorderWidth;
        rect.Top += BorderWidth;
        rect.Right -= BorderWidth;
        rect.Bottom -= BorderWidth;
        OnDraw(this, canvas, rect);
        return;
    }
    canvas.SetBrush(Color);
    canvas.FillRect(rect);
}

}  // namespace Qxmgrid
