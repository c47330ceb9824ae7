/*
 * Drives the print action of the main window from start to finish and checks the PDF it leaves.
 * The printer is pointed at a file first, then the window starts and its project gets a labelled
 * device with one unit. Executing the action brings up the printout dialog, in which a queued
 * callback ticks a device and a table and prints. The title and page count read back from the file
 * show that the choice made in the dialog reached the printer.
 */
#include "../Main/MainWindowFixture.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/Controls/Printing/Printer.h>
#include <Platform/Ui/Action.h>
#include <QXMData/Core/EditObject.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Manager/QVProjectManagerIntf.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <Quorvel/App/QV5App.h>
#include <Quorvel/Main/QVMain.h>
#include <Quorvel/Printing/PrintoutDlg.h>
#include <Testing/Qt/PdfFiles.h>
#include <Testing/ScopedVariable.h>
#include <Testing/TestFolder.h>

#include <gtest/gtest.h>

#include <QTimer>

#include <string>

namespace {

using Virtualtrees::PVirtualNode;
using Virtualtrees::TVirtualStringTree;

PVirtualNode FindNode(TVirtualStringTree& tree, const Platform::UString& text)
{
    for (PVirtualNode node = tree.GetFirst(); node; node = tree.GetNext(node)) {
        if (tree.Text(node, 0) == text)
            return node;
    }
    return nullptr;
}

void Tick(TVirtualStringTree& tree, PVirtualNode node)
{
    // A fatal assertion returns from this helper only: a missing node is kept away from the tree,
    // but the calling callback goes on.
    ASSERT_NE(node, nullptr);
    tree.SetCheckState(node, Virtualtrees::csCheckedNormal);
    tree.OnChecked(&tree, node);
}

using MainPrintTest = Testing::TMainWindowTest;

TEST_F(MainPrintTest, ThePrintActionPrintsTheTickedTableOfTheProjectsDevice)
{
    const std::string file = Testing::TestFolder() + "main.pdf";
    // Set before Start, so the window already runs with the PDF path in place.
    const Testing::TScopedVariable pdf(Printing::PrintPdfVariable, file.c_str());
    Start();
    Qvd_ns::IQVProjectManager* manager = Form->GetQV5App()->GetProjManager();
    Qvd_ns::IBaseDevice* device = manager->AddDevice(Qvd_ns::IBaseDevice::KindFamily);
    ASSERT_NE(device, nullptr);
    (void)device->AsQVO()->AsEditObject()->SetLabel(u"Desk");
    ASSERT_NE(device->InsertIOUnit(22, 0, 0, 0), nullptr);
    Qvd_ns::IQVProject* project = Form->GetQV5App()->GetActiveProject();
    (void)project->AsQVO()->AsEditObject()->SetLabel(u"Main Studio");

    Platform::Ui::TAction* print = Form->FindAction(u"FilePrint");
    ASSERT_NE(print, nullptr);
    EXPECT_TRUE(print->GetEnabled());
    bool shown = false;
    // Queued before Execute, because the callback has to run while Execute is showing the dialog.
    // It captures locals by reference, which holds as they outlive the call to Execute.
    QTimer::singleShot(0, Form.get(), [&] {
        Quorvel_ns::TPrintoutDlg* dialog = Form->GetPrintoutDlg();
        ASSERT_NE(dialog, nullptr);
        shown = dialog->isVisible();
        Tick(*dialog->Devices, FindNode(*dialog->Devices, u"Desk"));
        Tick(*dialog->Printouts, FindNode(*dialog->Printouts, u"Audio Configuration"));
        dialog->PrintClick();
    });
    (void)print->Execute();
    EXPECT_TRUE(shown);
    const QMap<QString, QString> info = Testing::PdfInfo(QString::fromStdString(file));
    // The title joins the project's label, the device's label and the printout's name.
    EXPECT_EQ(info.value(QStringLiteral("Title")),
              QStringLiteral("Main Studio - Desk - Audio Configuration"));
    EXPECT_EQ(info.value(QStringLiteral("Pages")), QStringLiteral("1"));
}

}  // namespace
