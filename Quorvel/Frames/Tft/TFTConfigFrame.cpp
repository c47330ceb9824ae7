/*
 * Edits the TFT views of a scheme: a view list on the left, the drawing surface in the middle and
 * a tabbed work panel on the right. The controllers form a chain, in which the selected view feeds
 * the elements on the surface, and these feed the keys, the flexible key positions and the
 * property editors. The constructor builds the widgets first, since the controllers need their
 * handles, then binds actions and hooks callbacks; the destructor undoes this in reverse. While
 * the frame is active, a timer keeps repainting the surface.
 */
#include "TFTConfigFrame.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/Controls/Grid/QXMScrollBox.h>
#include <Components/QXMObjectEditor/Core/Actions/ActionParams.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionStates.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Components/QXMObjectEditor/Core/Controller/EditController.h>
#include <Components/QXMObjectEditor/Qt/Container/EditorContainer.h>
#include <Components/QXMObjectEditor/Qt/Editors/GCStrings.h>
#include <Components/QXMObjectEditor/Qt/Editors/GUIListFunctions.h>
#include <Components/QXMQVControls/QXMTFTGui/TFTConfigCtrl.h>
#include <PlatformQt/EnableControlTree.h>
#include <PlatformQt/QtControlHandle.h>
#include <PlatformQt/QtText.h>
#include <PlatformQt/WrapLayout.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Keys/Key.h>
#include <QXMQVData/Keys/KeyCarrier.h>
#include <QXMQVData/Manager/QV5AppIntf.h>
#include <QXMQVData/Objects/QVObject.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVData/ProjectData/GlobalData.h>
#include <QXMQVData/Tft/TFTControl.h>
#include <QXMQVData/Tft/TFTScheme.h>
#include <QXMQVData/Tft/TFTView.h>
#include <QXMQVLogic/Factory/ControllerIds.h>
#include <QXMQVLogic/Factory/QVCtrlFactory.h>
#include <QXMQVLogic/Keys/CtrlKeys.h>
#include <QXMQVLogic/Tft/CtrlTFTViewElems.h>
#include <QXMQVLogic/Views/CtrlItemIDProvider.h>
#include <QXMUtil/App/QXMApp.h>
#include <Quorvel/Frames/Tft/FlexKeyPosFrm.h>
#include <Quorvel/FunctionFrames/FunctionFrameKit.h>
#include <Quorvel/Util/QVUtil.h>

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QSplitter>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace Quorvel_ns {

namespace {

using Qxm_ctrls::TQXMControllerMode;
using Qxm_ctrls::TQXMEditControllerBase;

// The views controller's actions.
constexpr Qxm_ctrls::TQXMEditControllerAction ecaAddFader = 100;
constexpr Qxm_ctrls::TQXMEditControllerAction ecaAddMasterFull = 103;
// The first of a run of consecutive ids, one per pool: pool 1 is 106 and pool 15 is 106 + 14 =
// 120. The run must stay clear of the ids that follow, from 122 on.
constexpr Qxm_ctrls::TQXMEditControllerAction ecaSetToPool1 = 106;
constexpr Qxm_ctrls::TQXMEditControllerAction ecaTFTScaleUp = 122;
constexpr Qxm_ctrls::TQXMEditControllerAction ecaTFTScaleDown = 123;
// The elements controller's.
constexpr Qxm_ctrls::TQXMEditControllerAction ecaZoomIn = 100;
// Ids count per controller: 100 zooms in on the elements controller but adds a fader view on the
// views controller. An id must therefore go to the controller it is listed under.
constexpr Qxm_ctrls::TQXMEditControllerAction ecaZoomOut = 101;
constexpr Qxm_ctrls::TQXMEditControllerAction ecaZoomOrg = 102;

// Used both to create the pool menu items and to bind them by index, so the two loops stay in
// step.
constexpr int PoolCount = 15;
/// A device that does not say allows every 8-bit group.
constexpr std::uint32_t DefaultMaxViewGroups = 255;
constexpr std::uint32_t KeysUpdateReason = 0x10;
constexpr std::uint32_t EditorKeyUpdateReason = 0x400;
constexpr int MaxViewLabel = 16;

// The surface's colours (0x00BBGGRR).
constexpr Platform::Ui::TColor ColorAllow = 0xF0CAA6;
constexpr Platform::Ui::TColor ColorBackground = 0x808080;
// The lowest byte is red: 0x7989F4 means red 0xF4, green 0x89 and blue 0x79, a light red.
constexpr Platform::Ui::TColor ColorDeny = 0x7989F4;
constexpr Platform::Ui::TColor ColorGrid = 0xA45200;
constexpr Platform::Ui::TColor ColorTrack = 0xFFFFFF;

QWidget* NamedPanel(QWidget* parent, const char* name)
{
    auto* panel = new QWidget(parent);
    panel->setObjectName(QString::fromLatin1(name));
    return panel;
}

// The bar must already have a layout, because the button adds itself to it; the same holds for
// AddSeparator.
QToolButton* ToolButton(QWidget* bar, const char* name, const char* caption)
{
    auto* button = new QToolButton(bar);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(QString::fromLatin1(caption));
    button->setToolTip(QString::fromLatin1(caption));
    button->setAutoRaise(true);
    bar->layout()->addWidget(button);
    return button;
}

void AddSeparator(QWidget* bar)
{
    auto* line = new QFrame(bar);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setFixedSize(8, 22);
    bar->layout()->addWidget(line);
}

QComboBox* DropDownList(QWidget* parent, const char* name)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    combo->setEditable(false);
    return combo;
}

// Null at any step gives null, so callers can pass a missing view and test only the result.
Bo_ns::IQXMPropertyManager* PropertiesOf(Qvd_ns::ITFTView* view)
{
    Qvd_ns::IQVObject* object = view ? view->AsQVO() : nullptr;
    return object ? object->AsPropertyManager() : nullptr;
}

/// The project-wide data that keeps the preview palette of the view's project.
Bo_ns::IQXMPropertyManager* PreviewSettingsOf(Qvd_ns::ITFTView* view)
{
    // Walks from the view to its project, on to the global data and its properties. Each step may
    // be missing, for instance for a view outside a project, and the result is then null.
    Qvd_ns::IQVObject* object = view ? view->AsQVO() : nullptr;
    Qvd_ns::IQVProject* project = object ? object->GetProject() : nullptr;
    Qvd_ns::IGlobalData* global = project ? project->GetGlobalData() : nullptr;
    Qvd_ns::IQVObject* owner = global ? global->AsQVO() : nullptr;
    return owner ? owner->AsPropertyManager() : nullptr;
}

/// The block object of the TFT control that stands for the object: the control itself, or the
/// control a key is placed on; null for anything else.
Bo_ns::IBlockObject* FocusedControlOf(Bo_ns::IBlockObject* object)
{
    auto* control = dynamic_cast<Qvd_ns::ITFTControl*>(object);
    // A key is no control itself, so its carrier is tried. A key placed on something other than a
    // TFT control fails the second cast and also ends as null.
    if (!control)
        if (auto* key = dynamic_cast<Qvd_ns::IKey*>(object))
            control = dynamic_cast<Qvd_ns::ITFTControl*>(key->GetKeyCarrier());
    return control && control->AsQVO() ? control->AsQVO()->AsBO() : nullptr;
}

}  // namespace

