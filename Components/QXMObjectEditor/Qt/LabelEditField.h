#pragma once

#include <Components/QXMObjectEditor/Core/Container/LabelEditFieldIntf.h>

#include <QObject>
#include <QPointer>

class QEvent;
class QKeyEvent;
class QLineEdit;
class QWidget;

namespace Qxm_ctrls {

/// A frame's name field for the label-edit provider: watches a widget's focus and keys through
/// an event filter and hands them to the installed handlers as the provider's codes (key
/// downs as VK_* values, typed characters and control codes 8, 13, 22, 24, 27). Only a
/// QLineEdit is a text field. A refused key never reaches the widget. The widget may go
/// before the field; the field then does nothing.
class TLabelEditField : public QObject, public ILabelEditField
{
public:
    explicit TLabelEditField(QWidget* control);
    ~TLabelEditField() override;
    TLabelEditField(const TLabelEditField&) = delete;
    TLabelEditField& operator=(const TLabelEditField&) = delete;

    Platform::Ui::TControlHandle GetControl() const override { return FHandle; }
    bool IsTextField() const override { return !FEdit.isNull(); }
    Platform::UString GetText() const override;
    void SetText(const Platform::UString& text) override;
    /// As the line edit's base colour.
    void SetColor(Platform::Ui::TColor color) override;
    TLabelEditHandlers GetHandlers() const override { return FHandlers; }
    void SetHandlers(TLabelEditHandlers handlers) override { FHandlers = std::move(handlers); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// Whether the key is swallowed.
    bool HandleKey(const QKeyEvent& event);

    Platform::Ui::TControlHandle FHandle;
    QPointer<QWidget> FControl;
    QPointer<QLineEdit> FEdit;
    /// The field has the focus as far as its handlers know: a popup or another window took it
    /// only for a while.
    bool FEntered;
    TLabelEditHandlers FHandlers;
};

/// Installs the label-field factory that adapts any widget handle; the program calls it at
/// start, as it installs the visualizer factory.
void InstallLabelEditFieldFactory();

}  // namespace Qxm_ctrls
