#pragma once

#include <Platform/Ui/ColorValues.h>
#include <PlatformQt/AlignLayout.h>

#include <QWidget>

#include <cstdint>
#include <functional>

class QPainter;

namespace Rivavuvsplitter {

/// What the bar shows while it is dragged.
enum class TResizeStyle : std::uint8_t
{
    rsNone,
    rsLine,
    rsUpdate,
    rsPattern,
};

/// A splitter bar: dragging it resizes the panel next to it on the side it is aligned to (the
/// panel below a bottom-aligned bar), in the parent's align layout. The new size applies when
/// the button is released; a release raises OnClick when it happens on the bar, then OnMoved.
class TExtSplitter : public QWidget
{
public:
    using TNotifyEvent = std::function<void(TExtSplitter* sender)>;
    using TMouseMoveEvent =
        std::function<void(TExtSplitter* sender, Qt::MouseButtons buttons, int x, int y)>;
    using TPaintEvent = std::function<void(TExtSplitter* sender, QPainter& painter)>;

    /// Aligns the bar in the parent's align layout, which it creates when there is none.
    TExtSplitter(QWidget* parent, PlatformQt::TAlign align);

    PlatformQt::TAlign Align() const { return FAlign; }
    int MinSize() const { return FMinSize; }
    void SetMinSize(int value) { FMinSize = value; }
    Platform::Ui::TColor Color() const { return FColor; }
    void SetColor(Platform::Ui::TColor value);
    // Kept for the frames that set them; the bar is drawn flat and the panel takes its size
    // at the release whatever they say.
    TResizeStyle ResizeStyle() const { return FResizeStyle; }
    void SetResizeStyle(TResizeStyle value) { FResizeStyle = value; }
    bool Beveled() const { return FBeveled; }
    void SetBeveled(bool value) { FBeveled = value; }
    bool AutoSnap() const { return FAutoSnap; }
    void SetAutoSnap(bool value) { FAutoSnap = value; }

    /// The panel a drag resizes: the aligned sibling that touches the bar on its side.
    QWidget* FindControl() const;

    TNotifyEvent OnClick;
    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;
    TNotifyEvent OnMoved;
    TPaintEvent OnPaint;
    TMouseMoveEvent OnMouseMove;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    bool Horizontal() const;

    PlatformQt::TAlign FAlign;
    int FMinSize = 30;
    Platform::Ui::TColor FColor = Platform::Ui::clBtnFace;
    TResizeStyle FResizeStyle = TResizeStyle::rsPattern;
    bool FBeveled = false;
    bool FAutoSnap = true;
    bool FPressed = false;
    QPoint FPressAt;
    QWidget* FControl = nullptr;
    int FStartSize = 0;
};

}  // namespace Rivavuvsplitter