TTFTConfigFrm::TTFTConfigFrm(QWidget* owner)
    : TBaseFrame(owner, FrameClass_TTFTConfigFrm)
{
    setObjectName(QStringLiteral("TFTConfigFrm"));
    CreateForm();
    // The timer is only prepared here; InitFrame starts it and ExitFrame stops it.
    RepaintTimer.SetInterval(RepaintInterval);
    RepaintTimer.SetEnabled(false);
    RepaintTimer.OnTimer = [this] { RepaintTimerTimer(); };

    // The objects, in the order their links need.
    FViewListInit =
        std::make_unique<Bo_ns::TQXMEditCtrlBaseInit>(PlatformQt::ToControlHandle(ViewList));
    // The surface starts without a parent; setWidget further down puts it into the scroll box. Its
    // handle is needed before that, for the elements controller.
    FSurface = new Qxmtftgui::TTFTConfigCtrl(nullptr, true);
    FSurface->setObjectName(QStringLiteral("TFTConfigCtrl"));
    FSurfaceInit =
        std::make_unique<Bo_ns::TQXMEditCtrlBaseInit>(PlatformQt::ToControlHandle(FSurface));
    Qvlogic_ns::TQVCtrlFactory factory;
    // This controller is held by a plain pointer and goes back through a factory in the
    // destructor. The cast can yield null, which is why the uses of FViews are guarded throughout
    // the class.
    FViews = dynamic_cast<TQXMEditControllerBase*>(factory.CreateController(
        &GetContainer(), Qvlogic_ns::ECID_EditControllerTFTViews, FViewListInit.get()));
    FElements = std::make_unique<Qvlogic_ns::TEditControllerTFTViewElems>(&GetContainer(),
                                                                          FSurfaceInit.get());
    // Unlike the other controllers here, this one gets no init data and so no control; it works
    // behind the elements controller.
    FKeys = std::make_unique<Qvlogic_ns::TEditControllerKeys>(&GetContainer(), nullptr);
    FElementTypesInit = std::make_unique<Qvlogic_ns::TQXMEditCtrlInitItemIDProvider>(
        PlatformQt::ToControlHandle(ElementList), u"QV5_TFT_CONTROLTYPE",
        std::vector<Platform::UString>{u"Name", u"Description"});
    FElementTypes =
        std::make_unique<Qvlogic_ns::TCtrlItemIDProvider>(&GetContainer(), FElementTypesInit.get());
    // The editors take the elements controller, so they must be created after it and destroyed
    // before it.
    FEditors = std::make_unique<Qxm_ctrls::TQXMEditorContainer>(
        Qvlogic_ns::ECID_EditControllerPropMan, PanelEditCtrl, FElements.get(),
        AppEditorProvider());
    // One drag object serves every drag out of the element list. HookControllers lends it out, and
    // this frame keeps the ownership.
    FElementTypeDrag = std::make_unique<Qxmtftgui::TQXMTFTCtrlDragObject>(
        PlatformQt::ToControlHandle(ElementList));

    BindControls();

    // All three objects report to eventFilter, which brings back the scroll position after a
    // resize or when a hidden bar shows again.
    ScrollBoxTFT->installEventFilter(this);
    ScrollBoxTFT->horizontalScrollBar()->installEventFilter(this);
    ScrollBoxTFT->verticalScrollBar()->installEventFilter(this);
    // Only positions above 0 are kept: a bar clamped or switched off must not lose them.
    connect(ScrollBoxTFT->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            [this](int value) {
                // Example: the user has scrolled to 300 and a resize clamps the bar to 120.
                // FResizing is set by then, so 120 is not stored and 300 can come back later.
                if (value > 0 && !FResizing)
                    FScrollX = value;
            });
    connect(ScrollBoxTFT->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (value > 0 && !FResizing)
            FScrollY = value;
    });
    ViewList->setFont(font());
    ScrollBoxTFT->setWidget(FSurface);
    FSurface->SetColorAllow(ColorAllow);
    FSurface->SetColorBG(ColorBackground);
    FSurface->SetColorDeny(ColorDeny);
    FSurface->SetColorGrid(ColorGrid);
    FSurface->SetColorSelect(ColorAllow);
    FSurface->SetColorDrop(ColorAllow);
    FSurface->SetColorTrack(ColorTrack);
    // The editor container may have no host widget; the panel then stays empty and without a
    // layout.
    if (QWidget* editors = FEditors->GetHostControl()) {
        auto* host = new QVBoxLayout(PanelEditCtrl);
        host->setContentsMargins(0, 0, 0, 0);
        host->addWidget(editors, 1);
    }
    FEditors->SetOnAfterUpdate([this](Qxm_ctrls::TQXMEditorContainer& container) {
        // On the View Options tab the drag panel depends on whether a view is selected, which
        // SelectViews decides, so an editor update must not touch it.
        if (ActionTabBar->currentIndex() == TabViewOptions)
            return;
        DragPanel->setEnabled(container.IsActive());
        PanelEditCtrl->setEnabled(ControlWorkPanel->isEnabled());
    });
    // The hooks come last, because their callbacks reach into nearly every widget and controller
    // created above.
    HookControllers();
    HookElementList();
    // Nothing is selected yet, so the panel starts disabled; SelectViews enables it with the first
    // view.
    PlatformQt::EnableControlTree(DragPanel, false);
}

