/*
 * Fills a tool window with a table of project statistics: one row per counted figure and one
 * column per mixer of each listed device. SetProject clears the list, walks the project's devices
 * and hands those of the accepted kinds to InsertDevice, which takes the per-device figures from
 * DeviceCells and adds the per-mixer ones itself. Rows are tied together by index alone, so the
 * captions, the cell array and the tree items must keep the same order. The Clipboard button reads
 * its text back from the tree, so it copies what the list shows.
 */
#include "ProjStatsForm.h"

#include <Platform/Base/Exception.h>
#include <Platform/Text/Format.h>
#include <Platform/Ui/TextClipboard.h>
#include <PlatformQt/AlignLayout.h>
#include <PlatformQt/QtText.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Ids/RegisteredValue.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Devices/AllocProvider.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Dsp/FittingProcessor.h>
#include <QXMQVData/Ids/LogicIDIntf.h>
#include <QXMQVData/Ids/LogicProviderID.h>
#include <QXMQVData/Keys/KeyCarrier.h>
#include <QXMQVData/Logic/Logic.h>
#include <QXMQVData/Mixers/TalkbackMatrix.h>
#include <QXMQVData/Mixers/TalkbackSystem.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVData/Objects/QVRedirector.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVData/ProjectData/GlobalData.h>
#include <QXMQVData/ProjectData/GlobalResource.h>
#include <QXMQVData/Tft/TFTScheme.h>
#include <QXMQVData/Tft/TFTView.h>
#include <QXMUtil/Diag/ExceptionStruct.h>

#include <QCheckBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>

#include <algorithm>
#include <array>
#include <optional>

