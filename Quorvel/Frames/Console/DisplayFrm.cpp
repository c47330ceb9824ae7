#include "DisplayFrm.h"

#include <Components/Controls/ConfigControls/QXMConfigControls.h>
#include <Components/QXMObjectEditor/Core/Actions/ActionParams.h>
#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <Platform/Text/Format.h>
#include <PlatformQt/AlignLayout.h>
#include <PlatformQt/QtText.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Ids/IDClassParams.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Keys/Display.h>
#include <QXMQVData/Objects/QVObjectIntf.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QScrollArea>

#include <algorithm>

namespace Quorvel_ns {

namespace {

constexpr int DisplayPanelWidth = 400;
constexpr int DisplayEditLeft = 8;

}  // namespace

TDisplayFrm::TDisplayFrm(QWidget* owner)
    : TBaseFrame(owner, FrameClass_TDisplayFrm)
    , FDisplay(&GetContainer(), nullptr)
{
    setObjectName(QStringLiteral("DisplayFrm"));
    GroupBox1 = new QGroupBox(QStringLiteral("Display Options"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    (new PlatformQt::TAlignLayout(this))->SetAlign(GroupBox1, PlatformQt::TAlign::alClient);
    ScrollBox1 = new QScrollArea(GroupBox1);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setFrameShape(QFrame::NoFrame);
    ScrollBox1->setWidgetResizable(false);
    auto* content = new QWidget;
    content->resize(DisplayPanelWidth, 200);
    ScrollBox1->setWidget(content);
    (new PlatformQt::TAlignLayout(GroupBox1))
        ->SetAlign(ScrollBox1, PlatformQt::TAlign::alClient, QMargins(2, 16, 2, 2));

    DOP_DisplayInfo = new QWidget(content);
    DOP_DisplayInfo->setObjectName(QStringLiteral("DOP_DisplayInfo"));
    DOP_DisplayInfo->resize(DisplayPanelWidth, 24);
    lblDisplayInfo = new QLabel(DOP_DisplayInfo);
    lblDisplayInfo->setObjectName(QStringLiteral("lblDisplayInfo"));
    lblDisplayInfo->setGeometry(DisplayEditLeft, 4, DisplayPanelWidth - 2 * DisplayEditLeft, 16);
    DOP_FaderDisplay = new QWidget(content);
    DOP_FaderDisplay->setObjectName(QStringLiteral("DOP_FaderDisplay"));
    DOP_FaderDisplay->resize(DisplayPanelWidth, 26);
    CBIndepDisplay = new QCheckBox(QStringLiteral("Independent Display (may differ from default)"),
                                   DOP_FaderDisplay);
    CBIndepDisplay->setObjectName(QStringLiteral("CBIndepDisplay"));
    CBIndepDisplay->setLayoutDirection(Qt::RightToLeft);
    CBIndepDisplay->setGeometry(DisplayEditLeft, 4, DisplayPanelWidth - 2 * DisplayEditLeft, 18);
    connect(CBIndepDisplay, &QCheckBox::clicked, this, [this] { CBIndepDisplayClick(); });
    DOP_CentralDisplay = new QWidget(content);
    DOP_CentralDisplay->setObjectName(QStringLiteral("DOP_CentralDisplay"));
    DOP_CentralDisplay->resize(DisplayPanelWidth, 56);
    FollowMenuBox = new QCheckBox(QStringLiteral("Display follows menu"), DOP_CentralDisplay);
    FollowMenuBox->setObjectName(QStringLiteral("FollowMenuBox"));
    FollowMenuBox->setLayoutDirection(Qt::RightToLeft);
    FollowMenuBox->setGeometry(DisplayEditLeft, 4, 160, 18);
    connect(FollowMenuBox, &QCheckBox::clicked, this, [this] { FollowMenuBoxClick(); });
    auto* modeLabel = new QLabel(QStringLiteral("Display mode"), DOP_CentralDisplay);
    modeLabel->setGeometry(DisplayEditLeft, 30, 90, 16);
    DisplayModeBox = new Qxmconfigctrls::TQXMComboBox(DOP_CentralDisplay);
    DisplayModeBox->setObjectName(QStringLiteral("DisplayModeBox"));
    DisplayModeBox->setGeometry(DisplayEditLeft + 94, 28, 200, 22);
    DisplayModeBox->SetActionLinkName(u"PDM_DISPLAY_MODE");
    DisplayModeBox->SetActionProperty(u"DISPLAYMODE");
    HideSubPanel(DOP_DisplayInfo);
    HideSubPanel(DOP_FaderDisplay);
    HideSubPanel(DOP_CentralDisplay);

    SetActionLinkName(u"FRAME_DISPLAY_EDIT");
    ShowNoDisplay();
    FDisplay.SetOnMultiSelect([this](Qxm_ctrls::TQXMEditControllerBase*, Bo_ns::TObjectsList&) {
        DisplaySelectChanged();
    });
}

TDisplayFrm::~TDisplayFrm()
{
    FDisplay.SetOnMultiSelect(nullptr);
}

void TDisplayFrm::DisplaySelectChanged()
{
    auto* unit = dynamic_cast<Qvd_ns::IIOUnit*>(FDisplay.GetContext());
    auto* database = dynamic_cast<Hwinfo_ns::THWInfoDBImpl*>(Hwinfo_ns::GlobalHWInfoDB());
    const bool linked =
        database && database->LinkConfigControl(this, unit ? unit->AsQVO()->AsCO() : nullptr);
    if (!unit) {
        ShowNoDisplay();
        return;
    }
    if (linked && GetControlOwner()) {
        DoQueryControlOwner();
        return;
    }
    // A database without the behaviour still shows which display is edited.
    Bo_ns::TObjectsList panels(u"DOP_List", nullptr);
    panels.Add(Bo_ns::TListObject(u"DOP_DisplayInfo"));
    panels.Add(Bo_ns::TListObject(u"DOP_FaderDisplay"));
    LayoutSubPanels(panels);
}

void TDisplayFrm::ShowNoDisplay()
{
    // Nothing to edit: the label says so and no control may write into a display that is gone.
    for (QWidget* panel : {DOP_DisplayInfo, DOP_FaderDisplay, DOP_CentralDisplay})
        ShowSubPanel(panel);
}

void TDisplayFrm::DoSetSourceList(const Bo_ns::TObjectsList& list)
{
    LayoutSubPanels(list);
}

void TDisplayFrm::ShowSubPanel(QWidget* panel)
{
    auto* display = dynamic_cast<Qvd_ns::IDisplay*>(FDisplay.GetFirstSelected());
    if (panel == DOP_DisplayInfo) {
        lblDisplayInfo->setText(
            display ? PlatformQt::ToQString(Platform::Format(
                u"Display %d", std::int32_t(display->AsQVO()->AsBO()->GetID()) + 1))
                    : QStringLiteral("<NODATA>"));
    } else if (panel == DOP_FaderDisplay) {
        Qvd_ns::TIOUnit* unit = FDisplay.GetUnit();
        const QSignalBlocker quiet(CBIndepDisplay);
        CBIndepDisplay->setChecked(display && unit && unit->HasDisplay(display->AsQVO()->AsBO()));
        Qvd_ns::IBaseDevice* device = unit ? Qvd_ns::OwnerDeviceOf(unit->AsQVO()->AsBO()) : nullptr;
        Bo_ns::IQXMPropertyManager* properties =
            device ? device->AsQVO()->AsPropertyManager() : nullptr;
        CBIndepDisplay->setVisible(
            !properties || properties->GetPropValue<std::int32_t>(u"WizType", false) != 1);
        CBIndepDisplay->setEnabled(display != nullptr);
    } else if (panel == DOP_CentralDisplay) {
        if (display) {
            Bo_ns::IQXMPropertyManager* properties = display->AsQVO()->AsPropertyManager();
            const QSignalBlocker quiet(FollowMenuBox);
            FollowMenuBox->setChecked(
                (properties->GetPropValue<std::uint32_t>(u"FollowsMenu", false) & 0xFF) != 0);
            auto* database = dynamic_cast<Hwinfo_ns::THWInfoDBImpl*>(Hwinfo_ns::GlobalHWInfoDB());
            if (database && database->LinkConfigControl(DisplayModeBox, display->AsQVO()->AsCO()))
                DisplayModeBox->RefreshFromAction();
        }
        FollowMenuBox->setEnabled(display != nullptr);
        DisplayModeBox->setEnabled(display != nullptr);
    }
}

void TDisplayFrm::CBIndepDisplayClick()
{
    FDisplay.SetIndependentDisplay(CBIndepDisplay->isChecked());
}

void TDisplayFrm::FollowMenuBoxClick()
{
    (void)Qxm_ctrls::ECChangeProperty<bool>(&FDisplay, FollowMenuBox->isChecked(), u"FollowsMenu");
}

const Qvd_ns::TQVFrameClass FrameClass_TDisplayFrm{u"TDisplayFrm", &CreateFrameOf<TDisplayFrm>};

}  // namespace Quorvel_ns
