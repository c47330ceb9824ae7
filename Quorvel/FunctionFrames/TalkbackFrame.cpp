/*
 * Edits the active project's talkback system on two tabs: a member matrix with the details of the
 * selected member, and a panel of option editors. FProperties holds the system, and FMembers,
 * linked to it by SetECSelect, works on the grid and its members. Their selection callbacks run
 * RefreshSystem and RefreshMember, which fill the controls with FUpdating set. The device, source
 * and block handlers write changes back through the matching controller and return early while
 * that flag is set. PagesTSChange keeps the option editors active just while their tab shows.
 */
#include "TalkbackFrame.h"

#include <Components/Controls/Grid/QXMGrid.h>
#include <Components/QXMObjectEditor/Core/Actions/ActionParams.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Qt/Container/EditorContainer.h>
#include <Components/QXMObjectEditor/Qt/Editors/GCStrings.h>
#include <Components/QXMObjectEditor/Qt/Editors/GUIListFunctions.h>
#include <Components/QXMQVControls/AudioFrm/QXMAudioFrm.h>
#include <Components/QXMQVControls/AudioFrm/QXMAudioLink.h>
#include <Components/QXMQVControls/LogicFrm/QXMLogicFrame.h>
#include <Components/QXMQVControls/LogicFrm/QXMLogicLink.h>
#include <Platform/Ui/MessagePresenter.h>
#include <PlatformQt/QtControlHandle.h>
#include <PlatformQt/QtImageFactory.h>
#include <PlatformQt/QtText.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Manager/ManagerScopes.h>
#include <QXMQVData/Manager/QV5AppIntf.h>
#include <QXMQVData/Manager/QVAppBase.h>
#include <QXMQVData/Mixers/TalkbackSystem.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVData/ProjectData/GlobalData.h>
#include <QXMQVLogic/Messages/QVLogicMessages.h>
#include <Quorvel/Frames/Device/DeviceCommonGroup.h>
#include <Quorvel/FunctionFrames/FunctionFrameKit.h>
#include <Quorvel/Printing/PrintoutDlg.h>
#include <Quorvel/Util/QVUtil.h>
#include <Quorvel/Viewers/SourcePickers.h>

#include <QAction>
#include <QColor>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

