#pragma once

#include <QXMQVLogic/Base/EditControllerQVBOBase.h>
#include <QXMQVLogic/Factory/ControllerIds.h>

#include <cstdint>
#include <memory>

namespace Bo_ns {
class TUID;
}  // namespace Bo_ns

namespace Qvd_ns {
class IBaseDevice;
class IQVProject;
}  // namespace Qvd_ns

namespace Qvlogic_ns {

/// The base of the project tree: its context is the project and its elements the devices.
/// It adds or removes devices within the project's device limit and turns any object of the
/// project into the tree node that shows it. What was last asked to be selected, and the node
/// that shows it, are kept as list objects and as UIDs, so that a rebuild of the tree or a
/// sleep of the controller does not lose them.
class TCtrlQVProjectBase : public TEditControllerQVBOBase
{
public:
    static constexpr std::uint32_t ControllerTypeID = ECID_CtrlQVProjectBase;

    // The actions of the device menu.
    static constexpr Qxm_ctrls::TQXMEditControllerAction ActionAddDummyDevice = 100;
    static constexpr Qxm_ctrls::TQXMEditControllerAction ActionAddNetDevice = 101;
    static constexpr Qxm_ctrls::TQXMEditControllerAction ActionAddK7HNDevice = 102;
    static constexpr Qxm_ctrls::TQXMEditControllerAction ActionAddK7PVConfig = 103;
    static constexpr Qxm_ctrls::TQXMEditControllerAction ActionAddK7ZJConfig = 104;
    static constexpr Qxm_ctrls::TQXMEditControllerAction ActionAddVazeravire = 109;
    static constexpr Qxm_ctrls::TQXMEditControllerAction ActionDuplicateDevice = 107;
    static constexpr Qxm_ctrls::TQXMEditControllerAction ActionCloneDevice = 108;
    /// The tree's navigation; the base only asks whether it runs.
    static constexpr Qxm_ctrls::TQXMEditControllerAction ActionNavigate = 106;

    TCtrlQVProjectBase(Qxm_ctrls::IQXMEC_Container* owner, const Bo_ns::TQXMEditCtrlBaseInit* init);
    ~TCtrlQVProjectBase() override;

    const char* GetQualifiedClassName() const override { return "Qvlogic_ns::TCtrlQVProjectBase"; }

    bool SelectElementByUID(const Bo_ns::TUID& uid) override;
    Platform::UString GetElementTypeName() override;
    bool IsActionEnabled(Qxm_ctrls::TQXMEditControllerAction& actionID,
                         Qxm_ctrls::TQXMEditCtrlDragObject* params) override;
    Bo_ns::IQXMEditObject* GetDefaultSelectObject() override;
    void InitActions() override;
    Platform::UString GetActionTypeText(Qxm_ctrls::TQXMEditControllerAction actionID) override;
    /// The devices of the project.
    void FillElementList(Bo_ns::TObjectsList* list,
                         Bo_ns::TListObject* parent,
                         std::int32_t level) override;
    std::uint32_t GetControllerTypeID() const override;

    /// The block object the tree-node entry (treeNode) or the selected-object entry holds,
    /// while it is still alive; else null.
    Bo_ns::IBlockObject* GetSelectedBO(bool treeNode) const;
    /// Selects the node that shows the object and tells the application of it while the
    /// navigation runs; false only for the object selected already.
    bool SetSelectedBO(Bo_ns::IBlockObject* object);
    void ClearSelectedBO();
    /// Both entries from their UIDs.
    void RestoreSelectedBO();
    bool AddDeviceOfKind(std::int32_t kind, Qxm_ctrls::TQXMEditCtrlDragObject* params);
    bool DuplicateDevice(Qxm_ctrls::TQXMEditCtrlDragObject* params);
    bool CloneDevice(Qxm_ctrls::TQXMEditCtrlDragObject* params);

    Qvd_ns::IQVProject* GetProject() const { return FProject; }
    std::int32_t GetMaxDevices() const { return FMaxDevices; }
    /// The number of devices of the project; 0 without one.
    std::int32_t GetDeviceCount() const;

protected:
    bool DoOnAction(Qxm_ctrls::TQXMEditControllerAction actionID,
                    Qxm_ctrls::TQXMEditCtrlDragObject* params,
                    bool& handled,
                    bool& updateView) override;
    bool InitContext(Qxm_ctrls::TQXMEditControllerBase* remote) override;
    bool DoWakeUp(Qxm_ctrls::TQXMEditControllerBase* master) override;
    bool DoDeleteElement(Bo_ns::TListObject* listObject) override;

    /// The device that the first selected element shows; null for anything else.
    Qvd_ns::IBaseDevice* GetFirstSelectedDevice();
    /// The device the first source object of the parameters is; null for anything else.
    static Qvd_ns::IBaseDevice* FirstSourceDevice(Qxm_ctrls::TQXMEditCtrlDragObject* params);
    /// Selects exactly the element that shows the object, under one GUI lock.
    void SelectObjectLocked(Bo_ns::IBlockObject* object);
    /// While SetSelectedBO selects the node it found: that selection is its own result, not
    /// a new object to select.
    bool IsSettingSelection() const { return FSettingSelection; }

private:
    /// Sends the selection to the application window: the navigation asked for it.
    void AnnounceSelection(Bo_ns::IBlockObject* object);
    /// Clears the selection and selects the element, under one GUI lock.
    void SelectExactly(Bo_ns::IQXMEditObject* element);
    /// The entry holds the object, or nothing; the UID its address.
    static void
    HoldObject(Bo_ns::TListObject& entry, Bo_ns::TUID& uid, Bo_ns::IBlockObject* object);

    Qvd_ns::IQVProject* FProject = nullptr;
    std::int32_t FMaxDevices = 0;
    std::unique_ptr<Bo_ns::TListObject> FSelectedLO;
    std::unique_ptr<Bo_ns::TListObject> FTreeNodeLO;
    std::unique_ptr<Bo_ns::TUID> FSelectedUID;
    std::unique_ptr<Bo_ns::TUID> FTreeNodeUID;
    bool FSettingSelection = false;
};

}  // namespace Qvlogic_ns
