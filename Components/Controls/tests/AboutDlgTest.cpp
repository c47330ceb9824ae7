/*
 * Checks the about box at three levels: the functions that format versions, the form's widgets
 * read directly, and the dialog run modally until it is closed. The list of components comes from
 * a source function shared by the whole process, so a test installs it through a scope object
 * before it builds the form. The modal test queues its click or key before it calls Execute, which
 * does not return until the dialog ends. A golden image covers the overall look.
 */
#include <Components/Controls/Dialogs/AboutDlg.h>
#include <Components/Controls/Dialogs/AboutForm.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace Aboutdlg {

namespace {

QString Text(QLabel* label)
{
    return label->text();
}

// Installs a component source for the test's life.
class TSourceScope
{
public:
    explicit TSourceScope(TAboutComponentSource source)
    {
        SetAboutComponentSource(std::move(source));
    }
    // Resets to null and not to an earlier source, so two of these scopes must not be nested.
    ~TSourceScope() { SetAboutComponentSource(nullptr); }
};

}  // namespace

// The low byte of the version picks the revision letter: 1 gives B, 2 gives C and 0x19 (25) gives
// Z, while 0 and 0x1A (26) give no text. A data spec of 0 or -1 is left out of the line;
// 0x01020300 shows as 1.2.3 without its last byte.
TEST(AboutDlgTest, VersionLinesAndRevisions)
{
    const struct
    {
        std::uint32_t Version;
        std::int32_t DataSpec;
        const char16_t* Line;
        const char16_t* Revision;
    } cases[] = {
        {0x08020200, 0, u"Version: 8.2.2 ", u""},
        {0x08020202, 0, u"Version: 8.2.2 ", u"Rev. C"},
        {0x08020201, 0x01020300, u"Version: 8.2.2   (data spec. 1.2.3)", u"Rev. B"},
        {0x08020219, -1, u"Version: 8.2.2 ", u"Rev. Z"},
        {0x0802021A, 0, u"Version: 8.2.2 ", u""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AboutVersionLine(c.Version, c.DataSpec), c.Line) << std::hex << c.Version;
        EXPECT_EQ(AboutRevisionText(c.Version), c.Revision) << std::hex << c.Version;
    }
    // This function shows all four bytes, unlike the version line.
    EXPECT_EQ(PackedVersionText(0x02020001), u"2.2.0.1");
}

TEST(AboutDlgTest, TheFormShowsItsTexts)
{
    // The low byte of the version is 0 here, so the revision text passed in is what the form
    // shows.
    TAboutForm form(nullptr, u"Mar 03 2021", u"10:15:42", u"Revision B", 0, 0x08020200);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Information"));
    EXPECT_EQ(form.size(), QSize(498, 352));
    EXPECT_EQ(Text(form.LabelVersion()), QStringLiteral("Version: 8.2.2 "));
    EXPECT_EQ(Text(form.LabelTimestamp()), QStringLiteral("Mar 03 2021, 10:15:42"));
    EXPECT_EQ(Text(form.LabelInfo()), QStringLiteral("Revision B"));
    EXPECT_FALSE(form.LabelTitle()->toolTip().isEmpty());
    EXPECT_EQ(form.LabelTitle()->font().pixelSize(), 23);
    EXPECT_TRUE(form.LabelTitle()->font().bold());
    EXPECT_EQ(form.PageControl1()->currentIndex(), 0);
    EXPECT_EQ(form.Button1()->text(), QStringLiteral("Close"));

    // A low byte of 2 yields a revision of its own, which takes the place of the text passed in.
    TAboutForm revised(nullptr, u"Mar 03 2021", u"10:15:42", u"Revision B", 0, 0x08020202);
    EXPECT_EQ(Text(revised.LabelInfo()), QStringLiteral("Rev. C"));
}

