#include "EditKeyFilter.h"

#include <QEvent>
#include <QKeyEvent>
#include <QObject>
#include <QWidget>

#include <string>
#include <utility>

namespace Qxm_ctrls {

namespace {

constexpr char16_t KeyCharEnter = 13;
constexpr char16_t KeyCharBackspace = 8;
constexpr char16_t KeyCharEscape = 27;
constexpr int KeyDownDelete = 46;

class TEditKeyFilter : public QObject
{
public:
    TEditKeyFilter(QWidget* field, TEditKeyHandlers handlers)
        : QObject(field)
        , FField(field)
        , FHandlers(std::move(handlers))
    {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != FField)
            return false;
        switch (event->type()) {
        case QEvent::KeyPress:
            return KeyPress(*static_cast<QKeyEvent*>(event));
        case QEvent::FocusIn:
            if (FHandlers.OnEnter)
                FHandlers.OnEnter();
            return false;
        case QEvent::FocusOut:
            if (FHandlers.OnExit)
                FHandlers.OnExit();
            return false;
        default:
            return false;
        }
    }

private:
    bool KeyPress(const QKeyEvent& event)
    {
        if (event.key() == Qt::Key_Delete) {
            if (FHandlers.OnKeyDown)
                FHandlers.OnKeyDown(KeyDownDelete);
            return false;
        }
        const std::u16string text = event.text().toStdU16String();
        char16_t key =
            TypedCharacter(event.key(), event.modifiers() & Qt::ControlModifier, text.c_str());
        if (key == 0 || !FHandlers.OnKeyPress)
            return false;
        FHandlers.OnKeyPress(key);
        return key == 0;
    }

    QWidget* FField;
    TEditKeyHandlers FHandlers;
};

}  // namespace

char16_t TypedCharacter(int key, bool ctrlHeld, const char16_t* text)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return KeyCharEnter;
    case Qt::Key_Backspace:
        return KeyCharBackspace;
    case Qt::Key_Escape:
        return KeyCharEscape;
    default:
        break;
    }
    if (ctrlHeld)
        return key >= Qt::Key_A && key <= Qt::Key_Z ? static_cast<char16_t>(key - Qt::Key_A + 1)
                                                    : 0;
    // Control characters of keys without a character of their own (tab, arrows) type none.
    return text && text[0] >= u' ' ? text[0] : 0;
}

QObject* WatchEditKeys(QWidget* field, TEditKeyHandlers handlers)
{
    if (!field)
        return nullptr;
    auto* filter = new TEditKeyFilter(field, std::move(handlers));
    field->installEventFilter(filter);
    return filter;
}

}  // namespace Qxm_ctrls
