// The talkback matrix in the toolkit's grid, offscreen: three members whose cells show the
// connection states' pictures and the "Prio" and "List" check boxes, and presses on a cell's
// parts that reach the matrix.

#include <Components/Controls/Grid/QXMGrid.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Components/QXMObjectEditor/Core/Visualizer/Visualizer.h>
#include <Platform/Ui/Action.h>
#include <PlatformQt/QtControlHandle.h>
#include <PlatformQt/QtImageFactory.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Mixers/TalkbackMatrix.h>
#include <QXMQVData/Mixers/TalkbackSystem.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVData/Project/QVProject.h>
#include <QXMQVData/ProjectData/GlobalData.h>
#include <QXMQVLogic/Mixing/Ctrltalkback.h>
#include <QXMQVLogic/QVControls/EditCtrlInitRecords.h>
#include <QXMQVLogic/Qt/GridVisualizer.h>
#include <QXMQVLogic/TestSupport/ControllerFixture.h>
#include <Testing/Qt/GoldenImage.h>

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPainter>

#include <memory>

namespace Testing {
namespace {

using Qvlogic_ns::TEditControllerTalkback;

/// A square of the state's colour with a dark frame: none, matrix, matrix and key, key only.
std::shared_ptr<Platform::Ui::IBitmap> TalkbackStatePicture(QColor colour)
{
    // Starts fully transparent. With a one-pixel pen the rectangle covers pixels 1 to 14 in both
    // directions, which leaves a clear margin at 0 and 15.
    QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setPen(QColor(64, 64, 64));
    painter.setBrush(colour);
    painter.drawRect(1, 1, 13, 13);
    // Painting is ended before the image is handed to the bitmap, so no painter is active on it
    // any more.
    painter.end();
    return std::make_shared<PlatformQt::TQtBitmap>(image);
}

// Puts three members into the project's talkback matrix and shows them in a real grid. Tests write
// cells straight into the matrix, let Show refresh and paint the grid, and send presses through
// the visualizer; the outcome is read from the matrix again.
class TalkbackGridTest : public TControllerFixture
{
protected:
    TalkbackGridTest()
    {
        // Replaces the global factory for the time of a test. A control that is not this kind of
        // grid gets no visualizer. The lambda captures nothing, so it does not depend on the
        // fixture's lifetime.
        Qxm_ctrls::SetVisualizerFactory(
            [](Qxm_ctrls::TQXMEditControllerBase& controller,
               Platform::Ui::TControlHandle control) -> std::unique_ptr<Qxm_ctrls::IVisualizer> {
                auto* grid =
                    dynamic_cast<Qxmgrid::TQXMGrid*>(PlatformQt::FromControlHandle(control));
                if (!grid)
                    return nullptr;
                return std::make_unique<Qxm_ctrls::TGridVisualizer>(&controller, grid);
            });
        Grid.SetDefaultRowHeight(30);
        System = Project->GetGlobalData()->GetTalkbackSystem();
        Bo_ns::TQXMPropertyData device(static_cast<std::int32_t>(Device->AsQVO()->AsBO()->GetID()));
        (void)System->AsQVO()->AsPropertyManager()->SetPropertyValue(u"MatrixDeviceID", device);
        // The order of insertion fixes the indexes used by the tests: Studio is 0, Control is 1
        // and Booth is 2.
        Bo_ns::TBOBaseVector& members = *System->GetMatrix()->GetMembers()->AsVector();
        for (const char16_t* name : {u"Studio", u"Control", u"Booth"}) {
            Bo_ns::IBlockObject* member = members.Insert(Bo_ns::END);
            (void)dynamic_cast<Bo_ns::IQXMEditObject*>(member)->SetLabel(name);
        }
        // The booth has a red light, so its column offers "Prio".
        auto* booth = dynamic_cast<Qvd_ns::IQVObject*>(members.GetByIndex(2));
        (void)booth->AsPropertyManager()
            ->GetPropValue<Qvd_ns::TLogicID>(u"RedLightLogic")
            ->SetAddress(12);
        // The order matters, as a cell's state picks its picture by index: white is 0 for no
        // connection, green 1 for the matrix, orange 2 for matrix and key, blue 3 for the key
        // alone.
        for (QColor colour :
             {QColor(Qt::white), QColor(80, 170, 80), QColor(230, 150, 40), QColor(70, 110, 210)})
            (void)Images.Add(TalkbackStatePicture(colour));
    }
    // Puts an empty factory back, so that the grid factory does not carry over into later tests.
    ~TalkbackGridTest() override { Qxm_ctrls::SetVisualizerFactory({}); }

