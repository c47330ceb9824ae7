#include "DisplayFrm.h"

#include <Components/QXMObjectEditor/Core/Actions/ActionParams.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Platform/Text/Format.h>
#include <PlatformQt/QtControlHandle.h>
#include <PlatformQt/QtText.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVLogic/Keys/CtrlDisplay.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace Quorvel_ns {

namespace {

QWidget* DisplayPanel(QWidget* parent, const char* name)
{
    auto* panel = new QWidget(parent);
    panel->setObjectName(QString::fromLatin1(name));
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(4, 2, 4, 2);
    return panel;
}

QCheckBox* DisplayCheckBox(QWidget* panel, const char* name, const char* caption)
{
    auto* box = new QCheckBox(QString::fromUtf8(caption), panel);
    box->setObjectName(QString::fromLatin1(name));
    panel->layout()->addWidget(box);
    return box;
}

}  // namespace

TDisplayFrm::TDisplayFrm(QWidget* owner)
    : TBaseFrame(owner, FrameClass_TDisplayFrm)
{
    setObjectName(QStringLiteral("DisplayFrm"));
    SetActionLinkName(u"FRAME_DISPLAY_EDIT");
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    GroupBox1 = new QGroupBox(QStringLiteral("Display Options"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    outer->addWidget(GroupBox1);
    auto* group = new QVBoxLayout(GroupBox1);
    group->setContentsMargins(2, 2, 2, 2);
    ScrollBox1 = new QScrollArea(GroupBox1);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setFrameShape(QFrame::NoFrame);
    ScrollBox1->setWidgetResizable(true);
    group->addWidget(ScrollBox1);
    auto* content = new QWidget;
    auto* stack = new QVBoxLayout(content);
    stack->setContentsMargins(0, 0, 0, 0);
    DOP_DisplayInfo = DisplayPanel(content, "DOP_DisplayInfo");
    lblDisplayInfo = new QLabel(DOP_DisplayInfo);
    lblDisplayInfo->setObjectName(QStringLiteral("lblDisplayInfo"));
    DOP_DisplayInfo->layout()->addWidget(lblDisplayInfo);
    DOP_FaderDisplay = DisplayPanel(content, "DOP_FaderDisplay");
    CBIndepDisplay = DisplayCheckBox(DOP_FaderDisplay, "CBIndepDisplay",
                                     "Independent Display (may differ from default)");
    DOP_CentralDisplay = DisplayPanel(content, "DOP_CentralDisplay");
    FollowMenuBox = DisplayCheckBox(DOP_CentralDisplay, "FollowMenuBox", "Display follows menu");
    for (QWidget* panel : {DOP_DisplayInfo, DOP_FaderDisplay, DOP_CentralDisplay})
        stack->addWidget(panel);
    stack->addStretch(1);
    ScrollBox1->setWidget(content);
    connect(CBIndepDisplay, &QCheckBox::clicked, this, [this] { CBIndepDisplayClick(); });
    connect(FollowMenuBox, &QCheckBox::clicked, this, [this] { FollowMenuBoxClick(); });

    FDisplay = std::make_unique<Qvlogic_ns::TEditControllerDisplay>(&GetContainer(), nullptr);
    FDisplay->SetOnContextChanged([this](Qxm_ctrls::TQXMEditControllerBase*) { Refresh(); });
    FDisplay->SetOnNotifyActionState(
        [this](Qxm_ctrls::TQXMEditControllerBase*, Qxm_ctrls::TQXMEditControllerBase*,
               Qxm_ctrls::TQXMEditCtrlDragObject*, Qxm_ctrls::TQXMECActionState,
               Qxm_ctrls::TQXMEditControllerAction) { Refresh(); });
    Refresh();
}

TDisplayFrm::~TDisplayFrm()
{
    FDisplay->SetOnContextChanged(nullptr);
    FDisplay->SetOnNotifyActionState(nullptr);
    FDisplay->SetECSelect(nullptr);
    FDisplay.reset();
}

void TDisplayFrm::SetMaster(Qxm_ctrls::TQXMEditControllerBase* master)
{
    FDisplay->SetECSelect(master);
    FDisplay->SetEditMode(master ? Qxm_ctrls::TQXMControllerMode::cmEdit
                                 : Qxm_ctrls::TQXMControllerMode::cmOff);
}

void TDisplayFrm::Refresh()
{
    FFilling = true;
    Qvd_ns::TIOUnit* unit = FDisplay->GetUnit();
    const std::int32_t id = FDisplay->GetDisplayID();
    Bo_ns::IBlockObject* display =
        unit && id >= 0 ? unit->GetDisplay(static_cast<std::uint32_t>(id)) : nullptr;
    const bool shown = display != nullptr;
    lblDisplayInfo->setText(shown ? PlatformQt::ToQString(Platform::Format(u"Display %d", id + 1))
                                  : QStringLiteral("<NODATA>"));
    CBIndepDisplay->setEnabled(shown && unit->HasDefaultUnit());
    CBIndepDisplay->setChecked(shown && unit->HasDefaultUnit() && unit->HasDisplay(display));
    auto* properties = dynamic_cast<Bo_ns::IQXMPropertyManager*>(display);
    FollowMenuBox->setEnabled(properties != nullptr);
    FollowMenuBox->setChecked(
        properties && properties->GetPropValue<std::uint8_t>(u"FollowsMenu", false) != 0);
    FFilling = false;
}

void TDisplayFrm::CBIndepDisplayClick()
{
    // The box follows the switch; a click while the switch runs starts no second one.
    if (FFilling
        || FDisplay->IsActionRunning(Qvlogic_ns::TEditControllerDisplay::ActionSwitchIndependent))
        return;
    FDisplay->SetIndependentDisplay(CBIndepDisplay->isChecked());
    Refresh();
}

void TDisplayFrm::FollowMenuBoxClick()
{
    if (FFilling)
        return;
    (void)Qxm_ctrls::ECChangeProperty<std::uint8_t>(
        FDisplay.get(), static_cast<std::uint8_t>(FollowMenuBox->isChecked() ? 1 : 0),
        u"FollowsMenu", PlatformQt::ToControlHandle(FollowMenuBox));
    Refresh();
}

const Qvd_ns::TQVFrameClass FrameClass_TDisplayFrm{u"TDisplayFrm", &CreateFrameOf<TDisplayFrm>};

}  // namespace Quorvel_ns
