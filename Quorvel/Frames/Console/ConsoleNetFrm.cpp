/*
 * Shows a console's layout in a painter and edits the chosen module beside it. Selection flows
 * down a chain: the consoles controller picks the console, the console unit controller follows it,
 * and the key, encoder and display controllers follow the console unit. Selection callbacks end in
 * DoSelect, which decides which editor is visible, while ShowOptionsTab switches the controllers
 * between edit mode and off. InitFrame and ExitFrame bracket the active time through FDisabled,
 * which silences DoSelect and the module marks. The constructor builds widgets before controllers,
 * and the destructor unhooks callbacks before it deletes what they use.
 */
#include "ConsoleNetFrm.h"

#include "DisplayFrm.h"
#include "PanelOptionsFrmNet.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/QXMObjectEditor/Core/Actions/ActionParams.h>
#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionStates.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerScopes.h>
#include <Components/QXMObjectEditor/Qt/Container/EditorContainer.h>
#include <Components/QXMQVControls/QXMUnitPainter/PaintCmdPersist.h>
#include <Components/QXMQVControls/QXMUnitPainter/UPCmdFormatters.h>
#include <Components/QXMQVControls/QXMUnitPainter/UPTypes.h>
#include <Components/QXMQVControls/QXMUnitPainter/UnitPainter.h>
#include <Components/Threads/AsynchServiceBase.h>
#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <Platform/Loop/MessageWindow.h>
#include <Platform/Text/Format.h>
#include <Platform/Ui/InputQuery.h>
#include <Platform/Ui/Keyboard.h>
#include <Platform/Ui/MessagePresenter.h>
#include <Platform/Ui/VirtualKeys.h>
#include <PlatformQt/ActionBinder.h>
#include <PlatformQt/QtControlHandle.h>
#include <PlatformQt/QtText.h>
#include <QXMCSLib/UDPMsgV6.h>
#include <QXMClientComponent/QXMCommunicationClient.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMData/HWInfo/HWInfoDBLinkBO.h>
#include <QXMData/HWInfo/ResourceValue.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Devices/ConsoleNet.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Manager/QV5AppIntf.h>
#include <QXMQVData/Manager/QV5AppMessages.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Objects/QVRedirector.h>
#include <QXMQVData/Project/QVConfigIntf.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVLogic/Consoles/CtrlConsoleUnit.h>
#include <QXMQVLogic/Consoles/CtrlConsoles.h>
#include <QXMQVLogic/Factory/ControllerIds.h>
#include <QXMQVLogic/Keys/CtrlEncoders.h>
#include <QXMQVLogic/Keys/CtrlKeys.h>
#include <QXMQVLogic/Messages/QVLogicMessages.h>
#include <QXMQVLogic/QVControls/Console/ConsoleEditCtrlr.h>
#include <QXMQVLogic/QVControls/CtrlHWPartsTree.h>
#include <QXMQVLogic/QVControls/EditCtrlInitRecords.h>
#include <QXMQVLogic/QVControls/UnitDragCtrlObj.h>
#include <QXMQVLogic/QVControls/UnitEditTypes.h>
#include <QXMUtil/App/QXMApp.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Progress/Cursors.h>
#include <QXMUtil/Text/ByteOrder.h>
#include <Quorvel/Export/ConsoleHTMLExport.h>
#include <Quorvel/Export/HWViewVisiter.h>
#include <Quorvel/Frames/Device/DeviceCommonGroup.h>
#include <Quorvel/Frames/Io/IOConfigFrm.h>
#include <Quorvel/FunctionFrames/FunctionFrameKit.h>
#include <Quorvel/Printing/Printout.h>
#include <Quorvel/Printing/PrintoutDlg.h>
#include <Quorvel/Util/QVUtil.h>

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>

