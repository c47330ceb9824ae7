// The start dialog of a new PV wizard device: "Continue" waits for a fader number and a
// module, the two results, and cancelling.

#include <Quorvel/WizardFrms/WizardStartFrame.h>
#include <Testing/Qt/GoldenImage.h>

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

namespace {

using Quorvel_ns::TWizardStartFrm;

/// A radio button takes clicks only on its mark and text, so the click goes at its mark.
void Click(QAbstractButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

void ChooseFaders(TWizardStartFrm& dialog, int index)
{
    Click(dialog.FaderNumbers->button(index));
}

TEST(WizardStartFrameTest, OpensWithNothingChosenAndContinueDisabled)
{
    TWizardStartFrm dialog(nullptr);
    EXPECT_EQ(dialog.windowTitle().toStdString(), "PV Config - Start");
    EXPECT_EQ(dialog.size(), QSize(394, 535));
    EXPECT_FALSE(dialog.btnContinue->isEnabled());
    EXPECT_TRUE(dialog.btnContinue->isDefault());
    EXPECT_EQ(dialog.FaderNumberIndex(), -1);
    EXPECT_FALSE(dialog.rbK7x6610->isChecked());
    EXPECT_FALSE(dialog.rbK7x6614->isChecked());
    EXPECT_EQ(dialog.GetFaderCount(), 0);
    EXPECT_EQ(dialog.GetFaderType(), 0);
}

TEST(WizardStartFrameTest, TheChoicesGiveTheFaderCountAndType)
{
    const struct
    {
        int Index;
        bool Wide;
        std::int32_t Count;
        std::int32_t Type;
    } cases[] = {
        {0, false, 4, 6611}, {1, true, 8, 6615}, {2, true, 12, 6615}, {3, false, 16, 6611}};
    for (const auto& test : cases) {
        TWizardStartFrm dialog(nullptr);
        dialog.show();
        ChooseFaders(dialog, test.Index);
        Click(test.Wide ? dialog.rbK7x6614 : dialog.rbK7x6610);
        ASSERT_TRUE(dialog.btnContinue->isEnabled()) << test.Count;
        QTest::mouseClick(dialog.btnContinue, Qt::LeftButton);
        EXPECT_EQ(dialog.result(), TWizardStartFrm::ModalResultOK);
        EXPECT_EQ(dialog.GetFaderCount(), test.Count);
        EXPECT_EQ(dialog.GetFaderType(), test.Type);
    }
}

TEST(WizardStartFrameTest, ContinueWaitsForTheSecondChoice)
{
    TWizardStartFrm dialog(nullptr);
    dialog.show();
    Click(dialog.rbK7x6610);
    EXPECT_FALSE(dialog.btnContinue->isEnabled());
    // The modules exclude each other though they lie in panels of their own.
    Click(dialog.rbK7x6614);
    EXPECT_TRUE(dialog.rbK7x6614->isChecked());
    EXPECT_FALSE(dialog.rbK7x6610->isChecked());
    EXPECT_FALSE(dialog.btnContinue->isEnabled());
    ChooseFaders(dialog, 2);
    EXPECT_TRUE(dialog.btnContinue->isEnabled());
}

TEST(WizardStartFrameTest, CancelAndEscapeCloseWithCancel)
{
    for (const bool escape : {false, true}) {
        TWizardStartFrm dialog(nullptr);
        QTimer::singleShot(0, [&dialog, escape] {
            ChooseFaders(dialog, 1);
            Click(dialog.rbK7x6610);
            if (escape)
                QTest::keyClick(&dialog, Qt::Key_Escape);
            else
                QTest::mouseClick(dialog.btnCancel, Qt::LeftButton);
        });
        EXPECT_EQ(dialog.exec(), TWizardStartFrm::ModalResultCancel) << escape;
        EXPECT_EQ(dialog.GetFaderCount(), 0);
        EXPECT_EQ(dialog.GetFaderType(), 0);
    }
}

TEST(WizardStartFrameTest, LooksAsItOpens)
{
    TWizardStartFrm dialog(nullptr);
    dialog.show();
    QApplication::processEvents();
    Testing::ExpectMatchesGolden(dialog, "wizard_start_dialog");
}

}  // namespace
