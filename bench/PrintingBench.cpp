// The audio tables of a device with 200 channel units printed into a PDF file, under an
// offscreen application, against drawing the same cell texts with the same font onto one
// page-sized image. The tables' own cost (unit selection, sorting, the cell callbacks, the
// drawer's layout and page breaks) and the PDF writer show in the ratio; a table that asked
// its unit for the whole channel list per cell would show here.

#include "QtBenchMain.h"

#include <Components/Controls/Printing/Printer.h>
#include <Platform/Text/UString.h>
#include <QXMData/Class/Startup.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Manager/QVAppBase.h>
#include <QXMQVData/Manager/QVAppStart.h>
#include <QXMQVData/Manager/QVProjectManager.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVData/Project/QVProject.h>
#include <Quorvel/Printing/Printout.h>

#include <QDir>
#include <QFont>
#include <QImage>
#include <QPainter>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

/// The channel part of the fixture database: five channels, three logics, three ports.
constexpr std::uint32_t PrintPart = 22;
// Used as the number of units to insert, with ids 1 to 200, and as the least number that Ready
// accepts.
constexpr std::uint32_t PrintUnits = 200;

double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/// The data application started on the compiled-in database, with a new project whose one
/// device holds PrintUnits channel units.
struct TPrintProject
{
    // A failing step returns early and leaves Device null. Nothing is thrown, so callers have to
    // ask Ready before using the pointers.
    TPrintProject()
    {
        const char* const argv[] = {"qxm_bench_printing"};
        Startup.StartPlatform(1, argv, u"MAIN_QV5");
        Startup.StartTraceLog();
        Qvd_ns::TQVAppBase& app = Qvd_ns::StartQVApp(Startup, false, true, false);
        auto* manager = dynamic_cast<Qvd_ns::TQVProjectManager*>(app.GetProjManager());
        if (!manager || !manager->NewProject(0))
            return;
        Project = manager->GetActiveProject();
        Device = manager->AddDevice(Qvd_ns::IBaseDevice::KindFamily, Project);
        if (!Device)
            return;
        for (std::uint32_t id = 1; id <= PrintUnits; ++id)
            (void)Device->InsertIOUnit(PrintPart, id, 0, 0);
        (void)Devices.InsertElem(Bo_ns::END, Device->AsQVO()->AsBO(), false);
    }
    ~TPrintProject()
    {
        // The list is emptied while the device it refers to still exists, and only then is the
        // application stopped.
        Devices.ClearWithoutNotify();
        Startup.Stop();
    }
    // A copy would stop the application a second time and share the raw pointers, so copying is
    // ruled out.
    TPrintProject(const TPrintProject&) = delete;
    TPrintProject& operator=(const TPrintProject&) = delete;
    // Insertion results are ignored while filling, so a refused unit shows only here. More units
    // than asked for are accepted.
    bool Ready() const { return Device && Device->GetIOUnits().Size() >= PrintUnits; }

    Bo_ns::TQXMStartup Startup;
    // Both pointers are borrowed from the project manager and are not deleted here.
    Qvd_ns::IQVProject* Project = nullptr;
    Qvd_ns::IBaseDevice* Device = nullptr;
    Qvd_ns::TQVObjectVec Devices{&Qvd_ns::ClassID_TBaseDevice, nullptr, 0, u"Vector", 0};
};

// The table is picked by position, third child of the first definition, and returned as a copy.
// Reordering the definitions would silently measure another table.
Quorvel_ns::TPrintoutDef AudioDefinition()
{
    const Quorvel_ns::TPrintoutDef& core = Quorvel_ns::PrintoutDefinitions().Children[0];
    return core.Children[2];
}