namespace Quorvel_ns {

namespace {

using Qvd_ns::TBUnitItemIdent;
using Qxm_ctrls::TQXMControllerMode;
using Qxm_ctrls::TQXMEditControllerBase;

constexpr Qxm_ctrls::TQXMEditControllerAction ecaAddConsole = 1;
constexpr Qxm_ctrls::TQXMEditControllerAction ecaRenameConsole = 8;
constexpr Qxm_ctrls::TQXMEditControllerAction ecaRemove = 7;
constexpr Qxm_ctrls::TQXMEditControllerAction ecaKeyAuthorization = 120;
// Both notify handlers in HookControllers compare the reported state with this value and ignore
// other states, so their follow-up work waits for the action to be done.
constexpr std::int32_t ActionDone = 6;
constexpr char16_t AssignRequired[] = u"RESOURCE.ASSIGN_MOD_REQUIRED";
constexpr char16_t AssignProvided[] = u"RESOURCE.ASSIGN_MOD_PROVIDED";
constexpr char16_t HasFader[] = u"RESOURCE.HASFADER";
constexpr char16_t DenyAsFader[] = u"RESOURCE.DENY_AS_FADER";
constexpr char16_t PFader[] = u"PFader";
constexpr char ManyKindsText[] = "Please select one ore more unique elements!";
constexpr std::uint32_t ExportDoneMessage = 0x80020000;

QWidget* NamedPanel(QWidget* parent, const char* name)
{
    auto* panel = new QWidget(parent);
    panel->setObjectName(QString::fromLatin1(name));
    return panel;
}

QAction* NamedAction(QObject* owner, const char* name, const char* caption)
{
    auto* action = new QAction(QString::fromUtf8(caption), owner);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

QAction* MenuItem(QMenu* menu, const char* name, const char* caption)
{
    QAction* item = CreateActionItem(menu, name, caption);
    menu->addAction(item);
    return item;
}

QToolButton* ToolButton(QToolBar* bar, const char* name, const char* caption)
{
    auto* button = new QToolButton(bar);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(QString::fromUtf8(caption));
    button->setToolTip(QString::fromUtf8(caption));
    bar->addWidget(button);
    return button;
}

// Without an InfoFormatter nothing is shown and the answer is 0. The one caller that reads the
// answer compares it with MessageAnswerYes.
std::int32_t ShowMessage(std::uint32_t id, Platform::UStringView letters)
{
    return Qxminfo_ns::InfoFormatter ? Qxminfo_ns::InfoFormatter->ShowMessageByID(id, letters) : 0;
}

// A constant the module's part defines itself; 0 when it does not. The general constant
// lookup would answer a resource's own number for a part that lacks it.
std::int32_t UnitConst(Qvd_ns::IIOUnit& unit, Platform::UStringView name)
{
    Bo_ns::IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
    if (!database)
        return 0;
    const Bo_ns::TResourceValue value =
        database->GetPartValue(unit.GetTypeID(), unit.GetModeBits(), name);
    // A result of 0 has several causes: no database, a part that does not define the name itself,
    // or a definition whose value is 0. Callers cannot tell them apart and treat them alike.
    return value.Kind == Bo_ns::TResourceKind::rkDefine ? value.Value : 0;
}

std::uint8_t FaderOf(Qvd_ns::IIOUnit& unit)
{
    Bo_ns::IQXMPropertyManager* properties =
        unit.AsQVO() ? unit.AsQVO()->AsPropertyManager() : nullptr;
    return properties ? properties->GetPropValue<std::uint8_t>(PFader, false) : 0;
}

// The bytes are copied out because the offset need not be aligned for the integer type. Neither
// this function nor Big16 checks the range, so the caller must make sure that the whole value lies
// inside the span.
std::uint32_t Big32(std::span<const std::uint8_t> bytes, std::size_t at)
{
    std::uint32_t value = 0;
    std::memcpy(&value, bytes.data() + at, sizeof value);
    (void)Qxmutil_ns::SwapBytes(&value, sizeof value);
    return value;
}

std::uint16_t Big16(std::span<const std::uint8_t> bytes, std::size_t at)
{
    std::uint16_t value = 0;
    std::memcpy(&value, bytes.data() + at, sizeof value);
    (void)Qxmutil_ns::SwapBytes(&value, sizeof value);
    return value;
}

}  // namespace

/// A combo box of the frame as the console-unit controller fills it.
class TConsoleListCombo : public Qvlogic_ns::IQXMListControl
{
public:
    explicit TConsoleListCombo(QComboBox* combo)
        : FCombo(combo)
    {
        // Qt emits activated for a choice made by the user and not for setCurrentIndex. The
        // controller can therefore set the index through SetItemIndex without being called back
        // through FOnChange.
        QObject::connect(FCombo, qOverload<int>(&QComboBox::activated), FCombo, [this](int) {
            if (FOnChange)
                FOnChange();
        });
    }
    // The pair does not count its calls. If two updates were nested, the inner EndUpdate would
    // unblock the combo's signals while the outer one was still running.
    void BeginUpdate() override { FCombo->blockSignals(true); }
    void EndUpdate() override { FCombo->blockSignals(false); }
    void Clear() override { FCombo->clear(); }
    void AddItem(const Platform::UString& text, std::int64_t object) override
    {
        // The 64-bit object value travels as the item's data, and GetItemObject reads it back with
        // the matching toLongLong.
        FCombo->addItem(PlatformQt::ToQString(text), QVariant::fromValue<qlonglong>(object));
    }
    std::int32_t GetItemCount() const override { return FCombo->count(); }
    std::int64_t GetItemObject(std::int32_t index) const override
    {
        // An index outside the list yields an invalid QVariant, which converts to 0. A caller that
        // stores 0 as an object cannot tell that item from a wrong index.
        return FCombo->itemData(index).toLongLong();
    }
    Platform::UString GetItemText(std::int32_t index) const override
    {
        return PlatformQt::FromQString(FCombo->itemText(index));
    }
    void SetItemIndex(std::int32_t index) override { FCombo->setCurrentIndex(index); }
    std::int32_t GetItemIndex() const override { return FCombo->currentIndex(); }
    void SetEnabled(bool enabled) override { FCombo->setEnabled(enabled); }
    bool GetEnabled() const override { return FCombo->isEnabled(); }
    void SetText(const Platform::UString& text) override
    {
        // The text becomes the placeholder, which Qt shows while no item is current. GetText reads
        // the current item's text, so the two are not a matching pair.
        FCombo->setPlaceholderText(PlatformQt::ToQString(text));
    }
    Platform::UString GetText() const override
    {
        return PlatformQt::FromQString(FCombo->currentText());
    }
    void SetOnChange(std::function<void()> handler) override { FOnChange = std::move(handler); }

private:
    // Borrowed: the combo belongs to the widget tree that CreateForm built, and this adapter does
    // not delete it.
    QComboBox* FCombo;
    std::function<void()> FOnChange;
};

TConsoleNetFrm::TConsoleNetFrm(QWidget* owner)
    : TBaseFrame(owner, FrameClass_TConsoleNetFrm)
{
    setObjectName(QStringLiteral("ConsoleNetFrm"));
    // Must run before the rest. CreateMenus puts buttons on ToolBar1 and hooks menus to
    // VST_HWPARTS and ConsViewTC, and the controllers below take handles of widgets created here.
    CreateForm();
    CreateMenus();

    // The objects, in the order their links need.
    FPainter = Basecontrol::TQXMBaseControl::Create<Qvd_ns::TQXMUnitPainter>();
    FPainter->setObjectName(QStringLiteral("UnitPainter"));
    FPainter->setParent(PanelConsoleLayout);
    PanelConsoleLayout->layout()->addWidget(FPainter);
    FAsyncService = std::make_unique<Qxmthreads_ns::TQXMAsynchServiceBase>();
    FAsyncService->PreallocateExecutors(1, 3);
    FEncoders = std::make_unique<Qvlogic_ns::TEditControllerEncoders>(&GetContainer(), nullptr);
    // The init records are handed to the controllers as raw pointers, so the frame keeps them as
    // members next to the controllers instead of letting them end with the constructor.
    FConsolesInit =
        std::make_unique<Bo_ns::TQXMEditCtrlBaseInit>(PlatformQt::ToControlHandle(ConsViewTC));
    FConsoles =
        std::make_unique<Qvlogic_ns::TEditControllerConsoles>(&GetContainer(), FConsolesInit.get());
    // Both adapters have to exist before the console unit's init record, which receives raw
    // pointers to them and through which the controller fills the type and size boxes.
    FTypeCombo = std::make_unique<TConsoleListCombo>(cbConsoleType);
    FSizeCombo = std::make_unique<TConsoleListCombo>(cbConsoleSize);
    FConsoleUnitInit = std::make_unique<Qvlogic_ns::TQXMEditCtrlInitConsUnit>(
        PlatformQt::ToControlHandle(FPainter), FPainter, static_cast<std::int32_t>(SelectableTypes),
        FTypeCombo.get(), FSizeCombo.get());
    FConsoleUnitInit->AsyncService = FAsyncService.get();
    // Both formatter numbers come from the init record. They are kept here because the module
    // marks handler in HookControllers picks one of them per list of marked modules.
    FInvalidFormatter = FConsoleUnitInit->InvalidFormatter;
    FOtherControllerFormatter = FConsoleUnitInit->OtherControllerFormatter;
    FConsoleUnit = std::make_unique<Qvlogic_ns::TEditControllerConsoleUnit>(&GetContainer(),
                                                                            FConsoleUnitInit.get());
    FPartsTreeInit = std::make_unique<Qvlogic_ns::TCtrlHWPartsTreeInit>(
        PlatformQt::ToControlHandle(VST_HWPARTS), u"UnitTreeRoot");
    FPartsTree =
        std::make_unique<Qvlogic_ns::TCtrlHWPartsTree>(&GetContainer(), FPartsTreeInit.get());
    FKeys = std::make_unique<Qvlogic_ns::TEditControllerKeys>(&GetContainer(), nullptr);
    // One editor host serves keys and encoders alike: DoSelect hands it either controller, or null
    // when neither kind is selected.
    FEditors = std::make_unique<Qxm_ctrls::TQXMEditorContainer>(
        Qvlogic_ns::ECID_EditControllerPropMan, PanelOptions, nullptr, AppEditorProvider());
    if (QWidget* editors = FEditors->GetHostControl())
        PanelOptions->layout()->addWidget(editors);
    FDatabaseLink = std::make_unique<Bo_ns::THWInfoDBLinkBO>();
    FPanelOptions =
        dynamic_cast<TPanelOptionsFrmNet*>(CreateFrameOf<TPanelOptionsFrmNet>(PanelOptions));
    PanelOptions->layout()->addWidget(FPanelOptions);
    // Both embedded frames start hidden and share the layout of PanelOptions with the editor host
    // and the text label. DoSelect later shows what fits the selected kind.
    FPanelOptions->hide();
    FDisplay = dynamic_cast<TDisplayFrm*>(CreateFrameOf<TDisplayFrm>(PanelOptions));
    PanelOptions->layout()->addWidget(FDisplay);
    FDisplay->hide();

    // These three need the finished objects. SetUpPainter configures FPainter, BindControls joins
    // controller actions to menu items and buttons, and HookControllers links the controllers with
    // each other and installs handlers that touch the painter, the parts tree and the options
    // frames.
    SetUpPainter();
    BindControls();
    HookControllers();
}

TConsoleNetFrm::~TConsoleNetFrm()
{
    // The handlers of the painter, the console unit and the consoles controller are dropped before
    // anything is deleted. Most of them capture this frame and reach into objects that go away
    // below, so a selection change caused by the teardown must not find them in place.
    FPainter->OnClick = nullptr;
    FPainter->OnDblClick = nullptr;
    FPainter->ResetBlink();
    FConsoleUnit->SetOnMultiSelect(nullptr);
    FConsoleUnit->SetOnContextChanged(nullptr);
    FConsoleUnit->SetOnNotifyActionState(nullptr);
    FConsoleUnit->SetOnBeginElementAction(nullptr);
    FConsoleUnit->SetOnModuleMarksChanged(nullptr);
    FConsoles->SetOnMultiSelect(nullptr);
    FConsoles->SetOnNotifyActionState(nullptr);
    FConsoles->SetOnBeginElementAction(nullptr);
    FPanelOptions->SetController(nullptr);
    FDisplay->GetController().SetECSelect(nullptr);
    // The embedded frames, then the objects in the reverse order of their links.
    delete FDisplay;
    FDisplay = nullptr;
    delete FPanelOptions;
    FPanelOptions = nullptr;
    // The editor host goes before FKeys and FEncoders, because DoSelect may have left one of them
    // set as its controller.
    FEditors.reset();
    FKeys->SetECSelect(nullptr);
    FKeys.reset();
    // The console unit was given the parts tree as its browse view and outlives it here, so the
    // link is cut while both still exist.
    FConsoleUnit->SetPartsBrowseView(nullptr);
    FPartsTree->SetOnResolveContext(nullptr);
    FPartsTree->SetECSelect(nullptr);
    // The controller goes before its init record, which it received as a raw pointer. The database
    // link follows, since the tree's resolve handler used it.
    FPartsTree.reset();
    FPartsTreeInit.reset();
    FDatabaseLink.reset();
    FEncoders->SetECSelect(nullptr);
    FConsoleUnit->SetECSelect(nullptr);
    (void)FConsoleUnit->SetGUIControl(Platform::Ui::TControlHandle(), false);
    // The console unit follows FConsoles, so it is released first. The asynchronous service comes
    // later still, because the console unit's init record points to it.
    FConsoleUnit.reset();
    FConsoles.reset();
    FEncoders.reset();
    FAsyncService.reset();
    FBlinkList.clear();
    // The painter is also a Qt child of PanelConsoleLayout. Deleting it here takes it out of that
    // parent, so Qt does not delete it a second time. It goes after the console unit, which was
    // set up with its handle and pointer.
    delete FPainter;
    FPainter = nullptr;
}

// Builds two columns. The left one stacks the tool bars, the painter's host, the console tabs and
// the add and remove buttons. The right one stacks the type and size boxes, the page tabs and the
// page itself. The painter is not created here; the constructor adds it to PanelConsoleLayout
// afterwards.
void TConsoleNetFrm::CreateForm()
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    pnlEdit = NamedPanel(this, "pnlEdit");
    outer->addWidget(pnlEdit);
    auto* edit = new QVBoxLayout(pnlEdit);
    edit->setContentsMargins(0, 0, 0, 0);
    SplitterRight = new QSplitter(Qt::Horizontal, pnlEdit);
    SplitterRight->setObjectName(QStringLiteral("SplitterRight"));
    edit->addWidget(SplitterRight);
    PanelLeft = NamedPanel(SplitterRight, "PanelLeft");
    PanelRight = NamedPanel(SplitterRight, "PanelRight");
    SplitterRight->addWidget(PanelLeft);
    SplitterRight->addWidget(PanelRight);
    // The stretch factors 3 and 2 match the start sizes 360 and 240, so the first layout and later
    // resizing favour the console view in the same ratio.
    SplitterRight->setStretchFactor(0, 3);
    SplitterRight->setStretchFactor(1, 2);
    SplitterRight->setSizes({360, 240});

