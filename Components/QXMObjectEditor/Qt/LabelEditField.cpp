#include "LabelEditField.h"

#include <Components/Controls/Graphics/Canvas.h>
#include <Components/QXMObjectEditor/Core/Container/LabelEditProvider.h>
#include <PlatformQt/Keys.h>
#include <PlatformQt/QtControlHandle.h>
#include <PlatformQt/QtText.h>

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>
#include <QWidget>

#include <memory>

namespace Qxm_ctrls {

namespace {

/// The virtual key of a key going down; 0 for none.
Platform::Ui::TVirtualKey KeyDownCode(const QKeyEvent& event)
{
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return Platform::Ui::VK_RETURN;
    case Qt::Key_Escape:
        return Platform::Ui::VK_ESCAPE;
    case Qt::Key_Delete:
        return Platform::Ui::VK_DELETE;
    default:
        return PlatformQt::QtKeyToVK(event.key(), event.modifiers());
    }
}

/// What the key types: a control code, the character, or 0 for a key that types nothing
/// (arrows, function keys, modifiers alone).
char16_t KeyPressCode(const QKeyEvent& event)
{
    switch (event.key()) {
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Escape:
        return 27;
    default:
        break;
    }
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    // Control with a letter is its control code (control-V 22, control-X 24), whatever text
    // the platform put into the event; with Alt it is a character of the layout.
    if ((modifiers & Qt::ControlModifier) && !(modifiers & Qt::AltModifier)
        && event.key() >= Qt::Key_A && event.key() <= Qt::Key_Z)
        return static_cast<char16_t>(event.key() - Qt::Key_A + 1);
    const QString text = event.text();
    if (text.isEmpty() || text.at(0).unicode() < u' ' || text.at(0).unicode() == 0x7F)
        return 0;
    return text.at(0).unicode();
}

/// Focus that goes to a popup or another window does not leave the field: the user comes
/// back to it.
bool LeavesField(const QFocusEvent& event)
{
    return event.reason() != Qt::PopupFocusReason && event.reason() != Qt::ActiveWindowFocusReason;
}

}  // namespace

TLabelEditField::TLabelEditField(QWidget* control)
    : FHandle(PlatformQt::ToControlHandle(control))
    , FControl(control)
    , FEdit(qobject_cast<QLineEdit*>(control))
    , FEntered(control && control->hasFocus())
{
    if (FControl)
        FControl->installEventFilter(this);
}

TLabelEditField::~TLabelEditField()
{
    if (FControl)
        FControl->removeEventFilter(this);
}

Platform::UString TLabelEditField::GetText() const
{
    return FEdit ? PlatformQt::FromQString(FEdit->text()) : Platform::UString();
}

void TLabelEditField::SetText(const Platform::UString& text)
{
    if (FEdit)
        FEdit->setText(PlatformQt::ToQString(text));
}

void TLabelEditField::SetColor(Platform::Ui::TColor color)
{
    if (!FEdit)
        return;
    QPalette palette = FEdit->palette();
    palette.setColor(QPalette::Base, Controls::ToQColor(color));
    FEdit->setPalette(palette);
}

bool TLabelEditField::eventFilter(QObject* watched, QEvent* event)
{
    if (!FControl || watched != FControl.data())
        return false;
    switch (event->type()) {
    case QEvent::FocusIn:
        if (!FEntered) {
            FEntered = true;
            if (FHandlers.OnEnter) {
                const TLabelEditNotifyEvent handler = FHandlers.OnEnter;
                handler(*this);
            }
        }
        return false;
    case QEvent::FocusOut:
        if (FEntered && LeavesField(static_cast<const QFocusEvent&>(*event))) {
            FEntered = false;
            if (FHandlers.OnExit) {
                const TLabelEditNotifyEvent handler = FHandlers.OnExit;
                handler(*this);
            }
        }
        return false;
    case QEvent::KeyPress:
        return HandleKey(static_cast<const QKeyEvent&>(*event));
    default:
        return false;
    }
}

bool TLabelEditField::HandleKey(const QKeyEvent& event)
{
    // A handler may unbind the field, which then goes while its filter runs.
    const QPointer<QObject> alive(this);
    const Platform::Ui::TShiftState shift = PlatformQt::QtShiftState(event.modifiers());
    if (Platform::Ui::TVirtualKey key = KeyDownCode(event); key != 0 && FHandlers.OnKeyDown) {
        const TLabelEditKeyDownEvent handler = FHandlers.OnKeyDown;
        handler(*this, key, shift);
        if (!alive)
            return false;
        if (key == 0)
            return true;
    }
    if (char16_t code = KeyPressCode(event); code != 0 && FHandlers.OnKeyPress) {
        const TLabelEditKeyPressEvent handler = FHandlers.OnKeyPress;
        handler(*this, code, shift);
        if (!alive)
            return false;
        if (code == 0)
            return true;
    }
    return false;
}

void InstallLabelEditFieldFactory()
{
    SetLabelEditFieldFactory(
        [](Platform::Ui::TControlHandle control) -> std::unique_ptr<ILabelEditField> {
            auto* widget = qobject_cast<QWidget*>(PlatformQt::FromControlHandle(control));
            if (!widget)
                return nullptr;
            return std::make_unique<TLabelEditField>(widget);
        });
}

}  // namespace Qxm_ctrls
