/*
 * Runs the editor for a device's audio and logic I/O: a unit tree driven by FBrowser, a signal
 * tree driven by FSignals that follows the browser's selection, and a stack of option pages for
 * the selected item. The frame mode decides the browse mode, the filter, the root object and the
 * visible panels, and the Show and Refresh entry points change it while the browser's editing is
 * off. A selection in either tree ends in SetDisplayKind, which binds the matching option page and
 * releases the others. Filter changes from the buttons and the modes both pass through SetFilter,
 * which keeps the two trees and the buttons in step. The parts menus are filled again each time
 * they open.
 */
#include "IOConfigFrm.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionStates.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerScopes.h>
#include <Components/QXMObjectEditor/Core/Controller/UpdateReason.h>
#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <HWDB/XMLParser/Parts/HWLogic.h>
#include <Platform/Text/Format.h>
#include <PlatformQt/QtControlHandle.h>
#include <PlatformQt/QtText.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMData/HWInfo/HWInfoIntf.h>
#include <QXMData/HWInfo/ResourceValue.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Io/IOChannel.h>
#include <QXMQVData/Io/IOLogic.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Manager/QV5AppIntf.h>
#include <QXMQVData/Manager/QV5AppMessages.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Project/QVConfigIntf.h>
#include <QXMQVLogic/IOUnits/Ctrliounitconnect.h>
#include <QXMQVLogic/IOUnits/Ctrliounitsbrowser.h>
#include <QXMQVLogic/IOUnits/Ctrliounitsignals.h>
#include <QXMQVLogic/QVControls/CtrlIOUnitBrowseData.h>
#include <QXMQVLogic/QVControls/UnitDragCtrlObj.h>
#include <QXMQVLogic/QVControls/UnitEditTypes.h>
#include <QXMQVLogic/QVControls/UnitPartQueries.h>
#include <Quorvel/Frames/Device/DeviceCommonGroup.h>
#include <Quorvel/Frames/Io/IOOptionsFrm.h>
#include <Quorvel/Frames/Io/PortOptionsFrm.h>
#include <Quorvel/Frames/Units/UnitOptionsFrm.h>
#include <Quorvel/FunctionFrames/FunctionFrameKit.h>

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace Quorvel_ns {

using Qvlogic_ns::TQXMEditCtrlIOUnitBrowse;

namespace {

constexpr int SplitterWidth = 4;
/// The modal result of a popup's OK button.
constexpr int ModalResultOk = 1;
constexpr int UnitPanelWidth = 200;
constexpr int UnitPortsPanelWidth = 320;
constexpr int SingleUnitFrameWidth = 700;
/// The four product-filter boxes of the settings.
constexpr std::uint32_t AllProductFilters = 0xF;
// The browse modes of the frame modes, in frame-mode order.
constexpr std::int32_t BrowseModes[] = {0,
                                        TQXMEditCtrlIOUnitBrowse::ModeAllUnits,
                                        TQXMEditCtrlIOUnitBrowse::ModeUnit,
                                        TQXMEditCtrlIOUnitBrowse::ModePort,
                                        TQXMEditCtrlIOUnitBrowse::ModeAllUnitsFlat,
                                        TQXMEditCtrlIOUnitBrowse::ModeConnections,
                                        TQXMEditCtrlIOUnitBrowse::ModeUnitList};
constexpr std::uint32_t SingleUnitFilter = 0xC0000023;
constexpr std::uint32_t SinglePortFilter = 0x2400;
constexpr std::uint32_t UnitPortsFilter = 0x3400;
/// The unit browser's option of the device view.
constexpr std::uint32_t DeviceViewOption = 0x170002;
constexpr std::int32_t DeviceViewOptionKey = 1;
// BrowserActionState moves the selection on after these three. The link to the port options'
// controller also covers action 109, which leaves the selection where it is.
constexpr Qxm_ctrls::TQXMEditControllerAction ReconnectAction = 107;
constexpr Qxm_ctrls::TQXMEditControllerAction DisconnectAction = 108;
constexpr Qxm_ctrls::TQXMEditControllerAction ConnectAction = 110;

QToolButton* FilterButton(QWidget* parent, const char* name, const char* caption, const char* hint)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(QString::fromLatin1(caption));
    button->setToolTip(QString::fromLatin1(hint));
    button->setCheckable(true);
    button->setAutoRaise(true);
    return button;
}

// A plain strip between two panels. SetFrameMode shows and hides each strip together with the
// panel to its left, so a hidden panel leaves no gap.
QWidget* SplitterBar(QWidget* parent, const char* name)
{
    auto* bar = new QWidget(parent);
    bar->setObjectName(QString::fromLatin1(name));
    bar->setFixedWidth(SplitterWidth);
    return bar;
}

}  // namespace

