/*
 * Tests the base control from the outside: input events and the hooks they reach, repaint
 * requests, size changes from either thread, finished frames, and hooks that throw. Most tests put
 * a recording control into a shown window, with a renderer that only counts requests and draws
 * when its Frame is called, so nothing happens by itself. Size requests from a worker and finished
 * frames travel as queued messages, and a test has to call Platform::ProcessMessages before it
 * looks at the result. The later tests use the real render thread, and some check cursor loading
 * and the guard against calls off the main thread.
 */
#include <Components/Controls/BaseControl/BaseControl.h>
#include <Components/Controls/BaseControl/ResourceLoad.h>
#include <Components/Controls/VirtualTree/VirtualStringTree.h>
#include <Platform/Loop/EventLoop.h>
#include <Platform/Ui/Cursor.h>
#include <PlatformQt/QtControlHandle.h>
#include <PlatformQt/QtCursorHook.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>
#include <Testing/Qt/GoldenImage.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QDragEnterEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

using namespace Basecontrol;
using Platform::Ui::TShiftState;

// A renderer that draws on the calling thread into two images and counts what the control
// asks of it.
class TTestRenderer : public IQXMBaseControlRender
{
public:
    explicit TTestRenderer(IQXMBaseControl* control)
        : FControl(control)
    {}

    // Public so that tests can set them back to 0 and count from there.
    int Requests = 0;
    int Stops = 0;
    int Shows = 0;

    // One frame as a render thread makes it: prepare, draw, swap, finished.
    void Frame()
    {
        int w = 0, h = 0;
        FControl->GetControlSize(w, h);
        // The layer is made anew for each frame, at the size the control reports at that moment.
        FLayers[FDraw].Image = QImage(w, h, QImage::Format_ARGB32_Premultiplied);
        FLayers[FDraw].Image.fill(Qt::white);
        FControl->PrepareRender();
        FControl->Render(this);
        // The swap has to come before RenderFinished: Show takes the layer that is not being
        // drawn, which must by then be the new one.
        FDraw = 1 - FDraw;
        FControl->RenderFinished();
    }

    Platform::UString GetControlID() override { return FControl->GetControlID(); }
    void SetPaintInterval(std::uint32_t) override {}
    std::uint32_t WaitRenderEvent() override { return 0; }
    void RequestPaint() override { ++Requests; }
    void Show(QPainter& destination, const Controls::TRect*) override
    {
        ++Shows;
        // Null until the first frame has been made; Show is then counted but paints nothing.
        const QImage& shown = FLayers[1 - FDraw].Image;
        if (!shown.isNull())
            destination.drawImage(0, 0, shown);
    }
    void DoRender() override {}
    // There is no canvas, so the test control paints on the image of the draw buffer.
    Controls::TCanvas* GetCanvas() override { return nullptr; }
    Qxmpaint_ns::TPaintBufferInfo* GetDrawBuffer() override { return &FLayers[FDraw]; }
    int GetDrawBufferIndex() override { return FDraw; }
    void StopPainter() override { ++Stops; }
    void SetRenderFlag(std::uint32_t, bool) override {}
    void ClearRenderFlags() override {}
    bool TestRenderFlag(std::uint32_t) override { return false; }
    QImage DoInitPaintBuffer(Qxmpaint_ns::TPaintBufferInfo& layer) override
    {
        return QImage(layer.Image.size(), QImage::Format_ARGB32_Premultiplied);
    }
    void PreparePaint() override {}
    bool BeforePaint() override { return true; }
    void AfterPaint() override {}
    void Reserved18() override {}
    void Reserved19() override {}

private:
    // May be null as long as neither Frame nor GetControlID is called, which the test of
    // DestroyRenderer makes use of.
    IQXMBaseControl* FControl;
    Qxmpaint_ns::TPaintBufferInfo FLayers[2];
    int FDraw = 0;
};

// A control whose hooks record their calls.
class TTestControl : public TQXMBaseControl
{
public:
    using TQXMBaseControl::TQXMBaseControl;

