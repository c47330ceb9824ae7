/*
 * Shows the logic, audio and potentiometer addresses of the active project in list pages, plus a
 * key and value page run by a controller. A tab change or the window's activation leads through
 * PageControl1Change to RefreshActnExecute, which fetches the project and rebuilds the page in
 * front. A rebuild empties the trees, refills the rows in FData and then sets the node counts;
 * callbacks bound at start-up turn a node's index into a row. List nodes hold bare pointers into
 * FData, so that order must be kept. The user level decides whether range lists are visible.
 */
#include "LogicIDsViewForm.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/Controls/Popup/PopupBaseFrame.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Platform/Text/Format.h>
#include <Platform/Text/StrToInt.h>
#include <Platform/Ui/InputQuery.h>
#include <PlatformQt/AlignLayout.h>
#include <PlatformQt/QtControlHandle.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMData/Ids/ItemRegister.h>
#include <QXMQVData/Devices/AllocProvider.h>
#include <QXMQVData/Devices/AudioRangeList.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Ids/AudioIDProvider.h>
#include <QXMQVData/Ids/LogicProviderID.h>
#include <QXMQVData/Ids/PotID.h>
#include <QXMQVData/Ids/PotProviderID.h>
#include <QXMQVData/Manager/QV5AppIntf.h>
#include <QXMQVData/Manager/QVAppBase.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMUtil/App/QXMApp.h>
#include <QXMUtil/Diag/ExceptionStruct.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <Quorvel/FunctionFrames/FunctionFrameKit.h>

