#pragma once

#include <QXMData/Core/ObjectsList.h>
#include <QXMQVData/Io/UnitItemIdent.h>
#include <QXMQVLogic/QVControls/EditCtrlInitRecords.h>
#include <Quorvel/Frames/BaseFrame.h>

#include <cstdint>
#include <functional>
#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QScrollArea;
class QToolButton;

namespace Qvd_ns {
class IBaseDevice;
class TIOUnit;
}  // namespace Qvd_ns

namespace Qvlogic_ns {
class TQXMEditCtrlOUnitConnect;
class TQXMUnitDragCtrlObj;
}  // namespace Qvlogic_ns

namespace Vtfilterablestringtree {
class TVTFilterableStringTree;
}  // namespace Vtfilterablestringtree

namespace Quorvel_ns {

/// What the connect and disconnect buttons offer.
struct TPortButtons
{
    bool Connect = false;
    bool Disconnect = false;
};
/// The buttons for `selectedCount` selected candidates, the one selected alone at list index
/// `selected`, the candidate the port is connected to at `connectedIndex` (-1 for none each);
/// port number 0 connects nothing.
TPortButtons PortButtons(std::uint32_t selectedCount,
                         std::int32_t selected,
                         std::int32_t connectedIndex,
                         std::int32_t port,
                         bool connected);

/// The options of one port of a hardware unit: its name, the ports of other units it may be
/// connected to with the connect and disconnect buttons, the port it is connected to, and the
/// mode boxes the hardware database defines for its interface. Which of them show is the
/// interface's "PortOptions" list; every change goes through the connect controller, whose
/// master the host sets while a port is selected there.
///
/// Main thread only.
class TPortOptionsFrm : public TBaseFrame
{
public:
    /// The only mode the program uses: the connection is edited, the candidates listed.
    static constexpr std::int32_t EditConnectMode = 0;

    explicit TPortOptionsFrm(QWidget* owner);
    ~TPortOptionsFrm() override;

    void InitFrame() override;
    void ShowSubPanel(QWidget* panel) override;

    /// Setting the mode it has does nothing.
    void SetMode(std::int32_t mode);
    std::int32_t GetMode() const { return FMode; }
    /// Rebuilds the panels unless device and port are the shown ones and force is clear.
    void ShowPort(Qvd_ns::IBaseDevice* device, const Qvd_ns::TUnitItemIdent& ident, bool force);
    Qvd_ns::IBaseDevice* GetDevice() const { return FDevice; }
    const Qvd_ns::TUnitItemIdent& GetIdent() const { return FIdent; }
    Qvlogic_ns::TQXMEditCtrlOUnitConnect& GetConnectController() { return *FController; }
    /// The panel names of the last layout.
    const Bo_ns::TObjectsList& GetPanelList() const { return FPanelList; }
    /// The list index of the element the port is connected to; -1 for none.
    std::int32_t GetConnectedIndex() const { return FConnectedIndex; }

    /// Connects, reconnects or disconnects the shown port by the element at the list index
    /// (-1: none, which disconnects).
    void ConnectRequest(std::int32_t index);
    void UpdateButtons();

    // Handlers.
    void EditNameChange();
    void sbtnConClick();
    void sbtnDConClick();
    void PO_CB1Click(QObject* sender);

    std::function<void(TPortOptionsFrm* sender)> OnChange;

    QGroupBox* GroupBox1 = nullptr;
    QScrollArea* ScrollBox1 = nullptr;
    QWidget* UPO_Name = nullptr;
    QWidget* UPO_EditConnect = nullptr;
    QWidget* UPO_ShowConnect = nullptr;
    QWidget* UPO_CheckBox1 = nullptr;
    QWidget* UPO_CheckBox2 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* EditName = nullptr;
    Vtfilterablestringtree::TVTFilterableStringTree* VSTCmpIdts = nullptr;
    QToolButton* sbtnCon = nullptr;
    QToolButton* sbtnDCon = nullptr;
    QLabel* TxtConPort = nullptr;
    QCheckBox* PO_CB1 = nullptr;
    QCheckBox* PO_CB2 = nullptr;
    QLabel* CB1Dbg1 = nullptr;
    QLabel* CB1Dbg2 = nullptr;
    QLabel* CB2Dbg1 = nullptr;
    QLabel* CB2Dbg2 = nullptr;

private:
    QWidget* AddPanel(const char* name, int height);
    QCheckBox* AddOptionBox(QWidget* panel, const char* name, QLabel*& enabled, QLabel*& checked);
    void FillOptionBox(QCheckBox* box, QLabel* enabled, QLabel* checked, const char16_t* option);
    void ShowControllerPort();
    Qvd_ns::TIOUnit* ShownUnit() const;
    /// The index of an element that is selected alone in the candidate list; -1 otherwise,
    /// -2 for several.
    std::int32_t SelectedIndex() const;

    Qvd_ns::IBaseDevice* FDevice = nullptr;
    Qvd_ns::TUnitItemIdent FIdent;
    Bo_ns::TObjectsList FPanelList;
    Bo_ns::TObjectsList FCompatibleTexts;
    std::int32_t FMode = -1;
    std::int32_t FConnectedIndex = -1;
    Qvlogic_ns::TQXMEditCtrlInitIOUnitBase FInit;
    std::unique_ptr<Qvlogic_ns::TQXMEditCtrlOUnitConnect> FController;
    std::unique_ptr<Qvlogic_ns::TQXMUnitDragCtrlObj> FDragObject;
};
extern const Qvd_ns::TQVFrameClass FrameClass_TPortOptionsFrm;

}  // namespace Quorvel_ns