    auto* left = new QVBoxLayout(PanelLeft);
    left->setContentsMargins(0, 0, 0, 0);
    GroupBoxConsoleLayout = new QGroupBox(QStringLiteral("Console View"), PanelLeft);
    GroupBoxConsoleLayout->setObjectName(QStringLiteral("GroupBoxConsoleLayout"));
    left->addWidget(GroupBoxConsoleLayout, 1);
    auto* group = new QVBoxLayout(GroupBoxConsoleLayout);
    group->setContentsMargins(2, 2, 2, 2);
    group->setSpacing(0);
    PanelToolsBars = NamedPanel(GroupBoxConsoleLayout, "PanelToolsBars");
    auto* bars = new QHBoxLayout(PanelToolsBars);
    bars->setContentsMargins(0, 0, 0, 0);
    ToolBar1 = new QToolBar(PanelToolsBars);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    bars->addWidget(ToolBar1);
    bars->addStretch(1);
    ToolBar2 = new QToolBar(PanelToolsBars);
    ToolBar2->setObjectName(QStringLiteral("ToolBar2"));
    bars->addWidget(ToolBar2);
    group->addWidget(PanelToolsBars);
    PanelConsoleLayout = NamedPanel(GroupBoxConsoleLayout, "PanelConsoleLayout");
    auto* layout = new QVBoxLayout(PanelConsoleLayout);
    layout->setContentsMargins(0, 0, 0, 0);
    // The stretch of 1 gives spare height to the painter's host, while the bars above it and the
    // tabs below keep their own height.
    group->addWidget(PanelConsoleLayout, 1);
    ConsViewTC = new QTabBar(GroupBoxConsoleLayout);
    ConsViewTC->setObjectName(QStringLiteral("ConsViewTC"));
    ConsViewTC->setShape(QTabBar::RoundedSouth);
    ConsViewTC->setExpanding(false);
    (void)ConsViewTC->addTab(QStringLiteral("NO consoles"));
    // With this policy Qt emits customContextMenuRequested, which CreateMenus connects to the
    // console menu. Under the default policy that signal would not come.
    ConsViewTC->setContextMenuPolicy(Qt::CustomContextMenu);
    group->addWidget(ConsViewTC);
    PanelCmdBtns = NamedPanel(PanelLeft, "PanelCmdBtns");
    auto* buttons = new QHBoxLayout(PanelCmdBtns);
    buttons->setContentsMargins(2, 2, 2, 2);
    BtnAddConsole = CreateActionButton(PanelCmdBtns, "BtnAddConsole", "Add");
    BtnRemoveConsole = CreateActionButton(PanelCmdBtns, "BtnRemoveConsole", "Remove");
    buttons->addWidget(BtnAddConsole);
    buttons->addWidget(BtnRemoveConsole);
    buttons->addStretch(1);
    left->addWidget(PanelCmdBtns);

    auto* right = new QVBoxLayout(PanelRight);
    right->setContentsMargins(0, 0, 0, 0);
    right->setSpacing(0);
    PanelConsoleCfgTop = NamedPanel(PanelRight, "PanelConsoleCfgTop");
    auto* top = new QHBoxLayout(PanelConsoleCfgTop);
    top->setContentsMargins(4, 4, 4, 4);
    top->addWidget(new QLabel(QStringLiteral("Type of Console:"), PanelConsoleCfgTop));
    cbConsoleType = new QComboBox(PanelConsoleCfgTop);
    cbConsoleType->setObjectName(QStringLiteral("cbConsoleType"));
    // Long type names open in the list; the closed boxes keep the console view wide.
    cbConsoleType->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cbConsoleType->setMinimumContentsLength(8);
    top->addWidget(cbConsoleType, 1);
    top->addWidget(new QLabel(QStringLiteral("Size:"), PanelConsoleCfgTop));
    cbConsoleSize = new QComboBox(PanelConsoleCfgTop);
    cbConsoleSize->setObjectName(QStringLiteral("cbConsoleSize"));
    cbConsoleSize->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cbConsoleSize->setMinimumContentsLength(8);
    top->addWidget(cbConsoleSize, 1);
    right->addWidget(PanelConsoleCfgTop);
    ConsoleModTabs = new QTabBar(PanelRight);
    ConsoleModTabs->setObjectName(QStringLiteral("ConsoleModTabs"));
    (void)ConsoleModTabs->addTab(QStringLiteral("Properties"));
    (void)ConsoleModTabs->addTab(QStringLiteral("Console Parts"));
    ConsoleModTabs->setExpanding(false);
    right->addWidget(ConsoleModTabs);
    PanelOptions = NamedPanel(PanelRight, "PanelOptions");
    auto* options = new QVBoxLayout(PanelOptions);
    options->setContentsMargins(0, 0, 0, 0);
    PanelOptionsText = new QLabel(PanelOptions);
    PanelOptionsText->setObjectName(QStringLiteral("PanelOptionsText"));
    PanelOptionsText->setAlignment(Qt::AlignCenter);
    PanelOptionsText->setWordWrap(true);
    // Stays hidden until ShowOptionsText gets a text that is not empty. DoSelect also reads this
    // hidden state when it decides about the options frame.
    PanelOptionsText->hide();
    options->addWidget(PanelOptionsText);
    right->addWidget(PanelOptions, 1);
    VST_HWPARTS = new Vtfilterablestringtree::TVTFilterableStringTree(PanelRight);
    VST_HWPARTS->setObjectName(QStringLiteral("VST_HWPARTS"));
    // The tree and PanelOptions take turns in the same space: both have a stretch of 1, and
    // ShowOptionsTab shows one and hides the other.
    VST_HWPARTS->hide();
    right->addWidget(VST_HWPARTS, 1);
    PanelConsoleCfg = NamedPanel(PanelRight, "PanelConsoleCfg");
    auto* cfg = new QHBoxLayout(PanelConsoleCfg);
    cfg->setContentsMargins(4, 2, 4, 2);
    // The link's target is not followed. The anchor is there so that the label emits
    // linkActivated, which runs LblOptionDialogClick.
    LblOptionDialog = new QLabel(QStringLiteral("<a href=\"#\">Click here to see more modules</a>"),
                                 PanelConsoleCfg);
    LblOptionDialog->setObjectName(QStringLiteral("LblOptionDialog"));
    LblOptionDialog->setCursor(Qt::PointingHandCursor);
    LblOptionDialog->hide();
    connect(LblOptionDialog, &QLabel::linkActivated, this, [this] { LblOptionDialogClick(); });
    cfg->addWidget(LblOptionDialog);
    right->addWidget(PanelConsoleCfg);
    PanelConsoleCfg->hide();
    PanelConsoleCfgTop->hide();
    // A click beside the tabs chooses no page: it must not switch the console off.
    connect(ConsoleModTabs, &QTabBar::tabBarClicked, this, [this](int index) {
        if (index < 0)
            return;
        // tabBarClicked, unlike currentChanged, also fires for the tab that is already current.
        // After TabNone the bar still marks the last page, so a click on that mark has to get
        // through to open the page again.
        ShowOptionsTab(index);
        ConsoleModTabsChange();
    });
}

void TConsoleNetFrm::CreateMenus()
{
    // The action list.
    AssignHWModule = NamedAction(this, "AssignHWModule", "Assign phys. Module");
    CancelAssignHWModule =
        NamedAction(this, "CancelAssignHWModule", "Cancel phys. Module Assignment");
    CalibrateActn = NamedAction(this, "CalibrateActn", "Calibrate");
    PrintSingleMod = NamedAction(this, "PrintSingleMod", "Print module layout...");
    PrintKeyLabels = NamedAction(this, "PrintKeyLabels", "Print key labels...");
    SetControlActn = NamedAction(this, "SetControlActn", "Control");
    // The action's data is the value that OnSetFaderClick writes to the module. The fader entries
    // made in FaderPopupPopup carry their numbers the same way, so one handler serves both.
    SetControlActn->setData(ControlModeFader);
    SetFaderActn = NamedAction(this, "SetFaderActn", "Set Fader");
    ShowModLargActn = NamedAction(this, "ShowModLargActn", "Show oroginal size");
    ShowModLargActn->setCheckable(true);
    ShowModLargActn->setToolTip(QStringLiteral("Turn on/off large view of the displayed panel."));
    ActPanningOnOff = NamedAction(this, "ActPanningOnOff", "Panning");
    ActPanningOnOff->setCheckable(true);
    ActZoomIn = NamedAction(this, "ActZoomIn", "Zoom In");
    ActZoomOut = NamedAction(this, "ActZoomOut", "Zoom Out");
    connect(AssignHWModule, &QAction::triggered, this, [this] { AssignHWModuleExecute(); });
    connect(CancelAssignHWModule, &QAction::triggered, this,
            [this] { CancelAssignHWModuleExecute(); });
    connect(CalibrateActn, &QAction::triggered, this, [this] { CalibrateActnExecute(); });
    connect(PrintSingleMod, &QAction::triggered, this, [this] { PrintSingleModExecute(); });
    connect(PrintKeyLabels, &QAction::triggered, this, [this] { PrintKeyLabelsExecute(); });
    connect(SetControlActn, &QAction::triggered, this, [this] { OnSetFaderClick(SetControlActn); });
    connect(ShowModLargActn, &QAction::triggered, this, [this] { ShowModLargActnExecute(); });
    connect(ActPanningOnOff, &QAction::triggered, this, [this] { ActPanningOnOffExecute(); });
    connect(ActZoomIn, &QAction::triggered, this, [this] { ActZoomInExecute(); });
    connect(ActZoomOut, &QAction::triggered, this, [this] { ActZoomOutExecute(); });

    ToolButton2 = ToolButton(ToolBar1, "ToolButton2", "Zoom In");
    // The button takes its text, tool tip and enabled state from the action from here on, and a
    // click triggers that action.
    ToolButton2->setDefaultAction(ActZoomIn);
    ToolButton1 = ToolButton(ToolBar1, "ToolButton1", "Zoom Out");
    ToolButton1->setDefaultAction(ActZoomOut);
    ToolButton3 = ToolButton(ToolBar1, "ToolButton3", "Show Key authorization");
    ToolButton3->setCheckable(true);
    ToolButton6 = ToolButton(ToolBar1, "ToolButton6", "Show Controller Assignment");
    ToolButton6->setCheckable(true);
    ToolButton8 = ToolButton(ToolBar1, "ToolButton8", "Creat HTML");
    ToolButton9 = ToolButton(ToolBar1, "ToolButton9", "Creat HTML");
    // A widget in a tool bar is shown and hidden through the action the bar made for it.
    for (QToolButton* hidden : {ToolButton8, ToolButton9})
        for (QAction* item : ToolBar1->actions())
            if (ToolBar1->widgetForAction(item) == hidden)
                item->setVisible(false);
    connect(ToolButton8, &QToolButton::clicked, this, [this] { ToolButton8Click(); });
    connect(ToolButton9, &QToolButton::clicked, this, [this] { ToolButton9Click(); });

    ConsolePopup = new QMenu(this);
    ConsolePopup->setObjectName(QStringLiteral("ConsolePopup"));
    ModuleMode = ConsolePopup->addMenu(QStringLiteral("Module Mode"));
    ModuleMode->setObjectName(QStringLiteral("ModuleMode"));
    ConsolePopup->addSeparator();
    // These members are further names for the same QAction objects, not copies. Enabling
    // AssignHWModule in ActionListUpdate therefore changes the menu entry as well.
    AssignphysModule2 = AssignHWModule;
    CancelphysModuleAssignment2 = CancelAssignHWModule;
    Calibrate2 = CalibrateActn;
    ConsolePopup->addAction(AssignphysModule2);
    ConsolePopup->addAction(CancelphysModuleAssignment2);
    ConsolePopup->addAction(Calibrate2);
    ConsolePopup->addSeparator();
    Printmodulelayout1 = PrintSingleMod;
    Printkeylabels2 = PrintKeyLabels;
    ConsolePopup->addAction(Printmodulelayout1);
    ConsolePopup->addAction(Printkeylabels2);
    ConsolePopup->addSeparator();
    Delete2 = MenuItem(ConsolePopup, "Delete2", "Delete Module(s)");
    CutModules = MenuItem(ConsolePopup, "CutModules", "Cut Module(s)");
    CopyModuls = MenuItem(ConsolePopup, "CopyModuls", "Copy Module(s)");
    PasteModuls = MenuItem(ConsolePopup, "PasteModuls", "Paste Module(s)");
    CutModules->setVisible(false);
    CopyModuls->setVisible(false);
    PasteModuls->setVisible(false);
    ConsolePopup->addSeparator();
    AddConsole1 = MenuItem(ConsolePopup, "AddConsole1", "Add Console");
    Rename1 = MenuItem(ConsolePopup, "Rename1", "Rename Console ...");
    Move1 = ConsolePopup->addMenu(QStringLiteral("Move"));
    Move1->setObjectName(QStringLiteral("Move1"));
    (void)MenuItem(Move1, "mnuMoveLeft", "Move Left");
    (void)MenuItem(Move1, "mnuMoveRight", "Move Right");
    Move1->menuAction()->setVisible(false);
    RemoveConsole1 = MenuItem(ConsolePopup, "RemoveConsole1", "Remove Console");
    Use1 = MenuItem(ConsolePopup, "Use1", "Use Console");
    Release1 = MenuItem(ConsolePopup, "Release1", "Release Console");
    Use1->setVisible(false);
    Release1->setVisible(false);
    ConsolePopup->addSeparator();
    ShowControllerassignment1 =
        MenuItem(ConsolePopup, "ShowControllerassignment1", "Show Controller assignment");
    ShowControllerassignment1->setCheckable(true);

    PopupMenuHWParts = new QMenu(this);
    PopupMenuHWParts->setObjectName(QStringLiteral("PopupMenuHWParts"));
    optShowAll = MenuItem(PopupMenuHWParts, "optShowAll", "Show all");
    optFilterCompat =
        MenuItem(PopupMenuHWParts, "optFilterCompat", "Show only connectable to context");
    optShowAll->setCheckable(true);
    optFilterCompat->setCheckable(true);
    // The tree's actions form the same radio group, so choosing one unchecks the other.
    optShowAll->setProperty(PlatformQt::TQtActionBinder::GroupIndexProperty, 1);
    optFilterCompat->setProperty(PlatformQt::TQtActionBinder::GroupIndexProperty, 1);
    optFilterCompat->setChecked(true);
    auto* group = new QActionGroup(PopupMenuHWParts);
    group->addAction(optShowAll);
    group->addAction(optFilterCompat);
    QMenu* checks = PopupMenuHWParts->addMenu(QStringLiteral("Description ..."));
    checks->setObjectName(QStringLiteral("optChecks"));
    optShowDescr = MenuItem(checks, "optShowDescr", "Show descriptions");
    optShowDescr->setCheckable(true);
    optShowDescr->setChecked(true);
    VST_HWPARTS->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(VST_HWPARTS, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenuHWParts->popup(VST_HWPARTS->mapToGlobal(at)); });
    connect(ConsViewTC, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // Runs before the menu opens, so that the mode submenu is rebuilt and the entries are
        // enabled for the module selected now. The argument false keeps the console entries
        // visible.
        FaderPopupPopup(false);
        ConsolePopup->popup(ConsViewTC->mapToGlobal(at));
    });
}

