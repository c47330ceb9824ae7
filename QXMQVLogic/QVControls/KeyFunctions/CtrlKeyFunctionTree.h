#pragma once

#include <QXMQVLogic/Base/EditControllerQVBOBase.h>
#include <QXMQVLogic/Factory/ControllerIds.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace Qvd_ns {
class IKey;
class IKeyCarrier;
}  // namespace Qvd_ns

namespace Keyfunctions_ns {
class TKFStructInfo;
}

namespace Qvlogic_ns {

/// What the tree filters by: the carrier's key list kind (0 none, 1 central list, 2 channel
/// list) and its module code, the key-id base as a 16-bit value.
struct TCtrlKeyFunctionTreeData
{
    std::int32_t ListKind = 0;
    std::uint16_t ModuleCode = 0;
};

class TCtrlKeyFunctionTree;
using TKeyEditStartedEvent = std::function<void(TCtrlKeyFunctionTree* sender)>;

/// The key-function catalogue as a tree of groups and functions, filtered for the key or key
/// carrier that the key edit controller edits; the chosen function goes to that controller's
/// selected keys as its action 100.
class TCtrlKeyFunctionTree : public TEditControllerQVBOBase
{
public:
    static constexpr std::uint32_t ControllerTypeID = ECID_CtrlKeyFunctionTree;
    static constexpr std::int32_t ActionSetKeyFunction = 100;
    static constexpr std::int32_t ActionLoadConfig = 110;
    // The key edit events of QXM_WM_QV5APP_KEY_EC_EDIT_EVENT.
    static constexpr std::int32_t eke_KeyEdit_Start = 1;
    static constexpr std::int32_t eke_KeyEdit_Stop = 2;
    // The controllers whose unit-mode and unit-type changes put the tree to sleep.
    static constexpr std::uint32_t IOUnitControllerID = ECID_QXMEditCtrlOUnitBase;
    static constexpr std::uint32_t ConsoleUnitControllerID = ECID_EditControllerConsoleUnit;
    static constexpr std::int32_t ActionSetUnitMode = 109;
    static constexpr std::int32_t ActionSetIOUnitType = 113;
    static constexpr char16_t InvalidInfoText[] = u"Invalid KeyFunction InfoObject";
    static constexpr char16_t NoFunctionsText[] = u"No keyfunctions available here.";
    static constexpr char16_t SelectKeyText[] = u"Select key or module.";

    TCtrlKeyFunctionTree(Qxm_ctrls::IQXMEC_Container* owner,
                         const Bo_ns::TQXMEditCtrlBaseInit* init);
    ~TCtrlKeyFunctionTree() override;

    const char* GetQualifiedClassName() const override
    {
        return "Qvlogic_ns::TCtrlKeyFunctionTree";
    }

    /// Whether the override changed.
    bool SetListKindOverride(std::int32_t listKind);
    std::int32_t GetListKindOverride() const { return FListKindOverride; }
    /// The override; while it is 0 and a key is present, the carrier's list kind becomes it.
    std::int32_t GetEffectiveListKind();
    std::int32_t GetCarrierListKind() const;
    /// The one list kind of the root that holds the key's current function; 0 otherwise.
    std::int32_t GetKeyFunctionListKind() const;
    /// On a device in configuration mode 1, the length of the current key's function list
    /// (0xFFFF for a key without list), the list resolved and released again; none for any
    /// other key or without key.
    std::optional<std::uint32_t> GetConfigModeFunctionCount();
    Qvd_ns::IKey* GetCurrentKey() const { return FKey; }
    Qvd_ns::IKeyCarrier* GetCurrentCarrier() const { return FCarrier; }
    const TCtrlKeyFunctionTreeData& GetData() const { return *FData; }
    std::int32_t GetRootIndex() const { return FRootIndex; }
    void SetOnKeyEditStarted(TKeyEditStartedEvent event) { FOnKeyEditStarted = std::move(event); }

