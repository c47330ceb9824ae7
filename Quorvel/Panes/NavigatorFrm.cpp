/*
 * Centres the pane on one project object and lists the objects that feed it on the left and the
 * objects that use it on the right. Double-clicks, history buttons and menus, id drops and
 * refreshes all end in CenterObject, which climbs from the given object through its parents until
 * ShowObject finds one it can present. ShowObject picks a routine by exact class, and the Add
 * methods collect rows in two pending lists that CenterObject hands to the trees in one step.
 * History is two deques with the newest entry first, and the previous centre is a static shared by
 * all navigators. Objects are held as raw pointers throughout, so the pane owns none of what it
 * shows.
 */
#include "NavigatorFrm.h"

#include <Components/Controls/VirtualTree/VirtualStringTree.h>
#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Container/EditorContainerProviderIntf.h>
#include <Platform/Text/Format.h>
#include <Platform/Ui/SystemMetrics.h>
#include <PlatformQt/AlignLayout.h>
#include <PlatformQt/QtText.h>
#include <QXMData/Class/ClassInfo.h>
#include <QXMData/Class/QXMClass.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Ids/AudioIDProvider.h>
#include <QXMQVData/Ids/IDProviding.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Ids/LogicIDVector.h>
#include <QXMQVData/Ids/LogicProviderID.h>
#include <QXMQVData/Ids/PotID.h>
#include <QXMQVData/Keys/Key.h>
#include <QXMQVData/Keys/KeyCarrier.h>
#include <QXMQVData/Logic/LogicFct.h>
#include <QXMQVData/Manager/QV5AppIntf.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Project/QVConfigIntf.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVData/ProjectData/Clipboard.h>
#include <QXMQVData/ProjectData/ExtraData.h>
#include <QXMQVData/Tft/TFTControl.h>
#include <QXMQVLogic/Views/EditControllerClipboardQVData.h>
#include <QXMUtil/App/QXMApp.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <Quorvel/Viewers/XMLViewFrm.h>

#include <QDropEvent>
#include <QFont>
#include <QFrame>
#include <QHeaderView>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>
#include <array>
#include <vector>

namespace Quorvel_ns {

using Bo_ns::IBlockObject;
using Platform::UString;

namespace {

constexpr std::uint32_t NavigatorLogFlags = 0x1005;
constexpr int NavigatorMinimumWidth = 200;
// FrameResize subtracts half of this width, 85, as a literal, so the two have to change together.
constexpr int CentrePanelWidth = 170;
constexpr int NavigatorButtonSize = 25;
constexpr int GotoTopMargin = 10;
constexpr const char16_t* NothingSelected = u"(nothing selected)";
// Shown for an id that is set but whose provider can't be found. Such a row carries no object, so
// a double-click on it centres nothing.
constexpr const char16_t* UnknownSource = u"(unknown)";
constexpr const char16_t* NotAvailable = u"(not available)";

/// The classes the generic view shows.
const std::array<const Bo_ns::TQXMClassID*, 35> NavigableClasses = {
    &Qvd_ns::ClassID_TNetDevice,
    &Qvd_ns::ClassID_TLogicDelay,
    &Qvd_ns::ClassID_TClockLogic,
    &Qvd_ns::ClassID_TLevelDetect,
    &Qvd_ns::ClassID_TScript,
    &Qvd_ns::ClassID_TPotControl,
    &Qvd_ns::ClassID_TFaderCh,
    &Qvd_ns::ClassID_TOFCondition,
    &Qvd_ns::ClassID_TSOFSource,
    &Qvd_ns::ClassID_TSwitchInsert,
    &Qvd_ns::ClassID_TInputLogic,
    &Qvd_ns::ClassID_TOutputLogic,
    &Qvd_ns::ClassID_TSelSource,
    &Qvd_ns::ClassID_TGlobalLogic,
    &Qvd_ns::ClassID_TVirtualMixer,
    &Qvd_ns::ClassID_TSelector,
    &Qvd_ns::ClassID_TSelectorLogic,
    &Qvd_ns::ClassID_TMixerSnapshot,
    &Qvd_ns::ClassID_TGlobalPot,
    &Qvd_ns::ClassID_TMixerTimer,
    &Qvd_ns::ClassID_TIOUnit,
    &Qvd_ns::ClassID_TTFTView,
    &Qvd_ns::ClassID_TDownmix,
    &Qvd_ns::ClassID_TSnapshotLogic,
    &Qvd_ns::ClassID_TFixedProc,
    &Qvd_ns::ClassID_TSumBus,
    &Qvd_ns::ClassID_TCleanFeedBus,
    &Qvd_ns::ClassID_TKey,
    &Qvd_ns::ClassID_TSoftPot,
    &Qvd_ns::ClassID_TQVFileRessourceInfo,
    &Qvd_ns::ClassID_TAuthGroup,
    &Qvd_ns::ClassID_TTalkbackMember,
    &Qvd_ns::ClassID_TControlLinkCondition,
    &Qvd_ns::ClassID_TScriptLUA,
    &Qvd_ns::ClassID_TLUAScriptTrigger,
};

// Null passes through each step: a null object, one that isn't an IQXMClass and one without class
// info all give null, which the callers read as "no match".
const Bo_ns::TQXMClassID* ClassIDOf(IBlockObject* object)
{
    auto* instance = dynamic_cast<Bo_ns::IQXMClass*>(object);
    Bo_ns::TQXMClassInfo* info = instance ? instance->GetClassInfo() : nullptr;
    return info ? info->GetClassID() : nullptr;
}

// Matches the object's own class id and doesn't look at base classes, so an object of a derived
// class has to be named separately wherever it should be accepted.
bool IsClass(IBlockObject* object, const Bo_ns::TQXMClassID& id)
{
    const Bo_ns::TQXMClassID* own = ClassIDOf(object);
    return own && *own == id;
}

bool IsNavigable(IBlockObject* object)
{
    const Bo_ns::TQXMClassID* own = ClassIDOf(object);
    return own
           && std::any_of(NavigableClasses.begin(), NavigableClasses.end(),
                          [own](const Bo_ns::TQXMClassID* id) { return *id == *own; });
}

// An object that has no label interface, or a null one, gives an empty string, so callers can set
// a title or build a caption without testing first.
UString LabelOf(IBlockObject* object)
{
    auto* edit = dynamic_cast<Bo_ns::IQXMEditObject*>(object);
    return edit ? edit->GetLabel() : UString();
}

// A device is its own device; anything else is asked through IQVObject. The result is null for
// null and for objects that are neither, and the callers then leave out the device prefix.
Qvd_ns::IBaseDevice* DeviceOf(IBlockObject* object)
{
    if (auto* device = dynamic_cast<Qvd_ns::IBaseDevice*>(object))
        return device;
    auto* projectObject = dynamic_cast<Qvd_ns::IQVObject*>(object);
    return projectObject ? projectObject->GetDevice() : nullptr;
}

UString DeviceName(Qvd_ns::IBaseDevice* device)
{
    return device ? LabelOf(dynamic_cast<IBlockObject*>(device)) : UString();
}

// May return null. Each caller tests the result before reading a property.
Bo_ns::IQXMPropertyManager* PropertiesOf(IBlockObject* object)
{
    return dynamic_cast<Bo_ns::IQXMPropertyManager*>(object);
}

/// The kinds of the centre's provider list that the clipboard pane takes.
constexpr std::int32_t AudioProviderKind = 1;
constexpr std::int32_t LogicProviderKind = 3;

/// The ids of an audio range by its format: mono, stereo, six channels, none.
std::uint32_t AudioIDCount(std::uint32_t format)
{
    constexpr std::uint32_t counts[] = {1, 2, 6, 0};
    // A format of 4 or more would read past the table; it counts as no ids instead, so loops over
    // the count simply do nothing.
    return format < 4 ? counts[format] : 0;
}

/// The one XML view of the process; it goes with the navigator that made it.
QPointer<TXMLViewFrm>& SharedXMLView()
{
    // QPointer turns null by itself when the view is destroyed, so InspectXMLBtnClick can tell a
    // living view from one that went with its parent. The reference is returned so that the caller
    // can store a new view here.
    static QPointer<TXMLViewFrm> view;
    return view;
}

// Copies the pointers and orders them by id, so that the rows come out in an order that doesn't
// depend on how the set iterates. The objects stay where they are and must not be null.
std::vector<IBlockObject*> SortedChildren(const Bo_ns::TBlockObjectSet& children)
{
    std::vector<IBlockObject*> sorted(children.begin(), children.end());
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](IBlockObject* a, IBlockObject* b) { return a->GetID() < b->GetID(); });
    return sorted;
}

