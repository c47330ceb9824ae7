#pragma once

#include <Platform/Text/UString.h>
#include <QXMQVLogic/Scripts/Ctrlscript.h>
#include <Quorvel/Frames/BaseFrame.h>

#include <string>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;

namespace Qxmlogicfrm {
class TQXMLogicLink;
}  // namespace Qxmlogicfrm

namespace Vtfilterablestringtree {
class TVTFilterableStringTree;
}  // namespace Vtfilterablestringtree

namespace Quorvel_ns {

/// The device files of a verification: the script as the device runs it, and its answer.
extern const char ScriptVerifyIncludeFile[];
extern const char ScriptVerifyLogFile[];
/// The block that asks the device to run the test file, and the one that says it ran.
constexpr std::uint32_t ScriptVerifyBlockID = 0x40300001;
constexpr std::uint32_t ScriptVerifySendFlags = 0x30000;
constexpr std::int32_t ScriptVerifyTimeoutMs = 5000;

/// A device's older scripts: their list with the verification state, and the label, trigger
/// logic, command text and last verification result of the selected one. The frame gives
/// the controller the three steps of a verification on the device the user connects to: the
/// text goes to the device as a file, which the device runs; nothing runs here.
class TScriptFrm : public TBaseFrame
{
public:
    static constexpr int MaxLabelLength = 16;

    explicit TScriptFrm(QWidget* owner);
    ~TScriptFrm() override;

    Qvlogic_ns::TEditControllerScript& GetController() { return FController; }

    /// The controller's selection: the first selected script into "Edit Script".
    void ShowScript(const Bo_ns::TObjectsList& objects);
    void ScriptSourceIDChange();
    /// The memo's whole text, tabs and all, into "Script".
    void CmdListExit();
    /// The memo and "Verify" as the controller's edit permission allows.
    void ShowEditPermission();

    /// Asks the main window to connect the application's client to a device.
    bool ScriptVerifyConnect(Platform::UString& error);
    void ScriptVerifyDisconnect();
    /// Sends the text as the test file, has the device run it and reads its answer back.
    bool ScriptVerifyRun(const std::string& testText, Platform::UString& answer);

    void SelectObject(Bo_ns::IBlockObject* object) override;
    void UpdateFrame();
    void InitFrame() override;

    QGroupBox* GroupBoxScripts = nullptr;
    Vtfilterablestringtree::TVTFilterableStringTree* ScriptList = nullptr;
    QPushButton* AddScriptButton = nullptr;
    QPushButton* RemoveScriptButton = nullptr;
    QMenu* ScriptPopup = nullptr;
    QAction* Add1 = nullptr;
    QAction* Remove1 = nullptr;
    QAction* Cut1 = nullptr;
    QAction* Copy1 = nullptr;
    QAction* Paste1 = nullptr;
    QGroupBox* GroupBoxScriptEdit = nullptr;
    QLineEdit* ScriptLabel = nullptr;
    Qxmlogicfrm::TQXMLogicLink* ScriptSource = nullptr;
    QPushButton* SourceSelect = nullptr;
    QPlainTextEdit* CmdList = nullptr;
    QLabel* InfoLabel = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    void CreateMenus();
    Qvlogic_ns::TQXMEditCtrlInitScript MakeInit();
    Bo_ns::IBlockObject* ShownScript();

    Qvlogic_ns::TQXMEditCtrlInitScript FInit;
    Qvlogic_ns::TEditControllerScript FController;
    /// Set while the controls are refreshed from the script.
    bool FUpdating = false;
};
extern const Qvd_ns::TQVFrameClass FrameClass_TScriptFrm;

}  // namespace Quorvel_ns
