#pragma once

#include <QXMQVLogic/Views/EditControllerPropMan.h>
#include <Quorvel/Frames/BaseFrame.h>

class QComboBox;
class QGroupBox;

namespace Qxmpotctrl {
class TQXMPotCtrl;
}  // namespace Qxmpotctrl

namespace Quorvel_ns {

/// The "Level Adjust" page of a device: the digital, analog and EBU R 128 reference levels
/// and, for a family device, the attack and release times of the input meters. The lists
/// carry their values, so a stored value outside them shows no selection and is kept.
class TDeviceLavelAdjustFrm : public TBaseFrame
{
public:
    explicit TDeviceLavelAdjustFrm(QWidget* owner);
    ~TDeviceLavelAdjustFrm() override;

    /// The controller's selection: the lists rebuilt, the device's values selected.
    void Refresh(const Bo_ns::TObjectsList& objects);

    void cbxLvlAdjstDigtSelect();
    void cbxLvlAdjstAnlgSelect();
    void cbxLvlAdjstEbuR128Select();
    void PotAttackChange();
    void PotReleaseChange();
    /// "%3.2f s" of the position in hundredths of a second.
    static Platform::UString PotReleaseGetValueStr(int position);

    Qvlogic_ns::TEditControllerPropMan& GetController() { return FController; }

    QGroupBox* GroupLevelAdjust = nullptr;
    QComboBox* cbxLvlAdjstDigt = nullptr;
    QComboBox* cbxLvlAdjstAnlg = nullptr;
    QComboBox* cbxLvlAdjstEbuR128 = nullptr;
    QGroupBox* GroupInputMetering = nullptr;
    Qxmpotctrl::TQXMPotCtrl* PotAttack = nullptr;
    Qxmpotctrl::TQXMPotCtrl* PotRelease = nullptr;

private:
    void CreateControls();
    bool CanEdit();
    void ChangeLevel(QComboBox* box, const char16_t* propertyName);
    void ChangeTime(Qxmpotctrl::TQXMPotCtrl* pot, const char16_t* propertyName);

    Qvlogic_ns::TEditControllerPropMan FController;
};
extern const Qvd_ns::TQVFrameClass FrameClass_TDeviceLavelAdjustFrm;

}  // namespace Quorvel_ns