namespace Quorvel_ns {

namespace {

constexpr int TalkbackLabelLength = 16;
constexpr int TalkbackRowHeight = 30;
constexpr int TalkbackWarningIconSize = 16;
/// The frame is this much taller than its host, so that the grid has room and the frame scrolls.
constexpr int TalkbackExtraHeight = 100;
// These names serve both the refresh methods that read the properties and the handlers that write
// them, so the two directions stay in step.
constexpr char16_t TalkbackDeviceProperty[] = u"MatrixDeviceID";
constexpr char16_t TalkbackSourceProperty[] = u"Source";
constexpr char16_t TalkbackBlockProperty[] = u"RedLightLogic";

/// The connection states in their order: none, by the matrix, by the matrix and a key, by a
/// key only.
constexpr QRgb TalkbackStateColours[] = {0xFFFFFFFF, 0xFF50AA50, 0xFFE69628, 0xFF466ED2};

// Walks from the application through its active project to the talkback system and gives null as
// soon as one link is missing.
Qvd_ns::ITalkbackSystem* ActiveTalkbackSystem()
{
    Qvd_ns::IQxmQV5App* app = Qvd_ns::GetQV5App();
    Qvd_ns::IQXMQVAppBase* base = app ? app->AsQVBase() : nullptr;
    Qvd_ns::IQVProject* project = base ? base->GetActiveProject() : nullptr;
    Qvd_ns::IGlobalData* global = project ? project->GetGlobalData() : nullptr;
    return global ? global->GetTalkbackSystem() : nullptr;
}

}  // namespace

TTalkbackFrm::TTalkbackFrm(QWidget* owner)
    : TBaseFrame(owner, FrameClass_TTalkbackFrm)
    , FProperties(&GetContainer(), nullptr)
{
    setObjectName(QStringLiteral("TalkbackFrm"));
    // Both steps come first: the handles taken below need the widgets, and the image list is
    // filled before FMembers gets it.
    CreateControls();
    CreateImages();
    // FMembers receives a plain pointer to this object, so FInit has to live as long as FMembers
    // uses it. It joins the grid, the source and logic pickers and the two link controls.
    FInit = std::make_unique<Qvlogic_ns::TQXMEditCtrlInitTypeSingleLogicSingleAudio>(
        PlatformQt::ToControlHandle(Grid), SourcePickers().Logic, SourcePickers().Audio,
        PlatformQt::ToControlHandle(TBMemberSource), PlatformQt::ToControlHandle(BlockLogic));
    FMembers = std::make_unique<Qvlogic_ns::TEditControllerTalkback>(&GetContainer(), FInit.get());
    FEditors = CreatePanelEditors(Panel1, FProperties, u"GUI_TALKBACK_OPTIONS");
    // Set before currentChanged is connected, so PagesTSChange does not run during construction.
    PagesTS->setCurrentIndex(0);

    FProperties.SetOnMultiSelect(
        [this](Qxm_ctrls::TQXMEditControllerBase*, Bo_ns::TObjectsList& selection) {
            RefreshSystem(selection);
        });
    FProperties.SetOnResolveContext([](Qxm_ctrls::IQXMEditController*,
                                       Qxm_ctrls::IQXMEditController*,
                                       Bo_ns::IBlockObject*& context) {
        // Without an active project there is nothing to edit.
        Qvd_ns::ITalkbackSystem* system = ActiveTalkbackSystem();
        // A missing system is passed on as a null context; the callback returns true in both
        // cases.
        context = system ? system->AsQVO()->AsBO() : nullptr;
        return true;
    });
    FProperties.SetNotifyAppOnFocus(true);

    FMembers->SetECSelect(&FProperties);
    FMembers->RegisterLabelEditControl(PlatformQt::ToControlHandle(TBMemberLabel));
    FMembers->SetOnMultiSelect(
        [this](Qxm_ctrls::TQXMEditControllerBase*, Bo_ns::TObjectsList& selection) {
            RefreshMember(selection);
        });
    FMembers->SetImageList(&ImageList1);
    FMembers->SetNotifyAppOnFocus(true);
    using TTalkback = Qvlogic_ns::TEditControllerTalkback;
    // Print is not among these actions; Button2 is connected to its own handler below.
    BindActions(*FMembers, {{Qxm_ctrls::ecaAdd, AddMember},
                            {Qxm_ctrls::ecaDelete, RemoveMember},
                            {TTalkback::SelectAudioAction, TBMSourceSelect},
                            {TTalkback::SelectLogicAction, Button1},
                            {TTalkback::ListAllAction, mnuListAll},
                            {TTalkback::ListNoneAction, mnuListNone},
                            {TTalkback::ListUnassignedAction, mnuListUnassigned}});

    QObject::connect(PagesTS, &QTabWidget::currentChanged, this, [this] { PagesTSChange(); });
    // Qt emits activated for a user's choice, not when code fills the box or sets its index, so
    // RefreshSystem does not lead to a write here.
    QObject::connect(TBDevice, &QComboBox::activated, this, [this] { TBDeviceSelect(); });
    QObject::connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    TBMemberSource->OnIDChange = [this](Qxmaudiofrm::TQXMAudioLink*) { TBMemberSourceIDChange(); };
    BlockLogic->OnIDChange = [this](Qxmlogicfrm::TQXMLogicLink*) { BlockLogicIDChange(); };
    // Starts from the empty state: the grid panel and the member box are disabled, and the warning
    // is hidden because there is no system whose device could be missing.
    RefreshSystem(Bo_ns::TObjectsList());
    RefreshMember(Bo_ns::TObjectsList());
}

// Takes the connections apart while widgets and controllers still exist. The callbacks capture
// this, and the link controls are child widgets, which Qt deletes only after the frame's own
// members are gone.
TTalkbackFrm::~TTalkbackFrm()
{
    TBMemberSource->OnIDChange = nullptr;
    BlockLogic->OnIDChange = nullptr;
    // The editors were built on FProperties and therefore go before it.
    FEditors.reset();
    FProperties.SetOnMultiSelect(nullptr);
    FProperties.SetOnResolveContext(nullptr);
    FMembers->SetOnMultiSelect(nullptr);
    FMembers->RegisterLabelEditControl({});
    // FMembers was given a pointer to ImageList1, a member of this frame; clearing it makes the
    // order in which the two are destroyed irrelevant.
    FMembers->SetImageList(nullptr);
}

// Builds the widgets and fills the fields. Apart from the grid's context menu, the signals and
// callbacks are left to the constructor, which sets them once the controllers exist.
void TTalkbackFrm::CreateControls()
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    ScrollBox = new QScrollArea(this);
    ScrollBox->setObjectName(QStringLiteral("ScrollBox"));
    ScrollBox->setFrameShape(QFrame::NoFrame);
    // Lets the tab widget grow with the scroll area but not shrink below its own minimum size. The
    // event method sets that minimum, and scroll bars appear when the area is smaller.
    ScrollBox->setWidgetResizable(true);
    outer->addWidget(ScrollBox);
    PagesTS = new QTabWidget(ScrollBox);
    PagesTS->setObjectName(QStringLiteral("PagesTS"));
    ScrollBox->setWidget(PagesTS);

