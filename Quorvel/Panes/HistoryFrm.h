#pragma once

#include <QXMData/Core/EditCtrlBaseInit.h>
#include <QXMQVLogic/Views/EditControllerHistoryEdit.h>
#include <Quorvel/App/QV5ECContainer.h>

#include <QDialog>

#include <cstdint>

class QGroupBox;
class QPlainTextEdit;
class QPushButton;
class QSplitter;

namespace Qvd_ns {
class IQVProject;
}  // namespace Qvd_ns

namespace Vtfilterablestringtree {
class TVTFilterableStringTree;
}  // namespace Vtfilterablestringtree

namespace Quorvel_ns {

/// The project history window: the project's diary, latest entry first, and a note of the
/// user's own that becomes the next entry. Listing, the note and the saving are the history
/// controller's; the window asks before a note goes into the history. The main window shows
/// one modally for its "History ..." action and keeps one more in step with the active
/// project.
class THistoryFrm : public QDialog
{
public:
    explicit THistoryFrm(QWidget* owner);
    ~THistoryFrm() override;

    /// The controller shows the project's history; none without a project or while the window
    /// is hidden.
    void SetProject(Qvd_ns::IQVProject* project);

    // The window's handlers.
    void FormShow();
    void FormHide();
    void FormClose();
    void CloseActnExecute();
    void ClipboardActnExecute();
    /// The memo's text becomes the user note; "Save to History" only for a note.
    void LockActnUpdate();
    /// The note becomes an entry, after the user agreed; the memo shows the new note.
    void LockActnExecute();

    Qvlogic_ns::TEditControllerHistoryEdit& GetController() { return FController; }

    QGroupBox* HistoryGroup = nullptr;
    Vtfilterablestringtree::TVTFilterableStringTree* VSTHistory = nullptr;
    QPushButton* ClipboardActn = nullptr;
    QSplitter* Splitter = nullptr;
    QGroupBox* MessageGroup = nullptr;
    QPlainTextEdit* MsgMemo = nullptr;
    QPushButton* LockActn = nullptr;
    QPushButton* CloseActn = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    static Vtfilterablestringtree::TVTFilterableStringTree* CreateHistoryTree(QWidget* parent);
    void CreateControls();
    /// After the list or the selection changed: a newly shown entry brings the note back.
    void ControllerUpdated();
    bool BeforeAction(Qxm_ctrls::TQXMEditControllerAction actionID);
    void ShowNote();

    TQXMECContainerQV5 FContainer;
    Vtfilterablestringtree::TVTFilterableStringTree* FTree;
    Bo_ns::TQXMEditCtrlBaseInit FInit;
    Qvlogic_ns::TEditControllerHistoryEdit FController;
    std::int32_t FLastIndex = -1;
    bool FShowingNote = false;
};

}  // namespace Quorvel_ns