#include <QCloseEvent>
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace Quorvel_ns {

namespace {

using Vtfilterablestringtree::TVTFilterableStringTree;

// Start size of the window. A range list gets 300 of the 760 pixels and the ID list beside it the
// other 460.
constexpr int IDViewWidth = 760;
constexpr int IDViewHeight = 480;
constexpr int IDViewRangesWidth = 300;
constexpr std::uint32_t FilterDelayMs = 500;
/// A plain message with an OK button.
constexpr std::uint32_t PlainMessage = 0x20020000;

// A missing link between application and project gives null, which the refresh methods treat as a
// project without content: their lists end up empty.
Qvd_ns::IQVProject* LogicIDsActiveProject()
{
    Qvd_ns::IQxmQV5App* app = Qvd_ns::GetQV5App();
    Qvd_ns::IQXMQVAppBase* base = app ? app->AsQVBase() : nullptr;
    return base ? base->GetActiveProject() : nullptr;
}

void ShowPlainMessage(Platform::UStringView text)
{
    if (Qxminfo_ns::InfoFormatter)
        (void)Qxminfo_ns::InfoFormatter->ShowMessageText(PlainMessage, text, u"O");
}

// The label hangs on the edit object, two steps behind the device. A null at any step, the device
// included, gives "(unknown)", so callers need no check of their own.
Platform::UString DeviceName(Qvd_ns::IBaseDevice* device)
{
    Qvd_ns::IQVObject* object = device ? device->AsQVO() : nullptr;
    Bo_ns::TQXMEditObject* edit = object ? object->AsEditObject() : nullptr;
    return edit ? edit->GetLabel() : Platform::UString(u"(unknown)");
}

// Keeps the order of the project's device vector. A null project or a null vector gives an empty
// list, so callers can loop over the result without a test.
std::vector<Qvd_ns::IBaseDevice*> ProjectDevices(Qvd_ns::IQVProject* project)
{
    std::vector<Qvd_ns::IBaseDevice*> devices;
    Bo_ns::IBOBaseVector* all = project ? project->GetAllDevices() : nullptr;
    for (std::uint32_t i = 0; all && i < all->Size(); ++i) {
        // The vector holds general objects; an entry that is no IBaseDevice, or is null, fails the
        // cast and is skipped.
        if (auto* device = dynamic_cast<Qvd_ns::IBaseDevice*>(all->GetByIndex(i)))
            devices.push_back(device);
    }
    return devices;
}

// Fills the four columns Device, Type, Base and Range in the order in which the range lists create
// them. Object is left alone here; AppendLogicRanges sets it where a row stands for a range that
// may be moved.
TTreeText RangeRow(const Platform::UString& device,
                   const Platform::UString& type,
                   std::uint32_t base,
                   std::uint32_t count)
{
    TTreeText row;
    row.Texts[0] = device;
    row.Texts[1] = type;
    row.Texts[2] = Platform::Format(u"%u", base);
    row.Texts[3] = Platform::Format(u"%u", count);
    return row;
}

// The seven texts must stay in the column order that CreatePage gives the ID list: Device, Type,
// Base, Offset, Addr, Value, Caption. The numbers are shown in decimal, while value comes in ready
// formatted.
TTreeText IDRow(const Platform::UString& device,
                const Platform::UString& type,
                std::uint32_t base,
                std::uint32_t offset,
                std::uint32_t address,
                const Platform::UString& value,
                const Platform::UString& caption)
{
    TTreeText row;
    row.Texts = {device,
                 type,
                 Platform::Format(u"%u", base),
                 Platform::Format(u"%u", offset),
                 Platform::Format(u"%u", address),
                 value,
                 caption};
    return row;
}

/// Appends the ranges of one address space with a gap row before each range that leaves
/// more than one address unused; a gap of one address shows none.
void AppendLogicRanges(std::deque<TTreeText>& rows,
                       const Qvd_ns::TLogicProviderIDs& ranges,
                       const Platform::UString& name,
                       const char16_t* gapText,
                       bool carryRanges)
{
    // The first address not yet covered by a listed range. It starts at 1, so address 0 is not
    // reported as unused.
    std::uint16_t expected = 1;
    for (Qvd_ns::ILogicProviderID* range : ranges) {
        const std::uint16_t base = range->GetBaseAddr();
        // With expected at 1, a range at base 10 with 4 addresses gives a gap row of base 1 and
        // count 9, then its own row, and expected becomes 14. A next range at 15 adds no gap row,
        // as 15 is not above 14 + 1; one at 20 adds a row of base 14 and count 6. The sum is done
        // in int, so it does not wrap at 16 bits.
        if (base > expected + 1)
            rows.push_back(RangeRow(name, gapText, expected, base - expected));
        TTreeText row = RangeRow(name, range->GetKindText(), base, range->GetCount());
        // Gap rows get no Object, even in a list that carries ranges. RelocateLogicUpdate uses
        // this to tell rows that can be moved from those that cannot.
        if (carryRanges)
            row.Object = range;
        rows.push_back(std::move(row));
        expected = static_cast<std::uint16_t>(base + range->GetCount());
    }
}

/// Runs a page's rebuild in an exception scope naming the statement; the exception is
/// reported and travels on.
template <class TFn>
void RunGuarded(int line, const char* statement, const TFn& fn)
{
    // line and statement are handed in by the caller, so a report points to the case in
    // RefreshActnExecute that failed and not to this helper.
    Qxmutil_ns::TQXMExceptionStruct scope("LogicIDsViewForm",
                                          "TLogicIDsViewFrm::RefreshActnExecute", line, statement);
    try {
        fn();
    } catch (...) {
        (void)Qxmutil_ns::ReportAssertion(std::current_exception(), scope);
        throw;
    }
}

}  // namespace

// Without an owner the form becomes a normal top-level window instead of a tool window. The order
// of the steps is fixed: CreateControls binds menu items and buttons to the actions, so
// CreateActions runs first, and the controller's init record needs the handle of VST_IDProvider,
// which CreateControls creates.
TLogicIDsViewFrm::TLogicIDsViewFrm(QWidget* owner)
    : QWidget(owner, owner ? Qt::Tool : Qt::Window)
{
    setObjectName(QStringLiteral("LogicIDsViewFrm"));
    setWindowTitle(QStringLiteral("Audio and Logic IDs View"));
    resize(IDViewWidth, IDViewHeight);
    CreateActions();
    CreateControls();
    FIDProviderInit =
        std::make_unique<Bo_ns::TQXMEditCtrlBaseInit>(PlatformQt::ToControlHandle(VST_IDProvider));
    FIDProviderEC = std::make_unique<Qxm_ctrls::TCtrlItemIDProviderTree>(&FData.Container,
                                                                         FIDProviderInit.get());
    // The context is what IDProviderEC_SetON passed to SetContext. Anything that is not a project,
    // null included, gives a null register.
    FIDProviderEC->SetOnGetRegister([](Qxm_ctrls::TCtrlItemIDProviderTree*,
                                       Bo_ns::IBlockObject* context, Bo_ns::IItemRegister*& items) {
        auto* project = dynamic_cast<Qvd_ns::IQVProject*>(context);
        items = project ? project->AsIR() : nullptr;
    });
    const std::int32_t level = UserLevel();
    // Hides the group on the page that opens first; RefreshActnExecute hides all four range groups
    // when it runs at this level.
    if (level <= 0)
        HideRanges(LIDRangesGroup);
    // The page constants serve as tab indexes here and in the next line, so they have to follow
    // the order of the addTab calls in CreateControls.
    PageControl1->setTabVisible(PageIDProvider, level >= IDProviderLevel);
    PageControl1->setCurrentIndex(PageLogic);
    // The application learns of the controller once it is complete.
    (void)FData.Container.AddController(nullptr);
}

// The container lets go of the controller before the controller is switched off. Both happen while
// VST_IDProvider still exists, because child widgets are deleted later, in the QWidget destructor.
TLogicIDsViewFrm::~TLogicIDsViewFrm()
{
    FData.Container.WithdrawAndReleaseAll();
    FIDProviderEC->SetEditMode(Qxm_ctrls::TQXMControllerMode::cmOff);
}

void TLogicIDsViewFrm::CreateActions()
{
    // Builds an action around a pointer to a member function and hands its ownership to
    // ActionList1. The form keeps just what Add returns, to bind and enable the action later.
    const auto add = [this](const char16_t* name, const char16_t* caption, auto handler) {
        auto action = std::make_unique<Platform::Ui::TAction>();
        action->SetName(name);
        action->SetCaption(caption);
        action->OnExecute = [this, handler](Platform::Ui::TAction*) { (this->*handler)(); };
        return ActionList1.Add(std::move(action));
    };
    RefreshActn = add(u"RefreshActn", u"Refresh", &TLogicIDsViewFrm::RefreshCommand);
    OnTopActn = add(u"OnTopActn", u"Stay on Top", &TLogicIDsViewFrm::OnTopActnExecute);
    CloseActn = add(u"CloseActn", u"Close Window", &TLogicIDsViewFrm::CloseActnExecute);
    RelocateLogic = add(u"RelocateLogic", u"Relocate...", &TLogicIDsViewFrm::RelocateLogicExecute);
    // The same check also runs directly before the context menu opens, so the item's state does
    // not depend on when OnUpdate is called.
    RelocateLogic->OnUpdate = [this](Platform::Ui::TAction*) { RelocateLogicUpdate(); };
}

void TLogicIDsViewFrm::RefreshCommand()
{
    RefreshActnExecute(-1);
}

// Works in three steps: create the pages, bind the trees to the rows in FData, then link menu
// items and buttons to the actions. The trees must exist before BindRows and its audio
// counterparts, and those callbacks must be in place before a refresh sets a node count.
void TLogicIDsViewFrm::CreateControls()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* menu = new QMenuBar(this);
    QMenu* window = menu->addMenu(QStringLiteral("Window"));
    QMenu* view = menu->addMenu(QStringLiteral("View"));
    layout->setMenuBar(menu);
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    auto* refreshButton = new QToolButton(ToolBar1);
    ToolBar1->addWidget(refreshButton);
    ToolBar1->addSeparator();
    OnTopButton = new QToolButton(ToolBar1);
    // Checkable, so that the button can show the present state; OnTopActnExecute sets it after
    // each switch.
    OnTopButton->setCheckable(true);
    ToolBar1->addWidget(OnTopButton);
    layout->addWidget(ToolBar1);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    layout->addWidget(PageControl1, 1);
    // The tab order has to match the page constants, because PageControl1Change passes
    // currentIndex() straight to the switch in RefreshActnExecute. A tab put in between would make
    // later tabs refresh the wrong page. The group and tree pointers are filled through reference
    // parameters.
    PageControl1->addTab(CreatePage(u"Logic", u"Allocated Logic Source ID Ranges",
                                    u"Available Logic Source IDs", LIDRangesGroup, VSTLIDRanges,
                                    VSTLIDs),
                         QStringLiteral("Logic"));
    PageControl1->addTab(CreateAudioPage(u"Audio Sources", u"Audio Source IDs",
                                         u"Allocated Audio Source ID Ranges", InputAPIDRangesGroup,
                                         VSTInputAPIDs, VSTInputAPIDRanges),
                         QStringLiteral("Audio Sources"));
    PageControl1->addTab(CreateAudioPage(u"Audio Sinks", u"Audio Sink IDs",
                                         u"Allocated Audio Sink ID Ranges", OutputAPIDRangesGroup,
                                         VSTOutputAPIDs, VSTOutputAPIDRanges),
                         QStringLiteral("Audio Sinks"));
    PageControl1->addTab(CreatePage(u"Potentiometer", u"Allocated Potentiometer Source ID Ranges",
                                    u"Available Potentiometer Source IDs", PIDRangesGroup,
                                    VSTPIDRanges, VSTPIDs),
                         QStringLiteral("Potentiometer"));
    auto* idProviderPage = new QWidget(PageControl1);
    auto* idProviderLayout = new QVBoxLayout(idProviderPage);
    idProviderLayout->setContentsMargins(2, 2, 2, 2);
    VST_IDProvider = new TVTFilterableStringTree(idProviderPage);
    VST_IDProvider->setObjectName(QStringLiteral("VST_IDProvider"));
    VST_IDProvider->AddColumn(u"Key", 300);
    VST_IDProvider->AddColumn(u"Value", 200);
    VST_IDProvider->SetSelectionOptions(Virtualtrees::toFullRowSelect);
    VST_IDProvider->SetFilterStartDelay(FilterDelayMs);
    idProviderLayout->addWidget(VST_IDProvider);
    PageControl1->addTab(idProviderPage, QStringLiteral("IDProvider"));
    // The callbacks keep the address of the deque, not a copy of its rows, so a refresh changes
    // the content without binding again.
    BindRows(VSTLIDRanges, &FData.LogicRanges);
    BindRows(VSTLIDs, &FData.LogicIDs);
    BindRows(VSTPIDRanges, &FData.PotRanges);
    BindRows(VSTPIDs, &FData.PotIDs);
    // 0 stands for sources and 1 for sinks. RefreshAudioIDs uses the same numbers as indexes into
    // AudioLeaves and AudioRanges, so both sides must agree.
    BindAudioTree(VSTInputAPIDs, 0);
    BindAudioTree(VSTOutputAPIDs, 1);
    BindAudioRanges(VSTInputAPIDRanges, 0);
    BindAudioRanges(VSTOutputAPIDRanges, 1);
    // Connected after the tabs are added. Qt makes the first added tab current and signals it,
    // which would otherwise start a refresh while the other pages do not exist yet.
    QObject::connect(PageControl1, &QTabWidget::currentChanged, this,
                     [this] { PageControl1Change(); });

    // These items are created without text or handler and depend on the binder for their link to
    // the actions. If there is no binder, they stay unlinked.
    QAction* refreshItem = view->addAction(QString());
    QAction* onTopItem = view->addAction(QString());
    QAction* closeItem = window->addAction(QString());
    PopupMenu1 = new QMenu(VSTLIDRanges);
    QAction* relocateItem = PopupMenu1->addAction(QString());
    if (Platform::Ui::IActionBinder* binder = Platform::Ui::GetActionBinder()) {
        Platform::Ui::TMenuItemState state;
        (void)binder->BindMenuItem(*RefreshActn, PlatformQt::ToControlHandle(refreshItem), state);
        (void)binder->BindMenuItem(*OnTopActn, PlatformQt::ToControlHandle(onTopItem), state);
        (void)binder->BindMenuItem(*CloseActn, PlatformQt::ToControlHandle(closeItem), state);
        (void)binder->BindMenuItem(*RelocateLogic, PlatformQt::ToControlHandle(relocateItem),
                                   state);
        Platform::Ui::TControlImage image;
        (void)binder->BindControl(*RefreshActn, PlatformQt::ToControlHandle(refreshButton), image);
        (void)binder->BindControl(*OnTopActn, PlatformQt::ToControlHandle(OnTopButton), image);
    }
    VSTLIDRanges->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(VSTLIDRanges, &QWidget::customContextMenuRequested, this,
                     [this](const QPoint& at) {
                         // Brings the action's enabled state in line with the present selection
                         // before the menu shows it.
                         RelocateLogicUpdate();
                         PopupMenu1->popup(VSTLIDRanges->viewport()->mapToGlobal(at));
                     });
}

