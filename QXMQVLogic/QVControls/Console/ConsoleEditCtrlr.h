#pragma once

#include "ConsoleCriterion.h"
#include "ConsoleGroup.h"

#include <Platform/Text/UString.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMQVData/Io/UnitItemIdent.h>
#include <QXMQVLogic/QVControls/UnitEditController.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Qvd_ns {
class IQVObject;
}  // namespace Qvd_ns

namespace Qxmthreads_ns {
class IQXMAsyncExecInfo;
}  // namespace Qxmthreads_ns

namespace Qvlogic_ns {

class TCECFilterCompat;
class TCECFilterIntchgCons;
class TQXMConsoleEditCtrlr;

using TCECGroupsEvent =
    std::function<void(TQXMConsoleEditCtrlr* sender, const TConsoleGroups& groups)>;
/// Performs a console's part-type change; the mode may be rewritten. Whether it changed.
using TCECSetTypeEvent = std::function<bool(TQXMConsoleEditCtrlr* sender,
                                            Qvd_ns::IIOUnit* unit,
                                            std::uint32_t typeID,
                                            std::uint32_t& mode)>;
using TCECNotifyEvent = std::function<void(TQXMConsoleEditCtrlr* sender)>;

/// The block id that numbers a device or unit in the console's log lines; 0 for none.
std::uint32_t ConsoleObjectNumber(Qvd_ns::IQVObject* object);
/// A built-in sub-unit stands for the unit that holds it; any other unit for itself.
Qvd_ns::IIOUnit* MainUnitOf(Qvd_ns::IBaseDevice* device, Qvd_ns::IIOUnit* unit);

/// The unit edit controller of a console unit: keeps the console's part type matched to the
/// modules mounted on it. It searches in the background, per console group, for the types the
/// console could become without losing a module, narrows the parts browser to what can be
/// mounted, and changes the type as one undo step; with automatic type switching on it does so
/// by itself when a part is dragged towards the console, a module goes or a group is chosen.
class TQXMConsoleEditCtrlr : public TQXMUnitEditController
{
public:
    /// The one start mode of the search that callers use: asynchronous.
    static constexpr std::int32_t SYNCH_UPDTAVLBLCONS = 0;
    // The edit operations this controller reports to its edit-stop handlers.
    static constexpr std::int32_t EditConsoleType = 16;
    static constexpr std::int32_t EditMoveControllerConnection = 21;
    static constexpr std::int32_t EditDisconnectFromController = 22;
    static constexpr std::int32_t EditConnectToController = 23;
    static constexpr std::int32_t StateRunning = 4;
    /// The group that names no particular kind of console.
    static constexpr std::uint32_t GroupNone = 1;

    TQXMConsoleEditCtrlr();
    ~TQXMConsoleEditCtrlr() override;

    void SetConsoleUnit(Qvd_ns::IIOUnit* unit);
    Qvd_ns::IIOUnit* GetConsoleUnit() const { return FConsoleUnit; }
    const Qvd_ns::TBUnitItemIdent& GetConsoleUnitIdent() const { return FConsoleUnitIdent; }
    void SetACTSEnabled(bool enabled);
    bool IsACTSEnabled() const { return FACTSEnabled; }
    /// False when the name did not change.
    bool SetFilterTreeRoot(Platform::UStringView groupName, bool noSwitch);
    void UpdateAvailableConsoles(std::int32_t startMode);
    /// The search's result, on the main thread.
    void UpdateAvailableConsolesEnd(Platform::UStringView groupName, const TConsoleGroups& groups);
    /// The type to switch to among the last switching filter's results; empty when none.
    Bo_ns::TListObject SelectInterchangeType(bool preferFirst);
    bool SwitchConsolePartType(Hwinfo_ns::IHWPartInfo* newPart);
    bool SwitchConsoleGroupType();
    /// The type as id and the mode as data; whether the console changed.
    bool SetConsoleType(const Bo_ns::TListObject& type, bool updateViews);
    bool IsAutoPrefilterActive() const;
    void ResetDeviceData();
    void ResetConsoleData();