// The search starts at the object itself, so an object that already has the class is its own
// answer. ShowObject relies on this for its rows where both classes are the same.
IBlockObject* AncestorOfClass(IBlockObject* object, const Bo_ns::TQXMClassID& id)
{
    for (IBlockObject* above = object; above; above = above->GetParent())
        if (IsClass(above, id))
            return above;
    return nullptr;
}

/// The objects of the class below the object, in id order, each parent before its children.
template <class F>
void ForEachDescendantOfClass(IBlockObject* object, const Bo_ns::TQXMClassID& id, F&& fn)
{
    const Bo_ns::TBlockObjectSet* children = object->GetChildMap();
    if (!children)
        return;
    for (IBlockObject* child : SortedChildren(*children)) {
        if (IsClass(child, id))
            fn(child);
        // The search goes on below a child whether or not it matched, so matches nested inside
        // other matches are reported too. The starting object itself is never passed to the
        // function.
        ForEachDescendantOfClass(child, id, fn);
    }
}

/// The object when it is a project object, else the project objects below it that are
/// nearest to it (the elements of a list).
template <class F>
void ForEachProjectObject(IBlockObject* object, F&& fn)
{
    if (dynamic_cast<Qvd_ns::IQVObject*>(object)) {
        fn(object);
        // The walk stops here, so project objects nested inside this one are not reported
        // separately.
        return;
    }
    if (const Bo_ns::TBlockObjectSet* children = object->GetChildMap())
        for (IBlockObject* child : SortedChildren(*children))
            ForEachProjectObject(child, fn);
}

}  // namespace

// The object centred last by any navigator. CenterObject reads it as the place to go back to and
// then replaces it with the new centre.
IBlockObject* TNavigatorFrm::PreviousCenter = nullptr;

const Qvd_ns::TQVFrameClass FrameClass_TNavigatorFrm{u"TNavigatorFrm",
                                                     &CreateFrameOf<TNavigatorFrm>};

TNavigatorFrm::TNavigatorFrm(QWidget* owner)
    : TBaseFrame(owner, FrameClass_TNavigatorFrm)
{
    setObjectName(QStringLiteral("NavigatorFrm"));
    setMinimumWidth(NavigatorMinimumWidth);
    // The form's "MS Sans Serif" is the pinned family at its size.
    QFont pinned = font();
    pinned.setPointSize(8);
    setFont(pinned);
    CreateControls();
    // CreateControls has to run first: both this call and UpdateButtons write to controls it
    // makes.
    SetTitle(NothingSelected);
    UpdateButtons();
}

TNavigatorFrm::~TNavigatorFrm()
{
    FBack.clear();
    FForward.clear();
    // The static outlives the pane. Left in place, this pane's last centre would enter the history
    // of the next navigator as its previous object.
    if (PreviousCenter == FCenter)
        PreviousCenter = nullptr;
}

void TNavigatorFrm::CreateControls()
{
    auto* layout = PlatformQt::TAlignLayout::Of(this);
    // The base frame may already have brought a layout; it is reused so that the widget never gets
    // a second one.
    if (!layout)
        layout = new PlatformQt::TAlignLayout(this);
    NavContentPanel = new QFrame(this);
    NavContentPanel->setObjectName(QStringLiteral("NavContentPanel"));
    NavContentPanel->setFrameShape(QFrame::Panel);
    NavContentPanel->setFrameShadow(QFrame::Sunken);
    layout->SetAlign(NavContentPanel, PlatformQt::TAlign::alClient);
    auto* content = new PlatformQt::TAlignLayout(NavContentPanel);

    // Both lists have one column, rows that can't be edited and a last section that doesn't
    // stretch. The column width is therefore set by the resize methods, which leave room for a
    // scroll bar.
    const auto makeList = [this](const char* name, const char* caption) {
        auto* list = new QTreeWidget(NavContentPanel);
        list->setObjectName(QString::fromUtf8(name));
        list->setColumnCount(1);
        list->setHeaderLabels({QString::fromUtf8(caption)});
        list->setRootIsDecorated(false);
        list->setSelectionBehavior(QAbstractItemView::SelectRows);
        list->setEditTriggers(QAbstractItemView::NoEditTriggers);
        list->header()->setSectionsClickable(false);
        list->header()->setStretchLastSection(false);
        return list;
    };
    SourceListView = makeList("SourceListView", "Sources");
    content->SetAlign(SourceListView, PlatformQt::TAlign::alLeft);
    DestListView = makeList("DestListView", "Destinations");
    DestListView->setSortingEnabled(true);
    DestListView->sortByColumn(0, Qt::AscendingOrder);
    content->SetAlign(DestListView, PlatformQt::TAlign::alRight);
    // The filter catches the list's own resizes, including those the layout makes, so that the
    // column follows the list's width.
    SourceListView->installEventFilter(this);
    DestListView->installEventFilter(this);
    connect(SourceListView, &QTreeWidget::itemDoubleClicked, this,
            [this] { SourceListViewDblClick(); });
    connect(DestListView, &QTreeWidget::itemDoubleClicked, this,
            [this] { DestListViewDblClick(); });

    Panel1 = new QFrame(NavContentPanel);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    content->SetAlign(Panel1, PlatformQt::TAlign::alClient);
    auto* centre = new PlatformQt::TAlignLayout(Panel1);
    ToolBar1 = new QToolBar(Panel1);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    // With a button size of 25 the icons are 19 pixels square and the bar is 29 high.
    ToolBar1->setIconSize(QSize(NavigatorButtonSize - 6, NavigatorButtonSize - 6));
    ToolBar1->resize(CentrePanelWidth, NavigatorButtonSize + 4);
    const auto makeButton = [this](const char* name, const char* hint, const char* text) {
        auto* button = new QToolButton(ToolBar1);
        button->setObjectName(QString::fromUtf8(name));
        button->setToolTip(QString::fromUtf8(hint));
        button->setText(QString::fromUtf8(text));
        button->setFixedSize(NavigatorButtonSize, NavigatorButtonSize);
        ToolBar1->addWidget(button);
        return button;
    };
    BackBtn = makeButton("BackBtn", "Navigate Back", "<");
    FwdBtn = makeButton("FwdBtn", "Navigate Forward", ">");
    ToolBar1->addSeparator();
    FavBtn = makeButton("FavBtn", "Add to Clipboard", "+");
    ToolBar1->addSeparator();
    InspectXMLBtn = makeButton("InspectXMLBtn", "Show Element as XML", "X");
    centre->SetAlign(ToolBar1, PlatformQt::TAlign::alTop);
    BackMenu = new QMenu(this);
    BackMenu->setObjectName(QStringLiteral("BackMenu"));
    ForwardMenu = new QMenu(this);
    ForwardMenu->setObjectName(QStringLiteral("ForwardMenu"));
    BookmarkMenu = new QMenu(this);
    BookmarkMenu->setObjectName(QStringLiteral("BookmarkMenu"));
    BackBtn->setMenu(BackMenu);
    FwdBtn->setMenu(ForwardMenu);
    // With a delayed popup a short click goes back or forward one step, and holding the button
    // down opens the menu of the whole history.
    BackBtn->setPopupMode(QToolButton::DelayedPopup);
    FwdBtn->setPopupMode(QToolButton::DelayedPopup);
    connect(BackBtn, &QToolButton::clicked, this, [this] { BackBtnClick(); });
    // Needed for the tool tip, which eventFilter sets as the mouse enters the button.
    BackBtn->installEventFilter(this);
    FwdBtn->installEventFilter(this);
    connect(FwdBtn, &QToolButton::clicked, this, [this] { FwdBtnClick(); });
    connect(FavBtn, &QToolButton::clicked, this, [this] { FavBtnClick(); });
    connect(InspectXMLBtn, &QToolButton::clicked, this, [this] { InspectXMLBtnClick(); });

    GotoButton = new QPushButton(Panel1);
    GotoButton->setObjectName(QStringLiteral("GotoButton"));
    GotoButton->resize(CentrePanelWidth, 2 * NavigatorButtonSize);
    centre->SetAlign(GotoButton, PlatformQt::TAlign::alTop, QMargins(4, GotoTopMargin, 4, 0));
    connect(GotoButton, &QPushButton::clicked, this, [this] { GotoButtonClick(); });
    // Drops reach the button through eventFilter, which decides about them. Without this setting
    // Qt would send the button no drag events.
    GotoButton->setAcceptDrops(true);
    GotoButton->installEventFilter(this);

    // The timer is only set up here; CenterObject starts it once there is a title.
    LabelScrollTimer = new QTimer(this);
    LabelScrollTimer->setObjectName(QStringLiteral("LabelScrollTimer"));
    connect(LabelScrollTimer, &QTimer::timeout, this, [this] { LabelScrollTimerTimer(); });
}