// Puts the ranges on the left and the IDs on the right, and returns the page for addTab. The
// ranges group goes back to the caller because it may have to be hidden.
QWidget* TLogicIDsViewFrm::CreatePage(const char16_t* caption,
                                      const char16_t* rangesCaption,
                                      const char16_t* idsCaption,
                                      QGroupBox*& rangesGroup,
                                      TVTFilterableStringTree*& ranges,
                                      TVTFilterableStringTree*& ids)
{
    auto* page = new QWidget(PageControl1);
    page->setObjectName(QString::fromStdU16String(caption));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
    auto* splitter = new QSplitter(Qt::Horizontal, page);
    layout->addWidget(splitter);
    // Makes one titled list inside the splitter. The group comes back through the reference and
    // the tree as the return value, as the caller needs both.
    const auto makeList =
        [splitter](const char16_t* groupCaption, QGroupBox*& group,
                   std::initializer_list<std::pair<const char16_t*, int>> columns) {
            group = new QGroupBox(QString::fromStdU16String(groupCaption), splitter);
            auto* groupLayout = new QVBoxLayout(group);
            groupLayout->setContentsMargins(2, 2, 2, 2);
            auto* tree = new TVTFilterableStringTree(group);
            for (const auto& [text, width] : columns)
                tree->AddColumn(text, width);
            tree->SetSelectionOptions(Virtualtrees::toFullRowSelect);
            // Flat lists: no room for buttons in front of the first column.
            tree->SetPaintOptions(0);
            tree->SetFilterStartDelay(FilterDelayMs);
            groupLayout->addWidget(tree);
            splitter->addWidget(group);
            return tree;
        };
    ranges = makeList(rangesCaption, rangesGroup,
                      {{u"Device", 100}, {u"Type", 90}, {u"Base", 50}, {u"Range", 50}});
    // Kept local because the ID list is not hidden by user level, so no member has to remember its
    // group.
    QGroupBox* idsGroup = nullptr;
    ids = makeList(idsCaption, idsGroup,
                   {{u"Device", 100},
                    {u"Type", 90},
                    {u"Base", 50},
                    {u"Offset", 50},
                    {u"Addr", 50},
                    {u"Value", 80},
                    {u"Caption", 160}});
    splitter->setSizes({IDViewRangesWidth, IDViewWidth - IDViewRangesWidth});
    // Index 1 is the ID list: it takes the extra width when the window grows, while the range list
    // keeps its size.
    splitter->setStretchFactor(1, 1);
    return page;
}

