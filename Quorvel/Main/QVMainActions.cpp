/*
 * Fills the window's action list from one table and gives the first five actions their handlers.
 * CreateActions adds a row at a time through AddAction, which hands the object to TBMainActionList
 * and keeps a plain pointer under its name in FActionsByName. Binding is a second pass that finds
 * actions by name, so rows have to exist before BindFileActions, BindExportActions and
 * BindViewActions run. A row that no pass binds stays disabled unless it is listed as silent. The
 * handlers here open the configuration, validation and print windows, send the messages around the
 * image cache and close the window.
 */
#include "QVMain.h"
#include "ToolWindows.h"

#include <Platform/Loop/MessageWindow.h>
#include <Platform/Ui/VirtualKeys.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMQVData/Manager/QV5AppMessages.h>
#include <QXMQVData/Project/QVConfigIntf.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <Quorvel/App/QV5App.h>
#include <Quorvel/Dialogs/ConfigDlg.h>
#include <Quorvel/Frames/BaseFrame.h>
#include <Quorvel/Printing/PrintoutDlg.h>
#include <Quorvel/Viewers/ValidationForm.h>

#include <array>

namespace Quorvel_ns {

using Platform::Ui::scCtrl;
using Platform::Ui::TAction;
using Platform::Ui::TShortCut;

namespace {

/// The application's project-change codes around the image-cache clear.
constexpr Platform::WPARAM ProjectChangeBegins = 1;
// DoFileOpen sends the same pair, 1 before and 3 after, through SendProjectChange.
constexpr Platform::WPARAM ProjectChangeEnds = 3;

constexpr TShortCut Ctrl(char16_t key)
{
    // The OR yields a wider integer, hence the cast; Ctrl(u'O') is scCtrl combined with 0x4F.
    return static_cast<TShortCut>(scCtrl | key);
}

constexpr TShortCut FunctionKey(int number)
{
    // Function key codes are consecutive, so the number counts from 1: FunctionKey(7) is VK_F1 +
    // 6, the code of F7.
    return static_cast<TShortCut>(Platform::Ui::VK_F1 + number - 1);
}

/// One action of the window: its name, caption, hint and shortcut.
struct TActionRow
{
    // The lookup key for FindAction and IsSilent, so it has to be unique in the table and match
    // the text passed to bind exactly.
    const char16_t* Name;
    const char16_t* Caption;
    const char16_t* Hint;
    // 0 in the rows that have no shortcut.
    TShortCut ShortCut;
};

// In the order of the menus. A caption the menus show differently is the action's own here.
constexpr std::array<TActionRow, 45> ActionRows = {{
    {u"FileNew", u"&New", u"", 0},
    {u"FileOpen", u"&Open  Project ...", u"", Ctrl(u'O')},
    {u"FileSave", u"&Save Project", u"", Ctrl(u'S')},
    {u"FileSaveAs", u"Save Project &as ...", u"", 0},
    {u"FileSaveCopyAs", u"Save Copy of Project File as ...", u"", 0},
    {u"ExportIDsActn", u"Export AudioIDs/LogicsIDs ...", u"", 0},
    {u"FileReplaceDevice", u"&Replace Device from File ...", u"", 0},
    {u"FileTFTImport", u"Add TFT config from File ...", u"", 0},
    {u"FileExportDevice", u"&Export Device to File ...", u"", 0},
    {u"FileTFTExport", u"Export TFT config to File ...", u"", 0},
    {u"FileSaveXMLAs", u"Save Project as XML ...", u"", 0},
    {u"FileExportDoubleLogics", u"Export List of non-unique LogicIDs", u"", 0},
    {u"ActnShowHistory", u"History ...", u"", 0},
    {u"FilePrint", u"&Print ...", u"", 0},
    {u"FileExit", u"E&xit", u"", 0},
    {u"ActnUndo", u"Undo: XXXXXXX", u"", 0},
    {u"ActnUndoHistory", u"Session Journal...", u"", 0},
    {u"ViewMaintenance", u"&Maintenance Window", u"", FunctionKey(7)},
    {u"ShowLogicSources", u"Logic Sources", u"", FunctionKey(5)},
    {u"ShowAudioSources", u"Audio Sources", u"", FunctionKey(6)},
    {u"ShowPotSources", u"Potentiometer/Encoder Sources", u"", 0},
    {u"ShowKeyFunctions", u"Key Functions", u"", FunctionKey(8)},
    {u"LogicWatches", u"Watches", u"", 0},
    {u"GLProtoAction", u"Global Logic Monitor", u"", 0},
    {u"FittingReportActn", u"Fitting Report", u"", 0},
    {u"ShowLogicIDs", u"&Audio and Logic ID View", u"", 0},
    {u"ShowXML", u"&XML View", u"", 0},
    {u"TransferLoadToDevice", u"&Load to Device", u"Save Device Configuration in Device", 0},
    {u"TransferLoadFromDevice", u"&Load from Device", u"Load Device Configuration from Device", 0},
    {u"OptionsConfiguration", u"&Configuration ...", u"", 0},
    {u"actnStartWizardMode", u"Wizardmode for selected Device", u"", 0},
    {u"FileExportZJConfig", u"Export as new &ZJConfig", u"", 0},
    {u"FileExportPVConfig", u"Export as new &PVConfig", u"", 0},
    {u"FileExportVazeravire", u"Export as new Vazeravire Wizard", u"", 0},
    {u"CompressLogicSpace", u"Compress Logic Space", u"", 0},
    {u"ActnStats", u"Project Statistics", u"", 0},
    {u"Action1", u"Test coverage", u"", 0},
    {u"FileOpenXML", u"&Open Project XML ...", u"", 0},
    {u"DebugView", u"DebugView", u"", 0},
    {u"ActnGraphViz", u"Create device internal network view (Requires graphViz DOT tool)", u"", 0},
    {u"ActnHWDBClearImgCache", u"Clear image cache HWDB", u"", 0},
    {u"HelpAbout", u"&About ...", u"", 0},
    {u"ActnSearch", u"Search... (BETA)", u"", Ctrl(u'F')},
    {u"FileImportQV4", u"Import Quorvel4 Project...", u"", 0},
    {u"BackupWithRes", u"Archive with ressource files", u"", 0},
}};

/// The actions without a handler of their own that still do nothing when run.
constexpr std::array<const char16_t*, 2> SilentActions = {u"DebugView", u"FileImportQV4"};

bool IsSilent(Platform::UStringView name)
{
    for (const char16_t* row : SilentActions) {
        // Compares the characters, not the addresses, because one side is a string view.
        if (name == row)
            return true;
    }
    return false;
}

}  // namespace

// Returns a plain pointer that stays owned by the list; the map and the callers borrow it.
TAction* TQVMainForm::AddAction(const char16_t* name,
                                const char16_t* caption,
                                const char16_t* hint,
                                TShortCut shortCut)
{
    auto action = std::make_unique<TAction>();
    action->SetName(name);
    action->SetCaption(caption);
    action->SetHint(hint);
    action->SetShortCut(shortCut);
    // The move empties the local pointer, so the map entry and the return value use the one Add
    // gives back.
    TAction* added = TBMainActionList.Add(std::move(action));
    FActionsByName.emplace(Platform::UString(name), added);
    return added;
}

// Gives null for an unknown name. The bind helpers use the result untested, so a name passed to
// them must be a row of the table.
TAction* TQVMainForm::FindAction(Platform::UStringView name) const
{
    const auto found = FActionsByName.find(name);
    return found != FActionsByName.end() ? found->second : nullptr;
}

void TQVMainForm::CreateActions()
{
    for (const TActionRow& row : ActionRows) {
        TAction* action = AddAction(row.Name, row.Caption, row.Hint, row.ShortCut);
        // The handlers that are not built yet leave their actions present and disabled.
        action->SetEnabled(IsSilent(row.Name));
    }
    // Enables the action and wraps the member function in a callback that drops the sender. The
    // callback holds this window, so the action must not run after the window is destroyed.
    const auto bind = [this](const char16_t* name, void (TQVMainForm::*handler)()) {
        TAction* action = FindAction(name);
        action->SetEnabled(true);
        action->OnExecute = [this, handler](TAction*) { (this->*handler)(); };
    };
    bind(u"OptionsConfiguration", &TQVMainForm::OptionsConfigurationExecute);
    bind(u"Action1", &TQVMainForm::Action1Execute);
    bind(u"FilePrint", &TQVMainForm::FilePrintExecute);
    bind(u"FileExit", &TQVMainForm::FileExitExecute);
    bind(u"ActnHWDBClearImgCache", &TQVMainForm::ActnHWDBClearImgCacheExecute);
    BindFileActions();
    BindExportActions();
    BindViewActions();
}

void TQVMainForm::OptionsConfigurationExecute()
{
    OpenConfigDialog(0);
}

// Shows the dialog modally on the given page. Only an accepted dialog saves the configuration and
// reaches OnOptionsChanged.
void TQVMainForm::OpenConfigDialog(int page)
{
    // The program keeps one dialog from its start; without it the window makes its own.
    std::unique_ptr<TConfigDlg> own;
    // The cast gives null both when no such window is found and when it has another type, so
    // either case leads to the window's own dialog.
    auto* dialog = dynamic_cast<TConfigDlg*>(FindToolWindow(u"TConfigDlg"));
    if (!dialog) {
        own = std::make_unique<TConfigDlg>(this);
        // The plain pointer serves both cases below; own deletes the temporary dialog on return
        // and stays empty for the program's dialog.
        dialog = own.get();
    }
    dialog->SetActivePage(page);
    if (dialog->exec() != QDialog::Accepted)
        return;
    if (FQV5App) {
        if (Qvd_ns::IQVConfig* config = FQV5App->GetConfig())
            config->Save();
    }
    // Comes after the save, and also runs when there is no application object or configuration to
    // save.
    OnOptionsChanged(dialog);
}

void TQVMainForm::Action1Execute()
{
    // Created on first use without a parent and kept in the member, so later runs show the same
    // form again.
    if (!ValidationForm)
        ValidationForm = new TValidationForm(nullptr);
    ValidationForm->show();
    ValidationForm->raise();
    // Set on each run, because a form kept from an earlier run may still hold another project.
    ValidationForm->SetProject(ActiveProject());
}

void TQVMainForm::FilePrintExecute()
{
    // Created on first use with this window as parent, then reused for later prints.
    if (!PrintoutDlg)
        PrintoutDlg = new TPrintoutDlg(this);
    (void)PrintoutDlg->exec();
}

TPrintoutDlg* TQVMainForm::GetPrintoutDlg() const
{
    // Null as long as no dialog has been created.
    return PrintoutDlg;
}

TValidationForm* TQVMainForm::GetValidationForm() const
{
    return ValidationForm;
}

void TQVMainForm::ActnHWDBClearImgCacheExecute()
{
    // Inside a project change, so that no view holds a cached image while the cache goes.
    const Platform::HWND application = FQV5App ? FQV5App->GetHandle() : 0;
    (void)Platform::SendMessage(application, Qvd_ns::QXM_WM_QV5APP_PROJECT_CHANGE_CTRL,
                                ProjectChangeBegins, 0);
    Bo_ns::IHWInfoDB* database = FQV5App ? FQV5App->GetHWInfoDB() : nullptr;
    if (database && !database->IsActiveDataSetReady() && Qxminfo_ns::InfoFormatter)
        (void)Qxminfo_ns::InfoFormatter->ShowMessageText(
            0x20020000,
            u"Could not clear image cache.\nPlease close all console forms and try again.", u"O");
    (void)Platform::SendMessage(application, Qvd_ns::QXM_WM_QV5APP_PROJECT_CHANGE_CTRL,
                                ProjectChangeEnds, 0);
}

void TQVMainForm::FileExitExecute()
{
    // The frame is told, but its answer is dropped, so it cannot hold back the close that follows.
    if (ActiveFrame)
        (void)ActiveFrame->CanLeave();
    close();
}

}  // namespace Quorvel_ns
