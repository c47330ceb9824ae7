/*
 * Applies one enabled state down a widget's tree and, when switching on, up its chain of parents.
 */
#include "EnableControlTree.h"

#include <QWidget>

namespace PlatformQt {

void EnableControlTree(QWidget* control, bool enabled)
{
    if (!control)
        return;
    control->setEnabled(enabled);
    for (QWidget* child : control->findChildren<QWidget*>())
        child->setEnabled(enabled);
    if (!enabled)
        return;
    // Siblings of these parents keep their own state.
    for (QWidget* parent = control->parentWidget(); parent; parent = parent->parentWidget())
        parent->setEnabled(true);
}

}  // namespace PlatformQt