    TBMatrix = new QWidget(PagesTS);
    TBMatrix->setObjectName(QStringLiteral("TBMatrix"));
    PagesTS->addTab(TBMatrix, QStringLiteral("Talkback Member Matrix"));
    TSOptions = new QWidget(PagesTS);
    TSOptions->setObjectName(QStringLiteral("TSOptions"));
    PagesTS->addTab(TSOptions, QStringLiteral("Talkback Options"));
    auto* options = new QVBoxLayout(TSOptions);
    Panel1 = new QWidget(TSOptions);
    (void)HostLayout(Panel1, "Panel1");
    options->addWidget(Panel1, 1);

    auto* page = new QVBoxLayout(TBMatrix);
    GroupBoxMatrix = CreateGroup(TBMatrix, "GroupBoxMatrix", "Talkback Matrix");
    auto* device = new QHBoxLayout(GroupBoxMatrix);
    device->addWidget(new QLabel(QStringLiteral("Process in Device:"), GroupBoxMatrix));
    TBDevice = new QComboBox(GroupBoxMatrix);
    TBDevice->setObjectName(QStringLiteral("TBDevice"));
    TBDevice->setMinimumWidth(200);
    device->addWidget(TBDevice);
    ImageNoTBMatrixDevice = new QLabel(GroupBoxMatrix);
    ImageNoTBMatrixDevice->setObjectName(QStringLiteral("ImageNoTBMatrixDevice"));
    ImageNoTBMatrixDevice->setPixmap(style()
                                         ->standardIcon(QStyle::SP_MessageBoxWarning)
                                         .pixmap(TalkbackWarningIconSize, TalkbackWarningIconSize));
    ImageNoTBMatrixDevice->setFixedSize(TalkbackWarningIconSize, TalkbackWarningIconSize);
    device->addWidget(ImageNoTBMatrixDevice);
    LabelNoTBMatrixDevice = new QLabel(
        QStringLiteral("No Talkback Matrix Device defined in Talkback Options"), GroupBoxMatrix);
    LabelNoTBMatrixDevice->setObjectName(QStringLiteral("LabelNoTBMatrixDevice"));
    device->addWidget(LabelNoTBMatrixDevice);
    device->addStretch(1);
    ImageNoTBMatrixDevice->setVisible(false);
    LabelNoTBMatrixDevice->setVisible(false);
    page->addWidget(GroupBoxMatrix);

