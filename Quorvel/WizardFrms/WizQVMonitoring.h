#pragma once

#include <Platform/Text/UString.h>
#include <Quorvel/WizardFrms/WizardBase.h>

#include <map>

class QGroupBox;
class QLineEdit;

namespace Qxm_ctrls {
class TQXMUpDownControl;
}  // namespace Qxm_ctrls

namespace Quorvel_ns {

/// The wizard page "Monitoring": how the two incoming talkbacks reach the seven monitor
/// outputs (source, switching condition and the dims of the monitor speakers), the cue, dim,
/// mute and mono options of the monitors and the default of the cue-split potentiometer.
/// Every link and check box is a wizard element named after its control; the base loads and
/// writes them.
class TWizQVMonitoringFrm : public TQVWizardBase
{
public:
    /// The outputs, in their order on the form.
    static constexpr const char* Outputs[] = {"SPK1",  "HP1",  "SPK2", "HP2",
                                              "TBSPK", "MON3", "MON4"};
    static constexpr int DesignMainOptionsHeight = 498;
    static constexpr int GroupGap = 10;
    static constexpr int PotMin = -101;
    static constexpr int PotMax = 0;

    explicit TWizQVMonitoringFrm(QWidget* owner);
    ~TWizQVMonitoringFrm() override;

    /// Hides what the wizard mode leaves out, sizes the talkback group and loads the page.
    void InitFrame() override;

    Platform::UString GetElementPrefix() override;
    QWidget* GetLinkOfButton(QAbstractButton* button) override;
    void UpdateLinkColors() override;
    void AfterLogicLinkChange(Qxmlogicfrm::TQXMLogicLink* link) override;
    void AfterAudioLinkChange(Qxmaudiofrm::TQXMAudioLink* link) override;

    void LoadControls();
    void EditDefaultChange();

    /// The buttons that open a picker and the links they open it for, by name.
    const std::map<QString, QString>& GetButtonLinks() const { return FButtonLinks; }

    QGroupBox* PanelMainOptions = nullptr;
    QWidget* PanelMonitor1 = nullptr;
    QWidget* PanelMonitor2 = nullptr;
    QWidget* PanelMonitors = nullptr;
    QWidget* PanelMonitor3 = nullptr;
    QWidget* Panel2 = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QGroupBox* GroupBox3 = nullptr;
    QLineEdit* EditDefault = nullptr;
    Qxm_ctrls::TQXMUpDownControl* UDDefault = nullptr;

private:
    void CreateControls();
    void CreateOptions();
    /// The link that pairs with the named one: X_SOURCEn and X_CONDn; none for the others.
    QLineEdit* PartnerOf(const QObject& link, bool fromSource) const;
    void HideModeControls(std::uint8_t mode);
    void PlaceGroups();

    std::map<QString, QString> FButtonLinks;
    QWidget* FContent = nullptr;
};

extern const Qvd_ns::TQVFrameClass FrameClass_TWizQVMonitoringFrm;

}  // namespace Quorvel_ns
