#pragma once

#include <Platform/Ui/Action.h>
#include <QXMData/Core/EditCtrlBaseInit.h>
#include <QXMQVLogic/Audio/Ctrlchassignfader.h>
#include <QXMQVLogic/Audio/Ctrlchassignfch.h>
#include <QXMQVLogic/Dsp/Ctrldsppluginsavail.h>
#include <QXMQVLogic/Dsp/Ctrldsppluginslayer.h>
#include <Quorvel/Frames/BaseFrame.h>

#include <cstdint>

class QGroupBox;
class QScrollArea;
class QTabBar;
class QToolButton;

namespace Vtfilterablestringtree {
class TVTFilterableStringTree;
}  // namespace Vtfilterablestringtree

namespace Quorvel_ns {

/// The channel assignment of a mixer's faders, one layer per tab: the device's channels
/// assigned to the faders of the current layer, and the DSP functions of the selected
/// fader's layer chosen from the device's table.
class TChannelAssignmentFrm : public TBaseFrame
{
public:
    explicit TChannelAssignmentFrm(QWidget* owner);
    ~TChannelAssignmentFrm() override;

    Qvlogic_ns::TEditControllerChAssFCh& GetChannels() { return FChannels; }
    Qvlogic_ns::TEditControllerChAssFader& GetFaders() { return FFaders; }
    Qvlogic_ns::TEditControllerDSPPluginsAvail& GetAvailable() { return FAvailable; }
    Qvlogic_ns::TEditControllerDSPPluginsLayer& GetLayerFcts() { return FLayerFcts; }
    std::uint32_t GetLayerCount() const { return FLayerCount; }

    /// The layer tabs rebuilt for the device; the caption and the auto-select setting.
    void UpdateFrame();
    void InitFrame() override;
    /// The tab's layer becomes the fader list's current layer.
    void LayerTabsChange(int index);

    QTabBar* LayerTabs = nullptr;
    QGroupBox* GroupBoxAssign = nullptr;
    Vtfilterablestringtree::TVTFilterableStringTree* FadersList = nullptr;
    QToolButton* ChAssignBtn = nullptr;
    QToolButton* ChUnassignBtn = nullptr;
    Vtfilterablestringtree::TVTFilterableStringTree* ChannelsList = nullptr;
    QScrollArea* PanelConfig = nullptr;
    QGroupBox* GroupBoxConfig = nullptr;
    QWidget* PanelDSPSelected = nullptr;
    Vtfilterablestringtree::TVTFilterableStringTree* SelectedFcts = nullptr;
    QWidget* PanelFctBtns = nullptr;
    QToolButton* FctSelectBtn = nullptr;
    QToolButton* FctUnselectBtn = nullptr;
    QWidget* PanelDSPAvail = nullptr;
    Vtfilterablestringtree::TVTFilterableStringTree* AvailFcts = nullptr;
    /// The DSP function pictures, by the table's icon number.
    Platform::Ui::TImageList DSPIcons;
    /// What both DSP lists show of them.
    Platform::Ui::TImageList MaskList;

private:
    void CreateControls();
    void CreateImages();
    void Wire();
    /// After an assignment the next channel is chosen, wrapping to the first.
    void SelectNextChannel();
    void EnableConfiguration(bool on);

    Bo_ns::TQXMEditCtrlBaseInit FChannelsInit;
    Bo_ns::TQXMEditCtrlBaseInit FFadersInit;
    Bo_ns::TQXMEditCtrlBaseInit FAvailInit;
    Bo_ns::TQXMEditCtrlBaseInit FSelectedInit;
    Qvlogic_ns::TEditControllerChAssFCh FChannels;
    Qvlogic_ns::TEditControllerChAssFader FFaders;
    Qvlogic_ns::TEditControllerDSPPluginsAvail FAvailable;
    Qvlogic_ns::TEditControllerDSPPluginsLayer FLayerFcts;
    std::uint32_t FLayerCount = 0;
    /// Set while the tabs are rebuilt: their change signals are not the user's.
    bool FBuildingTabs = false;
};
extern const Qvd_ns::TQVFrameClass FrameClass_TChannelAssignmentFrm;

/// The number of layer tabs of a device: the smaller of its two layer resources, raised to
/// the layers already used; at least one.
std::uint32_t ChannelAssignmentLayerCount(Qvd_ns::IBaseDevice* device, std::uint32_t used);

}  // namespace Quorvel_ns
