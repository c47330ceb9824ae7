#include "ValidationForm.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <PlatformQt/AlignLayout.h>
#include <PlatformQt/QtControlHandle.h>
#include <QXMQVData/Manager/QV5AppIntf.h>
#include <QXMQVData/Manager/QVAppBase.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Project/QVProjectIntf.h>

#include <QEvent>
#include <QToolBar>
#include <QToolButton>

namespace Quorvel_ns {

namespace {

constexpr int ValidationWidth = 838;
constexpr int ValidationHeight = 512;
constexpr int ValidationButtonHeight = 25;
constexpr int ValidationFontSize = 8;

Vtfilterablestringtree::TVTFilterableStringTree* MakeValidationTree(QWidget* parent)
{
    auto* tree = new Vtfilterablestringtree::TVTFilterableStringTree(parent);
    tree->setObjectName(QStringLiteral("VSTValidation"));
    return tree;
}

}  // namespace

TValidationForm::TValidationForm(QWidget* owner)
    : QWidget(owner, Qt::Tool)
    , VSTValidation(MakeValidationTree(this))
    , FInit(PlatformQt::ToControlHandle(VSTValidation))
    , FController(&FContainer, &FInit)
{
    setObjectName(QStringLiteral("ValidationForm"));
    setWindowTitle(QStringLiteral("ValidationForm"));
    resize(ValidationWidth, ValidationHeight);
    setFont(QFont(QStringLiteral("Tahoma"), ValidationFontSize));

    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setFixedHeight(ValidationButtonHeight + 4);
    Refresh = new QToolButton(ToolBar1);
    Refresh->setObjectName(QStringLiteral("Refresh"));
    Refresh->setText(QStringLiteral("Refresh"));
    Refresh->setFixedHeight(ValidationButtonHeight);
    ToolBar1->addWidget(Refresh);
    ToolBar1->addSeparator();
    ToolButton2 = new QToolButton(ToolBar1);
    ToolButton2->setObjectName(QStringLiteral("ToolButton2"));
    // The pictures of the form are not part of the program; the button says what it does.
    ToolButton2->setText(QStringLiteral("Details"));
    ToolButton2->setCheckable(true);
    ToolButton2->setFixedHeight(ValidationButtonHeight);
    ToolBar1->addWidget(ToolButton2);
    QObject::connect(Refresh, &QToolButton::clicked, this, [this] { RefreshClick(); });
    QObject::connect(ToolButton2, &QToolButton::clicked, this, [this] { ToolButton2Click(); });

    VSTValidation->AddColumn(u"Key", 500);
    VSTValidation->AddColumn(u"Value", 100);
    VSTValidation->AddColumn(u"Coverage", 250);
    VSTValidation->SetSelectionOptions(VSTValidation->SelectionOptions
                                       | Virtualtrees::toFullRowSelect);

    auto* layout = new PlatformQt::TAlignLayout(this);
    layout->SetAlign(ToolBar1, PlatformQt::TAlign::alTop);
    layout->SetAlign(VSTValidation, PlatformQt::TAlign::alClient);

    // The application learns of the controller once it is complete.
    (void)FContainer.AddController(nullptr);
}

TValidationForm::~TValidationForm()
{
    FContainer.WithdrawAndReleaseAll();
    FController.SetEditMode(Qxm_ctrls::TQXMControllerMode::cmOff);
}

void TValidationForm::SetProject(Qvd_ns::IQVProject* project)
{
    Bo_ns::IBlockObject* root = project ? project->AsQVO()->AsBO() : nullptr;
    FController.SetContext(root, true, nullptr);
}

void TValidationForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    FController.SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
}

void TValidationForm::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    FController.SetEditMode(Qxm_ctrls::TQXMControllerMode::cmOff);
}

void TValidationForm::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

void TValidationForm::FormActivate()
{
    Qvd_ns::IQxmQV5App* app = Qvd_ns::GetQV5App();
    Qvd_ns::IQXMQVAppBase* base = app ? app->AsQVBase() : nullptr;
    SetProject(base ? base->GetActiveProject() : nullptr);
}

void TValidationForm::RefreshClick()
{
    FormActivate();
}

void TValidationForm::ToolButton2Click()
{
    FController.SetShowDetails(ToolButton2->isChecked());
}

}  // namespace Quorvel_ns
