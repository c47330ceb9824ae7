#pragma once

#include <Components/QXMObjectEditor/Core/Controllers/EditControllerBlockObject.h>
#include <QXMQVLogic/Factory/ControllerIds.h>

#include <cstdint>

namespace Bo_ns {
class IUndoManager;
}  // namespace Bo_ns

namespace Qvd_ns {
class IQVObject;
class IQVProject;
class IQXMQVAppBase;
}  // namespace Qvd_ns

namespace Qvlogic_ns {

/// The base of the controllers that list and edit project data. It ties the framework's
/// block-object controller to the project: the context comes from the project tree when
/// nothing else gives one, the undo manager is the one of the project that owns the context,
/// undo steps read as a person would describe the edit, a paste must fit the target device's
/// id spaces, and label edits accept only what the device firmware can show. It has no state
/// of its own.
class TEditControllerQVBOBase : public Qxm_ctrls::TQXMEditControllerBlockObject
{
public:
    static constexpr std::uint32_t ControllerTypeID = ECID_EditControllerQVBOBase;
    /// The named parameters a picker's Assign puts on its drag: the property the drop is to
    /// set, and that the drop goes straight to that property.
    static constexpr char16_t DropPropertyParam[] = u"DropProperty";
    static constexpr char16_t AssignDirectParam[] = u"AssignDirect";

    TEditControllerQVBOBase(Qxm_ctrls::IQXMEC_Container* owner,
                            const Bo_ns::TQXMEditCtrlBaseInit* init);
    ~TEditControllerQVBOBase() override;

    const char* GetQualifiedClassName() const override
    {
        return "Qvlogic_ns::TEditControllerQVBOBase";
    }

    bool ResolveContext(Bo_ns::IBlockObject*& context,
                        Qxm_ctrls::TQXMEditControllerBase* remote) override;
    Platform::UString GetActionUndoText(Qxm_ctrls::TQXMEditControllerAction actionID,
                                        Qxm_ctrls::TQXMEditCtrlDragObject* params) override;
    /// The object the project tree was last asked to select.
    Bo_ns::IQXMEditObject* GetDefaultSelectObject() override;
    void DoOnNotifyActionState(Qxm_ctrls::TQXMEditControllerBase* master,
                               Qxm_ctrls::TQXMEditControllerBase* sender,
                               Qxm_ctrls::TQXMEditControllerAction actionID,
                               Qxm_ctrls::TQXMECActionState state,
                               Qxm_ctrls::TQXMEditCtrlDragObject* params) override;
    /// One element: "ResProperty" is the set's own result (-1 for a missing property);
    /// several: 1 when any took the value, else 0.
    bool SetElementsProperty(Qxm_ctrls::TQXMEditCtrlDragObject* params) override;
    void MultiRename(Qxm_ctrls::TQXMEditCtrlDragObject* params) override;
    Bo_ns::IBlockObject* GetElementOfListObject(Bo_ns::TListObject* listObject) override;
    Platform::UString GetActionTypeText(Qxm_ctrls::TQXMEditControllerAction actionID) override;
    void MoveElement(std::int32_t from, std::int32_t to, std::int32_t level) override;
    /// Every action works on the project object behind the element's entry.
    Bo_ns::IBlockObject* GetActionObject(Bo_ns::IQXMEditObject* object,
                                         Qxm_ctrls::TQXMEditControllerAction actionID) override;
    Bo_ns::IBlockObject* GetContextObject() override;
    bool CanPasteClipboard(Bo_ns::IBlockObject* context) override;

    /// The project object an entry holds; null for an entry without one.
    virtual Qvd_ns::IQVObject* GetQVObjectOfListObject(Bo_ns::TListObject* listObject);
    virtual Qvd_ns::IQVObject* AsQVObject(Bo_ns::IQXMEditObject* object);
    /// The class's id, unless the type-id event answers another one.
    std::uint32_t GetControllerTypeID() const override;

    /// The editor application's data part (project manager, active project); null without
    /// an application.
    static Qvd_ns::IQXMQVAppBase* GetDataApplication();
    /// The active project; null without one.
    static Qvd_ns::IQVProject* GetActiveProject();
    /// The undo manager of the project that owns the object: of the first project object or
    /// project-object vector on the way up through its parents.
    static Bo_ns::IUndoManager* FindUndoManagerOfObject(Bo_ns::IBlockObject* object);
    /// The element of the first entry that shows the project object, with that entry's index
    /// and, when asked for, the number of entries showing it (the walk then goes to the end).
    Bo_ns::IQXMEditObject*
    FindListObjectByQVObject(Qvd_ns::IQVObject* object, std::int32_t* index, std::int32_t* count);
    /// Tells the application that a controller's undo step was recorded; every project
    /// controller, whichever framework base it has, tells it this way.
    static void NotifyObjectsModified(Qxm_ctrls::IQXMEditController* controller,
                                      Qxm_ctrls::TQXMEditCtrlDragObject* params);
    /// Sends, never posts, the message to the application window; nothing without one.
    static void
    SendToApplication(Platform::UINT message, Platform::WPARAM wParam, Platform::LPARAM lParam);
    /// Whether the item ids the clipboard's objects provide still find room in the id spaces
    /// of the target's device.
    bool CanAllocatePastedIDs(Bo_ns::IBlockObject* target);

    /// The undo manager follows the context's project.
    void UpdateContextOwner() override;
    /// Tells the application that the action's undo step was recorded.
    void DoAfterUndoStep(Qxm_ctrls::TQXMEditControllerAction actionID,
                         Qxm_ctrls::TQXMEditCtrlDragObject* params) override;
};

}  // namespace Qvlogic_ns