void TConsoleNetFrm::SetUpPainter()
{
    FPainter->SetBackgroundColor(PainterBackground);
    FPainter->SetCenterViewOn(true);
    FPainter->SetZoom(PainterZoom);
    FPainter->SetScreenScale(PainterScreenScale);
    FPainter->SetSelectableTypes(SelectableTypes);
    FPainter->SetEnabledPainterModes(EnabledPainterModes);
    FPainter->SetActivePainterModes(PainterModes);
    FPainter->SetCmdFlagBrushColor(FlaggedCmd, FlaggedBrush);
    FPainter->SetCmdFlagPenColor(FlaggedCmd, FlaggedPen);
    FPainter->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(FPainter, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        FaderPopupPopup(true);
        ConsolePopup->popup(FPainter->mapToGlobal(at));
    });
    // A click that leaves something selected brings up the properties page. A click that selects
    // nothing leaves the current page alone, so working on the parts page is not interrupted.
    FPainter->OnClick = [this](Basecontrol::TQXMBaseControl*) {
        Qvd_ns::TUPDataNodesPtrQueu nodes;
        if (FPainter->GetSelectedDataNodes(&nodes) > 0)
            ShowOptionsTab(TabProperties);
    };
    FPainter->OnDblClick = [this](Qvd_ns::TQXMUnitPainter*) { PainterDblClick(); };
    // Mouse and key events of a scrolling view arrive at its viewport, so the filter is installed
    // there and not on the painter itself.
    FPainter->viewport()->installEventFilter(this);
}

void TConsoleNetFrm::BindControls()
{
    // Adding and removing are each bound twice, to the menu item and to the button, so both ways
    // run through the same controller action and its confirmation handler.
    BindActions(*FConsoles, {{ecaAddConsole, AddConsole1},
                             {ecaAddConsole, BtnAddConsole},
                             {ecaRenameConsole, Rename1},
                             {ecaRemove, RemoveConsole1},
                             {ecaRemove, BtnRemoveConsole}});
    BindActions(*FConsoleUnit, {{Qvlogic_ns::TEditControllerConsoleUnit::ShowAssignmentAction,
                                 ShowControllerassignment1},
                                {ecaRemove, Delete2}});
    // The same action is already bound to the menu item above; the tool button is attached by its
    // control handle, which makes it a second switch for the controller assignment view.
    FConsoleUnit->AssignActionToControl(
        Qvlogic_ns::TEditControllerConsoleUnit::ShowAssignmentAction,
        PlatformQt::ToControlHandle(ToolButton6));
    FConsoleUnit->AssignActionToControl(ecaKeyAuthorization,
                                        PlatformQt::ToControlHandle(ToolButton3));
    BindActions(*FPartsTree, {{Qvlogic_ns::TCtrlHWPartsTree::ShowAllAction, optShowAll},
                              {Qvlogic_ns::TCtrlHWPartsTree::CompatibleOnlyAction, optFilterCompat},
                              {Qvlogic_ns::TCtrlHWPartsTree::DescriptionsAction, optShowDescr}});
    // The tree controller owns these settings. The marks that CreateMenus set were provisional and
    // are replaced by the controller's actual state.
    optFilterCompat->setChecked(FPartsTree->GetCompatibleOnly());
    optShowAll->setChecked(!FPartsTree->GetCompatibleOnly());
    optShowDescr->setChecked(FPartsTree->GetShowDescriptions());
}

