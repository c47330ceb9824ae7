/*
 * Sets up and tears down the unit painter, routes its window messages and hands the current view
 * state to a paint pass. Set-up links the list contexts to their storages, creates the scroll bars
 * and makes the painter its own commands client; tear-down stops the renderer before it releases
 * what frames read. Client changes, the release of the commands and the pass state all take FLock.
 * Registration for application messages follows the creation and destruction messages and is
 * tracked by a flag, so repeated requests do nothing.
 */
#include "UnitPainter.h"

#include "UPCellAction.h"

#include <Components/Controls/BaseControl/BaseControlRenderer.h>
#include <Components/Controls/Graphics/GpMatrix.h>
#include <Components/QXMQVControls/QXMTFTGui/TFTConfigCtrl.h>
#include <Platform/Base/Random.h>
#include <Platform/Ui/SystemMetrics.h>
#include <QXMUtil/App/QXMApp.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>
#include <QXMUtil/Sync/AutoLock.h>
#include <QXMUtil/Sync/LocationText.h>

#include <QEvent>
#include <QScrollBar>

#include <cmath>
#include <cstring>

namespace Qvd_ns {

namespace {

constexpr std::uint32_t UPLogDebug = Qxminfo_ns::LogControlsPaint | Qxminfo_ns::LogLevelDebug;

/// The painter's id when it has no name.
constexpr char16_t UnitPainterControlID[] = u"QXMUNITPAINTER";

/// The application message that switches focus-on-hover: WParam points to a 32-bit value
/// followed by a 16-bit state.
constexpr Platform::UINT QXM_WM_APP_NOTIFICATION = Platform::WM_USER + 10;
constexpr std::uint16_t AppNotifyFocusOn = 4;
constexpr std::uint16_t AppNotifyFocusOff = 3;

/// Layouts are made for 96 DPI, never measured from the screen.
constexpr int PainterPixelsPerInch = 96;

}  // namespace

TQXMUnitPainter::TQXMUnitPainter(QWidget* owner, bool designTime)
    : TQXMBaseControl(owner)
    , FMainListContext(nullptr, this, nullptr, nullptr, {}, {}, 0, 0, 1, 0, 0, {})
    , FToolListContext(nullptr, this, nullptr, nullptr, {}, {}, 0, 0, 1, 0, 0, {})
    , FDesignTime(designTime)
{
    FCurrentListContext = &FMainListContext;
    FEmbedViewContext.Scale = 1.0;
    PublishProperties();
    Qxminfo_ns::LogMessage(UPLogDebug, u"%s (%p) Created", u"TQXMUnitPainter::TQXMUnitPainter",
                           static_cast<const void*>(this));
    // At run time the set-up happens here, inside the constructor, so virtual calls made from it
    // don't reach overrides in derived classes. At design time it waits for AfterConstruction.
    if (!FDesignTime)
        InitPainter();
}

TQXMUnitPainter::~TQXMUnitPainter()
{
    // The blink timer marks commands of the storage: it goes first.
    FBlinkTimer.reset();
    // The render thread reads the lists for a whole frame: it stops before anything goes.
    if (Basecontrol::IQXMBaseControlRender* renderer = GetRenderer())
        renderer->StopPainter();
    if (IsPainterInitialized()) {
        {
            Qxmutil_ns::TBAutoLock lock(&FLock, true, QXM_LOCATION);
            FSelectedCmds.clear();
            // The command pointers may refer to entries of the storages, so they move to the
            // shared empty command before the storages are cleared; otherwise they would dangle.
            FSelectedCmd = FMovingCmd = FDragDestCmd = FHighlightedCmd = &EmptyPaintCmd();
            FMainStorage.ClearPaintCmds();
            FToolStorage.ClearPaintCmds();
        }
        // The bars are children of this widget. Deleting them here also takes them off the
        // parent's child list, so the base destructor doesn't delete them again. At design time
        // both pointers are null and delete does nothing.
        delete FHorzScrollBar;
        delete FVertScrollBar;
        FHorzScrollBar = FVertScrollBar = nullptr;
        FMatrix.reset();
        FZoomRectCmd.reset();
        FCellActions.reset();
        FMainListContext.FreeTransform();
        FToolListContext.FreeTransform();
        FGdiToken = 0;
        SetCommandsClient(nullptr);
    }
    // Stands outside the branch above because registration has its own flag; it does nothing if
    // the painter isn't registered.
    RegisterAppMessages(false);
    Qxminfo_ns::LogMessage(UPLogDebug, u"%s (%p) Destroyed", u"~TQXMUnitPainter::TQXMUnitPainter",
                           static_cast<const void*>(this));
}

void TQXMUnitPainter::AfterConstruction()
{
    TQXMBaseControl::AfterConstruction();
    // Does the design-time set-up; at run time the constructor has already done it and the call
    // returns at once.
    InitPainter();
    if (FDesignTime) {
        SetFitToView(true);
        SetCenterViewOn(false);
        InitDesignmodeBackground();
    }
    // Sends the creation message by hand so that DoHandleMessage registers for application
    // messages. Without a parent this is left to the ParentChange event.
    if (parentWidget() != nullptr)
        (void)Platform::SendMessage(Handle(), Platform::WM_CREATE, 0, 0);
}

void TQXMUnitPainter::InitPainter()
{
    // The matrix doubles as the mark that set-up has run, which makes a second call harmless.
    if (FMatrix)
        return;
    (void)Platform::RandomEngine();
    // Drawing needs no start-up on this platform; the token only marks that it ran.
    FGdiToken = 1;
    FMatrix = std::make_unique<Controls::GpMatrix>();
    FZoomRectCmd = std::make_unique<TPaintCmd>(EmptyPaintCmd());
    FCellActions = std::make_unique<TUPCellActions>();
    // An inch is 254 tenths of a millimetre, so the scale is 96 / 254, about 0.378 pixels per
    // drawing unit at zoom 1.
    const int dpi = PainterPixelsPerInch;
    // Stored as it is: the setter would end the fit a new painter starts with.
    FScreenScale = static_cast<float>(dpi) / 254.0f;
    Qxminfo_ns::LogMessage(
        UPLogDebug, u"TQXMUnitPainter - screen DPI(%i) px/inch, scale-50pc(%f) oeg-scale-50pc(%f)",
        dpi, static_cast<double>(FScreenScale), 25.4 / dpi * 0.5);
    // The embedded view's context works on the main storage and the painter's own lock, while the
    // tool list has a separate storage.
    FEmbedViewContext.Storage = &FMainStorage;
    FEmbedViewContext.IFTypeFilter = FIFTypeFilter;
    FEmbedViewContext.Lock = &FLock;
    FMainListContext.Storage = &FMainStorage;
    FToolListContext.Storage = &FToolStorage;
    FMainListContext.CreateTransform();
    FToolListContext.CreateTransform();
    FCurrentListContext = &FMainListContext;
    FViewSourceKind = upvNothing;
    // At design time the bars stay null, so code that uses them has to test for that, as
    // GetPassState does.
    if (!FDesignTime) {
        FHorzScrollBar = new QScrollBar(Qt::Horizontal, this);
        FVertScrollBar = new QScrollBar(Qt::Vertical, this);
        FHorzScrollBar->hide();
        FVertScrollBar->hide();
        // The bars' positions are pixels of the scaled drawing, the view its negated origin.
        const auto viewOf = [this](int position) {
            // At zoom 1 a bar position of 378 gives -378 / 0.378, which rounds to -1000 drawing
            // units. A scale of zero would divide by zero, so the view goes to 0 instead.
            const float s = FScreenScale * FZoom;
            return s > 0 ? static_cast<std::int32_t>(std::lround(-position / s)) : 0;
        };
        QObject::connect(FHorzScrollBar, &QScrollBar::valueChanged, this,
                         [this, viewOf](int value) {
                             // Each bar changes its own axis and takes the other from FViewPos at
                             // the moment of the signal.
                             SetViewPosition({viewOf(value), FViewPos.Y});
                         });
        QObject::connect(FVertScrollBar, &QScrollBar::valueChanged, this,
                         [this, viewOf](int value) {
                             SetViewPosition({FViewPos.X, viewOf(value)});
                         });
        FVScrollWidth = Platform::Ui::GetSystemMetrics(Platform::Ui::SM_CXVSCROLL);
        FHScrollHeight = Platform::Ui::GetSystemMetrics(Platform::Ui::SM_CYHSCROLL);
    }
    FToolListContext.SelectedCmds.clear();
    FToolListContext.ContextFlags = 0;
    // Comes last because attaching calls the client back immediately, and by then the storages,
    // transforms and bars have to exist.
    SetCommandsClient(this);
}

std::int32_t TQXMUnitPainter::QueryInterface(const Platform::TGUID& iid, void** object)
{
    if (object && iid == IQXMUnitPainterCmdsClient::InterfaceID) {
        *object = static_cast<IQXMUnitPainterCmdsClient*>(this);
        return 0;
    }
    return TQXMBaseControl::QueryInterface(iid, object);
}

Platform::UString TQXMUnitPainter::GetControlID()
{
    const QString name = objectName();
    return name.isEmpty() ? Platform::UString(UnitPainterControlID) : name.toStdU16String();
}

Basecontrol::IQXMBaseControlRender* TQXMUnitPainter::CreateRenderer()
{
    return new Basecontrol::TQXMBaseControlRenderer(this, true);
}

bool TQXMUnitPainter::event(QEvent* e)
{
    if (e->type() == QEvent::EnabledChange)
        FControlEnabled = isEnabled();
    // A painter created without a parent gets its registration here once it is given one; later
    // parent changes find the flag set and don't register again.
    if (e->type() == QEvent::ParentChange && parentWidget() != nullptr)
        (void)Platform::SendMessage(Handle(), Platform::WM_CREATE, 0, 0);
    return TQXMBaseControl::event(e);
}

bool TQXMUnitPainter::DoHandleMessage(Platform::TMessage& message)
{
    // Cases that break do their work and still pass the message to the base class; those that
    // return false end the handling here.
    switch (message.Msg) {
    case Platform::WM_CREATE:
        if (parentWidget() != nullptr && !FRegisteredAppMessages)
            RegisterAppMessages(true);
        break;
    case Platform::WM_DESTROY:
        RegisterAppMessages(false);
        break;
    case Basecontrol::QXM_WM_UPDATE_SCROLLBARS:
        // WParam carries the renderer's address, so the renderer has to be alive when the message
        // is handled.
        UpdateScrollBars(reinterpret_cast<Basecontrol::IQXMBaseControlRender*>(message.WParam));
        return false;
    case QXM_WM_APP_NOTIFICATION:
        HandleAppNotification(message);
        return false;
    case QXM_WM_TFT_CACHING:
        HandleTFTCaching();
        return false;
    default:
        break;
    }
    return TQXMBaseControl::DoHandleMessage(message);
}

void TQXMUnitPainter::RegisterAppMessages(bool on)
{
    if (on == FRegisteredAppMessages)
        return;
    Qxmutil_ns::IQXMApp* app = GetProcessQXMApp();
    // Without an application object the flag keeps its value, so a later call tries again.
    if (!app)
        return;
    (void)app->SetMessageDispatching(QXM_WM_APP_NOTIFICATION, Handle(), on, true);
    FRegisteredAppMessages = on;
}

void TQXMUnitPainter::HandleAppNotification(const Platform::TMessage& message)
{
    const auto* record = reinterpret_cast<const std::uint8_t*>(message.WParam);
    if (!record)
        return;
    std::uint16_t state = 0;
    // The state sits at byte offset 4, after the 32-bit value. Copying the bytes avoids any demand
    // on the record's alignment. States other than the two tested below change nothing.
    std::memcpy(&state, record + sizeof(std::uint32_t), sizeof(state));
    if (state == AppNotifyFocusOn)
        SetActivePainterMode(upeFocusOnHover, true, false);
    else if (state == AppNotifyFocusOff)
        SetActivePainterMode(upeFocusOnHover, false, false);
}

void TQXMUnitPainter::SetCommandsClient(IQXMUnitPainterCmdsClient* client)
{
    Qxmutil_ns::TBAutoLock lock(&FLock, true, QXM_LOCATION);
    // Setting the current client again is ignored, so it gets no detach and attach pair.
    if (client == FCmdsClient)
        return;
    // The old client hears of the detach while it is still set, and the new one of the attach only
    // after the storage knows it. Both callbacks run with FLock held, so they should be short and
    // must not wait for a thread that needs this lock.
    if (FCmdsClient)
        FCmdsClient->OnCmdsClientDetach();
    FCmdsClient = client;
    FMainStorage.SetCmdsClient(client);
    if (FCmdsClient)
        FCmdsClient->OnCmdsClientAttach();
}

TPaintPassState TQXMUnitPainter::GetPassState()
{
    // One lock spans all the reads, so scale, zoom, position and modes belong to the same moment.
    Qxmutil_ns::TBAutoLock lock(&FLock, true, QXM_LOCATION);
    TPaintPassState state;
    state.ScreenScale = FScreenScale;
    state.Zoom = FZoom;
    state.ViewPos = FViewPos;
    state.DrawingRect = FDrawingBounds;
    state.ClientWidth = FClientWidth;
    state.ClientHeight = FClientHeight;
    state.HorzScroll = FHorzScrollBar && FHorzScrollBar->isVisible();
    state.VertScroll = FVertScrollBar && FVertScrollBar->isVisible();
    state.Panning = GetIsPanning();
    state.SelectableTypes = FSelectableTypes;
    state.CacheWMFBitmaps = FCacheWMFBitmaps;
    state.ActiveModes = FActiveModes;
    state.ConCircleWidth = FConCircleWidth;
    // From here on the state holds addresses instead of copies: Selection and Formatters point to
    // the painter's own members, so later changes to these show through a state taken earlier.
    state.SelectedCmd = FSelectedCmd;
    state.DragDestCmd = FDragDestCmd;
    state.MovingCmd = FMovingCmd;
    state.Selection = &FSelectedCmds;
    state.Formatters = &FCmdFormatters;
    return state;
}

}  // namespace Qvd_ns
