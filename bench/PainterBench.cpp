// The unit painter's command storage: 10 000 commands of 500 units filed with registration
// (list, start-identity and element groups), then a walk over every start-identity group;
// against it, in the same run, the same commands pushed into a plain vector and walked, so the
// ratio shows what filing and the groups cost.
//
// One frame of that desk drawn by the painter's pipeline (at zoom 1.0 and, without detail, at
// 0.3) into an image of 1600 x 900, against the same rectangles drawn by a bare QPainter loop
// into an equal image; and 1000 hit-area finds of the frame's cell actions against a linear
// scan over the same rectangles.
//
// The painter's rebuild of a desk that embeds 500 panels (20 commands each, 10 000 in all) in
// one SetPartView; against it, in the same run, the bare walk of the same part combinations,
// views and elements of the database, so the ratio shows what building the lists costs.
//
// 1000 zoom changes on that desk with fit and centring on (each recomputes the client area,
// keeps the anchor, clamps and centres the view); against it, in the same run, 1000 bare
// client-area computations, so the ratio shows what the rest of a zoom change costs.
//
// One parts-tree picture of a panel part (its view built and painted into the tree's 60 x 120
// picture), against building the same view alone, so the ratio shows what painting adds to a
// tick of the tree.

#include "QtBenchMain.h"

#include <Components/Controls/BaseControl/BaseControlRender.h>
#include <Components/Controls/BaseControl/CellActionTypes.h>
#include <Components/Controls/Graphics/Canvas.h>
#include <Components/QXMQVControls/QXMUnitPainter/PaintCmdStorage.h>
#include <Components/QXMQVControls/QXMUnitPainter/PartPictureRenderer.h>
#include <Components/QXMQVControls/QXMUnitPainter/UPPaintCmd.h>
#include <Components/QXMQVControls/QXMUnitPainter/UnitPainter.h>
#include <HWDB/XMLParser/Core/HWInfoTypes.h>
#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <HWDB/XMLParser/Database/HWInfoRoot.h>
#include <HWDB/XMLParser/Drawing/HWDrawing.h>
#include <HWDB/XMLParser/Import/XMLImport.h>
#include <HWDB/XMLParser/Parts/HWPartInfoIntf.h>
#include <Platform/System/ProcessInfo.h>
#include <Platform/Text/UString.h>
#include <QXMData/Class/QXMDataInit.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMQVLogic/QVControls/CtrlHWPartsTree.h>
#include <QXMQVLogic/QVControls/PartPictureRendererIntf.h>

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// Each painter operation is timed next to a plainer yardstick doing comparable work in the same
// run. The storage pair works on commands made up in memory, while the other rows share one desk
// that BenchDesk() writes as XML, imports at its first use and keeps until the program ends. Those
// rows check that the import succeeded and otherwise skip with an error. Painters, renderers and
// rectangle lists are prepared before the timed loops, and the frame rows call the painter's
// DoRender themselves with a renderer that lends it an image.
constexpr std::uint32_t Units = 500;

// Spreads the commands over the units in turn, so neighbours in the vector belong to different
// groups. Command 1234 gets unit 1234 % 500 + 1 = 235 and item 1234 / 500 + 1 = 3, hence the start
// identity 0x00EB0000 and the element identity 0x00EB0003. With 10 000 commands every unit has 20
// items, and no element identity occurs twice. The item must stay below 65 536, or it would run
// into the unit's half of the word.
std::vector<Qvd_ns::TPaintCmd> MakeCommands(std::int64_t count)
{
    std::vector<Qvd_ns::TPaintCmd> cmds;
    cmds.reserve(static_cast<std::size_t>(count));
    for (std::int64_t i = 0; i < count; ++i) {
        Qvd_ns::TPaintCmd& cmd = cmds.emplace_back();
        cmd.SetType(2);
        const auto unit = static_cast<std::uint32_t>(i % Units) + 1;
        const auto item = static_cast<std::uint32_t>(i / Units) + 1;
        cmd.StartIdent = Qvd_ns::TUnitItemIdent(unit << 16);
        cmd.ElemID = Qvd_ns::TUnitItemIdent((unit << 16) | item);
        // A different value for each command gives the walks something to read and add up.
        cmd.X1 = static_cast<float>(i);
    }
    return cmds;
}