TTFTConfigFrm::~TTFTConfigFrm()
{
    // The timer goes first: its tick uses the surface, and the event loop runs once more while the
    // surface is destroyed.
    RepaintTimer.SetEnabled(false);
    RepaintTimer.OnTimer = nullptr;
    // Stopping the render thread runs the event loop, so the surface goes while every widget
    // of the frame still stands; its controller's view goes with it.
    FSurface->SetTFTView(nullptr);
    // takeWidget hands the ownership back to the caller, so the surface has to be deleted here.
    // Clearing the pointer afterwards marks it as gone.
    delete ScrollBoxTFT->takeWidget();
    FSurface = nullptr;
    // A drag that ran leaves the object tied to the controllers, which it tells as it goes.
    FElementTypes->SetOnDragObject(nullptr);
    FElementTypeDrag.reset();
    // The callbacks below capture this frame. They are cleared before the controllers go, so that
    // nothing a controller reports during its own destruction runs into a half-destroyed frame.
    FEditors->SetOnAfterUpdate(nullptr);
    ElementList->OnDragOver = nullptr;
    ElementList->OnDragDrop = nullptr;
    FFlexKeys->OnSelectionChange = nullptr;
    FFlexKeys->Follow(nullptr);
    FElements->SetOnMultiSelect(nullptr);
    FElements->SetOnFocusObject(nullptr);
    FElements->SetOnResolveContext(nullptr);
    FKeys->SetOnNotifyActionState(nullptr);
    if (FViews) {
        FViews->SetOnMultiSelect(nullptr);
        FViews->SetOnResolveContext(nullptr);
        // An empty handle takes back the registration of ViewLabel made in HookControllers.
        FViews->RegisterLabelEditControl({});
    }
    // The controllers in the reverse order of their links.
    FEditors.reset();
    // Each controller is cut from the one it follows before it is destroyed, and the followed one
    // goes later, so no link points to a destroyed controller.
    FElementTypes->SetECSelect(nullptr);
    FElementTypes.reset();
    FKeys->SetECSelect(nullptr);
    FKeys.reset();
    FElements->SetECSelect(nullptr);
    FElements.reset();
    if (FViews) {
        // A fresh factory will do, as the one in the constructor was a local object too.
        Qvlogic_ns::TQVCtrlFactory factory;
        (void)factory.DestroyController(&GetContainer(), FViews);
        FViews = nullptr;
    }
}

// Builds the widget tree from the outside in, with each panel created before the layout that fills
// it. No controller of this class exists yet; only the flexible key panel brings its own and
// therefore gets the frame's container.
void TTFTConfigFrm::CreateForm()
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    Panel2 = NamedPanel(this, "Panel2");
    outer->addWidget(Panel2);
    auto* panel2 = new QVBoxLayout(Panel2);
    panel2->setContentsMargins(0, 0, 0, 0);
    TabControl1 = NamedPanel(Panel2, "TabControl1");
    panel2->addWidget(TabControl1);
    auto* tabs = new QVBoxLayout(TabControl1);
    tabs->setContentsMargins(2, 2, 2, 2);
    TFTConfigPanel = NamedPanel(TabControl1, "TFTConfigPanel");
    tabs->addWidget(TFTConfigPanel);
    auto* config = new QVBoxLayout(TFTConfigPanel);
    config->setContentsMargins(0, 0, 0, 0);
    Splitter2 = new QSplitter(Qt::Horizontal, TFTConfigPanel);
    Splitter2->setObjectName(QStringLiteral("Splitter2"));
    config->addWidget(Splitter2);

    // The views on the left.
    ViewsPanel = NamedPanel(Splitter2, "ViewsPanel");
    auto* views = new QVBoxLayout(ViewsPanel);
    views->setContentsMargins(0, 0, 0, 0);
    GroupTFT = CreateGroup(ViewsPanel, "GroupTFT", "Available Views");
    views->addWidget(GroupTFT);
    auto* group = new QVBoxLayout(GroupTFT);
    ViewList = CreateElementList(GroupTFT, "ViewList", {});
    ViewList->AddColumn(u"#", 40);
    ViewList->AddColumn(u"View", 105);
    ViewList->AddColumn(u"Group", 45);
    group->addWidget(ViewList, 1);
    Panel3 = NamedPanel(GroupTFT, "Panel3");
    auto* buttons = new QHBoxLayout(Panel3);
    buttons->setContentsMargins(0, 0, 0, 0);
    AddBtn = CreateActionButton(Panel3, "AddBtn", "Add");
    RemoveBtn = CreateActionButton(Panel3, "RemoveBtn", "Remove");
    buttons->addWidget(AddBtn);
    buttons->addWidget(RemoveBtn);
    buttons->addStretch(1);
    group->addWidget(Panel3);
    connect(AddBtn, &QPushButton::clicked, this, [this] { AddBtnClick(); });

    // The surface in the middle, the work panel on the right.
    ConfigPanel = NamedPanel(Splitter2, "ConfigPanel");
    auto* configColumn = new QVBoxLayout(ConfigPanel);
    configColumn->setContentsMargins(0, 0, 0, 0);
    Splitter1 = new QSplitter(Qt::Horizontal, ConfigPanel);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    configColumn->addWidget(Splitter1);
    CreatePresentation();
    ControlWorkPanel = NamedPanel(Splitter1, "ControlWorkPanel");
    auto* work = new QVBoxLayout(ControlWorkPanel);
    work->setContentsMargins(0, 0, 0, 0);
    ActionTab = NamedPanel(ControlWorkPanel, "ActionTab");
    work->addWidget(ActionTab);
    auto* actionColumn = new QVBoxLayout(ActionTab);
    actionColumn->setContentsMargins(0, 0, 0, 0);
    actionColumn->setSpacing(0);
    ActionTabBar = new QTabBar(ActionTab);
    ActionTabBar->setObjectName(QStringLiteral("ActionTabBar"));
    // The order of the tabs is a contract: ActionTabChange compares the current index with
    // TabViewOptions, TabElementConfiguration and TabFlexibleKeys.
    ActionTabBar->addTab(QStringLiteral("View Options"));
    ActionTabBar->addTab(QStringLiteral("Element Configuration"));
    ActionTabBar->addTab(QStringLiteral("Flexible Keys"));
    ActionTabBar->setExpanding(false);
    actionColumn->addWidget(ActionTabBar);
    // Connected after the tabs are added, because adding the first tab already emits
    // currentChanged. ActionTabChange would then run before the panels it shows and hides exist.
    connect(ActionTabBar, &QTabBar::currentChanged, this, [this] { ActionTabChange(); });

    DragPanel = NamedPanel(ActionTab, "DragPanel");
    actionColumn->addWidget(DragPanel, 1);
    auto* drag = new QVBoxLayout(DragPanel);
    drag->setContentsMargins(2, 2, 2, 2);
    GroupBox1 =
        CreateGroup(DragPanel, "GroupBox1", "Available Elements (Select && Drag into View)");
    auto* elements = new QVBoxLayout(GroupBox1);
    ElementList = CreateElementList(GroupBox1, "ElementList", {});
    ElementList->AddColumn(u"Element", 100);
    ElementList->AddColumn(u"Description", 100);
    elements->addWidget(ElementList, 1);
    drag->addWidget(GroupBox1, 1);
    // Creates GroupBox2 as a child of DragPanel, so it can only run once that panel exists.
    CreateViewSettings();
    drag->addWidget(GroupBox2);

    PanelEditCtrl = NamedPanel(ActionTab, "PanelEditCtrl");
    actionColumn->addWidget(PanelEditCtrl, 1);
    // The three work panels share one column. The drag panel starts visible, in line with the
    // first tab, and ActionTabChange swaps them from then on.
    PanelEditCtrl->hide();
    FFlexKeys = new TFlexKeyPosFrm(ActionTab, &GetContainer());
    actionColumn->addWidget(FFlexKeys, 1);
    FFlexKeys->hide();
    // Extra width goes to the presentation group in the inner splitter and to the configuration
    // panel in the outer one, so the view list and the work panel keep theirs.
    Splitter1->setStretchFactor(0, 1);
    Splitter2->setStretchFactor(1, 1);
    Splitter2->setSizes({185, 600});
    CreateMenus();
}

