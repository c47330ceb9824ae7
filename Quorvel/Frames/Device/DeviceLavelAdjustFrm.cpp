#include "DeviceLavelAdjustFrm.h"

#include <Components/Controls/QXMPotCtrl/QXMPotCtrl.h>
#include <Components/QXMObjectEditor/Core/Actions/ActionParams.h>
#include <Platform/Text/Format.h>
#include <PlatformQt/QtControlHandle.h>
#include <PlatformQt/QtText.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <Quorvel/Frames/Device/DeviceCommonGroup.h>

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <cstdint>

namespace Quorvel_ns {

namespace {

constexpr int DigitalLowest = -30;
constexpr int DigitalHighest = 0;
constexpr int AnalogLowest = -12;
constexpr int AnalogHighest = 18;
constexpr char16_t DigitalFormat[] = u"0dBint=%ddBFS";
constexpr char16_t AnalogFormat[] = u"%ddBu=0dBint";
constexpr std::int32_t FamilyDeviceKind = 7;
constexpr int PotWidth = 337;
constexpr int PotHeight = 50;
constexpr int PotScaling = 2;

/// Rebuilds the list inside one update bracket; the item of the value is selected, none
/// without a value or for one the list does not offer.
void FillLevels(QComboBox& box,
                int lowest,
                int highest,
                const char16_t* format,
                std::optional<std::int32_t> value)
{
    const QSignalBlocker quiet(&box);
    box.setUpdatesEnabled(false);
    box.clear();
    for (int level = lowest; level <= highest; ++level)
        box.addItem(PlatformQt::ToQString(Platform::Format(format, level)), level);
    box.setCurrentIndex(value ? box.findData(*value) : -1);
    box.setUpdatesEnabled(true);
}

QComboBox* LevelRow(QGridLayout& grid,
                    QWidget* parent,
                    int row,
                    const char* caption,
                    const char* name,
                    const char* note)
{
    grid.addWidget(new QLabel(QString::fromLatin1(caption), parent), row, 0);
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setMinimumWidth(140);
    grid.addWidget(box, row, 1);
    if (note)
        grid.addWidget(new QLabel(QString::fromLatin1(note), parent), row, 2);
    return box;
}

Qxmpotctrl::TQXMPotCtrl* TimePot(QWidget* parent,
                                 const char* name,
                                 const char16_t* caption,
                                 const char16_t* units,
                                 int lowest,
                                 int highest)
{
    auto* pot = new Qxmpotctrl::TQXMPotCtrl(parent);
    pot->setObjectName(QString::fromLatin1(name));
    pot->SetCaption(caption);
    pot->SetUnits(units);
    pot->SetMin(lowest);
    pot->SetMax(highest);
    pot->SetScaling(PotScaling);
    pot->setFixedSize(PotWidth, PotHeight);
    return pot;
}

}  // namespace

TDeviceLavelAdjustFrm::TDeviceLavelAdjustFrm(QWidget* owner)
    : TBaseFrame(owner, FrameClass_TDeviceLavelAdjustFrm)
    , FController(&GetContainer(), nullptr)
{
    setObjectName(QStringLiteral("DeviceLavelAdjustFrm"));
    CreateControls();
    FollowTreeSelectedDevice(FController);
    FController.SetOnMultiSelect([this](Qxm_ctrls::TQXMEditControllerBase*,
                                        Bo_ns::TObjectsList& objects) { Refresh(objects); });
}

TDeviceLavelAdjustFrm::~TDeviceLavelAdjustFrm()
{
    FController.SetOnMultiSelect(nullptr);
}

void TDeviceLavelAdjustFrm::CreateControls()
{
    auto* column = new QVBoxLayout(this);
    GroupLevelAdjust = new QGroupBox(QStringLiteral("Level Adjust"), this);
    GroupLevelAdjust->setObjectName(QStringLiteral("GroupLevelAdjust"));
    column->addWidget(GroupLevelAdjust);
    auto* grid = new QGridLayout(GroupLevelAdjust);
    cbxLvlAdjstDigt = LevelRow(*grid, GroupLevelAdjust, 0, "Digital Level", "cbxLvlAdjstDigt",
                               "(Set all digital level)");
    cbxLvlAdjstAnlg = LevelRow(*grid, GroupLevelAdjust, 1, "Analog Level", "cbxLvlAdjstAnlg",
                               "(Set all analog level)");
    cbxLvlAdjstEbuR128 =
        LevelRow(*grid, GroupLevelAdjust, 2, "EBU R 128 Level", "cbxLvlAdjstEbuR128", nullptr);
    grid->setColumnStretch(3, 1);
    QObject::connect(cbxLvlAdjstDigt, &QComboBox::activated, this,
                     [this] { cbxLvlAdjstDigtSelect(); });
    QObject::connect(cbxLvlAdjstAnlg, &QComboBox::activated, this,
                     [this] { cbxLvlAdjstAnlgSelect(); });
    QObject::connect(cbxLvlAdjstEbuR128, &QComboBox::activated, this,
                     [this] { cbxLvlAdjstEbuR128Select(); });

    GroupInputMetering = new QGroupBox(QStringLiteral("Input metering"), this);
    GroupInputMetering->setObjectName(QStringLiteral("GroupInputMetering"));
    column->addWidget(GroupInputMetering);
    auto* pots = new QVBoxLayout(GroupInputMetering);
    PotAttack = TimePot(GroupInputMetering, "PotAttack", u"Attack", u"ms", 0, 250);
    PotRelease = TimePot(GroupInputMetering, "PotRelease", u"Release", u"s", 1, 250);
    PotRelease->OnGetValueStr = [](Qxmpotctrl::TQXMPotCtrl* sender, Platform::UString& text) {
        text = PotReleaseGetValueStr(sender->Position());
    };
    PotAttack->OnChange = [this](Qxmpotctrl::TQXMPotCtrl*) { PotAttackChange(); };
    PotRelease->OnChange = [this](Qxmpotctrl::TQXMPotCtrl*) { PotReleaseChange(); };
    pots->addWidget(PotAttack);
    pots->addWidget(PotRelease);
    column->addStretch(1);
}

void TDeviceLavelAdjustFrm::Refresh(const Bo_ns::TObjectsList& objects)
{
    Qvd_ns::IBaseDevice* device = FirstListedDevice(objects);
    const auto value = [device](const char16_t* name) -> std::optional<std::int32_t> {
        return device ? DeviceIntProperty(*device, name) : std::nullopt;
    };
    FillLevels(*cbxLvlAdjstDigt, DigitalLowest, DigitalHighest, DigitalFormat, value(u"LevelDigt"));
    FillLevels(*cbxLvlAdjstEbuR128, DigitalLowest, DigitalHighest, DigitalFormat,
               value(u"LevelR128"));
    FillLevels(*cbxLvlAdjstAnlg, AnalogLowest, AnalogHighest, AnalogFormat, value(u"LevelAnlg"));
    if (!device)
        return;
    GroupInputMetering->setVisible(device->DeviceKind() == FamilyDeviceKind);
    if (const auto attack = value(u"InputMeterTimeAttack"))
        PotAttack->SetPosition(*attack);
    if (const auto release = value(u"InputMeterTimeRelease"))
        PotRelease->SetPosition(*release);
}

Platform::UString TDeviceLavelAdjustFrm::PotReleaseGetValueStr(int position)
{
    return Platform::Format(u"%3.2f s", position * 0.01);
}

bool TDeviceLavelAdjustFrm::CanEdit()
{
    return IsInitialized() && FController.GetSelectedCount() > 0
           && dynamic_cast<Qvd_ns::IBaseDevice*>(FController.GetFirstSelected());
}

void TDeviceLavelAdjustFrm::ChangeLevel(QComboBox* box, const char16_t* propertyName)
{
    if (!CanEdit() || box->currentIndex() < 0)
        return;
    const std::int32_t level = box->currentData().toInt();
    (void)Qxm_ctrls::ECChangeProperty<std::int32_t>(&FController, level, propertyName,
                                                    PlatformQt::ToControlHandle(box));
}

void TDeviceLavelAdjustFrm::ChangeTime(Qxmpotctrl::TQXMPotCtrl* pot, const char16_t* propertyName)
{
    if (!CanEdit())
        return;
    const auto time = static_cast<std::uint8_t>(pot->Position());
    (void)Qxm_ctrls::ECChangeProperty<std::uint8_t>(&FController, time, propertyName,
                                                    PlatformQt::ToControlHandle(pot));
}

void TDeviceLavelAdjustFrm::cbxLvlAdjstDigtSelect()
{
    ChangeLevel(cbxLvlAdjstDigt, u"LevelDigt");
}

void TDeviceLavelAdjustFrm::cbxLvlAdjstAnlgSelect()
{
    ChangeLevel(cbxLvlAdjstAnlg, u"LevelAnlg");
}

void TDeviceLavelAdjustFrm::cbxLvlAdjstEbuR128Select()
{
    ChangeLevel(cbxLvlAdjstEbuR128, u"LevelR128");
}

void TDeviceLavelAdjustFrm::PotAttackChange()
{
    ChangeTime(PotAttack, u"InputMeterTimeAttack");
}

void TDeviceLavelAdjustFrm::PotReleaseChange()
{
    ChangeTime(PotRelease, u"InputMeterTimeRelease");
}

const Qvd_ns::TQVFrameClass FrameClass_TDeviceLavelAdjustFrm{u"TDeviceLavelAdjustFrm",
                                                             &CreateFrameOf<TDeviceLavelAdjustFrm>};

}  // namespace Quorvel_ns