// The mirror image of CreatePage: the IDs stand on the left and get the extra width, the ranges on
// the right. The columns must match what AudioNodeText and the range rows of RefreshAudioIDs fill
// in.
QWidget* TLogicIDsViewFrm::CreateAudioPage(const char16_t* caption,
                                           const char16_t* idsCaption,
                                           const char16_t* rangesCaption,
                                           QGroupBox*& rangesGroup,
                                           TVTFilterableStringTree*& ids,
                                           TVTFilterableStringTree*& ranges)
{
    auto* page = new QWidget(PageControl1);
    page->setObjectName(QString::fromStdU16String(caption));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
    auto* splitter = new QSplitter(Qt::Horizontal, page);
    layout->addWidget(splitter);
    auto* idsGroup = new QGroupBox(QString::fromStdU16String(idsCaption), splitter);
    auto* idsLayout = new QVBoxLayout(idsGroup);
    idsLayout->setContentsMargins(2, 2, 2, 2);
    ids = new TVTFilterableStringTree(idsGroup);
    for (const auto& [text, width] : {std::pair{u"Device", 110}, std::pair{u"Type", 110},
                                      std::pair{u"Address", 80}, std::pair{u"Name", 180}})
        ids->AddColumn(text, width);
    // The paint options keep their defaults here, unlike in the flat lists, because nodes of this
    // tree can have children to open.
    ids->SetSelectionOptions(Virtualtrees::toFullRowSelect);
    ids->SetFilterStartDelay(FilterDelayMs);
    idsLayout->addWidget(ids);
    splitter->addWidget(idsGroup);
    rangesGroup = new QGroupBox(QString::fromStdU16String(rangesCaption), splitter);
    auto* rangesLayout = new QVBoxLayout(rangesGroup);
    rangesLayout->setContentsMargins(2, 2, 2, 2);
    ranges = new TVTFilterableStringTree(rangesGroup);
    for (const auto& [text, width] : {std::pair{u"Device", 100}, std::pair{u"Type", 90},
                                      std::pair{u"Base", 70}, std::pair{u"Range", 50}})
        ranges->AddColumn(text, width);
    ranges->SetSelectionOptions(Virtualtrees::toFullRowSelect);
    ranges->SetPaintOptions(0);
    ranges->SetFilterStartDelay(FilterDelayMs);
    rangesLayout->addWidget(ranges);
    splitter->addWidget(rangesGroup);
    splitter->setSizes({IDViewWidth - IDViewRangesWidth, IDViewRangesWidth});
    splitter->setStretchFactor(0, 1);
    return page;
}

// Each node's data is one pointer to a TAPIDNodeData that the node owns: OnInitNode allocates it
// and OnFreeNode deletes it. Root nodes stand for the leaves gathered by RefreshAudioIDs, child
// nodes for the single IDs within one leaf. The text is built once, when the node is set up, so a
// changed name shows up after the next refresh.
void TLogicIDsViewFrm::BindAudioTree(TVTFilterableStringTree* tree, int direction)
{
    tree->SetNodeDataSize(sizeof(TAPIDNodeData*));
    tree->OnInitNode = [this, direction](Virtualtrees::TVirtualStringTree* sender,
                                         Virtualtrees::PVirtualNode parent,
                                         Virtualtrees::PVirtualNode node, std::uint32_t& states) {
        auto** slot = static_cast<TAPIDNodeData**>(sender->GetNodeData(node));
        const std::uint32_t index = sender->NodeIndex(node);
        auto made = std::make_unique<TAPIDNodeData>();
        if (!parent) {
            const TAPIDRegister& leaves = FData.AudioLeaves[static_cast<std::size_t>(direction)];
            // An index beyond the list gives a null provider, which AudioNodeText turns into
            // placeholder texts.
            made->Provider = index < leaves.size() ? leaves[index] : nullptr;
            made->Text = AudioNodeText(made->Provider, 0, false);
            // A provider with a single ID gets no children, since the root row already shows that
            // ID.
            if (made->Provider
                && Bo_ns::IBlockObject::IsBlockObject(made->Provider->AsBlockObject())
                && made->Provider->GetCount() > 1)
                states |= Virtualtrees::ivsHasChildren;
        } else {
            auto** parentSlot = static_cast<TAPIDNodeData**>(sender->GetNodeData(parent));
            // A child has no provider of its own. It takes the one of its parent and uses its own
            // position as the index of the ID.
            made->Provider = parentSlot && *parentSlot ? (*parentSlot)->Provider : nullptr;
            made->Text = AudioNodeText(made->Provider, index, true);
        }
        *slot = made.release();
    };
    tree->OnInitChildren = [](Virtualtrees::TVirtualStringTree* sender,
                              Virtualtrees::PVirtualNode node, std::uint32_t& childCount) {
        auto** slot = static_cast<TAPIDNodeData**>(sender->GetNodeData(node));
        Qvd_ns::IAudioIDProvider* provider = slot && *slot ? (*slot)->Provider : nullptr;
        childCount = 0;
        if (!provider || !Bo_ns::IBlockObject::IsBlockObject(provider->AsBlockObject()))
            return;
        static constexpr std::uint32_t FormatChannels[] = {1, 2, 6};
        const std::uint32_t format = provider->GetFormat();
        // Formats 0, 1 and 2 give 1, 2 and 6 children from the table. Format 3 takes the
        // provider's own count, for example 16 children for a count of 16, and higher values give
        // none. The test for format < 3 also keeps the table access within bounds.
        childCount = format == 3 ? provider->GetCount() : format < 3 ? FormatChannels[format] : 0;
    };
    tree->OnFreeNode = [](Virtualtrees::TVirtualStringTree* sender,
                          Virtualtrees::PVirtualNode node) {
        auto** slot = static_cast<TAPIDNodeData**>(sender->GetNodeData(node));
        if (slot) {
            // Clearing the slot as well means that a second call for the same node would delete
            // null, which does nothing.
            delete *slot;
            *slot = nullptr;
        }
    };
    tree->OnGetText = [](Virtualtrees::TVirtualStringTree* sender, Virtualtrees::PVirtualNode node,
                         Virtualtrees::TColumnIndex column, Virtualtrees::TVSTTextType /*type*/,
                         Platform::UString& text) {
        auto** slot = static_cast<TAPIDNodeData**>(sender->GetNodeData(node));
        // The sign is tested before the cast, because a negative column would turn into a huge
        // index. Columns outside the range and nodes without data show an empty text.
        text = slot && *slot && column >= 0 && static_cast<std::size_t>(column) < TTreeText::Columns
                   ? (*slot)->Text.Texts[static_cast<std::size_t>(column)]
                   : Platform::UString();
    };
}