void TTFTConfigFrm::CreateViewSettings()
{
    GroupBox2 = CreateGroup(DragPanel, "GroupBox2", "View Settings");
    auto* grid = new QGridLayout(GroupBox2);
    // Puts a caption into column 0 of a row; the field of that row goes into column 1, spanning
    // column 2 unless two buttons share the row.
    const auto label = [this](const char* text, int row) {
        auto* caption = new QLabel(QString::fromLatin1(text), GroupBox2);
        static_cast<QGridLayout*>(GroupBox2->layout())->addWidget(caption, row, 0);
    };
    label("View Name", 0);
    ViewLabel = new QLineEdit(GroupBox2);
    ViewLabel->setObjectName(QStringLiteral("ViewLabel"));
    ViewLabel->setMaxLength(MaxViewLabel);
    grid->addWidget(ViewLabel, 0, 1, 1, 2);
    label("View Group", 1);
    edtViewGroup = new QLineEdit(QStringLiteral("0"), GroupBox2);
    edtViewGroup->setObjectName(QStringLiteral("edtViewGroup"));
    udGroupID = new QSpinBox(GroupBox2);
    udGroupID->setObjectName(QStringLiteral("udGroupID"));
    udGroupID->setRange(0, static_cast<int>(DefaultMaxViewGroups));
    // So narrow that little more than the arrows fit; the number itself is shown by the edit
    // beside it.
    udGroupID->setFixedWidth(17);
    auto* group = new QHBoxLayout();
    group->setSpacing(0);
    group->addWidget(edtViewGroup);
    group->addWidget(udGroupID);
    grid->addLayout(group, 1, 1, 1, 2);
    // The up-down steps the edit within its range; the edit's text is what is stored.
    connect(udGroupID, qOverload<int>(&QSpinBox::valueChanged), this, [this](int value) {
        // Stepping from 4 to 5 writes "5" into the edit, whose change runs edtViewGroupChange.
        // That sets the up-down with its signals blocked, so the round trip ends there and the
        // property is written once.
        if (edtViewGroup->text() != QString::number(value))
            edtViewGroup->setText(QString::number(value));
    });
    connect(edtViewGroup, &QLineEdit::textChanged, this, [this] { edtViewGroupChange(); });
    label("Preferred display type", 2);
    cbDesignType = DropDownList(GroupBox2, "cbDesignType");
    grid->addWidget(cbDesignType, 2, 1, 1, 2);
    // The activated signal comes only from a choice by the user. Filling the box in SelectViews
    // therefore does not write the property back, and the same goes for the other two boxes.
    connect(cbDesignType, qOverload<int>(&QComboBox::activated), this,
            [this] { cbDesignTypeSelect(); });
    label("Change scaling", 3);
    btnScaleDown = CreateActionButton(GroupBox2, "btnScaleDown", "Scale Down");
    btnScaleUp = CreateActionButton(GroupBox2, "btnScaleUp", "Scale Up");
    grid->addWidget(btnScaleDown, 3, 1);
    grid->addWidget(btnScaleUp, 3, 2);
    label("Background Image", 4);
    cbBGImage = DropDownList(GroupBox2, "cbBGImage");
    grid->addWidget(cbBGImage, 4, 1, 1, 2);
    connect(cbBGImage, qOverload<int>(&QComboBox::activated), this, [this] { cbBGImageSelect(); });
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
}

