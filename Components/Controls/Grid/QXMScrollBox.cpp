#include <Components/Controls/Grid/QXMScrollBox.h>

#include <QScrollBar>

namespace Qxmgrid {

TQXMScrollBox::TQXMScrollBox(QWidget* parent)
    : QScrollArea(parent)
{
    horizontalScrollBar()->setTracking(true);
    verticalScrollBar()->setTracking(true);
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    setFrameShape(QFrame::NoFrame);
}

bool TQXMScrollBox::focusNextPrevChild(bool next)
{
    // QScrollArea's version moves the focused child into view; only the focus moves here.
    return QWidget::focusNextPrevChild(next);
}

}  // namespace Qxmgrid
