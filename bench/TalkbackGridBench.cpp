// The talkback grid of 40 members painted offscreen through its visualizer, every cell asking
// the controller for its text, picture, areas and check boxes, against a grid of the same
// 41 x 41 cells with fixed texts and no controller. A paint that walked the matrix or the
// members per cell would show in the ratio.

#include <Components/Controls/Grid/QXMGrid.h>
#include <Components/QXMObjectEditor/Core/Actions/ParamTypes.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Components/QXMObjectEditor/Core/Visualizer/Visualizer.h>
#include <HWDB/XMLParser/Core/HWInfoTypes.h>
#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <Platform/Ui/Action.h>
#include <PlatformQt/QtControlHandle.h>
#include <PlatformQt/QtImageFactory.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Mixers/TalkbackMatrix.h>
#include <QXMQVData/Mixers/TalkbackSystem.h>
#include <QXMQVData/Objects/QVClassRegistry.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVData/Project/QVProject.h>
#include <QXMQVData/ProjectData/GlobalData.h>
#include <QXMQVLogic/Mixing/Ctrltalkback.h>
#include <QXMQVLogic/QVControls/EditCtrlInitRecords.h>
#include <QXMQVLogic/Qt/GridVisualizer.h>

#include <benchmark/benchmark.h>

#include <QImage>

#include <chrono>
#include <cstdint>
#include <memory>
#include <random>
#include <string>

namespace {

constexpr std::uint32_t TalkbackMembers = 40;
// The extra one is the heading row and column at index 0, so 40 members make 41 x 41 cells and the
// connections sit at indices 1 to 40.
constexpr int TalkbackCells = static_cast<int>(TalkbackMembers) + 1;

double TalkbackSecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A project of the compiled-in database whose talkback matrix has TalkbackMembers members,
// every state in turn, priorities and list marks on some cells and red lights on every
// second destination.
struct TTalkbackProject
{
    // A failed step returns early and leaves Members at 0. The object still counts as constructed,
    // so the destructor runs and undoes the registrations; whoever uses the project has to check
    // Members first.
    TTalkbackProject()
    {
        Hwinfo_ns::RegisterHWInfoTypes();
        Qvd_ns::RegisterQVTypes();
        Qxm_ctrls::InitParamTypeInfos();
        (void)Hwinfo_ns::CreateHWDB(1u << Hwinfo_ns::hsrcCompiledIn, u"HWInfo.qhi");
        // A fixed seed, so whatever the project draws from it is the same in each run.
        std::mt19937 random(1);
        Project = std::make_unique<Qvd_ns::TQVProject>(nullptr, 2, nullptr, random);
        System = Project->GetGlobalData()->GetTalkbackSystem();
        auto* matrix =
            System ? dynamic_cast<Qvd_ns::TTalkbackMatrix*>(System->GetMatrix()) : nullptr;
        if (!matrix)
            return;
        Bo_ns::TBOBaseVector& members = *matrix->GetMembers()->AsVector();
        for (std::uint32_t index = 0; index < TalkbackMembers; ++index) {
            auto* member = dynamic_cast<Qvd_ns::IQVObject*>(members.Insert(Bo_ns::END));
            if (!member)
                return;
            (void)member->AsEditObject()->SetLabel(
                Platform::Utf8ToUString("Member " + std::to_string(index + 1)));
            // Odd indices are the second, fourth and so on up to the fortieth member: 20 red
            // lights, with addresses 2, 4 to 40.
            if (index % 2 == 1)
                (void)member->AsPropertyManager()
                    ->GetPropValue<Qvd_ns::TLogicID>(u"RedLightLogic")
                    ->SetAddress(index + 1);
        }
        for (std::uint32_t source = 0; source < TalkbackMembers; ++source) {
            for (std::uint32_t destination = 0; destination < TalkbackMembers; ++destination) {
                // The sum of both indices picks the state in the low two bits and the two marks
                // above them. Sum 0 gives 0xC0, sum 5 gives 0x41, sum 6 gives 0x82 and sum 15
                // gives 0xC3; the pattern repeats after 60.
                const std::uint32_t turn = source + destination;
                (*matrix->Entries()[source])[destination] = static_cast<std::uint8_t>(
                    (turn % 4) | (turn % 3 == 0 ? 0x80 : 0) | (turn % 5 == 0 ? 0x40 : 0));
            }
        }
        // Set last, so a count other than 0 also says that the matrix has been filled.
        Members = members.Size();
    }
    ~TTalkbackProject()
    {
        // Reset by hand because a member is otherwise destroyed only after this body, when the
        // database and the registered types the project was built on would be gone. The rest is
        // undone in the reverse order of the constructor.
        Project.reset();
        (void)Hwinfo_ns::ReleaseHWDB();
        Qxm_ctrls::DeinitParamTypeInfos();
        Qvd_ns::UnregisterQVTypes();
        Hwinfo_ns::UnregisterHWInfoTypes();
    }