void TTFTConfigFrm::CreatePresentation()
{
    GroupBox3 = CreateGroup(Splitter1, "GroupBox3", "View Presentation");
    auto* column = new QVBoxLayout(GroupBox3);
    column->setContentsMargins(2, 2, 2, 2);
    ScrollBoxTFT = new Qxmgrid::TQXMScrollBox(GroupBox3);
    ScrollBoxTFT->setObjectName(QStringLiteral("ScrollBoxTFT"));
    ScrollBoxTFT->setFrameShape(QFrame::NoFrame);
    // With tracking on, valueChanged also fires while a slider is being dragged, so the remembered
    // position follows the drag.
    ScrollBoxTFT->horizontalScrollBar()->setTracking(true);
    ScrollBoxTFT->verticalScrollBar()->setTracking(true);
    column->addWidget(ScrollBoxTFT, 1);
    Panel1 = NamedPanel(GroupBox3, "Panel1");
    auto* bar = new QHBoxLayout(Panel1);
    bar->setContentsMargins(0, 0, 0, 0);
    // The buttons carry texts and fill the bar before the palette box: the bar wraps onto
    // a further row instead of hiding what does not fit.
    ToolBar1 = NamedPanel(Panel1, "ToolBar1");
    (void)new PlatformQt::TWrapLayout(ToolBar1, 1);
    // The numbers in the button names do not follow the order on the bar: ToolButton2 zooms in and
    // ToolButton1 zooms out. BindControls relies on this mapping, so a caption and its action must
    // be changed together.
    ToolButton2 = ToolButton(ToolBar1, "ToolButton2", "Zoom In");
    ToolButton1 = ToolButton(ToolBar1, "ToolButton1", "Zoom Out");
    ToolButton3 = ToolButton(ToolBar1, "ToolButton3", "Original Size");
    AddSeparator(ToolBar1);
    ToolButton4 = ToolButton(ToolBar1, "ToolButton4", "Copy");
    ToolButton7 = ToolButton(ToolBar1, "ToolButton7", "Cut");
    ToolButton8 = ToolButton(ToolBar1, "ToolButton8", "Paste");
    AddSeparator(ToolBar1);
    ToolButton6 = ToolButton(ToolBar1, "ToolButton6", "Delete");
    AddSeparator(ToolBar1);
    auto* palette = NamedPanel(ToolBar1, "PalettePanel");
    auto* row = new QHBoxLayout(palette);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(QStringLiteral("    Preview Color Schema: "), palette));
    cbPalette = DropDownList(palette, "cbPalette");
    cbPalette->setMinimumWidth(100);
    row->addWidget(cbPalette);
    ToolBar1->layout()->addWidget(palette);
    connect(cbPalette, qOverload<int>(&QComboBox::activated), this, [this] { cbPaletteSelect(); });
    bar->addWidget(ToolBar1, 1);
    column->addWidget(Panel1);
}

// The menus are built before the controllers exist. The items get their actions later, in
// BindControls.
void TTFTConfigFrm::CreateMenus()
{
    ViewsPopup = CreateMenu(this, "ViewsPopup");
    miAdd = CreateActionItem(ViewsPopup, "miAdd", "Add Fader View");
    AddMasterView2 = CreateActionItem(ViewsPopup, "AddMasterView2", "Add Master View (96 keys)");
    CopyView1 = CreateActionItem(ViewsPopup, "CopyView1", "Copy View");
    Paste1 = CreateActionItem(ViewsPopup, "Paste1", "Paste");
    ViewsPopup->addActions({miAdd, AddMasterView2});
    ViewsPopup->addSeparator();
    ViewsPopup->addActions({CopyView1, Paste1});
    ViewsPopup->addSeparator();
    AssigntoChannelsofPool =
        ViewsPopup->addMenu(QStringLiteral("Make default for channels of pool"));
    AssigntoChannelsofPool->setObjectName(QStringLiteral("AssigntoChannelsofPool"));
    // Names run from mnu_Pool1 to mnu_Pool15, while the vector starts at 0, so the item for pool n
    // sits at index n - 1.
    for (int pool = 1; pool <= PoolCount; ++pool) {
        const QByteArray name = QByteArrayLiteral("mnu_Pool") + QByteArray::number(pool);
        QAction* item = CreateActionItem(AssigntoChannelsofPool, name.constData(), "(POOLNAME)");
        AssigntoChannelsofPool->addAction(item);
        mnu_Pool.push_back(item);
    }
    ViewsPopup->addSeparator();
    mnu_SortAsc = CreateActionItem(ViewsPopup, "mnu_SortAsc", "ASC");
    mnu_SortDesc = CreateActionItem(ViewsPopup, "mnu_SortDesc", "DESC");
    ViewsPopup->addActions({mnu_SortAsc, mnu_SortDesc});
    ViewsPopup->addSeparator();
    miRemove = CreateActionItem(ViewsPopup, "miRemove", "Remove");
    ViewsPopup->addAction(miRemove);
    PopUpOver(ViewList, ViewsPopup);

    // A second, shorter menu for the Add button. Its two items repeat the add entries of the
    // context menu as separate actions, bound to the same ids.
    PopupMenuAdd = CreateMenu(this, "PopupMenuAdd");
    AddFaderView1 = CreateActionItem(PopupMenuAdd, "AddFaderView1", "Add Fader View");
    AddMasterView1 = CreateActionItem(PopupMenuAdd, "AddMasterView1", "Add Master View (96 keys)");
    PopupMenuAdd->addActions({AddFaderView1, AddMasterView1});
}

void TTFTConfigFrm::BindControls()
{
    if (FViews) {
        // Several controls may share an id: the menu item and the button for removing a view both
        // run ecaDelete. The delete bound to FElements below is a different one and removes
        // elements.
        BindActions(*FViews, {{ecaAddFader, miAdd},
                              {ecaAddFader, AddFaderView1},
                              {ecaAddMasterFull, AddMasterView1},
                              {ecaAddMasterFull, AddMasterView2},
                              {Qxm_ctrls::ecaCopy, CopyView1},
                              {Qxm_ctrls::ecaPaste, Paste1},
                              {Qxm_ctrls::ecaDelete, miRemove},
                              {Qxm_ctrls::ecaDelete, RemoveBtn},
                              {Qxm_ctrls::ecaSortAscending, mnu_SortAsc},
                              {Qxm_ctrls::ecaSortDescending, mnu_SortDesc},
                              {ecaTFTScaleUp, btnScaleUp},
                              {ecaTFTScaleDown, btnScaleDown}});
        // Index 0 binds id 106 to mnu_Pool1 and index 14 binds id 120 to mnu_Pool15. This needs
        // CreateMenus to have filled the vector with PoolCount items.
        for (int pool = 0; pool < PoolCount; ++pool)
            BindActions(*FViews, {{ecaSetToPool1 + pool, mnu_Pool[pool]}});
    }
    BindActions(*FElements, {{ecaZoomIn, ToolButton2},
                             {ecaZoomOut, ToolButton1},
                             {ecaZoomOrg, ToolButton3},
                             {Qxm_ctrls::ecaCopy, ToolButton4},
                             {Qxm_ctrls::ecaCut, ToolButton7},
                             {Qxm_ctrls::ecaPaste, ToolButton8},
                             {Qxm_ctrls::ecaDelete, ToolButton6}});
}