void TConsoleNetFrm::HookControllers()
{
    // The followers of the module selection.
    FEncoders->SetECSelect(FConsoleUnit.get());
    FKeys->SetECSelect(FConsoleUnit.get());
    FDisplay->GetController().SetECSelect(FConsoleUnit.get());
    FConsoleUnit->SetECSelect(FConsoles.get());
    FConsoleUnit->SetNotifyAppOnFocus(true);
    FConsoleUnit->SetPartsBrowseView(FPartsTree.get());
    FPanelOptions->SetController(FConsoleUnit.get());
    // The tree lists the parts of the program's database, whichever module it follows.
    FPartsTree->SetOnResolveContext([this](Qxm_ctrls::IQXMEditController*,
                                           Qxm_ctrls::IQXMEditController*,
                                           Bo_ns::IBlockObject*& root) {
        (void)FDatabaseLink->SetHWInfoDB(Hwinfo_ns::GlobalHWInfoDB());
        // The link object is given the global database again on each resolve, so the tree picks up
        // a database that was replaced meanwhile. Returning false reports that there is none to
        // list. The root stays owned by the frame's FDatabaseLink.
        root = FDatabaseLink->AsBO();
        return FDatabaseLink->GetHWInfoDB() != nullptr;
    });

    FConsoles->SetOnMultiSelect([this](TQXMEditControllerBase*, Bo_ns::TObjectsList&) {
        // With no module selected in the console unit the page becomes TabNone, which also turns
        // the controller's edit mode off. FollowPickedConsole exists to bring it back after an add
        // or a remove.
        ShowOptionsTab(FConsoleUnit->GetSelectedCount() != 0 ? TabProperties : TabNone);
        FitUnlessZoomed();
    });
    FConsoles->SetOnNotifyActionState(
        [this](TQXMEditControllerBase*, TQXMEditControllerBase*, Qxm_ctrls::TQXMEditCtrlDragObject*,
               Qxm_ctrls::TQXMECActionState state, Qxm_ctrls::TQXMEditControllerAction action) {
            if (state != ActionDone)
                return;
            // After an add or a remove the controller picks the console quietly; the console
            // unit and the painter must follow it, or the bar marks a console nobody shows.
            if (action == ecaAddConsole || action == ecaRemove)
                QMetaObject::invokeMethod(
                    this, [this, action] { FollowPickedConsole(action); }, Qt::QueuedConnection);
        });
    // The result decides whether the action goes ahead: false stops it. Renaming needs a label
    // from the user and removing needs a yes, while other actions pass straight through.
    FConsoles->SetOnBeginElementAction([](TQXMEditControllerBase*,
                                          Qxm_ctrls::TQXMEditControllerAction action,
                                          Qxm_ctrls::TQXMEditCtrlDragObject* params) {
        if (action == ecaRenameConsole) {
            if (!params)
                return false;
            // The label parameter works in both directions. The current text is offered in the
            // query, and the edited text is written back for the controller to use. If the query
            // returns false, the parameter keeps its old text.
            Platform::UString label =
                params->GetParam<Platform::UString>(Qxm_ctrls::ParamLabelText);
            if (!Platform::Ui::ExecuteInputQuery(u"Rename Console", u"New Label:", label))
                return false;
            (void)params->SetParam<Platform::UString>(Qxm_ctrls::ParamLabelText, label);
            return true;
        }
        if (action == ecaRemove)
            return ShowMessage(Qvlogic_ns::QV5_MSG_DELETE_CONSOLES, u"YN")
                   == Platform::Ui::MessageAnswerYes;
        return true;
    });

    FConsoleUnit->SetOnMultiSelect(
        [this](TQXMEditControllerBase*, Bo_ns::TObjectsList&) { CONC_OnSelectChanged(); });
    FConsoleUnit->SetOnContextChanged(
        [this](TQXMEditControllerBase*) { ConsoleUnitContextChanged(); });
    FConsoleUnit->SetOnBeginElementAction([](TQXMEditControllerBase*,
                                             Qxm_ctrls::TQXMEditControllerAction action,
                                             Qxm_ctrls::TQXMEditCtrlDragObject*) {
        // Only the Delete key asks: the menu's delete is its own confirmation.
        if (action != ecaRemove || Platform::Ui::GetKeyState(Platform::Ui::VK_DELETE) >= 0)
            return true;
        // Reached when a remove arrives while the Delete key is held down, which GetKeyState
        // reports as a negative value. If there is no InfoFormatter the question cannot be asked,
        // and the module is kept.
        return Qxminfo_ns::InfoFormatter
               && Qxminfo_ns::InfoFormatter->ShowMessageText(
                      0x60020000, u"Do you want to delete current selected module?", u"YN")
                      == Platform::Ui::MessageAnswerYes;
    });
    FConsoleUnit->SetOnNotifyActionState([this](TQXMEditControllerBase*, TQXMEditControllerBase*,
                                                Qxm_ctrls::TQXMEditCtrlDragObject* params,
                                                Qxm_ctrls::TQXMECActionState state,
                                                Qxm_ctrls::TQXMEditControllerAction action) {
        if (state != ActionDone)
            return;
        // A change of group or type alters the picture as a whole, so the view is fitted even if
        // the user had zoomed in, unlike the calls that go through FitUnlessZoomed.
        if (action == Qvlogic_ns::TEditControllerConsoleUnit::ChangeGroupAction
            || action == Qvlogic_ns::TEditControllerConsoleUnit::ChangeTypeAction)
            (void)FPainter->FitAndCenterView();
        auto* drag = dynamic_cast<Qvlogic_ns::TQXMUnitDragCtrlObj*>(params);
        // Both a new connection and a moved one end by selecting the target module, but only after
        // a successful edit. An action without a drag object of this type gives a null pointer and
        // is skipped.
        if (drag && drag->GetEditResult() == Qvlogic_ns::uer_Success
            && (action == Qvlogic_ns::TEditControllerConsoleUnit::AddConnectAction
                || action == Qvlogic_ns::TEditControllerConsoleUnit::ReconnectAction))
            SelectDroppedUnit(drag->GetTargetIdent().Unit);
    });
    FConsoleUnit->SetOnModuleMarksChanged([this](Qvlogic_ns::TEditControllerConsoleUnit* sender) {
        if (FDisabled)
            return;
        // With the assignment view switched off, earlier marks have to be removed from the
        // painter; merely leaving would keep the modules coloured.
        if (!sender->GetShowControllerAssignment()) {
            FPainter->ResetPCmdFmtrSelectors();
            return;
        }
        Qvd_ns::TUPFormatterISs selectors;
        // Adds one selector per module of the list, with the module's number and the given
        // formatter. Entries that are not IO units are passed over. Both lists are collected first
        // and then handed to the painter in a single call.
        const auto mark = [&selectors](const Bo_ns::TObjectsList& list, std::int32_t formatter) {
            for (const Bo_ns::TListObject& entry : list) {
                auto* unit = dynamic_cast<Qvd_ns::IIOUnit*>(entry.GetObject<Bo_ns::IBlockObject>());
                if (!unit)
                    continue;
                Qvd_ns::TUPFormatterIS selector;
                selector.ItemIdent = Qvd_ns::TUnitItemIdent(
                    0, static_cast<std::uint16_t>(unit->AsQVO()->AsBO()->GetID()), 0);
                selector.TypeMask = Qvd_ns::ipaLink;
                selector.FormatterIndex = static_cast<std::int16_t>(formatter);
                selectors.push_back(selector);
            }
        };
        mark(sender->GetInvalidModules(), FInvalidFormatter);
        mark(sender->GetOtherControllerModules(), FOtherControllerFormatter);
        FPainter->SetPCmdFmtrSelectors(selectors);
    });
}

// Makes the frame active and must be the counterpart of ExitFrame. The status filter is applied
// before the page is switched on, and only if the settings supply one.
void TConsoleNetFrm::InitFrame()
{
    Qvd_ns::IQxmQV5App* app = Qvd_ns::GetQV5App();
    Bo_ns::IBlockObject* selected = app ? app->GetTreeSelection(true) : nullptr;
    if (Qxminfo_ns::InfoFormatter)
        Qxminfo_ns::InfoFormatter->PrintMessage(
            Qxminfo_ns::LogLevelInfo, u"TConsoleNetFrm::InitFrame: %s",
            selected ? Platform::UString(selected->GetClassName()) : Platform::UString(u"(none)"));
    if (const std::optional<std::uint32_t> filter = SettingsItemFilter())
        (void)FConsoleUnit->SetItemStatusFilter(static_cast<std::int32_t>(*filter));
    FPanelOptions->setEnabled(true);
    FDisplay->setEnabled(true);
    FDisplay->EnableFrame();
    FitUnlessZoomed();
    // Has to be cleared before the selection is announced below. While it is set, DoSelect returns
    // early and no editor would appear for the module that is already selected.
    FDisabled = false;
    // ExitFrame switches to TabNone without moving the tab bar, so the bar still knows the page
    // that was open and it is opened again here.
    ShowOptionsTab(ConsoleModTabs->currentIndex());
    CONC_OnSelectChanged();
    ActionListUpdate();
}

void TConsoleNetFrm::ExitFrame()
{
    // Set first, so that selection callbacks arriving while the rest is switched off find the
    // frame disabled and open no editor.
    FDisabled = true;
    FPanelOptions->SetUnit(nullptr);
    ShowOptionsTab(TabNone);
    (void)FEditors->SetActive(false);
    (void)FEditors->SetController(nullptr);
    FDisplay->DisableFrame();
    // The value -1 means that no double-click has zoomed yet. FitUnlessZoomed then fits the view
    // on the next InitFrame, and the next double-click on a module zooms in whichever module it
    // is.
    FZoomState = -1;
    FZoomedGroup = -1;
}

void TConsoleNetFrm::SelectObject(Bo_ns::IBlockObject* /*object*/)
{}

bool TConsoleNetFrm::IsAssignmentDone(std::span<const std::uint8_t> bytes,
                                      std::uint32_t identity,
                                      std::uint8_t deviceID)
{
    // The size test comes first and keeps the reads inside the reply. Bytes 0 to 3 hold the
    // command, 4 to 7 the identity, byte 8 the device number, and bytes 9 and 10 a value that must
    // be 0. A reply with device number 2 is thus ignored while device 3 is shown.
    return bytes.size() >= AssignReplyBytes && Big32(bytes, 0) == AssignModuleCmd
           && Big32(bytes, 4) == identity && bytes[8] == deviceID && Big16(bytes, 9) == 0;
}

