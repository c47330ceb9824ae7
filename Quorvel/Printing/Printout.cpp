/*
 * Prints a project's devices on paper: tables of I/O units, drawings of modules and consoles,
 * pinouts, key labels and the talkback matrix. Print pairs the devices with the chosen
 * definitions, stores both in FCurrentDevice and FCurrentDef, and Dispatch picks the page method
 * that reads them; PrintModule does this for a single unit. A page method gathers what it will
 * show, opens the job with BeginDoc and closes it with EndDoc. BeginDoc also works out FScale, the
 * pixels per layout unit, so whatever is measured in layout units has to come after it.
 */
#include "Printout.h"

#include <Components/Controls/Graphics/Canvas.h>
#include <Components/Controls/Graphics/GpGraphics.h>
#include <Components/Controls/Printing/Printer.h>
#include <Components/QXMQVControls/QXMUnitPainter/KeyDrawer.h>
#include <Components/QXMQVControls/QXMUnitPainter/UnitPainter.h>
#include <HWDB/XMLParser/Core/HWDefines.h>
#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <HWDB/XMLParser/Database/HWInfoRootIntf.h>
#include <HWDB/XMLParser/Parts/HWPartInfoIntf.h>
#include <Platform/Base/Exception.h>
#include <Platform/Diag/DebugOutput.h>
#include <Platform/Loop/EventLoop.h>
#include <Platform/System/ProcessInfo.h>
#include <Platform/Text/Format.h>
#include <PlatformQt/QtText.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Devices/ConsoleNet.h>
#include <QXMQVData/Devices/ConsoleNets.h>
#include <QXMQVData/Ids/AudioIDProvider.h>
#include <QXMQVData/Io/IOChannel.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Io/QVChannel.h>
#include <QXMQVData/Keys/Key.h>
#include <QXMQVData/Keys/KeyCarrier.h>
#include <QXMQVData/Manager/QV5AppMessages.h>
#include <QXMQVData/Manager/QVProjectManagerIntf.h>
#include <QXMQVData/Mixers/TalkbackMatrix.h>
#include <QXMQVData/Mixers/TalkbackSystem.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVData/ProjectData/GlobalData.h>
#include <QXMUtil/Diag/ExceptionStruct.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <Quorvel/Panes/PaneWindows.h>

#include <QDate>
#include <QFont>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Quorvel_ns {

namespace {

using Controls::TTableColumn;
using Platform::UString;
using Platform::UStringView;

constexpr std::uint32_t PrintLogFlags = 0x405;
/// The layout units of the shorter side of the sheet.
constexpr double SheetUnits = 2100;
// Light grey that sets output rows apart from the white input rows in the tables, see GetRowColor.
constexpr Platform::Ui::TColor OutputRowColor = 0x00EEEEEE;

// The maker's lines of the title block and its brand: neutral texts of our own.
constexpr const char16_t* MakerLines[] = {u"Series K7 Configuration", u"", u"", u"", u"", u""};
// Runs parallel to MakerLines: PrintTitleBlock takes its loop bound from that array and indexes
// this one, so both need the same length. The values are heights above the lower frame edge, so
// the largest one is the top line.
constexpr int MakerLineOffsets[] = {149, 134, 119, 100, 85, 70};
constexpr char16_t BrandText[] = u"Series K7";

// In these leaf entries the second value is the print type that Dispatch switches on. The number
// after the columns has to equal the length of the column array, and the last text is the database
// keyword whose terms select the unit types to print.
const TPrintoutDef CoreDefinitions[] = {
    {u"Talkback Matrix", PrintTalkback, nullptr, true, nullptr, 0, u""},
    {u"DSP Core", PrintNetwork, nullptr, false, NetworkPrintColumns, 3, u"PRINT_UNITS_NETWORK"},
    {u"Audio Configuration", PrintAudio, nullptr, false, AudioPrintColumns, 10,
     u"PRINT_UNITS_AUDIO"},
    {u"MADI/Interlink Configuration", PrintMadi, nullptr, false, MadiPrintColumns, 7,
     u"PRINT_UNITS_MADI"},
    {u"GPIO Configuration", PrintGpio, nullptr, false, GpioPrintColumns, 4, u"PRINT_UNITS_GPIO"},
    {u"I/O Module Pin Description", PrintPins, nullptr, true, nullptr, 0, u"PRINT_UNITS_PINS"},
};
const TPrintoutDef ConsoleDefinitions[] = {
    {u"Consoles Layout Overview", PrintConsolesOverview, nullptr, true, nullptr, 0, u""},
    {u"Modules Layout", PrintModules, nullptr, false, nullptr, 0, u""},
    {u"Key Labels", PrintKeyLabels, nullptr, false, nullptr, 0, u""},
};
// In a group the second value is the number of children, not a print type, so it has to follow the
// array it points to: 6 for CoreDefinitions and 3 for ConsoleDefinitions.
const TPrintoutDef GroupDefinitions[] = {
    {u"Core", 6, CoreDefinitions, false, nullptr, 0, u""},
    {u"Console", 3, ConsoleDefinitions, false, nullptr, 0, u""},
};
const TPrintoutDef RootDefinition = {
    u"All Device Printouts", 2, GroupDefinitions, false, nullptr, 0, u""};

// A null object, or one without a property manager, reads as an empty text, so callers can pass
// the result of AsQVO() on unchecked.
UString Property(Qvd_ns::IQVObject* object, UStringView name)
{
    Bo_ns::TQXMPropertyManager* properties = object ? object->AsPropertyManager() : nullptr;
    return properties ? properties->GetPropertyText(name, nullptr, u"") : UString();
}

// A missing property reads as 0, the same as a stored 0. GetCellText relies on this when it takes
// a LocationID of 0 to mean that there is no location to print.
std::int32_t PropertyInt(Qvd_ns::IQVObject* object, UStringView name)
{
    Bo_ns::TQXMPropertyManager* properties = object ? object->AsPropertyManager() : nullptr;
    Bo_ns::TQXMPropertyData value;
    if (!properties || !properties->GetPropertyValue(name, value))
        return 0;
    return value.AsInt();
}

// Tells a missing property from an empty one, which Property cannot do.
bool HasProperty(Qvd_ns::IQVObject* object, UStringView name)
{
    Bo_ns::TQXMPropertyManager* properties = object ? object->AsPropertyManager() : nullptr;
    return properties && properties->FindProperty(name, false);
}

UString Label(Qvd_ns::IQVObject* object)
{
    return object && object->AsEditObject() ? object->AsEditObject()->GetLabel() : UString();
}

/// The name the database's enumeration gives the value, without the enumeration's prefix.
UString ValueName(Bo_ns::IHWInfoDB& database, UStringView enumeration, std::int32_t value)
{
    UString name = database.GetDefineText(enumeration, static_cast<std::uint32_t>(value));
    // The prefix is cut only if the first dot stands exactly where the enumeration's name would
    // end. With "IOTYPE" (6 characters) a name "IOTYPE.ABC" has its dot at index 6, loses 7
    // characters and becomes "ABC"; a dot elsewhere leaves the name whole.
    const std::size_t dot = name.find(u'.');
    if (dot != UString::npos && dot == enumeration.size())
        name.erase(0, dot + 1);
    return name;
}

// Compares addresses, not contents: a table is recognised by the very array it was defined with,
// so a copy of the columns would not count as a channel table.
bool IsChannelTable(const TTableColumn* columns)
{
    return columns == AudioPrintColumns || columns == MadiPrintColumns;
}

// The filter that defines what a row number means in the channel tables. ChannelCell and
// GetRowColor both reach it through RowChannel, so text and colour of a row belong to the same
// channel.
const Qvd_ns::TChannelFilter ChannelRows{Qvd_ns::IIOUnit::FilterInputs,
                                         Qvd_ns::IIOUnit::FilterOutputs};

Qvd_ns::IQVChannel* RowChannel(Qvd_ns::IIOUnit& unit, std::int32_t row)
{
    // A row outside the filtered channels gives null. ChannelCell turns that into its "no such
    // row" result, and GetRowColor leaves the colour alone.
    if (row < 0 || static_cast<std::uint32_t>(row) >= unit.GetFilteredChannelCount(ChannelRows))
        return nullptr;
    return unit.GetFilteredChannel(static_cast<std::uint32_t>(row), ChannelRows);
}

// Tolerates a null vector and an index past the end; both give null, as does an empty slot.
// GpioCell depends on this for rows beyond the last output.
Bo_ns::IBlockObject* VectorItem(Qvd_ns::IQVObjectVec* vector, std::uint32_t index)
{
    Bo_ns::TBOBaseVector* items = vector ? vector->AsVector() : nullptr;
    return items && index < items->Size() ? items->GetByIndex(index) : nullptr;
}

std::uint32_t VectorCount(Qvd_ns::IQVObjectVec* vector)
{
    Bo_ns::TBOBaseVector* items = vector ? vector->AsVector() : nullptr;
    return items ? items->Size() : 0;
}

/// The keys 1 ... the part's key count of the unit, each with its "Label" as caption.
void CollectKeys(Qvd_ns::IIOUnit& unit, Bo_ns::TObjectsList& keys)
{
    Hwinfo_ns::IHWPartInfo* part = unit.GetPartInfo();
    Qvd_ns::IKeyCarrier* carrier = unit.AsKeyCarrier();
    if (!part || !carrier)
        return;
    // Key numbers start at 1 and include the count itself. A number without a key, or with a key
    // that is no edit object, is passed over, so the list can be shorter than the part's key
    // count.
    for (std::uint32_t number = 1; number <= part->GetKeyCount(); ++number) {
        auto* key = dynamic_cast<Qvd_ns::IQVObject*>(carrier->GetKeyByNumber(number));
        Bo_ns::IQXMEditObject* edit = key ? key->AsEditObject() : nullptr;
        if (edit)
            keys.Add(Bo_ns::TListObject(edit, 0, Property(key, u"Label"), 0));
    }
}

// Goes from the stored edit object across to the key interface; the result is null if the element
// is no key.
Qvd_ns::IKey* KeyOf(const Bo_ns::TListObject& element)
{
    return dynamic_cast<Qvd_ns::IKey*>(element.GetObject<Bo_ns::IQXMEditObject>());
}

// An element that is no key counts as type 0, which keeps the order consistent for std::sort.
bool KeyTypeLess(const Bo_ns::TListObject& a, const Bo_ns::TListObject& b)
{
    Qvd_ns::IKey* first = KeyOf(a);
    Qvd_ns::IKey* second = KeyOf(b);
    const auto type = [](Qvd_ns::IKey* key) {
        return key ? static_cast<std::int32_t>(key->GetKeyType()) : 0;
    };
    return type(first) < type(second);
}

// Brings keys of one type together, so that PrintKeyLabels can begin a new row where the type
// changes. std::sort makes no promise about the order of keys within one type.
void SortKeys(Bo_ns::TObjectsList& keys)
{
    std::sort(keys.begin(), keys.end(), KeyTypeLess);
}

/// The data set's record of the key's type, null when it defines none.
const void* KeyTypeRecord(Qvd_ns::IKey& key, Bo_ns::IHWInfo* hardware)
{
    Hwinfo_ns::IHWInfoRoot* dataSet = hardware ? hardware->GetDSRoot() : nullptr;
    Hwinfo_ns::IHWDefines* defines = dataSet ? dataSet->GetDefines() : nullptr;
    // Callers use the record only as an identity: PrintKeyLabels compares the addresses of two
    // records to see whether the type has changed.
    return defines ? defines->FindDefineByValue(u"QXM_HW_KEYTYPE", key.GetKeyType()) : nullptr;
}

/// The bounding box of the unit's first view; 0 by 0 without part or view.
struct TViewBox
{
    // Separates "there is no view" from a view whose stored size is 0; PrintModulesLayout skips
    // both.
    bool Found = false;
    int Width = 0;
    int Height = 0;
};

TViewBox ViewBox(Qvd_ns::IIOUnit& unit)
{
    Bo_ns::IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
    Hwinfo_ns::IHWPartInfo* part = unit.GetPartInfo();
    Bo_ns::IHWInfo* view = database && part ? database->GetPartView(part, 1) : nullptr;
    auto* values = view ? view->AsPropertyManager() : nullptr;
    if (!values)
        return {};
    return {true, values->GetPropValue<int>(u"BBoxWidth", false),
            values->GetPropValue<int>(u"BBoxHeight", false)};
}

/// One module of the modules layout.
struct TPrintInfo
{
    // Points into the device and is not owned; the list lives only as long as PrintModulesLayout
    // runs.
    Qvd_ns::IIOUnit* Unit = nullptr;
    bool Landscape = false;
    int Width = 0;
    int Height = 0;
};

// Hands back the main window's answer, which PrintConsolesLayout needs for the clear-images
// request. A begin request has to be paired with an end request on each way out.
Platform::LRESULT SendProjectChange(Platform::WPARAM request)
{
    return Platform::SendMessage(PaneMainFormWindow(), Qvd_ns::QXM_WM_QVMAIN_PROJECT_CHANGE,
                                 request, 0);
}

}  // namespace

