#pragma once

#include <Components/QXMObjectEditor/Core/Container/ECContainerBase.h>
#include <Components/QXMObjectEditor/Core/Controller/EditController.h>
#include <Platform/Loop/MessageWindow.h>

#include <functional>

namespace Bo_ns {
class IQXMEditObject;
}  // namespace Bo_ns

namespace Qvd_ns {
class IQxmQV5App;
}  // namespace Qvd_ns

namespace Quorvel_ns {

/// What the announcements of a controller carry: its controller interface.
inline Platform::WPARAM AnnouncementParam(Qxm_ctrls::TQXMEditControllerBase* controller)
{
    return reinterpret_cast<Platform::WPARAM>(
        static_cast<Qxm_ctrls::IQXMEditController*>(controller));
}

/// A container that tells the editor's application about its controllers.
class IQxmQV5EC_Container
{
public:
    virtual ~IQxmQV5EC_Container() = default;
    /// The application the container's controllers belong to; null while there is none.
    virtual Qvd_ns::IQxmQV5App* GetQV5App() = 0;
};

/// The base of the editor's containers: a controller is announced to the application window
/// once (QXM_WM_EC_CREATED) and withdrawn once (QXM_WM_EC_DESTROYED), so the application knows
/// every controller that lives. The first AddController of a controller, which its
/// construction makes, only registers it: it is announced by a later AddController of it, or
/// of none, once it is complete. Main thread only.
class TQXMECContainerQV5Base : public Qxm_ctrls::TQXMECContainerBase, public IQxmQV5EC_Container
{
public:
    /// The application's edit clipboard; none without application.
    Bo_ns::IQXMEditClipboard* GetEditClipboard() override;
    /// With none, every controller of the container is attached and announced.
    bool AddController(Qxm_ctrls::IQXMEditController* controller) override;
    /// An announced controller is switched off and withdrawn before it leaves; with none,
    /// every announced controller is withdrawn and stays registered.
    bool RemoveController(Qxm_ctrls::IQXMEditController* controller) override;
    /// The installed editor application.
    Qvd_ns::IQxmQV5App* GetQV5App() override;
    /// Withdraws every controller from the application, then lets go of them all, so that no
    /// controller points to the container when it goes.
    void WithdrawAndReleaseAll();

private:
    void Announce(Qxm_ctrls::TQXMEditControllerBase* controller);
    void Withdraw(Qxm_ctrls::TQXMEditControllerBase* controller);
};

/// A container owned by a component (a window or a frame).
class TQXMECContainerQV5 : public TQXMECContainerQV5Base
{
public:
    /// The owner's class name and component name; both may be empty. A "TFrame" owner is
    /// described by its component name.
    TQXMECContainerQV5(Platform::UStringView ownerClassName, Platform::UStringView ownerName);
    TQXMECContainerQV5();

    /// "NO COMP-OWNER ECC" without owner, else "<owner>(0x<address>)".
    Platform::UString GetText() const override;

private:
    Platform::UString FOwnerClassName;
    Platform::UString FOwnerName;
};

class TBaseFrame;

/// The container of an editor frame, held by the frame: it has no owning component of its
/// own and keeps the frame instead.
class TQXMECContainerQV5BF : public TQXMECContainerQV5
{
public:
    /// The frame may be null.
    explicit TQXMECContainerQV5BF(TBaseFrame* frame);

    /// "NO BaseFrame ECC" without frame, else "<frame's class name>(0x<address>)".
    Platform::UString GetText() const override;
    TBaseFrame* GetFrame() const { return FFrame; }

private:
    TBaseFrame* FFrame;
};

/// A container owned by an edit object.
class TQXMQV5_ECC_EOOwned : public TQXMECContainerQV5Base
{
public:
    /// The owner may be null; it is not owned.
    explicit TQXMQV5_ECC_EOOwned(Bo_ns::IQXMEditObject* owner);

    /// "NO EO-OWNER ECC" without owner, else "<owner's name>(0x<address>)".
    Platform::UString GetText() const override;
    Bo_ns::IQXMEditObject* GetOwnerObject() const { return FOwner; }

private:
    Bo_ns::IQXMEditObject* FOwner;
};

/// The application's own container, which reaches its application through a callback rather
/// than the process's global, so it answers the application that made it even before that
/// one is installed.
class TQXMQV5App_ECC : public TQXMQV5_ECC_EOOwned
{
public:
    using TAppSource = std::function<Qvd_ns::IQxmQV5App*()>;

    TQXMQV5App_ECC(TAppSource appSource, Bo_ns::IQXMEditObject* owner);

    Qvd_ns::IQxmQV5App* GetQV5App() override;

private:
    TAppSource FAppSource;
};

}  // namespace Quorvel_ns