// The slot points at the Text inside a row of FData and owns nothing, so there is no OnFreeNode
// here. RefreshAudioIDs has to drop the nodes before it clears the rows.
void TLogicIDsViewFrm::BindAudioRanges(TVTFilterableStringTree* tree, int direction)
{
    tree->SetNodeDataSize(sizeof(TTreeText*));
    tree->OnInitNode = [this, direction](Virtualtrees::TVirtualStringTree* sender,
                                         Virtualtrees::PVirtualNode /*parent*/,
                                         Virtualtrees::PVirtualNode node,
                                         std::uint32_t& /*states*/) {
        auto& rows = FData.AudioRanges[static_cast<std::size_t>(direction)];
        const std::uint32_t index = sender->NodeIndex(node);
        auto** slot = static_cast<TTreeText**>(sender->GetNodeData(node));
        *slot = index < rows.size() ? &rows[index].Text : nullptr;
    };
    tree->OnGetText = [](Virtualtrees::TVirtualStringTree* sender, Virtualtrees::PVirtualNode node,
                         Virtualtrees::TColumnIndex column, Virtualtrees::TVSTTextType /*type*/,
                         Platform::UString& text) {
        auto** slot = static_cast<TTreeText**>(sender->GetNodeData(node));
        text = slot && *slot && column >= 0 && static_cast<std::size_t>(column) < TTreeText::Columns
                   ? (*slot)->Texts[static_cast<std::size_t>(column)]
                   : Platform::UString();
    };
}

// Makes the four texts of one audio node: device, kind, address and name. A root node asks for ID
// 0, a child for the ID at its own index. Without a usable provider the row still gets texts: the
// unassigned label, "---", eight zeros and an empty name.
TTreeText
TLogicIDsViewFrm::AudioNodeText(Qvd_ns::IAudioIDProvider* provider, std::uint32_t index, bool child)
{
    TTreeText text;
    const bool live = provider && Bo_ns::IBlockObject::IsBlockObject(provider->AsBlockObject());
    // A copy: the provider keeps its own id for the next caller.
    Qvd_ns::TAudioID* own = live ? provider->GetAudioID(index) : nullptr;
    std::unique_ptr<Qvd_ns::TAudioID> id;
    if (own)
        id = std::make_unique<Qvd_ns::TAudioID>(*own);
    Qvd_ns::IBaseDevice* device = id ? id->GetDevice() : nullptr;
    if (device) {
        text.Texts[0] = DeviceName(device);
    } else {
        // No ID, or an ID without a device, counts as unassigned. The label is translated by the
        // hardware database, and the untranslated key is shown if there is none.
        Qvd_ns::IQxmQV5App* app = Qvd_ns::GetQV5App();
        Qvd_ns::IQXMQVAppBase* base = app ? app->AsQVBase() : nullptr;
        Bo_ns::IHWInfoDB* database = base ? base->GetHWInfoDB() : nullptr;
        text.Texts[0] = database ? database->Translate(u"STR_UNASSIGNED")
                                 : Platform::UString(u"STR_UNASSIGNED");
    }
    text.Texts[1] = live ? provider->GetKindName() : Platform::UString(u"---");
    // Always eight hex digits, so 0x1a2b appears as 00001a2b and the column lines up.
    text.Texts[2] = Platform::Format(u"%08x", id ? id->GetValue() : 0u);
    text.Texts[3] = id ? id->GetPairText(!child, false, false) : Platform::UString();
    return text;
}

// Connects a flat list to a deque: the node's index picks the row and the slot keeps its address.
// Adding at the end of a deque does not move its elements, but clearing it leaves the addresses
// dangling. That is why the refresh methods set the node count to 0 before they clear.
void TLogicIDsViewFrm::BindRows(TVTFilterableStringTree* tree, std::deque<TTreeText>* rows)
{
    tree->SetNodeDataSize(sizeof(TTreeText*));
    tree->OnInitNode = [rows](Virtualtrees::TVirtualStringTree* sender,
                              Virtualtrees::PVirtualNode /*parent*/,
                              Virtualtrees::PVirtualNode node, std::uint32_t& /*states*/) {
        const std::uint32_t index = sender->NodeIndex(node);
        auto** slot = static_cast<TTreeText**>(sender->GetNodeData(node));
        *slot = index < rows->size() ? &(*rows)[index] : nullptr;
    };
    tree->OnGetText = [](Virtualtrees::TVirtualStringTree* sender, Virtualtrees::PVirtualNode node,
                         Virtualtrees::TColumnIndex column, Virtualtrees::TVSTTextType /*type*/,
                         Platform::UString& text) {
        auto** slot = static_cast<TTreeText**>(sender->GetNodeData(node));
        text = slot && *slot && column >= 0 && static_cast<std::size_t>(column) < TTreeText::Columns
                   ? (*slot)->Texts[static_cast<std::size_t>(column)]
                   : Platform::UString();
    };
}

