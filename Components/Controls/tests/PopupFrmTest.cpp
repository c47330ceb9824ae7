/*
 * Checks a popup form that borrows a frame, adds a bar of buttons and gives the frame back when it
 * closes. A string of letters decides the buttons, and each button carries its answer in a
 * "ModalResult" property. The frame decides which answers are enabled and what the caption says.
 * The form works on a frame it did not create, so each test declares the frame first and lets the
 * form go before it.
 */
#include <Components/Controls/Popup/PopupBaseFrame.h>
#include <Components/Controls/Popup/PopupFrm.h>
#include <Platform/Ui/Screens.h>
#include <Testing/Qt/GoldenImage.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

using Popupbase::TPopupBaseFrame;
using Popupform::TPopupFrm;

// A frame of fixed size that enables the results it is given.
class TTestFrame : public TPopupBaseFrame
{
public:
    explicit TTestFrame(std::set<int> enabled)
        : FEnabled(std::move(enabled))
    {
        resize(240, 90);
    }
    // Replaces the caller's set as a whole rather than adding to it.
    void GetEnabledModalResults(std::set<int>& results) override { results = FEnabled; }
    Platform::UString GetPopupCaption() override { return u"Edit object"; }

private:
    std::set<int> FEnabled;
};

// Captions and Results run in parallel: button i must show entry i of both. Letters may be longer
// than either, because "!" and unknown letters make no button.
struct TButtonRow
{
    const char16_t* Letters;
    std::vector<QString> Captions;
    std::vector<int> Results;
};

int ResultOf(const QPushButton* button)
{
    // A button without the property reads as 0, since an invalid QVariant converts to 0, and no
    // row expects that.
    return button->property("ModalResult").toInt();
}

TEST(PopupFrmTest, ButtonLettersMakeTheirButtonsInOrder)
{
    const TButtonRow rows[] = {
        {u"YN", {QStringLiteral("&Yes"), QStringLiteral("&No")}, {6, 7}},
        {u"!OC", {QStringLiteral("&OK"), QStringLiteral("&Cancel")}, {1, 2}},
        {u"ARL",
         {QStringLiteral("&Abort"), QStringLiteral("&Retry"), QStringLiteral("&Close")},
         {3, 4, 1}},
        {u"O?C!",
         {QStringLiteral("&OK"), QStringLiteral("&Cancel")},
         {1, 2}},  // unknown and trailing "!"
    };
    for (const TButtonRow& row : rows) {
        // The empty set disables answers but drops no button, so the count still follows the
        // letters.
        TTestFrame frame({});
        TPopupFrm form(nullptr, row.Letters, &frame);
        ASSERT_EQ(form.Buttons().size(), row.Captions.size());
        const int barWidth = form.Panel1()->width();
        for (std::size_t i = 0; i < row.Captions.size(); ++i) {
            const QPushButton* button = form.Buttons()[i];
            EXPECT_EQ(button->text(), row.Captions[i]);
            EXPECT_EQ(ResultOf(button), row.Results[i]);
            // Each button has a slot of 90 pixels, 80 for itself and 10 behind it, and the last
            // slot ends at the bar's right edge. In a bar 248 wide, two buttons start at 248 - 180
            // = 68 and at 158. The top is 8, because 41 / 2 is 20 in whole numbers.
            EXPECT_EQ(button->geometry(),
                      QRect(barWidth - static_cast<int>(row.Captions.size()) * 90
                                + static_cast<int>(i) * 90,
                            41 / 2 - 12, 80, 25));
        }
    }
}

TEST(PopupFrmTest, TheClientSizeFollowsTheControl)
{
    // The form hands the frame back to its parent, which must outlive it.
    QWidget previous;
    TTestFrame frame({});
    frame.setParent(&previous);
    TPopupFrm form(nullptr, u"O", &frame);
    // The frame of 240 by 90 gives a form of 248 by 131: 8 pixels go to the sides and 41 to the
    // button bar.
    EXPECT_EQ(form.size(), QSize(2 + 6 + 240, 41 + 90));
    EXPECT_EQ(form.Panel1()->height(), 41);
    EXPECT_EQ(form.PreviousParent(), &previous);
    EXPECT_EQ(frame.parentWidget(), form.TabControl1());
    // Qt::Tool is made of several bits, one of them shared by every window type, so the whole mask
    // is compared. A test for a nonzero result would pass for a plain window too.
    EXPECT_TRUE((form.windowFlags() & Qt::Tool) == Qt::Tool);
}

TEST(PopupFrmTest, ClosingHandsTheControlBackToItsFormerParent)
{
    QWidget previous;
    previous.resize(400, 300);
    TTestFrame frame({1});
    frame.setParent(&previous);
    frame.setGeometry(5, 6, 240, 90);
    previous.show();
    {
        TPopupFrm form(nullptr, u"O", &frame);
        form.show();
        EXPECT_EQ(frame.parentWidget(), form.TabControl1());
        // The hand-back happens inside done(), while the form still exists, and not only in its
        // destructor.
        form.done(1);
        EXPECT_EQ(frame.parentWidget(), &previous);
        EXPECT_EQ(frame.geometry(), QRect(5, 6, 240, 90));
        EXPECT_TRUE(frame.isVisibleTo(&previous));
    }
    // A control that was hidden there comes back hidden.
    frame.hide();
    {
        TPopupFrm form(nullptr, u"O", &frame);
        form.done(1);
    }
    EXPECT_EQ(frame.parentWidget(), &previous);
    EXPECT_FALSE(frame.isVisibleTo(&previous));

    // A former parent that is gone by the close leaves the control on its own.
    auto gone = std::make_unique<QWidget>();
    frame.setParent(gone.get());
    {
        TPopupFrm form(nullptr, u"O", &frame);
        // The frame sits in the form by now, so it is not deleted along with its former parent.
        // The form has to notice the loss and must not use the old pointer in done().
        gone.reset();
        form.done(1);
        EXPECT_EQ(frame.parentWidget(), nullptr);
    }
}

