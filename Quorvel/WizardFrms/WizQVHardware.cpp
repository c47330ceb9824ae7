/*
 * Lets the user choose the hardware of a wizard device, with property editors above a console
 * preview and two check boxes for the fader frame. InitFrame draws the preview, loads the boxes
 * and then hooks two callbacks into the wizard controller, which ExitFrame removes again. A change
 * made in the editors reaches OnActionState twice: at its beginning the user may be asked about
 * modules, and when done the boxes and the preview are read anew. A click on a box goes the other
 * way, changing the wizard property first and then redrawing.
 */
#include "WizQVHardware.h"

#include <Components/Controls/BaseControl/BaseControl.h>
#include <Components/Controls/ConfigControls/QXMConfigControls.h>
#include <Components/Controls/Graphics/Geometry.h>
#include <Components/Controls/Popup/PopupFrm.h>
#include <Components/QXMObjectEditor/Core/Actions/ActionParams.h>
#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionStates.h>
#include <Components/QXMObjectEditor/Qt/Container/EditorContainer.h>
#include <Components/QXMQVControls/QXMUnitPainter/UnitPainter.h>
#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <Platform/Text/CaseMapping.h>
#include <Platform/Text/Format.h>
#include <Platform/Ui/MessagePresenter.h>
#include <PlatformQt/AlignLayout.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Io/UnitItemIdent.h>
#include <QXMQVData/Manager/ManagerScopes.h>
#include <QXMQVData/Manager/QVProjectMessages.h>
#include <QXMQVData/Objects/QVObject.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Wizard/WizardData.h>
#include <QXMQVData/Wizard/WizardsConfigHelper.h>
#include <QXMQVLogic/Wizard/EditControllerWizard.h>
#include <QXMUtil/Diag/ExceptionStruct.h>
#include <QXMUtil/Log/FunctionTrace.h>
#include <Quorvel/Frames/Device/DeviceCommonGroup.h>
#include <Quorvel/Frames/FrameClass.h>
#include <Quorvel/Frames/Io/IOConfigFrm.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace Quorvel_ns {

namespace {

constexpr char16_t HardwareFrame[] = u"WIZARD_QVHARDWARE";
constexpr char16_t VazeraviraHardwareFrame[] = u"WIZARD_QVHARDWARE_VAZERAVIRE";
constexpr int ClientBorder = 5;
constexpr char16_t PCTFTViewName[] = u"UsePCTTFViewSW";
constexpr char16_t TFTPortTypeName[] = u"TFTPort_MultiIOMod_Type";
constexpr char16_t ModuleTypeFormat[] = u"MultiIOModule_%u_Type";
constexpr char16_t ModuleLabelFormat[] = u"MultiIOModule_%u_Label";
constexpr char16_t AutoMoveName[] = u"PCTftViewON_AutoMoveIOMode";
constexpr char16_t IOConfigName[] = u"TWizHWDefIOCfg";
constexpr int IOConfigPopupWidth = 900;
constexpr int IOConfigPopupHeight = 500;
/// The properties whose change the preview and the options follow.
constexpr const char16_t* HardwareNames[] = {u"FaderCount", u"FaderType", u"FaderFrameSplitMode",
                                             u"FaderFrameFlatMode", PCTFTViewName};

// The same two modes select the console unit in TConsoleWizFrm, so a new mode of this kind has to
// be added in both places.
bool ConsoleUnitMode(std::uint8_t mode)
{
    return mode == 3 || mode == 6;
}

// Both sides are put into upper case, so "fadercount" matches "FaderCount".
bool IsHardwareName(Platform::UStringView name)
{
    for (const char16_t* hardware : HardwareNames) {
        if (Platform::UpperCase(name) == Platform::UpperCase(hardware))
            return true;
    }
    return false;
}

}  // namespace