void BM_PaintCmdStorageAddAndWalk(benchmark::State& state)
{
    const std::vector<Qvd_ns::TPaintCmd> cmds = MakeCommands(state.range(0));
    for (auto _ : state) {
        // The storage is made and destroyed inside the timed loop, so its allocations and their
        // release count, as they do for the plain vector.
        Qvd_ns::TPaintCmdStorage storage;
        for (const Qvd_ns::TPaintCmd& cmd : cmds)
            (void)storage.AddPaintCmd(cmd.StartIdent.Word(), cmd, true);
        float sum = 0;
        // The walk goes group by group through pointers to the commands, not in the order in which
        // they were added.
        for (const auto& [key, group] : storage.GetStartIdentGroups()) {
            for (const Qvd_ns::TPaintCmd* cmd : group.Cmds)
                sum += cmd->X1;
        }
        // Without a visible use of the sum the compiler could drop the whole walk.
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PaintCmdStorageAddAndWalk)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_PlainVectorPushAndWalk(benchmark::State& state)
{
    const std::vector<Qvd_ns::TPaintCmd> cmds = MakeCommands(state.range(0));
    for (auto _ : state) {
        // No space is reserved, so the time includes the vector's regrowth and the copying that
        // comes with it.
        std::vector<Qvd_ns::TPaintCmd> plain;
        for (const Qvd_ns::TPaintCmd& cmd : cmds)
            plain.push_back(cmd);
        float sum = 0;
        for (const Qvd_ns::TPaintCmd& cmd : plain)
            sum += cmd.X1;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PlainVectorPushAndWalk)->Arg(10000)->Unit(benchmark::kMillisecond);

constexpr int DeskPanels = 500;
// The generated XML spells these two type numbers out as text, so a change here must be made in
// PanelSource and DeskSource as well.
constexpr std::uint32_t BenchDeskType = 1001;
constexpr std::uint32_t BenchPanelType = 1002;

// The panel has 8 keys, a display, an encoder and 10 drawing commands, which makes the 20 commands
// per panel and 10 000 for 500 panels. Keys stand 40 units apart, so key 3 is at "120,20".
// Changing any of these counts changes the load of all the desk rows.
std::string PanelSource()
{
    std::string xml = "<PART typeid=\"1002\" name=\"BenchPanel\">";
    for (int key = 1; key <= 8; ++key)
        xml += "<KEY ID=\"" + std::to_string(key) + "\" type=\"40\" Pos=\""
               + std::to_string(key * 40) + ",20\"/>";
    xml += "<DISPLAY DisplayID=\"1\" type=\"1\" Pos=\"20,120\"/>";
    xml += "<ENCODER EncoderID=\"1\" type=\"1\" Pos=\"20,200\"/>";
    xml += "<VIEW ID=\"1\" boundingbox=\"400;300\">";
    for (int cmd = 0; cmd < 10; ++cmd)
        xml += "<DRAW Type=\"2\" X1=\"" + std::to_string(cmd * 10)
               + "\" Y1=\"0\" X2=\"10\" Y2=\"10\"/>";
    return xml + "</VIEW></PART>";
}

// Each panel number appears twice: as OtherPortID of a SUBPART, which names the panel's type, and
// as PortID of a DRAW with embed="1", which says where it stands. The two must agree for the
// drawing to find its part. Panels are placed 400 units apart, so panel 3 starts at X1 = 1200.
std::string DeskSource()
{
    std::string xml = "<PART typeid=\"1001\" name=\"BenchDesk\">";
    for (int panel = 1; panel <= DeskPanels; ++panel)
        xml += "<SUBPART ID=\"" + std::to_string(panel)
               + "\" type=\"1002\" OtherID=\"0\" OtherPortID=\"" + std::to_string(panel) + "\"/>";
    xml += "<VIEW ID=\"1\" boundingbox=\"200000;400\">";
    for (int panel = 1; panel <= DeskPanels; ++panel)
        xml += "<DRAW Type=\"24\" X1=\"" + std::to_string(panel * 400)
               + "\" Y1=\"0\" X2=\"400\" Y2=\"300\" PortID=\"" + std::to_string(panel)
               + "\" embed=\"1\"/>";
    return xml + "</VIEW></PART>";
}

/// The generated desk's database, imported once.
struct TBenchDesk
{
    TBenchDesk()
    {
        // The classes and hardware types are registered before the database is created and the
        // import makes objects of them.
        Bo_ns::InitQXMData();
        Hwinfo_ns::RegisterHWInfoTypes();
        const std::filesystem::path folder =
            std::filesystem::temp_directory_path() / "qxm_bench_painter_desk";
        // Leftovers of an earlier run are removed first, so the import sees only the files written
        // below.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "xml");
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete on disk before the import reads it. The same holds for desk.xml.
        std::ofstream(folder / "xml" / "master.xml")
            << R"(<XML><INFO Version="0x08020000"/><include>desk.xml</include></XML>)";
        std::ofstream(folder / "xml" / "desk.xml")
            << "<XML><PARTLIST>" << PanelSource() << DeskSource() << "</PARTLIST></XML>";
        // The import is given no path, so the process's current directory is moved to the folder
        // for its duration. It is put back below, because the setting is shared by the whole
        // process.
        const Platform::UString start = Platform::GetCurrentDirectory();
        (void)Platform::SetCurrentDirectory(Platform::Utf8ToUString(folder.string()));
        Database = std::make_unique<Hwinfo_ns::THWInfoDBImpl>(0, u"");
        auto* dataSet = dynamic_cast<Hwinfo_ns::THWInfoRoot*>(Database->AddDataSet());
        // The order of the tests matters: without a data set no import is tried and Ok stays
        // false.
        Ok = dataSet && Hwinfo_ns::TXMLImport(dataSet).Import() == Hwinfo_ns::hisOk;
        if (dataSet)
            (void)Database->SelectDataSet(dataSet->GetID());
        (void)Platform::SetCurrentDirectory(start);
        Desk = Database->GetPart(BenchDeskType);
        // A successful import is not enough. Both parts must also be found by their type numbers,
        // since the rows use them without further checks.
        Ok = Ok && Desk != nullptr && Database->GetPart(BenchPanelType) != nullptr;
    }

    std::unique_ptr<Hwinfo_ns::THWInfoDBImpl> Database;
    // A plain pointer obtained from Database and not freed here, so it must not be used after the
    // database is gone.
    Hwinfo_ns::IHWPartInfo* Desk = nullptr;
    bool Ok = false;
};

// The static is built at the first call, by whichever desk row runs first and before its timed
// loop. A run filtered to the storage rows never writes or imports the files.
TBenchDesk& BenchDesk()
{
    static TBenchDesk desk;
    return desk;
}

void BM_SetPartViewDesk(benchmark::State& state)
{
    TBenchDesk& desk = BenchDesk();
    if (!desk.Ok) {
        state.SkipWithError("the desk did not import");
        return;
    }
    std::unique_ptr<Qvd_ns::TQXMUnitPainter> painter(
        Basecontrol::TQXMBaseControl::Create<Qvd_ns::TQXMUnitPainter>());
    painter->SetDataBase(desk.Database.get());
    // Holds the count of the last rebuild, not a running total, and is multiplied by the
    // iterations afterwards to give the items processed.
    std::size_t cmds = 0;
    for (auto _ : state) {
        // The same painter is used throughout, so from the second iteration on the time includes
        // replacing the lists of the previous call.
        benchmark::DoNotOptimize(painter->SetPartView(nullptr, desk.Desk, false, {0, 0}, 1, 1));
        cmds = painter->GetMainStorage().GetPaintCmds().size();
    }
    state.counters["commands"] = static_cast<double>(cmds);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(cmds));
}
BENCHMARK(BM_SetPartViewDesk)->Unit(benchmark::kMillisecond);

constexpr int FrameWidth = 1600;
constexpr int FrameHeight = 900;

/// A renderer that only lends one image and its canvas to the frame.
class TImageRenderer final : public Basecontrol::IQXMBaseControlRender
{
public:
    TImageRenderer()
    {
        // The description repeats the image's own size, so code that reads either one sees 1600 x
        // 900.
        FLayer.Description.Width = FrameWidth;
        FLayer.Description.Height = FrameHeight;
        FLayer.Image = QImage(FrameWidth, FrameHeight, QImage::Format_ARGB32_Premultiplied);
    }

    // The QPainter must exist before the canvas, which is constructed on it. Begin and End belong
    // together around one frame.
    void Begin()
    {
        FPainter = std::make_unique<QPainter>(&FLayer.Image);
        FCanvas = std::make_unique<Controls::TCanvas>(*FPainter);
    }
    // Takes things down in reverse: the canvas goes before the painter it was built on, and
    // destroying the QPainter ends the painting on the image.
    void End()
    {
        FCanvas.reset();
        FPainter.reset();
    }

    Platform::UString GetControlID() override { return u"BENCH"; }
    void SetPaintInterval(std::uint32_t) override {}
    std::uint32_t WaitRenderEvent() override { return 0; }
    void RequestPaint() override {}
    void Show(QPainter&, const Controls::TRect*) override {}
    void DoRender() override {}
    // Null outside Begin and End, because the canvas lives for one frame only.
    Controls::TCanvas* GetCanvas() override { return FCanvas.get(); }
    Qxmpaint_ns::TPaintBufferInfo* GetDrawBuffer() override { return &FLayer; }
    int GetDrawBufferIndex() override { return 0; }
    void StopPainter() override {}
    // No flags are kept: setting and clearing do nothing, and every test answers false.
    void SetRenderFlag(std::uint32_t, bool) override {}
    void ClearRenderFlags() override {}
    bool TestRenderFlag(std::uint32_t) override { return false; }
    // Hands back the image the layer already has instead of making a new one.
    QImage DoInitPaintBuffer(Qxmpaint_ns::TPaintBufferInfo& layer) override { return layer.Image; }
    void PreparePaint() override {}
    bool BeforePaint() override { return true; }
    void AfterPaint() override {}
    void Reserved18() override {}
    void Reserved19() override {}

private:
    // The order of these members matters, since they are destroyed from the last to the first:
    // canvas, painter, then the image being painted on. This keeps the order of End even if End
    // was not called.
    Qxmpaint_ns::TPaintBufferInfo FLayer;
    std::unique_ptr<QPainter> FPainter;
    std::unique_ptr<Controls::TCanvas> FCanvas;
};

/// The painter whose frame the benchmark calls itself, on this thread.
class TBenchPainter final : public Qvd_ns::TQXMUnitPainter
{
public:
    // Every frame pays for making and ending its own QPainter, just as each iteration of the bare
    // loop does.
    void Frame(TImageRenderer& renderer)
    {
        renderer.Begin();
        DoRender(&renderer);
        renderer.End();
    }
};

// This overload sets a zoom but no bounds, fit or centring. The one without a zoom, further down,
// serves the zoom rows.
std::unique_ptr<TBenchPainter> DeskPainter(TBenchDesk& desk, float zoom)
{
    std::unique_ptr<TBenchPainter> painter(Basecontrol::TQXMBaseControl::Create<TBenchPainter>());
    painter->SetDataBase(desk.Database.get());
    (void)painter->SetPartView(nullptr, desk.Desk, false, {0, 0}, zoom, 1);
    return painter;
}

void BM_PaintFrameDesk(benchmark::State& state)
{
    TBenchDesk& desk = BenchDesk();
    if (!desk.Ok) {
        state.SkipWithError("the desk did not import");
        return;
    }
    // Benchmark arguments are whole numbers, so the zoom is passed in percent: 100 gives 1.0 and
    // 30 gives 0.3.
    const float zoom = static_cast<float>(state.range(0)) / 100.0f;
    std::unique_ptr<TBenchPainter> painter = DeskPainter(desk, zoom);
    TImageRenderer renderer;
    for (auto _ : state)
        painter->Frame(renderer);
    state.counters["commands"] =
        static_cast<double>(painter->GetMainStorage().GetPaintCmds().size());
}
BENCHMARK(BM_PaintFrameDesk)->Arg(100)->Arg(30)->Unit(benchmark::kMillisecond);

void BM_BareQPainterRects(benchmark::State& state)
{
    TBenchDesk& desk = BenchDesk();
    if (!desk.Ok) {
        state.SkipWithError("the desk did not import");
        return;
    }
    const float zoom = static_cast<float>(state.range(0)) / 100.0f;
    std::unique_ptr<TBenchPainter> painter = DeskPainter(desk, zoom);
    std::vector<QRectF> rects;
    // X2 and Y2 are taken as width and height and raised to at least 10, so that a command with
    // little or no extent still costs a drawn rectangle: a width of 0 becomes 10, one of 400
    // stays.
    for (const Qvd_ns::TPaintCmd& cmd : painter->GetMainStorage().GetPaintCmds())
        rects.emplace_back(cmd.X1, cmd.Y1, std::max(cmd.X2, 10.0f), std::max(cmd.Y2, 10.0f));
    // Combines the painter's own screen scale with the zoom. With a screen scale of 1 and a zoom
    // of 0.3, a side of 10 units covers 3 pixels.
    const qreal s = painter->GetScreenScale() * zoom;
    QImage image(FrameWidth, FrameHeight, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter bare(&image);
        // The background is filled before scaling because image.rect() is in pixels. Under a scale
        // of 0.3 the same rectangle would cover only 480 x 270 of the 1600 x 900.
        bare.fillRect(image.rect(), Qt::white);
        bare.scale(s, s);
        bare.setPen(Qt::black);
        bare.setBrush(Qt::gray);
        for (const QRectF& rect : rects)
            bare.drawRect(rect);
    }
    state.counters["commands"] = static_cast<double>(rects.size());
}
BENCHMARK(BM_BareQPainterRects)->Arg(100)->Arg(30)->Unit(benchmark::kMillisecond);

void BM_FindBestAction(benchmark::State& state)
{
    TBenchDesk& desk = BenchDesk();
    if (!desk.Ok) {
        state.SkipWithError("the desk did not import");
        return;
    }
    std::unique_ptr<TBenchPainter> painter = DeskPainter(desk, 1.0f);
    TImageRenderer renderer;
    // Registration is switched on before the frame is drawn, as it is the frame that records the
    // cell actions searched below. That one frame is not timed.
    painter->SetRegisterActions(true);
    painter->Frame(renderer);
    std::size_t found = 0;
    for (auto _ : state) {
        // The steps 37 and 11 scatter the points over the image and the remainders keep them
        // inside it: i = 50 gives x = 1850 % 1600 = 250 and y = 550. The linear scan must use the
        // same formula, or the two rows would look for different points.
        for (int i = 0; i < 1000; ++i) {
            Qvd_ns::TUPCellAction action;
            found += painter->FindBestAction((i * 37) % FrameWidth, (i * 11) % FrameHeight, action,
                                             Basecontrol::caClick)
                         ? 1
                         : 0;
        }
    }
    benchmark::DoNotOptimize(found);
    state.counters["actions"] = static_cast<double>(painter->GetCellActions().size());
}
BENCHMARK(BM_FindBestAction)->Unit(benchmark::kMillisecond);

void BM_LinearScanRects(benchmark::State& state)
{
    TBenchDesk& desk = BenchDesk();
    if (!desk.Ok) {
        state.SkipWithError("the desk did not import");
        return;
    }
    std::unique_ptr<TBenchPainter> painter = DeskPainter(desk, 1.0f);
    TImageRenderer renderer;
    painter->SetRegisterActions(true);
    painter->Frame(renderer);
    // Only the rectangles are copied out, so the scan reads compact memory and leaves the actions'
    // other data aside.
    std::vector<Controls::TRect> rects;
    for (const Qvd_ns::TUPCellAction& action : painter->GetCellActions())
        rects.push_back(action.Rect);
    std::size_t found = 0;
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) {
            const int x = (i * 37) % FrameWidth;
            const int y = (i * 11) % FrameHeight;
            // Scans from the back, so that of overlapping rectangles the one registered last wins,
            // and stops at the first hit. A point that hits nothing costs a test of every
            // rectangle.
            for (auto it = rects.rbegin(); it != rects.rend(); ++it) {
                // All four edges count as inside: with Left 10 and Right 20, both x = 10 and x =
                // 20 are hits.
                if (x >= it->Left && x <= it->Right && y >= it->Top && y <= it->Bottom) {
                    ++found;
                    break;
                }
            }
        }
    }
    benchmark::DoNotOptimize(found);
    state.counters["actions"] = static_cast<double>(rects.size());
}
BENCHMARK(BM_LinearScanRects)->Unit(benchmark::kMillisecond);

