#pragma once

#include <QXMQVLogic/Base/EditControllerQVBOBase.h>

#include <cstdint>

namespace Qvd_ns {
class IKeyCarrierCollector;
}  // namespace Qvd_ns

namespace Qvlogic_ns {

/// The edit controller of the virtual keys of a device: the virtual key carriers of a key
/// carrier collector, each holding one key. Carriers are added while the device has fewer
/// than "RESOURCE.MAX_VIRTUAL_KEYS" and a free logic address, removed, cut, copied and
/// pasted; the keys controller beside it edits the keys, and the rows follow its key function
/// and label edits.
class TEditControllerVirtualKey : public TEditControllerQVBOBase
{
public:
    static constexpr std::uint32_t ControllerTypeID = ECID_EditControllerVirtualKey;

    TEditControllerVirtualKey(Qxm_ctrls::IQXMEC_Container* owner,
                              const Bo_ns::TQXMEditCtrlBaseInit* init);
    ~TEditControllerVirtualKey() override;

    const char* GetQualifiedClassName() const override
    {
        return "Qvlogic_ns::TEditControllerVirtualKey";
    }

    /// A collector stays itself; a key on a virtual key carrier of a mixer stands for that
    /// mixer's collector; false for anything else.
    bool ResolveContext(Bo_ns::IBlockObject*& context,
                        Qxm_ctrls::TQXMEditControllerBase* remote) override;
    Platform::UString GetCaption() override;
    Platform::UString GetElementTypeName() override;
    bool IsActionEnabled(Qxm_ctrls::TQXMEditControllerAction& actionID,
                         Qxm_ctrls::TQXMEditCtrlDragObject* params) override;
    /// A virtual key carrier, or the virtual key carrier of a key, stands for itself; false,
    /// the object cleared, for anything else.
    bool MapToListedObject(Bo_ns::IBlockObject*& object);
    /// The keys controller's key function and label edits refresh the rows of the carriers
    /// of the keys they touched.
    void DoOnNotifyActionState(Qxm_ctrls::TQXMEditControllerBase* master,
                               Qxm_ctrls::TQXMEditControllerBase* sender,
                               Qxm_ctrls::TQXMEditControllerAction actionID,
                               Qxm_ctrls::TQXMECActionState state,
                               Qxm_ctrls::TQXMEditCtrlDragObject* params) override;
    Platform::UString GetElementText(Bo_ns::IQXMEditObject* object,
                                     std::int32_t column,
                                     std::int32_t& index) override;
    /// Keys, virtual key carriers and TFT controls, as long as every TFT control is a key
    /// element.
    bool HasClipboardContent(Bo_ns::IBlockObject* context) override;
    void InitActions() override;
    Platform::UString GetActionTypeText(Qxm_ctrls::TQXMEditControllerAction actionID) override;
    bool InitContext(Qxm_ctrls::TQXMEditControllerBase* remote) override;
    /// The carrier vector the collector holds; null without collector.
    Bo_ns::IBlockObject* GetContextObject() override;
    void FillElementList(Bo_ns::TObjectsList* list,
                         Bo_ns::TListObject* parent,
                         std::int32_t level) override;
    std::uint32_t GetControllerTypeID() const override;

    /// Adds one virtual key when a logic address is free, else says there is none.
    void OnAdd();

    Qvd_ns::IKeyCarrierCollector* GetCollector() const { return FCollector; }
    std::uint32_t GetMaximum() const { return FMaximum; }

protected:
    bool DoCreateElement(Bo_ns::IQXMEditObject*& newObject,
                         Qxm_ctrls::TQXMEditCtrlDragObject* params,
                         Bo_ns::IQXMEditObject* source) override;
    /// None: the collector records its own steps.
    Bo_ns::IBlockObject* GetUndoObject(Qxm_ctrls::TQXMEditControllerAction actionID) override;

private:
    bool BelowMaximum() const;

    Qvd_ns::IKeyCarrierCollector* FCollector = nullptr;
    std::uint32_t FMaximum = 0;
};

}  // namespace Qvlogic_ns