TWizQVHardwareFrm::TWizQVHardwareFrm(QWidget* owner)
    : TQVWizardBase(owner, FrameClass_TWizQVHardwareFrm)
{
    setObjectName(QStringLiteral("WizQVHardware"));
    SetActionLinkName(u"WizQVSystemFrm");
    // The page scrolls when it is smaller than the editors and the preview's minimum.
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("ScrollBox"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->addWidget(scroll);
    // Created without a parent, because the scroll area takes ownership of it in setWidget.
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("HardwareContent"));
    scroll->setWidget(content);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    PropertiesContainer = new QWidget(content);
    PropertiesContainer->setObjectName(QStringLiteral("PropertiesContainer"));
    column->addWidget(PropertiesContainer);

    SubClientPanel = new QWidget(content);
    SubClientPanel->setObjectName(QStringLiteral("SubClientPanel"));
    // This minimum is what makes the page scroll: the scroll area resizes its content to fit, but
    // not below the minimum size.
    SubClientPanel->setMinimumSize(400, 200);
    auto* client = new QVBoxLayout(SubClientPanel);
    client->setContentsMargins(ClientBorder, ClientBorder, ClientBorder, ClientBorder);
    gbConsole = new QGroupBox(QStringLiteral(" Console Preview "), SubClientPanel);
    gbConsole->setObjectName(QStringLiteral("gbConsole"));
    client->addWidget(gbConsole);
    auto* inner = new QVBoxLayout(gbConsole);
    ConsoleOptionPanel = new QWidget(gbConsole);
    ConsoleOptionPanel->setObjectName(QStringLiteral("ConsoleOptionPanel"));
    auto* options = new QHBoxLayout(ConsoleOptionPanel);
    options->setContentsMargins(0, 0, 0, 0);
    auto* split = new Qxmconfigctrls::TQXMCheckBox(ConsoleOptionPanel);
    split->setText(QStringLiteral("Split"));
    ckbSplitFaderFrame = split;
    ckbSplitFaderFrame->setObjectName(QStringLiteral("ckbSplitFaderFrame"));
    ckbSplitFaderFrame->setToolTip(QStringLiteral("STR_CONSOLE_SPLIT_OPTION"));
    auto* flat = new Qxmconfigctrls::TQXMCheckBox(ConsoleOptionPanel);
    flat->setText(QStringLiteral("Flat"));
    flat->SetActionLinkName(u"WizConsoleFlat_CKB");
    ckbFlatFaderFrame = flat;
    ckbFlatFaderFrame->setObjectName(QStringLiteral("ckbFlatFaderFrame"));
    ckbFlatFaderFrame->setToolTip(QStringLiteral("STR_CONSOLE_FLAT_OPTION"));
    options->addWidget(ckbSplitFaderFrame);
    options->addWidget(ckbFlatFaderFrame);
    options->addStretch(1);
    inner->addWidget(ConsoleOptionPanel);
    PainterPanel = new QWidget(gbConsole);
    PainterPanel->setObjectName(QStringLiteral("PainterPanel"));
    inner->addWidget(PainterPanel, 1);
    // Created as a child of PainterPanel, yet deleted by hand in the destructor and not left to
    // Qt.
    Painter = Basecontrol::TQXMBaseControl::Create<Qvd_ns::TQXMUnitPainter>(PainterPanel);
    Painter->setObjectName(QStringLiteral("Painter"));
    Painter->setToolTip(QStringLiteral("STR_CONSOLE_PREVIEW"));
    Painter->SetBackgroundColor(PreviewBackground);
    // A disabled widget gets no mouse or key input, so the drawing stays a mere preview.
    Painter->setEnabled(false);
    (new PlatformQt::TAlignLayout(PainterPanel))->SetAlign(Painter, PlatformQt::TAlign::alClient);
    column->addWidget(SubClientPanel, 1);
    // Without the preview the editors stay at the top.
    column->addStretch(0);

    // The boxes are connected through clicked and not toggled: setChecked in LoadOptions does not
    // emit clicked, so loading the values never writes them back to the wizard.
    connect(ckbFlatFaderFrame, &QCheckBox::clicked, this, [this] { ckbFlatFaderFrameClick(); });
    connect(ckbSplitFaderFrame, &QCheckBox::clicked, this, [this] { ckbSplitFaderFrameClick(); });
}

TWizQVHardwareFrm::~TWizQVHardwareFrm()
{
    // The painter's render thread is stopped while the page is whole: stopping it pumps
    // events, which must not reach widgets already half destroyed with their parents.
    delete Painter;
    Painter = nullptr;
}

