// The console unit controller on a console with 500 mounted modules (each with keys, a display
// and an encoder): one list fill with the painter visualizer's view update and the frame it
// draws, against the bare walk of the mounted units and the painter showing the same unit
// without controller. A fill that looked each module up again, or a visualizer that rebuilt
// the view more than once, would show here.

#include "QtBenchMain.h"

#include <Components/Controls/BaseControl/BaseControl.h>
#include <Components/QXMObjectEditor/Core/Actions/ParamTypes.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Components/QXMQVControls/QXMUnitPainter/UnitPainter.h>
#include <Components/QXMQVControls/Visualizers/VisualizerFactory.h>
#include <HWDB/XMLParser/Core/HWInfoTypes.h>
#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <HWDB/XMLParser/Database/HWInfoRoot.h>
#include <HWDB/XMLParser/Import/XMLImport.h>
#include <Platform/System/ProcessInfo.h>
#include <Platform/Text/UString.h>
#include <PlatformQt/QtControlHandle.h>
#include <QXMData/Class/QXMDataInit.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Devices/ConsoleNet.h>
#include <QXMQVData/Devices/ConsoleNets.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Objects/QVClassRegistry.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Project/QVProject.h>
#include <QXMQVLogic/Consoles/CtrlConsoleUnit.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

namespace {

constexpr int Modules = 500;
constexpr std::uint32_t FrameType = 1101;
constexpr std::uint32_t ModuleType = 1102;

std::string Source()
{
    std::string xml = R"(<XML><CONSTANTS>
<DEFINE type="Resource" Name="MOUNT" Value="6"/>
</CONSTANTS>
<RELATION key="BSLOT" terms="BPLUG"/>
<PARTLIST>)";
    xml += "<PART typeid=\"1101\" name=\"BenchFrame\" class=\"5\"><CONFIG/>";
    for (int port = 1; port <= Modules; ++port)
        xml += "<INTERFACE PortID=\"" + std::to_string(port) + "\" Name=\"Slot "
               + std::to_string(port)
               + "\" Type=\"BSLOT\"><RESOURCE Name=\"MOUNT\" Value=\"1\"/></INTERFACE>";
    xml += "<VIEW ID=\"1\" boundingbox=\"" + std::to_string(Modules * 100) + ";400\">";
    xml += "<DRAW Type=\"2\" X1=\"0\" Y1=\"0\" X2=\"" + std::to_string(Modules * 100)
           + "\" Y2=\"400\" pcolor=\"0xFF000000\" bcolor=\"0xFFC0C0C0\"/>";
    for (int port = 1; port <= Modules; ++port)
        xml += "<DRAW Type=\"2\" X1=\"" + std::to_string(port * 100 - 90)
               + "\" Y1=\"10\" X2=\"80\" Y2=\"380\" PortID=\"" + std::to_string(port) + "\"/>";
    xml += "</VIEW></PART>";
    xml += "<PART typeid=\"1102\" name=\"BenchModule\" class=\"1\"><CONFIG/>"
           "<INTERFACE PortID=\"1\" Name=\"Plug\" Type=\"BPLUG\">"
           "<RESOURCE Name=\"MOUNT\" Value=\"1\"/></INTERFACE>";
    for (int key = 1; key <= 4; ++key)
        xml += "<KEY ID=\"" + std::to_string(key) + "\" type=\"40\" Pos=\"20,"
               + std::to_string(key * 40) + "\"/>";
    xml += "<DISPLAY DisplayID=\"1\" type=\"1\" Pos=\"20,220\"/>"
           "<ENCODER EncoderID=\"1\" type=\"1\" Pos=\"20,300\"/></PART>";
    return xml + "</PARTLIST></XML>";
}

