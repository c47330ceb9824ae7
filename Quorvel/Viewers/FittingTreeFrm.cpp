/*
 * Shows the result of a device's fitting as a tree of resource figures and as a bar graph, in a
 * frame that a small tool window hosts. SetObject stores the device and its fitting processor, and
 * a refresh then recomputes the fitting, rebuilds the tree and redraws the graph. The tree is
 * virtual: its handlers fill a record per node on demand from the live project objects. The graph
 * instead works on a copy, which BuildGraphData collects and DrawGraph paints along with the
 * current list selection. Project objects can vanish between calls, so stored pointers go through
 * a liveness check before they are used.
 */
#include "FittingTreeFrm.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/Controls/Graphics/Canvas.h>
#include <Platform/Io/AtomicFile.h>
#include <Platform/Io/Stream.h>
#include <Platform/Text/Format.h>
#include <Platform/Ui/FileDialogs.h>
#include <Platform/Ui/Screens.h>
#include <PlatformQt/AlignLayout.h>
#include <PlatformQt/QtControlHandle.h>
#include <PlatformQt/QtText.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/EditObject.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Dsp/DSP.h>
#include <QXMQVData/Dsp/DSPFunctionsInfo.h>
#include <QXMQVData/Dsp/FittingProcessor.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Manager/QV5AppIntf.h>
#include <QXMQVData/Manager/QVProjectMessages.h>
#include <QXMUtil/Log/InfoFormatter.h>

#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace Quorvel_ns {

using Dspfunctions_ns::TDSPResource;
using Platform::UString;
using Virtualtrees::PVirtualNode;

namespace {

constexpr int FormLeft = 336;
constexpr int FormTop = 544;
constexpr int FormFontHeight = 11;
constexpr int ListGroupWidth = 174;
constexpr int HierarchyColumnWidth = 550;
constexpr int ResourceColumnWidth = 70;
constexpr std::uint32_t FilterStartDelayMs = 500;
// Compared with DeviceKind() in SetHeaderTexts, as is the next constant; other kinds get the plain
// memory captions.
constexpr std::int32_t HeapHeaderKind = 3;
constexpr std::int32_t DspMemoryHeaderKind = 7;
constexpr const char* DeadObjectLocation = "FittingTreeFrame, line 289";

using THeaderSet = std::array<const char16_t*, TFittingTreeFrm::ColumnCount>;
// These captions stand from the creation of the columns until the first refresh that finds a
// fitting processor; SetHeaderTexts then replaces them.
constexpr THeaderSet DesignHeaders = {u"Hierarchie",  u"Name",        u"OrderID",    u"Count",
                                      u"Cycles",      u"PlugIn",      u"Code/Inst.", u"Data/Inst.",
                                      u"Channels In", u"Channels Out"};
// The fallback set, used for kind 0 as well, which is what a refresh passes when there is no
// device.
constexpr THeaderSet MemoryHeaders = {
    u"Hierarchy",  u"Name",          u"OrderID",       u"Count", u"Cycles",
    u"Mem Plugin", u"Mem Code/Inst", u"Mem Data/Inst", u"Ch In", u" Ch Out"};
// Differs from the other two runtime sets only in columns 5 to 7. The counters behind those
// columns stay the same, so a caption must keep its position.
constexpr THeaderSet HeapHeaders = {u"Hierarchy", u"Name",   u"OrderID", u"Count", u"Cycles",
                                    u"SDRAM",     u"J-Heap", u"K-Heap",  u"Ch In", u" Ch Out"};
constexpr THeaderSet DspMemoryHeaders = {u"Hierarchy", u"Name", u"OrderID", u"Count", u"Cycles",
                                         u"SDRAM",     u"PMEM", u"DMEM",    u"Ch In", u" Ch Out"};

/// The resource counter each column from 3 on shows.
constexpr std::array<std::int32_t, TFittingTreeFrm::ColumnCount> ColumnCounters = {
    -1,
    -1,
    -1,
    TDSPResource::IndexCount,
    TDSPResource::IndexTicks,
    TDSPResource::IndexMemPlugin,
    TDSPResource::IndexMemCode,
    TDSPResource::IndexMemData,
    TDSPResource::IndexChIn,
    TDSPResource::IndexChOut};

// The check has to come before any dynamic_cast or virtual call on a stored pointer, since a cast
// on a destroyed object would already read freed memory. Null counts as not alive.
bool Alive(Bo_ns::IBlockObject* object)
{
    return object && Bo_ns::IBlockObject::IsBlockObject(object, DeadObjectLocation);
}

// Gives null for a null or dead object and also for a live one that is no process block, so
// callers need a single test.
Qvd_ns::IDSPProcessBlock* AsBlock(Bo_ns::IBlockObject* object)
{
    return Alive(object) ? dynamic_cast<Qvd_ns::IDSPProcessBlock*>(object) : nullptr;
}

// An index past the end gives null instead of reaching the list, which lets callers pass positions
// taken from the tree or from module counts.
Bo_ns::IBlockObject* ObjectAt(Qvd_ns::TQVObjectVec* list, std::uint32_t index)
{
    if (!list || index >= list->Size())
        return nullptr;
    return list->GetByIndex(index);
}

std::uint32_t ListSize(Qvd_ns::TQVObjectVec* list)
{
    return list ? list->Size() : 0;
}

// A dead or foreign object yields a default resource, so the summing loops can add the result
// without a test of their own.
TDSPResource UsedOf(Bo_ns::IBlockObject* object)
{
    Qvd_ns::IDSPProcessBlock* block = AsBlock(object);
    return block ? block->GetResources() : TDSPResource();
}

/// The caption of a processing: the label of its function.
UString FunctionCaption(Qvd_ns::IDSPProcessBlock& block)
{
    return Dspfunctions_ns::TDSPFunctionsInfo::GetFunctionLabel(
        static_cast<std::uint32_t>(block.GetFunction().FunctionID));
}

// The key into CountedFunctions. Null maps to 0, so a record without an object still gets a usable
// key.
std::uint32_t BlockID(Bo_ns::IBlockObject* object)
{
    return object ? object->GetID() : 0;
}

/// The unit's label, or its default label when it has none.
UString UnitLabel(Qvd_ns::IIOUnit& unit)
{
    // A unit that is no edit object gives an empty text, and DSPCaption then returns that text
    // without going on to the DSP's own label.
    auto* object = dynamic_cast<Bo_ns::IQXMEditObject*>(unit.AsQVO());
    return object ? object->GetLabel() : UString();
}

/// The label of the unit that carries the DSP, else the DSP's own.
UString DSPCaption(Qvd_ns::IBaseDevice* device, Bo_ns::IBlockObject& dsp)
{
    // The shift drops the low bits of the ID, so DSPs whose IDs differ only in those bits belong
    // to one unit and get the same caption.
    const std::uint32_t unitNumber = dsp.GetID() >> Qvd_ns::TDSP::DSPsPerModuleShift;
    if (Qvd_ns::IIOUnit* unit = device ? device->GetIOUnit(unitNumber) : nullptr)
        return UnitLabel(*unit);
    auto* object = dynamic_cast<Bo_ns::IQXMEditObject*>(&dsp);
    return object ? object->GetLabel() : UString();
}

}  // namespace