    // One entry for all hooks. A holds the button, the key, the wheel delta or the drag state,
    // depending on Hook, and stays 0 for the others.
    struct TCall
    {
        std::string Hook;
        int A = 0, X = 0, Y = 0;
        TShiftState Shift = 0;
    };
    std::vector<TCall> Calls;
    bool ThrowOnMouseDown = false;
    // What the leave hook answers, so that a test can try both cases.
    bool LeaveAnswer = false;
    // The key that the key down hook sets to 0, which marks it as consumed. With the default of 0
    // no real key is touched.
    std::uint16_t ClearKey = 0;

    // The cast holds because CreateRenderer below makes no other type.
    TTestRenderer* Test() { return static_cast<TTestRenderer*>(GetRenderer()); }
    int Count(const std::string& hook) const
    {
        int n = 0;
        for (const TCall& c : Calls)
            n += c.Hook == hook;
        return n;
    }

    IQXMBaseControlRender* CreateRenderer() override { return new TTestRenderer(this); }
    void DoRender(IQXMBaseControlRender* renderer) override
    {
        // The painter is destroyed on return, before Frame swaps the layers.
        QPainter painter(&renderer->GetDrawBuffer()->Image);
        painter.fillRect(10, 10, 30, 20, QColor(200, 30, 30));
        painter.fillRect(50, 20, 20, 20, QColor(30, 30, 200));
    }
    // These overrides do not call the base class, so an event that the base hook would raise stays
    // silent.
    void DoHandleClick() override { Calls.push_back({"Click"}); }
    void DoHandleDblClick() override { Calls.push_back({"DblClick"}); }
    void DoHandleMouseMove(TShiftState shift, int x, int y) override
    {
        Calls.push_back({"MouseMove", 0, x, y, shift});
    }
    void DoHandleMouseDown(TMouseButton button, TShiftState shift, int x, int y) override
    {
        // Throws once: the flag is taken back first, so the next press is recorded as usual. The
        // failing press itself leaves no entry.
        if (ThrowOnMouseDown) {
            ThrowOnMouseDown = false;
            throw std::runtime_error("hook failed");
        }
        Calls.push_back({"MouseDown", button, x, y, shift});
    }
    void DoHandleMouseUp(TMouseButton button, TShiftState shift, int x, int y) override
    {
        Calls.push_back({"MouseUp", button, x, y, shift});
    }
    void DoHandleMouseWheel(QWheelEvent& message) override
    {
        Calls.push_back({"Wheel", message.angleDelta().y()});
    }
    void DoHandleKeyDown(std::uint16_t& key, TShiftState shift) override
    {
        // Recorded before the key may be cleared, so the entry shows the key that arrived.
        Calls.push_back({"KeyDown", key, 0, 0, shift});
        if (key == ClearKey)
            key = 0;
    }
    void DoHandleKeyUp(std::uint16_t& key, TShiftState shift) override
    {
        Calls.push_back({"KeyUp", key, 0, 0, shift});
    }
    bool DoHandleMouseLeave() override
    {
        Calls.push_back({"Leave"});
        return LeaveAnswer;
    }
    void DoHandleDragOver(Platform::Ui::TDragControlObject* /*source*/,
                          int x,
                          int y,
                          TDragState state,
                          bool& accept) override
    {
        Calls.push_back({"DragOver", static_cast<int>(state), x, y});
        // With the default limit of 0 a drag is refused at each position inside the control.
        accept = x < AcceptDragsBelow;
    }
    /// Drags are taken left of this x only, as a view takes an element only where it fits.
    int AcceptDragsBelow = 0;
};

