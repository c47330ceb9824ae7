#include "ExtSplitter.h"

#include <Components/Controls/Graphics/Canvas.h>

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>

namespace Rivavuvsplitter {

using PlatformQt::TAlign;
using PlatformQt::TAlignLayout;

TExtSplitter::TExtSplitter(QWidget* parent, TAlign align)
    : QWidget(parent)
    , FAlign(align)
{
    setMouseTracking(true);
    if (Horizontal())
        resize(parent->width(), 3);
    else
        resize(3, parent->height());
    setCursor(Horizontal() ? Qt::SplitVCursor : Qt::SplitHCursor);
    TAlignLayout* layout = TAlignLayout::Of(parent);
    if (!layout)
        layout = new TAlignLayout(parent);
    layout->SetAlign(this, align);
}

bool TExtSplitter::Horizontal() const
{
    return FAlign == TAlign::alTop || FAlign == TAlign::alBottom;
}

void TExtSplitter::SetColor(Platform::Ui::TColor value)
{
    FColor = value;
    update();
}

QWidget* TExtSplitter::FindControl() const
{
    const TAlignLayout* layout = TAlignLayout::Of(parentWidget());
    if (!layout)
        return nullptr;
    const QRect bar = geometry();
    for (QObject* object : parentWidget()->children()) {
        auto* child = qobject_cast<QWidget*>(object);
        if (!child || child == this || layout->AlignOf(child) != FAlign || !child->isVisible())
            continue;
        const QRect g = child->geometry();
        const bool touches = (FAlign == TAlign::alTop && g.bottom() + 1 == bar.top())
                             || (FAlign == TAlign::alBottom && g.top() == bar.bottom() + 1)
                             || (FAlign == TAlign::alLeft && g.right() + 1 == bar.left())
                             || (FAlign == TAlign::alRight && g.left() == bar.right() + 1);
        if (touches)
            return child;
    }
    return nullptr;
}

void TExtSplitter::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.fillRect(rect(), Controls::ToQColor(FColor));
    if (OnPaint)
        OnPaint(this, painter);
}

void TExtSplitter::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    FPressed = true;
    FPressAt = event->globalPosition().toPoint();
    FControl = FindControl();
    FStartSize = FControl ? (Horizontal() ? FControl->height() : FControl->width()) : 0;
}

void TExtSplitter::mouseMoveEvent(QMouseEvent* event)
{
    if (OnMouseMove) {
        OnMouseMove(this, event->buttons(), static_cast<int>(event->position().x()),
                    static_cast<int>(event->position().y()));
    }
}

void TExtSplitter::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !FPressed)
        return;
    FPressed = false;
    const QPoint delta = event->globalPosition().toPoint() - FPressAt;
    if (FControl && !delta.isNull()) {
        // The bar stays put while dragged; the panel takes its new size at the release.
        int size = FStartSize;
        switch (FAlign) {
        case TAlign::alTop:
            size += delta.y();
            break;
        case TAlign::alBottom:
            size -= delta.y();
            break;
        case TAlign::alLeft:
            size += delta.x();
            break;
        case TAlign::alRight:
            size -= delta.x();
            break;
        default:
            break;
        }
        size = std::max(size, FMinSize);
        if (Horizontal())
            FControl->resize(FControl->width(), size);
        else
            FControl->resize(size, FControl->height());
        if (TAlignLayout* layout = TAlignLayout::Of(parentWidget()))
            layout->Realign();
    }
    FControl = nullptr;
    if (rect().contains(event->position().toPoint()) && OnClick)
        OnClick(this);
    if (OnMoved)
        OnMoved(this);
}

void TExtSplitter::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    if (OnMouseEnter)
        OnMouseEnter(this);
}

void TExtSplitter::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    if (OnMouseLeave)
        OnMouseLeave(this);
}

}  // namespace Rivavuvsplitter