void TNavigatorFrm::resizeEvent(QResizeEvent* event)
{
    TBaseFrame::resizeEvent(event);
    FrameResize();
}

void TNavigatorFrm::FrameResize()
{
    // The outer layout goes first, because the width taken next is that of NavContentPanel after
    // it has its new size. The inner layout follows at the end, to place the centre between the
    // resized lists.
    if (auto* layout = PlatformQt::TAlignLayout::Of(this))
        layout->Realign();
    // The lists share what the centre leaves over: contents 570 wide give 285 - 85 = 200 for each
    // list and 170 for the middle. Below 170 the result would be negative and is held at 0.
    const int listWidth = std::max(0, NavContentPanel->contentsRect().width() / 2 - 85);
    for (QTreeWidget* list : {SourceListView, DestListView})
        list->resize(listWidth, list->height());
    SourceListViewResize();
    DestListViewResize();
    if (auto* layout = PlatformQt::TAlignLayout::Of(NavContentPanel))
        layout->Realign();
    Qxmutil_ns::IQXMApp* app = GetProcessQXMApp();
    // The visibility is renewed on each resize and not in UpdateButtons, which only enables or
    // disables the button. Without an application object the button stays hidden.
    InspectXMLBtn->setVisible(app && app->GetQXMMode() > 0);
}

void TNavigatorFrm::SourceListViewResize()
{
    const int scrollBar = Platform::Ui::GetSystemMetrics(Platform::Ui::SM_CXVSCROLL);
    // One scroll bar's width is kept free, so a vertical scroll bar appearing later doesn't push
    // the column out of view. A list narrower than that gets a column of 0.
    SourceListView->setColumnWidth(0, std::max(0, SourceListView->width() - scrollBar));
}

void TNavigatorFrm::DestListViewResize()
{
    const int scrollBar = Platform::Ui::GetSystemMetrics(Platform::Ui::SM_CXVSCROLL);
    DestListView->setColumnWidth(0, std::max(0, DestListView->width() - scrollBar));
}

// The button text doubles as the storage of the title: Title reads it back, and CenterObject saves
// it as the caption for history entries.
void TNavigatorFrm::SetTitle(const UString& title)
{
    GotoButton->setText(PlatformQt::ToQString(title));
    GotoButton->setToolTip(PlatformQt::ToQString(title));
}

UString TNavigatorFrm::Title() const
{
    return PlatformQt::FromQString(GotoButton->text());
}

void TNavigatorFrm::ClearLists()
{
    SourceListView->clear();
    DestListView->clear();
}