namespace Quorvel_ns {

namespace {

using Platform::UString;
using Platform::UStringView;

constexpr int FormWidth = 643;
constexpr int FormHeight = 341;
// The buttons stand at 8 and are 25 high, so 41 leaves the same 8 pixels below them.
constexpr int PanelHeight = 41;
constexpr int CaptionColumnWidth = 150;
constexpr int MixerColumnWidth = 80;

// The position in this array is the row number: DeviceCells writes to the same indexes and
// InsertDevice creates the tree items in this order. A new row therefore means changing RowCount,
// this list and the cell indexes together. Fewer entries than RowCount would still compile and
// leave null captions at the end.
constexpr std::array<const char16_t*, TTickStatsFrm::RowCount> RowCaptions = {
    u"Anzahl Mixer/Device",
    u"Anzahl Fader (L-FADER)/Mixer",
    u"Anzahl (PFL+AUX+PGM)/Mixer",
    u"Anzahl N-1/Mixer",
    u"Anzahl LogicFunktion",
    u"Genutzte LogicFunktion anderer Ger\u00e4te + GL",
    u"Anzahl (OF+SOF)",
    u"Anzahl Fixed Processing",
    u"Anzahl Level-Detects",
    u"Anzahl Logic Delays",
    u"Anzahl Scripts",
    u"Anzahl Virtual Keys",
    u"Anzahl Resourcenteilnehmer, wenn Master",
    u"Talkbackmatrix (gr\u00f6\u00dfe)",
    u"Anzahl Inputs in allen LogicFcts",
    u"Used DSP Cycles",
    u"Used DSP Memory (Code+Data)",
    u"Anzahl TFT Views Master",
    u"Anzahl TFT Views Fader",
    u"Anzahl TFT Elementanzahl Master",
    u"Anzahl TFT Elementanzahl Fader",
    u"Anzahl 5.1 Busse/Device",
    u"Anzahl Bus signal types (Voice+Music)/Device",
    u"Anzahl Fader Channels/Device",
    u"Anzahl benutzter Logikadr/Device (4000 max)",
    u"Anzahl Selectoren/Device",
    u"Anzahl Selector logics/Device",
};

// The rows that count per mixer; every other row counts per device.
constexpr int FaderLayersRow = 1;
constexpr int SumBusesRow = 2;
constexpr int CleanFeedsRow = 3;

// The device kinds the window lists: standard, router and network devices.
constexpr std::int32_t StandardKind = 2;
constexpr std::int32_t RouterKind = 3;

/// The project's register of the logic ids its objects hold.
constexpr std::int32_t LogicValueRegister = 1;
/// The provider kind of the project's global logics.
constexpr std::uint32_t GlobalLogicSource = 24;

using TCell = std::optional<std::int64_t>;
using TCells = std::array<TCell, TTickStatsFrm::RowCount>;

// A null container counts as 0, so callers can pass a getter's result straight in.
std::int64_t SizeOf(const Bo_ns::IBBaseContainer* items)
{
    return items ? static_cast<std::int64_t>(items->Size()) : 0;
}

// Null is caught here before AsVector is called; a null vector is then caught by the overload
// above.
std::int64_t SizeOf(Qvd_ns::IQVObjectVec* items)
{
    return items ? SizeOf(items->AsVector()) : 0;
}

/// A whole-number property of a counted object; 0 when it has none.
std::int32_t CountedValue(Bo_ns::IBlockObject* object, UStringView name)
{
    // The cast gives null for a null object or one of another type, and the 0 returned then can't
    // be told from a stored 0.
    auto* qvo = dynamic_cast<Qvd_ns::IQVObject*>(object);
    Bo_ns::TQXMPropertyManager* properties = qvo ? qvo->AsPropertyManager() : nullptr;
    Bo_ns::TQXMPropertyData value;
    return properties && properties->GetPropertyValue(name, value) ? value.AsInt() : 0;
}

/// The counts of the device's rows, the mixer rows left empty.
TCells DeviceCells(Qvd_ns::IBaseDevice& device, Qvd_ns::IQVProject* project)
{
    // Cells start out without a value, which the list shows as blank. A row set to 0 shows "0", so
    // leaving a cell unset means "does not apply here", not "none".
    TCells cells;
    cells[0] = SizeOf(device.GetVirtualMixers().AsVector());
    Qvd_ns::ILogic* logic = device.GetLogic();
    cells[4] = logic ? SizeOf(logic->GetLogicFcts()) : 0;
    Qvd_ns::IAudio* audio = device.GetAudio();
    // The logics of other devices and the global logics that this device's objects use.
    std::int64_t foreign = 0;
    // Goes through the ids registered in the project and keeps those owned by this device. An id
    // counts when its source is the global logics, whatever device it names, or when it names
    // another device. With three owned ids, one naming this device, one global and one naming
    // another device, the result is 2.
    if (Bo_ns::TValueRegister* logics =
            project ? project->GetRegisteredValues(LogicValueRegister) : nullptr) {
        for (Bo_ns::IRegisteredValue* value : *logics) {
            auto* id = dynamic_cast<Qvd_ns::ILogicID*>(value);
            if (!id || id->GetOwnerDevice() != &device)
                continue;
            Qvd_ns::IBaseDevice* named = id->GetDevice();
            if (id->GetSourceType() == GlobalLogicSource || (named && named != &device))
                ++foreign;
        }
    }
    cells[5] = foreign;
    cells[6] = audio ? SizeOf(audio->GetOutputFcts()) + SizeOf(audio->GetSuperOutputFcts()) : 0;
    cells[7] = audio ? SizeOf(audio->GetFixedProcs()) : 0;
    cells[8] = logic ? SizeOf(logic->GetLevelDetects()) : 0;
    cells[9] = logic ? SizeOf(logic->GetLogicDelays()) : 0;
    cells[10] = logic ? SizeOf(logic->GetScripts()) : 0;
    // Adds up the keys of the carriers, not the carriers themselves: two carriers with 4 and 6
    // keys give 10.
    std::int64_t keys = 0;
    Bo_ns::TBOBaseVector* carriers = device.GetVirtualKeyCarriers().AsVector();
    for (std::uint32_t i = 0; carriers && i < carriers->Size(); ++i)
        if (auto* carrier = dynamic_cast<Qvd_ns::IKeyCarrier*>(carriers->GetByIndex(i)))
            keys += carrier->GetKeyCount();
    cells[11] = keys;
    Qvd_ns::IGlobalData* global = project ? project->GetGlobalData() : nullptr;
    // Only resources whose master is this device add their subscribers. Mastering two resources
    // with 3 and 4 subscribers gives 7; a device that masters none gets 0.
    std::int64_t subscribers = 0;
    Bo_ns::IBOBaseVector* resources = global ? global->GetGlobalResources() : nullptr;
    for (std::uint32_t i = 0; resources && i < resources->Size(); ++i) {
        auto* resource = dynamic_cast<Qvd_ns::IGlobalResource*>(resources->GetByIndex(i));
        if (resource && resource->GetMasterDevice() == &device)
            subscribers += SizeOf(resource->GetSubscribers());
    }
    cells[12] = subscribers;
    Qvd_ns::ITalkbackSystem* talkback = global ? global->GetTalkbackSystem() : nullptr;
    // Only the device that holds the talkback matrix gets a value here; the cell stays blank for
    // the others, and 0 means that the holder has no matrix or no members.
    if (talkback && talkback->GetMatrixDevice() == &device) {
        Qvd_ns::ITalkbackMatrix* matrix = talkback->GetMatrix();
        cells[13] = matrix ? SizeOf(matrix->GetMembers()) : 0;
    }
    cells[14] = logic ? static_cast<std::int64_t>(logic->GetLogicFctSourceCount()) : 0;
    // The cast also covers a device without a fitter, as casting null gives null; both DSP rows
    // then read 0.
    auto* fitting = dynamic_cast<Qvd_ns::IFittingProcessor*>(device.GetDSPFitter());
    cells[15] = fitting ? fitting->GetTotalTicks() : 0;
    cells[16] = fitting ? fitting->GetTotalMemory() : 0;
    std::int64_t masterViews = 0;
    std::int64_t faderViews = 0;
    std::int64_t masterControls = 0;
    std::int64_t faderControls = 0;
    if (Qvd_ns::ITFTScheme* scheme = device.GetTFTScheme()) {
        masterViews = scheme->CountViewsOfType(1);
        faderViews = scheme->CountViewsOfType(0);
        Bo_ns::TBOBaseVector* views = scheme->GetViews().AsVector();
        for (std::uint32_t i = 0; views && i < views->Size(); ++i) {
            auto* view = dynamic_cast<Qvd_ns::ITFTView*>(views->GetByIndex(i));
            if (!view)
                continue;
            const std::int64_t controls = SizeOf(view->GetControls().AsVector());
            // A view whose "viewtype" can't be read gives 0, so its controls are added to the
            // fader side. Any other value goes to the master side.
            if (CountedValue(views->GetByIndex(i), u"viewtype") != 0)
                masterControls += controls;
            else
                faderControls += controls;
        }
    }
    cells[17] = masterViews;
    cells[18] = faderViews;
    cells[19] = masterControls;
    cells[20] = faderControls;
    std::int64_t surround = 0;
    std::int64_t signalTypes = 0;
    // The bus list is reached through two pointers that may be null; the loop condition then skips
    // everything and both bus rows stay 0.
    Bo_ns::TBOBaseVector* buses =
        audio && audio->GetPgmBuses() ? audio->GetPgmBuses()->AsVector() : nullptr;
    for (std::uint32_t i = 0; buses && i < buses->Size(); ++i) {
        Bo_ns::IBlockObject* bus = buses->GetByIndex(i);
        // A bus can count in both rows, since format and signal type are tested separately. A
        // property that is missing reads as 0 and matches neither test.
        surround += CountedValue(bus, u"BusFormat") == 2 ? 1 : 0;
        const std::int32_t signal = CountedValue(bus, u"SignalType");
        signalTypes += signal == 1 || signal == 2 ? 1 : 0;
    }
    cells[21] = surround;
    cells[22] = signalTypes;
    cells[23] = audio ? SizeOf(audio->GetFaderChs()) : 0;
    // Each registered provider takes at least one address, even when its count is 0. Providers
    // with counts 0, 1 and 3 add up to 1 + 1 + 3 = 5.
    std::int64_t addresses = 0;
    if (Qvd_ns::IAllocProvider* allocator = device.AsAllocProvider())
        for (Qvd_ns::ILogicProviderID* provider : allocator->GetRegisteredLogicProviders())
            if (provider)
                addresses += std::max<std::int64_t>(1, provider->GetCount());
    cells[24] = addresses;
    cells[25] = audio ? SizeOf(audio->GetSelectors()) : 0;
    cells[26] = logic ? SizeOf(logic->GetSelectorLogics()) : 0;
    return cells;
}

/// A cell as the list's delimited text gives it: quoted when it holds blanks or ";".
UString Delimited(const UString& cell)
{
    // A cell without blanks, semicolons or quotes is returned unchanged, so numbers and empty
    // cells stay bare.
    if (cell.find_first_of(u" ;\"") == UString::npos)
        return cell;
    UString quoted = u"\"";
    // A quote inside the cell is doubled so that it can't be taken for the closing one: a"b
    // becomes "a""b".
    for (const char16_t c : cell) {
        quoted += c;
        if (c == u'"')
            quoted += c;
    }
    return quoted + u"\"";
}

}  // namespace

// A row outside 0 to RowCount - 1 gives an empty view. The view otherwise points into the static
// caption table, so it stays valid.
UStringView TickStatsRowCaption(int row)
{
    return row >= 0 && row < TTickStatsFrm::RowCount ? UStringView(RowCaptions[row])
                                                     : UStringView();
}

// The child widgets are created with this window or its panel as parent, so Qt deletes them along
// with it. The list starts with no columns, which InsertDevice takes as the sign to build the
// caption column.
TTickStatsFrm::TTickStatsFrm(QWidget* owner)
    : QWidget(owner, Qt::Tool)
{
    setObjectName(QStringLiteral("ProjStatsForm"));
    setWindowTitle(QStringLiteral("Ticket Stats"));
    resize(FormWidth, FormHeight);
    setFont(QFont(QStringLiteral("Tahoma"), 8));

    List = new QTreeWidget(this);
    List->setObjectName(QStringLiteral("List"));
    List->setRootIsDecorated(false);
    List->setUniformRowHeights(true);
    List->setColumnCount(0);
    List->header()->setStretchLastSection(false);

    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFixedHeight(PanelHeight);
    Button1 = new QPushButton(QStringLiteral("Close"), panel);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(8, 8, 75, 25);
    Button2 = new QPushButton(QStringLiteral("Clipboard"), panel);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setGeometry(96, 8, 75, 25);
    CheckBox1 = new QCheckBox(QStringLiteral("Reihen mit Beschriftung kopieren"), panel);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setGeometry(184, 12, 240, 17);
    QObject::connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    QObject::connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });

    auto* layout = new PlatformQt::TAlignLayout(this);
    // The panel keeps its fixed height at the bottom edge and the list takes the remaining space,
    // inset by 5 pixels.
    layout->SetAlign(panel, PlatformQt::TAlign::alBottom);
    layout->SetAlign(List, PlatformQt::TAlign::alClient, QMargins(5, 5, 5, 5));
}