// Pairs the frame's class name with the function that creates it; the constructor hands this
// record to the base frame.
const Qvd_ns::TQVFrameClass FrameClass_TFittingTreeFrm{u"TFittingTreeFrm",
                                                       &CreateFrameOf<TFittingTreeFrm>};

TFittingTreeFrm::TFittingTreeFrm(QWidget* owner)
    : TBaseFrame(owner, FrameClass_TFittingTreeFrm)
{
    setObjectName(QStringLiteral("FittingTreeFrm"));
    CreateControls();
    // Needs the tree, so it follows CreateControls. The tree's handlers dereference FData, which
    // is why CreateControls must not add any nodes.
    FData = std::make_unique<TFittingTreeFrmData>(VSTFit);
    Qvd_ns::IQxmQV5App* app = Qvd_ns::GetQV5App();
    if (auto* mainForm = dynamic_cast<QWidget*>(app ? app->GetMainForm() : nullptr))
        setFont(mainForm->font());
    // Comes after the main form's font has been taken over, so that the tree and its header get
    // that font and not the default one.
    VSTFit->setFont(font());
    VSTFit->header()->setFont(font());
}

// Removing the nodes runs VSTFitFreeNode, which uses FData. This works here because members are
// destroyed only after the destructor's body has finished.
TFittingTreeFrm::~TFittingTreeFrm()
{
    // The tree's nodes go first, their records with them, then the records' keeper.
    VSTFit->SetRootNodeCount(0);
}

