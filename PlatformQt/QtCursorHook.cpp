#include "QtCursorHook.h"

#include <QApplication>
#include <QCursor>

namespace PlatformQt {

using namespace Platform::Ui;

Qt::CursorShape CursorShapeOf(TCursor cursor)
{
    switch (cursor) {
    case crHourGlass:
        return Qt::WaitCursor;
    case crAppStart:
        return Qt::BusyCursor;
    default:
        return Qt::ArrowCursor;
    }
}

TQtCursorHook::~TQtCursorHook()
{
    if (FOverriding)
        QApplication::restoreOverrideCursor();
}

void TQtCursorHook::ShowCursor(TCursor cursor)
{
    // One override at a time: the program sets the application's cursor, it does not stack.
    if (cursor == crDefault) {
        if (FOverriding)
            QApplication::restoreOverrideCursor();
        FOverriding = false;
        return;
    }
    if (FOverriding)
        QApplication::changeOverrideCursor(QCursor(CursorShapeOf(cursor)));
    else
        QApplication::setOverrideCursor(QCursor(CursorShapeOf(cursor)));
    FOverriding = true;
}

}  // namespace PlatformQt