TTickStatsFrm::~TTickStatsFrm() = default;

// Null is stored but leaves the shown figures as they are. With a project, the list is rebuilt
// from scratch. FProject has to be set before the loop, because InsertDevice passes it on to
// DeviceCells.
void TTickStatsFrm::SetProject(Qvd_ns::IQVProject* project)
{
    FProject = project;
    if (!project)
        return;
    List->setUpdatesEnabled(false);
    List->clear();
    // Dropping the columns as well as the items matters: InsertDevice creates the caption rows
    // only when the column count is 0.
    List->setColumnCount(0);
    // Turns repainting back on when the method is left, also when the exception below is thrown;
    // otherwise the list would stay frozen.
    struct TUpdateEnd
    {
        QTreeWidget* List;
        ~TUpdateEnd() { List->setUpdatesEnabled(true); }
    } updateEnd{List};
    Bo_ns::IBOBaseVector* devices = project->GetAllDevices();
    for (std::uint32_t i = 0; devices && i < devices->Size(); ++i) {
        auto* device = dynamic_cast<Qvd_ns::IBaseDevice*>(devices->GetByIndex(i));
        if (!device)
            continue;
        const std::int32_t kind = device->DeviceKind();
        // The number differs by device kind and goes into the exception scope, so a report shows
        // which kind was being inserted. Devices of other kinds are skipped.
        int line = 0;
        if (kind == StandardKind)
            line = 66;
        else if (kind == RouterKind)
            line = 69;
        else if (kind == Qvd_ns::IBaseDevice::KindFamily)
            line = 72;
        else
            continue;
        Qxmutil_ns::TQXMExceptionStruct scope("ProjStatsForm", "TTickStatsFrm::SetProject", line,
                                              "InsertDevice(BD)");
        try {
            InsertDevice(*device);
        } catch (...) {
            (void)Qxmutil_ns::ReportAssertion(std::current_exception(), scope);
            // The first device that fails ends the loop. The columns added before it stay in the
            // list.
            throw Platform::Exception(scope.ReportText);
        }
    }
}