// The order of the steps matters. BuildForm makes the trees whose handles the init records take,
// the controllers are built on those records, and the option frames must exist before a selection
// can change the display kind, because SetDisplayKind reaches into all three of them.
TIOConfigFrm::TIOConfigFrm(QWidget* owner, Platform::UStringView name)
    : TBaseFrame(owner, FrameClass_TIOConfigFrm)
    , FFrameName(name)
{
    setObjectName(QStringLiteral("IOConfigFrm"));
    BuildForm();
    FBrowserInit = std::make_unique<Qvlogic_ns::TQXMEditCtrlInitIOUnitBrowse>(
        PlatformQt::ToControlHandle(VST_CTRL_UNITB), nullptr, 0, 0);
    FSignalsInit = std::make_unique<Qvlogic_ns::TQXMEditCtrlInitIOUnitBase>(
        PlatformQt::ToControlHandle(VST_CTRL_SIGNALS), nullptr);
    FBrowser = std::make_unique<TQXMEditCtrlIOUnitBrowse>(&GetContainer(), FBrowserInit.get());
    FSignals = std::make_unique<Qvlogic_ns::TQXMEditCtrlIOUnitSignals>(&GetContainer(),
                                                                       FSignalsInit.get());
    FItemIdent = std::make_unique<Qvd_ns::TBUnitItemIdent>();

    (void)FBrowser->SetFilter(u"IO_UNITS");
    FBrowser->SetOnContextChanged([this](Qxm_ctrls::TQXMEditControllerBase*) {
        UpdateCaption();
        Locate();
    });
    FBrowser->SetOnMultiSelect([this](Qxm_ctrls::TQXMEditControllerBase*, Bo_ns::TObjectsList&) {
        BrowserSelectionChanged();
    });
    FBrowser->UpdateVisualizer();

    // A signal selection that becomes empty is ignored, so the option page stays as the unit tree
    // last set it or as the last signal left it.
    FSignals->SetOnMultiSelect(
        [this](Qxm_ctrls::TQXMEditControllerBase*, Bo_ns::TObjectsList& selected) {
            if (selected.Count() > 0)
                SetDisplayKind(KindSignal);
        });
    FSignals->SetOnNotifyActionState([this](Qxm_ctrls::TQXMEditControllerBase* sender,
                                            Qxm_ctrls::TQXMEditControllerBase*,
                                            Qxm_ctrls::TQXMEditCtrlDragObject* params,
                                            Qxm_ctrls::TQXMECActionState state,
                                            Qxm_ctrls::TQXMEditControllerAction actionID) {
        // Reports passed on from other controllers, or without a parameter object, need no answer
        // here.
        if (sender != FSignals.get() || !params)
            return;
        if (actionID == Qxm_ctrls::ecaRename && state == Qxm_ctrls::eatActionDone) {
            // The unit tree shows the new name once its selection is set again.
            Bo_ns::TObjectsList selection(u"TmpObjs", nullptr);
            // Works on a copy, since SelectObjects replaces the very selection that
            // GetSelectedList gives access to.
            selection.Assign(*FBrowser->GetSelectedList());
            (void)FBrowser->SelectObjects(&selection, nullptr, true);
        } else if (actionID == Qvlogic_ns::TQXMEditCtrlIOUnitSignals::SetAudioSourceAction
                   && state == Qxm_ctrls::eatActionEnter
                   && params->GetController() == FSignals.get()) {
            // A source dropped onto the signal tree is routed as a whole, not to one side.
            (void)params->SetParam(Qvlogic_ns::TQXMEditCtrlIOUnitSignals::ParamRightSource, false);
            (void)params->SetParam(Qvlogic_ns::TQXMEditCtrlIOUnitSignals::ParamLeftSource, false);
        }
    });
    FSignals->UpdateVisualizer();
    // Makes the browser the signal tree's selection source. The destructor takes this link back
    // before either controller goes.
    FSignals->SetECSelect(FBrowser.get());

    FSignalOptions = dynamic_cast<TIOOptionsFrm*>(CreateFrameOf<TIOOptionsFrm>(PanelItemOptions));
    FUnitOptions = dynamic_cast<TUnitOptionsFrm*>(CreateFrameOf<TUnitOptionsFrm>(PanelItemOptions));
    FPortOptions = dynamic_cast<TPortOptionsFrm*>(CreateFrameOf<TPortOptionsFrm>(PanelItemOptions));
    // BuildForm has already added NoOptionsLabel as the first page, so the label stays current
    // until SetDisplayKind chooses another page.
    PanelItemOptions->addWidget(FSignalOptions);
    PanelItemOptions->addWidget(FUnitOptions);
    PanelItemOptions->addWidget(FPortOptions);
    // The unit tree follows every connect, reconnect, disconnect and mode change made there.
    FBrowser->LinkToMaster(&FPortOptions->GetConnectController(), true,
                           Qxm_ctrls::surBeginAction | Qxm_ctrls::surDoneAction,
                           Qxm_ctrls::TQXMECActionSet{107, 108, 109, 110});
    FBrowser->SetOnNotifyActionState(
        [this](Qxm_ctrls::TQXMEditControllerBase* sender, Qxm_ctrls::TQXMEditControllerBase*,
               Qxm_ctrls::TQXMEditCtrlDragObject* params, Qxm_ctrls::TQXMECActionState state,
               Qxm_ctrls::TQXMEditControllerAction actionID) {
            BrowserActionState(sender, params, state, actionID);
        });
    BindActions(*FBrowser, {{Qxm_ctrls::ecaDelete, Button1}, {Qxm_ctrls::ecaDelete, mnuDelete}});

    PanelButtons->hide();
    // Both directions of audio and logic until the user narrows them.
    for (QToolButton* button : {sbFIn, sbFOut, sbFAudio, sbFLogic})
        button->setChecked(true);
    // setChecked emits no clicked signal, so the filter has to be worked out by an explicit call.
    // It comes before SetFrameMode, whose device case builds on the FItemFilter set here.
    sbFInClick();
    SetFrameMode(ModeDevice);
    SetDisplayKind(KindNone);
}

// Takes the frame apart in the reverse sense of the constructor. The callbacks go first, because
// they capture this frame and the unlinking below may still cause reports. Then the links between
// the controllers are released. The option frames are deleted by hand at the end: left to Qt they
// would go in the base destructor, after FBrowser and FSignals have already been destroyed.
TIOConfigFrm::~TIOConfigFrm()
{
    FBrowser->SetOnNotifyActionState(nullptr);
    FBrowser->SetOnMultiSelect(nullptr);
    FBrowser->SetOnContextChanged(nullptr);
    FBrowser->SetOnResolveContext(nullptr);
    FSignals->SetOnMultiSelect(nullptr);
    FSignals->SetOnNotifyActionState(nullptr);
    // Uses the same states and action numbers as the constructor's call, with false to undo it; a
    // change to one set has to be made in both places.
    FBrowser->LinkToMaster(&FPortOptions->GetConnectController(), false,
                           Qxm_ctrls::surBeginAction | Qxm_ctrls::surDoneAction,
                           Qxm_ctrls::TQXMECActionSet{107, 108, 109, 110});
    FSignalOptions->SetMaster(nullptr);
    FUnitOptions->Bind(nullptr);
    FPortOptions->GetConnectController().SetECSelect(nullptr);
    FSignals->SetECSelect(nullptr);
    // The sub-frames' controllers leave the ones here before those go.
    delete FSignalOptions;
    delete FUnitOptions;
    delete FPortOptions;
}

