/*
 * Edits default DSP parameters with a filterable list on the left and a plug-in configuration
 * frame on the right. The controller fills the list's side and reports each selection, and the
 * callback set in the constructor passes the selected objects to FConfig, which rebuilds its
 * controls. Changes travel back from FConfig to the same controller, which it holds as its editor
 * interface. Construction therefore runs from widgets to init record, controller, configuration
 * frame and callback.
 */
#include "DefaultParamFrm.h"

#include "DSPPluginCfgFrm.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <PlatformQt/QtControlHandle.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMQVData/Manager/QV5AppIntf.h>
#include <QXMQVLogic/Dsp/Ctrlchparamdefaults.h>

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QSplitter>
#include <QVBoxLayout>

namespace Quorvel_ns {

namespace {

constexpr int ListPanelWidth = 593;
constexpr int SplitterWidth = 5;
constexpr int FunctionColumnWidth = 120;
constexpr int SettingsColumnWidth = 300;
constexpr std::uint32_t FilterStartDelayMs = 500;
constexpr std::uint32_t ChangeDelayMs = 50;

}  // namespace

const Qvd_ns::TQVFrameClass FrameClass_TDefaultParamFrm{u"TDefaultParamFrm",
                                                        &CreateFrameOf<TDefaultParamFrm>};

TDefaultParamFrm::TDefaultParamFrm(QWidget* owner)
    : TBaseFrame(owner, FrameClass_TDefaultParamFrm)
{
    setObjectName(QStringLiteral("DefaultParamFrm"));
    CreateControls();
    // The controller gets a raw pointer to this record, so FInit must be made first and destroyed
    // last; the member order in the class sees to the second.
    FInit = std::make_unique<Bo_ns::TQXMEditCtrlBaseInit>(
        PlatformQt::ToControlHandle(VSTDefaultParams));
    FController =
        std::make_unique<Qvlogic_ns::TEditControllerChParamDefault>(&GetContainer(), FInit.get());
    Qvd_ns::IQxmQV5App* app = Qvd_ns::GetQV5App();
    // Without an application or a main form that is a widget, the frame keeps its own font.
    if (auto* mainForm = dynamic_cast<QWidget*>(app ? app->GetMainForm() : nullptr))
        setFont(mainForm->font());
    // GroupBox2 owns the frame through Qt, so it is deleted after FController has gone. Its
    // destructor must not call the editor interface.
    FConfig = new TFrameInstance<TDSPPluginCfgFrm>(GroupBox2, FController.get());
    GroupBox2->layout()->addWidget(FConfig);
    VSTDefaultParams->setFont(font());
    FController->SetOnMultiSelect(
        [this](Qxm_ctrls::TQXMEditControllerBase*, Bo_ns::TObjectsList& objects) {
            FConfig->Rebuild(objects);
        });
}

TDefaultParamFrm::~TDefaultParamFrm()
{
    // The callback captures this frame, so it is taken off before the members are destroyed.
    FController->SetOnMultiSelect(nullptr);
}

void TDefaultParamFrm::CreateControls()
{
    resize(932, 224);
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    Splitter1 = new QSplitter(Qt::Horizontal, this);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->setHandleWidth(SplitterWidth);
    outer->addWidget(Splitter1);

    Panel1 = new QWidget(Splitter1);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* left = new QVBoxLayout(Panel1);
    left->setContentsMargins(3, 3, 3, 3);
    GroupBox1 = new QGroupBox(QStringLiteral("Parameter objects"), Panel1);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    left->addWidget(GroupBox1);
    auto* group = new QVBoxLayout(GroupBox1);
    Panel4 = new QWidget(GroupBox1);
    Panel4->setObjectName(QStringLiteral("Panel4"));
    group->addWidget(Panel4);
    auto* list = new QVBoxLayout(Panel4);
    list->setContentsMargins(0, 0, 0, 0);
    VSTDefaultParams = new Vtfilterablestringtree::TVTFilterableStringTree(Panel4);
    VSTDefaultParams->setObjectName(QStringLiteral("VSTDefaultParams"));
    VSTDefaultParams->SetFilterStartDelay(FilterStartDelayMs);
    VSTDefaultParams->ChangeDelay = ChangeDelayMs;
    VSTDefaultParams->SetSelectionOptions(VSTDefaultParams->SelectionOptions
                                          | Virtualtrees::toFullRowSelect);
    VSTDefaultParams->BeginColumnsUpdate();
    VSTDefaultParams->AddColumn(u"Function", FunctionColumnWidth);
    VSTDefaultParams->AddColumn(u"Default Settings", SettingsColumnWidth);
    VSTDefaultParams->EndColumnsUpdate();
    // "Function" keeps its width; the tree's last column springs to take the rest.
    VSTDefaultParams->header()->setSectionResizeMode(0, QHeaderView::Fixed);
    list->addWidget(VSTDefaultParams);

    Panel2 = new QWidget(Splitter1);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    auto* right = new QVBoxLayout(Panel2);
    right->setContentsMargins(0, 0, 0, 0);
    GroupBox2 = new QGroupBox(QStringLiteral("Edit Parameters"), Panel2);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    right->addWidget(GroupBox2);
    // Stays empty here, but must exist: the constructor adds the configuration frame through
    // GroupBox2->layout().
    auto* edit = new QVBoxLayout(GroupBox2);
    edit->setContentsMargins(2, 2, 2, 2);
    // At the initial width of 932 the right side gets 932 - 593 - 5 = 334 pixels.
    Splitter1->setSizes({ListPanelWidth, width() - ListPanelWidth - SplitterWidth});
}

}  // namespace Quorvel_ns
