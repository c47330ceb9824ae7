#include <PlatformQt/QtFileDialogs.h>
#include <Testing/TestFolder.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QMetaObject>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using PlatformQt::QtNameFilters;

}  // namespace

TEST(QtFileDialogsTest, FilterTextsBecomeNameFilters)
{
    EXPECT_EQ(QtNameFilters(u"Projects|*.qp8;*.qv8|All files|*.*"),
              (QStringList{"Projects (*.qp8 *.qv8)", "All files (*.*)"}));
    EXPECT_EQ(QtNameFilters(u""), QStringList{});
    EXPECT_EQ(QtNameFilters(u"Dangling"), QStringList{});
}

TEST(QtFileDialogsTest, AnAcceptedDialogHandsBackTheChosenFile)
{
    const std::string chosen = Testing::TestFolder() + "show.qp8";
    std::ofstream(chosen) << "x";
    PlatformQt::TQtFileDialogs dialogs;
    auto dialog = dialogs.CreateOpenDialog();
    dialog->FileName = u"a.qp8";
    dialog->Filter = u"Projects|*.qp8|All|*.*";
    dialog->FilterIndex = 1;
    dialog->DefaultExt = u".qp8";
    dialog->Title = u"Open";
    QString title;
    QTimer::singleShot(0, [&] {
        auto* shown = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(shown, nullptr);
        title = shown->windowTitle();
        shown->selectFile(QString::fromStdString(chosen));
        QMetaObject::invokeMethod(shown, "accept", Qt::QueuedConnection);
    });
    EXPECT_TRUE(dialog->Execute());
    EXPECT_EQ(title, "Open");
    EXPECT_EQ(Platform::UStringToUtf8(dialog->FileName), chosen);
    EXPECT_EQ(dialog->FilterIndex, 1);

    auto cancelled = dialogs.CreateOpenDialog();
    cancelled->FileName = u"b.qp8";
    QTimer::singleShot(0, [] {
        if (QWidget* shown = QApplication::activeModalWidget())
            shown->close();
    });
    EXPECT_FALSE(cancelled->Execute());
    EXPECT_EQ(cancelled->FileName, u"b.qp8");
}

TEST(QtFileDialogsTest, TheFolderPickerStartsInItsFolderAndHandsBackTheChosenOne)
{
    const std::string start = Testing::TestFolder() + "start";
    std::filesystem::create_directory(start);
    PlatformQt::TQtFileDialogs dialogs;
    auto dialog = dialogs.CreateFolderDialog();
    dialog->Folder = Platform::Utf8ToUString(start);
    dialog->Title = u"Select path for Backup files";
    QString shownIn;
    QString title;
    QTimer::singleShot(0, [&] {
        auto* shown = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(shown, nullptr);
        shownIn = shown->directory().absolutePath();
        title = shown->windowTitle();
        QMetaObject::invokeMethod(shown, "accept", Qt::QueuedConnection);
    });
    EXPECT_TRUE(dialog->Execute());
    EXPECT_EQ(shownIn.toStdString(), start);
    EXPECT_EQ(title, "Select path for Backup files");
    EXPECT_EQ(Platform::UStringToUtf8(dialog->Folder), start);

    QTimer::singleShot(0, [] {
        if (QWidget* shown = QApplication::activeModalWidget())
            shown->close();
    });
    auto cancelled = dialogs.CreateFolderDialog();
    cancelled->Folder = u"/kept";
    EXPECT_FALSE(cancelled->Execute());
    EXPECT_EQ(cancelled->Folder, u"/kept");
}

TEST(QtFileDialogsTest, WithMultipleSelectionEveryChosenFileComesBack)
{
    const std::string folder = Testing::TestFolder() + "several";
    std::filesystem::create_directory(folder);
    for (const char* name : {"one.png", "two.png"})
        std::ofstream(folder + "/" + name) << "x";
    PlatformQt::TQtFileDialogs dialogs;
    struct TCase
    {
        std::uint32_t Options;
        QFileDialog::FileMode Mode;
        QString Chosen;
        std::vector<std::string> Files;
    };
    const TCase cases[] = {
        {Platform::Ui::ofAllowMultiSelect | Platform::Ui::ofFileMustExist,
         QFileDialog::ExistingFiles,
         QStringLiteral("\"one.png\" \"two.png\""),
         {folder + "/one.png", folder + "/two.png"}},
        {Platform::Ui::ofFileMustExist,
         QFileDialog::ExistingFile,
         QStringLiteral("two.png"),
         {folder + "/two.png"}},
    };
    for (const TCase& each : cases) {
        SCOPED_TRACE(each.Options);
        auto dialog = dialogs.CreateOpenDialog();
        dialog->InitialDir = Platform::Utf8ToUString(folder);
        dialog->Options = each.Options;
        QFileDialog::FileMode mode = QFileDialog::AnyFile;
        QTimer::singleShot(0, [&] {
            auto* shown = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(shown, nullptr);
            mode = shown->fileMode();
            shown->selectFile(each.Chosen);
            QMetaObject::invokeMethod(shown, "accept", Qt::QueuedConnection);
        });
        ASSERT_TRUE(dialog->Execute());
        EXPECT_EQ(mode, each.Mode);
        std::vector<std::string> files;
        for (const Platform::UString& file : dialog->Files)
            files.push_back(Platform::UStringToUtf8(file));
        EXPECT_EQ(files, each.Files);
        EXPECT_EQ(Platform::UStringToUtf8(dialog->FileName), each.Files.front());
    }
}