std::int32_t TLogicIDsViewFrm::UserLevel() const
{
    return AppUserLevel();
}

void TLogicIDsViewFrm::HideRanges(QGroupBox* group)
{
    group->hide();
}

// Fetches the active project anew on each run, because the refresh methods and IDProviderEC_SetON
// read the Project member and the active project may have changed since. Only the page asked for
// is rebuilt; the others wait until they come to the front.
void TLogicIDsViewFrm::RefreshActnExecute(int page)
{
    Project = LogicIDsActiveProject();
    if (UserLevel() <= 0) {
        for (QGroupBox* group :
             {LIDRangesGroup, InputAPIDRangesGroup, OutputAPIDRangesGroup, PIDRangesGroup})
            HideRanges(group);
    }
    switch (page) {
    case PageLogic:
        RunGuarded(__LINE__, "RefreshLogicIDs2()", [this] { RefreshLogicIDs2(); });
        break;
    // Both audio pages share one rebuild, which fills the lists of both directions together.
    case PageAudioSources:
    case PageAudioSinks:
        RunGuarded(__LINE__, "RefreshAudioIDs()", [this] { RefreshAudioIDs(); });
        break;
    case PagePotentiometer:
        RunGuarded(__LINE__, "RefreshPotIDs2()", [this] { RefreshPotIDs2(); });
        break;
    case PageIDProvider:
        RunGuarded(__LINE__, "IDProviderEC_SetON(true)", [this] { IDProviderEC_SetON(true); });
        break;
    default:
        break;
    }
}

// Rebuilds both logic lists. The project's own providers come first, under the name "(global)",
// followed by those of each device. Without a project both lists stay empty.
void TLogicIDsViewFrm::RefreshLogicIDs2()
{
    // The nodes must go before the rows are cleared below, as their slots point into the deques.
    // The text filter is reset too, so a filter typed by the user does not survive a refresh.
    for (TVTFilterableStringTree* tree : {VSTLIDRanges, VSTLIDs}) {
        tree->SetTextFilter(u"");
        tree->SetRootNodeCount(0);
    }
    FData.LogicRanges.clear();
    FData.LogicIDs.clear();
    if (Project) {
        const Platform::UString global = u"(global)";
        Qvd_ns::IAllocProvider* own = Project->AsAllocProvider();
        // The last argument keeps Object out of the global rows, so the relocate command stays
        // disabled for them.
        if (own && UserLevel() >= 1)
            AppendLogicRanges(FData.LogicRanges, own->GetAllocatedLogicProviders(), global,
                              u"-- not used --", false);
        if (own) {
            Qvd_ns::TLogicProviderIDs& providers = own->GetRegisteredLogicProviders();
            // providers is a reference, so this sorts the list that the provider handed out, not a
            // copy.
            Qvd_ns::SortLogicProviderIDs(providers);
            for (Qvd_ns::ILogicProviderID* p : providers)
                FData.LogicIDs.push_back(IDRow(global, p->GetKindText(), p->GetBaseAddr(),
                                               p->GetOffset(), p->GetLogicAddr(), u"",
                                               p->GetText(false)));
        }
        // A device without an alloc provider is skipped and adds no rows to either list.
        for (Qvd_ns::IBaseDevice* device : ProjectDevices(Project)) {
            Qvd_ns::IAllocProvider* alloc = device->AsAllocProvider();
            if (!alloc)
                continue;
            const Platform::UString name = DeviceName(device);
            Qvd_ns::TLogicProviderIDs& ranges = alloc->GetAllocatedLogicProviders();
            Qvd_ns::SortLogicProviderIDs(ranges);
            // Gap counting starts again at 1 for each device, as every call has its own expected
            // value. The rows carry their range, which makes them movable.
            AppendLogicRanges(FData.LogicRanges, ranges, name, u"-- not used --", true);
            Qvd_ns::TLogicProviderIDs& providers = alloc->GetRegisteredLogicProviders();
            Qvd_ns::SortLogicProviderIDs(providers);
            for (Qvd_ns::ILogicProviderID* p : providers)
                FData.LogicIDs.push_back(IDRow(
                    name, p->GetKindText(), p->GetBaseAddr(), p->GetOffset(), p->GetLogicAddr(),
                    Platform::Format(u"0x%08x", p->GetLogicID()), p->GetText(true)));
        }
    }
    // Set last, once the deques are complete: the tree asks for rows by index, and the count must
    // match the number of rows.
    VSTLIDRanges->SetRootNodeCount(static_cast<std::uint32_t>(FData.LogicRanges.size()));
    VSTLIDs->SetRootNodeCount(static_cast<std::uint32_t>(FData.LogicIDs.size()));
}

