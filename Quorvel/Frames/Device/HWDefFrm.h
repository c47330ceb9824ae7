#pragma once

#include <QXMData/Core/ObjectsList.h>
#include <QXMQVLogic/QVControls/EditCtrlInitRecords.h>
#include <Quorvel/Frames/BaseFrame.h>

#include <memory>

class QAction;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;

namespace Qvd_ns {
class IBaseDevice;
}  // namespace Qvd_ns

namespace Qvlogic_ns {
class TQXMEditCtrlIOUnitBrowse;
}  // namespace Qvlogic_ns

namespace Vtfilterablestringtree {
class TVTFilterableStringTree;
}  // namespace Vtfilterablestringtree

namespace Quorvel_ns {

class TIOConfigFrm;
class TUnitOptionsFrm;

/// A device's hardware definition: its core units, the options of the selected one and that
/// unit's ports with their connections. Every change of the units refits the device.
///
/// Main thread only.
class THWDefFrm : public TBaseFrame
{
public:
    explicit THWDefFrm(QWidget* owner);
    ~THWDefFrm() override;

    void InitFrame() override;

    void AddUnitActnExecute();
    void DelUnitActnExecute();
    void PopupMenu1Popup();
    void PopupMenu3Popup();
    void LblOptionDialogClick();

    Qvlogic_ns::TQXMEditCtrlIOUnitBrowse& GetBrowser() { return *FBrowser; }
    TUnitOptionsFrm& GetUnitOptions() { return *FUnitOptions; }
    TIOConfigFrm& GetIOConfig() { return *FIOConfig; }
    Qvd_ns::IBaseDevice* GetDevice() const { return FDevice; }
    /// How often the frame refitted the device.
    int GetRefitCount() const { return FRefitCount; }

    QGroupBox* GroupBox1 = nullptr;
    Vtfilterablestringtree::TVTFilterableStringTree* VST_CTRL_UNITS = nullptr;
    QLabel* LblOptionDialog = nullptr;
    QPushButton* btnAdd = nullptr;
    QPushButton* Button1 = nullptr;
    QWidget* pnUnitOpts = nullptr;
    QWidget* Panel2 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QMenu* AddMenu = nullptr;
    QAction* mnuAdd = nullptr;
    QAction* RemoveUnit1 = nullptr;
    QMenu* PopupMenu3 = nullptr;

private:
    void BuildForm();
    /// "Remove Unit" for one selected unit that may go.
    void UpdateDelUnitActn();
    void Refit();
    void BuildInsertableMenu(QMenu* menu);

    Qvd_ns::IBaseDevice* FDevice = nullptr;
    Bo_ns::TObjectsList FNotRemovable;
    std::unique_ptr<Qvlogic_ns::TQXMEditCtrlInitIOUnitBrowse> FBrowserInit;
    std::unique_ptr<Qvlogic_ns::TQXMEditCtrlIOUnitBrowse> FBrowser;
    TUnitOptionsFrm* FUnitOptions = nullptr;
    TIOConfigFrm* FIOConfig = nullptr;
    int FRefitCount = 0;
};
extern const Qvd_ns::TQVFrameClass FrameClass_THWDefFrm;

}  // namespace Quorvel_ns
