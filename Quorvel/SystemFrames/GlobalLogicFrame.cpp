/*
 * Lists the global logics and shows the label and source of the selected one. A selection travels
 * from FController through its callback to ShowLogic, which fills the edits and sets up the shared
 * logic picker. A new source travels the other way: GLSource reports a changed ID, and
 * GLSourceIDChange passes it to the controller. FUpdating keeps the two paths apart, so that
 * filling the page is not taken for a change by the user.
 */
#include "GlobalLogicFrame.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/QXMQVControls/LogicFrm/QXMLogicFrame.h>
#include <Components/QXMQVControls/LogicFrm/QXMLogicLink.h>
#include <PlatformQt/QtControlHandle.h>
#include <PlatformQt/QtText.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/ProjectData/GlobalLogic.h>
#include <Quorvel/FunctionFrames/FunctionFrameKit.h>
#include <Quorvel/Viewers/SourcePickers.h>

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace Quorvel_ns {

namespace {

// Has to match the name under which the logic object keeps its source, since ShowLogic looks the
// value up by it.
constexpr char16_t GlobalLogicSourceProperty[] = u"Source";

}  // namespace

// The list and the source link are created ahead of the layout because FInit takes the handles of
// both, and FController in turn takes the address of FInit.
TGlobalLogicFrm::TGlobalLogicFrm(QWidget* owner)
    : TBaseFrame(owner, FrameClass_TGlobalLogicFrm)
    , GLList(CreateElementList(this, "GLList", {u"#", u"Label", u"Source"}))
    , GLSource(new Qxmlogicfrm::TQXMLogicLink(this))
    , FInit(PlatformQt::ToControlHandle(GLList),
            SourcePickers().Logic,
            PlatformQt::ToControlHandle(GLSource),
            Platform::UString())
    , FController(&GetContainer(), &FInit)
{
    setObjectName(QStringLiteral("GlobalLogicFrm"));
    // Creates GLLabel and GLSelect, which the registration and the action binding below use;
    // before this call both are null.
    CreateControls();
    FController.RegisterLabelEditControl(PlatformQt::ToControlHandle(GLLabel));
    FController.SetNotifyAppOnFocus(true);
    FController.SetOnMultiSelect([this](Qxm_ctrls::TQXMEditControllerBase*,
                                        Bo_ns::TObjectsList& selection) { ShowLogic(selection); });
    BindActions(FController,
                {{Qvlogic_ns::TEditControllerGlobalLogic::SourceSelectAction, GLSelect}});
    // Set before the first ShowLogic, so that call already relies on FUpdating to have its own ID
    // change ignored.
    GLSource->OnIDChange = [this](Qxmlogicfrm::TQXMLogicLink*) { GLSourceIDChange(); };
    // An empty selection puts the page into its blank state: no label, no source, the edit group
    // disabled.
    ShowLogic(Bo_ns::TObjectsList());
}

TGlobalLogicFrm::~TGlobalLogicFrm()
{
    // Both callbacks capture this frame, and ShowLogic touches child widgets, so they are removed
    // while the frame is still whole.
    GLSource->OnIDChange = nullptr;
    FController.SetOnMultiSelect(nullptr);
    FController.RegisterLabelEditControl({});
}

void TGlobalLogicFrm::CreateControls()
{
    auto* outer = new QHBoxLayout(this);
    GroupBoxList = CreateGroup(this, "GroupBoxList", "Global Logics");
    outer->addWidget(GroupBoxList, 1);
    auto* list = new QVBoxLayout(GroupBoxList);
    // The list and, further down, GLSource began as children of the frame and get their real
    // parent here.
    GLList->setParent(GroupBoxList);
    GLList->SetColumn(0, GLList->ColumnText(0), 40, GLList->ColumnOptions(0));
    GLList->SetColumn(1, GLList->ColumnText(1), 120, GLList->ColumnOptions(1));
    GLList->SetColumn(2, GLList->ColumnText(2), 160, GLList->ColumnOptions(2));
    list->addWidget(GLList, 1);

    GroupBox1 = CreateGroup(this, "GroupBox1", "Edit Global Logic");
    outer->addWidget(GroupBox1, 1);
    auto* column = new QVBoxLayout(GroupBox1);
    auto* grid = new QGridLayout();
    grid->addWidget(new QLabel(QStringLiteral("Label:"), GroupBox1), 0, 0);
    GLLabel = new QLineEdit(GroupBox1);
    GLLabel->setObjectName(QStringLiteral("GLLabel"));
    GLLabel->setMaxLength(MaxLabelLength);
    grid->addWidget(GLLabel, 0, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Source:"), GroupBox1), 1, 0);
    GLSource->setParent(GroupBox1);
    GLSource->setObjectName(QStringLiteral("GLSource"));
    // The link displays the source and cannot be typed into; a source is chosen through the Select
    // button, which is bound to the controller's select action.
    GLSource->setFocusPolicy(Qt::NoFocus);
    GLSource->setReadOnly(true);
    GLSource->setPlaceholderText(QStringLiteral("(not assigned)"));
    grid->addWidget(GLSource, 1, 1);
    GLSelect = CreateActionButton(GroupBox1, "GLSelect", "Select ...");
    grid->addWidget(GLSelect, 1, 2);
    grid->setColumnStretch(1, 1);
    column->addLayout(grid);
    column->addStretch(1);
}

// Goes from the selected logic to its object, and from there to the edit object for the label and
// the property manager for the source. A null at any step carries through, so an empty selection
// ends in cleared, disabled controls without a branch of its own.
void TGlobalLogicFrm::ShowLogic(const Bo_ns::TObjectsList& selection)
{
    // SetLogicID below may report an ID change; with the flag up, GLSourceIDChange drops it
    // instead of writing the shown source back to the logic.
    FUpdating = true;
    auto* logic = FirstSelectedAs<Qvd_ns::IGlobalLogicBase>(selection);
    Qvd_ns::IQVObject* object = logic ? logic->AsQVO() : nullptr;
    const Bo_ns::TQXMEditObject* edit = object ? object->AsEditObject() : nullptr;
    GLLabel->setText(edit ? PlatformQt::ToQString(edit->GetLabel()) : QString());
    GroupBox1->setEnabled(object != nullptr);
    Bo_ns::TQXMPropertyManager* properties = object ? object->AsPropertyManager() : nullptr;
    GLSource->SetLogicID(properties
                             ? properties->GetPropValue<Qvd_ns::TLogicID>(GlobalLogicSourceProperty)
                             : nullptr);
    FUpdating = false;
    // The picker offers the sources of the whole project, the current one focused.
    if (Qxmlogicfrm::TQXMLogicFrame* picker = SourcePickers().Logic)
        picker->SetupFor(0, Qvlogic_ns::TPickerTarget{}, false, GLSource->GetLogicID());
}

void TGlobalLogicFrm::GLSourceIDChange()
{
    // The ID is taken from the link's pending value. A null one is ignored, so this path does not
    // clear a source.
    Qvd_ns::ILogicID* id = GLSource->PendingID();
    if (FUpdating || !id)
        return;
    (void)FController.SetSource(*id);
}

const Qvd_ns::TQVFrameClass FrameClass_TGlobalLogicFrm{u"TGlobalLogicFrm",
                                                       &CreateFrameOf<TGlobalLogicFrm>};

}  // namespace Quorvel_ns
