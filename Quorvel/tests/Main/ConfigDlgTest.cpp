/*
 * Drives the configuration dialog on top of a started main window and checks what reaches the
 * application's settings. Each test starts the window, builds a dialog on it and calls FormShow
 * before it looks at or touches a control; the settings are then read back by name through the
 * same config object the dialog works on. The dialog is left through OkClick, through reject, or
 * by going out of scope. Two tests go further: one runs the re-import action against scripted
 * message answers, and the last one compares two pages with stored images.
 */
#include "MainWindowFixture.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/Controls/Progress/ProgressDlg.h>
#include <Components/Controls/Progress/ProgressFrm.h>
#include <Platform/System/Registry.h>
#include <Platform/Ui/MessagePresenter.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMQVData/Manager/QVAppBase.h>
#include <QXMQVData/Manager/QVProjectMessages.h>
#include <QXMQVData/Project/QVConfigIntf.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <Quorvel/App/QV5App.h>
#include <Quorvel/Dialogs/ConfigDlg.h>
#include <Testing/Qt/GoldenImage.h>
#include <Testing/ScriptedPresenter.h>

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

namespace {

class ConfigDlgTest : public Testing::TMainWindowTest
{
protected:
    int Read(Platform::UStringView name) const
    {
        Bo_ns::TQXMPropertyData value;
        // EXPECT is used because ASSERT contains a plain return and does not compile in a function
        // that returns a value; the caller's comparison still runs after a failed lookup.
        EXPECT_TRUE(Settings()->GetPropertyValue(name, value));
        return value.AsInt();
    }

    // Goes straight to the property manager, past the dialog, so that a test decides which state
    // the dialog finds. The setter's answer is dropped here.
    void Write(Platform::UStringView name, int value)
    {
        (void)Settings()->SetPropertyValue(name, Bo_ns::TQXMPropertyData(value));
    }

    Bo_ns::TQXMPropertyManager* Settings() const
    {
        return Form->GetQV5App()->GetConfig()->GetConfigObject();
    }

