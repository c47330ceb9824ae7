/*
 * Checks the parameter dialog as a whole: its layout, which panel shows for which kind, and when
 * words travel between the function and the dialog. Loading copies the words in and changes none
 * of them, edits touch the dialog's copy, and only OK stores them. Most tests call Open and work
 * on the dialog directly; one goes through ConfigureFixedProcFct and its modal loop instead. Two
 * compare a rendered panel with a golden image.
 */
#include "DSPParaFixture.h"

#include <Testing/Qt/GoldenImage.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

using Testing::DSPParaFixture;

class DSPParaFrmTest : public DSPParaFixture
{
protected:
    // Asks for visibility relative to the dialog, so the count does not depend on whether the
    // dialog itself is on the screen.
    int ShownKindPanels() const
    {
        int shown = 0;
        for (QWidget* panel : Dialog->GetKindPanels())
            shown += panel->isVisibleTo(Dialog.get()) ? 1 : 0;
        return shown;
    }
};

TEST_F(DSPParaFrmTest, TheDialogHasItsLayout)
{
    Quorvel_ns::TDSPParaFrm& dialog = Open(10, {0});
    EXPECT_EQ(dialog.size(), QSize(351, 345));
    EXPECT_EQ(dialog.Panel7->height(), 46);
    EXPECT_EQ(dialog.Button1->text(), QStringLiteral("OK"));
    EXPECT_TRUE(dialog.Button1->isDefault());
    EXPECT_EQ(dialog.Button2->text(), QStringLiteral("Cancel"));
    // The table in EachPanelShowsForItsKindsOnly names these 19 panels with its 23 kinds, four
    // panels serving two kinds each.
    ASSERT_EQ(dialog.GetKindPanels().size(), 19u);
    for (QWidget* panel : dialog.GetKindPanels())
        EXPECT_EQ(panel->size(), QSize(337, 283)) << panel->objectName().toStdString();
}

TEST_F(DSPParaFrmTest, MissingWordsReadZeroAndOnlyTheFunctionsWordsAreWrittenBack)
{
    // The function has three words but the kind uses four, so the fourth reads 0. The enable box
    // sets bit 28 in each of the four: 0x11 becomes 0x10000011 and the missing word 0x10000000. OK
    // then stores the first three only, so the function does not grow.
    Open(35, {0x11, 0x22, 0x33});
    EXPECT_EQ(Word(3), 0u);
    Control<QCheckBox>("SuEnabled").click();
    EXPECT_EQ(Word(3), 0x10000000u);
    Dialog->Button1Click();
    EXPECT_EQ(Dialog->result(), QDialog::Accepted);
    EXPECT_EQ(Stored(), (TWords{0x10000011, 0x10000022, 0x10000033}));
}

TEST_F(DSPParaFrmTest, AKindWithoutTableEntryHasNoOptions)
{
    // Without a table entry there is no description to take a title from, so the form's plain
    // title stays, and OK must still give the word back unchanged.
    Open(5, {0x1234});
    EXPECT_EQ(Dialog->GetParamDesc(), nullptr);
    EXPECT_TRUE(Dialog->NoOptionPanel->isVisibleTo(Dialog.get()));
    EXPECT_EQ(Dialog->NoOptionPanel->text(), QStringLiteral("This DSP-function has no options."));
    EXPECT_EQ(Dialog->windowTitle(), QStringLiteral("DSPParaFrm"));
    EXPECT_EQ(ShownKindPanels(), 0);
    Dialog->Button1Click();
    EXPECT_EQ(Stored(), (TWords{0x1234}));
}

TEST_F(DSPParaFrmTest, AnEntryWithoutPanelShowsItsLabelAndNoOptions)
{
    // Here the description exists and supplies the title, but it has no panel, so the same notice
    // appears as for an unknown kind.
    Open(30, {0});
    ASSERT_NE(Dialog->GetParamDesc(), nullptr);
    EXPECT_EQ(Dialog->windowTitle(), QStringLiteral("Gain Parameters"));
    EXPECT_TRUE(Dialog->NoOptionPanel->isVisibleTo(Dialog.get()));
    EXPECT_EQ(ShownKindPanels(), 0);
}

