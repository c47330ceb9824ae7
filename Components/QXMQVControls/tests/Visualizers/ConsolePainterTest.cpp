// A console in a painter bound to its console unit controller: the frame and its slots drawn,
// a click on a free slot selecting that port in the controller, the controller's selection
// shown in the painter, and the mark of a module without valid controller.

#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Components/QXMQVControls/QXMUnitPainter/UPCmdFormatters.h>
#include <Components/QXMQVControls/QXMUnitPainter/UnitPainter.h>
#include <Components/QXMQVControls/Visualizers/UPVisualizer.h>
#include <Components/QXMQVControls/Visualizers/VisualizerFactory.h>
#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <PlatformQt/QtControlHandle.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Io/UnitItemIdent.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVLogic/Consoles/CtrlConsoleUnit.h>
#include <QXMQVLogic/TestSupport/ControllerFixture.h>
#include <Testing/Qt/GoldenImage.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

using Qvlogic_ns::TEditControllerConsoleUnit;

// The medium desk frame of the fixture's console file, with its two slots, and its module.
constexpr std::uint32_t SlotFrame = 71;
constexpr std::uint32_t SlotModule = 73;

class ConsolePainterTest : public Testing::TControllerFixture
{
protected:
    ConsolePainterTest()
        : Painter(Basecontrol::TQXMBaseControl::Create<Qvd_ns::TQXMUnitPainter>())
        , Frame(AddUnit(SlotFrame))
        , Module(AddUnit(SlotModule))
    {
        QCursor::setPos(5000, 5000);
        Qxm_ctrls::InstallVisualizerFactory();
        Host.resize(300, 160);
        Painter->setParent(&Host);
        Painter->setGeometry(0, 0, 300, 160);
        Painter->SetDataBase(Database);
        Painter->SetBackgroundColor(0xFFFFFF);
        Painter->SetFitToView(false);
        Painter->SetCenterViewOn(false);
        Painter->SetZoom(1.0f);
        EXPECT_TRUE(Frame.ConnectPart(1, Module, 1, 0));
        Init = std::make_unique<Qvlogic_ns::TQXMEditCtrlInitConsUnit>(
            Platform::Ui::TControlHandle(), Painter.get(), 1);
        Controller = std::make_unique<TEditControllerConsoleUnit>(nullptr, Init.get());
        Controller->SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
        EXPECT_TRUE(Controller->SetGUIControl(PlatformQt::ToControlHandle(Painter.get()), false));
        Controller->SetContext(Frame.AsQVO()->AsBO(), true, nullptr);
        Host.show();
        Redraw();
    }
    ~ConsolePainterTest() override
    {
        (void)Controller->SetGUIControl(Platform::Ui::TControlHandle(), false);
        Controller.reset();
        Qxm_ctrls::UninstallVisualizerFactory();
    }

    void Redraw()
    {
        Painter->SetRegisterActions(true);
        Painter->DoRepaint();
        Painter->WaitForFrame();
    }
    /// Where a point of the drawing lands in the control.
    QPoint At(float x, float y) const
    {
        const float scale = Painter->GetScreenScale() * Painter->GetZoom();
        const Controls::TPoint& view = Painter->GetViewPos();
        return {static_cast<int>(std::lround((x + view.X) * scale)),
                static_cast<int>(std::lround((y + view.Y) * scale))};
    }
    void Click(QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* surface = Painter->viewport();
        QMouseEvent press(QEvent::MouseButtonPress, at, surface->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, modifiers);
        QApplication::sendEvent(surface, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, surface->mapToGlobal(at),
                            Qt::LeftButton, Qt::NoButton, modifiers);
        QApplication::sendEvent(surface, &release);
        QApplication::processEvents();
    }
    /// The selected ident's unit and port; zero without selection.
    std::pair<std::uint16_t, std::uint16_t> Selected()
    {
        auto* ident = dynamic_cast<Qvd_ns::TBUnitItemIdent*>(Controller->GetFirstSelected());
        return ident ? std::make_pair(ident->GetUnit(), ident->GetPort())
                     : std::make_pair<std::uint16_t, std::uint16_t>(0, 0);
    }
    std::uint16_t FrameNumber() const
    {
        return static_cast<std::uint16_t>(Frame.AsQVO()->AsBO()->GetID());
    }

