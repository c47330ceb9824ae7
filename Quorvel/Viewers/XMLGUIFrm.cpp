#include "XMLGUIFrm.h"

#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Components/QXMObjectEditor/Qt/Container/EditorContainer.h>
#include <PlatformQt/AlignLayout.h>
#include <QXMQVLogic/Views/EditControllerPropMan.h>
#include <QXMUtil/App/QXMApp.h>
#include <Quorvel/Util/QVUtil.h>

#include <QFrame>

namespace Quorvel_ns {

namespace {

constexpr int GUIPanelMargin = 2;

}  // namespace

const Qvd_ns::TQVFrameClass FrameClass_TXMLGUIFrm{u"TXMLGUIFrm", &CreateFrameOf<TXMLGUIFrm>};

TXMLGUIFrm::TXMLGUIFrm(QWidget* owner)
    : TBaseFrame(owner, FrameClass_TXMLGUIFrm)
{
    setObjectName(QStringLiteral("XMLGUIFrm"));
    auto* layout = PlatformQt::TAlignLayout::Of(this);
    if (!layout)
        layout = new PlatformQt::TAlignLayout(this);
    Panel6 = new QFrame(this);
    Panel6->setObjectName(QStringLiteral("Panel6"));
    Panel6->setFrameShape(QFrame::NoFrame);
    layout->SetAlign(Panel6, PlatformQt::TAlign::alClient,
                     QMargins(GUIPanelMargin, GUIPanelMargin, GUIPanelMargin, GUIPanelMargin));

    FController = std::make_unique<Qvlogic_ns::TEditControllerPropMan>(&GetContainer(), nullptr);
    FEditors = std::make_unique<Qxm_ctrls::TQXMEditorContainer>(
        Qvlogic_ns::TEditControllerPropMan::ControllerTypeID, Panel6, FController.get(),
        AppEditorProvider());
    FController->SetNotifyAppOnFocus(true);
    FController->SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
    if (QWidget* host = FEditors->GetHostControl()) {
        auto* panelLayout = PlatformQt::TAlignLayout::Of(Panel6);
        if (!panelLayout)
            panelLayout = new PlatformQt::TAlignLayout(Panel6);
        panelLayout->SetAlign(host, PlatformQt::TAlign::alClient);
    }
}

TXMLGUIFrm::~TXMLGUIFrm()
{
    // The editors are the controller's slaves: they go first.
    FEditors.reset();
    FController.reset();
}

void TXMLGUIFrm::SetObject(Bo_ns::IBlockObject* object, bool flag)
{
    FController->SetContext(object, flag, nullptr);
}

void TXMLGUIFrm::SetGUIDefinition(Platform::UStringView name)
{
    FEditors->SetFrameName(name);
}

void TXMLGUIFrm::InitFrame()
{
    (void)FEditors->SetActive(FController->GetControllerMode()
                              == Qxm_ctrls::TQXMControllerMode::cmEdit);
}

void TXMLGUIFrm::ExitFrame()
{
    FEditors->Release();
}

}  // namespace Quorvel_ns