// A shown control in an active window, beside a widget that can take the focus.
struct TControlHost
{
    // The order matters: the window must be shown and active before the control can take the
    // focus, and the calls are cleared last to drop whatever showing and focusing caused.
    TControlHost()
        : Window(std::make_unique<QWidget>())
    {
        Window->resize(200, 120);
        Control = TQXMBaseControl::Create<TTestControl>(Window.get());
        Control->setGeometry(0, 0, 100, 60);
        Control->setFocusPolicy(Qt::StrongFocus);
        // Gives Tab somewhere to go.
        Other = new QWidget(Window.get());
        Other->setFocusPolicy(Qt::StrongFocus);
        Other->setGeometry(150, 80, 10, 10);
        Window->show();
        QApplication::setActiveWindow(Window.get());
        (void)QTest::qWaitForWindowActive(Window.get());
        Control->setFocus();
        Control->Calls.clear();
    }
    // Mouse and wheel events go to the viewport, as the control is a scroll area; keys go to the
    // control itself.
    QWidget* View() const { return Control->viewport(); }

    // Owns the control and the other widget as its children, so the two plain pointers below are
    // not deleted here.
    std::unique_ptr<QWidget> Window;
    TTestControl* Control = nullptr;
    QWidget* Other = nullptr;
};

TEST(BaseControlHooksTest, EachInputReachesItsHookOnce)
{
    TControlHost host;
    int clicks = 0, moves = 0;
    // Both handlers must stay silent, because the overridden hooks do not pass the call on.
    host.Control->OnClick = [&](TQXMBaseControl*) { ++clicks; };
    host.Control->OnMouseMove = [&](TQXMBaseControl*, TShiftState, int, int) { ++moves; };
    QTest::mouseMove(host.View(), QPoint(20, 30));
    QTest::mouseClick(host.View(), Qt::LeftButton, Qt::NoModifier, QPoint(7, 8));
    QTest::mouseClick(host.View(), Qt::RightButton, Qt::NoModifier, QPoint(9, 10));
    // Built by hand with a vertical delta of 120, the value the hook has to report.
    QWheelEvent wheel(QPointF(5, 5), QPointF(host.View()->mapToGlobal(QPoint(5, 5))), QPoint(),
                      QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(host.View(), &wheel);
    QTest::keyClick(host.Control, Qt::Key_A);

    EXPECT_EQ(host.Control->Count("MouseMove"), 1);
    // The right button brings a press and a release but no click, hence one click beside two
    // presses.
    EXPECT_EQ(host.Control->Count("Click"), 1);
    EXPECT_EQ(host.Control->Count("MouseDown"), 2);
    EXPECT_EQ(host.Control->Count("MouseUp"), 2);
    EXPECT_EQ(host.Control->Count("Wheel"), 1);
    EXPECT_EQ(host.Control->Count("KeyDown"), 1);
    EXPECT_EQ(host.Control->Count("KeyUp"), 1);
    // Checks the arguments too: positions are relative to the viewport, and the key arrives as its
    // code 'A'.
    for (const auto& c : host.Control->Calls) {
        if (c.Hook == "MouseMove") {
            EXPECT_EQ(std::make_pair(c.X, c.Y), std::make_pair(20, 30));
        } else if (c.Hook == "MouseDown" && c.A == mbRight) {
            EXPECT_EQ(std::make_pair(c.X, c.Y), std::make_pair(9, 10));
        } else if (c.Hook == "KeyDown") {
            EXPECT_EQ(c.A, 'A');
        } else if (c.Hook == "Wheel") {
            EXPECT_EQ(c.A, 120);
        }
    }
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(moves, 0);
}

TEST(BaseControlHooksTest, DoubleClickReachesItsHook)
{
    TControlHost host;
    QTest::mouseDClick(host.View(), Qt::LeftButton, Qt::NoModifier, QPoint(7, 8));
    EXPECT_EQ(host.Control->Count("DblClick"), 1);
    // The second press comes as a button down that carries the double click.
    ASSERT_FALSE(host.Control->Calls.empty());
    const auto& last = host.Control->Calls.back();
    EXPECT_EQ(last.Hook, "MouseDown");
    EXPECT_TRUE(last.Shift & Platform::Ui::ssDouble);
}

TEST(BaseControlHooksTest, KeyDownAlsoRaisesOnKeyDown)
{
    TControlHost host;
    std::vector<std::uint16_t> keys;
    // Unlike OnClick, this event is raised although the overridden hook does not call the base
    // class, so it comes from outside the hook.
    host.Control->OnKeyDown = [&](TQXMBaseControl*, std::uint16_t& key, TShiftState) {
        keys.push_back(key);
    };
    QTest::keyClick(host.Control, Qt::Key_B);
    EXPECT_EQ(keys, std::vector<std::uint16_t>{'B'});
}

TEST(BaseControlHooksTest, MouseDownLogLineNamesButtonAndKeys)
{
    TCapturedFormatter log{u"-debug:0x20006"};
    TControlHost host;
    // Drops the lines that building and showing the window has logged.
    log.Clear();
    QTest::mousePress(host.View(), Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier,
                      QPoint(5, 6));
    const auto lines = log.TailsFrom("TQXMBaseControl::MouseDown");
    ASSERT_EQ(lines.size(), 1u);
    // Compares only the start of the line; whatever follows the keys is left open.
    EXPECT_EQ(
        lines[0].rfind("TQXMBaseControl::MouseDown At (5, 6) Button: Left Keys: Shift,Ctrl", 0), 0u)
        << lines[0];
    // Releases the button so that no later test starts with it held down.
    QTest::mouseRelease(host.View(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 6));
}

TEST(BaseControlHooksTest, KeyDownOnNotificationHookConsumesTab)
{
    TControlHost host;
    std::vector<std::uint16_t> keys;
    host.Control->OnKeyDown = [&](TQXMBaseControl*, std::uint16_t& key, TShiftState) {
        keys.push_back(key);
    };
    // With this flag the hook sees Tab before it is used to move the focus. The hook sets the key
    // to 0, so the focus stays and OnKeyDown is not raised.
    host.Control->SetKeyDownOnNotification(true);
    host.Control->ClearKey = Platform::Ui::VK_TAB;
    ASSERT_TRUE(host.Control->hasFocus());
    QTest::keyPress(host.Control, Qt::Key_Tab);
    EXPECT_TRUE(host.Control->hasFocus());
    EXPECT_EQ(host.Control->Count("KeyDown"), 1);
    EXPECT_TRUE(keys.empty());

    // Without the flag Tab moves on as usual.
    host.Control->SetKeyDownOnNotification(false);
    // The hook would still clear the key, but without the flag that no longer keeps the focus.
    QTest::keyPress(host.Control, Qt::Key_Tab);
    EXPECT_FALSE(host.Control->hasFocus());
}

TEST(BaseControlHooksTest, LeaveClearsTheFlagWhenTheHookHandlesIt)
{
    TControlHost host;
    // The tracking flag falls whichever answer the hook gives. It is switched on again in each
    // round because a leave ends it.
    for (bool answer : {true, false}) {
        host.Control->LeaveAnswer = answer;
        host.Control->TrackMouseLeave();
        ASSERT_TRUE(host.Control->TrackingMouseLeave());
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(host.Control, &leave);
        EXPECT_FALSE(host.Control->TrackingMouseLeave()) << answer;
    }
    EXPECT_EQ(host.Control->Count("Leave"), 2);
}

// A drag that enters where the control refuses it is still asked at every further move, as
// an element dragged in across a view's far edge fits further in; a drag of other data that
// the control refuses at its entry is asked nothing more.
TEST(BaseControlHooksTest, ARefusedEnterOfTheProgramsDragStillAsksTheMoves)
{
    TControlHost host;
    host.Control->AcceptDragsBelow = 60;
    Platform::Ui::TDragControlObject object(PlatformQt::ToControlHandle(host.Window.get()));
    QMimeData ours;
    ours.setData(QString::fromLatin1(Virtualtrees::TVirtualStringTree::DragObjectMimeType),
                 Virtualtrees::TVirtualStringTree::DragObjectPayload(&object));
    QMimeData foreign;
    foreign.setText(QStringLiteral("text"));
    // QDragEnterEvent derives from QDragMoveEvent, so one reference serves for both. Both events
    // are built and the one of the wanted type is sent.
    const auto send = [&host](QEvent::Type type, const QMimeData* data, int x) {
        QDragEnterEvent enter(QPoint(x, 10), Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
        QDragMoveEvent move(QPoint(x, 10), Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
        QDragMoveEvent& event = type == QEvent::DragEnter ? enter : move;
        QApplication::sendEvent(host.View(), &event);
        return event.isAccepted();
    };
    struct TCase
    {
        const QMimeData* Data;
        bool EnterAccepted;
        int Asked;
    };
    // The hook takes x below 60. The program's own drag is asked at 90, 90 and 50, three times,
    // and is taken at 50. The foreign one is asked once at its entry; its moves are refused
    // without asking, even at 50.
    for (const TCase& c : {TCase{&ours, true, 3}, TCase{&foreign, false, 1}}) {
        host.Control->Calls.clear();
        // For the own drag the enter event is accepted although the hook refuses x 90; Qt sends no
        // moves after a refused enter.
        EXPECT_EQ(send(QEvent::DragEnter, c.Data, 90), c.EnterAccepted);
        // The move that follows an enter gives the answer at the entry point.
        EXPECT_FALSE(send(QEvent::DragMove, c.Data, 90));
        EXPECT_EQ(send(QEvent::DragMove, c.Data, 50), c.EnterAccepted);
        EXPECT_EQ(host.Control->Count("DragOver"), c.Asked);
        // Ends the drag, so the next case starts with a new enter.
        QDragLeaveEvent leave;
        QApplication::sendEvent(host.View(), &leave);
    }
}

// A size that arrives before the control has a window is dropped, not kept for later: pumping the
// messages afterwards changes nothing and no paint is requested.
TEST(BaseControlRepaintTest, SetControlSizeBeforeTheWindowSendsNothing)
{
    std::unique_ptr<TTestControl> control(TQXMBaseControl::Create<TTestControl>());
    control->resize(40, 30);
    int w = 90, h = 70;
    control->SetControlSize(w, h);
    Platform::ProcessMessages();
    EXPECT_EQ(control->size(), QSize(40, 30));
    EXPECT_EQ(control->Test()->Requests, 0);
}

TEST(BaseControlRepaintTest, RequestsOnlyWhileShowing)
{
    std::unique_ptr<TTestControl> control(TQXMBaseControl::Create<TTestControl>());
    control->resize(40, 30);
    control->DoRepaint();
    EXPECT_EQ(control->Test()->Requests, 0);
    control->show();
    EXPECT_GE(control->Test()->Requests, 1);
    // Showing makes requests of its own, of which the test fixes only a minimum, so the count
    // starts again from 0.
    control->Test()->Requests = 0;
    control->DoRepaint();
    EXPECT_EQ(control->Test()->Requests, 1);
    control->hide();
    control->Test()->Requests = 0;
    control->DoRepaint();
    EXPECT_EQ(control->Test()->Requests, 0);
}

TEST(BaseControlRepaintTest, ResizeWithEqualBoundsRequestsNothing)
{
    TControlHost host;
    // The first call makes the control note its present bounds; the second finds them unchanged
    // and must stay quiet.
    host.Control->DoHandleResize();
    host.Control->Test()->Requests = 0;
    host.Control->DoHandleResize();
    EXPECT_EQ(host.Control->Test()->Requests, 0);
    // The width goes from 100 to 80, a real change, which has to bring a request.
    host.Control->setGeometry(0, 0, 80, 60);
    EXPECT_GE(host.Control->Test()->Requests, 1);
}

TEST(BaseControlRepaintTest, SetControlSizeFromAWorkerResizesOnTheMainThread)
{
    TControlHost host;
    // A widget may be resized only on the main thread, so the call from the worker leaves a
    // message behind.
    std::thread worker([&] {
        int w = 90, h = 50;
        host.Control->SetControlSize(w, h);
    });
    worker.join();
    // The worker has ended, yet the size is the old one until the main thread handles its
    // messages.
    EXPECT_EQ(host.Control->size(), QSize(100, 60));
    Platform::ProcessMessages();
    EXPECT_EQ(host.Control->size(), QSize(90, 50));

    int w = 70, h = 40;
    // On the main thread the size is applied before the call returns.
    host.Control->SetControlSize(w, h);
    EXPECT_EQ(host.Control->size(), QSize(70, 40));
}

TEST(BaseControlRepaintTest, ASizeFromAWorkerLeavesAControlItsLayoutPlaces)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* control = TQXMBaseControl::Create<TTestControl>(&window);
    layout->addWidget(control);
    window.resize(200, 120);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The renderer saw the control before the layout grew it.
    std::thread worker([&] {
        int w = 90, h = 50;
        control->SetControlSize(w, h);
    });
    worker.join();
    // The layout grows the control after the worker has asked for 90 × 50, so that request is out
    // of date by the time it is handled.
    window.resize(300, 200);
    // Lets the layout act first, then delivers the worker's size, then runs whatever that has
    // caused. The layout's 300 × 200 must win.
    QApplication::processEvents();
    Platform::ProcessMessages();
    QApplication::processEvents();
    EXPECT_EQ(control->size(), QSize(300, 200));
}

TEST(BaseControlFrameTest, FinishedFrameIsShown)
{
    TControlHost host;
    host.Control->resize(80, 50);
    host.Control->Test()->Frame();
    // Taken after the frame and before the pumping below, so the rise in the count comes from the
    // messages alone.
    const int shows = host.Control->Test()->Shows;
    // The frame reaches the screen through the control's own message.
    Platform::ProcessMessages();
    QCoreApplication::sendPostedEvents();
    QApplication::processEvents();
    EXPECT_GT(host.Control->Test()->Shows, shows);
    // Waits until the frame is in before the image is compared.
    host.Control->WaitForFrame();
    Testing::ExpectMatchesGolden(*host.Control, "basecontrol-frame");
}

TEST(BaseControlFrameTest, ControlIdIsTheNameElseTheDefault)
{
    std::unique_ptr<TTestControl> control(TQXMBaseControl::Create<TTestControl>());
    // Without an object name the control falls back to a fixed identifier.
    EXPECT_EQ(control->GetControlID(), u"QXMBASECTRL");
    control->setObjectName("UnitPainter");
    EXPECT_EQ(control->GetControlID(), u"UnitPainter");
    void* found = nullptr;
    // 0 is the success code here.
    EXPECT_EQ(control->QueryInterface(IID_IQXMBaseControl, &found), 0);
    // A class with several bases can hold the interface at an address other than its own, so the
    // comparison is made with the converted pointer.
    EXPECT_EQ(found, static_cast<IQXMBaseControl*>(control.get()));
}

TEST(BaseControlFrameTest, DestroyRendererStopsBeforeItDeletes)
{
    // Copies the number of stops in its destructor, when it can still be read. A 1 shows that the
    // painter was stopped, once, before the deletion.
    struct TWatch : TTestRenderer
    {
        using TTestRenderer::TTestRenderer;
        ~TWatch() override { *StopsAtDeletion = Stops; }
        int* StopsAtDeletion = nullptr;
    };
    int stops = -1;
    // Handed over to DestroyRenderer, which deletes it.
    auto* watched = new TWatch(nullptr);
    watched->StopsAtDeletion = &stops;
    IQXMBaseControlRender* renderer = watched;
    TTestControl control;
    EXPECT_TRUE(control.DestroyRenderer(renderer));
    EXPECT_EQ(stops, 1);
    // The pointer is passed by reference and set to null, so that no one goes on using the deleted
    // renderer.
    EXPECT_EQ(renderer, nullptr);
    // A null renderer counts as destroyed already.
    EXPECT_TRUE(control.DestroyRenderer(renderer));
}

TEST(BaseControlFaultTest, ThrowingHookIsReportedOnceAndTheControlGoesOn)
{
    TCapturedFormatter log{u"-debug:0x20006"};
    std::vector<std::exception_ptr> reported;
    // The handler is process-wide and refers to a local vector; it is removed at the end of the
    // test, after the host has gone.
    Platform::SetDispatchExceptionHandler([&](std::exception_ptr e) { reported.push_back(e); });
    {
        TControlHost host;
        host.Control->ThrowOnMouseDown = true;
        // The press throws inside the hook. The exception must reach the handler and not escape
        // through Qt's event delivery.
        QTest::mouseClick(host.View(), Qt::LeftButton, Qt::NoModifier, QPoint(3, 4));
        ASSERT_EQ(reported.size(), 1u);
        EXPECT_FALSE(log.LinesWith(u"DoHandleMouseDown(Button, Shift, X, Y)").empty());
        QTest::mouseClick(host.View(), Qt::LeftButton, Qt::NoModifier, QPoint(3, 4));
        // Only the second press is recorded, and it adds no report, so the control works on after
        // the fault.
        EXPECT_EQ(host.Control->Count("MouseDown"), 1);
        EXPECT_EQ(reported.size(), 1u);
    }
    Platform::SetDispatchExceptionHandler(nullptr);
}

}  // namespace

namespace {

// The test program carries three of the four cursors: the closed hand is missing.
TEST(BaseControlResourceTest, MissingCursorIsReportedAndTheOthersLoad)
{
    using namespace Platform::Ui;
    TCapturedFormatter log{u"-debug:0x102"};
    // Empties the four slots, since images loaded earlier in the same process would hide a failed
    // load.
    for (TCursor slot : {crPanOpenHand, crPanClosedHand, crBuildAccepted, crBuildRejected})
        SetCursorImage(slot, {});
    // One missing cursor makes the whole result false, but the loading goes on to the others.
    EXPECT_FALSE(Basecontrol::QXMResourceLoad());
    const auto lines = log.TailsFrom("QXMResourceLoad");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("QXMResourceLoad - load pan-Work cursor from resource failed!", 0), 0u)
        << lines[0];
    EXPECT_FALSE(GetCursorImage(crPanOpenHand).Png.empty());
    EXPECT_TRUE(GetCursorImage(crPanClosedHand).Png.empty());
    EXPECT_FALSE(GetCursorImage(crBuildAccepted).Png.empty());
    EXPECT_FALSE(GetCursorImage(crBuildRejected).Png.empty());
    const QCursor open = PlatformQt::CursorOf(crPanOpenHand);
    EXPECT_EQ(open.shape(), Qt::BitmapCursor);
    EXPECT_EQ(open.pixmap().size(), QSize(32, 32));
    // A slot without an image falls back to the arrow.
    EXPECT_EQ(PlatformQt::CursorOf(crPanClosedHand).shape(), Qt::ArrowCursor);
}

}  // namespace

