#pragma once

#include <QDialog>

class QPushButton;
class QWidget;

namespace Qxmunitpainter {
class TQXMUnitsTree;
struct TUnitTreeNodeData;
}  // namespace Qxmunitpainter

namespace Quorvel_ns {

/// The "I/O Units in project" window: the units tree in its panel and the "Select" and
/// "Cancel" buttons below it. "Select" is enabled while the focused row is a unit and ends
/// the window as accepted; "Cancel" ends it as rejected. Whoever shows it sets up the tree
/// first.
class TUnitListFrm : public QDialog
{
public:
    static constexpr int FormWidth = 459;
    static constexpr int FormHeight = 360;

    explicit TUnitListFrm(QWidget* owner = nullptr);
    ~TUnitListFrm() override;
    TUnitListFrm(const TUnitListFrm&) = delete;
    TUnitListFrm& operator=(const TUnitListFrm&) = delete;

    Qxmunitpainter::TQXMUnitsTree* GetUnitsTree() const { return FUnitsTree; }
    QPushButton* GetSelectButton() const { return Select; }
    QPushButton* GetCancelButton() const { return Cancel; }

private:
    void UnitsTreeNodeChange(Qxmunitpainter::TUnitTreeNodeData* row);
    void PlaceButtons();
    void resizeEvent(QResizeEvent* event) override;

    QWidget* Panel = nullptr;
    QWidget* PanelButtons = nullptr;
    QPushButton* Select = nullptr;
    QPushButton* Cancel = nullptr;
    Qxmunitpainter::TQXMUnitsTree* FUnitsTree = nullptr;
};

}  // namespace Quorvel_ns
