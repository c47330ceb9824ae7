/*
 * Shows the console of the wizard's device in a unit painter on the left and an editor for the
 * selected item on the right. FConsoleUnit sits between them: it asks OnGetRootObject which unit
 * to show and reports selections to ECConsole_OnSelectChanged, which chooses between property
 * editors, display frame and panel options. FKeys and the display frame are attached to the same
 * controller. InitFrame hands the tree's device to the panel options. The destructor takes things
 * apart in a fixed order, because callbacks and child frames point back at the controller and at
 * this frame.
 */
#include "ConsoleWizFrame.h"

#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Components/QXMObjectEditor/Qt/Container/EditorContainer.h>
#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <PlatformQt/AlignLayout.h>
#include <PlatformQt/QtControlHandle.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Io/UnitItemIdent.h>
#include <QXMQVData/Manager/QV5AppIntf.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Wizard/WizardsConfigHelper.h>
#include <QXMQVLogic/Factory/ControllerIds.h>
#include <QXMUtil/Log/FunctionTrace.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <Quorvel/Frames/Console/DisplayFrm.h>
#include <Quorvel/Frames/Console/PanelOptionsFrmNet.h>
#include <Quorvel/Frames/Device/DeviceCommonGroup.h>
#include <Quorvel/Util/QVUtil.h>

#include <QGroupBox>
#include <QHBoxLayout>
#include <QSplitter>

