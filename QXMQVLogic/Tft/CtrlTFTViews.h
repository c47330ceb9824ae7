#pragma once

#include <QXMQVLogic/Base/EditControllerQVBOBase.h>
#include <QXMQVLogic/Factory/ControllerIds.h>

#include <cstdint>

namespace Bo_ns {
class IBOBaseVector;
}  // namespace Bo_ns

namespace Qvd_ns {
class IBaseDevice;
class IInputPool;
}  // namespace Qvd_ns

namespace Qvlogic_ns {

/// The TFT views of one device's TFT scheme: adds fader and master views within the device's
/// view limit, removes, cuts, copies, pastes and sorts them, switches the selected view between
/// the 4:3 and the 16:10 screen format and makes it the default view of an input pool's faders.
class TEditControllerTFTViews : public TEditControllerQVBOBase
{
public:
    static constexpr std::uint32_t ControllerTypeID = ECID_EditControllerTFTViews;
    static constexpr Qxm_ctrls::TQXMEditControllerAction AddFaderAction = 100;
    static constexpr Qxm_ctrls::TQXMEditControllerAction AddMasterAction = 103;
    static constexpr Qxm_ctrls::TQXMEditControllerAction FirstPoolAction = 106;
    static constexpr Qxm_ctrls::TQXMEditControllerAction LastPoolAction = 120;
    static constexpr Qxm_ctrls::TQXMEditControllerAction ScaleUpAction = 122;
    static constexpr Qxm_ctrls::TQXMEditControllerAction ScaleDownAction = 123;
    /// View ids stay below this.
    static constexpr std::uint32_t MaxViewID = 255;
    static constexpr const char16_t* SetToPoolText = u"Assign Default View to Pool Fader";
    static constexpr const char16_t* ScaleText = u"Change View scale";

    TEditControllerTFTViews(Qxm_ctrls::IQXMEC_Container* owner,
                            const Bo_ns::TQXMEditCtrlBaseInit* init);
    ~TEditControllerTFTViews() override;

    const char* GetQualifiedClassName() const override
    {
        return "Qvlogic_ns::TEditControllerTFTViews";
    }
    std::uint32_t GetControllerTypeID() const override;

    Platform::UString GetElementTypeName() override;
    bool IsActionEnabled(Qxm_ctrls::TQXMEditControllerAction& actionID,
                         Qxm_ctrls::TQXMEditCtrlDragObject* params) override;
    /// A view stands for itself, a control and a key on a control for the view they lie on;
    /// false, the object cleared, for anything else.
    bool MapToListedObject(Bo_ns::IBlockObject*& object);
    Platform::UString GetElementText(Bo_ns::IQXMEditObject* object,
                                     std::int32_t column,
                                     std::int32_t& index) override;
    bool DoCanSelect(Bo_ns::IQXMEditObject* object) override;
    /// Only TFT views can be pasted here.
    bool HasClipboardContent(Bo_ns::IBlockObject* context) override;
    void InitActions() override;
    /// The add, pool and format actions run their handlers also when performed directly.
    bool DoOnAction(Qxm_ctrls::TQXMEditControllerAction actionID,
                    Qxm_ctrls::TQXMEditCtrlDragObject* params,
                    bool& handled,
                    bool& updateView) override;
    bool InitContext(Qxm_ctrls::TQXMEditControllerBase* remote) override;

    /// The id a new view gets: the highest plus 1 while below 255, else the lowest free one.
    std::uint32_t GetNewElementID() const;
    /// Makes the selected view the default view of the pool the action names.
    void OnSetToPool(Qxm_ctrls::TQXMEditControllerAction action);
    /// Switches the selected views to the format the action names when all their controls
    /// still fit.
    void OnScaleViews(Qxm_ctrls::TQXMEditControllerAction action);
    /// Whether every selected view can be scaled by the action's factors; narrows both flags.
    bool CanScaleSelection(Qxm_ctrls::TQXMEditControllerAction action, bool& fits, bool& sizeValid);

    Qvd_ns::IBaseDevice* GetDevice() const { return FDevice; }
    Bo_ns::IBOBaseVector* GetViews() const { return FViews; }
    std::uint32_t GetMaxViews() const { return FMaxViews; }

protected:
    void ActionListUpdate(Platform::Ui::TAction* action, bool& handled) override;
    bool DoCreateElement(Bo_ns::IQXMEditObject*& newObject,
                         Qxm_ctrls::TQXMEditCtrlDragObject* params,
                         Bo_ns::IQXMEditObject* source) override;

private:
    void OnAdd(Qxm_ctrls::TQXMEditControllerAction action);
    bool HasRoomForView() const;
    /// The device's input pool with the number; none without.
    Qvd_ns::IInputPool* PoolOf(std::uint32_t number) const;
    std::uint32_t PoolCount() const;

    Qvd_ns::IBaseDevice* FDevice = nullptr;
    Bo_ns::IBOBaseVector* FViews = nullptr;
    std::uint32_t FMaxViews = 0;
};

}  // namespace Qvlogic_ns
