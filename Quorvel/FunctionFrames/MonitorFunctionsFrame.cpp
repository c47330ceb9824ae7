/*
 * Lists the selectors of the audio object in the tree and shows the property editors of the
 * selected one beside them. Buttons and menu items are bound to actions of a single controller,
 * which does the adding, removing, cutting, copying and pasting. UpdateFrame, run on entry by
 * InitFrame, takes the caption from that controller and matches the editors to its edit mode;
 * ExitFrame switches the editors off.
 */
#include "MonitorFunctionsFrame.h"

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

// The list must exist before FInit takes its handle, and FInit before FController takes its
// address; the header's declaration order ensures both.
TMonitorFunctionsFrm::TMonitorFunctionsFrm(QWidget* owner)
    : TBaseFrame(owner, FrameClass_TMonitorFunctionsFrm)
    , Selectors(CreateElementList(this, "Selectors", {u"#", u"Selector"}))
    , Panel4(new QWidget(this))
    , FInit(PlatformQt::ToControlHandle(Selectors))
    , FController(&GetContainer(), &FInit)
{
    setObjectName(QStringLiteral("MonitorFunctionsFrm"));
    // Comes before the editors and the bindings, since it gives Panel4 its layout and creates the
    // buttons and menu items that are bound below.
    CreateControls();
    FEditors = CreatePanelEditors(Panel4, FController, u"GENERIC_GUI_FRAME");
    // The member pointer names which of the audio object's vectors fills the list.
    ListTreeAudioVector(FController, &Qvd_ns::IAudio::GetSelectors);
    FController.SetNotifyAppOnFocus(true);
    BindActions(FController, {{Qxm_ctrls::ecaAdd, btnAdd},
                              {Qxm_ctrls::ecaAdd, Add1},
                              {Qxm_ctrls::ecaDelete, btnDel},
                              {Qxm_ctrls::ecaDelete, Remove1},
                              {Qxm_ctrls::ecaCut, Cut1},
                              {Qxm_ctrls::ecaCopy, Copy1},
                              {Qxm_ctrls::ecaPaste, Paste1}});
}

TMonitorFunctionsFrm::~TMonitorFunctionsFrm()
{
    // The editors go first, while the controller they were built on is still fully set up.
    FEditors.reset();
    FController.SetOnResolveContext(nullptr);
}

void TMonitorFunctionsFrm::CreateControls()
{
    auto* outer = new QVBoxLayout(this);
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("Splitter1"));
    outer->addWidget(splitter);

    GroupBox1 = CreateGroup(splitter, "GroupBox1", "Available Selectors");
    auto* selectors = new QVBoxLayout(GroupBox1);
    Selectors->setParent(GroupBox1);
    selectors->addWidget(Selectors, 1);
    btnAdd = CreateActionButton(GroupBox1, "btnAdd", "Add");
    btnDel = CreateActionButton(GroupBox1, "btnDel", "Remove");
    AddButtonRow(selectors, {btnAdd, btnDel});

    PopupMenu1 = CreateMenu(this, "PopupMenu1");
    Add1 = CreateActionItem(PopupMenu1, "Add1", "Add");
    Remove1 = CreateActionItem(PopupMenu1, "Remove1", "Remove");
    Cut1 = CreateActionItem(PopupMenu1, "Cut1", "Cut");
    Copy1 = CreateActionItem(PopupMenu1, "Copy1", "Copy");
    Paste1 = CreateActionItem(PopupMenu1, "Paste1", "Paste");
    PopupMenu1->addActions({Add1, Remove1});
    PopupMenu1->addSeparator();
    PopupMenu1->addActions({Cut1, Copy1, Paste1});
    PopUpOver(Selectors, PopupMenu1);

    // The editors of the selected selector fill the right-hand side.
    Panel4->setParent(splitter);
    (void)HostLayout(Panel4, "Panel4");
    // Panel4 is already a child of the splitter; adding it again moves it to the end. That keeps
    // it at index 1, which the stretch factor below addresses.
    splitter->addWidget(Panel4);
    splitter->setStretchFactor(1, 1);
}

void TMonitorFunctionsFrm::UpdateFrame()
{
    (void)SetCaption(FController.GetName());
    // FEditors needs no null check: the constructor fills it and nothing but the destructor resets
    // it.
    FollowEditMode(*FEditors, FController);
}

void TMonitorFunctionsFrm::InitFrame()
{
    UpdateFrame();
}

// Deactivates the editors but keeps them, so the next InitFrame can bring them back through
// UpdateFrame.
void TMonitorFunctionsFrm::ExitFrame()
{
    (void)FEditors->SetActive(false);
}

const Qvd_ns::TQVFrameClass FrameClass_TMonitorFunctionsFrm{u"TMonitorFunctionsFrm",
                                                            &CreateFrameOf<TMonitorFunctionsFrm>};

}  // namespace Quorvel_ns
