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

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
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
constexpr char16_t InvertFaderName[] = u"InvertFader";
constexpr char16_t ZeroTopName[] = u"ZerodBTop";
constexpr char16_t Location[] = u"Quorvel/PanelOptionsFrameNet";

QWidget* OptionPanel(QWidget* parent, const char* name, int height)
{
    auto* panel = new QWidget(parent);
    panel->setObjectName(QString::fromLatin1(name));
    panel->resize(parent->width(), height);
    return panel;
}

QCheckBox* FlagBox(QWidget* panel, const char* name, const char* caption)
{
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(4, 2, 4, 2);
    auto* box = new QCheckBox(QString::fromUtf8(caption), panel);
    box->setObjectName(QString::fromLatin1(name));
    layout->addWidget(box);
    return box;
}

QLabel* Text(QWidget* parent, const char* text)
{
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setWordWrap(true);
    return label;
}

QWidget* MessagePanel(QWidget* parent, const char* name, const char* text)
{
    QWidget* panel = OptionPanel(parent, name, 40);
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
    // The panels are placed by the frame's sub-panel layout, not by a layout of their own.
    FContent = new QWidget;
    FContent->installEventFilter(this);

    OP_Common = OptionPanel(FContent, "OP_Common", 76);
    auto* common = new QGridLayout(OP_Common);
    common->setContentsMargins(4, 2, 4, 2);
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

    OP_Description = OptionPanel(FContent, "OP_Description", 28);
    auto* description = new QHBoxLayout(OP_Description);
    description->setContentsMargins(4, 2, 4, 2);
    description->addWidget(Text(OP_Description, "Description:"));
    Description = new QLineEdit(OP_Description);
    Description->setObjectName(QStringLiteral("Description"));
    Description->setMaxLength(MaxDescription);
    Description->setPlaceholderText(QStringLiteral("Doruzor"));
    description->addWidget(Description, 1);

    OP_FaderInvert = OptionPanel(FContent, "OP_FaderInvert", 24);
    InvertFader =
        FlagBox(OP_FaderInvert, "InvertFader", "Invert fader scale (affects whole mixer)");
    connect(InvertFader, &QCheckBox::clicked, this, [this] { InvertFaderClick(); });
    OP_FaderZeroTop = OptionPanel(FContent, "OP_FaderZeroTop", 24);
    ZeroDbAtTop =
        FlagBox(OP_FaderZeroTop, "ZeroDbAtTop", "0 dB at fader max position (affects whole mixer)");
    connect(ZeroDbAtTop, &QCheckBox::clicked, this, [this] { ZeroDbAtTopClick(); });

    OP_FaderSpeed = OptionPanel(FContent, "OP_FaderSpeed", 28);
    auto* speed = new QHBoxLayout(OP_FaderSpeed);
    speed->setContentsMargins(4, 2, 4, 2);
    speed->addWidget(Text(OP_FaderSpeed, "Fader Speed:"));
    speed->addWidget(Text(OP_FaderSpeed, "slow"));
    FaderSpeed = new QSlider(Qt::Horizontal, OP_FaderSpeed);
    FaderSpeed->setObjectName(QStringLiteral("FaderSpeed"));
    FaderSpeed->setRange(0, 1);
    FaderSpeed->setPageStep(1);
    speed->addWidget(FaderSpeed, 1);
    speed->addWidget(Text(OP_FaderSpeed, "fast"));
    connect(FaderSpeed, &QSlider::valueChanged, this, [this] { FaderSpeedChange(); });

    OP_NoMixer =
        MessagePanel(FContent, "OP_NoMixer",
                     "Unit options can be changed after assigning the unit to a virtual mixer");
    OP_NoPanel = MessagePanel(FContent, "OP_NoPanel", "Please select a unit");
    OP_NoOptions = MessagePanel(FContent, "OP_NoOptions", "This unit has no options");

    OP_ModID = OptionPanel(FContent, "OP_ModID", 28);
    auto* modID = new QHBoxLayout(OP_ModID);
    modID->setContentsMargins(4, 2, 4, 2);
    modID->addWidget(Text(OP_ModID, "ModID"));
    UnitModID = new QLineEdit(OP_ModID);
    UnitModID->setObjectName(QStringLiteral("UnitModID"));
    UnitModID->setReadOnly(true);
    modID->addWidget(UnitModID, 1);

    FAllPanels = {OP_Common,  OP_Description, OP_FaderInvert, OP_FaderZeroTop, OP_FaderSpeed,
                  OP_NoMixer, OP_NoPanel,     OP_NoOptions,   OP_ModID};
    for (QWidget* panel : FAllPanels)
        HideSubPanel(panel);
    ScrollBox1->setWidget(FContent);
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
        ModuleID->setText(PlatformQt::ToQString(FUnit->AsQVO()->AsEditObject()->GetLabel()));
        UnitModID->setText(PlatformQt::ToQString(Platform::Format(
            u"%03u", static_cast<std::uint32_t>(FUnit->AsQVO()->AsBO()->GetID()))));
        Description->setText(PlatformQt::ToQString(FUnit->AsQVO()->AsEditObject()->GetLabel()));
        // The stored speed's low byte, 0 or 1.
        FaderSpeed->setValue((UnitValue(u"FaderSpeed") & 0xFF) == 0 ? 0 : 1);
        InvertFader->setChecked(UnitValue(InvertFaderName) != 0);
        InvertFader->setEnabled(UnitValue(u"EnableBackPress") == 0);
        ZeroDbAtTop->setChecked(UnitValue(ZeroTopName) != 0);
    } else {
        ModuleType->clear();
        ModuleID->clear();
        UnitModID->clear();
        Description->clear();
        FaderSpeed->setValue(0);
        InvertFader->setChecked(false);
        ZeroDbAtTop->setChecked(false);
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
    Bo_ns::TObjectsList names(u"POF_Shown", nullptr);
    for (const Platform::UString& name : FPanels)
        names.Add(Bo_ns::TListObject(name));
    LayoutSubPanels(names);
    int bottom = 0;
    for (QWidget* panel : FAllPanels)
        if (!panel->isHidden())
            bottom = std::max(bottom, panel->y() + panel->height());
    FContent->setMinimumHeight(bottom);
}