// Returns true only when the object or one of its parents could be shown. The mode says where the
// request came from and decides only what happens to the history; cmRefresh matches no case there
// and leaves both lists of entries as they are.
bool TNavigatorFrm::CenterObject(IBlockObject* object, std::int32_t mode)
{
    // Cleared first, so that a centring that finds nothing leaves no old centre behind. Refresh
    // can still pass FCenter, because the parameter is a copy of the pointer.
    FCenter = nullptr;
    FCenterDevice = nullptr;
    if (!IBlockObject::IsBlockObject(object, "TNavigatorFrm::CenterObject")) {
        SetTitle(NothingSelected);
        ClearLists();
        FObjProv.Clear();
        // UpdateButtons comes before the loop because it enables Back and Forward whenever there
        // is history. The loop then switches them off as well, so with nothing selected the pane
        // is wholly inactive.
        UpdateButtons();
        for (QWidget* control :
             {static_cast<QWidget*>(GotoButton), static_cast<QWidget*>(SourceListView),
              static_cast<QWidget*>(DestListView), static_cast<QWidget*>(BackBtn),
              static_cast<QWidget*>(FwdBtn), static_cast<QWidget*>(FavBtn),
              static_cast<QWidget*>(InspectXMLBtn)})
            control->setEnabled(false);
        return false;
    }
    if (FBusy)
        return false;
    FBusy = true;
    bool result = false;
    // One repaint per centring, however the steps end.
    SourceListView->setUpdatesEnabled(false);
    DestListView->setUpdatesEnabled(false);
    // The destructor restores painting and releases FBusy on each way out of the function, also
    // when a step throws. A missed release would make each later centring of a valid object return
    // false.
    struct TUpdateBracket
    {
        TNavigatorFrm& Frame;
        ~TUpdateBracket()
        {
            Frame.SourceListView->setUpdatesEnabled(true);
            Frame.DestListView->setUpdatesEnabled(true);
            Frame.FBusy = false;
        }
    } bracket{*this};
    // Sorting stays off until the rows are in, so that the list is sorted once and not while rows
    // are added.
    DestListView->setSortingEnabled(false);
    ClearLists();
    // The handler gets the object that was asked for, which can differ from the ancestor that is
    // shown in the end.
    if (OnCentering)
        OnCentering(object);

    IBlockObject* candidate = object;
    bool shown = false;
    // An object that ShowObject rejects is replaced by its parent, and so on upwards. If the root
    // is rejected too, candidate ends as null and the lists stay empty.
    while (candidate) {
        Qxminfo_ns::LogMessage(NavigatorLogFlags, u"TNavigatorFrm::CenterObject: %s",
                               candidate->GetClassName());
        FCenterDevice = DeviceOf(candidate);
        // ClipboardObject needs a project object to reach the project, and FCenter is null during
        // the filling, so the object being tried is lent to it here.
        FShowing = candidate;
        const bool found = ShowObject(candidate);
        FShowing = nullptr;
        if (found) {
            shown = true;
            break;
        }
        ClearLists();
        // Pending rows don't belong to a tree yet, so they must be deleted by hand. The ones
        // passed to addTopLevelItems below are owned by the trees from then on, and there the
        // vectors are only emptied.
        qDeleteAll(FPendingSources);
        qDeleteAll(FPendingDestinations);
        FPendingSources.clear();
        FPendingDestinations.clear();
        candidate = candidate->GetParent();
    }
    SourceListView->addTopLevelItems(FPendingSources);
    DestListView->addTopLevelItems(FPendingDestinations);
    FPendingSources.clear();
    FPendingDestinations.clear();
    // The cache lives for one centring only. Its keys are raw holder pointers and its names are a
    // snapshot, so both could be out of date by the next call.
    FHolderIDs.clear();
    DestListView->setSortingEnabled(true);
    // Ascending order is set again on each centring, so the destinations start in the same order
    // each time.
    DestListView->sortByColumn(0, Qt::AscendingOrder);

    if (shown) {
        if (IBlockObject::IsBlockObject(candidate, "TNavigatorFrm::CenterObject")) {
            Qxminfo_ns::LogMessage(NavigatorLogFlags,
                                   u"TNavigatorFrm::CenterObject: Selected Object: %s:",
                                   candidate->GetClassName());
        } else {
            Qxminfo_ns::LogMessage(NavigatorLogFlags,
                                   u"TNavigatorFrm::CenterObject: No valid object pointer!");
            PreviousCenter = nullptr;
            FPreviousCaption.clear();
        }
        // Candidate may differ from the object passed in: it can be an ancestor, or a key that
        // ShowObject put in its place. FCenter has to be set before the switch, because Push
        // compares against it.
        FCenter = candidate;
        IBlockObject* previous = PreviousCenter;
        // Going from A to B to C by double-clicks leaves FBack as B, A. One step back to B takes B
        // out of FBack, leaving A, and puts C into FForward. A step forward from there takes C out
        // again and returns B to FBack.
        switch (mode) {
        case cmOutside:
            // A selection made elsewhere ends the forward path and adds nothing to the back list.
            Clear(FForward);
            break;
        case cmFromSources:
        case cmFromDestinations:
            Clear(FForward);
            if (previous && previous != object)
                Push(FBack, previous, FPreviousCaption);
            break;
        case cmBack:
            // The target leaves its list before the old centre joins the opposite one, so the
            // object now shown isn't offered as a step as well.
            PopTo(FBack, FCenter);
            if (previous)
                Push(FForward, previous, FPreviousCaption);
            break;
        case cmForward:
            PopTo(FForward, FCenter);
            if (previous)
                Push(FBack, previous, FPreviousCaption);
            break;
        default:
            break;
        }
        // The caption is saved now because the title will already be that of the next object when
        // this one is put into the history. PreviousCenter is replaced only after the switch has
        // used its old value.
        FPreviousCaption = Title();
        PreviousCenter = FCenter;
        result = true;
    } else {
        FCenterDevice = nullptr;
    }

    // The longer the title, the shorter the interval: 9 characters give 1000 / 10 = 100 ms. Adding
    // 1 keeps an empty title from dividing by zero.
    LabelScrollTimer->start(1000 / static_cast<int>(Title().size() + 1));
    // The provider list must be rebuilt for the new centre before UpdateButtons, which derives the
    // state of the clipboard button from it.
    FObjProv.Clear();
    if (FCenter && !IBlockObject::IsBlockObject(FCenter, "TNavigatorFrm::CenterObject"))
        FCenter = nullptr;
    if (auto* projectObject = dynamic_cast<Qvd_ns::TQVObject*>(FCenter))
        projectObject->CollectItemIDs(FObjProv, 0, false);
    RebuildMenus();
    UpdateButtons();
    return result;
}

void TNavigatorFrm::Refresh()
{
    (void)CenterObject(FCenter, cmRefresh);
}

// Fills title and pending rows for one object and returns false if its class can't be shown. The
// candidate is passed by reference because a control or key carrier may be swapped for its key,
// which then becomes the centre. Special classes are tested before the generic list, since some,
// such as TNetDevice, are in both.
bool TNavigatorFrm::ShowObject(IBlockObject*& candidate)
{
    if (IsClass(candidate, Qvd_ns::ClassID_TNetDevice)
        || IsClass(candidate, Qvd_ns::ClassID_TCloneDevice)) {
        SetTitle(LabelOf(candidate));
        Bo_ns::TQXMPropertyData value;
        if (Bo_ns::IQXMPropertyManager* properties = PropertiesOf(candidate);
            properties && properties->GetPropertyValue(u"PrepWithFaderLogicID", value))
            AddSourceID(dynamic_cast<Bo_ns::IQXMClass*>(value.AsObject()), false);
        return true;
    }
    // The cast gives access to Sources, and the class test keeps objects of derived classes out of
    // this branch.
    if (auto* function = dynamic_cast<Qvd_ns::TLogicFct*>(candidate);
        function && IsClass(candidate, Qvd_ns::ClassID_TLogicFct)) {
        SetTitle(LabelOf(candidate));
        Qvd_ns::TLogicIDVector& inputs = function->Sources();
        for (std::uint32_t index = 0; index < inputs.Size(); ++index)
            AddSourceID(&inputs[index], false);
        AddLogicUsers(candidate);
        return true;
    }
    if (IsClass(candidate, Qvd_ns::ClassID_TGlobalResource)) {
        SetTitle(LabelOf(candidate));
        AddGlobalResourceUsers(candidate);
        return true;
    }
    // The output functions: the sources are their conditions' (or sources'), the users those
    // of the function's audio signals.
    const struct
    {
        // The three columns are the class to match, the enclosing function that supplies title and
        // users, and the class of the parts that hold the sources. Parts is null where the
        // candidate is itself such a part; its own ids are then the only sources.
        const Bo_ns::TQXMClassID& Class;
        const Bo_ns::TQXMClassID& Function;
        const Bo_ns::TQXMClassID* Parts;
    } functions[] = {
        {Qvd_ns::ClassID_TOutputFct, Qvd_ns::ClassID_TOutputFct, &Qvd_ns::ClassID_TOFCondition},
        {Qvd_ns::ClassID_TOFCondition, Qvd_ns::ClassID_TOutputFct, nullptr},
        {Qvd_ns::ClassID_TSuperOutputFct, Qvd_ns::ClassID_TSuperOutputFct,
         &Qvd_ns::ClassID_TSOFSource},
        {Qvd_ns::ClassID_TSOFSource, Qvd_ns::ClassID_TSuperOutputFct, nullptr},
        {Qvd_ns::ClassID_TSOFSources, Qvd_ns::ClassID_TSuperOutputFct, &Qvd_ns::ClassID_TSOFSource},
    };
    for (const auto& row : functions) {
        if (!IsClass(candidate, row.Class))
            continue;
        // Centring a single TOFCondition therefore shows the title and audio users of the
        // TOutputFct around it, but only the condition's own sources. With no such function above,
        // the title is empty and there are no users.
        IBlockObject* function = AncestorOfClass(candidate, row.Function);
        SetTitle(LabelOf(function));
        if (row.Parts)
            ForEachDescendantOfClass(candidate, *row.Parts,
                                     [this](IBlockObject* part) { AddGenericSources(part); });
        else
            AddGenericSources(candidate);
        if (function)
            AddAudioUsers(function);
        return true;
    }
    if (IsClass(candidate, Qvd_ns::ClassID_TFader)) {
        SetTitle(LabelOf(candidate));
        // The fader's own ids are not read; the sources are those of the nearest project objects
        // in each child, taken in id order.
        if (const Bo_ns::TBlockObjectSet* children = candidate->GetChildMap())
            for (IBlockObject* layer : SortedChildren(*children))
                ForEachProjectObject(layer,
                                     [this](IBlockObject* part) { AddGenericSources(part); });
        return true;
    }
    if (IsClass(candidate, Qvd_ns::ClassID_TTFTControl)) {
        // A key button shows the key it references.
        constexpr std::uint32_t KeyElementType = 2;
        auto* control = dynamic_cast<Qvd_ns::ITFTControl*>(candidate);
        // A control of another type, or one that has no key to show, is presented as itself.
        if (control && control->GetElemType() == KeyElementType)
            if (auto* key = dynamic_cast<IBlockObject*>(control->GetShownKey()))
                candidate = key;
        ShowGeneric(candidate);
        return true;
    }
    if (IsClass(candidate, Qvd_ns::ClassID_TVirtualKeysCarrier)) {
        // Kept aside because candidate may become key number 1 below, while the trigger id read at
        // the end is a property of the carrier.
        IBlockObject* carrier = candidate;
        auto* keys = dynamic_cast<Qvd_ns::IKeyCarrier*>(carrier);
        if (auto* key = keys ? dynamic_cast<IBlockObject*>(keys->GetKeyByNumber(1)) : nullptr)
            candidate = key;
        ShowGeneric(candidate);
        Bo_ns::TQXMPropertyData value;
        if (Bo_ns::IQXMPropertyManager* properties = PropertiesOf(carrier);
            properties && properties->FindProperty(u"TriggerLogicID", false)
            && properties->GetPropertyValue(u"TriggerLogicID", value))
            AddSourceID(dynamic_cast<Bo_ns::IQXMClass*>(value.AsObject()), false);
        return true;
    }
    if (IsClass(candidate, Qvd_ns::ClassID_TPot)) {
        Bo_ns::IQXMPropertyManager* properties = PropertiesOf(candidate);
        // A pot with an empty caption is titled by its label.
        const UString caption =
            properties ? properties->GetPropertyText(u"Caption", nullptr, u"") : UString();
        SetTitle(caption.empty() ? LabelOf(candidate) : caption);
        AddGenericSources(candidate);
        return true;
    }
    // Reached only by classes without a branch of their own. A false result sends CenterObject on
    // to the parent.
    if (IsNavigable(candidate)) {
        ShowGeneric(candidate);
        return true;
    }
    return false;
}

