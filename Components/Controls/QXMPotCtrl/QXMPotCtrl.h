#pragma once

#include <Components/Controls/Graphics/Geometry.h>
#include <Platform/Text/UString.h>
#include <Platform/Ui/ColorValues.h>

#include <QImage>
#include <QWidget>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

class QPainter;

namespace Qxmpotctrl {

enum TQXMPotCtrlStyle : std::uint8_t
{
    qpsNormal = 0,
    qpsPulse = 1,
};

/// The form border styles the control stores; it draws none of them.
enum TFormBorderStyle : std::uint8_t
{
    bsNone,
    bsSingle,
    bsSizeable,
    bsDialog,
    bsToolWindow,
    bsSizeToolWin,
};

/// The mouse-leave requests of the system this control was first written for could fail;
/// Qt's cannot, so these texts are kept for the log format but never written.
constexpr std::u16string_view TrackBeginFailedText = u"TrackMouseEvent() Begin failed:";
constexpr std::u16string_view TrackStopFailedText = u"TrackMouseEvent() Stop failed:";
constexpr std::uint32_t TrackFailedLogFlags = 0x20003;

/// A rotary knob: a caption at the left, the knob with its scale and marker, and a value box
/// at the right. It is turned by dragging around the knob, by the wheel and by the keys. In
/// pulse style it is an endless encoder: no limits and no scale, and the last step is kept in
/// Difference.
///
/// Angles: 0° points down from the knob's centre and angles grow clockwise (90° left, 180°
/// up); degrees and radians convert with π taken as 3.14 both ways, as the knob's scale was
/// laid out with.
///
/// Limits use the lower and the higher of Min and Max, whichever order they were set in.
///
/// The shaded marker is two lines a little darker and lighter than the marker colour, by
/// ±1.1111 × d percent, where d is half of ((the marker's angle in whole degrees) − the start
/// angle) mod 180: the marker shades as it turns.
///
/// With a background picture the background is not cleared; the picture is drawn scaled to
/// the whole control.
class TQXMPotCtrl : public QWidget
{
public:
    using TColor = Platform::Ui::TColor;
    using TNotifyEvent = std::function<void(TQXMPotCtrl* sender)>;
    using TGetValueStrEvent = std::function<void(TQXMPotCtrl* sender, Platform::UString& text)>;

    explicit TQXMPotCtrl(QWidget* parent = nullptr);

    int Position() const { return FPosition; }
    void SetPosition(int value);
    int Min() const { return FMin; }
    void SetMin(int value);
    int Max() const { return FMax; }
    void SetMax(int value);
    int Scaling() const { return FScaling; }
    void SetScaling(int value);
    TColor FGColor() const { return FFGColor; }
    void SetFGColor(TColor value);
    TColor BGColor() const { return FBGColor; }
    void SetBGColor(TColor value);
    TColor CtrlColor() const { return FCtrlColor; }
    void SetCtrlColor(TColor value);
    TColor BorderColor() const { return FBorderColor; }
    void SetBorderColor(TColor value);
    TColor MarkerColor() const { return FMarkerColor; }
    void SetMarkerColor(TColor value);
    TColor MarkerColorSelected() const { return FMarkerColorSelected; }
    void SetMarkerColorSelected(TColor value);
    bool DisableHideValue() const { return FDisableHideValue; }
    void SetDisableHideValue(bool value);
    const QImage& BG() const { return FBG; }
    void SetBG(const QImage& value);
    TQXMPotCtrlStyle Style() const { return FStyle; }
    void SetStyle(TQXMPotCtrlStyle value);
    const Platform::UString& Caption() const { return FCaption; }
    void SetCaption(Platform::UStringView value);
    const Platform::UString& Units() const { return FUnits; }
    void SetUnits(Platform::UStringView value);
    const Platform::UString& MinStr() const { return FMinStr; }
    void SetMinStr(Platform::UStringView value);
    int Difference() const { return FDifference; }
    int PotSize() const { return FPotSize; }
    void SetPotSize(int value);
    int PotX() const { return FPotX; }
    void SetPotX(int value);
    int PotY() const { return FPotY; }
    void SetPotY(int value);
    int Effect3D() const { return FEffect3D; }
    void SetEffect3D(int value);
    int ScalaSize() const { return FScalaSize; }
    void SetScalaSize(int value);
    bool Enabled() const { return isEnabled(); }
    void SetEnabled(bool value);
    int ValueFieldLength() const { return FValueFieldLength; }
    void SetValueFieldLength(int value);
    TFormBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TFormBorderStyle value);
    bool BorderVisible() const { return FBorderVisible; }
    void SetBorderVisible(bool value);
    bool Sliding() const { return FSliding; }
    bool SimpleMarker() const { return FSimpleMarker; }
    void SetSimpleMarker(bool value);
    bool ChangeImmediate() const { return FChangeImmediate; }
    void SetChangeImmediate(bool value) { FChangeImmediate = value; }
    bool TabStop() const { return focusPolicy() != Qt::NoFocus; }
    void SetTabStop(bool value);