void TTFTConfigFrm::HookControllers()
{
    if (FViews) {
        // Tells the views controller what to list: the view vector of the scheme selected in the
        // main tree. With any other selection the context becomes null, and the callback still
        // answers true.
        FViews->SetOnResolveContext([this](Qxm_ctrls::IQXMEditController*,
                                           Qxm_ctrls::IQXMEditController*,
                                           Bo_ns::IBlockObject*& context) {
            Qvd_ns::IQxmQV5App* app = Qvd_ns::GetQV5App();
            Bo_ns::IBlockObject* node = app ? app->GetTreeSelection(true) : nullptr;
            auto* scheme = dynamic_cast<Qvd_ns::ITFTScheme*>(node);
            // The controller lists the scheme's view vector.
            context = scheme ? dynamic_cast<Bo_ns::IBlockObject*>(scheme->GetViews().AsVector())
                             : nullptr;
            // The source of constants is replaced only when the scheme has a device; otherwise the
            // one already set stays in use.
            if (scheme && scheme->AsQVO() && scheme->AsQVO()->GetDevice())
                FConstantsSource = scheme->AsQVO()->GetDevice()->AsQVO();
            return true;
        });
        FViews->RegisterLabelEditControl(PlatformQt::ToControlHandle(ViewLabel));
        FViews->SetOnMultiSelect([this](TQXMEditControllerBase*, Bo_ns::TObjectsList& objects) {
            SelectViews(objects);
        });
        FViews->SetNotifyAppOnFocus(true);
        // From here on the elements controller follows the selected view. The later links hang on
        // the elements controller in turn.
        FElements->SetECSelect(FViews);
    }
    FElements->SetOnMultiSelect(
        [this](TQXMEditControllerBase*, Bo_ns::TObjectsList&) { SelectElems(); });
    FElements->SetNotifyAppOnFocus(true);
    // Replaces the focused object before it is reported: a key becomes the control it is placed
    // on, and an object without a TFT control becomes null.
    FElements->SetOnFocusObject([](TQXMEditControllerBase*, Bo_ns::IBlockObject*& object) {
        object = FocusedControlOf(object);
        return true;
    });
    // Lends the long-lived drag object to the controller. The destructor clears this hook before
    // it destroys the object.
    FElementTypes->SetOnDragObject(
        [this](TQXMEditControllerBase*, Qxm_ctrls::TQXMEditControllerAction,
               Qxm_ctrls::TQXMEditCtrlDragObject*& drag) { drag = FElementTypeDrag.get(); });
    FFlexKeys->Follow(FElements.get());
    FFlexKeys->OnSelectionChange = [this] { SelectFlexKeyButtons(); };
    FKeys->SetECSelect(FElements.get());
    // Ties the keys controller to the elements controller a second time, for actions and updates,
    // in addition to the selection link above.
    FKeys->LinkToMaster(FElements.get(), true, KeysUpdateReason,
                        Qxm_ctrls::TQXMECActionSet{ecaAddFader});
    FKeys->SetOnNotifyActionState(
        [this](TQXMEditControllerBase*, TQXMEditControllerBase*, Qxm_ctrls::TQXMEditCtrlDragObject*,
               Qxm_ctrls::TQXMECActionState state, Qxm_ctrls::TQXMEditControllerAction action) {
            // Once the action is done, the open editors are told to update for the elements
            // controller. Inactive editors are left out, and other actions or states are ignored.
            if (action == ecaAddFader && state == Qxm_ctrls::eatActionDone && FEditors->IsActive())
                FEditors->OnUpdate(FElements.get(), EditorKeyUpdateReason);
        });
}

void TTFTConfigFrm::HookElementList()
{
    // The handler already installed is kept and called for drags that carry no TFT controls, so
    // the list's own drag behaviour is preserved.
    auto previousOver = ElementList->OnDragOver;
    ElementList->OnDragOver = [this, previousOver](Virtualtrees::TVirtualStringTree* sender,
                                                   Platform::Ui::TDragControlObject* source,
                                                   Platform::Ui::TShiftState shift,
                                                   Platform::Ui::TDragState state, QPoint point,
                                                   Virtualtrees::TDropMode mode,
                                                   std::uint32_t& effect, bool& accept) {
        auto* controls = dynamic_cast<Qxmtftgui::TQXMTFTCtrlDragObject*>(source);
        if (!controls) {
            if (previousOver)
                previousOver(sender, source, shift, state, point, mode, effect, accept);
            return;
        }
        // Only controls dragged from this frame's own view are taken back.
        Qxm_ctrls::TQXMEditControllerAction remove = Qxm_ctrls::ecaDelete;
        // The origin is tested first, so the controller is asked only about controls from this
        // frame's surface. Controls from another surface are refused.
        accept = controls->Control() == PlatformQt::ToControlHandle(FSurface)
                 && FElements->IsActionEnabled(remove, controls);
    };
    // Dropping elements back on the list they came from removes them from the view.
    auto previousDrop = ElementList->OnDragDrop;
    ElementList->OnDragDrop = [this, previousDrop](Virtualtrees::TVirtualStringTree* sender,
                                                   Platform::Ui::TDragControlObject* source,
                                                   const Platform::Ui::TDragDataObject* dataObject,
                                                   const std::vector<Platform::UString>& formats,
                                                   Platform::Ui::TShiftState shift, QPoint point,
                                                   std::uint32_t& effect,
                                                   Virtualtrees::TDropMode mode) {
        auto* controls = dynamic_cast<Qxmtftgui::TQXMTFTCtrlDragObject*>(source);
        if (!controls) {
            if (previousDrop)
                previousDrop(sender, source, dataObject, formats, shift, point, effect, mode);
            return;
        }
        // The origin is tested again at the drop. Controls from another surface are neither
        // deleted nor passed on to the earlier handler.
        if (controls->Control() == PlatformQt::ToControlHandle(FSurface))
            (void)FElements->PerformAction(Qxm_ctrls::ecaDelete, controls);
    };
}

void TTFTConfigFrm::InitFrame()
{
    // Runs the tab logic once without a tab change, so panels, links and editors match the current
    // tab when the frame becomes active.
    ActionTabChange();
    RepaintTimer.SetEnabled(true);
}