// Adds up the elements listed and the view commands read, then calls itself for each embedded
// part. A part is walked as often as it is embedded, so the one panel type is walked 500 times for
// the desk. Parts must not embed each other in a circle, as nothing else ends the recursion; here
// the panels embed nothing.
std::size_t WalkPart(Bo_ns::IHWInfoDB& db, Hwinfo_ns::IHWPartInfo& part)
{
    std::size_t touched = 0;
    const std::uint32_t mask = part.GetDefaultFctBlockBits();
    // The three list calls share one signature, so a loop over member pointers handles them, with
    // a fresh list for each.
    for (auto list : {&Bo_ns::IHWInfoDB::ListKeys, &Bo_ns::IHWInfoDB::ListDisplays,
                      &Bo_ns::IHWInfoDB::ListEncoders}) {
        Bo_ns::TObjectsList elements;
        touched += (db.*list)(&part, mask, elements);
    }
    // The sub-parts by the item they link to, listed once as the painter lists them.
    Bo_ns::TObjectsList subParts;
    (void)db.ListSubParts(&part, mask, subParts);
    // The map saves a search through all sub-parts for every embedded command, which for 500
    // panels could mean up to 500 x 500 = 250 000 comparisons. If a port occurs twice, emplace
    // keeps the first type.
    std::unordered_map<std::uint32_t, std::uint32_t> typeByPort;
    for (const Bo_ns::TListObject& entry : subParts) {
        auto* info = entry.GetObject<Bo_ns::IHWInfo>();
        Bo_ns::IQXMPropertyManager* values = info ? info->AsPropertyManager() : nullptr;
        if (values)
            (void)typeByPort.emplace(values->GetPropValue<unsigned int>(u"Port2ID", false),
                                     values->GetPropValue<unsigned int>(u"TypeID", false));
    }
    // Both generated parts have a view with ID 1. A part without one still counts the elements
    // found so far.
    auto* view = dynamic_cast<Hwinfo_ns::IHWPartView*>(db.GetPartView(&part, 1));
    if (!view)
        return touched;
    Bo_ns::TObjectsList cmds;
    (void)db.ListViewPaintCommands(view, cmds, nullptr);
    for (const Bo_ns::TListObject& entry : cmds) {
        auto* info = entry.GetObject<Bo_ns::IHWInfo>();
        Bo_ns::IQXMPropertyManager* values = info ? info->AsPropertyManager() : nullptr;
        if (!values)
            continue;
        ++touched;
        // A command that embeds nothing has been counted and needs no look-up.
        if (values->GetPropValue<unsigned int>(u"Embed", false) == 0)
            continue;
        // Only the low 16 bits are the port number: 0x00010005 gives port 5.
        const std::uint32_t port = values->GetPropValue<unsigned int>(u"PortInfo", false) & 0xFFFF;
        const auto found = typeByPort.find(port);
        // An unknown port leads to a null child, and the command then counts only for itself.
        Hwinfo_ns::IHWPartInfo* child =
            found != typeByPort.end() ? db.GetPart(found->second) : nullptr;
        if (child)
            touched += WalkPart(db, *child);
    }
    return touched;
}