void TPanelOptionsFrmNet::ShowSubPanel(QWidget* /*panel*/)
{
    // Every panel is filled from the unit by Refresh.
}

bool TPanelOptionsFrmNet::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == FContent && event->type() == QEvent::Resize)
        for (QWidget* panel : FAllPanels)
            panel->resize(FContent->width(), panel->height());
    return TBaseFrame::eventFilter(watched, event);
}

std::uint32_t TPanelOptionsFrmNet::UnitValue(const char16_t* name) const
{
    Bo_ns::IQXMPropertyManager* properties =
        FUnit && FUnit->AsQVO() ? FUnit->AsQVO()->AsPropertyManager() : nullptr;
    return properties ? properties->GetPropValue<std::uint32_t>(name, false) : 0;
}

void TPanelOptionsFrmNet::ChangeFlag(QCheckBox* box, const char16_t* name)
{
    if (FFilling || !FController || !FUnit)
        return;
    (void)Qxm_ctrls::ECChangeProperty<std::uint8_t>(
        FController, static_cast<std::uint8_t>(box->isChecked() ? 1 : 0), name,
        PlatformQt::ToControlHandle(box));
    Refresh();
}

void TPanelOptionsFrmNet::InvertFaderClick()
{
    ChangeFlag(InvertFader, InvertFaderName);
}

void TPanelOptionsFrmNet::ZeroDbAtTopClick()
{
    ChangeFlag(ZeroDbAtTop, ZeroTopName);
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
