/*
 * Builds a page with two panes: a list of combined logics, and a label edit for the one selected.
 * The controller works on the list and reports a selection through its multi-select hook, which
 * leads to Refresh; that method enables and fills the second pane, or empties it. Label edits go
 * back through the control registered with the controller, so this code has no text handler.
 */
#include "CombiLogicFrame.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <PlatformQt/QtControlHandle.h>
#include <PlatformQt/QtText.h>
#include <QXMData/Core/EditObject.h>
#include <QXMQVData/Audio/CombinedLogic.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <Quorvel/FunctionFrames/FunctionFrameKit.h>

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QVBoxLayout>

namespace Quorvel_ns {

// The list is created among the initializers because FInit takes its handle and FController takes
// the address of FInit. Members are initialized in declaration order, so these three have to stay
// declared in this order.
TCombiLogicFrm::TCombiLogicFrm(QWidget* owner)
    : TBaseFrame(owner, FrameClass_TCombiLogicFrm)
    , CombiLogicList(CreateElementList(this, "CombiLogicList", {u"#", u"Label"}))
    , FInit(PlatformQt::ToControlHandle(CombiLogicList))
    , FController(&GetContainer(), &FInit)
{
    setObjectName(QStringLiteral("CombiLogicFrm"));
    CreateControls();
    // The controller finds the mixer's combined logics itself.
    FController.SetNotifyAppOnFocus(true);
    FController.SetOnMultiSelect([this](Qxm_ctrls::TQXMEditControllerBase*,
                                        Bo_ns::TObjectsList& objects) { Refresh(objects); });
    FController.RegisterLabelEditControl(PlatformQt::ToControlHandle(CombiLabel));
    GroupBox2->setEnabled(false);
}

TCombiLogicFrm::~TCombiLogicFrm()
{
    // The hook captures this, so it is taken off before the members it uses are destroyed.
    FController.SetOnMultiSelect(nullptr);
    FController.SetOnResolveContext(nullptr);
    FController.RegisterLabelEditControl({});
}

void TCombiLogicFrm::CreateControls()
{
    auto* outer = new QVBoxLayout(this);
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("Splitter1"));
    outer->addWidget(splitter);

    GroupBox1 = CreateGroup(splitter, "GroupBox1", "Combined Logics");
    auto* logics = new QVBoxLayout(GroupBox1);
    // The list was created with the frame as parent, before the group existed, and moves into it
    // here.
    CombiLogicList->setParent(GroupBox1);
    logics->addWidget(CombiLogicList, 1);

    GroupBox2 = CreateGroup(splitter, "GroupBox2", "Edit Combined Logic");
    auto* edit = new QVBoxLayout(GroupBox2);
    auto* grid = new QGridLayout();
    grid->addWidget(new QLabel(QStringLiteral("Label:"), GroupBox2), 0, 0);
    CombiLabel = new QLineEdit(GroupBox2);
    CombiLabel->setObjectName(QStringLiteral("CombiLabel"));
    CombiLabel->setMaxLength(MaxLabelLength);
    grid->addWidget(CombiLabel, 0, 1);
    grid->setColumnStretch(1, 1);
    edit->addLayout(grid);
    edit->addStretch(1);
    splitter->setStretchFactor(1, 1);
}

void TCombiLogicFrm::Refresh(const Bo_ns::TObjectsList& objects)
{
    auto* logic = FirstSelectedAs<Qvd_ns::ICombinedLogic>(objects);
    Qvd_ns::IQVObject* object = logic ? logic->AsQVO() : nullptr;
    GroupBox2->setEnabled(object != nullptr);
    // Without the blocker setText would emit textChanged, which a listener could take for typing
    // by the user.
    const QSignalBlocker quiet(CombiLabel);
    CombiLabel->setText(object ? PlatformQt::ToQString(object->AsEditObject()->GetLabel())
                               : QString());
}

const Qvd_ns::TQVFrameClass FrameClass_TCombiLogicFrm{u"TCombiLogicFrm",
                                                      &CreateFrameOf<TCombiLogicFrm>};

}  // namespace Quorvel_ns
