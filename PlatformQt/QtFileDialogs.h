#pragma once

#include <Platform/Text/UString.h>
#include <Platform/Ui/FileDialogs.h>

#include <QStringList>

namespace PlatformQt {

/// The file dialogs of the toolkit, for the program to install with SetFileDialogs.
class TQtFileDialogs : public Platform::Ui::IFileDialogs
{
public:
    std::unique_ptr<Platform::Ui::TOpenDialog> CreateOpenDialog() override;
    std::unique_ptr<Platform::Ui::TFolderDialog> CreateFolderDialog() override;
    std::unique_ptr<Platform::Ui::TSaveDialog> CreateSaveDialog() override;
};

/// The toolkit's name filters of a filter text "Text|pattern|Text|pattern…", patterns of one
/// entry separated by ";": "Projects|*.qp8;*.qv8" is "Projects (*.qp8 *.qv8)".
QStringList QtNameFilters(Platform::UStringView filter);

}  // namespace PlatformQt
