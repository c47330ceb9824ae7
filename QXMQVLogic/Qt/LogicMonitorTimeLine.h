#pragma once

#include <QXMQVLogic/Monitor/Ctrllogicmonitorset.h>

namespace Qvlogic_ns {

/// Paints a monitor row's "History" cell on the tree's canvas: the outline filled without a
/// pen, then the dotted cursor line inverting what lies under it. Other surfaces get nothing.
void PaintLogicMonitorTimeLine(Qxm_ctrls::ICellCanvas& canvas,
                               const TMonitorPoint* points,
                               std::size_t count,
                               std::uint32_t fill,
                               const Platform::Ui::TRect& cell,
                               std::int32_t cursorX);

/// Makes every live logic monitor draw its time line with the painter above.
void InstallLogicMonitorTimeLine();

}  // namespace Qvlogic_ns
