#pragma once

#include <QDialog>

#include <cstdint>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace Quorvel_ns {

/// "PV Config - Start": before a new PV wizard device is added, the number of faders and the
/// fader module. The two module buttons lie in panels of their own, so the dialog keeps them
/// exclusive; "Continue" waits for both choices.
class TWizardStartFrm : public QDialog
{
public:
    static constexpr int ClientWidth = 394;
    static constexpr int ClientHeight = 535;
    static constexpr std::int32_t FaderType6611 = 6611;
    static constexpr std::int32_t FaderType6615 = 6615;
    static constexpr int ModalResultOK = 1;
    static constexpr int ModalResultCancel = 2;

    /// Centred on the main form when there is one.
    explicit TWizardStartFrm(QWidget* owner);
    ~TWizardStartFrm() override;

    /// 4, 8, 12 or 16; 0 without a choice.
    std::int32_t GetFaderCount() const;
    /// 6611 or 6615; 0 without a choice.
    std::int32_t GetFaderType() const;

    void rgFaderNumberClick();
    void rbK7x6610Click();
    void rbK7x6614Click();
    void btnContinueClick();
    void btnCancelClick();
    /// Escape and the close button cancel as "Cancel" does.
    void reject() override;

    /// The chosen item of the fader numbers; -1 for none.
    int FaderNumberIndex() const;

    QWidget* PicturePanel = nullptr;
    QLabel* Image1 = nullptr;
    QGroupBox* gbFaderModule = nullptr;
    QWidget* PicPanel6610 = nullptr;
    QRadioButton* rbK7x6610 = nullptr;
    QWidget* PicPanel6614 = nullptr;
    QRadioButton* rbK7x6614 = nullptr;
    QGroupBox* rgFaderNumber = nullptr;
    QButtonGroup* FaderNumbers = nullptr;
    QPushButton* btnContinue = nullptr;
    QPushButton* btnCancel = nullptr;

private:
    void CreateControls();
    void UpdateContinue();

    std::int32_t FFaderCount = 0;
    std::int32_t FFaderType = 0;
};

}  // namespace Quorvel_ns