namespace Quorvel_ns {

namespace {

constexpr std::uint32_t InitFrameLogFlags = 0x1004;
constexpr int WizardOptionsWidth = 448;
constexpr int WizardSplitterWidth = 5;
constexpr int WizardPanelBorder = 3;
/// The wizard modes whose console is a console unit of its own, not the desk.
constexpr std::uint8_t ConsoleUnitModes[] = {3, 6};

}  // namespace

// The initialisers follow the declaration order in the class and depend on it: FInit needs the
// finished painter, and FConsoleUnit needs the address of FInit. Reordering the members would hand
// out pointers to objects not yet built.
TConsoleWizFrm::TConsoleWizFrm(QWidget* owner)
    : TBaseFrame(owner, FrameClass_TConsoleWizFrm)
    , FPainter(Basecontrol::TQXMBaseControl::Create<Qvd_ns::TQXMUnitPainter>(this))
    , FInit(PlatformQt::ToControlHandle(FPainter), FPainter, SelectableTypes)
    , FConsoleUnit(&GetContainer(), &FInit)
    , FKeys(&GetContainer(), nullptr)
{
    setObjectName(QStringLiteral("ConsoleWizFrm"));
    CreateControls();
    // Made in the body and not among the initialisers, because PanelOptions exists only after
    // CreateControls.
    FEditors = std::make_unique<Qxm_ctrls::TQXMEditorContainer>(
        Qvlogic_ns::ECID_EditControllerPropMan, PanelOptions, nullptr, AppEditorProvider());
    if (QWidget* editors = FEditors->GetHostControl())
        PlatformQt::TAlignLayout::Of(PanelOptions)->SetAlign(editors, PlatformQt::TAlign::alClient);

    // The editors' host, this frame and the panel options all fill the same PanelOptions area.
    // This frame and the panel options start hidden; the kind of the selected item later decides
    // what is visible.
    FDisplayFrame = new TFrameInstance<TDisplayFrm>(PanelOptions);
    PlatformQt::TAlignLayout::Of(PanelOptions)
        ->SetAlign(FDisplayFrame, PlatformQt::TAlign::alClient);
    FDisplayFrame->hide();
    FDisplayFrame->GetController().SetECSelect(&FConsoleUnit);

    // The callbacks capture this, so the destructor has to clear them before it starts deleting
    // what they use.
    FConsoleUnit.SetOnResolveContext(
        [this](Qxm_ctrls::IQXMEditController*, Qxm_ctrls::IQXMEditController*,
               Bo_ns::IBlockObject*& context) { return OnGetRootObject(context); });
    FConsoleUnit.SetOnContextChanged([this](Qxm_ctrls::TQXMEditControllerBase*) {
        FPainter->SetDataBase(Hwinfo_ns::GlobalHWInfoDB());
    });
    FConsoleUnit.SetOnViewReset(
        [this](Qvlogic_ns::TEditControllerConsoleUnit*) { return OnViewReset(); });
    FConsoleUnit.SetOnMultiSelect(
        [this](Qxm_ctrls::TQXMEditControllerBase*, Bo_ns::TObjectsList& selection) {
            ECConsole_OnSelectChanged(selection);
        });
    // The key controller follows the selection of the console controller, so that a selected key
    // can be edited through FKeys.
    FKeys.SetECSelect(&FConsoleUnit);

    SetUpPainter();

    FPanelOptions = new TFrameInstance<TPanelOptionsFrmNet>(PanelOptions);
    PlatformQt::TAlignLayout::Of(PanelOptions)
        ->SetAlign(FPanelOptions, PlatformQt::TAlign::alClient);
    FPanelOptions->hide();
    FPanelOptions->SetController(&FConsoleUnit);
}

TConsoleWizFrm::~TConsoleWizFrm()
{
    // Cleared first, so that a selection or context change set off by the steps below cannot call
    // into frames that are already deleted.
    FConsoleUnit.SetOnMultiSelect(nullptr);
    FConsoleUnit.SetOnResolveContext(nullptr);
    FConsoleUnit.SetOnContextChanged(nullptr);
    FConsoleUnit.SetOnViewReset(nullptr);
    // Both child frames were given the address of FConsoleUnit. Left to Qt, they would be deleted
    // with their parent widget, after the members of this class are gone, so they are deleted here
    // while the controller still exists.
    delete FDisplayFrame;
    FDisplayFrame = nullptr;
    delete FPanelOptions;
    FPanelOptions = nullptr;
    // The container refers to FKeys whenever a key was selected last, so it goes before FKeys is
    // detached.
    FEditors.reset();
    FKeys.SetECSelect(nullptr);
    // The painter's render thread is stopped while the frame is whole: stopping it pumps
    // events, which must not reach widgets already half destroyed with their parents.
    (void)FConsoleUnit.SetGUIControl(Platform::Ui::TControlHandle(), false);
    // Deleting the painter also removes it from PanelView, so Qt does not delete it a second time
    // with its parent.
    delete FPainter;
    FPainter = nullptr;
}

// Builds the nested panels from the outside in. The align layouts are installed here because the
// constructor and SetUpPainter fetch those of PanelOptions and PanelView later with
// TAlignLayout::Of.
void TConsoleWizFrm::CreateControls()
{
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    SplitterRight = new QSplitter(Qt::Horizontal, this);
    SplitterRight->setObjectName(QStringLiteral("SplitterRight"));
    SplitterRight->setHandleWidth(WizardSplitterWidth);
    SplitterRight->setOpaqueResize(true);
    SplitterRight->setChildrenCollapsible(false);
    outer->addWidget(SplitterRight);

    ConsolePanel = new QWidget(SplitterRight);
    ConsolePanel->setObjectName(QStringLiteral("ConsolePanel"));
    GroupBoxConsoleLayout = new QGroupBox(QStringLiteral("Console View"), ConsolePanel);
    GroupBoxConsoleLayout->setObjectName(QStringLiteral("GroupBoxConsoleLayout"));
    (new PlatformQt::TAlignLayout(ConsolePanel))
        ->SetAlign(
            GroupBoxConsoleLayout, PlatformQt::TAlign::alClient,
            QMargins(WizardPanelBorder, WizardPanelBorder, WizardPanelBorder, WizardPanelBorder));
    PanelConsoleLayout = new QWidget(GroupBoxConsoleLayout);
    PanelConsoleLayout->setObjectName(QStringLiteral("PanelConsoleLayout"));
    (new PlatformQt::TAlignLayout(GroupBoxConsoleLayout))
        ->SetAlign(PanelConsoleLayout, PlatformQt::TAlign::alClient, QMargins(2, 16, 2, 2));
    PanelView = new QFrame(PanelConsoleLayout);
    PanelView->setObjectName(QStringLiteral("PanelView"));
    PanelView->setFrameShape(QFrame::Panel);
    PanelView->setFrameShadow(QFrame::Sunken);
    (new PlatformQt::TAlignLayout(PanelConsoleLayout))
        ->SetAlign(
            PanelView, PlatformQt::TAlign::alClient,
            QMargins(WizardPanelBorder, WizardPanelBorder, WizardPanelBorder, WizardPanelBorder));
    (void)new PlatformQt::TAlignLayout(PanelView);

    PanelOptions = new QWidget(SplitterRight);
    PanelOptions->setObjectName(QStringLiteral("PanelOptions"));
    PanelOptions->resize(WizardOptionsWidth, PanelOptions->height());
    (void)new PlatformQt::TAlignLayout(PanelOptions);
    // With stretch factors 1 and 0, extra width goes to the drawing while the options keep theirs.
    // The sizes below are starting values that the splitter adapts to the space it really has.
    SplitterRight->setStretchFactor(0, 1);
    SplitterRight->setStretchFactor(1, 0);
    SplitterRight->setSizes({400, WizardOptionsWidth});
}

void TConsoleWizFrm::SetUpPainter()
{
    // The painter was created with the frame as its parent, before PanelView existed, and moves to
    // its place here.
    FPainter->setParent(PanelView);
    PlatformQt::TAlignLayout::Of(PanelView)->SetAlign(FPainter, PlatformQt::TAlign::alClient,
                                                      QMargins(1, 1, 1, 1));
    FPainter->SetBackgroundColor(BackgroundColor);
    FPainter->SetCenterViewOn(true);
    FPainter->SetZoom(PainterZoom);
    // At this scale a length of 1000 tenths of a millimetre is about 378 pixels, before any zoom.
    FPainter->SetScreenScale(ScreenScale);
    FPainter->setVisible(true);
    FPainter->setEnabled(true);
    FPainter->SetSelectableTypes(SelectableTypes);
    // The active modes are part of the enabled ones: 0x11004 joined with 0xAB32 enables 0x1BB36,
    // of which 0x11004 is switched on at the start.
    FPainter->SetEnabledPainterModes(FPainterModes | OfferedPainterModes);
    FPainter->SetActivePainterModes(FPainterModes);
    FPainter->SetCmdFlagBrushColor(Qvlogic_ns::TQXMEditCtrlInitIOUnit::MarkCommandFlag,
                                   Qvlogic_ns::TQXMEditCtrlInitIOUnit::MarkBrushColor);
    FPainter->SetCmdFlagPenColor(Qvlogic_ns::TQXMEditCtrlInitIOUnit::MarkCommandFlag,
                                 Qvlogic_ns::TQXMEditCtrlInitIOUnit::MarkPenColor);
}

bool TConsoleWizFrm::OnGetRootObject(Bo_ns::IBlockObject*& root)
{
    // Cleared first, so that a missing device, helper or unit is answered with null and not with
    // whatever the caller had in root.
    root = nullptr;
    // The tree is asked again instead of using FDevice, so the answer does not depend on InitFrame
    // having run.
    Qvd_ns::IBaseDevice* device = TreeSelectedDevice();
    Qvd_ns::TWizardsConfigHelper* helper = device ? device->GetWizardsConfigHelper() : nullptr;
    if (!helper)
        return true;
    const std::uint8_t mode = Qvd_ns::WizModeOf(device);
    // Mode 3 or 6 leads to the first console unit; mode 4, for example, leads to the desk unit.
    const bool consoleUnit = mode == ConsoleUnitModes[0] || mode == ConsoleUnitModes[1];
    Qvd_ns::IIOUnit* unit = consoleUnit ? helper->GetFirstConsoleUnit() : helper->GetDeskUnit();
    root = unit ? unit->AsQVO()->AsBO() : nullptr;
    return true;
}

// The result has two meanings: outside cmEdit it is the controller mode itself and the view is
// left alone, while in cmEdit it is 1 or 0 for whether the painter fitted the view.
std::int32_t TConsoleWizFrm::OnViewReset()
{
    const auto mode = static_cast<std::int32_t>(FConsoleUnit.GetControllerMode());
    if (mode != static_cast<std::int32_t>(Qxm_ctrls::TQXMControllerMode::cmEdit))
        return mode;
    return FPainter->FitAndCenterView() ? 1 : 0;
}

void TConsoleWizFrm::ECConsole_OnSelectChanged(Bo_ns::TObjectsList& selection)
{
    const Qxminfo_ns::TQXMFI trace(u"TConsoleWizFrm::ECConsole_OnSelectChanged");
    // Cleared before the test for an empty selection, so GetSelectedUnit gives null once nothing
    // is selected. The panels on the right are not touched in that case.
    FUnit = nullptr;
    if (selection.Empty())
        return;
    // A selected object of another type makes the cast null, and kind then falls back to 0.
    auto* ident = dynamic_cast<Qvd_ns::TBUnitItemIdent*>(selection.Front().GetEditObject());
    FUnit = FConsoleUnit.GetSelectedIOUnit();
    const std::uint16_t kind = ident ? ident->GetKind() : 0;

    // For a key or a display that has a unit, neither branch runs: the panel options keep their
    // earlier unit and are hidden further down.
    if (!FUnit)
        FPanelOptions->SetUnit(nullptr);
    else if (kind == Qvd_ns::TBUnitItemIdent::KindUnit)
        FPanelOptions->SetUnit(FUnit);
    // The container gets FKeys before it is activated. For other kinds it loses its controller and
    // is switched off, and its host widget then follows the active state.
    const bool keys = kind == Qvd_ns::TBUnitItemIdent::KindKey;
    (void)FEditors->SetController(keys ? &FKeys : nullptr);
    (void)FEditors->SetActive(keys);
    if (QWidget* host = FEditors->GetHostControl())
        host->setVisible(FEditors->IsActive());
    FDisplayFrame->setVisible(kind == Qvd_ns::TBUnitItemIdent::KindDisplay);
    // The unit is tested as well as the kind, so the panel options never appear without a unit to
    // show.
    FPanelOptions->setVisible(kind == Qvd_ns::TBUnitItemIdent::KindUnit && FUnit);
}

void TConsoleWizFrm::InitFrame()
{
    FDisplayFrame->setParent(PanelOptions);
    Qvd_ns::IQxmQV5App* app = Qvd_ns::GetQV5App();
    Bo_ns::IBlockObject* treeObject = app ? app->GetTreeSelection(false) : nullptr;
    Qxminfo_ns::LogMessage(InitFrameLogFlags, u"TConsoleWizFrm::InitFrame: %s",
                           treeObject ? treeObject->GetClassName() : Platform::UString());
    // Kept for GetSelectedDevice and read once per InitFrame; a later change in the tree does not
    // alter it until the frame is initialised again.
    FDevice = TreeSelectedDevice();
    FPanelOptions->EnableFrame();
    FPanelOptions->SetDevice(FDevice);
}

// Releases just the property editors. Controllers, painter and child frames stay until the
// destructor.
void TConsoleWizFrm::ExitFrame()
{
    FEditors->Release();
}

void TConsoleWizFrm::AssignHWModuleExecute()
{}

void TConsoleWizFrm::CancelAssignHWModuleExecute()
{}

void TConsoleWizFrm::CalibrateActnExecute()
{}

// Ties the class name to the function that creates the frame; the constructor passes this same
// record to TBaseFrame. The extern declaration in the header is what makes the constant visible to
// other units.
const Qvd_ns::TQVFrameClass FrameClass_TConsoleWizFrm{u"TConsoleWizFrm",
                                                      &CreateFrameOf<TConsoleWizFrm>};

}  // namespace Quorvel_ns