double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/// The generated database as the program's, and a project whose device carries the console.
struct TBenchConsole
{
    TBenchConsole()
    {
        Bo_ns::InitQXMData();
        Hwinfo_ns::RegisterHWInfoTypes();
        Qvd_ns::RegisterQVTypes();
        Qxm_ctrls::InitParamTypeInfos();
        const std::filesystem::path folder =
            std::filesystem::temp_directory_path() / "qxm_bench_console_unit";
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "xml");
        std::ofstream(folder / "xml" / "master.xml")
            << R"(<XML><INFO Version="0x08020000"/><include>console.xml</include></XML>)";
        std::ofstream(folder / "xml" / "console.xml") << Source();
        const Platform::UString start = Platform::GetCurrentDirectory();
        (void)Platform::SetCurrentDirectory(Platform::Utf8ToUString(folder.string()));
        Database = dynamic_cast<Hwinfo_ns::THWInfoDBImpl*>(Hwinfo_ns::CreateHWDB(0, u"HWInfo.qhi"));
        auto* dataSet =
            Database ? dynamic_cast<Hwinfo_ns::THWInfoRoot*>(Database->AddDataSet()) : nullptr;
        Ok = dataSet && Hwinfo_ns::TXMLImport(dataSet).Import() == Hwinfo_ns::hisOk;
        if (dataSet)
            (void)Database->SelectDataSet(dataSet->GetID());
        (void)Platform::SetCurrentDirectory(start);
        std::filesystem::remove_all(folder);
        if (!Ok)
            return;
        std::mt19937 random(1);
        Project = std::make_unique<Qvd_ns::TQVProject>(nullptr, 2, nullptr, random);
        Device = dynamic_cast<Qvd_ns::IBaseDevice*>(Project->GetNetDevices()->Insert(Bo_ns::END));
        Qvd_ns::IIOUnit* frame = Device ? Device->InsertIOUnit(FrameType, 1, 0, 0) : nullptr;
        Frame = frame ? frame->AsIOUnitObject() : nullptr;
        for (int port = 1; Frame && port <= Modules; ++port) {
            Qvd_ns::IIOUnit* module =
                Device->InsertIOUnit(ModuleType, static_cast<std::uint32_t>(port + 1), 0, 0);
            Qvd_ns::TIOUnit* object = module ? module->AsIOUnitObject() : nullptr;
            if (!object || !Frame->ConnectPart(static_cast<std::uint16_t>(port), *object, 1, 0))
                Ok = false;
        }
        Console = Frame ? Device->GetConsoles().FindByUnit(Frame) : nullptr;
        Ok = Ok && Console;
    }
    ~TBenchConsole()
    {
        Project.reset();
        (void)Hwinfo_ns::ReleaseHWDB();
        Qxm_ctrls::DeinitParamTypeInfos();
        Qvd_ns::UnregisterQVTypes();
        Hwinfo_ns::UnregisterHWInfoTypes();
        Bo_ns::DeinitQXMData();
    }

    Hwinfo_ns::THWInfoDBImpl* Database = nullptr;
    std::unique_ptr<Qvd_ns::TQVProject> Project;
    Qvd_ns::IBaseDevice* Device = nullptr;
    Qvd_ns::TIOUnit* Frame = nullptr;
    Qvd_ns::IConsoleNet* Console = nullptr;
    bool Ok = false;
};

std::unique_ptr<Qvd_ns::TQXMUnitPainter> MakePainter(Hwinfo_ns::THWInfoDBImpl* database)
{
    std::unique_ptr<Qvd_ns::TQXMUnitPainter> painter(
        Basecontrol::TQXMBaseControl::Create<Qvd_ns::TQXMUnitPainter>());
    painter->resize(1200, 400);
    painter->SetDataBase(database);
    painter->SetFitToView(false);
    painter->SetCenterViewOn(false);
    painter->show();
    return painter;
}

void BM_ConsoleFillAndViewAgainstMountWalk(benchmark::State& state)
{
    TBenchConsole data;
    if (!data.Ok) {
        state.SkipWithError("the console did not get its modules");
        return;
    }
    Qxm_ctrls::InstallVisualizerFactory();
    std::unique_ptr<Qvd_ns::TQXMUnitPainter> painter = MakePainter(data.Database);
    std::unique_ptr<Qvd_ns::TQXMUnitPainter> bare = MakePainter(data.Database);
    Qvlogic_ns::TQXMEditCtrlInitConsUnit init(PlatformQt::ToControlHandle(painter.get()),
                                              painter.get(), 0x0F);
    auto controller = std::make_unique<Qvlogic_ns::TEditControllerConsoleUnit>(nullptr, &init);
    controller->SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
    controller->SetContext(data.Frame->AsQVO()->AsBO(), true, nullptr);
    double fillSeconds = 0;
    double walkSeconds = 0;
    std::size_t walked = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        controller->UpdateObjectsList();
        painter->WaitForFrame();
        fillSeconds += SecondsSince(start);

        start = std::chrono::steady_clock::now();
        Bo_ns::TObjectsList mounted(u"BENCH_MOUNTED", nullptr);
        walked +=
            static_cast<std::size_t>(data.Console->CollectSubParts(data.Frame, mounted, true));
        (void)bare->SetPartView(data.Frame->AsQVO()->AsBO(), nullptr, false, {0, 0}, 1.0f, 1);
        bare->DoRepaint();
        bare->WaitForFrame();
        walkSeconds += SecondsSince(start);
        benchmark::DoNotOptimize(walked);
    }
    const double elements = controller->GetElementCount(nullptr, false, true);
    (void)controller->SetGUIControl(Platform::Ui::TControlHandle(), false);
    controller->SetEditMode(Qxm_ctrls::TQXMControllerMode::cmOff);
    controller.reset();
    Qxm_ctrls::UninstallVisualizerFactory();
    const double runs = static_cast<double>(state.iterations());
    state.counters["modules"] = Modules;
    state.counters["elements"] = elements;
    state.counters["fill_ms"] = fillSeconds / runs * 1e3;
    state.counters["walk_ms"] = walkSeconds / runs * 1e3;
    state.counters["ratio"] = walkSeconds > 0 ? fillSeconds / walkSeconds : 0;
}
BENCHMARK(BM_ConsoleFillAndViewAgainstMountWalk)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv)
{
    return RunQtBenchmarks(argc, argv);
}
