#include "QXMPotCtrl.h"

#include <Components/Controls/Graphics/Canvas.h>
#include <Components/Controls/Graphics/GpGraphics.h>

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace Qxmpotctrl {

using namespace Platform::Ui;
using Controls::TPoint;

namespace {

// The knob's own π, the same in both directions.
constexpr float Pi = 3.14f;

constexpr float ToRadians(float degrees)
{
    return degrees * Pi / 180.0f;
}

}  // namespace

TQXMPotCtrl::TQXMPotCtrl(QWidget* parent)
    : QWidget(parent)
{
    resize(100, 30);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
}

int TQXMPotCtrl::Limited(int value) const
{
    return std::clamp(value, Lower(), Higher());
}

void TQXMPotCtrl::FireChange(bool forced)
{
    if (OnChange && (forced || FChangeImmediate))
        OnChange(this);
}

void TQXMPotCtrl::SetPosition(int value)
{
    if (FStyle == qpsNormal)
        value = Limited(value);
    if (value == FPosition)
        return;
    FPosition = value;
    FireChange(false);
    update();
}

void TQXMPotCtrl::RecomputeScale()
{
    FRange = FMax - FMin > 0 ? FMax - FMin : (FMin - FMax > 0 ? FMin - FMax : 1);
    FSweep = FRange < 5 ? 30 * FRange : 270;
    FStartAngle = static_cast<int>((360 - FSweep) * 0.5);
}

void TQXMPotCtrl::SetMin(int value)
{
    if (value == FMin)
        return;
    FMin = value;
    RecomputeScale();
    if (FPosition < value)
        FPosition = value;
    if (FStyle == qpsNormal)
        FPosition = Limited(FPosition);
    FireChange(false);
    update();
}

void TQXMPotCtrl::SetMax(int value)
{
    if (value == FMax)
        return;
    FMax = value;
    RecomputeScale();
    if (FPosition > value)
        FPosition = value;
    if (FStyle == qpsNormal)
        FPosition = Limited(FPosition);
    FireChange(false);
    update();
}

void TQXMPotCtrl::SetScaling(int value)
{
    FScaling = value;
    update();
}

void TQXMPotCtrl::SetFGColor(TColor value)
{
    FFGColor = ColorToRGB(value);
    update();
}

void TQXMPotCtrl::SetBGColor(TColor value)
{
    FBGColor = value;
    update();
}

void TQXMPotCtrl::SetCtrlColor(TColor value)
{
    FCtrlColor = ColorToRGB(value);
    update();
}

void TQXMPotCtrl::SetBorderColor(TColor value)
{
    FBorderColor = ColorToRGB(value);
    update();
}

void TQXMPotCtrl::SetMarkerColor(TColor value)
{
    FMarkerColor = ColorToRGB(value);
    update();
}

void TQXMPotCtrl::SetMarkerColorSelected(TColor value)
{
    FMarkerColorSelected = ColorToRGB(value);
    update();
}

void TQXMPotCtrl::SetDisableHideValue(bool value)
{
    FDisableHideValue = value;
    update();
}

void TQXMPotCtrl::SetBG(const QImage& value)
{
    FBG = value;
    update();
}

void TQXMPotCtrl::SetStyle(TQXMPotCtrlStyle value)
{
    FStyle = value;
    update();
}

void TQXMPotCtrl::SetCaption(Platform::UStringView value)
{
    FCaption = value;
    update();
}

void TQXMPotCtrl::SetUnits(Platform::UStringView value)
{
    FUnits = value;
    update();
}

void TQXMPotCtrl::SetMinStr(Platform::UStringView value)
{
    FMinStr = value;
    update();
}

void TQXMPotCtrl::SetPotSize(int value)
{
    FPotSize = value;
    update();
}

void TQXMPotCtrl::SetPotX(int value)
{
    FPotX = value;
    update();
}

void TQXMPotCtrl::SetPotY(int value)
{
    FPotY = value;
    update();
}

void TQXMPotCtrl::SetEffect3D(int value)
{
    FEffect3D = std::clamp(value, -100, 100);
    update();
}

void TQXMPotCtrl::SetScalaSize(int value)
{
    FScalaSize = value;
    update();
}

void TQXMPotCtrl::SetEnabled(bool value)
{
    setEnabled(value);
    update();
}

void TQXMPotCtrl::SetValueFieldLength(int value)
{
    if (value == FValueFieldLength)
        return;
    FValueFieldLength = value;
    update();
}

void TQXMPotCtrl::SetBorderStyle(TFormBorderStyle value)
{
    if (value == FBorderStyle)
        return;
    FBorderStyle = value;
    update();
}

void TQXMPotCtrl::SetBorderVisible(bool value)
{
    if (value == FBorderVisible)
        return;
    FBorderVisible = value;
    update();
}

void TQXMPotCtrl::SetSimpleMarker(bool value)
{
    FSimpleMarker = value;
    update();
}

void TQXMPotCtrl::SetTabStop(bool value)
{
    setFocusPolicy(value ? Qt::StrongFocus : Qt::ClickFocus);
}

std::vector<int> TQXMPotCtrl::TickAngles() const
{
    std::vector<int> angles;
    const int step = std::max(FSweep / FRange, 15);
    for (int angle = FStartAngle; angle <= 360 - FStartAngle; angle += step)
        angles.push_back(angle);
    return angles;
}

TPoint TQXMPotCtrl::ValueToPoint(int value, float radius, float* radians) const
{
    const float ratio = static_cast<float>(FSweep) / static_cast<float>(FRange);
    const float degrees =
        static_cast<float>(value - FMin) * ratio + static_cast<float>(FStartAngle);
    const float theta = ToRadians(degrees);
    if (radians)
        *radians = theta;
    return {static_cast<std::int32_t>(-std::sin(theta) * radius + static_cast<float>(FPotX) + 0.5f),
            static_cast<std::int32_t>(std::cos(theta) * radius + static_cast<float>(FPotY) + 0.5f)};
}

int TQXMPotCtrl::PointToValue(bool shift, int x, int y) const
{
    const int dx = FPotX - x;
    const int dy = FPotY - y;
    if (std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy) < FPotSize)
        return FPosition;
    int angle = 0;
    if (dx != 0 && dy != 0) {
        const int a = static_cast<int>(std::atan(static_cast<float>(dy) / static_cast<float>(dx))
                                       * 180.0f / Pi);
        angle = ((dx > 0 ? a + 180 : a) + 270) % 360;
    } else if (dx == 0) {
        angle = dy > 0 ? 180 : 0;
    } else {
        angle = dx > 0 ? 90 : 270;
    }
    if (shift)
        angle = angle < 90 ? FStartAngle : (angle > 270 ? 360 - FStartAngle : 180);
    const float ratio = static_cast<float>(FRange) / static_cast<float>(FSweep);
    const int value = static_cast<int>(static_cast<float>(FMin)
                                       + static_cast<float>(angle - FStartAngle) * ratio + 0.5f);
    return FStyle == qpsNormal ? Limited(value) : value;
}

