#pragma once

#include <Platform/Base/Guid.h>

namespace Qvd_ns {
class ILogicID;
}  // namespace Qvd_ns

namespace Qvlogic_ns {

/// What a controller being edited tells the logic source frame: the logic id a picked logic
/// source goes into. The frame asks for it through the controller's interface lookup.
class IQXMLogicTreeDest
{
public:
    /// {28F98E58-5CD6-433E-90F4-ED40B37A1BC5}
    static constexpr Platform::TGUID InterfaceID{
        0x28F98E58, 0x5CD6, 0x433E, {0x90, 0xF4, 0xED, 0x40, 0xB3, 0x7A, 0x1B, 0xC5}};

    virtual ~IQXMLogicTreeDest() = default;

    /// The destination id; null when the controller has none to offer.
    virtual Qvd_ns::ILogicID* GetLogicTreeDestID() = 0;
};

}  // namespace Qvlogic_ns