// A resource's logic ranges are provided by the devices, so the ranges of each device in the
// project are searched for those owned by the resource.
void TNavigatorFrm::AddGlobalResourceUsers(IBlockObject* resource)
{
    auto* projectObject = dynamic_cast<Qvd_ns::IQVObject*>(resource);
    Qvd_ns::IQVProject* project = projectObject ? projectObject->GetProject() : nullptr;
    Bo_ns::IBOBaseVector* devices = project ? project->GetAllDevices() : nullptr;
    if (!devices)
        return;
    constexpr std::uint8_t GlobalResourceKind = 22;
    // AddProviderUsers takes the device for its prefix test from FCenterDevice. The member is
    // borrowed during the loop and must be put back, so that it names the shown object's device
    // again.
    Qvd_ns::IBaseDevice* centreDevice = FCenterDevice;
    for (std::uint32_t index = 0; index < devices->Size(); ++index) {
        auto* device = dynamic_cast<Qvd_ns::IBaseDevice*>(devices->GetByIndex(index));
        Qvd_ns::ILogicIDProviding* providing = device ? device->AsLogicIDProviding() : nullptr;
        if (!providing)
            continue;
        // A user is "of another device" when it is not on the device that provides the range.
        FCenterDevice = device;
        const std::int32_t count = providing->GetLogicProviderCount(false);
        for (std::int32_t range = 0; range < count; ++range) {
            Qvd_ns::ILogicProviderID* provider = providing->GetLogicProvider(range, false);
            Qvd_ns::IQVObject* owner = provider ? provider->GetOwner() : nullptr;
            if (provider && provider->GetKind() == GlobalResourceKind && owner
                && owner->AsBO() == resource)
                AddProviderUsers(*provider);
        }
    }
    FCenterDevice = centreDevice;
}

void TNavigatorFrm::ShowGeneric(IBlockObject* object)
{
    SetTitle(LabelOf(object));
    AddGenericSources(object);
    AddAudioUsers(object);
    AddLogicUsers(object);
}

// Finds sources by reading each listed property and keeping those whose value is a logic, audio or
// pot id, so a class with a new id property needs no change here. An object without properties
// adds nothing.
void TNavigatorFrm::AddGenericSources(IBlockObject* object)
{
    Bo_ns::IQXMPropertyManager* properties = PropertiesOf(object);
    if (!properties)
        return;
    // FindProperty goes first, so that the value is only asked of objects that have the property;
    // others count as not stereo.
    const bool stereo = properties->FindProperty(u"Stereo", false)
                        && properties->GetPropValue<bool>(u"Stereo", false);
    Bo_ns::TObjectsList names;
    properties->ListProperties(names, false, u"");
    for (const Bo_ns::TListObject& entry : names) {
        Bo_ns::TQXMPropertyData value;
        if (!properties->GetPropertyValue(entry.GetCaption(), value))
            continue;
        auto* id = dynamic_cast<Bo_ns::IQXMClass*>(value.AsObject());
        if (dynamic_cast<Qvd_ns::TLogicID*>(id) || dynamic_cast<Qvd_ns::TAudioID*>(id)
            || dynamic_cast<Qvd_ns::TPotID*>(id))
            AddSourceID(id, stereo);
    }
}

// An id has three outcomes: not set adds no row, set without a provider adds the "(unknown)" row,
// and otherwise the row leads to the providing object. A null id, or one of another type, fails
// all casts and is ignored.
void TNavigatorFrm::AddSourceID(Bo_ns::IQXMClass* id, bool stereo)
{
    if (auto* logic = dynamic_cast<Qvd_ns::TLogicID*>(id)) {
        if (!logic->IsSet())
            return;
        IBlockObject* provider = logic->HasProvider() ? logic->GetProvidingObject() : nullptr;
        if (!provider) {
            AddEntry(SourceListView, nullptr, UnknownSource, ImageUnknown);
            return;
        }
        // The device is asked to be named only when it is known and differs from the centre's, so
        // local signals keep their short text.
        const bool otherDevice = logic->GetDevice() && logic->GetDevice() != FCenterDevice;
        AddEntry(SourceListView, provider, logic->GetDisplayText(otherDevice, false), ImageLogic);
        return;
    }
    if (auto* audio = dynamic_cast<Qvd_ns::TAudioID*>(id)) {
        if (!audio->IsSet())
            return;
        IBlockObject* provider = audio->FindProvider() ? audio->GetProvidingObject() : nullptr;
        if (!provider) {
            AddEntry(SourceListView, nullptr, UnknownSource, ImageUnknown);
            return;
        }
        const bool otherDevice = DeviceOf(provider) && DeviceOf(provider) != FCenterDevice;
        // The short form names both sub-channels of a stereo signal.
        AddEntry(SourceListView, provider,
                 audio->GetDisplayText(stereo, !stereo, otherDevice, false), ImageAudio);
        return;
    }
    if (auto* pot = dynamic_cast<Qvd_ns::TPotID*>(id)) {
        if (!pot->IsAssigned())
            return;
        auto* provider = dynamic_cast<IBlockObject*>(pot->GetProviderOwner());
        if (!provider) {
            AddEntry(SourceListView, nullptr, UnknownSource, ImageUnknown);
            return;
        }
        const bool otherDevice = DeviceOf(provider) && DeviceOf(provider) != FCenterDevice;
        AddEntry(SourceListView, provider, pot->GetText(0, otherDevice), ImagePot);
    }
}

