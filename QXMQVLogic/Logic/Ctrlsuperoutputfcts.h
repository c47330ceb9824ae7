#pragma once

#include <QXMQVLogic/Base/EditControllerElementList.h>

#include <cstdint>

namespace Bo_ns {
class IBlockObject;
}  // namespace Bo_ns

namespace Qvlogic_ns {

/// The edit controller of the super output functions of a device's audio system, limited by
/// the device's maximum. Besides the list edits it builds the right channel of a stereo pair
/// from its left channel. Super output functions are never cut.
class TEditControllerSuperOutputFct : public TEditControllerElementList
{
public:
    static constexpr std::uint32_t ControllerTypeID = ECID_EditControllerSuperOutputFct;
    static constexpr Qxm_ctrls::TQXMEditControllerAction NewRightAction = 109;
    static constexpr Qxm_ctrls::TQXMEditControllerAction CopyRightAction = 110;

    TEditControllerSuperOutputFct(Qxm_ctrls::IQXMEC_Container* owner,
                                  const Bo_ns::TQXMEditCtrlBaseInit* init);

    const char* GetQualifiedClassName() const override
    {
        return "Qvlogic_ns::TEditControllerSuperOutputFct";
    }

    bool IsActionEnabled(Qxm_ctrls::TQXMEditControllerAction& actionID,
                         Qxm_ctrls::TQXMEditCtrlDragObject* params) override;
    void InitActions() override;

    /// A function, an input or a conditional source: the function it belongs to.
    static bool ResolveElementObject(Bo_ns::IBlockObject*& object);

    /// Adds one function below the limit; at the limit the user is told.
    void AddSuperOutputFct();
    /// The selected function takes the previous one as its left channel.
    void MakeRightChannelFromPrevious();
    /// Adds the right channel of the selected function directly behind it.
    void AddRightChannelFromThis();

protected:
    TActionHandler GetAddHandler() override;
};

}  // namespace Qvlogic_ns