// Builds the actions first, since the buttons refer to them, then the two pages, the tree with its
// handlers and the save dialog. No project object is touched here.
void TFittingTreeFrm::CreateControls()
{
    auto refresh = std::make_unique<Platform::Ui::TAction>();
    refresh->SetName(u"RefreshActn");
    refresh->SetCaption(u"Refresh");
    refresh->SetImageIndex(0);
    refresh->OnExecute = [this](Platform::Ui::TAction*) { RefreshActnExecute(); };
    // The list takes ownership of the action; the member is a plain pointer that is valid as long
    // as the list holds it.
    RefreshActn = ActionList1.Add(std::move(refresh));
    auto csv = std::make_unique<Platform::Ui::TAction>();
    csv->SetName(u"ExportCSV");
    csv->SetCaption(u"Export as CSV");
    csv->SetImageIndex(1);
    csv->OnExecute = [this](Platform::Ui::TAction*) { ExportCSVExecute(); };
    ExportCSV = ActionList1.Add(std::move(csv));

    auto* layout = new PlatformQt::TAlignLayout(this);
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    layout->SetAlign(ToolBar1, PlatformQt::TAlign::alTop);
    std::array<QToolButton*, 2> buttons{};
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        buttons[i] = new QToolButton(ToolBar1);
        buttons[i]->setObjectName(QStringLiteral("ToolButton%1").arg(i + 1));
        ToolBar1->addWidget(buttons[i]);
    }
    std::array<Platform::Ui::TAction*, 2> actions = {RefreshActn, ExportCSV};
    // May be null. A button is bound by the binder or connected by hand below, never both, so one
    // click does not run an action twice.
    Platform::Ui::IActionBinder* binder = Platform::Ui::GetActionBinder();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        Platform::Ui::TControlImage image;
        if (binder
            && binder->BindControl(*actions[i], PlatformQt::ToControlHandle(buttons[i]), image))
            continue;
        // Without the program's binder (a bare test) the buttons still run the actions.
        buttons[i]->setText(PlatformQt::ToQString(actions[i]->GetCaption()));
        Platform::Ui::TAction* action = actions[i];
        connect(buttons[i], &QToolButton::clicked, this, [action] { (void)action->Execute(); });
    }

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    layout->SetAlign(PageControl1, PlatformQt::TAlign::alClient);
    TabSheet3 = new QWidget;
    TabSheet3->setObjectName(QStringLiteral("TabSheet3"));
    PageControl1->addTab(TabSheet3, QStringLiteral("Fitting Result Graph"));
    TabSheet2 = new QWidget;
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    PageControl1->addTab(TabSheet2, QStringLiteral("Fitting Result Tree"));
    PageControl1->setCurrentIndex(0);

    auto* graphLayout = new PlatformQt::TAlignLayout(TabSheet3);
    GroupBox1 = new QGroupBox(QStringLiteral("List of processings"), TabSheet3);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->resize(ListGroupWidth, GroupBox1->height());
    graphLayout->SetAlign(GroupBox1, PlatformQt::TAlign::alLeft);
    auto* groupLayout = new QVBoxLayout(GroupBox1);
    groupLayout->setContentsMargins(2, 2, 2, 2);
    ProcListBox = new QListWidget(GroupBox1);
    ProcListBox->setObjectName(QStringLiteral("ProcListBox"));
    ProcListBox->setSelectionMode(QAbstractItemView::ExtendedSelection);
    groupLayout->addWidget(ProcListBox);
    // Follows changes of the selection, not of the current row, so moving the current row without
    // selecting does not redraw the graph.
    connect(ProcListBox, &QListWidget::itemSelectionChanged, this, [this] { ProcListBoxClick(); });

    ScrollBox1 = new QScrollArea(TabSheet3);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setFrameShape(QFrame::NoFrame);
    // No horizontal bar is needed because DrawGraph makes the picture exactly as wide as the
    // viewport.
    ScrollBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The label keeps the size DrawGraph gives it. A picture taller than the viewport therefore
    // scrolls vertically instead of being squeezed to fit.
    ScrollBox1->setWidgetResizable(false);
    graphLayout->SetAlign(ScrollBox1, PlatformQt::TAlign::alClient);
    Img = new QLabel;
    Img->setObjectName(QStringLiteral("Img"));
    Img->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ScrollBox1->setWidget(Img);

    auto* treeLayout = new QVBoxLayout(TabSheet2);
    treeLayout->setContentsMargins(0, 0, 0, 0);
    VSTFit = new Vtfilterablestringtree::TVTFilterableStringTree(TabSheet2);
    VSTFit->setObjectName(QStringLiteral("VSTFit"));
    VSTFit->SetFilterStartDelay(FilterStartDelayMs);
    VSTFit->SetSelectionOptions(VSTFit->SelectionOptions | Virtualtrees::toFullRowSelect);
    VSTFit->SetPaintOptions(VSTFit->PaintOptions | Virtualtrees::toShowTreeLines
                            | Virtualtrees::toShowRoot);
    // VSTFitGetText returns without setting a text when a record's object is gone; with an empty
    // default such cells stay blank.
    VSTFit->DefaultText.clear();
    VSTFit->BeginColumnsUpdate();
    for (int column = 0; column < ColumnCount; ++column)
        VSTFit->AddColumn(DesignHeaders[column],
                          column == 0 ? HierarchyColumnWidth : ResourceColumnWidth);
    VSTFit->EndColumnsUpdate();
    treeLayout->addWidget(VSTFit);
    // The tree asks for a node's contents and children when it first needs them, so these handlers
    // can run long after a refresh and must cope with objects that have gone since.
    VSTFit->OnInitNode = [this](Virtualtrees::TVirtualStringTree*, PVirtualNode parent,
                                PVirtualNode node,
                                std::uint32_t& states) { VSTFitInitNode(parent, node, states); };
    VSTFit->OnInitChildren = [this](Virtualtrees::TVirtualStringTree*, PVirtualNode node,
                                    std::uint32_t& count) { VSTFitInitChildren(node, count); };
    VSTFit->OnGetText = [this](Virtualtrees::TVirtualStringTree*, PVirtualNode node,
                               Virtualtrees::TColumnIndex column, Virtualtrees::TVSTTextType,
                               UString& text) { VSTFitGetText(node, column, text); };
    VSTFit->OnFreeNode = [this](Virtualtrees::TVirtualStringTree*, PVirtualNode node) {
        VSTFitFreeNode(node);
    };

    SaveDialog = Platform::Ui::GetFileDialogs().CreateSaveDialog();
    SaveDialog->DefaultExt = u".csv";
    SaveDialog->FileName = u"*.csv";
    SaveDialog->Filter = u"Comma seperated values|*.csv";
    SaveDialog->OverwritePrompt = true;
}

