#include "CGauge.h"

#include <Components/Controls/Graphics/Canvas.h>
#include <Platform/Text/Format.h>

#include <QPainter>

#include <algorithm>

namespace Cgauge {

TCGauge::TCGauge(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("CGauge"));
}

void TCGauge::SetProgress(std::int32_t progress)
{
    progress = std::clamp(progress, 0, 100);
    if (progress == FProgress)
        return;
    FProgress = progress;
    update();
}

void TCGauge::SetForeColor(Platform::Ui::TColor color)
{
    if (color == FForeColor)
        return;
    FForeColor = color;
    update();
}

void TCGauge::SetBackColor(Platform::Ui::TColor color)
{
    if (color == FBackColor)
        return;
    FBackColor = color;
    update();
}

QSize TCGauge::sizeHint() const
{
    return {100, 20};
}

void TCGauge::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    const QRect whole = rect();
    // A one-pixel frame in the shadow colour keeps an empty bar visible on a white panel.
    painter.setPen(Controls::ToQColor(Platform::Ui::clBtnShadow));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(whole.adjusted(0, 0, -1, -1));
    const QRect inner = whole.adjusted(1, 1, -1, -1);
    if (inner.isEmpty())
        return;
    const int filled = inner.width() * FProgress / 100;
    const QRect bar(inner.left(), inner.top(), filled, inner.height());
    const QRect rest(inner.left() + filled, inner.top(), inner.width() - filled, inner.height());
    const QColor fore = Controls::ToQColor(FForeColor);
    const QColor back = Controls::ToQColor(FBackColor);
    painter.fillRect(rest, back);
    painter.fillRect(bar, fore);

    // Black reads on the light colours the main window chooses; over a dark bar (the default
    // highlight) the digits the bar covers turn white.
    const QString text =
        QString::fromStdU16String(Platform::Format(u"%d%%", static_cast<int>(FProgress)));
    painter.setFont(font());
    painter.setClipRect(rest);
    painter.setPen(Qt::black);
    painter.drawText(inner, Qt::AlignCenter, text);
    painter.setClipRect(bar);
    painter.setPen(Platform::Ui::IsLightColor(FForeColor, 128) ? Qt::black : Qt::white);
    painter.drawText(inner, Qt::AlignCenter, text);
}

}  // namespace Cgauge
