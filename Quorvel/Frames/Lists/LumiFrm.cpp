/*
 * Shows one container of property editors in a single borderless panel, driven by a controller
 * that is given no init record. The constructor builds the panel and then the container on top of
 * the controller. InitFrame activates the editors if the controller is in edit mode, and ExitFrame
 * releases them.
 */
#include "LumiFrm.h"

#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Components/QXMObjectEditor/Qt/Container/EditorContainer.h>
#include <QXMUtil/App/QXMApp.h>

#include <QVBoxLayout>

namespace Quorvel_ns {

TLumiFrm::TLumiFrm(QWidget* owner)
    : TBaseFrame(owner, FrameClass_TLumiFrm)
    , Panel6(new QWidget(this))
    , FController(&GetContainer(), nullptr)
{
    setObjectName(QStringLiteral("LumiFrm"));
    FController.SetNotifyAppOnFocus(true);
    Panel6->setObjectName(QStringLiteral("Panel6"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(Panel6);
    auto* host = new QVBoxLayout(Panel6);
    host->setContentsMargins(0, 0, 0, 0);

    Qxmutil_ns::IQXMApp* app = GetProcessQXMApp();
    FEditors = std::make_unique<Qxm_ctrls::TQXMEditorContainer>(
        Qvlogic_ns::ECID_EditControllerPropMan, Panel6, &FController,
        app ? app->GetEditorContainerProvider() : nullptr);
    FEditors->SetFrameName(u"GUI_CONSOLE_ILLUMINATION");
    // The container may have no host control, in which case the panel stays empty.
    if (QWidget* editors = FEditors->GetHostControl())
        host->addWidget(editors);
}

TLumiFrm::~TLumiFrm()
{
    // The editors hold the address of FController, so they go before it does.
    FEditors.reset();
}

void TLumiFrm::InitFrame()
{
    (void)FEditors->SetActive(FController.GetControllerMode()
                              == Qxm_ctrls::TQXMControllerMode::cmEdit);
}

void TLumiFrm::ExitFrame()
{
    FEditors->Release();
}

const Qvd_ns::TQVFrameClass FrameClass_TLumiFrm{u"TLumiFrm", &CreateFrameOf<TLumiFrm>};

}  // namespace Quorvel_ns
