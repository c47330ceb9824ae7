#pragma once

#include "UPCellAction.h"

#include <Components/Controls/Graphics/GpGraphics.h>

#include <cstdint>

namespace Qvd_ns {

class TPaintCmdListContext;

/// Appends an action to the list the pass builds: the rectangle in drawing units becomes
/// pixels of the client area, each edge round((edge + view) * scale). Null when the pass
/// builds no list or the context knows no painter.
TUPCellAction* AddCellAction(TPaintCmdListContext& context,
                             const Controls::RectF& rect,
                             TPaintCmd& cmd,
                             std::int16_t cursor,
                             std::int32_t kind,
                             std::int32_t param,
                             TUPActionMethod callback);
/// Click, double click and right click while nothing is dragged over the painter, and the
/// drag-over action always. Callers check the selectable mask and the element.
void RegisterCmdActions(TPaintCmdListContext& context,
                        const Controls::RectF& rect,
                        TPaintCmd& cmd,
                        std::int32_t param);
/// Click and drag-over for keys, displays and encoders whose kind is selectable.
void RegisterCtrlActions(TPaintCmdListContext& context,
                         const Controls::RectF& rect,
                         TPaintCmd& cmd,
                         std::int32_t param);

}  // namespace Qvd_ns
