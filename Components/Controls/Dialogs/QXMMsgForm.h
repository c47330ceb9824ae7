#pragma once

#include <Platform/Loop/LoopTimer.h>
#include <Platform/Text/UString.h>
#include <Platform/Ui/MessagePresenter.h>

#include <QDialog>

#include <cstdint>
#include <vector>

class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

namespace Qxmmsgform {

/// The modal dialog of one message: the kind's icon and caption, the text (wrapped when it is
/// wider than half the screen), an optional link line and the buttons of the letters ("A",
/// "C", "N", "O", "R", "Y"; "!" makes the next one the default, "T<d>" holds every button for
/// about d + 2 seconds with a count-down, "M" shows the link line). Made with no owner for one
/// Execute, on the main thread.
class TQXMMsgForm : public QDialog
{
public:
    TQXMMsgForm();
    ~TQXMMsgForm() override;

    /// Lays the form out for the message, shows it modally and answers the button's result:
    /// 2 for Escape, the default button's for Enter, 0 when the form closed otherwise.
    std::int32_t Execute(std::int32_t kind,
                         Platform::UStringView text,
                         std::uint32_t id,
                         Platform::UStringView letters);

    /// The form's key preview: Escape, Enter and Ctrl+C; true when the key was taken.
    bool FormKeyDown(QKeyEvent* event);
    void FormShow();
    void FormDeactivate();
    /// One step of the count-down, run by its timer every 100 ms and once when it starts.
    void OnTimer();

    QLabel* Image() const { return FImage; }
    QLabel* Label() const { return FLabel; }
    QLabel* IDLabel() const { return FIDLabel; }
    QLineEdit* Edit1() const { return FEdit1; }
    QWidget* Panel1() const { return FPanel1; }
    QLabel* Label1() const { return FLabel1; }
    const std::vector<QPushButton*>& Buttons() const { return FButtons; }
    /// The id the link line stands for.
    std::uint32_t IDLabelTag() const { return FIDLabelTag; }
    Platform::TLoopTimer& CountdownTimer() { return FTimer; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PlaceText(Platform::UStringView text, int screenWidth);
    int CountdownWidth() const;
    void MakeButtons(Platform::UStringView letters, bool countdown, int buttonCount);
    void EndWith(std::int32_t result);
    QPushButton* DefaultButton() const;
    void SetPanelEnabled(bool enabled);

    QLabel* FImage = nullptr;
    QLabel* FLabel = nullptr;
    QLabel* FIDLabel = nullptr;
    QLineEdit* FEdit1 = nullptr;
    QWidget* FPanel1 = nullptr;
    QLabel* FLabel1 = nullptr;
    std::vector<QPushButton*> FButtons;
    std::vector<std::int32_t> FButtonResults;
    std::int32_t FResult = 0;
    Platform::TLoopTimer FTimer;
    std::uint64_t FDeadline = 0;
    float FScale = 1.0f;
    std::uint32_t FIDLabelTag = 0;
    Platform::UString FText;
};

/// One message on its way to the main thread, and the presenter the program installs: every
/// request gets its own record, so a message shown while another one waits for its answer
/// keeps its own result.
class TQXMMsgFormSynch : public Platform::Ui::IMessagePresenter
{
public:
    std::int32_t Execute(const Platform::Ui::TMsgRequest& request) override;

    /// Shows the record's message with a new form and stores the answer in Result; a form that
    /// fails is reported to the debugger output and answers 0. Main thread.
    void DisplaySynch();

    std::int32_t Kind = 0;
    Platform::UString Text;
    Platform::UString Letters;
    std::uint32_t Id = 0;
    std::int32_t Result = 0;
};

/// Makes the message form the program's presenter (false: removes it again when it is still
/// the installed one).
void InstallMsgFormPresenter(bool install);

}  // namespace Qxmmsgform