// Gives 0 without a device, so callers can compare modes without testing for one.
std::uint8_t TWizQVHardwareFrm::WizMode() const
{
    return GetDevice() ? Qvd_ns::WizModeOf(GetDevice()) : 0;
}

// Chooses the editor set by the mode of the device selected in the tree, asked directly and not
// through WizMode. The const_cast is needed because WizModeOf takes a pointer to a non-const
// device.
bool TWizQVHardwareFrm::SetupEditorContainer(Qxm_ctrls::TQXMEditorContainer& container)
{
    const Qvd_ns::IBaseDevice* device = TreeSelectedDevice();
    const std::uint8_t mode =
        device ? Qvd_ns::WizModeOf(const_cast<Qvd_ns::IBaseDevice*>(device)) : 0;
    container.SetFrameName(mode == VazeraviraMode ? VazeraviraHardwareFrame : HardwareFrame);
    // The top panel is as high as the editors it shows.
    container.SetOnAfterUpdate([this](Qxm_ctrls::TQXMEditorContainer& editors) {
        // A negative content height is raised to 0, as Qt accepts no negative widget size. The
        // fixed height leaves the rest of the column to the preview.
        PropertiesContainer->setFixedHeight(std::max(0, editors.GetContentHeight()));
    });
    return true;
}

QWidget* TWizQVHardwareFrm::GetEditorHost()
{
    return PropertiesContainer;
}

// The base class goes first, and device, mode and controller are read after it. The callbacks are
// attached last, so the first loading of preview and options runs without them.
void TWizQVHardwareFrm::InitFrame()
{
    TQVWizardBase::InitFrame();
    const std::uint8_t mode = WizMode();
    // The whole preview is hidden in VazeraviraMode, while the console unit modes 3 and 6 hide
    // just the row with the two check boxes.
    SubClientPanel->setVisible(mode != VazeraviraMode);
    ConsoleOptionPanel->setVisible(!ConsoleUnitMode(mode));
    UpdatePreview();
    LoadOptions();
    if (Qvlogic_ns::TEditControllerWizard* wizard = EditorsWizard()) {
        wizard->OnWizardObject = [this](Qvd_ns::IIOUnit* unit) { OnQueryObject(unit); };
        wizard->SetOnNotifyActionState(
            [this](Qxm_ctrls::TQXMEditControllerBase*, Qxm_ctrls::TQXMEditControllerBase*,
                   Qxm_ctrls::TQXMEditCtrlDragObject* params, Qxm_ctrls::TQXMECActionState state,
                   Qxm_ctrls::TQXMEditControllerAction actionID) {
                OnActionState(params, state, actionID);
            });
    }
    // Applies the new visibility at once instead of waiting for the next layout event.
    if (layout())
        layout()->activate();
}

void TWizQVHardwareFrm::ExitFrame()
{
    // The controller is looked up before the base class exits, and its callbacks are cleared
    // afterwards. Both capture this, so they must not outlive the page.
    Qvlogic_ns::TEditControllerWizard* wizard = EditorsWizard();
    TQVWizardBase::ExitFrame();
    if (wizard) {
        wizard->OnWizardObject = nullptr;
        wizard->SetOnNotifyActionState(nullptr);
    }
}

// Gives null when the container has no master or one of another type; the callers test for that.
Qvlogic_ns::TEditControllerWizard* TWizQVHardwareFrm::EditorsWizard()
{
    return dynamic_cast<Qvlogic_ns::TEditControllerWizard*>(GetEditors().GetMaster());
}

void TWizQVHardwareFrm::UpdatePreview()
{
    const Qxminfo_ns::TQXMFI scope(u"TWizQVHardwareFrm::UpdatePreview");
    // Restored also when the painter raises.
    const QScopedValueRollback<std::uint8_t> busy(FBusy, static_cast<std::uint8_t>(FBusy + 1));
    // Device, helper and unit may each be missing. FShownUnit is then null, and that null is
    // passed to the painter in place of the unit shown before.
    Qvd_ns::IBaseDevice* device = GetDevice();
    Qvd_ns::TWizardsConfigHelper* helper = device ? device->GetWizardsConfigHelper() : nullptr;
    Qvd_ns::IIOUnit* unit = nullptr;
    if (helper)
        unit = ConsoleUnitMode(WizMode()) ? helper->GetFirstConsoleUnit() : helper->GetDeskUnit();
    FShownUnit = unit ? unit->AsQVO()->AsBO() : nullptr;
    // The hardware database is set before the part, so the painter has it when it is given the
    // unit.
    Painter->SetDataBase(Hwinfo_ns::GlobalHWInfoDB());
    QXM_GUARDED_SCOPE(
        (void)Painter->SetPartView(FShownUnit, nullptr, true, Controls::TPoint{0, 0}, 1.0f, 1),
        "Painter->SetPartView(showUnit, NULL, 1)", previewRecord);
    Painter->update();
}