    PanelGrid = new QWidget(TBMatrix);
    // The returned layout is needed here because the grid is added by hand; for Panel1 it is
    // dropped, as CreatePanelEditors fills that panel.
    QVBoxLayout* grid = HostLayout(PanelGrid, "PanelGrid");
    Grid = new Qxmgrid::TQXMGrid(PanelGrid);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->SetDefaultColWidth(Qvlogic_ns::TEditControllerTalkback::ColumnWidth);
    Grid->SetDefaultRowHeight(TalkbackRowHeight);
    grid->addWidget(Grid, 1);
    page->addWidget(PanelGrid, 1);
    PopupMenuGrid = CreateMenu(this, "PopupMenuGrid");
    mnuListAll = CreateActionItem(PopupMenuGrid, "mnuListAll", "List all Destinations");
    mnuListNone = CreateActionItem(PopupMenuGrid, "mnuListNone", "List no Destinations");
    mnuListUnassigned =
        CreateActionItem(PopupMenuGrid, "mnuListUnassigned", "List not assiged Destinations");
    PopupMenuGrid->addActions({mnuListAll, mnuListNone, mnuListUnassigned});
    Grid->setContextMenuPolicy(Qt::CustomContextMenu);
    // The signal gives the point in the grid's own coordinates, while popup expects a screen
    // position.
    QObject::connect(Grid, &QWidget::customContextMenuRequested, PopupMenuGrid,
                     [this](const QPoint& at) { PopupMenuGrid->popup(Grid->mapToGlobal(at)); });

    PanelControl = new QWidget(TBMatrix);
    PanelControl->setObjectName(QStringLiteral("PanelControl"));
    auto* control = new QHBoxLayout(PanelControl);
    control->setContentsMargins(0, 0, 0, 0);
    auto* buttons = new QVBoxLayout();
    AddMember = CreateActionButton(PanelControl, "AddMember", "Add");
    RemoveMember = CreateActionButton(PanelControl, "RemoveMember", "Remove");
    Button2 = new QPushButton(QStringLiteral("Print..."), PanelControl);
    Button2->setObjectName(QStringLiteral("Button2"));
    buttons->addWidget(AddMember);
    buttons->addWidget(RemoveMember);
    buttons->addWidget(Button2);
    buttons->addStretch(1);
    control->addLayout(buttons);

    GBTalkbackMember = CreateGroup(PanelControl, "GBTalkbackMember", "Talkback Member");
    auto* member = new QGridLayout(GBTalkbackMember);
    member->addWidget(new QLabel(QStringLiteral("Default Key Label"), GBTalkbackMember), 0, 0);
    TBMemberLabel = new QLineEdit(GBTalkbackMember);
    TBMemberLabel->setObjectName(QStringLiteral("TBMemberLabel"));
    TBMemberLabel->setMaxLength(TalkbackLabelLength);
    member->addWidget(TBMemberLabel, 0, 1);
    member->addWidget(new QLabel(QStringLiteral("Source:"), GBTalkbackMember), 1, 0);
    TBMemberSource = new Qxmaudiofrm::TQXMAudioLink(GBTalkbackMember);
    TBMemberSource->setObjectName(QStringLiteral("TBMemberSource"));
    TBMemberSource->setPlaceholderText(QStringLiteral("(not assigned)"));
    member->addWidget(TBMemberSource, 1, 1);
    TBMSourceSelect = CreateActionButton(GBTalkbackMember, "TBMSourceSelect", "Select ...");
    member->addWidget(TBMSourceSelect, 1, 2);
    member->addWidget(
        new QLabel(QStringLiteral("Block incoming Talk Condition:"), GBTalkbackMember), 2, 0);
    BlockLogic = new Qxmlogicfrm::TQXMLogicLink(GBTalkbackMember);
    BlockLogic->setObjectName(QStringLiteral("BlockLogic"));
    // The link takes no focus by Tab or mouse; Button1 beside it carries the action that selects a
    // logic.
    BlockLogic->setFocusPolicy(Qt::NoFocus);
    BlockLogic->setPlaceholderText(QStringLiteral("(not assigned)"));
    BlockLogic->ShowDevice = true;
    member->addWidget(BlockLogic, 2, 1);
    Button1 = CreateActionButton(GBTalkbackMember, "Button1", "Select...");
    member->addWidget(Button1, 2, 2);
    member->setColumnStretch(1, 1);
    control->addWidget(GBTalkbackMember, 1);
    page->addWidget(PanelControl);
}

// Draws one square per connection state. The images are added in the order of the colour table, so
// a state's number is also the position of its image.
void TTalkbackFrm::CreateImages()
{
    for (QRgb colour : TalkbackStateColours) {
        QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setPen(QColor(64, 64, 64));
        painter.setBrush(QColor::fromRgba(colour));
        // With the one-pixel outline this covers pixels 1 to 14 in both directions, which leaves a
        // transparent border of one pixel in the 16 by 16 image.
        painter.drawRect(1, 1, 13, 13);
        // Painting ends before the image is passed on, so the bitmap gets the finished drawing.
        painter.end();
        (void)ImageList1.Add(std::make_shared<PlatformQt::TQtBitmap>(image));
    }
}