// --- input -------------------------------------------------------------------------------

void TQXMPotCtrl::mousePressEvent(QMouseEvent* event)
{
    const int x = static_cast<int>(event->position().x());
    const int y = static_cast<int>(event->position().y());
    if (event->button() == Qt::LeftButton) {
        if (x >= FPotX - FScalaSize && x < FPotX + FScalaSize && y >= FPotY - FScalaSize
            && y < FPotY + FScalaSize) {
            // Qt keeps the mouse with this widget while the button is held.
            setFocus(Qt::MouseFocusReason);
            if (OnClick)
                OnClick(this);
            FSliding = true;
            FLastMouseX = x;
        }
    } else if (event->button() == Qt::RightButton) {
        setFocus(Qt::MouseFocusReason);
        if (OnRClick)
            OnRClick(this);
    }
    update();
}

void TQXMPotCtrl::mouseMoveEvent(QMouseEvent* event)
{
    if (!FSliding)
        return;
    if (!(event->buttons() & Qt::LeftButton)) {
        FSliding = false;
        return;
    }
    const int x = static_cast<int>(event->position().x());
    const int y = static_cast<int>(event->position().y());
    const int value = PointToValue(event->modifiers() & Qt::ShiftModifier, x, y);
    if (FStyle == qpsPulse) {
        // No step at all rather than a division by zero.
        FDifference = FScaling != 0 ? (x - FLastMouseX) / FScaling : 0;
        FLastMouseX = x;
    }
    // SetPosition reports a change once; storing and reporting again would report it twice.
    SetPosition(value);
    update();
}

void TQXMPotCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    if (hasFocus() && event->button() == Qt::LeftButton) {
        FSliding = false;
        FireChange(true);
    }
    update();
}

void TQXMPotCtrl::wheelEvent(QWheelEvent* event)
{
    setFocus(Qt::MouseFocusReason);
    const int steps = event->angleDelta().y() / 120;
    int value = FPosition + steps;
    if (event->buttons() & Qt::LeftButton) {
        const bool down = steps < 0;
        if (FPosition < 0)
            value = down ? FMin : 0;
        else if (FPosition == 0)
            value = down ? FMin : FMax;
        else
            value = down ? 0 : FMax;
    }
    SetPosition(value);
    update();
    event->accept();
}

