/*
 * Spreads one enabled state over a whole widget tree, overwriting whatever state single
 * descendants had.
 */
#include "ControlEnabled.h"

#include <QWidget>

namespace Controls {

void SetControlEnabled(QWidget* control, bool enabled)
{
    if (control == nullptr)
        return;
    control->setEnabled(enabled);
    for (QWidget* child : control->findChildren<QWidget*>())
        child->setEnabled(enabled);
}

}  // namespace Controls
