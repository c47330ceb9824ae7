#include "FilesFrame.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/UpdateReason.h>
#include <Components/QXMObjectEditor/Qt/Container/EditorContainer.h>
#include <Platform/Ui/FileDialogs.h>
#include <PlatformQt/QtControlHandle.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVData/ProjectData/ExtraData.h>
#include <QXMQVData/ProjectData/FileManager.h>
#include <QXMQVLogic/Base/EditControllerQVBOBase.h>
#include <QXMQVLogic/Views/EditControllerPropMan.h>
#include <Quorvel/FunctionFrames/FunctionFrameKit.h>
#include <Quorvel/Viewers/XMLGUIFrm.h>

#include <QAction>
#include <QGroupBox>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace Quorvel_ns {

namespace {

constexpr char16_t OptionsDefinition[] = u"GUI_FILEMANAGER_OPTIONS";

/// The chosen files become the action's parameter list, one entry per path. Without
/// multiple selection exactly one file is an answer; a cancelled dialog leaves the list empty
/// and lets the action run, so it does nothing.
bool AskFiles(Qxm_ctrls::TQXMEditCtrlDragObject* params, bool multiple)
{
    Bo_ns::TObjectsList& list = params->GetSrcObjects();
    list.Clear();
    std::unique_ptr<Platform::Ui::TOpenDialog> dialog =
        Platform::Ui::GetFileDialogs().CreateOpenDialog();
    dialog->Filter = TFilesFrm::PictureFilter;
    dialog->Options = Platform::Ui::ofHideReadOnly | Platform::Ui::ofPathMustExist
                      | Platform::Ui::ofFileMustExist | Platform::Ui::ofEnableSizing
                      | (multiple ? Platform::Ui::ofAllowMultiSelect : 0u);
    if (!dialog->Execute())
        return true;
    std::vector<Platform::UString> files = dialog->Files;
    if (files.empty() && !dialog->FileName.empty())
        files.push_back(dialog->FileName);
    if (!multiple && files.size() != 1)
        return false;
    std::int32_t index = 0;
    for (const Platform::UString& file : files)
        list.Add(Bo_ns::TListObject(index++, file, 0));
    return !files.empty();
}

}  // namespace

Bo_ns::IBlockObject* ActiveProjectFiles()
{
    Qvd_ns::IQVProject* project = Qvlogic_ns::TEditControllerQVBOBase::GetActiveProject();
    Qvd_ns::IExtraData* extra = project ? project->GetExtraData() : nullptr;
    Qvd_ns::IQVFileManager* files = extra ? extra->GetFileManager() : nullptr;
    Qvd_ns::IQVObject* object = files ? files->AsQVO() : nullptr;
    return object ? object->AsBO() : nullptr;
}

TFilesFrm::TFilesFrm(QWidget* owner)
    : TBaseFrame(owner, FrameClass_TFilesFrm)
    , Panel3(new QWidget(this))
    , VSTFiles(CreateElementList(this, "VSTFiles", {u"#", u"Label"}))
    , PanelRight(new QWidget(this))
    , FInit(PlatformQt::ToControlHandle(VSTFiles))
    , FController(&GetContainer(), &FInit)
{
    setObjectName(QStringLiteral("FilesFrm"));
    CreateControls();
    FOptions.reset(dynamic_cast<TXMLGUIFrm*>(CreateFrameOf<TXMLGUIFrm>(Panel3)));
    Panel3->layout()->addWidget(FOptions.get());
    FController.SetOnResolveContext([](Qxm_ctrls::IQXMEditController*,
                                       Qxm_ctrls::IQXMEditController*,
                                       Bo_ns::IBlockObject*& context) {
        context = ActiveProjectFiles();
        return true;
    });
    FController.SetOnBeginElementAction([this](Qxm_ctrls::TQXMEditControllerBase*,
                                               Qxm_ctrls::TQXMEditControllerAction actionID,
                                               Qxm_ctrls::TQXMEditCtrlDragObject* params) {
        return BeginElementAction(actionID, params);
    });
    // The options follow the file list's view updates.
    FOptions->GetController()->LinkToMaster(&FController, true, Qxm_ctrls::surGUIUpdate, {});
    FEditors = CreatePanelEditors(PanelRight, FController, u"GENERIC_GUI_FRAME");
    FController.SetNotifyAppOnFocus(true);
    BindActions(FController, {{Qvlogic_ns::TEditControllerFiles::SelectAddAction, btnAdd},
                              {Qvlogic_ns::TEditControllerFiles::SelectAddAction, mnuAdd},
                              {Qxm_ctrls::ecaDelete, btnRemove},
                              {Qxm_ctrls::ecaDelete, mnuRemove}});
}

TFilesFrm::~TFilesFrm()
{
    FOptions.reset();
    FEditors.reset();
    FController.SetOnBeginElementAction(nullptr);
    FController.SetOnResolveContext(nullptr);
}

void TFilesFrm::CreateControls()
{
    auto* outer = new QVBoxLayout(this);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    auto* options = new QVBoxLayout(Panel3);
    options->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(Panel3);

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("Splitter1"));
    outer->addWidget(splitter, 1);
    GroupBox1 = CreateGroup(splitter, "GroupBox1", "Files");
    auto* list = new QVBoxLayout(GroupBox1);
    VSTFiles->setParent(GroupBox1);
    list->addWidget(VSTFiles, 1);
    btnAdd = CreateActionButton(GroupBox1, "btnAdd", "Add...");
    btnRemove = CreateActionButton(GroupBox1, "btnRemove", "Remove");
    AddButtonRow(list, {btnAdd, btnRemove});

    PopupMenu1 = CreateMenu(this, "PopupMenu1");
    mnuAdd = CreateActionItem(PopupMenu1, "mnuAdd", "Add...");
    mnuRemove = CreateActionItem(PopupMenu1, "mnuRemove", "Remove");
    PopupMenu1->addActions({mnuAdd, mnuRemove});
    PopUpOver(VSTFiles, PopupMenu1);

    PanelRight->setParent(splitter);
    (void)HostLayout(PanelRight, "PanelRight");
    splitter->addWidget(PanelRight);
    splitter->setStretchFactor(1, 1);
}

bool TFilesFrm::BeginElementAction(Qxm_ctrls::TQXMEditControllerAction actionID,
                                   Qxm_ctrls::TQXMEditCtrlDragObject* params)
{
    if (!params)
        return true;
    switch (actionID) {
    case Qvlogic_ns::TEditControllerFiles::SelectAddAction:
        return AskFiles(params, true);
    case Qvlogic_ns::TEditControllerFiles::ChangeFileAction:
        return AskFiles(params, false);
    default:
        return true;
    }
}

void TFilesFrm::UpdateFrame()
{
    FOptions->InitFrame();
    (void)SetCaption(FController.GetName());
    FollowEditMode(*FEditors, FController);
    FOptions->SetGUIDefinition(OptionsDefinition);
    FOptions->SetObject(ActiveProjectFiles(), true);
    if (QWidget* host = FEditors->GetHostControl())
        host->updateGeometry();
}

void TFilesFrm::DisableEditor()
{
    FOptions->ExitFrame();
    (void)FEditors->SetActive(false);
}

void TFilesFrm::InitFrame()
{
    UpdateFrame();
}

void TFilesFrm::ExitFrame()
{
    DisableEditor();
}

const Qvd_ns::TQVFrameClass FrameClass_TFilesFrm{u"TFilesFrm", &CreateFrameOf<TFilesFrm>};

}  // namespace Quorvel_ns
