/*
 * Places a preview at the top of its panel, with one rule for the left edge shared by the first
 * showing and later centring.
 */
#include "PreviewPlacement.h"

#include <QLabel>
#include <QWidget>

#include <algorithm>

namespace Qxm_ctrls {

namespace {

std::int32_t CentredLeft(const QWidget& panel, std::int32_t width)
{
    // A panel 300 wide and a view 200 wide give 50; a view wider than the panel starts at 0, so
    // its left edge is not cut off.
    return std::max((panel.width() - width) / 2, 0);
}

}  // namespace

void ShowPreview(
    QWidget& view, QWidget& panel, QLabel& label, std::int32_t width, std::int32_t height)
{
    // Setting a parent hides the widget, so show() must come after it.
    view.setParent(&panel);
    view.setGeometry(CentredLeft(panel, width), 0, width, height);
    view.show();
    label.setVisible(false);
}

void CentrePreview(QWidget& view, const QWidget& panel, std::int32_t width)
{
    view.move(CentredLeft(panel, width), 0);
}

}  // namespace Qxm_ctrls
