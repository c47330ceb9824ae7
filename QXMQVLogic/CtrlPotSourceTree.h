#pragma once

#include <Platform/Text/UString.h>
#include <Platform/Ui/ControlHandle.h>
#include <QXMQVLogic/Base/EditControllerQVBOBase.h>
#include <QXMQVLogic/Factory/ControllerIds.h>
#include <QXMQVLogic/QVControls/PickerTarget.h>

#include <cstdint>
#include <functional>
#include <memory>

namespace Qvd_ns {
class IPotID;
class TPotID;
}  // namespace Qvd_ns

namespace Qvlogic_ns {

/// The controller of the pot and encoder picker: a tree of the pots a pot-id property can
/// take, bound to one destination (the property, its owner and the control or controller that
/// asked), to which Assign hands the selected pot as a drop.
class TCtrlPotSourceTree : public TEditControllerQVBOBase
{
public:
    static constexpr std::uint32_t ControllerTypeID = ECID_CtrlPotSourceTree;
    static constexpr Qxm_ctrls::TQXMEditControllerAction AssignAction = 100;
    static constexpr Qxm_ctrls::TQXMEditControllerAction AutoFollowAction = 101;
    static constexpr char16_t Caption[] = u"Potentiometers/Encoders";
    static constexpr char16_t NoneNodeText[] = u"(None)";

    /// Hands the drag object to a control destination (a pot link or a tree); whether the
    /// control took it. The frame that shows the tree knows the controls; this one does not.
    using TDropOnControl = std::function<bool(Platform::Ui::TControlHandle control,
                                              Qxm_ctrls::TQXMEditCtrlDragObject& dragObject)>;

    TCtrlPotSourceTree(Qxm_ctrls::IQXMEC_Container* owner, const Bo_ns::TQXMEditCtrlBaseInit* init);
    ~TCtrlPotSourceTree() override;

    const char* GetQualifiedClassName() const override { return "Qvlogic_ns::TCtrlPotSourceTree"; }
    std::uint32_t GetControllerTypeID() const override;
    Platform::UString GetCaption() override;
    void InitActions() override;
    bool IsActionEnabled(Qxm_ctrls::TQXMEditControllerAction& actionID,
                         Qxm_ctrls::TQXMEditCtrlDragObject* params) override;
    bool DoOnAction(Qxm_ctrls::TQXMEditControllerAction actionID,
                    Qxm_ctrls::TQXMEditCtrlDragObject* params,
                    bool& handled,
                    bool& updateView) override;
    bool ResolveContext(Bo_ns::IBlockObject*& context,
                        Qxm_ctrls::TQXMEditControllerBase* remote) override;
    void FillElementList(Bo_ns::TObjectsList* list,
                         Bo_ns::TListObject* parent,
                         std::int32_t level) override;
    Platform::UString GetElementText(Bo_ns::IQXMEditObject* object,
                                     std::int32_t column,
                                     std::int32_t& index) override;

    /// Binds the picker: ignored unless the controller is in cmEdit or cmOff. A source that is
    /// a controller's drag object makes that controller the requesting one, with the drag
    /// object's "DropProperty".
    void SetDestination(Qvd_ns::IQVObject* owner,
                        const TPickerTarget& source,
                        Qvd_ns::IPotID* destination);
    /// Hands a copy of the selected pot to the destination as a drop.
    void DoAssign();
    void SwitchAutoFollow(bool on);

    Qvd_ns::IQVObject* GetDestinationOwner() const { return FOwner; }
    Platform::Ui::TControlHandle GetSourceControl() const { return FSource.Control; }
    Qxm_ctrls::IQXMEditController* GetRequestingController() const { return FRequesting; }
    const Platform::UString& GetDropProperty() const { return FDropProperty; }
    Qvd_ns::IPotID* GetDestination() const { return FDestination; }
    bool GetAutoFollow() const { return FAutoFollow; }
    void SetOnDropOnControl(TDropOnControl handler) { FDropOnControl = std::move(handler); }

private:
    /// The selected element as a pot the tree offers; null for anything else.
    Qvd_ns::TPotID* SelectedPot();

    Qvd_ns::IQVObject* FOwner = nullptr;
    TPickerTarget FSource;
    Qxm_ctrls::IQXMEditController* FRequesting = nullptr;
    Platform::UString FDropProperty;
    Qvd_ns::IPotID* FDestination = nullptr;
    bool FAutoFollow = true;
    /// The "(None)" node's pot: a copy of the project's no-pot value.
    std::unique_ptr<Qvd_ns::TPotID> FNonePot;
    TDropOnControl FDropOnControl;
};

}  // namespace Qvlogic_ns
