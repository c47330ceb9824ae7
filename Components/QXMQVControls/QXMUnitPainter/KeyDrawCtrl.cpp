#include "KeyDrawCtrl.h"

#include <Components/Controls/Graphics/GpGraphics.h>
#include <HWDB/XMLParser/Parts/HWKeyInfo.h>
#include <QXMData/HWInfo/HWInfoIntf.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Keys/Key.h>
#include <QXMQVData/Keys/KeyCarrier.h>

#include <QPainter>

#include <cmath>

namespace Qxmunitpainter {

namespace {

constexpr char16_t KeyDrawNoKeyText[] = u"No Key";
/// Key measures are tenths of a millimetre, fonts are points: 254 / ppi maps one to the other.
constexpr float TenthsMillimetrePerInch = 254.0f;

/// The database key behind a unit's key; null when the database has none.
Hwinfo_ns::IHWKey* HardwareKeyOf(Qvd_ns::IKey* key)
{
    auto* own = dynamic_cast<Qvd_ns::TKey*>(key);
    Bo_ns::IHWInfo* hardware = own ? own->GetHardwareKey() : nullptr;
    return dynamic_cast<Hwinfo_ns::IHWKey*>(hardware);
}

}  // namespace

TQXMKeyDrawCtrl::TQXMKeyDrawCtrl(QWidget* owner)
    : QWidget(owner)
    , FDefaultText(KeyDrawNoKeyText)
{
    setAttribute(Qt::WA_NativeWindow, false);
    FKeyDrawOptions.PixelsPerInch = 96;
    FKeyDrawOptions.TextScale = 1.0f;
    FKeyDrawOptions.Flags = DrawFlags;
    ComputeNaturalSize();
    UpdateDisplayScale();
    FPublishedProps.AddInteger(
        u"DefaultTextColor", [this] { return std::int64_t{FDefaultTextColor}; },
        [this](std::int64_t value) {
            SetDefaultTextColor(static_cast<Platform::Ui::TColor>(value));
        });
    FPublishedProps.AddInteger(
        u"KeyBorderSize", [this] { return std::int64_t{FKeyBorderSize}; },
        [this](std::int64_t value) { SetKeyBorderSize(static_cast<std::int32_t>(value)); });
    FPublishedProps.AddInteger(
        u"KeyBorderColor", [this] { return std::int64_t{FKeyBorderColor}; },
        [this](std::int64_t value) {
            SetKeyBorderColor(static_cast<Platform::Ui::TColor>(value));
        });
    FPublishedProps.AddInteger(
        u"KeyFaceColor", [this] { return std::int64_t{FKeyFaceColor}; },
        [this](std::int64_t value) { SetKeyFaceColor(static_cast<Platform::Ui::TColor>(value)); });
    FPublishedProps.AddBoolean(
        u"Visible", [this] { return isVisibleTo(parentWidget()) ? 1 : 0; },
        [this](std::int64_t value) { setVisible(value != 0); });
}

TQXMKeyDrawCtrl::~TQXMKeyDrawCtrl() = default;

void TQXMKeyDrawCtrl::Loaded()
{
    ComputeNaturalSize();
}

void TQXMKeyDrawCtrl::ComputeNaturalSize()
{
    // A widget always has some size; one nobody gave it counts as none.
    if (testAttribute(Qt::WA_Resized) && width() > 0 && height() > 0) {
        FNaturalSize = size();
        return;
    }
    FNaturalSize = QSize(NaturalExtent, NaturalExtent);
    resize(FNaturalSize);
}

void TQXMKeyDrawCtrl::UpdateSize()
{
    if (height() == 0)
        resize(FNaturalSize);
    const float fullWidth = FKeyDrawInfo.KeyWidth + FKeyDrawInfo.FrameWidth;
    const float fullHeight = FKeyDrawInfo.KeyHeight + FKeyDrawInfo.FrameWidth;
    if (fullWidth <= 0)
        return;
    UpdateDisplayScale();
    resize(width(), static_cast<int>(std::lround(fullHeight * FDisplayScale)));
}

void TQXMKeyDrawCtrl::UpdateDisplayScale()
{
    const float fullWidth = FKeyDrawInfo.KeyWidth + FKeyDrawInfo.FrameWidth;
    if (fullWidth > 0)
        FDisplayScale = static_cast<float>(width()) / fullWidth;
}

void TQXMKeyDrawCtrl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    UpdateDisplayScale();
}

void TQXMKeyDrawCtrl::Repaint()
{
    update();
}

void TQXMKeyDrawCtrl::SetKeyCarrier(Qvd_ns::IKeyCarrier* carrier)
{
    if (carrier == FKeyCarrier)
        return;
    FKeyIndex = 0;
    FKeyCarrier = carrier;
    FKey = nullptr;
    UpdateSize();
    Repaint();
}

