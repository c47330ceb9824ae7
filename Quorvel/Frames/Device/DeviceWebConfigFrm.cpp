/*
 * Shows two sets of property editors side by side: one for the selected device's web
 * configuration, the other for entries of a display list. Each set is an editor container placed
 * in its own panel and driven by a controller, FController for the configuration and FDisplays for
 * the list. The constructor builds the widgets first, then each controller before the container
 * that uses it. InitFrame activates the containers according to their controllers' modes,
 * ExitFrame releases them, and the destructor frees them before what they refer to.
 */
#include "DeviceWebConfigFrm.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Components/QXMObjectEditor/Qt/Container/EditorContainer.h>
#include <PlatformQt/QtControlHandle.h>
#include <QXMData/Core/EditCtrlBaseInit.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <Quorvel/Frames/Device/DeviceCommonGroup.h>
#include <Quorvel/Util/QVUtil.h>

#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <utility>

namespace Quorvel_ns {

namespace {

/// The display list's columns: the unit, then its web settings.
constexpr std::pair<const char16_t*, int> DisplayColumns[] = {
    {u"Display", 140}, {u"Enabled", 60}, {u"Caption", 120}, {u"View only", 70}, {u"Group", 80}};

}  // namespace

TDeviceWebConfigFrm::TDeviceWebConfigFrm(QWidget* owner)
    : TBaseFrame(owner, FrameClass_TDeviceWebConfigFrm)
    , FController(&GetContainer(), nullptr)
{
    setObjectName(QStringLiteral("DeviceWebConfigFrm"));
    CreateControls();
    // The device is looked up anew on each call instead of being stored, so the context follows
    // the tree's selection. With no device selected the context is set to null and the callback
    // still returns true.
    FController.SetOnResolveContext([](Qxm_ctrls::IQXMEditController*,
                                       Qxm_ctrls::IQXMEditController*,
                                       Bo_ns::IBlockObject*& context) {
        Qvd_ns::IBaseDevice* device = TreeSelectedDevice();
        context = device ? device->GetWebConfig() : nullptr;
        return true;
    });
    // The container works on FController, so it can only be made once that member and the panel
    // exist.
    FEditors = std::make_unique<Qxm_ctrls::TQXMEditorContainer>(
        Qvlogic_ns::ECID_EditControllerPropMan, PanelWebEditors, &FController, AppEditorProvider());
    // The host control may be null; then the panel's layout just stays empty.
    if (QWidget* editors = FEditors->GetHostControl())
        PanelWebEditors->layout()->addWidget(editors);

    FDisplaysInit =
        std::make_unique<Bo_ns::TQXMEditCtrlBaseInit>(PlatformQt::ToControlHandle(VSTDisplays));
    FDisplays = std::make_unique<Qvlogic_ns::TEditControllerTFTDisplayList>(&GetContainer(),
                                                                            FDisplaysInit.get());
    FollowTreeSelectedDevice(*FDisplays);
    FDisplayEditors = std::make_unique<Qxm_ctrls::TQXMEditorContainer>(
        Qvlogic_ns::ECID_EditControllerPropMan, PanelDisplayEditors, FDisplays.get(),
        AppEditorProvider());
    if (QWidget* editors = FDisplayEditors->GetHostControl())
        PanelDisplayEditors->layout()->addWidget(editors);
}

// The display editors refer to FDisplays and the web editors to FController, so each container
// goes before its controller. FDisplays in turn goes before FDisplaysInit, which is left to the
// member destruction that follows.
TDeviceWebConfigFrm::~TDeviceWebConfigFrm()
{
    FDisplayEditors.reset();
    FDisplays.reset();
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
    VSTDisplays->BeginColumnsUpdate();
    // The table's order is the column order: Display comes first at width 140 and Group last at
    // 80, 470 in total.
    for (const auto& [caption, width] : DisplayColumns)
        VSTDisplays->AddColumn(caption, width);
    VSTDisplays->EndColumnsUpdate();
    inside->addWidget(VSTDisplays, 1);
    PanelDisplayEditors = new QWidget(GroupConfiguration);
    PanelDisplayEditors->setObjectName(QStringLiteral("PanelDisplayEditors"));
    auto* displayEditors = new QVBoxLayout(PanelDisplayEditors);
    displayEditors->setContentsMargins(0, 0, 0, 0);
    inside->addWidget(PanelDisplayEditors);

    PanelWebEditors = new QWidget(this);
    PanelWebEditors->setObjectName(QStringLiteral("PanelWebEditors"));
    auto* editors = new QVBoxLayout(PanelWebEditors);
    editors->setContentsMargins(0, 0, 0, 0);
    row->addWidget(PanelWebEditors, 1);
}

// A container becomes active only if its controller is in edit mode at this moment; in another
// mode it is explicitly set inactive. The two are decided independently.
void TDeviceWebConfigFrm::InitFrame()
{
    (void)FEditors->SetActive(FController.GetControllerMode()
                              == Qxm_ctrls::TQXMControllerMode::cmEdit);
    (void)FDisplayEditors->SetActive(FDisplays->GetControllerMode()
                                     == Qxm_ctrls::TQXMControllerMode::cmEdit);
}

// Releases in the reverse order of InitFrame. The containers themselves live on until the
// destructor, so the getters stay valid.
void TDeviceWebConfigFrm::ExitFrame()
{
    FDisplayEditors->Release();
    FEditors->Release();
}

const Qvd_ns::TQVFrameClass FrameClass_TDeviceWebConfigFrm{u"TDeviceWebConfigFrm",
                                                           &CreateFrameOf<TDeviceWebConfigFrm>};

}  // namespace Quorvel_ns
