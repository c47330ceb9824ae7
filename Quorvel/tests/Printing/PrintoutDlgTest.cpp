/*
 * Exercises the printout dialogs through their controls and checks messages, dialog state and the
 * PDF files written. Show sets the user level and brings up a TPrintoutDlg on the fixture's
 * project; Find and Tick then pick devices and printouts in its two trees, and a click handler is
 * called directly. Messages are collected by the presenter and read through Shown, while the files
 * are read through the fixture's job numbers. Stored settings, user level and scripted print
 * dialog have to be in place before the step that reads them.
 */
#include "PrintFixture.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Platform/Loop/EventLoop.h>
#include <Platform/Text/UString.h>
#include <Platform/Ui/PrintDialog.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Project/QVProject.h>
#include <QXMQVData/ProjectData/GlobalData.h>
#include <QXMQVLogic/Messages/QVLogicMessages.h>
#include <Quorvel/Printing/PrintoutDlg.h>
#include <Testing/Qt/GoldenImage.h>
#include <Testing/Qt/PdfFiles.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include <memory>
#include <string>
#include <vector>

namespace {

using Quorvel_ns::TPrintoutDlg;
using Virtualtrees::PVirtualNode;
using Virtualtrees::TVirtualStringTree;

/// The print dialog answered as a user who sets the copies and collation.
class TScriptedPrintDialog : public Platform::Ui::IPrintDialogPresenter
{
public:
    // Returning true stands for a confirmed dialog, so the values written to copies and collate
    // are meant to be taken over. Calls lets a test check that the dialog was asked exactly once.
    bool Execute(int& copies, bool& collate) override
    {
        ++Calls;
        copies = Copies;
        collate = Collate;
        return true;
    }
    int Copies = 3;
    bool Collate = true;
    int Calls = 0;
};

class PrintoutDlgTest : public Testing::PrintFixture
{
protected:
    // Device gets a unit before each test, so the tables have something to print. The messages are
    // registered before the presenter is told which of them to expect.
    PrintoutDlgTest()
    {
        (void)Qvlogic_ns::RegisterQVLogicMessages();
        (void)AddUnit(ChannelsPart);
        for (const std::uint32_t id :
             {Qvlogic_ns::QV5_MSG_NO_PRINTER, Qvlogic_ns::QV5_MSG_NO_DEVICES_SELECTED,
              Qvlogic_ns::QV5_MSG_NO_PRINTOUTS_SELECTED, Qvlogic_ns::QV5_MSG_PRINT_FAILED})
            Presenter.Expect(id, 1);
    }
    // A scripted presenter lives on the stack of a test body and is gone by now, so the global
    // pointer to it is cleared before the next test.
    ~PrintoutDlgTest() override { Platform::Ui::SetPrintDialogPresenter(nullptr); }