// ChannelCell finds the content of a cell by the title text, so a title changed here without
// changing it there leaves that column empty. The order of the columns is free.
const TTableColumn AudioPrintColumns[10] = {
    {60, u"#"},       {200, u"Original Label"}, {300, u"Label"},
    {100, u"Format"}, {280, u"Level Adjust"},   {80, u"SRC"},
    {90, u"Dither"},  {130, u"Mode"},           {90, u"Mute"},
    {320, u"Source"}};
const TTableColumn MadiPrintColumns[7] = {
    {60, u"#"},       {200, u"Original Label"}, {300, u"Label"},
    {100, u"Format"}, {280, u"Level Adjust"},   {90, u"Mute"},
    {320, u"Source"}};
// Here the position counts: GpioCell switches on the column index, so reordering the columns means
// reordering its cases as well.
const TTableColumn GpioPrintColumns[4] = {
    {60, u"#"}, {200, u"Original Label"}, {500, u"Label"}, {520, u"Source"}};
// Bound to the column index in NetworkCell in the same way.
const TTableColumn NetworkPrintColumns[3] = {
    {300, u"Port"}, {300, u"Connected Unit"}, {300, u"Location"}};

// The root of the definition tree: the root holds the groups, and the groups hold the printable
// entries. The reference stays valid for the whole run, as the tree is static.
const TPrintoutDef& PrintoutDefinitions()
{
    return RootDefinition;
}

// --- SortIOPrint ---

SortIOPrint::SortIOPrint(Bo_ns::IHWInfoDB* database)
{
    // Without a database the list stays empty, all units rank equal, and sorting puts them in no
    // particular order.
    if (!database)
        return;
    Bo_ns::TObjectsList terms(u"SortIOPrint", nullptr);
    (void)database->GetKeyTerms(u"SortIOPrint", terms, nullptr);
    // The position of a term becomes its rank. With terms of the ids 7 and 3, units of type 7 come
    // first, those of type 3 second, and a type 9 goes to the end.
    for (std::uint32_t i = 0; i < terms.Count(); ++i)
        FTypes.push_back(static_cast<std::uint32_t>(terms[i].GetID()));
}

// Dereferences the unit, so the list being sorted must hold no null. The print queues meet this
// because they take in a unit only after a null check.
std::uint32_t SortIOPrint::Rank(Qvd_ns::IIOUnit* unit) const
{
    const auto found = std::find(FTypes.begin(), FTypes.end(), unit->GetTypeID());
    // A type the list does not hold ranks as the largest unsigned value: last.
    return found == FTypes.end() ? std::numeric_limits<std::uint32_t>::max()
                                 : static_cast<std::uint32_t>(found - FTypes.begin());
}

bool SortIOPrint::operator()(Qvd_ns::IIOUnit* a, Qvd_ns::IIOUnit* b) const
{
    // Two types missing from the list share the largest rank and so compare as equal.
    return Rank(a) < Rank(b);
}

// --- Life ---

TPrintout::TPrintout(Printing::TPrinter* printer,
                     Qvd_ns::IQVProject* project,
                     Qvd_ns::IQVObjectVec* devices,
                     const TPrintoutDefs& definitions)
    : DateText(PlatformQt::FromQString(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))))
    , FPrinter(printer)
    , FCanvas(printer ? printer->Canvas() : nullptr)
    , FProject(project)
    , FDevices(devices)
    , FDefinitions(definitions)
    , FPrintOutData(std::make_unique<TPrintOutData>())
{}

// Has no device list. Print then handles only the test page, unless a current device has been set;
// PrintModule works as well, since it takes the device from the unit.
TPrintout::TPrintout(Printing::TPrinter* printer,
                     Qvd_ns::IQVProject* project,
                     const TPrintoutDefs& definitions)
    : TPrintout(printer, project, nullptr, definitions)
{}

TPrintout::~TPrintout() = default;

// Turns layout units into printer pixels. It depends on the FScale of the last BeginDoc: at 2
// pixels per unit, 35 units become 70 pixels.
int TPrintout::Scaled(double units) const
{
    return static_cast<int>(std::lround(units * FScale));
}

UString TPrintout::ProjectText(UStringView name) const
{
    if (!FProject)
        return {};
    // "Title" is no property but the project's label; other names are looked up as properties.
    if (name == u"Title")
        return Label(FProject->AsQVO());
    return Property(FProject->AsQVO(), name);
}

UString TPrintout::DeviceName() const
{
    return FCurrentDevice ? Label(FCurrentDevice->AsQVO()) : UString();
}

// --- Printing ---