    // The criteria and the filter: stateless, on the main thread or a worker.
    /// The unit's interfaces for its mode bits that carry "RESOURCE.MOUNT".
    static void UpdateMountInterfaces(Qvd_ns::IIOUnit* unit, Bo_ns::TObjectsList& list);
    /// Appends what the console must keep offering, and what the new part needs. True.
    static bool BuildCriterionList(Qvd_ns::IIOUnit* consoleUnit,
                                   Hwinfo_ns::IHWPartInfo* newPart,
                                   TConsoleCriterionList& criteria,
                                   const Bo_ns::TObjectsList& consoleMountInterfaces);
    /// The prefilter's types that meet the criteria; true when any does.
    static bool FilterInterchangeTypes(Qvd_ns::IIOUnit* consoleUnit,
                                       const TConsoleCriterionList& criteria,
                                       Bo_ns::TObjectsList& result,
                                       const Bo_ns::TObjectsList& prefilter,
                                       Qxmthreads_ns::IQXMAsyncExecInfo& cancel,
                                       bool returnFirst,
                                       std::int32_t itemStatusFilter);
    static std::uint32_t CountCriteria(const TConsoleCriterionList& criteria, std::uint32_t mask);
    /// Which modes of the unit's own type keep everything mounted; the list becomes their part
    /// modes.
    bool FilterModes(Qvd_ns::IIOUnit* unit, Bo_ns::TObjectsList& modes);

    // The unit edit controller's operations, for a console.
    void SetPartsBrowseView(TQXMPartsBrowseViewInterf* view) override;
    /// The browser asks once it lists its parts: the filter runs again on them.
    void FilterParts(const TPartIDModeIDList& parts, TPartIDModeIDList& result) override;
    void Shutdown() override;
    /// The edit state: 3 done, 4 not.
    std::int32_t DeleteUnit(Qvd_ns::IIOUnit* unit) override;
    bool SetUnitMode(Qvd_ns::IIOUnit* unit, std::uint32_t modeBits, std::uint32_t mask) override;
    bool CanDeleteUnit(std::uint32_t unitNumber) override;
    void HandlePartDragBegin(Hwinfo_ns::IHWPartInfo* part, bool& changed, bool& handled) override;
    void
    HandlePartDragEnd(Hwinfo_ns::IHWPartInfo* /*part*/, bool& /*changed*/, bool& handled) override
    {
        handled = true;
    }
    void HandlePartDrop(Hwinfo_ns::IHWPartInfo* /*part*/, bool& /*changed*/, bool& handled) override
    {
        handled = true;
    }
    void SetDevice(Qvd_ns::IBaseDevice* device) override;
    /// The console port of the selection is kept too: sub-units stand for their main unit.
    void SetSelectedUnit(const Qvd_ns::TBUnitItemIdent& ident) override;
    void UpdatePartsFilter(bool async) override;
    void HandleOnBeforeEditCB(TQXMUnitDragCtrlObj* editObject, bool& flag, bool& handled) override;
    void HandleOnAfterEditCB(TQXMUnitDragCtrlObj* editObject, bool& changed, bool done) override;
    void DoListCompatibleParts(const TPartIDModeIDList& candidates,
                               TPartIDModeIDList& result) override;
    TUECFilterCompat* GetFilterTask() override;
    void DoChangeAsyncManager() override;
    void RefreshViews();

    // The controller connections of the selected module, the module mounted at the console
    // position of the console unit ident.
    /// The port of the module's first network slot; 0 without one.
    std::uint32_t GetModuleNetSlotPort();
    /// The controller ports the module may use: the controller unit as object, the unit and
    /// port packed as id, data 1 for the port the module occupies. The count added.
    std::uint32_t GetModuleControllerPorts(Bo_ns::TObjectsList& list);
    /// The ports of the console's built-in controllers allowed at the console position.
    std::uint32_t GetModuleValidControllerPorts(std::vector<Qvd_ns::TUnitItemIdent>& list);
    /// The mounted modules without controller connection (the position as data) and, when
    /// asked, those connected off their standard port. The count added.
    std::uint32_t GetInvalidControllerConnectedModules(Bo_ns::TObjectsList& unconnected,
                                                       Bo_ns::TObjectsList* offStandard);
    bool MoveModuleControllerConnection(std::uint32_t netSlotPort,
                                        std::uint32_t controllerUnit,
                                        std::uint32_t port);
    bool DisconnectModuleFromController(std::uint32_t netSlotPort);
    bool ConnectModuleToController(std::uint32_t controllerUnit, std::uint32_t port);
    /// Whether the module is connected as wanted; with repair it is connected so if it can.
    bool CheckModuleControllerConnection(bool preferStandard, bool repair);
    std::uint32_t GetConnectableUnitPorts(std::uint32_t partType,
                                          std::uint32_t modeBits,
                                          std::vector<Qvd_ns::TUnitItemIdent>& list) override;
    TCECFilterIntchgCons* GetInterchangeFilterTask() const { return FFilterIntchg.get(); }

