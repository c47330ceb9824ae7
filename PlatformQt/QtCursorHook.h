#pragma once

#include <Platform/Ui/Cursor.h>

#include <QCursor>
#include <Qt>

namespace PlatformQt {

/// The Qt cursor shape of a cursor number; the arrow for one without its own shape.
Qt::CursorShape CursorShapeOf(Platform::Ui::TCursor cursor);

/// The cursor of a cursor number: the picture of its slot when it has one, else its shape.
QCursor CursorOf(Platform::Ui::TCursor cursor);

/// Shows the application's cursor as Qt's override cursor; crDefault removes it.
class TQtCursorHook : public Platform::Ui::ICursorHook
{
public:
    ~TQtCursorHook() override;
    void ShowCursor(Platform::Ui::TCursor cursor) override;

private:
    bool FOverriding = false;
};

}  // namespace PlatformQt
