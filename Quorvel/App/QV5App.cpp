/*
 * Builds and tears down the application object and answers questions about the editor's current
 * state. The constructor publishes the object and registers its services; the destructor stops
 * what still runs before it gives those services back. Questions about the selection go to the
 * project tree, partly as synchronous window messages, and yield null, zero or false while no tree
 * is known. Project notifications pass from here to the tree, the selected device and the adopted
 * controllers, whose set may change while they are being told.
 */
#include "QV5App.h"

#include "QV5AppCtrlFactory.h"
#include "QV5AppData.h"
#include "QV5AppRootController.h"
#include "QV5ECContainer.h"

#include <Components/QXMObjectEditor/Core/Container/EditClipboard.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerBits.h>
#include <Components/QXMObjectEditor/Core/Controller/ECMessages.h>
#include <Components/QXMObjectEditor/Core/Controller/EditController.h>
#include <Platform/Base/Guid.h>
#include <Platform/Threads/ThreadRegistry.h>
#include <QXMClientComponent/QXMCommunicationClient.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMInstaller/Installer.h>
#include <QXMInstaller/Services/QXMServiceDialogs.h>
#include <QXMInstaller/Services/QXMServiceOpenGL.h>
#include <QXMQVData/Devices/BaseDevice.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVLogic/Base/EditControllerQVBOBase.h>
#include <QXMQVLogic/Project/CtrlQVProjectTree.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>
#include <Quorvel/Config/QVConfig.h>
#include <Quorvel/Main/QVMain.h>

#include <cassert>
#include <cstring>
#include <vector>