// Sizes the tabs from the host when the frame is given a parent. The base class handles the event
// first, and its result is returned unchanged.
bool TTalkbackFrm::event(QEvent* event)
{
    const bool handled = TBaseFrame::event(event);
    if (event->type() == QEvent::ParentChange) {
        // Without a parent there is nothing to measure, and the previous minimum stays.
        if (QWidget* host = parentWidget()) {
            const QRect client = host->contentsRect();
            // A host with an inner size of 800 by 600 gives a minimum of 800 by 700, so the page
            // is 100 pixels taller than the visible area and scrolls.
            PagesTS->setMinimumSize(client.width(), client.height() + TalkbackExtraHeight);
        }
    }
    return handled;
}

// Gives the system that FProperties has selected as a block object, or null if nothing is selected
// or the first object is no talkback system.
Bo_ns::IBlockObject* TTalkbackFrm::ShownSystem()
{
    if (FProperties.GetSelectedCount() == 0)
        return nullptr;
    auto* system = dynamic_cast<Qvd_ns::ITalkbackSystem*>(FProperties.GetFirstSelected());
    return system ? system->AsQVO()->AsBO() : nullptr;
}

// Shows the system's device and enables the grid. An empty selection is valid: the grid panel is
// disabled and the combo box is filled without a property manager.
void TTalkbackFrm::RefreshSystem(const Bo_ns::TObjectsList& selection)
{
    FUpdating = true;
    auto* system = FirstSelectedAs<Qvd_ns::ITalkbackSystem>(selection);
    Bo_ns::TQXMPropertyManager* properties =
        system ? system->AsQVO()->AsPropertyManager() : nullptr;
    PanelGrid->setEnabled(system != nullptr);
    Qxm_ctrls::FillGC_ComboBox(TBDevice, properties, AppEditorProvider(), TalkbackDeviceProperty);
    // Id 0 means that no device is assigned. The warning needs a system as well, so an empty
    // selection does not raise it.
    const bool unassigned = system && system->AsQVO()->GetItemIDValue(TalkbackDeviceProperty) == 0;
    ImageNoTBMatrixDevice->setVisible(unassigned);
    LabelNoTBMatrixDevice->setVisible(unassigned);
    FUpdating = false;
}

// Shows the label, source and block condition of a single member. FUpdating covers the setters, so
// an OnIDChange raised by them is not taken for a user's change.
void TTalkbackFrm::RefreshMember(const Bo_ns::TObjectsList& selection)
{
    FUpdating = true;
    // Several members have no common values to show: with none or with three selected, member is
    // null, the fields are emptied and the box is disabled.
    auto* member = selection.Count() == 1 ? FirstSelectedAs<Qvd_ns::IQVObject>(selection) : nullptr;
    Bo_ns::TQXMPropertyManager* properties = member ? member->AsPropertyManager() : nullptr;
    const Bo_ns::TQXMEditObject* edit = member ? member->AsEditObject() : nullptr;
    TBMemberLabel->setText(edit ? PlatformQt::ToQString(edit->GetLabel()) : QString());
    TBMemberSource->SetAudioID(
        properties ? properties->GetPropValue<Qvd_ns::TAudioID>(TalkbackSourceProperty) : nullptr);
    BlockLogic->SetLogicID(
        properties ? properties->GetPropValue<Qvd_ns::TLogicID>(TalkbackBlockProperty) : nullptr);
    GBTalkbackMember->setEnabled(properties != nullptr);
    FUpdating = false;
}

void TTalkbackFrm::UpdateFrame()
{
    (void)SetCaption(u"Talkback System");
    (void)FEditors->SetActive(false);
    // Each entry starts on the matrix tab, which matches the editors just being deactivated.
    PagesTS->setCurrentIndex(0);
}

void TTalkbackFrm::InitFrame()
{
    UpdateFrame();
}

