#pragma once

#include <Platform/Ui/ColorValues.h>

#include <QWidget>

#include <cstdint>

namespace Cgauge {

/// A horizontal bar filled from the left to a percentage, the percentage written in its
/// middle: the load gauge of the processing pane. Painted by the widget itself on the main
/// thread; the owner sets the progress and both colours whenever its figures change.
class TCGauge : public QWidget
{
public:
    explicit TCGauge(QWidget* parent = nullptr);

    std::int32_t Progress() const { return FProgress; }
    /// Kept within 0 to 100; a change repaints.
    void SetProgress(std::int32_t progress);
    /// The filled part; system colours allowed.
    Platform::Ui::TColor ForeColor() const { return FForeColor; }
    void SetForeColor(Platform::Ui::TColor color);
    /// The empty part.
    Platform::Ui::TColor BackColor() const { return FBackColor; }
    void SetBackColor(Platform::Ui::TColor color);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::int32_t FProgress = 0;
    Platform::Ui::TColor FForeColor = Platform::Ui::clHighlight;
    Platform::Ui::TColor FBackColor = Platform::Ui::clWhite;
};

}  // namespace Cgauge
