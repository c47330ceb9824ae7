#include "TFTConfigCtrl.h"

#include <Components/Controls/BaseControl/BaseControlRenderGL.h>
#include <Components/QXMQVControls/QXMTFTGui/TFTControlGLDrawer.h>
#include <Platform/Ui/ColorValues.h>
#include <PlatformQt/Keys.h>
#include <QXMQVData/Objects/QVObject.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVData/Tft/TFTControl.h>
#include <QXMQVData/Tft/TFTView.h>
#include <QXMUtil/Sync/AutoLock.h>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace Qxmtftgui {

namespace {

/// The display's own background: the dark of an unlit screen.
constexpr QRgb TFTConfigBackground = 0xFF202020;
/// The outline of a control, and of a selected one.
constexpr QRgb TFTControlOutline = 0xFF808080;
constexpr QRgb TFTSelectedOutline = 0xFFFFC000;

Qvd_ns::ITFTControl* ControlOfView(Qvd_ns::ITFTView& view, std::uint32_t index)
{
    return dynamic_cast<Qvd_ns::ITFTControl*>(view.GetControls().GetByIndex(index));
}

}  // namespace

TTFTConfigCtrl::TTFTConfigCtrl(QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    FSettings.Background = 0x808080;
    FSettings.Grid = 0x808080;
    FSettings.Selection = Platform::Ui::clHighlight;
    FSettings.Drop = Platform::Ui::clHighlight;
    FSettings.Track = 0xF0CAA6;
    FSettings.Deny = 0x0000FF;
    FSettings.Allow = 0x00FF00;
    FRenderer.reset(CreateRenderer());
    FDrawer = std::make_unique<TTFTControlGLDrawer>(this, FRenderer.get());
}

TTFTConfigCtrl::~TTFTConfigCtrl()
{
    if (FRenderer)
        FRenderer->StopPainter();
    FDrawer.reset();
    SetTFTView(nullptr);
    FRenderer.reset();
}

std::int32_t TTFTConfigCtrl::QueryInterface(const Platform::TGUID& /*iid*/, void** object)
{
    if (object)
        *object = nullptr;
    return -1;
}

Basecontrol::IQXMBaseControlRender* TTFTConfigCtrl::CreateRenderer()
{
    return new Basecontrol::TQXMBaseControlRenderGL(this, false);
}

bool TTFTConfigCtrl::DestroyRenderer(Basecontrol::IQXMBaseControlRender*& renderer)
{
    if (!renderer || renderer != FRenderer.get())
        return false;
    FDrawer.reset();
    FRenderer.reset();
    renderer = nullptr;
    return true;
}

void TTFTConfigCtrl::Render(Basecontrol::IQXMBaseControlRender* /*renderer*/)
{
    const Qxmutil_ns::TBAutoLock lock(&FRenderLock, true);
    if (!FDrawer)
        return;
    int width = 0;
    int height = 0;
    GetControlSize(width, height);
    FDrawer->SetDrawSettings(FSettings);
    FDrawer->SetTargetSize(width, height);
    FDrawer->SetScales(4, 4, 16);
    if (*FDrawer->CanvasMode() != 0)
        FDrawer->SetCanvasZoom(static_cast<float>(FZoom));
    else
        FDrawer->SetRenderZoom(static_cast<float>(FZoom));
    FDrawer->SetBackground(FBackgroundARGB);
    FDrawer->BeginFrame();
    FDrawer->DrawView(FView);
    FDrawer->EndFrame();
}

void TTFTConfigCtrl::focusInEvent(QFocusEvent* event)
{
    FSettings.Selection = Platform::Ui::clHighlight;
    QWidget::focusInEvent(event);
}

void TTFTConfigCtrl::focusOutEvent(QFocusEvent* event)
{
    FSettings.Selection = Platform::Ui::clGrayText;
    QWidget::focusOutEvent(event);
}

void TTFTConfigCtrl::PaintTo(int x, int y, QPainter* canvas, double /*scale*/)
{
    if (!canvas || !FRenderer || !FDrawer)
        return;
    FDrawer->SetCanvasMode(1);
    FRenderer->RequestPaint();
    canvas->save();
    canvas->translate(x, y);
    FRenderer->Show(*canvas, nullptr);
    canvas->restore();
}

