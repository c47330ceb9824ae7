#pragma once

#include <Platform/Text/UString.h>

#include <cstdint>

namespace Hwinfo_ns {

/// The port text of a port that is not in use where it is asked.
inline constexpr char16_t PortNotInUseText[] = u"$NONE";

/// What the ports of a part are in one place, as the interface and paint-command listings ask
/// it; the project's I/O units answer it for their ports.
class IHWPortFilter
{
public:
    virtual ~IHWPortFilter() = default;

    /// The port's current type for an interface id or a paint command's port info;
    /// "$NONE" when the port is not in use there.
    virtual Platform::UString GetPortText(std::uint32_t id) = 0;
};

/// The unit an interface listing is made for: its port texts, and its part type and mode,
/// which the listing's trace names.
class IHWPortContext : public IHWPortFilter
{
public:
    virtual std::uint32_t GetContextType() = 0;
    virtual std::uint32_t GetContextMode() = 0;
};

}  // namespace Hwinfo_ns