void TPrintout::Print()
{
    try {
        // With neither a device list nor a current device there is nothing to report on, so only
        // test page definitions have an effect here.
        if (!FDevices && !FCurrentDevice) {
            for (const TPrintoutDef& definition : FDefinitions) {
                FCurrentDef = definition;
                if (definition.Type == PrintTestPageType)
                    PrintTestPage();
            }
        } else {
            // Stays 0 for a null list, so a current device without a list prints nothing here.
            const std::uint32_t count = VectorCount(FDevices);
            for (std::uint32_t i = 0; i < count; ++i) {
                FCurrentDevice = dynamic_cast<Qvd_ns::IBaseDevice*>(VectorItem(FDevices, i));
                // An entry that is empty or no base device is skipped, so the page methods called
                // from here see a device.
                if (!FCurrentDevice)
                    continue;
                for (const TPrintoutDef& definition : FDefinitions) {
                    // Has to precede Dispatch: the page methods read the name, terms keyword,
                    // columns and orientation from FCurrentDef instead of taking them as
                    // arguments.
                    FCurrentDef = definition;
                    Dispatch();
                    // The window repaints between the jobs of a long run.
                    Platform::ProcessMessages();
                }
            }
        }
    } catch (...) {
        // The page methods end their own jobs. One still open after an exception is half drawn, so
        // it is thrown away before the exception goes on to the caller.
        if (FPrinter && FPrinter->Printing())
            FPrinter->Abort();
        throw;
    }
    // Catches a job left open without an exception, so that the printer is not left in printing
    // state for the next run.
    if (FPrinter && FPrinter->Printing())
        FPrinter->Abort();
}

void TPrintout::Dispatch()
{
    switch (FCurrentDef.Type) {
    // The four tables differ only in their terms keyword, columns and name, which PrintNetDevIO
    // takes from FCurrentDef.
    case PrintNetwork:
    case PrintAudio:
    case PrintMadi:
    case PrintGpio:
        PrintNetDevIO();
        break;
    case PrintConsolesOverview:
        PrintConsolesLayout();
        break;
    case PrintModules:
        PrintModulesLayout();
        break;
    // The namespace is spelled out because inside the class the plain name finds the member
    // function PrintKeyLabels, which hides the enumerator.
    case Quorvel_ns::PrintKeyLabels:
        PrintDeviceKeyLabels();
        break;
    case PrintPins:
        PrintNetDevPins();
        break;
    // The matrix belongs to the project, while Dispatch runs once per device. Printing only for
    // the device that carries the matrix keeps a run over several devices from repeating the page.
    case PrintTalkback: {
        Qvd_ns::IGlobalData* global = FProject ? FProject->GetGlobalData() : nullptr;
        Qvd_ns::ITalkbackSystem* talkback = global ? global->GetTalkbackSystem() : nullptr;
        Qvd_ns::IBaseDevice* matrix = talkback ? talkback->GetMatrixDevice() : nullptr;
        if (matrix && matrix == FCurrentDevice)
            PrintTalkbackMatrix();
        break;
    }
    default:
        break;
    }
}

void TPrintout::PrintModule(Qvd_ns::IIOUnit* unit)
{
    try {
        for (const TPrintoutDef& definition : FDefinitions) {
            FCurrentDef = definition;
            switch (definition.Type) {
            case PrintModuleLayoutType:
                // Set before drawing, because the title block prints the device's name and
                // LongName looks up the host unit in the current device.
                FCurrentDevice = unit && unit->AsQVO() ? unit->AsQVO()->GetDevice() : nullptr;
                PrintModuleLayout(unit);
                break;
            case PrintModuleKeyLabelsType:
                FCurrentDevice = unit && unit->AsQVO() ? unit->AsQVO()->GetDevice() : nullptr;
                PrintModuleKeyLabels(unit);
                break;
            // Needs no comparison of devices as in Dispatch, since this loop runs once per
            // definition and not once per device.
            case PrintTalkback:
                PrintTalkbackMatrix();
                break;
            default:
                break;
            }
        }
    } catch (...) {
        // Drops a half-drawn job before passing the exception on, as Print does.
        if (FPrinter && FPrinter->Printing())
            FPrinter->Abort();
        throw;
    }
    if (FPrinter && FPrinter->Printing())
        FPrinter->Abort();
}

void TPrintout::BeginDoc(std::int32_t orientation, UString title)
{
    using namespace Printing;
    // Does nothing while a job is open, scale and title included. PrintConsolesLayout relies on
    // this by calling it for each page of one job.
    if (!FPrinter || FPrinter->Printing())
        return;
    if (title.empty())
        title = FCurrentDef.Name;
    const UString projectTitle = ProjectText(u"Title");
    // With a project "Show" and a device "Desk" the job is called "Show - Desk - GPIO
    // Configuration"; without a device the middle part falls away. PrintPageHeader reads this text
    // back from the printer.
    const UString jobTitle =
        FCurrentDevice && FCurrentDevice->AsQVO()
            ? Platform::Format(u"%s - %s - %s", projectTitle, DeviceName(), title)
            : Platform::Format(u"%s - %s", projectTitle, title);
    // Comes before the measurements below so that they are taken after the sheet has been turned.
    // A printer without this capability keeps its orientation, which is why PrintTitleBlock asks
    // the printer and not the definition.
    if (FPrinter->Capabilities() & pcOrientation)
        FPrinter->SetOrientation(orientation == 1 ? poLandscape : poPortrait);
    const int offsetX = FPrinter->GetDeviceCaps(PHYSICALOFFSETX);
    const int offsetY = FPrinter->GetDeviceCaps(PHYSICALOFFSETY);
    const int width = FPrinter->GetDeviceCaps(PHYSICALWIDTH);
    const int height = FPrinter->GetDeviceCaps(PHYSICALHEIGHT);
    const int horzRes = FPrinter->GetDeviceCaps(HORZRES);
    const int vertRes = FPrinter->GetDeviceCaps(VERTRES);
    const int horzSize = FPrinter->GetDeviceCaps(HORZSIZE);
    const int vertSize = FPrinter->GetDeviceCaps(VERTSIZE);
    // The pairs are logged with the height or Y value first, so the arguments run in the opposite
    // order to the queries above.
    Qxminfo_ns::LogMessage(
        PrintLogFlags,
        u"TPrintout::BeginDoc printer values from devicecontext: pyh-total-H/W = %i/%i, "
        u"phy-res-H/W = %i/%i, phy-ofst-Y/X = %i/%i, phy-H/W-calc = %i/%i; Printer-page-H/W = "
        u"%i/%i; size in mm H/W(%i,%i)",
        height, width, vertRes, horzRes, offsetY, offsetX, vertRes + 2 * offsetY,
        horzRes + 2 * offsetX, FPrinter->PageHeight(), FPrinter->PageWidth(), vertSize, horzSize);
    FPrinter->SetTitle(jobTitle);
    // The shorter side of the whole sheet, unprintable border included, equals 2100 units in both
    // orientations. FScaleOffset adds thousandths: 4200 pixels give 2 pixels per unit, and an
    // offset of -120 lowers that to 2 * 0.88 = 1.76.
    FScale = std::min(width, height) / SheetUnits * (1 + FScaleOffset * 0.001);
    // Pixels per inch down the page, which PrintKeyLabels hands to the key drawer. For a height of
    // 3400, an offset of 100 and 254 mm it is 3300 * 25.4 / 254 = 330. A printer that reports no
    // size gives 0 instead of a division by zero.
    FVertResolution = vertSize > 0 ? (height - offsetY) * 25.4 / vertSize : 0;
    FPrinter->SetBkMode(TRANSPARENT);
    FPrinter->BeginDoc();
    // Counts the jobs opened, whether or not they are finished later.
    ++FJobCount;
}

// Takes back the transparent background that BeginDoc set. It does not ask whether a job is open;
// callers that cannot be sure check Printing() first.
void TPrintout::EndDoc()
{
    if (!FPrinter)
        return;
    FPrinter->EndDoc();
    FPrinter->SetBkMode(Printing::OPAQUE);
}