// Releases the editors here, where UpdateFrame and PagesTSChange merely switch them on or off.
void TTalkbackFrm::ExitFrame()
{
    FEditors->Release();
}

// Runs on each tab change: showing TSOptions activates the editors, and leaving it deactivates
// them.
void TTalkbackFrm::PagesTSChange()
{
    (void)FEditors->SetActive(PagesTS->currentWidget() == TSOptions);
}

// Writes the chosen device to the system. Replacing an assigned device needs a confirmation, the
// first assignment does not: from id 0 to 5 it writes at once, from 5 to 9 it asks, and any answer
// but yes keeps 5.
void TTalkbackFrm::TBDeviceSelect()
{
    Bo_ns::IBlockObject* system = ShownSystem();
    // Checked before the system is used below; a negative index means that the combo box has no
    // current entry.
    if (FUpdating || !system || TBDevice->currentIndex() < 0)
        return;
    auto* object = dynamic_cast<Qvd_ns::IQVObject*>(system);
    // The question is the right operand of the &&, so it is not asked while the stored id is 0.
    if (object->GetItemIDValue(TalkbackDeviceProperty) != 0
        && Qvd_ns::ShowMessage(Qvlogic_ns::QV5_MSG_CHANGE_TALK_MATRIX, u"YN")
               != Platform::Ui::MessageAnswerYes) {
        // The list goes back to the stored device.
        FProperties.RefreshObjectGUI(true);
        // Leaves before the write, so the declined choice never reaches the property.
        return;
    }
    // The device's id, as the property stores it: an unassigned reference takes no object.
    auto* device = dynamic_cast<Bo_ns::IItemIDProvider*>(
        Qxm_ctrls::TGCComboStrings(*TBDevice).GetObject(TBDevice->currentIndex()));
    // An entry without an object that provides an id writes nothing.
    if (!device)
        return;
    (void)Qxm_ctrls::ECChangeProperty<std::uint32_t>(&FProperties, device->GetIDValue(),
                                                     TalkbackDeviceProperty,
                                                     PlatformQt::ToControlHandle(TBDevice));
}

// Takes the id that the link control has pending and writes it to the member's "Source". It goes
// through FMembers, because the property belongs to the selected member and not to the system.
void TTalkbackFrm::TBMemberSourceIDChange()
{
    auto* id = dynamic_cast<Bo_ns::IQXMClass*>(TBMemberSource->PendingID());
    // Stops the values that RefreshMember is just showing from being written back, and skips the
    // write when no id is pending.
    if (FUpdating || !id)
        return;
    (void)Qxm_ctrls::ECChangeProperty<Bo_ns::IQXMClass*>(
        FMembers.get(), id, TalkbackSourceProperty, PlatformQt::ToControlHandle(TBMemberSource));
}

// The counterpart of TBMemberSourceIDChange for the logic that blocks incoming talk; the same two
// conditions end it without a write.
void TTalkbackFrm::BlockLogicIDChange()
{
    auto* id = dynamic_cast<Bo_ns::IQXMClass*>(BlockLogic->PendingID());
    if (FUpdating || !id)
        return;
    (void)Qxm_ctrls::ECChangeProperty<Bo_ns::IQXMClass*>(FMembers.get(), id, TalkbackBlockProperty,
                                                         PlatformQt::ToControlHandle(BlockLogic));
}

void TTalkbackFrm::Button2Click()
{
    // Owned here although it has a Qt parent: the dialog is deleted when the method returns, which
    // also removes it from the frame's children.
    auto dialog = std::make_unique<TPrintoutSingleDlg>(this);
    dialog->SetNumCopies(1);
    // The dialog is given a single definition, so the talkback matrix is the one printout it
    // offers from here.
    TPrintoutDef matrix;
    matrix.Name = u"Talkback Matrix";
    matrix.Type = PrintTalkback;
    dialog->Definitions.push_back(matrix);
    (void)dialog->exec();
}

// Names the class and its creating function; the constructor refers to this object when it sets up
// TBaseFrame.
const Qvd_ns::TQVFrameClass FrameClass_TTalkbackFrm{u"TTalkbackFrm", &CreateFrameOf<TTalkbackFrm>};

}  // namespace Quorvel_ns
