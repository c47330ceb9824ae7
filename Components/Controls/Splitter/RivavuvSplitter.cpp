#include "RivavuvSplitter.h"

#include <Components/Controls/Graphics/Canvas.h>

#include <QPainter>

namespace Rivavuvsplitter {

using PlatformQt::TAlign;
using PlatformQt::TAlignLayout;

TRivavuvSplitter::TRivavuvSplitter(TExtSplitter* splitter, QWidget* panel)
    : fSplitter(splitter)
    , fPanel(panel)
    , fColor(splitter->Color())
{
    fRestoreSize = fPanelSize = PanelSize();
    splitter->OnClick = [this](TExtSplitter* sender) { SplitterClick(sender); };
    splitter->OnMouseEnter = [this](TExtSplitter* sender) { SplitterMouseEnter(sender); };
    splitter->OnMouseLeave = [this](TExtSplitter* sender) { SplitterMouseLeave(sender); };
    splitter->OnMoved = [this](TExtSplitter* sender) { SplitterMoved(sender); };
    splitter->OnPaint = [this](TExtSplitter* sender, QPainter& painter) {
        SplitterPaint(sender, painter);
    };
    splitter->OnMouseMove = [this](TExtSplitter* sender, Qt::MouseButtons buttons, int x, int y) {
        SplitterMouseMove(sender, buttons, x, y);
    };
}

bool TRivavuvSplitter::Across() const
{
    return fSplitter->Align() == TAlign::alTop || fSplitter->Align() == TAlign::alBottom;
}

int TRivavuvSplitter::PanelSize() const
{
    switch (fSplitter->Align()) {
    case TAlign::alTop:
    case TAlign::alBottom:
        return fPanel->height();
    case TAlign::alLeft:
    case TAlign::alRight:
        return fPanel->width();
    default:
        return 0;
    }
}

void TRivavuvSplitter::Minimize()
{
    if (PanelSize() > fSplitter->MinSize()) {
        fRestoreSize = PanelSize();
        fPanelSize = fSplitter->MinSize();
        fMinimized = true;
        SplitterMoved(fSplitter);
    }
}

void TRivavuvSplitter::Restore()
{
    if (PanelSize() <= fSplitter->MinSize()) {
        fPanelSize = fRestoreSize;
        fMinimized = false;
        SplitterMoved(fSplitter);
    }
}

void TRivavuvSplitter::SplitterSetMinimizeIcon(const QImage& icon)
{
    fBitmapMinmz = icon;
    FitBarToIcon(icon);
}

void TRivavuvSplitter::SplitterSetRestoreIcon(const QImage& icon)
{
    fBitmapRestore = icon;
    FitBarToIcon(icon);
}

void TRivavuvSplitter::FitBarToIcon(const QImage& icon)
{
    if (!fSplitter || icon.isNull())
        return;
    fSplitter->resize(fSplitter->width(), icon.height() + 2);
    // The neighbours move with the bar's new height, as they do when an aligned bar grows.
    if (TAlignLayout* layout = TAlignLayout::Of(fSplitter->parentWidget()))
        layout->Realign();
}

void TRivavuvSplitter::SplitterClick(TExtSplitter* /*sender*/)
{
    if (fHasMoved)
        return;  // this click ends a drag
    if (PanelSize() > fSplitter->MinSize()) {
        fRestoreSize = PanelSize();
        fPanelSize = fSplitter->MinSize();
        fMinimized = true;
        return;
    }
    fPanelSize = fRestoreSize;
    fMinimized = false;
    // A bottom panel squeezed to nothing can end up above its splitter; it is put back
    // below it before the move that follows the click restores its height.
    if (fSplitter->Align() == TAlign::alBottom && fPanel->height() == 0
        && fPanel->y() < fSplitter->geometry().bottom() + 1) {
        TAlignLayout* layout = TAlignLayout::Of(fPanel->parentWidget());
        if (layout) {
            layout->DisableAlign();
            layout->SetAlign(fPanel, TAlign::alNone);
        }
        fPanel->move(fPanel->x(), fSplitter->y() + fSplitter->height());
        if (layout) {
            layout->SetAlign(fPanel, TAlign::alBottom);
            layout->EnableAlign();
        }
    }
}

void TRivavuvSplitter::SplitterMoved(TExtSplitter* /*sender*/)
{
    fHasMoved = false;
    const int current = PanelSize();
    if (current != fRestoreSize && current != fSplitter->MinSize())
        fPanelSize = current;  // a drag to a new size
    const QRect g = fPanel->geometry();
    switch (fSplitter->Align()) {
    case TAlign::alTop:
        fPanel->resize(g.width(), fPanelSize);
        break;
    case TAlign::alBottom: {
        int height = fPanelSize;
        const int bottom = g.y() + g.height();
        if (fPanel->parentWidget())
            height = std::min(height, bottom - fSplitter->height());
        fPanel->setGeometry(g.x(), bottom - height, g.width(), height);
        break;
    }
    case TAlign::alLeft:
        fPanel->resize(fPanelSize, g.height());
        break;
    case TAlign::alRight: {
        const int right = g.x() + g.width();
        fPanel->setGeometry(right - fPanelSize, g.y(), fPanelSize, g.height());
        break;
    }
    default:
        return;
    }
    fMinimized = PanelSize() <= fSplitter->MinSize();
    fPanel->update();
    if (TAlignLayout* layout = TAlignLayout::Of(fPanel->parentWidget()))
        layout->Realign();
    fSplitter->update();
}

void TRivavuvSplitter::SplitterMouseEnter(TExtSplitter* /*sender*/)
{
    fSplitter->SetColor(fHighlightColor);
    if (fAutoRestore)
        Restore();
}

void TRivavuvSplitter::SplitterMouseLeave(TExtSplitter* /*sender*/)
{
    fSplitter->SetColor(fColor);
}

void TRivavuvSplitter::SplitterMouseMove(TExtSplitter* /*sender*/,
                                         Qt::MouseButtons buttons,
                                         int x,
                                         int /*y*/)
{
    if (!fBitmapMinmz.isNull() && x >= fSplitter->width() - fBitmapMinmz.width()) {
        fSplitter->setCursor(Qt::ArrowCursor);
        return;
    }
    if (buttons & Qt::LeftButton)
        fHasMoved = true;
    fSplitter->setCursor(Qt::SplitVCursor);
}

void TRivavuvSplitter::SplitterPaint(TExtSplitter* /*sender*/, QPainter& painter)
{
    const QRect client = fSplitter->rect();
    const int right = client.x() + client.width();
    const int bottom = client.y() + client.height();
    if (Across()) {
        painter.fillRect(client, Controls::ToQColor(fColor));
        const QImage& icon = fMinimized ? fBitmapMinmz : fBitmapRestore;
        if (!icon.isNull()) {
            painter.drawImage(right - icon.width() - 3,
                              client.y() + (client.height() - icon.height()) / 2, icon);
        }
        if (!fCaption.empty()) {
            Controls::TCanvas canvas(painter);
            canvas.SetFont(fSplitter->font());
            canvas.SetFontPointSize(9);
            canvas.SetFontColor(Platform::Ui::clWhite);
            canvas.TextOut(4, 0, fCaption);
        }
        return;
    }
    const Platform::Ui::TColor color = Platform::Ui::ColorToRGB(fSplitter->Color());
    const Platform::Ui::TColor half = (color >> 1) & 0x7F7F7F;
    Controls::TCanvas canvas(painter);
    canvas.GradientFillH({client.x(), client.y(), right, bottom}, color, half);
    if (fBitmap.isNull())
        return;
    const int x = (right - fBitmap.width()) / 2;
    int y = (bottom - fBitmap.height() * fBitmapInterations) / 2;
    for (int i = 0; i < fBitmapInterations; ++i, y += fBitmap.height())
        painter.drawImage(x, y, fBitmap);
}

}  // namespace Rivavuvsplitter