void TPrintout::PrintTitleBlock(UStringView caption, const double* scale)
{
    if (!FPrinter || !FCanvas)
        return;
    // A caller may bring its own scale; null means the scale of the current job.
    const double s = scale ? *scale : FScale;
    const auto at = [s](double units) { return static_cast<int>(std::lround(units * s)); };
    const int w = FPrinter->PageWidth();
    const int h = FPrinter->PageHeight();
    const bool landscape = FPrinter->GetOrientation() == Printing::poLandscape;
    FCanvas->SetPen(Platform::Ui::clBlack, 1);
    // Only the colour changes; the brush keeps the style it had.
    FCanvas->Painter().setBrush(QBrush(Qt::white, FCanvas->Painter().brush().style()));
    // One side gets a wide margin of 200 units, the left in portrait and the top in landscape; the
    // other three sides keep 50.
    const int left = landscape ? at(50) : at(200);
    const int top = landscape ? at(200) : at(50);
    const int right = w - at(50);
    const int bottom = h - at(50);
    FCanvas->Line(left, top, right, top);
    FCanvas->Line(right, top, right, bottom);
    FCanvas->Line(right, bottom, left, bottom);
    FCanvas->Line(left, bottom, left, top);

    // Both helpers count from the lower right corner of the frame, leftwards and upwards, so the
    // block sticks to that corner on any sheet size. On a page 4200 pixels wide at scale 2, x(950)
    // is 4200 - 2 * 1000 = 2200.
    const auto x = [&](double a) { return w - at(50 + a); };
    const auto y = [&](double b) { return h - at(50 + b); };
    const auto line = [&](double a0, double b0, double a1, double b1) {
        FCanvas->Line(x(a0), y(b0), x(a1), y(b1));
    };
    // The block is 950 by 150 units. Only its left and top edges are drawn, because the frame
    // already supplies the right and bottom ones; the other lines divide it into cells.
    line(950, 0, 950, 150);
    line(950, 150, 0, 150);
    line(470, 150, 470, 0);
    line(470, 100, 0, 100);
    line(950, 50, 0, 50);
    line(950, 25, 470, 25);
    line(710, 50, 710, 25);

    const auto setHeight = [&](double units) {
        QFont font = FCanvas->Painter().font();
        // Held at 1 or more, because QFont does not accept a pixel size of 0, which a very small
        // scale could round to.
        font.setPixelSize(std::max(1, at(units)));
        FCanvas->SetFont(font);
    };
    const auto text = [&](double a, double b, UStringView value) {
        FCanvas->TextOut(x(a), y(b), value);
    };
    setHeight(18);
    for (std::size_t i = 0; i < std::size(MakerLines); ++i)
        text(940, MakerLineOffsets[i], MakerLines[i]);
    text(940, 45, u"Name:   " + ProjectText(u"LastEditor"));
    // Without a project manager the file entry is printed with an empty name.
    Qvd_ns::IQVProjectManager* manager = FProject ? FProject->GetProjectManager() : nullptr;
    const UString file = manager ? Platform::ExtractFileName(manager->GetProjectName()) : UString();
    text(940, 20, u"File:   " + file);
    text(700, 45, u"Date:   " + DateText);
    setHeight(35);
    text(460, 140, ProjectText(u"Title"));
    text(460, 90, DeviceName());
    text(460, 40, caption);
    // A short mark at the middle of the wide margin, from 50 to 150 units off the sheet's edge and
    // thus outside the frame, which starts at 200 on that side.
    if (landscape)
        FCanvas->Line(w / 2, at(50), w / 2, at(150));
    else
        FCanvas->Line(at(50), h / 2, at(150), h / 2);
    setHeight(35);
    text(700, 140, BrandText);
}

// Takes the point in layout units and moves its Y down by 60, so a caller can go on writing below
// the header. The job has to be open already, since both the title and the scale come from
// BeginDoc.
void TPrintout::PrintPageHeader(Controls::TPoint& point)
{
    if (!FPrinter || !FCanvas)
        return;
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(std::max(1, Scaled(35)));
    FCanvas->SetFont(font);
    FCanvas->SetPen(Platform::Ui::clBlack, std::max(1, Scaled(1)));
    FCanvas->TextOut(Scaled(point.X), Scaled(point.Y), FPrinter->GetTitle());
    point.Y += 60;
}

void TPrintout::PrintTestPage()
{
    if (!FPrinter || !FCanvas)
        return;
    Controls::TPoint point{40, 30};
    // Must come before BeginDoc, which reads the offset. Starting from 0 the factor becomes 1 -
    // 0.120 = 0.88. The change stays in the object for later jobs.
    FScaleOffset -= 120;
    if (!FPrinter->Printing()) {
        BeginDoc(0, u"");
        FCanvas->SetPen(Platform::Ui::clBlack, 1);
        FCanvas->SetBrushClear();
        PrintPageHeader(point);
    }
    // Checked again, because the job may not have opened.
    if (FPrinter->Printing())
        EndDoc();
}

// --- I/O unit tables ---

void TPrintout::PrintNetDevIO()
{
    if (!FCurrentDevice || !FPrinter)
        return;
    TPrintOutData& queue = *FPrintOutData;
    // The queue is a member that outlives the call, so the units of the previous report have to go
    // first.
    queue.clear();
    Bo_ns::IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
    Bo_ns::TObjectsList terms(u"PrintTerms", nullptr);
    // The ids of these terms are the unit types this report covers. Without a database the list
    // stays empty.
    if (database)
        (void)database->GetKeyTerms(FCurrentDef.TermsKey, terms, nullptr);
    Qxminfo_ns::LogMessage(PrintLogFlags, u"PrintNetDevIO Units: %s", terms.GetText(u", "));
    Bo_ns::TBOBaseVector* units = FCurrentDevice->GetIOUnits().AsVector();
    const std::uint32_t count = units ? units->Size() : 0;
    for (std::uint32_t i = 0; i < count; ++i) {
        auto* unit = dynamic_cast<Qvd_ns::IIOUnit*>(units->GetByIndex(i));
        if (unit && terms.ContainsId(static_cast<std::int32_t>(unit->GetTypeID())))
            queue.push_back(unit);
    }
    // Leaving before BeginDoc means a device without matching units produces no empty job.
    if (queue.empty())
        return;
    std::sort(queue.begin(), queue.end(), SortIOPrint(database));
    // Comes before the drawer is built, because the drawer is given FScale and the page size as
    // values.
    BeginDoc(FCurrentDef.Landscape ? 1 : 0, FCurrentDef.Name);
    PrintTitleBlock(FCurrentDef.Name);
    // The page size is reduced by 250 units each way. The title block reaches 200 units up from
    // the lower edge of the sheet, so 250 leaves 50 units of space above it.
    Controls::TTableDrawer drawer(
        FCanvas, static_cast<float>(FScale),
        static_cast<int>(std::lround(FPrinter->PageWidth() - 250 * FScale)),
        static_cast<int>(std::lround(FPrinter->PageHeight() - 250 * FScale)), FCurrentDef.Columns,
        FCurrentDef.ColumnCount, FCurrentDef.Name);
    // The callbacks capture this and go to a drawer that is local to the method, so they cannot
    // outlive the printout.
    drawer.OnCellText = [this](void* object, std::int32_t row, const TTableColumn* columns,
                               UString& text, std::int32_t column) {
        return GetCellText(object, row, columns, text, column);
    };
    drawer.OnCellColor = [this](void* object, std::int32_t row, const TTableColumn* columns,
                                Platform::Ui::TColor& color, std::int32_t column) {
        (void)GetRowColor(object, row, columns, color, column);
    };
    drawer.OnNewPage = [this](const UString& caption) { (void)TableNewPage(caption); };
    // All units go through the one drawer and into the one job. The unit pointer comes back to the
    // callbacks as void*, so it has to be passed as exactly this interface type.
    for (Qvd_ns::IIOUnit* unit : queue)
        (void)drawer.DrawTable(unit, Scaled(230), Scaled(80));
    EndDoc();
}

std::int32_t TPrintout::GetCellText(
    void* object, std::int32_t row, const TTableColumn* columns, UString& text, std::int32_t column)
{
    // A static_cast from void* checks nothing: it is right only because PrintNetDevIO passes
    // pointers of exactly this type to the drawer.
    auto* unit = static_cast<Qvd_ns::IIOUnit*>(object);
    if (!unit)
        return 1;
    // The branches below write only when they have something to show, so without this a cell could
    // keep the text of the one before.
    text.clear();
    // Negative columns ask for the caption lines above a table: row 0 is the caption, row 1 an
    // empty line, and any other row does not exist and returns 1. Column -2 marks the caption of a
    // continued table.
    if (column < 0) {
        if (row == 1)
            return 0;
        if (row != 0)
            return 1;
        if (column == -2)
            text = u"Continued: ";
        text += Platform::Format(u"Module \"%s\"", LongName(*unit));
        // The number decides whether there is a location at all, while the property's text is what
        // gets printed.
        if (PropertyInt(unit->AsQVO(), u"LocationID") != 0)
            text += Platform::Format(u", located at %s", Property(unit->AsQVO(), u"LocationID"));
        return 0;
    }
    // The address of the column array tells which kind of table is being drawn; an unknown array
    // returns 1 without text.
    if (IsChannelTable(columns))
        return ChannelCell(*unit, row, columns, text, column);
    if (columns == GpioPrintColumns)
        return GpioCell(*unit, row, text, column);
    if (columns == NetworkPrintColumns)
        return NetworkCell(*unit, row, text, column);
    return 1;
}

