#pragma once

#include <QXMQVLogic/Base/EditControllerElementList.h>

#include <cstdint>

namespace Qvlogic_ns {

/// The edit controller of the fixed processings of a device's audio system, limited by the
/// audio system's "RESOURCE.MAX_FIXED_PROCESSINGS"; it points the audio-source picker at the
/// selected processing's "Source".
class TEditControllerFixedProc : public TEditControllerElementList
{
public:
    static constexpr std::uint32_t ControllerTypeID = ECID_EditControllerFixedProc;
    static constexpr Qxm_ctrls::TQXMEditControllerAction SourceAction = 100;

    TEditControllerFixedProc(Qxm_ctrls::IQXMEC_Container* owner,
                             const Bo_ns::TQXMEditCtrlBaseInit* init);

    const char* GetQualifiedClassName() const override
    {
        return "Qvlogic_ns::TEditControllerFixedProc";
    }

    /// Nothing without a selection or when the first selected element is no fixed
    /// processing.
    void SelectSource() override;
};

}  // namespace Qvlogic_ns
