#include "WizQVHardware.h"

#include <Components/Controls/BaseControl/BaseControl.h>
#include <Components/Controls/Graphics/Geometry.h>
#include <Components/QXMObjectEditor/Qt/Container/EditorContainer.h>
#include <Components/QXMQVControls/QXMUnitPainter/UnitPainter.h>
#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <PlatformQt/AlignLayout.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Wizard/WizardData.h>
#include <QXMQVData/Wizard/WizardsConfigHelper.h>
#include <QXMUtil/Log/FunctionTrace.h>
#include <Quorvel/Frames/Device/DeviceCommonGroup.h>
#include <Quorvel/Frames/FrameClass.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace Quorvel_ns {

namespace {

constexpr char16_t HardwareFrame[] = u"WIZARD_QVHARDWARE";
constexpr char16_t VazeraviraHardwareFrame[] = u"WIZARD_QVHARDWARE_VAZERAVIRE";
constexpr int ClientBorder = 5;

bool ConsoleUnitMode(std::uint8_t mode)
{
    return mode == 3 || mode == 6;
}

}  // namespace

TWizQVHardwareFrm::TWizQVHardwareFrm(QWidget* owner)
    : TQVWizardBase(owner, FrameClass_TWizQVHardwareFrm)
{
    setObjectName(QStringLiteral("WizQVHardware"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    PropertiesContainer = new QWidget(this);
    PropertiesContainer->setObjectName(QStringLiteral("PropertiesContainer"));
    column->addWidget(PropertiesContainer);

    SubClientPanel = new QWidget(this);
    SubClientPanel->setObjectName(QStringLiteral("SubClientPanel"));
    SubClientPanel->setMinimumSize(400, 200);
    auto* client = new QVBoxLayout(SubClientPanel);
    client->setContentsMargins(ClientBorder, ClientBorder, ClientBorder, ClientBorder);
    gbConsole = new QGroupBox(QStringLiteral(" Console Preview "), SubClientPanel);
    gbConsole->setObjectName(QStringLiteral("gbConsole"));
    client->addWidget(gbConsole);
    auto* inner = new QVBoxLayout(gbConsole);
    ConsoleOptionPanel = new QWidget(gbConsole);
    ConsoleOptionPanel->setObjectName(QStringLiteral("ConsoleOptionPanel"));
    auto* options = new QHBoxLayout(ConsoleOptionPanel);
    options->setContentsMargins(0, 0, 0, 0);
    ckbSplitFaderFrame = new QCheckBox(QStringLiteral("Split"), ConsoleOptionPanel);
    ckbSplitFaderFrame->setObjectName(QStringLiteral("ckbSplitFaderFrame"));
    ckbSplitFaderFrame->setToolTip(QStringLiteral("STR_CONSOLE_SPLIT_OPTION"));
    ckbFlatFaderFrame = new QCheckBox(QStringLiteral("Flat"), ConsoleOptionPanel);
    ckbFlatFaderFrame->setObjectName(QStringLiteral("ckbFlatFaderFrame"));
    ckbFlatFaderFrame->setToolTip(QStringLiteral("STR_CONSOLE_FLAT_OPTION"));
    options->addWidget(ckbSplitFaderFrame);
    options->addWidget(ckbFlatFaderFrame);
    options->addStretch(1);
    inner->addWidget(ConsoleOptionPanel);
    PainterPanel = new QWidget(gbConsole);
    PainterPanel->setObjectName(QStringLiteral("PainterPanel"));
    inner->addWidget(PainterPanel, 1);
    Painter = Basecontrol::TQXMBaseControl::Create<Qvd_ns::TQXMUnitPainter>(PainterPanel);
    Painter->setObjectName(QStringLiteral("Painter"));
    Painter->setToolTip(QStringLiteral("STR_CONSOLE_PREVIEW"));
    Painter->SetBackgroundColor(PreviewBackground);
    Painter->setEnabled(false);
    (new PlatformQt::TAlignLayout(PainterPanel))->SetAlign(Painter, PlatformQt::TAlign::alClient);
    column->addWidget(SubClientPanel, 1);

    connect(ckbFlatFaderFrame, &QCheckBox::clicked, this, [this] { ckbFlatFaderFrameClick(); });
    connect(ckbSplitFaderFrame, &QCheckBox::clicked, this, [this] { ckbSplitFaderFrameClick(); });
}

TWizQVHardwareFrm::~TWizQVHardwareFrm()
{
    // The painter's render thread is stopped while the page is whole: stopping it pumps
    // events, which must not reach widgets already half destroyed with their parents.
    delete Painter;
    Painter = nullptr;
}

std::uint8_t TWizQVHardwareFrm::WizMode() const
{
    return GetDevice() ? Qvd_ns::WizModeOf(GetDevice()) : 0;
}

bool TWizQVHardwareFrm::SetupEditorContainer(Qxm_ctrls::TQXMEditorContainer& container)
{
    const Qvd_ns::IBaseDevice* device = TreeSelectedDevice();
    const std::uint8_t mode =
        device ? Qvd_ns::WizModeOf(const_cast<Qvd_ns::IBaseDevice*>(device)) : 0;
    container.SetFrameName(mode == VazeraviraMode ? VazeraviraHardwareFrame : HardwareFrame);
    return true;
}

QWidget* TWizQVHardwareFrm::GetEditorHost()
{
    return PropertiesContainer;
}

void TWizQVHardwareFrm::InitFrame()
{
    TQVWizardBase::InitFrame();
    const std::uint8_t mode = WizMode();
    SubClientPanel->setVisible(mode != VazeraviraMode);
    ConsoleOptionPanel->setVisible(!ConsoleUnitMode(mode));
    UpdatePreview();
    LoadOptions();
}

void TWizQVHardwareFrm::UpdatePreview()
{
    const Qxminfo_ns::TQXMFI scope(u"TWizQVHardwareFrm::UpdatePreview");
    ++FBusy;
    Qvd_ns::IBaseDevice* device = GetDevice();
    Qvd_ns::TWizardsConfigHelper* helper = device ? device->GetWizardsConfigHelper() : nullptr;
    Qvd_ns::IIOUnit* unit = nullptr;
    if (helper)
        unit = ConsoleUnitMode(WizMode()) ? helper->GetFirstConsoleUnit() : helper->GetDeskUnit();
    FShownUnit = unit ? unit->AsQVO()->AsBO() : nullptr;
    Painter->SetDataBase(Hwinfo_ns::GlobalHWInfoDB());
    (void)Painter->SetPartView(FShownUnit, nullptr, true, Controls::TPoint{0, 0}, 1.0f, 1);
    Painter->update();
    --FBusy;
}

void TWizQVHardwareFrm::LoadOptions()
{
    ++FBusy;
    ckbFlatFaderFrame->setChecked(WizardValue(u"FaderFrameFlatMode") != 0);
    ckbSplitFaderFrame->setChecked(WizardValue(u"FaderFrameSplitMode") != 0);
    ckbSplitFaderFrame->setEnabled(WizardValue(u"FaderCount") > SplitFaderMinimum);
    --FBusy;
}

void TWizQVHardwareFrm::ckbFlatFaderFrameClick()
{
    if (ChangeWizardProperty<std::int32_t>(u"FaderFrameFlatMode",
                                           ckbFlatFaderFrame->isChecked() ? 1 : 0))
        UpdatePreview();
}

void TWizQVHardwareFrm::ckbSplitFaderFrameClick()
{
    Qvd_ns::TWizardData* wizard = WizardData();
    if (!wizard)
        return;
    const std::uint32_t split =
        ckbSplitFaderFrame->isChecked()
            ? Qvd_ns::TWizardsConfigHelper::GetWizardFaderCountIndex(*wizard)
            : 0;
    if (ChangeWizardProperty<std::int32_t>(u"FaderFrameSplitMode",
                                           static_cast<std::int32_t>(split)))
        UpdatePreview();
}

const Qvd_ns::TQVFrameClass FrameClass_TWizQVHardwareFrm{u"TWizQVHardwareFrm",
                                                         &CreateFrameOf<TWizQVHardwareFrm>};

}  // namespace Quorvel_ns
