// The frame's life, its switching by the main window, its messages and the operations of a
// configurable control. Styling and view state are in BaseFrameStyle.cpp, the sub-panels and
// the mask list in BaseFrameSubPanels.cpp.

#include "BaseFrame.h"

#include <Components/QXMObjectEditor/Core/Controller/ControllerBits.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Components/QXMObjectEditor/Core/Controller/ECMessages.h>
#include <Components/QXMObjectEditor/Core/Controller/EditController.h>
#include <Platform/Loop/EventLoop.h>
#include <Platform/Threads/ThreadRegistry.h>
#include <PlatformQt/QtText.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/HWInfo/HWConfigControlActionIntf.h>
#include <QXMQVData/Manager/QV5AppIntf.h>
#include <QXMQVData/Manager/QV5AppMessages.h>
#include <QXMUtil/Log/FunctionTrace.h>
#include <Quorvel/Frames/SubFrameManager.h>

#include <QLabel>

#include <cassert>
#include <cmath>
#include <exception>

namespace Quorvel_ns {

using Qxm_ctrls::TQXMControllerMode;
using Qxm_ctrls::TQXMEditControllerBase;

namespace {

constexpr std::uint32_t NotifyDelayMs = 100;
/// The pixels per inch the frames are laid out for.
constexpr int DesignPixelsPerInch = 96;

/// A controller that no master feeds with context or mode: the frame switches it itself.
bool IsIndependent(TQXMEditControllerBase& controller)
{
    return controller.GetOptions()->Contains(Qxm_ctrls::ecoAppNotify);
}

/// The controllers of the container, listed under the name.
template <class F>
void ForEachController(TQXMECContainerQV5BF& container, Platform::UStringView listName, F&& fn)
{
    // The list is filled completely before the first call, so the loop below runs over this list
    // and not over the container itself.
    Bo_ns::TObjectsList controllers(listName, &container);
    (void)container.FillControllerList(controllers);
    for (const Bo_ns::TListObject& element : controllers) {
        // Elements whose edit object is missing or is no edit controller fail the cast and are
        // passed over.
        if (auto* controller = dynamic_cast<TQXMEditControllerBase*>(element.GetEditObject()))
            fn(*controller);
    }
}

/// The main window as a widget; null without one.
QWidget* MainFormWidget()
{
    Qvd_ns::IQxmQV5App* app = Qvd_ns::GetQV5App();
    // The cast also yields null when there is no main form, or when the form is not a widget, so
    // callers need only one check.
    return app ? dynamic_cast<QWidget*>(app->GetMainForm()) : nullptr;
}

}  // namespace

TBaseFrame::TBaseFrame(QWidget* owner, const Qvd_ns::TQVFrameClass& frameClass)
    : Popupbase::TPopupBaseFrame(owner)
    , FFrameClass(frameClass)
    , FData(std::make_unique<TBaseFrameData>())
    , FContainer(this)
    , FProps(*this)
{
    assert(Platform::IsMainThread() && "frames live on the main thread only");
    const int pixelsPerInch = logicalDpiY();
    // A reported density of zero or less leaves the size alone. At 120 pixels per inch the factor
    // is 120 / 96 = 1.25, so a frame 400 wide becomes 500. The vertical density scales both
    // directions.
    if (pixelsPerInch > 0 && pixelsPerInch != DesignPixelsPerInch) {
        const double factor = static_cast<double>(pixelsPerInch) / DesignPixelsPerInch;
        resize(static_cast<int>(std::lround(width() * factor)),
               static_cast<int>(std::lround(height() * factor)));
    }
    if (QWidget* mainForm = MainFormWidget())
        setFont(mainForm->font());
    FNotifyTimer.SetEnabled(false);
    FNotifyTimer.SetInterval(NotifyDelayMs);
    // The callback holds the bare frame pointer, so the timer has to be stopped before the frame
    // goes; both teardown paths do that.
    FNotifyTimer.OnTimer = [this] { ModifiedTimerElapsed(); };
    BindSourceLinks();
    // Created last, because a message arriving through it runs WndProc, which walks FContainer.
    FMessageWindow = std::make_unique<Platform::TMessageWindow>(
        [this](Platform::TMessage& message) { WndProc(message); });
}

TBaseFrame::~TBaseFrame()
{
    // The window goes first, so no message can reach WndProc while the container is being emptied.
    FMessageWindow.reset();
    FPendingObject = nullptr;
    FNotifyTimer.SetEnabled(false);
    // A frame whose kind failed to construct never ran the step before destruction; its
    // container must still let go of what is left.
    if (!FDestructionPrepared) {
        FControlOwner = nullptr;
        FContainer.WithdrawAndReleaseAll();
    }
}

void TBaseFrame::AfterConstruction()
{
    (void)FContainer.AddController(nullptr);
    // Styling follows the announcement of the controllers and calls on the finished kind, which is
    // why neither step stands in the constructor.
    StyleComponents();
}

void TBaseFrame::BeforeDestruction()
{
    if (FDestructionPrepared)
        return;
    // Set before the work starts, so a call that comes back in while the steps below run returns
    // at once.
    FDestructionPrepared = true;
    // Nothing may reach the main window from a frame that is going.
    FPendingObject = nullptr;
    FNotifyTimer.SetEnabled(false);
    try {
        // The order matters: the view state is stored while the controls are still as the user
        // left them, and DisableFrame finds its controllers through the container, so it must run
        // before they are removed.
        SaveViewState();
        DisableFrame();
        ReleaseControlOwner();
        (void)FContainer.RemoveController(nullptr);
        FContainer.RemoveAllControllers();
        // Without a sub-frame manager DisableFrame has already run ExitFrame, so an override must
        // stand being called twice during destruction. With a manager this is the only call.
        ExitFrame();
    } catch (...) {
        // A destructor cannot pass it on.
        Platform::HandleDispatchException(std::current_exception());
    }
    // Cleared a second time because the steps above run overridable code and controller switches,
    // which may call NotifyModified and start the timer again.
    FPendingObject = nullptr;
    FNotifyTimer.SetEnabled(false);
}

bool TBaseFrame::CanLeave()
{
    return true;
}

void TBaseFrame::DevicesChanged()
{}

void TBaseFrame::OnDeviceMessage(Qxmcslib_ns::IUDPMsgV6* /*message*/)
{}

void TBaseFrame::SelectObject(Bo_ns::IBlockObject* /*object*/)
{}

Platform::UString TBaseFrame::GetCaption()
{
    return FCaption;
}

bool TBaseFrame::SetCaption(Platform::UStringView caption)
{
    if (caption == FCaption)
        return false;
    // Stored before the message goes out, so a receiver that asks GetCaption while handling it
    // gets the new text. The result true means that the caption changed, not that a main window
    // took notice.
    FCaption = caption;
    (void)Platform::SendMessage(MainFormHandle(), Qvd_ns::QXM_WM_QVMAIN_FRAME_CAPTION,
                                reinterpret_cast<Platform::WPARAM>(this), 0);
    return true;
}

Platform::UString TBaseFrame::GetFrameName()
{
    return GetClassName();
}

void TBaseFrame::ExitFrame()
{}

void TBaseFrame::InitFrame()
{}

void TBaseFrame::ShowSubPanel(QWidget* /*panel*/)
{}

void TBaseFrame::SubPanelVisibilityChanged(QWidget* /*panel*/, bool /*visible*/)
{}

void TBaseFrame::FillSubFrameList(TSubFrameList& /*list*/)
{}

QLabel* TBaseFrame::GetHintDisplay()
{
    return nullptr;
}

void TBaseFrame::ShowControlHint(QObject* sender)
{
    QLabel* display = GetHintDisplay();
    const auto* control = qobject_cast<QWidget*>(sender);
    if (display && control)
        display->setText(control->toolTip());
}

void TBaseFrame::ClearControlHint(QObject* sender)
{
    QLabel* display = GetHintDisplay();
    const auto* control = qobject_cast<QWidget*>(sender);
    // A sender without a tool tip leaves the display as it is. ShowControlHint has no such test: a
    // widget with an empty tool tip blanks the label there.
    if (display && control && !control->toolTip().isEmpty())
        display->setText(QString());
}

void TBaseFrame::SetControlOwner(Bo_ns::IHWConfigControlAction* action)
{
    // Only the pointer is kept; an owner set earlier is not told that it was replaced.
    FControlOwner = action;
}

void TBaseFrame::ReleaseControlOwner()
{
    // With the field emptied first, a release that comes back from UnbindControl finds null and
    // does nothing.
    Bo_ns::IHWConfigControlAction* owner = std::exchange(FControlOwner, nullptr);
    if (owner)
        owner->UnbindControl();
}

void TBaseFrame::RefreshFromAction()
{
    DoQueryControlOwner();
}

void TBaseFrame::SetListItems(const Bo_ns::TObjectsList& list)
{
    DoSetSourceList(list);
}

Hwinfo_ns::TControlComponent TBaseFrame::GetControlComponent()
{
    // The component points at a member of the frame, so it must not be used after the frame is
    // gone.
    return {&FProps, PlatformQt::FromQString(objectName())};
}

TSubFrameManager* TBaseFrame::GetSubFrameManager()
{
    return nullptr;
}

void TBaseFrame::DoSetSourceList(const Bo_ns::TObjectsList& /*list*/)
{}

void TBaseFrame::DoQueryControlOwner()
{
    assert(FControlOwner && "the frame is asked to refresh from an owner it does not have");
    // Where assertions are compiled out, a missing owner makes the refresh do nothing.
    if (FControlOwner)
        FControlOwner->UpdateControl(this);
}

void TBaseFrame::SetActionLinkName(Platform::UStringView name)
{
    FActionLinkName = name;
}

Platform::UString TBaseFrame::GetActionLinkName() const
{
    return FActionLinkName;
}

void TBaseFrame::SetActionProperty(Platform::UStringView /*name*/)
{}

Platform::UString TBaseFrame::GetActionProperty() const
{
    return {};
}

std::int32_t TBaseFrame::GetValue() const
{
    return 0;
}

void TBaseFrame::SetValue(std::int32_t /*value*/)
{}

void TBaseFrame::SetFrameValue(std::int32_t value)
{
    // Kept apart from GetValue, which goes on answering 0 whatever is stored here.
    FFrameValue = value;
}

void TBaseFrame::EnableFrame()
{
    const Qxminfo_ns::TQXMFI scope(u"TBaseFrame::EnableFrame");
    ForEachController(FContainer, u"BFECInitObjs", [](TQXMEditControllerBase& controller) {
        if (!IsIndependent(controller))
            return;
        const TQXMControllerMode mode = controller.GetControllerMode();
        // Sleeping controllers are left alone here and in DisableFrame alike, so they stay asleep
        // when the main window switches frames.
        if (mode == TQXMControllerMode::cmSleep)
            return;
        // A controller that edits already takes its context again: the data may have moved on
        // while the frame was away.
        if (mode != TQXMControllerMode::cmEdit)
            controller.SetEditMode(TQXMControllerMode::cmEdit);
        else
            controller.UpdateContext(nullptr);
    });
    // The controllers are switched first, so InitFrame finds them already in edit mode.
    InitFrame();
    if (TSubFrameManager* manager = GetSubFrameManager())
        manager->EnableActiveFrame();
    // Set last: inside InitFrame and while the sub-frame is enabled, IsInitialized does not yet
    // answer true on a first enabling, and an exception before this point leaves the flag as it
    // was.
    FData->Initialized = true;
}

void TBaseFrame::DisableFrame()
{
    const Qxminfo_ns::TQXMFI scope(u"TBaseFrame::DisableFrame");
    ForEachController(FContainer, u"BFECHideObjs", [](TQXMEditControllerBase& controller) {
        if (IsIndependent(controller)
            && controller.GetControllerMode() != TQXMControllerMode::cmSleep)
            controller.SetEditMode(TQXMControllerMode::cmOff);
    });
    // With a manager ExitFrame is not called here, so cleanup placed there then runs only at
    // destruction.
    if (TSubFrameManager* manager = GetSubFrameManager())
        manager->DisableActiveFrame();
    else
        ExitFrame();
    FData->Initialized = false;
}

void TBaseFrame::WndProc(Platform::TMessage& message)
{
    if (message.Msg != Qxm_ctrls::QXM_WM_EC_SET_DATA_NOTIFY) {
        Platform::DefWindowProc(message);
        return;
    }
    ForEachController(FContainer, u"ECNotChgData", [&message](TQXMEditControllerBase& controller) {
        if (IsIndependent(controller))
            (void)Platform::SendMessage(controller.GetWindowHandle(), message.Msg, message.WParam,
                                        message.LParam);
    });
    // The answer is 1 however many controllers were reached; their own results are dropped.
    message.Result = 1;
}

void TBaseFrame::NotifyModified(Bo_ns::IBlockObject* object, bool notify)
{
    assert(Platform::IsMainThread() && "a frame is told of changes on the main thread only");
    // The latest object wins, even when notify is false or the object is null. With A noted at 0
    // ms and B at 60 ms, both with notify, one message goes out at about 160 ms and carries B.
    FPendingObject = object;
    if (!notify)
        return;
    // Every call of a burst starts the delay anew.
    FNotifyTimer.SetEnabled(false);
    FNotifyTimer.SetEnabled(true);
}

void TBaseFrame::ModifiedTimerElapsed()
{
    // Stopped before sending, which makes the repeating timer fire once per burst.
    FNotifyTimer.SetEnabled(false);
    (void)Platform::SendMessage(MainFormHandle(), Qvd_ns::QXM_WM_QVMAIN_UPDATE_STATUS,
                                reinterpret_cast<Platform::WPARAM>(FPendingObject), 1);
    // Emptied only after the send, so GetPendingObject still answers the object while the main
    // window handles the message.
    FPendingObject = nullptr;
}

Platform::HWND TBaseFrame::MainFormHandle()
{
    Qvd_ns::IQxmQV5App* app = Qvd_ns::GetQV5App();
    Qvd_ns::IQVMainForm* form = app ? app->GetMainForm() : nullptr;
    return form ? form->GetMessageHandle() : 0;
}

}  // namespace Quorvel_ns
