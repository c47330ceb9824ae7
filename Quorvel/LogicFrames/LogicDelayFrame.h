#pragma once

#include <QXMQVLogic/Logic/Ctrllogicdelay.h>
#include <QXMQVLogic/QVControls/EditCtrlInitRecords.h>
#include <Quorvel/Frames/BaseFrame.h>

#include <cstdint>
#include <optional>

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace Qxmlogicfrm {
class TQXMLogicLink;
}  // namespace Qxmlogicfrm

namespace Vtfilterablestringtree {
class TVTFilterableStringTree;
}  // namespace Vtfilterablestringtree

namespace Quorvel_ns {

/// The characters a time entry may hold: digits, point, blank and the unit letter.
extern const char16_t LogicDelayTimeChars[];

/// The stored tenths of a time entry in seconds; none when the text holds no number or a
/// character outside the allowed ones, or when the tenths fall outside the limits. The
/// number is read up to the first character that does not belong to it, in single precision,
/// and its tenths are cut toward zero ("1.26" gives 12).
std::optional<std::uint32_t>
ParseLogicDelayTime(Platform::UStringView text, std::uint32_t lowest, std::uint32_t highest);

/// The logic delays of a device: their list, and the label, source, trigger delay, impulse
/// length and reset flag of the selected one. Time entries outside their limits are never
/// stored; marks show them until the next valid entry.
class TLogicDelayFrm : public TBaseFrame
{
public:
    static constexpr int MaxLabelLength = 16;
    static constexpr std::uint32_t HighestTime = 10000;
    static constexpr std::uint32_t LowestTrigger = 0;
    static constexpr std::uint32_t LowestImpulse = 1;
    static constexpr int TriggerError = 1;
    static constexpr int ImpulseError = 2;

    explicit TLogicDelayFrm(QWidget* owner);
    ~TLogicDelayFrm() override;

    Qvlogic_ns::TEditControllerLogicDelay& GetController() { return FController; }

    /// The controller's selection: the first selected delay into "Edit Logic Delay".
    void ShowDelay(const Bo_ns::TObjectsList& objects);
    /// The typed character as the edit takes it; 0 drops it.
    char16_t EditKeyPress(QLineEdit* edit, char16_t key);
    void DelaySourceIDChange();
    /// Stores the trigger entry on leaving it, unless it is invalid.
    void TriggerEditChange();
    /// Stores the impulse entry on leaving it, unless it is invalid.
    void ImpulseEditChange();
    void FollowFallingFlankBoxClick();
    /// Negative n clears the bits of |n|, positive n sets them, 0 clears all; the marks follow.
    void ChangeError(int n);
    int GetErrors() const { return FErrors; }

    void SelectObject(Bo_ns::IBlockObject* object) override;
    /// The caption from the controller; the error marks cleared.
    void UpdateFrame();
    void InitFrame() override;
    void ExitFrame() override;

    Vtfilterablestringtree::TVTFilterableStringTree* Delays = nullptr;
    QPushButton* DelayAddButton = nullptr;
    QPushButton* DelayRemoveButton = nullptr;
    QMenu* ListPopup = nullptr;
    QAction* Add1 = nullptr;
    QAction* Remove1 = nullptr;
    QAction* CUT1 = nullptr;
    QAction* COPY1 = nullptr;
    QAction* PASTE1 = nullptr;
    QGroupBox* GroupBoxEdit = nullptr;
    QLineEdit* DelayLabel = nullptr;
    Qxmlogicfrm::TQXMLogicLink* DelaySource = nullptr;
    QPushButton* SourceSelect = nullptr;
    QLineEdit* TriggerEdit = nullptr;
    QLabel* TriggerRangeLabel = nullptr;
    QLabel* TriggerErrorImg = nullptr;
    QLineEdit* ImpulseEdit = nullptr;
    QLabel* ImpulseLengthLabel = nullptr;
    QLabel* ImpulseErrorImg = nullptr;
    QWidget* ImgDescriptionPanel = nullptr;
    QCheckBox* FollowFallingFlankBox = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    void CreateMenus();
    void StoreTime(QLineEdit* edit, int bit, std::uint32_t lowest, const char16_t* property);
    Bo_ns::IBlockObject* ShownDelay();

    Qvlogic_ns::TQXMEditCtrlInitTypeSingleLogic FInit;
    Qvlogic_ns::TEditControllerLogicDelay FController;
    int FErrors = 0;
    /// Set while the controls are refreshed from the delay.
    bool FUpdating = false;
};
extern const Qvd_ns::TQVFrameClass FrameClass_TLogicDelayFrm;

}  // namespace Quorvel_ns
