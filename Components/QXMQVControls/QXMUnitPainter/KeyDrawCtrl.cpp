#include "KeyDrawCtrl.h"

#include <PlatformQt/QtText.h>

#include <QPainter>

namespace Qxmunitpainter {

namespace {

constexpr int KeyDrawBorderWidth = 2;
constexpr int KeyDrawTextInset = 4;
/// The key face: the light grey of an unlit key cap.
constexpr QRgb KeyDrawFaceColor = 0xFFE8E8E8;

}  // namespace

TQXMKeyDrawCtrl::TQXMKeyDrawCtrl(QWidget* parent)
    : QWidget(parent)
{}

TQXMKeyDrawCtrl::~TQXMKeyDrawCtrl() = default;

void TQXMKeyDrawCtrl::SetKeyCarrier(Qvd_ns::IKeyCarrier* carrier)
{
    FCarrier = carrier;
    update();
}

void TQXMKeyDrawCtrl::SetKeyIndex(std::uint32_t index)
{
    FIndex = index;
    update();
}

void TQXMKeyDrawCtrl::SetKeyText(Platform::UStringView text)
{
    FText = Platform::UString(text);
    update();
}

void TQXMKeyDrawCtrl::SetKeyBorderColor(const QColor& color)
{
    FBorderColor = color;
    update();
}

void TQXMKeyDrawCtrl::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    const QRect face =
        rect().adjusted(KeyDrawBorderWidth / 2, KeyDrawBorderWidth / 2,
                        -(KeyDrawBorderWidth + 1) / 2, -(KeyDrawBorderWidth + 1) / 2);
    painter.fillRect(face, QColor::fromRgb(KeyDrawFaceColor));
    QPen border(FBorderColor);
    border.setWidth(KeyDrawBorderWidth);
    painter.setPen(border);
    painter.drawRect(face);
    painter.setPen(Qt::black);
    painter.drawText(
        face.adjusted(KeyDrawTextInset, KeyDrawTextInset, -KeyDrawTextInset, -KeyDrawTextInset),
        Qt::AlignCenter | Qt::TextWordWrap, PlatformQt::ToQString(FText));
}

}  // namespace Qxmunitpainter
