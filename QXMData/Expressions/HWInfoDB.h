#pragma once

#include <Platform/Text/UString.h>

#include <cstdint>

namespace Bo_ns {

/// The global hardware database, as the objects of the database answer it: names by hash,
/// the defines of the active data set and the language strings.
class IHWInfoDB
{
public:
    virtual ~IHWInfoDB() = default;

    /// The 32-bit hash of a name (a leading "$" removed, upper-cased, CRC-32 of the text),
    /// remembered with the name.
    virtual std::uint32_t GetNameHash(Platform::UStringView name) = 0;
    /// Whether the active data set has a define (a global constant) of that name.
    virtual bool HasDefine(Platform::UStringView name) = 0;
    /// Whether the current language string list has a text for the hash.
    virtual bool HasLanguageString(std::uint32_t hash) = 0;
    virtual Platform::UString GetLanguageString(std::uint32_t hash) = 0;
};

}  // namespace Bo_ns
