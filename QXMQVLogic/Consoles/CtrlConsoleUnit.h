#pragma once

#include <Components/QXMObjectEditor/Core/Container/AutoSelectFirst.h>
#include <Platform/Text/UString.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMQVLogic/Factory/ControllerIds.h>
#include <QXMQVLogic/IOUnits/Ctrliounit.h>
#include <QXMQVLogic/QVControls/Console/ConsoleGroup.h>
#include <QXMQVLogic/QVControls/EditCtrlInitRecords.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Qxmthreads_ns {
class IQXMAsyncService;
}  // namespace Qxmthreads_ns

namespace Qvd_ns {
class IConsoleNet;
}  // namespace Qvd_ns

namespace Qvlogic_ns {

class TEditControllerConsoleUnit;
class TQXMConsoleEditCtrlr;

/// What the console unit controller needs of a combo box of its frame: the frame's widget
/// implements it, so the controller stays free of the toolkit.
class IQXMListControl
{
public:
    virtual ~IQXMListControl() = default;

    virtual void BeginUpdate() = 0;
    virtual void EndUpdate() = 0;
    virtual void Clear() = 0;
    /// Appends an item with the number it stands for.
    virtual void AddItem(const Platform::UString& text, std::int64_t object) = 0;
    virtual std::int32_t GetItemCount() const = 0;
    virtual std::int64_t GetItemObject(std::int32_t index) const = 0;
    virtual Platform::UString GetItemText(std::int32_t index) const = 0;
    /// -1: no item is current.
    virtual void SetItemIndex(std::int32_t index) = 0;
    virtual std::int32_t GetItemIndex() const = 0;
    virtual void SetEnabled(bool enabled) = 0;
    virtual bool GetEnabled() const = 0;
    /// The text shown while no item is current.
    virtual void SetText(const Platform::UString& text) = 0;
    virtual Platform::UString GetText() const = 0;
    /// Called when the user picks another item.
    virtual void SetOnChange(std::function<void()> handler) = 0;
};

/// The console frame's record: the painter with the console's colours and modes, and the
/// two combo boxes of the console's group and type (none in the wizard's frame).
struct TQXMEditCtrlInitConsUnit : TQXMEditCtrlInitIOUnit
{
    /// The modes a console painter offers besides the record's own.
    static constexpr std::int32_t ConsolePainterModes = 0x2A32;
    /// The brushes of the module marks: no valid controller, another controller.
    static constexpr std::uint32_t InvalidModuleColor = 0xFFFF6666;
    static constexpr std::uint32_t OtherControllerColor = 0xFFFFFF66;
    static constexpr std::uint32_t MarkOutlineColor = 0xFF000000;

    TQXMEditCtrlInitConsUnit(Platform::Ui::TControlHandle control,
                             IQXMUnitPainter* view,
                             std::int32_t selectableKinds,
                             IQXMListControl* groupCombo = nullptr,
                             IQXMListControl* typeCombo = nullptr);

    std::int32_t InvalidFormatter = 0;
    std::int32_t OtherControllerFormatter = 0;
    /// Not owned; may be null.
    IQXMListControl* GroupCombo = nullptr;
    IQXMListControl* TypeCombo = nullptr;
    /// Runs the console editor's searches (the console types, the connectable parts); not
    /// owned. Without one the searches never start.
    Qxmthreads_ns::IQXMAsyncService* AsyncService = nullptr;
};

using TConsoleUnitNotifyEvent = std::function<void(TEditControllerConsoleUnit* sender)>;
/// The owner's reset of the painter's view; its answer is the reset's.
using TConsoleUnitViewResetEvent = std::function<std::int32_t(TEditControllerConsoleUnit* sender)>;

/// The edit controller of one console's hardware: it lists the console unit, the modules
/// mounted on it with their keys, displays and encoders, and its free mount ports; copies,
/// cuts and pastes modules between ports, assigns modules to controllers and marks those that
/// lack a valid or have another controller, and chooses the console's type from the groups of
/// console types that could replace it.
class TEditControllerConsoleUnit : public TEditControllerQVIOUnit
{
public:
    static constexpr std::uint32_t ControllerTypeID = ECID_EditControllerConsoleUnit;
    static constexpr Qxm_ctrls::TQXMEditControllerAction SetControllerAction = 117;
    /// The parameters of the controller connection: the controller unit, its port, and the
    /// module's port now cabled to a controller (0 for none).
    static constexpr char16_t ParamControllerID[] = u"ControllerID";
    static constexpr char16_t ParamPortNew[] = u"PortNew";
    static constexpr char16_t ParamPortCurrent[] = u"PortCurrent";
    static constexpr Qxm_ctrls::TQXMEditControllerAction ShowAssignmentAction = 150;
    static constexpr Qxm_ctrls::TQXMEditControllerAction ChangeGroupAction = 151;
    static constexpr Qxm_ctrls::TQXMEditControllerAction ChangeTypeAction = 152;
    /// The unit kind whose items are not listed.
    static constexpr std::int32_t PlainModuleKind = 7;
    /// The unit kind that carries several consoles.
    static constexpr std::int32_t ConsoleCarrierKind = 11;

