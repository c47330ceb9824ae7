#pragma once

#include <Platform/Text/UString.h>

#include <cstdint>

namespace Hwinfo_ns {

class IHWInterface;
class IUnitPortManager;

/// A port-type rule: it gives the type that counts for a port of its type, from what the
/// unit that holds the port and the unit at the other end answer. Rules keep no state.
class THWInterfaceRule
{
public:
    /// The name is upper-cased.
    explicit THWInterfaceRule(Platform::UStringView name);
    virtual ~THWInterfaceRule();
    THWInterfaceRule(const THWInterfaceRule&) = delete;
    THWInterfaceRule& operator=(const THWInterfaceRule&) = delete;

    /// The port type the rule was made for, in upper case.
    const Platform::UString& GetName() const { return FName; }
    /// The effective type name of the port; other is null when only the port's own type is
    /// asked.
    virtual Platform::UString Apply(std::uint32_t portID,
                                    IHWInterface* interfaceInfo,
                                    IUnitPortManager* unit,
                                    IUnitPortManager* other) = 0;
    /// Every rule has the two neighbours of a port as its default parameters.
    std::int32_t GetDefaultParamCount() const { return 2; }
    /// p - 1 for index 0, p + 1 for index 1, 0 otherwise.
    std::int32_t GetDefaultParam(std::int32_t index, std::int32_t portNumber) const;

private:
    Platform::UString FName;
};

}  // namespace Hwinfo_ns
