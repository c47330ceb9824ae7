#include "PanelOptionsFrmNet.h"

#include <Components/QXMObjectEditor/Core/Actions/ActionParams.h>
#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <Platform/Text/CaseMapping.h>
#include <Platform/Text/Format.h>
#include <PlatformQt/QtControlHandle.h>
#include <PlatformQt/QtText.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Io/PartOptionLists.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVLogic/Consoles/CtrlConsoleUnit.h>
#include <QXMUtil/Log/InfoFormatter.h>

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>

namespace Quorvel_ns {

namespace {

constexpr char16_t PanelOptionsList[] = u"PanelOptions";
constexpr char16_t NoPanel[] = u"OP_NOPANEL";
constexpr char16_t NoMixer[] = u"OP_NOMIXER";
constexpr char16_t NoOptions[] = u"OP_NOOPTIONS";
constexpr char16_t Location[] = u"Quorvel/PanelOptionsFrameNet";

QWidget* OptionPanel(QWidget* parent, const char* name)
{
    auto* panel = new QWidget(parent);
    panel->setObjectName(QString::fromLatin1(name));
    return panel;
}

QLabel* Text(QWidget* parent, const char* text)
{
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setWordWrap(true);
    return label;
}

QWidget* MessagePanel(QWidget* parent, const char* name, const char* text)
{
    QWidget* panel = OptionPanel(parent, name);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(Text(panel, text));
    return panel;
}

bool SameName(const Platform::UString& a, Platform::UStringView b)
{
    return Platform::CompareTextIgnoreCase(a, b) == 0;
}

bool Contains(const Bo_ns::TObjectsList& terms, const Platform::UString& name)
{
    return std::any_of(terms.begin(), terms.end(), [&name](const Bo_ns::TListObject& entry) {
        return SameName(name, entry.GetCaption());
    });
}

}  // namespace

TPanelOptionsFrmNet::TPanelOptionsFrmNet(QWidget* owner)
    : TBaseFrame(owner, FrameClass_TPanelOptionsFrmNet)
{
    setObjectName(QStringLiteral("PanelOptionsFrmNet"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    GroupBox1 = new QGroupBox(QStringLiteral("Module Options"), this);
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
    stack->setSpacing(2);

    OP_Common = OptionPanel(content, "OP_Common");
    auto* common = new QGridLayout(OP_Common);
    common->setContentsMargins(4, 4, 4, 4);
    common->addWidget(Text(OP_Common, "Module Type"), 0, 0);
    ModuleType = new QLabel(OP_Common);
    ModuleType->setObjectName(QStringLiteral("ModuleType"));
    common->addWidget(ModuleType, 0, 1);
    common->addWidget(Text(OP_Common, "Fader ID"), 1, 0);
    ModuleID = new QLabel(OP_Common);
    ModuleID->setObjectName(QStringLiteral("ModuleID"));
    common->addWidget(ModuleID, 1, 1);
    common->addWidget(Text(OP_Common, "Access Group:"), 2, 0);
    cbAccessGroup = new QComboBox(OP_Common);
    cbAccessGroup->setObjectName(QStringLiteral("cbAccessGroup"));
    cbAccessGroup->setEnabled(false);
    common->addWidget(cbAccessGroup, 2, 1);
    common->setColumnStretch(1, 1);

    OP_Description = OptionPanel(content, "OP_Description");
    auto* description = new QHBoxLayout(OP_Description);
    description->setContentsMargins(4, 4, 4, 4);
    description->addWidget(Text(OP_Description, "Description:"));
    Description = new QLineEdit(OP_Description);
    Description->setObjectName(QStringLiteral("Description"));
    Description->setMaxLength(MaxDescription);
    Description->setPlaceholderText(QStringLiteral("Doruzor"));
    description->addWidget(Description, 1);

    OP_FaderSpeed = OptionPanel(content, "OP_FaderSpeed");
    auto* speed = new QHBoxLayout(OP_FaderSpeed);
    speed->setContentsMargins(4, 4, 4, 4);
    speed->addWidget(Text(OP_FaderSpeed, "Fader Speed:"));
    speed->addWidget(Text(OP_FaderSpeed, "slow"));
    FaderSpeed = new QSlider(Qt::Horizontal, OP_FaderSpeed);
    FaderSpeed->setObjectName(QStringLiteral("FaderSpeed"));
    FaderSpeed->setRange(0, 1);
    FaderSpeed->setPageStep(1);
    speed->addWidget(FaderSpeed, 1);
    speed->addWidget(Text(OP_FaderSpeed, "fast"));
    connect(FaderSpeed, &QSlider::valueChanged, this, [this] { FaderSpeedChange(); });

    OP_NOMIXER =
        MessagePanel(content, "OP_NOMIXER",
                     "Unit options can be changed after assigning the unit to a virtual mixer");
    OP_NOOPTIONS = MessagePanel(content, "OP_NOOPTIONS", "This unit has no options");
    OP_NOPANEL = MessagePanel(content, "OP_NOPANEL", "Please select a unit");
    FAllPanels = {OP_Common, OP_Description, OP_FaderSpeed, OP_NOMIXER, OP_NOOPTIONS, OP_NOPANEL};
    for (QWidget* panel : FAllPanels) {
        stack->addWidget(panel);
        panel->hide();
    }
    stack->addStretch(1);
    ScrollBox1->setWidget(content);
    SetUnit(nullptr);
}

TPanelOptionsFrmNet::~TPanelOptionsFrmNet()
{
    SetController(nullptr);
}

void TPanelOptionsFrmNet::SetController(Qvlogic_ns::TEditControllerConsoleUnit* controller)
{
    if (FController == controller)
        return;
    if (FController)
        FController->RegisterLabelEditControl({});
    FController = controller;
    if (FController)
        FController->RegisterLabelEditControl(PlatformQt::ToControlHandle(Description));
}

void TPanelOptionsFrmNet::SetDevice(Qvd_ns::IBaseDevice* device)
{
    FDevice = device;
}

void TPanelOptionsFrmNet::SetUnit(Qvd_ns::IIOUnit* unit)
{
    // A unit whose block is gone is no unit to show.
    if (unit && (!unit->AsQVO() || !unit->AsQVO()->AsBO())) {
        if (Qxminfo_ns::InfoFormatter)
            Qxminfo_ns::InfoFormatter->PrintMessage(Qxminfo_ns::LogLevelWarning,
                                                    u"%s(%d): dead unit", Location, 98);
        unit = nullptr;
    }
    FUnit = unit;
    (void)UpdatePanelList();
    Refresh();
}

std::vector<Platform::UString> TPanelOptionsFrmNet::UpdatePanelList()
{
    FPanels.clear();
    Bo_ns::IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
    if (!FUnit) {
        FPanels.emplace_back(NoPanel);
    } else {
        const bool fader = FUnit->GetUnitClass() == Qvd_ns::IIOUnit::FaderClass;
        Bo_ns::TObjectsList admitted(u"POF_Panels", nullptr);
        if (database)
            (void)database->GetKeyTerms(fader ? FaderPanelsKey : ControlPanelsKey, admitted,
                                        nullptr);
        if (FUnit->GetMixerID() != Qvd_ns::IIOUnit::NoMixer) {
            if (database)
                for (const Platform::UString& name : Qvd_ns::PartOptionNames(
                         *database, FUnit->GetPartInfo(), FUnit->GetModeBits(), PanelOptionsList))
                    if (Contains(admitted, name) && PanelNamed(name))
                        FPanels.push_back(name);
        } else if (Contains(admitted, NoMixer)) {
            FPanels.emplace_back(NoMixer);
        }
        if (FPanels.empty())
            FPanels.emplace_back(NoOptions);
    }
    ShowPanels();
    return FPanels;
}

void TPanelOptionsFrmNet::Refresh()
{
    FFilling = true;
    Bo_ns::IQXMPropertyManager* properties =
        FUnit && FUnit->AsQVO() ? FUnit->AsQVO()->AsPropertyManager() : nullptr;
    if (properties) {
        ModuleType->setText(
            PlatformQt::ToQString(properties->GetPropertyText(u"Type", nullptr, u"")));
        ModuleID->setText(PlatformQt::ToQString(Platform::Format(
            u"%03u", static_cast<std::uint32_t>(FUnit->AsQVO()->AsBO()->GetID()))));
        Description->setText(PlatformQt::ToQString(FUnit->AsQVO()->AsEditObject()->GetLabel()));
        const auto speed = properties->GetPropValue<std::uint8_t>(u"FaderSpeed", false);
        FaderSpeed->setValue(speed == 0 ? 0 : 1);
    } else {
        ModuleType->clear();
        ModuleID->clear();
        Description->clear();
        FaderSpeed->setValue(0);
    }
    FFilling = false;
}

void TPanelOptionsFrmNet::FaderSpeedChange()
{
    if (FFilling || !FController || !FUnit)
        return;
    const auto value = static_cast<std::uint8_t>(FaderSpeed->value() * FastFaderSpeed);
    (void)Qxm_ctrls::ECChangeProperty<std::uint8_t>(FController, value, u"FaderSpeed",
                                                    PlatformQt::ToControlHandle(FaderSpeed));
}

void TPanelOptionsFrmNet::ShowPanels()
{
    for (QWidget* panel : FAllPanels)
        panel->hide();
    for (const Platform::UString& name : FPanels)
        if (QWidget* panel = PanelNamed(name))
            panel->show();
}

QWidget* TPanelOptionsFrmNet::PanelNamed(const Platform::UString& name) const
{
    for (QWidget* panel : FAllPanels)
        if (SameName(name, PlatformQt::FromQString(panel->objectName())))
            return panel;
    return nullptr;
}

const Qvd_ns::TQVFrameClass FrameClass_TPanelOptionsFrmNet{u"TPanelOptionsFrmNet",
                                                           &CreateFrameOf<TPanelOptionsFrmNet>};

}  // namespace Quorvel_ns