    TEditControllerConsoleUnit(Qxm_ctrls::IQXMEC_Container* owner,
                               const Bo_ns::TQXMEditCtrlBaseInit* init);
    ~TEditControllerConsoleUnit() override;

    const char* GetQualifiedClassName() const override
    {
        return "Qvlogic_ns::TEditControllerConsoleUnit";
    }

    /// The first selected unit's label, else "Empty Console".
    Platform::UString GetElementTypeName() override;
    bool IsActionEnabled(Qxm_ctrls::TQXMEditControllerAction& actionID,
                         Qxm_ctrls::TQXMEditCtrlDragObject* params) override;
    /// The clipboard's modules pair one to one with the selected free ports, each of which
    /// can take its module.
    bool CanPasteClipboard(Bo_ns::IBlockObject* context) override;
    void InitActions() override;
    Platform::UString GetActionTypeText(Qxm_ctrls::TQXMEditControllerAction actionID) override;
    /// Selecting nothing on a filled console selects its first mounted module instead,
    /// unless an action or a clearing of the selection runs.
    bool PrepareSelect(Bo_ns::IQXMEditObject*& object) override;
    bool DoOnAction(Qxm_ctrls::TQXMEditControllerAction actionID,
                    Qxm_ctrls::TQXMEditCtrlDragObject* params,
                    bool& handled,
                    bool& updateView) override;
    void InitOptions() override;
    void DoHandleECMsg(Platform::TMessage& message) override;
    void FillElementList(Bo_ns::TObjectsList* list,
                         Bo_ns::TListObject* parent,
                         std::int32_t level) override;
    std::uint32_t GetControllerTypeID() const override;
    /// The unit of the first selected unit, port or item ident.
    Qvd_ns::IIOUnit* GetSelectedIOUnit() override;
    void CreateUnitEditController() override;
    std::unique_ptr<TQXMUnitEditController> NewUnitEditController() override;
    /// A unit of another console also loads the database's console groups anew.
    bool SetContextUnit(Qvd_ns::IIOUnit* unit, bool update) override;
    /// Through the console edit controller; the group filter goes off after a change.
    bool DoChangeUnitType(Qxm_ctrls::TQXMEditCtrlDragObject* params) override;

    void SetPainterEditMode(bool on);
    bool GetModuleEditMode() const { return FModuleEditMode; }
    /// Made on first use.
    TQXMConsoleEditCtrlr* GetConsoleEditController();
    void SetShowControllerAssignment(bool on);
    bool GetShowControllerAssignment() const { return FShowControllerAssignment; }
    /// The units mounted on the console unit, on all levels.
    std::uint32_t CountMountedUnits();
    std::uint32_t ListModuleControllerPorts(Bo_ns::TObjectsList& list);
    /// Drops from the list the modes the unit may not take without losing a mounted module.
    bool FilterModules(Qvd_ns::IIOUnit* unit, Bo_ns::TObjectsList& modes);
    bool HasMountedModuleSelected();
    /// A unit other than the console unit is selected.
    bool HasOtherUnitSelected();
    /// The first unit mounted on the console unit, by unit then port number; null when none.
    Qvd_ns::IIOUnit* GetFirstMountedUnit(std::uint16_t& port);
    /// The index of the unit's own listed ident (not of a port or an item); -1 when none.
    std::int32_t FindListedUnit(Qvd_ns::IIOUnit& unit);
    bool PasteModules(Qxm_ctrls::TQXMEditCtrlDragObject* params);
    /// "ControllerID", "PortNew", "PortCurrent": move, assign or remove the assignment.
    bool SetControllerModule(Qxm_ctrls::TQXMEditCtrlDragObject* params);
    void UpdateModuleMarks();
    /// The console edit controller's end of an edit.
    void UpdateInvalidCtrlrConsMods(const TUECEditStopSource& source);

