/*
 * Drives a line edit bound to a controller as its label field and checks what typing, pasting,
 * Escape, Return and loss of focus do to it. The fixture installs the field factory, registers the
 * line edit and sets a character filter on the resulting provider, in that order. Key events then
 * go to the line edit, and a rename that comes out of them ends in a list of strings instead of in
 * an element. The tests compare that list with the field's text and background, which is green
 * while an edit is pending.
 */
#include <Components/Controls/Graphics/Canvas.h>
#include <Components/QXMObjectEditor/Core/Container/LabelEditProvider.h>
#include <Components/QXMObjectEditor/Core/Controller/EditController.h>
#include <Components/QXMObjectEditor/Core/TestSupport/TestController.h>
#include <Components/QXMObjectEditor/Qt/LabelEditField.h>
#include <PlatformQt/QtControlHandle.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMData/Values/CharFilter.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using testing::ElementsAre;

/// Records every rename of its selection.
class TNameFieldController : public Testing::TTestController
{
public:
    // Keeps a reference to the caller's list, which therefore has to outlive the controller.
    explicit TNameFieldController(std::vector<std::string>& renames)
        : Testing::TTestController(nullptr, nullptr)
        , FRenames(renames)
    {}
    // Takes the place of the real rename: the text is noted and reported as a success, and no
    // element changes. A rename made twice would appear as two entries.
    bool RenameSelection(const Platform::UString& label,
                         Qxm_ctrls::TQXMEditCtrlDragObject* /*params*/) override
    {
        FRenames.push_back(Platform::UStringToUtf8(label));
        return true;
    }

private:
    std::vector<std::string>& FRenames;
};

class LabelEditField : public Testing::TQXMDataTest
{
protected:
    LabelEditField()
    {
        Qxm_ctrls::InstallLabelEditFieldFactory();
        auto* layout = new QVBoxLayout(&Frame);
        layout->addWidget(&Name);
        layout->addWidget(&Other);
        Frame.resize(160, 60);
        Name.setText(QStringLiteral("Old"));
        Controller.RegisterLabelEditControl(PlatformQt::ToControlHandle(&Name));
        // The provider is asked for after the registration above, so the filter applies to the
        // field that is now bound.
        Controller.GetLabelEditProvider()->SetCharFilter(&Bo_ns::CharFilterHostName());
        Frame.show();
        QApplication::setActiveWindow(&Frame);
        (void)QTest::qWaitForWindowActive(&Frame);
        Name.setFocus(Qt::TabFocusReason);
    }
    ~LabelEditField() override
    {
        // The field goes before the line edit it watches.
        Controller.RegisterLabelEditControl({});
        // The factory is global, so it is taken back for the tests that follow.
        Qxm_ctrls::SetLabelEditFieldFactory({});
    }
    QColor Background() const { return Name.palette().color(QPalette::Base); }
    /// The colour in the middle of the field as it is painted.
    QColor PaintedBackground()
    {
        const QImage picture = Name.grab().toImage();
        // The point lies six pixels in from the right edge at half height, where the short texts
        // of these tests do not reach. It shows what is really painted, while Background() reads
        // just the palette.
        return picture.pixelColor(picture.width() - 6, picture.height() / 2);
    }

    // The order of the members matters: Renames outlives the controller that refers to it, and the
    // two line edits are destroyed before their parent Frame, which then has no claim on them.
    std::vector<std::string> Renames;
    QWidget Frame;
    QLineEdit Name{&Frame};
    QLineEdit Other{&Frame};
    TNameFieldController Controller{Renames};
};

const QColor LightGreen(194, 255, 221);