IBlockObject* TNavigatorFrm::ClipboardObject() const
{
    // While the lists fill the centre is not set yet: the object being shown counts.
    auto* projectObject = dynamic_cast<Qvd_ns::IQVObject*>(FShowing ? FShowing : FCenter);
    Qvd_ns::IQVProject* project = projectObject ? projectObject->GetProject() : nullptr;
    Qvd_ns::IExtraData* extra = project ? project->GetExtraData() : nullptr;
    return extra ? dynamic_cast<IBlockObject*>(extra->GetClipboard()) : nullptr;
}

// Tells whether a use belongs to the clipboard, so that copying a signal there doesn't list the
// clipboard as a destination. The holder test covers the clipboard and what lies below it.
bool TNavigatorFrm::InClipboard(const void* id, IBlockObject* holder) const
{
    IBlockObject* object = ClipboardObject();
    if (!object)
        return false;
    if (holder && holder->IsSelfOrChildOf(object))
        return true;
    // The clipboard holds its ids by value, in its own lists.
    auto* clipboard = dynamic_cast<Qvd_ns::IClipboard*>(object);
    if (!clipboard)
        return false;
    // Compares addresses, not values: another id naming the same signal is no match. The id must
    // be passed as a pointer to its own TLogicID or TAudioID type, since a base class pointer may
    // have a different address.
    const auto holds = [id](auto& list) {
        for (std::uint32_t index = 0; index < list.Size(); ++index)
            if (static_cast<const void*>(&list[index]) == id)
                return true;
        return false;
    };
    return holds(clipboard->GetLogicIDs()) || holds(clipboard->GetAudioIDs())
           || holds(clipboard->GetPotIDs());
}

// The pointers lead into FObjProv and are valid only until that list is next cleared or filled.
std::vector<const Bo_ns::TListObject*> TNavigatorFrm::ClipboardProviders() const
{
    std::vector<const Bo_ns::TListObject*> providers;
    for (const Bo_ns::TListObject& entry : FObjProv)
        if (entry.GetID() == AudioProviderKind || entry.GetID() == LogicProviderKind)
            providers.push_back(&entry);
    return providers;
}

bool TNavigatorFrm::ProviderInClipboard(const Bo_ns::TListObject& provider) const
{
    auto* clipboard = dynamic_cast<Qvd_ns::IClipboard*>(ClipboardObject());
    if (!clipboard)
        return false;
    // Here values are compared, in contrast to InClipboard. The logic range is represented by its
    // first id, the same one that AddProviderToClipboard adds.
    if (auto* logic =
            dynamic_cast<Qvd_ns::ILogicProviderID*>(provider.GetObject<Bo_ns::IQXMClass>()))
        return clipboard->ContainsLogicID(logic->GetLogicID());
    if (auto* audio =
            dynamic_cast<Qvd_ns::IAudioIDProvider*>(provider.GetObject<Bo_ns::IQXMClass>())) {
        const std::uint32_t count = AudioIDCount(audio->GetFormat());
        // One held id is enough: a six-channel signal counts as present as soon as one of its six
        // ids is in the clipboard.
        for (std::uint32_t index = 0; index < count; ++index)
            if (Qvd_ns::TAudioID* id = audio->GetAudioID(index);
                id && clipboard->ContainsAudioID(id->GetValue()))
                return true;
    }
    return false;
}

void TNavigatorFrm::AddProviderToClipboard(const Bo_ns::TListObject& provider)
{
    Qxmutil_ns::IQXMApp* app = GetProcessQXMApp();
    Qxm_ctrls::IQXMEditorContainerProvider* editors =
        app ? app->GetEditorContainerProvider() : nullptr;
    // Without an application, an editor provider or a clipboard controller there is nothing to add
    // to, and the click has no effect.
    auto* clipboard = editors ? dynamic_cast<Qvlogic_ns::TEditControllerClipboardQVData*>(
                          editors->GetApplicationController(
                              Qvlogic_ns::TEditControllerClipboardQVData::ControllerTypeID))
                              : nullptr;
    if (!clipboard)
        return;
    if (auto* logic =
            dynamic_cast<Qvd_ns::ILogicProviderID*>(provider.GetObject<Bo_ns::IQXMClass>())) {
        // A local id is built from the value, so it lives only until the end of this block.
        Qvd_ns::TLogicID id(logic->GetLogicID(), 0);
        clipboard->AddClipboardObject(&id, true);
    } else if (auto* audio = dynamic_cast<Qvd_ns::IAudioIDProvider*>(
                   provider.GetObject<Bo_ns::IQXMClass>())) {
        const std::uint32_t count = AudioIDCount(audio->GetFormat());
        for (std::uint32_t index = 0; index < count; ++index)
            clipboard->AddClipboardObject(audio->GetAudioID(index), index + 1 == count);
    }
    // The provider may now be in the clipboard, which switches the button off if it is the only
    // one.
    UpdateButtons();
}

void TNavigatorFrm::FavBtnClick()
{
    const std::vector<const Bo_ns::TListObject*> providers = ClipboardProviders();
    // A single provider is added without checking whether it is already held; UpdateButtons
    // disables the button in that case.
    if (providers.size() == 1) {
        AddProviderToClipboard(*providers.front());
        return;
    }
    if (providers.empty())
        return;
    BookmarkMenu->clear();
    for (const Bo_ns::TListObject* provider : providers) {
        if (ProviderInClipboard(*provider))
            continue;
        // The action keeps its own copy of the entry, because it can fire after FObjProv has been
        // refilled and the pointer has gone stale.
        const Bo_ns::TListObject entry = *provider;
        QAction* item = BookmarkMenu->addAction(PlatformQt::ToQString(entry.GetCaption()), this,
                                                [this, entry] { AddProviderToClipboard(entry); });
        item->setData(entry.GetID() == AudioProviderKind ? ImageAudio : ImageLogic);
    }
    BookmarkMenu->setEnabled(!BookmarkMenu->isEmpty());
    BookmarkMenu->popup(FavBtn->mapToGlobal(QPoint(0, FavBtn->height())));
}

// Objects that provide no logic ids add nothing, and ranges that are missing or empty are passed
// over before their users are collected.
void TNavigatorFrm::AddLogicUsers(IBlockObject* object)
{
    auto* providing = dynamic_cast<Qvd_ns::ILogicIDProviding*>(object);
    if (!providing)
        return;
    const std::int32_t count = providing->GetLogicProviderCount(false);
    for (std::int32_t index = 0; index < count; ++index) {
        Qvd_ns::ILogicProviderID* provider = providing->GetLogicProvider(index, false);
        if (provider && provider->GetCount() != 0)
            AddProviderUsers(*provider);
    }
}

