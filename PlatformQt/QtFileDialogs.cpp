/*
 * Runs Qt's file dialogs on behalf of the toolkit's open, save and folder dialogs. The factory
 * hands out an object whose settings the caller fills in before calling Execute, which builds a
 * fresh QFileDialog each time. Opening and saving differ only in mode and options, then share one
 * helper that carries the settings in and the user's choice back. Choosing a folder bypasses that
 * helper, having only a title and a folder to carry.
 */
#include <PlatformQt/QtFileDialogs.h>
#include <PlatformQt/QtText.h>

#include <QFileDialog>

namespace PlatformQt {

namespace {

/// The dialog's settings in, the chosen file out; false when cancelled.
bool RunFileDialog(QFileDialog& dialog, Platform::Ui::TOpenDialog& settings)
{
    // References into the settings, so the assignments after the dialog closes reach the caller's
    // object directly.
    Platform::UString& FileName = settings.FileName;
    const Platform::UString& Filter = settings.Filter;
    std::int32_t& FilterIndex = settings.FilterIndex;
    const Platform::UString& DefaultExt = settings.DefaultExt;
    const Platform::UString& Title = settings.Title;
    const Platform::UString& InitialDir = settings.InitialDir;
    dialog.setWindowTitle(ToQString(Title));
    const QStringList filters = QtNameFilters(Filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        // FilterIndex counts from 1. With three filters, 2 selects filters[1], while 0 or 4 falls
        // back to the first.
        const int index = FilterIndex >= 1 && FilterIndex <= filters.size() ? FilterIndex : 1;
        dialog.selectNameFilter(filters[index - 1]);
    }
    // The first character is dropped as the dot: ".txt" gives the suffix "txt". An extension of
    // one character or none sets no suffix.
    if (DefaultExt.size() > 1)
        dialog.setDefaultSuffix(ToQString(Platform::UStringView(DefaultExt).substr(1)));
    if (!InitialDir.empty())
        dialog.setDirectory(ToQString(InitialDir));
    if (!FileName.empty())
        dialog.selectFile(ToQString(FileName));
    // Returning here leaves the settings exactly as they were. The check for an empty list also
    // protects the front() below.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    settings.Files.clear();
    for (const QString& file : dialog.selectedFiles())
        settings.Files.push_back(FromQString(file));
    FileName = settings.Files.front();
    // Back to counting from 1: the filter at position 1 is stored as 2. Without filters indexOf
    // gives -1, so 0 is stored.
    FilterIndex = static_cast<std::int32_t>(filters.indexOf(dialog.selectedNameFilter())) + 1;
    return true;
}

class TQtOpenDialog : public Platform::Ui::TOpenDialog
{
public:
    bool Execute() override
    {
        QFileDialog dialog;
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        const bool multiple = (Options & Platform::Ui::ofAllowMultiSelect) != 0;
        // Qt's open modes accept existing files only, so the path and file checks always
        // hold; it shows no read-only box to hide.
        dialog.setFileMode(multiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
        dialog.setSizeGripEnabled((Options & Platform::Ui::ofEnableSizing) != 0);
        return RunFileDialog(dialog, *this);
    }
};

class TQtSaveDialog : public Platform::Ui::TSaveDialog
{
public:
    bool Execute() override
    {
        QFileDialog dialog;
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        // Qt's option switches the question off, hence the negation.
        dialog.setOption(QFileDialog::DontConfirmOverwrite, !OverwritePrompt);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        return RunFileDialog(dialog, *this);
    }
};

class TQtFolderDialog : public Platform::Ui::TFolderDialog
{
public:
    bool Execute() override
    {
        QFileDialog dialog;
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setOption(QFileDialog::ShowDirsOnly);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setWindowTitle(ToQString(Title));
        if (!Folder.empty())
            dialog.setDirectory(ToQString(Folder));
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return false;
        // Written only after acceptance, so a cancelled dialog keeps the old folder.
        Folder = FromQString(dialog.selectedFiles().first());
        return true;
    }
};

}  // namespace

std::unique_ptr<Platform::Ui::TFolderDialog> TQtFileDialogs::CreateFolderDialog()
{
    return std::make_unique<TQtFolderDialog>();
}

std::unique_ptr<Platform::Ui::TSaveDialog> TQtFileDialogs::CreateSaveDialog()
{
    return std::make_unique<TQtSaveDialog>();
}

std::unique_ptr<Platform::Ui::TOpenDialog> TQtFileDialogs::CreateOpenDialog()
{
    return std::make_unique<TQtOpenDialog>();
}

QStringList QtNameFilters(Platform::UStringView filter)
{
    const QStringList parts = ToQString(filter).split(QLatin1Char('|'));
    QStringList filters;
    // Steps over text and pattern pairs. "A|*.a|B" has three parts and yields only "A (*.a)", as a
    // text without a pattern is dropped. An empty filter splits into one empty part and yields no
    // filters.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        filters.append(parts[i] + QLatin1String(" (") + patterns.trimmed() + QLatin1Char(')'));
    }
    return filters;
}

}  // namespace PlatformQt
