/*
 * Keeps the application informed of the controllers in its containers by sending messages to the
 * application window. A flag in the controller's own options records whether it has been
 * announced, so Announce and Withdraw may be called repeatedly and act once per change.
 * AddController and RemoveController decide when these two run and leave the registration itself
 * to the base container. The derived containers differ in the text that describes their owner, and
 * one also in how it finds the application, which decides both the clipboard and the window that
 * gets the messages.
 */
#include "QV5ECContainer.h"

#include <Components/QXMObjectEditor/Core/Controller/ControllerBits.h>
#include <Components/QXMObjectEditor/Core/Controller/ECMessages.h>
#include <Components/QXMObjectEditor/Core/Controller/EditController.h>
#include <Platform/Loop/MessageWindow.h>
#include <Platform/Text/Format.h>
#include <Platform/Threads/ThreadRegistry.h>
#include <QXMData/Core/EditObject.h>
#include <QXMQVData/Manager/QV5AppIntf.h>
#include <QXMUtil/App/QXMApp.h>
#include <Quorvel/Frames/BaseFrame.h>

#include <cassert>
#include <set>

namespace Quorvel_ns {

using Qxm_ctrls::ecoAnnounced;
using Qxm_ctrls::TQXMEditControllerBase;

namespace {

constexpr char16_t ContainerTextNoComponentOwner[] = u"NO COMP-OWNER ECC";
constexpr char16_t ContainerTextNoEditObjectOwner[] = u"NO EO-OWNER ECC";
constexpr char16_t ContainerTextNoFrame[] = u"NO BaseFrame ECC";
constexpr char16_t ContainerTextOwner[] = u"%s(0x%08x)";
constexpr char16_t FrameClassName[] = u"TFrame";

bool IsAnnounced(TQXMEditControllerBase* controller)
{
    return controller->GetOptions()->Contains(ecoAnnounced);
}

void SetAnnounced(TQXMEditControllerBase* controller, bool on)
{
    if (on)
        controller->GetOptions()->Include(ecoAnnounced);
    else
        controller->GetOptions()->Exclude(ecoAnnounced);
}

/// The window of the application behind the editor application; 0 when there is none.
Platform::HWND ApplicationWindow(Qvd_ns::IQxmQV5App* app)
{
    Qxmutil_ns::IQXMAppService* service = app ? app->AsAppService() : nullptr;
    // A dynamic_cast of null gives null, so a missing application and a service that is no IQXMApp
    // both end at window 0.
    auto* base = dynamic_cast<Qxmutil_ns::IQXMApp*>(service);
    return base ? base->GetHandle() : 0;
}

/// The announcements carry the controller's interface, as the factory sends them.
}  // namespace

Bo_ns::IQXMEditClipboard* TQXMECContainerQV5Base::GetEditClipboard()
{
    Qvd_ns::IQxmQV5App* app = GetQV5App();
    return app ? app->GetEditClipboard() : nullptr;
}

bool TQXMECContainerQV5Base::AddController(Qxm_ctrls::IQXMEditController* controller)
{
    assert(Platform::IsMainThread() && "controller containers live on the main thread only");
    if (!controller) {
        // Works on a copy, because SetOwner or the receiver of the message may call back and
        // change the live set, which would break an iteration over it.
        const std::set<TQXMEditControllerBase*> controllers = Data().Controllers;
        for (TQXMEditControllerBase* member : controllers) {
            member->SetOwner(this);
            Announce(member);
        }
        return true;
    }
    TQXMEditControllerBase* base = controller->AsEditControllerBase();
    if (!base)
        return false;
    // The registration a controller makes while it is being built must not announce it: the
    // application asks its type id, which only the complete controller answers.
    if (Data().Controllers.count(base) == 0)
        return TQXMECContainerBase::AddController(controller);
    // Reached from the second call on: the first AddController of a controller registers it, the
    // second announces it, and a third finds the flag set and sends nothing.
    Announce(base);
    return true;
}

bool TQXMECContainerQV5Base::RemoveController(Qxm_ctrls::IQXMEditController* controller)
{
    assert(Platform::IsMainThread() && "controller containers live on the main thread only");
    if (!controller) {
        const std::set<TQXMEditControllerBase*> controllers = Data().Controllers;
        for (TQXMEditControllerBase* member : controllers)
            Withdraw(member);
        return true;
    }
    TQXMEditControllerBase* base = controller->AsEditControllerBase();
    if (!base || Data().Controllers.count(base) == 0)
        return false;
    // Withdrawn while still registered; once the base has let go of it, this container would no
    // longer find it to withdraw.
    Withdraw(base);
    return TQXMECContainerBase::RemoveController(controller);
}

Qvd_ns::IQxmQV5App* TQXMECContainerQV5Base::GetQV5App()
{
    // The qualification selects the free function; the bare name would find this method again and
    // recurse without end.
    return Qvd_ns::GetQV5App();
}

void TQXMECContainerQV5Base::Announce(TQXMEditControllerBase* controller)
{
    if (IsAnnounced(controller))
        return;
    // Set before sending, so that a receiver calling AddController again does not cause a second
    // announcement.
    SetAnnounced(controller, true);
    (void)Platform::SendMessage(ApplicationWindow(GetQV5App()), Qxm_ctrls::QXM_WM_EC_CREATED,
                                AnnouncementParam(controller), 0);
}

void TQXMECContainerQV5Base::WithdrawAndReleaseAll()
{
    (void)RemoveController(nullptr);
    // The call above leaves the controllers registered, so this one is still needed. In the
    // reverse order the set would be empty and nobody would be withdrawn.
    RemoveAllControllers();
}

void TQXMECContainerQV5Base::Withdraw(TQXMEditControllerBase* controller)
{
    if (!IsAnnounced(controller))
        return;
    // Cleared first, so a nested withdrawal triggered by the mode change or the message returns at
    // once. Editing is switched off before the application hears that the controller is going.
    SetAnnounced(controller, false);
    controller->SetEditMode(Qxm_ctrls::TQXMControllerMode::cmOff);
    (void)Platform::SendMessage(ApplicationWindow(GetQV5App()), Qxm_ctrls::QXM_WM_EC_DESTROYED,
                                AnnouncementParam(controller), 0);
}

TQXMECContainerQV5::TQXMECContainerQV5(Platform::UStringView ownerClassName,
                                       Platform::UStringView ownerName)
    : FOwnerClassName(ownerClassName)
    , FOwnerName(ownerName)
{}

TQXMECContainerQV5::TQXMECContainerQV5() = default;

Platform::UString TQXMECContainerQV5::GetText() const
{
    if (FOwnerClassName.empty())
        return ContainerTextNoComponentOwner;
    // An owner of class "TFrame" named "Left" is shown as "Left", one of class "TMainForm" by its
    // class name. Both choices are members of the same type, so the reference binds without a
    // copy.
    const Platform::UString& owner =
        FOwnerClassName == FrameClassName ? FOwnerName : FOwnerClassName;
    return Platform::Format(ContainerTextOwner, owner, static_cast<const void*>(this));
}

TQXMECContainerQV5BF::TQXMECContainerQV5BF(TBaseFrame* frame)
    : FFrame(frame)
{}

Platform::UString TQXMECContainerQV5BF::GetText() const
{
    if (!FFrame)
        return ContainerTextNoFrame;
    // The class name is asked anew on each call, so the frame must still exist whenever the text
    // is wanted.
    return Platform::Format(ContainerTextOwner, FFrame->GetClassName(),
                            static_cast<const void*>(this));
}

TQXMQV5_ECC_EOOwned::TQXMQV5_ECC_EOOwned(Bo_ns::IQXMEditObject* owner)
    : FOwner(owner)
{}

Platform::UString TQXMQV5_ECC_EOOwned::GetText() const
{
    if (!FOwner)
        return ContainerTextNoEditObjectOwner;
    return Platform::Format(ContainerTextOwner, FOwner->GetName(), static_cast<const void*>(this));
}

TQXMQV5App_ECC::TQXMQV5App_ECC(TAppSource appSource, Bo_ns::IQXMEditObject* owner)
    : TQXMQV5_ECC_EOOwned(owner)
    , FAppSource(std::move(appSource))
{}

Qvd_ns::IQxmQV5App* TQXMQV5App_ECC::GetQV5App()
{
    // Asked on each use and not kept, so the answer follows the application's state. Without a
    // callback it is null, which leaves the container without clipboard and its messages with
    // window 0.
    return FAppSource ? FAppSource() : nullptr;
}

}  // namespace Quorvel_ns