void TWizQVHardwareFrm::LoadOptions()
{
    // FBusy is a counter and not a flag, so stretches that overlap can each raise and lower it
    // without ending the other's.
    ++FBusy;
    // Any value other than 0 counts as checked. That matters for the split mode, which stores an
    // index and not just 1.
    ckbFlatFaderFrame->setChecked(WizardValue(u"FaderFrameFlatMode") != 0);
    ckbSplitFaderFrame->setChecked(WizardValue(u"FaderFrameSplitMode") != 0);
    // The comparison is strict: a fader count equal to SplitFaderMinimum still leaves the box
    // disabled.
    ckbSplitFaderFrame->setEnabled(WizardValue(u"FaderCount") > SplitFaderMinimum);
    --FBusy;
}

// The preview is redrawn only when the property change reports success; otherwise the drawing
// stays as it was.
void TWizQVHardwareFrm::ckbFlatFaderFrameClick()
{
    if (ChangeWizardProperty<std::int32_t>(u"FaderFrameFlatMode",
                                           ckbFlatFaderFrame->isChecked() ? 1 : 0))
        UpdatePreview();
}

// Unlike the flat option, a checked box does not store 1 but the index that belongs to the current
// fader count; an unchecked box stores 0. Working out the index needs the wizard data, so without
// it the click changes nothing.
void TWizQVHardwareFrm::ckbSplitFaderFrameClick()
{
    Qvd_ns::TWizardData* wizard = WizardData();
    if (!wizard)
        return;
    const std::uint32_t split =
        ckbSplitFaderFrame->isChecked()
            ? Qvd_ns::TWizardsConfigHelper::GetWizardFaderCountIndex(*wizard)
            : 0;
    if (ChangeWizardProperty<std::int32_t>(u"FaderFrameSplitMode",
                                           static_cast<std::int32_t>(split)))
        UpdatePreview();
}

// Handles property changes and ignores all other actions. The beginning of an action is the moment
// to ask the user, since the change can still be refused through its parameters; the preview has
// to wait until the action is done and the new value is stored.
void TWizQVHardwareFrm::OnActionState(Qxm_ctrls::TQXMEditCtrlDragObject* params,
                                      Qxm_ctrls::TQXMECActionState state,
                                      Qxm_ctrls::TQXMEditControllerAction actionID)
{
    if (actionID != Qxm_ctrls::ecaSetProperty || !params)
        return;
    const Platform::UString name = params->GetParamStr(Qxm_ctrls::ParamPropertyName);
    if (state == Qxm_ctrls::eatActionDone) {
        if (IsHardwareName(name)) {
            // The boxes are reloaded too, because a new fader count can enable or disable the
            // split option.
            LoadOptions();
            UpdatePreview();
        }
    } else if (state == Qxm_ctrls::eatActionBegin && params->GetAccept()
               && Platform::UpperCase(name) == Platform::UpperCase(PCTFTViewName)) {
        // Reached only while the change is still accepted, so the user is not asked about one that
        // has already been turned down.
        AskPCTFTViewChange(*params);
    }
}