    /// Runs the unlock text's QXM mode from the next start on.
    static void SetQXMModeText(Platform::UStringView text)
    {
        Platform::TRegistry registry(Platform::KEY_ALL_ACCESS);
        registry.SetRootKey(Platform::HKEY_CURRENT_USER);
        // A failing ASSERT leaves only this helper and not the calling test, so the caller has to
        // check for itself that the mode arrived, as the image test does with GetQXMMode.
        ASSERT_TRUE(registry.OpenKey(u"Software\\QXM\\QN8600\\Definition", true));
        registry.WriteString(u"Riro", text);
    }
};

TEST_F(ConfigDlgTest, CancelWritesNothingAlsoAfterResetViews)
{
    Start();
    // Both settings get known values that differ from what the dialog is given below (0 against a
    // requested reset, 2 against 7), so a write that slipped through would show.
    Write(u"ResetViews", 0);
    Write(u"BackupLevels", 2);
    Quorvel_ns::TConfigDlg dialog(Form.get());
    dialog.FormShow();
    EXPECT_TRUE(dialog.BtnResetViews->isEnabled());
    // The click only sets a flag inside the dialog and disables the button; the setting itself is
    // expected to stay 0 once the dialog is rejected.
    dialog.BtnResetViews->click();
    EXPECT_FALSE(dialog.BtnResetViews->isEnabled());
    EXPECT_TRUE(dialog.GetResetViews());
    dialog.BackupLevels->setValue(7);
    dialog.reject();
    EXPECT_EQ(Read(u"ResetViews"), 0);
    EXPECT_EQ(Read(u"BackupLevels"), 2);
}

TEST_F(ConfigDlgTest, OkWritesTheSettingsInTheirForms)
{
    Start();
    struct TCase
    {
        const char* Name;
        bool AutoSave;
        int Selection;
        bool Filter1;
        bool Filter3;
        int ExpectedAutoSave;
        int ExpectedFilter;
    };
    // Two controls become one auto save number: unchecked gives 0 even with index 1 selected,
    // index 0 gives 1 and index 1 gives 2. The filter is a bit set in which 1 is present even with
    // no box checked; Filter1 adds 2 (1 + 2 = 3) and Filter3 adds 8 (1 + 8 = 9).
    const TCase cases[] = {
        {"unchecked auto save", false, 1, false, false, 0, 1},
        {"recovery file", true, 1, true, false, 2, 3},
        {"project file", true, 0, false, true, 1, 9},
    };
    for (const TCase& row : cases) {
        SCOPED_TRACE(row.Name);
        // A new dialog is made per row, but the settings live on, so a row opens on what the row
        // before it stored. That is why the unused filter boxes 2 and 4 are cleared explicitly
        // too.
        Quorvel_ns::TConfigDlg dialog(Form.get());
        dialog.FormShow();
        dialog.AutoSave->setChecked(row.AutoSave);
        dialog.CbxAutoSaveType->setCurrentIndex(row.Selection);
        dialog.CBItemFilter1->setChecked(row.Filter1);
        dialog.CBItemFilter2->setChecked(false);
        dialog.CBItemFilter3->setChecked(row.Filter3);
        dialog.CBItemFilter4->setChecked(false);
        dialog.OkClick();
        EXPECT_EQ(Read(u"AutoSave"), row.ExpectedAutoSave);
        EXPECT_EQ(Read(u"ItemFilter"), row.ExpectedFilter);
    }
}

TEST_F(ConfigDlgTest, CheckingAutoSaveWithoutSelectionChoosesTheProjectFile)
{
    Start();
    Write(u"AutoSave", 0);
    Quorvel_ns::TConfigDlg dialog(Form.get());
    dialog.FormShow();
    EXPECT_FALSE(dialog.CbxAutoSaveType->isEnabled());
    // Qt reports -1 for a combo box without a current item, which is the state the click below has
    // to repair.
    EXPECT_EQ(dialog.CbxAutoSaveType->currentIndex(), -1);
    // click() is used instead of setChecked() because only click() also emits the clicked signal,
    // as a user's press does.
    dialog.AutoSave->click();
    EXPECT_TRUE(dialog.CbxAutoSaveType->isEnabled());
    EXPECT_EQ(dialog.CbxAutoSaveType->currentText(), QStringLiteral("Project File"));
    dialog.OkClick();
    EXPECT_EQ(Read(u"AutoSave"), 1);
}

TEST_F(ConfigDlgTest, TheActiveDataSetCanBeNeitherActivatedNorDeleted)
{
    Start();
    Quorvel_ns::TConfigDlg dialog(Form.get());
    dialog.FormShow();
    Bo_ns::IHWInfoDB* database = Form->GetQV5App()->GetHWInfoDB();
    ASSERT_NE(database, nullptr);
    Virtualtrees::PVirtualNode node = dialog.VSTDB->GetFirst();
    ASSERT_NE(node, nullptr);
    // Walks the rows until column 4 reads "Yes". If no row does, node ends as null and the ASSERT
    // after the loop stops the test before the node is used.
    for (; node; node = dialog.VSTDB->GetNextSibling(node)) {
        if (dialog.VSTDBGetText(dialog.VSTDB->NodeIndex(node), 4) == u"Yes")
            break;
    }
    ASSERT_NE(node, nullptr);
    dialog.VSTDB->SetFocusedNode(node);
    dialog.VSTDB->SetSelected(node, true);
    // Called directly so that the buttons are worked out for the new selection before they are
    // read.
    dialog.VSTDBChange();
    EXPECT_FALSE(dialog.BitBtn1->isEnabled());
    EXPECT_FALSE(dialog.BitBtn2->isEnabled());
    // substr(0, 1) is valid on an empty text as well, so a missing version makes the comparison
    // fail instead of throwing.
    EXPECT_EQ(dialog.VSTDBGetText(dialog.VSTDB->NodeIndex(node), 0).substr(0, 1), u"V");
}

TEST_F(ConfigDlgTest, AFailedReImportEndsItsProjectChangeAndHidesTheProgress)
{
    Start();
    // A marker title: it can only turn into the application's title again if the window is told
    // about the project after the failed import, which the check near the end relies on.
    Form->setWindowTitle(QStringLiteral("before"));
    Quorvel_ns::TConfigDlg dialog(Form.get());
    dialog.FormShow();
    {
        Testing::TScriptedPresenter presenter;
        // The import first asks for confirmation and then reports its failure, so two answers are
        // scripted in that order.
        presenter.Expect(Qvd_ns::QV_MSG_IMPORT_HWDB_FROM_XML, Platform::Ui::MessageAnswerYes);
        presenter.Expect(Qvd_ns::QV_MSG_HWDB_IMPORT_FAILED, 1);
        // Message dialogs are switched on just around the action, which keeps the two scripted
        // answers for the messages of the import.
        Qxminfo_ns::InfoFormatter->EnableMessageDialogs(true);
        EXPECT_TRUE(dialog.GetReImportAction().Execute());
        Qxminfo_ns::InfoFormatter->EnableMessageDialogs(false);
        // The size is asserted first because the next line indexes the second request.
        ASSERT_EQ(presenter.Requests().size(), 2U);
        const std::string text = Platform::UStringToUtf8(presenter.Requests()[1].Text);
        EXPECT_NE(text.find("\"XML sources\""), std::string::npos) << text;
    }
    // The change began by the import was ended: the window took the project again.
    EXPECT_TRUE(Form->windowTitle().startsWith(QStringLiteral("QXM Quorvel 8 - ")));
    // After the failure the user must be able to try again: the action is enabled and no progress
    // window is left standing.
    EXPECT_TRUE(dialog.GetReImportAction().GetEnabled());
    EXPECT_FALSE(Form->GetProgressDlg()->Form().isVisible());
}

TEST_F(ConfigDlgTest, TheExpertPartsShowOnlyFromModeOne)
{
    Start();
    Quorvel_ns::TConfigDlg dialog(Form.get());
    dialog.FormShow();
    // No mode text is written before Start in this test, so the expert page at index 4 is expected
    // to be hidden.
    EXPECT_FALSE(dialog.GetPages()->isTabVisible(4));
    // isHidden() is asked and not isVisible(): the dialog is never shown here, so isVisible()
    // would be false for every child, while isHidden() tells whether this box itself was hidden.
    EXPECT_TRUE(dialog.CBItemFilter4->isHidden());
}

TEST_F(ConfigDlgTest, TheFilesAndProductFilterPagesLookAsBefore)
{
    // Has to come before Start, because the mode text counts from the next start on.
    SetQXMModeText(u"RIRO");
    Start();
    // Stops early when the mode did not arrive, since the pages would then differ from the stored
    // images for a reason the image comparison cannot tell.
    ASSERT_EQ(Form->GetQV5App()->GetQXMMode(), 1);
    Write(u"AutoSave", 1);
    Write(u"BackupLevels", 3);
    Write(u"AutoSaveInterval", 5);
    // The sum is 11: the bit that is present without any box, plus the bits of filter boxes 1 and
    // 3 as the OK test shows them.
    Write(u"ItemFilter", 1 | 2 | 8);
    (void)Settings()->SetPropertyValue(u"BackupDir",
                                       Bo_ns::TQXMPropertyData(Platform::UString(u"/backups")));
    Quorvel_ns::TConfigDlg dialog(Form.get());
    dialog.FormShow();
    EXPECT_TRUE(dialog.GetPages()->isTabVisible(4));
    dialog.show();
    dialog.SetActivePage(0);
    // A page switch only schedules a repaint, so the frame is awaited after each switch; otherwise
    // the comparison could take the page before it.
    Testing::WaitForFrame(dialog);
    Testing::ExpectMatchesGolden(dialog, "config_dialog_files");
    dialog.SetActivePage(3);
    Testing::WaitForFrame(dialog);
    Testing::ExpectMatchesGolden(dialog, "config_dialog_product_filter");
    dialog.reject();
    SetQXMModeText(u"");
}

}  // namespace
