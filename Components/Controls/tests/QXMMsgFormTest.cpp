/*
 * Runs the message form through its real modal loop and checks captions, layout, answers, the
 * count-down, text wrapping and the clipboard. ExecuteWith queues a check that runs once Execute
 * has shown the form; the check inspects it and ends it with a key or a click, and the answer
 * comes back as Execute's result. Tests whose numbers depend on the monitor set one through
 * TMsgFormScreen, and the count-down tests replace the clock. The last test goes through the
 * installed presenter instead and also reads the log.
 */
#include <Components/Controls/Dialogs/QXMMsgForm.h>
#include <Platform/Base/TimeSource.h>
#include <Platform/Ui/Screens.h>
#include <PlatformQt/QtText.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>
#include <Testing/Qt/GoldenImage.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <vector>

namespace Qxmmsgform {

namespace {

constexpr const char16_t* MsgFormTwoLines = u"The configuration was changed.\nSave it now?";

// Runs the form's Execute with the check called inside its modal loop; a check that returns
// without ending the dialog (a failed assertion) ends it with -1, so no test hangs.
std::int32_t ExecuteWith(TQXMMsgForm& form,
                         std::int32_t kind,
                         Platform::UStringView text,
                         std::uint32_t id,
                         Platform::UStringView letters,
                         const std::function<void(TQXMMsgForm&)>& check)
{
    // The timer is queued before Execute blocks and fires inside its event loop. Capturing by
    // reference is sound because Execute does not return before the dialog has ended.
    QTimer::singleShot(0, &form, [&form, &check] {
        check(form);
        if (form.isVisible())
            form.done(-1);
    });
    return form.Execute(kind, text, id, letters);
}

QStringList ButtonCaptions(const TQXMMsgForm& form)
{
    QStringList captions;
    for (const QPushButton* button : form.Buttons())
        captions << button->text();
    return captions;
}

// The half-screen rule depends on the screen, so each test says which one it assumes.
class TMsgFormScreen
{
public:
    // The monitor list is shared by the whole process, so the object must be a named local: a
    // temporary would reset the list before the form is laid out.
    TMsgFormScreen(int width, int height) { Platform::Ui::SetMonitors({{0, 0, width, height}}); }
    ~TMsgFormScreen() { Platform::Ui::SetMonitors({}); }
    // A copy's destructor would empty the monitor list while the first object is still in use.
    TMsgFormScreen(const TMsgFormScreen&) = delete;
    TMsgFormScreen& operator=(const TMsgFormScreen&) = delete;
};

}  // namespace

TEST(QXMMsgFormTest, YesNoWithTheFirstAsDefault)
{
    const TMsgFormScreen screen(1920, 1080);
    TQXMMsgForm form;
    const std::int32_t result =
        ExecuteWith(form, 3, MsgFormTwoLines, 0x60020001, u"!YN", [](TQXMMsgForm& shown) {
            // The kind appears in brackets in the title, and the exclamation mark in the letters
            // makes the button after it the default one.
            EXPECT_EQ(shown.windowTitle(), QStringLiteral("Confirmation (3)"));
            EXPECT_EQ(ButtonCaptions(shown), QStringList({"&Yes", "&No"}));
            ASSERT_EQ(shown.Buttons().size(), 2u);
            EXPECT_TRUE(shown.Buttons()[0]->isDefault());
            EXPECT_FALSE(shown.Buttons()[1]->isDefault());
            EXPECT_EQ(shown.focusWidget(), shown.Buttons()[0]);
            EXPECT_EQ(shown.Image()->toolTip(), QStringLiteral("60020001"));
            EXPECT_EQ(shown.Image()->geometry(), QRect(14, 10, 41, 41));
            EXPECT_EQ(shown.Label()->pos(), QPoint(68, 10));
            EXPECT_EQ(shown.Label()->text(), PlatformQt::ToQString(MsgFormTwoLines));
            EXPECT_FALSE(shown.IDLabel()->isVisible());
            EXPECT_FALSE(shown.Label1()->isVisible());
            // Two buttons: 2 · 70 + 65 pixels, unless the text needs more.
            const int width = std::max(205, 68 + shown.Label()->width() + 10);
            EXPECT_EQ(shown.width(), width);
            // The 80 pixels are 10 above the content, 57 for the button panel and 13 between them.
            // The 41 is the height of the image, which sets the height when the text is lower.
            EXPECT_EQ(shown.height(), std::max(41, shown.Label()->height()) + 80);
            EXPECT_EQ(shown.Panel1()->geometry(), QRect(0, shown.height() - 57, width, 57));
            // The buttons are placed below the count-down line's height even though that line is
            // hidden here.
            const int top = shown.Label1()->height() + 10;
            for (int i = 0; i < 2; ++i) {
                SCOPED_TRACE(i);
                // The row is 2 * 65 + 5 = 135 pixels wide and centred, in integer division. At
                // width 205 the first button starts at 102 - 67 = 35 and the second at 105, which
                // leaves 35 pixels free on either side.
                EXPECT_EQ(shown.Buttons()[i]->geometry(),
                          QRect(width / 2 + i * 70 - (2 * 70 - 5) / 2, top, 65, 23));
            }
            EXPECT_EQ(shown.pos(), QPoint(960 - width / 2, 540 - shown.height() / 2));
            Testing::WaitForFrame(shown);
            Testing::ExpectMatchesGolden(shown, "msgform-yes-no");
            // The key comes last because it ends the dialog, and the buttons are gone once Execute
            // has returned.
            QTest::keyClick(&shown, Qt::Key_Return);
        });
    EXPECT_EQ(result, 6);
    EXPECT_TRUE(form.Buttons().empty());
}

TEST(QXMMsgFormTest, OkCancelError)
{
    TQXMMsgForm form;
    const std::int32_t result =
        ExecuteWith(form, 5, MsgFormTwoLines, 0xA0020031, u"OC", [](TQXMMsgForm& shown) {
            EXPECT_EQ(shown.windowTitle(), QStringLiteral("Error (5)"));
            EXPECT_EQ(ButtonCaptions(shown), QStringList({"&OK", "&Cancel"}));
            Testing::WaitForFrame(shown);
            Testing::ExpectMatchesGolden(shown, "msgform-ok-cancel");
            shown.Buttons()[1]->click();
        });
    EXPECT_EQ(result, 2);
}

TEST(QXMMsgFormTest, KeysAndClicksAnswer)
{
    struct TCase
    {
        const char16_t* Letters;
        Qt::Key Key;  // Qt::Key_unknown: click the last button
        std::int32_t Result;
    };
    // Escape gives 2 even where no Cancel button exists, as with YN and O. In Y!N the mark stands
    // before N, so Return gives 7, while !YN gives 6. Empty letters still produce a button, and
    // clicking it gives 1.
    const TCase cases[] = {
        {u"YN", Qt::Key_Escape, 2},  {u"Y!N", Qt::Key_Return, 7},  {u"!YN", Qt::Key_Enter, 6},
        {u"O", Qt::Key_Escape, 2},   {u"YNC", Qt::Key_unknown, 2}, {u"", Qt::Key_unknown, 1},
        {u"RA", Qt::Key_unknown, 3},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(Platform::UStringToUtf8(c.Letters));
        // A fresh form for each case keeps the focus and default button of one case out of the
        // next.
        TQXMMsgForm form;
        const std::int32_t result =
            ExecuteWith(form, 4, u"Text", 0x80000000, c.Letters, [&c](TQXMMsgForm& shown) {
                if (c.Key == Qt::Key_unknown) {
                    shown.Buttons().back()->click();
                    return;
                }
                // The key reaches the form through whichever control has the focus.
                QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget()
                                                              : static_cast<QWidget*>(&shown);
                QTest::keyClick(target, c.Key);
            });
        EXPECT_EQ(result, c.Result);
    }
}

TEST(QXMMsgFormTest, WithoutDefaultEnterAnswersNothing)
{
    TQXMMsgForm form;
    const std::int32_t result =
        ExecuteWith(form, 3, u"Text", 0x60000000, u"YN", [](TQXMMsgForm& shown) {
            // A plain QDialog lets Enter press an auto-default button. Without a mark in the
            // letters the form must stay open, so the result 2 can come only from the Escape that
            // follows.
            QTest::keyClick(&shown, Qt::Key_Return);
            EXPECT_TRUE(shown.isVisible());
            QTest::keyClick(&shown, Qt::Key_Escape);
        });
    EXPECT_EQ(result, 2);
}

TEST(QXMMsgFormTest, CountdownHoldsTheButtonsForFiveSeconds)
{
    // The clock is declared first, so it outlives both the scope that installs it and the form
    // that reads it.
    Platform::TManualTimeSource clock(1'000'000'000'000, 0);
    const Platform::TTimeSourceScope scope(clock);
    TQXMMsgForm form;
    std::vector<QString> labels;
    std::int64_t enabledAfterMs = -1;
    const std::int32_t result =
        ExecuteWith(form, 4, u"Text", 0x80000000, u"T3O", [&](TQXMMsgForm& shown) {
            ASSERT_EQ(shown.Buttons().size(), 1u);
            QPushButton* ok = shown.Buttons()[0];
            EXPECT_EQ(ok->text(), QStringLiteral("&OK"));
            // The form is widened so that the count-down line is not cut.
            const QLabel* line = shown.Label1();
            // The text Text alone would give a form narrower than the count-down line, so the
            // line's own width plus 20 sets the lower limit.
            EXPECT_GE(shown.width(), line->fontMetrics().horizontalAdvance(line->text()) + 20);
            EXPECT_EQ(line->width(), shown.width());
            // The first pass, at 0 ms, reads the label before the clock moves. Running to 6000
            // lets a late button show up as a wrong time; one that is never enabled leaves -1.
            for (std::int64_t ms = 0; ms <= 6000; ms += 100) {
                if (ms > 0) {
                    // One step of 100 ms is 100'000 clock units. Time stands still otherwise, so
                    // CheckDue is called by hand to let the timer notice each step.
                    clock.Advance(100'000);
                    shown.CountdownTimer().CheckDue();
                }
                if (ok->isEnabled()) {
                    enabledAfterMs = ms;
                    break;
                }
                EXPECT_TRUE(shown.Label1()->isVisible());
                // Many steps show the same text, so only a changed label is stored and the list
                // holds the sequence, not the duration.
                if (labels.empty() || labels.back() != shown.Label1()->text())
                    labels.push_back(shown.Label1()->text());
            }
            EXPECT_FALSE(shown.Label1()->isVisible());
            EXPECT_FALSE(shown.CountdownTimer().Enabled());
            ok->click();
        });
    EXPECT_EQ(result, 1);
    std::vector<QString> expected;
    // T3 starts the label at 4, not 3, and 0 is shown as well. That makes five labels, and the
    // button opens at 5000 ms.
    for (const int seconds : {4, 3, 2, 1, 0})
        expected.push_back(
            QStringLiteral("Please, notice the message above! (Continue in %1 s)").arg(seconds));
    EXPECT_EQ(labels, expected);
    EXPECT_EQ(enabledAfterMs, 5000);
}

TEST(QXMMsgFormTest, EscapeAnswersDuringTheCountdown)
{
    Platform::TManualTimeSource clock(1'000'000'000'000, 0);
    const Platform::TTimeSourceScope scope(clock);
    TQXMMsgForm form;
    const std::int32_t result =
        ExecuteWith(form, 3, u"Text", 0x60000000, u"YNT9", [](TQXMMsgForm& shown) {
            // T and its digit add no button, also when they follow the other letters. T9 starts at
            // 10, one above the digit, as T3 starts at 4.
            EXPECT_EQ(ButtonCaptions(shown), QStringList({"&Yes", "&No"}));
            for (const QPushButton* button : shown.Buttons())
                EXPECT_FALSE(button->isEnabled());
            EXPECT_EQ(shown.Label1()->text(),
                      QStringLiteral("Please, notice the message above! (Continue in 10 s)"));
            // The disabled buttons hold back Yes and No only; Escape still answers 2 at once.
            QTest::keyClick(&shown, Qt::Key_Escape);
        });
    EXPECT_EQ(result, 2);
}

TEST(QXMMsgFormTest, LongTextsWrapAtHalfTheScreen)
{
    const TMsgFormScreen screen(1920, 1080);
    Platform::UString text;
    const QFontMetrics metrics(QFont(QStringLiteral("Tahoma"), 8));
    // At least 3000 pixels of text cannot fit on three lines of 892, so more than three lines are
    // certain.
    while (metrics.horizontalAdvance(PlatformQt::ToQString(text)) < 3000)
        text += u"The configuration exceeds the possible size. ";
    // A word without spaces offers no place to break, and 200 wide letters are meant to exceed the
    // limit on their own.
    const Platform::UString longWord(200, u'W');
    text += longWord + u" end";
    TQXMMsgForm form;
    ExecuteWith(form, 5, text, 0xA002005B, u"O", [&](TQXMMsgForm& shown) {
        const QStringList lines = shown.Label()->text().split(QLatin1Char('\n'));
        ASSERT_GT(lines.size(), 3);
        const QFontMetrics labelMetrics(shown.Label()->font());
        int widest = 0;
        for (const QString& line : lines) {
            const int lineWidth = labelMetrics.horizontalAdvance(line);
            widest = std::max(widest, lineWidth);
            if (line != PlatformQt::ToQString(longWord)) {
                // Half the screen less the label's left edge: 1920 / 2 - 68 = 892.
                EXPECT_LE(lineWidth, 892) << line.toStdString();
            }
        }
        // The word wider than a line by itself keeps a line of its own.
        EXPECT_TRUE(lines.contains(PlatformQt::ToQString(longWord)));
        // Joining the lines with spaces must give the text back, which shows that wrapping only
        // turned spaces into breaks and lost or repeated no word.
        EXPECT_EQ(lines.join(QLatin1Char(' ')).simplified(),
                  PlatformQt::ToQString(text).simplified());
        // The label may take the last glyph's overhang too.
        EXPECT_NEAR(shown.Label()->width(), widest, 1);
        // The minimum of 205 and the image's 41 drop out here, since the text is larger in both
        // directions.
        EXPECT_EQ(shown.width(), 68 + shown.Label()->width() + 10);
        EXPECT_EQ(shown.height(), shown.Label()->height() + 80);
        QTest::keyClick(&shown, Qt::Key_Escape);
    });
}

TEST(QXMMsgFormTest, ShortTextsStayOnTheirLines)
{
    // Half of 800 less 68 leaves 332 pixels for a line, more than this text needs, so no break may
    // be added.
    const TMsgFormScreen screen(800, 600);
    TQXMMsgForm form;
    ExecuteWith(form, 1, u"Short enough.", 0x20000000, u"O", [](TQXMMsgForm& shown) {
        EXPECT_EQ(shown.windowTitle(), QStringLiteral("Warning (1)"));
        EXPECT_EQ(shown.Label()->text(), QStringLiteral("Short enough."));
        QTest::keyClick(&shown, Qt::Key_Escape);
    });
}

TEST(QXMMsgFormTest, TheLinkLineStandsUnderTheText)
{
    TQXMMsgForm form;
    ExecuteWith(form, 0, MsgFormTwoLines, 0x00020001, u"MOC", [](TQXMMsgForm& shown) {
        // Kind 0 has no word of its own: the title falls back to the form's name and the image
        // stays empty.
        EXPECT_EQ(shown.windowTitle(), QStringLiteral("QXMMsgForm (0)"));
        EXPECT_TRUE(shown.Image()->pixmap().isNull());
        // M adds the link line, not a button, so three letters give two captions.
        EXPECT_EQ(ButtonCaptions(shown), QStringList({"&OK", "&Cancel"}));
        QLabel* link = shown.IDLabel();
        EXPECT_TRUE(link->isVisible());
        EXPECT_EQ(link->text(), QStringLiteral("\nClick here to learn more about this message"));
        EXPECT_EQ(shown.IDLabelTag(), 0x00020001u);
        EXPECT_TRUE(link->font().underline());
        EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);
        // The link starts right where the text ends; the line break at the start of its own text
        // makes the visible gap. Both heights therefore add up in the form's height below.
        EXPECT_EQ(link->pos(), QPoint(68, 10 + shown.Label()->height()));
        EXPECT_EQ(shown.height(), std::max(41, shown.Label()->height() + link->height()) + 80);
        EXPECT_GE(shown.width(), 68 + link->width() + 10);
        QTest::keyClick(&shown, Qt::Key_Escape);
    });
}

TEST(QXMMsgFormTest, CtrlCCopiesTheText)
{
    // Cleared first, so that text left by something else cannot satisfy the comparison at the end.
    QGuiApplication::clipboard()->clear();
    TQXMMsgForm form;
    ExecuteWith(form, 4, MsgFormTwoLines, 0x80000000, u"O", [](TQXMMsgForm& shown) {
        QTest::keyClick(&shown, Qt::Key_C, Qt::ControlModifier);
        // Copying is no answer: the form stays open and the edit stays hidden, and it takes Escape
        // to end the dialog.
        EXPECT_TRUE(shown.isVisible());
        EXPECT_FALSE(shown.Edit1()->isVisible());
        QTest::keyClick(&shown, Qt::Key_Escape);
    });
    EXPECT_EQ(QGuiApplication::clipboard()->text(), PlatformQt::ToQString(MsgFormTwoLines));
}

// The program shows its messages through the formatter, which logs each answer once.
TEST(QXMMsgFormTest, ThePresenterShowsTheFormAndTheAnswerIsLogged)
{
    TCapturedFormatter formatter({u"-debug:0x20004"});
    InstallMsgFormPresenter(true);
    // The presenter makes the form itself, so ExecuteWith cannot reach it. The queued call finds
    // it as the active modal widget once its loop runs.
    QTimer::singleShot(0, [] {
        QWidget* shown = QApplication::activeModalWidget();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->windowTitle(), QStringLiteral("Information (4)"));
        QTest::keyClick(shown, Qt::Key_Escape);
    });
    // No kind is passed here. The 4 in the title equals 0x80000000 >> 29, a relation that the
    // kinds and ids in the tests above keep too.
    EXPECT_EQ(Qxminfo_ns::InfoFormatter->ShowMessageText(0x80000000, u"Saved.", u"O"), 2);
    // The presenter is global, so it is removed again before the test ends.
    InstallMsgFormPresenter(false);
    EXPECT_EQ(Platform::Ui::GetMessagePresenter(), nullptr);
    EXPECT_EQ(formatter.TailsFrom("Displayed message: "),
              std::vector<std::string>({"Displayed message: \"Saved.\" Result: 2"}));
}

}  // namespace Qxmmsgform
