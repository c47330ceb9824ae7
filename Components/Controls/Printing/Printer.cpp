/*
 * Runs print jobs on a QPrinter that is created on first use and replaced when the chosen printer
 * or the PDF target changes. Most calls go through Prepare(), which picks the printer and makes
 * the device. BeginDoc opens the painter on it, drawing goes through that painter, and EndDoc or
 * Abort closes it. Printer index, orientation, copies and collation cannot be set while a job is
 * open.
 */
#include "Printer.h"

#include <Platform/Base/Exception.h>
#include <PlatformQt/QtText.h>

#include <QFile>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

#include <cmath>
#include <cstdlib>

namespace Printing {

namespace {

constexpr char16_t PdfPrinterName[] = u"PDF";
constexpr char16_t NoPrinterText[] = u"There is no printer installed.";
constexpr int PdfResolution = 600;

bool PdfMode()
{
    // Read afresh on each call; a variable that is set but empty counts as unset.
    const char* file = std::getenv(PrintPdfVariable);
    return file && *file;
}

QString ToQ(const Platform::UString& text)
{
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

Platform::UString FromQ(const QString& text)
{
    return Platform::UString(reinterpret_cast<const char16_t*>(text.utf16()),
                             static_cast<std::size_t>(text.size()));
}

}  // namespace

TPrinter::TPrinter() = default;

TPrinter::~TPrinter()
{
    // A job still open at destruction is dropped, not finished.
    if (FPrinting)
        Abort();
}

Platform::UString TPrinter::PdfFile() const
{
    const char* file = std::getenv(PrintPdfVariable);
    return file ? FromQ(QString::fromLocal8Bit(file)) : Platform::UString();
}

Platform::UString TPrinter::PdfJobFile(const Platform::UString& file, int job)
{
    // Job 1 keeps the name as given. For job 3, "out.pdf" becomes "out.3.pdf"; a name without the
    // extension, such as "out", gives the same. The extension is matched without regard to case.
    if (job <= 1)
        return file;
    Platform::UString stem = file;
    constexpr Platform::UStringView extension = u".pdf";
    if (stem.size() >= extension.size()
        && QString::compare(ToQ(stem.substr(stem.size() - extension.size())),
                            QStringLiteral(".pdf"), Qt::CaseInsensitive)
               == 0)
        stem.resize(stem.size() - extension.size());
    return stem + u"." + FromQ(QString::number(job)) + u".pdf";
}

std::vector<Platform::UString> TPrinter::Printers() const
{
    if (PdfMode())
        return {PdfPrinterName};
    std::vector<Platform::UString> names;
    for (const QString& name : QPrinterInfo::availablePrinterNames())
        names.push_back(FromQ(name));
    return names;
}

int TPrinter::GetPrinterIndex()
{
    const std::vector<Platform::UString> names = Printers();
    if (names.empty())
        throw Platform::Exception(NoPrinterText);
    // A valid choice is kept. The initial -1, or an index beyond a list that has shrunk, falls
    // back to the system's default printer, or to 0 if that is not in the list.
    if (FIndex >= 0 && FIndex < static_cast<int>(names.size()))
        return FIndex;
    FIndex = 0;
    if (!PdfMode()) {
        const Platform::UString standard = FromQ(QPrinterInfo::defaultPrinterName());
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (names[i] == standard)
                FIndex = static_cast<int>(i);
        }
    }
    return FIndex;
}

void TPrinter::SetPrinterIndex(int index)
{
    if (FPrinting)
        return;
    // An index out of range is accepted here and at once replaced by the default. Without a
    // printer this raises.
    FIndex = index;
    (void)GetPrinterIndex();
}

bool TPrinter::Prepare()
{
    const std::vector<Platform::UString> names = Printers();
    // Tested first because GetPrinterIndex would raise on an empty list, while callers of Prepare
    // expect false.
    if (names.empty())
        return false;
    const Platform::UString name = names[static_cast<std::size_t>(GetPrinterIndex())];
    const bool pdf = PdfMode();
    // The device is made anew when the printer or the PDF mode changed, so a changed
    // environment takes effect at the next use.
    const Platform::UString key = pdf ? u"\x1PDF" + PdfFile() : name;
    // The key of the PDF mode starts with a control character, which keeps it apart from a system
    // printer that happens to be called "PDF", and holds the file name, so a new name also makes a
    // new device. Orientation, copies and collation live in the device and are lost with it.
    if (FDevice && key == FDeviceName)
        return true;
    if (pdf) {
        FDevice = std::make_unique<QPrinter>(QPrinter::HighResolution);
        FDevice->setOutputFormat(QPrinter::PdfFormat);
        FDevice->setResolution(PdfResolution);
        FDevice->setFullPage(true);
        FDevice->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                           QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
        // Numbering restarts with each new PDF device, so its first job gets the plain file name.
        FJobs = 0;
    } else {
        FDevice = std::make_unique<QPrinter>(QPrinterInfo::printerInfo(ToQ(name)),
                                             QPrinter::HighResolution);
    }
    FDeviceName = key;
    return true;
}

TPrinterOrientation TPrinter::GetOrientation()
{
    if (!Prepare())
        return poPortrait;
    return FDevice->pageLayout().orientation() == QPageLayout::Landscape ? poLandscape : poPortrait;
}

void TPrinter::SetOrientation(TPrinterOrientation orientation)
{
    if (FPrinting || !Prepare())
        return;
    FDevice->setPageOrientation(orientation == poLandscape ? QPageLayout::Landscape
                                                           : QPageLayout::Portrait);
}

std::uint32_t TPrinter::Capabilities()
{
    if (!Prepare())
        return 0;
    return pcCopies | pcOrientation | pcCollation;
}

int TPrinter::GetCopies()
{
    return Prepare() ? FDevice->copyCount() : 1;
}

void TPrinter::SetCopies(int copies)
{
    // Prepare must come before the device is touched, as it may still be null. Counts below 1
    // become 1.
    if (!FPrinting && Prepare())
        FDevice->setCopyCount(std::max(1, copies));
}

bool TPrinter::GetCollate()
{
    return Prepare() && FDevice->collateCopies();
}

void TPrinter::SetCollate(bool collate)
{
    if (!FPrinting && Prepare())
        FDevice->setCollateCopies(collate);
}

void TPrinter::BeginDoc()
{
    if (FPrinting)
        return;
    if (!Prepare())
        throw Platform::Exception(NoPrinterText);
    // Abort deletes the file named here. Left uncleared, aborting a job on a system printer would
    // remove the PDF of an earlier job.
    FJobFile.clear();
    if (PdfMode()) {
        // The counter rises before use, so the first job is number 1. The file name has to be set
        // before the painter opens the device.
        FJobFile = PdfJobFile(PdfFile(), ++FJobs);
        FDevice->setOutputFileName(ToQ(FJobFile));
    }
    FDevice->setDocName(ToQ(FTitle));
    FDevice->setCreator(QStringLiteral("Quorvel"));
    if (!FPainter.begin(FDevice.get()))
        throw Platform::Exception(u"The print job \"" + FTitle + u"\" could not be started.");
    // QPainter::begin resets the painter's state, so the remembered mode is applied after it.
    FPainter.setBackgroundMode(FBkMode == TRANSPARENT ? Qt::TransparentMode : Qt::OpaqueMode);
    FPrinting = true;
}

void TPrinter::NewPage()
{
    if (FPrinting)
        (void)FDevice->newPage();
}

void TPrinter::EndDoc()
{
    if (!FPrinting)
        return;
    FPrinting = false;
    (void)FPainter.end();
}

void TPrinter::Abort()
{
    if (!FPrinting)
        return;
    FPrinting = false;
    (void)FDevice->abort();
    if (FPainter.isActive())
        (void)FPainter.end();
    // A PDF writer has no spooler to drop the job: the half-written file goes.
    if (!FJobFile.empty())
        (void)QFile::remove(ToQ(FJobFile));
}

int TPrinter::PageWidth()
{
    return GetDeviceCaps(HORZRES);
}

int TPrinter::PageHeight()
{
    return GetDeviceCaps(VERTRES);
}

int TPrinter::GetDeviceCaps(int index)
{
    if (!Prepare())
        return 0;
    const QPageLayout layout = FDevice->pageLayout();
    const int dpi = FDevice->resolution();
    // The full rectangle is the sheet, the paint rectangle the part inside the margins; the
    // offsets are the latter's left and top. For the PDF device, without margins, both offsets are
    // 0.
    const QRect full = layout.fullRectPixels(dpi);
    const QRect paint = layout.paintRectPixels(dpi);
    const QRectF paintMm = layout.paintRect(QPageLayout::Millimeter);
    switch (index) {
    case PHYSICALWIDTH:
        return full.width();
    case PHYSICALHEIGHT:
        return full.height();
    case PHYSICALOFFSETX:
        return paint.left();
    case PHYSICALOFFSETY:
        return paint.top();
    case HORZRES:
        return paint.width();
    case VERTRES:
        return paint.height();
    case HORZSIZE:
        // Rounded to whole millimetres: 210 for the width of the PDF's portrait A4 page.
        return static_cast<int>(std::lround(paintMm.width()));
    case VERTSIZE:
        return static_cast<int>(std::lround(paintMm.height()));
    case LOGPIXELSX:
    case LOGPIXELSY:
        return dpi;
    default:
        return 0;
    }
}

void TPrinter::SetBkMode(int mode)
{
    // Kept even without an open job, so that the next BeginDoc can apply it.
    FBkMode = mode;
    if (FPainter.isActive())
        FPainter.setBackgroundMode(mode == TRANSPARENT ? Qt::TransparentMode : Qt::OpaqueMode);
}

void TPrinter::StretchDIBits(int x, int y, int width, int height, const QImage& image)
{
    if (FPainter.isActive())
        FPainter.drawImage(QRect(x, y, width, height), image);
}

TPrinter& Printer()
{
    // Created at the first call and destroyed at process exit, where the destructor aborts a job
    // left open.
    static TPrinter printer;
    return printer;
}

}  // namespace Printing