TEST_F(DSPParaFrmTest, EachPanelShowsForItsKindsOnly)
{
    const struct
    {
        std::uint8_t Kind;
        const char* Panel;
    } cases[] = {{33, "EnhancerPanel"},  {31, "SinePanel2"},      {12, "LimiterPanel"},
                 {20, "LimiterPanel"},   {10, "EqualizerPanel"},  {14, "DynPanel"},
                 {16, "DynPanel"},       {19, "AGCPanel2"},       {47, "LDNAGCPanel"},
                 {11, "SubSonicPanel2"}, {17, "DeesserPanel"},    {18, "Deesser2Panel"},
                 {21, "VarLPHPPanel"},   {13, "NoiseGatePanel2"}, {22, "DelayPanel"},
                 {23, "DelayPanel"},     {34, "SUPanel"},         {35, "SUPanel"},
                 {43, "AdaPrePanel"},    {42, "ClipperPanel"},    {44, "PDelayPanel"},
                 {66, "PDelay2Panel"},   {60, "DGainPanel"}};
    for (const auto& entry : cases) {
        Open(entry.Kind, {0});
        // Exactly one panel shown, together with the named one being visible, proves that the
        // other panels are hidden.
        EXPECT_EQ(ShownKindPanels(), 1) << int(entry.Kind);
        EXPECT_TRUE(Control<QWidget>(entry.Panel).isVisibleTo(Dialog.get())) << int(entry.Kind);
        EXPECT_TRUE(Dialog->windowTitle().endsWith(QStringLiteral(" Parameters")));
    }
}

TEST_F(DSPParaFrmTest, EscapeIsCancelAndLeavesTheWords)
{
    Open(12, {0x00140A05});
    Move(Control("LimiterThreshold"), -3);
    // Makes sure the edit did reach the dialog's copy; otherwise the unchanged stored word below
    // would prove nothing.
    EXPECT_NE(Word(0), 0x00140A05u);
    QTest::keyClick(Dialog.get(), Qt::Key_Escape);
    EXPECT_EQ(Dialog->result(), QDialog::Rejected);
    EXPECT_EQ(Stored(), (TWords{0x00140A05}));
}

TEST_F(DSPParaFrmTest, TheConfigureRequestShowsTheDialogModallyAndOKWritesBack)
{
    Open(12, {0x00140A05});
    // Only the function made by Open is needed; ConfigureFixedProcFct brings up a dialog of its
    // own.
    Dialog.reset();
    bool shown = false;
    // Runs once the dialog's own loop is up: the user moves the threshold and presses OK.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        // Set inside the callback and checked after the call returns, so the test fails if no
        // modal dialog came up.
        shown = true;
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Lim Parameters"));
        auto* threshold =
            dialog->findChild<Qxmpotctrl::TQXMPotCtrl*>(QStringLiteral("LimiterThreshold"));
        ASSERT_NE(threshold, nullptr);
        Move(*threshold, -3);
        dialog->findChild<QPushButton*>(QStringLiteral("Button1"))->click();
    });
    // Blocks in the dialog's loop until the callback has pressed OK, which is why the timer has to
    // be set up beforehand.
    Quorvel_ns::ConfigureFixedProcFct(Function.get());
    EXPECT_TRUE(shown);
    // The threshold is the low byte: -3 is 0xFD there, so 05 becomes FD and the upper bytes
    // 0x00140A stay.
    EXPECT_EQ(Stored(), (TWords{0x00140AFD}));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "freed when it closed";
}

TEST_F(DSPParaFrmTest, NothingIsWrittenOnLoad)
{
    // Every field out of its control's range: the controls clamp, the words stay.
    for (std::uint8_t kind : {33, 31, 12, 20, 10, 14, 16, 19, 47, 11, 17, 18,
                              21, 13, 22, 23, 34, 35, 43, 42, 44, 66, 60}) {
        Open(kind, {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF});
        for (std::size_t i = 0; i < 4; ++i)
            EXPECT_EQ(Word(i), 0xFFFFFFFFu) << int(kind);
        // A second fill, because 0xFF in a signed byte is -1 and may be in range, while 0x7F is
        // 127 and lies at the other end.
        Open(kind, {0x7F7F7F7F, 0x7F7F7F7F, 0x7F7F7F7F, 0x7F7F7F7F});
        EXPECT_EQ(Word(0), 0x7F7F7F7Fu) << int(kind);
    }
}

// The gain counts quarter decibels, so 8 is +2 dB; the quality counts tenths of an octave, so 10
// is 1.0.
TEST_F(DSPParaFrmTest, EqualizerPanelLooksAsLaidOut)
{
    // Enabled, gain +2 dB, 1000 Hz, quality 1.0 octave, "Notch".
    Open(10, {0x10000000u | (1u << 29) | (8u << 20) | (10u << 15) | 1000u});
    Testing::ExpectMatchesGolden(*Dialog, "dsp_para_eq");
}

// The level counts tenths of a decibel: -200 is kept in 13 bits as 8192 - 200 = 7992, or 0x1F38.
TEST_F(DSPParaFrmTest, SinePanelLooksAsLaidOut)
{
    // -20 dB at 1209 Hz from the DTMF table.
    Open(31, {((static_cast<std::uint32_t>(-200) & 0x1FFF) << 16) | 1209u});
    Testing::ExpectMatchesGolden(*Dialog, "dsp_para_sine");
}

}  // namespace