namespace {

TEST(BaseControlMessageTest, SizeChangeResizesAndLogs)
{
    TCapturedFormatter log{u"-debug:0x20406"};
    TControlHost host;
    // Showing the window has already made requests, so the count starts again here.
    host.Control->Test()->Requests = 0;
    // SendMessage returns after the control has handled the message, so the size can be checked
    // without pumping.
    Platform::SendMessage(host.Control->Handle(), QXM_WM_SIZE_CHANGE, 120, 40);
    EXPECT_EQ(host.Control->size(), QSize(120, 40));
    EXPECT_GE(host.Control->Test()->Requests, 1);
    EXPECT_EQ(log.TailsFrom("TQXMBaseControl::WndProc Msg QXM_WM_SIZE"),
              std::vector<std::string>{
                  "TQXMBaseControl::WndProc Msg QXM_WM_SIZE_CHANGE Width(120) Height (40)"});
}

TEST(BaseControlMessageTest, PopupMenuMessageShowsTheMenu)
{
    TCapturedFormatter log{u"-debug:0x20006"};
    TControlHost host;
    QMenu menu;
    menu.addAction("Item");
    host.Control->PopupMenu = &menu;
    Platform::SendMessage(host.Control->Handle(), QXM_WM_POPUP_MENU, 5, 6);
    // The menu is up when the call returns, so showing it does not block until a choice is made.
    EXPECT_TRUE(menu.isVisible());
    EXPECT_EQ(log.TailsFrom("TQXMBaseControl::ShowPopupMenu"),
              std::vector<std::string>{"TQXMBaseControl::ShowPopupMenu At (5, 6)"});
    menu.hide();
}

TEST(BaseControlMessageTest, FrameMessageToAControlThatIsGoneIsDropped)
{
    auto* control = TQXMBaseControl::Create<TTestControl>();
    control->resize(30, 20);
    control->show();
    control->Test()->Frame();
    // The finished frame has left a message for the control, which is deleted before that message
    // is delivered. Getting through ProcessMessages without a crash is the whole check.
    delete control;
    Platform::ProcessMessages();
    SUCCEED();
}

// A control drawn by the real render thread, which notes what each frame saw.
class TThreadDrawnControl : public TQXMBaseControl
{
public:
    using TQXMBaseControl::TQXMBaseControl;

