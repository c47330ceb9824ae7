#pragma once

#include <Components/QXMObjectEditor/Core/Controller/ActionSet.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerBits.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Components/QXMObjectEditor/Core/Controller/ECForward.h>
#include <Components/QXMObjectEditor/Core/Controller/EditControllerIntf.h>
#include <Components/QXMObjectEditor/Core/Controller/IndexSet.h>
#include <Components/QXMObjectEditor/Core/Controller/UpdateReason.h>
#include <Platform/Loop/MessageWindow.h>
#include <Platform/Text/UString.h>
#include <Platform/Ui/Action.h>
#include <Platform/Ui/ControlHandle.h>
#include <QXMData/Core/EditObject.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace Bo_ns {
class IItemIDBits;
class IQXMClass;
class IQXMEditClipboard;
class IUndoManager;
}  // namespace Bo_ns

namespace EC_ns {
class TQXMECBaseData;
struct TListObjectInfo;
}  // namespace EC_ns

namespace Qxm_ctrls {

/// Controllers in the order of their addresses, which is the order they are told in.
using TECControllerSet = std::set<TQXMEditControllerBase*>;

// The events of a controller. Unset means not called.
using TECElementsChangedEvent = std::function<void(
    TQXMEditControllerBase* sender, Bo_ns::IBlockObject* element, std::int32_t kind)>;
using TECObjectsEvent =
    std::function<void(TQXMEditControllerBase* sender, Bo_ns::TObjectsList& objects)>;
using TECNotifyEvent = std::function<void(TQXMEditControllerBase* sender)>;
using TECActionStateEvent = std::function<void(TQXMEditControllerBase* sender,
                                               TQXMEditControllerBase* master,
                                               TQXMEditCtrlDragObject* params,
                                               TQXMECActionState state,
                                               TQXMEditControllerAction actionID)>;
using TECDragObjectEvent = std::function<void(TQXMEditControllerBase* sender,
                                              TQXMEditControllerAction actionID,
                                              TQXMEditCtrlDragObject*& dragObject)>;
using TECStatusTextEvent =
    std::function<void(TQXMEditControllerBase* sender, const Platform::UString& text)>;
/// Asked before an element action runs; false vetoes it.
using TECBeginElementActionEvent = std::function<bool(TQXMEditControllerBase* sender,
                                                      TQXMEditControllerAction actionID,
                                                      TQXMEditCtrlDragObject* params)>;
/// May supply the context (answers whether it did); told the resolved one.
using TECResolveContextEvent = std::function<bool(
    IQXMEditController* sender, IQXMEditController* remote, Bo_ns::IBlockObject*& context)>;
using TECContextResolvedEvent = std::function<void(
    IQXMEditController* sender, IQXMEditController* remote, Bo_ns::IBlockObject*& context)>;
/// Offered the element to select after a context change (or null); may replace it and
/// answers whether it decided.
using TECDefaultSelectionEvent =
    std::function<bool(TQXMEditControllerBase* sender, Bo_ns::IQXMEditObject*& object)>;
/// Offered an object to focus; may put the block object of the element that stands for it (or
/// null) in its place, and answers whether it succeeded.
using TECFocusObjectEvent =
    std::function<bool(TQXMEditControllerBase* sender, Bo_ns::IBlockObject*& object)>;
/// May answer another type id for the controller (left in the variable): true when it did.
using TECControllerTypeIDEvent =
    std::function<bool(const IQXMEditController* sender, std::uint32_t& typeID)>;

/// The base of every edit controller: binds a context (as a rule a vector of elements) to a
/// view, lists its elements in object lists, keeps a selection, runs element actions with undo
/// and tells its slaves what changed. A concrete controller answers its type id and fills its
/// element lists; the rest is here. Main thread only: the controller takes no lock and guards
/// re-entry with the bits of its state word.
class TQXMEditControllerBase : public Bo_ns::TQXMEditObject,
                               public IQXMEditController,
                               public IQXMEditControllerSlave
{
public:
    /// Both may be null: without owner there is no clipboard, without a record (or with a
    /// record without control) no visualizer.
    TQXMEditControllerBase(IQXMEC_Container* owner, const Bo_ns::TQXMEditCtrlBaseInit* init);
    TQXMEditControllerBase(const TQXMEditControllerBase&) = delete;
    TQXMEditControllerBase& operator=(const TQXMEditControllerBase&) = delete;

    /// The class name in trace names; every controller class answers its own literal. Not
    /// pure: the trace name is asked for while the base is still being constructed.
    virtual const char* GetQualifiedClassName() const;

    // The edit-object part: the label is the trace name.
    Platform::UString GetLabel() const override;
    /// A controller's label cannot be set.
    bool SetLabel(Platform::UStringView label) override;
    void AssignEditObject(const Bo_ns::IQXMEditObject& source) override;
    /// The data record as string value, its trace name built first when it is empty.
    Bo_ns::TBBaseStringIntf* GetLabelValue() const override;
    using Bo_ns::TQXMEditObject::GetName;

    ~TQXMEditControllerBase() override;

    // The operations in the order of the controller's table.
    void* GetInterface(const Platform::TGUID& interfaceID) override;
    void SetEditMode(TQXMControllerMode mode) override;
    TQXMControllerMode GetControllerMode() const override;
    bool SetMaster(IQXMEditController* master) override;
    bool ReleaseMaster() override;
    bool AddSlave(IQXMEditControllerSlave* slave) override;
    bool RemoveSlave(IQXMEditControllerSlave* slave) override;
    void UpdateSlaves(std::uint32_t reason, const TECSlaveSet* slaves) override;
    void UpdateVisualizer() override;
    Bo_ns::IBlockObject* GetContext() const override;
    virtual bool ResolveContext(Bo_ns::IBlockObject*& context, TQXMEditControllerBase* remote);
    Platform::UString GetName() override;
    /// Fills the uid with the address of the listed element's block object.
    virtual bool GetElementUID(std::uint32_t index, Bo_ns::TUID& uid);
    virtual bool SelectElementByUID(const Bo_ns::TUID& uid);
    virtual void SetName(const Platform::UString& name);
    virtual void UpdateName();
    Platform::UString GetCaption() override;
    virtual Platform::UString GetElementTypeName();
    bool IsActionEnabled(TQXMEditControllerAction& actionID,
                         TQXMEditCtrlDragObject* params) override;
    virtual bool RestoreAutoSelection(TECIndexSet& indices);
    virtual Platform::UString GetActionUndoText(TQXMEditControllerAction actionID,
                                                TQXMEditCtrlDragObject* params);
    virtual Bo_ns::IQXMEditObject* GetDefaultSelectObject();
    virtual bool IsObjectListed(Bo_ns::IBlockObject* object);
    /// After SetGUIControl asked the factory; the visualizer may be null.
    virtual void DoOnSetVisualizer(IVisualizer* visualizer, bool flag);
    virtual bool GetDropHint(Bo_ns::TObjectsList* list, TECIndexSet& actionRows);
    virtual void AddInfoRows(Bo_ns::TObjectsList* list, TECIndexSet& infoRows);
    bool PerformAction(TQXMEditControllerAction actionID, TQXMEditCtrlDragObject* params) override;
    virtual bool AddNamedElement(const Platform::UString& caption,
                                 TQXMEditCtrlDragObject* params,
                                 Bo_ns::IQXMEditObject* source);
    virtual std::int32_t SetElementProperty(Bo_ns::IQXMEditObject* object,
                                            Bo_ns::IQXMPropertyManager* properties,
                                            const Platform::UString& name,
                                            const Bo_ns::TQXMPropertyData& value);
    virtual void DoOnNotifyActionState(TQXMEditControllerBase* master,
                                       TQXMEditControllerBase* sender,
                                       TQXMEditControllerAction actionID,
                                       TQXMECActionState state,
                                       TQXMEditCtrlDragObject* params);
    virtual void DoAfterExecuteAction(TQXMEditControllerAction actionID,
                                      TQXMEditCtrlDragObject* params,
                                      bool& afterHandled,
                                      bool success,
                                      bool& updateView);
    virtual bool RemoveElement(const Platform::UString& elementTypeName,
                               TQXMEditCtrlDragObject* params);
    virtual bool RenameElements(TQXMEditCtrlDragObject* params);
    virtual bool SetElementsProperty(TQXMEditCtrlDragObject* params);
    virtual void MultiRename(TQXMEditCtrlDragObject* params);
    /// The owner registers the controller; a previous other owner unregisters it. Without a
    /// new owner the lists are cleared and the old owner is not told.
    void SetOwner(IQXMEC_Container* owner) override;
    IQXMEC_Container* GetOwner() const override;
    TQXMEditControllerBase* AsEditControllerBase() override;
    std::int32_t
    GetElementCount(Bo_ns::TListObject* listObject, bool recursive, bool withoutRows) override;
    std::int32_t GetMaxLevel() const override;
    Bo_ns::IQXMEditObject* GetElementObject(Bo_ns::IQXMEditObject* parent,
                                            std::int32_t index) override;
    std::int32_t IndexOfElement(Bo_ns::IQXMEditObject* object) override;
    bool GetElementInfo(Bo_ns::IQXMEditObject* object,
                        std::int32_t& index,
                        std::int32_t& position,
                        std::int32_t& level) override;
    Platform::UString GetElementText(Bo_ns::IQXMEditObject* object,
                                     std::int32_t column,
                                     std::int32_t& index) override;
    virtual Platform::UString
    GetElementTextAt(Bo_ns::IQXMEditObject* object, std::int32_t column, std::int32_t index);
    std::int32_t GetElementImageIndex(Bo_ns::IQXMEditObject* object,
                                      std::int32_t column,
                                      std::int32_t& flags) override;
    Platform::Ui::TImageList* GetImageList() override;
    void MeasureElement(Bo_ns::IQXMEditObject* object,
                        ICellCanvas* canvas,
                        std::int32_t& height) override;
    virtual void DrawElementText(Bo_ns::IQXMEditObject* object,
                                 ICellCanvas* canvas,
                                 std::int32_t column,
                                 const Platform::UString& text,
                                 const Platform::Ui::TRect& rect,
                                 bool& defaultDraw);
    Platform::Ui::TColor GetElementTagColor(Bo_ns::IQXMEditObject* object,
                                            std::int32_t& column,
                                            std::vector<Platform::Ui::TColor>* colours) override;
    bool GetElementCheckState(Bo_ns::IQXMEditObject* object,
                              std::int32_t column,
                              std::int32_t index,
                              std::int32_t& highlight) override;
    std::int32_t GetColumnStyle(std::int32_t column) override;
    bool IsElementEnabled(Bo_ns::IQXMEditObject* object) override;
    bool IsElementVisible(Bo_ns::IQXMEditObject* object) override;
    bool DoCanSelect(Bo_ns::IQXMEditObject* object) override;
    /// Whether the element may be used: dragged out, assigned or activated; true here.
    virtual bool CanUseElement(Bo_ns::IQXMEditObject* object);
    virtual void DoUpdateElementGUI(Bo_ns::IQXMEditObject* object);
    virtual std::int32_t GetCheckType(Bo_ns::IQXMEditObject* object);
    virtual std::int32_t GetCheckState(Bo_ns::IQXMEditObject* object);
    /// The view's check box of an element changed (the message's wparam).
    virtual void DoOnCheckStateChanged(Platform::WPARAM value);
    virtual bool CanExpandElement(Bo_ns::IQXMEditObject* object);
    bool SelectIndex(std::int32_t index) override;
    Bo_ns::IQXMEditObject* GetFirstSelected() override;
    std::int32_t GetSelectedIndex() override;
    bool FindInSelection(Bo_ns::IQXMEditObject* object) override;
    std::uint32_t GetSelectedCount() override;
    virtual Bo_ns::IBlockObject* GetElementOfListObject(Bo_ns::TListObject* listObject);
    void LockGUI() override;
    void UnlockGUI() override;
    bool IsGUIUpdating() const override;
    bool SelectNext(Bo_ns::IQXMEditObject* object) override;
    void SelectAll() override;
    bool ClearSelection(bool notify) override;
    bool CopyToClipboard() override;
    bool CutToClipboard() override;
    bool CutCopyPaste(TQXMEditCtrlDragObject* params) override;
    bool HasClipboardContent(Bo_ns::IBlockObject* context) override;
    bool UpdateClipboardState() override;
    void MoveSelection(std::int32_t target) override;
    bool MoveSelectionTo(std::int32_t target, std::int32_t source) override;
    void DoAfterPasteElement(Bo_ns::IQXMEditObject* element) override;
    virtual void InitActions();
    bool AssignActionToControl(TQXMEditControllerAction actionID,
                               Platform::Ui::TControlHandle control) override;
    bool AssignActionToMenuItem(TQXMEditControllerAction actionID,
                                Platform::Ui::TControlHandle menuItem) override;
    bool AssignActionToSpeedButton(TQXMEditControllerAction actionID,
                                   Platform::Ui::TControlHandle button) override;
    Platform::Ui::TAction* AddAction(TQXMEditControllerAction actionID,
                                     const Platform::UString& name,
                                     const Platform::UString& caption,
                                     TECActionHandler onExecute,
                                     std::uint16_t shortCut,
                                     const Platform::UString& category) override;
    bool HasActionTag(TQXMEditControllerAction actionID) override;
    Platform::UString GetActionTypeText(TQXMEditControllerAction actionID) override;
    virtual std::int32_t GetActionKind(TQXMEditControllerAction actionID);
    void ActionExecute(Platform::Ui::TAction* sender) override;
    void ActionExecute2(Platform::Ui::TAction* sender) override;
    void ActionExecute3(Platform::Ui::TAction* sender) override;
    void ActionExecute4(Platform::Ui::TAction* sender) override;
    void ActionExecute5(Platform::Ui::TAction* sender) override;
    void ActionExecute6(Platform::Ui::TAction* sender) override;
    void SortAscending() override;
    void SortDescending() override;
    std::uint32_t GetUpdateReasons(TQXMEditControllerBase* master,
                                   TQXMEditControllerAction actionID) override;
    void OnUpdate(TQXMEditControllerBase* master, std::uint32_t reason) override;
    void DetachFromMaster(TQXMEditControllerBase* master) override;
    virtual Bo_ns::ISortableContainer* GetLevelContainer(std::int32_t level);
    virtual Bo_ns::ISortableContainer* GetSortableContainer(std::int32_t level);
    virtual Bo_ns::ISortableContainer* HasLevelContainer(std::int32_t level);
    virtual void SortLevelList(Bo_ns::TObjectsList& levelList, std::int32_t level);
    virtual void DoOnUpdate(TQXMEditControllerBase* master, std::uint32_t reason);
    virtual void MoveElement(std::int32_t from, std::int32_t to, std::int32_t level);
    virtual void DoOnDetachFromMaster(TQXMEditControllerBase* master);
    /// Runs first when an element is about to be selected and may put another object of the
    /// same row in its place (one the row lists by then); false selects nothing.
    virtual bool PrepareSelect(Bo_ns::IQXMEditObject*& object);
    bool DoBeforeSelect(Bo_ns::IQXMEditObject* object) override;
    void DoAfterDeselect(Bo_ns::IQXMEditObject* object) override;
    virtual bool DoCheckHibernate(TQXMEditControllerAction actionID,
                                  TQXMECActionState state,
                                  TQXMEditCtrlDragObject* params);
    virtual void DoOnReleaseOwner();
    TQXMEditCtrlDragObject* CreateActionParams(TQXMEditControllerAction actionID,
                                               Platform::Ui::TControlHandle source,
                                               bool fillFromSelection,
                                               bool releaseAfterAction) override;
    void OnDragStart(TQXMEditCtrlDragObject*& dragObject) override;
    void OnDragOver(TQXMEditCtrlDragObject* dragObject) override;
    bool OnDragEnd(Platform::Ui::TControlHandle target) override;
    void OnDragDrop(TQXMEditCtrlDragObject* dragObject, std::int32_t dropIndex) override;
    void DoDblClick(std::int32_t index, std::int32_t column) override;
    virtual bool CreateDragObject(Platform::Ui::TControlHandle control,
                                  TQXMEditCtrlDragObject*& dragObject);
    virtual void DoDragStart(TQXMEditCtrlDragObject* dragObject);
    virtual bool DoDragEnd(TQXMEditCtrlDragObject* dragObject, Platform::Ui::TControlHandle target);
    virtual void DoDragDrop(TQXMEditCtrlDragObject* dragObject);
    virtual bool DoDragOver(TQXMEditCtrlDragObject* dragObject);
    virtual void SetDragHit(TQXMEditCtrlDragObject* dragObject, Bo_ns::TListObject* listObject);
    /// Whether the drag started in this controller's own view control; false without a view.
    bool IsDragFromOwnView(const TQXMEditCtrlDragObject* dragObject) const;
    /// The drag object of a drag from this controller's view: the event's, else the
    /// controller's own, made on first use; prepared for the action as a parameter object.
    /// Null when none could be made.
    TQXMEditCtrlDragObject* GetDragObject(Platform::Ui::TControlHandle control,
                                          TQXMEditControllerAction actionID,
                                          bool reset,
                                          bool fillFromSelection);
    /// The controller's entry for the one the view hands over becomes the drag's only hit,
    /// owned as option 5 says.
    void FillDragHits(TQXMEditCtrlDragObject* dragObject, Bo_ns::TListObject* listObject);
    virtual void DoOnSelectChange();
    /// The view was clicked; the object is that of its first selected element, or none.
    virtual void DoOnSelectionClick(Bo_ns::IQXMEditObject* object);
    /// May change the new mode.
    virtual void DoOnEditModeChange(TQXMControllerMode& newMode, TQXMControllerMode oldMode);
    virtual void DoOnFocusElement(Bo_ns::IQXMEditObject* object);
    virtual bool RenameSelection(const Platform::UString& label, TQXMEditCtrlDragObject* params);
    virtual bool SetStatusText(std::uint32_t statusID, const Platform::UString& text);
    virtual std::uint32_t GetStatusID() const;
    virtual bool SetElementLabel(Bo_ns::IQXMEditObject* object,
                                 const Platform::UString& label,
                                 TQXMEditCtrlDragObject* params);
    virtual Platform::UString GetElementPropertyText(std::int32_t index,
                                                     const Platform::UString& propertyName);
    /// The controller's actions, made with their images on first use.
    Platform::Ui::TActionList* GetActionList();
    /// Whether the view shows the row: an action row while its action is enabled, any other
    /// row as IsElementVisible says.
    bool IsViewRowVisible(Bo_ns::IQXMEditObject* object, std::int32_t index);
    /// The height of a view row; action rows keep the one they are given.
    void MeasureViewRow(Bo_ns::IQXMEditObject* object,
                        ICellCanvas* canvas,
                        std::int32_t column,
                        std::int32_t index,
                        std::int32_t& height);
    /// Paints a cell the view asks for: columns through DrawElementText, the row of an action
    /// row (column -1) greyed with its text.
    void PaintElementCell(Bo_ns::IQXMEditObject* object,
                          std::int32_t index,
                          ICellCanvas* canvas,
                          const Platform::Ui::TRect& rect,
                          std::int32_t column,
                          const Platform::UString& text,
                          bool& defaultDraw);
    /// Lets the label-edit provider take over in-place label editing for the control.
    void RegisterLabelEditControl(Platform::Ui::TControlHandle control);
    TECLabelEditGUIProvider* GetLabelEditProvider() const { return FLabelEditProvider.get(); }
    TQXMECActionSet* GetOptions() override;
    virtual Bo_ns::IBlockObject* GetActionObject(Bo_ns::IQXMEditObject* object,
                                                 TQXMEditControllerAction actionID);
    virtual void ActionListUpdate(Platform::Ui::TAction* action, bool& handled);
    virtual bool DoOnAction(TQXMEditControllerAction actionID,
                            TQXMEditCtrlDragObject* params,
                            bool& handled,
                            bool& updateView);
    virtual void NotifyElementsChanged(TQXMEditControllerAction actionID,
                                       const TECIndexSet& indices);
    virtual void InitOptions();
    virtual bool InitContext(TQXMEditControllerBase* remote);
    virtual bool GetContextFromECSelect(TQXMEditControllerBase* remote,
                                        Bo_ns::IBlockObject*& context);
    virtual void DoAfterContextChanged(TQXMEditControllerBase* remote);
    virtual void RenumberContext();
    virtual void UpdateObjectsList();
    void ReleaseChildList(Bo_ns::TObjectsList* list, Bo_ns::TListObject* parent) override;
    /// A project notification: the message's first parameter and the code in the low word of
    /// its second.
    virtual void DoOnAppNotify(Platform::WPARAM value, std::uint16_t code);
    virtual bool DoHibernate();
    virtual bool DoWakeUp(TQXMEditControllerBase* master);
    virtual std::int32_t GetLastContextID();
    virtual bool DoCreateElement(Bo_ns::IQXMEditObject*& newObject,
                                 TQXMEditCtrlDragObject* params,
                                 Bo_ns::IQXMEditObject* source);
    virtual bool DoDeleteElement(Bo_ns::TListObject* listObject);
    virtual void DoAfterUndoStep(TQXMEditControllerAction actionID, TQXMEditCtrlDragObject* params);
    virtual void UpdateContextOwner();
    TQXMECActionSet* GetUndoActions() override;
    virtual Bo_ns::IBlockObject* GetContextObject();
    virtual Bo_ns::IBlockObject* GetUndoObject(TQXMEditControllerAction actionID);
    virtual void DoHandleECMsg(Platform::TMessage& message);
    bool CanPasteClipboard(Bo_ns::IBlockObject* context) override;

    // Not in the table.
    /// Sets the context and rebuilds the lists under a GUI lock. In mode cmOff the context is
    /// none; the same context again without force and without remote does nothing at all.
    void SetContext(Bo_ns::IBlockObject* context, bool force, TQXMEditControllerBase* RmtEC);
    /// Resolves the context again (through the remote when one is given) and sets it, forced.
    void UpdateContext(TQXMEditControllerBase* remote);
    /// The events first, then the remote, the master or ResolveContext, last the saved address.
    Bo_ns::IBlockObject* ResolveContextObject(TQXMEditControllerBase* remote);
    /// InitOptions, then the view options the controller's options imply.
    void _InitOptions();
    /// The controller's part of the auto-selection after a context change: whether it decided
    /// the indices (which it adds to the set).
    bool GetAutoSelectIndex(TECIndexSet& indices, bool useDefault);
    /// An entry that only shows the caption; its position goes into the set.
    void
    AddInfoRow(Bo_ns::TObjectsList* list, TECIndexSet& infoRows, const Platform::UString& caption);
    bool IsInfoRowElement(Bo_ns::IQXMEditObject* object) const;
    /// Only with action rows on (option 15).
    bool IsActionRow(Bo_ns::IQXMEditObject* object) const;
    bool IsActionRowIndex(std::int32_t index) const;
    /// The selection, or the re-selection list while the GUI is locked.
    Bo_ns::TObjectsList* GetSelectedList();
    /// Adds the listed element to the selection (without multi-selection it replaces the
    /// selection); whether the selection changed.
    bool Select(Bo_ns::IQXMEditObject* object, bool notify);
    /// Selects every element of the list, telling the slaves once when notify is set.
    bool SelectList(Bo_ns::TObjectsList* list, bool notify);
    /// Selects (or deselects) the elements at the indices; an index outside the element list
    /// is logged and skipped.
    bool SelectIndices(const TECIndexSet& indices, bool notify, bool deselect);
    /// Both sets in one step; an index in both stays selected. Either may be null.
    bool SelectIndexSets(const TECIndexSet* selectSet, const TECIndexSet* deselectSet, bool notify);
    /// Both lists in one step; an object in both stays selected. Either may be null.
    bool
    SelectObjects(Bo_ns::TObjectsList* selectList, Bo_ns::TObjectsList* deselectList, bool notify);
    bool DeselectList(Bo_ns::TObjectsList* list, bool notify);
    /// The controller whose selection gives this one its context; linked as its master for
    /// those reasons. Clearing it gives up the context.
    void SetECSelect(TQXMEditControllerBase* controller);
    TQXMEditControllerBase* GetECSelect() const { return FECSelect; }
    /// The property's text of the lowest selected element, marked when others differ and
    /// unique is asked for.
    Platform::UString GetSelectionText(const Platform::UString& propertyName, bool unique);
    Bo_ns::TListObject* GetFirstSelectedLO();
    /// The first listed element whose block object is the object; its element index and the
    /// number of such elements when asked for.
    Bo_ns::IQXMEditObject*
    FindListObjectOf(Bo_ns::IBlockObject* object, std::int32_t* index, std::int32_t* count);
    /// Whether an entry is the one looked for.
    using TECListObjectTest = std::function<bool(Bo_ns::TListObject* listObject)>;
    /// The same search with the caller's test of an entry.
    Bo_ns::IQXMEditObject*
    FindListObjectWhere(const TECListObjectTest& test, std::int32_t* index, std::int32_t* count);
    /// Makes the listed element of the object, after the focus-object hook mapped it, the only
    /// selection; whether it is listed. Nothing changes for an object that is not.
    bool FocusObject(Bo_ns::IBlockObject* object);
    /// The selection-and-slave update after a change: the pending bits decide what the slaves
    /// are told.
    void UpdateObjectGUI(Bo_ns::TObjectsList* objects = nullptr);
    /// Refreshes the view, with mark after marking a GUI and a selection change pending.
    void RefreshObjectGUI(bool mark);
    /// Widens (add) or narrows the link record for the master; a record left without reasons
    /// (drag-over alone counts as none) goes, and the master is told to add or remove the slave.
    void LinkToMaster(TQXMEditControllerBase* master,
                      bool add,
                      std::uint32_t reasons,
                      const TQXMECActionSet& actions);
    /// Whether the master's link (with null: any link) has all the reason bits, or with any at
    /// least one of them.
    bool HasMasterReason(TQXMEditControllerBase* master, std::uint32_t reasons, bool any) const;
    /// Whether the master's link names the action; never for id 0.
    bool IsMasterActionLinked(TQXMEditControllerBase* master,
                              TQXMEditControllerAction actionID) const;
    /// Adds the own slaves that want one of the reasons for the action, the excluded one never;
    /// answers the size of the set.
    std::int32_t CollectDirectSlaves(TECSlaveSet& slaves,
                                     std::uint32_t reasons,
                                     TQXMEditControllerBase* excluded,
                                     TQXMEditControllerAction actionID);
    /// This controller, else the first by address of the controllers linked below it
    /// (transitively) for element actions, with the type id; null when none has it.
    TQXMEditControllerBase* FindRelatedController(std::uint32_t controllerTypeID);
    /// The first of the container's controllers with the type id; null without container.
    static TQXMEditControllerBase* FindControllerByTypeID(IQXMEC_Container* container,
                                                          std::uint32_t controllerTypeID);
    // Lookups over the listed elements. None changes anything; each answers null, -1, 0 or
    // false for a null argument, an element that is not listed and an index out of range.
    /// The root's record for the controller itself.
    EC_ns::TListObjectInfo* GetInfoOfObject(const Bo_ns::IQXMEditObject* object) const;
    EC_ns::TListObjectInfo* GetInfoOfListObject(const Bo_ns::TListObject* listObject) const;
    /// With a parent, the entry at that position of its child list; without, the element with
    /// that index in tree mode, else the entry at that position of the top-level list.
    Bo_ns::TListObject* GetListObjectAt(std::int32_t index, Bo_ns::IQXMEditObject* parent) const;
    std::int32_t GetElementLevel(Bo_ns::IQXMEditObject* object) const;
    /// The size of the element's child list, which goes to list (null when it has none).
    std::int32_t GetChildList(Bo_ns::IQXMEditObject* object, Bo_ns::TObjectsList*& list) const;
    Bo_ns::TListObject* GetRootListObject() const;
    /// The root list object for a top-level entry.
    Bo_ns::TListObject* GetParentListObject(const Bo_ns::TListObject* listObject) const;
    /// The controller itself for a top-level element.
    Bo_ns::IQXMEditObject* GetParentElementObject(Bo_ns::IQXMEditObject* object) const;
    /// Tree mode only: whether an element of the child list is selected.
    bool HasSelectedChild(Bo_ns::IQXMEditObject* object);
    /// The first listed element, in the order of the edit-object map, that is the same object
    /// as the given one; its index (else -1) and the number of such elements when asked for.
    /// Without count the scan stops at the first one.
    Bo_ns::IQXMEditObject* FindObjectIndex(const Bo_ns::IQXMEditObject* object,
                                           std::int32_t* index,
                                           std::int32_t* count) const;
    /// Without compare, the element listed as this very object is found at once (the count
    /// stays 0); with compare, or when it is not listed as such, as FindObjectIndex finds it.
    Bo_ns::TListObject* FindListObject(const Bo_ns::IQXMEditObject* object,
                                       std::int32_t* index,
                                       std::int32_t* count,
                                       bool compare) const;
    /// Told every listed element in the order of the edit-object map with its parent's list
    /// object and its index; answers false to stop.
    using TECListObjectCallback = bool (*)(void* callbackData,
                                           TQXMEditControllerBase* controller,
                                           void* argument,
                                           Bo_ns::TListObject* parent,
                                           std::int32_t index,
                                           Bo_ns::TListObject* listObject);
    void ForEachListObject(TECListObjectCallback callback, void* callbackData, void* argument);
    /// The CRC-32 of the entry's position followed by ".<position>" of every ancestor up to
    /// the root: a key that stays the same over rebuilds of the same tree.
    std::uint32_t GetListObjectKey(const Bo_ns::TListObject* listObject) const;
    /// The named property's item-ID bits.
    static Bo_ns::IItemIDBits* GetPropertyIDBits(Bo_ns::IQXMPropertyManager* properties,
                                                 const Platform::UString& name);
    /// Deselects the entry's element without notification, unmaps it and releases its object;
    /// the entry itself stays in its list.
    bool ReleaseListObjectAt(std::int32_t index, Bo_ns::IQXMEditObject* parent);
    /// Overwrites the entry with a copy of the new one and maps its edit object; the old
    /// object's mapping stays (release the entry first).
    bool ReplaceListObjectAt(std::int32_t index,
                             const Bo_ns::TListObject& listObject,
                             Bo_ns::IQXMEditObject* parent);

    // The selection lists.
    /// The element indices of the selected elements, found by identity; their number.
    std::int32_t GetSelectionIndices(TECIndexSet& indices);
    /// Marks the selection changed; with notify in cmEdit the slaves and the view hear it now.
    void SelectionChanged(bool notify);
    /// Removes every selection entry holding the object; whether one was removed.
    bool Deselect(Bo_ns::IQXMEditObject* object, bool notify);
    /// Empties the list, releasing its edit objects under ecoOwnListObjects.
    void ClearObjectList(Bo_ns::TObjectsList& list);
    /// Binds the view: a visualizer of another control (or of none) is detached and destroyed,
    /// the installed factory makes one for a new control. With a control, answers whether the
    /// controller has a visualizer now; with none, whether it has none.
    bool SetGUIControl(Platform::Ui::TControlHandle control, bool flag);
    IVisualizer* GetVisualizer() const { return FVisualizer.get(); }
    /// The auto-selector, made on first use when none was given.
    IAutoSelectBase* GetAutoSelect();
    /// False for the one already set; one the controller made is destroyed. A given one is
    /// not owned.
    bool SetAutoSelect(IAutoSelectBase* autoSelect);
    /// The root's child list, or the empty "ECBaseDummy" before the first fill.
    Bo_ns::TObjectsList* GetContextList() const;
    /// Gives up the context around a change of the project and sleeps, with the slaves that
    /// follow this controller's mode; nothing while asleep.
    void Hibernate();
    /// Wakes up from sleep on the context at the saved address and returns to the mode before
    /// hibernation; the slaves that follow the mode wake up with it.
    void WakeUp(TQXMEditControllerBase* master);
    /// Hibernates or wakes up on an action state of another controller.
    void HibernateOnActionState(TQXMEditControllerAction actionID,
                                TQXMECActionState state,
                                TQXMEditCtrlDragObject* params);
    bool IsGUILocked() const;
    /// Refreshes the rows of the element indices, at the last unlock while the GUI is locked.
    void InvalidateObjects(const TECIndexSet& indices);
    void OnUpdateGUIObjects(const TECIndexSet& indices);
    /// Nothing for an empty source; otherwise the destination becomes a copy of it, with clones
    /// of its own under ecoOwnListObjects.
    void CopyObjectList(const Bo_ns::TObjectsList& source, Bo_ns::TObjectsList& destination);
    /// The view update after the last GUI lock was released.
    void OnUpdateGUI();
    /// The class id of the first selected, else the first listed, element.
    Platform::TGUID GetSelectionClassID();
    /// Copies the set in when it differs; then option 10 follows option 11 and the masters.
    void SetOptions(const TQXMECActionSet& options);
    void SetUndoActions(const TQXMECActionSet& actions);
    const TQXMECActionSet& GetEnabledActions() const { return FEnabledActions; }
    Bo_ns::TUID* GetSavedContextUID() const;
    Bo_ns::IQXMEditClipboard* GetClipboard() const { return FClipboard; }
    Platform::HWND GetWindowHandle() const;
    std::uint32_t GetState() const { return FState; }
    std::int32_t GetFillLevel() const { return FFillLevel; }
    std::int32_t GetModeBeforeHibernate() const { return FModeBeforeHibernate; }
    std::uint32_t GetDefaultUpdateReasons() const { return FDefaultUpdateReasons; }
    bool IsViewInitialised() const { return FViewInitialised; }
    bool GetNotifyAppOnFocus() const { return FNotifyAppOnFocus; }
    /// The view reports the first selected element to the application when it is focused.
    void SetNotifyAppOnFocus(bool notify) { FNotifyAppOnFocus = notify; }
    /// Whether the controller's view shows clicked objects in the navigator; off after
    /// construction.
    bool GetNavigatorFlag() const { return FNavigatorFlag; }
    void SetNavigatorFlag(bool on) { FNavigatorFlag = on; }
    /// Sets or clears the bits; true only when a bit changed.
    bool SetStateBits(std::uint32_t bits, bool set);
    /// The same, answering whether the word changed.
    bool ChangeStateBits(std::uint32_t bits, bool set);
    /// The trace name, "class(0x…)/container".
    const Platform::UString& GetTraceName() const;
    /// The drag object of drags from this controller's view; null before the first drag.
    TQXMEditCtrlDragObject* GetCurrentDragObject() const { return FDragObject.get(); }
    // Element actions.
    /// The protocol of one action on this controller: false in another mode than cmEdit, for
    /// an id that runs already and for one neither enabled here (in the run that starts it)
    /// nor linked from the master. Without parameter object one is taken from the pool. The
    /// handler is the controller that took the action; the caller passes it null.
    bool ExecuteAction(TQXMEditControllerBase* master,
                       TQXMEditControllerAction actionID,
                       TQXMEditCtrlDragObject* params,
                       TQXMEditControllerBase*& handler);
    /// Tells the state to this controller, the application (option 17) and, on the master,
    /// to every slave that wants the state's update reason, each once.
    void NotifyActionState(TQXMEditControllerBase* master,
                           TQXMEditControllerBase* sender,
                           TQXMEditControllerAction actionID,
                           TQXMECActionState state,
                           TQXMEditCtrlDragObject* params);
    /// Adds the slaves, and their slaves, that want one of the reasons for the action, the
    /// excluded one never; answers the size of the set.
    std::int32_t CollectSlaves(TECControllerSet& result,
                               std::uint32_t reasons,
                               TQXMEditControllerBase* excluded,
                               TQXMEditControllerAction actionID);
    /// Passes a state to a controller that is not a slave, unless it is switched off or has
    /// no context while awake.
    static void ForwardActionState(TQXMEditControllerBase* target,
                                   TQXMEditControllerBase* master,
                                   TQXMEditControllerBase* sender,
                                   TQXMEditControllerAction actionID,
                                   TQXMECActionState state,
                                   TQXMEditCtrlDragObject* params);
    /// With 0, whether any action runs.
    bool IsActionRunning(TQXMEditControllerAction actionID) const;
    Bo_ns::IUndoManager* GetUndoManager() const;
    /// Prepares a parameter object for an action of this controller: origin, control, unless
    /// it was prepared already a reset (when asked) and the selection (when asked), and the
    /// requested id when it has none.
    void InitActionParams(TQXMEditCtrlDragObject* params,
                          Platform::Ui::TControlHandle control,
                          TQXMEditControllerAction actionID,
                          bool reset,
                          bool fillFromSelection);
    /// Opens the action's undo step and saves the undo object in it.
    void BeginElementAction(TQXMEditControllerAction actionID,
                            TQXMEditCtrlDragObject* params,
                            const Platform::UString& elementName);
    /// Closes the action's undo step, as "ERROR - …" after a failure.
    void EndElementAction(TQXMEditControllerAction actionID,
                          TQXMEditCtrlDragObject* params,
                          bool success);
    /// Whether the open undo step saved an object; warns when it did not.
    bool CheckUndoSaved(TQXMEditControllerAction actionID, TQXMEditCtrlDragObject* params);
    /// Assigns or unassigns the parameter "Provider"'s id in the named item-ID property of the
    /// listed elements.
    bool AssignProperty(TQXMEditCtrlDragObject* params,
                        TQXMEditControllerAction actionID,
                        const Platform::UString& propertyName);
    /// Creates one element through DoCreateElement and rebuilds the lists; the caption is
    /// passed on by the add action and not read. False without a context.
    bool AddElement(const Platform::UString& caption,
                    TQXMEditCtrlDragObject* params,
                    Bo_ns::IQXMEditObject* source);
    /// Deletes the listed elements through DoDeleteElement; the list is emptied unless it is
    /// the re-selection list. Whether at least one element went.
    bool RemoveObjects(Bo_ns::TObjectsList& objects, const Platform::UString& elementTypeName);
    /// Takes the parameter object from the free pool into the used one; false when it is not
    /// in the free pool.
    bool AcquireActionParams(TQXMEditCtrlDragObject* params);
    /// Gives the parameter object back from the used pool to the free one; false when it is
    /// not in the used pool.
    bool ReleaseActionParams(TQXMEditCtrlDragObject* params);
    /// The object the named property of the first selected element references; null without
    /// a selection, a property manager or such a property.
    Bo_ns::IQXMClass* GetSelectedElementProperty(const Platform::UString& name);
    /// The value text of the named property of the first selected element; empty without one.
    Platform::UString GetSelectedElementPropertyText(const Platform::UString& name);
    /// Gives the tree level a container of its own and allows reordering by drag (action 53,
    /// marked by ecsLevelSortEnabled) when it was not allowed; null or a negative level does
    /// nothing. The container is not owned.
    void RegisterLevelContainer(Bo_ns::ISortableContainer* container, std::int32_t level);
    /// Forgets the level's container (every level's for -1); with the last one goes the drag
    /// permission the registration gave, and only that one.
    void UnregisterLevelContainer(std::int32_t level);
    /// Keeps the value under the key in the controller's option map, allows reordering by
    /// drag (action 53) when it was not allowed, and has the slaves update their views.
    void SetOption(std::uint32_t value, std::int32_t key);
    /// Forgets the key's option (every option for -1); with the last one goes the drag
    /// permission the options gave, and only that one.
    void ClearOption(std::int32_t key);
    /// The value under the key; none without one.
    std::optional<std::uint32_t> GetOption(std::int32_t key) const;
    /// A frame that shows the controller in another role lets it answer that role's type id.
    void SetOnGetControllerTypeID(TECControllerTypeIDEvent event)
    {
        FOnGetControllerTypeID = std::move(event);
    }
    /// Whoever owns the controller's context object hands it in through this event.
    void SetOnResolveContext(TECResolveContextEvent event) { FOnResolveContext = std::move(event); }
    /// A frame decides before an element action runs whether it may; unset, every action may.
    void SetOnBeginElementAction(TECBeginElementActionEvent event)
    {
        FOnBeginElementAction = std::move(event);
    }
    /// A frame hears every state of the controller's actions after the controller did.
    void SetOnNotifyActionState(TECActionStateEvent event)
    {
        FOnNotifyActionState = std::move(event);
    }
    /// A frame hears each selection change with the selected list objects.
    void SetOnMultiSelect(TECObjectsEvent event) { FOnMultiSelect = std::move(event); }
    /// A frame that sets this takes over the removal of listed objects from the view.
    void SetOnRemoveObjects(TECObjectsEvent event) { FOnRemoveObjects = std::move(event); }
    /// The owner of a view hears of each new context, after the lists are rebuilt.
    void SetOnContextChanged(TECNotifyEvent event) { FOnContextChanged = std::move(event); }
    /// A frame may hand in the drag object a drag from the controller's view carries.
    void SetOnDragObject(TECDragObjectEvent event) { FOnDragObject = std::move(event); }
    /// A frame whose controller lists other objects than it is asked to focus maps them here.
    void SetOnFocusObject(TECFocusObjectEvent event) { FOnFocusObject = std::move(event); }

protected:
    /// The clipboard completes a cut through a temporary controller whose context it answers.
    friend class TQXMEditClipboard;
    class TStateBitScope;

    /// Whether the action opens an undo step: undoable id, an undo manager, no 0x10.
    bool IsUndoBracketed(TQXMEditControllerAction actionID, TQXMEditCtrlDragObject* params) const;
    /// Id 58 on the label of the first listed element: a string value that is the label.
    bool IsLabelProperty(TQXMEditCtrlDragObject* params);
    /// Destroys every parameter object of both pools.
    void FreeActionParams();

    EC_ns::TQXMECBaseData& Data() const { return *FData; }
    /// The root list object holds the controller itself.
    void InitRootListObject();
    /// Empties every object list and map of the data record.
    void ClearObjectLists();
    /// Fills the child list of the info, with flags 1 elements, 2 info rows, 4 action rows;
    /// answers the entries of the list and of every list filled below it.
    std::int32_t FillObjectList(EC_ns::TListObjectInfo* info, std::uint32_t flags);
    /// The drop hint, with action rows on (option 15) only.
    bool AddActionRowsHook(Bo_ns::TObjectsList* list, TECIndexSet& actionRows);
    /// Copy and cut: the clipboard emptied, then every selected element in the mode.
    bool PutSelectionIntoClipboard(TQXMEditControllerAction mode);
    /// The window procedure of the hidden window.
    void HandleECMsg(Platform::TMessage& message);
    /// The selection in element order; entries of equal index keep their order.
    void SortSelection();
    /// Moves the selected elements of the level by the offset, each stopping at the ends of
    /// the list as the whole block does; whether any element was given a move.
    bool MoveSelectionBy(std::int64_t offset, std::int32_t level);

    IQXMEC_Container* FOwner = nullptr;
    TQXMECActionSet FOptions{ecoAutoSelectFirst, ecoAppNotify};
    std::int32_t FGUILockLevel = 0;
    std::unique_ptr<Platform::Ui::TActionList> FActionList;
    std::unique_ptr<Platform::Ui::TImageList> FImageList;
    Bo_ns::IBlockObject* FContext = nullptr;
    /// Handed out by the owner; not owned.
    Bo_ns::IQXMEditClipboard* FClipboard = nullptr;
    std::unique_ptr<IVisualizer> FVisualizer;
    /// The drag object of drags from the view: made on first use, reset at every start and
    /// end of a drag, kept for the controller's life.
    std::unique_ptr<TQXMEditCtrlDragObject> FDragObject;
    /// None in the base; project controllers take their project's.
    Bo_ns::IUndoManager* FUndoManager = nullptr;
    TQXMEditControllerBase* FECSelect = nullptr;
    TECElementsChangedEvent FOnElementsChanged;
    TECObjectsEvent FOnMultiSelect;
    TECObjectsEvent FOnRemoveObjects;
    TECNotifyEvent FOnContextChanged;
    TECActionStateEvent FOnNotifyActionState;
    TECDragObjectEvent FOnDragObject;
    TECFocusObjectEvent FOnFocusObject;
    TECStatusTextEvent FOnStatusText;
    TQXMControllerMode ControllerMode = TQXMControllerMode::cmOff;
    IQXMEditController* FMaster = nullptr;
    TECBeginElementActionEvent FOnBeginElementAction;
    std::unique_ptr<EC_ns::TQXMECBaseData> FData;
    /// The auto-selector in use: the controller's own (ecsOwnAutoSelect set) or a given one.
    IAutoSelectBase* AutoSelect = nullptr;
    /// The one the controller made; the state bit says the same for those who read the word.
    std::unique_ptr<IAutoSelectBase> FOwnAutoSelect;
    bool FGUIUpdating = false;
    std::uint32_t FClipboardState = 0;
    TQXMECActionSet FUndoActions{1, 2, 4, 6, 7, 8, 53, 58, 59};
    std::int16_t FFillLevel = -1;
    std::int16_t FMaxLevel = 0;
    std::uint32_t FElementCount = 0;
    TECContextResolvedEvent FOnContextResolved;
    TECResolveContextEvent FOnResolveContext;
    TECDefaultSelectionEvent FOnGetDefaultSelection;
    /// Answered to a master without link record.
    std::uint32_t FDefaultUpdateReasons = surContext | surSelection | surGUIUpdate;
    std::unique_ptr<Platform::TMessageWindow> FWindowHandle;
    TECNotifyEvent FOnModeChanged;
    std::unique_ptr<TECLabelEditGUIProvider> FLabelEditProvider;
    TQXMECActionSet FEnabledActions{8, 51, 58, 59};
    bool FViewInitialised = false;
    std::int32_t FModeBeforeHibernate = -1;
    std::uint32_t FState = 0;
    std::uint32_t FStatusID = 0;
    Platform::UString FStatusText;
    Platform::UString FName;
    bool FNotifyAppOnFocus = false;
    bool FNavigatorFlag = false;
    /// The element the last add made; a paste fills it whether or not the add selected it.
    Bo_ns::IQXMEditObject* FAddedElement = nullptr;
    /// Asked by the controller classes that let a frame give them another type id.
    TECControllerTypeIDEvent FOnGetControllerTypeID;
    /// The view of a control given at construction still waits for the view hook, which
    /// UpdateVisualizer runs.
    bool FVisualizerHookPending = false;
};

}  // namespace Qxm_ctrls