TEST_F(LabelEditField, TypingIsFilteredMarksTheFieldAndEnterRenamesOnce)
{
    ASSERT_TRUE(Name.hasFocus());
    EXPECT_EQ(Controller.GetLabelEditProvider()->GetFocusText(), u"Old");
    const QColor window = Controls::ToQColor(Platform::Ui::clWindow);

    QTest::keyClicks(&Name, QStringLiteral("a b-"));
    // The character is sent with its text spelled out, as it is outside ASCII.
    QTest::sendKeyEvent(QTest::Click, &Name, Qt::Key_Adiaeresis, QString(QChar(0xE4)),
                        Qt::NoModifier);
    QTest::keyClicks(&Name, QStringLiteral("_9"));
    // From "Old" the keys a, b, -, _ and 9 get through; the blank and the umlaut are refused
    // without ending the edit.
    EXPECT_EQ(Name.text(), QStringLiteral("Oldab-_9"));
    EXPECT_TRUE(Controller.GetLabelEditProvider()->IsModified());
    EXPECT_EQ(Background(), LightGreen);
    EXPECT_EQ(PaintedBackground(), LightGreen);
    if (const char* keep = std::getenv("QXM_KEEP_PICTURES"))
        (void)Frame.grab().save(QString::fromUtf8(keep)
                                + QStringLiteral("/label_edit_modified.png"));

    // Makes sure there is something to undo before Return; without it the check after the rename
    // could pass for a field that never had any undo history.
    ASSERT_TRUE(Name.isUndoAvailable());
    QTest::keyClick(&Name, Qt::Key_Return);
    EXPECT_THAT(Renames, ElementsAre("Oldab-_9"));
    EXPECT_FALSE(Controller.GetLabelEditProvider()->IsModified());
    EXPECT_EQ(Background(), window);
    EXPECT_EQ(PaintedBackground(), window);
    // The typing became the rename: the field has none of it left to take back on its own.
    EXPECT_EQ(Name.text(), QStringLiteral("Oldab-_9"));
    EXPECT_FALSE(Name.isUndoAvailable());

    // Leaving the field also commits a pending edit, so this shows that Return has already settled
    // it and no second rename follows.
    Other.setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(Other.hasFocus());
    EXPECT_THAT(Renames, ElementsAre("Oldab-_9"));
}

// Escape brings back the text from before the typing and ends the edit, so the loss of focus finds
// nothing to commit.
TEST_F(LabelEditField, EscapeRestoresTheTextAndLeavingRenamesNothing)
{
    QTest::keyClicks(&Name, QStringLiteral("xy"));
    QTest::keyClick(&Name, Qt::Key_Escape);
    EXPECT_EQ(Name.text(), QStringLiteral("Old"));
    EXPECT_EQ(Background(), Controls::ToQColor(Platform::Ui::clWindow));
    Other.setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(Renames.empty());
}

// Pasted text is not filtered on the way in, unlike typed keys: the blanks stay visible in the
// field. They are replaced when the edit is committed, so " a b" is renamed as "_a_b".
TEST_F(LabelEditField, APasteMarksTheFieldAndLeavingRenamesWithTheRefusedCharactersReplaced)
{
    QApplication::clipboard()->setText(QStringLiteral(" a b"));
    // With all text selected the paste replaces "Old" instead of adding to it.
    Name.selectAll();
    QTest::keyClick(&Name, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Name.text(), QStringLiteral(" a b"));
    EXPECT_EQ(Background(), LightGreen);
    Other.setFocus(Qt::TabFocusReason);
    EXPECT_THAT(Renames, ElementsAre("_a_b"));
}

TEST_F(LabelEditField, BackspaceAndDeleteMarkTheField)
{
    QTest::keyClick(&Name, Qt::Key_Backspace);
    EXPECT_EQ(Name.text(), QStringLiteral("Ol"));
    EXPECT_EQ(Background(), LightGreen);
    // Ends the first edit, so that the green after Delete comes from Delete alone. That second
    // edit is still pending at the end, which is why "Ol" is the one rename.
    QTest::keyClick(&Name, Qt::Key_Return);
    Name.setCursorPosition(0);
    QTest::keyClick(&Name, Qt::Key_Delete);
    EXPECT_EQ(Name.text(), QStringLiteral("l"));
    EXPECT_EQ(Background(), LightGreen);
    EXPECT_THAT(Renames, ElementsAre("Ol"));
}

}  // namespace