TEST(PopupFrmTest, ExclamationMarksTheDefaultOrBeforeLTheEscapeButton)
{
    {
        TTestFrame frame({1, 2});
        TPopupFrm form(nullptr, u"!OC", &frame);
        EXPECT_TRUE(form.Buttons()[0]->isDefault());
        EXPECT_FALSE(form.Buttons()[1]->isDefault());
        EXPECT_EQ(form.Buttons()[1]->x() - form.Buttons()[0]->x(), 90);
    }
    // Before "L" the mark has another meaning: the button does not become the default, but Escape
    // gives its answer, 1.
    TTestFrame frame({1});
    TPopupFrm form(nullptr, u"!L", &frame);
    ASSERT_EQ(form.Buttons().size(), 1u);
    EXPECT_EQ(form.Buttons()[0]->text(), QStringLiteral("&Close"));
    EXPECT_FALSE(form.Buttons()[0]->isDefault());
    form.show();
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_EQ(form.result(), 1);
    // Closing also empties the list, so a button must not be fetched by index after the form is
    // done.
    EXPECT_TRUE(form.Buttons().empty());
    EXPECT_EQ(frame.parentWidget(), nullptr);
}

TEST(PopupFrmTest, ASingleButtonEndsTenPixelsInsideTheBar)
{
    TTestFrame frame({});
    TPopupFrm form(nullptr, u"R", &frame);
    ASSERT_EQ(form.Buttons().size(), 1u);
    // QRect::right() is x + width - 1, so the 1 is added back to get the true edge.
    EXPECT_EQ(form.Buttons()[0]->geometry().right() + 1, form.Panel1()->width() - 10);
    // Widening the form must move the button along with the bar's right edge, not leave it where
    // it was first placed.
    form.resize(form.width() + 50, form.height());
    EXPECT_EQ(form.Buttons()[0]->geometry().right() + 1, form.Panel1()->width() - 10);
}

TEST(PopupFrmTest, TheFramesSetEnablesButtonsAndEscapeStillCancels)
{
    TTestFrame frame({1});
    TPopupFrm form(nullptr, u"!OC", &frame);
    form.show();
    EXPECT_TRUE(form.Buttons()[0]->isEnabled());
    EXPECT_FALSE(form.Buttons()[1]->isEnabled());
    // Cancel is disabled because 2 is missing from the frame's set, yet Escape does not depend on
    // the button and still answers 2.
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_EQ(form.result(), 2);
    EXPECT_FALSE(form.isVisible());
}

TEST(PopupFrmTest, ShowInPopupAnswersTheClickedButton)
{
    TTestFrame frame({6, 7});
    // ShowInPopup returns only after the popup has closed, so the click is queued beforehand and
    // runs in the popup's own event loop.
    QTimer::singleShot(0, [] {
        auto* form = dynamic_cast<TPopupFrm*>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Edit object"));
        // The second letter is "N", whose answer is 7.
        form->Buttons()[1]->click();
    });
    EXPECT_EQ(Popupform::ShowInPopup(&frame, u"YN"), 7);
    EXPECT_EQ(frame.parentWidget(), nullptr);
}

TEST(PopupFrmTest, TheFrameAnswersItsOwnContextMenuAndRenamesItsPopup)
{
    TTestFrame frame({});
    TPopupFrm form(nullptr, u"O", &frame);
    EXPECT_EQ(form.windowTitle(), QString());
    // Building the form leaves the title empty; the caption arrives only when the frame pushes it.
    frame.UpdatePopupCaption();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Edit object"));
    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(5, 5), QPoint(5, 5));
    // A new Qt event starts out accepted. Clearing that first makes the check below prove that the
    // frame handled it.
    menu.ignore();
    QApplication::sendEvent(&frame, &menu);
    EXPECT_TRUE(menu.isAccepted());
    TPopupBaseFrame base;
    std::set<int> results;
    base.GetEnabledModalResults(results);
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(base.GetPopupCaption(), u"");
}

TEST(PopupFrmTest, GoldenPopup)
{
    TTestFrame frame({1});
    auto* label = new QLabel(QStringLiteral("Popup contents"), &frame);
    label->move(10, 10);
    TPopupFrm form(nullptr, u"!OC", &frame);
    form.show();
    Testing::WaitForFrame(form);
    Testing::ExpectMatchesGolden(form, "popup-ok-cancel");
}

TEST(PopupFrmTest, AFormOutsideEveryScreenComesBack)
{
    // One fixed screen makes the expected positions independent of the machine the test runs on.
    Platform::Ui::SetMonitors({{0, 0, 1920, 1080}});
    QWidget form(nullptr, Qt::Tool);
    form.resize(300, 200);
    form.move(5000, 5000);
    form.show();
    Popupbase::EnsureFormOnScreen(form);
    // The 300 by 200 form comes back only as far as half its size from the far corner: 1920 - 150
    // = 1770 and 1080 - 100 = 980. A form already inside, as below, stays where it is.
    EXPECT_EQ(form.pos(), QPoint(1920 - 150, 1080 - 100));
    form.move(100, 100);
    Popupbase::EnsureFormOnScreen(form);
    EXPECT_EQ(form.pos(), QPoint(100, 100));
    Platform::Ui::SetMonitors({});
}

}  // namespace