    // The console's group and type.
    void FillConsoleTypeCombos(const TConsoleGroups& groups);
    void OnConsoleGroupChange();
    void OnConsoleTypeChange();
    bool ChangeConsoleGroup(Qxm_ctrls::TQXMEditCtrlDragObject* params);
    bool ChangeConsoleType(Qxm_ctrls::TQXMEditCtrlDragObject* params);
    void SetConsoleGroupFilter(bool on);

    Qvd_ns::IConsoleNet* GetConsole() const { return FConsole; }
    const TConsoleGroups& GetFoundGroups() const { return FConsoleGroups; }
    const Bo_ns::TObjectsList& GetDatabaseGroups() const { return FDatabaseGroups; }
    const Bo_ns::TObjectsList& GetGroupTypes() const { return FGroupTypes; }
    const Bo_ns::TObjectsList& GetInvalidModules() const { return FInvalidModules; }
    const Bo_ns::TObjectsList& GetOtherControllerModules() const { return FOtherControllerModules; }
    void SetOnModuleMarksChanged(TConsoleUnitNotifyEvent event)
    {
        FOnModuleMarksChanged = std::move(event);
    }
    /// Unset, a reset fits the drawing into the painter and centres it.
    void SetOnViewReset(TConsoleUnitViewResetEvent event) { FOnViewReset = std::move(event); }
    /// After the console changed its type: the owner's reset, else
    /// the painter's fit (1 when the view changed); 0 without a painter.
    std::int32_t ResetView();

private:
    /// The units mounted on the console unit: unit as object, number as id, port as data.
    void ListMountedUnits(Bo_ns::TObjectsList& list);
    void FillConsole(Bo_ns::TObjectsList& list, Qvd_ns::IConsoleNet& console);
    /// The unit ident's list object, owned by the list.
    void AddIdent(Bo_ns::TObjectsList& list, Qvd_ns::IIOUnit& unit, std::uint16_t port);
    /// Whether a unit of the part type can be mounted on the unit.
    static bool CanMount(Qvd_ns::IIOUnit& target, std::uint32_t partType);
    /// One module of the clipboard and the free port it goes to.
    struct TPastePair
    {
        Qvd_ns::IIOUnit* Source = nullptr;
        Qvd_ns::IIOUnit* Target = nullptr;
        std::uint16_t Port = 0;
    };
    /// The pairs of clipboard modules and selected ports, each checked; false when they do
    /// not pair or one fails its check.
    bool PairClipboard(std::vector<TPastePair>& pairs);

    IQXMListControl* FGroupCombo = nullptr;
    IQXMListControl* FTypeCombo = nullptr;
    Qxmthreads_ns::IQXMAsyncService* FAsyncService = nullptr;
    Qvd_ns::IConsoleNet* FConsole = nullptr;
    bool FModuleEditMode = false;
    bool FShowControllerAssignment = false;
    TConsoleGroups FConsoleGroups;
    TConsoleUnitNotifyEvent FOnModuleMarksChanged;
    TConsoleUnitViewResetEvent FOnViewReset;
    Bo_ns::TObjectsList FDatabaseGroups{u"ECCU_ConsGrps", nullptr};
    Bo_ns::TObjectsList FGroupTypes{u"ECCU_ConsSizs", nullptr};
    Bo_ns::TObjectsList FInvalidModules{u"ECCU_ModsInvld", nullptr};
    Bo_ns::TObjectsList FOtherControllerModules{u"ECCU_ModsSoSC", nullptr};
    std::unique_ptr<Qxm_ctrls::TAutoSelectFirst> FAutoSelect;
};

}  // namespace Qvlogic_ns
