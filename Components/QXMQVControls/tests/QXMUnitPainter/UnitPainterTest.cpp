/*
 * Checks TQXMUnitPainter through its public interface, from its defaults and published properties
 * to designer start-up, window messages, render passes, commands clients and destruction. Create
 * builds a painter that is ready for use, while one test calls AfterConstruction itself to see the
 * state before it. To observe the shutdown, TTestPainter plugs in a renderer that writes to a log
 * owned by the test, so the log can still be read once the painter is gone. Notifications are sent
 * straight to the painter's window, with the address of a record as WPARAM.
 */
#include <Components/Controls/BaseControl/BaseControlRenderer.h>
#include <Components/QXMQVControls/QXMUnitPainter/UPainterModes.h>
#include <Components/QXMQVControls/QXMUnitPainter/UnitPainter.h>
#include <Platform/Loop/MessageWindow.h>
#include <QXMUtil/App/QXMApp.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>
#include <Testing/Qt/GoldenImage.h>

#include <gtest/gtest.h>

#include <QWidget>

#include <cstdint>
#include <cstring>
#include <memory>

namespace {

using Qvd_ns::TQXMUnitPainter;

// 1024 + 10 = 1034. The tests use the number both to send the notification to the painter and to
// ask the application whether it dispatches it.
constexpr Platform::UINT AppNotification = Platform::WM_USER + 10;

/// What the painter still held when its renderer was first told to stop.
struct TStopLog
{
    int Stops = 0;
    // Also 0 when no stop came at all, so it means something only together with Stops.
    std::size_t CmdsAtFirstStop = 0;
};

class TStopRecordingRenderer : public Basecontrol::TQXMBaseControlRenderer
{
public:
    // The log may be null, in which case nothing is recorded; otherwise it must outlive the
    // renderer.
    TStopRecordingRenderer(TQXMUnitPainter* painter, TStopLog* log)
        : TQXMBaseControlRenderer(painter, false)
        , FPainter(painter)
        , FLog(log)
    {}

    void StopPainter() override
    {
        // The size is read before the base class stops anything. Stops is raised before the
        // comparison, so the first call sees 1; later calls still count but leave the recorded
        // size alone.
        if (FLog && ++FLog->Stops == 1)
            FLog->CmdsAtFirstStop = FPainter->GetMainStorage().GetPaintCmds().size();
        TQXMBaseControlRenderer::StopPainter();
    }

private:
    TQXMUnitPainter* FPainter;
    TStopLog* FLog;
};

class TTestPainter : public TQXMUnitPainter
{
public:
    explicit TTestPainter(TStopLog* log = nullptr, bool designTime = false)
        : TQXMUnitPainter(nullptr, designTime)
        , FLog(log)
    {}

    // A virtual call from a base class constructor would not reach this override, and FLog would
    // not be set yet. The renderer therefore has to be created after the constructors have
    // finished.
    Basecontrol::IQXMBaseControlRender* CreateRenderer() override
    {
        return new TStopRecordingRenderer(this, FLog);
    }

private:
    TStopLog* FLog;
};

// Six bytes with the 16-bit state in bytes 4 and 5 and zeros before it. The painter receives its
// address, so a record must live until SendMessage returns.
struct TNotificationRecord
{
    std::uint8_t Bytes[6] = {};

