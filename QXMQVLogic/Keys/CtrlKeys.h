#pragma once

#include <QXMData/Core/ObjectsList.h>
#include <QXMQVLogic/Base/EditControllerQVBOBase.h>
#include <QXMQVLogic/Factory/ControllerIds.h>

#include <cstdint>
#include <vector>

namespace Qvd_ns {
class IKey;
class IKeyCarrier;
}  // namespace Qvd_ns

namespace Qvlogic_ns {

/// The key carrier a controller edits through the remote controller: the remote's context
/// when that is a carrier whose keys are edited here, else the carrier the remote answers to
/// QXM_WM_EC_GET_KEY_CARRIER (asked on the main thread only); null otherwise.
Qvd_ns::IKeyCarrier* GetKeyCarrierContextFromEC(Qxm_ctrls::TQXMEditControllerBase* remote,
                                                Qxm_ctrls::TQXMEditControllerBase* asking);
/// Appends the key ids of the remote's selection: TFT key elements, keys, key idents and
/// virtual key carriers, each with an empty caption and data 0.
void ECKeys_FilterKeys(Qxm_ctrls::TQXMEditControllerBase* remote, Bo_ns::TObjectsList& keys);

/// The controller of the keys of one key carrier that another controller has selected: key
/// functions by assignment or drop, colours and conditional labels, independent and default
/// keys and the deletion of keys that are no longer used. It tells the application when key
/// editing starts and stops, which the key-function picker follows.
class TEditControllerKeys : public TEditControllerQVBOBase
{
public:
    static constexpr std::uint32_t ControllerTypeID = ECID_EditControllerKeys;

    // The actions on the source keys of the parameter object.
    static constexpr std::int32_t ActionSetKeyFunction = 100;
    static constexpr std::int32_t ActionAddColor = 101;
    static constexpr std::int32_t ActionDeleteColor = 102;
    static constexpr std::int32_t ActionAddLabel = 103;
    static constexpr std::int32_t ActionDeleteLabel = 104;
    static constexpr std::int32_t ActionColorPriority = 105;
    static constexpr std::int32_t ActionLabelPriority = 106;
    static constexpr std::int32_t ActionSetLogic = 107;
    static constexpr std::int32_t ActionMakeIndependent = 108;
    static constexpr std::int32_t ActionMakeDefault = 109;

    /// The unit item kind of keys.
    static constexpr std::uint16_t KeyIdentKind = 2;
    /// The TFT element type of key elements.
    static constexpr std::uint32_t KeyElementType = 2;

    TEditControllerKeys(Qxm_ctrls::IQXMEC_Container* owner,
                        const Bo_ns::TQXMEditCtrlBaseInit* init);
    ~TEditControllerKeys() override;

    const char* GetQualifiedClassName() const override { return "Qvlogic_ns::TEditControllerKeys"; }

    bool ResolveContext(Bo_ns::IBlockObject*& context,
                        Qxm_ctrls::TQXMEditControllerBase* remote) override;
    Platform::UString GetCaption() override;
    Platform::UString GetElementTypeName() override;
    bool IsActionEnabled(Qxm_ctrls::TQXMEditControllerAction& actionID,
                         Qxm_ctrls::TQXMEditCtrlDragObject* params) override;
    void InitActions() override;
    Platform::UString GetActionTypeText(Qxm_ctrls::TQXMEditControllerAction actionID) override;
    bool DoCheckHibernate(Qxm_ctrls::TQXMEditControllerAction actionID,
                          Qxm_ctrls::TQXMECActionState state,
                          Qxm_ctrls::TQXMEditCtrlDragObject* params) override;
    void DoDragDrop(Qxm_ctrls::TQXMEditCtrlDragObject* dragObject) override;
    bool DoDragOver(Qxm_ctrls::TQXMEditCtrlDragObject* dragObject) override;
    Platform::UString GetElementPropertyText(std::int32_t index,
                                             const Platform::UString& propertyName) override;
    bool DoOnAction(Qxm_ctrls::TQXMEditControllerAction actionID,
                    Qxm_ctrls::TQXMEditCtrlDragObject* params,
                    bool& handled,
                    bool& updateView) override;
    void InitOptions() override;
    bool InitContext(Qxm_ctrls::TQXMEditControllerBase* remote) override;
    bool GetContextFromECSelect(Qxm_ctrls::TQXMEditControllerBase* remote,
                                Bo_ns::IBlockObject*& context) override;
    void DoAfterContextChanged(Qxm_ctrls::TQXMEditControllerBase* remote) override;
    bool DoDeleteElement(Bo_ns::TListObject* listObject) override;
    void DoHandleECMsg(Platform::TMessage& message) override;
    void FillElementList(Bo_ns::TObjectsList* list,
                         Bo_ns::TListObject* parent,
                         std::int32_t level) override;
    std::uint32_t GetControllerTypeID() const override;

    /// Assigns the key function of the one source to the hit keys, or only tests whether
    /// they take it; the answer is the last hit's.
    bool DoSetKeyFunction(Qxm_ctrls::TQXMEditCtrlDragObject* params, bool testOnly);
    bool DoDeleteKeys(Qxm_ctrls::TQXMEditCtrlDragObject* params);
    bool DoMakeKeyIndependent(Qxm_ctrls::TQXMEditCtrlDragObject* params);
    bool DoMakeKeyDefault(Qxm_ctrls::TQXMEditCtrlDragObject* params);
    bool DoSetKeyColorPrio(Qxm_ctrls::TQXMEditCtrlDragObject* params);

    Qvd_ns::IKeyCarrier* GetKeyCarrier() const { return FKeyCarrier; }
    const Bo_ns::TObjectsList& GetKeyList() const { return FKeyList; }

private:
    /// Runs the edit on every source key; the answers OR-ed.
    template <class TEdit>
    bool ForEachSourceKey(Qxm_ctrls::TQXMEditCtrlDragObject* params, TEdit&& edit);
    /// Deletes the key through the delete action, one undo step.
    void DeleteUnusedKey(Qvd_ns::IKey& key);

    Bo_ns::TObjectsList FKeyList{u"ECKeys_Keys", nullptr};
    Bo_ns::TObjectsList FPreviousKeyList{u"ECKeys_PrevKeys", nullptr};
    Qvd_ns::IKeyCarrier* FKeyCarrier = nullptr;
    Qvd_ns::IKeyCarrier* FPreviousKeyCarrier = nullptr;
    /// Keys this controller made blank to show them; they go without an undo step.
    std::vector<Qvd_ns::IKey*> FBlankKeys;
};

}  // namespace Qvlogic_ns