// Asks about the modules affected when the TFT view is switched. Switching it off can cost the
// module at the TFT port, and a No there refuses the change. Switching it on can move a module,
// and there either answer lets the change go on.
void TWizQVHardwareFrm::AskPCTFTViewChange(Qxm_ctrls::TQXMEditCtrlDragObject& params)
{
    Qvlogic_ns::TEditControllerWizard* wizard = EditorsWizard();
    auto* wizardData =
        wizard ? dynamic_cast<Qvd_ns::TWizardData*>(wizard->GetFirstSelected()) : nullptr;
    Bo_ns::IQXMPropertyManager* properties = wizardData ? wizardData->AsPropertyManager() : nullptr;
    if (!properties)
        return;
    // A property that does not exist reads as 0, the same as an empty position, so the tests below
    // need no separate case for it.
    const auto number = [properties](Platform::UStringView property) {
        return properties->HasProperty(property, false)
                   ? properties->GetPropValue<std::uint32_t>(property, false)
                   : 0u;
    };
    const auto label = [properties](std::uint32_t module) {
        const Platform::UString property = Platform::Format(ModuleLabelFormat, module);
        return properties->HasProperty(property, false)
                   ? properties->GetPropertyText(property, nullptr, u"")
                   : Platform::UString();
    };
    // The module at the TFT port, or the highest position while the port is empty.
    const std::uint32_t atPort = wizardData->GetMultiIONumberOfProperty(TFTPortTypeName);
    // The parameter holds the new value, so this branch is for switching the view off. There is
    // nothing to ask when the port is empty or when a free position number other than 0 is found.
    if (!params.GetParam<bool>(Qxm_ctrls::ParamPropertyValue)) {
        if (number(TFTPortTypeName) == 0 || wizardData->GetFirstFreeMultiIONumber() != 0)
            return;
        if (Qvd_ns::ShowMessage(Qvd_ns::QV_MSG_IO_MODULE_DELETE, u"YN", label(atPort))
            != Platform::Ui::MessageAnswerYes) {
            // Refuses the change and asks for a view refresh, so that the editor does not go on
            // showing a value that was not taken.
            params.SetAccept(false);
            (void)params.SetOptions(Qxm_ctrls::dcoRefreshView, true);
        }
        return;
    }
    // Positions below 2 have no lower neighbour, and the test also keeps atPort - 1 from wrapping
    // round when atPort is 0. With atPort 3, for example, "MultiIOModule_2_Type" is read, and a 0
    // there ends the matter without a question.
    if (atPort < 2 || number(Platform::Format(ModuleTypeFormat, atPort - 1)) == 0)
        return;
    // The answer is stored as 1 or 0 while the action is only beginning, so it is already in place
    // when the change itself is carried out.
    const bool move =
        Qvd_ns::ShowMessage(Qvd_ns::QV_MSG_IO_MODULE_MOVE, u"YN", label(atPort - 1), label(atPort))
        == Platform::Ui::MessageAnswerYes;
    (void)properties->SetPropValue(AutoMoveName, std::uint32_t{move ? 1u : 0u});
}

// Opens the I/O configuration of the given unit in a popup. The unit arrives as an interface and
// is cast across to TQVObject, which holds the identifier; a null unit or one of another class
// ends here.
void TWizQVHardwareFrm::OnQueryObject(Qvd_ns::IIOUnit* unit)
{
    auto* object = dynamic_cast<Qvd_ns::TQVObject*>(unit);
    if (!object)
        return;
    // The identifier is two 32-bit numbers in one 64-bit value, the low half passed first:
    // 0x0000000200000005 gives 5 and then 2.
    const std::uint64_t packed = object->GetUnitItemIdent();
    const Qvd_ns::TBUnitItemIdent ident(static_cast<std::uint32_t>(packed),
                                        static_cast<std::uint32_t>(packed >> 32));
    // The frame lives on the stack with this page as its parent, and on return it is destroyed and
    // leaves the page's children again.
    TFrameInstance<TIOConfigFrm> frame(this, IOConfigName);
    // The popup takes the size of the frame it shows.
    frame.resize(IOConfigPopupWidth, IOConfigPopupHeight);
    // The unit is chosen before the frame is enabled, and DisableFrame after the popup is the
    // counterpart of EnableFrame.
    frame.ShowUnit(GetDevice(), ident);
    frame.EnableFrame();
    (void)Popupform::ShowInPopup(&frame, u"!L");
    frame.DisableFrame();
}

// Names the class and the function that creates it; the constructor hands this record on to
// TQVWizardBase.
const Qvd_ns::TQVFrameClass FrameClass_TWizQVHardwareFrm{u"TWizQVHardwareFrm",
                                                         &CreateFrameOf<TWizQVHardwareFrm>};

}  // namespace Quorvel_ns