    TNotifyEvent OnChange;
    /// A left press on the knob, before it starts sliding.
    TNotifyEvent OnClick;
    TNotifyEvent OnRClick;
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TGetValueStrEvent OnGetValueStr;

    /// OnChange when forced (a commit) or ChangeImmediate.
    void FireChange(bool forced);

    /// The scale's steps: Max − Min or Min − Max, whichever is positive, else 1.
    int Range() const { return FRange; }
    /// Degrees the scale spans, and where it starts.
    int Sweep() const { return FSweep; }
    int StartAngle() const { return FStartAngle; }
    /// The angles of the scale's ticks.
    std::vector<int> TickAngles() const;
    /// The point at the value's angle and the radius around the knob's centre; the angle in
    /// radians when asked.
    Controls::TPoint ValueToPoint(int value, float radius, float* radians = nullptr) const;
    /// The value a drag to (x, y) sets; with shift only Min, the middle and Max. A point
    /// within PotSize of the centre keeps Position.
    int PointToValue(bool shift, int x, int y) const;

    /// Paints the control into the image (which must have the control's size).
    void PaintTo(QImage& image);
    /// The text the value box shows: "-" while disabled (unless DisableHideValue), MinStr at
    /// the minimum, else the position, a blank and the units as OnGetValueStr leaves them.
    Platform::UString ValueText();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    int Lower() const { return std::min(FMin, FMax); }
    int Higher() const { return std::max(FMin, FMax); }
    int Limited(int value) const;
    void RecomputeScale();
    void PaintScale(QPainter& painter);
    void PaintKnob(QPainter& painter);
    void PaintMarker(QPainter& painter);
    void PaintPulseDot(QPainter& painter);

    int FPosition = 0;
    int FMin = 0;
    int FMax = 100;
    int FScaling = 2;
    TColor FFGColor = Platform::Ui::clBlack;
    TColor FBGColor = Platform::Ui::clBtnFace;
    TColor FCtrlColor = Platform::Ui::clSilver;
    TColor FBorderColor = Platform::Ui::clWhite;
    TColor FMarkerColor = Platform::Ui::clBlack;
    TColor FMarkerColorSelected = 0xF0CAA6;
    bool FDisableHideValue = false;
    QImage FBG;
    TQXMPotCtrlStyle FStyle = qpsNormal;
    Platform::UString FCaption;
    Platform::UString FUnits;
    Platform::UString FMinStr;
    int FDifference = 0;
    int FPotSize = 10;
    int FPotX = 50;
    int FPotY = 15;
    int FEffect3D = 100;
    int FScalaSize = 15;
    int FValueFieldLength = 50;
    TFormBorderStyle FBorderStyle = bsSingle;
    bool FBorderVisible = false;
    bool FSliding = false;
    bool FSimpleMarker = false;
    bool FChangeImmediate = false;

    int FRange = 100;
    int FSweep = 270;
    int FStartAngle = 45;
    bool FSelected = false;
    int FLastMouseX = 0;
    QImage FBackBuffer;
};

}  // namespace Qxmpotctrl
