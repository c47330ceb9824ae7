// The hardware-view XML of a console of 64 modules with 40 keys each, written by the writer
// and turned into the page by the built-in stylesheet, against writing the same number of
// elements with the plain XML writer. The writer's formatting and escaping, the parse of the
// document and the transform show in the ratio.

#include "QtBenchMain.h"

#include <Components/QXMQVControls/QXMUnitPainter/KeyDrawer.h>
#include <Components/QXMQVControls/QXMUnitPainter/PaintCmdPersist.h>
#include <Components/QXMQVControls/QXMUnitPainter/UPPaintCmd.h>
#include <Components/QXMQVControls/QXMUnitPainter/UPTypes.h>
#include <HWDB/XMLParser/Drawing/HWDrawing.h>
#include <HWDB/XMLParser/Parts/HWPartInfoIntf.h>
#include <Platform/Io/MemoryStream.h>
#include <Platform/Text/Format.h>
#include <Platform/Xml/XmlWriter.h>
#include <QXMData/Class/Startup.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMData/HWInfo/HWInfoIntf.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Manager/QVAppBase.h>
#include <QXMQVData/Manager/QVAppStart.h>
#include <QXMQVData/Manager/QVProjectManager.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <Quorvel/Export/ConsoleHTMLExport.h>
#include <Quorvel/Export/HWViewVisiter.h>

#include <QDir>

#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

/// The fixture database's I/O card: a view, keys, a display and an encoder.
constexpr std::uint32_t ModulePart = 11;
// The count sets how many cards the device gets, how many views are written per run, and the least
// number of units the benchmark accepts before it starts.
constexpr std::uint32_t Modules = 64;
constexpr std::uint32_t KeysPerModule = 40;

// The steady clock never steps back, so a change of the system time during a run cannot give a
// negative or inflated span.
double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/// The data application on the compiled-in database with a device of Modules cards.
struct TExportProject
{
    // A failed step returns early and raises nothing: Device stays null or Units stays short, and
    // the benchmark has to check Units before it uses the data.
    TExportProject()
    {
        const char* const argv[] = {"qxm_bench_export"};
        Startup.StartPlatform(1, argv, u"MAIN_QV5");
        Startup.StartTraceLog();
        Qvd_ns::TQVAppBase& app = Qvd_ns::StartQVApp(Startup, false, true, false);
        auto* manager = dynamic_cast<Qvd_ns::TQVProjectManager*>(app.GetProjManager());
        if (!manager || !manager->NewProject(0))
            return;
        Device = manager->AddDevice(Qvd_ns::IBaseDevice::KindFamily, manager->GetActiveProject());
        if (!Device)
            return;
        // The result is dropped because a card that was not inserted shows later as a missing
        // entry in Units. The ids run from 1 to 64.
        for (std::uint32_t id = 1; id <= Modules; ++id)
            (void)Device->InsertIOUnit(ModulePart, id, 0, 0);
        Bo_ns::TBOBaseVector& units = *Device->GetIOUnits().AsVector();
        // Elements that are no IIOUnit are passed over, so Units holds no null pointer, but may
        // hold fewer entries than the vector.
        for (std::uint32_t i = 0; i < units.Size(); ++i)
            if (auto* unit = dynamic_cast<Qvd_ns::IIOUnit*>(units.GetByIndex(i)))
                Units.push_back(unit);
    }
    // An early return still completes the constructor, so this also runs for a project that was
    // only partly set up. Device and Units are plain pointers into the application's data and must
    // not be used after the stop.
    ~TExportProject() { Startup.Stop(); }
    // A copy would stop the same application a second time from its own destructor.
    TExportProject(const TExportProject&) = delete;
    TExportProject& operator=(const TExportProject&) = delete;

    Bo_ns::TQXMStartup Startup;
    Qvd_ns::IBaseDevice* Device = nullptr;
    std::vector<Qvd_ns::IIOUnit*> Units;
};

