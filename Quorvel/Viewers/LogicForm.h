#pragma once

#include <Components/QXMObjectEditor/Core/Controller/EditController.h>
#include <QXMData/Core/EditCtrlBaseInit.h>
#include <QXMQVLogic/Monitor/Ctrllogicmonitor.h>
#include <QXMQVLogic/Monitor/Ctrllogicmonitorset.h>
#include <QXMQVLogic/QVControls/EditCtrlInitRecords.h>
#include <Quorvel/App/QV5ECContainer.h>

#include <QWidget>

#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolBar;
class QToolButton;

namespace Vtfilterablestringtree {
class TVTFilterableStringTree;
}  // namespace Vtfilterablestringtree

namespace Quorvel_ns {

/// The "Logic View" tool window: the project's named logic monitor sets in a drop-down list,
/// the live state and history of the selected set's logic sources, and the state changes as
/// protocol lines. It hosts the two monitor controllers and gives them its controls, the
/// rename query and the protocol; closing hides it and switches the set list off.
class TLogicFrm : public QWidget
{
public:
    static constexpr int ClientWidth = 820;
    static constexpr int ClientHeight = 486;
    /// Above this many protocol lines the oldest go, down to the kept count.
    static constexpr int MaxLogLines = 200;
    static constexpr int KeptLogLines = 150;

    explicit TLogicFrm(QWidget* owner);
    ~TLogicFrm() override;
    TLogicFrm(const TLogicFrm&) = delete;
    TLogicFrm& operator=(const TLogicFrm&) = delete;

    Qvlogic_ns::TEditControllerLogicMonitor& GetSets() { return *FSets; }
    Qvlogic_ns::TEditControllerLogicMonitorSet& GetSources() { return *FSources; }
    TQXMECContainerQV5& GetContainer() { return FContainer; }

    /// The set controller's answer before it runs an action: a rename asks for the new name
    /// and stops when the user cancels; every other action passes untouched.
    bool BeginSetAction(Qxm_ctrls::TQXMEditControllerAction actionID,
                        Qxm_ctrls::TQXMEditCtrlDragObject* params);
    /// One protocol line at the end of the log.
    void AddLogText(Platform::UStringView line);
    /// Keeps the log within its line count, in one edit.
    void LogicMemoChange();
    void CheckBox1Click();
    void CheckBox2Click();
    void VSTMonitorMouseMove(int x);
    void FormShow();
    void FormClose();
    void Button2Click();
    /// The new active project's sets, while the set list is idle.
    void ProjectChanged();

    QToolBar* ToolBar1 = nullptr;
    QLabel* Label1 = nullptr;
    QComboBox* SetBox = nullptr;
    QToolButton* ToolButton2 = nullptr;
    QToolButton* ToolButton4 = nullptr;
    QToolButton* ToolButton1 = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QWidget* TabGraph = nullptr;
    Vtfilterablestringtree::TVTFilterableStringTree* VSTMonitor = nullptr;
    QWidget* Panel4 = nullptr;
    QPushButton* Button3 = nullptr;
    QPushButton* Button4 = nullptr;
    QCheckBox* CheckBox2 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QWidget* TabLog = nullptr;
    QPlainTextEdit* LogicMemo = nullptr;
    QPushButton* Button2 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* mnuAdd = nullptr;
    QAction* mnuPaste = nullptr;
    QAction* mnuDel = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();

    TQXMECContainerQV5 FContainer;
    Bo_ns::TQXMEditCtrlBaseInit FSetInit;
    Qvlogic_ns::TQXMEditCtrlInitTypeSingleLogic FSourceInit;
    std::unique_ptr<Qvlogic_ns::TEditControllerLogicMonitorSet> FSources;
    std::unique_ptr<Qvlogic_ns::TEditControllerLogicMonitor> FSets;
    /// Set while the log trims itself, whose own change needs no second trim.
    bool FTrimming = false;
};

}  // namespace Quorvel_ns
