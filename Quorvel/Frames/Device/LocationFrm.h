#pragma once

#include <QXMData/Core/EditCtrlBaseInit.h>
#include <Quorvel/Frames/BaseFrame.h>

#include <memory>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace Qvlogic_ns {
class TEditControllerLocation;
class TEditControllerUnitsLocated;
class TEditControllerUnitsUnlocated;
}  // namespace Qvlogic_ns

namespace Vtfilterablestringtree {
class TVTFilterableStringTree;
}  // namespace Vtfilterablestringtree

namespace Quorvel_ns {

/// The project's locations, the label of the selected one, and the units without a location
/// beside those at the selected one, moved between the two by the assign buttons.
///
/// Main thread only.
class TLocationFrm : public TBaseFrame
{
public:
    explicit TLocationFrm(QWidget* owner);
    ~TLocationFrm() override;

    void InitFrame() override;

    Qvlogic_ns::TEditControllerLocation& GetLocations() { return *FLocation; }
    Qvlogic_ns::TEditControllerUnitsLocated& GetLocated() { return *FLocated; }
    Qvlogic_ns::TEditControllerUnitsUnlocated& GetUnlocated() { return *FUnlocated; }

    Vtfilterablestringtree::TVTFilterableStringTree* Locations = nullptr;
    QPushButton* btnAdd = nullptr;
    QPushButton* btnRemove = nullptr;
    QGroupBox* GroupBoxLNDetail = nullptr;
    QLineEdit* LocationLabel = nullptr;
    Vtfilterablestringtree::TVTFilterableStringTree* VSTUnlocated = nullptr;
    Vtfilterablestringtree::TVTFilterableStringTree* VSTLocated = nullptr;
    QToolButton* btnAssign = nullptr;
    QToolButton* btnUnassign = nullptr;

private:
    void BuildForm();
    void SelectionChanged();

    std::unique_ptr<Bo_ns::TQXMEditCtrlBaseInit> FUnlocatedInit;
    std::unique_ptr<Bo_ns::TQXMEditCtrlBaseInit> FLocatedInit;
    std::unique_ptr<Bo_ns::TQXMEditCtrlBaseInit> FLocationInit;
    // Freed in this order: unlocated, located, location.
    std::unique_ptr<Qvlogic_ns::TEditControllerLocation> FLocation;
    std::unique_ptr<Qvlogic_ns::TEditControllerUnitsLocated> FLocated;
    std::unique_ptr<Qvlogic_ns::TEditControllerUnitsUnlocated> FUnlocated;
};
extern const Qvd_ns::TQVFrameClass FrameClass_TLocationFrm;

}  // namespace Quorvel_ns
