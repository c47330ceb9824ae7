#pragma once

#include <Components/QXMObjectEditor/Core/Visualizer/VisualizerBase.h>

#include <QLineEdit>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QPoint>
#include <QPointer>
#include <QTextEdit>

#include <memory>

namespace Qxm_ctrls {

class IQXMEC_Text;
class TFocusInHook;

/// Shows one text a controller offers through IQXMEC_Text in a text control: a rich edit
/// (QTextEdit), a memo (QPlainTextEdit) or an edit (QLineEdit). The control's "Tag" property
/// names the text, so one controller can offer several texts to several controls; every
/// change of the control's text, whatever caused it, goes back to the controller under that
/// tag. The text is always shown as plain text. The control is not owned.
class TVisualizerText : public TVisualizerBase
{
public:
    /// The widget's name of the property that holds a control's tag; 0 when it is not set.
    static constexpr const char* TagProperty = "Tag";

    TVisualizerText(TQXMEditControllerBase* controller, QWidget* control);
    ~TVisualizerText() override;

    /// Also removes the handlers from the control, which stays as it is.
    void DetachController() override;
    void DoUpdateView(TQXMEditControllerBase* controller) override;
    void DoClearView(TQXMEditControllerBase* controller) override;
    /// One text.
    std::uint32_t GetViewElementCount() override;
    Platform::Ui::TControlHandle GetControl() const override;

    /// The control's text changed: the whole text goes to the controller.
    void OnTextChange();

    QTextEdit* GetRichEdit() const { return FRichEdit; }
    QPlainTextEdit* GetMemo() const { return FMemo; }
    QLineEdit* GetEdit() const { return FEdit; }

private:
    void Unhook();
    IQXMEC_Text* GetTextInterface() const;
    std::int32_t GetTag() const;
    /// The caret of a rich edit or memo as column (x) and line (y).
    QPoint GetCaretPos() const;
    void SetCaretPos(QPoint position);
    /// Puts the caret back and closes the lines' update at the outermost level.
    void FinishUpdate();

    QPointer<QTextEdit> FRichEdit;
    QPointer<QPlainTextEdit> FMemo;
    QPointer<QLineEdit> FEdit;
    QPointer<QWidget> FControl;
    QPoint FCaretPos;
    QMetaObject::Connection FChangeConnection;
    std::unique_ptr<TFocusInHook> FFocusHook;
    bool FUpdatesWereEnabled = true;
};

}  // namespace Qxm_ctrls
