/*
 * Shows a list of snapshot logics beside an editor panel, both driven by one controller. The
 * constructor builds the widgets, creates the editors on the controller and binds buttons and menu
 * items to its actions. After that InitFrame and UpdateFrame bring caption and editors in line
 * with the controller, and ExitFrame switches the editors off.
 */
#include "SnapshotLogicFrame.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Qt/Container/EditorContainer.h>
#include <PlatformQt/QtControlHandle.h>
#include <Quorvel/FunctionFrames/FunctionFrameKit.h>

#include <QAction>
#include <QGroupBox>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace Quorvel_ns {

TSnapshotLogicFrm::TSnapshotLogicFrm(QWidget* owner)
    : TBaseFrame(owner, FrameClass_TSnapshotLogicFrm)
    , VSTLogics(CreateElementList(this, "VSTLogics", {u"#", u"Label"}))
    , PanelSLEdit(new QWidget(this))
    , FInit(PlatformQt::ToControlHandle(VSTLogics))
    , FController(&GetContainer(), &FInit)
{
    // CreateControls has to run before the bindings below, because the buttons and menu actions
    // are null until then.
    setObjectName(QStringLiteral("SnapshotLogicFrm"));
    CreateControls();
    FEditors = CreatePanelEditors(PanelSLEdit, FController, u"GENERIC_GUI_FRAME");
    FController.SetNotifyAppOnFocus(true);
    BindActions(FController, {{Qxm_ctrls::ecaAdd, DelayAddButton},
                              {Qxm_ctrls::ecaDelete, DelayRemoveButton},
                              {Qxm_ctrls::ecaAdd, Add1},
                              {Qxm_ctrls::ecaDelete, Remove1},
                              {Qxm_ctrls::ecaCut, CUT1},
                              {Qxm_ctrls::ecaCopy, COPY1},
                              {Qxm_ctrls::ecaPaste, PASTE1}});
}

TSnapshotLogicFrm::~TSnapshotLogicFrm()
{
    // The editors were created on FController and PanelSLEdit, so they are dropped while both
    // still exist.
    FEditors.reset();
}

void TSnapshotLogicFrm::CreateControls()
{
    auto* outer = new QVBoxLayout(this);
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("Splitter1"));
    outer->addWidget(splitter);

    GroupBox1 = CreateGroup(splitter, "GroupBox1", "Snapshot Logics");
    auto* logics = new QVBoxLayout(GroupBox1);
    // The list starts as a child of the frame, since FInit needs its handle before the group
    // exists, and moves into the group here.
    VSTLogics->setParent(GroupBox1);
    logics->addWidget(VSTLogics, 1);
    DelayAddButton = CreateActionButton(GroupBox1, "DelayAddButton", "Add");
    DelayRemoveButton = CreateActionButton(GroupBox1, "DelayRemoveButton", "Remove");
    AddButtonRow(logics, {DelayAddButton, DelayRemoveButton});

    PopupMenu1 = CreateMenu(this, "PopupMenu1");
    Add1 = CreateActionItem(PopupMenu1, "Add1", "Add");
    Remove1 = CreateActionItem(PopupMenu1, "Remove1", "Remove");
    CUT1 = CreateActionItem(PopupMenu1, "CUT1", "Cut");
    COPY1 = CreateActionItem(PopupMenu1, "COPY1", "Copy");
    PASTE1 = CreateActionItem(PopupMenu1, "PASTE1", "Paste");
    PopupMenu1->addActions({Add1, Remove1});
    PopupMenu1->addSeparator();
    PopupMenu1->addActions({CUT1, COPY1, PASTE1});
    PopUpOver(VSTLogics, PopupMenu1);

    GroupBox2 = CreateGroup(splitter, "GroupBox2", "Edit Snapshot Logic");
    auto* edit = new QVBoxLayout(GroupBox2);
    PanelSLEdit->setParent(GroupBox2);
    (void)HostLayout(PanelSLEdit, "PanelSLEdit");
    edit->addWidget(PanelSLEdit, 1);
    // Index 1 is the edit group, so it takes the extra width when the page grows.
    splitter->setStretchFactor(1, 1);
}

void TSnapshotLogicFrm::UpdateFrame()
{
    (void)SetCaption(FController.GetName());
    // Uses FEditors without a null check, which holds from the end of the constructor until the
    // destructor.
    FollowEditMode(*FEditors, FController);
}

void TSnapshotLogicFrm::InitFrame()
{
    UpdateFrame();
}

// The container is kept, and the next InitFrame sets its state from the controller again.
void TSnapshotLogicFrm::ExitFrame()
{
    (void)FEditors->SetActive(false);
}

const Qvd_ns::TQVFrameClass FrameClass_TSnapshotLogicFrm{u"TSnapshotLogicFrm",
                                                         &CreateFrameOf<TSnapshotLogicFrm>};

}  // namespace Quorvel_ns
