/*
 * Makes small buttons that each offer one colour. The colour is used three times: drawn into the
 * icon, stored as a dynamic property that ColorButtonTag reads back, and captured for the click
 * handler.
 */
#include "ColorButtons.h"

#include <PlatformQt/QtColorDialog.h>

#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>
#include <QVariant>

namespace Qxm_ctrls {

namespace {

constexpr char ColorButtonTagProperty[] = "qxmColorTag";

/// The glyph: the square's outline in black, its inside in the colour. The white square's
/// surroundings stay transparent, as the key colour of a glyph bitmap would make them.
QPixmap ColorButtonGlyph(Platform::Ui::TColor color)
{
    QPixmap glyph(ColorButtonGlyphSize, ColorButtonGlyphSize);
    // A new pixmap has undefined content until it is filled.
    glyph.fill(Qt::transparent);
    QPainter painter(&glyph);
    painter.setPen(Qt::black);
    painter.setBrush(PlatformQt::ColorToQColor(color));
    // A one-pixel outline reaches one pixel beyond the given width, so 15 covers pixels 0 to 15 of
    // the 16.
    painter.drawRect(0, 0, ColorButtonGlyphSize - 1, ColorButtonGlyphSize - 1);
    return glyph;
}

}  // namespace

QAbstractButton* CreateColorButton(QWidget* parent,
                                   const TColorButtonPlace& place,
                                   std::int32_t top,
                                   std::function<void(Platform::Ui::TColor)> onClick)
{
    auto* button = new QToolButton(parent);
    button->setGeometry(place.Left, top, ColorButtonSize, ColorButtonSize);
    button->setIcon(QIcon(ColorButtonGlyph(place.Color)));
    button->setIconSize(QSize(ColorButtonGlyphSize, ColorButtonGlyphSize));
    button->setProperty(ColorButtonTagProperty, QVariant::fromValue(place.Color));
    // A click leaves the keyboard focus where it was.
    button->setFocusPolicy(Qt::NoFocus);
    const Platform::Ui::TColor color = place.Color;
    // The handler is kept by the connection and goes with the button.
    QObject::connect(button, &QToolButton::clicked, button, [color, handler = std::move(onClick)] {
        if (handler)
            handler(color);
    });
    // A child added to a parent already on screen stays hidden until shown.
    button->show();
    return button;
}

Platform::Ui::TColor ColorButtonTag(const QAbstractButton* button)
{
    if (!button)
        return Platform::Ui::clBlack;
    const QVariant tag = button->property(ColorButtonTagProperty);
    return tag.isValid() ? tag.value<Platform::Ui::TColor>() : Platform::Ui::clBlack;
}

}  // namespace Qxm_ctrls