void TTickStatsFrm::InsertDevice(Qvd_ns::IBaseDevice& device)
{
    // The first device after a reset creates column 0 and one item per caption; later devices only
    // add columns to these items.
    if (List->columnCount() == 0) {
        List->setColumnCount(1);
        List->headerItem()->setText(0, QString());
        List->setColumnWidth(0, CaptionColumnWidth);
        for (const char16_t* caption : RowCaptions)
            (void)new QTreeWidgetItem(List, QStringList{PlatformQt::ToQString(caption)});
    }
    const TCells deviceCells = DeviceCells(device, FProject);
    // A device without mixers still gets one column, as its device figures would otherwise have no
    // place to be shown.
    const std::int64_t mixers = std::max<std::int64_t>(1, deviceCells[0].value_or(0));
    const UString deviceName = device.AsQVO()->AsEditObject()->GetLabel();
    for (std::int64_t id = 0; id < mixers; ++id) {
        Qvd_ns::IVirtualMixer* mixer = device.GetVirtualMixer(static_cast<std::uint8_t>(id));
        const int column = List->columnCount();
        List->setColumnCount(column + 1);
        List->setColumnWidth(column, MixerColumnWidth);
        // A device "A" with a mixer "M1" is headed "A.M1".
        const UString caption =
            mixer && mixer->AsQVO()
                ? Platform::Format(u"%s.%s", deviceName, mixer->AsQVO()->AsEditObject()->GetLabel())
                : UString(u"(no mixer)");
        List->headerItem()->setText(column, PlatformQt::ToQString(caption));
        TCells cells;
        // The device figures go only into the device's first column, so a device with three mixers
        // doesn't show them three times. Its other two columns hold nothing but the mixer rows.
        if (id == 0)
            cells = deviceCells;
        // Without a mixer these three rows stay blank, while a mixer lacking one of the bus lists
        // shows 0 for it.
        if (mixer) {
            cells[FaderLayersRow] = mixer->CountFaderLayers();
            Qvd_ns::IQVRedirector* sums = mixer->GetSumBuses();
            cells[SumBusesRow] = sums ? sums->Count() : 0;
            Qvd_ns::IQVRedirector* cleanFeeds = mixer->GetCleanFeedBuses();
            cells[CleanFeedsRow] = cleanFeeds ? cleanFeeds->Count() : 0;
        }
        for (int row = 0; row < RowCount; ++row) {
            const TCell& cell = cells[static_cast<std::size_t>(row)];
            List->topLevelItem(row)->setText(
                column, cell ? QString::number(static_cast<qlonglong>(*cell)) : QString());
        }
    }
}

