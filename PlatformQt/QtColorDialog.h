#pragma once

#include <Platform/Ui/ColorDialog.h>

#include <QColor>
#include <QColorDialog>

namespace PlatformQt {

/// The toolkit's colour dialog, for the program to install with SetColorDialogPresenter.
class TQtColorDialogPresenter : public Platform::Ui::IColorDialogPresenter
{
public:
    bool Execute(Platform::Ui::TColor& color, std::uint32_t options) override;
};

/// The toolkit's dialog options for a request's options. The toolkit's dialog always shows
/// its custom colours and takes any colour, so only the own dialog is asked for, which looks
/// the same everywhere.
QColorDialog::ColorDialogOptions QtColorDialogOptions(std::uint32_t options);

/// A display colour (system colours resolved) as the toolkit's colour, and back.
QColor ColorToQColor(Platform::Ui::TColor color);
Platform::Ui::TColor QColorToColor(const QColor& color);

}  // namespace PlatformQt
