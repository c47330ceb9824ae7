#pragma once

#include <QXMQVLogic/Base/EditControllerQVBOBase.h>
#include <QXMQVLogic/Factory/ControllerIds.h>

#include <cstdint>

namespace Qvlogic_ns {

/// The controller of a key's own settings: its colours, conditional labels and their logic
/// sources, addressed by the key property editors through its element actions.
class TEditControllerKeys : public TEditControllerQVBOBase
{
public:
    static constexpr std::uint32_t ControllerTypeID = ECID_EditControllerKeys;

    // The element actions on the key's lists.
    static constexpr std::int32_t ActionAddColor = 101;
    static constexpr std::int32_t ActionDeleteColor = 102;
    static constexpr std::int32_t ActionAddLabel = 103;
    static constexpr std::int32_t ActionDeleteLabel = 104;
    static constexpr std::int32_t ActionColorPriority = 105;
    static constexpr std::int32_t ActionLabelPriority = 106;
    static constexpr std::int32_t ActionSetLogic = 107;

    TEditControllerKeys(Qxm_ctrls::IQXMEC_Container* owner,
                        const Bo_ns::TQXMEditCtrlBaseInit* init);
    ~TEditControllerKeys() override;

    const char* GetQualifiedClassName() const override { return "Qvlogic_ns::TEditControllerKeys"; }
    std::uint32_t GetControllerTypeID() const override;
};

}  // namespace Qvlogic_ns
