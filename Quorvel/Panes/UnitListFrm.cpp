/*
 * Builds a dialog for picking a unit, with a units tree above two buttons. The tree's node change
 * callback decides whether Select can be pressed, and the buttons end the dialog through accept
 * and reject. The buttons are placed by hand, once at construction and again on each resize.
 */
#include "UnitListFrm.h"

#include <Components/QXMQVControls/QXMUnitPainter/UnitsTree.h>
#include <PlatformQt/AlignLayout.h>

#include <QPushButton>

namespace Quorvel_ns {

namespace {

constexpr int ButtonPanelHeight = 41;
constexpr int ButtonWidth = 75;
constexpr int ButtonHeight = 25;
constexpr int ButtonGap = 8;

}  // namespace

TUnitListFrm::TUnitListFrm(QWidget* owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("UnitListFrm"));
    setWindowTitle(QStringLiteral("I/O Units in project"));
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    auto* layout = new PlatformQt::TAlignLayout(this);
    PanelButtons = new QWidget(this);
    PanelButtons->setObjectName(QStringLiteral("PanelButtons"));
    PanelButtons->resize(FormWidth, ButtonPanelHeight);
    Select = new QPushButton(QStringLiteral("Select"), PanelButtons);
    Select->setObjectName(QStringLiteral("Select"));
    // Stays off until the tree reports a unit row, so the dialog cannot be accepted through this
    // button before that.
    Select->setEnabled(false);
    Select->setDefault(true);
    Cancel = new QPushButton(QStringLiteral("Cancel"), PanelButtons);
    Cancel->setObjectName(QStringLiteral("Cancel"));
    Panel = new QWidget(this);
    Panel->setObjectName(QStringLiteral("Panel"));
    layout->SetAlign(PanelButtons, PlatformQt::TAlign::alBottom);
    layout->SetAlign(Panel, PlatformQt::TAlign::alClient);

    auto* panelLayout = new PlatformQt::TAlignLayout(Panel);
    FUnitsTree = new Qxmunitpainter::TQXMUnitsTree(Panel);
    panelLayout->SetAlign(FUnitsTree, PlatformQt::TAlign::alClient);
    FUnitsTree->OnNodeChange = [this](Qxmunitpainter::TQXMUnitsTree*,
                                      Qxmunitpainter::TUnitTreeNodeData* row) {
        UnitsTreeNodeChange(row);
    };
    connect(Select, &QPushButton::clicked, this, &QDialog::accept);
    connect(Cancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(FormWidth, FormHeight);
    // Called directly because Qt holds back the resize event of a hidden widget until it is shown.
    PlaceButtons();
}

TUnitListFrm::~TUnitListFrm()
{
    // The tree reports its last rows while it goes; the buttons may be gone by then.
    FUnitsTree->OnNodeChange = {};
}

// A null row, meaning no node, disables the button just as a row of another kind does.
void TUnitListFrm::UnitsTreeNodeChange(Qxmunitpainter::TUnitTreeNodeData* row)
{
    Select->setEnabled(row && row->Kind == Qxmunitpainter::TUnitTreeNodeData::KindUnit);
}

void TUnitListFrm::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    PlaceButtons();
}

// Counts from the panel's right edge. At a width of 459, right is 451: Cancel starts at 376 and
// Select at 293, ending at 368, which leaves the gap of 8. The top is (41 - 25) / 2 = 8.
void TUnitListFrm::PlaceButtons()
{
    const int top = (ButtonPanelHeight - ButtonHeight) / 2;
    const int right = PanelButtons->width() - ButtonGap;
    Cancel->setGeometry(right - ButtonWidth, top, ButtonWidth, ButtonHeight);
    Select->setGeometry(right - 2 * ButtonWidth - ButtonGap, top, ButtonWidth, ButtonHeight);
}

}  // namespace Quorvel_ns