void BM_WalkDeskBare(benchmark::State& state)
{
    TBenchDesk& desk = BenchDesk();
    if (!desk.Ok) {
        state.SkipWithError("the desk did not import");
        return;
    }
    std::size_t touched = 0;
    for (auto _ : state) {
        // Assigned, not added, so the counter shows the elements of one walk however many
        // iterations run.
        touched = WalkPart(*desk.Database, *desk.Desk);
        benchmark::DoNotOptimize(touched);
    }
    state.counters["elements"] = static_cast<double>(touched);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(touched));
}
BENCHMARK(BM_WalkDeskBare)->Unit(benchmark::kMillisecond);

constexpr int ZoomSteps = 1000;

/// A painter of the desk in an 800 × 600 control, fitted and centred.
std::unique_ptr<Qvd_ns::TQXMUnitPainter> DeskPainter(TBenchDesk& desk)
{
    std::unique_ptr<Qvd_ns::TQXMUnitPainter> painter(
        Basecontrol::TQXMBaseControl::Create<Qvd_ns::TQXMUnitPainter>());
    painter->SetDataBase(desk.Database.get());
    // The control gets its size before the view is set, and fit and centring are switched on last,
    // when both the 800 x 600 bounds and the desk are in place.
    painter->SetBounds(0, 0, 800, 600);
    (void)painter->SetPartView(nullptr, desk.Desk, true, {0, 0}, 1, 1);
    painter->SetFitToView(true);
    painter->SetCenterViewOn(true);
    return painter;
}