// Checks and casts afresh on each call because the stored pointer does not keep the device alive.
// Callers must handle null.
Qvd_ns::IBaseDevice* TFittingTreeFrm::Device() const
{
    return Alive(FDevice) ? dynamic_cast<Qvd_ns::IBaseDevice*>(FDevice) : nullptr;
}

// Works like Device() for the fitter; null makes the tree handlers return early and a refresh
// empty the tree.
Qvd_ns::IFittingProcessor* TFittingTreeFrm::GetProcessor() const
{
    return Alive(FProcessor) ? dynamic_cast<Qvd_ns::IFittingProcessor*>(FProcessor) : nullptr;
}

// Both pointers are kept as block objects because that is the type the liveness check takes. A
// null device clears both, and the refresh then leaves the tree empty.
void TFittingTreeFrm::SetObject(Qvd_ns::IBaseDevice* device)
{
    FDevice = device ? dynamic_cast<Bo_ns::IBlockObject*>(device) : nullptr;
    Bo_ns::IBlockObject* fitter = device ? device->GetDSPFitter() : nullptr;
    // A fitter that is not a fitting processor is dropped here, so FProcessor is either null or
    // was of the right type when stored.
    FProcessor = dynamic_cast<Qvd_ns::IFittingProcessor*>(fitter) ? fitter : nullptr;
    RefreshActnExecute();
}

// Passes the present width and options back with each caption, so column widths the user has
// changed survive a refresh.
void TFittingTreeFrm::SetHeaderTexts(std::int32_t deviceKind)
{
    const THeaderSet& set = deviceKind == HeapHeaderKind        ? HeapHeaders
                            : deviceKind == DspMemoryHeaderKind ? DspMemoryHeaders
                                                                : MemoryHeaders;
    for (int column = 0; column < ColumnCount; ++column)
        VSTFit->SetColumn(column, set[column], VSTFit->ColumnWidth(column),
                          VSTFit->ColumnOptions(column));
}

// The order matters: old nodes go, the fitting is recomputed, then the nodes and the graph are
// built from the new result. The sets of counted functions are emptied first, since the new leaves
// are to be counted from nothing.
void TFittingTreeFrm::RefreshActnExecute()
{
    FData->CountedFunctions.clear();
    Qvd_ns::IFittingProcessor* processor = GetProcessor();
    if (!processor) {
        VSTFit->SetRootNodeCount(0);
        return;
    }
    Qvd_ns::IBaseDevice* device = Device();
    SetHeaderTexts(device ? device->DeviceKind() : 0);
    // Dropped before UpdateFitting so that no node is left with a record taken from the previous
    // fitting. It also makes the later count create all nodes anew.
    VSTFit->SetRootNodeCount(0);
    (void)processor->UpdateFitting();
    // Root 0 is the overall node and each DSP follows with its index shifted by one: with 4 DSPs
    // there are 5 roots, and root 3 shows list entry 2.
    VSTFit->SetRootNodeCount(ListSize(processor->GetDSPs()) + 1);
    ExpandTopLevels();
    BuildGraphData();
    // NoUpdate moves the current row without selecting it, so no selection signal fires and the
    // graph is first drawn with nothing highlighted.
    if (ProcListBox->count() > 0)
        ProcListBox->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    DrawGraph();
}

