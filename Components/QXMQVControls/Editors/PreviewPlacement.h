#pragma once

#include <cstdint>

class QLabel;
class QWidget;

namespace Qxm_ctrls {

/// What the previews add to their drawing's width.
inline constexpr std::int32_t PreviewExtraWidth = 4;

/// Puts the editor's own drawing onto the panel, centred at the top, in place of the caption,
/// which a preview does not show.
void ShowPreview(
    QWidget& view, QWidget& panel, QLabel& label, std::int32_t width, std::int32_t height);
/// Centres the drawing of the width on the panel again, as the panel may have been resized.
void CentrePreview(QWidget& view, const QWidget& panel, std::int32_t width);

}  // namespace Qxm_ctrls
