/*
 * Puts a knob control into an active window and feeds it mouse, wheel and key input. A drag is
 * Press, MoveHeld and Release in that order, with points in the knob's own coordinates. Mouse and
 * wheel events are delivered before the call returns, so a test can read the knob or the change
 * count right after it.
 */
#pragma once

#include <Components/Controls/QXMPotCtrl/QXMPotCtrl.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>

#include <memory>

// A knob on an active top-level window, so it can take the focus, and mouse events with the
// buttons held that a drag needs.
class TPotCtrlHost
{
public:
    TPotCtrlHost()
        : Window(std::make_unique<QWidget>())
    {
        Window->resize(220, 80);
        // A second widget that accepts the focus, so a test can take it away from the knob.
        Other = new QWidget(Window.get());
        Other->setFocusPolicy(Qt::StrongFocus);
        Other->setGeometry(150, 50, 10, 10);
        Knob = new Qxmpotctrl::TQXMPotCtrl(Window.get());
        Knob->move(0, 0);
        Window->show();
        QApplication::setActiveWindow(Window.get());
        (void)QTest::qWaitForWindowActive(Window.get());
        // Set last, so changes during the set-up are not counted. The handler keeps this, so the
        // host must stay where it was built.
        Knob->OnChange = [this](Qxmpotctrl::TQXMPotCtrl*) { ++Changes; };
    }

    void Send(QEvent::Type type,
              QPoint at,
              Qt::MouseButton button,
              Qt::MouseButtons buttons,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QMouseEvent event(type, QPointF(at), QPointF(Knob->mapToGlobal(at)), button, buttons,
                          modifiers);
        QApplication::sendEvent(Knob, &event);
    }
    void Press(QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        // Qt lists a button among the held ones during its own press but no longer during its
        // release, so Release passes none.
        Send(QEvent::MouseButtonPress, at, button, button);
    }
    void MoveHeld(QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // No button causes a move; the left one appears only as held, which marks the move as a
        // drag.
        Send(QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton, modifiers);
    }
    void Release(QPoint at) { Send(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton); }
    void Wheel(int delta, Qt::MouseButtons buttons)
    {
        const QPoint at(50, 15);
        // The delta goes in as the angle, where one notch of a usual wheel is 120; the pixel delta
        // stays empty.
        QWheelEvent event(QPointF(at), QPointF(Knob->mapToGlobal(at)), QPoint(), QPoint(0, delta),
                          buttons, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(Knob, &event);
    }
    void Key(Qt::Key key) { QTest::keyClick(Knob, key); }

    std::unique_ptr<QWidget> Window;
    QWidget* Other = nullptr;
    Qxmpotctrl::TQXMPotCtrl* Knob = nullptr;
    int Changes = 0;
};
