/*
 * Two dialogs let the user start printouts: one picks devices and printouts in two check trees,
 * the other prints preset definitions for one module. Both hand the choice to a TPrintout that
 * lives only for that run. The trees fill through callbacks: a node's data slot holds a pointer to
 * its block object or definition, and the text and collecting methods read it back from there.
 * Showing a dialog takes the printer and the active project afresh, which has to happen before the
 * device tree is filled. PrintDialog1 holds copies and collation, and the labels mirror it.
 * Exceptions thrown while printing end as a message.
 */
#include "PrintoutDlg.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/Controls/Printing/Printer.h>
#include <Platform/Base/Exception.h>
#include <Platform/Loop/EventLoop.h>
#include <Platform/Ui/PrintDialog.h>
#include <PlatformQt/QtText.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Core/TreeObject.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Manager/QV5AppIntf.h>
#include <QXMQVData/Manager/QVAppBase.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVObject.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVData/Project/QVConfigIntf.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVData/ProjectData/GlobalData.h>
#include <QXMQVLogic/Messages/QVLogicMessages.h>
#include <QXMUtil/App/QXMApp.h>
#include <QXMUtil/Log/InfoFormatter.h>

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include <exception>

namespace Quorvel_ns {

namespace {

using Platform::UString;
using Virtualtrees::PVirtualNode;
using Virtualtrees::TVirtualStringTree;

constexpr char16_t ScaleOffsetCaption[] = u"Scaleoffset [\u2030]:";
constexpr char16_t ScaleOffsetSetting[] = u"PrintScaleOffset";
// The offset counts tenths of a percent, so 15 stands for 1.5 % and the range runs from -99.9 % to
// +100 %.
constexpr int ScaleOffsetMinimum = -999;
constexpr int ScaleOffsetMaximum = 1000;
constexpr char16_t NoModuleText[] = u"No module set to print!";
constexpr char16_t NothingPrintedText[] =
    u"The chosen printouts have nothing to print for the chosen devices.";

// The talkback matrix belongs to the project, not to a module: it prints without one.
bool NeedsUnit(const TPrintoutDefs& definitions)
{
    // One definition of another type is enough to need a module: the talkback matrix alone gives
    // false, the matrix together with PrintModules gives true.
    for (const TPrintoutDef& definition : definitions) {
        if (definition.Type != PrintTalkback)
            return true;
    }
    // Reached when no definition asked for a unit. An empty list still counts as needing one, so a
    // dialog without definitions and without a unit shows the message instead of starting a
    // printout.
    return definitions.empty();
}

QString Q(const char16_t* text)
{
    return PlatformQt::ToQString(text);
}

// Level 0 is also the answer when the process application is missing or does not offer IQXMApp, so
// the controls meant for higher levels stay hidden then.
std::int32_t UserLevel()
{
    auto* app = dynamic_cast<Qxmutil_ns::IQXMApp*>(GetProcessQXMApp());
    return app ? app->GetQXMMode() : 0;
}

// Null when the application, its base or the active project is missing; callers have to expect a
// null project.
Qvd_ns::IQVProject* ActiveProject()
{
    Qvd_ns::IQxmQV5App* app = Qvd_ns::GetQV5App();
    return app && app->AsQVBase() ? app->AsQVBase()->GetActiveProject() : nullptr;
}

Qvd_ns::IQVConfig* Config()
{
    Qvd_ns::IQxmQV5App* app = Qvd_ns::GetQV5App();
    return app ? app->GetConfig() : nullptr;
}

// Gives 0, no offset, when there is no configuration or the setting was never stored. The value is
// not checked here; the spin box clamps it to its own range when it is set.
std::int32_t ReadScaleOffset()
{
    Qvd_ns::IQVConfig* config = Config();
    Bo_ns::TQXMPropertyManager* settings = config ? config->GetConfigObject() : nullptr;
    Bo_ns::TQXMPropertyData value;
    if (!settings || !settings->GetPropertyValue(ScaleOffsetSetting, value))
        return 0;
    return value.AsInt();
}

// Does nothing while no InfoFormatter is installed, so callers need no check of their own.
void ShowMessage(std::uint32_t id)
{
    if (Qxminfo_ns::InfoFormatter)
        (void)Qxminfo_ns::InfoFormatter->ShowMessageByID(id, u"O");
}

void ShowPrintFailure(const UString& text)
{
    if (Qxminfo_ns::InfoFormatter)
        (void)Qxminfo_ns::InfoFormatter->ShowMessageByID(Qvlogic_ns::QV5_MSG_PRINT_FAILED, u"O",
                                                         text);
}

// Rethrows the exception to find its type, so it needs a non-null pointer, as
// std::current_exception gives inside a catch block. Platform::Exception is tried first to use its
// own Message(); the text of a std::exception is read as UTF-8, and anything else gets a fixed
// text.
UString ExceptionText(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const Platform::Exception& exception) {
        return exception.Message();
    } catch (const std::exception& exception) {
        return PlatformQt::FromQString(QString::fromUtf8(exception.what()));
    } catch (...) {
        return u"Unknown error";
    }
}

QLabel* AddLabel(QWidget* parent, const QString& caption, int x, int y)
{
    auto* label = new QLabel(caption, parent);
    label->move(x, y);
    label->adjustSize();
    return label;
}

// The bounds are relative to the parent, so a button inside a group box counts from the group's
// corner, not from the dialog's.
QPushButton* AddButton(QWidget* parent, const char* name, const char16_t* caption, QRect bounds)
{
    auto* button = new QPushButton(Q(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(bounds);
    return button;
}

/// The group "Printer Settings" with the printer's name, copies and collation, the scale
/// offset and the system dialog's button; the scale offset only for users above level 0.
QGroupBox* AddPrinterSettings(QWidget* parent,
                              QRect bounds,
                              TPrinterInfoLabels& info,
                              QLabel*& scaleLabel,
                              QSpinBox*& scale,
                              QPushButton*& setup,
                              const char16_t* setupCaption)
{
    auto* group = new QGroupBox(QStringLiteral("Printer Settings"), parent);
    group->setGeometry(bounds);
    (void)AddLabel(group, QStringLiteral("Printer:"), 12, 22);
    info.Printer = AddLabel(group, QString(), 80, 22);
    info.Printer->setObjectName(QStringLiteral("Printer"));
    // The label is created empty, and adjustSize leaves it hardly any width, so it gets a fixed
    // one for the text filled in later. With a group 391 wide it is 201 wide and ends at 281, ten
    // short of the setup button at 291.
    info.Printer->setFixedWidth(bounds.width() - 190);
    (void)AddLabel(group, QStringLiteral("Copies:"), 12, 42);
    info.LblCopies = AddLabel(group, QString(), 80, 42);
    info.LblCopies->setObjectName(QStringLiteral("LblCopies"));
    info.LblCopies->setFixedWidth(60);
    (void)AddLabel(group, QStringLiteral("Collate:"), 12, 62);
    info.Collate = AddLabel(group, QString(), 80, 62);
    info.Collate->setObjectName(QStringLiteral("Collate"));
    info.Collate->setFixedWidth(60);
    scaleLabel = AddLabel(group, Q(ScaleOffsetCaption), 12, 90);
    scaleLabel->setObjectName(QStringLiteral("LblScaleOfst"));
    scale = new QSpinBox(group);
    scale->setObjectName(QStringLiteral("SpedtPrinterScaleOfst"));
    scale->setRange(ScaleOffsetMinimum, ScaleOffsetMaximum);
    scale->setGeometry(120, 86, 70, 22);
    setup = AddButton(group, "PrinterSetup", setupCaption, QRect(bounds.width() - 100, 18, 88, 25));
    // Hiding the spin box does not switch the offset off: printing reads its value at every user
    // level.
    const bool expert = UserLevel() > 0;
    scaleLabel->setVisible(expert);
    scale->setVisible(expert);
    return group;
}

// Shows the state without changing it: the copies and collation come from the dialog state, not
// from the printer. Call it after each change of either, or the labels go stale; CopiesShown reads
// the copies label back.
void FillPrinterInfo(Printing::TPrinter& printer,
                     const TPrintDialogState& dialog,
                     TPrinterInfoLabels& info)
{
    const std::vector<UString> names = printer.Printers();
    const int index = printer.GetPrinterIndex();
    info.Printer->setText(PlatformQt::ToQString(names[static_cast<std::size_t>(index)]));
    info.LblCopies->setText(QString::number(dialog.Copies));
    info.Collate->setText(dialog.Collate ? QStringLiteral("Yes") : QStringLiteral("No"));
}

/// The system print dialog; a confirmed choice goes to the printer as well.
void RunPrintDialog(Printing::TPrinter* printer, TPrintDialogState& dialog)
{
    // The dialog runs before the printer is tested, so it also opens with a null printer; only the
    // handing over is left out then.
    if (Platform::Ui::ExecutePrintDialog(dialog.Copies, dialog.Collate) && printer) {
        printer->SetCopies(dialog.Copies);
        printer->SetCollate(dialog.Collate);
    }
}

// The label serves as the store for the copy count between two openings of the system dialog. Text
// that is no number, such as the empty label before it is first filled, counts as 1.
int CopiesShown(const QLabel* label)
{
    bool number = false;
    const int copies = label->text().toInt(&number);
    return number ? copies : 1;
}

/// A tick on a node ticks or clears every enabled node below it; the nodes above become
/// ticked, clear or mixed by their children.
void PropagateCheck(TVirtualStringTree& tree, PVirtualNode node)
{
    using namespace Virtualtrees;
    TCheckState state = tree.CheckState(node);
    // Qt's tri-state cycle passes through mixed: a user's mixed tick means ticked.
    if (state == csMixedNormal || state == csMixedPressed) {
        state = csCheckedNormal;
        tree.SetCheckState(node, state);
    }
    // Held in a std::function because a lambda cannot otherwise name itself to recurse; it is
    // captured by reference and used only within this call. A disabled node is skipped with
    // everything below it.
    const std::function<void(PVirtualNode)> down = [&](PVirtualNode parent) {
        for (PVirtualNode child = tree.GetFirstChild(parent); child;
             child = tree.GetNextSibling(child)) {
            if (tree.IsDisabled(child))
                continue;
            tree.SetCheckState(child, state);
            down(child);
        }
    };
    down(node);
    // Works from the nearest parent upwards, since each level is computed from child states that
    // must already be final. The tree's hidden root node ends the climb.
    for (PVirtualNode parent = tree.NodeParent(node); parent && parent != tree.RootNode();
         parent = tree.NodeParent(parent)) {
        bool anyChecked = false;
        bool anyUnchecked = false;
        for (PVirtualNode child = tree.GetFirstChild(parent); child;
             child = tree.GetNextSibling(child)) {
            if (tree.IsDisabled(child) || tree.CheckType(child) == ctNone)
                continue;
            const TCheckState childState = tree.CheckState(child);
            // A mixed child sets both flags, being neither unchecked nor checked, so its parent
            // becomes mixed too. Children ticked, ticked and clear give both flags and a mixed
            // parent; ticked and ticked give anyChecked alone and a ticked one. If no child
            // counts, both stay false and the parent is cleared.
            anyChecked |= childState != csUncheckedNormal && childState != csUncheckedPressed;
            anyUnchecked |= childState != csCheckedNormal && childState != csCheckedPressed;
        }
        tree.SetCheckState(parent, anyChecked && anyUnchecked ? csMixedNormal
                                   : anyChecked               ? csCheckedNormal
                                                              : csUncheckedNormal);
    }
}

// A mixed node does not count as checked.
bool FullyChecked(const TVirtualStringTree& tree, PVirtualNode node)
{
    const Virtualtrees::TCheckState state = tree.CheckState(node);
    return state == Virtualtrees::csCheckedNormal || state == Virtualtrees::csCheckedPressed;
}

}  // namespace

// --- TPrintoutDlg ---

TPrintoutDlg::TPrintoutDlg(QWidget* owner)
    : QDialog(owner)
{
    setWindowTitle(QStringLiteral("Print"));
    setObjectName(QStringLiteral("PrintoutDlg"));
    setFixedSize(407, 562);
    if (owner)
        setFont(owner->window()->font());

    auto* devicesGroup = new QGroupBox(QStringLiteral("Devices"), this);
    devicesGroup->setGeometry(8, 4, 391, 150);
    Devices = new Vtfilterablestringtree::TVTFilterableStringTree(devicesGroup);
    Devices->setObjectName(QStringLiteral("Devices"));
    Devices->setGeometry(8, 20, 375, 122);
    // The slot holds one bare pointer that the tree does not own. The size has to be set before
    // any node exists, because DevicesInitNode writes into the slot.
    Devices->SetNodeDataSize(sizeof(Bo_ns::IBlockObject*));
    Devices->OnInitNode = [this](TVirtualStringTree*, PVirtualNode parent, PVirtualNode node,
                                 std::uint32_t& states) { DevicesInitNode(parent, node, states); };
    Devices->OnInitChildren = [this](TVirtualStringTree*, PVirtualNode node, std::uint32_t& count) {
        DevicesInitChildren(node, count);
    };
    Devices->OnGetText = [this](TVirtualStringTree*, PVirtualNode node, Virtualtrees::TColumnIndex,
                                Virtualtrees::TVSTTextType,
                                UString& text) { DevicesGetText(node, text); };
    Devices->OnChecked = [](TVirtualStringTree* tree, PVirtualNode node) {
        PropagateCheck(*tree, node);
    };

    auto* printoutsGroup = new QGroupBox(QStringLiteral("Printouts"), this);
    printoutsGroup->setGeometry(8, 158, 391, 248);
    Printouts = new TVirtualStringTree(printoutsGroup);
    Printouts->setObjectName(QStringLiteral("Printouts"));
    Printouts->setGeometry(8, 20, 375, 222);
    Printouts->setIndentation(16);
    Printouts->SetNodeDataSize(sizeof(const TPrintoutDef*));
    Printouts->OnInitNode = [this](TVirtualStringTree*, PVirtualNode parent, PVirtualNode node,
                                   std::uint32_t& states) {
        PrintoutsInitNode(parent, node, states);
    };
    Printouts->OnInitChildren = [this](TVirtualStringTree*, PVirtualNode node,
                                       std::uint32_t& count) {
        PrintoutsInitChildren(node, count);
    };
    Printouts->OnGetText = [this](TVirtualStringTree*, PVirtualNode node,
                                  Virtualtrees::TColumnIndex, Virtualtrees::TVSTTextType,
                                  UString& text) { PrintoutsGetText(node, text); };
    Printouts->OnChecked = [](TVirtualStringTree* tree, PVirtualNode node) {
        PropagateCheck(*tree, node);
    };
    // Comes after the callbacks are set, as creating and expanding the nodes runs them. The
    // definitions do not depend on the project, so this tree is filled once here, while the device
    // tree waits for FormShow.
    Printouts->SetRootNodeCount(1);
    Printouts->FullExpand();

    QGroupBox* settings = AddPrinterSettings(this, QRect(8, 410, 391, 116), Info, LblScaleOfst,
                                             SpedtPrinterScaleOfst, PrinterSetup, u"&Settings ...");
    SaveScaleOffset =
        AddButton(settings, "SaveScaleOffset", u"Save Offset", QRect(291, 84, 88, 25));
    SaveScaleOffset->setVisible(UserLevel() > 0);

    PrintTestpage = AddButton(this, "PrintTestpage", u"Print &Testpage", QRect(8, 532, 110, 25));
    PrintTestpage->setVisible(UserLevel() > 0);
    Print = AddButton(this, "Print", u"&Print", QRect(224, 532, 84, 25));
    Print->setDefault(true);
    Cancel = AddButton(this, "Cancel", u"&Cancel", QRect(315, 532, 84, 25));

    connect(PrinterSetup, &QPushButton::clicked, this, [this] { PrinterSetupClick(); });
    connect(SaveScaleOffset, &QPushButton::clicked, this, [this] { SaveScaleOffsetClick(); });
    connect(PrintTestpage, &QPushButton::clicked, this, [this] { PrintTestpageClick(); });
    connect(Print, &QPushButton::clicked, this, [this] { PrintClick(); });
    connect(Cancel, &QPushButton::clicked, this, [this] { reject(); });
}

// The close queued by FormShow captures this; taking it out of the queue keeps it from running on
// a destroyed dialog.
TPrintoutDlg::~TPrintoutDlg()
{
    (void)Platform::MainThread::RemoveQueued(this);
}

void TPrintoutDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TPrintoutDlg::FormShow()
{
    try {
        SetNumCopies(1);
        // Must precede the filling of the device tree: DevicesInitNode takes the root object from
        // FProject.
        FProject = ActiveProject();
        UpdatePrinterInfo();
        // Going through 0 drops the old nodes, so that their slots, which may point into a project
        // shown earlier, are built again from the current one.
        Devices->SetRootNodeCount(0);
        Devices->SetRootNodeCount(1);
        Devices->FullExpand();
        for (PVirtualNode node = Devices->GetFirst(); node; node = Devices->GetNext(node))
            Devices->SetCheckState(node, Virtualtrees::csUncheckedNormal);
        SpedtPrinterScaleOfst->setValue(ReadScaleOffset());
    } catch (...) {
        ShowMessage(Qvlogic_ns::QV5_MSG_NO_PRINTER);
        // Closed from the loop: a dialog does not close while it is being shown.
        Platform::MainThread::Queue(this, [this] { close(); });
    }
}

void TPrintoutDlg::UpdatePrinterInfo()
{
    if (!FPrinter)
        FPrinter = &Printing::Printer();
    FillPrinterInfo(*FPrinter, PrintDialog1, Info);
}

// Also fetches the current printer again, so FPrinter is set after this call, whatever the number
// of copies.
void TPrintoutDlg::SetNumCopies(int copies)
{
    if (PrintDialog1.Copies != copies)
        PrintDialog1.Copies = copies;
    FPrinter = &Printing::Printer();
}

void TPrintoutDlg::PrinterSetupClick()
{
    // Puts the number on display into the dialog state first, so the system dialog opens with what
    // the user sees. The labels are refreshed at the end whether or not the dialog was confirmed.
    SetNumCopies(CopiesShown(Info.LblCopies));
    RunPrintDialog(FPrinter, PrintDialog1);
    UpdatePrinterInfo();
}

Bo_ns::IBlockObject* TPrintoutDlg::DeviceNodeObject(PVirtualNode node)
{
    auto* slot = node ? static_cast<Bo_ns::IBlockObject**>(Devices->GetNodeData(node)) : nullptr;
    return slot ? *slot : nullptr;
}

const TPrintoutDef* TPrintoutDlg::PrintoutNodeDef(PVirtualNode node)
{
    auto* slot = node ? static_cast<const TPrintoutDef**>(Printouts->GetNodeData(node)) : nullptr;
    return slot ? *slot : nullptr;
}

// A node without a parent stands for the project, the others for the parent object's tree child at
// the node's index. The object may be null, for instance without a project; the node then has no
// children and an empty text.
void TPrintoutDlg::DevicesInitNode(PVirtualNode parent, PVirtualNode node, std::uint32_t& states)
{
    Bo_ns::IBlockObject* object = nullptr;
    if (!parent) {
        object = FProject && FProject->AsQVO() ? FProject->AsQVO()->AsBO() : nullptr;
    } else if (auto* tree = dynamic_cast<Bo_ns::ITreeObject*>(DeviceNodeObject(parent))) {
        object = tree->GetTreeChild(static_cast<std::int32_t>(Devices->NodeIndex(node)));
    }
    *static_cast<Bo_ns::IBlockObject**>(Devices->GetNodeData(node)) = object;
    // The count is read through the node's slot, so this has to follow the line that stores the
    // object there.
    std::uint32_t children = 0;
    DevicesInitChildren(node, children);
    if (children > 0) {
        Devices->SetCheckType(node, Virtualtrees::ctTriStateCheckBox);
        states |= Virtualtrees::ivsHasChildren;
    } else {
        Devices->SetCheckType(node, Virtualtrees::ctCheckBox);
    }
    states |= Virtualtrees::ivsExpanded;
    Qvd_ns::IGlobalData* global = FProject ? FProject->GetGlobalData() : nullptr;
    // Both sides are compared as IBlockObject pointers, because different interfaces of one object
    // can have different addresses. The node is hidden rather than left out, which keeps node
    // indexes equal to the tree child indexes used above.
    if (object && global && object == dynamic_cast<Bo_ns::IBlockObject*>(global))
        Devices->SetVisible(node, false);
}

void TPrintoutDlg::DevicesInitChildren(PVirtualNode node, std::uint32_t& count)
{
    Bo_ns::IBlockObject* object = DeviceNodeObject(node);
    auto* tree = dynamic_cast<Bo_ns::ITreeObject*>(object);
    // A device is a leaf here even if it has tree children of its own, since devices are the unit
    // of choice. The count is clamped at 0 before the cast, as -1 would turn into 4294967295
    // nodes.
    count = tree && !dynamic_cast<Qvd_ns::IBaseDevice*>(object)
                ? static_cast<std::uint32_t>(std::max(0, tree->GetTreeChildCount()))
                : 0;
}

void TPrintoutDlg::DevicesGetText(PVirtualNode node, UString& text)
{
    auto* object = dynamic_cast<Qvd_ns::IQVObject*>(DeviceNodeObject(node));
    if (!object) {
        text.clear();
        return;
    }
    // A label of its own names the object (a device shows its name); one without shows the
    // text it gives itself ("General"), not the placeholder its edit label falls back to.
    auto* labelled = dynamic_cast<Qvd_ns::TQVObject*>(object);
    // An object that is no TQVObject and one with an empty label both leave the text empty and so
    // fall through to the info text.
    text = labelled ? labelled->GetLabelValue()->GetText() : UString();
    if (text.empty())
        text = object->GetInfoText();
}

void TPrintoutDlg::PrintoutsInitNode(PVirtualNode parent, PVirtualNode node, std::uint32_t& states)
{
    const TPrintoutDef* definition = &PrintoutDefinitions();
    if (parent) {
        const TPrintoutDef* group = PrintoutNodeDef(parent);
        // The index is not checked against the array; it stays inside because
        // PrintoutsInitChildren creates exactly as many nodes as the group's Type says.
        definition =
            group && group->Children ? &group->Children[Printouts->NodeIndex(node)] : nullptr;
    }
    *static_cast<const TPrintoutDef**>(Printouts->GetNodeData(node)) = definition;
    if (!definition)
        return;
    if (definition->Children) {
        Printouts->SetCheckType(node, Virtualtrees::ctTriStateCheckBox);
        states |= Virtualtrees::ivsHasChildren;
    } else {
        Printouts->SetCheckType(node, Virtualtrees::ctCheckBox);
        // Disabled nodes are passed over by PropagateCheck, so ticking the group above does not
        // choose them.
        if (definition->Type > PrintLastDeviceType)
            states |= Virtualtrees::ivsDisabled;
    }
    if (UString(definition->Name).empty())
        Printouts->SetVisible(node, false);
    states |= Virtualtrees::ivsExpanded;
}

void TPrintoutDlg::PrintoutsInitChildren(PVirtualNode node, std::uint32_t& count)
{
    const TPrintoutDef* definition = PrintoutNodeDef(node);
    // For a group, Type is the number of entries in Children, not a printout type: a Type of 3
    // gives nodes 0 to 2. For a leaf it is the type, so it must not be used as a count.
    count = definition && definition->Children ? static_cast<std::uint32_t>(definition->Type) : 0;
}

void TPrintoutDlg::PrintoutsGetText(PVirtualNode node, UString& text)
{
    const TPrintoutDef* definition = PrintoutNodeDef(node);
    text = definition ? UString(definition->Name) : UString();
}

void TPrintoutDlg::CollectDevice(PVirtualNode node, Qvd_ns::TQVObjectVec& devices)
{
    Bo_ns::IBlockObject* object = DeviceNodeObject(node);
    // The project and the groups between are skipped even when ticked: the walk reaches their
    // devices as nodes of their own, each with its own tick.
    if (dynamic_cast<Qvd_ns::IBaseDevice*>(object) && FullyChecked(*Devices, node))
        (void)devices.InsertElem(Bo_ns::END, object, false);
}

void TPrintoutDlg::CollectPrintout(PVirtualNode node, TPrintoutDefs& definitions)
{
    const TPrintoutDef* definition = PrintoutNodeDef(node);
    // Groups are left out because their ticked leaves are collected one by one. The definition is
    // copied, though its text and column pointers still refer to the original tables.
    if (definition && !definition->Children && FullyChecked(*Printouts, node))
        definitions.push_back(*definition);
}

// Returns the number of print jobs begun, 0 when nothing chosen had anything to print, and -1
// after a failure whose message has already been shown. Null devices select the constructor for
// the test page.
std::int32_t TPrintoutDlg::RunPrintout(Qvd_ns::TQVObjectVec* devices,
                                       const TPrintoutDefs& definitions)
{
    try {
        // TPrintout cannot be copied; both branches are temporaries of the same type, so the
        // chosen one is constructed directly in printout. Being local to the try block, it is
        // destroyed before the handler shows its message, and a job still open is aborted by then.
        TPrintout printout = devices ? TPrintout(FPrinter, FProject, devices, definitions)
                                     : TPrintout(FPrinter, FProject, definitions);
        // Has to come before Print, as the offset takes effect only when a job begins.
        printout.SetScaleOffset(SpedtPrinterScaleOfst->value());
        printout.Print();
        return static_cast<std::int32_t>(printout.GetJobCount());
    } catch (...) {
        ShowPrintFailure(ExceptionText(std::current_exception()));
        return -1;
    }
}

void TPrintoutDlg::PrintClick()
{
    // Declared here so that it outlives the TPrintout, which is given only its address.
    Qvd_ns::TQVObjectVec devices(&Qvd_ns::ClassID_TBaseDevice, nullptr, 0, u"Vector", 0);
    for (PVirtualNode node = Devices->GetFirst(); node; node = Devices->GetNext(node))
        CollectDevice(node, devices);
    TPrintoutDefs definitions;
    for (PVirtualNode node = Printouts->GetFirst(); node; node = Printouts->GetNext(node))
        CollectPrintout(node, definitions);
    // With neither devices nor printouts chosen, only the message about devices appears. Both
    // checks return without accept, so the dialog stays open with its ticks.
    if (devices.Size() == 0) {
        ShowMessage(Qvlogic_ns::QV5_MSG_NO_DEVICES_SELECTED);
        return;
    }
    if (definitions.empty()) {
        ShowMessage(Qvlogic_ns::QV5_MSG_NO_PRINTOUTS_SELECTED);
        return;
    }
    // Printouts that find nothing of theirs on the devices (a device with only its core has
    // no units to list) print nothing: that is said, not passed over as done, and the choice
    // stays to be changed.
    if (RunPrintout(&devices, definitions) == 0) {
        ShowPrintFailure(NothingPrintedText);
        return;
    }
    accept();
}

void TPrintoutDlg::PrintTestpageClick()
{
    // The test page is built here rather than taken from the tree, and it needs no device or
    // printout to be ticked.
    TPrintoutDef testPage;
    testPage.Name = u"TestPage";
    testPage.Type = PrintTestPageType;
    testPage.Landscape = true;
    (void)RunPrintout(nullptr, {testPage});
    accept();
}

void TPrintoutDlg::SaveScaleOffsetClick()
{
    Qvd_ns::IQVConfig* config = Config();
    Bo_ns::TQXMPropertyManager* settings = config ? config->GetConfigObject() : nullptr;
    if (!settings)
        return;
    (void)settings->SetPropertyValue(ScaleOffsetSetting, Bo_ns::TQXMPropertyData(static_cast<int>(
                                                             SpedtPrinterScaleOfst->value())));
    // Config needs no test of its own: settings can be non-null only if it was there. Without Save
    // the value would be set in the configuration object but not be saved by this method.
    config->Save();
}

// --- TPrintoutSingleDlg ---

TPrintoutSingleDlg::TPrintoutSingleDlg(QWidget* owner)
    : QDialog(owner)
{
    setWindowTitle(QStringLiteral("Print"));
    setObjectName(QStringLiteral("PrintoutSingleDlg"));
    setFixedSize(401, 142);
    if (owner)
        setFont(owner->window()->font());
    (void)AddPrinterSettings(this, QRect(8, 4, 385, 100), Info, LblScaleOfst, SpedtPrinterScaleOfst,
                             PrinterSetup, u"Settings ...");
    LblScaleOfst->move(12, 86 - 4);
    // The shared group puts the spin box at 86 with a height of 22, ending at 108, below this
    // group's height of 100. Moved to 78 it ends exactly at 100.
    SpedtPrinterScaleOfst->move(120, 78);
    // This dialog starts from a fixed 1.5 % and, unlike the larger one, does not read the stored
    // setting.
    SpedtPrinterScaleOfst->setValue(15);
    Print = AddButton(this, "Print", u"Print", QRect(218, 110, 84, 25));
    Print->setDefault(true);
    Cancel = AddButton(this, "Cancel", u"Cancel", QRect(309, 110, 84, 25));
    connect(PrinterSetup, &QPushButton::clicked, this, [this] { PrinterSetupClick(); });
    connect(Print, &QPushButton::clicked, this, [this] { PrintClick(); });
    connect(Cancel, &QPushButton::clicked, this, [this] { reject(); });
}

// Removes the queued close for the same reason as in TPrintoutDlg.
TPrintoutSingleDlg::~TPrintoutSingleDlg()
{
    (void)Platform::MainThread::RemoveQueued(this);
}

void TPrintoutSingleDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

// There is no device tree to fill here, so only the printer, the project and the labels are
// renewed. An exception shows the message and closes the dialog from the loop, not during the show
// event.
void TPrintoutSingleDlg::FormShow()
{
    try {
        SetNumCopies(1);
        FProject = ActiveProject();
        UpdatePrinterInfo();
    } catch (...) {
        ShowMessage(Qvlogic_ns::QV5_MSG_NO_PRINTER);
        Platform::MainThread::Queue(this, [this] { close(); });
    }
}

void TPrintoutSingleDlg::UpdatePrinterInfo()
{
    if (!FPrinter)
        FPrinter = &Printing::Printer();
    FillPrinterInfo(*FPrinter, PrintDialog1, Info);
}

// Takes the copies only if a printer exists and reports pcCopies; otherwise the earlier number
// stays. The list is tested first, so the capabilities are not asked for when there is no printer.
void TPrintoutSingleDlg::SetNumCopies(int copies)
{
    FPrinter = &Printing::Printer();
    if (!FPrinter->Printers().empty() && (FPrinter->Capabilities() & Printing::pcCopies))
        PrintDialog1.Copies = copies;
}

void TPrintoutSingleDlg::PrinterSetupClick()
{
    SetNumCopies(CopiesShown(Info.LblCopies));
    RunPrintDialog(FPrinter, PrintDialog1);
    UpdatePrinterInfo();
}

void TPrintoutSingleDlg::PrintClick()
{
    // Stays empty, since this dialog prints one module instead of chosen devices, but TPrintout
    // takes a vector; it stands outside the try block so that it outlives the printout.
    Qvd_ns::TQVObjectVec devices(&Qvd_ns::ClassID_TBaseDevice, nullptr, 0, u"Vector", 0);
    try {
        TPrintout printout(FPrinter, FProject, &devices, Definitions);
        printout.SetScaleOffset(SpedtPrinterScaleOfst->value());
        // A null Unit is passed on only when every definition is the talkback matrix. With
        // PrintModules in the list and no unit, the message appears and nothing is printed; the
        // dialog closes either way.
        if (Unit || !NeedsUnit(Definitions))
            printout.PrintModule(Unit);
        else
            ShowPrintFailure(NoModuleText);
    } catch (...) {
        ShowPrintFailure(ExceptionText(std::current_exception()));
    }
    accept();
}

}  // namespace Quorvel_ns