void TTFTConfigCtrl::SetTFTView(Qvd_ns::ITFTView* view)
{
    const Qxmutil_ns::TBAutoLock renderLock(&FRenderLock, true);
    if (FRenderer)
        FRenderer->SetRenderFlag(TFT_REBUILD_FLAG, true);
    if (view != FView) {
        const Qxmutil_ns::TBAutoLock lock(&FSelectionLock, true);
        FSelected.clear();
    }
    FView = view;
    update();
}

void TTFTConfigCtrl::SetControlSelected(Qvd_ns::ITFTControl* control, bool selected)
{
    if (!control)
        return;
    {
        const Qxmutil_ns::TBAutoLock lock(&FSelectionLock, true);
        const auto found = std::find(FSelected.begin(), FSelected.end(), control);
        if (selected && found == FSelected.end())
            FSelected.push_back(control);
        else if (!selected && found != FSelected.end())
            FSelected.erase(found);
        else
            return;
    }
    if (FUpdateCount == 0)
        update();
}

bool TTFTConfigCtrl::IsControlSelected(const Qvd_ns::ITFTControl* control) const
{
    return control && std::find(FSelected.begin(), FSelected.end(), control) != FSelected.end();
}

void TTFTConfigCtrl::ClearSelectedControls()
{
    {
        const Qxmutil_ns::TBAutoLock lock(&FSelectionLock, true);
        FSelected.clear();
    }
    if (FUpdateCount == 0)
        update();
}

void TTFTConfigCtrl::SelectionChanged()
{
    if (OnSelectionChanged)
        OnSelectionChanged(this);
}

void TTFTConfigCtrl::BeginUpdate()
{
    ++FUpdateCount;
}

void TTFTConfigCtrl::EndUpdate()
{
    if (FUpdateCount == 0)
        return;
    if (--FUpdateCount == 0)
        update();
}

void TTFTConfigCtrl::DisableAlign()
{
    ++FAlignLevel;
}

void TTFTConfigCtrl::EnableAlign()
{
    if (FAlignLevel > 0)
        --FAlignLevel;
}

bool TTFTConfigCtrl::HandleOwnKey(Platform::Ui::TVirtualKey /*key*/,
                                  Platform::Ui::TShiftState /*shift*/)
{
    return false;
}

Platform::Ui::TVirtualKey TTFTConfigCtrl::KeyDown(Platform::Ui::TVirtualKey key,
                                                  Platform::Ui::TShiftState shift)
{
    if (key == 0 || HandleOwnKey(key, shift))
        return 0;
    if (OnKeyDown)
        OnKeyDown(this, key, shift);
    return key;
}

double TTFTConfigCtrl::Scale() const
{
    if (!FView)
        return 1.0;
    const QRect frame = rect().adjusted(0, 0, -1, -1);
    const int cellsWide = std::max(FView->GetWidth(), 1);
    const int cellsHigh = std::max(FView->GetHeight(), 1);
    return std::min(static_cast<double>(frame.width()) / cellsWide,
                    static_cast<double>(frame.height()) / cellsHigh);
}

QRect TTFTConfigCtrl::DisplayRect() const
{
    const QRect frame = rect().adjusted(0, 0, -1, -1);
    if (!FView)
        return frame;
    const double scale = Scale();
    const QSize area(static_cast<int>(std::max(FView->GetWidth(), 1) * scale),
                     static_cast<int>(std::max(FView->GetHeight(), 1) * scale));
    QRect display(QPoint(0, 0), area);
    display.moveCenter(frame.center());
    return display;
}

QRect TTFTConfigCtrl::RasterToWidget(std::int32_t left,
                                     std::int32_t top,
                                     std::int32_t right,
                                     std::int32_t bottom) const
{
    const QRect display = DisplayRect();
    const double scale = Scale();
    const auto at = [scale](std::int32_t cell) {
        return static_cast<int>(std::lround(cell * scale));
    };
    return QRect(QPoint(display.left() + at(left), display.top() + at(top)),
                 QPoint(display.left() + at(right) - 1, display.top() + at(bottom) - 1));
}

Qvd_ns::ITFTControl* TTFTConfigCtrl::ControlAt(QPoint point) const
{
    const QRect display = DisplayRect();
    if (!FView || !display.contains(point))
        return nullptr;
    const double scale = Scale();
    if (scale <= 0.0)
        return nullptr;
    const Qvd_ns::TTFTPoint cell{
        static_cast<std::int32_t>(std::floor((point.x() - display.left()) / scale)),
        static_cast<std::int32_t>(std::floor((point.y() - display.top()) / scale))};
    return FView->GetControlAt(cell);
}

