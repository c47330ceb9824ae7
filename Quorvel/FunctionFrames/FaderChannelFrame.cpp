/*
 * Builds the page for a mixer's fader channels: a list with its commands on the left, property
 * editors for the selection on the right. One controller serves both halves, taking the list
 * through its init record and driving the editor container created on PanelRight. UpdateFrame
 * brings the editors in line with the controller's edit mode and derives the caption from the
 * result, and ExitFrame switches the editors off until the next InitFrame. The editor container
 * exists only once the constructor has run CreatePanelEditors, so UpdateFrame and ExitFrame must
 * not be called earlier.
 */
#include "FaderChannelFrame.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Qt/Container/EditorContainer.h>
#include <Components/QXMQVControls/AudioFrm/QXMAudioFrm.h>
#include <PlatformQt/QtControlHandle.h>
#include <QXMQVLogic/Factory/ControllerIds.h>
#include <Quorvel/Frames/Device/DeviceCommonGroup.h>
#include <Quorvel/FunctionFrames/FunctionFrameKit.h>
#include <Quorvel/Viewers/SourcePickers.h>

#include <QAction>
#include <QGroupBox>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace Quorvel_ns {

// ChList is created in the initializer list because FInit needs its handle, and FController in
// turn needs FInit. PanelRight is created there too and moved into the splitter later by
// CreateControls.
TFaderChannelFrm::TFaderChannelFrm(QWidget* owner)
    : TBaseFrame(owner, FrameClass_TFaderChannelFrm)
    , ChList(CreateElementList(this, "ChList", {u"#", u"Channel", u"Source", u"Info"}))
    , PanelRight(new QWidget(this))
    // The program's audio-source picker; none while its window does not exist.
    , FInit(PlatformQt::ToControlHandle(ChList), SourcePickers().Audio)
    , FController(&GetContainer(), &FInit)
{
    setObjectName(QStringLiteral("FaderChannelFrm"));
    CreateControls();
    FEditors = CreatePanelEditors(PanelRight, FController, u"GENERIC_GUI_FRAME");
    FController.SetNotifyAppOnFocus(true);
    // Add, insert and remove are bound twice, to a button and a menu item, so both run the same
    // controller action. Cut, copy, paste and sorting are reachable here through the menu alone.
    BindActions(FController, {{Qxm_ctrls::ecaAdd, btnAdd},
                              {Qxm_ctrls::ecaAdd, mnuAdd},
                              {Qxm_ctrls::ecaInsert, btnInsert},
                              {Qxm_ctrls::ecaInsert, mnuInsert},
                              {Qxm_ctrls::ecaDelete, btnRemove},
                              {Qxm_ctrls::ecaDelete, mnuRemove},
                              {Qxm_ctrls::ecaCut, mnuCut},
                              {Qxm_ctrls::ecaCopy, mnuCopy},
                              {Qxm_ctrls::ecaPaste, mnuPaste},
                              {Qxm_ctrls::ecaSortAscending, mnuSortAsc},
                              {Qxm_ctrls::ecaSortDescending, mnuSortDesc}});
}

// The editors go first, while the controller they work with and the panel they sit on still exist.
TFaderChannelFrm::~TFaderChannelFrm()
{
    FEditors.reset();
}

void TFaderChannelFrm::CreateControls()
{
    auto* outer = new QVBoxLayout(this);
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("Splitter1"));
    outer->addWidget(splitter);

    GroupBox1 = CreateGroup(splitter, "GroupBox1", "Defined Channels");
    auto* channels = new QVBoxLayout(GroupBox1);
    ChList->setParent(GroupBox1);
    channels->addWidget(ChList, 1);
    btnAdd = CreateActionButton(GroupBox1, "btnAdd", "Add");
    btnInsert = CreateActionButton(GroupBox1, "btnInsert", "Insert");
    btnRemove = CreateActionButton(GroupBox1, "btnRemove", "Remove");
    AddButtonRow(channels, {btnAdd, btnInsert, btnRemove});

    PopupMenu1 = CreateMenu(this, "PopupMenu1");
    mnuAdd = CreateActionItem(PopupMenu1, "mnuAdd", "Add");
    mnuInsert = CreateActionItem(PopupMenu1, "mnuInsert", "Insert");
    mnuRemove = CreateActionItem(PopupMenu1, "mnuRemove", "Remove");
    mnuCut = CreateActionItem(PopupMenu1, "mnuCut", "Cut");
    mnuCopy = CreateActionItem(PopupMenu1, "mnuCopy", "Copy");
    mnuPaste = CreateActionItem(PopupMenu1, "mnuPaste", "Paste");
    mnuSortAsc = CreateActionItem(PopupMenu1, "mnuSortAsc", "Sort Ascending");
    mnuSortDesc = CreateActionItem(PopupMenu1, "mnuSortDesc", "Sort Descending");
    PopupMenu1->addActions({mnuAdd, mnuInsert, mnuRemove});
    PopupMenu1->addSeparator();
    PopupMenu1->addActions({mnuCut, mnuCopy, mnuPaste});
    PopupMenu1->addSeparator();
    PopupMenu1->addActions({mnuSortAsc, mnuSortDesc});
    PopUpOver(ChList, PopupMenu1);

    PanelRight->setParent(splitter);
    (void)HostLayout(PanelRight, "PanelRight");
    PanelRight->setMinimumWidth(EditorMinWidth);
    // Puts the panel after GroupBox1, at index 1, which is the index the stretch factor below
    // refers to; extra width then goes to the editors.
    splitter->addWidget(PanelRight);
    splitter->setStretchFactor(1, 1);
}

void TFaderChannelFrm::UpdateFrame()
{
    // Has to run before the caption is chosen, because IsActive below reads the state set here.
    FollowEditMode(*FEditors, FController);
    // Both conditions are needed: active editors without a context, or a context while the editors
    // are off, give an empty caption.
    const bool named = FEditors->IsActive() && FController.GetContext();
    (void)SetCaption(named ? FController.GetName() : Platform::UString());
}

void TFaderChannelFrm::InitFrame()
{
    UpdateFrame();
}

// Leaves the controller, its list and the caption untouched; InitFrame reactivates the editors
// through UpdateFrame if the controller is editing.
void TFaderChannelFrm::ExitFrame()
{
    (void)FEditors->SetActive(false);
}

const Qvd_ns::TQVFrameClass FrameClass_TFaderChannelFrm{u"TFaderChannelFrm",
                                                        &CreateFrameOf<TFaderChannelFrm>};

}  // namespace Quorvel_ns
