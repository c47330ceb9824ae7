/*
 * Builds the widget tree of the processing pane in one pass: a titled group holding a fixed-height
 * strip for the gauge and, below it, a text area that takes the remaining height. Each widget
 * hangs under a Qt parent, so destroying the pane deletes them and the public pointers own
 * nothing.
 */
#include "ProcessingFrm.h"

#include <Components/Controls/Gauge/CGauge.h>

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace Quorvel_ns {

namespace {

QFrame* MakeProcessingPanel(QWidget* parent, const char* name)
{
    auto* panel = new QFrame(parent);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setFrameShape(QFrame::NoFrame);
    return panel;
}

}  // namespace

TProcessingFrm::TProcessingFrm(QWidget* owner)
    : QWidget(owner)
{
    setObjectName(QStringLiteral("ProcessingFrm"));
    setMinimumWidth(150);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);

    Panel1 = MakeProcessingPanel(this, "Panel1");
    outer->addWidget(Panel1);
    auto* border = new QVBoxLayout(Panel1);
    border->setContentsMargins(5, 5, 5, 5);

    GroupBox1 = new QGroupBox(QStringLiteral("DSP capacity"), Panel1);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    border->addWidget(GroupBox1);
    auto* inside = new QVBoxLayout(GroupBox1);
    inside->setContentsMargins(2, 2, 2, 2);
    inside->setSpacing(0);

    Panel2 = MakeProcessingPanel(GroupBox1, "Panel2");
    // The 3 pixel margins above and below leave the gauge 26 - 3 - 3 = 20 pixels of height.
    Panel2->setFixedHeight(26);
    inside->addWidget(Panel2);
    auto* barLayout = new QVBoxLayout(Panel2);
    barLayout->setContentsMargins(3, 3, 3, 3);
    DSPBar = new Cgauge::TCGauge(Panel2);
    DSPBar->setObjectName(QStringLiteral("DSPBar"));
    barLayout->addWidget(DSPBar);

    Panel3 = MakeProcessingPanel(GroupBox1, "Panel3");
    // The stretch of 1 hands spare height to the text panel.
    inside->addWidget(Panel3, 1);
    auto* textLayout = new QVBoxLayout(Panel3);
    textLayout->setContentsMargins(3, 3, 3, 3);
    lblFittingErr = new QLabel(Panel3);
    lblFittingErr->setObjectName(QStringLiteral("lblFittingErr"));
    // Without wrapping, a long message would raise the label's minimum width and widen the pane.
    lblFittingErr->setWordWrap(true);
    // A label centres its text vertically by default, which would leave a short message floating
    // mid-panel.
    lblFittingErr->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    textLayout->addWidget(lblFittingErr);
}

}  // namespace Quorvel_ns