// Works in two passes over the same sorted provider lists. The first fills the ID trees with the
// providers that can be shown as leaves, the second the range lists with all providers of a
// direction. The second runs from user level 1 upwards.
void TLogicIDsViewFrm::RefreshAudioIDs()
{
    const std::array<TVTFilterableStringTree*, 2> trees = {VSTInputAPIDs, VSTOutputAPIDs};
    const std::array<TVTFilterableStringTree*, 2> rangeLists = {VSTInputAPIDRanges,
                                                                VSTOutputAPIDRanges};
    for (TVTFilterableStringTree* tree : trees) {
        tree->SetTextFilter(u"");
        tree->SetRootNodeCount(0);
    }
    // The device's list keeps its entry order; the listing goes by range order.
    std::vector<std::pair<Qvd_ns::IBaseDevice*, std::vector<Qvd_ns::IAudioIDProvider*>>> devices;
    for (Qvd_ns::IBaseDevice* device : ProjectDevices(Project)) {
        std::vector<Qvd_ns::IAudioIDProvider*> providers;
        for (const auto& entry : device->GetAudioIDProviders())
            providers.push_back(entry.Range);
        // Sorts a local list of pointers. The sort is stable, so providers that rank equal keep
        // the order of the device's entries.
        std::stable_sort(providers.begin(), providers.end(),
                         [](const Qvd_ns::IAudioIDProvider* a, const Qvd_ns::IAudioIDProvider* b) {
                             return Qvd_ns::AudioRangeBefore(*a, *b);
                         });
        devices.emplace_back(device, std::move(providers));
    }
    for (std::size_t d = 0; d < 2; ++d) {
        // The nodes that read this register were dropped at the top, so it can be cleared here.
        TAPIDRegister& leaves = FData.AudioLeaves[d];
        leaves.clear();
        for (const auto& [device, providers] : devices) {
            for (Qvd_ns::IAudioIDProvider* provider : providers) {
                // A provider divided into sub-ranges is left out; its parts appear instead where
                // they are in the device's list themselves. IsOutput picks the direction: false
                // for d = 0, true for d = 1.
                if (provider->GetSubRangeCount() == 0 && provider->IsOutput() == (d == 1))
                    leaves.push_back(provider);
            }
        }
        trees[d]->SetRootNodeCount(static_cast<std::uint32_t>(leaves.size()));
    }
    // Below level 1 the range groups are hidden, so their rows are not rebuilt.
    if (UserLevel() < 1)
        return;
    for (std::size_t d = 0; d < 2; ++d) {
        // Drops the nodes before their rows are cleared, because the slots point into this deque.
        rangeLists[d]->SetRootNodeCount(0);
        std::deque<TAPIDRangeNodeData>& rows = FData.AudioRanges[d];
        rows.clear();
        const auto add = [&rows](Qvd_ns::IBaseDevice* device, std::uint32_t kind,
                                 const Platform::UString& kindName, std::uint32_t base,
                                 std::uint32_t count) {
            TAPIDRangeNodeData row{device, kind, base, count, {}};
            row.Text.Texts[0] = device ? DeviceName(device) : Platform::UString(u"(unknown)");
            // Kind 0 marks a gap row and shows "---" in place of a kind name.
            row.Text.Texts[1] = kind != 0 ? kindName : Platform::UString(u"---");
            row.Text.Texts[2] = Platform::Format(u"%08x", base);
            row.Text.Texts[3] = Platform::Format(u"%u", count);
            rows.push_back(std::move(row));
        };
        // Carried from one device to the next.
        std::uint32_t expected = 0;
        for (const auto& [device, providers] : devices) {
            for (Qvd_ns::IAudioIDProvider* provider : providers) {
                // Only the direction is tested here, so providers with sub-ranges are listed as
                // well, unlike in the ID trees.
                if (provider->IsOutput() != (d == 1))
                    continue;
                const std::uint32_t address = provider->GetFirstAddress();
                // Any unused address counts here, even a single one, unlike in the logic lists.
                // With expected at 0, a range at 0x10 with 8 addresses gives a gap row 00000000
                // with count 16, then its own row 00000010 with count 8, and expected becomes
                // 0x18. A range that starts at or below expected adds no gap row.
                if (address > expected)
                    add(device, 0, {}, expected, address - expected);
                add(device, provider->GetKind(), provider->GetKindName(), address,
                    provider->GetCount());
                expected = address + provider->GetCount();
            }
        }
        rangeLists[d]->SetRootNodeCount(static_cast<std::uint32_t>(rows.size()));
    }
}

// Follows the pattern of RefreshLogicIDs2 with two differences: the project itself adds no rows,
// and the range rows carry no Object. A null Project needs no test, since ProjectDevices then
// returns an empty list.
void TLogicIDsViewFrm::RefreshPotIDs2()
{
    for (TVTFilterableStringTree* tree : {VSTPIDRanges, VSTPIDs}) {
        tree->SetTextFilter(u"");
        tree->SetRootNodeCount(0);
    }
    FData.PotRanges.clear();
    FData.PotIDs.clear();
    for (Qvd_ns::IBaseDevice* device : ProjectDevices(Project)) {
        Qvd_ns::IAllocProvider* alloc = device->AsAllocProvider();
        if (!alloc)
            continue;
        const Platform::UString name = DeviceName(device);
        // The ranges are gathered from level 1 upwards; the IDs below are listed at every level.
        if (UserLevel() >= 1) {
            Qvd_ns::TPotProviderIDs& ranges = alloc->GetAllocatedPotProviders();
            std::stable_sort(ranges.begin(), ranges.end(), Qvd_ns::ComparePotProviderIDs);
            // Starts again for each device, so gaps are counted within one device and never across
            // two.
            std::uint16_t expected = 1;
            for (Qvd_ns::IPotProviderID* r : ranges) {
                const std::uint16_t base = r->GetAddrRef();
                // Same rule as in AppendLogicRanges: a first range at base 3 gives a gap row of
                // base 1 and count 2, while one at base 2 gives none.
                if (base > expected + 1)
                    FData.PotRanges.push_back(RangeRow(name, u"---", expected, base - expected));
                FData.PotRanges.push_back(RangeRow(name, r->GetKindText(), base, r->GetCount()));
                expected = static_cast<std::uint16_t>(base + r->GetCount());
            }
        }
        Qvd_ns::TPotProviderIDs& providers = alloc->GetRegisteredPotProviders();
        std::stable_sort(providers.begin(), providers.end(), Qvd_ns::ComparePotProviderIDs);
        for (Qvd_ns::IPotProviderID* p : providers)
            FData.PotIDs.push_back(
                IDRow(name, p->GetKindText(), p->GetAddrRef(), p->GetOffset(), p->GetEncoderAddr(),
                      Platform::Format(u"0x%08x", p->GetPotID().GetValue()), p->GetText(0, true)));
    }
    VSTPIDRanges->SetRootNodeCount(static_cast<std::uint32_t>(FData.PotRanges.size()));
    VSTPIDs->SetRootNodeCount(static_cast<std::uint32_t>(FData.PotIDs.size()));
}

// Enables the command when the first selected row carries a range. Gap rows and the "(global)"
// rows have none, and an empty selection leaves row null, so the command is disabled for them.
void TLogicIDsViewFrm::RelocateLogicUpdate()
{
    const std::vector<Virtualtrees::PVirtualNode> selected = VSTLIDRanges->SelectedNodes();
    const TTreeText* row = nullptr;
    if (!selected.empty()) {
        auto** slot = static_cast<TTreeText**>(VSTLIDRanges->GetNodeData(selected.front()));
        row = slot ? *slot : nullptr;
    }
    RelocateLogic->SetEnabled(row && row->Object);
}

