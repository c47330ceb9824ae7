#pragma once

#include <Components/Controls/VirtualTree/VirtualStringTree.h>
#include <Platform/Text/UString.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMQVData/Io/UnitItemIdent.h>

#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>

namespace Bo_ns {
class IBlockObject;
}  // namespace Bo_ns

namespace Qvd_ns {
class IBaseDevice;
class IIOUnit;
class IQVProject;
}  // namespace Qvd_ns

namespace Qvlogic_ns {
class TQXMUnitDragCtrlObj;
class TQXMUnitEditController;
}  // namespace Qvlogic_ns

namespace Vtfilterablestringtree {
class TVTFilterableStringTree;
}  // namespace Vtfilterablestringtree

namespace Qxmunitpainter {

/// What one row of the units tree stands for. Each row owns its record; the tree frees it
/// with the row.
struct TUnitTreeNodeData
{
    // The kinds of row.
    static constexpr std::int32_t KindPlaceholder = 0;
    /// A device, or the "All Units" row of the frame's device.
    static constexpr std::int32_t KindDevice = 1;
    static constexpr std::int32_t KindUnit = 2;
    static constexpr std::int32_t KindPort = 3;
    static constexpr std::int32_t KindSignal = 4;

    TUnitTreeNodeData();
    ~TUnitTreeNodeData();
    TUnitTreeNodeData(const TUnitTreeNodeData&) = delete;
    TUnitTreeNodeData& operator=(const TUnitTreeNodeData&) = delete;

    Qvd_ns::IBaseDevice* Device = nullptr;
    /// The row's device, unit or signal; not owned.
    Bo_ns::IBlockObject* Object = nullptr;
    Platform::UString Caption;
    /// The objects of the row's child rows, in their order.
    Bo_ns::TObjectsList Children;
    std::int32_t Kind = KindPlaceholder;
    Qvd_ns::TUnitItemIdent Ident;
    /// The unit port a port row is connected to.
    Qvd_ns::TUnitItemIdent ConnectedIdent;
    Platform::UString ConnectedText;
};

/// Browses a project's hardware as devices, units, signal ports and port signals, shows what
/// each port is connected to, and re-connects, swaps and disconnects units by dragging rows,
/// also from and to the unit painter. The unit edit controller answers and carries out every
/// edit; the owner sets device, unit, identity, project, filter list and controller, then
/// the view mode.
class TQXMUnitsTree : public QWidget
{
public:
    static constexpr int FrameWidth = 451;
    static constexpr int FrameHeight = 304;
    /// The edit type the I/O-unit views drag for a disconnection.
    static constexpr std::int32_t IOViewsDisconnectEditType = 25;

    using TNodeChangeEvent = std::function<void(TQXMUnitsTree* sender, TUnitTreeNodeData* row)>;

    explicit TQXMUnitsTree(QWidget* parent = nullptr);
    ~TQXMUnitsTree() override;
    TQXMUnitsTree(const TQXMUnitsTree&) = delete;
    TQXMUnitsTree& operator=(const TQXMUnitsTree&) = delete;

    // What the owner sets before the first view mode.
    void SetDevice(Qvd_ns::IBaseDevice* device);
    void SetUnit(Qvd_ns::IIOUnit* unit);
    void SetIdent(const Qvd_ns::TUnitItemIdent& ident);
    void SetProject(Qvd_ns::IQVProject* project);
    /// The part type ids whose units mode 7 shows.
    void SetFilterList(const Bo_ns::TObjectsList& list);
    void SetUnitEditController(Qvlogic_ns::TQXMUnitEditController* controller);
    Qvd_ns::IBaseDevice* GetDevice() const { return FRootData->Device; }
    const Qvd_ns::TUnitItemIdent& GetIdent() const { return FIdent; }
    const Bo_ns::TObjectsList& GetFilterList() const { return FFilterList; }
    Qvlogic_ns::TQXMUnitEditController* GetUnitEditController() const { return FController; }

    /// Rebuilds the rows for the mode (1 other devices, 2 "All Units", 3 the frame's unit,
    /// 4 its port, 5 none, 6 its signal ports, 7 every unit of the device by part type);
    /// an unchanged mode and filter do nothing unless forced.
    void SetViewMode(std::int32_t mode, std::uint32_t signalFilter, bool force);
    std::int32_t GetViewMode() const { return FViewMode; }
    std::uint32_t GetSignalFilter() const { return FSignalFilter; }
    /// The current mode and filter again, forced.
    void Refresh();
    /// The record of the first selected row; null when none is selected.
    TUnitTreeNodeData* GetFocusedNodeData();
    /// The record of the row; null for a row not initialised.
    TUnitTreeNodeData* NodeData(Virtualtrees::PVirtualNode node);