// Ends the blinking that AssignHWModuleExecute started, once the shown device confirms the
// assignment. Messages of another kind, empty ones and those for another device or project are
// ignored.
void TConsoleNetFrm::OnDeviceMessage(Qxmcslib_ns::IUDPMsgV6* message)
{
    auto* udp = dynamic_cast<Qxmcslib_ns::TUDPMsgV6*>(message);
    if (!udp || !FDevice)
        return;
    Platform::TMemoryStream& stream = udp->GetData();
    const auto size = static_cast<std::size_t>(stream.GetSize());
    const std::uint8_t* begin = stream.Memory();
    if (!begin || !IsAssignmentDone({begin, size}, DeviceIdentity(), DeviceNumber()))
        return;
    FPainter->ResetBlink();
}

// FSelectedModule serves as a gate: while the last selection held no unit item, the result is null
// even if the controller could name a unit. The unit itself is asked for anew on each call and is
// not stored.
Qvd_ns::IIOUnit* TConsoleNetFrm::GetSelectedUnit() const
{
    if (!FSelectedModule)
        return nullptr;
    return FConsoleUnit->GetSelectedIOUnit();
}

void TConsoleNetFrm::ShowOptionsTab(int index)
{
    // Any index other than the two pages, such as -1, counts as TabNone.
    if (index != TabProperties && index != TabConsoleParts)
        index = TabNone;
    if (index == FOptionsTab)
        return;
    // Stored before the controllers are switched, so a callback that comes back here with the same
    // index during the switch returns at the test above.
    FOptionsTab = index;
    FConsoleUnit->SetEditMode(index == TabNone ? TQXMControllerMode::cmOff
                                               : TQXMControllerMode::cmEdit);
    const bool parts = index == TabConsoleParts;
    // The parts tree follows the console unit only while its page is open. On the other pages it
    // has neither a source nor an edit mode.
    FPartsTree->SetECSelect(parts ? FConsoleUnit.get() : nullptr);
    FPartsTree->SetEditMode(parts ? TQXMControllerMode::cmEdit : TQXMControllerMode::cmOff);
    // The tree lists its parts only once it is switched on; a filter run before found none
    // and would hide every row.
    if (Qvlogic_ns::TQXMConsoleEditCtrlr* editor =
            parts ? FConsoleUnit->GetConsoleEditController() : nullptr) {
        Qvlogic_ns::TPartIDModeIDList ignored;
        editor->FilterParts(FPartsTree->GetListedParts(), ignored);
    }
    FConsoleUnit->SetPainterEditMode(false);
    // What the parts tree's edit mode shows.
    PanelConsoleCfg->setVisible(parts);
    PanelConsoleCfgTop->setVisible(parts);
    LblOptionDialog->setVisible(parts && ShowsMoreModulesLink());
    VST_HWPARTS->setVisible(parts);
    PanelOptions->setVisible(!parts);
    // TabNone leaves the bar's mark alone, because InitFrame reads the page to reopen from it.
    if (index != TabNone && ConsoleModTabs->currentIndex() != index) {
        const QSignalBlocker blocker(ConsoleModTabs);
        ConsoleModTabs->setCurrentIndex(index);
    }
}

void TConsoleNetFrm::ConsoleModTabsChange()
{}

void TConsoleNetFrm::FitUnlessZoomed()
{
    // A state of 1 means that a double-click zoomed in on a module. That view survives showing the
    // frame and changes of selection, while states 0 and -1 let the whole console be fitted.
    if (FZoomState != 1)
        (void)FPainter->FitAndCenterView();
}

void TConsoleNetFrm::showEvent(QShowEvent* event)
{
    TBaseFrame::showEvent(event);
    // The painter knows its size only once shown.
    FitUnlessZoomed();
}

// Queued by the notify handler of the consoles controller, so it runs from the event loop after
// that handler has returned. The picked console is therefore read now and not passed along.
void TConsoleNetFrm::FollowPickedConsole(Qxm_ctrls::TQXMEditControllerAction action)
{
    auto* picked = dynamic_cast<Qvd_ns::IConsoleNet*>(FConsoles->GetFirstSelected());
    // Nothing to follow if no console is left or the shown one was picked again. An add is still
    // fitted, since the view may be zoomed elsewhere.
    if (!picked || picked == FConsole) {
        if (action == ecaAddConsole)
            (void)FPainter->FitAndCenterView();
        return;
    }
    // The emptied selection before the pick switched the console unit off; back in edit mode
    // it takes the picked console from the consoles controller again.
    ShowOptionsTab(TabProperties);
    // Switching the page may already have brought the picked console in through
    // ConsoleUnitContextChanged, which updates FConsole. The selection is announced again only if
    // that did not happen.
    if (FConsole != picked)
        FConsoles->SelectionChanged(true);
    // An added console is fitted whole once it is the one shown.
    if (action == ecaAddConsole)
        (void)FPainter->FitAndCenterView();
    else
        FitUnlessZoomed();
}

void TConsoleNetFrm::ConsoleUnitContextChanged()
{
    if (Bo_ns::IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB())
        FPainter->SetDataBase(database);
    auto* redirector = dynamic_cast<Qvd_ns::IQVRedirector*>(FConsoles->GetContext());
    auto* console = dynamic_cast<Qvd_ns::IConsoleNet*>(FConsoles->GetFirstSelected());
    // FRedirector, FConsole and FDevice change together here and are cleared together. They are
    // not owned. A console may still come without a device, so FDevice needs its own test even
    // where FConsole is set.
    if (console && console->AsQVObject()) {
        FRedirector = redirector;
        FConsole = console;
        FDevice = console->AsQVObject()->GetDevice();
        if (FDevice)
            (void)SetCaption(DeviceFrameCaption(*FDevice) + u", "
                             + console->AsQVObject()->AsEditObject()->GetLabel()
                             + u" Console Configuration");
        // Outside edit mode the view is left as it is; FollowPickedConsole fits it after it has
        // switched the mode back on.
        if (FConsoleUnit->GetControllerMode() == TQXMControllerMode::cmEdit)
            FitUnlessZoomed();
    } else {
        FRedirector = nullptr;
        FConsole = nullptr;
        FDevice = nullptr;
    }
    FPanelOptions->SetDevice(FDevice);
    // The unit of the previous console must not stay in the options frame. DoSelect sets the new
    // one when a module is selected.
    FPanelOptions->SetUnit(nullptr);
}

void TConsoleNetFrm::SelectDroppedUnit(std::uint32_t number)
{
    // The drop reports a unit number, which is looked up in the shown device. With no device, or a
    // number the device does not know, the selection stays unchanged.
    Qvd_ns::IIOUnit* unit = FDevice ? FDevice->GetIOUnit(number) : nullptr;
    if (!unit)
        return;
    // The drop ends on the parts page; the module's options are on the other page. Switching
    // pages first keeps the switch from reselecting the console.
    ShowOptionsTab(TabProperties);
    // The list read before the drop lacks the new module: it is read again before the
    // module is picked, so the painter and the module's options show it.
    Qxm_ctrls::RunLocked(*FConsoleUnit, [&] {
        FConsoleUnit->UpdateObjectsList();
        (void)FConsoleUnit->ClearSelection(false);
        // A module that is missing from the reread list gives a negative index. The selection then
        // stays empty instead of falling on some other entry.
        const std::int32_t index = FConsoleUnit->FindListedUnit(*unit);
        if (index >= 0)
            (void)FConsoleUnit->SelectIndex(index);
    });
}

// Translates the controller's selection into a kind for DoSelect. The kind stays 0 if nothing is
// selected or the first entry is no unit item. FSelectedModule points at the controller's own
// entry, so it is renewed on each change of selection and is not owned.
void TConsoleNetFrm::CONC_OnSelectChanged()
{
    FSelectedModule = nullptr;
    std::uint16_t kind = 0;
    if (FConsoleUnit->GetSelectedCount() != 0) {
        if (auto* ident = dynamic_cast<TBUnitItemIdent*>(FConsoleUnit->GetFirstSelected())) {
            FSelectedIdent = *ident;
            kind = ident->GetKind();
            FSelectedModule = ident;
        }
    }
    DoSelect(kind);
}

void TConsoleNetFrm::ShowOptionsText(const QString& text)
{
    PanelOptionsText->setText(text);
    PanelOptionsText->setVisible(!text.isEmpty());
}

