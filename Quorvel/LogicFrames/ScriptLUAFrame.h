#pragma once

#include <QXMData/Core/EditCtrlBaseInit.h>
#include <QXMQVLogic/Scripts/Ctrlscriptlua.h>
#include <QXMQVLogic/Scripts/Ctrlscriptluatrigger.h>
#include <Quorvel/Frames/BaseFrame.h>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QSplitter;
class QToolButton;

namespace Vtfilterablestringtree {
class TVTFilterableStringTree;
}  // namespace Vtfilterablestringtree

namespace Quorvel_ns {

/// A device's Lua script: the custom functions it declares with their trigger logics and one
/// switch for all of them, and for expert users the script's text with save, send, the caret
/// position and the last parse error.
class TScriptLUAFrm : public TBaseFrame
{
public:
    /// The editor's font height in pixels.
    static constexpr int EditorFontPixels = 15;

    explicit TScriptLUAFrm(QWidget* owner);
    ~TScriptLUAFrm() override;

    Qvlogic_ns::TEditControllerScriptLUA& GetController() { return FLua; }
    Qvlogic_ns::TEditControllerScriptLUATrigger& GetTriggers() { return FTriggers; }

    /// The caret's line and column and the selection's start and length.
    void RichEdit1SelectionChange();
    void cbEnableAllClick();
    /// After a save of the Lua controller: the script's parse error, shown while it has one.
    void ShowParseResult(Qxm_ctrls::TQXMEditControllerBase* master,
                         Qxm_ctrls::TQXMECActionState state,
                         Qxm_ctrls::TQXMEditControllerAction actionID);

    void UpdateFrame();
    void InitFrame() override;

    QGroupBox* GroupBox1 = nullptr;
    Vtfilterablestringtree::TVTFilterableStringTree* VSTTriggers = nullptr;
    QCheckBox* cbEnableAll = nullptr;
    QGroupBox* Panel1 = nullptr;
    QSplitter* Splitter1 = nullptr;
    QPlainTextEdit* RichEdit1 = nullptr;
    QToolButton* btnSave = nullptr;
    QToolButton* btnSend = nullptr;
    QLabel* lblEditPos = nullptr;
    QLabel* lblAbsPos = nullptr;
    QLabel* lblResult = nullptr;

private:
    void CreateControls();

    Bo_ns::TQXMEditCtrlBaseInit FLuaInit;
    Bo_ns::TQXMEditCtrlBaseInit FTriggerInit;
    Qvlogic_ns::TEditControllerScriptLUA FLua;
    Qvlogic_ns::TEditControllerScriptLUATrigger FTriggers;
};
extern const Qvd_ns::TQVFrameClass FrameClass_TScriptLUAFrm;

}  // namespace Quorvel_ns