// Asks for a new base address and moves the selected range there if the device has that exact
// place free. The selection is checked again because the command does not rely on the enabled
// state. Each refusal ends the method before anything has changed.
void TLogicIDsViewFrm::RelocateLogicExecute()
{
    const std::vector<Virtualtrees::PVirtualNode> selected = VSTLIDRanges->SelectedNodes();
    if (selected.empty())
        return;
    auto** slot = static_cast<TTreeText**>(VSTLIDRanges->GetNodeData(selected.front()));
    Qvd_ns::ILogicProviderID* provider = slot && *slot ? (*slot)->Object : nullptr;
    if (!provider)
        return;
    // The range is moved within the address space of its device, so a provider without a device,
    // or a device without an alloc provider, cannot be moved.
    Qvd_ns::IBaseDevice* device = provider->GetDevice();
    Qvd_ns::IAllocProvider* alloc = device ? device->AsAllocProvider() : nullptr;
    if (!alloc) {
        ShowPlainMessage(u"This is not a device logic!");
        return;
    }
    const std::uint16_t count = provider->GetCount();
    const std::int32_t capacity = alloc->GetLogicCapacity();
    const std::uint16_t current = provider->GetBaseAddr();
    const Platform::UString prompt =
        Platform::Format(u"%s Type = %s Range = %d Current Base = %d dec (%x hex)",
                         provider->GetText(true), provider->GetKindText(), count, current, current);
    // The present base is the default answer. Confirming it unchanged passes the search below,
    // since the range's own place is not counted as taken.
    Platform::UString answer = Platform::Format(u"%d", current);
    if (!Platform::Ui::ExecuteInputQuery(u"Change LogicProvider Address", prompt, answer))
        return;
    // Text that is no number gives -1, which the mask turns into 65535; a capacity of up to 65535
    // then refuses it in the next test.
    const auto newBase = static_cast<std::uint16_t>(Platform::StrToIntDef(answer, -1) & 0xFFFF);
    // Address 0 is not allowed, and neither is the capacity itself: with a capacity of 256 the
    // bases 1 to 255 pass. Whether the whole range fits is left to the search below.
    if (newBase == 0 || newBase >= capacity) {
        ShowPlainMessage(u"Address is out of Range!");
        return;
    }
    // Exactly the requested range, when it overlaps no other range of the device: the range
    // itself is left out of the search, so it may move inside its own old place.
    Qvd_ns::TLogicProviderIDs others;
    // For example, a range of 8 addresses at base 10 covers 10 to 17. Moving it to 14 would
    // overlap itself, but it is not in others, so just the other ranges can refuse the move.
    for (Qvd_ns::ILogicProviderID* range : alloc->GetAllocatedLogicProviders()) {
        if (range != provider)
            others.push_back(range);
    }
    Qvd_ns::SortLogicProviderIDs(others);
    std::uint16_t found = newBase;
    const bool free = Qvd_ns::FindFreeLogicRange(found, count, static_cast<std::uint32_t>(capacity),
                                                 others, nullptr);
    // The search receives found and may leave another address in it. A free place elsewhere is not
    // what the user asked for, so it counts as taken.
    if (!free || found != newBase) {
        ShowPlainMessage(u"Address already in use!");
        return;
    }
    provider->SetBaseAddr(found, false, true);
    // Shows the new base and the changed gaps. The rebuild clears the rows, so slot must not be
    // used after this call.
    RefreshLogicIDs2();
}

// Takes the present state from the window flags, not from the button, and turns it round. The
// button is set at the end, so it agrees with the window whether the command came from the menu or
// the tool bar.
void TLogicIDsViewFrm::OnTopActnExecute()
{
    const bool onTop = !(windowFlags() & Qt::WindowStaysOnTopHint);
    // setWindowFlag hides a visible window, so visibility is noted first and restored afterwards.
    // A window that was hidden stays hidden.
    const bool shown = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    if (shown)
        show();
    OnTopButton->setChecked(onTop);
}

void TLogicIDsViewFrm::CloseActnExecute()
{
    close();
}

// Runs on a tab change and again whenever the window becomes active. In the second case the page
// is the same as before, so the controller is not switched off, and the page is simply refreshed.
void TLogicIDsViewFrm::PageControl1Change()
{
    const int page = PageControl1->currentIndex();
    // Compares with the page that was in front until now, so FLastPage may be updated only after
    // this test.
    if (FLastPage == PageIDProvider && page != PageIDProvider)
        IDProviderEC_SetON(false);
    FLastPage = page;
    RefreshActnExecute(page);
}

// Uses the Project member as it stands, so RefreshActnExecute fetches the project before it
// switches the controller on.
void TLogicIDsViewFrm::IDProviderEC_SetON(bool on)
{
    if (on) {
        // The context is set before edit mode starts, so the controller does not start on an
        // earlier project. Without a project the context is null. Switching off leaves the context
        // unchanged.
        Qvd_ns::IQVObject* object = Project ? Project->AsQVO() : nullptr;
        FIDProviderEC->SetContext(object ? object->AsBO() : nullptr, true, nullptr);
    }
    FIDProviderEC->SetEditMode(on ? Qxm_ctrls::TQXMControllerMode::cmEdit
                                  : Qxm_ctrls::TQXMControllerMode::cmOff);
}

void TLogicIDsViewFrm::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Qt sends this event when the window loses activation too, and isActiveWindow() filters that
    // case out. Refreshing on activation picks up changes made elsewhere in the program, but also
    // resets the text filters on the list pages.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        Popupbase::EnsureFormOnScreen(*this);
        PageControl1Change();
    }
}

// The window is hidden and can be shown again. The controller is switched off here; if its page is
// still in front, the next activation switches it on again through PageControl1Change.
void TLogicIDsViewFrm::closeEvent(QCloseEvent* event)
{
    IDProviderEC_SetON(false);
    event->accept();
    hide();
}

}  // namespace Quorvel_ns
