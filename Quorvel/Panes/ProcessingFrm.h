#pragma once

#include <QWidget>

class QFrame;
class QGroupBox;
class QLabel;

namespace Cgauge {
class TCGauge;
}  // namespace Cgauge

namespace Quorvel_ns {

/// The processing pane under the project tree: the DSP load of the selected device as a gauge
/// and the hardware fitting's message below it. It has no logic of its own; the main window
/// writes the gauge's progress and colours and the label's text.
class TProcessingFrm : public QWidget
{
public:
    explicit TProcessingFrm(QWidget* owner);

    QFrame* Panel1 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QFrame* Panel2 = nullptr;
    Cgauge::TCGauge* DSPBar = nullptr;
    QFrame* Panel3 = nullptr;
    QLabel* lblFittingErr = nullptr;
};

}  // namespace Quorvel_ns
