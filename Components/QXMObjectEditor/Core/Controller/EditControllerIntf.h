#pragma once

#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Components/QXMObjectEditor/Core/Controller/ECForward.h>
#include <Components/QXMObjectEditor/Core/Controller/IndexSet.h>
#include <Platform/Text/UString.h>
#include <Platform/Ui/ColorValues.h>
#include <Platform/Ui/ControlHandle.h>

#include <cstdint>
#include <functional>
#include <set>
#include <vector>

namespace Qxm_ctrls {

/// The slaves of one controller, visited in the order of their addresses.
using TECSlaveSet = std::set<IQXMEditControllerSlave*>;
/// What a platform action runs when it is executed.
using TECActionHandler = std::function<void(Platform::Ui::TAction* sender)>;

/// How the program reaches an edit controller. The operations keep this order; each answers
/// what the controller's operation of the same name does.
class IQXMEditController
{
public:
    virtual ~IQXMEditController() = default;

    /// The part of the controller that implements the interface, or null.
    virtual void* GetInterface(const Platform::TGUID& interfaceID) = 0;
    virtual TQXMECActionSet* GetOptions() = 0;
    virtual void UpdateVisualizer() = 0;
    virtual std::uint32_t GetControllerTypeID() const = 0;
    virtual void SetEditMode(TQXMControllerMode mode) = 0;
    virtual TQXMControllerMode GetControllerMode() const = 0;
    virtual bool SetMaster(IQXMEditController* master) = 0;
    virtual bool ReleaseMaster() = 0;
    virtual bool AddSlave(IQXMEditControllerSlave* slave) = 0;
    virtual bool RemoveSlave(IQXMEditControllerSlave* slave) = 0;
    /// Null slaves means the controller's own.
    virtual void UpdateSlaves(std::uint32_t reason, const TECSlaveSet* slaves) = 0;
    virtual Bo_ns::IBlockObject* GetContext() const = 0;
    /// The controller's display name. (The edit-object name, asked through a const view,
    /// is its trace name.)
    virtual Platform::UString GetName() = 0;
    virtual Platform::UString GetCaption() = 0;
    /// Overrides may replace the id they are asked about.
    virtual bool IsActionEnabled(TQXMEditControllerAction& actionID,
                                 TQXMEditCtrlDragObject* params) = 0;
    virtual TQXMECActionSet* GetUndoActions() = 0;
    /// Null list object means the root.
    virtual std::int32_t
    GetElementCount(Bo_ns::TListObject* listObject, bool recursive, bool withoutRows) = 0;
    virtual std::int32_t GetMaxLevel() const = 0;
    /// Adds the children of a list object to the list.
    virtual void
    FillElementList(Bo_ns::TObjectsList* list, Bo_ns::TListObject* parent, std::int32_t level) = 0;
    virtual void ReleaseChildList(Bo_ns::TObjectsList* list, Bo_ns::TListObject* parent) = 0;
    virtual bool CanPasteClipboard(Bo_ns::IBlockObject* context) = 0;
    virtual void SetOwner(IQXMEC_Container* owner) = 0;
    virtual IQXMEC_Container* GetOwner() const = 0;
    virtual TQXMEditControllerBase* AsEditControllerBase() = 0;
    /// Null parent means the top level (every level in tree mode).
    virtual Bo_ns::IQXMEditObject* GetElementObject(Bo_ns::IQXMEditObject* parent,
                                                    std::int32_t index) = 0;
    virtual std::int32_t IndexOfElement(Bo_ns::IQXMEditObject* object) = 0;
    virtual bool GetElementInfo(Bo_ns::IQXMEditObject* object,
                                std::int32_t& index,
                                std::int32_t& position,
                                std::int32_t& level) = 0;
    virtual Platform::UString
    GetElementText(Bo_ns::IQXMEditObject* object, std::int32_t column, std::int32_t& index) = 0;
    /// Flags in and out: bit 0 asks the view to ask again later.
    virtual std::int32_t GetElementImageIndex(Bo_ns::IQXMEditObject* object,
                                              std::int32_t column,
                                              std::int32_t& flags) = 0;
    virtual void
    MeasureElement(Bo_ns::IQXMEditObject* object, ICellCanvas* canvas, std::int32_t& height) = 0;
    virtual Platform::Ui::TImageList* GetImageList() = 0;
    /// Colours of the element's tags go into the list when one is given.
    virtual Platform::Ui::TColor GetElementTagColor(Bo_ns::IQXMEditObject* object,
                                                    std::int32_t& column,
                                                    std::vector<Platform::Ui::TColor>* colours) = 0;
    virtual bool GetElementCheckState(Bo_ns::IQXMEditObject* object,
                                      std::int32_t column,
                                      std::int32_t index,
                                      std::int32_t& highlight) = 0;
    virtual std::int32_t GetColumnStyle(std::int32_t column) = 0;
    virtual bool IsElementEnabled(Bo_ns::IQXMEditObject* object) = 0;
    virtual bool IsElementVisible(Bo_ns::IQXMEditObject* object) = 0;
    virtual bool DoCanSelect(Bo_ns::IQXMEditObject* object) = 0;
    virtual bool DoBeforeSelect(Bo_ns::IQXMEditObject* object) = 0;
    virtual void DoAfterDeselect(Bo_ns::IQXMEditObject* object) = 0;
    virtual bool IsGUIUpdating() const = 0;
    virtual bool SelectNext(Bo_ns::IQXMEditObject* object) = 0;
    virtual void SelectAll() = 0;
    virtual bool SelectIndex(std::int32_t index) = 0;
    virtual std::int32_t GetSelectedIndex() = 0;
    virtual bool FindInSelection(Bo_ns::IQXMEditObject* object) = 0;
    virtual std::uint32_t GetSelectedCount() = 0;
    virtual Bo_ns::IQXMEditObject* GetFirstSelected() = 0;
    virtual TQXMEditCtrlDragObject* CreateActionParams(TQXMEditControllerAction actionID,
                                                       Platform::Ui::TControlHandle source,
                                                       bool fillFromSelection,
                                                       bool releaseAfterAction) = 0;
    virtual bool ClearSelection(bool notify) = 0;
    virtual bool CopyToClipboard() = 0;
    virtual bool CutToClipboard() = 0;
    virtual bool CutCopyPaste(TQXMEditCtrlDragObject* params) = 0;
    virtual bool HasClipboardContent(Bo_ns::IBlockObject* context) = 0;
    virtual bool UpdateClipboardState() = 0;
    /// -1 is the last index.
    virtual void MoveSelection(std::int32_t target) = 0;
    /// -1 is the end.
    virtual bool MoveSelectionTo(std::int32_t target, std::int32_t source) = 0;
    virtual void DoAfterPasteElement(Bo_ns::IQXMEditObject* element) = 0;
    virtual bool AssignActionToControl(TQXMEditControllerAction actionID,
                                       Platform::Ui::TControlHandle control) = 0;
    virtual bool AssignActionToMenuItem(TQXMEditControllerAction actionID,
                                        Platform::Ui::TControlHandle menuItem) = 0;
    virtual bool AssignActionToSpeedButton(TQXMEditControllerAction actionID,
                                           Platform::Ui::TControlHandle button) = 0;
    virtual Platform::Ui::TAction* AddAction(TQXMEditControllerAction actionID,
                                             const Platform::UString& name,
                                             const Platform::UString& caption,
                                             TECActionHandler onExecute,
                                             std::uint16_t shortCut,
                                             const Platform::UString& category) = 0;
    virtual bool HasActionTag(TQXMEditControllerAction actionID) = 0;
    virtual Platform::UString GetActionTypeText(TQXMEditControllerAction actionID) = 0;
    virtual bool PerformAction(TQXMEditControllerAction actionID,
                               TQXMEditCtrlDragObject* params) = 0;
    // The execute handlers of the platform actions: one body, six slots, so that products can
    // hang different actions on different handlers.
    virtual void ActionExecute(Platform::Ui::TAction* sender) = 0;
    virtual void ActionExecute2(Platform::Ui::TAction* sender) = 0;
    virtual void ActionExecute3(Platform::Ui::TAction* sender) = 0;
    virtual void ActionExecute4(Platform::Ui::TAction* sender) = 0;
    virtual void ActionExecute5(Platform::Ui::TAction* sender) = 0;
    virtual void ActionExecute6(Platform::Ui::TAction* sender) = 0;
    virtual void SortAscending() = 0;
    virtual void SortDescending() = 0;
    virtual void OnDragStart(TQXMEditCtrlDragObject*& dragObject) = 0;
    virtual void OnDragOver(TQXMEditCtrlDragObject* dragObject) = 0;
    virtual bool OnDragEnd(Platform::Ui::TControlHandle target) = 0;
    /// -1 drops on no element.
    virtual void OnDragDrop(TQXMEditCtrlDragObject* dragObject, std::int32_t dropIndex) = 0;
    virtual void DoDblClick(std::int32_t index, std::int32_t column) = 0;
    virtual void LockGUI() = 0;
    virtual void UnlockGUI() = 0;
};

/// How a master reaches the controllers (and editor containers) that follow it.
class IQXMEditControllerSlave
{
public:
    virtual ~IQXMEditControllerSlave() = default;

    /// The update-reason bits this slave wants from the master for the action (0: any).
    virtual std::uint32_t GetUpdateReasons(TQXMEditControllerBase* master,
                                           TQXMEditControllerAction actionID) = 0;
    virtual void OnUpdate(TQXMEditControllerBase* master, std::uint32_t reason) = 0;
    virtual void DetachFromMaster(TQXMEditControllerBase* master) = 0;
};

}  // namespace Qxm_ctrls
