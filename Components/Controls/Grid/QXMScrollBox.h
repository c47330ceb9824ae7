#pragma once

#include <QScrollArea>

namespace Qxmgrid {

/// A scroll box that scrolls while the thumb is dragged, never scrolls a focused child into
/// view by itself and paints no background of its own.
class TQXMScrollBox : public QScrollArea
{
public:
    explicit TQXMScrollBox(QWidget* parent = nullptr);

protected:
    bool focusNextPrevChild(bool next) override;
};

}  // namespace Qxmgrid
