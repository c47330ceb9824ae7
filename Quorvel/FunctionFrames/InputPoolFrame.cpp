/*
 * Shows the input pools of the project tree's audio system beside an edit group for the selected
 * pool's label. The controller works on the list through FInit, and buttons and menu items run its
 * actions. A selection change comes back from the controller as a callback into Refresh, which
 * fills or empties the edit group. The label edit is registered with the controller, so no handler
 * here writes the label.
 */
#include "InputPoolFrame.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <PlatformQt/QtControlHandle.h>
#include <PlatformQt/QtText.h>
#include <QXMData/Core/EditObject.h>
#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Audio/InputPool.h>
#include <Quorvel/FunctionFrames/FunctionFrameKit.h>

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSplitter>
#include <QVBoxLayout>

namespace Quorvel_ns {

TInputPoolFrm::TInputPoolFrm(QWidget* owner)
    : TBaseFrame(owner, FrameClass_TInputPoolFrm)
    , PoolList(CreateElementList(this, "PoolList", {u"#", u"Label"}))
    , FInit(PlatformQt::ToControlHandle(PoolList))
    , FController(&GetContainer(), &FInit)
{
    setObjectName(QStringLiteral("InputPoolFrm"));
    // Has to run before the bindings and the label registration below: the buttons, menu items and
    // label edit are null until it has created them.
    CreateControls();
    ListTreeAudioVector(FController, &Qvd_ns::IAudio::GetInputPools);
    FController.SetNotifyAppOnFocus(true);
    // Add and Delete are each bound twice, to a button and to a menu item; Cut, Copy and Paste
    // exist only in the menu.
    BindActions(FController, {{Qxm_ctrls::ecaAdd, Button1},
                              {Qxm_ctrls::ecaAdd, Add1},
                              {Qxm_ctrls::ecaDelete, Button2},
                              {Qxm_ctrls::ecaDelete, Del1},
                              {Qxm_ctrls::ecaCut, Cut1},
                              {Qxm_ctrls::ecaCopy, Copy1},
                              {Qxm_ctrls::ecaPaste, Paste1}});
    FController.SetOnMultiSelect([this](Qxm_ctrls::TQXMEditControllerBase*,
                                        Bo_ns::TObjectsList& objects) { Refresh(objects); });
    FController.RegisterLabelEditControl(PlatformQt::ToControlHandle(PoolLabelEdit));
    GroupBox2->setEnabled(false);
}

// The selection callback captures this frame, and FController lives on until the body has ended.
// Callbacks and label edit are therefore detached here, while the frame is still whole.
TInputPoolFrm::~TInputPoolFrm()
{
    FController.SetOnMultiSelect(nullptr);
    FController.SetOnResolveContext(nullptr);
    FController.RegisterLabelEditControl({});
}

void TInputPoolFrm::CreateControls()
{
    auto* outer = new QVBoxLayout(this);
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("Splitter1"));
    outer->addWidget(splitter);

    GroupBox1 = CreateGroup(splitter, "GroupBox1", "Input Pools");
    auto* pools = new QVBoxLayout(GroupBox1);
    PoolList->setParent(GroupBox1);
    pools->addWidget(PoolList, 1);
    Button1 = CreateActionButton(GroupBox1, "Button1", "Add");
    Button2 = CreateActionButton(GroupBox1, "Button2", "Remove");
    AddButtonRow(pools, {Button1, Button2});

    PopupMenu1 = CreateMenu(this, "PopupMenu1");
    Add1 = CreateActionItem(PopupMenu1, "Add1", "Add");
    Del1 = CreateActionItem(PopupMenu1, "Del1", "Remove");
    Cut1 = CreateActionItem(PopupMenu1, "Cut1", "Cut");
    Copy1 = CreateActionItem(PopupMenu1, "Copy1", "Copy");
    Paste1 = CreateActionItem(PopupMenu1, "Paste1", "Paste");
    PopupMenu1->addActions({Add1, Del1});
    PopupMenu1->addSeparator();
    PopupMenu1->addActions({Cut1, Copy1, Paste1});
    PopUpOver(PoolList, PopupMenu1);

    GroupBox2 = CreateGroup(splitter, "GroupBox2", "Edit Pool");
    auto* edit = new QVBoxLayout(GroupBox2);
    auto* grid = new QGridLayout();
    grid->addWidget(new QLabel(QStringLiteral("Label:"), GroupBox2), 0, 0);
    // The validator set below is built from MaxLabelLength: 7 gives the pattern ".{0,7}", so an
    // empty label is accepted and an eighth typed character is refused.
    PoolLabelEdit = new QLineEdit(GroupBox2);
    PoolLabelEdit->setObjectName(QStringLiteral("PoolLabelEdit"));
    // Typing stops at the limit; a longer default label is still shown whole.
    PoolLabelEdit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral(".{0,%1}").arg(MaxLabelLength)), PoolLabelEdit));
    grid->addWidget(PoolLabelEdit, 0, 1);
    grid->setColumnStretch(1, 1);
    edit->addLayout(grid);
    edit->addStretch(1);
    splitter->setStretchFactor(1, 1);
}

// Only element 0 counts in a multiple selection. An empty selection, or a first element that is no
// input pool, gives a null object, which disables the group and clears the text.
void TInputPoolFrm::Refresh(const Bo_ns::TObjectsList& objects)
{
    auto* pool = FirstSelectedAs<Qvd_ns::IInputPool>(objects);
    Qvd_ns::IQVObject* object = pool ? pool->AsQVO() : nullptr;
    GroupBox2->setEnabled(object != nullptr);
    // setText would emit textChanged; blocked until the end of the function, showing a label does
    // not look like an edit.
    const QSignalBlocker quiet(PoolLabelEdit);
    PoolLabelEdit->setText(object ? PlatformQt::ToQString(object->AsEditObject()->GetLabel())
                                  : QString());
}

const Qvd_ns::TQVFrameClass FrameClass_TInputPoolFrm{u"TInputPoolFrm",
                                                     &CreateFrameOf<TInputPoolFrm>};

}  // namespace Quorvel_ns