void BM_SetZoomDesk(benchmark::State& state)
{
    TBenchDesk& desk = BenchDesk();
    if (!desk.Ok) {
        state.SkipWithError("the desk did not import");
        return;
    }
    std::unique_ptr<Qvd_ns::TQXMUnitPainter> painter = DeskPainter(desk);
    for (auto _ : state) {
        // The two values alternate so that every step is a real change. As the number of steps is
        // even, an iteration ends at 0.25 and the next starts at 0.5, so the change holds across
        // iterations too. An odd ZoomSteps would repeat a value there.
        for (int step = 0; step < ZoomSteps; ++step)
            painter->SetZoom(step % 2 == 0 ? 0.5f : 0.25f);
        benchmark::DoNotOptimize(painter->GetViewPos());
    }
    state.SetItemsProcessed(state.iterations() * ZoomSteps);
}
BENCHMARK(BM_SetZoomDesk)->Unit(benchmark::kMillisecond);

void BM_UpdateClientAreaBare(benchmark::State& state)
{
    TBenchDesk& desk = BenchDesk();
    if (!desk.Ok) {
        state.SkipWithError("the desk did not import");
        return;
    }
    std::unique_ptr<Qvd_ns::TQXMUnitPainter> painter = DeskPainter(desk);
    for (auto _ : state) {
        // Uses the same sequence of zooms as BM_SetZoomDesk, so both rows compute the same client
        // areas.
        for (int step = 0; step < ZoomSteps; ++step)
            painter->UpdateClientArea(step % 2 == 0 ? 0.5f : 0.25f);
        benchmark::DoNotOptimize(painter->GetClientWidth());
    }
    state.SetItemsProcessed(state.iterations() * ZoomSteps);
}
BENCHMARK(BM_UpdateClientAreaBare)->Unit(benchmark::kMillisecond);

