#pragma once

#include <Components/QXMObjectEditor/Core/Container/AutoSelectFirst.h>
#include <QXMQVData/Manager/QV5AppIntf.h>
#include <QXMQVLogic/Project/CtrlQVProjectBase.h>

#include <cstdint>
#include <memory>

namespace Platform {
class TLoopTimer;
}  // namespace Platform

namespace Qvlogic_ns {

/// The project tree's automatic selection: only in cmEdit, cmRestore and cmWakeUp, and only
/// while nothing is selected.
class TASCtrlQVProjectTree : public Qxm_ctrls::TAutoSelectFirst
{
public:
    void PerformSelect(Qxm_ctrls::TQXMEditControllerBase* controller,
                       const Qxm_ctrls::TECIndexSet* indices,
                       Qxm_ctrls::TQXMEditControllerAction& actionID) override;
};

/// The project tree, the program's main navigation: the project, below it every tree object
/// with its children, devices marked by how their configuration compares with the device.
/// It follows what the other controllers add, delete and rename, and turns a navigation
/// request into the selection that makes the main window show the object's editor.
class TCtrlQVProjectTree : public TCtrlQVProjectBase, public Qvd_ns::IQXMAppNavigate
{
public:
    static constexpr std::uint32_t ControllerTypeID = ECID_CtrlQVProjectTree;
    /// How often the device rows show the configuration state anew.
    static constexpr std::uint32_t RefreshInterval = 3000;

    TCtrlQVProjectTree(Qxm_ctrls::IQXMEC_Container* owner, const Bo_ns::TQXMEditCtrlBaseInit* init);
    ~TCtrlQVProjectTree() override;

    const char* GetQualifiedClassName() const override { return "Qvlogic_ns::TCtrlQVProjectTree"; }

    Platform::UString GetElementTypeName() override;
    bool IsActionEnabled(Qxm_ctrls::TQXMEditControllerAction& actionID,
                         Qxm_ctrls::TQXMEditCtrlDragObject* params) override;
    void DoOnNotifyActionState(Qxm_ctrls::TQXMEditControllerBase* master,
                               Qxm_ctrls::TQXMEditControllerBase* sender,
                               Qxm_ctrls::TQXMEditControllerAction actionID,
                               Qxm_ctrls::TQXMECActionState state,
                               Qxm_ctrls::TQXMEditCtrlDragObject* params) override;
    Platform::UString GetElementText(Bo_ns::IQXMEditObject* object,
                                     std::int32_t column,
                                     std::int32_t& index) override;
    std::int32_t GetElementImageIndex(Bo_ns::IQXMEditObject* object,
                                      std::int32_t column,
                                      std::int32_t& flags) override;
    Platform::UString GetActionTypeText(Qxm_ctrls::TQXMEditControllerAction actionID) override;
    /// Level 0 the project; below every tree object its children that are edit objects.
    void FillElementList(Bo_ns::TObjectsList* list,
                         Bo_ns::TListObject* parent,
                         std::int32_t level) override;
    std::uint32_t GetControllerTypeID() const override;

    // The navigation the application and the project controllers ask.
    bool Navigate(Bo_ns::IBlockObject* object) override;
    Bo_ns::IBlockObject*
    GetNavigationObject(std::uint32_t actionID, bool onlyWhileRunning, bool treeNode) override;

    /// Rebuilds the lists and selects the element that was first selected again.
    void RebuildKeepSelection();
    /// Repaints the rows of the project's devices at once.
    void RefreshDeviceRows();
    /// The text a tree object shows; for a device with its configuration state.
    static Platform::UString GetTreeObjectText(Bo_ns::IBlockObject* object);

    Platform::TLoopTimer& GetRefreshTimer() const { return *FRefreshTimer; }

protected:
    void DoOnSelectChange() override;
    bool DoOnAction(Qxm_ctrls::TQXMEditControllerAction actionID,
                    Qxm_ctrls::TQXMEditCtrlDragObject* params,
                    bool& handled,
                    bool& updateView) override;
    void InitOptions() override;
    bool InitContext(Qxm_ctrls::TQXMEditControllerBase* remote) override;
    void DoHandleECMsg(Platform::TMessage& message) override;

private:
    /// Action 106: the one source object becomes the selection; never a success.
    bool NavigateTo(Qxm_ctrls::TQXMEditCtrlDragObject* params);
    /// Follows the new controller's element actions, by its type id.
    void FollowController(Qxm_ctrls::TQXMEditControllerBase* controller);
    /// The element index of the project object's row; -1 when it is not listed.
    std::int32_t RowOf(Qvd_ns::IQVObject* object);
    /// Repaints the row of the element that shows the project object.
    void InvalidateObjectRow(Qvd_ns::IQVObject* object);

    std::unique_ptr<Platform::TLoopTimer> FRefreshTimer;
    std::unique_ptr<TASCtrlQVProjectTree> FAutoSelect;
    bool FDispatching = false;
};

}  // namespace Qvlogic_ns