void TQXMPotCtrl::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (FStyle == qpsNormal) {
        const int page = std::max(FRange * 5 / 100, 1);
        switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            FireChange(true);
            break;
        case Qt::Key_PageUp:
            SetPosition(FPosition + page);
            break;
        case Qt::Key_PageDown:
            SetPosition(FPosition - page);
            break;
        case Qt::Key_End:
            SetPosition(FMax);
            break;
        case Qt::Key_Home:
            SetPosition(FMin);
            break;
        case Qt::Key_Left:
        case Qt::Key_Down:
            SetPosition(FPosition - 1);
            break;
        case Qt::Key_Up:
        case Qt::Key_Right:
            SetPosition(FPosition + 1);
            break;
        default:
            break;
        }
        // The normal knob consumes no key: the form sees every one as well.
        event->ignore();
        return;
    }
    int step = 0;
    switch (key) {
    case Qt::Key_PageUp:
        step = 10;
        break;
    case Qt::Key_PageDown:
        step = -10;
        break;
    case Qt::Key_Left:
    case Qt::Key_Down:
        step = -1;
        break;
    case Qt::Key_Up:
    case Qt::Key_Right:
        step = 1;
        break;
    default:
        break;
    }
    if (step != 0) {
        FDifference = step;
        SetPosition(FPosition + step);
    } else {
        FireChange(false);
    }
    update();
    event->accept();
}

void TQXMPotCtrl::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    if (!isEnabled())
        return;
    FSelected = true;
    if (OnEnter)
        OnEnter(this);
    update();
}

void TQXMPotCtrl::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    if (!isEnabled())
        return;
    FSelected = false;
    FireChange(true);
    if (OnExit)
        OnExit(this);
    update();
}

void TQXMPotCtrl::leaveEvent(QEvent* event)
{
    if (!FSliding && hasFocus()) {
        FireChange(true);
        update();
        return;
    }
    QWidget::leaveEvent(event);
}

// --- painting ----------------------------------------------------------------------------

Platform::UString TQXMPotCtrl::ValueText()
{
    if (!isEnabled() && !FDisableHideValue)
        return u"-";
    if (!FMinStr.empty() && FPosition == FMin)
        return FMinStr;
    const std::string number = std::to_string(FPosition);
    Platform::UString text(number.begin(), number.end());
    text += u' ';
    text += FUnits;
    if (OnGetValueStr)
        OnGetValueStr(this, text);
    return text;
}

void TQXMPotCtrl::paintEvent(QPaintEvent* /*event*/)
{
    if (FBackBuffer.size() != size())
        FBackBuffer = QImage(size(), QImage::Format_ARGB32_Premultiplied);
    if (FBackBuffer.isNull())
        return;  // a control of no size has nothing to show
    PaintTo(FBackBuffer);
    QPainter painter(this);
    painter.drawImage(0, 0, FBackBuffer);
}

void TQXMPotCtrl::PaintTo(QImage& image)
{
    if (image.isNull())
        return;
    QPainter painter(&image);
    Controls::TCanvas canvas(painter);
    const int w = image.width();
    const int h = image.height();
    if (FBG.isNull()) {
        painter.fillRect(0, 0, w, h, Controls::ToQColor(FBGColor));
    } else {
        canvas.StretchDraw({0, 0, w, h}, FBG);
    }
    if (FBorderVisible && w > 1 && h > 1) {
        // An etched edge: a shadow frame with a light one offset by a pixel.
        canvas.SetPen(clBtnShadow);
        canvas.FrameRect({0, 0, w - 1, h - 1});
        canvas.SetPen(clBtnHighlight);
        canvas.FrameRect({1, 1, w, h});
    }
    canvas.SetFont(font());
    const int xHeight = canvas.TextHeight(u"X");
    // Caption.
    canvas.SetFontColor(!isEnabled() && !FCaption.empty() ? clGray : clWindowText);
    canvas.TextOut(5, h / 2 - xHeight / 2, FCaption);
    // Value box.
    const double h1 = xHeight * 0.7;
    const double h2 = xHeight * 0.6;
    const Controls::TRect box{w - FValueFieldLength - 10, static_cast<int>(FPotY - h1), w - 10,
                              static_cast<int>(FPotY + h1)};
    canvas.SetBrush(FBGColor);
    canvas.FillRect(box);
    canvas.SetPen(FFGColor);
    canvas.FrameRect(box);
    const bool hidden = !isEnabled() && !FDisableHideValue;
    canvas.SetFontColor(hidden ? clGray : clWindowText);
    canvas.SetClipRect(box);
    canvas.TextOutRight(box.Right - 10, static_cast<int>(FPotY - h2), ValueText());
    canvas.ClearClip();
    if (FStyle == qpsNormal) {
        PaintScale(painter);
        PaintKnob(painter);
        PaintMarker(painter);
    } else {
        PaintKnob(painter);
        PaintPulseDot(painter);
    }
}