namespace Quorvel_ns {

using Qxm_ctrls::TQXMControllerMode;
using Qxm_ctrls::TQXMEditControllerBase;

namespace {

constexpr char16_t AppName[] = u"QV5App";
constexpr char16_t NoEditorConfigured[] =
    u"TQV5App::GetGUIEditorInfo - NO Editor configured for DataClass(%s)";
/// The tree's project notification; the tree is told unless it is switched off.
constexpr std::uint16_t NotifyValidateDevice = 5;
constexpr std::uint16_t NotifyNobody = 2;

// The static object outlives each call, so a reference to it can be handed out for classes without
// an entry.
const Qvd_ns::TQVFrameInfo& EmptyFrameInfo()
{
    static const Qvd_ns::TQVFrameInfo empty;
    return empty;
}

}  // namespace

TQV5App::TQV5App()
    : Qvd_ns::TQVAppBase(false)
    , FTreeRefreshActions{101, 103, 102, 104, 100, 7}
{
    assert(Platform::IsMainThread() && "the application object lives on the main thread only");
    // From here on GetQV5App answers this object, also while the services below are being made.
    Qvd_ns::SetQV5App(this);
    // Each service is left out when it cannot be made; the program runs on without it.
    if (Inst_ns::TQXMInstaller* installer = Inst_ns::CreateInstallerService()) {
        // The pointer is kept besides the registration because the destructor needs it to give the
        // service back.
        FInstallerService = installer;
        RegisterComponent({u"QXMInstaller", installer, 0, false, &Qxmutil_ns::QXMInstallerClassID});
    }
    RegisterComponent({u"QXMQVGUIApp", AsAppService(), 0, false, &Qvd_ns::ClassID_TQV5App});
    if (Qxmsvc_ogl::TQXMServiceOpenGL* openGL = Qxmsvc_ogl::CreateServiceOpenGL()) {
        FOpenGLService = openGL;
        RegisterComponent(
            {u"QXMSvcOpenGL", openGL, 0, true, &Qxmsvc_ogl::ClassID_TQXMServiceOpenGL});
    }
    if (Qxmsvc_dialogs::TQXMServiceDialogs* dialogs = Qxmsvc_dialogs::CreateServiceDialogs()) {
        FDialogsService = dialogs;
        RegisterComponent(
            {u"QXMSvcDialogs", dialogs, 0, false, &Qxmsvc_dialogs::ClassID_TQXMServiceDialogs});
    }
}

TQV5App::~TQV5App()
{
    // Destroyed without its stop (after an exception): every component stops first, in its
    // order, so that no service goes before the project manager and the views that use it.
    if (!IsStopped())
        Shutdown();
    // A container that is still present shows that the application's own stop has not released it
    // yet.
    if (FContainer)
        Stop();
    (void)Qxmsvc_dialogs::DestroyServiceDialogs(FDialogsService);
    (void)Qxmsvc_ogl::DestroyServiceOpenGL(FOpenGLService);
    (void)Inst_ns::DestroyInstallerService(FInstallerService);
    // Clears the global pointer just when it names this object, so that another application object
    // set meanwhile stays reachable.
    if (Qvd_ns::GetQV5App() == this)
        Qvd_ns::SetQV5App(nullptr);
}

Platform::UString TQV5App::GetLabel() const
{
    return AppName;
}

// The label is fixed: each text is refused and GetLabel goes on answering the application name.
bool TQV5App::SetLabel(Platform::UStringView)
{
    return false;
}

void TQV5App::AssignEditObject(const Bo_ns::IQXMEditObject&)
{}

Platform::UString TQV5App::GetAppName() const
{
    return AppName;
}

Qxmutil_ns::IQXMAppService* TQV5App::AsAppService()
{
    // The base class must be named here; an unqualified call would come back to this override and
    // never end.
    return Qvd_ns::TQVAppBase::AsAppService();
}

Bo_ns::IQXMEditClipboard* TQV5App::GetEditClipboard()
{
    // Null while no clipboard exists. The application stays the owner, so callers must not delete
    // what they get.
    return FClipboard.get();
}

Qxmcc_ns::IQXMCommunicationClient* TQV5App::GetCommunicationClient()
{
    return FClient.get();
}

Platform::HWND TQV5App::TreeWindow() const
{
    return FTreeController ? FTreeController->GetWindowHandle() : 0;
}

// Asks the tree for two objects in one message and returns the one chosen by the flag: the node of
// the selection or the object handed out for it.
Bo_ns::IBlockObject* TQV5App::GetTreeSelection(bool nodeOfSelection)
{
    if (!FTreeController)
        return nullptr;
    // The tree writes its answers through the addresses of these two locals. That works because
    // SendMessage returns after the message was handled; a posted message would find them gone.
    // Starting at zero makes an unanswered message give null.
    Platform::LPARAM handed = 0;
    Platform::LPARAM node = 0;
    (void)Platform::SendMessage(TreeWindow(), Qxm_ctrls::QXM_WM_EC_GET_NAVIGATION,
                                reinterpret_cast<Platform::WPARAM>(&handed),
                                reinterpret_cast<Platform::LPARAM>(&node));
    // The cast does not adjust addresses, so the tree has to store IBlockObject pointers, not
    // pointers to another base or a derived class.
    return reinterpret_cast<Bo_ns::IBlockObject*>(nodeOfSelection ? node : handed);
}

// Without a tree nothing is sent and the answer is false; otherwise a non-zero reply of the tree
// means success.
bool TQV5App::SelectInTree(Bo_ns::IBlockObject* object)
{
    return FTreeController
           && Platform::SendMessage(TreeWindow(), Qxm_ctrls::QXM_WM_EC_NAVIGATE,
                                    reinterpret_cast<Platform::WPARAM>(object), 0)
                  != 0;
}

Qvd_ns::IQXMAppNavigate* TQV5App::GetNavigator()
{
    // The tree is asked at run time for the navigation interface; no tree and a tree without that
    // interface both give null.
    return dynamic_cast<Qvd_ns::IQXMAppNavigate*>(FTreeController);
}

bool TQV5App::TGUIDPointerLess::operator()(const Platform::TGUID* left,
                                           const Platform::TGUID* right) const
{
    // Compares the bytes behind the pointers, so two copies of one GUID at different addresses are
    // the same key. The order has no further meaning, but a key's bytes must not change while it
    // is in the map.
    return std::memcmp(left, right, sizeof(Platform::TGUID)) < 0;
}

const Qvd_ns::TQVFrameInfo& TQV5App::GetGUIEditorInfo(const Platform::TGUID& classID)
{
    // The address of the parameter serves as a key here because the comparison reads the GUID and
    // not the pointer.
    const auto entry = FFrameInfos.find(&classID);
    if (entry != FFrameInfos.end())
        return entry->second;
    Qxminfo_ns::LogMessage(Qxminfo_ns::LogGeneral | Qxminfo_ns::LogLevelDebug, NoEditorConfigured,
                           Platform::GuidToString(classID));
    return EmptyFrameInfo();
}

void TQV5App::RegisterFrameInfo(const Platform::TGUID* classID, const Qvd_ns::TQVFrameInfo& info)
{
    // The map keeps the pointer, not a copy, so the GUID must live as long as the entry. A second
    // registration of an equal GUID replaces the info but keeps the first pointer. A null id is
    // ignored.
    if (classID)
        FFrameInfos.insert_or_assign(classID, info);
}

// Climbs from the first selected object through its parents until a node is a device or names one.
// With several objects selected, the first alone decides.
Qvd_ns::IBaseDevice* TQV5App::GetSelectedObjectDevice()
{
    auto* tree = dynamic_cast<Qvlogic_ns::TCtrlQVProjectTree*>(FTreeController);
    Bo_ns::IQXMEditObject* current = tree ? tree->GetFirstSelected() : nullptr;
    for (auto* node = dynamic_cast<Bo_ns::IBlockObject*>(current); node; node = node->GetParent()) {
        // A selected device names no device above it: it is the one.
        if (auto* selected = dynamic_cast<Qvd_ns::IBaseDevice*>(node))
            return selected;
        // An object that names no device does not end the search; its parent is tried next.
        if (auto* object = dynamic_cast<Qvd_ns::IQVObject*>(node)) {
            if (Qvd_ns::IBaseDevice* device = object->GetDevice())
                return device;
        }
    }
    return nullptr;
}

bool TQV5App::SetMainForm(Qvd_ns::IQVMainForm* form)
{
    // Setting the same window again answers false, so a caller can skip work that a real change
    // needs. The window is not owned.
    if (form == FMainForm)
        return false;
    FMainForm = form;
    return true;
}

void TQV5App::ReportException(const Qxmutil_ns::TQXMExceptionSender* sender,
                              std::exception_ptr exception)
{
    // No main window and one of another class both fail this cast and end in the base class's
    // report.
    if (auto* form = dynamic_cast<TQVMainForm*>(FMainForm)) {
        form->AppEventsException(exception);
        return;
    }
    TQVAppBase::ReportException(sender, exception);
}

// Zero in FScaleFactor means not determined yet; the first call stores 1.0, which is 96 / 96, and
// later calls return the stored value.
double TQV5App::GetScaleFactor()
{
    // The main window's resolution is not reachable from here yet: 96 dpi.
    if (FScaleFactor == 0)
        FScaleFactor = 1.0;
    return FScaleFactor;
}

void TQV5App::SetMessageEnabled(std::uint32_t msgID, bool on)
{
    if (msgID != Qxm_ctrls::QXM_WM_QV5APP_ITEM_REGISTER_CHANGED)
        return;
    // Changes bit 0 and leaves the others: switching off turns a mask of 3 into 2.
    FMessageEnabled[0] = on ? FMessageEnabled[0] | 1u : FMessageEnabled[0] & ~1u;
}

Qvlogic_ns::TEditControllerQVBOBase* TQV5App::GetRootController() const
{
    return FRootController.get();
}

bool TQV5App::IsAdopted(TQXMEditControllerBase* controller) const
{
    // Looks up the address without touching the controller, so the question is allowed even for
    // one that no longer exists.
    return FAdopted.count(controller) > 0;
}

// Tells the tree first, then lets the device validate for code 5, and tells the adopted
// controllers last. The messages are sent, not posted, so each receiver has finished before the
// next one is told.
void TQV5App::NotifyControllers(Platform::WPARAM argument, std::uint16_t code)
{
    if (code == NotifyNobody)
        return;
    if (FTreeController && FTreeController->GetControllerMode() != TQXMControllerMode::cmOff)
        (void)Platform::SendMessage(TreeWindow(), Qxm_ctrls::QXM_WM_EC_APP_NOTIFY, argument, code);
    if (code == NotifyValidateDevice) {
        // The device interface is cast across to IQVObject, through which ValidData is called;
        // without a selected device the cast gives null and the step is skipped.
        if (auto* device = dynamic_cast<Qvd_ns::IQVObject*>(GetSelectedObjectDevice()))
            (void)device->ValidData();
    }
    // A controller told may destroy others: only those still adopted hear it.
    const std::vector<TQXMEditControllerBase*> adopted(FAdopted.begin(), FAdopted.end());
    for (TQXMEditControllerBase* controller : adopted) {
        // Membership is tested first: the pointer in the copy may be stale, and the two tests
        // after it call into the controller.
        if (FAdopted.count(controller) == 0
            || controller->GetControllerMode() == TQXMControllerMode::cmOff
            || !controller->GetOptions()->Contains(Qxm_ctrls::ecoAppNotify))
            continue;
        (void)Platform::SendMessage(controller->GetWindowHandle(), Qxm_ctrls::QXM_WM_EC_APP_NOTIFY,
                                    argument, code);
    }
}

Qvd_ns::IQVConfig* TQV5App::GetConfig()
{
    return FConfig.get();
}

}  // namespace Quorvel_ns
