#pragma once

#include <QXMData/Core/ObjectsList.h>
#include <QXMQVLogic/IOUnits/Ctrliounitbase.h>
#include <QXMQVLogic/QVControls/PartsMenu.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_set>
#include <vector>

namespace Qvd_ns {
class IQVProject;
}  // namespace Qvd_ns

namespace Qvlogic_ns {

class TCtrlIOUnitBrowseData;

/// The devices, units, ports and signals of a project in one of seven browse modes, in a tree
/// or a flat list; in the mode of ports and their peers a port dragged onto another connects
/// or exchanges the peers. It also builds the popup menu of the hardware parts that may be
/// added.
class TQXMEditCtrlIOUnitBrowse : public TQXMEditCtrlOUnitBase
{
public:
    static constexpr std::uint32_t ControllerTypeID = ECID_QXMEditCtrlIOUnitBrowse;

    // The browse modes.
    static constexpr std::int32_t ModeOtherDevices = 1;
    static constexpr std::int32_t ModeAllUnits = 2;
    static constexpr std::int32_t ModeUnit = 3;
    static constexpr std::int32_t ModePort = 4;
    static constexpr std::int32_t ModeAllUnitsFlat = 5;
    static constexpr std::int32_t ModeConnections = 6;
    static constexpr std::int32_t ModeUnitList = 7;
    /// The column of the peer in the connections mode.
    static constexpr std::int32_t ConnectedToColumn = 1;

    TQXMEditCtrlIOUnitBrowse(Qxm_ctrls::IQXMEC_Container* owner,
                             const Bo_ns::TQXMEditCtrlBaseInit* init);
    ~TQXMEditCtrlIOUnitBrowse() override;

    const char* GetQualifiedClassName() const override
    {
        return "Qvlogic_ns::TQXMEditCtrlIOUnitBrowse";
    }

    bool IsActionEnabled(Qxm_ctrls::TQXMEditControllerAction& actionID,
                         Qxm_ctrls::TQXMEditCtrlDragObject* params) override;
    void DoAfterExecuteAction(Qxm_ctrls::TQXMEditControllerAction actionID,
                              Qxm_ctrls::TQXMEditCtrlDragObject* params,
                              bool& afterHandled,
                              bool success,
                              bool& updateView) override;
    /// Column 1 the peer of a port, every other the row's caption, made again from the
    /// objects found by number.
    Platform::UString GetElementText(Bo_ns::IQXMEditObject* object,
                                     std::int32_t column,
                                     std::int32_t& index) override;
    /// A unit's row has the colours of the unit's tag, every other row none.
    Platform::Ui::TColor GetElementTagColor(Bo_ns::IQXMEditObject* object,
                                            std::int32_t& column,
                                            std::vector<Platform::Ui::TColor>* colours) override;
    /// A click on the first selected row tells the selection event the selection again.
    void DoOnSelectionClick(Bo_ns::IQXMEditObject* object) override;
    bool IsElementVisible(Bo_ns::IQXMEditObject* object) override;
    bool CanExpandElement(Bo_ns::IQXMEditObject* object) override;
    /// Another controller's mode switch of a unit: asleep from its entry until it is done.
    bool DoCheckHibernate(Qxm_ctrls::TQXMEditControllerAction actionID,
                          Qxm_ctrls::TQXMECActionState state,
                          Qxm_ctrls::TQXMEditCtrlDragObject* params) override;
    void DoDragDrop(Qxm_ctrls::TQXMEditCtrlDragObject* dragObject) override;
    bool DoDragOver(Qxm_ctrls::TQXMEditCtrlDragObject* dragObject) override;
    void DoOnSetVisualizer(Qxm_ctrls::IVisualizer* visualizer, bool flag) override;
    /// After a rename (8) or an interface label edit (121) the rows' captions are made
    /// again before the view hears of it.
    void NotifyElementsChanged(Qxm_ctrls::TQXMEditControllerAction actionID,
                               const Qxm_ctrls::TECIndexSet& indices) override;
    void InitOptions() override;
    bool InitContext(Qxm_ctrls::TQXMEditControllerBase* remote) override;
    void FillElementList(Bo_ns::TObjectsList* list,
                         Bo_ns::TListObject* parent,
                         std::int32_t level) override;
    Qvd_ns::IQVObject* AsQVObject(Bo_ns::IQXMEditObject* object) override;
    std::uint32_t GetControllerTypeID() const override;
    bool NormalizeSelectedIdent(Qvd_ns::TBUnitItemIdent& ident) override;

    void SetBrowseMode(std::int32_t mode);
    std::int32_t GetBrowseMode() const { return FBrowseMode; }
    void SetUnitKindFilter(std::int32_t filter);
    std::int32_t GetUnitKindFilter() const { return FUnitKindFilter; }
    /// The item filter bits (audio, logic, ports, used only, inputs, outputs) of the frame
    /// that shows the browser; a change rebuilds the list. Whether it changed.
    bool SetItemFilter(std::uint32_t filter);
    std::uint32_t GetItemFilter() const { return FItemFilter; }
    /// The part types of the hardware database's keyword; the same keyword does nothing.
    bool SetFilter(Platform::UStringView keyword);
    const Platform::UString& GetFilter() const { return FFilterKeyword; }
    Bo_ns::TObjectsList& GetFilterObjects() { return *FFltrObjs; }
    bool SetProject(Qvd_ns::IQVProject* project, bool update);
    /// The parts of the types (of the filter without them) that the item-status filter
    /// admits, as items below the parent.
    void BuildTreeMenu(TPartsMenuParent& parent,
                       const TPartsMenuEvent& event,
                       const std::function<void(TPartsMenuItem& item)>& callback,
                       const Bo_ns::TObjectsList* types = nullptr);

private:
    /// The device number every row carries: the context device's.
    std::uint8_t RowDevice() const;
    TCtrlIOUnitBrowseData* AddRow(Bo_ns::TObjectsList& list,
                                  std::uint32_t kind,
                                  std::uint16_t unit,
                                  std::uint16_t port,
                                  Qvd_ns::IQVObject* object,
                                  const Platform::UString& caption,
                                  std::int32_t id);
    /// Whether the unit-kind filter admits the unit; 0 admits every unit.
    bool OfUnitKind(const Qvd_ns::IIOUnit& unit) const;
    void AddUnitRows(Bo_ns::TObjectsList& list);
    void AddPortRows(Bo_ns::TObjectsList& list, Qvd_ns::IIOUnit& unit, bool withPeers);
    /// The caption the row shows now; "<NO DataObject>" when its object is gone.
    Platform::UString RowCaption(TCtrlIOUnitBrowseData& row);
    /// The tree's columns and options for the mode.
    void SetupView(Qxm_ctrls::IVisualizer* visualizer);
    Qvd_ns::IQVProject* Project();

    std::int32_t FUnitKindFilter = 0;
    std::int32_t FBrowseMode = 0;
    std::uint32_t FItemFilter = 0;
    Qvd_ns::IQVProject* FProject = nullptr;
    std::unique_ptr<Bo_ns::TObjectsList> FFltrObjs;
    /// The part types of the filter, for the lookups of the unit list.
    std::unordered_set<std::uint32_t> FFilterTypes;
    Platform::UString FFilterKeyword;
};

}  // namespace Qvlogic_ns