void TQXMPotCtrl::PaintScale(QPainter& painter)
{
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(Controls::ToQColor(FFGColor), 1));
    const float inner = static_cast<float>(FPotSize + 2);
    const float outer = static_cast<float>(FScalaSize);
    for (const int angle : TickAngles()) {
        const float theta = ToRadians(static_cast<float>(angle));
        const float sx = -std::sin(theta);
        const float cy = std::cos(theta);
        painter.drawLine(QPointF(sx * inner + FPotX, cy * inner + FPotY),
                         QPointF(sx * outer + FPotX, cy * outer + FPotY));
    }
}

void TQXMPotCtrl::PaintKnob(QPainter& painter)
{
    Controls::GpGraphics graphics(painter);
    const float p = isEnabled() ? static_cast<float>(FEffect3D) : 0.0f;
    const std::uint32_t light = ColorToARGB(ScaleColorBrightness(FCtrlColor, p));
    const std::uint32_t dark = ColorToARGB(ScaleColorBrightness(FCtrlColor, -p));
    const float r = static_cast<float>(FPotSize);
    const QRectF square(FPotX - r, FPotY - r, 2 * r, 2 * r);
    graphics.FillEllipseGradient(FPotX - r, FPotY - r, 2 * r, 2 * r, square, light, dark, 45);
    const float bump = 0.33f * r;
    const float distance = 0.7f * r;
    for (int i = 0; i < 7; ++i) {
        const float theta = ToRadians(static_cast<float>(FPosition) + i * 360.0f / 7.0f);
        const float cx = FPotX - std::sin(theta) * distance;
        const float cy = FPotY + std::cos(theta) * distance;
        const QRectF own(cx - bump, cy - bump, 2 * bump, 2 * bump);
        graphics.FillEllipseGradient(cx - bump, cy - bump, 2 * bump, 2 * bump, own, light, dark,
                                     45);
    }
    const float inset = 0.1f * r;
    graphics.FillEllipseGradient(FPotX - r + inset, FPotY - r + inset, 2 * (r - inset),
                                 2 * (r - inset), square, light, dark, 45);
}

void TQXMPotCtrl::PaintMarker(QPainter& painter)
{
    float radians = 0;
    const TPoint inner = ValueToPoint(FPosition, 4, &radians);
    const TPoint outer = ValueToPoint(FPosition, static_cast<float>(FPotSize - 4));
    if (FSimpleMarker) {
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QPen(Controls::ToQColor(clGray), 3));
        painter.drawLine(inner.X, inner.Y, outer.X, outer.Y);
        painter.setPen(QPen(Controls::ToQColor(clSilver), 1));
        painter.drawLine(inner.X, inner.Y, outer.X, outer.Y);
        return;
    }
    Controls::GpGraphics graphics(painter);
    const TColor marker = FSelected ? FMarkerColorSelected : FMarkerColor;
    const int degrees = static_cast<int>(radians * 180.0f / Pi);
    const float d = static_cast<float>(((degrees - FStartAngle) % 180 + 180) % 180) / 2.0f;
    const Controls::PointF from{static_cast<float>(inner.X), static_cast<float>(inner.Y)};
    const Controls::PointF to{static_cast<float>(outer.X), static_cast<float>(outer.Y)};
    graphics.DrawLine(ColorToARGB(ScaleColorBrightness(marker, -1.1111f * d)), 3, from, to);
    graphics.DrawLine(ColorToARGB(ScaleColorBrightness(marker, 1.1111f * d)), 1, from, to);
}

void TQXMPotCtrl::PaintPulseDot(QPainter& painter)
{
    static constexpr const char* Dot[5] = {".WWS.", "WWSSG", "WSSSG", "WSSGG", ".GGG."};
    const TPoint centre = ValueToPoint(FPosition, 0.75f * static_cast<float>(FPotSize));
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 5; ++column) {
            const char kind = Dot[row][column];
            if (kind == '.')
                continue;
            const TColor color = kind == 'W' ? clWhite : (kind == 'S' ? clSilver : clGray);
            painter.fillRect(centre.X - 2 + column, centre.Y - 2 + row, 1, 1,
                             Controls::ToQColor(color));
        }
    }
}

}  // namespace Qxmpotctrl