// Chooses what the properties page shows for the given kind. A module of the shown console gets
// the options frame if a unit is selected and the shared editor host if a key or an encoder is; a
// display gets its own frame through the visibility set at the end. Callers may repeat the call
// for an unchanged selection to refresh the page.
void TConsoleNetFrm::DoSelect(std::uint16_t kind)
{
    ShowOptionsText({});
    if (FDisabled) {
        FPanelOptions->SetUnit(nullptr);
        return;
    }
    FSelectedKind = kind;
    Qvd_ns::IIOUnit* unit = GetSelectedUnit();
    TQXMEditControllerBase* chosen = nullptr;
    // A module mounted in the shown console's slot belongs to it even where its own mount
    // resources reach no console: the console unit lists it.
    bool ofConsole = false;
    if (unit && FConsole) {
        Bo_ns::TObjectsList consoles(u"CNF_UnitConsoles", nullptr);
        (void)Qvlogic_ns::ListConsolesOfUnit(*unit, consoles);
        Bo_ns::IBlockObject* shown = FConsole->AsQVObject()->AsBO();
        // The first test compares the shown console with the consoles that the module's mount
        // resources reach. The second accepts a module that the console unit lists itself, which
        // covers the case described above.
        ofConsole = (shown && consoles.ContainsId(static_cast<std::int32_t>(shown->GetID())))
                    || FConsoleUnit->FindListedUnit(*unit) >= 0;
    }
    if (ofConsole) {
        // The kinds are joined bit by bit. Three selected keys leave one bit set and can be edited
        // together; a key and an encoder leave two bits, and the text asking for another selection
        // appears instead. A single selected entry passes without the bit test.
        std::uint32_t kinds = 0;
        for (const Bo_ns::TListObject& entry : *FConsoleUnit->GetSelectedList())
            if (auto* ident = dynamic_cast<TBUnitItemIdent*>(entry.GetEditObject()))
                kinds |= ident->GetKind();
        if (FConsoleUnit->GetSelectedCount() == 1 || Qxmutil_ns::IsSingleBit(kinds)) {
            switch (kind) {
            case TBUnitItemIdent::KindUnit:
                FPanelOptions->SetUnit(unit);
                break;
            case TBUnitItemIdent::KindKey:
                chosen = FKeys.get();
                break;
            case TBUnitItemIdent::KindEncoder:
                chosen = FEncoders.get();
                break;
            default:
                break;
            }
        } else {
            ShowOptionsText(QString::fromLatin1(ManyKindsText));
            // With kind 0 neither the display nor the unit condition below holds, and the text now
            // showing keeps the options frame from appearing as the empty default.
            FSelectedKind = 0;
        }
    } else {
        FPanelOptions->SetUnit(nullptr);
    }
    (void)FEditors->SetController(chosen);
    // Selecting a key or an encoder while the parts page is open moves to the properties page,
    // because the editor host lies on PanelOptions and would be hidden otherwise.
    if (chosen)
        ShowOptionsTab(TabProperties);
    (void)FEditors->SetActive(chosen != nullptr);
    if (QWidget* host = FEditors->GetHostControl())
        host->setVisible(chosen != nullptr);
    FDisplay->setVisible(FSelectedKind == TBUnitItemIdent::KindDisplay);
    // The options frame also serves as the empty page: it shows if nothing is selected and no text
    // is displayed. isHidden reads the label's own state, so the answer is right even while the
    // frame around it is not on screen.
    FPanelOptions->setVisible(FSelectedKind == TBUnitItemIdent::KindUnit
                              || (FSelectedKind == 0 && !unit && PanelOptionsText->isHidden()));
    ActionListUpdate();
}

// Does two jobs in one pass: it refills FBlinkList with the selected module and its related units,
// and it returns the unit that provides the assignment. A null result does not mean an empty list,
// since related units may have been found without a provider among them.
Qvd_ns::IIOUnit* TConsoleNetFrm::CollectAssignment()
{
    // Cleared before the early return, so no entries of an earlier module remain if there is
    // nothing to collect now.
    FBlinkList.clear();
    Qvd_ns::IIOUnit* unit = GetSelectedUnit();
    if (!unit || !FDevice)
        return nullptr;
    Bo_ns::TObjectsList related(u"CNF_AssignUnits", nullptr);
    (void)FDevice->ListResourceUnits(*unit, AssignRequired, related);
    const auto device = DeviceNumber();
    // A module mounted on the console is drawn as the console's slot: the slot blinks too.
    Qvd_ns::TUnitPortConnections mounted;
    Qvd_ns::IIOUnit* consoleUnit = FConsole ? FConsole->GetIOUnit() : nullptr;
    if (consoleUnit)
        (void)FDevice->ListUnitPortConnections(*consoleUnit, Qvd_ns::IBaseDevice::ConnectedPorts,
                                               u"", Qvd_ns::TIOUnit::MountResource, mounted);
    // Adds the unit and, for item 0, the console port it is mounted on. If the console is unit 5
    // and its port 3 connects to unit 12, blink(12, 0) adds item 0 of unit 12 and item 3 of unit
    // 5. Without a console unit the mounted list is empty, so consoleUnit is not touched then.
    const auto blink = [&](std::uint16_t number, std::int16_t item) {
        FBlinkList.emplace_back(device, number, item);
        for (const auto& [port, far] : mounted)
            if (far.Unit == number && item == 0)
                FBlinkList.emplace_back(
                    device, static_cast<std::uint16_t>(consoleUnit->AsQVO()->AsBO()->GetID()),
                    static_cast<std::int16_t>(port));
    };
    blink(static_cast<std::uint16_t>(unit->AsQVO()->AsBO()->GetID()), 0);
    Qvd_ns::IIOUnit* controller = nullptr;
    for (const Bo_ns::TListObject& entry : related) {
        auto* other = dynamic_cast<Qvd_ns::IIOUnit*>(entry.GetObject<Bo_ns::IBlockObject>());
        if (!other)
            continue;
        blink(static_cast<std::uint16_t>(entry.GetID()),
              static_cast<std::int16_t>(entry.GetData()));
        // The first related unit with a nonzero value wins. The loop still runs to the end,
        // because the remaining units have to get into the blink list.
        if (!controller && UnitConst(*other, AssignProvided) != 0)
            controller = other;
    }
    return controller;
}

std::uint32_t TConsoleNetFrm::DeviceIdentity() const
{
    Qvd_ns::IQVProject* project =
        FDevice && FDevice->AsQVO() ? FDevice->AsQVO()->GetProject() : nullptr;
    // Gives 0 if there is no device or no project. The value goes into outgoing commands, and
    // IsAssignmentDone compares it with the identity in a reply.
    return project ? project->GetProjectIDBigEndian() : 0;
}

std::uint8_t TConsoleNetFrm::DeviceNumber() const
{
    return FDevice ? static_cast<std::uint8_t>(FDevice->AsQVO()->AsBO()->GetID()) : 0;
}

namespace {

// Null when there is no program object or it has no client. The callers test for that and then
// send nothing.
Qxmcc_ns::IQXMCommunicationClient* Client()
{
    Qvd_ns::IQxmQV5App* app = Qvd_ns::GetQV5App();
    return app ? app->GetCommunicationClient() : nullptr;
}

}  // namespace

void TConsoleNetFrm::AssignHWModuleExecute()
{
    // With the controller off there is no page open for a module, so no assignment is started.
    if (FConsoleUnit->GetControllerMode() == TQXMControllerMode::cmOff)
        return;
    Qvd_ns::IIOUnit* controller = CollectAssignment();
    if (!controller) {
        (void)ShowMessage(Qvlogic_ns::QV5_MSG_NO_MODULE_CONTROLLER, u"O");
        return;
    }
    // The blinking shows the user which modules are meant. It starts before the command goes out
    // and even without a client, and it lasts until OnDeviceMessage sees the confirmation or the
    // assignment is cancelled.
    FPainter->SetBlinkIdents(FBlinkList);
    if (Qxmcc_ns::IQXMCommunicationClient* client = Client())
        (void)client->SendBroadcastCmd08(
            DeviceIdentity(), DeviceNumber(),
            static_cast<std::uint16_t>(controller->AsQVO()->AsBO()->GetID()));
}

void TConsoleNetFrm::CancelAssignHWModuleExecute()
{
    // Sends the same command as the assignment but with unit number 0 in place of the
    // controller's. The blinking stops in either case, even if no controller was found or no
    // client is there.
    if (CollectAssignment())
        if (Qxmcc_ns::IQXMCommunicationClient* client = Client())
            (void)client->SendBroadcastCmd08(DeviceIdentity(), DeviceNumber(), 0);
    FPainter->ResetBlink();
}

void TConsoleNetFrm::CalibrateActnExecute()
{
    // Only the returned controller matters here. CollectAssignment refills FBlinkList as a side
    // effect, but the list is not passed to the painter, so nothing starts to blink.
    if (Qvd_ns::IIOUnit* controller = CollectAssignment())
        if (Qxmcc_ns::IQXMCommunicationClient* client = Client())
            (void)client->SendBroadcastCmd07(
                DeviceIdentity(), DeviceNumber(),
                static_cast<std::uint16_t>(controller->AsQVO()->AsBO()->GetID()));
}

void TConsoleNetFrm::ActionListUpdate()
{
    Qvd_ns::IIOUnit* unit = GetSelectedUnit();
    SetFaderActn->setEnabled(unit != nullptr);
    PrintSingleMod->setEnabled(unit != nullptr);
    // The module's own definition is looked up first. The device is searched for units carrying
    // the resource only if that gives nothing.
    bool assignable = unit && UnitConst(*unit, AssignRequired) != 0;
    if (unit && !assignable && FDevice) {
        // A module whose ports need a controller carries the resource at those ports.
        Bo_ns::TObjectsList related(u"CNF_AssignUnits", nullptr);
        assignable = FDevice->ListResourceUnits(*unit, AssignRequired, related) != 0;
    }
    AssignHWModule->setEnabled(assignable);
    // Cancelling and calibrating depend on the same requirement as assigning, so both copy its
    // state and the three cannot drift apart.
    CancelAssignHWModule->setEnabled(AssignHWModule->isEnabled());
    CalibrateActn->setEnabled(AssignHWModule->isEnabled());
    // Key labels need a module that carries at least one key; one without keys leaves the action
    // disabled.
    PrintKeyLabels->setEnabled(unit && unit->AsKeyCarrier()
                               && unit->AsKeyCarrier()->GetKeyCount() > 0);
}

