#include <Components/Controls/VirtualTree/StringEditLink.h>
#include <Components/Controls/VirtualTree/VirtualStringTree.h>

#include <QApplication>

namespace Virtualtrees {

std::shared_ptr<IVTEditLink> TVirtualStringTree::CreateStringEditLink()
{
    return std::make_shared<TStringEditLink>();
}

void TVirtualStringTree::WatchFocus()
{
    // The focus may leave from an editor inside the tree, which the tree's own focus events
    // never see.
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget* previous, QWidget* current) { FocusMoved(previous, current); });
}

void TVirtualStringTree::FocusMoved(QWidget* previous, QWidget* current)
{
    const auto inside = [this](const QWidget* widget) {
        return widget != nullptr && (widget == this || isAncestorOf(widget));
    };
    // Another window or a menu taking the focus is no leaving of the control.
    if (!inside(previous) || current == nullptr || inside(current) || current->window() != window()
        || !WindowProc)
        return;
    Platform::TMessage message;
    message.Msg = CM_EXIT;
    WindowProc(message);
}

}  // namespace Virtualtrees