    // What the tasks read and write.
    std::uint32_t GetConsoleDummyType() const { return FPTConsoleDummy; }
    const Bo_ns::TObjectsList& GetConsoleMountInterfaces() const { return FConsMntIFs; }
    const TConsoleGroups& GetConsoleGroups() const { return FConsoleGroups; }
    const Bo_ns::TObjectsList& GetPrefilter() const { return FPrefilter; }
    const Bo_ns::TObjectsList& GetPrefilterAuto() const { return FPrefilterAuto; }
    const Bo_ns::TObjectsList& GetInterchangeTypes() const { return FInterchangeTypes; }
    const Platform::UString& GetConsoleGroupName() const { return FConsoleGroupName; }
    bool IsSearchingConsoles() const { return FSearchingConsoles; }
    void SetSearchingConsoles(bool searching) { FSearchingConsoles = searching; }

    void SetOnUpdateAvailableConsolesEnd(TCECGroupsEvent event)
    {
        FOnUpdateAvailableConsolesEnd = std::move(event);
    }
    void SetOnSetConsoleType(TCECSetTypeEvent event) { FOnSetConsoleType = std::move(event); }
    void SetOnACTSEnabledChanged(TCECNotifyEvent event)
    {
        FOnACTSEnabledChanged = std::move(event);
    }
    void SetOnSelectedUnitModeChanged(TCECNotifyEvent event)
    {
        FOnSelectedUnitModeChanged = std::move(event);
    }
    void SetOnConsoleUnitChanged(TCECNotifyEvent event)
    {
        FOnConsoleUnitChanged = std::move(event);
    }

private:
    void CancelTasks();
    /// Hears of the device's units going; none: of no device's.
    void ListenToUnitRemovals(Qvd_ns::IBaseDevice* device);
    /// A unit goes behind the controller's back (an undo, another editor).
    void HandleUnitRemoval(std::uint32_t unit);
    /// The console port of the mount-path search's one element when it names the console; 0
    /// for a module that is not held by the console directly.
    std::uint32_t DirectConsolePort(Qvd_ns::IBaseDevice& device, Qvd_ns::IIOUnit& module);
    /// The console positions the part options allow for the controller's port.
    bool IsPositionAllowed(Qvd_ns::IIOUnit& controller,
                           bool mounted,
                           std::uint32_t port,
                           std::uint32_t position);
    /// The module's net slot to the controller's port, or to the console's port it maps to.
    bool ConnectToController(Qvd_ns::TIOUnit& module,
                             std::uint32_t netSlotPort,
                             std::uint32_t controllerUnit,
                             std::uint32_t port);
    bool DisconnectNetSlot(Qvd_ns::TIOUnit& module, std::uint32_t netSlotPort);

    Qvd_ns::IIOUnit* FConsoleUnit = nullptr;
    Qvd_ns::TBUnitItemIdent FConsoleUnitIdent;
    bool FPartsRefreshPending = false;
    std::uint32_t FPTConsoleDummy = 0;
    Bo_ns::TObjectsList FPrefilter{u"CEC_PRFLTR", nullptr};
    Bo_ns::TObjectsList FPrefilterAuto{u"CEC_PRFLTR_AUTO", nullptr};
    TConsoleGroups FConsoleGroups;
    Bo_ns::TObjectsList FInterchangeTypes{u"CEC_ICTPS", nullptr};
    Bo_ns::TObjectsList FConsMntIFs{u"CEC_MNTIFS", nullptr};
    Platform::UString FConsoleGroupName;
    TCECGroupsEvent FOnUpdateAvailableConsolesEnd;
    TCECSetTypeEvent FOnSetConsoleType;
    TCECNotifyEvent FOnACTSEnabledChanged;
    TCECNotifyEvent FOnSelectedUnitModeChanged;
    TCECNotifyEvent FOnConsoleUnitChanged;
    std::unique_ptr<TCECFilterCompat> FFilterCompat;
    std::unique_ptr<TCECFilterIntchgCons> FFilterIntchg;
    bool FSettingType = false;
    bool FChangingUnitType = false;
    Qxmthreads_ns::IQXMAsyncExecInfo* FSPDummy;
    bool FACTSEnabled = true;
    bool FSearchingConsoles = false;
    Qvd_ns::IBaseDevice* FNoticeDevice = nullptr;
    Bo_ns::IBlockObject* FNoticeBlock = nullptr;
};

}  // namespace Qvlogic_ns