    std::unique_ptr<TEditControllerTalkback> MakeGrid()
    {
        const Qvlogic_ns::TQXMEditCtrlInitTypeSingleLogicSingleAudio init(
            PlatformQt::ToControlHandle(&Grid), nullptr, nullptr);
        auto controller = std::make_unique<TEditControllerTalkback>(nullptr, &init);
        controller->SetImageList(&Images);
        controller->SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
        controller->SetContext(System->GetMatrix()->GetMembers()->AsVector(), true, nullptr);
        return controller;
    }
    // Dereferences the cast without a check, so it may be called only for a controller whose
    // visualizer came from the factory set above.
    Qxm_ctrls::TGridVisualizer& View(TEditControllerTalkback& controller)
    {
        return *dynamic_cast<Qxm_ctrls::TGridVisualizer*>(controller.GetVisualizer());
    }
    // Writes the entry past the controller, without an action or a refresh. A test therefore calls
    // it before Show. The source picks the row of the matrix, the destination the entry in it.
    void SetCell(std::uint32_t source, std::uint32_t destination, std::uint8_t value)
    {
        auto& matrix = dynamic_cast<Qvd_ns::TTalkbackMatrix&>(*System->GetMatrix());
        (*matrix.Entries()[source])[destination] = value;
    }
    std::uint8_t Cell(std::uint32_t source, std::uint32_t destination)
    {
        return System->GetMatrix()->GetCell(source, destination);
    }
    void Show(TEditControllerTalkback& controller)
    {
        // The update comes before the resize because the column widths are read from the grid
        // afterwards. With widths of 110 and 66 and rows of 30 this gives 110 + 3 * 66 + 5 = 313
        // by 4 * 30 + 5 = 125 pixels.
        controller.GetVisualizer()->UpdateView(&controller);
        Grid.resize(Grid.ColWidth(0) + 3 * Grid.DefaultColWidth() + 5,
                    4 * Grid.DefaultRowHeight() + 5);
        Grid.show();
        WaitForFrame(Grid);
    }

    Qvd_ns::ITalkbackSystem* System = nullptr;
    Platform::Ui::TImageList Images;
    Qxmgrid::TQXMGrid Grid;
};

TEST_F(TalkbackGridTest, TheGridTakesItsColumnWidthsAndOneRowAndColumnPerMember)
{
    auto controller = MakeGrid();
    ASSERT_NE(controller->GetVisualizer(), nullptr);
    controller->GetVisualizer()->UpdateView(controller.get());
    // Three members and one header make four, in both directions.
    EXPECT_EQ(Grid.RowCount(), 4);
    EXPECT_EQ(Grid.ColCount(), 4);
    EXPECT_EQ(Grid.DefaultColWidth(), 66);
    EXPECT_EQ(Grid.ColWidth(0), 110);
    EXPECT_EQ(Grid.ColWidth(3), 66);
}

TEST_F(TalkbackGridTest, GoldenThreeMembersWithEveryStateAndBothCheckBoxes)
{
    auto controller = MakeGrid();
    // Row by row: Studio to Control in the matrix, to the booth with priority; Control to
    // the booth by the matrix and a key, left out of its list; the booth to Studio by a key.
    SetCell(0, 1, 0x01);
    // 0x81 is state 1 in the low six bits plus 0x80, the priority mark.
    SetCell(0, 2, 0x81);
    // 0x42 is state 2 plus 0x40, which marks the entry as left out of the list.
    SetCell(1, 2, 0x42);
    SetCell(2, 0, 0x03);
    Show(*controller);
    ExpectMatchesGolden(Grid, "talkback_three_members");
}

TEST_F(TalkbackGridTest, PressesOnACellsPartsSwitchItsConnectionAndListEntry)
{
    auto controller = MakeGrid();
    // Matrix cell (0, 2) appears at grid column 3 and row 1: the destination and the source are
    // both moved on by one for the headers.
    SetCell(0, 2, 0x01);
    Show(*controller);
    // Each press on the cell as the grid shows it after a paint; the offscreen screen paints
    // only what is grabbed.
    const auto press = [&](int col, int row, bool lowerRight) {
        (void)Grid.grab();
        const Controls::TRect cell = Grid.CellRect(col, row);
        ASSERT_GT(cell.Width(), 0);
        // Picks one of two points in the cell: near the lower right corner for the list check box,
        // or 3 pixels inside the upper left corner for the connection. In a cell 66 wide, the
        // first lies 46 pixels from the left edge.
        const int x = lowerRight ? cell.Left + cell.Width() - 20 : cell.Left + 3;
        const int y = lowerRight ? cell.Top + cell.Height() - 5 : cell.Top + 3;
        (void)View(*controller).MouseDown(x, y);
    };
    press(3, 1, true);
    // Only 0x40 is added to 0x01. The connection in the low bits must survive a press on the list
    // box.
    EXPECT_EQ(Cell(0, 2), 0x41) << "the list entry";
    (void)Grid.grab();
    const Controls::TRect cell = Grid.CellRect(3, 1);
    EXPECT_EQ(View(*controller).MouseMove(cell.Left + 3, cell.Top + 3), -21);
    press(3, 1, false);
    // The mask 0x3F keeps the connection state and drops the 0x40 and 0x80 marks: 0x41 counts as 1
    // before the press, and 0 is expected after it.
    EXPECT_EQ(Cell(0, 2) & 0x3F, 0) << "the connection";
    // Row 0 is the header above the same column. A press there must not switch the connection on
    // again.
    press(3, 0, false);
    EXPECT_EQ(Cell(0, 2) & 0x3F, 0) << "a header cell";
}

}  // namespace
}  // namespace Testing
