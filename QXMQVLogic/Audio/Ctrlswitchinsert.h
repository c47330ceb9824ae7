#pragma once

#include <QXMQVLogic/Base/EditControllerElementList.h>

#include <cstdint>

namespace Qvlogic_ns {

/// The edit controller of the switchable inserts of a device's audio system, limited by the
/// audio system's "RESOURCE.MAX_SWITCHABLE_INSERTS"; it points the audio-source picker at the
/// one selected insert's "Source".
class TEditControllerSwInserts : public TEditControllerElementList
{
public:
    static constexpr std::uint32_t ControllerTypeID = ECID_EditControllerSwInserts;
    static constexpr Qxm_ctrls::TQXMEditControllerAction SourceAction = 101;

    TEditControllerSwInserts(Qxm_ctrls::IQXMEC_Container* owner,
                             const Bo_ns::TQXMEditCtrlBaseInit* init);

    const char* GetQualifiedClassName() const override
    {
        return "Qvlogic_ns::TEditControllerSwInserts";
    }

    /// Nothing unless exactly one switchable insert is selected.
    void SelectSource() override;
};

}  // namespace Qvlogic_ns