void TNavigatorFrm::AddProviderUsers(Qvd_ns::ILogicProviderID& provider)
{
    std::vector<Qvd_ns::TLogicID*> users;
    provider.CollectLogicIDs(users);
    for (Qvd_ns::TLogicID* user : users) {
        IBlockObject* holder = user->GetOwner();
        // The range's own internal ids name it too; they are nobody's use of it.
        if (user->HasFlag(Qvd_ns::TLogicID::FlagInternal) || InClipboard(user, holder))
            continue;
        // The cast matters: HolderText finds the id by comparing addresses with the IQXMClass
        // pointers it stored, so the pointer has to be converted to that same base first.
        UString caption =
            HolderText(holder, static_cast<Bo_ns::IQXMClass*>(user), user->GetFullName());
        // A user on another device is listed as, for example, "Desk2.Fader1.OnLogic", while one on
        // the centre's device is just "Fader1.OnLogic".
        Qvd_ns::IBaseDevice* device = DeviceOf(holder);
        if (device && device != FCenterDevice)
            caption = DeviceName(device) + u"." + caption;
        AddEntry(DestListView, holder, caption, ImageLogic);
    }
}

void TNavigatorFrm::AddAudioUsers(IBlockObject* object)
{
    auto* providing = dynamic_cast<Qvd_ns::ISignalProvidingObject*>(object);
    if (!providing)
        return;
    constexpr std::uint32_t ChannelKind = 63;
    const std::uint32_t count = providing->GetProviderCount();
    for (std::uint32_t index = 0; index < count; ++index) {
        Qvd_ns::IAudioIDProvider* provider = providing->GetProvider(index);
        if (!provider)
            continue;
        Qvd_ns::TAudioIDUsers users;
        (void)provider->CollectUsers(users, false);
        for (Qvd_ns::TAudioID* user : users) {
            IBlockObject* holder = user->GetOwner();
            // Uses in the clipboard are dropped, and so are ids of kind ChannelKind that the
            // centred object holds itself. An id of another kind in the same object still gets a
            // row.
            if (InClipboard(user, holder)
                || (user->GetProviderKind() == ChannelKind && holder == object))
                continue;
            AddEntry(DestListView, holder,
                     HolderText(holder, static_cast<Bo_ns::IQXMClass*>(user), user->GetOwnerText()),
                     ImageAudio);
        }
    }
}

// Names a use by the property that holds the id: an id found under "OnLogic" in a holder labelled
// "Fader1" gives "Fader1.OnLogic". The fallback is used when no property holds this id. A null
// holder is allowed; it has no properties and takes the fallback.
UString TNavigatorFrm::HolderText(IBlockObject* holder, const void* id, const UString& fallback)
{
    // A holder's id properties are listed once per centring: a signal with thousands of
    // users often has them in a few holders.
    auto found = FHolderIDs.find(holder);
    if (found == FHolderIDs.end()) {
        std::vector<std::pair<const void*, UString>> ids;
        if (Bo_ns::IQXMPropertyManager* properties = PropertiesOf(holder)) {
            Bo_ns::TObjectsList names;
            properties->ListProperties(names, false, u"");
            for (const Bo_ns::TListObject& entry : names) {
                Bo_ns::TQXMPropertyData value;
                if (properties->GetPropertyValue(entry.GetCaption(), value))
                    if (auto* object = dynamic_cast<Bo_ns::IQXMClass*>(value.AsObject()))
                        ids.emplace_back(object, entry.GetCaption());
            }
        }
        // A holder without id properties is stored too, with an empty list, so it isn't searched
        // again for its next id.
        found = FHolderIDs.emplace(holder, std::move(ids)).first;
    }
    for (const auto& [object, name] : found->second)
        if (object == id)
            return LabelOf(holder) + u"." + name;
    return fallback;
}

void TNavigatorFrm::AddEntry(QTreeWidget* list,
                             IBlockObject* object,
                             const UString& caption,
                             int image)
{
    // The rows join the list in one step at the end of the centring.
    auto* item = new QTreeWidgetItem();
    (list == SourceListView ? FPendingSources : FPendingDestinations).push_back(item);
    item->setText(0, PlatformQt::ToQString(caption));
    // The pointer travels as a number and ListDblClick turns it back. Both sides must use exactly
    // IBlockObject*, as a number taken from another base of the object could be a different
    // address. Null is stored as 0.
    item->setData(0, ObjectRole, QVariant::fromValue(reinterpret_cast<quintptr>(object)));
    item->setData(0, ImageRole, image);
}

void TNavigatorFrm::Push(std::deque<TNavigatorHistoryEntry>& history,
                         IBlockObject* object,
                         const UString& caption)
{
    // The object on show never enters a history, and the same object isn't stored twice in a row,
    // so a step always leads somewhere else than the entry before it.
    if (object == FCenter || (!history.empty() && history.front().Object == object))
        return;
    history.push_front({object, caption});
    // The newest entry is at the front, so the one dropped when the limit is passed is the oldest.
    if (history.size() > MaxHistory)
        history.pop_back();
}

void TNavigatorFrm::Clear(std::deque<TNavigatorHistoryEntry>& history)
{
    // GotoButtonClick sets the flag while it selects the centre in the tree. A centring that comes
    // back from that selection must not wipe the forward path.
    if (!FGotoInProgress)
        history.clear();
}

void TNavigatorFrm::PopTo(std::deque<TNavigatorHistoryEntry>& history, IBlockObject* object)
{
    const auto found =
        std::find_if(history.begin(), history.end(), [object](const TNavigatorHistoryEntry& entry) {
            return entry.Object == object;
        });
    // Removes the entry and the newer ones in front of it: with A, B, C and target B, only C
    // stays. If the object isn't in the list, the list is unchanged.
    if (found != history.end())
        history.erase(history.begin(), found + 1);
}

void TNavigatorFrm::RebuildMenus()
{
    const auto fill = [this](QMenu* menu, const std::deque<TNavigatorHistoryEntry>& history,
                             std::int32_t mode) {
        menu->clear();
        for (const TNavigatorHistoryEntry& entry : history) {
            // The menu action takes the pointer by value, so it doesn't depend on the history
            // entry, which may move or be erased.
            IBlockObject* target = entry.Object;
            menu->addAction(PlatformQt::ToQString(entry.Caption), this,
                            [this, target, mode] { (void)CenterObject(target, mode); });
        }
    };
    fill(BackMenu, FBack, cmBack);
    fill(ForwardMenu, FForward, cmForward);
}

// Derives each button's state from FCenter, the histories and FObjProv, so it has to run after any
// of them changes.
void TNavigatorFrm::UpdateButtons()
{
    const bool centred = FCenter != nullptr;
    for (QWidget* control :
         {static_cast<QWidget*>(GotoButton), static_cast<QWidget*>(SourceListView),
          static_cast<QWidget*>(DestListView), static_cast<QWidget*>(InspectXMLBtn)})
        control->setEnabled(centred);
    if (centred) {
        // In Qt a widget stays disabled while a parent is, so enabling the lists and buttons takes
        // effect only once the panels around them are enabled.
        for (QWidget* parent = Panel1; parent && parent != this; parent = parent->parentWidget())
            parent->setEnabled(true);
        setEnabled(true);
    }
    BackBtn->setEnabled(!FBack.empty());
    FwdBtn->setEnabled(!FForward.empty());
    const std::vector<const Bo_ns::TListObject*> providers = ClipboardProviders();
    // With several providers the button stays on, as the menu leaves out those already held. A
    // lone provider gets no menu, so the button goes off once it is in the clipboard.
    FavBtn->setEnabled(centred
                       && (providers.size() > 1
                           || (providers.size() == 1 && !ProviderInClipboard(*providers.front()))));
    InspectXMLBtn->setToolTip(centred ? PlatformQt::ToQString(FCenter->GetFullUniqueName())
                                      : QString());
}