void TQXMKeyDrawCtrl::SetKeyIndex(std::uint32_t index)
{
    if (index == FKeyIndex)
        return;
    FKey = nullptr;
    if (FKeyCarrier) {
        FKeyIndex = index;
        FKey = FKeyCarrier->GetKeyByNumber(index);
        Hwinfo_ns::IHWKey* hardware = HardwareKeyOf(FKey);
        if (!FKey || !hardware || !Qvd_ns::ReadKeyTypeInfo(*hardware, FKeyDrawInfo)) {
            const Qvd_ns::TKeyDrawInfo defaults;
            FKeyDrawInfo.FrameWidth = defaults.FrameWidth;
            FKeyDrawInfo.KeyWidth = defaults.KeyWidth;
            FKeyDrawInfo.KeyHeight = defaults.KeyHeight;
            FKeyDrawInfo.InnerWidth = defaults.InnerWidth;
            FKeyDrawInfo.InnerHeight = defaults.InnerHeight;
            FKeyDrawInfo.Flags = 0;
        }
    }
    UpdateSize();
    Repaint();
}

void TQXMKeyDrawCtrl::SetKeyText(Platform::UStringView text)
{
    FKeyText = Platform::UString(text);
    Repaint();
}

void TQXMKeyDrawCtrl::SetDefaultText(Platform::UStringView text)
{
    if (text == FDefaultText)
        return;
    FDefaultText = Platform::UString(text);
    Repaint();
}

bool TQXMKeyDrawCtrl::SetColorValue(Platform::Ui::TColor& stored, Platform::Ui::TColor color)
{
    if (stored == color)
        return false;
    stored = color;
    Repaint();
    return true;
}

void TQXMKeyDrawCtrl::SetDefaultTextColor(Platform::Ui::TColor color)
{
    (void)SetColorValue(FDefaultTextColor, color);
}

void TQXMKeyDrawCtrl::SetKeyBorderSize(std::int32_t size)
{
    if (size == FKeyBorderSize)
        return;
    FKeyBorderSize = size;
    FKeyDrawInfo.FrameWidth = static_cast<float>(size);
    Repaint();
}

void TQXMKeyDrawCtrl::SetKeyBorderColor(Platform::Ui::TColor color)
{
    if (SetColorValue(FKeyBorderColor, color))
        FKeyDrawInfo.FrameColor = Platform::Ui::ColorToARGB(color);
}

void TQXMKeyDrawCtrl::SetKeyFaceColor(Platform::Ui::TColor color)
{
    if (SetColorValue(FKeyFaceColor, color))
        FKeyDrawInfo.KeyColor = Platform::Ui::ColorToARGB(color);
}

void TQXMKeyDrawCtrl::paintEvent(QPaintEvent* /*event*/)
{
    if (!isVisible())
        return;
    // A frame width set since the last size update widens the cap.
    UpdateDisplayScale();
    const float centreX =
        static_cast<float>(std::lround((FKeyDrawInfo.KeyWidth + FKeyDrawInfo.FrameWidth) / 2));
    const float centreY =
        static_cast<float>(std::lround((FKeyDrawInfo.KeyHeight + FKeyDrawInfo.FrameWidth) / 2));
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Drawing units map to the control's width, so the whole cap shows at any size; the
    // font's points follow the same measure.
    FKeyDrawOptions.TextScale =
        TenthsMillimetrePerInch / static_cast<float>(FKeyDrawOptions.PixelsPerInch);
    if (!FKey) {
        FKeyDrawInfo.Label.SetText(FKeyText);
        FKeyDrawInfo.KeyColor = NoKeyFaceColor;
        Controls::GpGraphics graphics(painter);
        graphics.ScaleTransform(FDisplayScale, FDisplayScale);
        Qvd_ns::DrawKey(centreX, centreY, graphics, FKeyDrawInfo, FKeyDrawOptions);
        return;
    }
    // What a carrier other than a hardware unit would show is not settled: nothing.
    if (!dynamic_cast<Qvd_ns::IIOUnit*>(FKeyCarrier))
        return;
    Hwinfo_ns::IHWKey* hardware = HardwareKeyOf(FKey);
    if (!hardware)
        return;
    painter.save();
    {
        Controls::GpGraphics graphics(painter);
        graphics.ScaleTransform(FDisplayScale, FDisplayScale);
        Qvd_ns::DrawKeyObject(centreX, centreY, graphics, *hardware, FKeyDrawOptions);
    }
    painter.restore();
}

}  // namespace Qxmunitpainter
