#pragma once

#include <Platform/Text/UString.h>

namespace Qvd_ns {

class ILogicIDProviding;
class ILogicProviderID;
class IQVObject;
class TIOLogic;

/// A logic input (a GPI or a state input), which stands for a port of its unit.
class IInputLogic
{
public:
    virtual ~IInputLogic() = default;

    /// The port's common logic part, project object and logic-id provider; an input that is
    /// no GPI port answers null.
    virtual TIOLogic* AsIOLogic() { return nullptr; }
    virtual IQVObject* AsQVO() { return nullptr; }
    virtual ILogicIDProviding* AsLogicIDProviding() { return nullptr; }

    virtual Platform::UString GetShortText() const = 0;
    virtual Platform::UString GetLongText() const = 0;
    /// The label of the port the input stands for; empty when it has none.
    virtual Platform::UString GetPortLabel() const = 0;
    /// The logic address range of the input; null while it has none.
    virtual ILogicProviderID* GetLogicProviderID() { return nullptr; }
};

}  // namespace Qvd_ns