std::int32_t TPrintout::ChannelCell(Qvd_ns::IIOUnit& unit,
                                    std::int32_t row,
                                    const TTableColumn* columns,
                                    UString& text,
                                    std::int32_t column)
{
    Qvd_ns::IQVChannel* channel = RowChannel(unit, row);
    if (!channel)
        return 1;
    Qvd_ns::IQVObject* object = channel->AsQVO();
    Bo_ns::IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
    // The channel's IO type names the keyword whose terms are the options it offers.
    UString ioTypeName;
    // Without a database or signal info the name stays empty, no options are loaded, and the SRC,
    // Dither, Mode and Mute cells stay blank.
    if (database && channel->GetSignalInfo())
        ioTypeName = ValueName(*database, u"IOTYPE", PropertyInt(object, u"IOType"));
    Bo_ns::TObjectsList options(u"PrintOptions", nullptr);
    if (database && !ioTypeName.empty())
        (void)database->GetKeyTerms(ioTypeName, options, nullptr);
    // Gives the translated name of a property's value, but only if the channel's IO type offers
    // the option called caption. Otherwise the cell is empty, even if the property holds a value.
    const auto option = [&](UStringView caption, UStringView property, UStringView values) {
        if (!database || !options.ContainsCaption(caption))
            return UString();
        return database->Translate(ValueName(*database, values, PropertyInt(object, property)));
    };
    // Indexes the table directly, so the column has to lie within it; GetCellText has already
    // dealt with the negative ones.
    const UStringView title = columns[column].Title;
    if (title == u"#") {
        // Rows count from 0 inside and from 1 on paper.
        text = Platform::Format(u"%d", row + 1);
    } else if (title == u"Original Label") {
        text = Property(object, u"HWLabel");
    } else if (title == u"Label") {
        text = Label(object);
    } else if (title == u"Format") {
        text = Property(object, u"Format");
    } else if (title == u"Level Adjust") {
        // The level text is built by the concrete unit from a concrete channel; if either is of
        // another kind, the cell stays empty.
        Qvd_ns::TIOUnit* owner = unit.AsIOUnitObject();
        auto* ioChannel = dynamic_cast<Qvd_ns::TIOChannel*>(channel);
        if (owner && ioChannel)
            text = owner->GetLevelText(ioChannel, PropertyInt(object, u"HeadRoom"));
    } else if (title == u"SRC") {
        text = option(u"IO_OPTIONS.IOP_SRC", u"SRC", u"IOP_SRC");
    } else if (title == u"Dither") {
        text = option(u"IO_OPTIONS.IOP_DITHER", u"Dither", u"IOP_Dither");
    } else if (title == u"Mode") {
        text = option(u"IO_OPTIONS.IOP_DIGIOUTMODE", u"OutputMode", u"IOP_OM");
    } else if (title == u"Mute") {
        bool hasSource = false;
        // The cell has a mark only if the IO type offers mute logic and at least one is in use,
        // that is, the returned value is not 0.
        if (options.ContainsCaption(u"IO_OPTIONS.IOP_MUTELOGIC"))
            text = channel->GetMuteLogics(hasSource) != 0 ? u"X" : u"";
    } else if (title == u"Source") {
        text = Property(object, u"Source");
    }
    return 0;
}

std::int32_t
TPrintout::GpioCell(Qvd_ns::IIOUnit& unit, std::int32_t row, UString& text, std::int32_t column)
{
    // Inputs and outputs share one run of rows, inputs first. With 4 inputs, row 3 is input 3 and
    // row 4 is output 0. GetRowColor splits the rows at the same point.
    const std::uint32_t inputs = VectorCount(unit.GetGPIs());
    Bo_ns::IBlockObject* logic =
        static_cast<std::uint32_t>(row) < inputs
            ? VectorItem(unit.GetGPIs(), static_cast<std::uint32_t>(row))
            : VectorItem(unit.GetGPOs(), static_cast<std::uint32_t>(row) - inputs);
    auto* object = dynamic_cast<Qvd_ns::IQVObject*>(logic);
    // A negative row becomes a huge unsigned index above; this test rejects it, along with rows
    // past the last output.
    if (row < 0 || !object)
        return 1;
    switch (column) {
    case 0:
        text = Platform::Format(u"%d", row + 1);
        break;
    case 1:
        text = Property(object, u"HWLabel");
        break;
    case 2:
        text = Label(object);
        break;
    case 3:
        text = HasProperty(object, u"Source") ? Property(object, u"Source") : UString();
        break;
    default:
        break;
    }
    return 0;
}

std::int32_t
TPrintout::NetworkCell(Qvd_ns::IIOUnit& unit, std::int32_t row, UString& text, std::int32_t column)
{
    // The list is built anew for each cell, and the row is an index into it.
    Bo_ns::TObjectsList ports(u"PrintPorts", nullptr);
    (void)unit.ListPortInterfaces(ports);
    if (row < 0 || static_cast<std::uint32_t>(row) >= ports.Count())
        return 1;
    const Bo_ns::TListObject& port = ports[static_cast<std::size_t>(row)];
    // The id in the list is the interface number, which may differ from the row; both the
    // connected unit and the port text are asked for by id.
    Qvd_ns::IIOUnit* connected = unit.GetConnectedUnit(static_cast<std::uint32_t>(port.GetID()));
    switch (column) {
    case 0:
        text = unit.GetInterfaceText(port.GetID());
        break;
    case 1:
        // A dash marks an open port here and in the location column, so it can be told from a
        // connected unit whose text is empty.
        text = connected ? connected->GetText() : UString(u"-");
        break;
    case 2:
        text = connected ? Property(connected->AsQVO(), u"LocationID") : UString(u"-");
        break;
    default:
        break;
    }
    return 0;
}

// Leaves the colour as the drawer set it when there is no unit or no signal provider. Each path
// returns 0, and the callback ignores the value.
std::int32_t TPrintout::GetRowColor(void* object,
                                    std::int32_t row,
                                    const TTableColumn* columns,
                                    Platform::Ui::TColor& color,
                                    std::int32_t /*column*/)
{
    auto* unit = static_cast<Qvd_ns::IIOUnit*>(object);
    if (!unit)
        return 0;
    if (IsChannelTable(columns)) {
        Qvd_ns::IQVChannel* channel = RowChannel(*unit, row);
        Qvd_ns::ISignalProvidingObject* providing =
            channel ? channel->AsSignalProvidingObject() : nullptr;
        // Only the first provider is asked; it decides for the whole row whether it is an input or
        // an output.
        Qvd_ns::IAudioIDProvider* provider = providing ? providing->GetProvider(0) : nullptr;
        if (provider)
            color = provider->IsOutput() ? OutputRowColor : Platform::Ui::clWhite;
    } else if (columns == GpioPrintColumns) {
        const std::uint32_t inputs = VectorCount(unit->GetGPIs());
        color = row >= 0 && static_cast<std::uint32_t>(row) >= inputs ? OutputRowColor
                                                                      : Platform::Ui::clWhite;
    } else {
        color = Platform::Ui::clWhite;
    }
    return 0;
}

std::int32_t TPrintout::TableNewPage(const UString& caption)
{
    if (!FPrinter)
        return 0;
    // The new page starts blank, so the frame and title block have to be drawn again before the
    // table goes on.
    FPrinter->NewPage();
    PrintTitleBlock(caption);
    // A long table keeps the window painting between its pages.
    Platform::ProcessMessages();
    return 0;
}

// --- Module drawings ---

UString TPrintout::LongName(Qvd_ns::IIOUnit& unit) const
{
    Qvd_ns::IIOUnit* host = nullptr;
    // Host id 0 means that the unit stands alone. The host is looked up in the current device, so
    // without one a hosted unit gets its short name. A unit "Faders" hosted by "Panel" is called
    // "Panel.Faders".
    if (const std::uint32_t hostID = unit.GetHostUnitID(); hostID != 0 && FCurrentDevice)
        host = FCurrentDevice->GetIOUnit(hostID);
    const UString name = Label(unit.AsQVO());
    return host ? Platform::Format(u"%s.%s", Label(host->AsQVO()), name) : name;
}

// The centred area for drawings, 75 units clear at the sides and 250 at top and bottom, which
// keeps it above the title block. A page of 4200 by 5940 pixels at scale 2 gives 3900 by 4940,
// starting at 150, 500. Needs a printer and an open job.
Controls::TRect TPrintout::PageBox()
{
    const int w = FPrinter->PageWidth();
    const int h = FPrinter->PageHeight();
    const int width = static_cast<int>(std::lround(w - 150 * FScale));
    const int height = static_cast<int>(std::lround(h - 500 * FScale));
    const int left = w / 2 - width / 2;
    const int top = h / 2 - height / 2;
    return {left, top, left + width, top + height};
}

// The caller owns the painter and still has to give it its bounds.
std::unique_ptr<Qvd_ns::TQXMUnitPainter> TPrintout::NewPainter()
{
    std::unique_ptr<Qvd_ns::TQXMUnitPainter> painter(
        Basecontrol::TQXMBaseControl::Create<Qvd_ns::TQXMUnitPainter>());
    painter->SetDataBase(Hwinfo_ns::GlobalHWInfoDB());
    return painter;
}

void TPrintout::SetUpPainter(Qvd_ns::TQXMUnitPainter& painter,
                             const Controls::TRect& box,
                             bool cache)
{
    painter.SetCenterViewOn(true);
    painter.SetFitToView(true);
    // Only the size of the box is used. Its place on the page comes in later, when the finished
    // bitmap is copied to it.
    painter.SetBounds(0, 0, box.Width(), box.Height());
    painter.SetCacheWMFBitmaps(cache);
    painter.SetTransparentMode(true);
}

