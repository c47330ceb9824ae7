/*
 * Takes the application down in a fixed order when its service is shut down. Callbacks are
 * detached and settings saved while everything still exists; then the container lets its
 * controllers go, and only afterwards are the controllers, the application data and the factory
 * released.
 */
#include "QV5App.h"
#include "QV5AppCtrlFactory.h"
#include "QV5AppData.h"
#include "QV5AppRootController.h"
#include "QV5ECContainer.h"

#include <Components/QXMObjectEditor/Core/Container/EditClipboard.h>
#include <Components/QXMObjectEditor/Core/Controller/EditController.h>
#include <QXMClientComponent/QXMCommunicationClient.h>
#include <QXMQVData/Keys/KeyFunctions.h>
#include <QXMQVData/Manager/QVProjectManagerIntf.h>

namespace Quorvel_ns {

bool TQV5App::ShutdownService(Qxmutil_ns::IQXMApp* app, const Platform::TGUID& classID)
{
    const bool stopped = Qvd_ns::TQVAppBase::ShutdownService(app, classID);
    // The base has already run for every class id; its answer counts only for the ids of other
    // services.
    if (&classID != &Qvd_ns::ClassID_TQV5App)
        return stopped;
    Stop();
    return true;
}

void TQV5App::Stop()
{
    if (Qvd_ns::IQVProjectManager* manager = GetProjManager())
        manager->AsFittingProvider()->SetProgressCallback({});
    (void)Keyfunctions_ns::SetKeyFunctionsConfigListener(nullptr, nullptr);
    if (FRootController)
        FRootController->SetEditMode(Qxm_ctrls::TQXMControllerMode::cmOff);
    SaveSettings();
    FClient.reset();
    if (FContainer)
        FContainer->WithdrawAndReleaseAll();
    FClipboard.reset();
    FContainer.reset();
    FRootController.reset();
    // Has to run before FCtrlFactory is reset below, as the factory destroys the controllers.
    for (Qxm_ctrls::TQXMEditControllerBase* controller : FOwned)
        (void)FCtrlFactory->DestroyController(nullptr, controller);
    FOwned.clear();
    FAdopted.clear();
    FTreeController = nullptr;
    FLastFocusController = nullptr;
    FAppData.reset();
    FCtrlFactory.reset();
    UnregisterProductEditors();
}

}  // namespace Quorvel_ns