/// The parts tree's picture set-up, at the tree's size, factor and background.
std::unique_ptr<Qvd_ns::TQXMPartPictureRenderer> PictureRenderer(TBenchDesk& desk)
{
    auto renderer = std::make_unique<Qvd_ns::TQXMPartPictureRenderer>();
    Qvlogic_ns::TPartPictureSetup setup;
    // Size and background come from the tree's own constants, so the benchmark follows the tree
    // when they change.
    setup.Width = Qvlogic_ns::TCtrlHWPartsTree::PictureWidth;
    setup.Height = Qvlogic_ns::TCtrlHWPartsTree::PictureHeight;
    setup.BackgroundColor = Qvlogic_ns::TCtrlHWPartsTree::PictureBackground;
    renderer->Setup(setup);
    renderer->SetDataBase(desk.Database.get());
    return renderer;
}

// One parts-tree picture of a panel part: its view built and painted into the picture, as
// each tick of the tree does for one part.
void BM_PartPictureRender(benchmark::State& state)
{
    TBenchDesk& desk = BenchDesk();
    // The part is looked up only if the desk imported, so the single null check below covers a
    // failed import as well as a missing panel.
    Hwinfo_ns::IHWPartInfo* panel = desk.Ok ? desk.Database->GetPart(BenchPanelType) : nullptr;
    if (!panel) {
        state.SkipWithError("the desk did not import");
        return;
    }
    auto renderer = PictureRenderer(desk);
    for (auto _ : state) {
        // The view has to be built before PaintTo, which paints what the renderer then holds. Both
        // calls are timed, and the row below repeats only the first.
        benchmark::DoNotOptimize(
            renderer->SetPartView(panel, Qvlogic_ns::TCtrlHWPartsTree::PictureFactor));
        benchmark::DoNotOptimize(renderer->PaintTo(Qvlogic_ns::TCtrlHWPartsTree::PictureOffset,
                                                   Qvlogic_ns::TCtrlHWPartsTree::PictureOffset));
    }
}
BENCHMARK(BM_PartPictureRender)->Unit(benchmark::kMicrosecond);

// The same part's view built alone, without the picture: the yardstick of the render.
void BM_PartPictureSetPartViewOnly(benchmark::State& state)
{
    TBenchDesk& desk = BenchDesk();
    Hwinfo_ns::IHWPartInfo* panel = desk.Ok ? desk.Database->GetPart(BenchPanelType) : nullptr;
    if (!panel) {
        state.SkipWithError("the desk did not import");
        return;
    }
    // The renderer is set up exactly as in BM_PartPictureRender, so the two rows differ only by
    // the painting.
    auto renderer = PictureRenderer(desk);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            renderer->SetPartView(panel, Qvlogic_ns::TCtrlHWPartsTree::PictureFactor));
}
BENCHMARK(BM_PartPictureSetPartViewOnly)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    // The command line is passed on unchanged, and the result becomes the program's exit code.
    return RunQtBenchmarks(argc, argv);
}