    /// The focused row changed: its record, or null.
    TNodeChangeEvent OnNodeChange;

    Vtfilterablestringtree::TVTFilterableStringTree* GetTree() const { return VSTIOUnits; }
    Qvlogic_ns::TQXMUnitDragCtrlObj& GetOwnDragObject() { return *FOwnDragObject; }
    Qvlogic_ns::TQXMUnitDragCtrlObj& GetWorkDragObject() { return *FWorkDragObject; }
    const Qvd_ns::TUnitItemIdent& GetLastSourceIdent() const { return FSourceIdent; }
    const Qvd_ns::TUnitItemIdent& GetLastTargetIdent() const { return FTargetIdent; }

private:
    using TTree = Virtualtrees::TVirtualStringTree;

    void CreateForm();
    void ShowHeader(bool visible);
    Qvd_ns::IIOUnit* FrameUnit() const;
    std::uint8_t DeviceNumber() const;
    void InitRootRow(TUnitTreeNodeData& row, std::uint32_t index);
    void InitChildRow(TUnitTreeNodeData& row,
                      const TUnitTreeNodeData& parent,
                      const Bo_ns::TListObject& entry);
    void ListUnitsInto(TUnitTreeNodeData& row);
    void ListPortsInto(TUnitTreeNodeData& row, const Qvd_ns::TUnitItemIdent& ident);
    void ListSignalsInto(TUnitTreeNodeData& row, const Qvd_ns::TUnitItemIdent& ident);
    void FillConnection(TUnitTreeNodeData& row, Qvd_ns::IIOUnit& unit, std::uint32_t port);

    // The tree's events.
    void VSTIOUnitsChange(TTree* sender, Virtualtrees::PVirtualNode node);
    void VSTIOUnitsDragAllowed(TTree* sender,
                               Virtualtrees::PVirtualNode node,
                               Virtualtrees::TColumnIndex column,
                               bool& allowed);
    void VSTIOUnitsDragOver(TTree* sender,
                            Platform::Ui::TDragControlObject* source,
                            Platform::Ui::TShiftState shift,
                            Platform::Ui::TDragState state,
                            QPoint point,
                            Virtualtrees::TDropMode mode,
                            std::uint32_t& effect,
                            bool& accept);
    void VSTIOUnitsDragDrop(TTree* sender,
                            Platform::Ui::TDragControlObject* source,
                            const Platform::Ui::TDragDataObject* dataObject,
                            const std::vector<Platform::UString>& formats,
                            Platform::Ui::TShiftState shift,
                            QPoint point,
                            std::uint32_t& effect,
                            Virtualtrees::TDropMode mode);
    void VSTIOUnitsEnter(TTree* sender);
    void VSTIOUnitsFreeNode(TTree* sender, Virtualtrees::PVirtualNode node);
    void VSTIOUnitsGetText(TTree* sender,
                           Virtualtrees::PVirtualNode node,
                           Virtualtrees::TColumnIndex column,
                           Virtualtrees::TVSTTextType type,
                           Platform::UString& cellText);
    void VSTIOUnitsInitChildren(TTree* sender,
                                Virtualtrees::PVirtualNode node,
                                std::uint32_t& childCount);
    void VSTIOUnitsInitNode(TTree* sender,
                            Virtualtrees::PVirtualNode parent,
                            Virtualtrees::PVirtualNode node,
                            std::uint32_t& initialStates);
    void VSTIOUnitsStartDrag(TTree* sender, Platform::Ui::TDragControlObject*& dragObject);

    Vtfilterablestringtree::TVTFilterableStringTree* VSTIOUnits = nullptr;
    Platform::UString FText;
    std::unique_ptr<Qvlogic_ns::TQXMUnitDragCtrlObj> FOwnDragObject;
    std::unique_ptr<Qvlogic_ns::TQXMUnitDragCtrlObj> FWorkDragObject;
    Qvlogic_ns::TQXMUnitEditController* FController = nullptr;
    Bo_ns::TObjectsList FFilterList;
    Qvd_ns::IQVProject* FProject = nullptr;
    std::int32_t FViewMode = 0;
    std::unique_ptr<TUnitTreeNodeData> FRootData;
    Qvd_ns::TUnitItemIdent FIdent;
    Qvd_ns::TUnitItemIdent FSourceIdent;
    Qvd_ns::TUnitItemIdent FTargetIdent;
    std::uint32_t FSignalFilter = 0;
};

}  // namespace Qxmunitpainter