void BM_AudioTablesIntoPdfAgainstTextsOnAnImage(benchmark::State& state)
{
    TPrintProject data;
    if (!data.Ready()) {
        state.SkipWithError("the device did not get its units");
        return;
    }
    // The variable is set before the printer is constructed and holds for the whole loop, so each
    // iteration prints to the same path; the file is removed at the end.
    const std::string file = QDir::tempPath().toStdString() + "/qxm-bench-print.pdf";
    ::setenv(Printing::PrintPdfVariable, file.c_str(), 1);
    Printing::TPrinter printer;
    const Quorvel_ns::TPrintoutDef audio = AudioDefinition();

    // The baseline's texts, as the table asks for them.
    std::vector<Platform::UString> texts;
    {
        // This printout only answers cell questions and is not printed. Its scope closes before
        // the loop, so collecting the texts is not timed.
        Quorvel_ns::TPrintout collect(&printer, data.Project, &data.Devices, {audio});
        Bo_ns::TBOBaseVector& units = *data.Device->GetIOUnits().AsVector();
        for (std::uint32_t u = 0; u < units.Size(); ++u) {
            auto* unit = dynamic_cast<Qvd_ns::IIOUnit*>(units.GetByIndex(u));
            // The number of rows is not known beforehand: column 0 is asked first, and a result
            // other than 0 ends the unit. For an existing row, column 0 is then asked again with
            // the others.
            for (std::int32_t row = 0;; ++row) {
                Platform::UString text;
                if (collect.GetCellText(unit, row, audio.Columns, text, 0) != 0)
                    break;
                for (std::int32_t column = 0; column < audio.ColumnCount; ++column) {
                    (void)collect.GetCellText(unit, row, audio.Columns, text, column);
                    // Texts are stored row by row with ColumnCount entries each, and the drawing
                    // loop depends on this to recover row and column from the index.
                    texts.push_back(text);
                }
            }
        }
    }
    const int width = printer.PageWidth();
    const int height = printer.PageHeight();
    // Positions below are in units of which the shorter page side has 2100. With a short side of
    // 4200 pixels the scale is 2, and the font is 60 pixels high.
    const double scale = std::min(width, height) / 2100.0;
    QImage page(width, height, QImage::Format_ARGB32_Premultiplied);

    double pdfSeconds = 0;
    double plainSeconds = 0;
    int pages = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        {
            // The inner scope puts the destruction of the printout inside the measured time, along
            // with anything it finishes only then.
            Quorvel_ns::TPrintout printout(&printer, data.Project, &data.Devices, {audio});
            printout.Print();
        }
        pdfSeconds += SecondsSince(start);

        start = std::chrono::steady_clock::now();
        page.fill(Qt::white);
        QPainter painter(&page);
        QFont font = painter.font();
        font.setPixelSize(static_cast<int>(30 * scale));
        painter.setFont(font);
        const int rowHeight = static_cast<int>(30 * scale);
        // With scale 2 and a height of 5940, (5940 - 500) / 60 gives 90 rows per page. The lower
        // bound of 1 keeps the remainder operations below from dividing by zero on a very low
        // page.
        const int rows = std::max(1, (height - static_cast<int>(250 * scale)) / rowHeight);
        pages = 1;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            // With 10 columns, index 25 is row 2, column 5.
            const int row = static_cast<int>(i / static_cast<std::size_t>(audio.ColumnCount));
            const int column = static_cast<int>(i % static_cast<std::size_t>(audio.ColumnCount));
            // A new page reuses the same image: with 90 rows per page, row 90 clears it and is
            // drawn at the top again. Row 0 is left out because the page was cleared before the
            // loop.
            if (row % rows == 0 && column == 0 && row > 0) {
                page.fill(Qt::white);
                ++pages;
            }
            painter.drawText(
                static_cast<int>((230 + column * 150) * scale),
                static_cast<int>(80 * scale) + (row % rows) * rowHeight,
                QString::fromUtf16(texts[i].data(), static_cast<qsizetype>(texts[i].size())));
        }
        // Ending the painter before the clock is read keeps its closing work in the baseline.
        painter.end();
        plainSeconds += SecondsSince(start);
    }
    ::unsetenv(Printing::PrintPdfVariable);
    std::remove(file.c_str());
    const double runs = static_cast<double>(state.iterations());
    state.counters["cells"] = static_cast<double>(texts.size());
    // The count of the last iteration; it is the same in each one, as the texts and the page size
    // do not change. It describes the image baseline, not the PDF.
    state.counters["image_pages"] = pages;
    state.counters["pdf_ms"] = pdfSeconds / runs * 1e3;
    state.counters["plain_ms"] = plainSeconds / runs * 1e3;
    // Above 1, the PDF tables take longer than the plain drawing: 300 ms against 100 ms gives 3.
    state.counters["ratio"] = plainSeconds > 0 ? pdfSeconds / plainSeconds : 0;
}
BENCHMARK(BM_AudioTablesIntoPdfAgainstTextsOnAnImage)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return RunQtBenchmarks(argc, argv);
}
