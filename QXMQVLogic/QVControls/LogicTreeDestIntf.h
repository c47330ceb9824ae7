#pragma once

#include <Platform/Base/Guid.h>

namespace Qvd_ns {
class ILogicID;
}

namespace Qvlogic_ns {

/// The interface id under which a controller's GetInterface answers its IQXMLogicTreeDest.
constexpr Platform::TGUID IID_IQXMLogicTreeDest = {
    0x28F98E58, 0x5CD6, 0x433E, {0x90, 0xF4, 0xED, 0x40, 0xB3, 0x7A, 0x1B, 0xC5}};

/// A controller whose shown object takes a logic source: the logic-source picker follows it
/// and takes its answer as the current value.
class IQXMLogicTreeDest
{
public:
    virtual ~IQXMLogicTreeDest() = default;

    /// The logic id the picker is to fill for the controller; null for none.
    virtual Qvd_ns::ILogicID* GetLogicTreeDestID() = 0;
};

}  // namespace Qvlogic_ns