    // The level is set before the dialog is built and shown, since it decides which controls are
    // visible. Processing events lets the showing take effect before a test looks at the dialog.
    std::unique_ptr<TPrintoutDlg> Show(std::int32_t level)
    {
        (void)App.SetQXMMode(level);
        auto dialog = std::make_unique<TPrintoutDlg>();
        dialog->show();
        QApplication::processEvents();
        return dialog;
    }
    static PVirtualNode Find(TVirtualStringTree& tree, const Platform::UString& text)
    {
        // The walk takes in hidden nodes too, and the first node with the text wins. The result is
        // null when there is none.
        for (PVirtualNode node = tree.GetFirst(); node; node = tree.GetNext(node)) {
            if (tree.Text(node, 0) == text)
                return node;
        }
        return nullptr;
    }
    /// Ticks the node as a click on its box does.
    static void Tick(TVirtualStringTree& tree, PVirtualNode node)
    {
        // The node must exist. The two calls together carry a tick through the tree: ticking Core
        // also ticks GPIO Configuration below it and leaves All Device Printouts above it mixed.
        tree.SetCheckState(node, Virtualtrees::csCheckedNormal);
        tree.OnChecked(&tree, node);
    }
    // Gives the messages raised since the test began, oldest first. Nothing is cleared in between,
    // so a later call repeats the earlier texts.
    std::vector<std::string> Shown() const
    {
        std::vector<std::string> texts;
        for (const Platform::Ui::TMsgRequest& request : Presenter.Requests())
            texts.push_back(Platform::UStringToUtf8(request.Text));
        return texts;
    }
    // Has to be called before Show, so that the dialog finds the value when it comes up.
    void SetStoredOffset(int offset)
    {
        (void)Config.GetConfigObject()->SetPropertyValue(u"PrintScaleOffset",
                                                         Bo_ns::TQXMPropertyData(offset));
    }
};

TEST_F(PrintoutDlgTest, ShowsTheProjectsDevicesAndThePrintoutTree)
{
    auto dialog = Show(1);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Print"));
    EXPECT_EQ(dialog->size(), QSize(407, 562));
    TVirtualStringTree& devices = *dialog->Devices;
    ASSERT_NE(Find(devices, u"TestCore"), nullptr);
    EXPECT_EQ(devices.Text(devices.GetFirst(), 0), u"Studio A");
    // The global data never shows.
    for (PVirtualNode node = devices.GetFirst(); node; node = devices.GetNext(node)) {
        // Nodes hold block objects, so the global data is cast to that interface before the
        // pointers are compared.
        if (dialog->DeviceNodeObject(node)
            == dynamic_cast<Bo_ns::IBlockObject*>(Project->GetGlobalData())) {
            EXPECT_FALSE(devices.IsVisible(node));
        }
    }
    std::vector<Platform::UString> printouts;
    for (PVirtualNode node = dialog->Printouts->GetFirst(); node;
         node = dialog->Printouts->GetNext(node))
        printouts.push_back(dialog->Printouts->Text(node, 0));
    // The order is that of the tree walk, a group before its members, so adding, renaming or
    // moving a definition changes this list.
    EXPECT_EQ(printouts, (std::vector<Platform::UString>{
                             u"All Device Printouts", u"Core", u"Talkback Matrix", u"DSP Core",
                             u"Audio Configuration", u"MADI/Interlink Configuration",
                             u"GPIO Configuration", u"I/O Module Pin Description", u"Console",
                             u"Consoles Layout Overview", u"Modules Layout", u"Key Labels"}));
    EXPECT_EQ(dialog->Info.Printer->text(), QStringLiteral("PDF"));
    EXPECT_EQ(dialog->Info.LblCopies->text(), QStringLiteral("1"));
    EXPECT_EQ(dialog->Info.Collate->text(), QStringLiteral("No"));
    // The sign is per mille: the offset counts thousandths, so 50 enlarges by 5 percent.
    EXPECT_EQ(dialog->LblScaleOfst->text(), QString::fromUtf8("Scaleoffset [\u2030]:"));
    EXPECT_TRUE(dialog->SpedtPrinterScaleOfst->isVisible());
    // With a factor of 1 + offset / 1000, the lowest value still leaves 0.001, above zero, and the
    // highest doubles the size.
    EXPECT_EQ(dialog->SpedtPrinterScaleOfst->minimum(), -999);
    EXPECT_EQ(dialog->SpedtPrinterScaleOfst->maximum(), 1000);
    Testing::ExpectMatchesGolden(*dialog, "print-dialog");
}

// An object without a label of its own shows the text it gives itself, not a placeholder.
TEST_F(PrintoutDlgTest, AnUnlabelledObjectShowsItsOwnText)
{
    auto dialog = Show(1);
    TVirtualStringTree& devices = *dialog->Devices;
    EXPECT_NE(Find(devices, u"General"), nullptr);
    for (PVirtualNode node = devices.GetFirst(); node; node = devices.GetNext(node)) {
        // A placeholder would begin with a parenthesis. Hidden nodes are passed over, as their
        // text is not seen by the user.
        if (devices.IsVisible(node)) {
            EXPECT_NE(devices.Text(node, 0).substr(0, 1), u"(")
                << Platform::UStringToUtf8(devices.Text(node, 0));
        }
    }
}

TEST_F(PrintoutDlgTest, TickingCorePrintsItsTablesForTheTickedDeviceInTreeOrder)
{
    auto dialog = Show(1);
    Tick(*dialog->Devices, Find(*dialog->Devices, u"TestCore"));
    Tick(*dialog->Printouts, Find(*dialog->Printouts, u"Core"));
    EXPECT_EQ(dialog->Printouts->CheckState(Find(*dialog->Printouts, u"GPIO Configuration")),
              Virtualtrees::csCheckedNormal);
    // Only part of this group is ticked, the Console printouts are not, hence the mixed state.
    EXPECT_EQ(dialog->Printouts->CheckState(Find(*dialog->Printouts, u"All Device Printouts")),
              Virtualtrees::csMixedNormal);
    dialog->PrintClick();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_TRUE(Shown().empty());
    // One file per table and the pin description, each whose terms match units of the device.
    const char* titles[] = {"DSP Core", "Audio Configuration", "MADI/Interlink Configuration",
                            "GPIO Configuration", "I/O Module Pin Description"};
    // Jobs count from 1 and the array from 0, so job 1 is compared with titles[0].
    for (int job = 1; job <= 5; ++job)
        EXPECT_EQ(Info(job).value(QStringLiteral("Title")),
                  QStringLiteral("Studio A - TestCore - ") + QString::fromUtf8(titles[job - 1]));
    // A sixth file would mean that a printout without matching units, or one that was not ticked,
    // had still opened a job.
    EXPECT_FALSE(QFile::exists(Pdf(6)));
}

TEST_F(PrintoutDlgTest, ATickedGroupContributesItsDevices)
{
    auto dialog = Show(1);
    // The first node is the project itself, the group above the devices. Its tick has to reach
    // TestCore for anything to print.
    Tick(*dialog->Devices, dialog->Devices->GetFirst());
    EXPECT_EQ(dialog->Devices->CheckState(Find(*dialog->Devices, u"TestCore")),
              Virtualtrees::csCheckedNormal);
    Tick(*dialog->Printouts, Find(*dialog->Printouts, u"Audio Configuration"));
    dialog->PrintClick();
    // The title names the device found inside the group, not the group.
    EXPECT_EQ(Info().value(QStringLiteral("Title")),
              QStringLiteral("Studio A - TestCore - Audio Configuration"));
}

TEST_F(PrintoutDlgTest, NothingTickedKeepsTheDialogOpenWithItsMessage)
{
    auto dialog = Show(1);
    // With neither tree ticked, only the missing devices are reported: they are checked before the
    // printouts. The second click has a device and so gets as far as the other message.
    dialog->PrintClick();
    Tick(*dialog->Devices, Find(*dialog->Devices, u"TestCore"));
    dialog->PrintClick();
    EXPECT_EQ(Shown(),
              (std::vector<std::string>{"No devices selected.", "No printouts selected."}));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(QFile::exists(Pdf()));
}

// A device with only its core has no units for the tables: nothing is printed, the user is
// told so and the dialog stays open with the choice.
TEST_F(PrintoutDlgTest, PrintoutsWithNothingToPrintSaySoAndKeepTheDialogOpen)
{
    (void)AddDevice();
    auto dialog = Show(1);
    PVirtualNode bare = nullptr;
    for (PVirtualNode node = dialog->Devices->GetFirst(); node;
         node = dialog->Devices->GetNext(node)) {
        // The bare device is told apart by its object: it is a base device other than the
        // fixture's Device. Nodes holding something else fail the cast and are skipped.
        if (dialog->DeviceNodeObject(node) != Device->AsQVO()->AsBO()
            && dynamic_cast<Qvd_ns::IBaseDevice*>(dialog->DeviceNodeObject(node)))
            bare = node;
    }
    ASSERT_NE(bare, nullptr);
    Tick(*dialog->Devices, bare);
    Tick(*dialog->Printouts, Find(*dialog->Printouts, u"Core"));
    dialog->PrintClick();
    ASSERT_EQ(Shown().size(), 1u);
    // Only this sentence is looked for, so the message may have other text around it.
    EXPECT_NE(Shown()[0].find("The chosen printouts have nothing to print for the chosen devices."),
              std::string::npos);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(QFile::exists(Pdf()));
    EXPECT_EQ(dialog->Printouts->CheckState(Find(*dialog->Printouts, u"Core")),
              Virtualtrees::csCheckedNormal);
}

TEST_F(PrintoutDlgTest, UserLevelZeroHidesTheScaleControlsButPrintsWithTheStoredOffset)
{
    SetStoredOffset(50);
    auto dialog = Show(0);
    EXPECT_FALSE(dialog->SpedtPrinterScaleOfst->isVisible());
    EXPECT_FALSE(dialog->LblScaleOfst->isVisible());
    EXPECT_FALSE(dialog->SaveScaleOffset->isVisible());
    EXPECT_FALSE(dialog->PrintTestpage->isVisible());
    // The hidden control still carries the stored offset.
    EXPECT_EQ(dialog->SpedtPrinterScaleOfst->value(), 50);
    Tick(*dialog->Devices, Find(*dialog->Devices, u"TestCore"));
    Tick(*dialog->Printouts, Find(*dialog->Printouts, u"Audio Configuration"));
    Log.Clear();
    dialog->PrintClick();
    EXPECT_TRUE(QFile::exists(Pdf()));
}

TEST_F(PrintoutDlgTest, SavesTheOffsetAndShowsItNextTime)
{
    auto dialog = Show(1);
    dialog->SpedtPrinterScaleOfst->setValue(-999);
    dialog->SaveScaleOffsetClick();
    dialog->hide();
    // The control is moved away from the saved value while hidden, so a -999 after the next
    // showing can only come from the stored setting.
    dialog->SpedtPrinterScaleOfst->setValue(0);
    dialog->show();
    QApplication::processEvents();
    EXPECT_EQ(dialog->SpedtPrinterScaleOfst->value(), -999);
}

TEST_F(PrintoutDlgTest, TheSettingsDialogSetsTheCopiesUntilTheNextShowing)
{
    // Declared before the dialog and therefore destroyed after it, so the presenter stays valid
    // for as long as the dialog can call it.
    TScriptedPrintDialog printDialog;
    Platform::Ui::SetPrintDialogPresenter(&printDialog);
    auto dialog = Show(1);
    dialog->PrinterSetupClick();
    EXPECT_EQ(printDialog.Calls, 1);
    EXPECT_EQ(dialog->Info.LblCopies->text(), QStringLiteral("3"));
    EXPECT_EQ(dialog->Info.Collate->text(), QStringLiteral("Yes"));
    dialog->hide();
    dialog->show();
    QApplication::processEvents();
    // Showing the dialog again starts from one copy: the 3 from the settings dialog is not
    // remembered.
    EXPECT_EQ(dialog->Info.LblCopies->text(), QStringLiteral("1"));
}

TEST_F(PrintoutDlgTest, ThePrintoutsKeepTheirTicksBetweenShowingsAndTheDevicesDoNot)
{
    auto dialog = Show(1);
    Tick(*dialog->Devices, Find(*dialog->Devices, u"TestCore"));
    Tick(*dialog->Printouts, Find(*dialog->Printouts, u"DSP Core"));
    // The same dialog object is hidden and shown again, which separates what a showing resets from
    // what the object keeps.
    dialog->hide();
    dialog->show();
    QApplication::processEvents();
    EXPECT_EQ(dialog->Printouts->CheckState(Find(*dialog->Printouts, u"DSP Core")),
              Virtualtrees::csCheckedNormal);
    EXPECT_EQ(dialog->Devices->CheckState(Find(*dialog->Devices, u"TestCore")),
              Virtualtrees::csUncheckedNormal);
}

TEST_F(PrintoutDlgTest, PrintsTheTestPage)
{
    auto dialog = Show(1);
    // Nothing is ticked here: the test page needs neither a device nor a printout.
    dialog->SpedtPrinterScaleOfst->setValue(20);
    dialog->PrintTestpageClick();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    const QMap<QString, QString> info = Info();
    EXPECT_EQ(info.value(QStringLiteral("Title")), QStringLiteral("Studio A - TestPage"));
    EXPECT_EQ(info.value(QStringLiteral("Pages")), QStringLiteral("1"));
    Testing::ExpectMatchesGolden(Testing::PdfPage(Pdf(), 1), "print-testpage", {48, 20});
}

TEST_F(PrintoutDlgTest, WithoutAPrinterTheDialogSaysSoAndClosesItself)
{
    // Both ways to a printer are closed: the PDF path is taken away and the print server address
    // leads to a socket that does not exist.
    const Testing::TScopedVariable noPdf(Printing::PrintPdfVariable, nullptr);
    const Testing::TScopedVariable noCups("CUPS_SERVER", "/nonexistent/cups.sock");
    auto dialog = Show(1);
    EXPECT_EQ(Shown(), std::vector<std::string>{"No printer installed in Windows."});
    (void)Platform::MainThread::RunQueuedNow(dialog.get());
    // The message comes up during the showing, but closing is queued. The dialog therefore
    // disappears only once the queued call and the pending events have run.
    QApplication::processEvents();
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(PrintoutDlgTest, TheSingleDialogWithoutAUnitSaysSo)
{
    (void)App.SetQXMMode(1);
    Quorvel_ns::TPrintoutSingleDlg dialog;
    EXPECT_EQ(dialog.size(), QSize(401, 142));
    // Read before the dialog is shown, so 15 is the value it has from its construction.
    EXPECT_EQ(dialog.SpedtPrinterScaleOfst->value(), 15);
    dialog.SetNumCopies(1);
    // The definition says what kind of printout is wanted, but no unit is given, which is the case
    // the message is for.
    Quorvel_ns::TPrintoutDef module;
    module.Name = u"Module";
    module.Type = Quorvel_ns::PrintModuleLayoutType;
    dialog.Definitions.push_back(module);
    dialog.show();
    QApplication::processEvents();
    EXPECT_EQ(dialog.Info.Printer->text(), QStringLiteral("PDF"));
    dialog.PrintClick();
    ASSERT_EQ(Presenter.Requests().size(), 1u);
    EXPECT_NE(Platform::UStringToUtf8(Presenter.Requests()[0].Text).find("No module set to print!"),
              std::string::npos);
    // Unlike TPrintoutDlg, which stays open when there is nothing to print, this dialog closes as
    // accepted after its message.
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

}  // namespace