TEST(AboutDlgTest, WithoutInstallerTheComponentsPageIsHidden)
{
    // No source is installed at this point.
    TAboutForm form(nullptr, u"d", u"t", u"", 0, 0x08020200);
    EXPECT_FALSE(form.HasComponents());
    EXPECT_FALSE(form.ComponentsVisible());
    // A service that lists nothing hides it too.
    TSourceScope source([] { return std::vector<TAboutComponent>{}; });
    TAboutForm empty(nullptr, u"d", u"t", u"", 0, 0x08020200);
    EXPECT_FALSE(empty.ComponentsVisible());
}

TEST(AboutDlgTest, TheComponentsPageListsEverySupportFile)
{
    ::setenv("QXM_ABOUT_TEST_DIR", "/opt/support", 1);
    // The paths carry a %variable%, which the form must expand; the value set above makes the
    // result predictable.
    TSourceScope source([] {
        return std::vector<TAboutComponent>{
            {u"Communication server", 0x02020000, u"%QXM_ABOUT_TEST_DIR%/qxmcs-standin"},
            {u"TFT render library", 0x01011601, u"%QXM_ABOUT_TEST_DIR%/libQXMTFT.dll"},
            {u"Shader compiler", 0x091DB827, u"%QXM_ABOUT_TEST_DIR%/D3DCompiler_43.dll"},
            {u"Maintenance tool", 0x08020000, u"%QXM_ABOUT_TEST_DIR%/QXMMTN.EXE"},
        };
    });
    TAboutForm form(nullptr, u"d", u"t", u"", 0, 0x08020200);
    ASSERT_TRUE(form.ComponentsVisible());
    QTreeWidget* list = form.LvComponents();
    ASSERT_EQ(list->topLevelItemCount(), 4);
    EXPECT_EQ(list->topLevelItem(0)->text(0), QStringLiteral("Communication server"));
    // One decimal number per byte: 0x01, 0x01, 0x16 and 0x01 read 1.1.22.1.
    EXPECT_EQ(list->topLevelItem(1)->text(1), QStringLiteral("1.1.22.1"));
    // 0x09, 0x1D, 0xB8 and 0x27 read 9.29.184.39.
    EXPECT_EQ(list->topLevelItem(2)->text(1), QStringLiteral("9.29.184.39"));
    EXPECT_EQ(list->topLevelItem(3)->text(2), QStringLiteral("/opt/support/QXMMTN.EXE"));
    EXPECT_EQ(list->headerItem()->text(2), QStringLiteral("Location"));
    EXPECT_EQ(list->columnWidth(0), 100);
    form.SetComponentsVisible(false);
    EXPECT_FALSE(form.ComponentsVisible());
}

TEST(AboutDlgTest, CloseAndEscapeEndTheDialog)
{
    TAboutDlg dialog;
    // Queued before Execute blocks, so it runs inside the dialog's own event loop, when the form
    // is the active modal widget.
    QTimer::singleShot(0, [] {
        auto* form = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        auto* close = form->findChild<QPushButton*>();
        ASSERT_NE(close, nullptr);
        close->click();
    });
    // The Close button ends with 1, Escape below with 0.
    EXPECT_EQ(dialog.Execute(u"d", u"t", u"", -1, 0), 1);

    QTimer::singleShot(0, [] {
        QWidget* form = QApplication::activeModalWidget();
        ASSERT_NE(form, nullptr);
        QTest::keyClick(form, Qt::Key_Escape);
    });
    EXPECT_EQ(dialog.Execute(u"d", u"t", u"", -1, 0), 0);
}

}  // namespace Aboutdlg

#include <Testing/Qt/GoldenImage.h>

namespace Aboutdlg {

TEST(AboutDlgTest, GoldenAboutBox)
{
    TAboutForm form(nullptr, u"Mar 03 2021", u"10:15:42", u"Revision B", 0x01020300, 0x08020200);
    // A fixed title keeps the image independent of the text the form sets itself.
    form.LabelTitle()->setText(QStringLiteral("Quorvel"));
    form.show();
    Testing::WaitForFrame(form);
    Testing::ExpectMatchesGolden(form, "about-box");
}

}  // namespace Aboutdlg
