#pragma once

#include <Components/Controls/Graphics/Canvas.h>
#include <Platform/Text/UString.h>

#include <QPainter>

#include <cstdint>
#include <memory>
#include <vector>

class QImage;
class QPrinter;

namespace Printing {

enum TPrinterOrientation
{
    poPortrait,
    poLandscape
};

/// What a printer can be told: its orientation, its copies and its collation.
enum TPrinterCapability : std::uint32_t
{
    pcCopies = 1,
    pcOrientation = 2,
    pcCollation = 4,
};

// The device capability indexes of a printer's device context.
constexpr int HORZSIZE = 4;
constexpr int VERTSIZE = 6;
constexpr int HORZRES = 8;
constexpr int VERTRES = 10;
constexpr int LOGPIXELSX = 88;
constexpr int LOGPIXELSY = 90;
constexpr int PHYSICALWIDTH = 110;
constexpr int PHYSICALHEIGHT = 111;
constexpr int PHYSICALOFFSETX = 112;
constexpr int PHYSICALOFFSETY = 113;

// Background modes of text output.
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

/// The environment variable that replaces the system's printers by one PDF writer.
constexpr char PrintPdfVariable[] = "QXM_PRINT_PDF";

/// The process's printer: the system's printers, or with QXM_PRINT_PDF set one printer "PDF"
/// that writes each job into a PDF file (A4, 600 dpi, no margins). Job 1 of the process goes
/// to the named file, job n to "<stem>.<n>.pdf" beside it. Main thread only.
class TPrinter
{
public:
    TPrinter();
    ~TPrinter();
    TPrinter(const TPrinter&) = delete;
    TPrinter& operator=(const TPrinter&) = delete;

    /// The names of the printers; empty when there is none.
    std::vector<Platform::UString> Printers() const;
    /// The current printer's place in Printers(); raises Platform::Exception without a
    /// printer.
    int GetPrinterIndex();
    void SetPrinterIndex(int index);
    /// Whether a job is open.
    bool Printing() const { return FPrinting; }

    const Platform::UString& GetTitle() const { return FTitle; }
    void SetTitle(Platform::UString title) { FTitle = std::move(title); }
    TPrinterOrientation GetOrientation();
    void SetOrientation(TPrinterOrientation orientation);
    /// The TPrinterCapability bits.
    std::uint32_t Capabilities();
    int GetCopies();
    void SetCopies(int copies);
    bool GetCollate();
    void SetCollate(bool collate);

    /// Opens a job under the title; raises Platform::Exception when it cannot be opened.
    void BeginDoc();
    void NewPage();
    void EndDoc();
    /// Drops the open job; a PDF job leaves no file.
    void Abort();

    /// The printable area in device pixels.
    int PageWidth();
    int PageHeight();
    /// The drawing surface of the open job.
    Controls::TCanvas* Canvas() { return &FCanvas; }
    /// The capability of the index, in pixels (offsets, sizes, resolutions), millimetres
    /// (HORZSIZE, VERTSIZE) or pixels per inch; 0 for an index it does not know.
    int GetDeviceCaps(int index);
    /// TRANSPARENT or OPAQUE for the text background.
    void SetBkMode(int mode);
    /// Copies the image scaled into the rectangle of the page.
    void StretchDIBits(int x, int y, int width, int height, const QImage& image);

    /// The file the n-th job (from 1) writes into, for the PDF file name.
    static Platform::UString PdfJobFile(const Platform::UString& file, int job);

private:
    /// Makes the device for the current printer; false without a printer.
    bool Prepare();
    Platform::UString PdfFile() const;

    std::unique_ptr<QPrinter> FDevice;
    QPainter FPainter;
    Controls::TCanvas FCanvas{FPainter};
    Platform::UString FTitle;
    Platform::UString FDeviceName;
    Platform::UString FJobFile;
    int FIndex = -1;
    int FBkMode = OPAQUE;
    int FJobs = 0;
    bool FPrinting = false;
};

/// The one printer object of the process, as the application hands it out.
TPrinter& Printer();

}  // namespace Printing
