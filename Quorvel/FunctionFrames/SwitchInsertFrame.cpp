/*
 * Shows the switchable inserts as a list beside a panel of property editors. One controller serves
 * both sides: it gets the list through FInit, its contents through the audio vector named in the
 * constructor, and its commands from the buttons and menu items. InitFrame updates the caption and
 * the editors on entry, and ExitFrame switches the editors off.
 */
#include "SwitchInsertFrame.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Qt/Container/EditorContainer.h>
#include <PlatformQt/QtControlHandle.h>
#include <QXMQVData/Audio/Audio.h>
#include <QXMQVLogic/Factory/ControllerIds.h>
#include <Quorvel/Frames/Device/DeviceCommonGroup.h>
#include <Quorvel/FunctionFrames/FunctionFrameKit.h>

#include <QAction>
#include <QGroupBox>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace Quorvel_ns {

// The list and the panel are made ahead of CreateControls, because FInit needs the list's handle;
// CreateControls then moves both into their groups.
TSwitchInsertFrm::TSwitchInsertFrm(QWidget* owner)
    : TBaseFrame(owner, FrameClass_TSwitchInsertFrm)
    , SIList(CreateElementList(this, "SIList", {u"#", u"Label"}))
    , EditSIPanel(new QWidget(this))
    , FInit(PlatformQt::ToControlHandle(SIList))
    , FController(&GetContainer(), &FInit)
{
    setObjectName(QStringLiteral("SwitchInsertFrm"));
    CreateControls();
    // Comes after CreateControls, which gives the panel its host layout.
    FEditors = CreatePanelEditors(EditSIPanel, FController, u"GENERIC_GUI_FRAME");
    ListTreeAudioVector(FController, &Qvd_ns::IAudio::GetSwitchInserts);
    FController.SetNotifyAppOnFocus(true);
    // Add and delete are bound twice, to a button and to a menu item; cut, copy and paste have a
    // menu item only.
    BindActions(FController, {{Qxm_ctrls::ecaAdd, btnAdd},
                              {Qxm_ctrls::ecaAdd, Add1},
                              {Qxm_ctrls::ecaDelete, btnDel},
                              {Qxm_ctrls::ecaDelete, Remove1},
                              {Qxm_ctrls::ecaCut, Cut1},
                              {Qxm_ctrls::ecaCopy, Copy1},
                              {Qxm_ctrls::ecaPaste, Paste1}});
}

TSwitchInsertFrm::~TSwitchInsertFrm()
{
    // The editors were built on FController, so they go first, while it and the panel still exist.
    FEditors.reset();
    FController.SetOnResolveContext(nullptr);
}

void TSwitchInsertFrm::CreateControls()
{
    auto* outer = new QVBoxLayout(this);
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("Splitter1"));
    outer->addWidget(splitter);

    GroupBox1 = CreateGroup(splitter, "GroupBox1", "Switchable Insert Points");
    auto* inserts = new QVBoxLayout(GroupBox1);
    SIList->setParent(GroupBox1);
    inserts->addWidget(SIList, 1);
    btnAdd = CreateActionButton(GroupBox1, "btnAdd", "Add");
    btnDel = CreateActionButton(GroupBox1, "btnDel", "Remove");
    AddButtonRow(inserts, {btnAdd, btnDel});

    PopupMenu1 = CreateMenu(this, "PopupMenu1");
    Add1 = CreateActionItem(PopupMenu1, "Add1", "Add");
    Remove1 = CreateActionItem(PopupMenu1, "Remove1", "Remove");
    Cut1 = CreateActionItem(PopupMenu1, "Cut1", "Cut");
    Copy1 = CreateActionItem(PopupMenu1, "Copy1", "Copy");
    Paste1 = CreateActionItem(PopupMenu1, "Paste1", "Paste");
    PopupMenu1->addActions({Add1, Remove1});
    PopupMenu1->addSeparator();
    PopupMenu1->addActions({Cut1, Copy1, Paste1});
    PopUpOver(SIList, PopupMenu1);

    GroupBox2 = CreateGroup(splitter, "GroupBox2", "Edit Switchable Insert");
    auto* edit = new QVBoxLayout(GroupBox2);
    EditSIPanel->setParent(GroupBox2);
    (void)HostLayout(EditSIPanel, "EditSIPanel");
    edit->addWidget(EditSIPanel, 1);
    // Index 1 is GroupBox2, the second child created in the splitter, so extra width goes to the
    // editors.
    splitter->setStretchFactor(1, 1);
}

void TSwitchInsertFrm::UpdateFrame()
{
    (void)SetCaption(FController.GetName());
    FollowEditMode(*FEditors, FController);
}

void TSwitchInsertFrm::InitFrame()
{
    UpdateFrame();
}

// Deactivates the editors but keeps them, so the next InitFrame can use the same set.
void TSwitchInsertFrm::ExitFrame()
{
    (void)FEditors->SetActive(false);
}

const Qvd_ns::TQVFrameClass FrameClass_TSwitchInsertFrm{u"TSwitchInsertFrm",
                                                        &CreateFrameOf<TSwitchInsertFrm>};

}  // namespace Quorvel_ns
