/*
 * Runs Qt's modal colour dialog for the core and converts colours both ways between TColor and
 * QColor.
 */
#include "QtColorDialog.h"

#include <QApplication>

namespace PlatformQt {

using Platform::Ui::TColor;

bool TQtColorDialogPresenter::Execute(TColor& color, std::uint32_t options)
{
    QColorDialog dialog(ColorToQColor(color), QApplication::activeWindow());
    dialog.setOptions(QtColorDialogOptions(options));
    // On cancel the caller's colour stays untouched.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    color = QColorToColor(dialog.selectedColor());
    return true;
}

QColorDialog::ColorDialogOptions QtColorDialogOptions(std::uint32_t /*options*/)
{
    return QColorDialog::DontUseNativeDialog;
}

QColor ColorToQColor(TColor color)
{
    const TColor rgb = Platform::Ui::ColorToRGB(color);
    // Red sits in the lowest byte: 0xFF8000 gives red 0, green 128, blue 255.
    return QColor(static_cast<int>(rgb & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                  static_cast<int>((rgb >> 16) & 0xFF));
}

TColor QColorToColor(const QColor& color)
{
    // Alpha is dropped, since only three bytes are filled.
    return static_cast<TColor>(color.red()) | (static_cast<TColor>(color.green()) << 8)
           | (static_cast<TColor>(color.blue()) << 16);
}

}  // namespace PlatformQt
