#pragma once

#include <Platform/Text/UString.h>
#include <Quorvel/WizardFrms/WizardBase.h>

#include <cstdint>
#include <memory>

class QLabel;
class QScrollArea;

namespace Qxmpotctrl {
class TQXMPotCtrl;
}  // namespace Qxmpotctrl

namespace Qvd_ns {
class ISumBus;
}  // namespace Qvd_ns

namespace Qxmconfigctrls {
class TQXMCheckBox;
class TQXMComboBox;
}  // namespace Qxmconfigctrls

namespace Quorvel_ns {

/// The wizard page "Buses": the talkback sources and attenuation of the device, and per output
/// bus of its first mixer (sum buses first, then clean feeds) the talkback conditions, the
/// limiter, mono or stereo and the selector lists it is offered in. The bus settings go through
/// the wizard controller's bus actions addressed by the bus's unique id, the talkback settings
/// as wizard properties.
class TWizQVTalkbackFrm : public TQVWizardBase
{
public:
    static constexpr int RowCount = 10;
    /// The first row that can hold a clean feed.
    static constexpr int FirstCleanFeedRow = 4;
    static constexpr int AttenuationOff = -101;

    explicit TWizQVTalkbackFrm(QWidget* owner);
    ~TWizQVTalkbackFrm() override;

    /// Counts the rows, refills the threshold lists and loads the page.
    void InitFrame() override;

    /// The row's bus; none when it is gone.
    Qvd_ns::ISumBus* GetBusByTag(int tag);
    void FillLimiterList(Platform::UStringView name);
    void LoadBusTable();
    void FillBusRow(Qvd_ns::ISumBus* bus, int row);

    // The form's handlers.
    void cbBusLimiterValueChange(QObject* sender);
    void ckbEnableBusLimiter(QObject* sender);
    void ckbSetAudioFormat(QObject* sender);
    void qxmTBLogicChange(QObject* sender, int talk);
    void actnSetTBConditionExecute(QObject* sender, int talk);
    void actnSetTBSourceExecute(int talk);
    void qxmTBSrcLinkIDChange(int talk);
    void ckbSelSrcListClick(QObject* sender, int list);
    /// A clean feed's new source; the page shows what the bus took.
    void cbCFSourceChange(QObject* sender);
    /// Whether a clean feed is one of the output selector's sources.
    void ckbSelSourceBusClick(QObject* sender);
    void TalkAttenuationChange();
    void TalkAttenuationGetValueStr(Platform::UString& text);

    std::uint32_t GetSumBusRows() const { return FSumRows; }
    std::uint32_t GetCleanFeedRows() const { return FCleanFeedRows; }
    /// The row a control of the form belongs to; -1 for none.
    static int TagOf(const QObject* control);

    QWidget* MainPanel = nullptr;
    QScrollArea* ScrollBox1 = nullptr;
    QWidget* Panel1 = nullptr;
    QWidget* PanelSources = nullptr;
    Qxmaudiofrm::TQXMAudioLink* qxmTB1SrcLink = nullptr;
    Qxmaudiofrm::TQXMAudioLink* qxmTB2SrcLink = nullptr;
    QPushButton* btnTB1SrcSelect = nullptr;
    QPushButton* btnTB2SrcSelect = nullptr;
    Qxmpotctrl::TQXMPotCtrl* TalkAttenuation = nullptr;
    QWidget* PanelHeader = nullptr;
    QLabel* LabelUse = nullptr;
    QLabel* LabelOutput = nullptr;
    QLabel* LabelSelect = nullptr;
    QWidget* BusPanels[RowCount] = {};

private:
    void CreateControls();
    void CreateRow(int row);
    /// Runs a bus action with the bus's unique id and the filled parameters; false unbound.
    template <class TFill>
    bool PerformBusAction(std::uint32_t actionID, Qvd_ns::ISumBus* bus, TFill fill);
    template <class T>
    T* RowControl(const char* name, int row) const;

    std::uint32_t FSumRows = 0;
    std::uint32_t FCleanFeedRows = 0;
    std::uint32_t FTotalRows = 0;
    std::uint8_t FRowsBusy = 0;
    /// The ids the links show: a link keeps only a pointer.
    std::unique_ptr<Qvd_ns::TAudioID> FTalkSources[2];
    std::unique_ptr<Qvd_ns::TLogicID> FTalkConditions[RowCount][2];
};

extern const Qvd_ns::TQVFrameClass FrameClass_TWizQVTalkbackFrm;

}  // namespace Quorvel_ns