// Both sides are timed by hand within one iteration, so the time the library reports for the
// benchmark is their sum. The comparison itself is in the counters.
void BM_ConsoleXMLAndPageAgainstPlainXmlWriter(benchmark::State& state)
{
    TExportProject data;
    // The size is tested first, so front() is never called on an empty vector when the set-up
    // failed.
    if (data.Units.size() < Modules || !data.Units.front()->GetPartInfo()) {
        state.SkipWithError("the device did not get its modules");
        return;
    }
    Hwinfo_ns::IHWPartInfo* part = data.Units.front()->GetPartInfo();
    auto* view = dynamic_cast<Hwinfo_ns::IHWPartView*>(
        part->AsHWInfo()->GetHWInfoDB()->GetPartView(part, 1));
    // The 40 commands are built once, outside the timed part, and reused for every module. What is
    // measured is writing them, not making them.
    std::vector<Qvd_ns::TPaintCmd> keys;
    for (std::uint32_t k = 1; k <= KeysPerModule; ++k) {
        Qvd_ns::TPaintCmd key;
        key.Type = Qvd_ns::upcKey;
        key.KeyDrawInfo = std::make_unique<Qvd_ns::TKeyDrawInfo>();
        // Each label carries a number of its own, a backslash and an ampersand. The ampersand
        // cannot stand as it is in XML text, so every key makes the writer escape something.
        key.KeyDrawInfo->Label.SetText(Platform::Format(u"Key %u\\Line & more", k));
        // The keys lie on a grid of eight columns, 200 apart. Key 1 is at (300, 100), key 8 starts
        // the next row at (100, 300) and key 40 is at (100, 1100). As k starts at 1, the cell at
        // (100, 100) stays empty.
        key.X1 = static_cast<float>(100 + (k % 8) * 200);
        key.Y1 = static_cast<float>(100 + (k / 8) * 200);
        key.ElemID.Item = static_cast<std::int16_t>(k);
        keys.push_back(key);
    }
    // The folder has a fixed name, so a file left by an interrupted run may still be there.
    // Creating an existing folder is no error, and the whole folder is removed after the loop.
    const std::filesystem::path folder =
        std::filesystem::path(QDir::tempPath().toStdString()) / "qxm-bench-export";
    std::filesystem::create_directories(folder);
    const Platform::UString target = Platform::Utf8ToUString(folder.string());
    double exportSeconds = 0;
    double plainSeconds = 0;
    std::size_t pageBytes = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        {
            // A fresh writer per iteration keeps the XML of one run out of the next. Views nest:
            // the outermost call without a view, the console, then the modules one after another.
            // Each pvnBegin needs its pvnEnd in reverse order.
            Qxm_hw_view::TQxmHWViewVisiter writer(false);
            writer.VisitView(nullptr, nullptr, nullptr, nullptr, Qvd_ns::pvnBegin, {0, 0});
            // The console: the first card's view holding all modules.
            writer.VisitView(view, part, data.Units[0], nullptr, Qvd_ns::pvnBegin, {0, 0});
            for (std::uint32_t m = 0; m < Modules; ++m) {
                Qvd_ns::IIOUnit* unit = data.Units[m];
                // The first offset counts the keys of the modules before this one: module 0 has 0,
                // module 2 has 80 and module 63 has 2520. The last value is the module's own
                // index.
                const Qvd_ns::TEmbedOffsets record{m * KeysPerModule, 0, 0, m};
                // Modules stand 1800 apart, more than the largest key position of 1500, so the key
                // origins of neighbours do not mix.
                const Controls::TPoint at{static_cast<std::int32_t>(m * 1800), 0};
                writer.VisitView(view, part, unit, &record, Qvd_ns::pvnBegin, at);
                for (const Qvd_ns::TPaintCmd& key : keys)
                    writer.VisitCommand(view, unit, key, &record, 0);
                writer.VisitView(view, part, unit, &record, Qvd_ns::pvnEnd, at);
            }
            writer.VisitView(view, part, data.Units[0], nullptr, Qvd_ns::pvnEnd, {0, 0});
            writer.VisitView(nullptr, nullptr, nullptr, nullptr, Qvd_ns::pvnEnd, {0, 0});
            const Platform::UString xml = Platform::UString(Quorvel_ns::ConsoleExportXMLHeader)
                                          + writer.GetXML() + Quorvel_ns::ConsoleExportXMLTrailer;
            const Platform::UString page = Quorvel_ns::ExportConsoleHTML(target, xml);
            if (page.empty()) {
                // The break leaves the timing loop, not the function, so the folder is still
                // removed below.
                state.SkipWithError("no page");
                break;
            }
            pageBytes = std::filesystem::file_size(Platform::UStringToUtf8(page));
        }
        // The time is taken after the closing brace, so destroying the writer and the strings
        // counts as export time, as does asking for the file size.
        exportSeconds += SecondsSince(start);
        start = std::chrono::steady_clock::now();
        {
            Platform::TMemoryStream stream;
            Platform::Xml::TXmlWriter plain(stream);
            plain.StartElement(u"qxm");
            for (std::uint32_t m = 0; m < Modules; ++m) {
                plain.StartElement(u"hw_view");
                for (std::uint32_t k = 0; k < KeysPerModule; ++k) {
                    plain.StartElement(u"draw_item");
                    // The same three texts per key as a label and its two lines, but constant: no
                    // number is formatted here, which leaves that cost on the export side alone.
                    plain.TextElement(u"label", u"Key 1\\Line & more");
                    plain.TextElement(u"line", u"Key");
                    plain.TextElement(u"line", u"Line & more");
                    plain.EndElement();
                }
                plain.EndElement();
            }
            (void)plain.Finish();
            benchmark::DoNotOptimize(stream.GetSize());
        }
        plainSeconds += SecondsSince(start);
    }
    std::filesystem::remove_all(folder);
    const double runs = static_cast<double>(state.iterations());
    state.counters["page_bytes"] = static_cast<double>(pageBytes);
    // The sums are divided by the iterations and turned into milliseconds: 0.6 s over 10 runs
    // gives 60. The ratio needs no division by runs, since both sums cover the same iterations.
    state.counters["export_ms"] = exportSeconds / runs * 1e3;
    state.counters["plain_ms"] = plainSeconds / runs * 1e3;
    state.counters["ratio"] = plainSeconds > 0 ? exportSeconds / plainSeconds : 0;
}
BENCHMARK(BM_ConsoleXMLAndPageAgainstPlainXmlWriter)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return RunQtBenchmarks(argc, argv);
}