    explicit TNotificationRecord(std::uint16_t state)
    {
        std::memcpy(Bytes + 4, &state, sizeof(state));
    }
};

TEST(TQXMUnitPainterTest, MessageNumbersKeepTheirValues)
{
    EXPECT_EQ(Basecontrol::QXM_WM_UPDATE_SCROLLBARS, 0x5803u);
    EXPECT_EQ(Platform::WM_CREATE, 0x0001u);
    EXPECT_EQ(Platform::WM_DESTROY, 0x0002u);
    EXPECT_EQ(AppNotification, 1034u);
}

TEST(TQXMUnitPainterTest, ControlIDIsTheNameOrTheDefault)
{
    std::unique_ptr<TQXMUnitPainter> painter(
        Basecontrol::TQXMBaseControl::Create<TQXMUnitPainter>());
    EXPECT_EQ(painter->GetControlID(), u"QXMUNITPAINTER");
    // Naming the painter after it was created must still change the id, so the default may not be
    // fixed at construction.
    painter->setObjectName("UPConsole");
    EXPECT_EQ(painter->GetControlID(), u"UPConsole");
}

TEST(TQXMUnitPainterTest, TextsOfModesAndMoveModes)
{
    // 0x30 combines 0x10 and 0x20, and the text lists a name for each; 0 has a text of its own
    // instead of an empty one.
    EXPECT_EQ(Qvd_ns::UPPainterModesText(0x30), u"upeAutoFit, upeAutoCenter");
    EXPECT_EQ(Qvd_ns::UPPainterModesText(0), u"upeOff");
    // An unknown edit mode keeps its value in the text, padded to eight hex digits, whereas move
    // mode 7 gives a fixed word.
    EXPECT_EQ(Qvd_ns::UPEditModeName(0x2000), u"UP_EDITMODE_UNKNOWN(0x00002000)");
    EXPECT_EQ(Qvd_ns::UPCmdMoveModeName(7), u"INVALID");
}

TEST(TQXMUnitPainterTest, ANewPainterHasTheDefaults)
{
    std::unique_ptr<TQXMUnitPainter> painter(
        Basecontrol::TQXMBaseControl::Create<TQXMUnitPainter>());
    EXPECT_TRUE(painter->IsPainterInitialized());
    EXPECT_EQ(painter->GetEnabledPainterModes(), 0x30u);
    EXPECT_EQ(painter->GetActivePainterModes(), 0x30u);
    EXPECT_FLOAT_EQ(painter->GetZoom(), 1.0f);
    EXPECT_FLOAT_EQ(painter->GetScreenScale(), 96.0f / 254.0f);
    EXPECT_EQ(painter->GetSelectableTypes(), 127u);
    EXPECT_TRUE(painter->GetCacheWMFBitmaps());
    EXPECT_TRUE(painter->GetScrollbarsEnabled());
    EXPECT_EQ(painter->GetConCircleWidth(), 200u);
    EXPECT_EQ(painter->GetConSensOffset(), 0u);
    EXPECT_EQ(painter->GetViewSourceKind(), Qvd_ns::upvNothing);
    // The selected command is handed out as a copy: nothing selected is the empty command.
    EXPECT_TRUE(TQXMUnitPainter::IsSameCommand(painter->GetSelectedCmd(), Qvd_ns::EmptyPaintCmd()));
    EXPECT_EQ(painter->GetSelectedCmd().Type, Qvd_ns::EmptyPaintCmd().Type);
    EXPECT_TRUE(painter->GetSelectedCmds().empty());
    // Compares addresses, unlike the checks of the selected command: with no drag going on, the
    // getter refers to the shared empty command itself.
    EXPECT_EQ(&painter->GetDestDraggedCmd(), &Qvd_ns::EmptyPaintCmd());
    // Until another client is set, the painter is its own commands client, and the storage must
    // agree.
    EXPECT_EQ(painter->GetCommandsClient(), painter.get());
    EXPECT_EQ(painter->GetMainStorage().GetCmdsClient(), painter.get());
    EXPECT_EQ(painter->GetCurrentListContext(), &painter->GetMainListContext());
    EXPECT_EQ(painter->GetDragImages(), nullptr);
}

TEST(TQXMUnitPainterTest, PublishedPropertiesReadAndStore)
{
    std::unique_ptr<TQXMUnitPainter> painter(
        Basecontrol::TQXMBaseControl::Create<TQXMUnitPainter>());
    Platform::Ui::IPublishedProps& props = painter->GetPublishedProps();
    // Property names are found regardless of case.
    EXPECT_EQ(props.Find(u"fittoview"), Platform::Ui::TPropKind::Enumeration);
    EXPECT_EQ(props.GetEnumName(u"FitToView"), u"True");
    EXPECT_EQ(props.GetOrd(u"SelectableTypes"), 127);
    EXPECT_TRUE(props.SetEnumName(u"CenterViewOn", u"false"));
    EXPECT_FALSE(painter->GetCenterViewOn());
    // Turning centring off takes 0x20 out of the active modes, 0x30 to 0x10. The enabled modes
    // keep it, which is why ZoomEnabled below gives 0x30 | 0x04 = 0x34 and not 0x14.
    EXPECT_EQ(painter->GetActivePainterModes(), 0x10u);
    EXPECT_TRUE(props.SetOrd(u"ZoomEnabled", 1));
    EXPECT_EQ(painter->GetEnabledPainterModes(), 0x34u);
    EXPECT_TRUE(props.SetOrd(u"EditMode", 0x2));
    EXPECT_EQ(painter->GetEditMode(), 0x2u);
    // A store that is refused returns false, and an unknown name is reported as Missing.
    EXPECT_FALSE(props.SetOrd(u"DragDestCmdChanged", 1));
    EXPECT_EQ(props.Find(u"NoSuchProperty"), Platform::Ui::TPropKind::Missing);
}

TEST(TQXMUnitPainterTest, ADesignerOwnerStartsThePainterOnlyAfterConstruction)
{
    // make_unique leaves the call of AfterConstruction to the test, so the painter can be seen
    // before it is initialized.
    auto painter = std::make_unique<TTestPainter>(nullptr, true);
    EXPECT_FALSE(painter->IsPainterInitialized());
    // Set ahead of the start to show that AfterConstruction overrides it: afterwards centring is
    // off and fitting is on.
    painter->SetCenterViewOn(true);
    painter->AfterConstruction();
    EXPECT_TRUE(painter->IsPainterInitialized());
    EXPECT_TRUE(painter->GetFitToView());
    EXPECT_FALSE(painter->GetCenterViewOn());
    // The placeholder card and its two lines, before the form builder names the control.
    EXPECT_EQ(painter->GetMainStorage().GetPaintCmds().size(), 3u);
    EXPECT_EQ(painter->GetDrawingBounds(), (Controls::TRect{0, 0, 150, 100}));
}

TEST(TQXMUnitPainterTest, OutsideTheDesignerConstructionDrawsNothing)
{
    std::unique_ptr<TQXMUnitPainter> painter(
        Basecontrol::TQXMBaseControl::Create<TQXMUnitPainter>());
    EXPECT_TRUE(painter->GetMainStorage().GetPaintCmds().empty());
}

TEST(TQXMUnitPainterTest, TheDesignerPlaceholderAsDrawn)
{
    QWidget host;
    host.resize(200, 140);
    // Declared after host and so destroyed before it. That takes the painter off host's list of
    // children; host would otherwise delete an object the unique_ptr owns too.
    std::unique_ptr<TQXMUnitPainter> painter(
        Basecontrol::TQXMBaseControl::Create<TQXMUnitPainter>(nullptr, true));
    painter->setParent(&host);
    painter->SetBackgroundColor(0xFFFFFF);
    painter->SetName(u"UnitPainter1");
    painter->setGeometry(0, 0, 200, 140);
    host.show();
    painter->DoRepaint();
    painter->WaitForFrame();
    Testing::ExpectMatchesGolden(painter->grab().toImage(), "painter_design_placeholder");
}

TEST(TQXMUnitPainterTest, DestructionStopsTheRendererBeforeTheListsGo)
{
    TStopLog log;
    // A plain pointer, because the test picks the moment of deletion and reads the log afterwards.
    auto* painter = Basecontrol::TQXMBaseControl::Create<TTestPainter>(&log);
    Qvd_ns::TPaintCmd cmd;
    cmd.SetType(2);
    (void)painter->GetMainStorage().AddPaintCmd(0, cmd, true);
    delete painter;
    EXPECT_GE(log.Stops, 1);
    // The one command added above must still be there at the first stop. A count of 0 would mean
    // that the list was emptied while the renderer had not yet been stopped.
    EXPECT_EQ(log.CmdsAtFirstStop, 1u);
}

TEST(TQXMUnitPainterTest, FocusOnHoverFollowsTheApplicationNotification)
{
    std::unique_ptr<TQXMUnitPainter> painter(
        Basecontrol::TQXMBaseControl::Create<TQXMUnitPainter>());
    const Platform::HWND window = painter->Handle();
    TNotificationRecord on(4);
    TNotificationRecord off(3);
    TNotificationRecord other(7);
    // SendMessage returns after the message was handled, so records on the stack can be passed by
    // address. State 4 sets the mode and 3 clears it; 7 is sent while the mode is on, so that
    // clearing it by mistake would show.
    EXPECT_EQ(Platform::SendMessage(window, AppNotification,
                                    reinterpret_cast<Platform::WPARAM>(on.Bytes), 0),
              0);
    EXPECT_NE(painter->GetActivePainterModes() & Qvd_ns::upeFocusOnHover, 0u);
    (void)Platform::SendMessage(window, AppNotification,
                                reinterpret_cast<Platform::WPARAM>(other.Bytes), 0);
    EXPECT_NE(painter->GetActivePainterModes() & Qvd_ns::upeFocusOnHover, 0u);
    (void)Platform::SendMessage(window, AppNotification,
                                reinterpret_cast<Platform::WPARAM>(off.Bytes), 0);
    EXPECT_EQ(painter->GetActivePainterModes() & Qvd_ns::upeFocusOnHover, 0u);
    // A WPARAM of 0 carries no record, and the modes must stay as they were.
    const std::uint32_t before = painter->GetActivePainterModes();
    (void)Platform::SendMessage(window, AppNotification, 0, 0);
    EXPECT_EQ(painter->GetActivePainterModes(), before);
}

TEST(TQXMUnitPainterTest, CreateRegistersOnceAndDestroyUnregisters)
{
    // Declared before the painter so that the application object outlives it.
    Qxmutil_ns::TQXMAppBase app;
    QWidget parent;
    std::unique_ptr<TQXMUnitPainter> painter(
        Basecontrol::TQXMBaseControl::Create<TQXMUnitPainter>(&parent));
    // With a parent, the painter is registered before WM_CREATE is sent. The message must not add
    // a second registration: a single WM_DESTROY has to be enough to remove the dispatching.
    EXPECT_TRUE(painter->IsRegisteredForAppMessages());
    EXPECT_TRUE(app.HasMessageDispatching(AppNotification));
    (void)Platform::SendMessage(painter->Handle(), Platform::WM_CREATE, 0, 0);
    EXPECT_TRUE(painter->IsRegisteredForAppMessages());
    (void)Platform::SendMessage(painter->Handle(), Platform::WM_DESTROY, 0, 0);
    EXPECT_FALSE(painter->IsRegisteredForAppMessages());
    EXPECT_FALSE(app.HasMessageDispatching(AppNotification));
    // Destroys a painter that is already unregistered, while the parent and the application still
    // exist.
    painter.reset();
}

TEST(TQXMUnitPainterTest, APainterWithoutParentDoesNotRegister)
{
    Qxmutil_ns::TQXMAppBase app;
    std::unique_ptr<TQXMUnitPainter> painter(
        Basecontrol::TQXMBaseControl::Create<TQXMUnitPainter>());
    (void)Platform::SendMessage(painter->Handle(), Platform::WM_CREATE, 0, 0);
    // The application exists and WM_CREATE was sent, so the missing parent is what keeps the
    // painter out.
    EXPECT_FALSE(painter->IsRegisteredForAppMessages());
    EXPECT_FALSE(app.HasMessageDispatching(AppNotification));
}

TEST(TQXMUnitPainterTest, TwoPassesWithNothingChangedMarkNoChange)
{
    std::unique_ptr<TQXMUnitPainter> painter(
        Basecontrol::TQXMBaseControl::Create<TQXMUnitPainter>());
    Qvd_ns::TPaintCmdListContext& context = painter->GetMainListContext();
    // The first pass gives the second something to compare with; its own change flags are not
    // checked.
    context.BeginPass(painter->GetPassState(), nullptr);
    context.BeginPass(painter->GetPassState(), nullptr);
    const std::uint32_t changes = Qvd_ns::pcxZoomChanged | Qvd_ns::pcxViewPosChanged
                                  | Qvd_ns::pcxClientSizeChanged | Qvd_ns::pcxDrawingRectChanged;
    EXPECT_EQ(context.ContextFlags & changes, 0u);
    struct TCase
    {
        float Zoom;
        bool HighQuality;
    };
    // The two zooms enclose the limit: 0.4 still gets high quality and 0.39 no longer does.
    for (const TCase c : {TCase{0.4f, true}, TCase{0.39f, false}}) {
        SCOPED_TRACE(c.Zoom);
        painter->SetZoom(c.Zoom);
        context.BeginPass(painter->GetPassState(), nullptr);
        EXPECT_EQ(context.HighQuality, c.HighQuality);
    }
}

TEST(TQXMUnitPainterTest, SetCommandsClientTellsTheOldAndTheNewClient)
{
    // Counts the attach and detach calls; the data node methods do nothing, and -1 is returned in
    // place of a node index.
    struct TClient : Qvd_ns::IQXMUnitPainterCmdsClient
    {
        void OnCmdsClientAttach() override { ++Attached; }
        void OnCmdsClientDetach() override { ++Detached; }
        void BeginDataNodes() override {}
        void ClearDataNodes() override {}
        void EndDataNodes() override {}
        std::int32_t CreateLinkedDataNode(Qvd_ns::TPaintCmd&) override { return -1; }
        void FreeLinkedDataNode(Qvd_ns::TPaintCmd&, std::int32_t) override {}
        int Attached = 0;
        int Detached = 0;
    };
    TClient first;
    TClient second;
    std::unique_ptr<TQXMUnitPainter> painter(
        Basecontrol::TQXMBaseControl::Create<TQXMUnitPainter>());
    painter->SetCommandsClient(&first);
    // Setting the same client again must have no effect, or Attached would be 2.
    painter->SetCommandsClient(&first);
    EXPECT_EQ(first.Attached, 1);
    painter->SetCommandsClient(&second);
    EXPECT_EQ(first.Detached, 1);
    EXPECT_EQ(second.Attached, 1);
    EXPECT_EQ(painter->GetMainStorage().GetCmdsClient(), &second);
    // Null still has to tell the current client that it is detached. Both clients are declared
    // before the painter and so outlive it.
    painter->SetCommandsClient(nullptr);
    EXPECT_EQ(second.Detached, 1);
}

}  // namespace
