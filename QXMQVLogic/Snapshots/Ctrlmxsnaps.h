#pragma once

#include <QXMQVLogic/Base/EditControllerQVBOBase.h>

#include <cstdint>

namespace Bo_ns {
class IBOBaseVector;
}  // namespace Bo_ns

namespace Qvlogic_ns {

/// A device's mixer snapshots with the authorisation groups that may save each and the mixers
/// each loads to. The device fixes their number: the list only sets the two groups, for every
/// snapshot a step lists at once.
class TEditControllerMxSnap : public TEditControllerQVBOBase
{
public:
    static constexpr std::uint32_t ControllerTypeID = ECID_EditControllerMxSnap;
    static constexpr Qxm_ctrls::TQXMEditControllerAction SetAuthGroupAction = 201;
    static constexpr Qxm_ctrls::TQXMEditControllerAction SetLoadableToAction = 226;

    TEditControllerMxSnap(Qxm_ctrls::IQXMEC_Container* owner,
                          const Bo_ns::TQXMEditCtrlBaseInit* init);
    ~TEditControllerMxSnap() override;

    const char* GetQualifiedClassName() const override
    {
        return "Qvlogic_ns::TEditControllerMxSnap";
    }

    /// A device, or one of its mixer snapshots, stands for the device's snapshot vector.
    bool ResolveContext(Bo_ns::IBlockObject*& context,
                        Qxm_ctrls::TQXMEditControllerBase* remote) override;
    Platform::UString GetElementTypeName() override;
    Platform::UString GetElementText(Bo_ns::IQXMEditObject* object,
                                     std::int32_t column,
                                     std::int32_t& index) override;
    bool DoOnAction(Qxm_ctrls::TQXMEditControllerAction actionID,
                    Qxm_ctrls::TQXMEditCtrlDragObject* params,
                    bool& handled,
                    bool& updateView) override;
    bool InitContext(Qxm_ctrls::TQXMEditControllerBase* remote) override;
    std::uint32_t GetControllerTypeID() const override;

    Bo_ns::IBOBaseVector* GetSnapshots() const { return FSnapshots; }

private:
    Bo_ns::IBOBaseVector* FSnapshots = nullptr;
};

}  // namespace Qvlogic_ns