void TTFTConfigFrm::ExitFrame()
{
    RepaintTimer.SetEnabled(false);
    (void)FEditors->SetActive(false);
    // The editors are switched off first and then let go of what they hold; the container itself
    // stays for the next InitFrame.
    FEditors->Release();
}

// Does nothing with the object: the views come from the main tree's selection, through the context
// callback in HookControllers.
void TTFTConfigFrm::SelectObject(Bo_ns::IBlockObject* /*object*/)
{}

// The gate for the handlers below that write properties. It is also false when there is no views
// controller, so they may use FViews without a further test.
bool TTFTConfigFrm::ViewsEditing() const
{
    return FViews && FViews->GetControllerMode() == TQXMControllerMode::cmEdit;
}

Qvd_ns::ITFTView* TTFTConfigFrm::SelectedView() const
{
    if (!FViews)
        return nullptr;
    // With several views selected, the first one counts. An empty selection or an entry that is no
    // view gives null.
    Bo_ns::TListObject* first = FViews->GetFirstSelectedLO();
    return first ? dynamic_cast<Qvd_ns::ITFTView*>(first->GetEditObject()) : nullptr;
}

Bo_ns::IQXMClass* TTFTConfigFrm::ChosenObject(QComboBox* combo)
{
    const int index = combo->currentIndex();
    // An index of -1 means that nothing is chosen and gives null, which the callers then store as
    // the property's value.
    return index < 0 ? nullptr : Qxm_ctrls::TGCComboStrings(*combo).GetObject(index);
}

void TTFTConfigFrm::SelectViews(Bo_ns::TObjectsList& objects)
{
    // Also runs when the selection becomes empty; view is then null, which disables the panel and
    // empties the palette box.
    auto* view = FirstSelectedAs<Qvd_ns::ITFTView>(objects);
    PlatformQt::EnableControlTree(DragPanel, view != nullptr);
    ActionTabChange();
    Bo_ns::IQXMPropertyManager* settings = PreviewSettingsOf(view);
    if (settings)
        Qxm_ctrls::FillGC_ComboBox(cbPalette, settings, AppEditorProvider(), u"TFTPreviewPalette");
    else
        cbPalette->clear();
    Qvd_ns::IQVObject* object = view ? view->AsQVO() : nullptr;
    if (object && Bo_ns::TBlockObject::IsBlockObject(object->AsBO())) {
        // Without the blockers, filling the fields would look like typing: setText on the group
        // edit would run edtViewGroupChange and write the group back just because a view was
        // selected.
        const QSignalBlocker quietLabel(ViewLabel);
        const QSignalBlocker quietGroup(edtViewGroup);
        const QSignalBlocker quietUpDown(udGroupID);
        ViewLabel->setText(PlatformQt::ToQString(object->AsEditObject()->GetLabel()));
        // The device may limit the number of groups; without a source or without such a constant
        // the limit is 255.
        const std::uint32_t maximum =
            FConstantsSource ? static_cast<std::uint32_t>(
                FConstantsSource->GetConst(u"MAX_TFT_VIEWGROUPS", nullptr, DefaultMaxViewGroups))
                             : DefaultMaxViewGroups;
        // The maximum must be set before the value, because a spin box clamps. With 15 left over
        // from another device, group 40 would appear as 15.
        udGroupID->setMaximum(static_cast<int>(maximum));
        // Only the low 8 bits count, matching the 8-bit value that edtViewGroupChange stores:
        // 0x105 would show as group 5.
        const std::uint32_t group =
            PropertiesOf(view)->GetPropValue<unsigned int>(u"GroupID", false) & 0xFFu;
        udGroupID->setValue(static_cast<int>(group));
        edtViewGroup->setText(QString::number(group));
        Qxm_ctrls::FillGC_ComboBox(cbDesignType, PropertiesOf(view), AppEditorProvider(),
                                   u"DesignType");
        Qxm_ctrls::FillGC_ComboBox(cbBGImage, PropertiesOf(view), AppEditorProvider(), u"BGImage");
        ScrollBoxTFT->viewport()->update();
    } else {
        // Without a usable view the name is emptied and the surface shows no view.
        ViewLabel->clear();
        FSurface->SetTFTView(nullptr);
    }
}

void TTFTConfigFrm::SelectElems()
{
    // isVisibleTo asks whether the panel would be visible if ActionTab were, so the test also
    // holds while the whole frame is hidden.
    if (PanelEditCtrl->parentWidget() == ActionTab && PanelEditCtrl->isVisibleTo(ActionTab))
        PanelEditCtrl->setEnabled(ActionTab->isEnabled());
    TFTElements_SynchronizeControlsSelection();
}

void TTFTConfigFrm::TFTElements_SynchronizeControlsSelection()
{
    // The element type list is visible on this tab only, and without a context it has no entries
    // to select.
    if (ActionTabBar->currentIndex() != TabViewOptions || !FElementTypes->GetContext())
        return;
    Bo_ns::TObjectsList types(u"TFTElemTp_SelObjs", nullptr);
    (void)FElements->CollectElementTypes(types);
    // The old selection is copied first, because the controller's own list may change while it
    // selects.
    Bo_ns::TObjectsList previous(u"TFTElemTp_DesObjs", nullptr);
    if (Bo_ns::TObjectsList* current = FElementTypes->GetSelectedList())
        previous.Assign(*current);
    // The list is redrawn only when SelectObjects reports true.
    if (FElementTypes->SelectObjects(&types, &previous, true))
        FElementTypes->RefreshObjectGUI(false);
}