// Creates the widgets and menus and wires their signals. No controller exists at this point,
// although the handlers connected here use FBrowser, so nothing in this method may trigger them.
void TIOConfigFrm::BuildForm()
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    ToolBar1 = new QWidget(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    auto* tools = new QHBoxLayout(ToolBar1);
    tools->setContentsMargins(2, 2, 2, 2);
    sbFIn = FilterButton(ToolBar1, "sbFIn", "Input", "Input");
    sbFOut = FilterButton(ToolBar1, "sbFOut", "Output", "Output");
    sbFAudio = FilterButton(ToolBar1, "sbFAudio", "Audio", "Audio");
    sbFLogic = FilterButton(ToolBar1, "sbFLogic", "Logic", "Logic");
    sbFAllPorts = FilterButton(ToolBar1, "sbFAllPorts", "Ports", "Ports");
    sbFUsedOnly =
        FilterButton(ToolBar1, "sbFUsedOnly", "Used", "Show used audio and logic signals only.");
    tools->addWidget(sbFIn);
    tools->addWidget(sbFOut);
    auto* separator = new QWidget(ToolBar1);
    separator->setFixedWidth(8);
    tools->addWidget(separator);
    for (QToolButton* button : {sbFAudio, sbFLogic, sbFAllPorts, sbFUsedOnly})
        tools->addWidget(button);
    tools->addStretch(1);
    // One handler serves all six buttons, since it reads the state of every button and not just
    // the one clicked.
    for (QToolButton* button : {sbFIn, sbFOut, sbFAudio, sbFLogic, sbFAllPorts, sbFUsedOnly})
        QObject::connect(button, &QToolButton::clicked, this, [this] { sbFInClick(); });
    column->addWidget(ToolBar1);

    Panel2 = new QWidget(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    auto* row = new QHBoxLayout(Panel2);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    column->addWidget(Panel2, 1);

    Panel3 = new QWidget(Panel2);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    auto* unitColumn = new QVBoxLayout(Panel3);
    unitColumn->setContentsMargins(0, 0, 0, 0);
    GroupBox1 = CreateGroup(Panel3, "GroupBox1", "Select element");
    auto* groupColumn = new QVBoxLayout(GroupBox1);
    VST_CTRL_UNITB = CreateElementList(GroupBox1, "VST_CTRL_UNITB", {u"Unit"});
    groupColumn->addWidget(VST_CTRL_UNITB, 1);
    PanelButtons = new QWidget(GroupBox1);
    PanelButtons->setObjectName(QStringLiteral("PanelButtons"));
    auto* buttons = new QVBoxLayout(PanelButtons);
    buttons->setContentsMargins(0, 0, 0, 0);
    // The link target is a dummy: QLabel reports the click through linkActivated and the handler
    // does the work.
    LblOptionDialog = new QLabel(QStringLiteral("<a href=\"#\">Click here to see more modules</a>"),
                                 PanelButtons);
    LblOptionDialog->setObjectName(QStringLiteral("LblOptionDialog"));
    QObject::connect(LblOptionDialog, &QLabel::linkActivated, this,
                     [this](const QString&) { LblOptionDialogClick(); });
    buttons->addWidget(LblOptionDialog);
    auto* buttonRow = new QHBoxLayout();
    Button1 = new QPushButton(QStringLiteral("Remove"), PanelButtons);
    Button1->setObjectName(QStringLiteral("Button1"));
    btnAdd = new QPushButton(QStringLiteral("Add..."), PanelButtons);
    btnAdd->setObjectName(QStringLiteral("btnAdd"));
    buttonRow->addWidget(btnAdd);
    buttonRow->addWidget(Button1);
    buttonRow->addStretch(1);
    buttons->addLayout(buttonRow);
    groupColumn->addWidget(PanelButtons);
    unitColumn->addWidget(GroupBox1);
    row->addWidget(Panel3);

    Splitter1 = SplitterBar(Panel2, "Splitter1");
    row->addWidget(Splitter1);

    Panel4 = new QWidget(Panel2);
    Panel4->setObjectName(QStringLiteral("Panel4"));
    auto* signalColumn = new QVBoxLayout(Panel4);
    signalColumn->setContentsMargins(0, 0, 0, 0);
    GroupBox2 = CreateGroup(Panel4, "GroupBox2", "Inputs/Outputs");
    auto* signalGroup = new QVBoxLayout(GroupBox2);
    VST_CTRL_SIGNALS = CreateElementList(GroupBox2, "VST_CTRL_SIGNALS", {u"Signal"});
    signalGroup->addWidget(VST_CTRL_SIGNALS);
    signalColumn->addWidget(GroupBox2);
    // Stretch 1 here and on the options stack shares out what the fixed widths leave. At a width
    // of 700 with a 200-pixel unit panel and two strips of 4, 492 pixels remain, 246 for each
    // unless a minimum size prevents it.
    row->addWidget(Panel4, 1);

    Splitter2 = SplitterBar(Panel2, "Splitter2");
    row->addWidget(Splitter2);

    PanelItemOptions = new QStackedWidget(Panel2);
    PanelItemOptions->setObjectName(QStringLiteral("PanelItemOptions"));
    NoOptionsLabel = new QLabel(QStringLiteral("There is no item selected or there are no options"),
                                PanelItemOptions);
    NoOptionsLabel->setObjectName(QStringLiteral("NoOptionsLabel"));
    NoOptionsLabel->setAlignment(Qt::AlignCenter);
    NoOptionsLabel->setWordWrap(true);
    PanelItemOptions->addWidget(NoOptionsLabel);
    row->addWidget(PanelItemOptions, 1);

    PopupMenu1 = CreateMenu(this, "PopupMenu1");
    PopupAdd = CreateMenu(this, "PopupAdd");
    AddMenu = CreateMenu(PopupMenu1, "AddMenu");
    AddMenu->setTitle(QStringLiteral("Add..."));
    // AddMenu and ChangeMenu stay empty until PopupMenu1Popup fills them; their object names are
    // set now because BuildPartsMenu passes them on as the parent's name.
    mnuAdd = PopupMenu1->addMenu(AddMenu);
    mnuAdd->setObjectName(QStringLiteral("mnuAdd"));
    ChangeMenu = CreateMenu(PopupMenu1, "ChangeMenu");
    ChangeMenu->setTitle(QStringLiteral("Change Type"));
    mnuChange = PopupMenu1->addMenu(ChangeMenu);
    mnuChange->setObjectName(QStringLiteral("mnuChange"));
    mnuDelete = CreateActionItem(PopupMenu1, "mnuDelete", "Remove");
    PopupMenu1->addAction(mnuDelete);
    QObject::connect(btnAdd, &QPushButton::clicked, this, [this] { AddActnExecute(); });
    // Qt emits this signal only under the custom context menu policy, which SetFrameMode sets for
    // the device mode alone. The menus are filled before the popup, so they match the unit
    // selected at that moment.
    QObject::connect(VST_CTRL_UNITB, &QWidget::customContextMenuRequested, this,
                     [this](const QPoint& at) {
                         PopupMenu1Popup();
                         PopupMenu1->popup(VST_CTRL_UNITB->mapToGlobal(at));
                     });
}

Platform::UString TIOConfigFrm::GetFrameName()
{
    return FFrameName;
}

// Null means that the placeholder label is showing, so callers need not know about that page.
QWidget* TIOConfigFrm::CurrentOptions() const
{
    QWidget* current = PanelItemOptions->currentWidget();
    return current == NoOptionsLabel ? nullptr : current;
}

// ---- Entry points --------------------------------------------------------------------------

void TIOConfigFrm::ShowUnitList()
{
    // Editing is off while the mode changes, so the browser meets the finished set of mode,
    // options and panels when it is switched on again. This mode installs no root resolver.
    FBrowser->SetEditMode(Qxm_ctrls::TQXMControllerMode::cmOff);
    SetFrameMode(ModeUnitList);
    FBrowser->SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
}

// The ident and device are stored after SetFrameMode, because a change of mode clears both. They
// must be in place before editing goes on again, since ResolveRoot and Locate read them. An ident
// with item 0 means the whole unit, any other item a single port. If the mode is already the right
// one, SetFrameMode returns at once and just the ident and device are replaced.
void TIOConfigFrm::ShowUnit(Qvd_ns::IBaseDevice* device, const Qvd_ns::TBUnitItemIdent& ident)
{
    FBrowser->SetEditMode(Qxm_ctrls::TQXMControllerMode::cmOff);
    SetFrameMode(ident.GetItem() != 0 ? ModeOnePort : ModeOneUnit);
    *FItemIdent = ident;
    FItemDevice = device;
    FBrowser->SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
}

// On a second call the mode is already ModeWizard and SetFrameMode does nothing, so switching the
// editing off and on is what remains to start the browser afresh.
void TIOConfigFrm::RefreshWizard()
{
    FBrowser->SetEditMode(Qxm_ctrls::TQXMControllerMode::cmOff);
    SetFrameMode(ModeWizard);
    FBrowser->SetEditMode(Qxm_ctrls::TQXMControllerMode::cmOff);
    FBrowser->SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
}

void TIOConfigFrm::SetPanel3Width(int width)
{
    Panel3->setFixedWidth(width);
}

// Ignores the current mode and numbers out of range; the range check also keeps the index within
// BrowseModes, so a new mode needs an entry there at its own position. A real change first drops
// everything that belonged to the old mode, namely resolver, browser options, ident and device,
// and then lets the case below set up the new one.
void TIOConfigFrm::SetFrameMode(std::int32_t mode)
{
    if (mode == FFrameMode || mode < ModeNone || mode > ModeUnitList)
        return;
    FFrameMode = mode;
    FBrowser->SetOnResolveContext(nullptr);
    FBrowser->ClearOption(-1);
    FItemIdent->SetIdent(0);
    FItemDevice = nullptr;
    FBrowser->SetBrowseMode(BrowseModes[mode]);

    const auto resolve = [this](Qxm_ctrls::IQXMEditController*, Qxm_ctrls::IQXMEditController*,
                                Bo_ns::IBlockObject*& context) { return ResolveRoot(context); };
    const bool popup = mode == ModeDevice;
    VST_CTRL_UNITB->setContextMenuPolicy(popup ? Qt::CustomContextMenu : Qt::NoContextMenu);
    switch (mode) {
    case ModeDevice:
        // Builds on the filter in force and makes sure of the base bits, where the single-unit,
        // wizard and unit-ports modes put in a fixed filter.
        SetFilter(FItemFilter | FilterBase);
        FBrowser->SetOnResolveContext(resolve);
        FBrowser->SetOption(DeviceViewOption, DeviceViewOptionKey);
        for (QWidget* panel : {Panel4, Splitter2, ToolBar1, PanelButtons, Panel3, Splitter1})
            panel->show();
        SetPanel3Width(UnitPanelWidth);
        break;
    case ModeOneUnit:
    case ModeOnePort:
        // Both modes hide everything except the options stack, so the frame shows the option page
        // of the one unit or port that Locate selects.
        SetFilter(mode == ModeOneUnit ? SingleUnitFilter : SinglePortFilter);
        FBrowser->SetOnResolveContext(resolve);
        for (QWidget* panel : {ToolBar1, Panel3, Splitter1, Panel4, Splitter2, PanelButtons})
            panel->hide();
        resize(SingleUnitFrameWidth, height());
        break;
    case ModeWizard:
        SetFilter(SingleUnitFilter);
        FBrowser->SetOnResolveContext(resolve);
        for (QWidget* panel : {ToolBar1, Panel3, Splitter1, PanelButtons})
            panel->hide();
        // The wizard keeps the signal tree and the options and hides the unit tree, which goes on
        // working as the source of the signal tree's selection.
        for (QWidget* panel : {Panel4, Splitter2})
            panel->show();
        break;
    case ModeUnitPorts:
        SetFilter(UnitPortsFilter);
        // If the browser already has a selection source, the root is left to that source and no
        // resolver is installed.
        if (!FBrowser->GetECSelect())
            FBrowser->SetOnResolveContext(resolve);
        for (QWidget* panel : {ToolBar1, Panel4, Splitter2, PanelButtons})
            panel->hide();
        for (QWidget* panel : {Panel3, Splitter1})
            panel->show();
        FPortOptions->SetMode(TPortOptionsFrm::EditConnectMode);
        resize(SingleUnitFrameWidth, height());
        GroupBox1->setTitle(QStringLiteral("Unit Ports"));
        SetPanel3Width(UnitPortsPanelWidth);
        break;
    // Sets neither filter nor resolver, so the filter in force stays and ResolveRoot has no part
    // in this mode.
    case ModeUnitList:
        for (QWidget* panel : {Panel4, Splitter2, ToolBar1, Panel3, Splitter1})
            panel->show();
        PanelButtons->hide();
        SetPanel3Width(UnitPanelWidth);
        break;
    default:
        break;
    }
}

// ---- Root, locate and caption --------------------------------------------------------------

bool TIOConfigFrm::ResolveRoot(Bo_ns::IBlockObject*& context)
{
    // The result tells whether this frame decides the root at all. True with a null context is a
    // valid answer and means there is nothing to show; false leaves context as it came in.
    switch (FFrameMode) {
    case ModeDevice:
    case ModeWizard:
        context = DeviceBlock(TreeSelectedDevice());
        return true;
    case ModeOneUnit:
    case ModeOnePort:
    case ModeUnitPorts: {
        // Unit number 0 stands for no unit. That case, a missing device and a unit the device does
        // not know all end in a null context.
        Qvd_ns::IIOUnit* unit = FItemDevice && FItemIdent->GetUnit() != 0
                                    ? FItemDevice->GetIOUnit(FItemIdent->GetUnit())
                                    : nullptr;
        context = unit && unit->AsQVO() ? unit->AsQVO()->AsBO() : nullptr;
        // The unit is the root even for a single port, so the browser is told the port separately.
        if (unit && FFrameMode == ModeOnePort)
            (void)FBrowser->SetContextPort(FItemIdent->GetPort(), false);
        return true;
    }
    default:
        return false;
    }
}

// Turns the object selected in the application's tree into the ident and row kind of a browser
// row. Returns false when there is no selection, when the browser has no device, or when the
// object is neither a unit nor a signal with both a unit and a port; element is then left
// unchanged.
bool TIOConfigFrm::TreeElementIdent(Qvlogic_ns::TCtrlIOUnitBrowseData& element)
{
    using Qvd_ns::TBUnitItemIdent;
    Qvd_ns::IQxmQV5App* app = Qvd_ns::GetQV5App();
    Bo_ns::IBlockObject* object = app ? app->GetTreeSelection(false) : nullptr;
    Qvd_ns::IBaseDevice* device = FBrowser->GetContextDevice();
    if (!object || !device)
        return false;
    // The packed ident takes 8 bits for the device and 16 bits each for unit and port, so higher
    // bits of an ID are cut off: 0x0103 goes in as 3.
    const auto deviceNumber = static_cast<std::uint8_t>(DeviceBlock(device)->GetID());
    // A unit is its own row, so its port part is 0.
    if (dynamic_cast<Qvd_ns::IIOUnit*>(object)) {
        element.SetIdent(TBUnitItemIdent::PackIdent(deviceNumber, TBUnitItemIdent::KindUnit,
                                                    static_cast<std::uint16_t>(object->GetID()),
                                                    0));
        element.SetRowKind(Qvlogic_ns::TCtrlIOUnitBrowseData::RowUnit);
        return true;
    }
    // A signal is found at its port, which its unit's listings name by the signal's "ASSOC"
    // (a channel) or its definition's "Assoc" (a logic).
    std::uint32_t port = 0;
    Qvd_ns::IIOUnit* unit = nullptr;
    if (auto* channel = dynamic_cast<Qvd_ns::TIOChannel*>(object)) {
        port = channel->GetPropValue<std::uint32_t>(u"ASSOC", false);
        unit = channel->GetIOUnit();
    } else if (auto* logic = dynamic_cast<Qvd_ns::TIOLogic*>(object)) {
        Hwinfo_ns::IHWLogic* definition = logic->GetHWLogicInfo();
        port = definition
                   ? definition->AsHWInfo()->AsPropertyManager()->GetPropValue<std::uint32_t>(
                       u"Assoc", false)
                   : 0;
        unit = logic->GetIOUnit();
    }
    // Port 0 means that the signal names no port. It must not go further, because a packed port of
    // 0 would denote the unit itself.
    if (!unit || port == 0)
        return false;
    element.SetIdent(
        TBUnitItemIdent::PackIdent(deviceNumber, TBUnitItemIdent::KindUnit,
                                   static_cast<std::uint16_t>(unit->AsQVO()->AsBO()->GetID()),
                                   static_cast<std::uint16_t>(port)));
    element.SetRowKind(Qvlogic_ns::TCtrlIOUnitBrowseData::RowPlaceholder);
    return true;
}

// Leaves the selection alone when the row is not in the tree or is already the first one selected.
// The second check avoids a needless round of selection reports through the signal tree and the
// option pages.
void TIOConfigFrm::SelectIdent(const Qvlogic_ns::TCtrlIOUnitBrowseData& element)
{
    Bo_ns::IQXMEditObject* row = FBrowser->FindObjectIndex(&element, nullptr, nullptr);
    if (!row || row == FBrowser->GetFirstSelected())
        return;
    (void)FBrowser->ClearSelection(false);
    (void)FBrowser->Select(row, true);
}

// Brings the browser's selection in line with what the frame is about: the application tree's
// selection in the device mode, the host's ident in the single modes. The other modes keep the
// selection they have. It runs after each context change and once more at the end of InitFrame.
void TIOConfigFrm::Locate()
{
    Qvlogic_ns::TCtrlIOUnitBrowseData element;
    switch (FFrameMode) {
    case ModeDevice:
        if (TreeElementIdent(element))
            SelectIdent(element);
        break;
    case ModeOneUnit:
    case ModeOnePort:
        if (FItemIdent->GetUnit() != 0) {
            // The rows carry the browser's device number, whatever the host's ident says.
            Qvd_ns::IBaseDevice* device = FBrowser->GetContextDevice();
            element.SetIdent(Qvd_ns::TBUnitItemIdent::PackIdent(
                static_cast<std::uint8_t>(device ? DeviceBlock(device)->GetID() : 0),
                FItemIdent->GetKind(), FItemIdent->GetUnit(), FItemIdent->GetPort()));
            // The row kind must agree with the ident: unit 3 with port 0 is looked up as a unit
            // row, unit 3 with port 5 as a port row.
            element.SetRowKind(FItemIdent->GetPort() != 0
                                   ? Qvlogic_ns::TCtrlIOUnitBrowseData::RowPort
                                   : Qvlogic_ns::TCtrlIOUnitBrowseData::RowUnit);
            SelectIdent(element);
        }
        break;
    default:
        break;
    }
}

// Takes the device from the browser's context and not from the application's tree, so the caption
// names the device whose units are listed.
void TIOConfigFrm::UpdateCaption()
{
    Qvd_ns::IBaseDevice* device = FBrowser->GetContextDevice();
    const Platform::UString head = device ? DeviceFrameCaption(*device) : u"\"<NO Device>\"";
    (void)SetCaption(head + u", Audio and Logic I/O  Configuration");
}

// ---- Filter --------------------------------------------------------------------------------

void TIOConfigFrm::sbFInClick()
{
    // Starts from the base bits and not from FItemFilter, so a click drops any bits a frame mode
    // has set that none of the six buttons stands for.
    std::uint32_t filter = FilterBase;
    if (sbFIn->isChecked())
        filter |= FilterInputs;
    if (sbFOut->isChecked())
        filter |= FilterOutputs;
    if (sbFAudio->isChecked())
        filter |= FilterAudio;
    if (sbFLogic->isChecked())
        filter |= FilterLogic;
    if (sbFAllPorts->isChecked())
        filter |= FilterPorts;
    if (sbFUsedOnly->isChecked())
        filter |= FilterUsedOnly;
    SetFilter(filter);
}

// Every filter change goes through here, which keeps FItemFilter, the browser and the signal tree
// equal. An unchanged filter is not passed on again, but the buttons are still refreshed, since
// their state may differ from the filter. This causes no loop, because setChecked emits no clicked
// signal.
void TIOConfigFrm::SetFilter(std::uint32_t filter)
{
    if (filter != FItemFilter) {
        FItemFilter = filter;
        (void)FBrowser->SetItemFilter(filter);
        FSignals->SetSignalFilter(filter);
    }
    ShowFilterButtons();
}

void TIOConfigFrm::ShowFilterButtons()
{
    sbFIn->setChecked((FItemFilter & FilterInputs) != 0);
    sbFOut->setChecked((FItemFilter & FilterOutputs) != 0);
    sbFAudio->setChecked((FItemFilter & FilterAudio) != 0);
    sbFLogic->setChecked((FItemFilter & FilterLogic) != 0);
    sbFAllPorts->setChecked((FItemFilter & FilterPorts) != 0);
    sbFUsedOnly->setChecked((FItemFilter & FilterUsedOnly) != 0);
}

// ---- Options area --------------------------------------------------------------------------

void TIOConfigFrm::BrowserSelectionChanged()
{
    // The first selected row alone decides the option page, even in a multiple selection. Row
    // kinds from RowRoot to RowSignal are used directly as display kinds, so the two sets of
    // constants must keep the same numbers.
    auto* row = dynamic_cast<Qvlogic_ns::TCtrlIOUnitBrowseData*>(FBrowser->GetFirstSelected());
    const std::uint32_t kind = row ? row->GetRowKind() : 0;
    SetDisplayKind(kind >= Qvlogic_ns::TCtrlIOUnitBrowseData::RowRoot
                           && kind <= Qvlogic_ns::TCtrlIOUnitBrowseData::RowSignal
                       ? static_cast<std::int32_t>(kind)
                       : KindNone);
}

// Switches the option page and its binding when the kind of item changes. Going from one unit to
// another changes nothing here: the unit options stay bound to the browser and follow its
// selection. At most one of the three option frames is bound at a time, so a hidden page does not
// react to selections meant for another.
void TIOConfigFrm::SetDisplayKind(std::int32_t kind)
{
    if (kind == FDisplayKind)
        return;
    // Stored before the bindings change, so a nested call with the same kind returns at once.
    FDisplayKind = kind;
    Qvlogic_ns::TQXMEditCtrlOUnitConnect& connect = FPortOptions->GetConnectController();
    switch (kind) {
    case KindUnit:
        FUnitOptions->Bind(FBrowser.get());
        connect.SetECSelect(nullptr);
        PanelItemOptions->setCurrentWidget(FUnitOptions);
        break;
    case KindPort: {
        // The wizard offers no port options: the connect controller stays unbound and the label
        // page is shown instead.
        const bool visible = FFrameMode != ModeWizard;
        connect.SetECSelect(visible ? FBrowser.get() : nullptr);
        FUnitOptions->Bind(nullptr);
        PanelItemOptions->setCurrentWidget(visible ? static_cast<QWidget*>(FPortOptions)
                                                   : static_cast<QWidget*>(NoOptionsLabel));
        break;
    }
    case KindSignal:
        // The signal options follow the signal tree, whereas the unit and port options follow the
        // browser.
        FSignalOptions->SetMaster(FSignals.get());
        connect.SetECSelect(nullptr);
        FUnitOptions->Bind(nullptr);
        PanelItemOptions->setCurrentWidget(FSignalOptions);
        break;
    default:
        connect.SetECSelect(nullptr);
        FUnitOptions->Bind(nullptr);
        PanelItemOptions->setCurrentWidget(NoOptionsLabel);
        break;
    }
    // Completes the release for all other kinds; the signal case has just bound this frame and
    // must keep it.
    if (kind != KindSignal)
        FSignalOptions->SetMaster(nullptr);
}

// ---- Browser actions -----------------------------------------------------------------------

void TIOConfigFrm::BrowserActionState(Qxm_ctrls::TQXMEditControllerBase* sender,
                                      Qxm_ctrls::TQXMEditCtrlDragObject* params,
                                      Qxm_ctrls::TQXMECActionState state,
                                      Qxm_ctrls::TQXMEditControllerAction actionID)
{
    // Moves the selection to the next row after a finished connect, reconnect or disconnect, if
    // the settings ask for it. Anything not reported by the browser itself, or not yet done, is
    // passed over.
    if (sender != FBrowser.get() || state != Qxm_ctrls::eatActionDone)
        return;
    if (actionID != ReconnectAction && actionID != DisconnectAction && actionID != ConnectAction)
        return;
    auto* drag = dynamic_cast<Qvlogic_ns::TQXMUnitDragCtrlObj*>(params);
    // An action that ended in any result but success leaves the selection in place, so the user
    // can try again on the same row.
    if (!drag || drag->GetEditResult() != Qvlogic_ns::uer_Success)
        return;
    Qvd_ns::IQxmQV5App* app = Qvd_ns::GetQV5App();
    Qvd_ns::IQVConfig* config = app ? app->GetConfig() : nullptr;
    Bo_ns::TQXMPropertyManager* settings = config ? config->GetConfigObject() : nullptr;
    const std::int32_t next =
        settings ? settings->GetPropValue<std::int32_t>(u"AutoSelectNext", false) : 0;
    // No configuration object counts as 0. Zero, negative numbers and 0x7FFFFFFF keep the
    // selection; a value of 1, for example, moves it on.
    if (next <= 0 || next == 0x7FFFFFFF)
        return;
    Qxm_ctrls::RunLocked(*FBrowser,
                         [this] { (void)FBrowser->SelectNext(FBrowser->GetFirstSelected()); });
}

// ---- Frame life ----------------------------------------------------------------------------

std::optional<std::uint32_t> SettingsItemFilter()
{
    // Gives no value without an application or a configuration, which callers must tell apart from
    // a filter of 0.
    Qvd_ns::IQxmQV5App* app = Qvd_ns::GetQV5App();
    Qvd_ns::IQVConfig* config = app ? app->GetConfig() : nullptr;
    return config ? config->GetItemFilter() : std::nullopt;
}

bool ShowsMoreModulesLink()
{
    // The link shows when no filter is set or when at least one of the four low bits is off: 0x7
    // shows it, while 0xF and 0x1F hide it because bits above the mask do not count.
    const std::optional<std::uint32_t> filter = SettingsItemFilter();
    return !filter || (*filter & AllProductFilters) != AllProductFilters;
}

// Gets the frame ready each time it is entered: option frames first, then status filter, mode and
// link, and the context last, so that the browser builds its rows with the filter already in
// force.
void TIOConfigFrm::InitFrame()
{
    FSignalOptions->EnableFrame();
    FUnitOptions->EnableFrame();
    FPortOptions->EnableFrame();
    const std::optional<std::uint32_t> filter = SettingsItemFilter();
    // Without a filter in the settings the browser keeps the status filter it has.
    if (filter)
        (void)FBrowser->SetItemStatusFilter(static_cast<std::int32_t>(*filter));
    if (FFrameMode == ModeNone)
        SetFrameMode(ModeDevice);
    LblOptionDialog->setVisible(ShowsMoreModulesLink());
    // These two modes follow the device selected in the application's tree, which may have changed
    // since the last visit, so the context is set again by force. ResolveRoot returns true for
    // both, and the root may be null.
    if (FFrameMode == ModeDevice || FFrameMode == ModeWizard) {
        Bo_ns::IBlockObject* root = nullptr;
        (void)ResolveRoot(root);
        FBrowser->SetContext(root, true, nullptr);
        // The forced rebuild selects again by position, which after a new context can be
        // another row than the one located.
        Locate();
    }
    UpdateCaption();
}

// Adds OK to whatever the base class allows instead of replacing it.
void TIOConfigFrm::GetEnabledModalResults(std::set<int>& results)
{
    TBaseFrame::GetEnabledModalResults(results);
    results.insert(ModalResultOk);
}

// Drops the raw device pointer and the ident so that neither outlasts the visit. The mode stays as
// it is, so in a single-unit mode ResolveRoot gives a null context until ShowUnit sets both again.
void TIOConfigFrm::ExitFrame()
{
    FItemDevice = nullptr;
    FItemIdent->SetIdent(0);
    FSignalOptions->DisableFrame();
    FUnitOptions->DisableFrame();
    FPortOptions->DisableFrame();
}

// ---- Menus ---------------------------------------------------------------------------------

void BuildPartsMenu(QMenu* menu,
                    TQXMEditCtrlIOUnitBrowse& browser,
                    bool change,
                    const Bo_ns::TObjectsList* types)
{
    // Fills a menu for adding a part or, with change set, for changing the selected unit's type.
    // The old actions are removed first, because the same menu is filled at each opening. The new
    // actions refer to the browser, which must therefore live as long as they can be triggered.
    menu->clear();
    Qvlogic_ns::TPartsMenuParent parent{PlatformQt::FromQString(menu->objectName()), {}};
    const Qvlogic_ns::TPartsMenuEvent click = [&browser,
                                               change](const Qvlogic_ns::TPartsMenuItem& item) {
        // The tag carries the part type in its ID and the mode in its data, which is all a click
        // needs.
        const auto type = static_cast<std::uint32_t>(item.Tag.GetID());
        const auto mode = static_cast<std::uint32_t>(item.Tag.GetData());
        if (change)
            (void)browser.ChangeUnitType(type, &mode);
        else
            (void)browser.AddPart(type, &mode);
    };
    Bo_ns::IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
    browser.BuildTreeMenu(
        parent, click,
        [database](Qvlogic_ns::TPartsMenuItem& item) {
            Hwinfo_ns::IHWPartInfo* part =
                database ? database->GetPart(static_cast<std::uint32_t>(item.Tag.GetID()))
                         : nullptr;
            // A part that the database does not know, or a missing database, leaves the entry
            // visible but disabled.
            item.Enabled = part != nullptr;
            const std::int32_t status =
                part ? Qvlogic_ns::PartItemStatus(
                    *database, static_cast<std::uint32_t>(item.Tag.GetID()), item.FctBlockBits)
                     : Bo_ns::VALUE_UNDEFINED;
            // A positive status is added to the caption, so 3 turns "Name" into "Name (3)". Zero,
            // negative and undefined values add nothing.
            if (status != Bo_ns::VALUE_UNDEFINED && status > 0)
                item.Caption += Platform::Format(u" (%d)", status);
        },
        types);
    for (const Qvlogic_ns::TPartsMenuItem& item : parent.Items) {
        // A caption of a single hyphen marks a separator and gets no action.
        if (item.Caption == u"-") {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(PlatformQt::ToQString(item.Caption));
        action->setObjectName(PlatformQt::ToQString(item.Name));
        action->setEnabled(item.Enabled);
        // The lambda holds a copy of the item, because parent.Items is local and is gone by the
        // time the user clicks.
        QObject::connect(action, &QAction::triggered, menu, [item] {
            if (item.OnClick)
                item.OnClick(item);
        });
    }
}

void TIOConfigFrm::AddActnExecute()
{
    // The menu is filled before it is shown, then opens at the lower left corner of the button.
    PopupAddPopup();
    PopupAdd->popup(btnAdd->mapToGlobal(QPoint(0, btnAdd->height())));
}

// Any edit still open in the tree is ended before the parts are listed. The null type list sets no
// restriction to certain types.
void TIOConfigFrm::PopupAddPopup()
{
    VST_CTRL_UNITB->EndEditNode();
    BuildPartsMenu(PopupAdd, *FBrowser, false, nullptr);
}

// Fills both submenus for the unit selected now. The exchange list is local, which is enough
// because BuildPartsMenu has finished with it on return and its actions do not refer to it.
void TIOConfigFrm::PopupMenu1Popup()
{
    VST_CTRL_UNITB->EndEditNode();
    Bo_ns::TObjectsList exchange(u"IOConfgFrm_AltList", nullptr);
    Qvd_ns::IIOUnit* unit = FBrowser->GetSelectedIOUnit();
    Qvd_ns::TIOUnit* object = unit ? unit->AsIOUnitObject() : nullptr;
    Bo_ns::IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
    // Without a database, a selected unit or its part information, the exchange list stays empty.
    if (database && object && object->GetPartInfo())
        (void)database->GetPartOptions(object->GetPartInfo(), object->GetModeBits(),
                                       u"EXCHANGE_TYPES", exchange);
    BuildPartsMenu(AddMenu, *FBrowser, false, nullptr);
    BuildPartsMenu(ChangeMenu, *FBrowser, true, &exchange);
    // Disabled when no type is on offer, so the user cannot open an empty submenu.
    mnuChange->setEnabled(!ChangeMenu->isEmpty());
}

void TIOConfigFrm::LblOptionDialogClick()
{
    // Formats to "1, 3". The buffer is local and the message carries just a pointer to it, so the
    // message has to be sent and not posted: SendMessage returns after the receiver has handled
    // it.
    const Platform::UString text = Platform::Format(u"%d, %d", 1, 3);
    Qvd_ns::IQxmQV5App* app = Qvd_ns::GetQV5App();
    Qvd_ns::IQVMainForm* form = app ? app->GetMainForm() : nullptr;
    // Without a main form or a window handle the click has no effect.
    if (form && form->GetMessageHandle() != 0)
        (void)Platform::SendMessage(form->GetMessageHandle(), Qvd_ns::QXM_WM_QVMAIN_MSG_LINK,
                                    reinterpret_cast<Platform::WPARAM>(text.c_str()), 0);
}

const Qvd_ns::TQVFrameClass FrameClass_TIOConfigFrm{u"TIOConfigFrm", &CreateFrameOf<TIOConfigFrm>};

}  // namespace Quorvel_ns