    std::unique_ptr<Qvd_ns::TQVProject> Project;
    // Borrowed from Project, and not to be used once that is reset.
    Qvd_ns::ITalkbackSystem* System = nullptr;
    std::uint32_t Members = 0;
};

std::shared_ptr<Platform::Ui::IBitmap> TalkbackPicture(Qt::GlobalColor colour)
{
    QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
    // A new QImage of a given size has undefined pixels until it is filled.
    image.fill(colour);
    return std::make_shared<PlatformQt::TQtBitmap>(image);
}

/// A grid as large as its cells, so that a paint draws every one of them.
void SizeTalkbackGrid(Qxmgrid::TQXMGrid& grid)
{
    // Column 0 has a width of its own; the other 40 take the default width plus one pixel each.
    // With widths of 60 and 20 that is 60 + 40 * 21 + 4 = 904. The widths are read here, so they
    // must be set before the call.
    grid.resize(grid.ColWidth(0) + (TalkbackCells - 1) * (grid.DefaultColWidth() + 1) + 4,
                TalkbackCells * (grid.DefaultRowHeight() + 1) + 4);
}

// Both grids are painted in turn within each iteration and timed separately, so the ratio compares
// paints made under the same conditions. The project is declared first and therefore outlives the
// grids and the controller that use it.
void BM_TalkbackGridPaintAgainstFixedTexts(benchmark::State& state)
{
    TTalkbackProject data;
    if (data.Members != TalkbackMembers) {
        state.SkipWithError("the matrix did not get its members");
        return;
    }
    // The factory is set outside this function's own objects, so each way out from here on has to
    // clear it again.
    Qxm_ctrls::SetVisualizerFactory(
        [](Qxm_ctrls::TQXMEditControllerBase& controller,
           Platform::Ui::TControlHandle control) -> std::unique_ptr<Qxm_ctrls::IVisualizer> {
            auto* grid = dynamic_cast<Qxmgrid::TQXMGrid*>(PlatformQt::FromControlHandle(control));
            if (!grid)
                return nullptr;
            return std::make_unique<Qxm_ctrls::TGridVisualizer>(&controller, grid);
        });
    Qxmgrid::TQXMGrid grid;
    Platform::Ui::TImageList images;
    for (Qt::GlobalColor colour : {Qt::white, Qt::green, Qt::yellow, Qt::blue})
        (void)images.Add(TalkbackPicture(colour));
    // Counted inside the block but judged after it, when the controller is gone and the factory
    // cleared.
    std::int32_t areas = 0;
    {
        // The block ends the controller before the grid and the image list it was given, which are
        // declared outside.
        const Qvlogic_ns::TQXMEditCtrlInitTypeSingleLogicSingleAudio init(
            PlatformQt::ToControlHandle(&grid), nullptr, nullptr);
        Qvlogic_ns::TEditControllerTalkback controller(nullptr, &init);
        controller.SetImageList(&images);
        controller.SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
        controller.SetContext(data.System->GetMatrix()->GetMembers()->AsVector(), true, nullptr);
        auto* view = dynamic_cast<Qxm_ctrls::TGridVisualizer*>(controller.GetVisualizer());
        // 41 rows show that the members reached the grid; without this check an empty grid would
        // be timed as a very fast one.
        if (!view || grid.RowCount() != TalkbackCells) {
            Qxm_ctrls::SetVisualizerFactory({});
            state.SkipWithError("the grid did not show the matrix");
            return;
        }
        SizeTalkbackGrid(grid);

        // The same cells with texts that cost nothing to find.
        Qxmgrid::TQXMGrid plain;
        // Widths are taken from the first grid, so both paint columns of equal size.
        plain.SetDefaultColWidth(grid.DefaultColWidth());
        plain.SetColCount(TalkbackCells);
        plain.SetRowCount(TalkbackCells);
        plain.SetColWidth(0, grid.ColWidth(0));
        // Only the 81 heading cells get a text; the 1,600 others stay empty.
        plain.OnGetCellText = [](Qxmgrid::TQXMGrid*, int col, int row, Platform::UString& text) {
            text = row == 0 || col == 0 ? u"Member" : u"";
        };
        SizeTalkbackGrid(plain);

        // One image takes both paintings and is allocated before the loop, so its cost is in
        // neither sum.
        QImage target(grid.size(), QImage::Format_ARGB32_Premultiplied);
        double paintSeconds = 0;
        double plainSeconds = 0;
        for (auto _ : state) {
            auto start = std::chrono::steady_clock::now();
            grid.render(&target);
            paintSeconds += TalkbackSecondsSince(start);

            start = std::chrono::steady_clock::now();
            plain.render(&target);
            plainSeconds += TalkbackSecondsSince(start);
            benchmark::DoNotOptimize(target.constBits());
        }
        // Every connection cell leaves its areas: one, or three with "Prio" and "List".
        for (int row = 1; row < TalkbackCells; ++row) {
            for (int col = 1; col < TalkbackCells; ++col) {
                // The probe lies two pixels inside the cell's top left corner. Only whether an
                // action is found there counts, not which one, so a cell adds at most 1.
                const Controls::TRect cell = grid.CellRect(col, row);
                Qxmgraphicalactionmgr::TQXMActionDef found;
                areas += view->GetActionMgr().FindAction(cell.Left + 2, cell.Top + 2, found,
                                                         Qxm_ctrls::TGridVisualizer::ClickAction)
                             ? 1
                             : 0;
            }
        }
        const double runs = static_cast<double>(state.iterations());
        state.counters["cells"] = TalkbackCells * TalkbackCells;
        // Seconds summed over the runs become milliseconds per paint: 0.5 s over 100 runs gives 5
        // ms.
        state.counters["paint_ms"] = paintSeconds / runs * 1e3;
        state.counters["plain_ms"] = plainSeconds / runs * 1e3;
        state.counters["ratio"] = plainSeconds > 0 ? paintSeconds / plainSeconds : 0;
        controller.SetEditMode(Qxm_ctrls::TQXMControllerMode::cmOff);
    }
    Qxm_ctrls::SetVisualizerFactory({});
    // 40 x 40 = 1,600 hits are expected. A cell that left no click area turns the result into an
    // error, so an incomplete paint cannot pass as a quick one.
    if (areas != static_cast<std::int32_t>(TalkbackMembers * TalkbackMembers))
        state.SkipWithError("not every cell took its click area");
}
// The time the library itself reports spans both paints of an iteration; the cost of one grid is
// in paint_ms or plain_ms.
BENCHMARK(BM_TalkbackGridPaintAgainstFixedTexts)->Unit(benchmark::kMillisecond);

}  // namespace