// Draws the part view into a bitmap and stretches that onto the target area. Returns false if
// there is nothing to draw, so a page can end up with only its title block; a view that cannot be
// set is reported and thrown as a Platform::Exception.
bool TPrintout::PrintPainterPartViewAsDIB(Printing::TPrinter* printer,
                                          Qvd_ns::TQXMUnitPainter* painter,
                                          Bo_ns::IBlockObject* object,
                                          float resolution,
                                          const Controls::TRect& target)
{
    if (!printer || !painter)
        return false;
    // The bitmap's size follows from the printable millimetres less 7.5 at each side and 25 at top
    // and bottom. For 210 by 297 mm at 300 dpi this gives 195 / 25.4 * 300 = 2303 by 247 / 25.4 *
    // 300 = 2917 pixels.
    const int w = static_cast<int>(
        std::lround((printer->GetDeviceCaps(Printing::HORZSIZE) - 2 * 7.5) / 25.4 * resolution));
    const int h = static_cast<int>(
        std::lround((printer->GetDeviceCaps(Printing::VERTSIZE) - 2 * 25.0) / 25.4 * resolution));
    // Printer pixels per bitmap pixel. A sheet too small to leave any width or height gives 0
    // instead of a division by zero.
    const float fx = w > 0 ? static_cast<float>(target.Width()) / static_cast<float>(w) : 0.0f;
    const float fy = h > 0 ? static_cast<float>(target.Height()) / static_cast<float>(h) : 0.0f;
    // Replaces the bounds from SetUpPainter: from here on the painter fits the view to the bitmap,
    // not to the box on the page.
    painter->SetBounds(0, 0, w, h);
    Platform::OutputDebugString(Platform::Format(
        u" QV5:PrintPainterPartViewAsDIB - paint to tmp-DIB X(%i) Y(%i) max-width/height(%i/%i)",
        target.Left, target.Top, target.Width(), target.Height()));
    {
        Qxmutil_ns::TQXMExceptionStruct scope("Printout", "TPrintout::PrintPainterPartViewAsDIB",
                                              __LINE__, "Painter->SetPartView(Unit, NULL, 1)");
        try {
            (void)painter->SetPartView(object, nullptr, true, Controls::TPoint{0, 0}, 1.0f, 1);
        } catch (...) {
            (void)Qxmutil_ns::ReportAssertion(std::current_exception(), scope);
            // The caller sees one kind of exception with the text of the scope, whatever was
            // thrown inside.
            throw Platform::Exception(scope.ReportText);
        }
    }
    painter->SetFitToView(true);
    painter->SetViewPosition(Controls::TPoint{0, 0});
    const Controls::TRect view = painter->GetViewPaintRect();
    // Has to be tested before the divisions below and before an image of this size is made.
    if (view.Width() <= 0 || view.Height() <= 0)
        return false;
    // The painter's zoom stops at its maximum, short of filling a 300-dpi bitmap with a
    // small module: the rest of the way is a scale of the bitmap's own.
    const double fill = std::max(1.0, std::min(static_cast<double>(w) / view.Width(),
                                               static_cast<double>(h) / view.Height()));
    // One factor for both sides keeps the shape. A view of 800 by 1000 in a space of 2303 by 2917
    // has the ratios 2.879 and 2.917; the smaller one wins and the bitmap becomes 2303 by 2879.
    const Controls::TRect paint{0, 0, static_cast<int>(std::lround(view.Width() * fill)),
                                static_cast<int>(std::lround(view.Height() * fill))};
    QImage image(paint.Width(), paint.Height(), QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, and the painter works in transparent mode, so the
    // background has to be laid first.
    image.fill(Qt::white);
    {
        // The inner block ends the QPainter before the image is read; an image still being painted
        // on must not be handed to the printer.
        QPainter imagePainter(&image);
        // The painter sets world transforms of its own; the window keeps the rest of the scale
        // underneath them.
        imagePainter.setWindow(view.Left, view.Top, view.Width(), view.Height());
        imagePainter.setViewport(0, 0, paint.Width(), paint.Height());
        Controls::TCanvas canvas(imagePainter);
        painter->PaintTo(0, 0, nullptr, canvas);
    }
    Platform::OutputDebugString(
        Platform::Format(u"QV5:PrintPainterPartViewAsDIB - painted to width/height(%i/%i) ",
                         paint.Width(), paint.Height()));
    // Half of what the scaled bitmap leaves free in the target. With a target height of 4940 and a
    // bitmap of 2879 rows scaled by 1.6935 to 4876, the offset is (4940 - 4876) / 2 = 32.
    const int ax =
        static_cast<int>(std::lround((target.Width() - std::lround(paint.Width() * fx)) * 0.5));
    const int ay =
        static_cast<int>(std::lround((target.Height() - std::lround(paint.Height() * fy)) * 0.5));
    // Taking the same offset off both sides centres the drawing; in that example the height is
    // 4940 - 64 = 4876.
    const Controls::TRect destination{target.Left + ax, target.Top + ay,
                                      target.Left + target.Width() - ax,
                                      target.Top + target.Height() - ay};
    Platform::OutputDebugString(Platform::Format(
        u"QV5:PrintPainterPartViewAsDIB - CopyRect to-width/height(%i/%i) offst-X/Y(%i/%i)",
        destination.Width(), destination.Height(), destination.Left, destination.Top));
    Platform::OutputDebugString(Platform::Format(
        u"QV5:PrintPainterPartViewAsDIB - CopyRect scale-x/y(%0.3f/%0.3f) ", fx, fy));
    printer->StretchDIBits(destination.Left, destination.Top, destination.Width(),
                           destination.Height(), image);
    return true;
}

void TPrintout::PrintModuleLayout(Qvd_ns::IIOUnit* unit)
{
    if (!unit || !FPrinter || !FCanvas)
        return;
    std::unique_ptr<Qvd_ns::TQXMUnitPainter> painter = NewPainter();
    const TViewBox view = ViewBox(*unit);
    // The shape of the view picks the orientation. A square view, or a missing one with size 0 by
    // 0, is printed in portrait.
    BeginDoc(view.Height < view.Width ? 1 : 0, FCurrentDef.Name);
    PrintTitleBlock(u"Modul " + LongName(*unit));
    // Only valid after BeginDoc, because the box depends on FScale and on the page as it was
    // turned.
    const Controls::TRect box = PageBox();
    SetUpPainter(*painter, box, false);
    (void)PrintPainterPartViewAsDIB(FPrinter, painter.get(), unit->AsQVO()->AsBO(), 300, box);
    painter.reset();
    EndDoc();
}

void TPrintout::PrintConsolesLayout()
{
    if (!FCurrentDevice || !FPrinter || !FCanvas)
        return;
    std::unique_ptr<Qvd_ns::TQXMUnitPainter> painter = NewPainter();
    (void)SendProjectChange(Qvd_ns::ProjectChangeRequestBegin);
    // A failed page must not leave the project change open.
    try {
        // The painter may cache its bitmaps only if the main window confirmed that the images were
        // cleared.
        const bool cache = SendProjectChange(Qvd_ns::ProjectChangeRequestClearImages)
                           == Qvd_ns::ProjectChangeRequestDone;
        // Collected before printing so that the loop knows which console is the last. With an
        // empty list no job is opened at all.
        std::vector<Qvd_ns::IConsoleNet*> consoles;
        Qvd_ns::TConsoleNets& nets = FCurrentDevice->GetConsoles();
        for (auto it = nets.Begin(); it != nets.End(); ++it)
            if (auto* console = dynamic_cast<Qvd_ns::IConsoleNet*>(*it))
                consoles.push_back(console);
        for (std::size_t i = 0; i < consoles.size(); ++i) {
            Qvd_ns::IConsoleNet* console = consoles[i];
            // Opens the job for the first console; for the others it returns at once, because the
            // printer is already printing.
            BeginDoc(1, FCurrentDef.Name);
            const Controls::TRect box = PageBox();
            SetUpPainter(*painter, box, cache);
            PrintTitleBlock(u"Layout " + console->AsQVObject()->GetInfoText());
            Qvd_ns::IIOUnit* unit = console->GetIOUnit();
            // A console without a unit still gets its page with the title block.
            if (unit && unit->AsQVO())
                (void)PrintPainterPartViewAsDIB(FPrinter, painter.get(), unit->AsQVO()->AsBO(), 300,
                                                box);
            // A page break only between consoles, so that the job does not end on an empty page.
            if (i + 1 < consoles.size())
                FPrinter->NewPage();
            else
                EndDoc();
        }
        // The painter goes before the project change is closed, on this path and on the failing
        // one.
        painter.reset();
    } catch (...) {
        painter.reset();
        (void)SendProjectChange(Qvd_ns::ProjectChangeRequestEnd);
        // The printer job may still be open at this point; Print aborts it.
        throw;
    }
    (void)SendProjectChange(Qvd_ns::ProjectChangeRequestEnd);
}

void TPrintout::PrintModulesLayout()
{
    if (!FCurrentDevice || !FPrinter || !FCanvas)
        return;
    std::vector<TPrintInfo> modules;
    // The types whose shared drawing is already in the list.
    std::vector<std::uint32_t> linkedTypes;
    // Modules per orientation, index 0 for portrait and 1 for landscape. The print loop below
    // needs the numbers to skip empty jobs and to recognise the last page.
    int counts[2] = {0, 0};
    Qvd_ns::TConsoleNets& nets = FCurrentDevice->GetConsoles();
    for (auto it = nets.Begin(); it != nets.End(); ++it) {
        auto* console = dynamic_cast<Qvd_ns::IConsoleNet*>(*it);
        Qvd_ns::IIOUnit* consoleUnit = console ? console->GetIOUnit() : nullptr;
        if (!consoleUnit)
            continue;
        Bo_ns::TObjectsList listed(u"PrintConsoleUnits", nullptr);
        (void)console->CollectSubParts(consoleUnit, listed, false);
        for (const Bo_ns::TListObject& entry : listed) {
            // The sub-part list gives ids only; an id the device does not know is passed over.
            Qvd_ns::IIOUnit* unit =
                FCurrentDevice->GetIOUnit(static_cast<std::uint32_t>(entry.GetID()));
            if (!unit)
                continue;
            const std::int32_t unitClass = unit->GetUnitClass();
            if ((unitClass != Qvd_ns::IIOUnit::PanelClass
                 && unitClass != Qvd_ns::IIOUnit::FaderClass)
                || unit->GetChildID() != 0)
                continue;
            // The units linked to one fader unit share its drawing: it prints once per type.
            if (Qvd_ns::TIOUnit* object = unit->AsIOUnitObject();
                object && object->HasDefaultUnit()) {
                if (std::ranges::count(linkedTypes, unit->GetTypeID()) > 0)
                    continue;
                // Remembers the type of the unit itself, before the linked unit takes its place,
                // since the test above looks at that type too.
                linkedTypes.push_back(unit->GetTypeID());
                // Outside a mixer there is no linked unit: the module shows itself.
                if (Qvd_ns::TIOUnit* linked = object->GetDefaultUnit())
                    unit = linked;
            }
            // Measured after the replacement, so size and orientation belong to the unit that will
            // be drawn.
            const TViewBox view = ViewBox(*unit);
            // A box without size cannot be fitted into the page.
            if (!view.Found || view.Width <= 0 || view.Height <= 0)
                continue;
            // A square module counts as portrait.
            const bool landscape = view.Width > view.Height;
            modules.push_back({unit, landscape, view.Width, view.Height});
            ++counts[landscape ? 1 : 0];
        }
    }
    if (modules.empty())
        return;
    // One job per orientation, since the orientation is set only in BeginDoc. The pass number
    // serves as the index into counts, as the orientation argument and as the value to compare
    // Landscape with.
    for (const int pass : {0, 1}) {
        if (counts[pass] == 0)
            continue;
        BeginDoc(pass, Platform::Format(u"Modules Layout %d", pass + 1));
        std::unique_ptr<Qvd_ns::TQXMUnitPainter> painter = NewPainter();
        // Counts down the pages still to come. With 3 modules a new page follows the first and the
        // second, and none follows the last.
        int left = counts[pass];
        for (const TPrintInfo& module : modules) {
            if (static_cast<int>(module.Landscape) != pass)
                continue;
            PrintTitleBlock(u"Modul " + LongName(*module.Unit));
            const Controls::TRect box = PageBox();
            SetUpPainter(*painter, box, false);
            (void)PrintPainterPartViewAsDIB(FPrinter, painter.get(), module.Unit->AsQVO()->AsBO(),
                                            300, box);
            if (--left > 0)
                FPrinter->NewPage();
        }
        EndDoc();
        painter.reset();
    }
}

void TPrintout::PrintNetDevPins()
{
    if (!FCurrentDevice || !FPrinter || !FCanvas)
        return;
    TPrintOutData& queue = *FPrintOutData;
    // The queue is shared with PrintNetDevIO and may still hold its units.
    queue.clear();
    Bo_ns::IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
    Bo_ns::TObjectsList terms(u"PrintTerms", nullptr);
    if (database)
        (void)database->GetKeyTerms(FCurrentDef.TermsKey, terms, nullptr);
    Bo_ns::TBOBaseVector* units = FCurrentDevice->GetIOUnits().AsVector();
    const std::uint32_t count = units ? units->Size() : 0;
    for (std::uint32_t i = 0; i < count; ++i) {
        auto* unit = dynamic_cast<Qvd_ns::IIOUnit*>(units->GetByIndex(i));
        if (unit && terms.ContainsId(static_cast<std::int32_t>(unit->GetTypeID())))
            queue.push_back(unit);
    }
    // No job is opened for a device without units of the listed types.
    if (queue.empty())
        return;
    std::sort(queue.begin(), queue.end(), SortIOPrint(database));
    std::unique_ptr<Qvd_ns::TQXMUnitPainter> painter = NewPainter();
    bool first = true;
    for (Qvd_ns::IIOUnit* unit : queue) {
        // Opened at the first unit, so that the painter's bounds below can use the page size of
        // the running job.
        if (first)
            BeginDoc(0, FCurrentDef.Name);
        else
            FPrinter->NewPage();
        first = false;
        // The whole page instead of PageBox, because this method paints straight onto the page and
        // not through a bitmap.
        SetUpPainter(*painter, {0, 0, FPrinter->PageWidth(), FPrinter->PageHeight()}, false);
        PrintTitleBlock(u"Pinout " + LongName(*unit));
        {
            Qxmutil_ns::TQXMExceptionStruct scope("Printout", "TPrintout::PrintNetDevPins",
                                                  __LINE__,
                                                  "Painter->SetPartView(Unit, NULL, 150)");
            try {
                (void)painter->SetPartView(unit->AsQVO()->AsBO(), nullptr, true,
                                           Controls::TPoint{0, 0}, 1.0f, 1);
            } catch (...) {
                (void)Qxmutil_ns::ReportAssertion(std::current_exception(), scope);
                // The exception leaves with the job still open; Print aborts the job.
                throw Platform::Exception(scope.ReportText);
            }
        }
        painter->PaintTo(0, 0, nullptr, *FCanvas);
    }
    painter.reset();
    EndDoc();
}

// --- Key labels ---

void TPrintout::PrintDeviceKeyLabels()
{
    if (!FCurrentDevice)
        return;
    Bo_ns::IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
    // Works the other way round from the lists of the tables: unit types named here are left out.
    // Without a database nothing is excluded.
    Bo_ns::TObjectsList excluded(u"KeyLabelTerms", nullptr);
    if (database)
        (void)database->GetKeyTerms(u"PRINT_KEYLABEL_MODES_BL", excluded, nullptr);
    Bo_ns::TObjectsList keys(u"Keys", nullptr);
    Bo_ns::TBOBaseVector* units = FCurrentDevice->GetIOUnits().AsVector();
    const std::uint32_t count = units ? units->Size() : 0;
    for (std::uint32_t i = 0; i < count; ++i) {
        auto* unit = dynamic_cast<Qvd_ns::IIOUnit*>(units->GetByIndex(i));
        if (!unit || excluded.ContainsId(static_cast<std::int32_t>(unit->GetTypeID())))
            continue;
        const std::int32_t unitClass = unit->GetUnitClass();
        // The reserved ids of virtual units are those of the mixers' default units.
        const Qvd_ns::TIOUnit* object = unit->AsIOUnitObject();
        const bool isVirtual = object && object->IsDefaultUnit();
        if (!isVirtual && (unitClass == 1 || unitClass == 2))
            CollectKeys(*unit, keys);
    }
    // Sorted across the whole device, so keys of one type from different modules end up side by
    // side.
    SortKeys(keys);
    PrintKeyLabels(keys, Label(FCurrentDevice->AsQVO()));
}

void TPrintout::PrintModuleKeyLabels(Qvd_ns::IIOUnit* unit)
{
    if (!unit)
        return;
    Bo_ns::TObjectsList keys(u"Keys", nullptr);
    CollectKeys(*unit, keys);
    SortKeys(keys);
    const Qvd_ns::TIOUnit* object = unit->AsIOUnitObject();
    // A concrete unit can supply a default for its title if it has no label; for anything else the
    // plain label has to do.
    PrintKeyLabels(keys, object ? object->GetLabelOrDefault() : Label(unit->AsQVO()));
}

// Lays the caps out row by row, with a new row for each new key type. Expects the keys sorted by
// type, otherwise rows break more often than needed. The job is opened by the first usable key, so
// an empty list prints nothing.
void TPrintout::PrintKeyLabels(Bo_ns::TObjectsList& keys, const UString& title)
{
    if (!FPrinter || !FCanvas)
        return;
    Controls::TPoint position{100, 30};
    const Controls::GpPen pen(0xFF000000, 1.0f);
    std::unique_ptr<Controls::GpGraphics> graphics;
    Qvd_ns::TKeyDrawInfo info;
    Qvd_ns::TKeyDrawOptions options;
    std::int32_t rowHeight = 0;
    const void* previousRecord = nullptr;
    bool first = true;
    try {
        for (const Bo_ns::TListObject& element : keys) {
            Qvd_ns::IKey* key = KeyOf(element);
            auto* object = dynamic_cast<Qvd_ns::IQVObject*>(key);
            if (!key || !object)
                continue;
            auto* keyObject = dynamic_cast<Qvd_ns::TKey*>(key);
            Bo_ns::IHWInfo* hardware = keyObject ? keyObject->GetHardwareKey() : nullptr;
            const void* record = KeyTypeRecord(*key, hardware);
            // Both records must exist, so a key whose type has no record does not start a new row
            // by itself, and neither does the one after it.
            const bool newType = previousRecord && record && previousRecord != record;
            const auto prepare = [&] {
                // Starting from a blank record keeps sizes and fonts of the previous type from
                // showing up in the next one.
                info = Qvd_ns::TKeyDrawInfo();
                (void)Qvd_ns::ReadKeyTypeInfoByType(hardware, key->GetKeyType(), info);
                (void)Qvd_ns::LoadFontOptions(hardware, info, Qvd_ns::KeyFontOptionsResource);
            };
            // The first key's sizes have to be loaded before the test for the row's end reads the
            // key width.
            if (first) {
                prepare();
                first = false;
            }
            if (!FPrinter->Printing()) {
                BeginDoc(0, title);
                FCanvas->SetPen(Platform::Ui::clBlack, 1);
                FCanvas->SetBrushClear();
                // Wraps the painter of the page, so it is created only once the job is open.
                graphics = std::make_unique<Controls::GpGraphics>(FCanvas->Painter());
                PrintPageHeader(position);
                // Overrides the step that the header added to Y; the first row starts at the same
                // height as on the pages opened by NextKeyRow.
                position.Y = 200;
                options.PixelsPerInch = static_cast<std::int32_t>(std::lround(FVertResolution));
                options.TextScale = 1.0f;
                options.Flags = Qvd_ns::kdoDrawText;
            }
            if (newType || position.X + info.KeyWidth > FPrinter->PageWidth() - 150 * FScale) {
                prepare();
                // Uses the height of the row just finished, so rowHeight may be cleared only
                // afterwards.
                NextKeyRow(position, rowHeight);
                rowHeight = 0;
            }
            if (FPrinter->Printing()) {
                // The tallest cap decides how far the next row moves down. The value is kept in
                // layout units and scaled in NextKeyRow.
                rowHeight =
                    std::max(rowHeight, static_cast<std::int32_t>(std::lround(info.KeyHeight)));
                const Controls::RectF cap{static_cast<float>(position.X),
                                          static_cast<float>(position.Y),
                                          static_cast<float>(info.KeyWidth * FScale),
                                          static_cast<float>(info.KeyHeight * FScale)};
                // The record is shared by the keys of a row, so each key loads its own label over
                // the one before.
                if (auto* properties = object->AsPropertyManager())
                    (void)Qvd_ns::LoadKeyLabel(*properties, info);
                graphics->DrawRectangle(pen, cap);
                // The drawer works in layout units about the cap's centre.
                const Controls::GpMatrix saved = graphics->GetTransform();
                // The centre is given in page pixels, so the origin moves there before the scale
                // is applied; the other way round the shift would be scaled too.
                graphics->TranslateTransform(cap.X + cap.Width / 2, cap.Y + cap.Height / 2);
                graphics->ScaleTransform(static_cast<float>(FScale), static_cast<float>(FScale));
                Qvd_ns::DrawKey(0, 0, *graphics, info, options);
                // The next rectangle is again given in page pixels, so the key's transform must
                // not remain.
                graphics->SetTransform(saved);
                // The next cap starts where this one ends, without a gap.
                position.X += static_cast<std::int32_t>(std::lround(cap.Width));
            }
            previousRecord = record;
        }
    } catch (...) {
        // Ends the job instead of aborting it, so Print and PrintModule find the printer idle when
        // the exception reaches them.
        if (FPrinter->Printing())
            EndDoc();
        throw;
    }
    // Released before EndDoc, because it draws through the painter of the page that is about to
    // close.
    graphics.reset();
    if (FPrinter->Printing())
        EndDoc();
}

void TPrintout::NextKeyRow(Controls::TPoint& position, std::int32_t rowHeight)
{
    position.X = 100;
    // Adds the scaled row height: from 200, a row of 150 units at scale 2 leads to 500.
    position.Y = static_cast<std::int32_t>(std::lround(position.Y + rowHeight * FScale));
    // A row that would start in the lowest 500 units goes onto a new page.
    if (FPrinter && position.Y > FPrinter->PageHeight() - 500 * FScale) {
        FPrinter->NewPage();
        position.Y = 30;
        // A point of its own, because PrintPageHeader moves the point it is given.
        Controls::TPoint header{100, 30};
        PrintPageHeader(header);
        position.Y = 200;
    }
}

// --- Talkback matrix ---

void TPrintout::PrintTalkbackMatrix()
{
    Qvd_ns::IGlobalData* global = FProject ? FProject->GetGlobalData() : nullptr;
    Qvd_ns::ITalkbackSystem* talkback = global ? global->GetTalkbackSystem() : nullptr;
    Qvd_ns::ITalkbackMatrix* matrix = talkback ? talkback->GetMatrix() : nullptr;
    Qvd_ns::IQVObjectVec* members = matrix ? matrix->GetMembers() : nullptr;
    const std::uint32_t count = VectorCount(members);
    // A count above 0 proves that the talkback system and its matrix exist, so both are used below
    // without another check.
    if (count == 0 || !FPrinter || !FCanvas)
        return;
    // The grid has room for the largest number of members, while names and cells are filled only
    // up to count, so unused seats appear as empty fields.
    const std::uint32_t size = talkback->GetMaxMembers();
    const auto label = [&](std::uint32_t index) {
        return Label(dynamic_cast<Qvd_ns::IQVObject*>(VectorItem(members, index)));
    };
    BeginDoc(1, u"Talkback Matrix");
    try {
        PrintTitleBlock(u"Talkback Matrix");
        const double s = FScale;
        const auto px = [](double value) { return static_cast<int>(std::lround(value)); };
        const int w = FPrinter->PageWidth();
        // One column more than there are seats, for the names at the left. With 24 seats on a page
        // 4200 pixels wide at scale 2, a column is (4200 - 200) / 25 = 160 pixels.
        const double columnWidth = (w - 100 * s) / (size + 1);
        const double rowHeight = 30 * s;
        QFont font(QStringLiteral("Tahoma"));
        const int fontHeight = std::max(1, px(14 * s));
        font.setPixelSize(fontHeight);
        QFont bold = font;
        bold.setBold(true);
        FCanvas->SetFont(font);
        FCanvas->SetFontColor(Platform::Ui::clBlack);
        FCanvas->SetBrushClear();
        const double gridTop = 200 * s;
        // One row more than there are seats, for the names on top. With 24 seats the grid ends at
        // 25 * 30 + 200 = 950 units.
        const double gridBottom = (size + 1) * rowHeight + 200 * s;
        // A long member name stays inside its own cell.
        const auto clipped = [&](double x, double y, double textX, double textY, UStringView text) {
            FCanvas->SetClipRect({px(x), px(y), px(x + columnWidth), px(y + rowHeight)});
            FCanvas->TextOut(px(textX), px(textY), text);
            // The clip has to go at once, or the grid lines that follow would be cut off at this
            // cell.
            FCanvas->ClearClip();
        };
        // Row 0 holds the column heads, and row t from 1 on belongs to member t - 1. The columns
        // follow the same rule with i.
        for (std::uint32_t t = 0; t <= size; ++t) {
            const double y = gridTop + t * rowHeight;
            if (t >= 1 && t <= count)
                clipped(50 * s, y, (50 + 2) * s, y + 2 * s, label(t - 1));
            FCanvas->SetPen(Platform::Ui::clBlack, t % 5 == 0 ? 3 : 1);
            FCanvas->Line(px(50 * s), px(y), px(w - 50 * s), px(y));
            for (std::uint32_t i = 0; i <= size; ++i) {
                const double x = 50 * s + i * columnWidth;
                if (t == 0 && i >= 1 && i <= count)
                    clipped(x, gridTop, x + 2 * s, 202 * s, label(i - 1));
                if (t >= 1 && t <= count && i >= 1 && i <= count) {
                    const std::uint8_t cell = matrix->GetCell(t - 1, i - 1);
                    // The state shares the byte with the priority and list flags, so it is masked
                    // out first. State 0 leaves the cell empty, whatever the flags say.
                    const std::uint8_t connection = cell & Qvd_ns::TTalkbackMatrix::StateMask;
                    if (connection != 0) {
                        FCanvas->SetFont(bold);
                        FCanvas->TextOut(px(x + 2 * s), px(y + 2 * s),
                                         connection == 1 ? u"ALLOW (!)" : u"ALLOW");
                        FCanvas->SetFont(font);
                        if (cell & Qvd_ns::TTalkbackMatrix::Priority)
                            FCanvas->TextOut(px(x + 2 * s), px(y + 2 * s) + fontHeight, u"PRIO");
                        // Printed when the mark is not set, the reverse of the priority flag
                        // above.
                        if (!(cell & Qvd_ns::TTalkbackMatrix::ListMark))
                            FCanvas->TextOut(px(x + 2 * s + columnWidth / 2),
                                             px(y + 2 * s) + fontHeight, u"LIST");
                    }
                }
                // Set again for each line, because the horizontal line and the column before may
                // have used another width.
                FCanvas->SetPen(Platform::Ui::clBlack, i % 5 == 0 ? 3 : 1);
                FCanvas->Line(px(x), px(gridTop), px(x), px(gridBottom));
            }
        }
    } catch (...) {
        // Closes the job before the exception goes on, so the callers have nothing left to abort.
        EndDoc();
        throw;
    }
    EndDoc();
}

}  // namespace Quorvel_ns