// close() hides the window; the delete-on-close attribute isn't set here, so the list keeps its
// contents.
void TTickStatsFrm::Button1Click()
{
    close();
}

void TTickStatsFrm::Button2Click()
{
    const bool captions = CheckBox1->isChecked();
    // Column 0 holds the row captions, so starting at 1 leaves its heading out when the captions
    // aren't copied.
    const int first = captions ? 0 : 1;
    UString text;
    for (int column = first; column < List->columnCount(); ++column)
        text += PlatformQt::FromQString(List->headerItem()->text(column)) + u";";
    text += u"\n";
    for (int row = 0; row < List->topLevelItemCount(); ++row) {
        const QTreeWidgetItem* item = List->topLevelItem(row);
        if (captions)
            text += Delimited(PlatformQt::FromQString(item->text(0))) + u";";
        for (int column = 1; column < List->columnCount(); ++column) {
            // The caption brings its own separator, so one is needed only from the second figure
            // on. Figures 5 and 7 give 5;7 without captions and "Anzahl N-1/Mixer";5;7 with them.
            if (column > 1)
                text += u";";
            text += Delimited(PlatformQt::FromQString(item->text(column)));
        }
        text += u"\n";
    }
    Platform::Ui::SetClipboardText(text);
}

}  // namespace Quorvel_ns