    QWidget Host;
    std::unique_ptr<Qvd_ns::TQXMUnitPainter> Painter;
    Qvd_ns::TIOUnit& Frame;
    Qvd_ns::TIOUnit& Module;
    std::unique_ptr<Qvlogic_ns::TQXMEditCtrlInitConsUnit> Init;
    std::unique_ptr<TEditControllerConsoleUnit> Controller;
};

TEST_F(ConsolePainterTest, TheFactoryBindsThePainterToTheConsoleUnitController)
{
    auto* visualizer = dynamic_cast<Qxm_ctrls::TUPVisualizer*>(Controller->GetVisualizer());
    ASSERT_NE(visualizer, nullptr);
    EXPECT_EQ(visualizer->GetPainter(), Painter.get());
    EXPECT_FALSE(Painter->GetMainStorage().GetPaintCmds().empty());
    // The console's colours and modes came with the record.
    EXPECT_NE(Init->InvalidFormatter, Init->OtherControllerFormatter);
    // The body and the free slot stand for list objects, the slot that holds the module for
    // the module; each slot's sensitive area stands for what its slot does.
    std::vector<std::int16_t> linked;
    for (const Qvd_ns::TPaintCmd& cmd : Painter->GetMainStorage().GetPaintCmds())
        if (cmd.LinkedNode >= 0)
            linked.push_back(cmd.ElemID.Item);
    std::sort(linked.begin(), linked.end());
    EXPECT_EQ(linked, (std::vector<std::int16_t>{0, 1, 1, 2, 2}));
}

TEST_F(ConsolePainterTest, AClickOnAFreeSlotSelectsThatPortInTheController)
{
    Click(At(330 + 110, 50 + 100));
    EXPECT_EQ(Controller->GetSelectedCount(), 1u);
    EXPECT_EQ(Selected(), std::make_pair(FrameNumber(), std::uint16_t{2}));
    // And the body selects the console unit.
    Click(At(580, 280));
    EXPECT_EQ(Selected(), std::make_pair(FrameNumber(), std::uint16_t{0}));
}

TEST_F(ConsolePainterTest, TwoCommandsSelectedInThePainterSelectExactlyTwoObjects)
{
    Click(At(580, 280));
    Click(At(330 + 110, 50 + 100), Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_EQ(Controller->GetSelectedCount(), 2u);
    std::vector<std::uint16_t> ports;
    for (const Bo_ns::TListObject& entry : *Controller->GetSelectedList()) {
        auto* ident = dynamic_cast<Qvd_ns::TBUnitItemIdent*>(entry.GetEditObject());
        ASSERT_NE(ident, nullptr);
        EXPECT_EQ(ident->GetUnit(), FrameNumber());
        ports.push_back(ident->GetPort());
    }
    std::sort(ports.begin(), ports.end());
    EXPECT_EQ(ports, (std::vector<std::uint16_t>{0, 2}));
}

TEST_F(ConsolePainterTest, TheSlotOfAModuleWithoutControllerIsMarked)
{
    Qvd_ns::TUPFormatterISs selectors;
    Qvd_ns::TUPFormatterIS selector;
    selector.ItemIdent = Qvd_ns::TUnitItemIdent(0, FrameNumber(), 1);
    selector.TypeMask = Qvd_ns::ipaLink;
    selector.FormatterIndex = static_cast<std::int16_t>(Init->InvalidFormatter);
    selectors.push_back(selector);
    Painter->SetPCmdFmtrSelectors(selectors);
    // The module the controller selected first would show in the selection's colour: the
    // free slot is selected instead.
    Click(At(330 + 110, 50 + 100));
    Redraw();
    const QImage image = Testing::GrabImage(*Painter);
    const QRgb slot = image.pixel(At(160, 150));
    EXPECT_GT(qRed(slot), qGreen(slot) + 40);
    Testing::ExpectMatchesGolden(image, "console_invalid_module");
}

TEST_F(ConsolePainterTest, ThePainterEditModeMountsModulesUntilItIsSwitchedOff)
{
    const std::uint32_t modes = Painter->GetActivePainterModes();
    constexpr std::uint32_t Mounting = 0x200;
    Controller->SetPainterEditMode(true);
    EXPECT_EQ(Painter->GetEditMode(), Mounting);
    EXPECT_NE(Painter->GetActivePainterModes() & Mounting, 0u);
    Controller->SetPainterEditMode(false);
    EXPECT_NE(Painter->GetEditMode(), Mounting);
    EXPECT_EQ(Painter->GetActivePainterModes() & Mounting, modes & Mounting);
}

}  // namespace