void TTFTConfigCtrl::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    const QRect frame = rect().adjusted(0, 0, -1, -1);
    if (FView) {
        painter.fillRect(DisplayRect(), QColor::fromRgb(TFTConfigBackground));
        for (std::uint32_t i = 0; i < FView->GetControls().Size(); ++i) {
            Qvd_ns::ITFTControl* control = ControlOfView(*FView, i);
            if (!control)
                continue;
            const Qvd_ns::TTFTRect cells = control->GetRect(0);
            painter.setPen(QColor::fromRgb(IsControlSelected(control) ? TFTSelectedOutline
                                                                      : TFTControlOutline));
            painter.drawRect(RasterToWidget(cells.Left, cells.Top, cells.Right, cells.Bottom));
        }
    }
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(frame);
}

void TTFTConfigCtrl::keyPressEvent(QKeyEvent* event)
{
    const Platform::Ui::TVirtualKey key = PlatformQt::QtKeyToVK(event->key(), event->modifiers());
    const Platform::Ui::TShiftState shift = PlatformQt::QtShiftState(event->modifiers(), {});
    if (KeyDown(key, shift) == 0 && key != 0) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool TTFTConfigCtrl::IsSelected(const Qvd_ns::ITFTControl* control)
{
    const Qxmutil_ns::TBAutoLock lock(&FSelectionLock, false);
    return IsControlSelected(control);
}

bool TTFTConfigCtrl::SelectControl(Qvd_ns::ITFTControl* control, bool add, bool silent)
{
    bool changed = false;
    if (!control) {
        const Qxmutil_ns::TBAutoLock lock(&FSelectionLock, true);
        FSelected.clear();
        changed = true;
    } else if (!IsSelected(control)) {
        const Qxmutil_ns::TBAutoLock lock(&FSelectionLock, true);
        if (!add)
            FSelected.clear();
        FSelected.push_back(control);
        changed = true;
    } else if (add) {
        changed = DeselectControl(control);
    }
    if (changed && !silent)
        NotifySelectionChanged();
    return changed;
}

void TTFTConfigCtrl::SelectSameType(Qvd_ns::ITFTControl* control)
{
    {
        const Qxmutil_ns::TBAutoLock lock(&FSelectionLock, true);
        FSelected.clear();
        if (control && FView) {
            for (std::uint32_t i = 0; i < FView->GetControls().Size(); ++i) {
                Qvd_ns::ITFTControl* other = ControlOfView(*FView, i);
                if (other && other->GetElemType() == control->GetElemType())
                    FSelected.push_back(other);
            }
        }
    }
    NotifySelectionChanged();
}

bool TTFTConfigCtrl::DeselectControl(Qvd_ns::ITFTControl* control)
{
    const Qxmutil_ns::TBAutoLock lock(&FSelectionLock, true);
    const auto found = std::find(FSelected.begin(), FSelected.end(), control);
    if (found == FSelected.end())
        return false;
    FSelected.erase(found);
    return true;
}

void TTFTConfigCtrl::NotifySelectionChanged()
{
    SelectionChanged();
    if (FUpdateCount == 0)
        update();
}

void TTFTConfigCtrl::SetZoom(double zoom)
{
    FZoom = std::clamp(zoom, MinZoom, MaxZoom);
    update();
}

void TTFTConfigCtrl::SetGripSize(std::int32_t factor)
{
    if (factor == FGripSize)
        return;
    FGripSize = factor;
    update();
}

void TTFTConfigCtrl::SetSetting(Platform::Ui::TColor TTFTDrawSettings::*setting,
                                Platform::Ui::TColor color)
{
    if (FSettings.*setting == color)
        return;
    FSettings.*setting = color;
    update();
}

void TTFTConfigCtrl::SetColorBG(Platform::Ui::TColor color)
{
    if (FSettings.Background == color)
        return;
    FBackgroundARGB = Platform::Ui::ColorToARGB(color) | 0xFF000000u;
    SetSetting(&TTFTDrawSettings::Background, color);
}

void TTFTConfigCtrl::SetColorGrid(Platform::Ui::TColor color)
{
    SetSetting(&TTFTDrawSettings::Grid, color);
}

void TTFTConfigCtrl::SetColorSelect(Platform::Ui::TColor color)
{
    SetSetting(&TTFTDrawSettings::Selection, color);
}

void TTFTConfigCtrl::SetColorDrop(Platform::Ui::TColor color)
{
    SetSetting(&TTFTDrawSettings::Drop, color);
}

void TTFTConfigCtrl::SetColorTrack(Platform::Ui::TColor color)
{
    SetSetting(&TTFTDrawSettings::Track, color);
}

void TTFTConfigCtrl::SetColorDeny(Platform::Ui::TColor color)
{
    SetSetting(&TTFTDrawSettings::Deny, color);
}

void TTFTConfigCtrl::SetColorAllow(Platform::Ui::TColor color)
{
    SetSetting(&TTFTDrawSettings::Allow, color);
}

Qvd_ns::TTFTPoint TTFTConfigCtrl::ScreenToView(std::int32_t x, std::int32_t y) const
{
    return {static_cast<std::int32_t>(x / (FScaleX * FZoom)),
            static_cast<std::int32_t>(y / (FScaleY * FZoom))};
}

bool TTFTConfigCtrl::IsOnResizeGrip(const Qvd_ns::ITFTControl* control,
                                    std::int32_t x,
                                    std::int32_t y) const
{
    if (!control || !control->IsResizable())
        return false;
    const Qvd_ns::TTFTRect rect = control->GetRect(0);
    const Qvd_ns::TTFTPoint at = ScreenToView(x, y);
    if (!rect.Contains(at.X, at.Y))
        return false;
    const auto right = static_cast<std::int32_t>(rect.Right * FScaleX * FZoom);
    const auto bottom = static_cast<std::int32_t>(rect.Bottom * FScaleY * FZoom);
    const auto gripX = static_cast<std::int32_t>(FGripSize * 5 * FScaleX * FZoom);
    const auto gripY = static_cast<std::int32_t>(FGripSize * 5 * FScaleY * FZoom);
    return x + y < right + bottom && x + y > (right - gripX) + (bottom - gripY);
}

void TTFTConfigCtrl::GetControlSize(int& width, int& height)
{
    const std::int32_t viewWidth = FView ? FView->GetWidth() : 255;
    const std::int32_t viewHeight = FView ? FView->GetHeight() : 255;
    width = static_cast<std::int32_t>(viewWidth * FScaleX * FZoom);
    const double fullWidth = static_cast<double>(viewWidth) * FScaleX;
    height = viewHeight == 0 || fullWidth <= 0
                 ? 0
                 : static_cast<std::int32_t>(viewHeight * FScaleY * (width / fullWidth));
}

void TTFTConfigCtrl::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    Qvd_ns::ITFTControl* hit = FView ? ControlAt(at) : nullptr;
    setCursor(hit && IsOnResizeGrip(hit, at.x(), at.y()) ? Qt::SizeFDiagCursor : Qt::ArrowCursor);
    QWidget::mouseMoveEvent(event);
}

void TTFTConfigCtrl::wheelEvent(QWheelEvent* event)
{
    SetZoom(FZoom * (event->angleDelta().y() > 0 ? 1.05 : 0.95));
    event->accept();
}

void TTFTConfigCtrl::mousePressEvent(QMouseEvent* event)
{
    if (!FView || event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    FPressMode = 0;
    FPressOffset = {};
    const QPoint at = event->position().toPoint();
    Qvd_ns::ITFTControl* hit = ControlAt(at);
    if (!hit) {
        SelectControl(nullptr, false, false);
        return;
    }
    const bool changed =
        SelectControl(hit, event->modifiers().testFlag(Qt::ControlModifier), false);
    if (event->modifiers().testFlag(Qt::ShiftModifier))
        SelectSameType(hit);
    if (!changed || GetSelectedControls().size() == 1) {
        if (IsOnResizeGrip(hit, at.x(), at.y())) {
            FPressMode = 5;
        } else {
            const Qvd_ns::TTFTPoint p = ScreenToView(at.x(), at.y());
            const Qvd_ns::TTFTRect rect = hit->GetRect(0);
            FPressMode = 4;
            FPressOffset = {p.X - rect.Left, p.Y - rect.Top};
        }
    }
}

}  // namespace Qxmtftgui