void TTFTConfigFrm::ActionTabChange()
{
    const int tab = ActionTabBar->currentIndex();
    // The type list follows the views controller while this tab is open, and its selection is
    // brought up to date at once, since changes on the surface were skipped while another tab was
    // shown.
    if (tab == TabViewOptions) {
        PanelEditCtrl->hide();
        (void)FEditors->SetActive(false);
        DragPanel->show();
        DragPanel->raise();
        FElementTypes->SetECSelect(FViews);
        TFTElements_SynchronizeControlsSelection();
    } else if (tab == TabElementConfiguration) {
        // The type list is unlinked while it is hidden. Coming back to View Options links it
        // again.
        FElementTypes->SetECSelect(nullptr);
        DragPanel->hide();
        PanelEditCtrl->show();
        PanelEditCtrl->raise();
        // The elements are refreshed before the editors become active, unless their controller is
        // off. The editors then follow the mode of the views controller: active if it edits,
        // otherwise inactive.
        if (FElements->GetControllerMode() != TQXMControllerMode::cmOff)
            FElements->RefreshObjectGUI(false);
        PanelEditCtrl->setEnabled(ActionTab->isEnabled());
        (void)FEditors->SetActive(ViewsEditing());
    } else {
        DragPanel->hide();
        PanelEditCtrl->hide();
        (void)FEditors->SetActive(false);
        FFlexKeys->show();
        FFlexKeys->raise();
        FFlexKeys->setEnabled(ActionTab->isEnabled());
    }
    // Neither of the first two branches hides the flexible key panel itself; that is done here for
    // both.
    if (tab != TabFlexibleKeys)
        FFlexKeys->hide();
    ControlWorkPanelResize();
}

void TTFTConfigFrm::SelectFlexKeyButtons()
{
    Bo_ns::TObjectsList buttons(u"TFTElemFlx_SelObjs", nullptr);
    // Selects on the surface the buttons that the chosen key positions refer to. If there are
    // none, the method leaves the present selection as it is instead of clearing it.
    if (FFlexKeys->GetController().CollectReferencedButtons(buttons) == 0)
        return;
    Bo_ns::TObjectsList previous(u"TFTElemFlx_DesObjs", nullptr);
    if (Bo_ns::TObjectsList* current = FElements->GetSelectedList())
        previous.Assign(*current);
    if (FElements->SelectObjects(&buttons, &previous, true))
        FElements->RefreshObjectGUI(false);
}

void TTFTConfigFrm::ControlWorkPanelResize()
{
    // The work panel cannot be made narrower than the content measured here. It is called at the
    // end of every tab change, as the two panels need different widths.
    QWidget* shown = ActionTabBar->currentIndex() == TabViewOptions ? DragPanel : PanelEditCtrl;
    ActionTab->setMinimumWidth(shown->minimumSizeHint().width());
}

void TTFTConfigFrm::AddBtnClick()
{
    // Opens the menu directly below the button, aligned with its left edge.
    PopupMenuAdd->popup(AddBtn->mapToGlobal(QPoint(0, AddBtn->height())));
}

void TTFTConfigFrm::edtViewGroupChange()
{
    bool number = false;
    const int typed = edtViewGroup->text().toInt(&number);
    // Text that is no number, such as an empty field while the user is typing, counts as group 0.
    const int group = number ? typed : 0;
    {
        // Otherwise the up-down would answer by rewriting the text under the cursor: typing "07"
        // would turn into "7".
        const QSignalBlocker quiet(udGroupID);
        udGroupID->setValue(group);
    }
    // Outside edit mode the text and the up-down still agree, but nothing is stored.
    if (!ViewsEditing())
        return;
    (void)Qxm_ctrls::ECChangeProperty<std::uint8_t>(FViews, static_cast<std::uint8_t>(group),
                                                    u"GroupID");
}

void TTFTConfigFrm::cbDesignTypeSelect()
{
    // The change goes through the controller rather than to a single view, as with the group and
    // the background image.
    if (ViewsEditing())
        (void)Qxm_ctrls::ECChangeProperty<Bo_ns::IQXMClass*>(FViews, ChosenObject(cbDesignType),
                                                             u"DesignType");
}

void TTFTConfigFrm::cbBGImageSelect()
{
    if (ViewsEditing())
        (void)Qxm_ctrls::ECChangeProperty<Bo_ns::IQXMClass*>(FViews, ChosenObject(cbBGImage),
                                                             u"BGImage");
}

void TTFTConfigFrm::cbPaletteSelect()
{
    if (!ViewsEditing())
        return;
    // The palette belongs to the project and not to the view, so it is set on the global data
    // directly and holds for the project's other views too. Without a selected view nothing is
    // stored.
    if (Bo_ns::IQXMPropertyManager* settings = PreviewSettingsOf(SelectedView()))
        (void)settings->SetPropValue(u"TFTPreviewPalette", ChosenObject(cbPalette));
    // Shows the new colours at once instead of at the next timer tick.
    FSurface->viewport()->update();
}

void TTFTConfigFrm::RepaintTimerTimer()
{
    // Asks only for a repaint of the surface; a tick that arrives while the frame is not
    // initialized does nothing.
    if (IsInitialized())
        FSurface->viewport()->update();
}

bool TTFTConfigFrm::eventFilter(QObject* watched, QEvent* event)
{
    QScrollBar* horizontal = ScrollBoxTFT ? ScrollBoxTFT->horizontalScrollBar() : nullptr;
    QScrollBar* vertical = ScrollBoxTFT ? ScrollBoxTFT->verticalScrollBar() : nullptr;
    // The filter runs before the scroll box handles its resize, so the flag is set in time for the
    // clamping that follows.
    if (watched == ScrollBoxTFT && event->type() == QEvent::Resize) {
        // A resize may clamp the positions; the remembered ones come back right after it.
        FResizing = true;
        // Queued, so it runs after the resize is finished. With 300 remembered and a new maximum
        // of 120, setValue stops at 120, where the bar already is. No change is signalled, 300
        // stays remembered, and it returns once the range grows again.
        QMetaObject::invokeMethod(
            this,
            [this] {
                FResizing = false;
                ScrollBoxTFT->horizontalScrollBar()->setValue(FScrollX);
                ScrollBoxTFT->verticalScrollBar()->setValue(FScrollY);
            },
            Qt::QueuedConnection);
    } else if ((watched == horizontal || watched == vertical) && event->type() == QEvent::Show) {
        // A bar that was switched off and shows again gets its remembered position back.
        QScrollBar* bar = static_cast<QScrollBar*>(watched);
        bar->setValue(bar == horizontal ? FScrollX : FScrollY);
    }
    // The events are only watched here; whether one is swallowed is left to the base class.
    return TBaseFrame::eventFilter(watched, event);
}

// Joins the class name with the function that creates the frame. The constructor passes this same
// object to its base class.
const Qvd_ns::TQVFrameClass FrameClass_TTFTConfigFrm{u"TTFTConfigFrm",
                                                     &CreateFrameOf<TTFTConfigFrm>};

}  // namespace Quorvel_ns