void TFittingTreeFrm::ExpandTopLevels()
{
    // The view lays rows out before it asks for their states, so the two top levels are
    // opened here: a few nodes per DSP, whatever the device's size.
    for (PVirtualNode root = VSTFit->GetFirstChild(nullptr); root;
         root = VSTFit->GetNextSibling(root)) {
        // Opening a root brings in its children, which the inner loop then opens in turn.
        VSTFit->SetExpanded(root, true);
        for (PVirtualNode child = VSTFit->GetFirstChild(root); child;
             child = VSTFit->GetNextSibling(child))
            VSTFit->SetExpanded(child, true);
    }
}

// Counts the parents below the tree's hidden root: a top node has level 0, its child 1. The CSV
// indent and the initial expansion both rest on this.
int TFittingTreeFrm::NodeLevel(PVirtualNode node) const
{
    int level = 0;
    PVirtualNode root = VSTFit->RootNode();
    for (PVirtualNode parent = VSTFit->NodeParent(node); parent && parent != root;
         parent = VSTFit->NodeParent(parent))
        ++level;
    return level;
}

// The counts must agree with what VSTFitInitNode expects at each index, because that method picks
// a child's meaning from its parent's type and its own position.
void TFittingTreeFrm::VSTFitInitChildren(PVirtualNode node, std::uint32_t& childCount)
{
    childCount = 0;
    const TFitTreeNodeData* record = FData->NodeData.GetNodeData(node);
    Qvd_ns::IFittingProcessor* processor = GetProcessor();
    if (!record || !processor)
        return;
    switch (record->Type) {
    case fntOverAll:
        // The single child is the node for unfitted processings.
        childCount = 1;
        break;
    case fntDSP:
        // Index 0 is the free capacity, index 1 the processings.
        childCount = 2;
        break;
    // Also covers the "Processings" node below a DSP: it holds the DSP's own block, so its
    // children are the DSP's direct sub-processings.
    case fntProcessing:
        if (Qvd_ns::IDSPProcessBlock* block = AsBlock(record->Object))
            childCount =
                static_cast<std::uint32_t>(block->CountSubProcs(Qvd_ns::TDSPSubProcClass::Any));
        break;
    case fntUnfitted:
        childCount = ListSize(processor->GetUnassignedProcs());
        break;
    default:
        break;
    }
}

