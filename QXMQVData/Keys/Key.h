#pragma once

#include <Platform/Text/UString.h>

#include <cstdint>

namespace Qvd_ns {

class IKeyCarrier;

/// A key of a panel or a TFT view.
class IKey
{
public:
    /// The key type whose keys a TFT control offers through its key list.
    static constexpr std::uint32_t KeyTypeListed = 8;

    virtual ~IKey() = default;

    /// Whether the key's function is the named one ("MB", "Routing.Input", ...).
    virtual bool HasKeyFunction(Platform::UStringView function) const = 0;
    virtual std::uint32_t GetNumber() const = 0;
    virtual std::uint32_t GetKeyType() const = 0;
    virtual Platform::UString GetLabel() const = 0;
    /// The name of the XML class the key's properties come from; empty when it has none.
    virtual Platform::UString GetXMLClassName() const = 0;
    /// The panel, TFT control or other object the key sits on; null when it has none.
    virtual IKeyCarrier* GetCarrier() = 0;
};

}  // namespace Qvd_ns
