#pragma once

#include <Components/Controls/Graphics/Geometry.h>
#include <Components/Controls/Printing/TableDrawer.h>
#include <Platform/Text/UString.h>
#include <Platform/Ui/ColorValues.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

namespace Bo_ns {
class IBlockObject;
class IHWInfoDB;
class TObjectsList;
}  // namespace Bo_ns

namespace Controls {
class TCanvas;
}  // namespace Controls

namespace Printing {
class TPrinter;
}  // namespace Printing

namespace Qvd_ns {
class IBaseDevice;
class IIOUnit;
class IQVObjectVec;
class IQVProject;
class TQXMUnitPainter;
}  // namespace Qvd_ns

namespace Quorvel_ns {

/// One printout a user can choose: a leaf prints one kind of page set, a group holds the
/// Type definitions that follow Children.
struct TPrintoutDef
{
    const char16_t* Name = u"";
    std::int32_t Type = 0;
    const TPrintoutDef* Children = nullptr;
    bool Landscape = false;
    const Controls::TTableColumn* Columns = nullptr;
    std::int32_t ColumnCount = 0;
    const char16_t* TermsKey = u"";
};

using TPrintoutDefs = std::vector<TPrintoutDef>;

/// The units one printout prints, in their printing order; not owned.
using TPrintOutData = std::deque<Qvd_ns::IIOUnit*>;

// The printout types.
constexpr std::int32_t PrintNetwork = 1;
constexpr std::int32_t PrintAudio = 2;
constexpr std::int32_t PrintMadi = 3;
constexpr std::int32_t PrintGpio = 4;
constexpr std::int32_t PrintConsolesOverview = 6;
constexpr std::int32_t PrintModules = 7;
constexpr std::int32_t PrintKeyLabels = 8;
constexpr std::int32_t PrintPins = 9;
constexpr std::int32_t PrintModuleLayoutType = 10;
constexpr std::int32_t PrintModuleKeyLabelsType = 11;
constexpr std::int32_t PrintTalkback = 12;
/// Types above it are no device printouts: the dialogs do not offer them.
constexpr std::int32_t PrintLastDeviceType = 100;
constexpr std::int32_t PrintTestPageType = 200;

/// The root of the printouts a user can choose from, "All Device Printouts".
const TPrintoutDef& PrintoutDefinitions();

// The column tables of the I/O unit printouts.
extern const Controls::TTableColumn AudioPrintColumns[10];
extern const Controls::TTableColumn MadiPrintColumns[7];
extern const Controls::TTableColumn GpioPrintColumns[4];
extern const Controls::TTableColumn NetworkPrintColumns[3];

/// The order units print in: by the place of their part type among the database's
/// "SortIOPrint" terms, the types it does not list last.
class SortIOPrint
{
public:
    explicit SortIOPrint(Bo_ns::IHWInfoDB* database);
    bool operator()(Qvd_ns::IIOUnit* a, Qvd_ns::IIOUnit* b) const;

private:
    std::uint32_t Rank(Qvd_ns::IIOUnit* unit) const;
    std::vector<std::uint32_t> FTypes;
};

/// Prints the chosen printouts of a project: for each device and printout one print job,
/// every page in the frame with the title block. Lives for one print command, main thread
/// only; a job still open when Print leaves is aborted.
class TPrintout
{
public:
    TPrintout(Printing::TPrinter* printer,
              Qvd_ns::IQVProject* project,
              Qvd_ns::IQVObjectVec* devices,
              const TPrintoutDefs& definitions);
    /// The test page's form, without devices.
    TPrintout(Printing::TPrinter* printer,
              Qvd_ns::IQVProject* project,
              const TPrintoutDefs& definitions);
    ~TPrintout();
    TPrintout(const TPrintout&) = delete;
    TPrintout& operator=(const TPrintout&) = delete;

    /// Tenths of a percent; takes effect at the next BeginDoc.
    void SetScaleOffset(std::int32_t offset) { FScaleOffset = offset; }
    std::int32_t GetScaleOffset() const { return FScaleOffset; }

    void Print();
    void PrintModule(Qvd_ns::IIOUnit* unit);
    /// The print jobs begun so far; none when nothing chosen had anything to print.
    std::uint32_t GetJobCount() const { return FJobCount; }