// Fills a node's record from its parent's type and its index, so the parent's record must already
// be filled. The branches go from the top level down, and a processing's children are processings
// again, to any depth.
void TFittingTreeFrm::VSTFitInitNode(PVirtualNode parent, PVirtualNode node, std::uint32_t& states)
{
    const bool reinit = (states & Virtualtrees::ivsReInit) != 0;
    // The overall and unfitted sums below are added up with +=, so they are right only if the
    // record's Resource starts empty.
    TFitTreeNodeData* record = FData->NodeData.GetNodeDataEx(node, reinit);
    Qvd_ns::IFittingProcessor* processor = GetProcessor();
    if (!record || !processor)
        return;
    // A null parent and the tree's hidden root both mean a top-level node, marked here by a null
    // parentData.
    const TFitTreeNodeData* parentData =
        parent && parent != VSTFit->RootNode() ? FData->NodeData.GetNodeData(parent) : nullptr;
    const std::uint32_t index = VSTFit->NodeIndex(node);
    Qvd_ns::TQVObjectVec* dsps = processor->GetDSPs();
    Qvd_ns::TQVObjectVec* unassigned = processor->GetUnassignedProcs();
    // Only sets the flag and never clears it, so a node counts as childless unless its branch says
    // otherwise.
    const auto expandable = [&states](bool yes) {
        if (yes)
            states |= Virtualtrees::ivsHasChildren;
    };
    if (!parentData && index == 0) {
        record->Type = fntOverAll;
        record->Object = FProcessor;
        record->Caption = u"Over All";
        for (std::uint32_t i = 0; i < ListSize(dsps); ++i)
            record->Resource += UsedOf(ObjectAt(dsps, i));
        expandable(ListSize(unassigned) > 0);
    } else if (!parentData) {
        record->Type = fntDSP;
        // Undoes the shift caused by the overall node: root 1 takes list entry 0. Index 0 cannot
        // get here, so the subtraction does not wrap.
        record->Object = ObjectAt(dsps, index - 1);
        if (Qvd_ns::IDSPProcessBlock* dsp = AsBlock(record->Object))
            record->Resource = dsp->GetCapacity();
        if (Alive(record->Object))
            record->Caption = DSPCaption(Device(), *record->Object);
        expandable(true);
    } else if (parentData->Type == fntOverAll) {
        record->Type = fntUnfitted;
        record->Object = FProcessor;
        record->Caption = u"Unfitted processings";
        for (std::uint32_t i = 0; i < ListSize(unassigned); ++i)
            record->Resource += UsedOf(ObjectAt(unassigned, i));
        expandable(ListSize(unassigned) > 0);
    } else if (parentData->Type == fntDSP) {
        // Both children carry the DSP itself as their object; their type alone tells whether free
        // or used resources are shown.
        record->Object = parentData->Object;
        Qvd_ns::IDSPProcessBlock* dsp = AsBlock(record->Object);
        // The leaves below this DSP share one set, keyed by the DSP's ID. Emptying it here lets
        // them start from nothing and not from an earlier fill.
        FData->CountedFunctions[BlockID(record->Object)].clear();
        if (index == 0) {
            record->Type = fntAvailable;
            record->Caption = u"Available";
            if (dsp)
                record->Resource = dsp->GetFreeResources();
        } else {
            record->Type = fntProcessing;
            record->Caption = u"Processings";
            if (dsp)
                record->Resource = dsp->GetResources();
            expandable(dsp && dsp->CountSubProcs(Qvd_ns::TDSPSubProcClass::Any) > 0);
        }
    } else if (parentData->Type == fntProcessing) {
        record->Type = fntProcessing;
        Qvd_ns::IDSPProcessBlock* owner = AsBlock(parentData->Object);
        Qvd_ns::IDSPProcessBlock* sub = owner ? owner->GetSubProc(static_cast<std::int32_t>(index),
                                                                  Qvd_ns::TDSPSubProcClass::Any)
                                              : nullptr;
        record->Object = sub ? sub->GetQVObject()->AsBO() : nullptr;
        if (sub) {
            record->Caption = FunctionCaption(*sub);
            // A processing with parts of its own shows its plain total; only leaves are computed
            // against the DSP's shared set.
            if (sub->CountSubProcs(Qvd_ns::TDSPSubProcClass::Any) > 0) {
                record->Resource = sub->GetResources();
                expandable(true);
            } else {
                // Climbs to the DSP that owns this leaf to find the shared set. Leaves under the
                // unfitted node have no DSP above them, so the search ends at the root and the
                // plain figure is used.
                PVirtualNode up = parent;
                const TFitTreeNodeData* dspData = nullptr;
                for (; up && up != VSTFit->RootNode(); up = VSTFit->NodeParent(up)) {
                    const TFitTreeNodeData* upData = FData->NodeData.GetNodeData(up);
                    if (upData && upData->Type == fntDSP) {
                        dspData = upData;
                        break;
                    }
                }
                record->Resource =
                    dspData ? sub->GetResources(FData->CountedFunctions[BlockID(dspData->Object)])
                            : sub->GetResources();
            }
        }
    } else if (parentData->Type == fntUnfitted) {
        // Gets the same type as a fitted processing, so deeper levels are handled by the branch
        // above.
        record->Type = fntProcessing;
        record->Object = ObjectAt(unassigned, index);
        if (Qvd_ns::IDSPProcessBlock* block = AsBlock(record->Object)) {
            record->Caption = FunctionCaption(*block);
            record->Resource = block->GetResources();
            expandable(block->CountSubProcs(Qvd_ns::TDSPSubProcClass::Any) > 0);
        }
    }
    if (NodeLevel(node) <= 1)
        states |= Virtualtrees::ivsExpanded;
}

// Reads the figures from the record as they were when the node was filled, but asks the live block
// for its name and fit order.
void TFittingTreeFrm::VSTFitGetText(PVirtualNode node,
                                    Virtualtrees::TColumnIndex column,
                                    UString& text)
{
    const TFitTreeNodeData* record = FData->NodeData.GetNodeData(node);
    if (!record || !Alive(record->Object) || column < 0 || column >= ColumnCount)
        return;
    // The overall and unfitted nodes hold the fitter as their object, so they have no block name
    // or order and columns 1 and 2 stay blank for them.
    const bool block =
        record->Type == fntDSP || record->Type == fntAvailable || record->Type == fntProcessing;
    switch (column) {
    case 0:
        text = record->Caption;
        return;
    case 1:
    case 2: {
        text.clear();
        Qvd_ns::IDSPProcessBlock* process = block ? AsBlock(record->Object) : nullptr;
        if (!process)
            return;
        if (column == 1)
            text =
                process->GetBlockName() + Platform::Format(u" (%s)", process->GetParentBlockName());
        else
            text = Platform::Format(u"%d", process->GetFitOrder());
        return;
    }
    default:
        break;
    }
    // DSP and free-capacity rows show no channel figures; the rows for processings and the two
    // summary nodes do.
    if ((column == 8 || column == 9) && (record->Type == fntDSP || record->Type == fntAvailable)) {
        text.clear();
        return;
    }
    // Columns 0 to 2 have returned by now and the range was checked at the top, so the index is 3
    // to 9 and never meets a -1 entry.
    text = Platform::Format(u"%d", record->Resource.Get(ColumnCounters[column]));
}

