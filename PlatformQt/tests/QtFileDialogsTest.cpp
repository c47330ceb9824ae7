#include <PlatformQt/QtFileDialogs.h>
#include <Testing/TestFolder.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QMetaObject>
#include <QTimer>

#include <fstream>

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