    /// Orientation 0 portrait, 1 landscape; nothing while a job is open.
    void BeginDoc(std::int32_t orientation, Platform::UString title);
    void EndDoc();
    /// The page frame with the title block; the printout's scale for null.
    void PrintTitleBlock(Platform::UStringView caption, const double* scale = nullptr);
    /// The job title at the point in layout units, which moves down a line.
    void PrintPageHeader(Controls::TPoint& point);
    void PrintTestPage();

    // The I/O unit tables.
    void PrintNetDevIO();
    std::int32_t GetCellText(void* object,
                             std::int32_t row,
                             const Controls::TTableColumn* columns,
                             Platform::UString& text,
                             std::int32_t column);
    std::int32_t GetRowColor(void* object,
                             std::int32_t row,
                             const Controls::TTableColumn* columns,
                             Platform::Ui::TColor& color,
                             std::int32_t column);
    std::int32_t TableNewPage(const Platform::UString& caption);

    // The drawings of the hardware painter: one module, the pins of the I/O modules.
    void PrintModuleLayout(Qvd_ns::IIOUnit* unit);
    void PrintNetDevPins();
    /// The painter's drawing of the object rendered at the resolution (dots per inch) and
    /// stretched, centred, into the target on the page; true when it reached the printer.
    bool PrintPainterPartViewAsDIB(Printing::TPrinter* printer,
                                   Qvd_ns::TQXMUnitPainter* painter,
                                   Bo_ns::IBlockObject* object,
                                   float resolution,
                                   const Controls::TRect& target);
    /// One landscape page per console of the device, inside a project change the main
    /// window is told of.
    void PrintConsolesLayout();
    /// A page per module of the device's consoles: a portrait job, then a landscape one.
    void PrintModulesLayout();

    // Key caps in rows by key type, to be cut out and put under the key covers.
    void PrintDeviceKeyLabels();
    void PrintModuleKeyLabels(Qvd_ns::IIOUnit* unit);
    /// One job of the keys of the list, which holds them as edit objects.
    void PrintKeyLabels(Bo_ns::TObjectsList& keys, const Platform::UString& title);
    /// Position in printer pixels, the row height in layout units.
    void NextKeyRow(Controls::TPoint& position, std::int32_t rowHeight);

    void PrintTalkbackMatrix();

    double GetScale() const { return FScale; }
    double GetVerticalResolution() const { return FVertResolution; }
    Qvd_ns::IBaseDevice* GetCurrentDevice() const { return FCurrentDevice; }
    const TPrintoutDef& GetCurrentDefinition() const { return FCurrentDef; }
    TPrintOutData& GetPrintOutData() { return *FPrintOutData; }

    /// The date the title block shows, "yyyy-mm-dd"; today's from construction.
    Platform::UString DateText;

private:
    int Scaled(double units) const;
    Platform::UString ProjectText(Platform::UStringView name) const;
    Platform::UString DeviceName() const;
    /// The unit's name, after its host's and a full stop for a sub-unit.
    Platform::UString LongName(Qvd_ns::IIOUnit& unit) const;
    /// The drawing box of a page, centred.
    Controls::TRect PageBox();
    std::unique_ptr<Qvd_ns::TQXMUnitPainter> NewPainter();
    void SetUpPainter(Qvd_ns::TQXMUnitPainter& painter, const Controls::TRect& box, bool cache);
    void Dispatch();
    std::int32_t ChannelCell(Qvd_ns::IIOUnit& unit,
                             std::int32_t row,
                             const Controls::TTableColumn* columns,
                             Platform::UString& text,
                             std::int32_t column);
    std::int32_t
    GpioCell(Qvd_ns::IIOUnit& unit, std::int32_t row, Platform::UString& text, std::int32_t column);
    std::int32_t NetworkCell(Qvd_ns::IIOUnit& unit,
                             std::int32_t row,
                             Platform::UString& text,
                             std::int32_t column);

    std::int32_t FScaleOffset = 0;
    Printing::TPrinter* FPrinter = nullptr;
    Controls::TCanvas* FCanvas = nullptr;
    Qvd_ns::IQVProject* FProject = nullptr;
    Qvd_ns::IQVObjectVec* FDevices = nullptr;
    TPrintoutDefs FDefinitions;
    Qvd_ns::IBaseDevice* FCurrentDevice = nullptr;
    TPrintoutDef FCurrentDef;
    double FScale = 1;
    double FVertResolution = 0;
    std::unique_ptr<TPrintOutData> FPrintOutData;
    std::uint32_t FJobCount = 0;
};

}  // namespace Quorvel_ns