void TFittingTreeFrm::VSTFitFreeNode(PVirtualNode node)
{
    FData->NodeData.FreeNode(node);
}

// Writes the header, then one line per node with a plus sign for each level. Rows at levels 0, 1,
// 2, 1 start with nothing, "+", "++", then an empty line and "+".
UString TFittingTreeFrm::BuildCSVText()
{
    UString csv;
    for (int column = 0; column < ColumnCount; ++column)
        csv += VSTFit->ColumnText(column) + u";";
    csv += u"\n";
    // Lies below any real level, so the first row is not preceded by an extra empty line.
    int previous = -1;
    for (PVirtualNode node = VSTFit->GetFirst(); node; node = VSTFit->GetNext(node)) {
        const int level = NodeLevel(node);
        // Stepping back up by any number of levels adds one empty line, which sets the finished
        // branch apart.
        if (level < previous)
            csv += u"\n";
        csv += UString(static_cast<std::size_t>(level), u'+');
        csv += u" ";
        for (int column = 0; column < ColumnCount; ++column)
            csv += VSTFit->Text(node, column) + u";";
        csv += u"\n";
        previous = level;
    }
    return csv;
}

void TFittingTreeFrm::ExportCSVExecute()
{
    if (!SaveDialog->Execute())
        return;
    const UString csv = BuildCSVText();
    std::vector<std::uint8_t> bytes;
    bytes.reserve(csv.size() * 2);
    // Stores each UTF-16 unit with its low byte first, whatever the machine's byte order: ";"
    // (0x003B) becomes 3B 00. That makes two bytes per unit, as reserved above.
    for (const char16_t unit : csv) {
        bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    try {
        Platform::TAtomicFileStream stream(SaveDialog->FileName);
        stream.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
        // Must come last: if the write throws, Commit is not reached and control passes to the
        // handler below.
        stream.Commit();
    } catch (const Platform::EStreamError& error) {
        if (Qxminfo_ns::InfoFormatter)
            (void)Qxminfo_ns::InfoFormatter->ShowMessageText(Qvd_ns::QV_MSG_WRITE_FAILED,
                                                             error.Message(), u"");
    }
}

// Copies into FGraph what the graph needs and refills the list box alongside. Row n of the list
// must stay entry n of Procs, because DrawGraph matches selections by position.
void TFittingTreeFrm::BuildGraphData()
{
    ProcListBox->setUpdatesEnabled(false);
    // Holds back the list's signals until the method returns; a selection change would otherwise
    // call DrawGraph while FGraph is half built.
    const QSignalBlocker quiet(ProcListBox);
    ProcListBox->clear();
    FData->DrawList.clear();
    FGraph = TFittingGraphData();
    Qvd_ns::IBaseDevice* device = Device();
    FGraph.DeviceKind = device ? device->DeviceKind() : 0;
    Qvd_ns::IFittingProcessor* processor = GetProcessor();
    if (!processor) {
        ProcListBox->setUpdatesEnabled(true);
        return;
    }
    Qvd_ns::TQVObjectVec* dsps = processor->GetDSPs();
    // Runs on across modules as the index into the flat DSP list, which must be in module order.
    // With modules of 2 and 4 DSPs, the second module starts at d = 2.
    std::uint32_t d = 0;
    const Qvd_ns::TDSPModuleList& modules = processor->GetDSPModules();
    for (std::uint32_t g = 0; g < modules.size(); ++g) {
        Qvd_ns::TDSPModule* module = modules[g];
        TFittingGraphModule shown;
        // A null module counts as having no DSPs but is still added to Modules, so that Group
        // remains a valid index into it.
        shown.DSPCount = module ? module->GetDSPCount() : 0;
        if (auto* unit = dynamic_cast<Qvd_ns::IIOUnit*>(module))
            shown.Title = UnitLabel(*unit);
        else
            shown.Title = Platform::Format(u"Slot %d", module ? module->GetBlockID() : 0u);
        if (module) {
            const Qvd_ns::TDSPModuleChannels limits = module->GetDSPChannelLimits();
            shown.ChannelsCapacity = {limits.GetIn(), limits.GetOut()};
        }
        // Both counters advance in the loop header, so a DSP skipped by continue does not shift
        // the ones after it.
        for (std::int32_t i = 0; i < shown.DSPCount; ++i, ++d) {
            Bo_ns::IBlockObject* object = ObjectAt(dsps, d);
            auto* dsp = Alive(object) ? dynamic_cast<Qvd_ns::IDSP*>(object) : nullptr;
            Qvd_ns::IDSPProcessBlock* block = dsp ? dsp->GetProcessBlock() : nullptr;
            if (!block)
                continue;
            // Channel use belongs to the whole module and is read once, from its first DSP. If
            // that one is skipped, the used channels stay at zero.
            if (i == 0) {
                const Qvd_ns::TDSPModuleChannels used = dsp->GetModuleUsedChannels();
                shown.ChannelsUsed = {used.GetIn(), used.GetOut()};
            }
            // The set and the sum start afresh for each DSP, since segments are laid end to end
            // within one DSP.
            Qvd_ns::TMessageIDSet counted;
            TDSPResource sum;
            const std::int32_t count = block->CountSubProcs(Qvd_ns::TDSPSubProcClass::Any);
            for (std::int32_t j = 0; j < count; ++j) {
                Qvd_ns::IDSPProcessBlock* sub = block->GetSubProc(j, Qvd_ns::TDSPSubProcClass::Any);
                if (!sub)
                    continue;
                TProcDrawInfo info;
                info.Group = g;
                info.Index = static_cast<std::uint32_t>(i);
                info.DSP = d;
                // Taken before this size is added: for sizes 30 and 20 in one counter, the
                // segments start at 0 and 30 and the sum ends at 50.
                info.Start = sum;
                info.Size = sub->GetResources(counted);
                info.Capacity = block->GetCapacity();
                sum += info.Size;
                FData->DrawList.push_back(info);
                // Added together with the DrawList entry and skipped together with it, which keeps
                // list rows and segments in step.
                ProcListBox->addItem(PlatformQt::ToQString(sub->GetBlockName()));
            }
        }
        FGraph.Modules.push_back(shown);
    }
    FGraph.Procs = FData->DrawList;
    ProcListBox->setUpdatesEnabled(true);
}

// Repaints from the data already in FGraph without asking the processor, so a click or a resize
// does not start a new fitting.
void TFittingTreeFrm::DrawGraph()
{
    // Starts with nothing selected and then takes over the list's state, bounded by both lengths.
    FGraph.Selected.assign(FGraph.Procs.size(), false);
    for (int row = 0; row < ProcListBox->count() && row < static_cast<int>(FGraph.Procs.size());
         ++row)
        FGraph.Selected[static_cast<std::size_t>(row)] = ProcListBox->item(row)->isSelected();
    TFittingGraphPainter painter(FGraph, FData->GraphRows);
    // At least 1, because a QImage of zero width is null and cannot be painted on.
    const int width = std::max(1, ScrollBox1->viewport()->width());
    const int height = painter.ImageHeight();
    // Qt leaves the pixels of a new image uninitialised, so what Paint does not cover is
    // undefined.
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    {
        // The inner block ends the painter before the image is turned into a pixmap.
        QPainter qp(&image);
        qp.setFont(font());
        Controls::TCanvas canvas(qp);
        painter.Paint(canvas, width);
    }
    Img->setPixmap(QPixmap::fromImage(image));
    Img->resize(width, height);
}

void TFittingTreeFrm::ProcListBoxClick()
{
    DrawGraph();
}

// The picture's width follows the viewport, so it has to be redrawn and not just moved. Nothing is
// drawn without a processor or while the tree page is in front.
void TFittingTreeFrm::resizeEvent(QResizeEvent* event)
{
    TBaseFrame::resizeEvent(event);
    if (GetProcessor() && PageControl1->currentIndex() == 0)
        DrawGraph();
}

TFittingForm::TFittingForm(QWidget* parent)
    : QWidget(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("FittingForm"));
    setWindowTitle(QStringLiteral("Fitting"));
    QFont form(QStringLiteral("MS Sans Serif"));
    form.setPixelSize(FormFontHeight);
    setFont(form);
    // The designed place is for a large screen; on a smaller one the window would run past
    // its bottom edge, so it moves up and left only as far as it must to fit.
    move(std::max(0, std::min(FormLeft, Platform::Ui::ScreenWidth() - ClientWidth)),
         std::max(0, std::min(FormTop, Platform::Ui::ScreenHeight() - ClientHeight)));
    resize(ClientWidth, ClientHeight);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    FFrame = new TFrameInstance<TFittingTreeFrm>(this);
    layout->addWidget(FFrame);
}

// Recomputes the fitting and rebuilds tree and graph, so selections and opened nodes do not
// survive a return to the window.
void TFittingForm::FormActivate()
{
    FFrame->RefreshActnExecute();
}

bool TFittingForm::event(QEvent* event)
{
    // Activation is handled first and the event still goes on to QWidget, whose own handling of it
    // is kept.
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    return QWidget::event(event);
}

}  // namespace Quorvel_ns