    bool ResolveContext(Bo_ns::IBlockObject*& context,
                        Qxm_ctrls::TQXMEditControllerBase* remote) override;
    bool IsActionEnabled(Qxm_ctrls::TQXMEditControllerAction& actionID,
                         Qxm_ctrls::TQXMEditCtrlDragObject* params) override;
    bool RestoreAutoSelection(Qxm_ctrls::TECIndexSet& indices) override;
    void AddInfoRows(Bo_ns::TObjectsList* list, Qxm_ctrls::TECIndexSet& infoRows) override;
    void DoOnNotifyActionState(Qxm_ctrls::TQXMEditControllerBase* master,
                               Qxm_ctrls::TQXMEditControllerBase* sender,
                               Qxm_ctrls::TQXMEditControllerAction actionID,
                               Qxm_ctrls::TQXMECActionState state,
                               Qxm_ctrls::TQXMEditCtrlDragObject* params) override;
    Platform::UString GetElementText(Bo_ns::IQXMEditObject* object,
                                     std::int32_t column,
                                     std::int32_t& index) override;
    bool IsElementVisible(Bo_ns::IQXMEditObject* object) override;
    bool CanExpandElement(Bo_ns::IQXMEditObject* object) override;
    void InitActions() override;
    bool DoCheckHibernate(Qxm_ctrls::TQXMEditControllerAction actionID,
                          Qxm_ctrls::TQXMECActionState state,
                          Qxm_ctrls::TQXMEditCtrlDragObject* params) override;
    /// The sleep rule for an action state that the controller of that id reports.
    bool IsSleepToggleAction(std::uint32_t controllerTypeID,
                             Qxm_ctrls::TQXMEditControllerAction actionID,
                             Qxm_ctrls::TQXMECActionState state) const;
    void DoDblClick(std::int32_t index, std::int32_t column) override;
    bool DoOnAction(Qxm_ctrls::TQXMEditControllerAction actionID,
                    Qxm_ctrls::TQXMEditCtrlDragObject* params,
                    bool& handled,
                    bool& updateView) override;
    void DoDragStart(Qxm_ctrls::TQXMEditCtrlDragObject* dragObject) override;
    void InitOptions() override;
    bool InitContext(Qxm_ctrls::TQXMEditControllerBase* remote) override;
    bool GetContextFromECSelect(Qxm_ctrls::TQXMEditControllerBase* remote,
                                Bo_ns::IBlockObject*& context) override;
    void DoHandleECMsg(Platform::TMessage& message) override;
    void FillElementList(Bo_ns::TObjectsList* list,
                         Bo_ns::TListObject* parent,
                         std::int32_t level) override;
    std::uint32_t GetControllerTypeID() const override;

    /// The double click's and action 100's step: the master assigns the selected function.
    void ApplySelection();

private:
    void SetDispatching(bool on);
    /// A key-edit start by a controller that no longer lists the current key ends that key.
    void ForgetKeyLeftBy(Qxm_ctrls::TQXMEditControllerBase& master);
    /// The context a key or carrier object gives; false for anything else.
    bool ContextOf(Bo_ns::IBlockObject* object, Bo_ns::IBlockObject*& context);
    /// Every source a function node: their providers go into the elements.
    void SetSourceProviders(Qxm_ctrls::TQXMEditCtrlDragObject& params);
    bool IsFunctionVisible(const Keyfunctions_ns::TKFStructInfo& node) const;

    std::unique_ptr<TCtrlKeyFunctionTreeData> FData;
    Qvd_ns::IKeyCarrier* FCarrier = nullptr;
    Qvd_ns::IKey* FKey = nullptr;
    Platform::UString FTreeName;
    std::int32_t FRootIndex = -1;
    TKeyEditStartedEvent FOnKeyEditStarted;
    std::int32_t FListKindOverride = 0;
};

}  // namespace Qvlogic_ns
