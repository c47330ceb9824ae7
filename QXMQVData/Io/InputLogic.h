#pragma once

#include <Platform/Text/UString.h>

namespace Qvd_ns {

class ILogicProviderID;

/// A logic input (a GPI or a state input), which stands for a port of its unit.
class IInputLogic
{
public:
    virtual ~IInputLogic() = default;

    virtual Platform::UString GetShortText() const = 0;
    virtual Platform::UString GetLongText() const = 0;
    /// The label of the port the input stands for; empty when it has none.
    virtual Platform::UString GetPortLabel() const = 0;
    /// The logic address range of the input; null while it has none.
    virtual ILogicProviderID* GetLogicProviderID() { return nullptr; }
};

}  // namespace Qvd_ns