void TConsoleNetFrm::FaderPopupPopup(bool onPainter)
{
    ActionListUpdate();
    // actions() returns a copy of the list, so entries can be removed while the loop runs over it.
    // Items of the last opening are deleted, separators included, but SetControlActn belongs to
    // the frame and is only taken out, to be added again below.
    for (QAction* item : ModuleMode->actions()) {
        ModuleMode->removeAction(item);
        if (item != SetControlActn)
            delete item;
    }
    Qvd_ns::IIOUnit* unit = GetSelectedUnit();
    if (unit) {
        const std::uint8_t fader = FaderOf(*unit);
        // A module with a fader of its own offers no choice: the submenu holds one checked,
        // disabled entry. Its object name carries the number as two hexadecimal digits, so fader
        // 10 gives Fader_No0A.
        if (UnitConst(*unit, HasFader) != 0) {
            auto* item = new QAction(QStringLiteral("(Auto)"), ModuleMode);
            item->setObjectName(PlatformQt::ToQString(Platform::Format(u"Fader_No%02X", fader)));
            item->setCheckable(true);
            item->setChecked(true);
            item->setEnabled(false);
            item->setData(fader);
            ModuleMode->addAction(item);
        } else {
            SetControlActn->setObjectName(QStringLiteral("ControlMode"));
            SetControlActn->setCheckable(true);
            SetControlActn->setChecked(fader == ControlModeFader);
            const bool assignable = unit->AsIOUnitObject() != nullptr;
            SetControlActn->setEnabled(assignable);
            ModuleMode->addAction(SetControlActn);
            // The faders of the shown console are offered unless the part defines this constant as
            // 1. A part that does not define it yields 0 and gets the entries.
            if (UnitConst(*unit, DenyAsFader) != 1) {
                QAction* separator = ModuleMode->addSeparator();
                separator->setObjectName(QStringLiteral("ControlModeSeparator"));
                Bo_ns::TObjectsList faders(u"CNF_Faders", nullptr);
                if (FConsole)
                    (void)FConsole->ListFaders(faders);
                for (const Bo_ns::TListObject& entry : faders) {
                    const auto number = static_cast<std::uint8_t>(entry.GetID());
                    auto* item = new QAction(PlatformQt::ToQString(entry.GetCaption()), ModuleMode);
                    item->setObjectName(
                        PlatformQt::ToQString(Platform::Format(u"Fader_No%02X", number)));
                    item->setCheckable(true);
                    item->setChecked(fader == number);
                    item->setEnabled(assignable);
                    // The low byte of the list entry's ID is both the number compared with the
                    // current fader and the value OnSetFaderClick writes later.
                    item->setData(number);
                    connect(item, &QAction::triggered, this,
                            [this, item] { OnSetFaderClick(item); });
                    ModuleMode->addAction(item);
                }
            }
        }
    }
    // Without a unit the submenu was emptied above and stays empty, so its entry is disabled and
    // cannot open an empty list.
    ModuleMode->menuAction()->setEnabled(unit && !ModuleMode->actions().isEmpty());
    // The entries for whole consoles show when the menu was opened on the console tabs and are
    // hidden when it was opened on the painter, where it concerns modules.
    AddConsole1->setVisible(!onPainter);
    Rename1->setVisible(!onPainter);
    RemoveConsole1->setVisible(!onPainter);
}

void TConsoleNetFrm::OnSetFaderClick(QAction* sender)
{
    if (!sender || !GetSelectedUnit())
        return;
    // The value is cut to one byte, the type of the property; data of 0x105, for instance, would
    // become 5.
    const auto value = static_cast<std::uint8_t>(sender->data().toUInt() & 0xFF);
    (void)Qxm_ctrls::ECChangeProperty<std::uint8_t>(FConsoleUnit.get(), value, PFader);
    // Runs the selection again as a unit, so that the options frame is handed the module after its
    // fader changed.
    DoSelect(TBUnitItemIdent::KindUnit);
}

void TConsoleNetFrm::ShowModLargActnExecute()
{
    // Qt toggles a checkable action before it emits triggered, so isChecked already tells the new
    // state: checked shows the layout at zoom 1 from the origin, unchecked fits it again.
    if (ShowModLargActn->isChecked()) {
        FPainter->SetZoom(1.0f);
        FPainter->SetViewPosition({0, 0});
    } else {
        (void)FPainter->FitAndCenterView();
    }
}

void TConsoleNetFrm::ActPanningOnOffExecute()
{
    FPainter->SetPanOn(ActPanningOnOff->isChecked());
}

void TConsoleNetFrm::ActZoomInExecute()
{
    FPainter->SetDeltaZoom(ZoomStep);
}

void TConsoleNetFrm::ActZoomOutExecute()
{
    FPainter->SetDeltaZoom(-ZoomStep);
}

void TConsoleNetFrm::PainterDblClick()
{
    Qvd_ns::TUPDataNodesPtrQueu nodes;
    (void)FPainter->GetSelectedDataNodes(&nodes);
    Qvd_ns::IIOUnit* unit = GetSelectedUnit();
    if (!unit) {
        (void)FPainter->FitAndCenterView();
        FZoomState = 0;
        return;
    }
    const std::int64_t group = unit->AsQVO()->AsBO()->GetID();
    // Double-clicking alternates per module. The first one on module 7 zooms in, and a second on 7
    // fits the whole view. If module 9 is hit while 7 is zoomed, the group differs and the view
    // moves on to 9 without fitting in between.
    if (FZoomState != 1 || group != FZoomedGroup) {
        Qvd_ns::TUPDataNodesQueu queue;
        // The selection comes as pointers, while ZoomToCmds takes the nodes themselves, so they
        // are copied; null entries are dropped.
        for (Qvd_ns::TQxmUPDataNode* node : nodes)
            if (node)
                queue.push_back(*node);
        (void)FPainter->ZoomToCmds(queue);
        FZoomState = 1;
    } else {
        (void)FPainter->FitAndCenterView();
        FZoomState = 0;
    }
    // Remembered after fitting as well. That does no harm, because a state of 0 makes the next
    // double-click zoom in whatever group is stored.
    FZoomedGroup = group;
}

// Both print actions come here and differ in the definition type alone. The dialog gets one copy,
// the selected module and a single definition, and runs modally, so everything it refers to lives
// until exec returns.
void TConsoleNetFrm::RunPrintout(std::int32_t kind)
{
    TPrintoutSingleDlg dialog(this);
    dialog.SetNumCopies(1);
    dialog.Unit = GetSelectedUnit();
    TPrintoutDef entry;
    entry.Name = u"Module";
    entry.Type = kind;
    dialog.Definitions.push_back(entry);
    (void)dialog.exec();
}

void TConsoleNetFrm::PrintSingleModExecute()
{
    RunPrintout(PrintModuleLayoutType);
}

void TConsoleNetFrm::PrintKeyLabelsExecute()
{
    RunPrintout(PrintModuleKeyLabelsType);
}

void TConsoleNetFrm::ToolButton8Click()
{
    ExportConsolePage(false);
}

void TConsoleNetFrm::ToolButton9Click()
{
    ExportConsolePage(true);
}

void TConsoleNetFrm::ExportConsolePage(bool includeTFTElements)
{
    // The export takes the console unit's context and not the selected module, so it does not
    // depend on what is selected. If the context is no unit or has no project, nothing is written
    // and no message appears.
    Bo_ns::IBlockObject* object = FConsoleUnit ? FConsoleUnit->GetContext() : nullptr;
    auto* unit = object ? dynamic_cast<Qvd_ns::IIOUnit*>(object) : nullptr;
    Qvd_ns::IQVProject* project = unit && unit->AsQVO() ? unit->AsQVO()->GetProject() : nullptr;
    if (!project)
        return;
    Platform::UString path;
    {
        // The device look-up may start the server and wait for it.
        const Qxmutil_ns::TWaitCursor wait(false);
        // The visitor gathers the drawing as XML while PersistHWView walks the console's current
        // view. The text is fetched afterwards and placed between the project and device
        // information and the trailer. The wait cursor ends with this block, before the message
        // below is shown.
        Qxm_hw_view::TQxmHWViewVisiter writer(includeTFTElements);
        Qvd_ns::PersistHWView(object, static_cast<std::uint32_t>(FConsoleUnit->GetUnitViewNumber()),
                              &writer);
        const Platform::UString xml =
            Platform::UString(ConsoleExportXMLHeader) + BuildProjectInfoXML(*project)
            + BuildDeviceOnlineInfoXML(*project) + writer.GetXML() + ConsoleExportXMLTrailer;
        path = ExportConsoleHTML(GetConsoleHTMLExportDir(), xml);
    }
    const char16_t* done = includeTFTElements
                               ? u"Export HTML-Console (incl. TFT Elements) done.\n\nPath: %s"
                               : u"Export HTML-Console done.\n\nPath: %s";
    if (Qxminfo_ns::InfoFormatter)
        (void)Qxminfo_ns::InfoFormatter->ShowMessageText(ExportDoneMessage,
                                                         Platform::Format(done, path), u"O");
}

void TConsoleNetFrm::LblOptionDialogClick()
{
    // Gives the text "1, 3", whose address is sent to the main form. SendMessage returns only
    // after the message has been handled, so the local string lives long enough; a posted message
    // would arrive after it was gone.
    const Platform::UString text = Platform::Format(u"%d, %d", 1, 3);
    Qvd_ns::IQxmQV5App* app = Qvd_ns::GetQV5App();
    Qvd_ns::IQVMainForm* form = app ? app->GetMainForm() : nullptr;
    if (form && form->GetMessageHandle() != 0)
        (void)Platform::SendMessage(form->GetMessageHandle(), Qvd_ns::QXM_WM_QVMAIN_MSG_LINK,
                                    reinterpret_cast<Platform::WPARAM>(text.c_str()), 0);
}

bool TConsoleNetFrm::eventFilter(QObject* watched, QEvent* event)
{
    // Nothing is consumed here: the events of the painter's viewport get whatever treatment the
    // base class gives them.
    return TBaseFrame::eventFilter(watched, event);
}

// Joins the class name with the function that creates the frame. The constructor passes this same
// object to TBaseFrame, so both sides refer to one description.
const Qvd_ns::TQVFrameClass FrameClass_TConsoleNetFrm{u"TConsoleNetFrm",
                                                      &CreateFrameOf<TConsoleNetFrm>};

}  // namespace Quorvel_ns