    struct TFrame
    {
        QSize Size;
        Platform::UString Id;
    };
    // Returns a copy made under the lock, so a test can go through it while the render thread
    // appends.
    std::vector<TFrame> Frames()
    {
        const std::lock_guard guard(FFramesLock);
        return FFrames;
    }

    void DoRender(IQXMBaseControlRender* renderer) override
    {
        // The identifier is asked of the renderer, not of the control, whose own GetControlID is
        // bound to the main thread.
        const QSize size = renderer->GetDrawBuffer()->Image.size();
        const std::lock_guard guard(FFramesLock);
        FFrames.push_back({size, renderer->GetControlID()});
    }

private:
    std::mutex FFramesLock;
    std::vector<TFrame> FFrames;
};

TEST(BaseControlThreadTest, ResizesAndRenamesWhileTheRendererDraws)
{
    QWidget window;
    window.resize(300, 300);
    auto* control = TQXMBaseControl::Create<TThreadDrawnControl>(&window);
    control->setGeometry(0, 0, 60, 30);
    window.show();
    // Each size ties its height to its width, so a frame of the width of one size and the
    // height of another shows.
    for (int i = 0; i < 60; ++i) {
        // Round 15 sets 75 × 60 and the last, 59, sets 119 × 148. There is no wait between rounds,
        // so the thread may draw any number of them.
        control->setGeometry(0, 0, 60 + i, 30 + 2 * i);
        control->setObjectName(QString("Painter%1").arg(i));
        control->DoRepaint();
        Platform::ProcessMessages();
    }
    control->WaitForFrame();
    const auto frames = control->Frames();
    ASSERT_FALSE(frames.empty());
    // The height is worked out from the width: 75 must come with 30 + 2 × 15 = 60. Any other pair
    // is a size read halfway through a change.
    for (const auto& frame : frames)
        EXPECT_EQ(frame.Size.height(), 30 + 2 * (frame.Size.width() - 60)) << frame.Size.width();
    // Frames in between may be skipped, but the last one has to carry the final size and name.
    EXPECT_EQ(frames.back().Size, QSize(119, 148));
    EXPECT_EQ(frames.back().Id, u"Painter59");
}

#ifndef NDEBUG
TEST(BaseControlThreadDeathTest, AWidgetCallOffTheMainThreadStopsADebugBuild)
{
    // This style starts the test program afresh for each death check and does not merely fork it,
    // which suits a process that may already have threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    std::unique_ptr<TTestControl> control(TQXMBaseControl::Create<TTestControl>());
    // The call runs on a second thread of the child process, which must end with this message on
    // its error output.
    EXPECT_DEATH(std::thread([&] { (void)control->GetControlID(); }).join(),
                 "TQXMBaseControl::GetControlID ran off the main thread");
    EXPECT_DEATH(std::thread([&] { control->DoRepaint(); }).join(),
                 "TQXMBaseControl::DoRepaint ran off the main thread");
}
#endif

}  // namespace