// The setting is read on each call, so a change counts from the next navigation on. A missing
// application, configuration or settings object means no.
bool TNavigatorFrm::FollowNavigator() const
{
    Qvd_ns::IQxmQV5App* app = Qvd_ns::GetQV5App();
    Qvd_ns::IQVConfig* config = app ? app->GetConfig() : nullptr;
    Bo_ns::IQXMPropertyManager* settings = config ? config->GetConfigObject() : nullptr;
    return settings && settings->GetPropValue<std::int32_t>(u"FollowNavigator", false) != 0;
}

void TNavigatorFrm::ListDblClick(QTreeWidget* list, std::int32_t mode)
{
    const QList<QTreeWidgetItem*> selected = list->selectedItems();
    // A double-click without a selected row empties the pane. A row without an object keeps the
    // current centre.
    if (selected.isEmpty()) {
        (void)CenterObject(nullptr, cmOutside);
    } else if (auto* object = reinterpret_cast<IBlockObject*>(
                   selected.front()->data(0, ObjectRole).value<quintptr>())) {
        (void)CenterObject(object, mode);
    }
    if (FollowNavigator())
        GotoButtonClick();
}

void TNavigatorFrm::SourceListViewDblClick()
{
    ListDblClick(SourceListView, cmFromSources);
}

void TNavigatorFrm::DestListViewDblClick()
{
    ListDblClick(DestListView, cmFromDestinations);
}

namespace {

/// The one id an edit-controller drag carries; none for anything else.
Bo_ns::IQXMEditObject* DraggedID(Platform::Ui::TDragControlObject* source)
{
    auto* drag = dynamic_cast<Qxm_ctrls::TQXMEditCtrlDragObject*>(source);
    // A drag of several objects is refused, since the pane can centre only one.
    if (!drag || drag->GetSrcObjects().Count() != 1)
        return nullptr;
    Bo_ns::IQXMEditObject* object = drag->GetSrcObjects().begin()->GetEditObject();
    if (dynamic_cast<Qvd_ns::TLogicID*>(object) || dynamic_cast<Qvd_ns::TAudioID*>(object)
        || dynamic_cast<Qvd_ns::TPotID*>(object))
        return object;
    return nullptr;
}

}  // namespace

bool TNavigatorFrm::GotoButtonDragOver(Platform::Ui::TDragControlObject* source)
{
    // Drag and drop share DraggedID, so what is accepted over the button is judged by the same
    // rule as what is dropped.
    return DraggedID(source) != nullptr;
}

void TNavigatorFrm::GotoButtonDragDrop(Platform::Ui::TDragControlObject* source)
{
    // A pot id is accepted over the button but centres nothing: the pot's own view is the
    // project tree's.
    Bo_ns::IQXMEditObject* id = DraggedID(source);
    if (auto* logic = dynamic_cast<Qvd_ns::TLogicID*>(id))
        (void)CenterObject(logic->GetProvidingObject(), cmOutside);
    else if (auto* audio = dynamic_cast<Qvd_ns::TAudioID*>(id))
        (void)CenterObject(audio->GetProvidingObject(), cmOutside);
}

bool TNavigatorFrm::eventFilter(QObject* watched, QEvent* event)
{
    // Resizes are only observed: they go on to the base class below, and the list handles them as
    // usual.
    if (event->type() == QEvent::Resize) {
        if (watched == SourceListView)
            SourceListViewResize();
        else if (watched == DestListView)
            DestListViewResize();
    }
    // The history buttons name the entry they would go to as the mouse comes over them.
    if (event->type() == QEvent::Enter || event->type() == QEvent::ToolTip) {
        if (watched == BackBtn)
            BackBtnMouseMove();
        else if (watched == FwdBtn)
            FwdBtnMouseMove();
    }
    if (watched == GotoButton
        && (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove
            || event->type() == QEvent::Drop)) {
        // Drag enter, drag move and drop events all derive from QDropEvent in Qt, so the one cast
        // fits the three types tested above.
        auto* drop = static_cast<QDropEvent*>(event);
        Platform::Ui::TDragControlObject* source =
            Virtualtrees::TVirtualStringTree::DragObjectOf(drop->mimeData());
        // A drag from elsewhere may give no drag object; the test then fails and the drop is
        // ignored. Returning true in both cases keeps the button from handling the event itself.
        if (!GotoButtonDragOver(source)) {
            drop->ignore();
            return true;
        }
        drop->acceptProposedAction();
        if (event->type() == QEvent::Drop)
            GotoButtonDragDrop(source);
        return true;
    }
    return TBaseFrame::eventFilter(watched, event);
}

void TNavigatorFrm::GotoButtonClick()
{
    // The centre is a raw pointer and may have gone since it was set, so it is checked before it
    // is handed to the tree.
    if (!IBlockObject::IsBlockObject(FCenter, "TNavigatorFrm::GotoButtonClick"))
        return;
    // Set around the call only, so that Clear spares the history if the selection leads back into
    // CenterObject.
    FGotoInProgress = true;
    if (Qvd_ns::IQxmQV5App* app = Qvd_ns::GetQV5App())
        (void)app->SelectInTree(FCenter);
    FGotoInProgress = false;
}

void TNavigatorFrm::BackBtnClick()
{
    // The button should be disabled then, but front on an empty deque would be undefined, so the
    // check stays.
    if (FBack.empty())
        return;
    (void)CenterObject(FBack.front().Object, cmBack);
    if (FollowNavigator())
        GotoButtonClick();
}

void TNavigatorFrm::FwdBtnClick()
{
    if (FForward.empty())
        return;
    (void)CenterObject(FForward.front().Object, cmForward);
    if (FollowNavigator())
        GotoButtonClick();
}

void TNavigatorFrm::BackBtnMouseMove()
{
    BackBtn->setToolTip(FBack.empty() ? QString::fromUtf16(NotAvailable)
                                      : PlatformQt::ToQString(FBack.front().Caption));
}

void TNavigatorFrm::FwdBtnMouseMove()
{
    FwdBtn->setToolTip(FForward.empty() ? QString::fromUtf16(NotAvailable)
                                        : PlatformQt::ToQString(FForward.front().Caption));
}

TXMLViewFrm* TNavigatorFrm::XMLView()
{
    return SharedXMLView();
}

void TNavigatorFrm::InspectXMLBtnClick()
{
    QPointer<TXMLViewFrm>& view = SharedXMLView();
    // The view becomes a child of the navigator that first opens it and is destroyed with it.
    // Other navigators then reuse it until that happens.
    if (!view)
        view = new TXMLViewFrm(this);
    // The object has to be set before the refresh, which builds the text for it.
    view->Object = FCenter;
    view->RefreshXMLExecute();
    // Only the minimised bit is cleared, so a maximised view stays maximised when it comes back.
    view->setWindowState(view->windowState() & ~Qt::WindowMinimized);
    view->show();
}

void TNavigatorFrm::LabelScrollTimerTimer()
{
    UString caption = Title();
    // The interval follows the text as it now stands on the button, which may be shorter than at
    // the last tick.
    LabelScrollTimer->setInterval(1000 / static_cast<int>(caption.size() + 1));
    const bool right = caption.find(u'\u00BB') != UString::npos;
    const bool left = caption.find(u'\u00AB') != UString::npos;
    if (right) {
        caption.erase(0, 1);
        // Only the text is set here, not through SetTitle, so the tool tip keeps the full title.
        GotoButton->setText(PlatformQt::ToQString(caption));
    } else if (!left) {
        LabelScrollTimer->stop();
    }
}

}  // namespace Quorvel_ns
