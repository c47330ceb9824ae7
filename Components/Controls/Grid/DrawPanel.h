#pragma once

#include <Components/Controls/Graphics/Geometry.h>
#include <Platform/Ui/ColorValues.h>

#include <QWidget>

#include <functional>

namespace Controls {
class TCanvas;
}  // namespace Controls

namespace Qxmgrid {

/// A double-buffered panel whose whole painting is its OnDraw handler's: no bevel and no
/// caption. Without a handler it shows its colour.
class TDrawPanel : public QWidget
{
public:
    using TDrawEvent =
        std::function<void(TDrawPanel* sender, Controls::TCanvas& canvas, const Controls::TRect&)>;

    explicit TDrawPanel(QWidget* parent = nullptr);

    int BorderWidth = 0;
    Platform::Ui::TColor Color = Platform::Ui::clBtnFace;
    TDrawEvent OnDraw;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace Qxmgrid
