#include <Components/Controls/FilterTree/VTSearchEdit.h>
#include <PlatformQt/Keys.h>

#include <QKeyEvent>

namespace Vtfilterablestringtree {

TVTSearchEdit::TVTSearchEdit(QWidget* parent)
    : QLineEdit(parent)
{}

void TVTSearchEdit::keyPressEvent(QKeyEvent* event)
{
    Platform::Ui::TVirtualKey key = PlatformQt::QtKeyToVK(event->key(), event->modifiers());
    if (OnKeyDown && key != 0) {
        OnKeyDown(this, key, PlatformQt::QtShiftState(event->modifiers()));
        if (key == 0) {
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
    if (event->key() == Qt::Key_Escape)
        event->accept();
}

}  // namespace Vtfilterablestringtree
