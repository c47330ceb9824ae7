#include "DeviceWebConfigFrm.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Components/QXMObjectEditor/Qt/Container/EditorContainer.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <Quorvel/Frames/Device/DeviceCommonGroup.h>

#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace Quorvel_ns {

TDeviceWebConfigFrm::TDeviceWebConfigFrm(QWidget* owner)
    : TBaseFrame(owner, FrameClass_TDeviceWebConfigFrm)
    , FController(&GetContainer(), nullptr)
{
    setObjectName(QStringLiteral("DeviceWebConfigFrm"));
    CreateControls();
    FController.SetOnResolveContext([](Qxm_ctrls::IQXMEditController*,
                                       Qxm_ctrls::IQXMEditController*,
                                       Bo_ns::IBlockObject*& context) {
        Qvd_ns::IBaseDevice* device = TreeSelectedDevice();
        context = device ? device->GetWebConfig() : nullptr;
        return true;
    });
    FEditors = std::make_unique<Qxm_ctrls::TQXMEditorContainer>(
        Qvlogic_ns::ECID_EditControllerPropMan, PanelWebEditors, &FController, AppEditorProvider());
    if (QWidget* editors = FEditors->GetHostControl())
        PanelWebEditors->layout()->addWidget(editors);
}

TDeviceWebConfigFrm::~TDeviceWebConfigFrm()
{
    FEditors.reset();
}

void TDeviceWebConfigFrm::CreateControls()
{
    auto* row = new QHBoxLayout(this);
    GroupConfiguration = new QGroupBox(QStringLiteral("Configuration"), this);
    GroupConfiguration->setObjectName(QStringLiteral("GroupConfiguration"));
    row->addWidget(GroupConfiguration, 1);
    auto* inside = new QVBoxLayout(GroupConfiguration);
    VSTDisplays = new Vtfilterablestringtree::TVTFilterableStringTree(GroupConfiguration);
    VSTDisplays->setObjectName(QStringLiteral("VSTDisplays"));
    inside->addWidget(VSTDisplays, 1);
    PanelDisplayEditors = new QWidget(GroupConfiguration);
    PanelDisplayEditors->setObjectName(QStringLiteral("PanelDisplayEditors"));
    inside->addWidget(PanelDisplayEditors);

    PanelWebEditors = new QWidget(this);
    PanelWebEditors->setObjectName(QStringLiteral("PanelWebEditors"));
    auto* editors = new QVBoxLayout(PanelWebEditors);
    editors->setContentsMargins(0, 0, 0, 0);
    row->addWidget(PanelWebEditors, 1);
}

void TDeviceWebConfigFrm::InitFrame()
{
    (void)FEditors->SetActive(FController.GetControllerMode()
                              == Qxm_ctrls::TQXMControllerMode::cmEdit);
}

void TDeviceWebConfigFrm::ExitFrame()
{
    FEditors->Release();
}

const Qvd_ns::TQVFrameClass FrameClass_TDeviceWebConfigFrm{u"TDeviceWebConfigFrm",
                                                           &CreateFrameOf<TDeviceWebConfigFrm>};

}  // namespace Quorvel_ns
