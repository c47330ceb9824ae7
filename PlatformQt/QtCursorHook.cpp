/*
 * Shows the core's cursor as Qt's application-wide override cursor. A cursor's own picture is
 * preferred, with a standard Qt shape as fallback, and FOverriding records whether this hook has
 * an override in place.
 */
#include "QtCursorHook.h"

#include <QApplication>
#include <QCursor>
#include <QPixmap>

namespace PlatformQt {

using namespace Platform::Ui;

Qt::CursorShape CursorShapeOf(TCursor cursor)
{
    switch (cursor) {
    case crHourGlass:
        return Qt::WaitCursor;
    case crAppStart:
        return Qt::BusyCursor;
    case crDrag:
        return Qt::DragMoveCursor;
    case crNoDrop:
        return Qt::ForbiddenCursor;
    default:
        return Qt::ArrowCursor;
    }
}

QCursor CursorOf(TCursor cursor)
{
    const TCursorImage image = GetCursorImage(cursor);
    // A missing picture or one that fails to decode falls through to the shape.
    if (!image.Png.empty()) {
        QPixmap pixmap;
        if (pixmap.loadFromData(reinterpret_cast<const uchar*>(image.Png.data()),
                                static_cast<uint>(image.Png.size()), "PNG"))
            return QCursor(pixmap, image.HotX, image.HotY);
    }
    return QCursor(CursorShapeOf(cursor));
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
        // Without the flag, restoring could remove an override set elsewhere.
        if (FOverriding)
            QApplication::restoreOverrideCursor();
        FOverriding = false;
        return;
    }
    // setOverrideCursor pushes onto Qt's stack while changeOverrideCursor replaces the top, so one
    // restore is enough however many cursors were shown.
    if (FOverriding)
        QApplication::changeOverrideCursor(CursorOf(cursor));
    else
        QApplication::setOverrideCursor(CursorOf(cursor));
    FOverriding = true;
}

}  // namespace PlatformQt
