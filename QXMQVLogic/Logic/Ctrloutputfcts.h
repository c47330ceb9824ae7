#pragma once

#include <QXMQVLogic/Base/EditControllerElementList.h>

#include <cstdint>

namespace Qvlogic_ns {

/// The edit controller of the output functions of a device's audio system, limited by the
/// audio system's "RESOURCE.MAX_OUTPUT_FCTS". Besides the list edits it builds the right
/// channel of a stereo pair from its left channel. Output functions are never cut.
class TEditControllerOutputFct : public TEditControllerElementList
{
public:
    static constexpr std::uint32_t ControllerTypeID = ECID_EditControllerOutputFct;
    static constexpr Qxm_ctrls::TQXMEditControllerAction NewRightAction = 109;
    static constexpr Qxm_ctrls::TQXMEditControllerAction CopyRightAction = 110;

    TEditControllerOutputFct(Qxm_ctrls::IQXMEC_Container* owner,
                             const Bo_ns::TQXMEditCtrlBaseInit* init);

    const char* GetQualifiedClassName() const override
    {
        return "Qvlogic_ns::TEditControllerOutputFct";
    }

    /// "(no context)" without an audio system.
    Platform::UString GetCaption() override;
    bool IsActionEnabled(Qxm_ctrls::TQXMEditControllerAction& actionID,
                         Qxm_ctrls::TQXMEditCtrlDragObject* params) override;
    void InitActions() override;

    /// Adds one output function below the limit; at the limit the user is told.
    void AddOutputFct();
    /// The selected output function takes the previous one as its left channel.
    void MakeRightFromPrevious();
    /// Adds the right channel of the selected output function directly behind it.
    void AddRightFromThis();

protected:
    TActionHandler GetAddHandler() override;
};

}  // namespace Qvlogic_ns
