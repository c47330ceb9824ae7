// The audio tables of a device with 200 channel units printed into a PDF file, under an
// offscreen application, against drawing the same cell texts with the same font onto one
// page-sized image. The tables' own cost (unit selection, sorting, the cell callbacks, the
// drawer's layout and page breaks) and the PDF writer show in the ratio; a table that asked
// its unit for the whole channel list per cell would show here.

#include "QtBenchMain.h"

#include <Components/Controls/Printing/Printer.h>
#include <Components/QXMObjectEditor/Core/Actions/ParamTypes.h>
#include <HWDB/XMLParser/Core/HWInfoTypes.h>
#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <Platform/Text/UString.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVClassRegistry.h>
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
#include <random>
#include <string>
#include <vector>

namespace {

/// The channel part of the fixture database: five channels, three logics, three ports.
constexpr std::uint32_t PrintPart = 22;
constexpr std::uint32_t PrintUnits = 200;

double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

struct TPrintProject
{
    TPrintProject()
    {
        Hwinfo_ns::RegisterHWInfoTypes();
        Qvd_ns::RegisterQVTypes();
        Qxm_ctrls::InitParamTypeInfos();
        (void)Hwinfo_ns::CreateHWDB(1u << Hwinfo_ns::hsrcCompiledIn, u"HWInfo.qhi");
        std::mt19937 random(1);
        Project = std::make_unique<Qvd_ns::TQVProject>(nullptr, 2, nullptr, random);
        Device = dynamic_cast<Qvd_ns::IBaseDevice*>(Project->GetNetDevices()->Insert(Bo_ns::END));
        if (!Device)
            return;
        (void)Device->AsQVO()->AsBO()->SetID(1, 0);
        for (std::uint32_t id = 1; id <= PrintUnits; ++id)
            (void)Device->InsertIOUnit(PrintPart, id, 0, 0);
        (void)Devices.InsertElem(Bo_ns::END, Device->AsQVO()->AsBO(), false);
    }
    ~TPrintProject()
    {
        Devices.ClearWithoutNotify();
        Project.reset();
        (void)Hwinfo_ns::ReleaseHWDB();
        Qxm_ctrls::DeinitParamTypeInfos();
        Qvd_ns::UnregisterQVTypes();
        Hwinfo_ns::UnregisterHWInfoTypes();
    }
    bool Ready() const { return Device && Device->GetIOUnits().Size() == PrintUnits; }

    std::unique_ptr<Qvd_ns::TQVProject> Project;
    Qvd_ns::IBaseDevice* Device = nullptr;
    Qvd_ns::TQVObjectVec Devices{&Qvd_ns::ClassID_TBaseDevice, nullptr, 0, u"Vector", 0};
};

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
    const std::string file = QDir::tempPath().toStdString() + "/qxm-bench-print.pdf";
    ::setenv(Printing::PrintPdfVariable, file.c_str(), 1);
    Printing::TPrinter printer;
    const Quorvel_ns::TPrintoutDef audio = AudioDefinition();

    // The baseline's texts, as the table asks for them.
    std::vector<Platform::UString> texts;
    {
        Quorvel_ns::TPrintout collect(&printer, data.Project.get(), &data.Devices, {audio});
        Bo_ns::TBOBaseVector& units = *data.Device->GetIOUnits().AsVector();
        for (std::uint32_t u = 0; u < units.Size(); ++u) {
            auto* unit = dynamic_cast<Qvd_ns::IIOUnit*>(units.GetByIndex(u));
            for (std::int32_t row = 0;; ++row) {
                Platform::UString text;
                if (collect.GetCellText(unit, row, audio.Columns, text, 0) != 0)
                    break;
                for (std::int32_t column = 0; column < audio.ColumnCount; ++column) {
                    (void)collect.GetCellText(unit, row, audio.Columns, text, column);
                    texts.push_back(text);
                }
            }
        }
    }
    const int width = printer.PageWidth();
    const int height = printer.PageHeight();
    const double scale = std::min(width, height) / 2100.0;
    QImage page(width, height, QImage::Format_ARGB32_Premultiplied);

    double pdfSeconds = 0;
    double plainSeconds = 0;
    int pages = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        {
            Quorvel_ns::TPrintout printout(&printer, data.Project.get(), &data.Devices, {audio});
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
        const int rows = std::max(1, (height - static_cast<int>(250 * scale)) / rowHeight);
        pages = 1;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const int row = static_cast<int>(i / static_cast<std::size_t>(audio.ColumnCount));
            const int column = static_cast<int>(i % static_cast<std::size_t>(audio.ColumnCount));
            if (row % rows == 0 && column == 0 && row > 0) {
                page.fill(Qt::white);
                ++pages;
            }
            painter.drawText(
                static_cast<int>((230 + column * 150) * scale),
                static_cast<int>(80 * scale) + (row % rows) * rowHeight,
                QString::fromUtf16(texts[i].data(), static_cast<qsizetype>(texts[i].size())));
        }
        painter.end();
        plainSeconds += SecondsSince(start);
    }
    ::unsetenv(Printing::PrintPdfVariable);
    std::remove(file.c_str());
    const double runs = static_cast<double>(state.iterations());
    state.counters["cells"] = static_cast<double>(texts.size());
    state.counters["image_pages"] = pages;
    state.counters["pdf_ms"] = pdfSeconds / runs * 1e3;
    state.counters["plain_ms"] = plainSeconds / runs * 1e3;
    state.counters["ratio"] = plainSeconds > 0 ? pdfSeconds / plainSeconds : 0;
}
BENCHMARK(BM_AudioTablesIntoPdfAgainstTextsOnAnImage)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return RunQtBenchmarks(argc, argv);
}
