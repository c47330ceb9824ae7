#pragma once

#include <Platform/Text/UString.h>

#include <cstdint>

namespace Bo_ns {

class IQXMClass;

/// An object that resolves constants: part resources, part defines, global constants, then
/// the program constants. Project objects answer it; an identifier no property matches is
/// such a constant. A hardware unit is also the configuration part the hardware fitter
/// reads: its id, names, audio channel counts and place in the device. Objects that are no
/// unit give the neutral answers.
class IHWConfigPart
{
public:
    virtual ~IHWConfigPart() = default;

    /// The constant of that name for the object; options 0.
    virtual std::int32_t
    GetConst(Platform::UStringView name, IQXMClass* object, std::uint32_t options) = 0;

    /// The block id of the unit.
    virtual std::uint32_t GetID() const { return 0; }
    /// The unit's name text; qualified, a mounted unit's name follows its host's.
    virtual Platform::UString GetUnitName(bool /*qualified*/) const { return {}; }
    /// The name of the unit's interface of that number; empty for 0.
    virtual Platform::UString GetInterfaceText(std::int32_t /*number*/) { return {}; }
    /// The number of the unit's audio inputs, or with outputs of its audio outputs.
    virtual std::int32_t GetAudioChannelCount(bool /*outputs*/) { return 0; }
    /// The unit's distance from the core, as the device stored it before fitting.
    virtual std::uint32_t GetCoreDistance() const { return 0; }
    /// The id of the unit of the same device on which the unit is mounted (whose sub-unit
    /// list holds it); 0 when there is none.
    virtual std::uint32_t GetHostUnitID() const { return 0; }
};

}  // namespace Bo_ns
