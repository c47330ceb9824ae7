/*
 * Carries out the exports and imports that concern the device selected in the tree, plus the
 * project-wide ID export. The handlers share one path: fetch what they need and return quietly if
 * it is missing, call LeaveQuery, set up a shared file dialog with PrepareFileDialog, and do the
 * work only once the user has confirmed a file. Writers report failure as false, which becomes one
 * common message through ShowWriteFailed. The TFT import additionally suspends the project's ID
 * checks and shows progress, both undone by local scope objects.
 */
#include "QVMain.h"

#include <Platform/System/ProcessInfo.h>
#include <QXMData/Ids/ItemRegister.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Manager/QVProjectManager.h>
#include <QXMQVData/Manager/QVProjectMessages.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVData/Tft/TFTExportData.h>
#include <QXMQVData/Tft/TFTImportExportControl.h>
#include <QXMQVLogic/Messages/QVLogicMessages.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Progress/Cursors.h>
#include <Quorvel/App/QV5App.h>
#include <Quorvel/Frames/Device/DeviceCommonGroup.h>
#include <Quorvel/Panes/TreeFrm.h>

namespace Quorvel_ns {

using Platform::UString;
using Platform::Ui::TAction;
using Qvd_ns::IBaseDevice;
using Qvd_ns::TQVProjectManager;

namespace {

// These kinds go to PrepareFileDialog, which looks up the dialog's filter and extension by them.
constexpr std::uint32_t KindIDExport = 19;
constexpr std::uint32_t KindTFTExport = 32;
constexpr std::uint32_t KindProject = 30;
/// The decisions of an import that adds the exported views to the device's.
constexpr std::int32_t TFTImportViews = 0;
// Positions in the dialog's filter list, counted from 1; PrepareFileDialog preselects 1, so the
// plain export is the default.
constexpr std::int32_t PlainIDExport = 1;
constexpr std::int32_t ExtendedIDExport = 2;

void ShowWriteFailed()
{
    if (Qxminfo_ns::InfoFormatter)
        (void)Qxminfo_ns::InfoFormatter->ShowMessageByID(Qvd_ns::QV_MSG_WRITE_FAILED, u"");
}

/// The file kind a device is replaced from; 0 for a device that cannot be replaced.
std::uint32_t ReplaceFileKind(const IBaseDevice& device)
{
    // Only the low byte selects the kind: a device kind of 0x0103 counts as 3 and gives file kind
    // 5.
    switch (device.DeviceKind() & 0xFF) {
    case 2:
        return 3;
    case 3:
        return 5;
    case IBaseDevice::KindFamily:
        return 23;
    default:
        return 0;
    }
}

}  // namespace

// Reads the device's "Name" property as the proposed file name. Without a property manager it is
// empty, and PrepareFileDialog then proposes no name.
UString TQVMainForm::DeviceName(IBaseDevice& device)
{
    Bo_ns::TQXMPropertyManager* properties = device.AsQVO()->AsPropertyManager();
    return properties ? properties->GetPropertyText(u"Name", nullptr, u"") : UString();
}

// Needs the rows that CreateActions adds first, since each name is looked up and used at once.
void TQVMainForm::BindExportActions()
{
    const auto bind = [this](const char16_t* name, void (TQVMainForm::*handler)()) {
        TAction* action = FindAction(name);
        action->SetEnabled(true);
        action->OnExecute = [this, handler](TAction*) { (this->*handler)(); };
    };
    bind(u"FileExportDevice", &TQVMainForm::FileExportDeviceExecute);
    bind(u"FileReplaceDevice", &TQVMainForm::FileReplaceDeviceExecute);
    bind(u"FileTFTExport", &TQVMainForm::FileTFTExportExecute);
    bind(u"FileTFTImport", &TQVMainForm::FileTFTImportExecute);
    bind(u"ExportIDsActn", &TQVMainForm::ExportIDsActnExecute);
    bind(u"FileExportPVConfig", &TQVMainForm::FileExportPVConfigExecute);
    bind(u"FileExportZJConfig", &TQVMainForm::FileExportZJConfigExecute);
    bind(u"FileExportVazeravire", &TQVMainForm::FileExportVazeravireExecute);
}

void TQVMainForm::FileExportDeviceExecute()
{
    IBaseDevice* device = TreeSelectedDevice();
    TQVProjectManager* manager = ProjectManager();
    if (!device || !manager)
        return;
    LeaveQuery();
    // The file kind depends on the device, so the filter and extension differ from one device to
    // another.
    PrepareFileDialog(*SaveDialog1, TQVProjectManager::GetDeviceExportFileType(device),
                      DeviceName(*device));
    if (!SaveDialog1->Execute())
        return;
    if (!manager->ExportDevice(device, SaveDialog1->FileName))
        ShowWriteFailed();
}

void TQVMainForm::FileReplaceDeviceExecute()
{
    IBaseDevice* device = TreeSelectedDevice();
    TQVProjectManager* manager = ProjectManager();
    if (!device || !manager)
        return;
    LeaveQuery();
    // Settled before the dialog opens, so a device that cannot be replaced ends here without
    // asking for a file.
    const std::uint32_t kind = ReplaceFileKind(*device);
    if (kind == 0)
        return;
    PrepareFileDialog(*OpenDialog1, kind, UString());
    // Replaces the empty name with a pattern: an extension of .abc gives *.abc.
    OpenDialog1->FileName = u"*" + OpenDialog1->DefaultExt;
    if (!OpenDialog1->Execute())
        return;
    (void)manager->ImportDevice(device, OpenDialog1->FileName);
    // Whatever the import returned, the selection moves to the project itself, and the old device
    // pointer is not used again here.
    if (auto* tree = dynamic_cast<TTreeFrm*>(TreeFrame.data())) {
        if (Qvd_ns::IQVProject* project = ActiveProject())
            tree->SelectObjectInTree(project->AsQVO()->AsBO());
    }
}

void TQVMainForm::FileTFTExportExecute()
{
    IBaseDevice* device = TreeSelectedDevice();
    if (!device)
        return;
    LeaveQuery();
    PrepareFileDialog(*SaveDialog1, KindTFTExport, DeviceName(*device));
    if (!SaveDialog1->Execute())
        return;
    Qvd_ns::TTFTImportExportControl control;
    Qvd_ns::TTFTExportData exported(device);
    // The order matters: Export fills the object from the device, SaveToFile writes it. If Export
    // fails, the file is not written, and either failure gives the same message.
    if (!exported.Export(control) || !exported.SaveToFile(SaveDialog1->FileName))
        ShowWriteFailed();
}

void TQVMainForm::FileTFTImportExecute()
{
    IBaseDevice* device = TreeSelectedDevice();
    TQVProjectManager* manager = ProjectManager();
    if (!device || !manager)
        return;
    LeaveQuery();
    PrepareFileDialog(*OpenDialog1, KindTFTExport, UString());
    OpenDialog1->FileName = u"*" + OpenDialog1->DefaultExt;
    if (!OpenDialog1->Execute())
        return;
    // Copied because OpenDialog1 is shared with other handlers, and the name is needed again after
    // the progress window is up.
    const UString fileName = OpenDialog1->FileName;
    ShowProgress(u"Import TFT Config \"" + Platform::ExtractFileName(fileName) + u"\"", false);
    // However the import ends, the progress goes.
    struct THide
    {
        TQVMainForm& Form;
        ~THide() { Form.HideProgress(); }
    } hide{*this};
    // The TFT import mode: the project's id checks wait until files, palettes, fonts and views
    // are all in, and resume before the progress goes, however the import ends.
    struct TImportMode
    {
        // Null when there is no active project; both switches are then skipped.
        Bo_ns::TItemRegister* Items;
        explicit TImportMode(Bo_ns::TItemRegister* items)
            : Items(items)
        {
            if (Items)
                Items->SetNoIDCheck(true);
        }
        ~TImportMode()
        {
            if (Items)
                Items->SetNoIDCheck(false);
        }
        // A copy would switch the checks back on when it is destroyed, while the import may still
        // be running.
        TImportMode(const TImportMode&) = delete;
        TImportMode& operator=(const TImportMode&) = delete;
    };
    Qvd_ns::IQVProject* project = ActiveProject();
    // Declared after hide and therefore destroyed before it, which brings the ID checks back while
    // the progress is still shown.
    const TImportMode importMode(project ? project->AsIR() : nullptr);
    Qvd_ns::TTFTImportExportControl control;
    Qvd_ns::TTFTExportData imported(device);
    // An early return here still runs both scope objects.
    if (!imported.LoadFromFile(fileName))
        return;
    // Set up between the load and the import, as both work on the loaded data. The callback below
    // holds imported and control by reference, so it has to run before this handler returns.
    imported.InitDecisions(TFTImportViews, control);
    (void)manager->RunReferencedChange(
        [&imported, &control](void*) { (void)imported.Import(control); }, nullptr);
}

// Works on the whole project, so unlike the other handlers here it needs no selected device. The
// filter the user picks in the dialog decides the format.
void TQVMainForm::ExportIDsActnExecute()
{
    TQVProjectManager* manager = ProjectManager();
    if (!manager)
        return;
    LeaveQuery();
    PrepareFileDialog(*SaveDialog1, KindIDExport, UString());
    if (!SaveDialog1->Execute())
        return;
    bool written = true;
    // Index 1 writes the ID names and 2 the global logics INI. Other positions show their own
    // message and return, so the write-failed message does not follow.
    switch (SaveDialog1->FilterIndex) {
    case PlainIDExport:
        written = manager->ExportIDNames(SaveDialog1->FileName);
        break;
    case ExtendedIDExport:
        written = manager->ExportGlobalLogicsINI(SaveDialog1->FileName);
        break;
    default:
        if (Qxminfo_ns::InfoFormatter)
            (void)Qxminfo_ns::InfoFormatter->ShowMessageByID(Qvlogic_ns::QV5_MSG_NO_EXPORT_TYPE,
                                                             u"");
        return;
    }
    if (!written)
        ShowWriteFailed();
}

// Shared by three actions. True writes through ExportZJConfig; false, passed by the PV and the
// Vazeravire action alike, writes through ExportPVConfig. The device is handed over as a block
// object and its name is proposed for the file.
void TQVMainForm::ExportWizardConfig(bool zj)
{
    IBaseDevice* device = TreeSelectedDevice();
    TQVProjectManager* manager = ProjectManager();
    if (!device || !manager)
        return;
    LeaveQuery();
    PrepareFileDialog(*SaveDialog1, KindProject, DeviceName(*device));
    if (!SaveDialog1->Execute())
        return;
    Bo_ns::IBlockObject* block = device->AsQVO()->AsBO();
    const bool written = zj ? manager->ExportZJConfig(block, SaveDialog1->FileName)
                            : manager->ExportPVConfig(block, SaveDialog1->FileName);
    if (!written)
        ShowWriteFailed();
}

void TQVMainForm::FileExportPVConfigExecute()
{
    ExportWizardConfig(false);
}

void TQVMainForm::FileExportVazeravireExecute()
{
    ExportWizardConfig(false);
}

void TQVMainForm::FileExportZJConfigExecute()
{
    ExportWizardConfig(true);
}

}  // namespace Quorvel_ns
