#pragma once

#include <Components/Controls/Splitter/ExtSplitter.h>
#include <Platform/Text/UString.h>

#include <QImage>

namespace Rivavuvsplitter {

/// Turns a splitter and the panel it resizes into a collapsible pane: a click collapses the
/// panel to the splitter's minimum size, the next one restores the remembered size, and a
/// drag still sets any size. It paints the bar: a plain bar with caption and icon when it
/// lies across (top, bottom), a gradient with a repeated grip when it stands upright.
/// It owns neither the splitter, the panel nor the pictures.
class TRivavuvSplitter
{
public:
    TRivavuvSplitter(TExtSplitter* splitter, QWidget* panel);

    TExtSplitter* Control() const { return fSplitter; }
    bool AutoRestore() const { return fAutoRestore; }
    void SetAutoRestore(bool value) { fAutoRestore = value; }
    const QImage& Bitmap() const { return fBitmap; }
    void SetBitmap(const QImage& value) { fBitmap = value; }
    const QImage& BitmapMini() const { return fBitmapMinmz; }
    const QImage& BitmapRestore() const { return fBitmapRestore; }
    int BitmapInterations() const { return fBitmapInterations; }
    void SetBitmapInterations(int value) { fBitmapInterations = value; }
    Platform::Ui::TColor HighlightColor() const { return fHighlightColor; }
    void SetHighlightColor(Platform::Ui::TColor value) { fHighlightColor = value; }
    bool Minimized() const { return fMinimized; }
    const Platform::UString& Caption() const { return fCaption; }
    void SetCaption(Platform::UStringView value) { fCaption = value; }

    void Minimize();
    void Restore();
    void SplitterSetMinimizeIcon(const QImage& icon);
    void SplitterSetRestoreIcon(const QImage& icon);

    void SplitterClick(TExtSplitter* sender);
    void SplitterMoved(TExtSplitter* sender);
    void SplitterMouseEnter(TExtSplitter* sender);
    void SplitterMouseLeave(TExtSplitter* sender);
    void SplitterMouseMove(TExtSplitter* sender, Qt::MouseButtons buttons, int x, int y);
    void SplitterPaint(TExtSplitter* sender, QPainter& painter);

private:
    int PanelSize() const;
    bool Across() const;
    void FitBarToIcon(const QImage& icon);

    TExtSplitter* fSplitter;
    QWidget* fPanel;
    bool fAutoRestore = false;
    bool fHasMoved = false;
    QImage fBitmap;
    QImage fBitmapMinmz;
    QImage fBitmapRestore;
    int fBitmapInterations = 10;
    Platform::Ui::TColor fColor;
    Platform::Ui::TColor fHighlightColor = 0xFFFFFF;
    bool fMinimized = false;
    int fRestoreSize = 0;
    int fPanelSize = 0;
    Platform::UString fCaption;
};

}  // namespace Rivavuvsplitter
